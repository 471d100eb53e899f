// The line-up dialog's print of the side's player list: the team sheet of 40 players a page, every page in
// one document, printed straight away on the printer (a PDF file here) with no preview window; the rows in
// the roster's order; the rules' state of the dialog left as it was; a printer that cannot print logged.
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "reports/engine/PopplerTools.h"
#include "rules/Reglement_lib.h"
#include "ui/lineup/LineupFixture.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/reports/frmPreview.h"
#include "ui/widgets/DataGrid.h"

#include <QPrinter>
#include <QRegularExpression>

namespace {

class PartsInFullPlayerListPrintTest : public LineupFixture {
protected:
    void TearDown() override {
        delete dialog;
        LineupFixture::TearDown();
    }
    // The home side with `count` players, added from the highest jersey number down so that the roster's
    // order is neither that of the numbers nor that of the names.
    void openWith(int count) {
        QList<Member> members;
        for (int jersey = count; jersey >= 1; --jersey)
            members << Member{jersey};
        roster(members);
        dialog = new frmAufstellung;
        show(dialog);
    }
    // Prints into a PDF file of the test's folder; returns the file.
    QString print(const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(name + QStringLiteral(".pdf")));
        dialog->PrintPlayerList(printer);
        return printer.outputFileName();
    }
    // The players' surnames ("Name <key>") on a printed page, in the order they stand there.
    static QStringList namesOn(const QString& pdf, int page) {
        static const QRegularExpression name(QStringLiteral("Name (\\d+)"));
        QStringList out;
        for (auto it = name.globalMatch(PdfPageText(pdf, page)); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
    static bool previewOpen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmPreview*>(w) && w->isVisible())
                return true;
        return false;
    }

    frmAufstellung* dialog = nullptr;
};

} // namespace

TEST_F(PartsInFullPlayerListPrintTest, FortyPlayersAPageAllPagesInOneDocumentInRosterOrder) {
    const struct {
        int players;
        int pages;
    } cases[] = {{39, 1}, {40, 1}, {41, 2}, {81, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        keyBase += 1000;
        openWith(c.players);
        const QString pdf = print(QStringLiteral("list-%1").arg(c.players));
        EXPECT_FALSE(previewOpen());
        ASSERT_EQ(PdfPageCount(pdf), c.pages);
        // The roster from the first player on, 40 a page: its keys in list order.
        QStringList expected;
        const auto list = HeimTeam().Spieler();
        for (int i = 1; i <= list->Count(); ++i)
            expected << QString::number(list->Item(i)->Nr());
        QStringList printed;
        for (int page = 1; page <= c.pages; ++page) {
            const QStringList names = namesOn(pdf, page);
            EXPECT_EQ(names.size(), std::min(40, c.players - 40 * (page - 1))) << "page " << page;
            const QString text = PdfPageText(pdf, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 / %2").arg(page).arg(c.pages)))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Adler"))) << "the side's sheet";
            printed << names;
        }
        EXPECT_EQ(printed, expected);
        EXPECT_EQ(printed.first(), QString::number(keyBase + c.players))
            << "the roster's first, not the lowest";
        delete dialog;
        dialog = nullptr;
    }
}

// The list prints nobody ticked and no role marks, and afterwards the rules still read the dialog's working
// list and count into its counter.
TEST_F(PartsInFullPlayerListPrintTest, PrintLeavesTheDialogsLineupAndRulesAsTheyWere) {
    openWith(3);
    const int counted = dialog->Counter()->NofPlayers();
    const QString caption = dialog->grdAufstellung->caption();
    ASSERT_EQ(counted, 3);
    const QString pdf = print(QStringLiteral("list-state"));
    ASSERT_EQ(PdfPageCount(pdf), 1);
    // No player's row begins with the tick of a playing player.
    for (const QString& line : PdfPageText(pdf, 1).split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Name ")))
            EXPECT_FALSE(line.trimmed().startsWith(QStringLiteral("X "))) << line.toStdString();
    EXPECT_EQ(Reglement_lib::RulePlayerList(), dialog->WorkingList());
    EXPECT_EQ(Reglement_lib::RulePlayerCounter(), dialog->Counter());
    EXPECT_EQ(dialog->Counter()->NofPlayers(), counted);
    EXPECT_EQ(dialog->grdAufstellung->caption(), caption);
}

TEST_F(PartsInFullPlayerListPrintTest, APrinterThatCannotPrintIsLogged) {
    openWith(2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("no-such-folder/list.pdf")));
    dialog->PrintPlayerList(printer);
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
    EXPECT_TRUE(QString::fromUtf8(readBytes(QStringLiteral("vellacor.log")))
                    .contains(QStringLiteral("frmAufstellung: PrintPlayerList")));
    EXPECT_FALSE(previewOpen());
}

// The dialog's key lookup finds a player of the working list by his key, and nothing in an empty or
// absent list.
TEST_F(PartsInFullPlayerListPrintTest, ContainsLicenceNrLooksUpThePlayersKey) {
    openWith(3);
    const std::shared_ptr<cPlayers> list = dialog->WorkingList();
    ASSERT_EQ(list->Count(), 3);
    for (qint32 i = 1; i <= list->Count(); ++i)
        EXPECT_TRUE(frmAufstellung::ContainsLicenceNr(list->Item(i)->Nr(), list.get()));
    EXPECT_FALSE(frmAufstellung::ContainsLicenceNr(-987654, list.get()));
    const cPlayers empty(false);
    EXPECT_FALSE(frmAufstellung::ContainsLicenceNr(list->Item(1)->Nr(), &empty));
    EXPECT_FALSE(frmAufstellung::ContainsLicenceNr(list->Item(1)->Nr(), nullptr));
}
