#pragma once
// The copies of the clock window's controls that the window owning it shows in its own rows: the start/stop
// button, the step buttons, the real-time-adjust box, the live time and the status bar's clock panel. The
// owner builds them and hands them over; the clock window binds them and keeps them in step with its own.
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct ClockToolbarTwins {
    QPushButton* timer = nullptr;
    QWidget* minus = nullptr;
    QWidget* plus = nullptr;
    QCheckBox* adjust = nullptr;
    QLineEdit* realtime = nullptr;
    QLabel* clockPanel = nullptr;
};

// A window that shows clock twins for the clock window it owns.
class ClockToolbarOwner {
public:
    virtual ~ClockToolbarOwner() = default;
    virtual ClockToolbarTwins ClockToolbar() const = 0;
};
