#pragma once
// Answers every preview window that a command shows modally: once the window is up and its viewer holds its
// pages, its caption (and, when given, what `note` tells at that moment) is recorded and the window closed.
// Keep the object alive across the commands.
#include "reports/engine/ReportViewer.h"
#include "ui/reports/frmPreview.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>

class PreviewCaptions {
public:
    explicit PreviewCaptions(std::function<QString()> note = {}) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, note = std::move(note)] {
            auto* preview = qobject_cast<frmPreview*>(QApplication::activeModalWidget());
            if (!preview || !preview->isVisible() || preview->arv->PageCount() == 0)
                return;
            captions << preview->windowTitle();
            if (note)
                notes << note();
            preview->close();
        });
        m_timer.start(20);
    }
    QStringList captions;
    QStringList notes;

private:
    QTimer m_timer;
};
