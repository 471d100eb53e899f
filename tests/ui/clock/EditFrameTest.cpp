// The edit frame of the clock window: typing times, reading the clock, saving new and edited entries to
// tbSpielZeit, the Stopp real-time question and what a save refuses.
#include "core/ProgramState.h"
#include "ui/clock/ClockFrameFixture.h"

#include "model/CodeTables.h"

#include <QFocusEvent>

namespace {

class EditFrameTest : public ClockFrameTest {
protected:
    // Fills the frame as the scorer types a new Stopp.
    void typeStopp(const QString& period, const QString& time, std::optional<qint16> status) {
        // Every field is set in order so that the save button's checks see a complete Stopp; a
        // status of nullopt leaves the status box as ClearEditFields left it.
        frmCounter* f = CounterForm;
        f->ClearEditFields();
        f->optStartStopp[frmCounter::STOPP_OPTION_INDEX]->setChecked(true);
        frmCounter::FillActions(f->cboActionType, GameTimeStopp);
        f->cboActionType->setCurrentIndex(0);
        f->txtNewPeriodNr->setText(period);
        f->txtNewGameTime->setText(time);
        f->txtNewRealDate->setText(t0.toString(QStringLiteral("dd.MM.yyyy")));
        f->txtNewRealTime->setText(QStringLiteral("20:45:00"));
        f->cboOvertime->setCurrentIndex(0);
        if (status)
            chooseStatus(*status);
        // chooseStatus also writes the period box, as TypedTimesAndTheStatusChoice shows (status 6
        // gives "3"), so the typed period is set again to win over it.
        f->txtNewPeriodNr->setText(period);
    }
};

// Zeit holds minutes and seconds as one number, 25:00 being 2500; in countdown mode the typed
// 05:00 of period 2 is stored as 3500, while in absolute mode 25:00 stays 2500.
TEST_F(EditFrameTest, SavingANewEntryTakesTheTimeInTheFramesPeriod) {
    openGame(5);
    const struct {
        qint16 entryMode;
        const char* time;
        std::optional<qint16> status;
        qint16 zeit;
    } cases[] = {
        {2, "05:00", 3, 3500},          // the countdown of the second period
        {1, "25:00", 3, 2500},          // typed absolute
        {2, "05:00", std::nullopt, -1}, // no status: no game time
    };
    // The cases share one game and their entries pile up, so the expected count grows by one per
    // case, and three rows are stored at the end.
    qint32 count = 0;
    for (const auto& c : cases) {
        OpenGame.TimeEntryMode = c.entryMode;
        typeStopp(QStringLiteral("2"), QLatin1String(c.time), c.status);
        // With a status the save goes through the enabled button; the case without a status calls
        // SaveEditedGameTime directly.
        if (c.status) {
            ASSERT_TRUE(CounterForm->cmdSave->isEnabled()) << c.time;
            QTest::mouseClick(CounterForm->cmdSave, Qt::LeftButton);
        } else {
            CounterForm->SaveEditedGameTime();
        }
        ASSERT_EQ(CounterForm->Clock().moGameTimes->Count(), ++count) << c.time;
        const auto e = CounterForm->Clock().moGameTimes->NewEnum();
        // The log holds the entries of earlier cases too, so the new one is found by its Zeit and
        // its 20:45 real time rather than by position.
        const auto it = std::find_if(e.begin(), e.end(), [&](const auto& x) {
            return x->Zeit() == c.zeit && x->RealZeit().time() == QTime(20, 45);
        });
        ASSERT_NE(it, e.end()) << c.time << " " << c.zeit;
        EXPECT_EQ((*it)->ZeitTyp(), GameTimeStopp);
        EXPECT_EQ((*it)->PeriodeNr(), 2);
        EXPECT_EQ((*it)->Status(), c.status ? *c.status : -1);
        EXPECT_EQ((*it)->AktionsTyp(), GameActionStartStopp);
        // After a save the frame is emptied, "-" in the number box and no game time, ready for the
        // next entry.
        EXPECT_EQ(CounterForm->txtNewNr->text(), QStringLiteral("-")) << "the frame is emptied";
        EXPECT_TRUE(CounterForm->txtNewGameTime->text().isEmpty());
    }
    EXPECT_EQ(storedRows().size(), 3);
}

// An entry saved while its own number is shown is changed in place; after Copy the number is "-"
// and the save adds a new entry.
TEST_F(EditFrameTest, CopyThenSaveAddsAndSaveOfTheShownEntryUpdatesIt) {
    openGame(1);
    OpenGame.TimeEntryMode = 1;
    entry(GameTimeStopp, 712, 500);
    clickRow(1);
    EXPECT_EQ(CounterForm->txtNewNr->text(), QStringLiteral("1"));
    EXPECT_EQ(CounterForm->txtNewGameTime->text(), QStringLiteral("07:12"));
    EXPECT_EQ(CounterForm->txtNewPeriodNr->text(), QStringLiteral("1"));
    EXPECT_TRUE(CounterForm->optStartStopp[frmCounter::STOPP_OPTION_INDEX]->isChecked());
    EXPECT_EQ(CounterForm->txtNewRealDate->text(), t0.toString(QStringLiteral("dd.MM.yyyy")));
    ASSERT_TRUE(CounterForm->cmdCopy->isEnabled());

    // The shown entry, saved, is updated in place.
    CounterForm->txtNewGameTime->setText(QStringLiteral("07:30"));
    // The log's text and the stored row both change from 712 to 730, and the count stays at one.
    CounterForm->SaveEditedGameTime();
    EXPECT_EQ(logTexts(), QStringList({"2 730"}));
    EXPECT_EQ(storedRows(), QStringList({"2|730|0"}));

    // A copy is saved as a new entry.
    clickRow(1);
    QTest::mouseClick(CounterForm->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(CounterForm->txtNewNr->text(), QStringLiteral("-"));
    CounterForm->txtNewGameTime->setText(QStringLiteral("09:00"));
    CounterForm->SaveEditedGameTime();
    // The copy adds a second entry with 900 while the edited 730 stays; the stored table then has
    // two rows.
    EXPECT_EQ(logTexts(), QStringList({"2 900", "2 730"}));
    EXPECT_EQ(storedRows().size(), 2);
}

TEST_F(EditFrameTest, TheStoppRealTimeQuestionReadsTheCountdownInTheFramesPeriod) {
    // The match is in its third period; the Stopp being corrected is of the first.
    openGame(5);
    OpenGame.TimeEntryMode = 2;
    entry(GameTimeStart, 0, 0);
    entry(GameTimeStopp, 1000, 600);
    // Row 2 is the Stopp, shown in countdown mode as 10:00 for its Zeit 1000.
    clickRow(2);
    ASSERT_EQ(CounterForm->txtNewGameTime->text(), QStringLiteral("10:00")) << "the countdown";
    // GotFocus comes before the text changes, so LostFocus can tell a changed game time from an
    // unchanged one; only a change of a Stopp asks the question.
    CounterForm->txtNewGameTime_GotFocus();
    // The bare "500" is read as 5 minutes 0 seconds and shown again as 05:00.
    CounterForm->txtNewGameTime->setText(QStringLiteral("500"));
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->txtNewGameTime_LostFocus();
    EXPECT_EQ(CounterForm->txtNewGameTime->text(), QStringLiteral("05:00"));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    // The question's title is resource string 2848 with a question mark, and its prompt holds an
    // empty line.
    EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(2848) + QLatin1Char('?'));
    EXPECT_TRUE(MsgBoxService::shown().first().prompt.contains(QStringLiteral("\r\n\r\n")));
    // 15:00 of the first period, counted from the Start at 00:00.
    const QDateTime expected = t0.addSecs(15 * 60);
    EXPECT_EQ(CounterForm->txtNewRealTime->text(), expected.toString(QStringLiteral("HH:mm:ss")));
    EXPECT_EQ(CounterForm->txtNewRealDate->text(), expected.toString(QStringLiteral("dd.MM.yyyy")));

    // No keeps the real time; an unchanged text or another type asks nothing.
    const QString real = CounterForm->txtNewRealTime->text();
    CounterForm->txtNewGameTime_GotFocus();
    CounterForm->txtNewGameTime->setText(QStringLiteral("04:00"));
    MsgBoxService::queueAnswer(vbNo);
    CounterForm->txtNewGameTime_LostFocus();
    // The No answer leaves the real time as the Yes answer set it.
    EXPECT_EQ(CounterForm->txtNewRealTime->text(), real);
    CounterForm->txtNewGameTime_GotFocus();
    CounterForm->txtNewGameTime_LostFocus();
    CounterForm->optStartStopp[frmCounter::START_OPTION_INDEX]->setChecked(true);
    CounterForm->txtNewGameTime_GotFocus();
    CounterForm->txtNewGameTime->setText(QStringLiteral("03:00"));
    CounterForm->txtNewGameTime_LostFocus();
    // Of the four changes only the first two asked: the Yes and the No; the unchanged text and the
    // Start type added nothing.
    EXPECT_EQ(MsgBoxService::shown().size(), 2);
}

TEST_F(EditFrameTest, TypedTimesAndTheStatusChoice) {
    openGame(1);
    const struct {
        const char* typed;
        const char* shown;
    } times[] = {{"1234", "12:34"}, {"123", "01:23"}, {"5", "00:05"},
                 {"1275", "12:00"}, {"", "-"},        {"-1", "-"}};
    for (const auto& t : times) {
        CounterForm->txtNewGameTime->setText(QLatin1String(t.typed));
        CounterForm->txtNewGameTime_LostFocus();
        EXPECT_EQ(CounterForm->txtNewGameTime->text(), QLatin1String(t.shown)) << t.typed;
    }
    const struct {
        const char* typed;
        const char* shown;
    } clock[] = {{"1234", "12:34:00"}, {"12:3", "12:30:00"}, {"203015", "20:30:15"}, {"", ""}};
    for (const auto& t : clock) {
        CounterForm->txtNewRealTime->setText(QLatin1String(t.typed));
        CounterForm->txtNewRealTime_LostFocus();
        EXPECT_EQ(CounterForm->txtNewRealTime->text(), QLatin1String(t.shown)) << t.typed;
    }
    // A date that reads is shown in the user's short form; anything else is emptied.
    CounterForm->txtNewRealDate->setText(QStringLiteral("5.3.2027"));
    CounterForm->txtNewRealDate_Validate();
    CounterForm->txtNewRealTime->setText(QStringLiteral("20:00:00"));
    // GetFrameDateTime joins the checked date with the real time box.
    EXPECT_EQ(CounterForm->GetFrameDateTime(), QDateTime(QDate(2027, 3, 5), QTime(20, 0)));
    // February has no 31st, so the date does not read and the box is emptied.
    CounterForm->txtNewRealDate->setText(QStringLiteral("31.02.2027"));
    CounterForm->txtNewRealDate_Validate();
    EXPECT_TRUE(CounterForm->txtNewRealDate->text().isEmpty());

    const struct {
        qint16 status;
        const char* period;
    } statuses[] = {{0, "0"}, {2, "1"}, {3, "2"}, {6, "3"}};
    for (const auto& s : statuses) {
        chooseStatus(s.status);
        EXPECT_EQ(CounterForm->txtNewPeriodNr->text(), QLatin1String(s.period)) << s.status;
    }
}

TEST_F(EditFrameTest, LeavingAFieldFormatsItButAnotherWindowTakingTheFocusDoesNot) {
    openGame(1);
    // The focus events are sent straight to the field, so the test decides the focus reason
    // without a real window change.
    const auto focus = [](QWidget* w, QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent e(type, reason);
        QCoreApplication::sendEvent(w, &e);
    };
    const struct {
        QLineEdit* field;
        const char* typed;
        Qt::FocusReason reason;
        const char* shown;
    } cases[] = {
        {CounterForm->txtNewGameTime, "1275", Qt::TabFocusReason, "12:00"},
        {CounterForm->txtNewGameTime, "1275", Qt::ActiveWindowFocusReason, "1275"},
        {CounterForm->txtNewRealTime, "1234", Qt::MouseFocusReason, "12:34:00"},
        {CounterForm->txtNewRealTime, "1234", Qt::PopupFocusReason, "1234"},
        {CounterForm->txtNewRealDate, "kein Datum", Qt::BacktabFocusReason, ""},
    };
    for (const auto& c : cases) {
        focus(c.field, QEvent::FocusIn, c.reason);
        c.field->setText(QLatin1String(c.typed));
        focus(c.field, QEvent::FocusOut, c.reason);
        EXPECT_EQ(c.field->text(), QLatin1String(c.shown)) << c.field->objectName().toStdString() << c.reason;
    }
}

// The input type and whether the clock runs choose the option ticked: input 2 gives the incident
// option, input 1 a Stopp when the clock stands and a Start with the second action type when it
// runs.
TEST_F(EditFrameTest, ReadingTheClockTicksTheTypeOfTheInput) {
    const struct {
        qint32 input;
        bool running;
        int option;
        qint16 action;
    } cases[] = {{2, false, frmCounter::INCIDENT_OPTION_INDEX, 0},
                 {1, false, frmCounter::STOPP_OPTION_INDEX, 0},
                 {1, true, frmCounter::START_OPTION_INDEX, 1}};
    for (const auto& c : cases) {
        openGame(1, c.input);
        OpenGame.TimeEntryMode = 1;
        GameClock& clock = CounterForm->Clock();
        // The clock is set to 300 seconds, which the frame shows as 05:00 in period 1.
        clock.SetClockState(300, 1, false);
        if (c.running)
            clock.ToggleGameTimeTimer(true);
        CounterForm->cmdGetGameTime_Click();
        EXPECT_TRUE(CounterForm->optStartStopp[c.option]->isChecked()) << c.input << c.running;
        EXPECT_EQ(CounterForm->cboActionType->currentText(), Vellacor_lib::ActionTypeList.Item(c.action));
        // Reading the clock starts a new entry, so the number is "-" and Copy stays disabled.
        EXPECT_EQ(CounterForm->txtNewNr->text(), QStringLiteral("-"));
        EXPECT_EQ(CounterForm->txtNewGameTime->text(), QStringLiteral("05:00"));
        EXPECT_EQ(CounterForm->txtNewPeriodNr->text(), QStringLiteral("1"));
        EXPECT_EQ(CounterForm->txtNewRealTime->text(), Now().toString(QStringLiteral("HH:mm:ss")));
        EXPECT_EQ(CounterForm->cboStatus->currentText().trimmed(), cStates().GetDescription(1).trimmed());
        EXPECT_FALSE(CounterForm->cmdCopy->isEnabled());
    }
}

// Each case spoils one field of an otherwise complete Stopp; the save shows one message, adds no
// entry, stores nothing and keeps the frame.
TEST_F(EditFrameTest, ASaveThatDoesNotReadIsRefusedAndWritesNothing) {
    openGame(3);
    OpenGame.TimeEntryMode = 1;
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"a date that does not read",
         [] { CounterForm->txtNewRealDate->setText(QStringLiteral("31.02.2027")); }},
        {"no real time", [] { CounterForm->txtNewRealTime->clear(); }},
        {"no period", [] { CounterForm->txtNewPeriodNr->clear(); }},
        {"a game time that does not read",
         [] { CounterForm->txtNewGameTime->setText(QStringLiteral("ab")); }},
    };
    for (const auto& c : cases) {
        // The frame is filled again for each case, since a spoilt field would carry over to the
        // next one.
        typeStopp(QStringLiteral("2"), QStringLiteral("25:00"), 3);
        c.spoil();
        // Earlier messages are cleared so that the count of one belongs to this case alone.
        MsgBoxService::clear();
        CounterForm->SaveEditedGameTime();
        ASSERT_EQ(MsgBoxService::shown().size(), 1) << c.what;
        // The prompt is compared only up to the resource text's first "{vbCrLf}" mark.
        EXPECT_TRUE(MsgBoxService::shown().first().prompt.startsWith(
            LoadResString(19340).section(QStringLiteral("{vbCrLf}"), 0, 0)))
            << c.what;
        EXPECT_EQ(CounterForm->Clock().moGameTimes->Count(), 0) << c.what;
        EXPECT_TRUE(storedRows().isEmpty()) << c.what;
        EXPECT_FALSE(CounterForm->txtNewGameTime->text().isEmpty()) << c.what << ": the frame is kept";
    }
}

} // namespace
