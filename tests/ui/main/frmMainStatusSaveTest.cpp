// The save chain of the main window: nothing while a row's game-time dialog is open, the protest
// confirmation when closing, the validation, the closing question, the upload and the locking after it; and
// the warning about a time that does not fit the status.
#include "core/ProgramState.h"
#include "model/cMatch.h"
#include "ui/main/StatusFixture.h"
#include "ui/main/frmProtest.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>

class frmMainStatusSave : public StatusTest {
protected:
    // Stores a protest of one side through its button and the dialog, as the scorer does.
    void lodgeProtest(bool home, const QString& time) {
        WhenModal<frmProtest>([time](frmProtest* d) {
            d->mskTime->setText(time);
            d->txtProtestReason->setPlainText(QStringLiteral("Torrichter"));
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(home ? form->cmdHeimProtest : form->cmdGastProtest, Qt::LeftButton);
    }
    // Answers the protest dialogs that the chain opens, in order, with their buttons (nullptr: the close
    // box), and records which side each one was for.
    void answerProtests(QList<QPushButton * frmProtest::*> buttons) {
        if (buttons.isEmpty())
            return;
        WhenModal<frmProtest>([this, buttons](frmProtest* d) mutable {
            opened << (d->Protest == CurrentMatch().HeimProtest() ? QStringLiteral("home")
                                                                  : QStringLiteral("guest"));
            QPushButton* frmProtest::*button = buttons.takeFirst();
            answerProtests(buttons);
            if (button)
                QTest::mouseClick(d->*button, Qt::LeftButton);
            else
                d->close();
        });
    }
    // The control itself is not switched off (the pages of the tab strip that are not shown are disabled as a
    // whole).
    static bool enabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
    QStringList opened;
};

TEST_F(frmMainStatusSave, NothingWhileARowsGameTimeDialogIsOpen) {
    load(9, Periods(), {1000});
    setTransfer(true);
    form->SetRowTimeDialogOpen(true);
    CurrentMatch().setZuschauer(4321);
    EXPECT_FALSE(form->SaveAndTransferMatch());
    EXPECT_NE(stored(QStringLiteral("Zuschauer")), 4321);
    // A closing request keeps the previous status, in the match and in the row, and asks nothing.
    choose(stateName(12));
    EXPECT_EQ(CurrentMatch().Status(), 9);
    EXPECT_EQ(storedStatus(), 9);
    EXPECT_NE(stored(QStringLiteral("Zuschauer")), 4321);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_EQ(uploads(), 0);

    form->SetRowTimeDialogOpen(false);
    EXPECT_TRUE(form->SaveAndTransferMatch());
    EXPECT_EQ(stored(QStringLiteral("Zuschauer")), 4321);
    EXPECT_EQ(uploads(), 1);
}

TEST_F(frmMainStatusSave, ProtestsAreConfirmedHomeBeforeGuestOnceWhenClosing) {
    load(9, Periods(), {1000});
    lodgeProtest(false, QStringLiteral("12:00"));
    lodgeProtest(true, QStringLiteral("30:00"));
    ASSERT_GT(CurrentMatch().HeimProtest()->Nr(), 0);
    ASSERT_GT(CurrentMatch().GastProtest()->Nr(), 0);
    ASSERT_TRUE(form->HasProtest());
    setTransfer(true);

    // Cancel in the guest's dialog ends the chain: no validation, no question, the status comes back.
    answerProtests({&frmProtest::cmdOK, &frmProtest::cmdCancel});
    choose(stateName(12));
    EXPECT_EQ(opened, (QStringList{"home", "guest"}));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_EQ(CurrentMatch().Status(), 9);
    EXPECT_EQ(storedStatus(), 9);
    EXPECT_FALSE(form->ProtestConfirmed());
    EXPECT_EQ(uploads(), 0);

    // The close box counts as OK: the chain goes on to the validation and the closing question.
    opened.clear();
    answerProtests({nullptr, &frmProtest::cmdOK});
    MsgBoxService::queueAnswer(vbNo);
    MsgBoxService::queueAnswer(vbNo);
    choose(stateName(12));
    EXPECT_EQ(opened, (QStringList{"home", "guest"}));
    EXPECT_EQ(shownIds(), (QList<int>{10593, 5122}));
    EXPECT_EQ(CurrentMatch().Status(), 9);
    EXPECT_TRUE(form->ProtestConfirmed());

    // Once confirmed, a later closing of the game does not open them again.
    opened.clear();
    ResetSeams();
    MsgBoxService::queueAnswer(vbNo);
    MsgBoxService::queueAnswer(vbYes);
    choose(stateName(12));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(shownIds(), (QList<int>{10593, 5122}));
    EXPECT_EQ(CurrentMatch().Status(), 12);
    EXPECT_EQ(storedStatus(), 12);

    // Loading the game again asks for the confirmation again.
    load(9, Periods(), {1000});
    ASSERT_TRUE(form->HasProtest());
    EXPECT_FALSE(form->ProtestConfirmed());
    opened.clear();
    ResetSeams();
    answerProtests({&frmProtest::cmdOK, &frmProtest::cmdOK});
    MsgBoxService::queueAnswer(vbNo);
    MsgBoxService::queueAnswer(vbYes);
    choose(stateName(12));
    EXPECT_EQ(opened, (QStringList{"home", "guest"}));
    EXPECT_EQ(CurrentMatch().Status(), 12);
}

TEST_F(frmMainStatusSave, AnInvalidSheetIsNeitherClosedNorSentAndTheDataStaySaved) {
    load(9, Periods(), {1000});
    setTransfer(true);
    form->mbVerifyData = true;
    form->SelectTab(3);
    CurrentMatch().setPunktrichterName(QString());
    CurrentMatch().setZuschauer(4321);
    choose(stateName(12));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    const QString prompt = MsgBoxService::shown()[0].prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Bei '") + LoadResString(1082))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(LoadResString(2513))) << prompt.toStdString();
    EXPECT_EQ(form->tbsMatch->currentIndex(), 0);
    EXPECT_EQ(CurrentMatch().Status(), 9);
    EXPECT_EQ(storedStatus(), 9);
    EXPECT_EQ(stored(QStringLiteral("Zuschauer")), 4321);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(frmMainStatusSave, ClosingQuestionTransferAndLocking) {
    const struct {
        const char* what;
        bool transfer;
        bool uploaded;
        int answer;
        bool admin;
        bool result;
        quint8 status;
        int uploads;
        bool locked;
    } cases[] = {
        {"No to the closing question", true, true, vbNo, false, false, 9, 0, false},
        {"transfer off", false, true, vbYes, false, true, 12, 0, false},
        // The page is written, but without its penalty token it is not opened.
        {"upload failed", true, false, vbYes, false, true, 12, 0, false},
        {"uploaded", true, true, vbYes, false, true, 12, 1, true},
        {"uploaded by the administrator", true, true, vbYes, true, true, 12, 1, true},
    };
    for (const auto& c : cases) {
        load(9, Periods(), {1000});
        ResetSeams();
        setTransfer(c.transfer);
        Vellacor_lib::AdminMode = c.admin;
        QFile::remove(path(QStringLiteral("transfer/transfer.rtt")));
        if (c.uploaded)
            ASSERT_TRUE(Transfer_lib::InstallTemplates());
        else
            breakPageTemplate();
        CurrentMatch().setStatus(12);
        MsgBoxService::queueAnswer(vbNo);
        MsgBoxService::queueAnswer(c.answer);
        EXPECT_EQ(form->SaveAndTransferMatch(), c.result) << c.what;
        // A failed upload names its page (5011).
        const bool failed = c.transfer && c.answer == vbYes && !c.uploaded;
        EXPECT_EQ(shownIds(), (failed ? QList<int>{10593, 5122, 0} : QList<int>{10593, 5122})) << c.what;
        if (failed) {
            EXPECT_EQ(MsgBoxService::shown().last().prompt, LoadResString(5011).replace("{0}", "index.htm"));
            EXPECT_TRUE(page().contains(LoadResString(5013))) << c.what;
        }
        const MsgBoxService::Shown question = MsgBoxService::shown().at(1);
        EXPECT_EQ(question.buttons, vbYesNo | vbExclamation) << c.what;
        EXPECT_EQ(question.prompt,
                  QStringLiteral("Wenn Sie das Spiel abschliessen, können anschliessend KEINE "
                                 "Änderungen mehr durchgeführt werden.\rWollen Sie das Spiel "
                                 "wirklich abschliessen ?"))
            << c.what;
        EXPECT_EQ(uploads(), c.uploads) << c.what;
        EXPECT_EQ(OpenGame.GameLocked, c.locked) << c.what;
        // The entry controls are locked after the upload, but not for the administrator.
        const bool editable = !c.locked || c.admin;
        for (QWidget* w : lockedEntryControls())
            EXPECT_EQ(enabled(w), editable) << c.what << " " << w->objectName().toStdString();
        EXPECT_EQ(form->mnuFile[3]->isEnabled(), editable) << c.what;
        EXPECT_EQ(form->tbVellacorButton(4)->isEnabled(), editable) << c.what;
        if (!editable) {
            for (QWidget* w : std::initializer_list<QWidget*>{form->cmdTimer, form->cmdTimerMinus,
                                                              form->cmdTimerPlus, form->chkAdjustRealtime})
                EXPECT_FALSE(w->isEnabled()) << c.what << " " << w->objectName().toStdString();
            EXPECT_FALSE(CounterForm->cmdTimer->isEnabled()) << c.what;
        }
        Vellacor_lib::AdminMode = false;
    }
}

TEST_F(frmMainStatusSave, WithTheTransferOffAClosedGameIsLockedOnlyWhenLoadedAgain) {
    load(9, Periods(), {1000});
    setTransfer(false);
    MsgBoxService::queueAnswer(vbNo);
    MsgBoxService::queueAnswer(vbYes);
    choose(stateName(12));
    ASSERT_EQ(CurrentMatch().Status(), 12);
    EXPECT_FALSE(OpenGame.GameLocked);
    for (QWidget* w : lockedEntryControls())
        EXPECT_TRUE(enabled(w)) << w->objectName().toStdString();
    form->LoadGame(true);
    EXPECT_EQ(CurrentMatch().Status(), 12);
    EXPECT_TRUE(OpenGame.GameLocked);
    for (QWidget* w : lockedEntryControls())
        EXPECT_FALSE(enabled(w)) << w->objectName().toStdString();
}

TEST_F(frmMainStatusSave, ControlStatusWarnsAboutATimeThatDoesNotFitTheStatus) {
    // Three periods of 20:00 and one overtime of 5:00.
    const struct {
        quint8 status;
        qint16 time;
        bool transfer;
        bool warned;
    } cases[] = {
        {0, 500, true, true},   {1, 500, true, false},  {2, 500, true, true},    {3, 2500, true, false},
        {1, 2500, true, true},  {5, 4500, true, false}, {3, 4500, true, true},   {5, 6000, true, true},
        {7, 6230, true, false}, {5, 6230, true, true},  {7, 6500, true, true},   {8, 500, true, false},
        {9, 500, true, false},  {0, 500, false, false}, {6, 6000, false, false},
    };
    for (const auto& c : cases) {
        load(c.status);
        setTransfer(c.transfer);
        ResetSeams();
        form->ControlStatus(c.time);
        EXPECT_EQ(shownIds(), c.warned ? QList<int>{5113} : QList<int>{})
            << "status " << int(c.status) << " time " << c.time;
        EXPECT_EQ(CurrentMatch().Status(), c.status);
    }
}

TEST_F(frmMainStatusSave, ALightClickWhileTheChainRunsDoesNothing) {
    load(9, Periods(), {1000});
    lodgeProtest(true, QStringLiteral("30:00"));
    quint8 during = 0;
    WhenModal<frmProtest>([this, &during](frmProtest* d) {
        // The game clock clicks a light while the protest dialog of the closing waits for the scorer.
        form->lblStatus_Click(1);
        during = CurrentMatch().Status();
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    });
    choose(stateName(12));
    EXPECT_EQ(during, 12);
    EXPECT_EQ(CurrentMatch().Status(), 9);
    EXPECT_EQ(storedStatus(), 9);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}
