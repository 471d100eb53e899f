/*
 * Fills one side's player list from a row plan built once per page. ActiveReport_ReportStart takes
 * the side's playing players and the role keys of captain, assistants and key player. Outside the
 * layout before 2007 it also takes the team's list. BuildRowPlan then turns all this into mvRows.
 * Each Detail_Format reads the next entry: a positive entry is a player's place in the list, 0 is
 * a blank row, and -1 or -2 is a dash row of that kind.
 */
#include "reports/GameReportPlayerList.h"

#include "events/cPlayerMark.h"
#include "events/cSoGX.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "reports/PrintedNames.h"
#include "reports/ReportState.h"
#include "reports/engine/TextFit.h"

namespace {

constexpr auto kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The positions (1-based) of the players listed at the given 0-based places, -1 past the end.
qint32 At(const QVariantList& positions, qint32 place) {
    // A -1 past the end fails the p > 0 test in BuildRowPlan, so that row takes the filler.
    return place < positions.size() ? positions.at(place).toInt() : -1;
}

} // namespace

// Pointers of fields that a layout lacks stay null. txtPartner exists only before 2007,
// txtTopscorer only from 2007 and in the sponsor layout, and txtSoG only in the sponsor layout.
GameReportPlayerList::GameReportPlayerList(const QString& designerName, Layout layout, QObject* parent)
    : GameReportList(designerName, 225, 8.5, parent), m_layout(layout) {
    switch (layout) {
    case Layout::Base:
        txtNo = AddRowField(QStringLiteral("txtNo"), 0, 480);
        txtV = AddRowField(QStringLiteral("txtV"), 480, 240);
        txtName = AddRowField(QStringLiteral("txtName"), 720, 2840, kLeft);
        txtJahrgang = AddRowField(QStringLiteral("txtJahrgang"), 3560, 320);
        txtPartner = AddRowField(QStringLiteral("txtPartner"), 3880, 220, kLeft);
        txtCA = AddRowField(QStringLiteral("txtCA"), 4100, 240);
        txtPosition = AddRowField(QStringLiteral("txtPosition"), 4340, 460, kLeft);
        break;
    case Layout::From2007:
        txtNo = AddRowField(QStringLiteral("txtNo"), 0, 400);
        txtV = AddRowField(QStringLiteral("txtV"), 400, 240);
        txtName = AddRowField(QStringLiteral("txtName"), 640, 3300, kLeft);
        txtJahrgang = AddRowField(QStringLiteral("txtJahrgang"), 3940, 320);
        txtTopscorer = AddRowField(QStringLiteral("txtTopscorer"), 4260, 300);
        txtCA = AddRowField(QStringLiteral("txtCA"), 4560, 240);
        txtPosition = AddRowField(QStringLiteral("txtPosition"), 4800, 420);
        break;
    case Layout::Sponsor:
        txtNo = AddRowField(QStringLiteral("txtNo"), 0, 360);
        txtV = AddRowField(QStringLiteral("txtV"), 360, 220);
        txtName = AddRowField(QStringLiteral("txtName"), 580, 1800, kLeft);
        txtJahrgang = AddRowField(QStringLiteral("txtJahrgang"), 2380, 300);
        txtTopscorer = AddRowField(QStringLiteral("txtTopscorer"), 2680, 280);
        txtCA = AddRowField(QStringLiteral("txtCA"), 2960, 220);
        txtPosition = AddRowField(QStringLiteral("txtPosition"), 3180, 380, kLeft);
        txtSoG = AddRowField(QStringLiteral("txtSoG"), 3560, 330);
        break;
    }
}

GameReportPlayerList::~GameReportPlayerList() = default;

void GameReportPlayerList::ActiveReport_ReportStart() {
    Trap("ActiveReport_ReportStart", [this] {
        const cMatch& match = CurrentMatch();
        const std::shared_ptr<cPlayers> side = Home ? match.HeimSpieler() : match.GastSpieler();
        const cTeam& team = Home ? HeimTeam() : GastTeam();
        mnCaptain = Home ? match.HeimCaptain() : match.GastCaptain();
        mnAssistent1 = Home ? match.HeimAssistent1() : match.GastAssistent1();
        mnAssistent2 = Home ? match.HeimAssistent2() : match.GastAssistent2();
        mnKeyplayer = Home ? match.HeimKeyplayer() : match.GastKeyplayer();
        // Once this runs, a failure before BuildRowPlan leaves mnRow at 0, and Detail_Format then
        // fills no rows.
        mnRow = 0;
        moPlayers = side ? side->GetPlayingOnly() : nullptr;
        // The sponsor layout keeps the order GetPlayingOnly gives; the others sort by jersey
        // number.
        if (moPlayers && m_layout != Layout::Sponsor)
            moPlayers = moPlayers->GetPlayersSortBySpielerNr(false);
        // A missing side or missing playing players leave an empty list, so the plan is still
        // built.
        if (!moPlayers)
            moPlayers = std::make_shared<cPlayers>();
        // The layout from 2007 uses the team's full list, and the sponsor layout only its playing
        // players sorted by jersey number. The layout before 2007 sets none, and NameText skips
        // the mark for it.
        if (m_layout == Layout::From2007) {
            moTeamPlayers = team.Spieler();
        } else if (m_layout == Layout::Sponsor && team.Spieler()) {
            moTeamPlayers = team.Spieler()->GetPlayingOnly();
            if (moTeamPlayers)
                moTeamPlayers = moTeamPlayers->GetPlayersSortBySpielerNr(false);
        }
        BuildRowPlan();
    });
}

QList<QList<qint32>> GameReportPlayerList::BaseRowPlan(const cPlayers& players) {
    // Splits the list's 1-based places into pages of Rows entries. On each page, the first of the
    // next Rows players with Position 1 and Linie other than 1 is held back to the last row; the
    // others fill the rows before it, and 0 pads the gap. With Rows = 4 and places 1 to 5, where
    // place 2 is such a player, page 1 is 1, 3, 4, 2 and page 2 is 5, 0, 0, 0. An empty list still
    // gives one page of zeros.
    QList<qint32> left;
    for (qint32 i = 1; i <= players.Count(); ++i)
        left << i;
    QList<QList<qint32>> pages;
    do {
        const QList<qint32> next = left.mid(0, Rows);
        qint32 held = 0;
        for (const qint32 p : next) {
            const auto player = players.Item(p);
            if (player->Position() == 1 && player->Linie() != 1) {
                held = p;
                break;
            }
        }
        QList<qint32> rows;
        for (const qint32 p : next)
            if (p != held && rows.size() < Rows - (held ? 1 : 0))
                rows << p;
        while (rows.size() < Rows - (held ? 1 : 0))
            rows << 0;
        if (held)
            rows << held;
        for (const qint32 p : rows)
            left.removeOne(p);
        pages << rows;
    } while (!left.isEmpty());
    return pages;
}

void GameReportPlayerList::BuildRowPlan() {
    const qint32 page = ReportCurrentPage;
    mnRow = 1;
    mnSlot = 0;
    if (m_layout == Layout::Base) {
        const QList<QList<qint32>> pages = BaseRowPlan(*moPlayers);
        // A page past the plan gets Rows blank entries; once the game has ended, every blank
        // becomes -1, a dash row.
        mvRows = page >= 1 && page <= pages.size() ? pages.at(page - 1) : QList<qint32>(Rows, 0);
        if (GameEnded())
            for (qint32& entry : mvRows)
                entry = entry == 0 ? -1 : entry;
        return;
    }
    // The other layouts take 20 rows from the first index list and 2 from the second, page by
    // page: page 2 reads places 20 to 39 and 2 to 3. Rows past either list stay blank; after the
    // game they take -1 in the first part and -2 in the last two.
    const QVariantList skaters = moPlayers->GetIndizesOfOnlyOrNoneGoalie(false);
    const QVariantList goalies = moPlayers->GetIndizesOfOnlyOrNoneGoalie(true);
    const qint32 filler = GameEnded() ? -1 : 0;
    mvRows.clear();
    for (qint32 i = 0; i < 20; ++i) {
        const qint32 p = At(skaters, (page - 1) * 20 + i);
        mvRows << (p > 0 ? p : filler);
    }
    for (qint32 i = 0; i < 2; ++i) {
        const qint32 p = At(goalies, (page - 1) * 2 + i);
        mvRows << (p > 0 ? p : (filler == -1 ? -2 : 0));
    }
}

void GameReportPlayerList::Detail_Format() {
    ClearRow();
    // Without a player list, or once Rows rows are done, the pass returns without asking for
    // another.
    if (!moPlayers || mnRow < 1 || mnRow > Rows)
        return;
    const qint32 entry = mnSlot < mvRows.size() ? mvRows.at(mnSlot) : 0;
    if (entry != 0)
        TextfelderFuellen(entry);
    // The counters move on only after the row is filled, so row 1 reads mvRows[0].
    FormatAgain();
    ++mnRow;
    ++mnSlot;
}

void GameReportPlayerList::ActiveReport_Terminate() {
    moPlayers.reset();
    moTeamPlayers.reset();
}

void GameReportPlayerList::TextfelderFuellen(qint32 index) {
    Trap("TextfelderFuellen", [&] {
        if (index > 0)
            FillPlayer(*moPlayers->Item(index));
        else
            FillDashes(index);
    });
}

QString GameReportPlayerList::NameText(const cPlayer& player) const {
    QString name = Printed::PlayerName(player, QStringLiteral(", "));
    if (m_layout == Layout::Sponsor) {
        // Names are cut before the marks are added, so "(E)" and "(T/B)" are never cut. A player
        // with Position 1 keeps 14 characters, the others 20.
        const int limit = player.Position() == 1 ? 14 : 20;
        // Counted in characters as a reader sees them: an emoji or an accented letter is never cut apart.
        name = CutGraphemes(name, limit, QStringLiteral(".."));
    }
    if (Vellacor_lib::IsForeignPlayer(player))
        name += QStringLiteral(" (E)");
    if (m_layout != Layout::Base && moTeamPlayers) {
        // The player is looked up in the team list by his key; only a place above 0 is read.
        const qint16 at = moTeamPlayers->GetIndex(player.Nr());
        if (at > 0 && moTeamPlayers->Item(at)->IsThSpieler())
            name += QStringLiteral(" (T/B)");
    }
    return name;
}

void GameReportPlayerList::FillPlayer(const cPlayer& player) {
    // Roles name the player by his key.
    const qint32 key = player.Nr();
    const bool keyPlayer = key == mnKeyplayer;
    QString number = QString::number(player.SpielerNr());
    // Before 2007 the key-player mark follows the jersey number; the later layouts put it in
    // txtTopscorer.
    if (m_layout == Layout::Base && keyPlayer)
        number += QStringLiteral(" (TS)");
    txtNo->setText(number);
    txtV->setText(player.MerkmalNr() > 0 && player.Merkmal() ? player.Merkmal()->Kuerzel() : QString());
    txtName->setText(NameText(player));
    txtCA->setText(key == mnCaptain                             ? QStringLiteral("C")
                   : key == mnAssistent1 || key == mnAssistent2 ? QStringLiteral("A")
                                                                : QString());
    txtPosition->setText(Vellacor_lib::GetPositionAbbreviation(player));
    const qint16 year = player.Jahrgang();
    if (m_layout == Layout::Base) {
        txtPosition->Font.setItalic(player.Linie() == 1);
        // Before 2007 the year prints without a leading zero: 1987 gives 87 and 2003 gives 3. A
        // year of 1000 or below prints as it is, and 0 or below leaves the cell empty.
        const qint32 shown = year > 1000 ? year % 100 : year;
        txtJahrgang->setText(shown > 0 ? QString::number(shown) : QString());
        txtPartner->setText(player.Partner() ? QStringLiteral("P") : QString());
        return;
    }
    // From 2007 on, years 2000 to 2009 keep the leading zero: 2003 gives 03 and 1987 gives 87. A
    // year of 1000 or below, 0 included, prints as it is.
    if (year > 1000)
        txtJahrgang->setText((year >= 2000 && year <= 2009 ? QStringLiteral("0") : QString()) +
                             QString::number(year % 100));
    else
        txtJahrgang->setText(QString::number(year));
    txtTopscorer->setText(keyPlayer ? QStringLiteral("TS") : QString());
    if (txtSoG) {
        const cMatch& match = CurrentMatch();
        const std::shared_ptr<cSoGX> shots = Home ? match.HeimSoG() : match.GastSoG();
        // Shots on goal are summed by licence number from the side's record; without a record the
        // cell shows 0.
        txtSoG->setText(QString::number(shots ? shots->GetPlayerTotal(player.LizenzNr()) : 0));
    }
}

void GameReportPlayerList::FillDashes(qint32 kind) {
    // The number of dashes in the name cell depends on the layout and the row kind. Before 2007 it
    // is 59 for every row; from 2007 it is 46 for -2 rows and 64 for the others; the sponsor
    // layout uses 59 and 71.
    int dashes = 59;
    if (m_layout == Layout::From2007)
        dashes = kind == -2 ? 46 : 64;
    else if (m_layout == Layout::Sponsor)
        dashes = kind == -2 ? 59 : 71;
    SetTexts({txtNo, txtV, txtCA, txtName, txtPosition, txtJahrgang},
             {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
              QString(dashes, QLatin1Char('-')), QStringLiteral("---"), QStringLiteral("--")});
    if (txtPartner)
        txtPartner->setText(QStringLiteral("-"));
    if (txtTopscorer)
        txtTopscorer->setText(QStringLiteral("-"));
}
