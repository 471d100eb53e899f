#pragma once
// What the stand-in federation server answers, and its JSON file:
//
//   {
//     "root": "files",                       folder of the files named below (default: the file's folder)
//     "updateFile": "Vellacor-17.3.5",       the program file that the update download serves
//     "versionCheck": {
//       "scenario": "updateOffered",         a preset (below); the keys after it override its values
//       "minimumVersion": "17.0.0",
//       "availableVersion": "17.3.5",
//       "downloadLink": "{base}platform/apps/vellacor/update/Vellacor",   {base}: the server's base URL
//       "definitiveDate": "31.12.2030",      fourth field as it stands; absent: no fourth field
//       "definitiveDaysFromToday": -1,       or: today plus these days, written with "dateFormat"
//       "dateFormat": "dd.MM.yyyy",
//       "status": 200,                       HTTP status of the answer
//       "delayMs": 0,                        wait before answering
//       "body": "…"                          answer this text as it stands instead of the fields
//     }
//   }
//
// Unknown keys are refused, so that a misspelt key does not go unnoticed.
#include <QByteArray>
#include <QString>
#include <optional>

namespace fedserver {

// The program's version (the build's project version); the default configuration answers it as up to date.
QString programVersion();

// Presets of the version check, named after what the program makes of them.
enum class VersionScenario {
    UpToDate,       // available = the program's version: no dialog
    UpdateOffered,  // a newer version, no definitive date: update offered (dialog type 2)
    UpdateDue,      // a newer version whose definitive date was yesterday: update required (type 1)
    UpdateRequired, // the minimum version is newer than the program: update required (type 1)
    CheckFailed,    // HTTP 500: the check failed (type 4)
    Nonsense,       // a page without the fields: the check fails with an error (type 4)
    Empty,          // an empty answer with status 200: the same
};

std::optional<VersionScenario> versionScenarioFromName(const QString& name);
QString versionScenarioName(VersionScenario scenario);

struct VersionCheckConfig {
    QString minimumVersion;
    QString availableVersion;
    QString downloadLink;                       // "{base}" is replaced by the server's base URL
    std::optional<QString> definitiveDate;      // the fourth field as it stands
    std::optional<int> definitiveDaysFromToday; // takes precedence: today plus these days in dateFormat
    QString dateFormat = QStringLiteral("dd.MM.yyyy");
    int status = 200;
    int delayMs = 0;
    std::optional<QByteArray> body; // answered as it stands instead of the fields

    // The preset for a program of this version (default: the build's).
    static VersionCheckConfig forScenario(VersionScenario scenario,
                                          const QString& version = programVersion());
};

struct FedServerConfig {
    QString root;       // folder of relative file names; empty: the current folder
    QString updateFile; // the program file of the update download; empty: none (404)
    VersionCheckConfig versionCheck = VersionCheckConfig::forScenario(VersionScenario::UpToDate);

    // A relative file name of the configuration, resolved against root.
    QString resolve(const QString& fileName) const;

    // Parses the JSON text; relative "root" is taken against defaultRoot, which also serves when "root" is
    // missing. nullopt with the reason in error for bad JSON, unknown keys and values of the wrong type.
    static std::optional<FedServerConfig> fromJson(const QByteArray& json, const QString& defaultRoot,
                                                   QString* error);
    // Reads the file; its folder is the default root.
    static std::optional<FedServerConfig> fromFile(const QString& fileName, QString* error);
};

} // namespace fedserver
