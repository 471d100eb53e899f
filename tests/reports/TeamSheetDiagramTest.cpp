// The line-up diagram of the team sheet: the playing players of a side on their spots, the goalies by line
// with the starting goalie of the goalie changes in GK1.
#include "reports/TeamSheetFixture.h"

#include "reports/rptSpielerAufstellung.h"

namespace {

// Builds the home side's line-up diagram from a list of spots and goalie changes and reads back
// the caption of every player box, so each case can compare just the occupied boxes.
class TeamSheetDiagramTest : public TeamSheetFixture {
protected:
    // In the cases, position 1 lands in the goalie boxes, 2 on defence and 3 up front; place 1, 2
    // and 3 pick FWL, FWC and FWR for forwards, while defenders print only on place 1 (DL) and 3
    // (DR).
    struct Spot {
        int jersey;
        quint8 position;
        quint8 linie;
        qint16 place;
        // A player with spielt false gets no box at all, as the "nobody plays" case expects an
        // empty map.
        bool spielt = true;
        // 0: key and licence 990000 + jersey; else this key, the licence staying 990000 + jersey.
        qint32 key = 0;
    };
    // A goalie change at zeit to the goalie wearing jersey; jersey 0 stands for no goalie, an
    // empty-net entry.
    struct Change {
        qint16 zeit;
        int jersey;
    };

    // The diagram of the home side with these players and goalie changes; the captions of all its boxes by
    // label name.
    QMap<QString, QString> diagram(const QList<Spot>& spots, const QList<Change>& changes, bool fill = true) {
        cMatch& m = CurrentMatch();
        // A fresh player list is used on each call, so the side is replaced rather than added to.
        auto side = std::make_shared<cPlayers>();
        for (const Spot& s : spots)
            addPlayer(*side, s.jersey, s.position, s.spielt, s.linie, s.place, s.key, 990000 + s.jersey);
        m.setHeimSpieler(side);
        // Clears the changes of earlier calls; without this the cases of one loop would pile up
        // their goalie changes.
        m.HeimTorhueter()->RemoveAll();
        for (const Change& c : changes)
            m.HeimTorhueter()->Add(m.Nr(), c.zeit, c.jersey ? 990000 + c.jersey : 0, true);
        auto report = NewReport<rptSpielerAufstellung>();
        // true selects the home side; the guest test sets false.
        report->mbTeam = true;
        // With false the boxes stay empty, as the first test checks.
        report->mbFillPlayer = fill;
        report->Run();
        QMap<QString, QString> boxes;
        // Only page 0 is read; GK1 and GK2 are named txtSpieler…, the line spots txtPlayer….
        for (const PagePrimitive& item : report->Pages().Item(0).items)
            if (item.name.startsWith(QStringLiteral("txtSpieler")) ||
                item.name.startsWith(QStringLiteral("txtPlayer")))
                boxes.insert(item.name, item.text);
        // 27 boxes whether or not they are filled, one per spot label and rectangle.
        EXPECT_EQ(boxes.size(), 27);
        return boxes;
    }
    // Only the boxes that hold numbers.
    static QMap<QString, QString> filled(const QMap<QString, QString>& boxes) {
        QMap<QString, QString> out;
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            if (!it.value().isEmpty())
                out.insert(it.key(), it.value());
        return out;
    }
};

using Boxes = QMap<QString, QString>;

} // namespace

TEST_F(TeamSheetDiagramTest, CaptionsAndEmptyBoxesWithoutFilling) {
    loadGame();
    const Boxes boxes = diagram({{1, 1, 1, 0}, {9, 3, 1, 1}, {4, 2, 2, 3}}, {{0, 1}}, false);
    EXPECT_TRUE(filled(boxes).isEmpty());
    // A second report, run without setting the flags, supplies the static labels and shapes.
    auto report = NewReport<rptSpielerAufstellung>();
    report->Run();
    const ReportPage& page = report->Pages().Item(0);
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblAufstellung")), QStringList{"Aufstellung"});
    for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(TextsOf(page, QStringLiteral("lblBlock%1").arg(line)),
                  QStringList{QStringLiteral("%1. Linie").arg(line)});
    QStringList spots;
    for (const PagePrimitive& item : page.items)
        if (item.name.startsWith(QStringLiteral("lblSpot")))
            spots << item.text;
    EXPECT_EQ(spots.size(), 27);
    EXPECT_EQ(spots.mid(0, 7), QStringList({"GK1", "GK2", "DL", "DR", "FWL", "C", "FWR"}));
    int shapes = 0;
    for (const PagePrimitive& item : page.items)
        shapes += item.kind == PagePrimitive::Kind::Rect ? 1 : 0;
    EXPECT_EQ(shapes, 27);
}

TEST_F(TeamSheetDiagramTest, PlayersStandOnTheirSpots) {
    loadGame();
    const struct {
        const char* label;
        QList<Spot> spots;
        QList<Change> changes;
        Boxes expected;
    } cases[] = {
        {"nobody plays", {{9, 3, 1, 1, false}, {1, 1, 1, 0, false}}, {{0, 1}}, {}},
        {"two left forwards in line 1, in list order",
         {{17, 3, 1, 1}, {9, 3, 1, 1}, {21, 3, 1, 2}, {14, 3, 5, 3}},
         {},
         {{"txtPlayerLine1FWL", "17, 9"}, {"txtPlayerLine1FWC", "21"}, {"txtPlayerLine5FWR", "14"}}},
        {"defenders left and right only, lines 1 to 5 only",
         {{4, 2, 2, 1}, {5, 2, 2, 3}, {6, 2, 2, 2}, {7, 2, 0, 1}, {8, 3, 0, 1}, {10, 3, 6, 2}, {11, 4, 1, 1}},
         {},
         {{"txtPlayerLine2DL", "4"}, {"txtPlayerLine2DR", "5"}}},
        {"a goalie of line 0 prints", {{30, 1, 0, 0}}, {{0, 30}}, {{"txtSpielerGK1", "30"}}},
        {"no change at 00:00: the lowest line starts",
         {{31, 1, 2, 0}, {30, 1, 1, 0}, {29, 1, 3, 0}},
         {{1000, 31}},
         {{"txtSpielerGK1", "30"}, {"txtSpielerGK2", "31, 29"}}},
        {"the starting goalie does not play",
         {{30, 1, 1, 0}, {31, 1, 2, 0}, {1, 1, 1, 0, false}},
         {{0, 1}},
         {{"txtSpielerGK2", "30, 31"}}},
        {"three goalies, the first starting",
         {{1, 1, 1, 0}, {30, 1, 1, 0}, {31, 1, 2, 0}},
         {{0, 1}, {2000, 30}},
         {{"txtSpielerGK1", "1"}, {"txtSpielerGK2", "30, 31"}}},
        {"an empty-net entry at 00:00 is passed over",
         {{1, 1, 2, 0}, {30, 1, 1, 0}},
         {{0, 0}, {0, 1}},
         {{"txtSpielerGK1", "1"}, {"txtSpielerGK2", "30"}}},
        {"a local goalie whose key differs from his licence number starts",
         {{30, 1, 1, 0}, {35, 1, 2, 0, true, 4711}},
         {{0, 35}},
         {{"txtSpielerGK1", "35"}, {"txtSpielerGK2", "30"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filled(diagram(c.spots, c.changes)), c.expected) << c.label;
}

// The guest side's diagram reads the guest line-up and goalie changes.
TEST_F(TeamSheetDiagramTest, TheGuestSideHasItsOwnLineup) {
    loadGame();
    cMatch& m = CurrentMatch();
    diagram({{9, 3, 1, 1}}, {});
    auto guest = std::make_shared<cPlayers>();
    addPlayer(*guest, 44, 2, true, 3, 3);
    addPlayer(*guest, 2, 1, true, 1, 0);
    m.setGastSpieler(guest);
    m.GastTorhueter()->RemoveAll();
    auto report = NewReport<rptSpielerAufstellung>();
    report->mbTeam = false;
    report->mbFillPlayer = true;
    report->Run();
    const ReportPage& page = report->Pages().Item(0);
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerLine3DR")), QStringList{"44"});
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtSpielerGK1")), QStringList{"2"});
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerLine1FWL")), QStringList{""});
}
