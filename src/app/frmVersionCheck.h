#pragma once
// The update dialog: update required, offered, not possible, or the check failed; installs the new program
// file automatically, opens the download link, goes on with the running version or closes the client.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class cInet;

class frmVersionCheck : public QDialog {
    Q_OBJECT
public:
    explicit frmVersionCheck(QWidget* parent = nullptr);

    // Bounds of the program file's download: its largest size in bytes, and the seconds without a byte
    // after which it ends as stalled (the whole download may take 300 s).
    static constexpr qint64 DownloadSizeLimit = qint64(256) << 20;
    static constexpr int DownloadStallTimeout = 30;

    // 1 update required, 2 update offered, 3 downloads not possible, 4 the check failed.
    qint32 TypeOfDialog = 0;
    QString Message;
    QString DownloadLink;
    QString Version;
    // 0 nothing chosen (closed by the close box), 1 close the client, 2 go on with the running version.
    qint32 Result = 0;

    // Localises the window and applies TypeOfDialog (call after setting the properties).
    void Form_Load();
    // Downloads the new program file into "~vellacor.tmp" as it arrives and starts the updater; false after
    // an error, and then no such file is left and no updater started.
    bool DoAutoDownload(QProgressBar* bar, const QString& downloadLink);

    void cmdAutoDownload_Click();
    void cmdManualDownload_Click();
    void ProceedButton_Click();
    void CloseAppButton_Click();

    QLabel* lblDescriptionText;
    QPushButton* cmdAutoDownload;
    QPushButton* cmdManualDownload;
    QPushButton* ProceedButton;
    QPushButton* CloseAppButton;
    QProgressBar* barLoading;
    cInet* InetVellacorExe;

private:
    void InetVellacorExe_StateChanged(int state);

    bool m_downloadError = false;
    double m_progressStep = 1;
    double m_progressCounter = 1;
    double m_estimatedSize = 60;
    QProgressBar* m_bar = nullptr;
};

// The shared instance that the configuration dialog uses for its downloads, created on first use.
frmVersionCheck& VersionCheckForm();
