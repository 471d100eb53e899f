/*
 * Builds and fills one team's part of the media sheet. The constructor lays out the club name, the
 * slot rows, the Other line, the coach and an absentee subreport at fixed twip positions.
 * ActiveReport_ReportStart sets the captions, clears the slots and reads the chosen side's
 * players, role holders, first goalie and coach from the current match into members. Each
 * Detail_Format then builds fresh Slots lists (FillPositions), writes them into the labels
 * (TextfelderFuellen) and fits the Other line, moving what lies below it (PlaceBelowSlots).
 * ActiveReport_Terminate releases the players and the subreport.
 */
#include "reports/rptMedienblattClub.h"

#include "core/Localisation.h"
#include "core/cLogFile.h"
#include "events/cGoalies.h"
#include "model/Vellacor_lib_absent.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "reports/PrintedNames.h"
#include "reports/ReportState.h"
#include "reports/SheetSupport.h"
#include "reports/engine/TextFit.h"
#include "reports/rptMedienblattAbsenz.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Layout in twips, with three equal columns of about 2493. Each block is a heading row plus its
// slot rows, followed by a 120 gap. Traced: goalies start at 420 (heading and two rows), defence
// at 1350, forwards at 3090 and the Other line at 4830. That puts the coach row at 5390 and the
// absentees at 5730.
constexpr qreal kWidth = 7480;
constexpr qreal kColumn = kWidth / 3;
constexpr qreal kNrWidth = 430;
constexpr qreal kRowHeight = 270;
constexpr qreal kGoaliesTop = 420;
constexpr qreal kDefenceTop = kGoaliesTop + 3 * kRowHeight + 120;
constexpr qreal kForwardsTop = kDefenceTop + 6 * kRowHeight + 120;
constexpr qreal kOtherTop = kForwardsTop + 6 * kRowHeight + 120;
// The Other line as laid out; it grows with its text.
constexpr qreal kOtherHeight = 520;
constexpr qreal kCoachGap = 40;
constexpr qreal kCoachTop = kOtherTop + kOtherHeight + kCoachGap;
constexpr qreal kAbsentGap = 70;
constexpr qreal kAbsentTop = kCoachTop + kRowHeight + kAbsentGap;

// The marks after a player's name: foreign player, then his roles. A name too long for its box is shortened
// before them; the marks are never cut.
const QRegularExpression& playerMarks() {
    // Anchored at the end. It matches the foreign mark, optionally followed by one bracket of
    // roles, or a bracket of roles alone, e.g. " (E) (C,TS)" or " (A,1st)". The role words are the
    // ones FillPositions writes, so a new role must be added to both alternatives.
    static const QRegularExpression marks(
        QStringLiteral(" \\(E\\)(?: \\((?:C|A|HV-TS|TS|1st)(?:,(?:C|A|HV-TS|TS|1st))*\\))?$|"
                       " \\((?:C|A|HV-TS|TS|1st)(?:,(?:C|A|HV-TS|TS|1st))*\\)$"));
    return marks;
}

// Adds to a slot list: the entry takes the last element when that is empty, else it is appended.
void AppendToArray(QStringList& list, const QString& entry) {
    // Each Slots list starts as {""}, so the first entry replaces that element: adding "7|A" gives
    // {"7|A"}, then adding "9|B" gives {"7|A","9|B"}. An empty entry that is appended leaves a
    // gap, which the next entry fills.
    if (!list.isEmpty() && list.last().isEmpty())
        list.last() = entry;
    else
        list.append(entry);
}

ReportControl* heading(ReportSection* s, const char* name, int column, qreal top) {
    ReportControl* c =
        s->AddLabel(QLatin1String(name), QRectF(column * kColumn, top, kColumn, kRowHeight), QString());
    c->Font.setBold(true);
    c->Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    c->BackColor = 0xE8E8E8;
    return c;
}

// One slot: a right-aligned number box 370 wide, a name box from 470 into the column to 40 short
// of its edge, and a light rule under the row. Names derive from the argument, e.g. DL3 gives
// txtDL3Nr, txtDL3Name and linDL3. ReportStart clears the boxes by that txt prefix.
void slot(ReportSection* s, const QString& name, int column, qreal top, ReportControl*& nr,
          ReportControl*& text) {
    const qreal left = column * kColumn;
    nr = s->AddLabel(QStringLiteral("txt%1Nr").arg(name), QRectF(left + 40, top, kNrWidth - 60, kRowHeight),
                     QString());
    nr->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    text = s->AddLabel(QStringLiteral("txt%1Name").arg(name),
                       QRectF(left + kNrWidth + 40, top, kColumn - kNrWidth - 80, kRowHeight), QString());
    text->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    for (ReportControl* c : {nr, text})
        c->WordWrap = false;
    text->KeptEnd = playerMarks();
    s->AddLine(QStringLiteral("lin%1").arg(name), QPointF(left + 40, top + kRowHeight),
               QPointF(left + kColumn - 40, top + kRowHeight))
        ->ForeColor = 0xC0C0C0;
}

// Splits the entry at its first "|": "27|Name (C)" puts 27 in the number box and "Name (C)" in the
// name box. Any later "|" stays in the name.
void put(ReportControl* nr, ReportControl* name, const QString& entry) {
    nr->setCaption(entry.section(QLatin1Char('|'), 0, 0));
    name->setCaption(entry.section(QLatin1Char('|'), 1));
}

} // namespace

rptMedienblattClub::rptMedienblattClub() : ActiveReport(QStringLiteral("rptMedienblattClub")) {
    DefaultFont = QFont(QStringLiteral("Arial"), 7);
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), kAbsentTop + 300);
    // The Detail starts at 6030 (absentee top plus the subreport's 300), and the frame ends 40
    // above the absentees. PlaceBelowSlots recomputes both heights once the Other line is
    // measured.
    m_frame = d->AddShape(QStringLiteral("shpFrame"), QRectF(0, 0, kWidth, kAbsentTop - 40));
    m_frame->ForeColor = 0x808080;
    lblClubname = d->AddLabel(QStringLiteral("lblClubname"), QRectF(60, 40, kWidth - 120, 340), QString());
    lblClubname->Font.setPointSize(11);
    lblClubname->Font.setBold(true);
    lblClubname->WordWrap = false;

    lblGoalkeeper = heading(d, "lblGoalkeeper", 1, kGoaliesTop);
    // Goalies use only the centre column, in the two rows under their heading; defence below has
    // no centre column.
    for (int i = 0; i < 2; ++i)
        slot(d, QStringLiteral("GK%1").arg(i + 1), 1, kGoaliesTop + (i + 1) * kRowHeight, txtGKNr[i],
             txtGKName[i]);
    lblDefenseLeft = heading(d, "lblDefenseLeft", 0, kDefenceTop);
    lblDefenseRight = heading(d, "lblDefenseRight", 2, kDefenceTop);
    lblForwardLeft = heading(d, "lblForwardLeft", 0, kForwardsTop);
    lblForwardCenter = heading(d, "lblForwardCenter", 1, kForwardsTop);
    lblForwardRight = heading(d, "lblForwardRight", 2, kForwardsTop);
    for (int i = 0; i < kRows; ++i) {
        const qreal defence = kDefenceTop + (i + 1) * kRowHeight;
        const qreal forwards = kForwardsTop + (i + 1) * kRowHeight;
        slot(d, QStringLiteral("DL%1").arg(i + 1), 0, defence, txtDLNr[i], txtDLName[i]);
        slot(d, QStringLiteral("DR%1").arg(i + 1), 2, defence, txtDRNr[i], txtDRName[i]);
        slot(d, QStringLiteral("FWL%1").arg(i + 1), 0, forwards, txtFWLNr[i], txtFWLName[i]);
        slot(d, QStringLiteral("FWC%1").arg(i + 1), 1, forwards, txtFWCNr[i], txtFWCName[i]);
        slot(d, QStringLiteral("FWR%1").arg(i + 1), 2, forwards, txtFWRNr[i], txtFWRName[i]);
    }
    lblOther =
        d->AddLabel(QStringLiteral("lblOther"), QRectF(60, kOtherTop, kWidth - 120, kOtherHeight), QString());
    lblOther->ListSeparator = QStringLiteral(", ");
    lblOther->KeptEnd = playerMarks();
    lblCoach =
        d->AddLabel(QStringLiteral("lblCoach"), QRectF(60, kCoachTop, kColumn - 60, kRowHeight), QString());
    lblCoach->Font.setBold(true);
    txtCoach = d->AddLabel(QStringLiteral("txtCoach"),
                           QRectF(kColumn, kCoachTop, 2 * kColumn - 60, kRowHeight), QString());
    srptSpielerAbsenz =
        d->AddSubReport(QStringLiteral("srptSpielerAbsenz"), QRectF(0, kAbsentTop, kWidth, 300));
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);
}

rptMedienblattClub::~rptMedienblattClub() = default;

// The zeros are prepended to the whole entry, and the padded strings are compared as text. So
// number parts of up to three digits sort numerically: "7|B" and "12|A" become "007|B" and
// "012|A", putting 7 before 12. Equal numbers fall back to the rest of the entry. Four or more
// digits get no zeros and sort only as text.
QStringList rptMedienblattClub::NachNummerSortieren(const QStringList& list) {
    if (list.size() < 2)
        return list;
    QList<std::pair<QString, QString>> padded;
    for (const QString& entry : list) {
        const int zeros = std::max(0, 3 - int(entry.section(QLatin1Char('|'), 0, 0).size()));
        padded.append({QString(zeros, QLatin1Char('0')) + entry, entry});
    }
    // A stable sort, so entries that pad to the same text, such as "7|X" and "07|X", keep their
    // input order.
    std::stable_sort(padded.begin(), padded.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& p : padded)
        out << p.second;
    return out;
}

QString rptMedienblattClub::UnterstrichAuffuellen(const QString& text) {
    return text.size() > 2 ? QString() : QString(3 - text.size(), QLatin1Char('_'));
}

void rptMedienblattClub::ActiveReport_ReportStart() {
    lblCoach->setCaption(SheetSupport::WithColon(10544));
    lblGoalkeeper->setCaption(LoadResString(2154));
    lblDefenseLeft->setCaption(LoadResString(2801) + QLatin1Char(' ') + LoadResString(2803));
    lblDefenseRight->setCaption(LoadResString(2801) + QLatin1Char(' ') + LoadResString(2804));
    lblForwardLeft->setCaption(LoadResString(2802) + QLatin1Char(' ') + LoadResString(2803));
    lblForwardCenter->setCaption(LoadResString(2802) + QLatin1Char(' ') + LoadResString(2805));
    lblForwardRight->setCaption(LoadResString(2802) + QLatin1Char(' ') + LoadResString(2804));
    // Clears every Detail label whose name starts with txt: all slot boxes and txtCoach. Whatever
    // the game data lacks therefore prints empty.
    for (ReportControl* c : Detail->Controls())
        if (c->Name().startsWith(QLatin1String("txt")) && c->kind() == ReportControl::Kind::Label)
            c->setCaption(QString());
    lblClubname->setCaption(QString());
    lblOther->setCaption(QString());

    // The side is set by the sheet on each part (see rptMedienblatt), not taken from ReportIsHomeClub.
    if (SheetSupport::GameLoaded()) {
        const cMatch& m = CurrentMatch();
        lblClubname->setCaption(Printed::TeamName(m, IsHeim));
        const std::shared_ptr<cPlayers> side = IsHeim ? m.HeimSpieler() : m.GastSpieler();
        // A side without a player list leaves moPlayers null, which FillPositions takes as no
        // players.
        moPlayers = side ? side->GetPlayersSortBySpielerNr(true) : nullptr;
        mlCaptain = IsHeim ? m.HeimCaptain() : m.GastCaptain();
        mlAssistant1 = IsHeim ? m.HeimAssistent1() : m.GastAssistent1();
        mlAssistant2 = IsHeim ? m.HeimAssistent2() : m.GastAssistent2();
        mlKeyPlayer = IsHeim ? m.HeimKeyplayer() : m.GastKeyplayer();
        mlCoach = IsHeim ? m.HeimCoach() : m.GastCoach();
        const std::shared_ptr<cGoalies> goalies = IsHeim ? m.HeimTorhueter() : m.GastTorhueter();
        mlFirstGoalie = goalies ? goalies->GetFirstGoalie() : -1;
        // A coach key of 0 or less, or one the coach list does not find (index -1), leaves
        // txtCoach empty.
        if (mlCoach > 0) {
            const qint16 index = CoachList().GetIndex(mlCoach);
            if (index != -1) {
                const auto coach = CoachList().Item(index);
                txtCoach->setCaption(Printed::PersonName(*coach));
            }
        }
    }
    // A new absentee report is made on each start and given the same IsHeim, so the absentees
    // shown belong to this side.
    moAbsenz = NewReport<rptMedienblattAbsenz>();
    moAbsenz->IsHeim = IsHeim;
    srptSpielerAbsenz->setReport(moAbsenz);
    // Kept up to date for the readers of the flag, as the sheet has always done.
    ReportIsHomeClub = !ReportIsHomeClub;
}

void rptMedienblattClub::Detail_Format() {
    // Slots are rebuilt on each format, so no placement carries over. The order matters:
    // PlaceBelowSlots measures the caption that TextfelderFuellen has just set.
    Slots s;
    FillPositions(s);
    TextfelderFuellen(s);
    PlaceBelowSlots();
}

void rptMedienblattClub::PlaceBelowSlots() {
    const qreal absentRows = moAbsenz ? moAbsenz->RowCount() * rptMedienblattAbsenz::kMinRowHeight : 0;
    // Room is kHeight below the Other top, less the coach row, both gaps and the absentee rows:
    // 7840 - 4830 - 40 - 270 - 70 = 2630 less the absentees. The height is the text plus 40,
    // capped by that room but never under 520. E.g. with no absentees, a text needing 300 keeps
    // 520, and one needing 1000 gets 1040.
    const qreal room = kHeight - kOtherTop - kCoachGap - kRowHeight - kAbsentGap - absentRows;
    const qreal needed = TextHeight(lblOther->Caption(), lblOther->Font, lblOther->Width);
    lblOther->Height = std::max(kOtherHeight, std::min(room, needed + 40));
    // At 520 the coach row lands at 5390 and the absentees at 5730, the constructor's positions.
    // The absentees may then use 7840 - 5730 = 2110.
    const qreal coachTop = kOtherTop + lblOther->Height + kCoachGap;
    lblCoach->Top = txtCoach->Top = coachTop;
    srptSpielerAbsenz->Top = coachTop + kRowHeight + kAbsentGap;
    m_frame->Height = srptSpielerAbsenz->Top - 40;
    Detail->Height = srptSpielerAbsenz->Top + srptSpielerAbsenz->Height;
    if (moAbsenz)
        moAbsenz->MaxHeight = kHeight - srptSpielerAbsenz->Top;
}

void rptMedienblattClub::FillPositions(Slots& s) {
    try {
        // No game, or a side without players: no slot is filled.
        if (!moPlayers)
            return;
        qint32 category = 0;
        // HV-TS only when the category lookup succeeds and yields 1; a failed lookup or any other
        // category gives TS.
        const bool categoryOne = Vellacor_lib::GetClassCategory(category) && category == 1;
        for (const auto& p : moPlayers->NewEnum()) {
            // Players not marked as playing get no entry anywhere on this part.
            if (!p->Spielt())
                continue;
            QString name = Printed::PlayerName(*p, QStringLiteral(" "));
            if (Vellacor_lib::IsForeignPlayer(*p))
                name += QStringLiteral(" (E)");
            // The roles name the player's key, the goalie changes his licence number.
            QString marks;
            // The captain test comes first, so a player recorded as both captain and assistant
            // shows only C. A captain who is also key player and first goalie reads " (C,TS,1st)".
            if (p->Nr() == mlCaptain)
                marks = QStringLiteral("C");
            else if (p->Nr() == mlAssistant1 || p->Nr() == mlAssistant2)
                marks = QStringLiteral("A");
            if (p->Nr() == mlKeyPlayer)
                Vellacor_lib::AppendWithSeparator(
                    marks, QStringLiteral(","), categoryOne ? QStringLiteral("HV-TS") : QStringLiteral("TS"));
            if (p->LizenzNr() == mlFirstGoalie)
                Vellacor_lib::AppendWithSeparator(marks, QStringLiteral(","), QStringLiteral("1st"));
            if (!marks.isEmpty())
                name += QStringLiteral(" (") + marks + QLatin1Char(')');
            const QString entry = QString::number(p->SpielerNr()) + QLatin1Char('|') + name;
            const qint16 line = p->PositionLinie();
            // Position 1 goes to the goalies, 2 to defence by line (1 left, 3 right) and 3 to
            // forwards by line (1, 2, 3). Any other line or position goes to Other.
            switch (p->Position()) {
            case 1:
                // The first goalie goes to the front, and the entry he displaces moves to the end.
                // {""} becomes {first, ""}, and the next goalie fills that gap. {g2, g3} becomes
                // {first, g3, g2}.
                if (p->LizenzNr() == mlFirstGoalie) {
                    const QString before = s.GK.first();
                    s.GK.first() = entry;
                    AppendToArray(s.GK, before);
                } else {
                    AppendToArray(s.GK, entry);
                }
                break;
            case 2:
                AppendToArray(line == 1 ? s.DL : line == 3 ? s.DR : s.Other, entry);
                break;
            case 3:
                AppendToArray(line == 1 ? s.FWL : line == 2 ? s.FWC : line == 3 ? s.FWR : s.Other, entry);
                break;
            default:
                AppendToArray(s.Other, entry);
                break;
            }
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("rptMedienblattClub: FillPositions"), e);
    }
}

void rptMedienblattClub::TextfelderFuellen(const Slots& s) {
    try {
        // Players without a slot of their own join the Other line, so that every playing player is on the
        // sheet: the goalies between the first and the last, and a column's players after its fifth.
        QStringList other = s.Other;
        const qsizetype lastGoalie = s.GK.size() - 1;
        // Only index 0 and the last index get the two slots; goalies between them go to Other.
        // With one goalie, index 0 is also the last, and the i == 0 test puts him in the first
        // slot. Empty elements, such as the trailing one the first goalie can leave, are skipped.
        for (qsizetype i = 0; i < s.GK.size(); ++i) {
            if (s.GK.at(i).isEmpty())
                continue;
            if (i == 0 || i == lastGoalie)
                put(txtGKNr[i == 0 ? 0 : 1], txtGKName[i == 0 ? 0 : 1], s.GK.at(i));
            else
                AppendToArray(other, s.GK.at(i));
        }
        const struct {
            const QStringList& list;
            ReportControl** nr;
            ReportControl** name;
        } columns[] = {{s.DL, txtDLNr, txtDLName},
                       {s.DR, txtDRNr, txtDRName},
                       {s.FWL, txtFWLNr, txtFWLName},
                       {s.FWC, txtFWCNr, txtFWCName},
                       {s.FWR, txtFWRNr, txtFWRName}};
        // Five players a column.
        for (const auto& c : columns)
            for (int i = 0; i < c.list.size(); ++i)
                if (c.list.at(i).isEmpty())
                    continue;
                else if (i < kRows)
                    put(c.nr[i], c.name[i], c.list.at(i));
                else
                    AppendToArray(other, c.list.at(i));
        // With no overflow, other is still {""}: the sort returns it unchanged, the join is empty
        // and the line stays blank. Otherwise the entries are sorted by number and every "|"
        // becomes "-". The caption thus reads the resource text, a colon, then e.g. "4-Name,
        // 27-Name (A)".
        const QString joined = NachNummerSortieren(other).join(QStringLiteral(", "));
        if (!joined.isEmpty())
            lblOther->setCaption(LoadResString(10654) + QStringLiteral(": ") +
                                 QString(joined).replace(QLatin1Char('|'), QLatin1Char('-')));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("rptMedienblattClub: TextfelderFuellen"), e);
    }
}

void rptMedienblattClub::ActiveReport_Terminate() {
    // Drops the shared player list and the absentee report after the run; the next start loads
    // both again.
    moPlayers.reset();
    moAbsenz.reset();
}
