#pragma once
// Answers the game search dialog of a command that opens it modally: once the dialog is up and its first
// paint has filled the lists, `answer` runs on it (a button click, say). Keep the object alive across the
// call.
#include "ui/exchange/frmSpielSuchen.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnList.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

class GameSearchAnswer {
public:
    explicit GameSearchAnswer(std::function<void(frmSpielSuchen*)> answer) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* dialog = qobject_cast<frmSpielSuchen*>(QApplication::activeModalWidget());
            if (!dialog || dialog->cboLiga->list()->rows() == 0)
                return;
            m_timer.stop();
            answered = true;
            answer(dialog);
        });
        m_timer.start(20);
    }
    bool answered = false;

private:
    QTimer m_timer;
};
