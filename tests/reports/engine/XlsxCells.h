#pragma once
// Reads a written .xlsx back: the files of its zip archive (libzip), and the cells of a worksheet with their
// values and whether they are stored as numbers.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <zip.h>

// The names and contents of the files in a zip archive; empty when it cannot be opened.
inline QMap<QString, QByteArray> Unzip(const QString& path) {
    QMap<QString, QByteArray> files;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return files;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, i, 0, &st) != 0)
            continue;
        QByteArray data(qsizetype(st.size), '\0');
        if (zip_file_t* f = zip_fopen_index(archive, i, 0)) {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
        files.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(archive);
    return files;
}

struct XlsxCell {
    QString value;
    bool number = false;
};

// The cells of the first worksheet: row -> column -> cell, both 0-based; shared strings resolved.
inline QMap<int, QMap<int, XlsxCell>> XlsxSheetCells(const QString& path) {
    const QMap<QString, QByteArray> files = Unzip(path);
    QStringList shared;
    QXmlStreamReader strings(files.value(QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement) {
            if (strings.name() == QLatin1String("si"))
                shared.append(QString());
            else if (strings.name() == QLatin1String("t") && !shared.isEmpty())
                shared.last() += strings.readElementText();
        }
    QMap<int, QMap<int, XlsxCell>> cells;
    QXmlStreamReader sheet(files.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement || sheet.name() != QLatin1String("c"))
            continue;
        const QString ref = sheet.attributes().value(QLatin1String("r")).toString();
        const QString type = sheet.attributes().value(QLatin1String("t")).toString();
        int column = 0;
        qsizetype i = 0;
        for (; i < ref.size() && ref.at(i).isLetter(); ++i)
            column = column * 26 + (ref.at(i).unicode() - 'A' + 1);
        const int row = ref.mid(i).toInt() - 1;
        XlsxCell cell;
        while (sheet.readNextStartElement()) {
            if (sheet.name() == QLatin1String("v")) {
                const QString v = sheet.readElementText();
                cell.number = type.isEmpty() || type == QLatin1String("n");
                cell.value = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
            } else if (sheet.name() == QLatin1String("is")) {
                cell.value = sheet.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                sheet.skipCurrentElement();
            }
        }
        cells[row][column - 1] = cell;
    }
    return cells;
}
