#pragma once
// The measuring side shared by the plain-Qt anchor (PlainQtAnchorBench.cpp) and the program's own window
// (PlainQtProgramBench.cpp): each is one program that runs one measurement per start, chosen by its first
// argument, and prints its figures as "name value" lines for bench/plainqt_speed.py, which starts both
// programs in turn and prints the table of their medians. After its first load each mode also prints what was
// loaded ("count_players N", "count_goals N", ...: Subject::counts), so that the runner can check that both
// programs read the same game and that neither read nothing.
//
//   start  FOLDER CODE    shows the window, loads the game, prints "painted" once the window with the game is
//                         painted (the runner times the program from its start to that line), then "hwm_kib"
//   fresh  FOLDER CODE    shows the empty window, then one Enter on the game number: "enter_ms"
//   warm   FOLDER CODE N  one load, then N loads by Enter ("enter_ms" each) and N loads by Enter followed by
//                         every grid tab ("tabs_ms" each)
//
// Only Qt is used here, so that the anchor stays a plain Qt program.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <cstdio>

namespace PlainQtSpeed {

// Counts the paint events of the widgets of one window.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintProbe() override { qApp->removeEventFilter(this); }
    qint64 paints() const { return m_paints; }

    // Lets the event loop run until the window has been painted since `before` and a further pass paints
    // nothing more; false when that did not happen within ten seconds.
    bool waitPainted(qint64 before) {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            const qint64 n = m_paints;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (m_paints > before && m_paints == n)
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && m_window &&
            static_cast<QWidget*>(o)->window() == m_window)
            ++m_paints;
        return false;
    }

private:
    QPointer<QWidget> m_window;
    qint64 m_paints = 0;
};

inline void Print(const char* name, double value) {
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

// The peak resident memory of this process so far (VmHWM), in KiB.
inline qint64 PeakKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// What each of the two programs does; the harness times it the same way for both.
struct Subject {
    virtual ~Subject() = default;
    // Builds the window (not shown); false when the database or the window could not be set up.
    virtual bool build(const QString& folder) = 0;
    virtual QWidget* window() = 0;
    // Shows the window and lets it come up until it takes a game number.
    virtual void showAndSettle() = 0;
    // Puts the code into the game-number box, focused, so that a load has not yet begun.
    virtual void typeCode(const QString& code) = 0;
    // Presses Enter in the game-number box; false when the game did not load.
    virtual bool pressEnter(const QString& code) = 0;
    // The number of grid tabs and showing one of them (1-based), or the first page (0).
    virtual int gridTabs() const = 0;
    virtual void showTab(int tab) = 0;
    // What the last load brought, by the names that Run prints after "count_": the players of both line-ups
    // and both sides' goals, penalties, goalie changes and shots-on-goal rows.
    struct Counts {
        int players = 0;
        int goals = 0;
        int penalties = 0;
        int goalies = 0;
        int shots = 0;
    };
    virtual Counts counts() const = 0;
};

inline void PrintCounts(const Subject& s) {
    const Subject::Counts c = s.counts();
    std::printf("count_players %d\ncount_goals %d\ncount_penalties %d\ncount_goalies %d\ncount_shots %d\n",
                c.players, c.goals, c.penalties, c.goalies, c.shots);
    std::fflush(stdout);
}

inline double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// One Enter and the paint that follows, in milliseconds; -1 when the load failed.
inline double TimeEnter(Subject& s, PaintProbe& probe, const QString& code) {
    s.typeCode(code);
    const qint64 before = probe.paints();
    QElapsedTimer t;
    t.start();
    if (!s.pressEnter(code) || !probe.waitPainted(before))
        return -1;
    return Ms(t);
}

inline double TimeEnterAndTabs(Subject& s, PaintProbe& probe, const QString& code) {
    s.showTab(0);
    probe.waitPainted(-1);
    s.typeCode(code);
    QElapsedTimer t;
    t.start();
    qint64 before = probe.paints();
    if (!s.pressEnter(code) || !probe.waitPainted(before))
        return -1;
    for (int tab = 1; tab <= s.gridTabs(); ++tab) {
        before = probe.paints();
        s.showTab(tab);
        if (!probe.waitPainted(before))
            return -1;
    }
    const double ms = Ms(t);
    s.showTab(0);
    probe.waitPainted(-1);
    return ms;
}

// The main() of both programs after the subject was made.
inline int Run(Subject& s, const QStringList& args) {
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: start|fresh|warm FOLDER CODE [N]\n");
        return 2;
    }
    const QString mode = args.at(1);
    const QString folder = args.at(2);
    const QString code = args.at(3);
    if (!s.build(folder)) {
        std::fprintf(stderr, "the window could not be built\n");
        return 1;
    }
    PaintProbe probe(s.window());
    s.showAndSettle();
    probe.waitPainted(-1);
    if (mode == QLatin1String("start")) {
        s.typeCode(code);
        const qint64 before = probe.paints();
        if (!s.pressEnter(code) || !probe.waitPainted(before))
            return 1;
        std::printf("painted\n");
        Print("hwm_kib", double(PeakKiB()));
        PrintCounts(s);
        return 0;
    }
    if (mode == QLatin1String("fresh")) {
        const double ms = TimeEnter(s, probe, code);
        Print("enter_ms", ms);
        PrintCounts(s);
        return ms < 0 ? 1 : 0;
    }
    const int n = args.value(4, QStringLiteral("10")).toInt();
    if (TimeEnter(s, probe, code) < 0)
        return 1;
    PrintCounts(s);
    for (int i = 0; i < n; ++i)
        Print("enter_ms", TimeEnter(s, probe, code));
    for (int i = 0; i < n; ++i)
        Print("tabs_ms", TimeEnterAndTabs(s, probe, code));
    return 0;
}

// Offscreen unless a platform is named.
inline void UseOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace PlainQtSpeed
