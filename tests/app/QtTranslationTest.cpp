// Qt's own texts (the standard buttons of message boxes and dialogs) follow the user's language from the
// start of the program.
#include "app/Shutdown.h"
#include "app/frmVersionCheck.h"
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {
QString shownButton(QMessageBox::StandardButton which) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(which)->text().remove(QLatin1Char('&'));
}

// Closes the version dialog by its button as soon as it is open, however late it comes; after a minute
// without it, whatever modal window stands instead is closed, so that the start returns and the test fails.
class VersionDialogCloser {
public:
    VersionDialogCloser() : m_deadline(60000) {
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<frmVersionCheck*>(modal); dialog && dialog->isVisible()) {
                m_timer.stop();
                closed = true;
                dialog->CloseAppButton->click();
            } else if (m_deadline.hasExpired()) {
                m_timer.stop();
                if (modal)
                    modal->close();
            }
        });
        m_timer.start(20);
    }
    bool closed = false;

private:
    QTimer m_timer;
    QDeadlineTimer m_deadline;
};
} // namespace

class QtTranslationTest : public TestHome {
protected:
    void TearDown() override {
        EndProgram(false);
        EndProcessHook = []() { QCoreApplication::exit(0); };
        ResetIniFile();
        LogFile().Name.clear();
        TestHome::TearDown();
    }
};

TEST_F(QtTranslationTest, FrenchStartShowsOuiAndNon) {
    LocaleEnv french("fr_CH.UTF-8");
    EndProcessHook = []() {};
    // The start ends at its version check (nothing answers it); the translations are in place before.
    writeBytes("Vellacor.INI", "[System]\r\nVellacorDomain=http://127.0.0.1:9\r\n");
    ResetIniFile();
    VersionDialogCloser closer;
    EXPECT_FALSE(Main({}));
    EXPECT_TRUE(closer.closed);
    EXPECT_EQ(shownButton(QMessageBox::Yes), QStringLiteral("Oui"));
    EXPECT_EQ(shownButton(QMessageBox::No), QStringLiteral("Non"));
}

TEST_F(QtTranslationTest, ButtonsFollowEachLanguageOfTheStringTable) {
    const struct {
        const char* locale;
        const char* yes;
        const char* no;
        const char* cancel;
    } cases[] = {{"de_CH.UTF-8", "Ja", "Nein", "Abbrechen"},
                 {"fr_CH.UTF-8", "Oui", "Non", "Annuler"},
                 {"it_CH.UTF-8", "Sì", "No", "Annulla"},
                 {"en_GB.UTF-8", "Ja", "Nein", "Abbrechen"}};
    for (const auto& c : cases) {
        LocaleEnv env(c.locale);
        EXPECT_TRUE(InstallQtTranslations()) << c.locale;
        EXPECT_EQ(shownButton(QMessageBox::Yes), QString::fromUtf8(c.yes)) << c.locale;
        EXPECT_EQ(shownButton(QMessageBox::No), QString::fromUtf8(c.no)) << c.locale;
        EXPECT_EQ(shownButton(QMessageBox::Cancel), QString::fromUtf8(c.cancel)) << c.locale;
    }
}
