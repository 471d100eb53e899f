#pragma once
// The download dialog: the range of days and the league class of the season's data, the command that fetches
// and swaps in the databases, and the status of each step. The main window shows it modally; after a download
// that brought data it hides itself and has the main window load the typed game from the new data.
#include "exchange/DatabaseDownload.h"

#include <QDialog>

class MultiColumnCombo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QStatusBar;
class frmMain;

class frmDownload : public QDialog {
    Q_OBJECT
public:
    // main: the window whose game the dialog reloads after a download (none in tests of the dialog alone).
    explicit frmDownload(frmMain* main, QWidget* parent = nullptr);
    ~frmDownload() override;

    void InitLigaCombo();
    void cmdDownload_Click();
    // Brings the main window up to date with the new data.
    void ReloadAfterDownload();
    // The path names an existing file (not a folder, not a path whose attributes cannot be read).
    static bool FileExists(const QString& sPath) { return DatabaseDownload::FileExists(sPath); }

    // The download's bounds, lowered by tests.
    DatabaseDownload::cDatabaseDownload Download;

    QLabel* lblZeit0 = nullptr;
    QLineEdit* txtVon = nullptr;
    QLabel* lblZeit1 = nullptr;
    QLineEdit* txtBis = nullptr;
    QLabel* lblSuchen1 = nullptr;
    MultiColumnCombo* cboLiga = nullptr;
    QCheckBox* chkDownloadAll = nullptr;
    QPushButton* cmdDownload = nullptr;
    QLabel* AniGif1 = nullptr;
    QStatusBar* StatusBar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cboLiga_LostFocus();
    void chkDownloadAll_Click();
    void txtVon_LostFocus();
    void ShowStatus(int res);

    frmMain* m_main;
    QMovie* m_movie = nullptr;
    bool m_running = false;
};
