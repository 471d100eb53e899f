#pragma once
// Answers the preview window of a command that shows it modally: once the window is up and its viewer holds
// its pages, `answer` runs on it (an export, say) and the window is closed. Keep the object alive across the
// call.
#include "reports/engine/ReportViewer.h"
#include "ui/reports/frmPreview.h"

#include <QApplication>
#include <QTimer>
#include <functional>

class PreviewAnswer {
public:
    explicit PreviewAnswer(std::function<void(frmPreview*)> answer) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* preview = qobject_cast<frmPreview*>(QApplication::activeModalWidget());
            if (!preview || !preview->isVisible() || preview->arv->PageCount() == 0)
                return;
            m_timer.stop();
            answered = true;
            answer(preview);
            preview->close();
        });
        m_timer.start(20);
    }
    bool answered = false;

private:
    QTimer m_timer;
};
