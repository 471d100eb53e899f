/*
 * Defines the option globals and fills them from the INI file's [System] and [GameTime] sections
 * through readText and readConverted. Both trim the stored value; readConverted also logs a
 * refused conversion and converts the key's default text instead. ReadIniOptions reads in a fixed
 * order because later values depend on earlier ones: the corrected server base decides
 * IsTestSystem, the transfer code decides OnlyGameTimeTransfer's default, and the input type
 * decides ActivateGameTimePerLeague's default. NormalizeGameTimeOptions then clears combinations
 * that cannot apply. GetOptions derives the local upload page, GetGameTimeUsage folds the
 * game-time options into one code, and ResetOptions returns everything to the unread state for
 * tests.
 */
#include "core/Settings.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/avbINIacc.h"
#include "core/cLogFile.h"

#include <QUrl>
#include <limits>

namespace Vellacor_lib {

bool AdminMode = false;

qint32 ClubCode = 0;
QString VellacorHome;
QString VellacorDomain;
bool DownloadAll = false;
bool OmitVersionCheck = false;
bool OfflineModus = false;
qint16 PlayerSelection = 0;

bool GameTimeEnabled = false;
qint32 GameTimeTransfer = 0;
bool OnlyGameTimeTransfer = false;
qint32 GameTimeInputType = 0;
bool ActivateGameTimePerLeague = false;
qint32 AutoTransferTimeout = 0;
qint32 AutoTransferInterval = 0;
QString AutoTransferFormat;
QString AutoTransferUrl;
bool AutoTransferLogging = false;
qint16 SliderInterval = 0;

QString PenaltyScorerLigen;
QString RefereeLinkName;
QString RefereeLinkAddress;
QString OwnLinkName;
QString OwnLinkAddress;

bool IsTestSystem = false;
QString TransferPageUrl;

namespace {

const QString kSystem = QStringLiteral("System");
const QString kGameTime = QStringLiteral("GameTime");

// Only spaces are trimmed (Vb::Trim), so tabs or line ends around a value stay part of it.
QString readText(const QString& section, const QString& key, const QString& defaultText) {
    return Vb::Trim(IniFile().ReadString(section, key, defaultText));
}

// The trimmed value through a conversion. A value that the conversion refuses takes the default text's
// conversion instead, and the log says which key held what.
template <typename Convert>
auto readConverted(const QString& section, const QString& key, const QString& defaultText, Convert convert) {
    // The untrimmed value is kept for the log line, so the log shows exactly what the file holds.
    const QString value = IniFile().ReadString(section, key, defaultText);
    try {
        return convert(Vb::Trim(value));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: ReadIniOptions: [%1] %2='%3', default '%4' used")
                     .arg(section, key, value, defaultText),
                 e);
        // The default is converted outside the try: if the default text is refused too, that
        // exception leaves ReadIniOptions.
        return convert(Vb::Trim(defaultText));
    }
}

// The text compared as a number: an empty or non-numeric text is a type mismatch.
double numberOf(const QString& text) {
    const auto n = text.isEmpty() ? std::nullopt : Vb::ToNumber(QVariant(text));
    if (!n)
        throw VbError(VbErr::TypeMismatch);
    return *n;
}
// notZero and equalsOne differ on other numbers: "2" or "-1" is true for notZero but false for
// equalsOne, while "yes" throws in both, so the key's default applies.
bool notZero(const QString& text) {
    return numberOf(text) != 0;
}
bool equalsOne(const QString& text) {
    return numberOf(text) == 1;
}
qint32 wholeNumber(const QString& text) {
    // CLng rounds half to even and throws TypeMismatch for a non-number or Overflow outside
    // qint32, e.g. "2.5" gives 2 and "3.5" gives 4.
    return Vb::CLng(QVariant(text));
}
// Any text: a number gives the nearest whole number, anything else 0.
qint32 number32(const QString& text) {
    QVariant v(text);
    return ValOrZero(v);
}
// A value outside qint16 throws, so readConverted uses the default: SliderInterval=40000 becomes
// 100.
qint16 number16(const QString& text) {
    const qint32 n = number32(text);
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        throw VbError(VbErr::Overflow);
    return qint16(n);
}

QString localFileUrl(const QString& relativePath) {
    // GetAppPathWithSlash ends with "/", so the relative path is appended directly and the result
    // is a file: URL.
    return QUrl::fromLocalFile(GetAppPathWithSlash() + relativePath).toString();
}

// The server-base rules: an address on the web site's host is replaced by the default download server, and
// an http address on the program's server domain becomes https; both corrections are written back to the
// file. The value in memory ends with "/".
QString serverBase(QString domain) {
    // The host check runs first; the default domain it substitutes already uses https, so the
    // second rule leaves it unchanged.
    if (domain.contains(VellacorHomeHost, Qt::CaseInsensitive)) {
        domain = DefaultVellacorDomain;
        IniFile().WriteString(kSystem, QStringLiteral("VellacorDomain"), domain);
    }
    if (domain.contains(VellacorServerDomain, Qt::CaseInsensitive) &&
        domain.contains(QLatin1String("http://"), Qt::CaseInsensitive)) {
        domain.replace(QLatin1String("http://"), QLatin1String("https://"), Qt::CaseSensitive);
        IniFile().WriteString(kSystem, QStringLiteral("VellacorDomain"), domain);
    }
    return WithSlash(domain);
}

} // namespace

void ReadIniOptions() {
    LogWrite(QStringLiteral("Vellacor_Lib: Reading Ini-File '") + IniFile().PfadName() +
             QStringLiteral("'..."));

    // The current ClubCode is the fallback text, so an unconvertible value keeps what was held
    // before the call (0 on the first reading).
    ClubCode = readConverted(kSystem, QStringLiteral("ClubCode"), QString::number(ClubCode), wholeNumber);
    VellacorHome = WithSlash(readText(kSystem, QStringLiteral("VellacorHome"), DefaultVellacorHome));
    VellacorDomain = serverBase(readText(kSystem, QStringLiteral("VellacorDomain"), DefaultVellacorDomain));
    // Must follow the VellacorDomain assignment, because IsTestServer compares against the
    // corrected base with its trailing slash.
    IsTestSystem = IsTestServer();
    DownloadAll = readConverted(kSystem, QStringLiteral("DownloadAll"), QStringLiteral("0"), notZero);
    // OmitVersionCheck=1 counts only when AdminMode is already set; otherwise the key is read but
    // has no effect.
    OmitVersionCheck =
        readConverted(kSystem, QStringLiteral("OmitVersionCheck"), QStringLiteral("0"), notZero) && AdminMode;
    OfflineModus = readConverted(kSystem, QStringLiteral("OfflineModus"), QStringLiteral("0"), notZero);
    PlayerSelection =
        readConverted(kSystem, QStringLiteral("PlayerSelection"), QStringLiteral("1"), number16);

    // The INI file's game-time options replace an override of the open game.
    OpenGame.ForgetGameTimeOverride();
    GameTimeEnabled = readConverted(kGameTime, QStringLiteral("Enabled"), QStringLiteral("0"), equalsOne);
    const double transfer =
        readConverted(kGameTime, QStringLiteral("Transfer"), QStringLiteral("0"), numberOf);
    // Only exactly 0, 1 or 2 is taken; "3" or "1.5" leaves GameTimeTransfer at its previous value,
    // not at 0.
    if (transfer == 0 || transfer == 1 || transfer == 2)
        GameTimeTransfer = qint32(transfer);
    // The default follows the transfer just read: "0" with no transfer, otherwise "1".
    OnlyGameTimeTransfer =
        readConverted(kGameTime, QStringLiteral("OnlyGameTimeTransfer"),
                      GameTimeTransfer == 0 ? QStringLiteral("0") : QStringLiteral("1"), equalsOne);
    // Default 2 (incidents) when game times are enabled, otherwise 0.
    GameTimeInputType =
        readConverted(kGameTime, QStringLiteral("GameTimeInputType"),
                      GameTimeEnabled ? QStringLiteral("2") : QStringLiteral("0"), wholeNumber);
    // An only-transfer setup forces start/stop input whatever the file says.
    if (OnlyGameTimeTransfer)
        GameTimeInputType = GameTimeInputStartStop;
    // The default is "1" only for incident input; other input types get "0".
    ActivateGameTimePerLeague = readConverted(
        kGameTime, QStringLiteral("ActivateGameTimePerLeague"),
        GameTimeInputType == GameTimeInputIncidents ? QStringLiteral("1") : QStringLiteral("0"), equalsOne);
    AutoTransferTimeout =
        readConverted(kGameTime, QStringLiteral("AutoTransferTimeout"), QStringLiteral("10"), number32);
    AutoTransferInterval =
        readConverted(kGameTime, QStringLiteral("AutoTransferInterval"), QStringLiteral("5"), number32);
    AutoTransferFormat = readText(kGameTime, QStringLiteral("AutoTransferFormat"), QStringLiteral("XML"));
    AutoTransferUrl =
        readText(kGameTime, QStringLiteral("AutoTransferUrl"), DataHostBase + GameTimeServicePath);
    AutoTransferLogging =
        readConverted(kGameTime, QStringLiteral("AutoTransferLogging"), QStringLiteral("0"), equalsOne);
    SliderInterval =
        readConverted(kGameTime, QStringLiteral("SliderInterval"), QStringLiteral("100"), number16);

    // Runs after every game-time key, so the dependencies see the final values.
    NormalizeGameTimeOptions();

    PenaltyScorerLigen =
        readText(kSystem, QStringLiteral("PenaltyScorerLigen"), QStringLiteral("27,106,107,30,31,32,21,22"));
    // A link name stored as the default text of one language shows in the running language.
    const auto linkName = [&](const QString& key, int res) {
        const QString name = readText(kSystem, key, LoadResString(res));
        return IsResStringOfAnyLanguage(res, name) ? LoadResString(res) : name;
    };
    RefereeLinkName = linkName(QStringLiteral("RefereeLinkName"), 1103);
    RefereeLinkAddress = readText(kSystem, QStringLiteral("RefereeLinkAddress"),
                                  localFileUrl(QStringLiteral("penalties/penalties.HTM")));
    OwnLinkName = linkName(QStringLiteral("OwnLinkName"), 1109);
    OwnLinkAddress = readText(kSystem, QStringLiteral("OwnLinkAddress"), DefaultOwnLinkAddress);
}

void NormalizeGameTimeOptions() {
    if (OfflineModus)
        GameTimeTransfer = GameTimeTransferNone;
    // Because the offline rule runs first, OfflineModus=1 with automatic transfer ends with the
    // transfer at none and AutoTransferLogging off.
    if (!GameTimeEnabled || GameTimeTransfer != GameTimeTransferAutomatic)
        AutoTransferLogging = false;
    if (GameTimeInputType != GameTimeInputIncidents)
        ActivateGameTimePerLeague = false;
}

bool GetOptions() {
    try {
        // Only this derived URL is set here; nothing is read from the INI file.
        TransferPageUrl = localFileUrl(QStringLiteral("transfer/index.htm"));
        return true;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: GetOptions"), e);
        return false;
    }
}

QString GetAppPathWithSlash() {
    return WithSlash(AppPath());
}

bool IsTestServer() {
    // A substring test: VellacorDomain counts as the test system when it equals the test base or
    // any part of it.
    return TestVellacorDomain.contains(VellacorDomain, Qt::CaseInsensitive);
}

QString GetServerUrl(const QString& url, qint32 kind, std::optional<bool> isTest) {
    Q_UNUSED(kind);
    Q_UNUSED(isTest);
    return url;
}

// Example: enabled, not only-transfer, incident input, automatic transfer, per-league off gives 2;
// enabled with manual transfer gives -1.
qint16 GetGameTimeUsage() {
    if (!GameTimeEnabled)
        return 0;
    if (!OnlyGameTimeTransfer && GameTimeInputType == GameTimeInputIncidents &&
        GameTimeTransfer == GameTimeTransferAutomatic)
        return ActivateGameTimePerLeague ? 1 : 2;
    if (OnlyGameTimeTransfer && GameTimeInputType == GameTimeInputStartStop &&
        GameTimeTransfer == GameTimeTransferAutomatic)
        return 3;
    return -1;
}

void ResetOptions() {
    // AdminMode is cleared too, although ReadIniOptions only reads it.
    AdminMode = false;
    ClubCode = 0;
    VellacorHome.clear();
    VellacorDomain.clear();
    DownloadAll = OmitVersionCheck = OfflineModus = false;
    PlayerSelection = 0;
    // Drops the open game's override, as ReadIniOptions does before reading.
    OpenGame.ForgetGameTimeOverride();
    GameTimeEnabled = OnlyGameTimeTransfer = ActivateGameTimePerLeague = AutoTransferLogging = false;
    GameTimeTransfer = GameTimeInputType = AutoTransferTimeout = AutoTransferInterval = 0;
    AutoTransferFormat.clear();
    AutoTransferUrl.clear();
    SliderInterval = 0;
    PenaltyScorerLigen.clear();
    RefereeLinkName.clear();
    RefereeLinkAddress.clear();
    OwnLinkName.clear();
    OwnLinkAddress.clear();
    IsTestSystem = false;
    TransferPageUrl.clear();
}

} // namespace Vellacor_lib
