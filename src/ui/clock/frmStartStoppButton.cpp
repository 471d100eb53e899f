/*
 * Builds the start/stop window's controls, paints its button pictures in code and mirrors the
 * bound game clock window. Form_Load sizes and places the window and binds it to CounterForm if
 * one exists; BindClock hooks the slider handlers and connects the clock presenter's change signal
 * to ApplyPresenter. ApplyPresenter copies captions, colours, enabled states and tooltips from the
 * presenter and the clock window's controls, and swaps all three button picture sets when the
 * running state changes. Each handler forwards to the clock window through the guarded mCounter
 * and does nothing while none is bound.
 */
#include "ui/clock/frmStartStoppButton.h"

#include "clock/ClockHost.h"
#include "clock/ClockPresenter.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/clock/ClockWindows.h"
#include "ui/clock/frmCounter.h"
#include "ui/widgets/GridText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

// Set by whoever creates the window; the destructor clears it only when it still points to that
// instance.
frmStartStoppButton* StartStoppForm = nullptr;

namespace {

// The background colours of the window: the start/stop button runs (green) or not.
constexpr quint32 RunningBack = 0xC0FFC0;
// Both values are in the bbggrr order that SetBack's parameter names.
constexpr quint32 StandingBack = 0xC0C0FF;

// The pictures (up, down, disabled) of the three buttons in the standing and the running look.
constexpr std::array<int, 3> TimerStanding{2, 3, 1};
// Indices into imlButtons; for example TimerStanding {2, 3, 1} gives state 1, state 2 and state 0
// of the standing start/stop picture, that is up, down and disabled.
constexpr std::array<int, 3> TimerRunning{5, 6, 4};
constexpr std::array<int, 3> MinusStanding{9, 11, 7};
constexpr std::array<int, 3> MinusRunning{15, 17, 13};
constexpr std::array<int, 3> PlusStanding{10, 12, 8};
constexpr std::array<int, 3> PlusRunning{16, 18, 14};

// Without setAutoFillBackground a child frame or label would not paint the palette's Window
// colour, and the change would not show.
void SetBack(QWidget* w, quint32 bbggrr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColor(bbggrr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

enum class Glyph { StartStop, Minus, Plus };

// One picture: a rounded face in the look's colour (grey when disabled, darker when pressed) with the
// button's sign: a triangle to start a standing clock, a square to stop a running one, minus or plus.
QPixmap Paint(Glyph glyph, bool running, int state) {
    // The start/stop picture is square, 96 by 96; the step pictures are narrow, 40 by 96.
    const QSize size = glyph == Glyph::StartStop ? QSize(96, 96) : QSize(40, 96);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor face = running ? QColor(0x30, 0xB0, 0x40) : QColor(0xD0, 0x30, 0x30);
    // State 0 is disabled, 1 up and 2 down, as imlButtons derives them from the index.
    if (state == 0)
        face = QColor(0xA0, 0xA0, 0xA0);
    else if (state == 2)
        face = face.darker(140);
    p.setBrush(face);
    p.setPen(QPen(face.darker(160), 2));
    // Inset by 2 pixels on each side so the 2-pixel outline stays inside the pixmap.
    p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 10, 10);
    p.setBrush(state == 0 ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    p.setPen(Qt::NoPen);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    switch (glyph) {
    case Glyph::StartStop:
        // A running clock shows the stop square, 36 by 36 around the centre; a standing one shows
        // a right-pointing triangle 36 wide and 44 high.
        if (running) {
            p.drawRect(QRectF(c.x() - 18, c.y() - 18, 36, 36));
        } else {
            QPainterPath tri;
            tri.moveTo(c.x() - 14, c.y() - 22);
            tri.lineTo(c.x() + 22, c.y());
            tri.lineTo(c.x() - 14, c.y() + 22);
            tri.closeSubpath();
            p.drawPath(tri);
        }
        break;
    // Plus draws its vertical bar and falls through to draw the horizontal bar it shares with
    // minus.
    case Glyph::Plus:
        p.drawRect(QRectF(c.x() - 3, c.y() - 12, 6, 24));
        [[fallthrough]];
    case Glyph::Minus:
        p.drawRect(QRectF(c.x() - 12, c.y() - 3, 24, 6));
        break;
    }
    return pm;
}

} // namespace

QPixmap frmStartStoppButton::imlButtons(int index) {
    // Any index outside 1 to 18 gives a null pixmap.
    if (index < 1 || index > 18)
        return QPixmap();
    if (index <= 6)
        return Paint(Glyph::StartStop, index >= 4, (index - 1) % 3);
    // For 7 to 18, j counts from 0; within each block of six even offsets are minus and odd ones
    // plus, the state is the offset halved, and the second block is running; for example 15 gives
    // j 8, offset 2, minus, state 1 (up), running.
    const int j = index - 7;
    const int g = j % 6;
    return Paint(g % 2 == 0 ? Glyph::Minus : Glyph::Plus, j >= 6, g / 2);
}

const char* frmStartStoppButton::imlButtonsKey(int index) {
    static const char* keys[6] = {"StopDisabled",  "StopUp",  "StopDown",
                                  "StartDisabled", "StartUp", "StartDown"};
    // Only the six start/stop pictures have a name; any other index gives an empty string.
    return index >= 1 && index <= 6 ? keys[index - 1] : "";
}

frmStartStoppButton::frmStartStoppButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmStartStoppButton"));
    // A window of its own with a fixed border and only the close box, which minimises it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setProperty("Tag", QStringLiteral("2807"));
    BuildControls();
    // Stays hidden until the caller shows it.
    hide();
}

frmStartStoppButton::~frmStartStoppButton() {
    if (StartStoppForm == this)
        StartStoppForm = nullptr;
}

void frmStartStoppButton::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The coloured frame takes all the height the status bar leaves, so recolouring it recolours
    // the whole window above the status bar.
    picStartStopp = NewControl<QFrame>(this, "picStartStopp");
    picStartStopp->setFrameShape(QFrame::NoFrame);
    SetBack(picStartStopp, StandingBack);
    outer->addWidget(picStartStopp, 1);

    auto* layout = new QVBoxLayout(picStartStopp);
    auto* top = new QHBoxLayout;
    lblRealTimeInfo = NewControl<QLabel>(picStartStopp, "lblRealTimeInfo");
    lblRealTimeInfo->setAlignment(Qt::AlignCenter);
    chkSimulationTime = NewControl<QCheckBox>(picStartStopp, "chkSimulationTime");
    // Shown only when the presenter reports the simulation as visible.
    chkSimulationTime->hide();
    connect(chkSimulationTime, &QCheckBox::clicked, this, &frmStartStoppButton::chkSimulationTime_Click);
    top->addWidget(lblRealTimeInfo, 1);
    top->addWidget(chkSimulationTime);
    layout->addLayout(top);

    lblTimer = NewControl<QLabel>(picStartStopp, "lblTimer");
    lblTimer->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTimer);

    auto* buttons = new QHBoxLayout;
    cmdTimerMinus = NewControl<QPushButton>(picStartStopp, "cmdTimerMinus");
    cmdTimer = NewControl<QPushButton>(picStartStopp, "cmdTimer");
    cmdTimerPlus = NewControl<QPushButton>(picStartStopp, "cmdTimerPlus");
    for (QPushButton* b : {cmdTimerMinus, cmdTimer, cmdTimerPlus}) {
        // Each button is sized from its first picture plus 8 pixels each way: the start/stop
        // button 104 by 104, the steps 48 by 104.
        const QPixmap pm = imlButtons(b == cmdTimer ? 2 : 9);
        b->setIconSize(pm.size());
        b->setFixedSize(pm.size() + QSize(8, 8));
        b->setFlat(true);
        buttons->addWidget(b);
    }
    // Starts in the standing look; ApplyPresenter swaps the sets once the clock runs.
    SetButtonImages(cmdTimer, TimerStanding);
    SetButtonImages(cmdTimerMinus, MinusStanding);
    SetButtonImages(cmdTimerPlus, PlusStanding);
    connect(cmdTimer, &QPushButton::clicked, this, &frmStartStoppButton::cmdTimer_Click);
    connect(cmdTimerMinus, &QPushButton::clicked, this, &frmStartStoppButton::cmdTimerMinus_Click);
    connect(cmdTimerPlus, &QPushButton::clicked, this, &frmStartStoppButton::cmdTimerPlus_Click);
    layout->addLayout(buttons);

    lblPeriod = NewControl<QLabel>(picStartStopp, "lblPeriod");
    lblPeriod->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblPeriod);
    sldTimerAdjust = NewControl<QSlider>(picStartStopp, "sldTimerAdjust");
    sldTimerAdjust->setOrientation(Qt::Horizontal);
    // Disabled until the presenter enables it.
    sldTimerAdjust->setEnabled(false);
    layout->addWidget(sldTimerAdjust);

    auto* bottom = new QHBoxLayout;
    chkAdjustRealtime = NewControl<QCheckBox>(picStartStopp, "chkAdjustRealtime");
    chkAdjustRealtime->setChecked(true);
    connect(chkAdjustRealtime, &QCheckBox::clicked, this, &frmStartStoppButton::chkAdjustRealtime_Click);
    cmdTimerDetail = NewControl<QPushButton>(picStartStopp, "cmdTimerDetail");
    cmdTimerDetail->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdTimerDetail->setToolTip(QStringLiteral("2851"));
    connect(cmdTimerDetail, &QPushButton::clicked, this, &frmStartStoppButton::cmdTimerDetail_Click);
    cmdUndo = NewControl<QPushButton>(picStartStopp, "cmdUndo");
    cmdUndo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    cmdUndo->setToolTip(QStringLiteral("2850"));
    cmdUndo->setDefault(true);
    connect(cmdUndo, &QPushButton::clicked, this, &frmStartStoppButton::cmdUndo_Click);
    bottom->addWidget(chkAdjustRealtime, 1);
    bottom->addWidget(cmdTimerDetail);
    bottom->addWidget(cmdUndo);
    layout->addLayout(bottom);
    // Enter on a button that has the focus clicks that button; anywhere else it clicks the undo button.
    for (QPushButton* b : {cmdTimerMinus, cmdTimer, cmdTimerPlus, cmdTimerDetail, cmdUndo})
        b->setAutoDefault(true);

    // The status bar lies outside picStartStopp and so keeps its own background when the look
    // changes.
    sbButton = NewControl<QStatusBar>(this, "sbButton");
    sbButton->setSizeGripEnabled(false);
    outer->addWidget(sbButton);
}

void frmStartStoppButton::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    lblRealTimeInfo->setText(QStringLiteral("-"));
    lblPeriod->setText(QStringLiteral("-"));
    const QString family = font().family();
    QFont big(family, 24);
    big.setBold(true);
    lblTimer->setFont(big);
    QFont bold(family, 10);
    bold.setBold(true);
    for (QWidget* w : std::initializer_list<QWidget*>{chkAdjustRealtime, lblRealTimeInfo, lblPeriod})
        w->setFont(bold);
    // A range symmetric around 0, so the slider's middle means no shift.
    sldTimerAdjust->setRange(-Vellacor_lib::SliderInterval, Vellacor_lib::SliderInterval);
    // Room for the box's longest caption, "STOPP seit 00:00:00" and its twin, next to its check mark.
    const QFontMetrics metrics(bold);
    int caption = 0;
    for (int res : {2810, 2811})
        caption =
            std::max(caption, metrics.horizontalAdvance(LoadResString(res) + QStringLiteral(" 00:00:00")));
    // Two line heights leave room for the check mark and its gap; for a widest caption of 150
    // pixels and a height of 16 the box gets at least 182.
    chkAdjustRealtime->setMinimumWidth(caption + 2 * metrics.height());
    // At the right edge of the screen, at its top.
    adjustSize();
    // Fixing the size to the hint after the box's minimum width is set keeps the window from being
    // resized.
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // QRect::right() is one less than left plus width, hence the + 1; on an area from 0 to
        // 1919 a 300-pixel frame starts at 1620 and ends at the edge.
        move(r.right() - frameGeometry().width() + 1, r.top());
    }
    // When the clock window does not exist yet, binding waits for a later BindClock call.
    if (!mCounter && CounterForm)
        BindClock(CounterForm);
}

void frmStartStoppButton::sldTimerAdjust_Scroll() {
    if (mCounter)
        mCounter->TimerAdjustSliderScroll(sldTimerAdjust, lblTimer, chkAdjustRealtime);
}

void frmStartStoppButton::sldTimerAdjust_Change() {
    if (mCounter)
        mCounter->TimerAdjustSliderChange(sldTimerAdjust, mnLastSliderValue);
}

void frmStartStoppButton::BindClock(frmCounter* counter) {
    // A null or already bound clock window returns at once, so repeated calls add no second
    // connection.
    if (!counter || mCounter == counter)
        return;
    mCounter = counter;
    counter->BindSlider(
        sldTimerAdjust, [this]() { sldTimerAdjust_Scroll(); }, [this]() { sldTimerAdjust_Change(); });
    connect(&counter->Clock().presenter(), &ClockPresenter::changed, this,
            &frmStartStoppButton::ApplyPresenter);
    // Shows the clock's current state at once instead of waiting for its next change.
    ApplyPresenter();
}

void frmStartStoppButton::SetButtonImages(QPushButton* button, const std::array<int, 3>& images) {
    QIcon icon;
    icon.addPixmap(imlButtons(images[0]), QIcon::Normal);
    icon.addPixmap(imlButtons(images[2]), QIcon::Disabled);
    button->setIcon(icon);
    // Stores the three indices so ApplyPresenter can tell which look the button has.
    button->setProperty("Images", QVariantList{images[0], images[1], images[2]});
    // The down picture while the button is held.
    disconnect(button, &QPushButton::pressed, this, nullptr);
    disconnect(button, &QPushButton::released, this, nullptr);
    const QIcon down(imlButtons(images[1]));
    connect(button, &QPushButton::pressed, this, [button, down]() { button->setIcon(down); });
    connect(button, &QPushButton::released, this, [button, icon]() { button->setIcon(icon); });
}

void frmStartStoppButton::ApplyPresenter() {
    if (!mCounter)
        return;
    const ClockPresenter::View& v = mCounter->Clock().presenter().view();
    // Running is read from the timer's background colour in the presenter's view.
    const bool running = v.timerBackColor == ClockPresenter::RunningColor;
    // While a slider is dragged or its question is open, the captions show the slider's preview.
    const bool preview = OpenGame.AppState == 4;
    if (!v.startStopCaption.isEmpty())
        setWindowTitle(v.startStopCaption);
    SetBack(picStartStopp, running ? RunningBack : StandingBack);
    SetBack(lblPeriod, running ? RunningBack : StandingBack);
    if (!preview)
        lblTimer->setText(v.timerCaption);
    lblTimer->setEnabled(v.timerEnabled);
    cmdTimer->setEnabled(v.timerEnabled);
    const auto images = [](QPushButton* b) { return b->property("Images").toList().value(0).toInt(); };
    // Compares the start/stop button's stored up picture with the one the look needs, so the three
    // sets are replaced only on a change; the step buttons follow the start/stop button.
    if (images(cmdTimer) != (running ? TimerRunning : TimerStanding)[0]) {
        SetButtonImages(cmdTimer, running ? TimerRunning : TimerStanding);
        SetButtonImages(cmdTimerMinus, running ? MinusRunning : MinusStanding);
        SetButtonImages(cmdTimerPlus, running ? PlusRunning : PlusStanding);
    }
    // The step tooltips come from the clock window's own buttons.
    cmdTimerMinus->setToolTip(mCounter->cmdTimerMinus->toolTip());
    cmdTimerPlus->setToolTip(mCounter->cmdTimerPlus->toolTip());
    for (QWidget* w : std::initializer_list<QWidget*>{cmdTimerMinus, cmdTimerPlus, chkAdjustRealtime})
        w->setEnabled(v.stepEnabled);
    if (!preview)
        chkAdjustRealtime->setText(v.adjustCaption);
    chkAdjustRealtime->setToolTip(mCounter->chkAdjustRealtime->toolTip());
    chkAdjustRealtime->setChecked(v.adjustChecked);
    SetBackgroundColor(chkAdjustRealtime, v.adjustBackColor);
    chkSimulationTime->setEnabled(v.editable);
    chkSimulationTime->setVisible(v.simulationVisible);
    chkSimulationTime->setChecked(v.simulationRunning);
    chkSimulationTime->setToolTip(v.simulationToolTip);
    lblRealTimeInfo->setText(v.realTimeText);
    lblPeriod->setText(v.periodText);
    sldTimerAdjust->setEnabled(v.sliderEnabled);
    if (sbButton->currentMessage() != v.transferStatusLine)
        sbButton->showMessage(v.transferStatusLine);
}

void frmStartStoppButton::cmdTimer_Click() {
    if (mCounter)
        mCounter->HandleTimerClick();
}

void frmStartStoppButton::cmdTimerMinus_Click() {
    if (mCounter)
        mCounter->cmdTimerMinus_Click();
}

void frmStartStoppButton::cmdTimerPlus_Click() {
    if (mCounter)
        mCounter->cmdTimerPlus_Click();
}

void frmStartStoppButton::cmdUndo_Click() {
    if (mCounter)
        mCounter->UndoLastGameTime();
}

void frmStartStoppButton::cmdTimerDetail_Click() {
    if (ClockHost* host = GetClockHost())
        host->ShowGameClockWindow(!(mCounter && mCounter->mbIsShow));
}

void frmStartStoppButton::chkSimulationTime_Click(bool checked) {
    if (!mCounter)
        return;
    // The clock window's box is set first so both boxes show the same state when the clock handles
    // the click.
    mCounter->chkSimulationTime->setChecked(checked);
    mCounter->Clock().chkSimulationTime_Click(checked);
}

void frmStartStoppButton::chkAdjustRealtime_Click(bool checked) {
    if (mCounter)
        mCounter->chkAdjustRealtime_Click(checked);
}

void frmStartStoppButton::closeEvent(QCloseEvent* event) {
    // The user's close minimises the window; it stays loaded and keeps showing the clock.
    event->ignore();
    showMinimized();
    if (QWidget* owner = parentWidget())
        owner->activateWindow();
}

void frmStartStoppButton::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out so the keypad's Enter counts as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain && cmdUndo->isEnabled()) {
        cmdUndo->click();
        return;
    }
    // Any other key, and Enter while undo is disabled, gets the default handling.
    QWidget::keyPressEvent(event);
}
