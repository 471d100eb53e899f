/*
 * Builds the start-up splash window and runs the client version check against the deployment's
 * server. CheckVersion fetches a semicolon-separated version reply through ReadOnlineVersionData,
 * compares versions part by part with CompareVersions, and decides whether an update is required,
 * offered or not needed. Any outcome that needs the user goes through ShowVersionDialog, which
 * runs a modal frmVersionCheck and turns its Result into go-on or stop. Errors raised by cInet
 * arrive through InetVersionCheck_StateChanged and are kept in m_queryError until the running
 * query reads and clears them.
 */
#include "app/frmSplash.h"

#include "app/frmVersionCheck.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "exchange/cInet.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

void ShowProductTexts(QLabel* version, QLabel* edition, QLabel* platform, QLabel* copyright) {
    version->setText(Vellacor_lib::GetAppVersion());
    edition->setText(VirtualMode ? QStringLiteral("Virtual Version")
                                 : QStringLiteral("International Version"));
    // "Linux " and the OS version, as the log's first line names the system; a window opened before the
    // start-up has read the version reads it here.
    platform->setText(QStringLiteral("Linux ") +
                      (OSVersion.isEmpty() ? Vellacor_lib::GetOSVersion() : OSVersion));
    // The label's text comes from localisation, so this must run after LoadResStrings; once "{0}"
    // has been replaced, a second call finds nothing left to replace.
    copyright->setText(copyright->text().replace(QStringLiteral("{0}"), QString::number(CurrentYear)));
}

namespace {
// A date text in the user's short date format (or day.month.year); invalid when it is none.
QDate parseUserDate(const QString& text) {
    // The formats are tried in order and the first valid date wins, so the program's own short
    // format, which ShortDateText also writes, is read back first; for example "31.12.9999" fails
    // a month/day format but matches "d.M.yyyy".
    const QLocale loc = QLocale::system();
    for (const QString& f : {Vb::ShortDateFormat(), loc.dateFormat(QLocale::ShortFormat),
                             QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = loc.toDate(text.trimmed(), f);
        if (d.isValid())
            return d;
    }
    return QDate();
}
} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    lblDescription = NewControl<QLabel>(this, "lblDescription", 10004);
    lblVersion = NewControl<QLabel>(this, "lblVersion", QStringLiteral("|Tahoma|10|true"));
    Label3 = NewControl<QLabel>(this, "Label3", QStringLiteral("|Tahoma|10|true"));
    lblPlatform = NewControl<QLabel>(this, "lblPlatform", QStringLiteral("|Tahoma|10|true"));
    Label2 = NewControl<QLabel>(this, "Label2", 10009);
    lblCopyright = NewControl<QLabel>(this, "lblCopyright", 10005);
    Image1 = NewControl<QLabel>(this, "Image1");
    Image2 = NewControl<QLabel>(this, "Image2");
    InetVersionCheck = NewControl<cInet>(this, "InetVersionCheck");
    // Caps the reply size, so an oversized answer fails as a transfer instead of being parsed as
    // version data.
    InetVersionCheck->MaxReplySize = VersionReplyLimit;
    connect(InetVersionCheck, &cInet::StateChanged, this, &frmSplash::InetVersionCheck_StateChanged);

    QFont big = lblDescription->font();
    big.setPointSize(14);
    big.setBold(true);
    lblDescription->setFont(big);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->addWidget(Image1, 0, 0, 2, 1);
    grid->addWidget(lblVersion, 0, 2);
    grid->addWidget(lblDescription, 1, 1, 1, 2);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(lblPlatform, 3, 1);
    grid->addWidget(Image2, 2, 2, 2, 1);
    grid->addWidget(Label2, 4, 1, 1, 2);
    grid->addWidget(lblCopyright, 5, 1, 1, 2);
    setMinimumSize(520, 260);
}

void frmSplash::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    ShowProductTexts(lblVersion, Label3, lblPlatform, lblCopyright);
    PlaceOnScreen(this);
}

// The result is reversed on purpose: 1 means x is the older (smaller) number, which is how
// CompareVersions reports "a is older than b".
int frmSplash::CompareNumbers(qint16 x, qint16 y) {
    if (x < y)
        return 1;
    if (x > y)
        return -1;
    return 0;
}

int frmSplash::CompareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    if (pa.size() < 3 || pb.size() < 3)
        throw VbError(VbErr::SubscriptOutOfRange);
    for (int i = 0; i < 3; ++i) {
        const int c = CompareNumbers(Vb::CInt(pa[i]), Vb::CInt(pb[i]));
        if (c != 0)
            return c;
    }
    return 0;
}

void frmSplash::InetVersionCheck_StateChanged(int state) {
    if (state != cInet::icError)
        return;
    // Remembered until ReadOnlineVersionData checks it, because the error arrives by signal
    // instead of through OpenURL's return value.
    m_queryError = true;
    LogWrite(QStringLiteral("InetVersionCheck_StateChanged: Fehler %1 beim Versions Check.")
                 .arg(InetVersionCheck->ResponseCode()));
}

bool frmSplash::ReadOnlineVersionData(const QString& baseUrl, QString& minVersion, QString& availableVersion,
                                      QString& downloadLink, QString& definitiveDate) {
    bool result = true;
    const QString reply = InetVersionCheck->OpenURL(
        baseUrl + QStringLiteral("platform/apps/vellacor/update/versionChecker.asp"));
    // Handles pending events, such as a StateChanged error, so that m_queryError is up to date
    // before it is read.
    QCoreApplication::processEvents();
    if (InetVersionCheck->ResponseCode() != 0 || m_queryError) {
        InetVersionCheck->Cancel();
        result = false;
    }
    // Cleared here so that a failure cannot carry over into the next query.
    m_queryError = false;
    // A reply is parsed even when the query was reported as failed; an empty reply leaves the out
    // values as the caller passed them.
    if (!reply.isEmpty()) {
        const QStringList fields = reply.split(QLatin1Char(';'));
        if (fields.size() < 3)
            throw VbError(VbErr::SubscriptOutOfRange);
        minVersion = fields[0];
        availableVersion = fields[1];
        downloadLink = fields[2];
        // Without a fourth field the deadline is 31 December 9999, so an available version stays
        // offered and in practice never becomes required by date.
        definitiveDate = fields.size() > 3 ? fields[3] : Vb::ShortDateText(QDate(9999, 12, 31));
    }
    return result;
}

bool frmSplash::ShowVersionDialog(const QString& message, qint32 type, const QString& downloadLink,
                                  const QString& version) {
    // The wait cursor is lifted while the user answers and set again afterwards, since start-up
    // carries on under it.
    QApplication::restoreOverrideCursor();
    frmVersionCheck dlg(this->isVisible() ? this : nullptr);
    dlg.TypeOfDialog = type;
    dlg.Message = message;
    dlg.DownloadLink = downloadLink;
    dlg.Version = version;
    dlg.Form_Load();
    QCoreApplication::processEvents();
    dlg.exec();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the Proceed button sets Result to 2; both download buttons and closing the app give 1,
    // so start-up stops.
    return dlg.Result == 2;
}

bool frmSplash::CheckVersion() {
    bool result = true;
    QString minVersion, availableVersion, link, definitiveDate;
    try {
        const QString running = Vellacor_lib::GetAppVersion();
        const QString base = Vellacor_lib::GetServerUrl(Vellacor_lib::VellacorDomain, 0);
        if (!ReadOnlineVersionData(base, minVersion, availableVersion, link, definitiveDate)) {
            // Type 4 reports that the check could not be done; the user may still go on through
            // Proceed.
            result = ShowVersionDialog(LoadResString(10560), 4, QString(), availableVersion);
        } else if (minVersion.isEmpty() && availableVersion.isEmpty()) {
            // An empty reply without a transfer error tells nothing: the check failed.
            throw VbError(VbErr::InvalidProcedureCall, QStringLiteral("Empty version reply"));
        } else if (CompareVersions(minVersion, availableVersion) == -1) {
            // When the minimum version is newer than the available one, the reply is treated as
            // not binding and start-up goes on without a dialog.
            result = true;
        } else {
            bool required = false, offered = false;
            // Older than the minimum always forces the update; older than only the available
            // version forces it from midnight of the deadline on and just offers it before that.
            if (CompareVersions(running, minVersion) == 1) {
                required = true;
            } else if (CompareVersions(running, availableVersion) == 1) {
                const QDate due = parseUserDate(definitiveDate);
                if (!due.isValid())
                    throw VbError(VbErr::TypeMismatch);
                // For example, with a deadline of 1.3.2030 the update is offered until 28 February
                // and required from 00:00 on 1 March.
                if (Now() >= QDateTime(due, QTime(0, 0)))
                    required = true;
                else
                    offered = true;
            }
            // When the running version is equal to or newer than the available one, neither flag
            // is set and result stays true.
            if (required) {
                QString text = LoadResString(10558);
                text.replace(QStringLiteral("@VERSION@"), availableVersion);
                text.replace(QStringLiteral("@CURRENTVERSION@"), running);
                result = ShowVersionDialog(text, 1, link, availableVersion);
            } else if (offered) {
                QString text = LoadResString(10559);
                text.replace(QStringLiteral("@VERSION@"), availableVersion);
                text.replace(QStringLiteral("@CURRENTVERSION@"), running);
                text.replace(QStringLiteral("@DEFINITIVEDATE@"),
                             Vb::ShortDateText(parseUserDate(definitiveDate)));
                result = ShowVersionDialog(text, 2, link, availableVersion);
            }
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmSplash: CheckVersion"), e);
        // Any parse or comparison error ends in the same type 4 dialog, with whatever link and
        // version were read before the throw.
        result = ShowVersionDialog(LoadResString(10560), 4, link, availableVersion);
    }
    // Runs on every path, including after an exception, so no version query is left open when
    // start-up goes on.
    InetVersionCheck->Cancel();
    return result;
}
