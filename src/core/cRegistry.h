#pragma once
// Read-only answers to the questions that the program asks of the platform's settings store, addressed as
// root key, key path and value name. Linux has no such store: the known questions are answered from the
// system (the user's locale, the OS version, the program that opens web pages, a system-information
// program); every other value is missing. Nothing is ever created or written.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

constexpr qint32 HKEY_CLASSES_ROOT = qint32(0x80000000u);
constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001u);
constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002u);
constexpr qint32 HKEY_USERS = qint32(0x80000003u);

class cRegistry {
public:
    cRegistry();

    // The root key; 0 is ignored.
    qint32 Key() const { return m_key; }
    void setKey(qint32 key);
    // The key path below the root ("\"-separated, compared without regard to case).
    QString SubKey() const { return m_subKey; }
    void setSubKey(const QString& subKey);
    // The value's name; "" addresses the key's default value.
    QString ValueName() const { return m_valueName; }
    void setValueName(const QString& valueName) { m_valueName = valueName; }

    // The value's text; a missing value, or one of 255 characters or more, gives the default (or "").
    QVariant GetValue(const QVariant& defaultValue = QVariant()) const;
    // Nothing can be written: always false.
    bool SetValue(const QString& value);
    // The text of one value as GetValue gives it without a default: "" when the value is missing.
    static QString ReadText(qint32 root, const QString& subKey, const QString& valueName);

    // The list of recently used files (index 0 the most recent), kept in memory only.
    bool InitRecentFile();
    // n > 0 keeps n entries, 0 switches adding off; a negative n is ignored and set to 0.
    void MaxRecentFile(QVariant& count);
    QString GetRecentFile(qint16 number) const;
    bool SetRecentFile(const QString& fileName);

    // Tests: a value that the answers give instead of the system's (nullopt: the value is missing).
    static void SetTestValue(qint32 root, const QString& subKey, const QString& valueName,
                             const std::optional<QString>& value);
    static void ClearTestValues();

    // The answers' sources, each usable on its own.
    // The language code ("de", "fr" …) of the user's locale for one category: LC_ALL, else the category's own
    // variable (LC_MESSAGES, LC_NUMERIC …), else LANG; without any of them the system locale's language.
    static QString UserLanguage(const char* categoryVariable);
    // The Windows locale identifier that stands for the user's regional language ("0000100C" for French …).
    static QString UserLocaleId();
    // The readable name and version of the operating system.
    static QString OsVersionText();
    // The command template that opens a web page: the environment variable VELLACOR_BROWSER when set (the
    // program's own browser setting, "%1" standing for the address), else "xdg-open "%1"", or "" when no
    // opener is installed.
    static QString BrowserCommandTemplate();
    // The full path of an installed system-information program, or "".
    static QString SystemInfoProgram();

private:
    std::optional<QString> lookUp() const;
    qsizetype findRecentFile(const QString& fileName) const;
    void moveRecentFile(const QString& fileName, qsizetype index);
    void addRecentFile(const QString& fileName);
    void saveRecentFiles();

    qint32 m_key = HKEY_CURRENT_USER;
    QString m_subKey;
    QString m_valueName = QStringLiteral("Standard");
    QString m_productName;
    QStringList m_recentFiles;
    qint16 m_recentLimit = 3;
};
