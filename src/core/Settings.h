#pragma once
// The program's settings: the option globals, named after their keys in the INI file's sections [System] and
// [GameTime], how they are read, and the small settings procedures that go with them.
#include <QString>
#include <optional>

namespace Vellacor_lib {

// The federation's addresses that apply when the INI file names none. The real addresses are the
// federation's configuration and go in the INI file.
inline const QString DefaultVellacorHome = QStringLiteral("https://www.vellacor.example.org/");
inline const QString DefaultVellacorDomain = QStringLiteral("https://server.vellacor.example.org/");
inline const QString TestVellacorDomain = QStringLiteral("https://test.vellacor.example.org/");
inline const QString DataHostBase = QStringLiteral("https://data.vellacor.example.org/");
inline const QString StagingDataHostBase = QStringLiteral("https://staging-data.vellacor.example.org/");
inline const QString GameTimeServicePath =
    QStringLiteral("multiplier/api/multiply/vellacor/gametime?username=rocallev");
// The namespace of the live game-time service's XML document.
inline const QString GameTimeXmlNamespace = QStringLiteral("http://data.vellacor.example.org/GameTime.xsd");
inline const QString DefaultOwnLinkAddress =
    QStringLiteral("https://www.league.example.org/documents/IIHF_Official_Rule_Book.pdf");
// The users' community page (a group of the scorers on an outside service) that the Extras menu opens.
inline const QString CommunityPageAddress =
    QStringLiteral("https://community.example.org/groups/vellacor-scorers");
// The web site's host, and the domain that the web site and the download server share.
inline const QString VellacorHomeHost = QStringLiteral("www.vellacor.example.org");
inline const QString VellacorServerDomain = QStringLiteral("vellacor.example.org");

// Set once from the command line at start-up: the administrator functions are unlocked.
extern bool AdminMode;

// [System]
extern qint32 ClubCode;
extern QString VellacorHome;
extern QString VellacorDomain;
extern bool DownloadAll;
extern bool OmitVersionCheck;
extern bool OfflineModus;
extern qint16 PlayerSelection;
// [GameTime]
extern bool GameTimeEnabled;
extern qint32 GameTimeTransfer;
extern bool OnlyGameTimeTransfer;
extern qint32 GameTimeInputType;
extern bool ActivateGameTimePerLeague;
extern qint32 AutoTransferTimeout;
extern qint32 AutoTransferInterval;
extern QString AutoTransferFormat;
extern QString AutoTransferUrl;
extern bool AutoTransferLogging;
extern qint16 SliderInterval;
// [System], read after the game-time keys
extern QString PenaltyScorerLigen;
extern QString RefereeLinkName;
extern QString RefereeLinkAddress;
extern QString OwnLinkName;
extern QString OwnLinkAddress;
// Derived
extern bool IsTestSystem;
extern QString TransferPageUrl;

// Codes of GameTimeTransfer and GameTimeInputType.
constexpr qint32 GameTimeTransferNone = 0;
constexpr qint32 GameTimeTransferManual = 1;
constexpr qint32 GameTimeTransferAutomatic = 2;
constexpr qint32 GameTimeInputNone = 0;
constexpr qint32 GameTimeInputStartStop = 1;
constexpr qint32 GameTimeInputIncidents = 2;

// Reads every key into its global, with the defaults, normalisation and write-backs of the settings. A value
// that cannot be converted takes the key's default and writes a log line.
void ReadIniOptions();
// Applies the dependencies between the game-time options.
void NormalizeGameTimeOptions();
// Sets TransferPageUrl (the local upload page); false when that failed (logged).
bool GetOptions();
// The program folder with a trailing "/".
QString GetAppPathWithSlash();
// True when the test server's base URL contains VellacorDomain (without regard to case).
bool IsTestServer();
// The URL of a server (kind 0 download server, 1 web site, 2 game-time service), unchanged; every caller that
// contacts a server passes its URL through here. isTest defaults to IsTestSystem.
QString GetServerUrl(const QString& url, qint32 kind, std::optional<bool> isTest = std::nullopt);
// 0 no game times, 1 combined per league, 2 combined for all leagues, 3 game times only, -1 anything else.
qint16 GetGameTimeUsage();

// Puts every option global back to its value before the first reading (tests).
void ResetOptions();

} // namespace Vellacor_lib
