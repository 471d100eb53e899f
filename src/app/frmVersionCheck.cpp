/*
 * Implements the version dialog that CheckVersion opens and the self-update download. Form_Load
 * shapes the buttons from TypeOfDialog and Message, which the caller sets beforehand; each button
 * stores a Result (2 to go on, 1 otherwise) and closes the dialog. DoAutoDownload writes the new
 * executable next to the program, drives a progress bar from cInet's StateChanged signals, and on
 * success hands over to the update batch. VersionCheckForm keeps one lazily created instance for
 * callers that download without showing the dialog.
 */
#include "app/frmVersionCheck.h"

#include "app/Updater.h"
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "exchange/cInet.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

frmVersionCheck::frmVersionCheck(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVersionCheck"));
    setProperty("Tag", QStringLiteral("10561"));
    setWindowFlags(FixedDialogFlags);
    lblDescriptionText = NewControl<QLabel>(this, "lblDescriptionText");
    lblDescriptionText->setWordWrap(true);
    lblDescriptionText->setMinimumWidth(420);
    cmdAutoDownload = NewControl<QPushButton>(this, "cmdAutoDownload", 10562);
    cmdManualDownload = NewControl<QPushButton>(this, "cmdManualDownload", 5104);
    ProceedButton = NewControl<QPushButton>(this, "ProceedButton", 10564);
    CloseAppButton = NewControl<QPushButton>(this, "CloseAppButton", 10563);
    cmdAutoDownload->setDefault(true);
    barLoading = NewControl<QProgressBar>(this, "barLoading");
    barLoading->setRange(0, 100);
    barLoading->hide();
    InetVellacorExe = NewControl<cInet>(this, "InetVellacorExe");
    InetVellacorExe->RequestTimeout = 300;
    InetVellacorExe->StallTimeout = DownloadStallTimeout;
    InetVellacorExe->MaxReplySize = DownloadSizeLimit;

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAutoDownload, cmdManualDownload, ProceedButton, CloseAppButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDescriptionText);
    layout->addWidget(barLoading);
    layout->addLayout(buttons);

    connect(cmdAutoDownload, &QPushButton::clicked, this, &frmVersionCheck::cmdAutoDownload_Click);
    connect(cmdManualDownload, &QPushButton::clicked, this, &frmVersionCheck::cmdManualDownload_Click);
    connect(ProceedButton, &QPushButton::clicked, this, &frmVersionCheck::ProceedButton_Click);
    connect(CloseAppButton, &QPushButton::clicked, this, &frmVersionCheck::CloseAppButton_Click);
    connect(InetVellacorExe, &cInet::StateChanged, this, &frmVersionCheck::InetVellacorExe_StateChanged);
}

void frmVersionCheck::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    // An unknown type leaves the window localised but without a message, and with every button in
    // its constructed state.
    if (TypeOfDialog < 1 || TypeOfDialog > 4)
        return;
    lblDescriptionText->setText(Message);
    // Type 1 has no Proceed button, so the user can only download or close the app; type 3
    // disables both downloads and makes Proceed the default.
    ProceedButton->setVisible(TypeOfDialog != 1);
    const bool downloads = TypeOfDialog != 3;
    cmdAutoDownload->setEnabled(downloads);
    cmdManualDownload->setEnabled(downloads);
    if (!downloads)
        ProceedButton->setDefault(true);
}

void frmVersionCheck::cmdAutoDownload_Click() {
    // Result is 1 whether or not the download succeeded, so the caller never continues the old
    // start-up after a download attempt.
    DoAutoDownload(barLoading, Vellacor_lib::GetServerUrl(DownloadLink, 0, Vellacor_lib::IsTestSystem));
    Result = 1;
    accept();
}

void frmVersionCheck::cmdManualDownload_Click() {
    // An empty link has nothing to open; the user is sent to the downloads by hand.
    if (!DownloadLink.trimmed().isEmpty())
        DesktopService::openUrl(DownloadLink);
    Result = 1;
    accept();
}

void frmVersionCheck::ProceedButton_Click() {
    Result = 2;
    accept();
}

void frmVersionCheck::CloseAppButton_Click() {
    Result = 1;
    accept();
}

void frmVersionCheck::InetVellacorExe_StateChanged(int state) {
    // No real transfer size is used: each state change moves a counter by a sixtieth of the
    // running executable's size. For example, with 6,000,000 bytes the step is 100,000, the first
    // update shows 2% and the next 3%.
    const int value = static_cast<int>(Vb::RoundHalfEven(100.0 / m_estimatedSize * m_progressCounter));
    // The counter stops growing once 100 is reached, and qBound keeps the bar within its 0 to 100
    // range either way.
    if (value < 100)
        m_progressCounter += m_progressStep;
    if (m_bar)
        m_bar->setValue(qBound(0, value, 100));
    if (state == cInet::icError) {
        // Kept as a flag because OpenURLToFile may still report success; DoAutoDownload checks
        // both.
        m_downloadError = true;
        QString info = InetVellacorExe->ResponseInfo();
        info.remove(QLatin1Char('\r'));
        info.remove(QLatin1Char('\n'));
        LogWrite(QStringLiteral(
                     "InetVellacorExe_StateChanged: Fehler %1 beim Aufbau der Internet-Verbindung/Download "
                     "der Daten: %2")
                     .arg(InetVellacorExe->ResponseCode())
                     .arg(info));
    }
}

bool frmVersionCheck::DoAutoDownload(QProgressBar* bar, const QString& downloadLink) {
    bool result = true;
    m_bar = bar;
    const QString target = PathJoin({AppPath(), QStringLiteral("~vellacor.tmp")});
    try {
        m_downloadError = false;
        LogWrite(QStringLiteral("Begin download Vellacor-Exe..."));
        const qint64 length = QFileInfo(QCoreApplication::applicationFilePath()).size();
        // The estimate is the size of the running program; when that is unknown, 60 makes each
        // step worth about 1.67%.
        m_estimatedSize = length > 0 ? static_cast<double>(length) : 60.0;
        m_progressStep = m_estimatedSize / 60.0;
        m_progressCounter = m_progressStep;
        if (bar) {
            bar->show();
            bar->setValue(0);
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Written as it arrives; a failed transfer removes what it wrote.
        const bool received = InetVellacorExe->OpenURLToFile(downloadLink, target);
        QCoreApplication::processEvents();
        QApplication::restoreOverrideCursor();
        // Anything of 1001 bytes or less counts as no download, so a short error page from the
        // server is not installed.
        if (received && !m_downloadError && QFileInfo(target).size() > 1001) {
            // Adds the owner's execute bit so the downloaded program can be started by the update
            // batch.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
            if (bar)
                bar->setValue(100);
            LogWrite(QStringLiteral("Vellacor-Exe successfully downloaded"));
            const QString blank = QStringLiteral("\n\n");
            MsgBox(LoadResString(5102).replace(QStringLiteral("{0}"), Version) + blank + LoadResString(5103) +
                       blank + LoadResString(5105) + blank + LoadResString(5106),
                   vbInformation);
            ExeceuteUpdateBatch();
        } else {
            // Nothing usable arrived: say so, as for an error.
            throw VbError(InetVellacorExe->ResponseCode(), InetVellacorExe->ResponseInfo());
        }
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        // Removes a partial file, so that a leftover temp file is not taken for a finished
        // download.
        QFile::remove(target);
        LogWrite(QStringLiteral("cmdAutoDownload: Vellacor-Exe download failed!"));
        MsgBox(LoadResString(5101), vbExclamation);
        result = false;
    }
    // Reached on both paths: the transfer is closed, the bar is hidden and m_bar is cleared, so
    // that later signals do not update a bar this call was given.
    InetVellacorExe->Cancel();
    if (bar)
        bar->hide();
    m_bar = nullptr;
    return result;
}

// Created on first use without a parent and kept for the rest of the run, so every caller shares
// one download object.
frmVersionCheck& VersionCheckForm() {
    static frmVersionCheck* form = nullptr;
    if (!form)
        form = new frmVersionCheck;
    return *form;
}
