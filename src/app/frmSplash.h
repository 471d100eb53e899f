#pragma once
// The splash window shown during start-up; it also asks the server which client versions are current.
#include "core/Vellacor_lib_general.h"

#include <QString>
#include <QWidget>

class QLabel;
class cInet;

// The texts that the splash and the About window share: the running version, the edition ("Virtual Version"
// in virtual mode, else "International Version"), the platform line naming the system the program runs on
// (as the log's first line does) and the copyright line with the current year for "{0}".
void ShowProductTexts(QLabel* version, QLabel* edition, QLabel* platform, QLabel* copyright);

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // The largest version reply accepted, in bytes: the reply is one short line, so a larger one is no
    // version reply and fails the check.
    static constexpr qint64 VersionReplyLimit = 4096;

    // Localises and fills the window.
    void Form_Load();
    // True when start-up may go on.
    bool CheckVersion();
    // Asks the server base for the version data; false when the query failed. A non-empty reply fills the
    // out values (with fewer than three fields it throws).
    bool ReadOnlineVersionData(const QString& baseUrl, QString& minVersion, QString& availableVersion,
                               QString& downloadLink, QString& definitiveDate);
    // True when the user chose to go on.
    bool ShowVersionDialog(const QString& message, qint32 type, const QString& downloadLink,
                           const QString& version);

    // 1 when a is older than b, -1 when newer, 0 when the first three parts are equal. Throws on a version
    // with fewer than three parts or a part that is not a 16-bit number.
    static int CompareVersions(const QString& a, const QString& b);
    static int CompareNumbers(qint16 x, qint16 y);

    QLabel* lblDescription;
    QLabel* lblVersion;
    QLabel* Label3;
    QLabel* lblPlatform;
    QLabel* Label2;
    QLabel* lblCopyright;
    QLabel* Image1;
    QLabel* Image2;
    cInet* InetVersionCheck;

private:
    void InetVersionCheck_StateChanged(int state);
    bool m_queryError = false;
};
