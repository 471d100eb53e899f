#pragma once
// What the game clock shows, in one place: the start/stop caption and colour, the period text, the real
// time, the start/stop window's caption and the enabled states of the clock controls. The clock window, the
// main window's toolbar and the start/stop window bind to it and repaint from it when it reports a change;
// none of them copies another's controls.
#include <QObject>
#include <QString>

class ClockPresenter : public QObject {
    Q_OBJECT
public:
    // Windows colour values (&HBBGGRR&) of the start/stop button.
    static constexpr quint32 RunningColor = 0x80FF80;
    static constexpr quint32 StandingColor = 0x8080FF;
    static constexpr quint32 OtherInputColor = 0xC0E0FF;

    struct View {
        // Start/stop button: "07:26 ..." while running, "07:26 " standing.
        QString timerCaption;
        quint32 timerBackColor = OtherInputColor;
        bool timerEnabled = false;
        // Minus, plus, slider and real-time-adjust box.
        bool stepEnabled = false;
        // Edit frame, mode frame, log grid and simulation box.
        bool editable = false;
        quint32 adjustBackColor = OtherInputColor;
        // The real-time-adjust box: ticked, and its caption ("START seit 20:05:00", "...").
        bool adjustChecked = true;
        QString adjustCaption = QStringLiteral("...");
        // The start/stop window's slider: on unless the clock is off or the game may not be edited.
        bool sliderEnabled = false;
        // The clock's real time ("HH:mm:ss", "-:-" without one) and the status bar's time panel.
        QString realTimeText = QStringLiteral("-:-");
        QString statusPanelTime;
        QString periodText = QStringLiteral("-");
        // The start/stop window's caption: always the absolute game time.
        QString startStopCaption;
        bool simulationVisible = false;
        bool simulationRunning = false;
        QString simulationToolTip;
        bool liveEnabled = true;
        // The transfer switch (1 on, 0 off) with its caption, tooltip and enabled state.
        int transferValue = 1;
        QString transferCaption;
        QString transferToolTip;
        bool transferEnabled = false;
        // The transfer status: the record line (first panel of the clock window's and the assignment
        // dialog's status bars), the progress (0 to 100) and the progress line (the start/stop window's and
        // the main window's status bars).
        QString transferText;
        int transferProgress = 0;
        QString transferStatusLine;
        bool operator==(const View&) const = default;
    };

    explicit ClockPresenter(QObject* parent = nullptr) : QObject(parent) {}

    const View& view() const { return m_view; }
    // The state to change; publish() reports it.
    View& edit() { return m_view; }
    // Emits changed() when the state differs from the last one published.
    void publish();
    // Emits changed() whatever the state: the views show it again (after a slider's preview).
    void republish();
    // True for the running look (the start/stop button is green).
    bool runningLook() const { return m_view.timerBackColor == RunningColor; }

signals:
    void changed();

private:
    View m_view;
    View m_published;
    bool m_everPublished = false;
};
