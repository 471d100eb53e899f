// A one-line box of the game stores what it shows: a pasted text with line breaks or tabs is stored with one
// blank for each run of them, other control characters are left out. A stored text with line breaks is shown
// on one line and kept as it is until it is edited. A box with a length limit counts a paste once cleaned. A
// stored name in a caption, a title, a tooltip, a status text or a message shows on one line, its ends
// trimmed.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/cGoalies.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/clock/frmGameTimes.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/lineup/frmAufstellungVisuell.h"
#include "ui/main/GridEditFixture.h"
#include "ui/main/StoredGameFixture.h"
#include "ui/main/Validation.h"
#include "ui/main/frmProtest.h"
#include "ui/main/frmStrafenSort.h"
#include "ui/reports/PreviewAnswer.h"
#include "ui/reports/frmPreview.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/ScorerEdit.h"
#include "ui/widgets/TextLimit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

class OneLineBoxTest : public StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        nr = openGames().value(0);
        ASSERT_GT(nr, 0);
        // A free-text official may stay as typed.
        openDemo()->exec(
            QStringLiteral("UPDATE tbSpiel SET Schiedsrichter2 = 0, Schiedsrichter2Name = '' WHERE "
                           "Nr = %1")
                .arg(nr));
    }
    void TearDown() override {
        QApplication::clipboard()->clear();
        StoredGameTest::TearDown();
    }
    QString stored(const char* column) {
        return openDemo()
            ->value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(QLatin1String(column)).arg(nr))
            .toString();
    }
    // Replaces the box's text by the clipboard's, as Ctrl+A, Ctrl+V do.
    void paste(QLineEdit* box, const QString& text) {
        enter(box);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

    qint32 nr = 0;
};

// A shown box with a limit of 10, as the scorer edits it, and the text its handler was last handed.
struct LimitedBox {
    LimitedBox() {
        SetTextLimit(&box, 10);
        OnScorerEdit(&box, &box, [this](const QString& text) { handed = text; });
        box.show();
    }
    QLineEdit box;
    QString handed;
};

} // namespace

// The one-line rule on the texts a scorer pastes from a spreadsheet, a mail or an old file.
TEST(OneLineBoxTextTest, LineBreaksAndTabsBecomeOneBlankAndControlsGo) {
    const QChar nul(0);
    const QString emoji = QString::fromUtf16(u"\U0001F3D2");
    const struct {
        QString pasted;
        QString kept;
    } cases[] = {
        {QStringLiteral("M\u00fcller\tHans"), QStringLiteral("M\u00fcller Hans")},
        {QStringLiteral("Eishalle\r\nNord"), QStringLiteral("Eishalle Nord")},
        {QStringLiteral("a\nb\rc"), QStringLiteral("a b c")},
        // A run of line breaks and tabs (an empty cell, an empty line) is one blank.
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\t\tb\t"), QStringLiteral("a b ")},
        {QString::fromUtf16(u"Zo\u2028\u00e9\u2029\tx"), QString::fromUtf16(u"Zo \u00e9 x")},
        {QStringLiteral("Nr.\x01") + nul + QStringLiteral("7"), QStringLiteral("Nr.7")},
        // Controls within a run do not end it.
        {QStringLiteral("a\n") + nul + QStringLiteral("\nb"), QStringLiteral("a b")},
        {QStringLiteral("\x1b[1mBern\x7f"), QStringLiteral("[1mBern")},
        {QString::fromUtf16(u"Halle\u0085Ost"), QStringLiteral("HalleOst")},
        // Format marks are no control characters: a right-to-left mark and an emoji's joiner stay.
        {QString::fromUtf16(u"\u200f\u05d7\u05d9\u05e4\u05d4"),
         QString::fromUtf16(u"\u200f\u05d7\u05d9\u05e4\u05d4")},
        {QString::fromUtf16(u"\U0001F468\u200d\U0001F469\tA"),
         QString::fromUtf16(u"\U0001F468\u200d\U0001F469 A")},
        {emoji + QStringLiteral("\n") + emoji, emoji + QStringLiteral(" ") + emoji},
        {QStringLiteral("\u0141\u00f3d\u017a \u00ab\u03a3\u03c0\u03ac\u03c1\u03c4\u03b7\u00bb"),
         QStringLiteral("\u0141\u00f3d\u017a \u00ab\u03a3\u03c0\u03ac\u03c1\u03c4\u03b7\u00bb")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLineText(c.pasted), c.kept) << c.pasted.toStdString();
}

// The rule of the boxes of several lines: line breaks stay, a tab is a blank, other controls go.
TEST(OneLineBoxTextTest, SeveralLinesKeepTheirBreaksAndLoseControls) {
    const QChar nul(0);
    const struct {
        QString pasted;
        QString kept;
    } cases[] = {
        {QStringLiteral("Bande\r\ndefekt\n\nUhr"), QStringLiteral("Bande\r\ndefekt\n\nUhr")},
        {QString::fromUtf16(u"a\u2028b\u2029c"), QString::fromUtf16(u"a\u2028b\u2029c")},
        {QStringLiteral("Zeit\t12:00"), QStringLiteral("Zeit 12:00")},
        {nul + QStringLiteral("a") + nul + QStringLiteral("\x1b\x7f") + QString::fromUtf16(u"\u0085b"),
         QStringLiteral("ab")},
        {QString::fromUtf16(u"\u200f\u05d7 \U0001F3D2"), QString::fromUtf16(u"\u200f\u05d7 \U0001F3D2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeveralLinesText(c.pasted), c.kept) << c.pasted.toStdString();
}

// Pasted into a box with a limit of 10: the text is made one line first, and an emoji that would reach
// beyond the limit goes whole, never half of it.
TEST(OneLineBoxTextTest, APasteAtTheLimitKeepsWholeCharacters) {
    const QString emoji = QString::fromUtf16(u"\U0001F3D2");
    const QString nul(1, QChar(0));
    const struct {
        QString pasted;
        QString kept;
    } cases[] = {
        {QStringLiteral("123456789") + emoji, QStringLiteral("123456789")},
        {QStringLiteral("12345678") + emoji, QStringLiteral("12345678") + emoji},
        {QStringLiteral("M\u00fcller\tHans"), QStringLiteral("M\u00fcller Han")},
        {QStringLiteral("a\r\n\r\nb") + emoji, QStringLiteral("a b") + emoji},
        // Counted once cleaned: 14 units as pasted, 11 as shown.
        {QStringLiteral("1\t\t2\r\n3") + nul + QStringLiteral("456789"), QStringLiteral("1 2 345678")},
        {QStringLiteral("\t\t1234567") + nul + nul + emoji, QStringLiteral(" 1234567") + emoji},
    };
    LimitedBox limited;
    QLineEdit& box = limited.box;
    const QString& handed = limited.handed;
    for (const auto& c : cases) {
        box.clear();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), c.kept) << c.pasted.toStdString();
        EXPECT_EQ(handed, c.kept) << c.pasted.toStdString();
    }
    QApplication::clipboard()->clear();
}

// Pasted into the middle of a box with a limit of 10: the cursor stays behind what was pasted, as it was
// cleaned and cut, so that typing goes on there.
TEST(OneLineBoxTextTest, APasteInTheMiddleLeavesTheCursorBehindIt) {
    const QString nul(1, QChar(0));
    const struct {
        QString before;
        int cursor;
        QString pasted;
        QString shown;
        int cursorAfter;
    } cases[] = {
        {QStringLiteral("ab"), 1, QStringLiteral("\t1\r\n2"), QStringLiteral("a 1 2b"), 5},
        {QStringLiteral("ab"), 1, QStringLiteral("1") + nul + QStringLiteral("\r\n"), QStringLiteral("a1 b"),
         3},
        // 12 once cleaned: the end of the paste goes.
        {QStringLiteral("abcdefgh"), 4, QStringLiteral("\t\t12") + nul + QStringLiteral("\r\n"),
         QStringLiteral("abcd 1efgh"), 6},
    };
    LimitedBox limited;
    QLineEdit& box = limited.box;
    const QString& handed = limited.handed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        box.setText(c.before);
        box.setCursorPosition(c.cursor);
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), c.shown);
        EXPECT_EQ(handed, c.shown);
        EXPECT_EQ(box.cursorPosition(), c.cursorAfter);
    }
    QApplication::clipboard()->clear();
}

// A stored text longer than the limit of 10 is shown whole; its length is the limit until an edit shortens
// it, for a paste counted once cleaned as well.
TEST(OneLineBoxTextTest, AStoredTextLongerThanTheLimitIsItsLimitUntilShortened) {
    LimitedBox limited;
    QLineEdit& box = limited.box;
    const QString& handed = limited.handed;
    ShowStoredText(&box, QStringLiteral("Halle\r\nOst 12345"));
    EXPECT_EQ(box.text(), QStringLiteral("Halle Ost 12345"));
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_EQ(box.text(), QStringLiteral("Halle Ost 12345"));
    // Over "12345": " 9 87654" once cleaned, of which the 15 units hold " 9 87".
    box.setSelection(10, 5);
    QApplication::clipboard()->setText(QStringLiteral("\t9\r\n") + QChar(0) + QStringLiteral("87654"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("Halle Ost  9 87"));
    EXPECT_EQ(handed, box.text());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    EXPECT_EQ(box.text(), QStringLiteral("Halle Ost  9"));
    EXPECT_EQ(handed, box.text());
    QApplication::clipboard()->clear();
}

TEST_F(OneLineBoxTest, PastedLineBreaksAreStoredAsTheBoxShowsThem) {
    loadGame(nr);
    const QString judge = QStringLiteral("Hans\r\nMuster") + QChar(0) + QStringLiteral(" Ü");
    const struct {
        const char* column;
        QLineEdit* box;
        QString pasted;
        QString kept;
    } cases[] = {
        {"Stadion", form->txtStadion, QStringLiteral("Eishalle\r\nNord\r\n"),
         QStringLiteral("Eishalle Nord ")},
        {"Torrichter1Name", form->txtTorrichter1, judge, QStringLiteral("Hans Muster Ü")},
        {"PunktrichterName", form->txtPunktrichter, QStringLiteral("Anna\nMeier"),
         QStringLiteral("Anna Meier")},
        {"ZeitnehmerName", form->txtZeitnehmer, QStringLiteral("Luca\tRochat"),
         QStringLiteral("Luca Rochat")},
        {"Schiedsrichter2Name", form->cboSR2->lineEdit(), QStringLiteral("Jean\r\nDupont"),
         QStringLiteral("Jean Dupont")},
    };
    form->mbWithoutSrCheck = true;
    for (const auto& c : cases) {
        paste(c.box, c.pasted);
        EXPECT_EQ(c.box->text(), c.kept) << c.column;
    }
    enter(form->txtPunktrichter);
    endProgram();
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.column).toStdString(), c.kept.toStdString()) << c.column;
}

TEST_F(OneLineBoxTest, AStoredTextWithLineBreaksIsKeptUntilEdited) {
    exec(QStringLiteral("UPDATE tbSpiel SET Stadion = ?, Torrichter2Name = ? WHERE Nr = ?"),
         {QStringLiteral("Halle\r\nOst"), QStringLiteral("Tel.\r\n079"), nr});
    exec(QStringLiteral("UPDATE tbTeam SET Name = ? WHERE Nr = (SELECT Heim FROM tbSpiel WHERE Nr = ?)"),
         {QStringLiteral("EHC\r\nSee & Wil"), nr});
    loadGame(nr);
    // Shown on one line, as the printouts show it; a team's name too, in the captions that carry it.
    EXPECT_EQ(form->txtStadion->text(), QStringLiteral("Halle Ost"));
    EXPECT_EQ(form->cmdHeimteam->text(), QStringLiteral("EHC See && Wil"));
    EXPECT_TRUE(form->frmBegegnung->title().startsWith(QStringLiteral("EHC See && Wil - ")))
        << form->frmBegegnung->title().toStdString();
    EXPECT_EQ(form->grdToreHeim->caption(), LoadResString(2003) + QStringLiteral(" EHC See & Wil"));
    EXPECT_TRUE(form->sbPanels[1]->text().startsWith(QStringLiteral("EHC See & Wil - ")))
        << form->sbPanels[1]->text().toStdString();
    enter(form->txtStadion);
    enter(form->txtTorrichter2);
    // Typed at its end: the box's text is stored as it shows.
    form->txtTorrichter2->end(false);
    QTest::keyClicks(form->txtTorrichter2, QStringLiteral("1"));
    enter(form->txtPunktrichter);
    endProgram();
    EXPECT_EQ(stored("Stadion"), QStringLiteral("Halle\r\nOst"));
    EXPECT_EQ(openDemo()
                  ->value(QStringLiteral(
                              "SELECT t.Name FROM tbTeam t JOIN tbSpiel s ON t.Nr = s.Heim WHERE s.Nr = %1")
                              .arg(nr))
                  .toString(),
              QStringLiteral("EHC\r\nSee & Wil"));
    EXPECT_EQ(stored("Torrichter2Name"), QStringLiteral("Tel. 0791"));
}

// The venue and the officials' text boxes hold 50 characters: a paste is counted as the box shows it, once
// made one line, so its line breaks, tabs and control characters take no room from it.
TEST_F(OneLineBoxTest, APasteIsCutToTheLimitOnceCleaned) {
    loadGame(nr);
    const QString nul(1, QChar(0));
    const QString emoji = QString::fromUtf16(u"\U0001F3D2");
    // 50 characters once cleaned, 59 as pasted from a spreadsheet's cells.
    const QString venue = QStringLiteral("Sportzentrum\r\nKleinholz\t\t") + nul + QStringLiteral("Halle") +
                          nul + QStringLiteral("\r\n\r\nEingang Sued\tTor") + nul +
                          QStringLiteral(" 14\r\nB");
    // 47 characters once cleaned.
    const QString official = QStringLiteral("Meier-Huber\tAnna\r\n") + nul + QStringLiteral("Tel.\t079") +
                             nul + QStringLiteral(" 123 45 67\r\nZuerich") + nul + nul +
                             QStringLiteral("\tOst");
    const struct {
        const char* column;
        QLineEdit* box;
        QString pasted;
        QString kept;
    } cases[] = {
        {"Stadion", form->txtStadion, venue,
         QStringLiteral("Sportzentrum Kleinholz Halle Eingang Sued Tor 14 B")},
        {"PunktrichterName", form->txtPunktrichter, official + QStringLiteral("\t12"),
         QStringLiteral("Meier-Huber Anna Tel. 079 123 45 67 Zuerich Ost 12")},
        // Longer than 50 once cleaned: its first 50 cleaned characters.
        {"ZeitnehmerName", form->txtZeitnehmer,
         official + QStringLiteral("\r\nGruppe") + nul + QStringLiteral("\t7"),
         QStringLiteral("Meier-Huber Anna Tel. 079 123 45 67 Zuerich Ost Gr")},
        // An emoji at the limit: after 48 characters it fits, after 49 it goes whole.
        {"Torrichter1Name", form->txtTorrichter1,
         QStringLiteral("\t") + nul + official + emoji + QStringLiteral("x"),
         QStringLiteral(" Meier-Huber Anna Tel. 079 123 45 67 Zuerich Ost") + emoji},
        {"Torrichter2Name", form->txtTorrichter2,
         official + QStringLiteral("\t") + nul + QStringLiteral("X") + emoji,
         QStringLiteral("Meier-Huber Anna Tel. 079 123 45 67 Zuerich Ost X")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // The table itself: each paste needs cleaning, and more than the limit would be kept uncleaned.
        ASSERT_GT(c.pasted.size(), 50);
        ASSERT_NE(OneLineText(c.pasted), c.pasted);
        ASSERT_LE(c.kept.size(), 50);
        paste(c.box, c.pasted);
        EXPECT_EQ(c.box->text(), c.kept);
    }
    enter(form->txtStadion);
    endProgram();
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.column), c.kept) << c.column;
}

namespace {

// The names as an old file or a downloaded season may hold them, and as every caption shows them.
const QString StoredHome = QChar(0) + QStringLiteral("HC A\r\nB\t");
const QString ShownHome = QStringLiteral("HC A B");
const QString StoredGuest = QStringLiteral("\r\nEHC\tSee & Wil\r\n");
const QString ShownGuest = QStringLiteral("EHC See & Wil");
// A home player's surname with a line break inside.
const QString StoredSurname = QStringLiteral("L\u00fcthi-B\u00fchlmann\r\nB\u00e4chtold");
const QString ShownSurname = QStringLiteral("L\u00fcthi-B\u00fchlmann B\u00e4chtold");

// The demo game of the grid tests, its teams' names stored as above, without shots on goal and shoot-out
// attempts, one home player renamed; loaded again through the window's reload button.
class OneLineTeamNameTest : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        // The penalty minutes as the start-up loads them.
        Vellacor_lib::LoadPenaltyMinutes();
        for (const auto& p : HeimTeam().Spieler()->NewEnum())
            if (p->SpielerNr() > 0 && p->LizenzNr() > 0) {
                renamed = p->LizenzNr();
                break;
            }
        ASSERT_GT(renamed, 0);
        {
            auto db = openDemo();
            // SQLite's char() puts the NUL, the line breaks and the tabs into the stored text.
            const auto team = [&](const char* side, const char* name) {
                ASSERT_TRUE(
                    db->exec(QStringLiteral("UPDATE tbTeam SET Name = %1 WHERE Nr = (SELECT %2 FROM tbSpiel "
                                            "WHERE Nr = %3)")
                                 .arg(QLatin1String(name), QLatin1String(side))
                                 .arg(game)));
            };
            team("Heim", "char(0) || 'HC A' || char(13, 10) || 'B' || char(9)");
            team("Gast", "char(13, 10) || 'EHC' || char(9) || 'See & Wil' || char(13, 10)");
            ASSERT_TRUE(
                db->exec(QStringLiteral("UPDATE spieler.tbSpieler SET Name = 'L\u00fcthi-B\u00fchlmann' || "
                                        "char(13, 10) || 'B\u00e4chtold' WHERE LizenzNr = %1")
                             .arg(renamed)));
            for (const char* table : {"tbSoG", "tbPenalty"})
                ASSERT_TRUE(db->exec(
                    QStringLiteral("DELETE FROM %1 WHERE Spiel = %2").arg(QLatin1String(table)).arg(game)));
        }
        // The reload saves the open match first: its lists go as well.
        cMatch& m = CurrentMatch();
        for (const auto& shots : {m.HeimSoG(), m.GastSoG()})
            shots->RemoveAll();
        for (const auto& shots : {m.HeimPenaltyShots(), m.GastPenaltyShots()})
            shots->RemoveAll();
        form->SelectTab(1);
        form->cmdReload->click();
        QCoreApplication::processEvents();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ASSERT_EQ(CurrentMatch().HeimName(), StoredHome);
        ASSERT_EQ(CurrentMatch().GastName(), StoredGuest);
        ASSERT_TRUE(renamedPlayer());
        ASSERT_EQ(renamedPlayer()->Name(), StoredSurname);
        setPeriods();
        form->cboMinuten_InitColumnProps();
        MsgBoxService::clear();
    }
    void TearDown() override {
        Vellacor_lib::PenaltyMinuteList = Vellacor_lib::CodeDictionary();
        GridEditTest::TearDown();
    }

    // The renamed player in the roster, as the line-up and the checks list him.
    std::shared_ptr<cPlayer> renamedPlayer() const {
        const auto roster = HeimTeam().Spieler();
        for (const auto& p : roster->NewEnum())
            if (p->LizenzNr() == renamed)
                return p;
        return nullptr;
    }
    QString renamedShown() const {
        const auto p = renamedPlayer();
        return p ? (QString::number(p->SpielerNr()) + QStringLiteral(" - ") + ShownSurname +
                    QLatin1Char(' ') + p->Vorname())
                       .trimmed()
                 : QString();
    }
    // The caption of the preview that the toolbar button opens, and the status text while it is open.
    QStringList preview(int position, int answer = vbNo) {
        MsgBoxService::queueAnswer(answer);
        QString caption, status;
        PreviewAnswer shown([&](frmPreview* p) {
            caption = p->windowTitle();
            status = form->sbPanels[0]->text();
        });
        button(position)->trigger();
        EXPECT_TRUE(shown.answered) << position;
        return {caption, status};
    }
    // A guest penalty at 30:00, typed as the scorer does, unless one is there.
    void guestPenalty() {
        DataGrid* g = form->grdStrafenGast;
        if (CurrentMatch().GastStrafen()->Count() > 0)
            return;
        // Back from a preview or a dialog, the window takes the keys again.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        const auto p = player(false);
        ASSERT_TRUE(p);
        typeCell(g, 0, 0, QStringLiteral("1000"));
        typeCell(g, 0, 3, QString::number(p->SpielerNr()));
        typeCell(g, 0, 5, QStringLiteral("1"));
        clickCell(form->grdStrafenHeim, 0, 3);
        ASSERT_EQ(CurrentMatch().GastStrafen()->Count(), 1);
    }
    // What `read` finds in the modal window of type W that `open` brings up, once its first paint has filled
    // in its title (beginning with `start`); the window is then left by its Cancel button.
    template <typename W>
    QString inModal(
        const std::function<void()>& open, const QString& start,
        const std::function<QString(W*)>& read = [](W* w) { return w->windowTitle(); }) {
        QString text;
        bool ran = false;
        WhenModal<W>([&](W* w) {
            ran = true;
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return w->windowTitle().startsWith(start) && w->isEnabled(); }, 10000));
            text = read(w);
            w->cmdCancel->click();
        });
        open();
        EXPECT_TRUE(ran);
        return text;
    }
    // The message that the check shows in the window.
    QString checkMessage(Validation::Message (*check)(cMatch&, const Validation::Switches&)) {
        Validation::Switches sw;
        sw.timeEntryMode = OpenGame.TimeEntryMode;
        Vellacor_lib::SetGameEndTimes(sw.regularEnd, sw.overtimeEnd, sw.gameEnd);
        MsgBoxService::clear();
        Validation::Present(check(CurrentMatch(), sw), [this](int tab) { form->SelectTab(tab); });
        return MsgBoxService::shown().isEmpty() ? QString() : MsgBoxService::shown().last().prompt;
    }

    qint32 renamed = 0;
};

} // namespace

// Every caption, title, tooltip, status text and message that names a team (or a player) shows the stored
// name on one line with its ends trimmed, as paper prints it; what is stored stays as it is.
TEST_F(OneLineTeamNameTest, AStoredNameShowsOnOneLineInEveryCaptionTitleAndMessage) {
    const QString nr = LoadResString(2711);
    const QString remarksForm =
        QStringLiteral(": ") + nr + QStringLiteral("1,") + nr + QStringLiteral("2,...");
    const auto res = [](int id) { return LoadResString(id); };
    const auto quoted = [](int id, const QString& team) {
        return LoadResString(id) + QStringLiteral(" '") + team + QLatin1Char('\'');
    };
    enum class Shows { Whole, Start, End, Line };
    const struct {
        const char* site;
        std::function<QString()> shown;
        QString expected;
        // Whole: the text itself; Start, End: how it begins or ends; Line: a line of a message.
        Shows shows = Shows::Whole;
    } cases[] = {
        // Filled by the load.
        {"goals, home", [&] { return form->grdToreHeim->caption(); }, res(2003) + ' ' + ShownHome},
        {"goals, guest", [&] { return form->grdToreGast->caption(); }, res(2003) + ' ' + ShownGuest},
        {"penalties", [&] { return form->grdStrafenHeim->caption(); }, res(2004) + ' ' + ShownHome},
        {"goalie changes", [&] { return form->grdGoalieGast->caption(); }, res(2007) + ' ' + ShownGuest},
        {"plus/minus", [&] { return form->grdPMHeim->caption(); }, res(2003) + ' ' + ShownHome},
        {"shots on goal", [&] { return form->grdSoGHeim->caption(); },
         res(10587) + QStringLiteral(" - ") + ShownHome + QStringLiteral(", ") + res(2541) +
             QStringLiteral(" 0")},
        {"shoot-out", [&] { return form->grdPenaltyShotGast->caption(); },
         res(1108) + QStringLiteral(" - ") + ShownGuest + QStringLiteral(", 0 ") + res(1083) + ' ' +
             res(2540) + QStringLiteral(" 0")},
        {"status bar", [&] { return form->sbPanels[1]->text(); },
         ShownHome + QStringLiteral(" - ") + ShownGuest + QStringLiteral(" 0:0")},
        {"match box", [&] { return form->frmBegegnung->title(); },
         ShownHome + QStringLiteral(" - EHC See && Wil")},
        {"home line-up button", [&] { return form->cmdHeimteam->text(); }, ShownHome},
        {"guest line-up button", [&] { return form->cmdGastteam->text(); }, QStringLiteral("EHC See && Wil")},
        {"visual line-up tooltip", [&] { return form->cmdHeimTeamVisuell->toolTip(); },
         ShownHome + QStringLiteral(" (") + res(2521) + ')'},
        {"protest tooltip", [&] { return form->cmdGastProtest->toolTip(); },
         ShownGuest + QStringLiteral(": ") + res(2725)},
        {"further remarks tooltip", [&] { return form->txtBemerkungen2Gast->toolTip(); },
         ShownGuest + remarksForm},
        {"statistics button", [&] { return button(16)->toolTip(); }, quoted(10570, ShownHome)},
        {"player list button", [&] { return button(20)->toolTip(); }, quoted(10500, ShownGuest)},
        // The commands.
        {"statistics preview", [&] { return preview(16).value(0); }, quoted(10570, ShownHome)},
        {"statistics status text", [&] { return preview(17).value(1); },
         quoted(10570, ShownGuest) + QStringLiteral(": ") + res(5015)},
        {"player list preview", [&] { return preview(20).value(0); }, quoted(10500, ShownGuest)},
        {"player list status text", [&] { return preview(19, vbYes).value(1); },
         quoted(10500, ShownHome) + QStringLiteral(": ") + res(5015)},
        {"penalty status text",
         [&] {
             guestPenalty();
             return form->sbPanels[0]->text();
         },
         QStringLiteral("30:00: ") + res(2538) + ' ' + ShownGuest},
        {"penalty order window",
         [&] {
             guestPenalty();
             DataGrid* g = form->grdStrafenGast;
             showPageOf(g);
             return inModal<frmStrafenSort>(
                 [&] {
                     const QRect r = g->view()->visualRect(g->view()->model()->index(0, 3));
                     QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, r.center());
                 },
                 res(2008));
         },
         res(2008) + ' ' + ShownGuest},
        {"game-time window",
         [&] {
             guestPenalty();
             DataGrid* g = form->grdStrafenGast;
             showPageOf(g);
             g->setCurrentRow(0);
             QString title;
             bool opened = false;
             WhenModal<frmGameTimes>([&](frmGameTimes* w) {
                 opened = true;
                 EXPECT_TRUE(QTest::qWaitFor(
                     [&] { return w->windowTitle().startsWith(res(2858) + QStringLiteral(": ")); }, 10000));
                 title = w->windowTitle();
                 w->close();
             });
             // What the row's game-time button does.
             form->ShowGameTimesForRow(false, 4);
             EXPECT_TRUE(opened);
             return title;
         },
         QStringLiteral(" / ") + ShownGuest, Shows::End},
        {"line-up window",
         [&] {
             form->SelectTab(1);
             return inModal<frmAufstellung>([&] { QTest::mouseClick(form->cmdHeimteam, Qt::LeftButton); },
                                            res(2605));
         },
         res(2605) + ' ' + ShownHome},
        {"line-up grid",
         [&] {
             form->SelectTab(1);
             return inModal<frmAufstellung>([&] { QTest::mouseClick(form->cmdHeimteam, Qt::LeftButton); },
                                            res(2605),
                                            [](frmAufstellung* d) { return d->grdAufstellung->caption(); });
         },
         res(2605) + ' ' + ShownHome + QStringLiteral(" ("), Shows::Start},
        {"visual line-up window",
         [&] {
             form->SelectTab(1);
             return inModal<frmAufstellungVisuell>(
                 [&] { QTest::mouseClick(form->cmdGastTeamVisuell, Qt::LeftButton); }, res(2605));
         },
         res(2605) + ' ' + ShownGuest + QStringLiteral(" (") + res(2521) + ')'},
        {"protest window",
         [&] {
             form->SelectTab(1);
             QString title;
             InHomeProtest(form, [&](frmProtest* d) {
                 title = d->windowTitle();
                 d->cmdCancel->click();
             });
             return title;
         },
         ShownHome + QStringLiteral(": ") + res(2725)},
        // The checks' messages: a team's line, and a player's.
        {"line-up check",
         [&] {
             // The captain is not among the players on the sheet.
             if (const auto side = CurrentMatch().HeimSpieler(); side && side->GetIndex(renamed) > 0)
                 side->Item(side->GetIndex(renamed))->setSpielt(false);
             CurrentMatch().setHeimCaptain(renamed);
             return checkMessage(&Validation::CheckPlayers);
         },
         QStringLiteral("- ") + ShownHome + QStringLiteral(": ") + renamedShown() + QStringLiteral(" (") +
             res(2606) + QStringLiteral(")\r\n"),
         Shows::Line},
        {"goalie check",
         [&] {
             CurrentMatch().HeimTorhueter()->RemoveAll();
             return checkMessage(&Validation::CheckGoalieSwitchs);
         },
         QStringLiteral("- ") + ShownHome + QStringLiteral("\r\n"), Shows::Line},
        {"shoot-out check",
         [&] {
             cMatch& m = CurrentMatch();
             const auto guest = player(false);
             m.HeimPenaltyShots()->Add(m.Nr(), true, renamed, 0, false, 1);
             m.GastPenaltyShots()->Add(m.Nr(), false, guest ? guest->LizenzNr() : 0, 0, false, 2);
             m.HeimPenaltyShots()->Add(m.Nr(), true, renamed, 0, false, 3);
             return checkMessage(&Validation::CheckPenaltyShots);
         },
         QStringLiteral("- ") + res(10630).replace(QStringLiteral("{0}"), renamedShown()) +
             QStringLiteral("\r\n"),
         Shows::Line},
    };
    ASSERT_FALSE(renamedShown().isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        const QString shown = c.shown();
        switch (c.shows) {
        case Shows::Whole:
            EXPECT_EQ(shown.toStdString(), c.expected.toStdString());
            break;
        case Shows::Start:
            EXPECT_TRUE(shown.startsWith(c.expected)) << shown.toStdString();
            break;
        case Shows::End:
            EXPECT_TRUE(shown.endsWith(c.expected)) << shown.toStdString();
            break;
        case Shows::Line:
            EXPECT_TRUE(shown.contains(c.expected)) << shown.toStdString();
            break;
        }
        // Nothing of the stored names' breaks, tabs and NULs shows; only a message has lines of its own.
        EXPECT_FALSE(shown.contains(QChar(0)) || shown.contains(QLatin1Char('\t'))) << shown.toStdString();
        if (c.shows != Shows::Line)
            EXPECT_FALSE(shown.contains(QLatin1Char('\r')) || shown.contains(QLatin1Char('\n')))
                << shown.toStdString();
    }
    // What is stored stays as it is.
    EXPECT_EQ(openDemo()
                  ->value(QStringLiteral(
                              "SELECT Name FROM tbTeam WHERE Nr = (SELECT Heim FROM tbSpiel WHERE Nr = %1)")
                              .arg(game))
                  .toString(),
              StoredHome);
}

// The club chosen in the settings names the main window by its stored name, on one line.
TEST_F(OneLineBoxTest, AStoredClubNameShowsOnOneLineInTheWindowTitle) {
    const qint32 club = openDemo()->value(QStringLiteral("SELECT MIN(Nr) FROM tbClub")).toInt();
    ASSERT_GT(club, 0);
    ASSERT_TRUE(openDemo()->exec(
        QStringLiteral(
            "UPDATE tbClub SET Name = char(9) || 'EHC' || char(13, 10) || 'Nord' || char(0) WHERE Nr = %1")
            .arg(club)));
    writeIni("ClubCode=" + QByteArray::number(club) + "\r\n");
    openWindow();
    const QString title = form->windowTitle();
    EXPECT_TRUE(title.startsWith(LoadResString(10002) + QStringLiteral("  -  EHC Nord  -  ")))
        << title.toStdString();
    EXPECT_FALSE(title.contains(QChar(0)) || title.contains(QLatin1Char('\t')) ||
                 title.contains(QLatin1Char('\n')))
        << title.toStdString();
}
