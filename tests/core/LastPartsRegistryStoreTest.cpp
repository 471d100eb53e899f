// The registry class's own store: what one instance writes, a fresh one (and a fresh reading of the file)
// finds; keys are opened or created as the setters say; an unwritable or damaged store keeps what it holds.
#include "core/BrowserCommand.h"
#include "core/LocaleEnv.h"
#include "core/cRegistry.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kProgramKey = QStringLiteral("SOFTWARE\\Halvoren\\Vellacor");

// Makes a folder unwritable while it lives: no write permission, and for root (whom permissions do not stop)
// the file system's immutable flag. writable() tells whether a file can still be created in it.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path) : m_path(path) {
        ::chmod(QFile::encodeName(path).constData(), 0555);
        if (::geteuid() == 0)
            setImmutable(true);
    }
    ~UnwritableFolder() {
        if (m_immutable)
            setImmutable(false);
        ::chmod(QFile::encodeName(m_path).constData(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool writable() const {
        QFile probe(m_path + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.remove();
        return true;
    }

private:
    void setImmutable(bool on) {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                m_immutable = on;
        }
        ::close(fd);
    }

    QString m_path;
    bool m_immutable = false;
};

} // namespace

class LastPartsRegistryStoreTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        setConfigHome(path(QStringLiteral("config")));
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        cRegistry::ClearTestValues();
        TestHome::TearDown();
    }

    static void setConfigHome(const QString& folder) { qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit()); }
    static QString storeFolder() { return QFileInfo(cRegistry::StoreFileName()).absolutePath(); }
    static QByteArray storeBytes() {
        QFile f(cRegistry::StoreFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The store's groups as any INI reader sees them.
    static QStringList storeGroups() {
        return QSettings(cRegistry::StoreFileName(), QSettings::IniFormat).childGroups();
    }
    // An instance addressed through its setters, as the callers do.
    static cRegistry at(qint32 root, const QString& subKey, const QString& valueName) {
        cRegistry reg;
        reg.setKey(root);
        reg.setSubKey(subKey);
        reg.setValueName(valueName);
        return reg;
    }
    static QVariant read(qint32 root, const QString& subKey, const QString& valueName,
                         const QVariant& defaultValue = QVariant()) {
        return at(root, subKey, valueName).GetValue(defaultValue);
    }
    static QStringList recentFiles(cRegistry& reg) {
        QStringList files;
        for (qint16 n = 1; n <= 5; ++n)
            files.append(reg.GetRecentFile(n));
        return files;
    }

private:
    QByteArray m_oldConfigHome;
};

TEST_F(LastPartsRegistryStoreTest, AValueWrittenByOneInstanceIsReadByAFreshOneAndFromTheFile) {
    const QString sub = QStringLiteral("Software\\Test\\Values");
    struct Case {
        const char* valueName;
        QString written;
        QVariant expected; // read back with the default "dflt"
    };
    const Case cases[] = {
        {"Name", QStringLiteral("Hallo Welt"), QStringLiteral("Hallo Welt")},
        {"Empty", QString(), QString()},
        {"Fits", QString(254, QLatin1Char('x')), QString(254, QLatin1Char('x'))},
        {"TooLong", QString(255, QLatin1Char('x')), QStringLiteral("dflt")},
        {"", QStringLiteral("the key's own value"), QStringLiteral("the key's own value")},
        {"@", QStringLiteral("not the key's own value"), QStringLiteral("not the key's own value")},
        {"a/b\\c d", QStringLiteral("a, b; #c"), QStringLiteral("a, b; #c")},
        {"Special", QStringLiteral("@at \"quoted\" é\t"), QStringLiteral("@at \"quoted\" é\t")},
    };
    {
        cRegistry writer = at(HKEY_CURRENT_USER, sub, QString());
        for (const Case& c : cases) {
            writer.setValueName(QString::fromUtf8(c.valueName));
            EXPECT_TRUE(writer.SetValue(c.written)) << c.valueName;
        }
    }
    const QString dflt = QStringLiteral("dflt");
    for (const Case& c : cases)
        EXPECT_EQ(read(HKEY_CURRENT_USER, sub, QString::fromUtf8(c.valueName), dflt), c.expected)
            << c.valueName;
    // Names and paths without regard to case; another root or path holds nothing.
    EXPECT_EQ(read(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\test\\VALUES\\"), QStringLiteral("name")),
              QStringLiteral("Hallo Welt"));
    EXPECT_EQ(read(HKEY_LOCAL_MACHINE, sub, QStringLiteral("Name"), dflt), dflt);
    EXPECT_EQ(read(HKEY_CURRENT_USER, sub + QStringLiteral("\\Below"), QStringLiteral("Name")), QString());
    EXPECT_EQ(read(HKEY_CURRENT_USER, sub, QStringLiteral("Missing")), QString());

    // The file is an INI file with a group for the key path, as any reader finds it.
    QSettings plain(cRegistry::StoreFileName(), QSettings::IniFormat);
    plain.beginGroup(QStringLiteral("HKEY_CURRENT_USER\\") + sub);
    EXPECT_EQ(plain.value(QStringLiteral("Name")).toString(), QStringLiteral("Hallo Welt"));
    plain.endGroup();

    // A later run: the file read afresh from another place.
    const QString copy = path(QStringLiteral("later"));
    ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral("/Vellacor")));
    ASSERT_TRUE(QFile::copy(cRegistry::StoreFileName(), copy + QStringLiteral("/Vellacor/registry.ini")));
    setConfigHome(copy);
    for (const Case& c : cases)
        EXPECT_EQ(read(HKEY_CURRENT_USER, sub, QString::fromUtf8(c.valueName), dflt), c.expected)
            << c.valueName;

    // A change made to the file by hand is read too.
    {
        QFile f(cRegistry::StoreFileName());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\n[HKEY_CURRENT_USER%5CSoftware%5CBy%20Hand]\nValue=edited\n");
    }
    EXPECT_EQ(read(HKEY_CURRENT_USER, QStringLiteral("Software\\By Hand"), QStringLiteral("Value")),
              QStringLiteral("edited"));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(LastPartsRegistryStoreTest, AWrittenValueWinsOverTheSystemsAnswer) {
    LocaleEnv env("fr_FR.UTF-8");
    const QString international = QStringLiteral("Control Panel\\International");
    EXPECT_EQ(read(HKEY_CURRENT_USER, international, QStringLiteral("Locale")), QStringLiteral("0000100C"));
    EXPECT_TRUE(
        at(HKEY_CURRENT_USER, international, QStringLiteral("Locale")).SetValue(QStringLiteral("00000810")));
    EXPECT_EQ(read(HKEY_CURRENT_USER, international, QStringLiteral("Locale")), QStringLiteral("00000810"));
    EXPECT_EQ(cRegistry::ReadText(HKEY_CURRENT_USER, international, QStringLiteral("locale")),
              QStringLiteral("00000810"));
    // The same path and name under another root is still the system's.
    cRegistry::SetTestValue(HKEY_LOCAL_MACHINE, international, QStringLiteral("Locale"),
                            QStringLiteral("system"));
    EXPECT_EQ(read(HKEY_LOCAL_MACHINE, international, QStringLiteral("Locale")), QStringLiteral("system"));

    // A written browser command is the one the program starts pages with.
    EXPECT_TRUE(at(HKEY_CLASSES_ROOT, QStringLiteral(".htm\\shell\\open\\command"), QString())
                    .SetValue(QStringLiteral("mybrowser --page \"%1\"")));
    QString url = QStringLiteral("https://x.example.org/a");
    EXPECT_EQ(Vellacor_lib::GetBrowserCommand(url),
              QStringLiteral("mybrowser --page \"https://x.example.org/a\""));
}

TEST_F(LastPartsRegistryStoreTest, TheRecentFileListSurvivesANewInstanceInItsOrder) {
    {
        cRegistry reg;
        reg.setValueName(QStringLiteral("Name"));
        EXPECT_TRUE(reg.InitRecentFile());
        for (const char* file : {"a.db", "b.db", "c.db"})
            EXPECT_TRUE(reg.SetRecentFile(QString::fromUtf8(file)));
        EXPECT_TRUE(reg.SetRecentFile(QStringLiteral("a.db"))); // the third entry moves to the head
        EXPECT_EQ(recentFiles(reg), (QStringList{"a.db", "c.db", "b.db", "", ""}));
        EXPECT_TRUE(reg.SetRecentFile(QStringLiteral("d.db")));
        EXPECT_TRUE(reg.SetRecentFile(QStringLiteral("e.db"))); // the fifth name pushes the oldest out
        EXPECT_EQ(recentFiles(reg), (QStringList{"e.db", "d.db", "a.db", "c.db", ""}));
        EXPECT_EQ(reg.SubKey(), kProgramKey);
        EXPECT_EQ(reg.ValueName(), QStringLiteral("Name"));
    }
    cRegistry fresh;
    EXPECT_EQ(recentFiles(fresh), (QStringList{"", "", "", "", ""})); // nothing before InitRecentFile
    EXPECT_TRUE(fresh.InitRecentFile());
    EXPECT_EQ(recentFiles(fresh), (QStringList{"e.db", "d.db", "a.db", "c.db", ""}));
    // Kept below the program's key, the most recent first.
    EXPECT_EQ(read(HKEY_CURRENT_USER, kProgramKey + QStringLiteral("\\RecentFiles"),
                   QStringLiteral("RecentFiles0")),
              QStringLiteral("e.db"));
    EXPECT_EQ(read(HKEY_CURRENT_USER, kProgramKey + QStringLiteral("\\RecentFiles"),
                   QStringLiteral("RecentFiles3")),
              QStringLiteral("c.db"));

    // A shorter limit reads only as many; letter case makes another name.
    QVariant two = 2;
    cRegistry shorter;
    shorter.MaxRecentFile(two);
    EXPECT_TRUE(shorter.InitRecentFile());
    EXPECT_EQ(recentFiles(shorter), (QStringList{"e.db", "d.db", "", "", ""}));
    EXPECT_TRUE(shorter.SetRecentFile(QStringLiteral("D.db")));
    EXPECT_EQ(recentFiles(shorter), (QStringList{"D.db", "e.db", "", "", ""}));
}

TEST_F(LastPartsRegistryStoreTest, KeysAreOpenedOrCreatedAsTheSettersSay) {
    {
        cRegistry reg;
        reg.setKey(0);
        EXPECT_EQ(reg.Key(), HKEY_CURRENT_USER);
        reg.setSubKey(QString()); // taken at once, the store untouched
        EXPECT_EQ(reg.SubKey(), QString());
        EXPECT_FALSE(QFile::exists(cRegistry::StoreFileName()));
        reg.setSubKey(QStringLiteral("Control Panel\\International")); // exists: nothing is created
        EXPECT_EQ(reg.SubKey(), QStringLiteral("Control Panel\\International"));
        EXPECT_FALSE(QFile::exists(cRegistry::StoreFileName()));
    }
    {
        // The program's key does not exist under HKEY_LOCAL_MACHINE: the key with the root's number is
        // created under the previous root, and the root taken.
        cRegistry reg;
        reg.setKey(HKEY_LOCAL_MACHINE);
        EXPECT_EQ(reg.Key(), HKEY_LOCAL_MACHINE);
        EXPECT_EQ(storeGroups(), QStringList{"HKEY_CURRENT_USER\\SOFTWARE\\Halvoren\\Vellacor-2147483646"});
        // A path that does not exist: the old path followed directly by the new one is created.
        reg.setSubKey(QStringLiteral("Software\\Test"));
        EXPECT_EQ(reg.SubKey(), QStringLiteral("Software\\Test"));
        EXPECT_TRUE(storeGroups().contains(
            QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvoren\\VellacorSoftware\\Test")));
        EXPECT_TRUE(reg.SetValue(QStringLiteral("v")));
    }
    // Keys that now exist are opened, whatever their letter case: nothing more is created.
    const QStringList groups = storeGroups();
    cRegistry reg;
    reg.setKey(HKEY_LOCAL_MACHINE);
    reg.setSubKey(QStringLiteral("software\\TEST"));
    reg.setSubKey(QStringLiteral("SOFTWARE")); // a key above a created one
    EXPECT_EQ(reg.SubKey(), QStringLiteral("SOFTWARE"));
    EXPECT_EQ(storeGroups(), groups);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(LastPartsRegistryStoreTest, AnUnwritableStoreGivesFalseAndLosesNothing) {
    const QString sub = QStringLiteral("Software\\Test");
    {
        cRegistry reg = at(HKEY_CURRENT_USER, sub, QStringLiteral("Kept"));
        ASSERT_TRUE(reg.SetValue(QStringLiteral("1")));
        ASSERT_TRUE(reg.InitRecentFile());
        ASSERT_TRUE(reg.SetRecentFile(QStringLiteral("a.db")));
        ASSERT_TRUE(reg.SetRecentFile(QStringLiteral("b.db")));
    }
    const QByteArray before = storeBytes();
    {
        UnwritableFolder folder(storeFolder());
        if (folder.writable())
            GTEST_SKIP() << "this file system lets the test's user write into any folder";
        cRegistry reg = at(HKEY_CURRENT_USER, sub, QStringLiteral("Kept"));
        EXPECT_FALSE(reg.SetValue(QStringLiteral("2")));
        EXPECT_EQ(reg.GetValue(), QStringLiteral("1")); // not what could not be written
        reg.setValueName(QStringLiteral("New"));
        EXPECT_FALSE(reg.SetValue(QStringLiteral("x")));
        EXPECT_EQ(reg.GetValue(QStringLiteral("dflt")), QStringLiteral("dflt"));
        // The list is updated, but not saved: the answer says so.
        ASSERT_TRUE(reg.InitRecentFile());
        EXPECT_FALSE(reg.SetRecentFile(QStringLiteral("c.db")));
        EXPECT_EQ(reg.GetRecentFile(1), QStringLiteral("c.db"));
        // No key can be created: the setters leave their members as they are.
        reg.setSubKey(QStringLiteral("Software\\Elsewhere"));
        EXPECT_EQ(reg.SubKey(), sub);
        cRegistry fresh;
        fresh.setKey(HKEY_LOCAL_MACHINE);
        EXPECT_EQ(fresh.Key(), HKEY_CURRENT_USER);

        cRegistry other = at(HKEY_CURRENT_USER, sub, QStringLiteral("Kept"));
        EXPECT_EQ(other.GetValue(), QStringLiteral("1"));
        EXPECT_EQ(other.SubKey(), sub);
        EXPECT_EQ(read(HKEY_CURRENT_USER, sub, QStringLiteral("New")), QString());
        ASSERT_TRUE(other.InitRecentFile());
        EXPECT_EQ(recentFiles(other), (QStringList{"b.db", "a.db", "", "", ""}));
        EXPECT_EQ(storeBytes(), before);
    }
    EXPECT_EQ(storeBytes(), before);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty()); // a store that cannot be written is no error
    // Writable again: the next write keeps what was there.
    cRegistry reg = at(HKEY_CURRENT_USER, sub, QStringLiteral("Later"));
    EXPECT_TRUE(reg.SetValue(QStringLiteral("3")));
    EXPECT_EQ(read(HKEY_CURRENT_USER, sub, QStringLiteral("Kept")), QStringLiteral("1"));
    EXPECT_EQ(read(HKEY_CURRENT_USER, sub, QStringLiteral("New")), QString());
    cRegistry list = at(HKEY_CURRENT_USER, sub, QString());
    ASSERT_TRUE(list.InitRecentFile());
    EXPECT_EQ(recentFiles(list), (QStringList{"b.db", "a.db", "", "", ""}));
}

TEST_F(LastPartsRegistryStoreTest, AStoreWhoseFolderCannotBeMadeGivesFalse) {
    // A file stands where the store's folder would be.
    const QString config = path(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    writeBytes(QStringLiteral("config/Vellacor"), "not a folder");
    cRegistry reg;
    reg.setSubKey(QStringLiteral("Software\\Test"));
    EXPECT_EQ(reg.SubKey(), QStringLiteral("SOFTWARE\\Halvoren\\Vellacor")); // the key could not be created
    EXPECT_FALSE(reg.SetValue(QStringLiteral("x")));
    EXPECT_EQ(reg.GetValue(QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_TRUE(reg.InitRecentFile());
    EXPECT_FALSE(reg.SetRecentFile(QStringLiteral("a.db")));
    EXPECT_EQ(readBytes(QStringLiteral("config/Vellacor")), QByteArray("not a folder"));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(LastPartsRegistryStoreTest, AStoreThatCannotBeReadIsReportedAndNotWrittenOver) {
    // A folder stands where the store's file would be.
    writeBytes(QStringLiteral("config/Vellacor/registry.ini/kept"), "kept");
    const QString message = QStringLiteral("ERROR # 75 : Path/File access error: ") +
                            cRegistry::StoreFileName() + QStringLiteral("\rPlease exit and try again.");
    cRegistry reg;
    reg.setValueName(QStringLiteral("Name"));
    EXPECT_EQ(reg.GetValue(QStringLiteral("dflt")), QString()); // "" after the message, not the default
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{message});
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown().front().buttons, vbOKOnly);
    MsgBoxService::clear();
    EXPECT_FALSE(reg.SetValue(QStringLiteral("new")));
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{message});
    MsgBoxService::clear();
    // Creating a key reports the same and leaves the path as it was.
    reg.setSubKey(QStringLiteral("Software\\Other"));
    EXPECT_EQ(reg.SubKey(), QStringLiteral("SOFTWARE\\Halvoren\\Vellacor"));
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{message});
    EXPECT_TRUE(QFileInfo(cRegistry::StoreFileName()).isDir());
    EXPECT_EQ(readBytes(QStringLiteral("config/Vellacor/registry.ini/kept")), QByteArray("kept"));
}

TEST_F(LastPartsRegistryStoreTest, TypeNamesAndTextBeforeColon) {
    const std::pair<qint32, const char*> types[] = {
        {0, "REG_NONE"},   {1, "REG_SZ"},       {2, "REG_EXPAND_SZ"},
        {3, "REG_BINARY"}, {4, "REG_DWORD"},    {5, "REG_DWORD_BIG_ENDIAN"},
        {6, "REG_LINK"},   {7, "REG_MULTI_SZ"}, {8, "REG_RESOURCE_LIST"},
        {9, "UNKNOWN"},    {-1, "UNKNOWN"},     {11, "UNKNOWN"},
    };
    for (const auto& [code, name] : types)
        EXPECT_EQ(cRegistry::GetTypeName(code), QString::fromLatin1(name)) << code;
    const std::pair<const char*, const char*> texts[] = {
        {"C:\\Programme", "C"}, {"a:b:c", "a"}, {":x", ""}, {"", ""}, {"no colon", "no colon"},
    };
    for (const auto& [text, before] : texts)
        EXPECT_EQ(cRegistry::TextBeforeColon(QString::fromUtf8(text)), QString::fromUtf8(before)) << text;
}
