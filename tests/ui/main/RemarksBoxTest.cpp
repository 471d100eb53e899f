// The boxes of several lines (the remarks, the further remarks of both sides, a protest's reason) store what
// they show: a pasted text keeps its line breaks, a tab becomes a blank, every other control character is
// left out, in the box too, with the cursor at its place and the box's undo taking back the paste as a whole.
// A stored text with control characters is shown and kept as it is until it is edited.
#include "ui/main/StoredGameFixture.h"
#include "ui/main/frmProtest.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

const QChar Nul(0);

class RemarksBoxTest : public StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        nr = openGames().value(0);
        ASSERT_GT(nr, 0);
        // A game under way whose further remarks are kept apart by side ("home|guest", as a version before
        // the absence marks saved them), with no remarks and no protest yet.
        exec(QStringLiteral("UPDATE tbSpiel SET Status = 5, Bemerkungen = '', Bemerkungen2 = '-|-', "
                            "VellacorVersion = '17.0.0' WHERE Nr = ?"),
             {nr});
        openDemo()->exec(QStringLiteral("DELETE FROM tbSpielProtest WHERE Spiel = %1").arg(nr));
    }
    QString stored(const char* column) { return gameValue(nr, column); }
    // The reason of the home side's protest.
    QString storedReason() {
        return openDemo()
            ->value(QStringLiteral("SELECT p.Grund FROM tbSpielProtest p JOIN tbSpiel s ON s.Nr = p.Spiel "
                                   "AND s.Heim = p.TeamNr WHERE s.Nr = %1")
                        .arg(nr))
            .toString();
    }
    // Remarks, further remarks and a home protest stored with control characters (by an older program).
    void storeControls() {
        exec(QStringLiteral("UPDATE tbSpiel SET Bemerkungen = ?, Bemerkungen2 = ? WHERE Nr = ?"),
             {remarks, QStringLiteral("5\x7f|9\t8"), nr});
        exec(QStringLiteral("INSERT INTO tbSpielProtest (Nr, Spiel, TeamNr, Zeit, Grund, Bestaetigt) SELECT "
                            "(SELECT IFNULL(MAX(Nr), 0) + 1 FROM tbSpielProtest), Nr, Heim, 1000, ?, 0 FROM "
                            "tbSpiel WHERE Nr = ?"),
             {reason, nr});
    }
    // Pastes the text at the box's cursor (over its selection), as Ctrl+V does.
    static void paste(QPlainTextEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    // Replaces the box's whole text by the pasted one, as Ctrl+A, Ctrl+V do.
    static void pasteOver(QPlainTextEdit* box, const QString& text) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        paste(box, text);
    }

    qint32 nr = 0;
    const QString remarks = QStringLiteral("Alt\x1b\tText") + Nul;
    const QString reason = QStringLiteral("Grund\x1b\tmit Steuerzeichen");
};

} // namespace

TEST_F(RemarksBoxTest, PastedControlsAreLeftOutOfTheRemarksAsTheyShow) {
    loadGame(nr);
    ASSERT_TRUE(form->txtBemerkungen2Gast->isVisible());
    const struct {
        QPlainTextEdit* box;
        QString pasted;
        QString kept;
    } cases[] = {
        {form->txtBemerkungen,
         Nul + QStringLiteral("Bande\r\ndefekt,\x1b Uhr\x7f steht") + QChar(0x85) + QStringLiteral("\tstill"),
         QStringLiteral("Bande\ndefekt, Uhr steht still")},
        {form->txtBemerkungen2Heim, QStringLiteral("5\t9\r\n") + Nul + QStringLiteral("12\x1b"),
         QStringLiteral("5 9\n12")},
        {form->txtBemerkungen2Gast, QStringLiteral("krank:\x7f 7") + QChar(0x85) + QStringLiteral("\r\n\t8"),
         QStringLiteral("krank: 7\n 8")},
    };
    for (const auto& c : cases) {
        enter(c.box);
        pasteOver(c.box, c.pasted);
        EXPECT_EQ(c.box->toPlainText(), c.kept) << c.box->objectName().toStdString();
        // The cursor stands where the paste ended.
        EXPECT_EQ(c.box->textCursor().position(), c.kept.size()) << c.box->objectName().toStdString();
    }
    enter(form->txtZeitnehmer);
    endProgram();
    EXPECT_EQ(stored("Bemerkungen"), cases[0].kept);
    EXPECT_EQ(stored("Bemerkungen2"), cases[1].kept + QLatin1Char('|') + cases[2].kept);
}

TEST_F(RemarksBoxTest, APasteInTheMiddleKeepsTheCursorAndIsUndoneAsAWhole) {
    loadGame(nr);
    QPlainTextEdit* box = form->txtBemerkungen;
    enter(box);
    QTest::keyClicks(box, QStringLiteral("AB"));
    QTest::keyClick(box, Qt::Key_Left);
    paste(box, QStringLiteral("x") + Nul + QStringLiteral("\ty$\x1b"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Ax yB"));
    EXPECT_EQ(box->textCursor().position(), 4);
    EXPECT_EQ(CurrentMatch().Bemerkungen(), QStringLiteral("Ax yB"));
    // One undo takes back the paste with what was left out of it; the match follows the box.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("AB"));
    EXPECT_EQ(CurrentMatch().Bemerkungen(), QStringLiteral("AB"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Ax yB"));
    QTest::keyClicks(box, QStringLiteral("!"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Ax y!B"));
    enter(form->txtZeitnehmer);
    endProgram();
    EXPECT_EQ(stored("Bemerkungen"), QStringLiteral("Ax y!B"));
}

TEST_F(RemarksBoxTest, APastedProtestReasonIsStoredAsItShows) {
    loadGame(nr);
    const QString tail = QStringLiteral("abcde");
    const struct {
        const char* what;
        QString pasted;
        QString kept;
    } cases[] = {
        {"controls and line breaks",
         QStringLiteral("Tor\x1b nach\r\nAbpfiff") + Nul + QStringLiteral("\t(Uhr\x7f") + QChar(0x85) +
             QStringLiteral(")"),
         QStringLiteral("Tor nach\nAbpfiff (Uhr)")},
        // What is left out does not count against the limit of 255.
        {"at the limit", QString(250, u'x') + QString(10, Nul) + tail, QString(250, u'x') + tail},
        {"beyond the limit", QString(250, u'x') + QStringLiteral("\x1b") + tail + QStringLiteral("fg"),
         QString(250, u'x') + tail},
    };
    for (const auto& c : cases) {
        InHomeProtest(form, [&c](frmProtest* d) {
            d->mskTime->setText(QStringLiteral("12:34"));
            d->txtProtestReason->setFocus();
            pasteOver(d->txtProtestReason, c.pasted);
            EXPECT_EQ(d->txtProtestReason->toPlainText(), c.kept) << c.what;
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        EXPECT_EQ(storedReason(), c.kept) << c.what;
    }
    // The reason shown again is the stored one; an undo in it takes back a paste as a whole.
    InHomeProtest(form, [&cases](frmProtest* d) {
        EXPECT_EQ(d->txtProtestReason->toPlainText(), cases[2].kept);
        d->txtProtestReason->setFocus();
        pasteOver(d->txtProtestReason, QStringLiteral("Stock\tzu") + Nul + QStringLiteral(" lang"));
        EXPECT_EQ(d->txtProtestReason->toPlainText(), QStringLiteral("Stock zu lang"));
        QTest::keyClick(d->txtProtestReason, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(d->txtProtestReason->toPlainText(), cases[2].kept);
        QTest::keyClick(d->txtProtestReason, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(d->txtProtestReason->toPlainText(), QStringLiteral("Stock zu lang"));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(storedReason(), QStringLiteral("Stock zu lang"));
    endProgram();
    EXPECT_EQ(storedReason(), QStringLiteral("Stock zu lang"));
}

TEST_F(RemarksBoxTest, AStoredTextWithControlsIsKeptWhileOnlyShown) {
    storeControls();
    loadGame(nr);
    const QStringList before = gameRow(nr);
    EXPECT_EQ(form->txtBemerkungen->toPlainText(), remarks);
    // Entering and leaving the boxes, and OK on the protest as it shows, write nothing.
    for (QPlainTextEdit* box : {form->txtBemerkungen, form->txtBemerkungen2Heim, form->txtBemerkungen2Gast})
        enter(box);
    enter(form->txtZeitnehmer);
    InHomeProtest(form, [this](frmProtest* d) {
        EXPECT_EQ(d->txtProtestReason->toPlainText(), reason);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(storedReason(), reason);
    endProgram();
    EXPECT_EQ(gameRow(nr), before);
    EXPECT_EQ(storedReason(), reason);
}

TEST_F(RemarksBoxTest, AStoredTextWithControlsIsStoredAsShownOnceEdited) {
    storeControls();
    loadGame(nr);
    // Typed into: the box's whole text becomes what it may hold, and is stored as it shows.
    enter(form->txtBemerkungen);
    form->txtBemerkungen->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->txtBemerkungen, QStringLiteral("!"));
    EXPECT_EQ(form->txtBemerkungen->toPlainText(), QStringLiteral("Alt Text!"));
    enter(form->txtBemerkungen2Heim);
    form->txtBemerkungen2Heim->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->txtBemerkungen2Heim, QStringLiteral("7"));
    EXPECT_EQ(form->txtBemerkungen2Heim->toPlainText(), QStringLiteral("57"));
    EXPECT_EQ(form->txtBemerkungen2Gast->toPlainText(), QStringLiteral("9 8"));
    enter(form->txtZeitnehmer);
    InHomeProtest(form, [](frmProtest* d) {
        d->txtProtestReason->setFocus();
        d->txtProtestReason->moveCursor(QTextCursor::Start);
        QTest::keyClicks(d->txtProtestReason, QStringLiteral(">"));
        EXPECT_EQ(d->txtProtestReason->toPlainText(), QStringLiteral(">Grund mit Steuerzeichen"));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    endProgram();
    EXPECT_EQ(stored("Bemerkungen"), QStringLiteral("Alt Text!"));
    EXPECT_EQ(stored("Bemerkungen2"), QStringLiteral("57|9 8"));
    EXPECT_EQ(storedReason(), QStringLiteral(">Grund mit Steuerzeichen"));
}
