#pragma once
// A stored game of the demo that a test gives its own values, loads into the main window as the scorer does
// (its code typed, Enter) and leaves by ending the program, which saves a changed match; the game's row is
// read before and after. The clipboard is emptied after each test.
#include "app/Shutdown.h"
#include "ui/main/MainWindowFixture.h"

#include <QClipboard>
#include <QSqlError>
#include <QSqlQuery>

class StoredGameTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::clear();
        // No game asks for game-time capture, so that loading asks nothing about the configured usage.
        openDemo()->exec(QStringLiteral("UPDATE tbSpiel SET MitRealzeitErfassung = 0"));
    }
    void TearDown() override {
        QApplication::clipboard()->clear();
        MsgBoxService::clear();
        ProgramEnded = false;
        MainWindowTest::TearDown();
    }

    // The Nrs of the open games of the normal leagues, in order.
    QList<qint32> openGames() {
        QList<qint32> games;
        for (const QString& nr : openDemo()->rows(QStringLiteral(
                 "SELECT Nr FROM tbSpiel WHERE Status < 12 AND Liga NOT BETWEEN 70 AND 79 ORDER BY Nr")))
            games << nr.toInt();
        return games;
    }
    void exec(const QString& sql, const QVariantList& values) {
        const auto db = openDemo();
        QSqlQuery q(db->db());
        ASSERT_TRUE(q.prepare(sql));
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The game's stored row, every column.
    QStringList gameRow(qint32 nr) {
        return openDemo()->rows(QStringLiteral("SELECT * FROM tbSpiel WHERE Nr = %1").arg(nr));
    }
    // One column of the game's stored row.
    QString gameValue(qint32 nr, const char* column) {
        return openDemo()
            ->value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(QLatin1String(column)).arg(nr))
            .toString();
    }
    // Loads the game into the open window (opened first when none is).
    void loadGame(qint32 nr) {
        if (!form)
            openWindow();
        const QString code = openDemo()
                                 ->value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(nr))
                                 .toString();
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, code);
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        form->activateWindow();
        ASSERT_EQ(CurrentMatch().Nr(), nr);
    }
    // Ends the program as the scorer does: a changed match is saved on the way.
    void endProgram() {
        ASSERT_TRUE(EndProgram(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Gives a box the focus as the scorer does, and waits (bounded) until it has it.
    void enter(QWidget* box) {
        form->activateWindow();
        box->setFocus(Qt::TabFocusReason);
        const QDeadlineTimer deadline(5000);
        while (!box->hasFocus() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    }
};
