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
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {
QString shownButton(QMessageBox::StandardButton which) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(which)->text().remove(QLatin1Char('&'));
}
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
    QTimer::singleShot(0, []() {
        const auto close = []() {
            if (auto* d = qobject_cast<frmVersionCheck*>(QApplication::activeModalWidget()))
                d->CloseAppButton->click();
        };
        close();
        QTimer::singleShot(500, close);
    });
    EXPECT_FALSE(Main({}));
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
