#include "core/cRegistry.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

// A value of 255 characters or more does not fit the reading buffer and counts as missing.
constexpr qsizetype kMaxValueChars = 254;

QString normalisedPath(QString path) {
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    return path.toLower();
}

QString valueKey(qint32 root, const QString& subKey, const QString& valueName) {
    return QString::number(root) + QLatin1Char('|') + normalisedPath(subKey) + QLatin1Char('|') +
           valueName.toLower();
}

QHash<QString, std::optional<QString>>& testValues() {
    static QHash<QString, std::optional<QString>> values;
    return values;
}

std::optional<QString> presentOrMissing(const QString& s) {
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

// Points a registry object at the key of its recent-files list while it lives, and back afterwards.
class RecentFilesKey {
public:
    explicit RecentFilesKey(cRegistry& reg)
        : m_reg(reg), m_subKey(reg.SubKey()), m_valueName(reg.ValueName()) {
        reg.setSubKey(m_subKey + QStringLiteral("\\RecentFiles"));
    }
    ~RecentFilesKey() {
        m_reg.setSubKey(m_subKey);
        m_reg.setValueName(m_valueName);
    }
    RecentFilesKey(const RecentFilesKey&) = delete;
    RecentFilesKey& operator=(const RecentFilesKey&) = delete;

    // Addresses the list's entry at index (0 the most recent).
    void select(qsizetype index) {
        m_reg.setValueName(QStringLiteral("RecentFiles") + QString::number(index));
    }

private:
    cRegistry& m_reg;
    const QString m_subKey;
    const QString m_valueName;
};

} // namespace

cRegistry::cRegistry() {
    m_productName = QCoreApplication::applicationName();
    if (m_productName.isEmpty())
        m_productName = QStringLiteral("Vellacor");
    m_subKey = QStringLiteral("SOFTWARE\\Halvoren\\") + m_productName;
}

void cRegistry::setKey(qint32 key) {
    if (key != 0)
        m_key = key;
}

void cRegistry::setSubKey(const QString& subKey) {
    m_subKey = subKey;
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
    const auto& tests = testValues();
    const auto it = tests.constFind(valueKey(m_key, m_subKey, m_valueName));
    if (it != tests.constEnd())
        return *it;
    const QString path = normalisedPath(m_subKey);
    const QString name = m_valueName.toLower();
    if (m_key == HKEY_CURRENT_USER && path == QLatin1String("control panel\\international") &&
        name == QLatin1String("locale"))
        return UserLocaleId();
    if (m_key == HKEY_LOCAL_MACHINE &&
        path == QLatin1String("software\\microsoft\\windows nt\\currentversion") &&
        name == QLatin1String("currentversion"))
        return presentOrMissing(OsVersionText());
    if (m_key == HKEY_CLASSES_ROOT && path == QLatin1String(".htm\\shell\\open\\command") && name.isEmpty())
        return presentOrMissing(BrowserCommandTemplate());
    if (m_key == HKEY_LOCAL_MACHINE && path == QLatin1String("software\\microsoft\\shared tools\\msinfo") &&
        name == QLatin1String("path"))
        return presentOrMissing(SystemInfoProgram());
    return std::nullopt;
}

QVariant cRegistry::GetValue(const QVariant& defaultValue) const {
    const std::optional<QString> value = lookUp();
    if (value && value->size() <= kMaxValueChars)
        return *value;
    return defaultValue.isValid() ? defaultValue : QVariant(QString());
}

bool cRegistry::SetValue(const QString&) {
    return false;
}

QString cRegistry::ReadText(qint32 root, const QString& subKey, const QString& valueName) {
    cRegistry reg;
    reg.setKey(root);
    reg.setSubKey(subKey);
    reg.setValueName(valueName);
    return reg.GetValue().toString();
}

void cRegistry::SetTestValue(qint32 root, const QString& subKey, const QString& valueName,
                             const std::optional<QString>& value) {
    testValues().insert(valueKey(root, subKey, valueName), value);
}

void cRegistry::ClearTestValues() {
    testValues().clear();
}

bool cRegistry::InitRecentFile() {
    RecentFilesKey key(*this);
    m_recentFiles.clear();
    for (int i = 0; i <= m_recentLimit; ++i) {
        key.select(i);
        const QString entry = GetValue().toString();
        if (entry.isEmpty())
            break;
        m_recentFiles.append(entry);
    }
    return true;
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
    const qsizetype index = findRecentFile(fileName);
    if (index < 0)
        addRecentFile(fileName);
    else
        moveRecentFile(fileName, index);
    saveRecentFiles();
    return true;
}

qsizetype cRegistry::findRecentFile(const QString& fileName) const {
    return m_recentFiles.indexOf(fileName);
}

void cRegistry::moveRecentFile(const QString& fileName, qsizetype index) {
    if (index <= 0)
        return;
    m_recentFiles.removeAt(index);
    m_recentFiles.prepend(fileName);
}

void cRegistry::addRecentFile(const QString& fileName) {
    if (m_recentLimit == 0)
        return;
    if (m_recentFiles.size() >= m_recentLimit + 1)
        m_recentFiles.resize(m_recentLimit);
    m_recentFiles.prepend(fileName);
}

void cRegistry::saveRecentFiles() {
    RecentFilesKey key(*this);
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        key.select(i);
        SetValue(m_recentFiles.at(i));
    }
}
