// Penalty minutes typed into a penalty row are kept when the row's foul (or, without a foul, the minutes
// list) offers them, and otherwise refused in the cell with a message that names the minutes offered; they
// are never replaced without a word.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "model/CodeTables.h"
#include "ui/main/GridEditFixture.h"

class NothingLostPenaltyMinutesTest : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        // The minutes list as the start-up fills it.
        Vellacor_lib::LoadPenaltyMinutes();
        form->cboMinuten_InitColumnProps();
        form->mnuMatch_Click(2);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        Vellacor_lib::PenaltyMinuteList = Vellacor_lib::CodeDictionary();
        GridEditTest::TearDown();
    }
    // The home side's stored penalties: "Foul|Minuten|Anfang|Ende".
    QStringList stored() {
        return openDemo()->rows(
            QStringLiteral("SELECT Foul, Minuten, Anfang, Ende FROM tbStrafe WHERE Spiel = %1 AND Team <> 0 "
                           "ORDER BY [Index]")
                .arg(game));
    }
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }
};

TEST_F(NothingLostPenaltyMinutesTest, TypedMinutesAreKeptOrRefusedWithAWord) {
    const struct {
        const char* name;
        const char* foul;      // typed before the time; empty: none
        const char* countdown; // the time, in the second period
        const char* minutes;   // typed after the time
        int message;           // 0: none
        const char* offered;   // the minutes the message names
        const char* row;       // stored "Foul|Minuten|Anfang|Ende"
    } cases[] = {
        {"no foul, minutes of the list", "", "1900", "10", 0, "", "0|10|2100|3100"},
        {"no foul, minutes nobody gives", "", "1800", "44", 21641, "0, 2, 5, 10, 20, 25", "0|0|2200|2200"},
        {"no foul, three minutes", "", "1700", "3", 21641, "0, 2, 5, 10, 20, 25", "0|0|2300|2300"},
        {"minutes the foul allows", "20", "1600", "10", 0, "", "120|10|2400|3400"},
        {"minutes the foul does not allow", "6", "1500", "5", 21640, "2", "106|2|2500|2700"},
    };
    DataGrid* g = form->grdStrafenHeim;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBoxService::clear();
        // The add-new line.
        const int row = g->rows();
        if (*c.foul)
            typeCell(g, row, 5, QLatin1String(c.foul));
        typeCell(g, row, 0, QLatin1String(c.countdown));
        typeCell(g, row, 6, QLatin1String(c.minutes));
        if (c.message) {
            const QString expected = LoadResString(c.message)
                                         .replace(QStringLiteral("{0}"), QLatin1String(c.minutes))
                                         .replace(QStringLiteral("{1}"), QLatin1String(c.offered));
            EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{expected});
            EXPECT_EQ(g->currentColumn(), 6) << "the refused cell stays current";
        } else {
            EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty())
                << MsgBoxService::shownPrompts().join('\n').toStdString();
        }
        // Leaving the grid stores the row with the minutes the cell shows.
        clickCell(form->grdStrafenGast, 0, 3);
        ASSERT_EQ(stored().size(), row + 1);
        EXPECT_EQ(stored().last(), QLatin1String(c.row));
    }
    EXPECT_FALSE(log().contains(QStringLiteral("cFouls: GetMinutes"))) << log().toStdString();
}
