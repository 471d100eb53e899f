#pragma once
// Follows the windows' steps (core/Steps.h) while it lives: turns the category's debug messages on, keeps
// each message and runs an optional handler at the moment the step is taken. Several recorders may live at
// once; each sees every step.
#include <QList>
#include <QLoggingCategory>
#include <QStringList>
#include <functional>

#include "core/Steps.h"

class StepRecorder {
public:
    explicit StepRecorder(std::function<void(const QString& step)> onStep = {})
        : m_onStep(std::move(onStep)) {
        if (active().isEmpty()) {
            previous() = qInstallMessageHandler(&StepRecorder::handle);
            wasEnabled() = lcSteps().isDebugEnabled();
            category().setEnabled(QtDebugMsg, true);
        }
        active().append(this);
    }
    ~StepRecorder() {
        active().removeOne(this);
        if (active().isEmpty()) {
            category().setEnabled(QtDebugMsg, wasEnabled());
            qInstallMessageHandler(previous());
        }
    }
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

    // The steps taken so far, in their order.
    const QStringList& steps() const { return m_steps; }
    // How many steps were exactly `step`.
    qsizetype count(const QString& step) const { return m_steps.count(step); }
    void clear() { m_steps.clear(); }

private:
    // The category is a const object of the program; its debug switch is turned for the recorders' lifetime.
    static QLoggingCategory& category() { return const_cast<QLoggingCategory&>(lcSteps()); }
    static QList<StepRecorder*>& active() {
        static QList<StepRecorder*> recorders;
        return recorders;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static bool& wasEnabled() {
        static bool enabled = false;
        return enabled;
    }
    // A step goes to every recorder; any other message to the handler in force before the first recorder.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (context.category && qstrcmp(context.category, lcSteps().categoryName()) == 0) {
            for (StepRecorder* r : QList<StepRecorder*>(active())) {
                r->m_steps << message;
                if (r->m_onStep)
                    r->m_onStep(message);
            }
            return;
        }
        if (previous())
            previous()(type, context, message);
    }

    std::function<void(const QString&)> m_onStep;
    QStringList m_steps;
};
