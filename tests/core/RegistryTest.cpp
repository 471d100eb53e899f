/*
 * Exercises cRegistry, a registry-style store that in these tests answers from values put in with
 * SetTestValue and from facts of the running system: locale, product name and browser opener. It
 * also covers GetBrowserCommand, which builds a command from those values, and StartCommandLine,
 * which hands commands to DesktopService. Instances are built through the at helper and read with
 * GetValue or the static readers. Test values are shared static state, so TearDown clears them
 * after every test and the browser table clears them before each row. The recent-file tests show
 * that the list lives under its own sub key, which the instance leaves again after writing.
 */
#include "core/BrowserCommand.h"
#include "core/LocaleEnv.h"
#include "core/cRegistry.h"
#include "support/TestHome.h"

#include <QStandardPaths>
#include <QSysInfo>

class RegistryTest : public TestHome {
protected:
    void TearDown() override {
        cRegistry::ClearTestValues();
        TestHome::TearDown();
    }
    // Points a fresh instance at one value by overwriting all three parts of its default location.
    // A null valueName addresses the key's own value, as the empty-name GetValue row shows.
    static cRegistry at(qint32 root, const QString& subKey, const QString& valueName) {
        cRegistry reg;
        reg.setKey(root);
        reg.setSubKey(subKey);
        reg.setValueName(valueName);
        return reg;
    }
};

TEST_F(RegistryTest, AFreshInstanceAndItsProperties) {
    cRegistry reg;
    EXPECT_EQ(reg.Key(), HKEY_CURRENT_USER);
    EXPECT_EQ(reg.SubKey(), QStringLiteral("SOFTWARE\\Halvoren\\Vellacor"));
    EXPECT_EQ(reg.ValueName(), QStringLiteral("Standard"));
    // Zero is not taken as a root: the key falls back to the current-user root instead of keeping
    // 0.
    reg.setKey(0);
    EXPECT_EQ(reg.Key(), HKEY_CURRENT_USER);
    reg.setKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(reg.Key(), HKEY_LOCAL_MACHINE);
    // An empty sub key is kept as given, and a value can still be written and read back under it.
    reg.setSubKey(QString());
    EXPECT_EQ(reg.SubKey(), QString());
    EXPECT_TRUE(reg.SetValue(QStringLiteral("x")));
    EXPECT_EQ(reg.GetValue(), QStringLiteral("x"));
}

TEST_F(RegistryTest, GetValueGivesTheTextTheDefaultOrEmpty) {
    const QString sub = QStringLiteral("Software\\Test");
    // 254 characters fit and 255 do not: the TooLong row expects its default, and ReadText gives
    // an empty string for it.
    cRegistry::SetTestValue(HKEY_CURRENT_USER, sub, QStringLiteral("Fits"), QString(254, QLatin1Char('a')));
    cRegistry::SetTestValue(HKEY_CURRENT_USER, sub, QStringLiteral("TooLong"),
                            QString(255, QLatin1Char('a')));
    cRegistry::SetTestValue(HKEY_CURRENT_USER, sub, QStringLiteral("Blank"), QString());
    // A null value name stores the key's own value, which the empty-name row reads back.
    cRegistry::SetTestValue(HKEY_CURRENT_USER, sub, QString(), QStringLiteral("the key's own value"));
    struct Case {
        const char* valueName;
        QVariant defaultValue;
        QVariant expected;
    };
    const Case cases[] = {
        {"Missing", QVariant(), QString()},
        {"Missing", QStringLiteral("dflt"), QStringLiteral("dflt")},
        {"fits", QVariant(), QString(254, QLatin1Char('a'))}, // value names without regard to case
        {"TooLong", QStringLiteral("dflt"), QStringLiteral("dflt")},
        {"Blank", QStringLiteral("dflt"), QString()},
        {"", QVariant(), QStringLiteral("the key's own value")},
    };
    // The lookup uses a lower-case sub key with a trailing backslash, so each row also shows that
    // key paths match regardless of case and of a trailing separator.
    for (const Case& c : cases)
        EXPECT_EQ(at(HKEY_CURRENT_USER, QStringLiteral("software\\test\\"), QString::fromUtf8(c.valueName))
                      .GetValue(c.defaultValue),
                  c.expected)
            << c.valueName;
    // ReadText takes no default, so only rows without one are compared with it; for Missing it
    // gives the empty string just as GetValue does.
    for (const Case& c : cases)
        if (!c.defaultValue.isValid())
            EXPECT_EQ(cRegistry::ReadText(HKEY_CURRENT_USER, sub, QString::fromUtf8(c.valueName)), c.expected)
                << c.valueName;
    EXPECT_EQ(cRegistry::ReadText(HKEY_CURRENT_USER, sub, QStringLiteral("TooLong")), QString());
    // The same sub key and name under another root find nothing.
    EXPECT_EQ(at(HKEY_LOCAL_MACHINE, sub, QStringLiteral("Fits")).GetValue(), QString()); // another root
}

TEST_F(RegistryTest, TheUsersLocaleAnswersByLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "00000807"}, {"fr_FR.UTF-8", "0000100C"}, {"it_CH.UTF-8", "00000810"},
        {"en_US.UTF-8", "00000409"}, {"C", "00000409"},
    };
    // Each row's LocaleEnv lives for one pass of the loop; the plain C locale answers with the
    // same id as en_US.
    for (const auto& [lang, id] : cases) {
        LocaleEnv env(lang);
        EXPECT_EQ(
            at(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\International"), QStringLiteral("Locale"))
                .GetValue(),
            QString::fromUtf8(id))
            << lang;
    }
    // The first setting says French and the fourth says Italian; the expected id is the one the
    // Italian row gave, so the fourth setting wins over the first.
    LocaleEnv env("fr_FR.UTF-8", {}, {}, "it_IT.UTF-8");
    EXPECT_EQ(cRegistry::UserLocaleId(), QStringLiteral("00000810")); // the regional (numeric) locale counts
}

// These keys answer from the running system, not from test values: the version value equals Qt's
// product name and the .htm open command equals BrowserCommandTemplate.
TEST_F(RegistryTest, TheSystemsAnswers) {
    EXPECT_EQ(at(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
                 QStringLiteral("CurrentVersion"))
                  .GetValue(),
              QSysInfo::prettyProductName());
    EXPECT_EQ(at(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                 QStringLiteral("PATH"))
                  .GetValue(),
              cRegistry::SystemInfoProgram());
    EXPECT_EQ(at(HKEY_CLASSES_ROOT, QStringLiteral(".htm\\shell\\open\\command"), QString()).GetValue(),
              cRegistry::BrowserCommandTemplate());
    // The template is empty exactly when no xdg-open is found on the path.
    EXPECT_EQ(cRegistry::BrowserCommandTemplate().isEmpty(),
              QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty());
}

// Stored entries are named RecentFiles plus a zero-based index, while GetRecentFile counts from 1,
// so index 0 is read as position 1.
TEST_F(RegistryTest, RecentFilesAreReadFromTheirKeyWhichIsLeftAgainAfterwards) {
    cRegistry reg;
    reg.setSubKey(QStringLiteral("Software\\Test"));
    reg.setValueName(QStringLiteral("Name"));
    const QString list = QStringLiteral("Software\\Test\\RecentFiles");
    for (const auto& [index, file] :
         {std::pair{0, "x.db"}, std::pair{1, "y.db"}, std::pair{3, "after a gap"}})
        cRegistry::SetTestValue(HKEY_CURRENT_USER, list, QStringLiteral("RecentFiles%1").arg(index),
                                QString::fromUtf8(file));
    EXPECT_TRUE(reg.InitRecentFile());
    EXPECT_EQ(reg.GetRecentFile(1), QStringLiteral("x.db"));
    EXPECT_EQ(reg.GetRecentFile(2), QStringLiteral("y.db"));
    EXPECT_EQ(reg.GetRecentFile(3), QString()); // the list ends at the first missing entry
    // Writing switches the instance to the list's sub key; the two checks after it show that the
    // sub key and value name set above are back in place.
    reg.SetRecentFile(QStringLiteral("z.db"));
    EXPECT_EQ(reg.SubKey(), QStringLiteral("Software\\Test"));
    EXPECT_EQ(reg.ValueName(), QStringLiteral("Name"));
}

TEST_F(RegistryTest, RecentFiles) {
    cRegistry reg;
    // With nothing stored, InitRecentFile still succeeds and position 1 is empty.
    EXPECT_TRUE(reg.InitRecentFile());
    EXPECT_EQ(reg.GetRecentFile(1), QString());
    for (const char* name : {"a", "b", "c"})
        reg.SetRecentFile(QString::fromUtf8(name));
    // Re-adding a name moves it rather than duplicating it: c, b, a becomes a, c, b.
    EXPECT_TRUE(reg.SetRecentFile(QStringLiteral("a"))); // the third entry moves to the head
    EXPECT_EQ(reg.GetRecentFile(1), QStringLiteral("a"));
    EXPECT_EQ(reg.GetRecentFile(2), QStringLiteral("c"));
    EXPECT_EQ(reg.GetRecentFile(3), QStringLiteral("b"));
    reg.SetRecentFile(QStringLiteral("d"));
    // The list holds four names here: after d and e it reads e, d, a, c, and b has dropped out.
    reg.SetRecentFile(QStringLiteral("e")); // the fifth name pushes the oldest out
    EXPECT_EQ(reg.GetRecentFile(1), QStringLiteral("e"));
    EXPECT_EQ(reg.GetRecentFile(4), QStringLiteral("c"));
    EXPECT_EQ(reg.GetRecentFile(5), QString());
    QVariant two = 2;
    // MaxRecentFile takes its limit by reference; lowering it to 2 trims the list to e and d.
    reg.MaxRecentFile(two);
    EXPECT_EQ(reg.GetRecentFile(2), QStringLiteral("d"));
    EXPECT_EQ(reg.GetRecentFile(3), QString());
    QVariant negative = -4;
    // A negative limit is clamped, and the clamped 0 is written back into the caller's variable.
    reg.MaxRecentFile(negative);
    EXPECT_EQ(negative, QVariant(0));
    QVariant zero = 0;
    reg.MaxRecentFile(zero);
    reg.SetRecentFile(QStringLiteral("f")); // adding is off
    EXPECT_EQ(reg.GetRecentFile(1), QStringLiteral("e"));
}

TEST_F(RegistryTest, GetBrowserCommandTable) {
    const QString userChoice = QStringLiteral(
        "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice");
    // Each row sets up to three values, and an empty optional leaves that value out.
    struct Case {
        std::optional<QString> progId;
        std::optional<QString> htmCommand;
        std::optional<QString> progCommand;
        const char* url;
        const char* expected;
        const char* urlAfter;
    };
    const Case cases[] = {
        // The placeholder in quotes gets the address as it is.
        {{},
         QStringLiteral("\"/opt/browser/browser\" -url \"%1\""),
         {},
         "https://x.example.org/a b",
         "\"/opt/browser/browser\" -url \"https://x.example.org/a b\"",
         "https://x.example.org/a b"},
        // A local page with Windows separators comes out with forward slashes only.
        {{},
         QStringLiteral("browser %1"),
         {},
         "file:///C:\\Vellacor\\transfer\\index.htm",
         "browser file:///C:/Vellacor/transfer/index.htm",
         "file:///C:/Vellacor/transfer/index.htm"},
        // An unquoted placeholder gets an address with blanks quoted.
        {{},
         QStringLiteral("browser %1"),
         {},
         "file:///opt/my games/index.htm",
         "browser \"file:///opt/my games/index.htm\"",
         "file:///opt/my games/index.htm"},
        // A template without the placeholder: the address follows after a blank.
        {{},
         QStringLiteral("browser --new"),
         {},
         "https://x.example.org/",
         "browser --new https://x.example.org/",
         "https://x.example.org/"},
        // No user choice and no command: the address alone.
        {{}, std::nullopt, {}, "https://x.example.org/", "https://x.example.org/", "https://x.example.org/"},
        // The user's choice names the program whose command counts.
        {QStringLiteral("BrowserURL"), QStringLiteral("other %1"), QStringLiteral("chosen \"%1\""),
         "https://x.example.org/", "chosen \"https://x.example.org/\"", "https://x.example.org/"},
    };
    for (const Case& c : cases) {
        // Clearing first keeps one row's values from leaking into the next.
        cRegistry::ClearTestValues();
        // The ProgId under the user's choice decides whose open command counts; without it the
        // .htm command is used.
        cRegistry::SetTestValue(HKEY_CURRENT_USER, userChoice, QStringLiteral("ProgId"), c.progId);
        cRegistry::SetTestValue(HKEY_CLASSES_ROOT, QStringLiteral(".htm\\shell\\open\\command"), QString(),
                                c.htmCommand);
        cRegistry::SetTestValue(HKEY_CLASSES_ROOT, QStringLiteral("BrowserURL\\shell\\open\\command"),
                                QString(), c.progCommand);
        // GetBrowserCommand takes the address by reference, and the urlAfter column checks how it
        // is rewritten, as in the backslash row, where the caller's address also ends up with
        // forward slashes.
        QString url = QString::fromUtf8(c.url);
        EXPECT_EQ(Vellacor_lib::GetBrowserCommand(url), QString::fromUtf8(c.expected)) << c.url;
        EXPECT_EQ(url, QString::fromUtf8(c.urlAfter));
    }
}

TEST_F(RegistryTest, WithoutTestValuesTheCommandUsesTheSystemsOpener) {
    QString url = QStringLiteral("https://x.example.org/a b");
    const QString command = Vellacor_lib::GetBrowserCommand(url);
    // Without test values the template comes from the system: the quoted address alone when no
    // opener is found, otherwise the xdg-open form.
    if (cRegistry::BrowserCommandTemplate().isEmpty())
        EXPECT_EQ(command, QStringLiteral("\"https://x.example.org/a b\""));
    else
        EXPECT_EQ(command, QStringLiteral("xdg-open \"https://x.example.org/a b\""));
    EXPECT_TRUE(Vellacor_lib::StartCommandLine(command));
    // Either way StartCommandLine hands the address, without its quotes, to DesktopService as one
    // opened URL.
    EXPECT_EQ(DesktopService::openedUrls(), QStringList{url});
}

// Commands led by xdg-open, or made of a lone quoted address, are recorded as opened URLs without
// quotes; any other program is recorded as started with its arguments split at blanks outside
// quotes; an empty command fails and records nothing.
TEST_F(RegistryTest, StartCommandLineGoesThroughTheDesktopSeam) {
    EXPECT_TRUE(
        Vellacor_lib::StartCommandLine(QStringLiteral("xdg-open \"file:///opt/my games/index.htm\"")));
    EXPECT_TRUE(Vellacor_lib::StartCommandLine(QStringLiteral("\"https://x.example.org/\"")));
    EXPECT_TRUE(
        Vellacor_lib::StartCommandLine(QStringLiteral("\"/opt/browser/browser\" -url \"https://a b/\"")));
    EXPECT_FALSE(Vellacor_lib::StartCommandLine(QString()));
    EXPECT_EQ(DesktopService::openedUrls(),
              (QStringList{"file:///opt/my games/index.htm", "https://x.example.org/"}));
    ASSERT_EQ(DesktopService::startedPrograms().size(), 1);
    EXPECT_EQ(DesktopService::startedPrograms().front(),
              (QStringList{"/opt/browser/browser", "-url", "https://a b/"}));
}
