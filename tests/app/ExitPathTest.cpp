// The program's orderly exit runs inside the main window's own handlers (the menu's action, the close event,
// the configuration's OK): the window must outlive them and go only when the calling event has returned.
#include "app/Shutdown.h"
#include "app/frmConfig.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "db/Schema.h"
#include "db/cDB.h"
#include "events/cPlayerMarks.h"
#include "fedserver/FedServer.h"
#include "model/cMatch.h"
#include "support/TestHome.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {
void whenConfigOpen(std::function<void(frmConfig*)> step) {
    // Checks again on each zero-delay timer until a frmConfig is the active modal widget, so the
    // step runs on the open dialog rather than before it appears.
    QTimer::singleShot(0, [step]() {
        if (auto* d = qobject_cast<frmConfig*>(QApplication::activeModalWidget()))
            step(d);
        else
            whenConfigOpen(step);
    });
}
} // namespace

class ExitPathTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        ASSERT_TRUE(server.start(0));
        // Sets the exit hook to do nothing for the test, so ending the program leaves the
        // application running; TearDown puts back a hook that calls QCoreApplication::exit(0).
        EndProcessHook = []() {};
        writeBytes("Vellacor.INI",
                   ("[System]\r\nVellacorDomain=" + server.baseUrl() + "\r\n[GameTime]\r\n").toUtf8());
        ResetIniFile();
        CreateVellacorDb(path("Vellacor.db"), FullSchema());
        CreateSpielerDb(path("Spieler.db"), FullSchema());
        PlayerMarkList().Add(1, QStringLiteral("Verletzt"), QStringLiteral("V"), true);
    }
    void TearDown() override {
        // Ends any program a case left running, then delivers the deferred deletes so the window
        // is destroyed before the server stops and the database is released.
        EndProgram(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.stop();
        EndProcessHook = []() { QCoreApplication::exit(0); };
        ReleaseDB();
        ResetCurrentMatch();
        ResetPlayerMarkList();
        Vellacor_lib::ResetOptions();
        ResetIniFile();
        LogFile().Name.clear();
        TestHome::TearDown();
    }
    fedserver::FedServer server;
};

TEST_F(ExitPathTest, MainWindowOutlivesTheHandlerThatEndsTheProgram) {
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"menu exit", []() { MainForm->mnuFile[18]->trigger(); }},
        {"close box", []() { MainForm->close(); }},
        {"configuration OK",
         []() {
             whenConfigOpen([](frmConfig* d) {
                 // Picks index 2 if the club is at 1 and index 1 otherwise, so the dialog always
                 // sees a changed club before OK is clicked.
                 d->cboClub->setCurrentIndex(d->cboClub->currentIndex() == 1 ? 2 : 1);
                 d->cmdOK->click();
             });
             MainForm->mnuConfiguration->trigger();
         }},
    };
    // Each way starts the program afresh with Main and must end it completely, because the next
    // pass starts it again.
    for (const auto& w : ways) {
        ASSERT_TRUE(Main({})) << w.way;
        ASSERT_NE(MainForm, nullptr) << w.way;
        // QPointer turns null once the form is destroyed, which tells a window that is only hidden
        // and detached from one that is deleted.
        const QPointer<frmMain> form(MainForm);
        w.leave();
        EXPECT_TRUE(ProgramEnded) << w.way;
        EXPECT_EQ(MainForm, nullptr) << w.way;
        // A window deleted inside its own handler would already show as null here.
        ASSERT_FALSE(form.isNull()) << w.way << ": the window is gone while its handler still runs";
        EXPECT_FALSE(form->isVisible()) << w.way;
        EXPECT_TRUE(DB().sDBName.isEmpty()) << w.way << ": the database is closed first";
        // Once the calling event has returned, the window goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window is gone only after the posted DeferredDelete events are delivered, so its
        // removal waited for the event loop.
        EXPECT_TRUE(form.isNull()) << w.way;
        MsgBoxService::clear();
    }
}
