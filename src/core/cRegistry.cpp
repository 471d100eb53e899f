#include "core/cRegistry.h"

#include "core/Seams.h"
#include "core/VbError.h"
#include "core/cLogFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <iterator>

namespace {

// A value of 255 characters or more does not fit the reading buffer and counts as missing.
constexpr qsizetype kMaxValueChars = 254;

constexpr qint32 kCreatedNewKey = 1;
constexpr qint32 kOpenedExistingKey = 2;

// The store's entry for a key's default value (value name ""). A key created without values holds it unset,
// which keeps the key's group in the file.
const QString kDefaultValueEntry = QStringLiteral("@");

// The keys that the system's answers live in; they and the keys above them always exist.
struct SystemKey {
    qint32 root;
    const char* path;
};
constexpr SystemKey kSystemKeys[] = {
    {HKEY_CURRENT_USER, "Control Panel\\International"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"},
    {HKEY_CLASSES_ROOT, ".htm\\shell\\open\\command"},
};

struct TestValue {
    qint32 root;
    QString path;
    QString name;
    std::optional<QString> value;
};

QList<TestValue>& testValues() {
    static QList<TestValue> values;
    return values;
}

// A key path as the store keeps it: "\"-separated ("/" counts as "\"), without empty parts.
QString cleanPath(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

bool samePath(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when path is keyPath itself or a key above it.
bool isAtOrAbove(const QString& path, const QString& keyPath) {
    return samePath(path, keyPath) || keyPath.startsWith(path + QLatin1Char('\\'), Qt::CaseInsensitive);
}

// The name of a predefined root key, "" for any other handle.
QString rootName(qint32 root) {
    switch (quint32(root)) {
    case 0x80000000u:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case 0x80000001u:
        return QStringLiteral("HKEY_CURRENT_USER");
    case 0x80000002u:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case 0x80000003u:
        return QStringLiteral("HKEY_USERS");
    case 0x80000004u:
        return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case 0x80000005u:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    case 0x80000006u:
        return QStringLiteral("HKEY_DYN_DATA");
    default:
        return QString();
    }
}

// The store's group of a key: the root's name and the key's path.
QString groupName(const QString& root, const QString& path) {
    return path.isEmpty() ? root : root + QLatin1Char('\\') + path;
}

// A value's entry name in its group: "@" for the default value, any other name percent-encoded, so that
// separators and a leading "@" cannot clash.
QString entryName(const QString& valueName) {
    return valueName.isEmpty() ? kDefaultValueEntry : QString::fromLatin1(QUrl::toPercentEncoding(valueName));
}

QString valueNameOf(const QString& entry) {
    return entry == kDefaultValueEntry ? QString() : QUrl::fromPercentEncoding(entry.toLatin1());
}

// The error of a store file that exists but cannot be read.
class UnreadableStore : public VbError {
public:
    using VbError::VbError;
};

// A store file that exists but cannot be read (a folder in its place, no permission) is an error: nothing is
// written over it. The file itself is looked at: the settings' status also reports failed writes.
void requireReadable(const QSettings& store) {
    const QFileInfo file(store.fileName());
    if (file.exists() && (!file.isFile() || !file.isReadable()))
        throw UnreadableStore(VbErr::PathFileAccess,
                              VbErrorText(VbErr::PathFileAccess) + QStringLiteral(": ") + store.fileName());
}

// The group's name as the store spells it, or "" when the store has no such group.
QString findGroup(const QSettings& store, const QString& group) {
    for (const QString& g : store.childGroups())
        if (samePath(g, group))
            return g;
    return QString();
}

// The entry of a value in the store's current group as the store spells it, or "".
QString findEntry(const QSettings& store, const QString& valueName) {
    for (const QString& entry : store.childKeys())
        if (valueNameOf(entry).compare(valueName, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

// True when the store holds the key or a key below it.
bool storeHoldsKey(const QString& group) {
    const QSettings store(cRegistry::StoreFileName(), QSettings::IniFormat);
    for (const QString& g : store.childGroups())
        if (isAtOrAbove(group, g))
            return true;
    return false;
}

// Opening a key: the root itself, a key of the system's answers, of the tests' values or of the store.
bool keyExists(qint32 root, const QString& subKey) {
    const QString rootText = rootName(root);
    if (rootText.isEmpty())
        return false;
    const QString path = cleanPath(subKey);
    if (path.isEmpty())
        return true;
    for (const SystemKey& key : kSystemKeys)
        if (key.root == root && isAtOrAbove(path, QString::fromLatin1(key.path)))
            return true;
    for (const TestValue& t : testValues())
        if (t.root == root && t.value && isAtOrAbove(path, t.path))
            return true;
    return storeHoldsKey(groupName(rootText, path));
}

// The written value's text, or nullopt when nothing was written under root, path and name.
std::optional<QString> storedValue(qint32 root, const QString& subKey, const QString& valueName) {
    const QString rootText = rootName(root);
    if (rootText.isEmpty())
        return std::nullopt;
    QSettings store(cRegistry::StoreFileName(), QSettings::IniFormat);
    requireReadable(store);
    const QString group = findGroup(store, groupName(rootText, cleanPath(subKey)));
    if (group.isEmpty())
        return std::nullopt;
    store.beginGroup(group);
    const QString entry = findEntry(store, valueName);
    const QVariant value = entry.isEmpty() ? QVariant() : store.value(entry);
    if (!value.isValid())
        return std::nullopt;
    // A hand-edited line with unquoted commas reads as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// Whether the store's file can be saved: it is written anew beside the old one and then takes its place.
bool storeIsWritable(const QString& fileName) {
    const QFileInfo file(fileName);
    if (!QDir().mkpath(file.absolutePath()))
        return false;
    if (file.exists() && !file.isWritable())
        return false;
    QTemporaryFile probe(file.absolutePath() + QStringLiteral("/.registry-XXXXXX"));
    return probe.open();
}

// Writes one entry of a group (the group and entry as the store already spells them, if it does). A store
// that cannot be saved is not touched, as the settings keep unsaved entries in memory for every later reader;
// should saving fail all the same, the entry is taken back there too.
bool storeEntry(const QString& group, const QString& valueName, const QVariant& value) {
    const QString fileName = cRegistry::StoreFileName();
    {
        const QSettings current(fileName, QSettings::IniFormat);
        requireReadable(current);
    }
    if (!storeIsWritable(fileName))
        return false;
    QSettings store(fileName, QSettings::IniFormat);
    const QString existingGroup = findGroup(store, group);
    store.beginGroup(existingGroup.isEmpty() ? group : existingGroup);
    QString entry = findEntry(store, valueName);
    const bool existed = !entry.isEmpty();
    if (!existed)
        entry = entryName(valueName);
    const QVariant before = existed ? store.value(entry) : QVariant();
    store.setValue(entry, value);
    store.sync();
    if (store.status() == QSettings::NoError)
        return true;
    if (existed)
        store.setValue(entry, before);
    else
        store.remove(entry);
    return false;
}

// "ERROR # 75 : Path/File access error …" and the advice, with an OK button.
void showUnexpectedError(const std::exception& e) {
    const auto* vb = dynamic_cast<const VbError*>(&e);
    const int number = vb ? vb->number() : 0;
    const QString description = vb ? vb->description() : QString::fromLocal8Bit(e.what());
    MsgBox(QStringLiteral("ERROR #") + (number >= 0 ? QStringLiteral(" ") : QString()) +
               QString::number(number) + QStringLiteral(" : ") + description + QLatin1Char('\r') +
               QStringLiteral("Please exit and try again."),
           vbOKOnly);
}

// A store that cannot be read is told once per run (for each store file): the message at the first read
// that finds it, the log line at the first such read once the log has begun (the start reads the OS version
// before it begins the log).
void reportUnreadableStore(const UnreadableStore& e) {
    static QString shownFor;
    static QString loggedFor;
    const QString store = cRegistry::StoreFileName();
    if (loggedFor != store && !LogFile().Name.isEmpty()) {
        loggedFor = store;
        LogWrite(QStringLiteral("cRegistry: GetValue"), e);
    }
    if (shownFor != store) {
        shownFor = store;
        showUnexpectedError(e);
    }
}

std::optional<QString> presentOrMissing(const QString& s) {
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

QString recentFileValueName(qsizetype index) {
    return QStringLiteral("RecentFiles") + QString::number(index);
}

} // namespace

cRegistry::cRegistry() {
    m_productName = QCoreApplication::applicationName();
    if (m_productName.isEmpty())
        m_productName = QStringLiteral("Vellacor");
    m_subKey = QStringLiteral("SOFTWARE\\Halvoren\\") + m_productName;
}

QString cRegistry::StoreFileName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    QString product = QCoreApplication::applicationName();
    if (product.isEmpty())
        product = QStringLiteral("Vellacor");
    return folder + QLatin1Char('/') + product + QStringLiteral("/registry.ini");
}

void cRegistry::setKey(qint32 key) {
    if (key == 0)
        return;
    if (keyExists(key, m_subKey)) {
        m_key = key;
        return;
    }
    // The handle's number as signed decimal text: HKEY_LOCAL_MACHINE gives "-2147483646".
    if (CreateKey(QString::number(key)))
        m_key = key;
}

void cRegistry::setSubKey(const QString& subKey) {
    if (subKey.isEmpty() || keyExists(m_key, subKey)) {
        m_subKey = subKey;
        return;
    }
    if (CreateKey(subKey))
        m_subKey = subKey;
}

bool cRegistry::CreateKey(const QString& name) {
    try {
        const QString rootText = rootName(m_key);
        if (rootText.isEmpty())
            return false;
        // The current path and the name joined as they stand, without a separator.
        const QString path = cleanPath(m_subKey + name);
        if (keyExists(m_key, path)) {
            m_disposition = kOpenedExistingKey;
            return true;
        }
        if (!storeEntry(groupName(rootText, path), QString(), QVariant()))
            return false;
        m_disposition = kCreatedNewKey;
        return true;
    } catch (const std::exception& e) {
        showUnexpectedError(e);
        return false;
    }
}

QString cRegistry::UserLanguage(const char* categoryVariable) {
    QString name = qEnvironmentVariable("LC_ALL");
    if (name.isEmpty())
        name = qEnvironmentVariable(categoryVariable);
    if (name.isEmpty())
        name = qEnvironmentVariable("LANG");
    if (name.isEmpty())
        return QLocale::languageToCode(QLocale::system().language());
    // "fr_CH.UTF-8@euro": the codeset and modifier do not count.
    name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QLocale locale(name);
    return locale.language() == QLocale::C ? QStringLiteral("C") : QLocale::languageToCode(locale.language());
}

QString cRegistry::UserLocaleId() {
    const QString language = UserLanguage("LC_NUMERIC");
    if (language == QLatin1String("de"))
        return QStringLiteral("00000807");
    if (language == QLatin1String("fr"))
        return QStringLiteral("0000100C");
    if (language == QLatin1String("it"))
        return QStringLiteral("00000810");
    // Every other language answers as English, which the program treats as "none of its languages".
    return QStringLiteral("00000409");
}

QString cRegistry::OsVersionText() {
    return QSysInfo::prettyProductName();
}

QString cRegistry::BrowserCommandTemplate() {
    // The program's own browser setting comes first: a command template for the user the program runs as
    // (scripts/run.sh sets one when it runs as root, where the browsers refuse to start without a flag).
    const QString own = qEnvironmentVariable("VELLACOR_BROWSER").trimmed();
    if (!own.isEmpty())
        return own;
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return QString();
    return QStringLiteral("xdg-open \"%1\"");
}

QString cRegistry::SystemInfoProgram() {
    for (const QString& name :
         {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

std::optional<QString> cRegistry::lookUp() const {
    if (std::optional<QString> written = storedValue(m_key, m_subKey, m_valueName))
        return written;
    return systemAnswer();
}

std::optional<QString> cRegistry::systemAnswer() const {
    const QString path = cleanPath(m_subKey);
    for (const TestValue& t : testValues())
        if (t.root == m_key && samePath(t.path, path) &&
            t.name.compare(m_valueName, Qt::CaseInsensitive) == 0)
            return t.value;
    const QString lowerPath = path.toLower();
    const QString name = m_valueName.toLower();
    if (m_key == HKEY_CURRENT_USER && lowerPath == QLatin1String("control panel\\international") &&
        name == QLatin1String("locale"))
        return UserLocaleId();
    if (m_key == HKEY_LOCAL_MACHINE &&
        lowerPath == QLatin1String("software\\microsoft\\windows nt\\currentversion") &&
        name == QLatin1String("currentversion"))
        return presentOrMissing(OsVersionText());
    if (m_key == HKEY_CLASSES_ROOT && lowerPath == QLatin1String(".htm\\shell\\open\\command") &&
        name.isEmpty())
        return presentOrMissing(BrowserCommandTemplate());
    if (m_key == HKEY_LOCAL_MACHINE &&
        lowerPath == QLatin1String("software\\microsoft\\shared tools\\msinfo") &&
        name == QLatin1String("path"))
        return presentOrMissing(SystemInfoProgram());
    return std::nullopt;
}

QVariant cRegistry::GetValue(const QVariant& defaultValue) const {
    try {
        std::optional<QString> value;
        try {
            value = lookUp();
        } catch (const UnreadableStore& e) {
            // The system answers its questions as without a store; a value that only the store can hold
            // reads as "", as after any failed read.
            reportUnreadableStore(e);
            value = systemAnswer();
            if (!value)
                return QString();
        }
        if (value && value->size() <= kMaxValueChars)
            return *value;
        return defaultValue.isValid() ? defaultValue : QVariant(QString());
    } catch (const std::exception& e) {
        showUnexpectedError(e);
        return QString();
    }
}

bool cRegistry::SetValue(const QString& value) {
    try {
        const QString rootText = rootName(m_key);
        if (rootText.isEmpty())
            return false;
        return storeEntry(groupName(rootText, cleanPath(m_subKey)), m_valueName, value);
    } catch (const std::exception& e) {
        showUnexpectedError(e);
        return false;
    }
}

QString cRegistry::ReadText(qint32 root, const QString& subKey, const QString& valueName) {
    cRegistry reg;
    reg.m_key = root;
    reg.m_subKey = subKey;
    reg.m_valueName = valueName;
    return reg.GetValue().toString();
}

void cRegistry::SetTestValue(qint32 root, const QString& subKey, const QString& valueName,
                             const std::optional<QString>& value) {
    const QString path = cleanPath(subKey);
    for (TestValue& t : testValues())
        if (t.root == root && samePath(t.path, path) && t.name.compare(valueName, Qt::CaseInsensitive) == 0) {
            t.value = value;
            return;
        }
    testValues().append({root, path, valueName, value});
}

void cRegistry::ClearTestValues() {
    testValues().clear();
}

QString cRegistry::GetTypeName(qint32 typeCode) {
    static const char* const names[] = {
        "REG_NONE", "REG_SZ",       "REG_EXPAND_SZ",     "REG_BINARY", "REG_DWORD", "REG_DWORD_BIG_ENDIAN",
        "REG_LINK", "REG_MULTI_SZ", "REG_RESOURCE_LIST",
    };
    if (typeCode < 0 || typeCode >= qint32(std::size(names)))
        return QStringLiteral("UNKNOWN");
    return QString::fromLatin1(names[typeCode]);
}

QString cRegistry::TextBeforeColon(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon);
}

bool cRegistry::InitRecentFile() {
    try {
        const QString subKey = m_subKey;
        const QString valueName = m_valueName;
        const auto restore = qScopeGuard([&] {
            m_subKey = subKey;
            m_valueName = valueName;
        });
        // The list's key is taken as it stands, without opening or creating it.
        m_subKey = subKey + QStringLiteral("\\RecentFiles");
        m_recentFiles.clear();
        for (int i = 0; i <= m_recentLimit; ++i) {
            m_valueName = recentFileValueName(i);
            const QString entry = GetValue().toString();
            if (entry.isEmpty())
                break;
            m_recentFiles.append(entry);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void cRegistry::MaxRecentFile(QVariant& count) {
    const int n = count.toInt();
    if (n < 0) {
        count = 0;
        return;
    }
    m_recentLimit = qint16(n == 0 ? 0 : n - 1);
    if (m_recentLimit != 0 && m_recentFiles.size() > m_recentLimit + 1)
        m_recentFiles.resize(m_recentLimit + 1);
}

QString cRegistry::GetRecentFile(qint16 number) const {
    return number >= 1 && number <= m_recentFiles.size() ? m_recentFiles.at(number - 1) : QString();
}

bool cRegistry::SetRecentFile(const QString& fileName) {
    try {
        const qsizetype index = FindRecentFile(fileName);
        if (index == -1)
            AddRecentFile(fileName);
        else
            MoveRecentFile(fileName, index);
        return SaveRecentFiles();
    } catch (const std::exception&) {
        return false;
    }
}

qsizetype cRegistry::FindRecentFile(const QString& fileName) const {
    return m_recentFiles.indexOf(fileName);
}

void cRegistry::MoveRecentFile(const QString& fileName, qsizetype index) {
    for (qsizetype i = index; i > 0; --i)
        m_recentFiles[i] = m_recentFiles.at(i - 1);
    if (index >= 0 && index < m_recentFiles.size())
        m_recentFiles[0] = fileName;
}

void cRegistry::AddRecentFile(const QString& fileName) {
    if (m_recentLimit == 0)
        return;
    if (m_recentFiles.size() >= m_recentLimit + 1)
        m_recentFiles.resize(m_recentLimit);
    m_recentFiles.prepend(fileName);
}

bool cRegistry::SaveRecentFiles() {
    const QString subKey = m_subKey;
    const QString valueName = m_valueName;
    const auto restore = qScopeGuard([&] {
        m_subKey = subKey;
        m_valueName = valueName;
    });
    m_subKey = subKey + QStringLiteral("\\RecentFiles");
    bool saved = true;
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        m_valueName = recentFileValueName(i);
        saved = SetValue(m_recentFiles.at(i)) && saved;
    }
    return saved;
}
