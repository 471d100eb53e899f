#pragma once
// Small helpers of the widget tests: typing as a user does, error checks, fonts and readable failures.
#include "core/VbError.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Types a text, one key at a time, into whatever has the focus when the key comes.
inline void typeIntoFocus(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), {});
    }
}

// Each call throws VbError 9, "Subscript out of range".
inline void expectSubscriptOutOfRange(std::initializer_list<std::function<void()>> calls) {
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 9);
            EXPECT_EQ(e.description(), QStringLiteral("Subscript out of range"));
        }
    }
}

inline QFont styleFont(const QString& family, bool strike, bool italic) {
    QFont font(family);
    font.setStrikeOut(strike);
    font.setItalic(italic);
    return font;
}
