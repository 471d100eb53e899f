#pragma once
// The folder the tests leave their pictures and pages in for a look by eye: build-test/test-artefacts/<name>,
// or below VELLACOR_ARTEFACTS. The shuffled whole-program run, which runs beside the suites' own processes,
// writes to a root of its own, so that no process reads a file another is writing.
#include <QDir>
#include <QString>

inline QString ArtefactFolder(const QString& name) {
    const QString root = qEnvironmentVariableIsEmpty("VELLACOR_ARTEFACTS")
                             ? QStringLiteral(VELLACOR_BINARY_DIR "/test-artefacts")
                             : qEnvironmentVariable("VELLACOR_ARTEFACTS");
    const QString folder = root + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    return folder;
}
