#pragma once
// The main window with an open demo game whose period set-up, status and goals each case chooses: the game's
// goals are replaced by the case's, the match is stored, and the window shows it. Message boxes are answered
// through the seam; the upload builds its page from the program folder's templates and opens it through the
// browser seam, with reliable eligibility data and the rule violations sent without a question.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "events/cGameTimes.h"
#include "events/cGoals.h"
#include "events/cProtest.h"
#include "exchange/Transfer_lib_templates.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/cStates.h"
#include "ui/main/ClickLabel.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/main/StatusLight.h"
#include "ui/widgets/MaskedEdit.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

// The period set-up of a case: regular periods and their length, allowed overtimes (-1 unlimited) with
// the lengths of an overtime and of the extra last one, and whether a draw is allowed.
struct StatusPeriods {
    qint16 periods = 3;
    qint16 length = 2000;
    qint16 overtimes = 1;
    qint16 overtime = 500;
    qint16 overtime2 = 0;
    bool draw = false;
};

class StatusTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ResetSeams();
        // No game asks for game-time capture, so that loading asks nothing about the configured usage and
        // keeps the options the test sets.
        openDemo()->exec(QStringLiteral("UPDATE tbSpiel SET MitRealzeitErfassung = 0"));
        Vellacor_lib::GetOptions();
        ASSERT_TRUE(Transfer_lib::InstallTemplates());
        Vellacor_lib::PlayerPermissionsReliable = true;
    }
    void TearDown() override {
        Vellacor_lib::PlayerPermissionsReliable = true;
        ResetSeams();
        TestClock::reset();
        MainWindowTest::TearDown();
    }
    static void ResetSeams() {
        MsgBoxService::clear();
        DesktopService::clear();
    }

    using Periods = StatusPeriods;

    // Opens the window (once), loads the first open demo game into it through the game-number box, and
    // gives it the status, the set-up and the valid goals of the home and guest side at the given times.
    void load(quint8 status, const Periods& p = Periods(), const QList<qint16>& homeGoals = {},
              const QList<qint16>& guestGoals = {}) {
        if (!form)
            openWindow();
        // The same game for every load of a case: the first open game of a normal league.
        if (nr == 0)
            nr = openDemo()
                     ->value(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Status < 12 AND Liga NOT BETWEEN "
                                            "70 AND 79 ORDER BY Nr"))
                     .toInt();
        form->mskSpielnummer->setText(
            openDemo()
                ->value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(nr))
                .toString());
        form->LoadGame(true);
        cMatch& m = CurrentMatch();
        ASSERT_EQ(m.Nr(), nr);
        m.setRegulaerePerioden(p.periods);
        m.setDauerDrittel(p.length);
        m.setAnzahlOvertimes(p.overtimes);
        m.setDauerOvertime(p.overtime);
        m.setDauerOvertime2(p.overtime2);
        m.setMitUnentschieden(p.draw);
        m.setHeimTore(std::make_shared<cGoals>());
        m.setGastTore(std::make_shared<cGoals>());
        for (qint16 t : homeGoals)
            m.HeimTore()->Add(nr, t, 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (qint16 t : guestGoals)
            m.GastTore()->Add(nr, t, 0, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m.setStatus(status);
        m.setOvertimes(0);
        // Stored as a game that may still be saved; the window then locks it by its status.
        OpenGame.GameLocked = false;
        m.Update();
        // The sheet is checked only when a case asks for it.
        form->mbVerifyData = false;
        form->SetGameLockedFlag();
        form->LockGameControls();
        form->UpdateGoals();
        form->GetGameEndTime();
        form->FillStatusCombo();
        form->SetStatus();
        MsgBoxService::clear();
        // The rule violations are sent without a question.
        Vellacor_lib::AddAnswer(0, vbYes);
        // The progress window of the load took the activation; focus changes need the window active again.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // The game at status 5 with a home goal, started and ended at the given times, its header showing the
    // start (a typed end time is read on the start's day).
    void loadOn(const QDateTime& start, const QDateTime& end) {
        load(5, Periods(), {1000});
        form->mskDatum->setText(start.toString(QStringLiteral("dd.MM.yyyy")));
        form->mskZeit[0]->setText(start.toString(QStringLiteral("HH:mm")));
        CurrentMatch().setAnfang(start);
        CurrentMatch().setEnde(end);
    }

    // The upload pages opened in the browser since the last reset.
    static qsizetype uploads() { return DesktopService::openedUrls().size(); }
    // The upload page last written.
    QString page() const { return Vb::DecodeAnsi(readBytes(QStringLiteral("transfer/index.htm"))); }
    // The page template without its penalty token: the upload fails.
    void breakPageTemplate() {
        QByteArray t = Transfer_lib::ShippedTemplate(QStringLiteral("transfer.rtt"));
        t.replace("$$Strafen$$", "");
        writeBytes(QStringLiteral("transfer/transfer.rtt"), t);
    }

    // The name of a state as the lists show it, without its trailing blanks.
    static QString stateName(int n) { return cStates().GetName(quint8(n)); }

    qint32 stored(const QString& column) {
        return openDemo()
            ->value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(column).arg(nr))
            .toInt();
    }
    qint32 storedStatus() { return stored(QStringLiteral("Status")); }

    // The texts shown, by their string-table numbers where they are such texts (0 for any other).
    QList<int> shownIds() const {
        QList<int> ids;
        for (const MsgBoxService::Shown& s : MsgBoxService::shown()) {
            int id = 0;
            for (int res : {2705, 5113, 10531, 10548, 10593, 10628})
                if (s.prompt == LoadResString(res))
                    id = res;
            if (s.prompt == LoadResString(5122) + QLatin1Char('\r') + LoadResString(5123))
                id = 5122;
            ids << id;
        }
        return ids;
    }

    void clickLight(int i) {
        QTest::mouseClick(form->lblStatus[i], Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Chooses the status combo's entry that reads `text` (trailing blanks ignored), as the user does.
    void choose(const QString& text) {
        int index = -1;
        for (int i = 0; i < form->cboStatus->count(); ++i)
            if (form->cboStatus->itemText(i).trimmed() == text)
                index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        form->cboStatus->setCurrentIndex(index);
        emit form->cboStatus->activated(index);
        QCoreApplication::processEvents();
    }
    // Switches the report transfer on or off through its toolbar button.
    void setTransfer(bool on) {
        if (form->mbTransfer != on)
            form->tbVellacor_ButtonClick(12);
    }

    qint32 nr = 0;
};
