#pragma once
// Closes every download dialog that a command or the start-up opens modally, and counts them. Keep the
// object alive across the call.
#include "ui/exchange/frmDownload.h"

#include <QApplication>
#include <QTimer>

class DownloadDialogCloser {
public:
    DownloadDialogCloser() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<frmDownload*>(QApplication::activeModalWidget())) {
                ++closed;
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    int closed = 0;

private:
    QTimer m_timer;
};
