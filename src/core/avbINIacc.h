#pragma once
// The program's settings file: an INI file of sections and keys. Section and key names are compared without
// regard to case, blanks around names and values do not count, a value in matching quotes loses them, and a
// missing file, section or key gives the default. A write changes only the line of its key (or adds it) and
// keeps every other byte of the file. The file is UTF-8; a file that is not valid UTF-8 is read and extended
// as windows-1252. A file is read and decoded once and kept; it is read again only when it has changed
// on disk (size, time or file), and the object's own writes keep the kept copy up to date.
#include <QDateTime>
#include <QString>
#include <QStringList>

class avbINIacc {
public:
    avbINIacc();

    // The full path for a file name in a path mode (see UsePfad).
    QString GetPfadName(const QString& name, qint16 mode) const;
    // Where FileName looks for the file: 0 the program folder, 1 the user's settings folder, 2 the program
    // folder when it lies on a fixed local disk, else the temporary folder (with a copy of the program
    // folder's file), 3 the same with the user's settings folder. Values outside 0 to 3 are stored as 2.
    qint16 UsePfad() const { return m_usePfad; }
    void setUsePfad(qint16 mode);

    void ClearAbschnitt(const QString& section);
    void ClearSchlüssel(const QString& section, const QString& key);

    QString PfadName() const { return m_path; }
    void FileName(const QString& name);

    // The system's configuration folder ("/etc/"), the user's settings folder and the temporary folder, each
    // with a trailing "/".
    static QString GetSystemPfad();
    static QString GetWinPfad();
    static QString GetTempPfad();

    // The section names, and the key names of one section, in file order.
    QStringList ReadAbschnitte() const;
    QStringList ReadSchlüssel(const QString& section) const;

    // The value (at most 254 characters); a value with a ";" is cut before it and trimmed.
    QString ReadString(const QString& section, const QString& key, const QString& defaultText);
    // The leading number of the value ("." as decimal point; no number gives 0); ReadInt rounds half to even.
    qint32 ReadInt(const QString& section, const QString& key, qint32 defaultValue);
    double ReadFloat(const QString& section, const QString& key, double defaultValue);
    // A value in the form "MM/dd/yyyy HH:mm:ss" (any separators); anything unreadable gives 30 Dec 1899
    // 00:00.
    QDateTime ReadDate(const QString& section, const QString& key, const QDateTime& defaultValue);

    void WriteString(const QString& section, const QString& key, const QString& value);
    // Numbers as text with a leading blank when not negative (" 5"); dates in the form ReadDate reads.
    void WriteInt(const QString& section, const QString& key, qint32 value);
    void WriteFloat(const QString& section, const QString& key, double value);
    void WriteDate(const QString& section, const QString& key, const QDateTime& value);

    // True when the folder of the path lies on a fixed, writable local disk (not removable, not a network or
    // optical file system).
    static bool IsHDfix(const QString& path);
    // Splits a path into folder (with its trailing separator), name and extension; "/" and "\" both separate.
    static void FileNameSplit(const QString& path, QString* folder, QString* name, QString& extension);
    // True when the file exists and is not empty.
    static bool IsFileDa(const QString& file);

    // The text form of a number in the files: a leading blank for zero and positive numbers, "." as decimal
    // point.
    static QString NumberText(double value);
    // The date form of the files, with the user's date and time separators.
    static QString DateText(const QDateTime& value);
    // The number of characters of the last read.
    qint32 LastLength() const { return m_lastLength; }
    // How often a settings file has been read and decoded from disk in this process.
    static qint64 FileReads();

private:
    // The raw value as the file gives it, cut to the 254 characters of the value buffer.
    QString readRaw(const QString& section, const QString& key, const QString& defaultText);

    QString m_path;
    qint16 m_usePfad = 0;
    qint32 m_lastLength = 0;
};

// The program's one INI file object ("Vellacor.INI" in the program folder), created on first use.
avbINIacc& IniFile();
// Drops the object and every kept file, so that the next use creates it again for the program folder of that
// moment and reads the file anew (tests).
void ResetIniFile();
