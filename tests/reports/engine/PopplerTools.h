#pragma once
// The poppler tools (poppler-utils) on a written PDF, and the folder where the tests leave their rendered
// pages for a look by eye (build-test/test-artefacts/report-engine).
#include "support/Artefacts.h"
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// The tool's standard output; empty when it failed or did not end within a minute.
inline QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page, laid out as on the page.
inline QString PdfPageText(const QString& pdf, int page) {
    return RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                    QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

inline QString PdfInfo(const QString& pdf) {
    return RunTool(QStringLiteral("pdfinfo"), {pdf});
}

inline QString ArtefactFolder() {
    return ArtefactFolder(QStringLiteral("report-engine"));
}

// The number of pages of the PDF file; 0 when it cannot be read.
inline int PdfPageCount(const QString& pdf) {
    const QString info = PdfInfo(pdf);
    const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? 0 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}
