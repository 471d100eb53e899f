// The controls of the main window, laid out once: menus, toolbar with the clock controls over it, status
// strip, event-button panel, tab strip with its seven pages, the twelve entry grids with their drop-downs,
// and the status bar. Captions, tooltips and tab texts hold string-table numbers until the window is
// localised; what code sets later is left empty here.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "ui/FormHelpers.h"
#include "ui/main/ClickLabel.h"
#include "ui/main/MainIcons.h"
#include "ui/main/StatusLight.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"
#include "ui/widgets/TextLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A member of a control array: one objectName for all, the index in the property "Index".
template <typename W> W* NewIndexed(QWidget* parent, const char* name, int index, int tag = 0) {
    W* w = NewControl<W>(parent, name, tag);
    w->setProperty("Index", index);
    return w;
}

void nameAction(QAction* action, const char* name, int index) {
    action->setObjectName(QLatin1String(name));
    action->setProperty("Index", index);
}

QLabel* fieldLabel(QWidget* parent, const char* name, int tag) {
    return NewControl<QLabel>(parent, name, tag);
}

QLineEdit* textBox(QWidget* parent, const char* name, bool readOnly = false) {
    auto* box = NewControl<QLineEdit>(parent, name);
    box->setReadOnly(readOnly);
    return box;
}

// An editable combo box that never adds what is typed to its list.
QComboBox* comboBox(QWidget* parent, const char* name) {
    auto* combo = NewControl<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(14);
    return combo;
}

// The "?" beside an official who is given as free text.
QLabel* unknownMark(QWidget* parent, const char* name) {
    auto* mark = NewControl<QLabel>(parent, name);
    mark->setText(QStringLiteral("?"));
    QFont f = mark->font();
    f.setBold(true);
    mark->setFont(f);
    mark->hide();
    return mark;
}

QPushButton* iconButton(QWidget* parent, const char* name, const QIcon& icon) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    return button;
}

MaskedEdit* maskedBox(QWidget* parent, const char* name, const QString& mask, int chars) {
    auto* box = NewControl<MaskedEdit>(parent, name);
    if (!mask.isEmpty())
        box->setMask(mask);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 14);
    box->setMaximumWidth(box->minimumWidth() + 20);
    return box;
}

MultiColumnDropDown* dropDown(QObject* parent, const char* name) {
    auto* dd = new MultiColumnDropDown(parent);
    dd->setObjectName(QLatin1String(name));
    return dd;
}

// The toolbar by position: key, picture, stored tooltip (0 = set by code), and what kind of button.
enum class ButtonKind { Button, Switch, Separator };
struct ToolbarPosition {
    const char* key;
    int image;
    int tip;
    ButtonKind kind;
};
constexpr ToolbarPosition kToolbar[30] = {
    {"Download", 5, 1093, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"Open", 1, 2700, ButtonKind::Button},
    {"Save", 2, 1030, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"Print", 3, 2800, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"options", 4, 2722, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"internet", 6, 1088, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"transfer", 7, 1105, ButtonKind::Switch},
    {"", 0, 0, ButtonKind::Separator},
    {"contdown", 8, 10567, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"statisticHome", 10, 0, ButtonKind::Button},
    {"statisticAway", 10, 0, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"", 11, 0, ButtonKind::Button},
    {"", 11, 0, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"verify", 12, 10592, ButtonKind::Switch},
    {"", 0, 0, ButtonKind::Separator},
    {"home", 13, 1092, ButtonKind::Button},
    {"yammer", 17, 1001, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"mediapaper", 16, 2806, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"gametimer", 23, 2807, ButtonKind::Switch},
    {"gametimerconfig", 19, 2808, ButtonKind::Button},
};

// A menu entry: its index, caption number (0 = separator) and shortcut.
struct MenuItem {
    int index;
    int res;
    QKeySequence key;
};

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMain"));
    setProperty("Tag", QStringLiteral("10002"));
    // The toolbar and the status bar are shown and hidden through the View menu only.
    setContextMenuPolicy(Qt::PreventContextMenu);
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
    top->addWidget(BuildIncidentPanel(), 0, Qt::AlignRight);
    layout->addLayout(top);

    tbsMatch = NewControl<QTabBar>(central, "tbsMatch");
    tbsMatch->setExpanding(false);
    tbsMatch->setElideMode(Qt::ElideNone);
    tbsMatch->setDrawBase(false);
    static const int tabCaptions[7] = {2000, 2001, 2002, 2006, 2005, 10587, 10620};
    for (int res : tabCaptions) {
        const int i = tbsMatch->addTab(QString::number(res));
        tbsMatch->setTabData(i, QString::number(res));
    }
    layout->addWidget(tbsMatch);
    picOptionsStack = NewControl<QStackedWidget>(central, "picOptionsStack");
    picOptionsStack->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 7; ++i) {
        picOptions[i] = NewIndexed<QWidget>(picOptionsStack, "picOptions", i);
        picOptionsStack->addWidget(picOptions[i]);
    }
    layout->addWidget(picOptionsStack, 1);
    setCentralWidget(central);

    BuildGeneralPage();
    BuildGridPages();
    BuildStatusBar();
    ConnectHeaderHandlers();
    ConnectStatusHandlers();

    connect(tbsMatch, &QTabBar::currentChanged, this, [this](int) { tbsMatch_Click(); });
    tbsMatch_Click();
    SetClockHost(this);
    SetGameSheetHost(this);
}

void frmMain::BuildMenus() {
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
            QAction* a = item.res ? menu->addAction(QString::number(item.res)) : menu->addSeparator();
            nameAction(a, name, item.index);
            a->setShortcut(item.key);
            entries[item.index] = a;
            if (!item.res)
                continue;
            const int index = item.index;
            connect(a, &QAction::triggered, this, [this, a, handler, index, name]() {
                // A command that has a check mark flips it itself: the menu's own toggle is taken back.
                if (a->isCheckable())
                    a->setChecked(!a->isChecked());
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
    mnuFile[5]->setVisible(false);
    mnuFile[6]->setVisible(false);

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

void frmMain::BuildToolbar() {
    tbVellacor = new QToolBar(this);
    tbVellacor->setObjectName(QStringLiteral("tbVellacor"));
    tbVellacor->setMovable(false);
    tbVellacor->setFloatable(false);
    tbVellacor->setIconSize(QSize(20, 20));
    addToolBar(Qt::TopToolBarArea, tbVellacor);
    for (int pos = 1; pos <= 30; ++pos) {
        const ToolbarPosition& def = kToolbar[pos - 1];
        QAction* a = def.kind == ButtonKind::Separator
                         ? tbVellacor->addSeparator()
                         : tbVellacor->addAction(imlIcons(def.image), QString());
        a->setProperty("Index", pos);
        a->setProperty("Key", QString::fromLatin1(def.key));
        a->setProperty("Image", def.image);
        if (def.tip)
            a->setToolTip(QString::number(def.tip));
        mtbButtons[pos] = a;
        if (def.kind == ButtonKind::Separator)
            continue;
        if (def.kind == ButtonKind::Switch) {
            a->setCheckable(true);
            // Stored with the switches' mixed state on.
            SetButtonMixed(pos, true);
        }
        connect(a, &QAction::triggered, this, [this, pos]() {
            RunCommand(QStringLiteral("frmMain: tbVellacor_ButtonClick"),
                       [this, pos]() { tbVellacor_ButtonClick(pos); });
        });
    }

    // The clock controls, hidden until the clock is switched on, stand at the right end of the menu row just
    // above the toolbar: beside the toolbar's buttons they would not fit the window's width, and over them
    // they would take the buttons' clicks.
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("picClockControls"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(2);
    cmdTimerMinus = NewControl<QToolButton>(group, "cmdTimerMinus");
    cmdTimerMinus->setText(QStringLiteral("-"));
    cmdTimerMinus->setToolTip(QStringLiteral("2824"));
    cmdTimer = NewControl<QPushButton>(group, "cmdTimer");
    cmdTimer->setText(QStringLiteral("..."));
    cmdTimerPlus = NewControl<QToolButton>(group, "cmdTimerPlus");
    cmdTimerPlus->setText(QStringLiteral("+"));
    cmdTimerPlus->setToolTip(QStringLiteral("2825"));
    chkAdjustRealtime = NewControl<QCheckBox>(group, "chkAdjustRealtime");
    chkAdjustRealtime->setChecked(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdTimerMinus, cmdTimer, cmdTimerPlus, chkAdjustRealtime}) {
        row->addWidget(w);
        w->hide();
    }
    menuBar()->setCornerWidget(group, Qt::TopRightCorner);
}

// The width of a clock control: room for the longest caption it shows ("00:00 ..." on the start/stop
// button, "START seit 00:00:00" or its twin on the check box).
int frmMain::ClockControlWidth(QWidget* w) const {
    const QFontMetrics fm(w->font());
    if (w == cmdTimer)
        return fm.horizontalAdvance(QStringLiteral("00:00 ...")) + 16;
    if (w == chkAdjustRealtime) {
        int caption = 0;
        for (int res : {2810, 2811})
            caption =
                std::max(caption, fm.horizontalAdvance(LoadResString(res) + QStringLiteral(" 00:00:00")));
        const QStyle* s = w->style();
        return caption + s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + 8;
    }
    return w->sizeHint().width();
}

int frmMain::ClockGroupWidth() const {
    int width = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdTimerMinus, cmdTimer, cmdTimerPlus, chkAdjustRealtime})
        width += ClockControlWidth(w) + 2;
    return width;
}

void frmMain::PlaceClockControls() {
    // Each control keeps the room of its longest caption, whatever it shows now.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdTimer, chkAdjustRealtime})
        w->setFixedWidth(ClockControlWidth(w));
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
    const int height = fontMetrics().height() + 10;
    for (int i = 0; i < 10; ++i) {
        const bool captioned = shapes[i] == Shape::RoundedRectangle;
        eleStatus[i] = new StatusLight(shapes[i], picStatus);
        eleStatus[i]->setObjectName(QStringLiteral("eleStatus"));
        eleStatus[i]->setProperty("Index", i);
        auto* cell = new QGridLayout(eleStatus[i]);
        cell->setContentsMargins(captioned ? 8 : 0, 0, captioned ? 8 : 0, 0);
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
    lights->addStretch(1);
    strip->addLayout(lights);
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
    QLabel** counts[] = {&lblNotSetNof, &lblGoalNof, &lblFoulNof, &lblGkChangeNof, &lblHighlightNof};
    static const char* countNames[] = {"lblNotSetNof", "lblGoalNof", "lblFoulNof", "lblGkChangeNof",
                                       "lblHighlightNof"};
    for (int i = 0; i < 6; ++i) {
        QPushButton* b = buttons[i].first;
        b->setToolTip(QString::number(buttons[i].second));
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
    grid->addWidget(eleRealtime, 0, 7, 2, 1);
    picIncidentButtons->hide();
    return picIncidentButtons;
}

void frmMain::BuildGeneralPage() {
    QWidget* page = picOptions[0];
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    // Game header.
    frmBegegnung = NewControl<QGroupBox>(page, "frmBegegnung");
    auto* header = new QGridLayout(frmBegegnung);
    header->setContentsMargins(6, 4, 6, 4);
    header->setVerticalSpacing(3);
    mskSpielnummer = maskedBox(frmBegegnung, "mskSpielnummer", QString(), 9);
    cmdSuchen = NewControl<QPushButton>(frmBegegnung, "cmdSuchen", 2721);
    cmdSuchen->setToolTip(QStringLiteral("2700"));
    cmdReload = iconButton(frmBegegnung, "cmdReload", ButtonIcon(ButtonPicture::Reload));
    cmdReload->setToolTip(QStringLiteral("19209"));
    auto* number = new QHBoxLayout;
    number->addWidget(mskSpielnummer);
    number->addWidget(cmdSuchen);
    number->addWidget(cmdReload);
    number->addStretch();
    header->addWidget(fieldLabel(frmBegegnung, "lblSpielnummer", 2509), 0, 0);
    header->addLayout(number, 0, 1);
    mskDatum = maskedBox(frmBegegnung, "mskDatum", QStringLiteral("99.99.9999"), 10);
    header->addWidget(fieldLabel(frmBegegnung, "lblDatum", 2506), 1, 0);
    auto* when = new QHBoxLayout;
    when->setSpacing(4);
    when->addWidget(mskDatum);
    when->addSpacing(8);
    when->addWidget(fieldLabel(frmBegegnung, "lblZeit", 2102));
    for (int i = 0; i < 2; ++i) {
        mskZeit[i] = maskedBox(frmBegegnung, "mskZeit", QStringLiteral("99:99"), 5);
        mskZeit[i]->setProperty("Index", i);
        mskZeit[i]->setPromptChar(QLatin1Char('0'));
        if (i == 1)
            when->addWidget(new QLabel(QStringLiteral("-"), frmBegegnung));
        when->addWidget(mskZeit[i]);
    }
    when->addStretch();
    header->addLayout(when, 1, 1);
    txtStadion = textBox(frmBegegnung, "txtStadion");
    SetTextLimit(txtStadion, 50);
    header->addWidget(fieldLabel(frmBegegnung, "lblStadion", 2612), 2, 0);
    header->addWidget(txtStadion, 2, 1);
    txtLeague = textBox(frmBegegnung, "txtLeague", true);
    txtTyp = textBox(frmBegegnung, "txtTyp", true);
    txtWertung = textBox(frmBegegnung, "txtWertung", true);
    header->addWidget(fieldLabel(frmBegegnung, "lblLeague", 2707), 0, 2);
    header->addWidget(txtLeague, 0, 3, 1, 3);
    header->addWidget(fieldLabel(frmBegegnung, "lblTyp", 19201), 1, 2);
    header->addWidget(txtTyp, 1, 3, 1, 3);
    mskZuschauerzahl = maskedBox(frmBegegnung, "mskZuschauerzahl", QString(), 6);
    header->addWidget(fieldLabel(frmBegegnung, "lblZuschauerzahl", 19203), 2, 2);
    header->addWidget(mskZuschauerzahl, 2, 3);
    header->addWidget(fieldLabel(frmBegegnung, "lblWertung", 19202), 2, 4);
    header->addWidget(txtWertung, 2, 5);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 2);
    layout->addWidget(frmBegegnung);

    // Officials: referees and linesmen from the list (or as free text), the others as text.
    auto* officials = NewControl<QGroupBox>(page, "fraOfficials");
    auto* og = new QGridLayout(officials);
    og->setContentsMargins(6, 4, 6, 4);
    og->setVerticalSpacing(3);
    struct Official {
        const char* label;
        int res;
        QComboBox** combo;
        const char* comboName;
        QLabel** mark;
        const char* markName;
        const char* textLabel;
        int textRes;
        QLineEdit** text;
        const char* textName;
    };
    const Official rows[4] = {
        {"lblSR", 2511, &cboSR, "cboSR", &lblSrUnknown, "lblSrUnknown", "lblPunktrichter", 2513,
         &txtPunktrichter, "txtPunktrichter"},
        {"lblSR2", 2562, &cboSR2, "cboSR2", &lblSR2Unknown, "lblSR2Unknown", "lblZeitnehmer", 19205,
         &txtZeitnehmer, "txtZeitnehmer"},
        {"lblLR1", 2613, &cboLR1, "cboLR1", &lblLr1Unknown, "lblLr1Unknown", "lblTorrichter1", 19206,
         &txtTorrichter1, "txtTorrichter1"},
        // The field of the second goal judge holds the official scorer's telephone: the closing check asks
        // for it under that name.
        {"lblLR2", 19204, &cboLR2, "cboLR2", &lblLr2Unknown, "lblLr2Unknown", "lblTorrichter2", 2616,
         &txtTorrichter2, "txtTorrichter2"},
    };
    for (int r = 0; r < 4; ++r) {
        const Official& o = rows[r];
        *o.combo = comboBox(officials, o.comboName);
        *o.mark = unknownMark(officials, o.markName);
        *o.text = textBox(officials, o.textName);
        SetTextLimit(*o.text, 50);
        og->addWidget(fieldLabel(officials, o.label, o.res), r, 0);
        og->addWidget(*o.combo, r, 1);
        og->addWidget(*o.mark, r, 2);
        og->addWidget(fieldLabel(officials, o.textLabel, o.textRes), r, 3);
        og->addWidget(*o.text, r, 4);
    }
    og->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("??")));
    og->setColumnStretch(1, 1);
    og->setColumnStretch(4, 1);
    layout->addWidget(officials);

    // Status and overtimes beside the team, line-up and protest buttons.
    auto* middle = new QHBoxLayout;
    auto* state = NewControl<QGroupBox>(page, "fraStatus");
    auto* sg = new QGridLayout(state);
    sg->setContentsMargins(6, 4, 6, 4);
    sg->setVerticalSpacing(3);
    cboStatus = comboBox(state, "cboStatus");
    cboStatus->setMinimumContentsLength(18);
    cboOvertime = comboBox(state, "cboOvertime");
    cboOvertime->setMinimumContentsLength(3);
    txtMaxSpielzeit = NewControl<ClickLabel>(state, "txtMaxSpielzeit");
    txtMaxSpielzeit->setText(LoadResString(2525) + QStringLiteral(": -"));
    sg->addWidget(fieldLabel(state, "lblStatusCombo", 5016), 0, 0);
    sg->addWidget(cboStatus, 0, 1, 1, 3);
    sg->addWidget(fieldLabel(state, "lblOvertime", 2524), 1, 0);
    sg->addWidget(cboOvertime, 1, 1);
    sg->addWidget(txtMaxSpielzeit, 1, 2);
    sg->setColumnStretch(3, 1);
    middle->addWidget(state, 1);

    auto* teams = NewControl<QGroupBox>(page, "fraTeams", 2510);
    auto* tg = new QGridLayout(teams);
    tg->setContentsMargins(6, 4, 6, 4);
    tg->setVerticalSpacing(3);
    cmdHeimteam = NewControl<QPushButton>(teams, "cmdHeimteam", 2702);
    cmdGastteam = NewControl<QPushButton>(teams, "cmdGastteam", 2703);
    cmdHeimTeamVisuell = iconButton(teams, "cmdHeimTeamVisuell", ButtonIcon(ButtonPicture::Lines));
    cmdGastTeamVisuell = iconButton(teams, "cmdGastTeamVisuell", ButtonIcon(ButtonPicture::Lines));
    cmdHeimProtest = iconButton(teams, "cmdHeimProtest", imlIcons(14));
    cmdGastProtest = iconButton(teams, "cmdGastProtest", imlIcons(14));
    const std::array<QPushButton*, 3> home = {cmdHeimteam, cmdHeimTeamVisuell, cmdHeimProtest};
    const std::array<QPushButton*, 3> guest = {cmdGastteam, cmdGastTeamVisuell, cmdGastProtest};
    for (int c = 0; c < 3; ++c) {
        tg->addWidget(home[c], 0, c);
        tg->addWidget(guest[c], 1, c);
    }
    cmdHeimteam->setMinimumWidth(140);
    cmdGastteam->setMinimumWidth(140);
    tg->setColumnStretch(0, 1);
    middle->addWidget(teams, 1);
    layout->addLayout(middle);

    // Remarks: the remark box, and the further remarks of home and guest (absences or free text).
    auto* remarks = new QGridLayout;
    remarks->setVerticalSpacing(2);
    txtBemerkungen = NewControl<QPlainTextEdit>(page, "txtBemerkungen");
    cmdBemerkung = iconButton(page, "cmdBemerkung", imlIcons(11));
    cmdBemerkung->hide();
    lblBemerkungen2 = fieldLabel(page, "lblBemerkungen2", 2620);
    txtBemerkungen2Heim = NewControl<QPlainTextEdit>(page, "txtBemerkungen2Heim");
    txtBemerkungen2Gast = NewControl<QPlainTextEdit>(page, "txtBemerkungen2Gast");
    const int lines = fontMetrics().lineSpacing() * 2 + 10;
    for (QPlainTextEdit* box : {txtBemerkungen, txtBemerkungen2Heim, txtBemerkungen2Gast}) {
        box->setTabChangesFocus(true);
        box->setFixedHeight(lines);
    }
    auto* remarkLine = new QHBoxLayout;
    remarkLine->addWidget(fieldLabel(page, "lblBemerkungen", 19208));
    remarkLine->addStretch();
    remarkLine->addWidget(cmdBemerkung);
    remarks->addLayout(remarkLine, 0, 0, 1, 2);
    remarks->addWidget(txtBemerkungen, 1, 0, 1, 2);
    remarks->addWidget(lblBemerkungen2, 2, 0, 1, 2);
    remarks->addWidget(txtBemerkungen2Heim, 3, 0);
    remarks->addWidget(txtBemerkungen2Gast, 3, 1);
    layout->addLayout(remarks);
    layout->addStretch(1);

    // The player and goalie lists and the lists of fouls, minutes and revocations that grid columns show.
    cboSpielerHeim = dropDown(this, "cboSpielerHeim");
    cboSpielerGast = dropDown(this, "cboSpielerGast");
    cboHeimGoalie = dropDown(this, "cboHeimGoalie");
    cboGastGoalie = dropDown(this, "cboGastGoalie");
    for (MultiColumnDropDown* dd : {cboSpielerHeim, cboSpielerGast, cboHeimGoalie, cboGastGoalie}) {
        dd->list()->setColumns({LoadResString(2713), LoadResString(2134)});
        dd->list()->setDisplayColumn(0);
        dd->list()->setValueColumn(1);
    }
    cboStrafen = dropDown(this, "cboStrafen");
    cboMinuten = dropDown(this, "cboMinuten");
    cboRevoke = dropDown(this, "cboRevoke");
}

void frmMain::BuildGridPages() {
    struct Kind {
        int page;
        DataGrid** home;
        const char* homeName;
        DataGrid** guest;
        const char* guestName;
    };
    const Kind kinds[6] = {
        {1, &grdToreHeim, "grdToreHeim", &grdToreGast, "grdToreGast"},
        {2, &grdStrafenHeim, "grdStrafenHeim", &grdStrafenGast, "grdStrafenGast"},
        {3, &grdGoalieHeim, "grdGoalieHeim", &grdGoalieGast, "grdGoalieGast"},
        {4, &grdPMHeim, "grdPMHeim", &grdPMGast, "grdPMGast"},
        {5, &grdSoGHeim, "grdSoGHeim", &grdSoGGast, "grdSoGGast"},
        {6, &grdPenaltyShotHeim, "grdPenaltyShotHeim", &grdPenaltyShotGast, "grdPenaltyShotGast"},
    };
    for (const Kind& k : kinds) {
        QWidget* page = picOptions[k.page];
        // A grid page takes the room it is given; the first page decides the window's size.
        page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(6);
        *k.home = NewControl<DataGrid>(page, k.homeName);
        *k.guest = NewControl<DataGrid>(page, k.guestName);
        layout->addWidget(*k.home, 1);
        layout->addWidget(*k.guest, 1);
        for (DataGrid* grid : {*k.home, *k.guest})
            grid->setFitColumnsToWidth(true);
    }
    SetStoredGridLayout();
}

void frmMain::BuildStatusBar() {
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    setStatusBar(sbStatusBar);
    for (int i = 0; i < 3; ++i) {
        sbPanels[i] = NewIndexed<QLabel>(sbStatusBar, "sbStatusBarPanel", i + 1);
        sbPanels[i]->setFrameShape(QFrame::StyledPanel);
        sbPanels[i]->setFrameShadow(QFrame::Sunken);
        sbPanels[i]->setContentsMargins(4, 0, 4, 0);
    }
    sbPanels[1]->setMinimumWidth(70);
    sbPanels[1]->setAlignment(Qt::AlignCenter);
    sbPanels[2]->setMinimumWidth(80);
    sbPanels[2]->setAlignment(Qt::AlignCenter);
    sbStatusBar->addWidget(sbPanels[0], 1);
    sbStatusBar->addPermanentWidget(sbPanels[1]);
    sbStatusBar->addPermanentWidget(sbPanels[2]);
    // The date panel follows the calendar.
    auto showDate = [this]() {
        sbPanels[2]->setText(QLocale().toString(Now().date(), QLocale::ShortFormat));
    };
    showDate();
    auto* dateTimer = new QTimer(this);
    dateTimer->setObjectName(QStringLiteral("tmrStatusDate"));
    dateTimer->setInterval(60 * 1000);
    connect(dateTimer, &QTimer::timeout, this, showDate);
    dateTimer->start();
}
