// A one-line box of the game stores what it shows: a pasted text with line breaks or tabs is stored with one
// blank for each run of them, other control characters are left out. A stored text with line breaks is shown
// on one line and kept as it is until it is edited. A box with a length limit counts a paste once cleaned.
#include "ui/main/StoredGameFixture.h"
#include "ui/widgets/ScorerEdit.h"
#include "ui/widgets/TextLimit.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
