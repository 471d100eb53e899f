/*
 * Parses the server's JSON configuration into a FedServerConfig and builds the preset scenarios
 * that a configuration can start from. fromJson checks the top-level keys and their types, then
 * hands each section object to its own reader, which starts from defaults or a named preset and
 * lets explicit keys override it. JsonReader does the type checks key by key and keeps only the
 * first problem, prefixed with the section's name, so one parse reports one error. The name tables
 * map scenario enums to their JSON names in both directions, and forScenario derives the version
 * fields from a given version.
 */
#include "fedserver/FedServerConfig.h"

#include "fedserver/FedEndpoints.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <array>
#include <utility>

namespace fedserver {

namespace {

// Names used for the JSON "scenario" values and by versionScenarioName; an enum value missing here
// has no name and cannot be chosen.
const std::array<std::pair<VersionScenario, const char*>, 9> kScenarioNames{{
    {VersionScenario::UpToDate, "upToDate"},
    {VersionScenario::UpdateOffered, "updateOffered"},
    {VersionScenario::UpdateDue, "updateDue"},
    {VersionScenario::UpdateRequired, "updateRequired"},
    {VersionScenario::CheckFailed, "checkFailed"},
    {VersionScenario::Nonsense, "nonsense"},
    {VersionScenario::Empty, "empty"},
    {VersionScenario::HugeBody, "hugeBody"},
    {VersionScenario::Stall, "stall"},
}};

const std::array<std::pair<UpdateScenario, const char*>, 3> kUpdateScenarioNames{{
    {UpdateScenario::File, "file"},
    {UpdateScenario::HugeBody, "hugeBody"},
    {UpdateScenario::Stall, "stall"},
}};

// Exact, case-sensitive match; an unknown name gives std::nullopt, which the callers turn into an
// error.
template <typename Enum, std::size_t N>
std::optional<Enum> enumFromName(const std::array<std::pair<Enum, const char*>, N>& names,
                                 const QString& name) {
    for (const auto& [value, text] : names) {
        if (name == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

// Gives an empty string for a value absent from the table.
template <typename Enum, std::size_t N>
QString enumName(const std::array<std::pair<Enum, const char*>, N>& names, Enum wanted) {
    for (const auto& [value, text] : names) {
        if (value == wanted)
            return QLatin1String(text);
    }
    return QString();
}

// The version after this one: the third part raised by one (missing parts count as 0).
QString nextVersion(const QString& version) {
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    parts[2] = QString::number(parts[2].toInt() + 1);
    return parts.mid(0, 3).join(QLatin1Char('.'));
}

// Reads the keys of one JSON object with type checks; remembers the first problem.
class JsonReader {
public:
    JsonReader(const QJsonObject& object, const QString& where) : m_object(object), m_where(where) {}

    // Passes every unknown key to fail, though only the first is kept; the result is false once
    // any error is recorded, earlier ones included.
    bool refuseUnknown(const QStringList& known) {
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            if (!known.contains(it.key()))
                fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
        return m_error.isEmpty();
    }
    template <typename T> void read(const QString& key, T& target) {
        const QJsonValue value = m_object.value(key);
        // An absent key leaves the target at its default or preset value.
        if (value.isUndefined())
            return;
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::optional<int>>) {
            // Refuses fractions and numbers outside int: toInt gives 0 for 2.5 and for 3e9, so
            // both compare unequal and fail.
            if (!value.isDouble() || value.toDouble() != static_cast<double>(value.toInt()))
                return fail(QStringLiteral("\"%1\" must be a whole number").arg(key));
            target = value.toInt();
        } else if constexpr (std::is_same_v<T, qint64>) {
            // The same check for 64-bit counts through toInteger.
            if (!value.isDouble() || value.toDouble() != static_cast<double>(value.toInteger()))
                return fail(QStringLiteral("\"%1\" must be a whole number").arg(key));
            target = value.toInteger();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.isBool())
                return fail(QStringLiteral("\"%1\" must be true or false").arg(key));
            target = value.toBool();
        } else {
            if (!value.isString())
                return fail(QStringLiteral("\"%1\" must be a text").arg(key));
            // Optional byte bodies get the UTF-8 bytes of the text; every other target is assigned
            // the QString.
            if constexpr (std::is_same_v<T, std::optional<QByteArray>>)
                target = value.toString().toUtf8();
            else
                target = value.toString();
        }
    }
    // A whole number that, when given, must not be negative.
    template <typename T> void readCount(const QString& key, T& target) {
        read(key, target);
        // Checks contains() so that a negative default, kept when the key is absent, is not
        // refused; a value refused by read leaves the target unchanged.
        if (m_object.contains(key) && target < 0)
            fail(QStringLiteral("\"%1\" must not be negative").arg(key));
    }
    void fail(const QString& what) {
        // Only the first problem is kept, prefixed with the section, such as "versionCheck:
        // unknown key "x"".
        if (m_error.isEmpty())
            m_error = m_where + QStringLiteral(": ") + what;
    }
    const QString& error() const { return m_error; }

private:
    QJsonObject m_object;
    QString m_where;
    QString m_error;
};

// The keys of a misbehaving answer, as they may follow a preset.
const QStringList kFaultKeys{"generatedBytes", "chunked", "stallAfterBytes", "stallMs", "pieceDelayMs"};

// Each count must be a non-negative whole number when given, and "chunked" must be true or false.
void readFault(JsonReader& reader, ReplyFault& fault) {
    reader.readCount(QStringLiteral("generatedBytes"), fault.generatedBytes);
    reader.read(QStringLiteral("chunked"), fault.chunked);
    reader.readCount(QStringLiteral("stallAfterBytes"), fault.stallAfterBytes);
    reader.readCount(QStringLiteral("stallMs"), fault.stallMs);
    reader.readCount(QStringLiteral("pieceDelayMs"), fault.pieceDelayMs);
}

// Reads "scenario" and starts the target from its preset; an unknown name is refused.
template <typename Scenario, typename Preset>
void readScenario(JsonReader& reader, std::optional<Scenario> (*fromName)(const QString&), Preset preset) {
    QString scenarioName;
    reader.read(QStringLiteral("scenario"), scenarioName);
    // An absent or empty "scenario" leaves the target as it is.
    if (scenarioName.isEmpty())
        return;
    if (const auto scenario = fromName(scenarioName))
        preset(*scenario);
    else
        reader.fail(QStringLiteral("unknown scenario \"%1\"").arg(scenarioName));
}

std::optional<VersionCheckConfig> readVersionCheck(const QJsonObject& object, QString* error) {
    JsonReader reader(object, QStringLiteral("versionCheck"));
    // Starts from the UpToDate preset, so an empty object still yields a complete answer.
    VersionCheckConfig config = VersionCheckConfig::forScenario(VersionScenario::UpToDate);
    reader.refuseUnknown(QStringList{"scenario", "minimumVersion", "availableVersion", "downloadLink",
                                     "definitiveDate", "definitiveDaysFromToday", "dateFormat", "status",
                                     "delayMs", "body"} +
                         kFaultKeys);
    // The preset is applied before the single keys are read, so a key overrides its preset
    // wherever it stands in the JSON.
    readScenario(reader, &versionScenarioFromName,
                 [&config](VersionScenario s) { config = VersionCheckConfig::forScenario(s); });
    reader.read(QStringLiteral("minimumVersion"), config.minimumVersion);
    reader.read(QStringLiteral("availableVersion"), config.availableVersion);
    reader.read(QStringLiteral("downloadLink"), config.downloadLink);
    reader.read(QStringLiteral("definitiveDate"), config.definitiveDate);
    reader.read(QStringLiteral("definitiveDaysFromToday"), config.definitiveDaysFromToday);
    reader.read(QStringLiteral("dateFormat"), config.dateFormat);
    reader.read(QStringLiteral("status"), config.status);
    reader.readCount(QStringLiteral("delayMs"), config.delayMs);
    reader.read(QStringLiteral("body"), config.body);
    readFault(reader, config.fault);
    // Checked after every read, so a bad status is reported only when nothing failed earlier.
    if (config.status < 100 || config.status > 599)
        reader.fail(QStringLiteral("\"status\" must be an HTTP status (100 to 599)"));
    if (!reader.error().isEmpty()) {
        *error = reader.error();
        return std::nullopt;
    }
    return config;
}

std::optional<ReplyFault> readUpdateDownload(const QJsonObject& object, QString* error) {
    JsonReader reader(object, QStringLiteral("updateDownload"));
    ReplyFault fault;
    // Starts from a default ReplyFault, the plain file download, unless a scenario is named.
    reader.refuseUnknown(QStringList{"scenario"} + kFaultKeys);
    readScenario(reader, &updateScenarioFromName,
                 [&fault](UpdateScenario s) { fault = updateFaultForScenario(s); });
    readFault(reader, fault);
    if (!reader.error().isEmpty()) {
        *error = reader.error();
        return std::nullopt;
    }
    return fault;
}

std::optional<GameTimeConfig> readGameTime(const QJsonObject& object, QString* error) {
    JsonReader reader(object, QStringLiteral("gameTime"));
    GameTimeConfig config;
    reader.refuseUnknown({"status", "body", "delayMs", "refuseNext", "refuseStatus", "refuseBody"});
    reader.read(QStringLiteral("status"), config.answer.status);
    reader.read(QStringLiteral("body"), config.answer.body);
    reader.readCount(QStringLiteral("delayMs"), config.answer.delayMs);
    reader.readCount(QStringLiteral("refuseNext"), config.refuseNext);
    reader.read(QStringLiteral("refuseStatus"), config.refusal.status);
    reader.read(QStringLiteral("refuseBody"), config.refusal.body);
    // Both the answer's and the refusal's status are checked, whether given or left at their
    // defaults.
    for (int status : {config.answer.status, config.refusal.status})
        if (status < 100 || status > 599)
            reader.fail(QStringLiteral("a status must be an HTTP status (100 to 599)"));
    if (!reader.error().isEmpty()) {
        *error = reader.error();
        return std::nullopt;
    }
    return config;
}

constexpr std::array<std::pair<DatabaseScenario, const char*>, 13> kDatabaseScenarioNames{{
    {DatabaseScenario::Generated, "generated"},
    {DatabaseScenario::ServerError, "serverError"},
    {DatabaseScenario::Body1001, "body1001"},
    {DatabaseScenario::Body1002, "body1002"},
    {DatabaseScenario::NotZip, "notZip"},
    {DatabaseScenario::ParentPath, "parentPath"},
    {DatabaseScenario::AbsolutePath, "absolutePath"},
    {DatabaseScenario::TwoEntries, "twoEntries"},
    {DatabaseScenario::UnderstatedSize, "understatedSize"},
    {DatabaseScenario::Truncated, "truncated"},
    {DatabaseScenario::File, "file"},
    {DatabaseScenario::Delay, "delay"},
    {DatabaseScenario::Stall, "stall"},
}};

std::optional<DatabaseDownloadConfig> readDatabaseDownload(const QJsonObject& object, QString* error) {
    JsonReader reader(object, QStringLiteral("databaseDownload"));
    DatabaseDownloadConfig config;
    reader.refuseUnknown({"players", "games", "seed", "size", "now", "file", "delayMs"});
    // "players" and "games" each take a DatabaseScenario name and pick their presets
    // independently; an empty name keeps the default.
    for (const auto& [key, target] : {std::pair{"players", &config.players}, {"games", &config.games}}) {
        QString name;
        reader.read(QString::fromLatin1(key), name);
        if (name.isEmpty())
            continue;
        const auto scenario = enumFromName(kDatabaseScenarioNames, name);
        if (!scenario)
            reader.fail(QStringLiteral("unknown preset \"%1\" of \"%2\"").arg(name, QLatin1String(key)));
        else
            *target = *scenario;
    }
    reader.read(QStringLiteral("seed"), config.seed);
    QString size;
    reader.read(QStringLiteral("size"), size);
    // Only "small" or "season" is accepted; an absent or empty size also leaves seasonSize false.
    if (!size.isEmpty() && size != QStringLiteral("small") && size != QStringLiteral("season"))
        reader.fail(QStringLiteral("\"size\" must be \"small\" or \"season\""));
    config.seasonSize = size == QStringLiteral("season");
    reader.read(QStringLiteral("now"), config.now);
    // The text is only checked as an ISO date and time; the text itself is stored, not the parsed
    // value.
    if (!config.now.isEmpty() && !QDateTime::fromString(config.now, Qt::ISODate).isValid())
        reader.fail(QStringLiteral("\"now\" must be an ISO date and time"));
    reader.read(QStringLiteral("file"), config.file);
    reader.readCount(QStringLiteral("delayMs"), config.delayMs);
    if (!reader.error().isEmpty()) {
        *error = reader.error();
        return std::nullopt;
    }
    return config;
}

} // namespace

std::optional<DatabaseScenario> databaseScenarioFromName(const QString& name) {
    return enumFromName(kDatabaseScenarioNames, name);
}

QString programVersion() {
    // Set at build time by the FEDSERVER_PROGRAM_VERSION macro.
    return QStringLiteral(FEDSERVER_PROGRAM_VERSION);
}

std::optional<VersionScenario> versionScenarioFromName(const QString& name) {
    return enumFromName(kScenarioNames, name);
}

QString versionScenarioName(VersionScenario scenario) {
    return enumName(kScenarioNames, scenario);
}

std::optional<UpdateScenario> updateScenarioFromName(const QString& name) {
    return enumFromName(kUpdateScenarioNames, name);
}

QString updateScenarioName(UpdateScenario scenario) {
    return enumName(kUpdateScenarioNames, scenario);
}

// Presets for the update download; File keeps the default fault, which serves the configured file.
ReplyFault updateFaultForScenario(UpdateScenario scenario) {
    ReplyFault fault;
    switch (scenario) {
    case UpdateScenario::File:
        break;
    case UpdateScenario::HugeBody:
        fault.generatedBytes = kHugeBodyBytes;
        break;
    case UpdateScenario::Stall:
        // A 1 MiB generated body that stops after 64 KiB, the size of the first piece the server
        // sends, and then waits kStallMs.
        fault.generatedBytes = qint64(1) << 20;
        fault.stallAfterBytes = qint64(64) << 10;
        fault.stallMs = kStallMs;
        break;
    }
    return fault;
}

VersionCheckConfig VersionCheckConfig::forScenario(VersionScenario scenario, const QString& version) {
    VersionCheckConfig config;
    // The minimum is the major part with ".0.0": version "3.4.5" gives minimum "3.0.0" and
    // available "3.4.5".
    config.minimumVersion = version.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".0.0");
    config.availableVersion = version;
    config.downloadLink = QStringLiteral("{base}") + kUpdateFilePath;
    switch (scenario) {
    case VersionScenario::UpToDate:
        break;
    case VersionScenario::UpdateOffered:
        // With "3.4.5" this offers "3.4.6" while "3.4.5" still meets the minimum.
        config.availableVersion = nextVersion(version);
        break;
    case VersionScenario::UpdateDue:
        config.availableVersion = nextVersion(version);
        config.definitiveDaysFromToday = -1;
        break;
    case VersionScenario::UpdateRequired:
        // Minimum and available both become "3.4.6" for "3.4.5", so the running version is below
        // the minimum.
        config.minimumVersion = nextVersion(version);
        config.availableVersion = config.minimumVersion;
        break;
    case VersionScenario::CheckFailed:
        config.status = 500;
        // An empty body that is set still bypasses the version fields, so the answer is a 500 with
        // nothing in it.
        config.body = QByteArray();
        break;
    case VersionScenario::Nonsense:
        config.body = QByteArrayLiteral("<html><body>Wartungsarbeiten</body></html>");
        break;
    case VersionScenario::Empty:
        config.body = QByteArray();
        break;
    case VersionScenario::HugeBody:
        config.fault.generatedBytes = kHugeBodyBytes;
        break;
    case VersionScenario::Stall:
        // Stalls at offset 0: the answer waits kStallMs before any body byte and then ends.
        config.fault.stallAfterBytes = 0;
        config.fault.stallMs = kStallMs;
        break;
    }
    return config;
}

QString FedServerConfig::resolve(const QString& fileName) const {
    // Relative names resolve against root, or the current directory when root is empty; absolute
    // names are kept as they are.
    return QDir(root.isEmpty() ? QDir::currentPath() : root).absoluteFilePath(fileName);
}

std::optional<FedServerConfig> FedServerConfig::fromJson(const QByteArray& json, const QString& defaultRoot,
                                                         QString* error) {
    // A null error pointer is pointed at a local, so the readers below can always write through
    // it.
    QString ignored;
    if (!error)
        error = &ignored;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A document that parses but is no object, such as an array, fails too; parseError decides
    // which of the two messages is given.
    if (document.isNull() || !document.isObject()) {
        *error = parseError.error != QJsonParseError::NoError
                     ? QStringLiteral("not valid JSON at offset %1: %2")
                           .arg(parseError.offset)
                           .arg(parseError.errorString())
                     : QStringLiteral("the configuration must be a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    JsonReader reader(object, QStringLiteral("configuration"));
    reader.refuseUnknown(
        {"root", "updateFile", "versionCheck", "updateDownload", "gameTime", "databaseDownload"});
    FedServerConfig config;
    QString root;
    reader.read(QStringLiteral("root"), root);
    // root is relative to defaultRoot, the file's directory when called from fromFile; no root
    // means defaultRoot itself.
    config.root =
        root.isEmpty() ? QDir(defaultRoot).absolutePath() : QDir(defaultRoot).absoluteFilePath(root);
    reader.read(QStringLiteral("updateFile"), config.updateFile);
    const QJsonValue versionCheck = object.value(QStringLiteral("versionCheck"));
    const QJsonValue updateDownload = object.value(QStringLiteral("updateDownload"));
    const QJsonValue gameTime = object.value(QStringLiteral("gameTime"));
    const QJsonValue databaseDownload = object.value(QStringLiteral("databaseDownload"));
    for (const auto& [key, value] : {std::pair{"versionCheck", &versionCheck},
                                     {"updateDownload", &updateDownload},
                                     {"gameTime", &gameTime},
                                     {"databaseDownload", &databaseDownload}}) {
        // A section may be absent, but when present it must be an object.
        if (!value->isUndefined() && !value->isObject())
            reader.fail(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
    }
    // Top-level problems stop the parse before any section is read, so a section's own errors are
    // not reported then.
    if (!reader.error().isEmpty()) {
        *error = reader.error();
        return std::nullopt;
    }
    // Sections are read in this fixed order and the first failing one ends the parse; absent
    // sections keep FedServerConfig's defaults.
    if (versionCheck.isObject()) {
        auto parsed = readVersionCheck(versionCheck.toObject(), error);
        if (!parsed)
            return std::nullopt;
        config.versionCheck = *parsed;
    }
    if (updateDownload.isObject()) {
        auto parsed = readUpdateDownload(updateDownload.toObject(), error);
        if (!parsed)
            return std::nullopt;
        config.updateFault = *parsed;
    }
    if (gameTime.isObject()) {
        auto parsed = readGameTime(gameTime.toObject(), error);
        if (!parsed)
            return std::nullopt;
        config.gameTime = *parsed;
    }
    if (databaseDownload.isObject()) {
        auto parsed = readDatabaseDownload(databaseDownload.toObject(), error);
        if (!parsed)
            return std::nullopt;
        config.databaseDownload = *parsed;
    }
    return config;
}

std::optional<FedServerConfig> FedServerConfig::fromFile(const QString& fileName, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return std::nullopt;
    }
    // The file's directory becomes the default root for relative paths in it.
    auto config = fromJson(file.readAll(), QFileInfo(fileName).absolutePath(), error);
    // A parse error is prefixed with the file name here; an open failure already carries it.
    if (!config && error)
        *error = fileName + QStringLiteral(": ") + *error;
    return config;
}

} // namespace fedserver
