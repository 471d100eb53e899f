// Number boxes refuse a number that the match cannot hold instead of storing another one: the overtimes typed
// beyond what the game's end times can hold (or below 0) bring the range message and the stored number back
// into the box; a paste into the spectators box that is no whole number in range is taken back with the log
// line. Nothing of it is stored. A number taken is shown as stored.
#include "ui/main/ClickLabel.h"
#include "ui/main/StoredGameFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace {

class NumberBoxTest : public StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        nr = openGames().value(0);
        ASSERT_GT(nr, 0);
        // In overtime, three periods of 20:00 and any number of overtimes of 05:00 allowed, two played; 350
        // spectators. The game time holds 53 overtimes: they end at 325:00, 54 would end at 330:00, beyond
        // the 16-bit mmss values.
        exec(QStringLiteral("UPDATE tbSpiel SET Status = 7, RegulaerePerioden = 3, DauerDrittel = 2000, "
                            "DauerOvertime = 500, DauerOvertime2 = 0, AnzahlOvertimes = -1, Overtimes = 2, "
                            "Zuschauer = 350 WHERE Nr = ?"),
             {nr});
    }
    static constexpr int HighestOvertimes = 53;
    QString stored(const char* column) { return gameValue(nr, column); }
    // Types the text over the overtime box's text (deletes it for an empty one) and leaves the box with Tab.
    void typeOvertimes(const QString& text) {
        QLineEdit* edit = form->cboOvertime->lineEdit();
        enter(form->cboOvertime);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static QString rangeMessage(const QString& typed) {
        return LoadResString(21740)
            .replace(QStringLiteral("{0}"), typed)
            .replace(QStringLiteral("{1}"), LoadResString(2524))
            .replace(QStringLiteral("{2}"), QStringLiteral("0"))
            .replace(QStringLiteral("{3}"), QString::number(HighestOvertimes));
    }
    // The log lines of the spectators box's refusals so far.
    qsizetype spectatorLogLines() const {
        return logLines(QStringLiteral("frmMain: mskZuschauerzahl_Change"));
    }
    // The log lines of end times that the game time could not hold so far.
    qsizetype overflowLogLines() const { return logLines(QStringLiteral("Vellacor_lib: SetGameEndTimes")); }
    qsizetype logLines(const QString& line) const {
        return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))).count(line);
    }

    qint32 nr = 0;
};

// The ways a scorer pastes into a box: Ctrl+V, Shift+Insert, the box's context menu.
enum class Paste { CtrlV, ShiftInsert, ContextMenu };

// Pastes the clipboard's text into the box over all of its text.
void PasteOver(QLineEdit* box, const QString& text, Paste how) {
    QApplication::clipboard()->setText(text);
    box->selectAll();
    switch (how) {
    case Paste::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Paste::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Paste::ContextMenu: {
        // The box's menu opens where it is asked for; its paste entry is chosen with the keyboard.
        const QPoint at = box->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QCoreApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        const QList<QAction*> actions = menu->actions();
        // The paste entry names its shortcut after a tab, whatever the language of its text.
        const QString shortcut =
            QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        const auto paste = std::find_if(actions.cbegin(), actions.cend(), [&shortcut](const QAction* action) {
            return action->text().endsWith(shortcut);
        });
        ASSERT_NE(paste, actions.cend());
        menu->setActiveAction(*paste);
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget());
        break;
    }
    }
}

} // namespace

TEST_F(NumberBoxTest, OvertimesBeyondTheGameTimeAreRefused) {
    loadGame(nr);
    const QStringList before = gameRow(nr);
    const QString end = form->txtMaxSpielzeit->text();
    ASSERT_EQ(form->cboOvertime->currentText(), QStringLiteral("2"));
    ASSERT_FALSE(form->cboOvertime->lineEdit()->isReadOnly());
    // 120073 and 70000 were stored as -10999 and 4464 once, 32767 was taken though its end overflowed; 54 is
    // the first number whose end the game time cannot hold.
    for (const char* typed :
         {"54", "1e3", "32767", "120073", "70000", "32768", "-1", "99999999999", "1e300", "-0.6"}) {
        SCOPED_TRACE(typed);
        MsgBoxService::clear();
        typeOvertimes(QLatin1String(typed));
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{rangeMessage(QLatin1String(typed))});
        EXPECT_EQ(form->cboOvertime->currentText(), QStringLiteral("2"));
        EXPECT_EQ(CurrentMatch().Overtimes(), 2);
        EXPECT_EQ(form->txtMaxSpielzeit->text(), end);
    }
    endProgram();
    EXPECT_EQ(gameRow(nr), before);
}

TEST_F(NumberBoxTest, OvertimesTheGameTimeHoldsAreTakenAndShownAsStored) {
    loadGame(nr);
    const qsizetype overflows = overflowLogLines();
    const struct {
        const char* typed;
        qint16 overtimes;
        // The box once left, and the game's end that the window shows (with none played, one more
        // overtime's).
        const char* shown;
        const char* end;
    } cases[] = {
        {"53", HighestOvertimes, "53", "325:00"},
        // A text that is no number counts as none, as ever, and the box says so.
        {"x", 0, "0", "65:00"},
        {"2e1", 20, "20", "160:00"},
        {"", 0, "0", "65:00"},
        {"3", 3, "3", "75:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MsgBoxService::clear();
        typeOvertimes(QLatin1String(c.typed));
        EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty());
        EXPECT_EQ(CurrentMatch().Overtimes(), c.overtimes);
        EXPECT_EQ(form->cboOvertime->currentText(), QLatin1String(c.shown));
        EXPECT_EQ(form->txtMaxSpielzeit->text(),
                  LoadResString(2525) + QStringLiteral(": ") + QLatin1String(c.end));
    }
    // A number of the list is shown as its entry.
    EXPECT_EQ(form->cboOvertime->currentIndex(), form->cboOvertime->findText(QStringLiteral("3")));
    EXPECT_EQ(overflowLogLines(), overflows);
    endProgram();
    EXPECT_EQ(stored("Overtimes"), QStringLiteral("3"));
}

TEST_F(NumberBoxTest, APastedSpectatorCountThatIsNoNumberIsTakenBack) {
    loadGame(nr);
    const QStringList before = gameRow(nr);
    QLineEdit* box = form->mskZuschauerzahl;
    ASSERT_EQ(box->text(), QStringLiteral("350"));
    const QString nul(1, QChar(0));
    const struct {
        QString pasted;
        Paste how;
        // What the scorer left in the box before the paste ("" deleted all of it).
        QString shown;
    } cases[] = {
        {QStringLiteral("x12y"), Paste::CtrlV, QStringLiteral("350")},
        {QStringLiteral("99999999999"), Paste::ShiftInsert, QStringLiteral("350")},
        {QStringLiteral("-5"), Paste::ContextMenu, QStringLiteral("350")},
        {QStringLiteral("2147483648"), Paste::CtrlV, QStringLiteral("350")},
        {QStringLiteral("12 000"), Paste::ShiftInsert, QStringLiteral("350")},
        // Pastes that the one-line rule cleans in the box before they are refused: the box does not keep the
        // cleaned paste ("x 1", "2 ", "12 34").
        {QStringLiteral("x\t1"), Paste::CtrlV, QStringLiteral("350")},
        {QStringLiteral("2\r\n"), Paste::CtrlV, QStringLiteral("350")},
        {QStringLiteral("12\r\n3") + nul + QStringLiteral("4"), Paste::CtrlV, QStringLiteral("350")},
        // Deleted first: the box stays empty, the match keeps its number.
        {QStringLiteral("x12y"), Paste::CtrlV, QString()},
        {QStringLiteral("2\r\n"), Paste::ShiftInsert, QString()},
        {QStringLiteral("12\r\n3") + nul + QStringLiteral("4"), Paste::CtrlV, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString() + " over \"" + c.shown.toStdString() + "\"");
        enter(box);
        if (c.shown.isEmpty()) {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        ASSERT_EQ(box->text(), c.shown);
        const qsizetype logged = spectatorLogLines();
        PasteOver(box, c.pasted, c.how);
        EXPECT_EQ(box->text(), c.shown);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(spectatorLogLines(), logged + 1);
        EXPECT_EQ(CurrentMatch().Zuschauer(), 350);
    }
    enter(form->txtZeitnehmer);
    endProgram();
    EXPECT_EQ(gameRow(nr), before);
}

TEST_F(NumberBoxTest, ARefusedPasteAfterTypingShowsWhatWasTyped) {
    loadGame(nr);
    QLineEdit* box = form->mskZuschauerzahl;
    enter(box);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("4711"));
    ASSERT_EQ(CurrentMatch().Zuschauer(), 4711);
    const QString nul(1, QChar(0));
    for (const QString& pasted : {QStringLiteral("x\t1"), QStringLiteral("2\r\n"),
                                  QStringLiteral("12\r\n3") + nul + QStringLiteral("4")}) {
        SCOPED_TRACE(pasted.toStdString());
        enter(box);
        const qsizetype logged = spectatorLogLines();
        PasteOver(box, pasted, Paste::CtrlV);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text(), QStringLiteral("4711"));
        EXPECT_EQ(spectatorLogLines(), logged + 1);
        EXPECT_EQ(CurrentMatch().Zuschauer(), 4711);
    }
    endProgram();
    EXPECT_EQ(stored("Zuschauer"), QStringLiteral("4711"));
}

TEST_F(NumberBoxTest, APastedSpectatorCountIsStored) {
    loadGame(nr);
    const struct {
        const char* pasted;
        Paste how;
        qint32 spectators;
    } cases[] = {{"0815", Paste::ContextMenu, 815},
                 {"2147483647", Paste::ShiftInsert, 2147483647},
                 {"1234", Paste::CtrlV, 1234}};
    const qsizetype logged = spectatorLogLines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        enter(form->mskZuschauerzahl);
        PasteOver(form->mskZuschauerzahl, QLatin1String(c.pasted), c.how);
        EXPECT_EQ(form->mskZuschauerzahl->text(), QLatin1String(c.pasted));
        EXPECT_EQ(CurrentMatch().Zuschauer(), c.spectators);
    }
    EXPECT_EQ(spectatorLogLines(), logged);
    enter(form->txtZeitnehmer);
    endProgram();
    EXPECT_EQ(stored("Zuschauer"), QStringLiteral("1234"));
}
