#pragma once
// Runs a function when the watched widget receives an event of one type (a click on a text box, a
// double-click on a label); the event goes on to the widget. Owned by the watched widget.
#include <QEvent>
#include <QObject>
#include <functional>

class EventWatch : public QObject {
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched), m_type(type), m_handler(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            m_handler();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};
