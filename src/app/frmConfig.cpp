/*
 * Builds and runs the options dialog: three tab pages of controls that mirror global settings.
 * Form_Load localises the dialog and asks the live and test servers for their versions. The first
 * show runs Form_Paint, which reads the INI options and copies them into the controls. While the
 * user edits, radio and check handlers keep the game-time choices consistent through
 * UpdateControlStates. cmdOK_Click copies the controls back into the globals, writes them to the
 * INI's System and GameTime sections and accepts with mbRestart set; Cancel rejects without
 * writing anything.
 */
#include "app/frmConfig.h"

#include "app/frmSplash.h"
#include "app/frmVersionCheck.h"
#include "clock/ClockDesk.h"
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/avbINIacc.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "model/GameSheetHost.h"
#include "model/cMatch.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <limits>

// These are the bases for the version queries in Form_Load; being static, every dialog uses the
// same servers.
QString frmConfig::LiveServerBase = Vellacor_lib::DefaultVellacorDomain;
QString frmConfig::TestServerBase = Vellacor_lib::TestVellacorDomain;

namespace {

// An array of option buttons: one name, each button with its "Index". A tag of 0 leaves the given text.
QList<QRadioButton*> makeOptions(QWidget* parent, const char* name, const QList<int>& tags,
                                 const QStringList& texts = {}) {
    QList<QRadioButton*> options;
    for (int i = 0; i < tags.size(); ++i) {
        auto* o = NewControl<QRadioButton>(parent, name, tags[i]);
        o->setProperty("Index", i);
        if (tags[i] == 0)
            o->setText(texts.value(i));
        options << o;
    }
    return options;
}

// The chosen option of an array; -1 when none is chosen.
int selectedOption(const QList<QRadioButton*>& options) {
    // The first checked button wins; in an auto-exclusive group at most one is checked.
    for (int i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return i;
    return -1;
}

// Chooses one option of an array (-1: none); the handlers of the options see the change.
void selectOption(const QList<QRadioButton*>& options, int index) {
    if (index >= 0 && index < options.size()) {
        options[index]->setChecked(true);
        return;
    }
    // A checked button of an auto-exclusive group cannot be unchecked directly, so exclusivity is
    // switched off around each uncheck.
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Enables or disables every control of a list or an option array.
template <typename Controls> void setAllEnabled(const Controls& controls, bool enabled) {
    for (QWidget* w : controls)
        w->setEnabled(enabled);
}
// A braced list cannot deduce the template's type, so this overload names it for calls like
// setAllEnabled({a, b}, on).
void setAllEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
    setAllEnabled<std::initializer_list<QWidget*>>(controls, enabled);
}

// The control's own Enabled, whatever its page's state.
bool ownEnabled(const QWidget* w) {
    // tbsConfig_Click disables the pages that are not shown, so isEnabled() would be false for
    // every control on them. Asking relative to the direct parent ignores the page and everything
    // above it.
    return w->isEnabledTo(w->parentWidget());
}

QString flagText(bool on) {
    // Booleans are stored in the INI as "1" and "0".
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The number in a text field as a whole number within [low, high]; a text that is not a number is 0, a
// number beyond the range is its nearest end.
qint32 numberField(const QLineEdit* edit, qint32 low, qint32 high) {
    QVariant v(edit->text());
    try {
        // Example: "40000" with the slider's 16-bit range gives 32767, and "-40000" gives -32768.
        return qBound(low, Vellacor_lib::ValOrZero(v), high);
    } catch (const VbError&) {
        // This is reached when the conversion throws. A text read as a negative number becomes
        // low; anything else, including a text that reads as no number, becomes high.
        const auto n = Vb::ToNumber(QVariant(edit->text()));
        return n && *n < 0 ? low : high;
    }
}

// A grid row of a label and its field; the field may span more than one column.
void addField(QGridLayout* grid, QLabel* label, QWidget* field, int columns = 1) {
    // Each call appends a new row below everything already in the grid, so the calls keep their
    // order on screen.
    const int row = grid->rowCount();
    // The buddy lets the label's mnemonic move the focus to the field.
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, 1, columns);
}

// These overloads let stackParts take either a layout or a widget for each part.
void addPart(QVBoxLayout* box, QLayout* part) {
    box->addLayout(part);
}
void addPart(QVBoxLayout* box, QWidget* part) {
    box->addWidget(part);
}

// A page's layout: two parts one above the other, the rest of the page empty below them.
template <typename Upper, typename Lower> void stackParts(QWidget* page, Upper* upper, Lower* lower) {
    // The box is installed as the page's layout, so each page gets exactly one stackParts call.
    auto* box = new QVBoxLayout(page);
    addPart(box, upper);
    box->addSpacing(6);
    addPart(box, lower);
    // The stretch takes the spare height, so both parts keep their natural size at the top.
    box->addStretch();
}

QVBoxLayout* frameLayout(QGroupBox* frame, const QList<QRadioButton*>& options) {
    auto* box = new QVBoxLayout(frame);
    for (QRadioButton* o : options)
        box->addWidget(o);
    // The box is returned so callers can append a stretch or a check box below the options.
    return box;
}

} // namespace

frmConfig::frmConfig(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmConfig"));
    setProperty("Tag", QStringLiteral("10661"));
    setWindowFlags(FixedDialogFlags);

    tbsConfig = NewControl<QTabBar>(this, "tbsConfig");
    tbsConfig->setExpanding(false);
    stkPages = new QStackedWidget(this);
    // There is one tab and one page per tag, at the same index, so tbsConfig_Click can map a tab's
    // index straight to picOptions.
    for (int tag : {10662, 10690, 10663}) {
        const int i = tbsConfig->addTab(QString::number(tag));
        tbsConfig->setTabData(i, QString::number(tag));
        auto* page = NewControl<QWidget>(stkPages, "picOptions");
        page->setProperty("Index", i);
        stkPages->addWidget(page);
        picOptions << page;
    }
    // The builders create the page controls, the install buttons among them. They must run before
    // the autoDefault loop and the connects below use those controls.
    buildSystemPage(picOptions[0]);
    buildUsagePage(picOptions[1]);
    buildGameTimePage(picOptions[2]);
    // Only the first page starts enabled; tbsConfig_Click moves the enabled state to whichever tab
    // is chosen.
    picOptions[1]->setEnabled(false);
    picOptions[2]->setEnabled(false);

    chkTest = NewControl<QCheckBox>(this, "chkTest");
    chkTest->setText(QStringLiteral("Test-System"));
    cmdOK = NewControl<QPushButton>(this, "cmdOK", 2717);
    cmdCancel = NewControl<QPushButton>(this, "cmdCancel", 2718);
    // Enter in a field must not end the program: no button answers it.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdInstallLive, cmdInstallTest})
        b->setAutoDefault(false);

    auto* pageFrame = new QFrame(this);
    pageFrame->setFrameShape(QFrame::StyledPanel);
    auto* pageBox = new QVBoxLayout(pageFrame);
    pageBox->addWidget(stkPages);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkTest);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tbsConfig);
    layout->addWidget(pageFrame);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // A fixed size constraint makes the dialog take its layout's size and stops the user from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(tbsConfig, &QTabBar::currentChanged, this, &frmConfig::tbsConfig_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmConfig::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmConfig::cmdCancel_Click);
    connect(cmdInstallLive, &QPushButton::clicked, this, &frmConfig::cmdInstallLive_Click);
    connect(cmdInstallTest, &QPushButton::clicked, this, &frmConfig::cmdInstallTest_Click);
    // A click of a preset applies it even when it is chosen already.
    for (int i = 0; i < optUsage.size(); ++i)
        connect(optUsage[i], &QRadioButton::clicked, this, [this, i]() { optUsage_Click(i); });
    // The other handlers follow every change, by the user or by code.
    auto onChoice = [this](const QList<QRadioButton*>& options, void (frmConfig::*handler)()) {
        for (QRadioButton* o : options)
            connect(o, &QRadioButton::toggled, this, [this, handler](bool on) {
                // toggled fires for the button going off as well as for the one going on; the
                // check runs the handler once per change.
                if (on)
                    (this->*handler)();
            });
    };
    onChoice(optWithGameTime, &frmConfig::UpdateControlStates);
    onChoice(optGameTimeTransferType, &frmConfig::UpdateControlStates);
    onChoice(optGameTimeInput, &frmConfig::optGameTimeInput_Click);
    // Offline mode changes which transfer options apply, so it reruns UpdateControlStates too.
    connect(chkOfflineModus, &QCheckBox::toggled, this, &frmConfig::UpdateControlStates);
    connect(chkOnlyGameTimeTransfer, &QCheckBox::toggled, this, &frmConfig::chkOnlyGameTimeTransfer_Click);
    connect(chkTest, &QCheckBox::toggled, this, &frmConfig::chkTest_Click);
}

void frmConfig::buildSystemPage(QWidget* page) {
    cboClub = NewControl<QComboBox>(page, "cboClub");
    txtVellacorDomain = NewControl<QLineEdit>(page, "txtVellacorDomain");
    txtVellacorHome = NewControl<QLineEdit>(page, "txtVellacorHome");
    chkOfflineModus = NewControl<QCheckBox>(page, "chkOfflineModus", 10665);
    chkDownloadAll = NewControl<QCheckBox>(page, "chkDownloadAll", 10666);
    chkOmitVersionCheck = NewControl<QCheckBox>(page, "chkOmitVersionCheck", 10667);
    txtRefereeLinkName = NewControl<QLineEdit>(page, "txtRefereeLinkName");
    txtRefereeLinkAddress = NewControl<QLineEdit>(page, "txtRefereeLinkAddress");
    txtOwnLinkName = NewControl<QLineEdit>(page, "txtOwnLinkName");
    txtOwnLinkAddress = NewControl<QLineEdit>(page, "txtOwnLinkAddress");
    auto* fraPlayerSelection = NewControl<QGroupBox>(page, "fraPlayerSelection", 10688);
    optOnlyPlaying = makeOptions(fraPlayerSelection, "optOnlyPlaying", {2522, 2526});
    frameLayout(fraPlayerSelection, optOnlyPlaying);

    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(1, 380);
    addField(grid, NewControl<QLabel>(page, "lblClub", 1106), cboClub);
    addField(grid, NewControl<QLabel>(page, "lblVellacorDomain", 10678), txtVellacorDomain);
    addField(grid, NewControl<QLabel>(page, "lblVellacorHome", 10679), txtVellacorHome);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {chkOfflineModus, chkDownloadAll, chkOmitVersionCheck})
        checks->addWidget(c);
    checks->addStretch();
    grid->addLayout(checks, grid->rowCount(), 1);
    // Sizing the row after the last one adds an empty 8-pixel row, so the link fields start below
    // a gap.
    grid->setRowMinimumHeight(grid->rowCount(), 8);
    addField(grid, NewControl<QLabel>(page, "lblRefereeLinkName", 10668), txtRefereeLinkName);
    addField(grid, NewControl<QLabel>(page, "lblRefereeLinkAddress", 10669), txtRefereeLinkAddress);
    addField(grid, NewControl<QLabel>(page, "lblOwnLinkName", 10670), txtOwnLinkName);
    addField(grid, NewControl<QLabel>(page, "lblOwnLinkAddress", 10671), txtOwnLinkAddress);
    stackParts(page, grid, fraPlayerSelection);
}

void frmConfig::buildUsagePage(QWidget* page) {
    auto* fraUsage = NewControl<QGroupBox>(page, "fraUsage", 10691);
    optUsage = makeOptions(fraUsage, "optUsage", {10692, 10693, 10694, 10695});
    frameLayout(fraUsage, optUsage);

    auto* fraVersions = NewControl<QGroupBox>(page, "fraVersions", 10704);
    lblCurrentVersion = NewControl<QLabel>(fraVersions, "lblCurrentVersion", 10706);
    cmdInstallLive = NewControl<QPushButton>(fraVersions, "cmdInstallLive", 10705);
    // Both install buttons share one text. Form_Load replaces its {0} with LIVE or TEST and
    // appends the server's version.
    cmdInstallTest = NewControl<QPushButton>(fraVersions, "cmdInstallTest", 10705);
    liveBar = NewControl<QProgressBar>(fraVersions, "liveBar");
    testBar = NewControl<QProgressBar>(fraVersions, "testBar");
    auto* versions = new QGridLayout(fraVersions);
    versions->addWidget(lblCurrentVersion, 0, 0, 1, 2);
    int row = 1;
    for (auto [button, bar] : {std::pair{cmdInstallLive, liveBar}, std::pair{cmdInstallTest, testBar}}) {
        button->setMinimumWidth(240);
        bar->setRange(0, 100);
        // The bar shows only during a download; its place stays reserved.
        QSizePolicy policy = bar->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(policy);
        bar->hide();
        versions->addWidget(button, row, 0);
        versions->addWidget(bar, row, 1);
        ++row;
    }
    versions->setColumnStretch(1, 1);

    stackParts(page, fraUsage, fraVersions);
}

void frmConfig::buildGameTimePage(QWidget* page) {
    auto* fraWithGameTime = NewControl<QGroupBox>(page, "fraWithGameTime", 10681);
    optWithGameTime = makeOptions(fraWithGameTime, "optWithGameTime", {10682, 10683});
    frameLayout(fraWithGameTime, optWithGameTime)->addStretch();

    auto* fraGameTimeInput = NewControl<QGroupBox>(page, "fraGameTimeInput", 10696);
    optGameTimeInput = makeOptions(fraGameTimeInput, "optGameTimeInput", {10697, 10698});
    chkShowIncidentInputByLeague =
        NewControl<QCheckBox>(fraGameTimeInput, "chkShowIncidentInputByLeague", 10709);
    frameLayout(fraGameTimeInput, optGameTimeInput)->addWidget(chkShowIncidentInputByLeague);

    auto* fraTransfer = NewControl<QGroupBox>(page, "fraTransfer", 10672);
    optGameTimeTransferType =
        makeOptions(fraTransfer, "optGameTimeTransferType", {10684, 10675, 10680});
    chkOnlyGameTimeTransfer = NewControl<QCheckBox>(fraTransfer, "chkOnlyGameTimeTransfer", 10676);
    frameLayout(fraTransfer, optGameTimeTransferType)->addWidget(chkOnlyGameTimeTransfer);

    txtAutoTransferInterval = NewControl<QLineEdit>(page, "txtAutoTransferInterval");
    txtAutoGameTimeTransferUrl = NewControl<QLineEdit>(page, "txtAutoGameTimeTransferUrl");
    cboFormat = NewControl<QComboBox>(page, "cboFormat");
    chkAutoGameTimeLogging = NewControl<QCheckBox>(page, "chkAutoGameTimeLogging", 10677);
    txtMaxTimeout = NewControl<QLineEdit>(page, "txtMaxTimeout");
    txtSliderInterval = NewControl<QLineEdit>(page, "txtSliderInterval");
    for (QLineEdit* number : {txtAutoTransferInterval, txtMaxTimeout, txtSliderInterval})
        number->setMaximumWidth(90);
    cboFormat->setMinimumWidth(90);

    auto* frames = new QHBoxLayout;
    for (QGroupBox* frame : {fraWithGameTime, fraGameTimeInput, fraTransfer})
        frames->addWidget(frame, frame == fraWithGameTime ? 0 : 1);
    auto* grid = new QGridLayout;
    // Column 2 takes the spare width, so the transfer address, which spans columns 1 and 2, grows
    // while the number fields stay in column 1.
    grid->setColumnStretch(2, 1);
    addField(grid, NewControl<QLabel>(page, "lblAutoTransferInterval", 10686), txtAutoTransferInterval);
    addField(grid, NewControl<QLabel>(page, "lblAutoGameTimeTransferUrl", 10674), txtAutoGameTimeTransferUrl,
             2);
    addField(grid, NewControl<QLabel>(page, "lblFormat", 10673), cboFormat);
    grid->addWidget(chkAutoGameTimeLogging, grid->rowCount(), 1, 1, 2);
    addField(grid, NewControl<QLabel>(page, "lblMaxTimeout", 10685), txtMaxTimeout);
    addField(grid, NewControl<QLabel>(page, "lblSliderInterval", 10687), txtSliderInterval);

    stackParts(page, frames, grid);
}

void frmConfig::Form_Load() {
    using namespace Vellacor_lib;
    LoadResStrings(this);

    // The running version is read once; the install buttons and their question compare against it
    // and show it.
    m_runningVersion = GetAppVersion();
    m_live = ServerVersions();
    m_test = ServerVersions();
    // The version is appended to the localised label text, so LoadResStrings must run first.
    lblCurrentVersion->setText(lblCurrentVersion->text() + QStringLiteral(": ") + m_runningVersion);

    // A reply that cannot be read throws to the caller: the window is then not shown.
    frmSplash reader;
    // The versions are compared as exact text. Example: running 2.1 while the live server offers
    // 2.1 leaves the live button disabled; 2.2 enables it.
    const auto readServer = [&](const QString& base, bool test, ServerVersions& s, QPushButton* button) {
        const bool answered = reader.ReadOnlineVersionData(
            GetServerUrl(base, 0, test), s.minVersion, s.availableVersion, s.downloadLink, s.definitiveDate);
        button->setEnabled(answered && s.availableVersion != m_runningVersion);
    };
    // Both queries run in Form_Load, before the first show fills the controls.
    readServer(LiveServerBase, false, m_live, cmdInstallLive);
    readServer(TestServerBase, true, m_test, cmdInstallTest);

    const auto setInstallCaption = [](QPushButton* button, const QString& platform, const QString& version) {
        // Example: a text "Install {0}" with server version 3.4 becomes "Install LIVE (3.4)".
        button->setText(button->text().replace(QStringLiteral("{0}"), platform) + QStringLiteral(" (") +
                        version + QStringLiteral(")"));
    };
    setInstallCaption(cmdInstallLive, QStringLiteral("LIVE"), m_live.availableVersion);
    setInstallCaption(cmdInstallTest, QStringLiteral("TEST"), m_test.availableVersion);

    // Placed once its texts are final: centred, with its top at two fifths of the free height.
    PlaceOnScreen(this);
    // m_filling stays set until Form_Paint has filled the controls, so chkTest_Click does not
    // overwrite the addresses in the meantime.
    m_filling = true;
    // mbRestart becomes true only on a completed OK.
    mbRestart = false;
}

void frmConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The controls are filled on the first show only; later shows keep what the user edited.
    if (!m_filled)
        Form_Paint();
}

void frmConfig::Form_Paint() {
    using namespace Vellacor_lib;
    m_filled = true;
    m_filling = true;
    try {
        // Loads the saved options into the globals that the lines below copy into the controls.
        ReadIniOptions();
        InitClubCombo();

        txtVellacorDomain->setText(VellacorDomain);
        txtVellacorHome->setText(VellacorHome);
        chkOfflineModus->setChecked(OfflineModus);
        chkDownloadAll->setChecked(DownloadAll);
        chkOmitVersionCheck->setChecked(OmitVersionCheck);
        // Server addresses and these three switches can be changed only in admin mode.
        setAllEnabled(
            {txtVellacorDomain, txtVellacorHome, chkOfflineModus, chkDownloadAll, chkOmitVersionCheck},
            AdminMode);
        txtRefereeLinkName->setText(RefereeLinkName);
        txtRefereeLinkAddress->setText(RefereeLinkAddress);
        txtOwnLinkName->setText(OwnLinkName);
        txtOwnLinkAddress->setText(OwnLinkAddress);

        // A stored 1 selects the second option. Any other value selects the first, including the 2
        // that cmdOK_Click writes for the first option.
        selectOption(optOnlyPlaying, PlayerSelection == 1 ? 1 : 0);

        const int usage = GetGameTimeUsage();
        if (usage >= 0 && usage < optUsage.size()) {
            // setChecked emits no clicked signal, so the preset is applied by hand, and only when
            // this call changes the choice.
            const bool wasChosen = optUsage[usage]->isChecked();
            optUsage[usage]->setChecked(true);
            if (!wasChosen)
                optUsage_Click(usage);
        }

        // The preset above is applied first; the stored choices set from here on override whatever
        // controls it touched.
        selectOption(optWithGameTime, GameTimeEnabled ? 0 : 1);
        // A stored value outside 0 to 2 leaves the transfer choice as the preset left it.
        if (GameTimeTransfer >= 0 && GameTimeTransfer < optGameTimeTransferType.size())
            selectOption(optGameTimeTransferType, GameTimeTransfer);
        setAllEnabled(optWithGameTime, AdminMode);
        setAllEnabled(optGameTimeTransferType, AdminMode);

        InitFormatCombo();
        cboFormat->setEnabled(AdminMode);

        txtAutoGameTimeTransferUrl->setText(AutoTransferUrl);
        chkAutoGameTimeLogging->setChecked(AutoTransferLogging);
        // Checking this fires chkOnlyGameTimeTransfer_Click, which selects start/stop input. The
        // stored input type is set on the next line, so the stored type wins.
        chkOnlyGameTimeTransfer->setChecked(OnlyGameTimeTransfer);
        // A stored type other than start/stop or incidents clears both options.
        selectOption(optGameTimeInput, GameTimeInputType == GameTimeInputStartStop   ? 0
                                       : GameTimeInputType == GameTimeInputIncidents ? 1
                                                                                     : -1);
        txtMaxTimeout->setText(QString::number(AutoTransferTimeout));
        txtAutoTransferInterval->setText(QString::number(AutoTransferInterval));
        setAllEnabled({txtAutoGameTimeTransferUrl, chkAutoGameTimeLogging, chkOnlyGameTimeTransfer,
                       txtMaxTimeout, txtAutoTransferInterval},
                      AdminMode);
        setAllEnabled(optGameTimeInput, AdminMode);

        txtSliderInterval->setText(QString::number(SliderInterval));
        txtSliderInterval->setEnabled(true);

        // Long addresses show from their beginning.
        for (QLineEdit* field : findChildren<QLineEdit*>())
            field->setCursorPosition(0);

        // This is set while m_filling is still true, so chkTest_Click leaves the stored addresses
        // in the fields.
        chkTest->setChecked(IsTestSystem);
        if (AdminMode)
            UpdateControlStates();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmConfig: Form_Paint"), e);
    }
    // Pending events run in the dialog's own loop: running them here, inside the show, could close the
    // dialog before its loop begins.
    m_filling = false;
}

void frmConfig::InitClubCombo() {
    try {
        FillClubList(cboClub, Vellacor_lib::ClubCode);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmConfig: InitClubCombo"), e);
    }
}

void frmConfig::InitFormatCombo() {
    try {
        cboFormat->clear();
        cboFormat->addItems({QStringLiteral("JSON"), QStringLiteral("XML")});
        // MatchFixedString compares without case, so a stored "json" selects JSON. An unknown
        // format leaves no selection, and cmdOK_Click then keeps the stored text.
        cboFormat->setCurrentIndex(
            cboFormat->findText(Vellacor_lib::AutoTransferFormat, Qt::MatchFixedString));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmConfig: InitFormatCombo"), e);
    }
}

void frmConfig::UpdateControlStates() {
    const bool admin = Vellacor_lib::AdminMode;
    // Option 0 of the transfer type serves as no transfer: offline mode and "without game time"
    // both force it.
    QRadioButton* none = optGameTimeTransferType[0];
    if (chkOfflineModus->isChecked())
        none->setChecked(true);
    if (none->isChecked())
        chkOnlyGameTimeTransfer->setChecked(false);
    setAllEnabled(optWithGameTime, admin);
    setAllEnabled(optGameTimeInput, admin);
    // Without game time, the input options are disabled even in admin mode, after the line above
    // enabled them.
    if (optWithGameTime[1]->isChecked()) {
        none->setChecked(true);
        setAllEnabled(optGameTimeInput, false);
    }
    // The box follows the incidents option's own state, so it is disabled with it; ownEnabled
    // keeps a hidden page from counting.
    chkShowIncidentInputByLeague->setEnabled(ownEnabled(optGameTimeInput[1]));
    const bool gameTimesOn = optWithGameTime[0]->isChecked() && !chkOfflineModus->isChecked();
    setAllEnabled(optGameTimeTransferType, admin && gameTimesOn);
    // Example: in admin mode, with game times on, online and transfer option 0 chosen, the
    // transfer options are enabled but the only-transfer box is not.
    chkOnlyGameTimeTransfer->setEnabled(admin && gameTimesOn && !none->isChecked());
    // Every automatic-transfer field, the slider interval included, needs option 2; outside admin
    // mode they are all disabled.
    const bool automatic = admin && gameTimesOn && optGameTimeTransferType[2]->isChecked();
    setAllEnabled({txtAutoTransferInterval, txtAutoGameTimeTransferUrl, cboFormat, txtMaxTimeout,
                   txtSliderInterval, chkAutoGameTimeLogging},
                  automatic);
}

void frmConfig::optUsage_Click(int index) {
    QRadioButton* ja = optWithGameTime[0];
    QRadioButton* automatic = optGameTimeTransferType[2];
    switch (index) {
    case 0:
        // Preset 0 means without game time; the toggled handler then forces transfer option 0.
        optWithGameTime[1]->setChecked(true);
        break;
    case 1:
    case 2:
        // Presets 1 and 2 both set game time with incident input and automatic transfer; they
        // differ only in the by-league box.
        ja->setChecked(true);
        chkOnlyGameTimeTransfer->setChecked(false);
        // Selecting incidents fires optGameTimeInput_Click, which checks the by-league box. The
        // next line then sets the box from the preset, so this order matters.
        optGameTimeInput[1]->setChecked(true);
        automatic->setChecked(true);
        chkShowIncidentInputByLeague->setChecked(index == 1);
        break;
    case 3:
        // Preset 3 sets game time, transfer of game times only, start/stop input and automatic
        // transfer.
        ja->setChecked(true);
        chkOnlyGameTimeTransfer->setChecked(true);
        optGameTimeInput[0]->setChecked(true);
        automatic->setChecked(true);
        break;
    default:
        // An unknown index changes nothing and skips the state update.
        return;
    }
    // Offline mode still wins: UpdateControlStates then replaces the preset's automatic transfer
    // with option 0.
    UpdateControlStates();
}

void frmConfig::optGameTimeInput_Click() {
    // The by-league box is on with incident input and off with start/stop. Together with
    // chkOnlyGameTimeTransfer_Click, this keeps incident input and the only-transfer box from
    // being chosen at once.
    chkShowIncidentInputByLeague->setChecked(false);
    if (optGameTimeInput[1]->isChecked()) {
        chkOnlyGameTimeTransfer->setChecked(false);
        chkShowIncidentInputByLeague->setChecked(true);
    }
}

void frmConfig::chkOnlyGameTimeTransfer_Click() {
    if (chkOnlyGameTimeTransfer->isChecked())
        optGameTimeInput[0]->setChecked(true);
}

void frmConfig::chkTest_Click() {
    using namespace Vellacor_lib;
    if (m_filling)
        return;
    // Only a change by the user replaces the addresses. Each of the three fields gets the test or
    // live default, overwriting any edit in it.
    const bool test = chkTest->isChecked();
    txtVellacorDomain->setText(test ? TestVellacorDomain : DefaultVellacorDomain);
    txtVellacorHome->setText(test ? TestVellacorDomain : DefaultVellacorHome);
    txtAutoGameTimeTransferUrl->setText((test ? StagingDataHostBase : DataHostBase) + GameTimeServicePath);
}

void frmConfig::tbsConfig_Click() {
    try {
        const int chosen = tbsConfig->currentIndex();
        // Exactly one page is enabled at a time: the one that is shown.
        for (int i = 0; i < picOptions.size(); ++i) {
            if (i == chosen) {
                stkPages->setCurrentWidget(picOptions[i]);
                picOptions[i]->setEnabled(true);
            } else {
                picOptions[i]->setEnabled(false);
                // The per-control enabled rules are applied again after the page change.
                UpdateControlStates();
            }
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmConfig: tbsConfig_Click"), e);
    }
}

void frmConfig::cmdOK_Click() {
    using namespace Vellacor_lib;
    try {
        const bool clubChosen = cboClub->currentIndex() >= 0;
        // Without a chosen club (an empty club list, say) the club setting stays as it is.
        if (clubChosen)
            ClubCode = cboClub->currentData().toInt();
        // Every field is copied even when disabled. Options locked outside admin mode therefore
        // keep the values Form_Paint loaded, unless a handler changed them.
        VellacorDomain = txtVellacorDomain->text();
        VellacorHome = txtVellacorHome->text();
        DownloadAll = chkDownloadAll->isChecked();
        OmitVersionCheck = chkOmitVersionCheck->isChecked();
        OfflineModus = chkOfflineModus->isChecked();
        PlayerSelection = optOnlyPlaying[1]->isChecked() ? 1 : 2;
        RefereeLinkName = txtRefereeLinkName->text();
        RefereeLinkAddress = txtRefereeLinkAddress->text();
        OwnLinkName = txtOwnLinkName->text();
        OwnLinkAddress = txtOwnLinkAddress->text();
        GameTimeEnabled = optWithGameTime[0]->isChecked();
        // When no transfer option is chosen, 0 is saved, the same as the first option.
        GameTimeTransfer = qMax(0, selectedOption(optGameTimeTransferType));
        // Without a selected format, the stored one stays.
        if (cboFormat->currentIndex() >= 0)
            AutoTransferFormat = cboFormat->currentText();
        AutoTransferUrl = txtAutoGameTimeTransferUrl->text();
        AutoTransferLogging = chkAutoGameTimeLogging->isChecked();
        OnlyGameTimeTransfer = chkOnlyGameTimeTransfer->isChecked();
        // Without game time the type is GameTimeInputNone. Otherwise it is the chosen option's
        // position plus one, and 0 when none is chosen.
        GameTimeInputType =
            optWithGameTime[1]->isChecked() ? GameTimeInputNone : selectedOption(optGameTimeInput) + 1;
        constexpr qint32 min32 = std::numeric_limits<qint32>::min();
        constexpr qint32 max32 = std::numeric_limits<qint32>::max();
        // These two accept any 32-bit value, negative ones included.
        AutoTransferTimeout = numberField(txtMaxTimeout, min32, max32);
        AutoTransferInterval = numberField(txtAutoTransferInterval, min32, max32);
        // The slider's step is a 16-bit setting: a larger number is written as the largest that fits.
        SliderInterval = static_cast<qint16>(numberField(
            txtSliderInterval, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
        ActivateGameTimePerLeague = chkShowIncidentInputByLeague->isChecked();

        const QList<std::pair<const char*, QString>> system = {
            {"ClubCode", QString::number(ClubCode)},
            {"VellacorDomain", VellacorDomain},
            {"VellacorHome", VellacorHome},
            {"DownloadAll", flagText(DownloadAll)},
            {"OmitVersionCheck", flagText(OmitVersionCheck)},
            {"OfflineModus", flagText(OfflineModus)},
            {"PlayerSelection", QString::number(PlayerSelection)},
            {"RefereeLinkName", RefereeLinkName},
            {"RefereeLinkAddress", RefereeLinkAddress},
            {"OwnLinkName", OwnLinkName},
            {"OwnLinkAddress", OwnLinkAddress},
        };
        const QList<std::pair<const char*, QString>> gameTime = {
            {"Enabled", flagText(GameTimeEnabled)},
            {"Transfer", QString::number(GameTimeTransfer)},
            {"AutoTransferFormat", AutoTransferFormat},
            {"AutoTransferUrl", AutoTransferUrl},
            {"AutoTransferLogging", flagText(AutoTransferLogging)},
            {"OnlyGameTimeTransfer", flagText(OnlyGameTimeTransfer)},
            {"GameTimeInputType", QString::number(GameTimeInputType)},
            {"AutoTransferTimeout", QString::number(AutoTransferTimeout)},
            {"AutoTransferInterval", QString::number(AutoTransferInterval)},
            {"SliderInterval", QString::number(SliderInterval)},
            {"ActivateGameTimePerLeague", flagText(ActivateGameTimePerLeague)},
        };
        // All globals are set before the first write. An exception during the writes leaves them
        // changed and the INI partly written, while the dialog stays open.
        avbINIacc& ini = IniFile();
        for (const auto& [key, value] : system)
            ini.WriteString(QStringLiteral("System"), QLatin1String(key), value);
        for (const auto& [key, value] : gameTime)
            ini.WriteString(QStringLiteral("GameTime"), QLatin1String(key), value);

        NormalizeGameTimeOptions();
        // The run's transfer switch starts again from the settings; the switch keeps its value.
        if (ClockDesk* desk = GetClockDesk())
            desk->RestartTransferSwitch();
        if (GameSheetHost* sheet = GetGameSheetHost()) {
            if (clubChosen)
                sheet->UpdateMainCaption(cboClub->currentText());
            else
                sheet->UpdateMainCaption();
        }
        // Tells the caller that the settings were saved; accept() is reached only after every
        // write has gone through.
        mbRestart = true;
        accept();
    } catch (const std::exception& e) {
        // A failure is logged and the dialog stays open with mbRestart unchanged.
        LogWrite(QStringLiteral("frmConfig: cmdOK_Click"), e);
    }
}

void frmConfig::cmdCancel_Click() {
    reject();
}

void frmConfig::cmdInstallLive_Click() {
    installVersion(false);
}

void frmConfig::cmdInstallTest_Click() {
    installVersion(true);
}

void frmConfig::installVersion(bool test) {
    try {
        const ServerVersions& server = test ? m_test : m_live;
        const QString platform = test ? QStringLiteral("TEST") : QStringLiteral("LIVE");
        QString question = LoadResString(10707);
        // Example: running 2.0 against a test server with 2.1 turns {0} into 2.0, {1} into TEST
        // and {2} into 2.1 in the localised question.
        question.replace(QStringLiteral("{0}"), m_runningVersion)
            .replace(QStringLiteral("{1}"), platform)
            .replace(QStringLiteral("{2}"), server.availableVersion);
        const QPushButton* button = test ? cmdInstallTest : cmdInstallLive;
        // The button's caption, version included, is the box's title; any answer but Yes ends
        // here.
        if (MsgBox(question, vbYesNo, button->text()) != vbYes)
            return;
        frmVersionCheck& updater = VersionCheckForm();
        updater.Version = server.availableVersion;
        // The test link goes through GetServerUrl with the test flag, as the test version query
        // did; the live link is used exactly as the server sent it.
        const QString link =
            test ? Vellacor_lib::GetServerUrl(server.downloadLink, 0, true) : server.downloadLink;
        // The chosen row's bar shows the progress. After a successful download, cmdOK_Click saves
        // every current field and closes the dialog.
        if (updater.DoAutoDownload(test ? testBar : liveBar, link))
            cmdOK_Click();
    } catch (const std::exception& e) {
        // The log line names the handler of the button that was clicked.
        LogWrite(QStringLiteral("frmConfig: ") +
                     (test ? QStringLiteral("cmdInstallTest_Click") : QStringLiteral("cmdInstallLive_Click")),
                 e);
    }
}
