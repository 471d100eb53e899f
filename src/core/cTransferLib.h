#pragma once
// Reads and writes the text files of the program's "transfer" folder (the upload page's templates and the
// page itself) and splices text into text. No operation shows a message: failures are return values.
#include <QMap>
#include <QString>
#include <memory>

class QFile;

class cTransferLib {
public:
    cTransferLib();
    ~cTransferLib();

    bool FileClose(qint16 fileNumber);
    // Opens a file for reading; -1 on failure.
    qint16 FileOpen(const QString& fileName);
    // The file's items (see Vb::ReadDelimitedItems), each followed by CR LF; "" on failure.
    QString ReadFile(const QString& fileName);
    // Writes the content and CR LF in windows-1252; creates the transfer folder when it is missing.
    bool WriteFile(const QString& fileName, const QString& content);
    // The source with `length` characters at 1-based `position` replaced by the insert; position <= 0 or a
    // negative length gives the source unchanged.
    static QString InsertString(const QString& source, const QString& insert, qint32 position, qint32 length);

    // A name that does not begin with a separator is taken relative to the transfer folder.
    QString ResolvePath(const QString& fileName) const;
    const QString& BaseFolder() const { return m_base; }

private:
    QString m_base;
    QMap<qint16, std::shared_ptr<QFile>> m_files;
    qint16 m_nextNumber = 1;
};
