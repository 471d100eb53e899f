#pragma once
// The main window in a test's program folder with the small demo season: the settings read from an INI
// file, the database open, the window built, loaded and shown offscreen as the start-up does, and its first
// paint run. Everything is put back when the test ends.
#include "app/Shutdown.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "support/DemoDb.h"
#include "support/StepRecorder.h"
#include "ui/clock/ClockWindows.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmProtest.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <memory>

// The open main window's start/stop window and assignment dialog, built when first asked for as the
// program builds them when first needed; nullptr without a loaded main window.
inline frmStartStoppButton* StartStoppWindow() {
    return TheClockWindows() ? TheClockWindows()->StartStopp() : nullptr;
}
inline frmGameTimes* GameTimesWindow() {
    return TheClockWindows() ? TheClockWindows()->GameTimes() : nullptr;
}

class MainWindowTest : public DemoHome {
protected:
    void SetUp() override {
        DemoHome::SetUp();
        QDir().mkpath(path(QStringLiteral("penalties/scripts")));
        QDir().mkpath(path(QStringLiteral("penalties/images")));
        writeIni(QByteArray());
        EndProcessHook = [this]() { ++processEnds; };
    }
    void TearDown() override {
        closeWindow();
        ReleaseDB();
        ResetCurrentMatch();
        Vellacor_lib::ResetOptions();
        ResetIniFile();
        Vellacor_lib::AdminMode = false;
        PenaltyScriptsPath.clear();
        PenaltyImagesPath.clear();
        EndProcessHook = []() { QCoreApplication::exit(0); };
        DemoHome::TearDown();
    }

    // Writes the INI file (the [System] lines given, then [GameTime] with its lines) and reads the settings,
    // then prepares what the start-up prepares before the window loads.
    void writeIni(const QByteArray& systemLines, const QByteArray& gameTimeLines = QByteArray()) {
        writeBytes(QStringLiteral("Vellacor.INI"), "[System]\r\nVellacorDomain=http://127.0.0.1:9/\r\n" +
                                                       systemLines + "[GameTime]\r\n" + gameTimeLines);
        ResetIniFile();
        Vellacor_lib::ReadIniOptions();
        SetStyleNames();
        PenaltyScriptsPath = path(QStringLiteral("penalties/scripts")) + QLatin1Char('/');
        PenaltyImagesPath = path(QStringLiteral("penalties/images")) + QLatin1Char('/');
        if (DB().sDBName.isEmpty()) {
            Vellacor_lib::OpenDB();
            Vellacor_lib::GetOptions();
        }
    }

    // Builds and loads the window (of a derived type when given); with `show` it is shown and its first paint
    // has run.
    template <typename Window = frmMain> frmMain* openWindow(bool show = true) {
        closeWindow();
        steps.clear();
        form = new Window;
        MainForm = form;
        firstPaint = std::make_unique<StepRecorder>([this](const QString& step) {
            if (step.startsWith(QLatin1String("FirstPaint ")))
                steps << step.mid(11);
        });
        form->Form_Load();
        if (show)
            showWindow();
        return form;
    }
    void showWindow() {
        const bool reliable = Vellacor_lib::PlayerPermissionsReliable;
        form->show();
        const QDeadlineTimer deadline(5000);
        while (!steps.contains(QStringLiteral("Focus")) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!judgePermissions) {
            // The demo's games of type 1 span several days: the first paint warns that the eligibility
            // results cannot be trusted. Other tests keep the trust they had, as after a one-day download,
            // and begin without that box.
            const QString warning =
                LoadResString(10580).replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
            if (MsgBoxService::shownPrompts() == QStringList{warning})
                MsgBoxService::clear();
            Vellacor_lib::PlayerPermissionsReliable = reliable;
        }
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void closeWindow() {
        if (form) {
            form->UnloadingByCode = true;
            delete form;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainForm = nullptr;
        firstPaint.reset();
    }

    // The first paint's verdict on the eligibility results stands, with its warning.
    bool judgePermissions = false;

    // The Nr of a demo game that is not closed.
    qint32 openGameNr() {
        return openDemo()
            ->value(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Status < 12 ORDER BY Nr"))
            .toInt();
    }

    // The controls that a locked game disables.
    QList<QWidget*> lockedEntryControls() const {
        return {form->grdToreHeim,
                form->grdToreGast,
                form->grdStrafenHeim,
                form->grdStrafenGast,
                form->grdGoalieHeim,
                form->grdGoalieGast,
                form->grdPMHeim,
                form->grdPMGast,
                form->grdSoGHeim,
                form->grdSoGGast,
                form->grdPenaltyShotHeim,
                form->grdPenaltyShotGast,
                form->cboStatus,
                form->cboOvertime,
                form->txtStadion,
                form->txtTyp,
                form->txtWertung,
                form->txtLeague,
                form->mskDatum,
                form->mskZeit[0],
                form->mskZeit[1],
                form->cboSR,
                form->cboSR2,
                form->cboLR1,
                form->cboLR2,
                form->txtPunktrichter,
                form->txtZeitnehmer,
                form->txtTorrichter1,
                form->txtTorrichter2,
                form->mskZuschauerzahl,
                form->txtBemerkungen,
                form->txtBemerkungen2Heim,
                form->txtBemerkungen2Gast};
    }
    QAction* button(int position) const { return form->tbVellacorButton(position); }

    QPointer<frmMain> form;
    // The first paint's steps ("InitForm", "UpdateMainCaption", …) of the window last opened.
    QStringList steps;
    std::unique_ptr<StepRecorder> firstPaint;
    int processEnds = 0;
};

// Replaces a box's text as the scorer does who selects it all and types or pastes the new text (a text set by
// code is not the scorer's and writes nothing into the game).
inline void ScorerTypes(QLineEdit* box, const QString& text) {
    box->selectAll();
    box->insert(text);
}
inline void ScorerTypes(QPlainTextEdit* box, const QString& text) {
    box->selectAll();
    box->insertPlainText(text);
}

// The "Index" properties of a control array's members, in ascending order.
template <typename T> QList<int> Indexes(const QList<T*>& controls) {
    QList<int> indexes;
    for (const T* c : controls)
        indexes << c->property("Index").toInt();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// Runs `step` on the first modal window of type W as soon as it is open.
template <typename W> void WhenModal(std::function<void(W*)> step) {
    QTimer::singleShot(10, [step]() {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            step(w);
        else
            WhenModal<W>(step);
    });
}

// Opens the home side's protest dialog of the window with its button and runs `step` in it; the step leaves
// the dialog.
inline void InHomeProtest(frmMain* form, const std::function<void(frmProtest*)>& step) {
    bool ran = false;
    WhenModal<frmProtest>([&ran, step](frmProtest* d) {
        ran = true;
        step(d);
    });
    QTest::mouseClick(form->cmdHeimProtest, Qt::LeftButton);
    EXPECT_TRUE(ran);
}
