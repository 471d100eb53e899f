/*
 * Lays out the frame that the main game report layouts share and fits remarks into it. LayoutKit
 * sets the page margins and places labels, fields, frames and lines on the Detail section,
 * recording the controls of an open bottom block with their design tops. GameReportForm plugs the
 * club parts of its layout set into two subreport slots and moves the bottom block below them. A
 * hidden report footer, built by addRemarksContinuation, becomes a continuation that fitRemarks
 * fills with whatever text of the remarks, absent players and protest reasons overflows its box.
 */
#include "reports/GameReportForm.h"

#include "core/VbHelpers.h"
#include "model/cMatch.h"
#include "reports/GameReportClubs.h"
#include "reports/PrintedNames.h"
#include "reports/ReportState.h"
#include "reports/engine/TextFit.h"

namespace {

// The text of the control split for a continuation at the last blank before which its start and the mark
// still fit the box as the box prints it; for a box of one line, where a whole line of the wrapped text
// leaves no room for the mark. Without such a blank the box holds the mark alone.
SplitText splitAtWords(const ReportControl* c) {
    // Only blanks that start a run of whitespace are candidate cut points, so a cut never falls
    // inside a word or between two blanks.
    const QString text = c->Text();
    QList<qsizetype> blanks;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text.at(i).isSpace() && !text.at(i - 1).isSpace())
            blanks << i;
    const auto head = [&](qsizetype end) {
        return text.left(end).trimmed() + QLatin1Char(' ') + kTextFitEllipsis;
    };
    // Binary search for the last blank whose head still fits: lo is the best fit so far (-1 for
    // none), hi the last candidate, and mid rounds up so the loop ends. With blanks at 5, 11 and
    // 17, where the head up to 11 fits and the one up to 17 does not, lo ends at 1. A longer head
    // is taken never to fit where a shorter one does not.
    qsizetype lo = -1;
    qsizetype hi = blanks.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (!FitText(head(blanks.at(mid)), c->Font, c->Rect().size(), c->WordWrap).shortened)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo < 0)
        return {kTextFitEllipsis, text.trimmed()};
    return {head(blanks.at(lo)), text.mid(blanks.at(lo)).trimmed()};
}

} // namespace

LayoutKit::LayoutKit(ActiveReport& report) : m_report(report) {
    // The club parts take nearly the whole width of the paper, and both with the header band and the bottom
    // block nearly its whole height.
    report.PageSettings.LeftMargin = report.PageSettings.RightMargin = (A4Twips.width() - Width) / 2;
    report.PageSettings.TopMargin = report.PageSettings.BottomMargin = 360;
    report.DefaultFont = GameReport::LayoutFont(8);
}

ReportControl* LayoutKit::add(ReportControl* control) {
    // While a bottom block is open, each new control is recorded with its design top, so that
    // plugClubs can later place it at that offset below the club parts.
    if (m_block)
        m_block->append({control, control->Top});
    return control;
}

ReportControl* LayoutKit::frame(const QString& name, const QRectF& twips) {
    return add(m_report.Detail->AddShape(name, twips));
}

ReportControl* LayoutKit::line(const QString& name, const QPointF& from, const QPointF& to) {
    return add(m_report.Detail->AddLine(name, from, to));
}

ReportControl* LayoutKit::label(const QString& name, const QRectF& twips, const QString& caption,
                                qreal points, bool bold) {
    ReportControl* c = m_report.Detail->AddLabel(name, twips, caption);
    c->Font = GameReport::LayoutFont(points, bold);
    return add(c);
}

ReportControl* LayoutKit::field(const QString& name, const QRectF& twips, qreal points, bool bold,
                                const QString& sampleText) {
    ReportControl* c = m_report.Detail->AddField(name, twips, sampleText);
    c->Font = GameReport::LayoutFont(points, bold);
    return add(c);
}

// The caption sits from 20 to 350 twips and the field from 350 to 680, both inset 40 twips on each
// side of the column.
void LayoutKit::headerColumn(const QString& labelName, const QString& caption, const QString& fieldName,
                             qreal left, qreal width, Qt::Alignment alignment, const QString& sampleText) {
    // Captions may take two lines.
    label(labelName, QRectF(left + 40, 20, width - 80, 330), caption, 7)->Alignment =
        alignment | Qt::AlignTop;
    field(fieldName, QRectF(left + 40, 350, width - 80, 330), 12, false, sampleText)->Alignment =
        alignment | Qt::AlignVCenter;
}

void LayoutKit::typeAndRating(qreal left, qreal width, const QString& sampleType,
                              const QString& sampleRating) {
    field(QStringLiteral("txtTyp"), QRectF(left + 40, 60, width - 80, 280), 7, false, sampleType)->Alignment =
        Qt::AlignHCenter | Qt::AlignVCenter;
    field(QStringLiteral("txtWertung"), QRectF(left + 40, 360, width - 80, 280), 7, false, sampleRating)
        ->Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
}

// Positions are fixed twips for every layout; only the club names' point size and the winner
// column's width vary.
void LayoutKit::resultColumn(qreal clubPoints, qreal winnerWidth) {
    field(QStringLiteral("txtClub1"), QRectF(4360, 30, 1250, 340), clubPoints);
    label(QStringLiteral("lblResultat"), QRectF(5610, 30, 780, 240), QStringLiteral("RESULTAT"), 8.5, true)
        ->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    field(QStringLiteral("txtClub2"), QRectF(6390, 30, 1160, 340), clubPoints)->Alignment =
        Qt::AlignRight | Qt::AlignTop;
    label(QStringLiteral("lblTore1"), QRectF(4360, 380, 500, 340), QStringLiteral("Tore Buts"), 7);
    field(QStringLiteral("txtTore1"), QRectF(4860, 380, 1000, 340), 12)->Alignment = Qt::AlignCenter;
    label(QStringLiteral("lblTore2"), QRectF(5950, 380, 500, 340), QStringLiteral("Tore Buts"), 7);
    field(QStringLiteral("txtTore2"), QRectF(6450, 380, 1000, 340), 12)->Alignment = Qt::AlignCenter;
    label(QStringLiteral("lblGewinner"), QRectF(4360, 760, winnerWidth, 170),
          QStringLiteral("Gewinner: Vainqueur:"), 7);
    field(QStringLiteral("txtGewinner"), QRectF(4360, 930, winnerWidth, 600), 10);
}

void LayoutKit::remarksColumn(const QString& remarksCaption, qreal height) {
    constexpr qreal left = 7660;
    const qreal width = Width - left - 60;
    label(QStringLiteral("lblSRBermerkungen"), QRectF(left, 30, width, 170), remarksCaption, 7);
    // The two remarks boxes split what remains after the top offset, both captions, the page line
    // and a gap: with height 2000, each is 675, so the remarks run from 200 to 875, the absent
    // caption to 1045, the absent players to 1720, and the page line starts at 1740.
    const qreal each = (height - 30 - 2 * 170 - 240 - 40) / 2;
    // The remarks and the absent players hold several lines.
    field(QStringLiteral("txtBemerkung"), QRectF(left, 200, width, each), 8)->MultiLine = true;
    label(QStringLiteral("lblAbwesendBemerkung"), QRectF(left, 200 + each, width, 170),
          QStringLiteral("Abwesend, Verletzt / Absent, blessé"), 7);
    field(QStringLiteral("txtBemerkung2"), QRectF(left, 370 + each, width, each), 8)->MultiLine = true;
    field(QStringLiteral("txtSeite"), QRectF(left, height - 260, width, 220), 8.5, true)->Alignment =
        Qt::AlignRight | Qt::AlignTop;
}

GameReportForm::GameReportForm(const QString& designerName, GameReportLayout layout, qreal bottomHeight)
    : ActiveReport(designerName), m_layout(layout), BottomHeight(bottomHeight) {}

void GameReportForm::addClubControls() {
    // Both slots start 100 twips high at fixed tops; plugClubs moves the second below the first
    // once the parts' heights are known.
    srptClub1 = Detail->AddSubReport(QStringLiteral("srptClub1"), QRectF(0, ClubTop, LayoutKit::Width, 100));
    srptClub2 =
        Detail->AddSubReport(QStringLiteral("srptClub2"), QRectF(0, ClubTop + 160, LayoutKit::Width, 100));
}

void GameReportForm::plugClubs() {
    // Club parts are created only once and reused on later calls until ActiveReport_Terminate
    // releases them.
    if (!moClub1)
        moClub1 = NewGameReportClub(m_layout, true);
    if (!moClub2)
        moClub2 = NewGameReportClub(m_layout, false);
    srptClub1->setReport(moClub1);
    srptClub2->setReport(moClub2);
    // The club parts' forms have their own heights; what follows them moves down.
    const auto height = [](const std::shared_ptr<ActiveReport>& club) {
        // A part without a Detail section counts as 0 high, which leaves the slot's own height.
        return club->Detail ? club->Detail->Height : 0.0;
    };
    constexpr qreal gap = 40;
    // Each slot takes the larger of its own height and its part's form height, plus a 40-twip gap:
    // a first part of 5000 twips puts the second slot at ClubTop + 5040.
    srptClub2->Top = ClubTop + std::max(srptClub1->Height, height(moClub1)) + gap;
    const qreal bottom = srptClub2->Top + std::max(srptClub2->Height, height(moClub2)) + gap;
    for (const auto& [control, top] : m_bottomBlock)
        control->Top = bottom + top;
    Detail->Height = bottom + BottomHeight;
}

void GameReportForm::addRemarksContinuation() {
    // The design height of the remarks box is kept because fitRemarks may stretch the box and
    // restores it from this value on each call.
    m_remarksHeight = GameReport::Control(*this, QStringLiteral("txtBemerkung"))->Height;
    ReportSection* footer = AddSection(ReportSection::Kind::ReportFooter, QStringLiteral("ReportFooter"), 0);
    // The footer stays hidden until fitRemarks finds text to carry over; its frame and the
    // continuation field start 0 high and get their heights there.
    footer->Visible = false;
    footer->AddShape(QStringLiteral("ShapeFortsetzung"), QRectF(0, 0, LayoutKit::Width, 0));
    const auto add = [footer](bool isLabel, const QString& name, const QRectF& twips, const QString& caption,
                              qreal points, bool bold = false) {
        ReportControl* c = isLabel ? footer->AddLabel(name, twips, caption) : footer->AddField(name, twips);
        c->Font = GameReport::LayoutFont(points, bold);
        return c;
    };
    // The game the sheet belongs to, as the header band names it, and the sheet's page line.
    constexpr qreal numberWidth = 2200;
    constexpr qreal dateLeft = 8000;
    constexpr qreal pageLeft = 9500;
    add(true, QStringLiteral("lblFortsetzungSpielleitzahl"), QRectF(60, 30, numberWidth, 170),
        QStringLiteral("Spielleitzahl / Index du match"), 7);
    add(false, QStringLiteral("txtFortsetzungSpielleitzahl"), QRectF(60, 200, numberWidth, 440), QString(),
        10);
    add(true, QStringLiteral("lblFortsetzungClubs"), QRectF(numberWidth + 160, 30, 5600, 170),
        QStringLiteral("Club 1 - Club 2"), 7);
    add(false, QStringLiteral("txtFortsetzungClubs"), QRectF(numberWidth + 160, 200, 5600, 440), QString(),
        10)
        ->ListSeparator = QStringLiteral(" - ");
    add(true, QStringLiteral("lblFortsetzungDatum"), QRectF(dateLeft, 30, pageLeft - dateLeft - 100, 170),
        QStringLiteral("Datum / Date"), 7);
    add(false, QStringLiteral("txtFortsetzungDatum"), QRectF(dateLeft, 200, pageLeft - dateLeft - 100, 440),
        QString(), 10);
    add(false, QStringLiteral("txtFortsetzungSeite"),
        QRectF(pageLeft, 30, LayoutKit::Width - pageLeft - 60, 220), QString(), 8.5, true)
        ->Alignment = Qt::AlignRight | Qt::AlignTop;
    footer->AddLine(QStringLiteral("LineFortsetzung"), QPointF(0, 680), QPointF(LayoutKit::Width, 680));
    const qreal width = LayoutKit::Width - 120;
    add(true, QStringLiteral("lblBemerkungFortsetzung"), QRectF(60, 710, width, 170),
        QStringLiteral("Bemerkungen / Remarques (Fortsetzung / suite)"), 7);
    add(false, QStringLiteral("txtBemerkungFortsetzung"), QRectF(60, 880, width, 0), QString(), 8)
        ->MultiLine = true;
}

void GameReportForm::fitRemarks() {
    using GameReport::Control;
    ReportControl* remarks = Control(*this, QStringLiteral("txtBemerkung"));
    ReportControl* absent = Control(*this, QStringLiteral("txtBemerkung2"));
    ReportControl* absentCaption = Control(*this, QStringLiteral("lblAbwesendBemerkung"));
    // State is reset before fitting, so the result depends only on the current texts and not on an
    // earlier call.
    remarks->Height = m_remarksHeight;
    absent->Visible = absentCaption->Visible = true;
    if (ReportFooter)
        ReportFooter->Visible = false;
    const auto whole = [](const ReportControl* c) {
        return !FitText(c->Text(), c->Font, c->Rect().size(), c->WordWrap).shortened;
    };
    // When there are no absent players and the remarks are too long, the remarks box grows down
    // over the absent box, and that box and its caption are hidden.
    if (absent->Text().trimmed().isEmpty() && !whole(remarks)) {
        remarks->Height = absent->Top + absent->Height - remarks->Top;
        absent->Visible = absentCaption->Visible = false;
    }
    if (!ReportFooter)
        return;
    // What does not fit its box goes on in the continuation, each part after its caption.
    QStringList rest;
    const auto carryOver = [&](ReportControl* c, const QString& caption) {
        // Hidden or fully fitting controls keep their text and add nothing to the continuation.
        if (!c->Visible || whole(c))
            return;
        SplitText split = SplitToFit(c->Text(), c->Font, c->Rect().size(), kTextFitEllipsis);
        // When SplitToFit gives the mark alone as the head, splitAtWords tries a cut at a blank
        // instead.
        if (split.head == kTextFitEllipsis)
            split = splitAtWords(c);
        c->setText(split.head);
        // Each carried part starts with its caption and the mark, so the continuation shows where
        // it picks up; the remarks have an empty caption.
        rest << caption + kTextFitEllipsis + QLatin1Char(' ') + split.tail;
    };
    carryOver(remarks, QString());
    carryOver(absent, absentCaption->Caption() + QStringLiteral(": "));
    // The protest reasons of the club parts (the layouts from 2007 have them).
    const cMatch& m = CurrentMatch();
    for (const auto& [club, team] : {std::pair{moClub1.get(), Printed::TeamName(m, true)},
                                     std::pair{moClub2.get(), Printed::TeamName(m, false)}}) {
        // A part without a form, or one lacking a protest field or caption by those names, adds
        // nothing; a hidden caption also keeps its reason out.
        if (!club || !club->Detail)
            continue;
        ReportControl* reason = nullptr;
        ReportControl* caption = nullptr;
        for (ReportControl* c : club->Detail->Controls()) {
            if (c->Name() == QLatin1String("txtSpielProtest"))
                reason = c;
            else if (c->Name() == QLatin1String("lblSpielProtest"))
                caption = c;
        }
        if (reason && caption && caption->Visible)
            carryOver(reason, caption->Caption() + QStringLiteral(", ") + team + QStringLiteral(": "));
    }
    if (rest.isEmpty())
        return;
    const auto footerControl = [this](const char* name) {
        return ReportFooter->Controls().Item(QLatin1String(name));
    };
    footerControl("txtFortsetzungSpielleitzahl")->setText(m.Leitzahl());
    footerControl("txtFortsetzungClubs")->setText(Printed::Teams(m));
    QString date = m.Anfang().isValid() ? Vb::ShortDateText(m.Anfang().date()) : QString();
    // The date gets non-breaking blanks, as in the header band, so it stays on one line.
    date.replace(QLatin1Char(' '), QChar::Nbsp);
    footerControl("txtFortsetzungDatum")->setText(date);
    // Its page line once the print knows that it stands on a sheet of its own.
    footerControl("txtFortsetzungSeite")
        ->setText(ReportContinuationSheets > 0 ? GameReport::SheetLine(ReportPageCount + 1) : QString());
    ReportControl* field = footerControl("txtBemerkungFortsetzung");
    field->setText(rest.join(QStringLiteral("\n")));
    // The field is sized to the carried text plus 40 twips, and the footer and its frame to the
    // field's bottom plus 60.
    field->Height = TextHeight(field->Text(), field->Font, field->Width) + 40;
    ReportFooter->Height = field->Top + field->Height + 60;
    footerControl("ShapeFortsetzung")->Height = ReportFooter->Height;
    ReportFooter->Visible = true;
}

void GameReportForm::clearFields(std::initializer_list<const char*> names) {
    // Names are looked up only in this report's Detail section, so footer controls are not
    // reached.
    for (const char* name : names)
        GameReport::Control(*this, QLatin1String(name))->setText(QString());
}

void GameReportForm::clearClubFields(std::initializer_list<const char*> names) {
    // Both club parts must exist, so this runs after plugClubs; names are looked up in each part's
    // Detail section.
    for (ActiveReport* club : {moClub1.get(), moClub2.get()})
        for (const char* name : names)
            GameReport::Control(*club, QLatin1String(name))->setText(QString());
}

void GameReportForm::ActiveReport_Terminate() {
    // Releasing the parts makes the next plugClubs create fresh ones.
    moClub1.reset();
    moClub2.reset();
}
