#include "app/Shutdown.h"

#include "app/SingleInstance.h"
#include "app/frmAbout.h"
#include "app/frmConfig.h"
#include "app/frmSplash.h"
#include "core/FontSubstitutes.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "events/cPlayerMarks.h"
#include "exchange/Transfer_lib_templates.h"
#include "model/CodeTables.h"
#include "model/cMatch.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QWidget>
#include <memory>

bool ProgramEnded = false;
std::function<void()> EndProcessHook = []() { QCoreApplication::exit(0); };

namespace {
// The configuration dialog as the main window's command shows it: whether a restart is pending after it,
// nothing when the dialog could not be set up.
std::optional<bool> runConfigDialog(QWidget* parent) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<frmConfig> dlg;
    try {
        dlg = std::make_unique<frmConfig>(parent);
        dlg->Form_Load();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        LogWrite(QStringLiteral("frmMain: ShowConfig"), e);
        return std::nullopt;
    }
    QApplication::restoreOverrideCursor();
    dlg->exec();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool restart = dlg->mbRestart;
    QCoreApplication::processEvents();
    dlg.reset();
    QApplication::restoreOverrideCursor();
    return restart;
}

void showAboutWindow(QWidget* parent) {
    frmAbout about(parent);
    about.Form_Load();
    about.exec();
}

// The main window reaches the program's exit, About and configuration through these hooks; they are in
// place before any main window exists.
[[maybe_unused]] const bool mainWindowHooksRegistered = [] {
    frmMainHooks& hooks = MainWindowHooks();
    hooks.endProgram = [](bool ask) { return EndProgram(ask); };
    hooks.showAbout = showAboutWindow;
    hooks.runConfig = runConfigDialog;
    return true;
}();

// Shows a start-up error and the notice that the program ends.
void reportStartError(const std::exception& e) {
    const auto* vb = dynamic_cast<const VbError*>(&e);
    if (!vb || vb->number() > 0)
        MsgBox(vb ? vb->description() : QString::fromLocal8Bit(e.what()), vbExclamation);
    MsgBox(LoadResString(5002), vbExclamation);
}
} // namespace

void OpenDataAndMainWindow() {
    using namespace Vellacor_lib;
    OpenDB();
    QCoreApplication::processEvents();
    GetOptions();
    LoadFunctions();
    LoadLinePositions();
    LoadPenaltyMinutes();
    LoadRevokes();
    LoadActionTypes();

    MainForm = new frmMain;
    MainForm->Form_Load();

    LoadForeignerStates();
    LoadForeignerTypes();
    LoadCountries();
    QCoreApplication::processEvents();
}

bool Main(const QStringList& arguments) {
    using namespace Vellacor_lib;
    frmSplash* splash = nullptr;
    try {
        ProgramEnded = false;
        // The standard buttons and dialogs of Qt speak the user's language, from the first box on.
        InstallQtTranslations();
        // The Windows font families of the windows and printouts find their installed stand-ins.
        RegisterFontSubstitutes();
        if (ProgramFolderLockRefusal refusal; !TakeProgramFolderLock(&refusal)) {
            // Another program runs from this folder: it ends here, before the log or the database is touched.
            MsgBox(ProgramFolderLockMessage(refusal), vbExclamation | vbOKOnly);
            return false;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        OSVersion = GetOSVersion();
        LogFile().LogBegin(QStringLiteral("vellacor.log"));
        LogFile().LogShrink(10000);
        ReadCommandLine(arguments.join(QLatin1Char(' ')));
        InitAnswers();
        ReadIniOptions();
        OpenGame.AbsenceMode = 1;
        PenaltyImagesPath = PathJoin({AppPath(), QStringLiteral("penalties/images")}) + QLatin1Char('/');
        PenaltyScriptsPath = PathJoin({AppPath(), QStringLiteral("penalties/scripts")}) + QLatin1Char('/');
        // The upload page's templates: the shipped ones where the transfer folder lacks them.
        Transfer_lib::InstallTemplates();
        LanguageSuffix = SetSprachCD();
        CurrentYear = static_cast<qint16>(Now().date().year());

        splash = new frmSplash;
        splash->Form_Load();
        splash->show();
        splash->repaint();

        SetStyleNames();
        NullDate = QDateTime(QDate(1899, 12, 30), QTime(0, 0));

        if (OmitVersionCheck) {
            MsgBox(LoadResString(10636), vbExclamation | vbOKOnly);
        } else if (!splash->CheckVersion()) {
            delete splash;
            QApplication::restoreOverrideCursor();
            EndProgram(false);
            return false;
        }

        OpenDataAndMainWindow();

        OpenGame.AppState = 0;
        delete splash;
        splash = nullptr;
        QCoreApplication::processEvents();

        QApplication::restoreOverrideCursor();
        MainForm->show();

        // Without a usable database, its message has said why and what to do: a download, unless another
        // program holds the file.
        if (!DatabaseUsable()) {
            if (MainForm && LastDatabaseProblem().fault != DatabaseFault::Locked)
                MainForm->CallDownload();
            QCoreApplication::processEvents();
            return true;
        }
        // Missing base data: each check looks at the database as it is after the previous download.
        const std::function<bool()> missing[] = {
            []() { return PlayerMarkList().Count() == 0; },
            []() { return !HasForeignerTypeTable(); },
            []() { return !HasRealTimeColumn(); },
        };
        for (const auto& isMissing : missing) {
            if (!isMissing())
                continue;
            MsgBox(LoadResString(10652), vbCritical | vbOKOnly, LoadResString(10653));
            if (MainForm)
                MainForm->CallDownload();
            QCoreApplication::processEvents();
        }
        return true;
    } catch (const std::exception& e) {
        delete splash;
        QApplication::restoreOverrideCursor();
        LogWrite(QStringLiteral("Vellacor_lib: Main"), e);
        reportStartError(e);
        EndProgram(false);
        return false;
    }
}

bool EndProgram(bool ask) {
    try {
        if (ask && MsgBox(LoadResString(5000), vbYesNo | vbQuestion) == vbNo)
            return false;
        if (!DB().sDBName.isEmpty()) {
            // A loaded game with unsaved changes is saved; a failing save reports itself.
            if (CurrentMatch().Changed() != 0 && CurrentMatch().Nr() > 0)
                CurrentMatch().Update();
            Vellacor_lib::CloseDatabase();
            QCoreApplication::processEvents();
        }
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            QWidget* w = *it;
            if (w != MainForm && w->isVisible())
                w->close();
        }
        if (MainForm) {
            frmMain* form = MainForm;
            form->UnloadingByCode = true;
            form->close();
            form->hide();
            MainForm = nullptr;
            // The exit usually runs inside one of the window's own handlers (a menu action, its close event),
            // which still use the window when they return: it goes once the calling event has returned.
            form->deleteLater();
            QCoreApplication::processEvents();
        }
        LogFile().LogEnd();
        ReleaseProgramFolderLock();
        ProgramEnded = true;
        if (EndProcessHook)
            EndProcessHook();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()), vbExclamation);
        return false;
    }
}
