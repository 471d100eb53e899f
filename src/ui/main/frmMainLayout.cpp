// The controls of the main window, laid out once: menus, status strip, event-button panel, the tab strip with
// its seven pages, and the status bar. The toolbar (frmMainToolbar.cpp), the general page
// (frmMainLayoutGeneral.cpp) and the grid pages (frmMainLayoutGrids.cpp) have files of their own. Captions,
// tooltips and tab texts hold string-table numbers until the window is localised; what code sets later is
// left empty here.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "ui/FormHelpers.h"
#include "ui/main/ClickLabel.h"
#include "ui/main/MainIcons.h"
#include "ui/main/MainLayoutHelpers.h"
#include "ui/main/StatusLight.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace MainLayout;

namespace {

// Every entry of one control array shares the same object name; the Index property tells the
// entries apart.
void nameAction(QAction* action, const char* name, int index) {
    action->setObjectName(QLatin1String(name));
    action->setProperty("Index", index);
}

// A menu entry: its index, caption number (0 = separator) and shortcut.
struct MenuItem {
    int index;
    int res;
    QKeySequence key;
};

} // namespace

// With CustomizeWindowHint, only the listed hints are shown, so the window has a title, a system
// menu and a close button, but no minimise or maximise buttons.
frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMain"));
    setProperty("Tag", QStringLiteral("10002"));
    // The toolbar and the status bar are shown and hidden through the View menu only.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The menus and the toolbar are built before the central widget.
    BuildMenus();
    BuildToolbar();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("picMain"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);
    // The event panel, when shown, stands under the status strip at the right: beside it, the status
    // lights and the panel would not both fit the window's width.
    auto* top = new QVBoxLayout;
    top->setSpacing(2);
    top->addWidget(BuildStatusStrip());
    // Right alignment keeps the panel at its own width under the status lights instead of
    // stretching it.
    top->addWidget(BuildIncidentPanel(), 0, Qt::AlignRight);
    layout->addLayout(top);

    tbsMatch = NewControl<QTabBar>(central, "tbsMatch");
    tbsMatch->setExpanding(false);
    tbsMatch->setElideMode(Qt::ElideNone);
    tbsMatch->setDrawBase(false);
    // Seven caption numbers, one per page. Each number goes into both the tab text and the tab
    // data.
    static const int tabCaptions[7] = {2000, 2001, 2002, 2006, 2005, 10587, 10620};
    for (int res : tabCaptions) {
        const int i = tbsMatch->addTab(QString::number(res));
        tbsMatch->setTabData(i, QString::number(res));
    }
    layout->addWidget(tbsMatch);
    picOptionsStack = NewControl<QStackedWidget>(central, "picOptionsStack");
    picOptionsStack->setFrameShape(QFrame::StyledPanel);
    // The pages are added in tab order, so stack index i belongs to tab i.
    for (int i = 0; i < 7; ++i) {
        picOptions[i] = NewIndexed<QWidget>(picOptionsStack, "picOptions", i);
        // A grid page takes the room it is given; the first page decides the window's size.
        if (i > 0)
            picOptions[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        picOptionsStack->addWidget(picOptions[i]);
    }
    // Stretch factor 1 gives the page stack all spare height.
    layout->addWidget(picOptionsStack, 1);
    setCentralWidget(central);

    BuildGeneralPage();
    // The grid pages behind the tab strip follow the first paint (EnsureGridPages).
    BuildStatusBar();
    ConnectHeaderHandlers();
    ConnectStatusHandlers();

    // Every tab change goes through tbsMatch_Click. The direct call afterwards applies the
    // starting tab's state once, since setting up tab 0 emits no change later.
    connect(tbsMatch, &QTabBar::currentChanged, this, [this](int) { tbsMatch_Click(); });
    tbsMatch_Click();
    // The window registers itself as clock and game-sheet host only after all its controls exist.
    SetClockHost(this);
    SetGameSheetHost(this);
}

void frmMain::BuildMenus() {
    // There are four top-level menus. Their titles are string numbers, like every caption in this
    // file.
    static const int mainRes[4] = {1000, 1019, 1089, 1024};
    for (int i = 0; i < 4; ++i) {
        mnuMain[i] = NewIndexed<QMenu>(this, "mnuMain", i);
        mnuMain[i]->setTitle(QString::number(mainRes[i]));
        menuBar()->addMenu(mnuMain[i]);
    }
    // Adds the entries to a menu, each in its slot of the control array, connected to the handler.
    auto fill = [this](QMenu* menu, const char* name, QAction** entries,
                       std::initializer_list<MenuItem> items, void (frmMain::*handler)(int)) {
        for (const MenuItem& item : items) {
            // Each entry is stored at its own index in the array, so gaps stay possible; the File
            // menu, for example, fills slots 0 and 2 to 14 and then 18.
            QAction* a = item.res ? menu->addAction(QString::number(item.res)) : menu->addSeparator();
            nameAction(a, name, item.index);
            a->setShortcut(item.key);
            entries[item.index] = a;
            if (!item.res)
                continue;
            const int index = item.index;
            // Each handler gets the entry's index, so one member function serves a whole menu. The
            // captured name is a string literal, which outlives the connection.
            connect(a, &QAction::triggered, this, [this, a, handler, index, name]() {
                // A command that has a check mark flips it itself: the menu's own toggle is taken back.
                if (a->isCheckable())
                    a->setChecked(!a->isChecked());
                // Every menu command runs through RunCommand under a label such as "frmMain:
                // mnuFile_Click", with the index bound in.
                RunCommand(QStringLiteral("frmMain: %1_Click").arg(QLatin1String(name)),
                           [this, handler, index]() { (this->*handler)(index); });
            });
        }
    };
    fill(mnuMain[0], "mnuFile", mnuFile.data(),
         {{0, 1002, QKeySequence(Qt::CTRL | Qt::Key_O)},
          {2, 0, {}},
          {3, 1004, QKeySequence(Qt::CTRL | Qt::Key_S)},
          {4, 0, {}},
          {5, 1080, {}},
          {6, 0, {}},
          {7, 1010, QKeySequence(Qt::CTRL | Qt::Key_P)},
          {8, 1102, QKeySequence(Qt::CTRL | Qt::Key_N)},
          {9, 10699, QKeySequence(Qt::CTRL | Qt::Key_A)},
          {10, 1087, QKeySequence(Qt::CTRL | Qt::Key_T)},
          {11, 1104, QKeySequence(Qt::CTRL | Qt::Key_I)},
          {12, 0, {}},
          {13, 1011, {}},
          {14, 0, {}},
          {18, 1012, {}}},
         &frmMain::mnuFile_Click);
    // Entry 5 (caption 1080) and the separator after it start hidden.
    mnuFile[5]->setVisible(false);
    mnuFile[6]->setVisible(false);

    // The match-view submenu takes slot 0 of the View array and is added before the other View
    // entries, so it stands first in that menu.
    mnuViewMatch = NewIndexed<QMenu>(this, "mnuView", 0);
    mnuViewMatch->setTitle(QStringLiteral("1081"));
    mnuView[0] = mnuMain[1]->addMenu(mnuViewMatch);
    fill(mnuViewMatch, "mnuMatch", mnuMatch.data(),
         {{0, 1082, QKeySequence(Qt::Key_F2)},
          {1, 1083, QKeySequence(Qt::Key_F3)},
          {2, 1084, QKeySequence(Qt::Key_F4)},
          {3, 1110, QKeySequence(Qt::Key_F5)},
          {4, 1085, QKeySequence(Qt::Key_F6)},
          {5, 1107, QKeySequence(Qt::Key_F7)},
          {6, 1108, QKeySequence(Qt::Key_F8)}},
         &frmMain::mnuMatch_Click);
    fill(mnuMain[1], "mnuView", mnuView.data(),
         {{1, 0, {}}, {2, 1020, {}}, {3, 1021, {}}, {4, 0, {}}, {5, 1023, {}}}, &frmMain::mnuView_Click);
    // View entries 2 and 3 are checkable and start checked.
    for (int i : {2, 3}) {
        mnuView[i]->setCheckable(true);
        mnuView[i]->setChecked(true);
    }
    fill(mnuMain[2], "mnuExtras", mnuExtras.data(),
         {{0, 1090, {}},
          {1, 0, {}},
          {2, 1091, {}},
          {3, 1092, {}},
          {4, 1001, {}},
          {5, 0, {}},
          {6, 1103, {}},
          {7, 1109, {}}},
         &frmMain::mnuExtras_Click);

    // The help menu's entries have no shared index handler, so they are built and connected one by
    // one.
    mnuConfiguration = mnuMain[3]->addAction(QStringLiteral("10661"));
    mnuConfiguration->setObjectName(QStringLiteral("mnuConfiguration"));
    mnuHelpBar1 = mnuMain[3]->addSeparator();
    mnuHelpBar1->setObjectName(QStringLiteral("mnuHelpBar1"));
    mnuHelpAbout = mnuMain[3]->addAction(QStringLiteral("1027"));
    mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));
    connect(mnuConfiguration, &QAction::triggered, this,
            [this]() { RunCommand(QStringLiteral("frmMain: ShowConfig"), [this]() { ShowConfig(); }); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this]() {
        RunCommand(QStringLiteral("frmMain: mnuHelpAbout_Click"), [this]() { mnuHelpAbout_Click(); });
    });
}

QWidget* frmMain::BuildStatusStrip() {
    using Shape = StatusLight::Shape;
    static const Shape shapes[10] = {Shape::Oval,
                                     Shape::RoundedRectangle,
                                     Shape::Circle,
                                     Shape::RoundedRectangle,
                                     Shape::Circle,
                                     Shape::RoundedRectangle,
                                     Shape::Circle,
                                     Shape::RoundedRectangle,
                                     Shape::RoundedRectangle,
                                     Shape::Circle};
    picStatus = NewControl<QFrame>(this, "picStatus");
    auto* strip = new QVBoxLayout(picStatus);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->setSpacing(2);
    auto* lights = new QHBoxLayout;
    lights->setSpacing(4);
    // The light height follows the font. For example, a font height of 16 gives 26: a circle is
    // then 26 by 26 and the oval 39 by 26.
    const int height = fontMetrics().height() + 10;
    for (int i = 0; i < 10; ++i) {
        const bool captioned = shapes[i] == Shape::RoundedRectangle;
        eleStatus[i] = new StatusLight(shapes[i], picStatus);
        eleStatus[i]->setObjectName(QStringLiteral("eleStatus"));
        eleStatus[i]->setProperty("Index", i);
        auto* cell = new QGridLayout(eleStatus[i]);
        // Captioned lights get side margins of 8, so the text stays clear of the rounded ends.
        cell->setContentsMargins(captioned ? 8 : 0, 0, captioned ? 8 : 0, 0);
        // Captioned lights pass 7000 plus their index, for example 7001 for light 1; the other
        // lights pass 0.
        lblStatus[i] = NewIndexed<ClickLabel>(eleStatus[i], "lblStatus", i, captioned ? 7000 + i : 0);
        lblStatus[i]->setAlignment(Qt::AlignCenter);
        cell->addWidget(lblStatus[i], 0, 0);
        if (captioned) {
            lblStatus2[i] = NewIndexed<ClickLabel>(eleStatus[i], "lblStatus2", i);
            // Lies over the caption; the caption label under it takes the clicks and shows the tooltip.
            lblStatus2[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
            cell->addWidget(lblStatus2[i], 0, 0);
            eleStatus[i]->setFixedHeight(height);
        } else {
            eleStatus[i]->setFixedSize(shapes[i] == Shape::Oval ? height * 3 / 2 : height, height);
        }
        lights->addWidget(eleStatus[i]);
    }
    // The stretch keeps the lights packed at the left.
    lights->addStretch(1);
    strip->addLayout(lights);
    // A thin 0 to 100 bar without text sits under the lights.
    elaStatus = NewControl<QProgressBar>(picStatus, "elaStatus");
    elaStatus->setRange(0, 100);
    elaStatus->setValue(0);
    elaStatus->setTextVisible(false);
    elaStatus->setFixedHeight(6);
    strip->addWidget(elaStatus);
    return picStatus;
}

QWidget* frmMain::BuildIncidentPanel() {
    picIncidentButtons = NewControl<QFrame>(this, "picIncidentButtons");
    auto* grid = new QGridLayout(picIncidentButtons);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    cmdNotSet = NewControl<QPushButton>(picIncidentButtons, "cmdNotSet");
    cmdNotSet->setText(QStringLiteral("??"));
    cmdGoal = iconButton(picIncidentButtons, "cmdGoal", ButtonIcon(ButtonPicture::Goal));
    cmdFoul = iconButton(picIncidentButtons, "cmdFoul", ButtonIcon(ButtonPicture::Foul));
    cmdGkChange = iconButton(picIncidentButtons, "cmdGkChange", ButtonIcon(ButtonPicture::GoalieChange));
    cmdHighlight = iconButton(picIncidentButtons, "cmdHighlight", ButtonIcon(ButtonPicture::Highlight));
    cmdEvents = NewControl<QPushButton>(picIncidentButtons, "cmdEvents");
    cmdEvents->setText(QStringLiteral("..."));
    const std::pair<QPushButton*, int> buttons[] = {{cmdNotSet, 10508},   {cmdGoal, 2864},
                                                    {cmdFoul, 2865},      {cmdGkChange, 2866},
                                                    {cmdHighlight, 2868}, {cmdEvents, 2857}};
    // Only the first five buttons get a count label; the events button has none and keeps its
    // default palette.
    QLabel** counts[] = {&lblNotSetNof, &lblGoalNof, &lblFoulNof, &lblGkChangeNof, &lblHighlightNof};
    static const char* countNames[] = {"lblNotSetNof", "lblGoalNof", "lblFoulNof", "lblGkChangeNof",
                                       "lblHighlightNof"};
    for (int i = 0; i < 6; ++i) {
        QPushButton* b = buttons[i].first;
        b->setToolTip(QString::number(buttons[i].second));
        // NoFocus means clicking a button leaves keyboard focus where it was.
        b->setFixedSize(34, 26);
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, 0, i);
        if (i < 5) {
            // The event buttons start white.
            QPalette pal = b->palette();
            pal.setColor(QPalette::Button, Qt::white);
            b->setPalette(pal);
            *counts[i] = NewControl<QLabel>(picIncidentButtons, countNames[i]);
            (*counts[i])->setAlignment(Qt::AlignCenter);
            grid->addWidget(*counts[i], 1, i);
        }
    }
    lblLastRealtime = fieldLabel(picIncidentButtons, "lblLastRealtime", 10703);
    txtLastRealtime = textBox(picIncidentButtons, "txtLastRealtime", true);
    // The width fits the "time (name)" text that SetLastEventTime writes, plus 12 pixels.
    txtLastRealtime->setMinimumWidth(
        txtLastRealtime->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 (X)")) + 12);
    grid->addWidget(lblLastRealtime, 0, 6);
    grid->addWidget(txtLastRealtime, 1, 6);
    eleRealtime = new StatusLight(StatusLight::Shape::RoundedRectangle, picIncidentButtons);
    eleRealtime->setObjectName(QStringLiteral("eleRealtime"));
    auto* live = new QHBoxLayout(eleRealtime);
    live->setContentsMargins(6, 3, 6, 3);
    txtRealtime = textBox(eleRealtime, "txtRealtime", true);
    txtRealtime->setFrame(false);
    txtRealtime->setAlignment(Qt::AlignCenter);
    txtRealtime->setMinimumWidth(txtRealtime->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) +
                                 8);
    live->addWidget(txtRealtime);
    // The live indicator spans both rows at column 7, beside the last-time field.
    grid->addWidget(eleRealtime, 0, 7, 2, 1);
    // The panel starts hidden; ShowTimerControls shows it outside start-stop mode.
    picIncidentButtons->hide();
    return picIncidentButtons;
}

void frmMain::BuildStatusBar() {
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    setStatusBar(sbStatusBar);
    for (int i = 0; i < 3; ++i) {
        // The panels are named with indices 1 to 3, while the array is indexed 0 to 2.
        sbPanels[i] = NewIndexed<QLabel>(sbStatusBar, "sbStatusBarPanel", i + 1);
        sbPanels[i]->setFrameShape(QFrame::StyledPanel);
        sbPanels[i]->setFrameShadow(QFrame::Sunken);
        sbPanels[i]->setContentsMargins(4, 0, 4, 0);
    }
    sbPanels[1]->setMinimumWidth(70);
    sbPanels[1]->setAlignment(Qt::AlignCenter);
    sbPanels[2]->setMinimumWidth(80);
    sbPanels[2]->setAlignment(Qt::AlignCenter);
    // The status text gives way to the score and the date when the bar is short of room: its long texts
    // would otherwise squeeze the score panel below its text.
    sbPanels[0]->setMinimumWidth(1);
    sbStatusBar->addWidget(sbPanels[0], 1);
    sbStatusBar->addPermanentWidget(sbPanels[1]);
    sbStatusBar->addPermanentWidget(sbPanels[2]);
    // The date panel follows the calendar.
    auto showDate = [this]() {
        sbPanels[2]->setText(QLocale().toString(Now().date(), QLocale::ShortFormat));
    };
    // The date is shown once at once, and then each minute, so a change of day shows within a
    // minute.
    showDate();
    auto* dateTimer = new QTimer(this);
    dateTimer->setObjectName(QStringLiteral("tmrStatusDate"));
    dateTimer->setInterval(60 * 1000);
    connect(dateTimer, &QTimer::timeout, this, showDate);
    dateTimer->start();
}
