/*
 * Shows the About window with the product texts and a club choice, and saves the chosen club.
 * Form_Load must run before the window is shown: it sets the first-paint flag, so the first paint
 * fills the club list and then asks for one more paint. OK and Escape both store the club code in
 * the global setting and in the INI's System section, and retitle the game sheet. The
 * system-information button tries two settings entries before it gives up with a message.
 */
#include "app/frmAbout.h"

#include "app/frmSplash.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "core/cLogFile.h"
#include "core/cRegistry.h"
#include "model/GameSheetHost.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setProperty("Tag", QStringLiteral("1064"));
    setWindowFlags(FixedDialogFlags);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    lblDescription0 = NewControl<QLabel>(this, "lblDescription0", 10004);
    lblVersion = NewControl<QLabel>(this, "lblVersion", QStringLiteral("|Tahoma|10|true"));
    Label3 = NewControl<QLabel>(this, "Label3", QStringLiteral("|Tahoma|10|true"));
    Label1 = NewControl<QLabel>(this, "Label1", QStringLiteral("|Tahoma|10|true"));
    Label2 = NewControl<QLabel>(this, "Label2", 10009);
    lblVellacorDomain = NewControl<QLabel>(this, "lblVellacorDomain", QStringLiteral("|Tahoma|8|true"));
    lblDescription1 = NewControl<QLabel>(this, "lblDescription1", 10005);
    lblSuchen1 = NewControl<QLabel>(this, "lblSuchen1");
    lblSuchen1->setText(QStringLiteral("Club"));
    cboClub = NewControl<QComboBox>(this, "cboClub");
    cboClub->setMinimumWidth(260);
    cmdSysInfo = NewControl<QPushButton>(this, "cmdSysInfo", 1065);
    cmdOK = NewControl<QPushButton>(this, "cmdOK", 1066);
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->addWidget(lblDescription0, 0, 0, 1, 2);
    grid->addWidget(lblVersion, 0, 2, Qt::AlignRight);
    grid->addWidget(Label3, 1, 0, 1, 3);
    grid->addWidget(Label1, 2, 0, 1, 3);
    grid->addWidget(Label2, 3, 0, 1, 3);
    grid->addWidget(lblVellacorDomain, 4, 0, 1, 3);
    grid->addWidget(lblDescription1, 5, 0, 1, 3);
    grid->addWidget(lblSuchen1, 6, 0);
    grid->addWidget(cboClub, 6, 1, 1, 2);
    grid->addWidget(cmdSysInfo, 7, 1);
    grid->addWidget(cmdOK, 7, 2);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    m_firstPaint = true;
    ShowProductTexts(lblVersion, Label3, Label1, lblDescription1);
    lblVellacorDomain->setText(Vellacor_lib::VellacorHome);
    // Linux desktops rarely have a system-information program: the command is offered only when one is found.
    cmdSysInfo->setEnabled(!cRegistry::SystemInfoProgram().isEmpty());
    PlaceOnScreen(this);
}

void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The list is filled here rather than in Form_Load, so the window has been painted once before
    // the fill; update() then paints it again with the list in place.
    if (m_firstPaint) {
        m_firstPaint = false;
        InitClubCombo();
        update();
    }
}

void frmAbout::InitClubCombo() {
    // A failing fill is only logged: the window stays open with whatever the list holds.
    try {
        FillClubList(cboClub, Vellacor_lib::ClubCode);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmAbout: InitClubCombo"), e);
    }
}

bool frmAbout::GetKeyValue(qint32 rootKey, const QString& keyName, const QString& valueName, QString& value) {
    value = cRegistry::ReadText(rootKey, keyName, valueName);
    // An empty text counts as not found, so a stored empty value and a missing one are treated
    // alike.
    return !value.isEmpty();
}

void frmAbout::StartSysInfo() {
    try {
        QString path;
        // First it starts the program named by the first entry's PATH value. Only if that cannot
        // be read or started does it look for MSINFO32.EXE in the folder named by the second
        // entry.
        if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                        QStringLiteral("PATH"), path) &&
            DesktopService::startDetached(path, {}))
            return;
        if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                        QStringLiteral("MSINFO"), path)) {
            const QString exe = PathJoin({path, QStringLiteral("MSINFO32.EXE")});
            if (QFileInfo::exists(exe) && DesktopService::startDetached(exe, {}))
                return;
        }
    } catch (const std::exception&) {
    }
    MsgBox(QStringLiteral("Systeminformationsprogramm zur Zeit nicht verfügbar."), vbOKOnly);
}

void frmAbout::cmdOK_Click() {
    // With no club selected, the code becomes 0 and the caption gets an empty name.
    Vellacor_lib::ClubCode = cboClub->currentIndex() >= 0 ? cboClub->currentData().toInt() : 0;
    const QString name = cboClub->currentIndex() >= 0 ? cboClub->currentText() : QString();
    if (GameSheetHost* sheet = GetGameSheetHost())
        sheet->UpdateMainCaption(name);
    // The club is written on every OK, whether or not it changed.
    IniFile().WriteString(QStringLiteral("System"), QStringLiteral("ClubCode"),
                          QString::number(Vellacor_lib::ClubCode));
    accept();
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Escape saves the shown club like OK; only the close box leaves without writing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
