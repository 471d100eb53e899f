#pragma once
// Text values of the platform's settings store, addressed as root key, key path and value name. Linux has no
// such store, so two sources stand in for it. Everything written through the class (values and created keys)
// goes into a per-user file in the user's configuration folder (StoreFileName: INI form, one group per key
// path). The questions the program asks of the system are answered from the system itself: the user's
// locale, the OS version, the program that opens web pages and a system-information program. A written value
// wins over the system's answer for the same root, path and name. A store file that cannot be read (a folder
// in its place) is reported once per run when it is read, and the system still answers its questions.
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

    // The list of recently used files, kept below the current key in "RecentFiles" (values RecentFiles0 …,
    // index 0 the most recent). Reads the list; entries end at the first empty or missing value.
    bool InitRecentFile();
    // n > 0 keeps n entries (1 switches adding off, as 0 does); a negative n is ignored and set to 0.
    void MaxRecentFile(QVariant& count);
    // Entry number (1-based), or "".
    QString GetRecentFile(qint16 number) const;
    // Puts the file at the head of the list and saves the list; false when it could not be saved.
    bool SetRecentFile(const QString& fileName);

    // The value's text; a missing value, or one of 255 characters or more, gives the default (or ""). A store
    // that cannot be read gives the system's answer, else "" (the store is reported once per run).
    QVariant GetValue(const QVariant& defaultValue = QVariant()) const;
    // The root key. Choosing a root under which the current path does not exist creates the path followed
    // by the root's number under the previous root; 0 is ignored.
    qint32 Key() const { return m_key; }
    void setKey(qint32 key);
    // Stores the text under the value's name, creating the key where needed; false when it cannot be stored.
    bool SetValue(const QString& value);
    // The key path below the root ("\"-separated, compared without regard to case). Choosing a path that
    // does not exist creates the old path followed directly by the new one; when that fails, nothing changes.
    QString SubKey() const { return m_subKey; }
    void setSubKey(const QString& subKey);
    // The value's name; "" addresses the key's default value.
    QString ValueName() const { return m_valueName; }
    void setValueName(const QString& valueName) { m_valueName = valueName; }

    // The name of a value type code ("REG_SZ" for 1 …, "UNKNOWN" outside 0 to 8). No caller in the program.
    static QString GetTypeName(qint32 typeCode);
    // The text before its first ":"; a text without one comes back whole. No caller in the program.
    static QString TextBeforeColon(const QString& text);

    // The per-user file that holds what was written.
    static QString StoreFileName();
    // The text of one value as GetValue gives it without a default: "" when the value is missing. Reads
    // only: the key is addressed directly, so no key is created.
    static QString ReadText(qint32 root, const QString& subKey, const QString& valueName);

    // Tests: a value that the system answers with instead of its own (nullopt: the value is missing).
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
    qsizetype FindRecentFile(const QString& fileName) const;
    void MoveRecentFile(const QString& fileName, qsizetype index);
    bool CreateKey(const QString& name);
    bool SaveRecentFiles();
    void AddRecentFile(const QString& fileName);

    // The written value, else the system's answer; throws when the store cannot be read.
    std::optional<QString> lookUp() const;
    // The system's (or a test's) answer for the current root, path and name, without the store.
    std::optional<QString> systemAnswer() const;

    qint32 m_key = HKEY_CURRENT_USER;
    QString m_subKey;
    QString m_valueName = QStringLiteral("Standard");
    QString m_productName;
    // What the last key creation found: 1 created, 2 opened an existing key.
    qint32 m_disposition = 0;
    QStringList m_recentFiles;
    qint16 m_recentLimit = 3;
};
