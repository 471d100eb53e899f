// The download dialog's status texts and the download's log lines, each at its step and in the steps' order:
// leftover archives removed, the two requests, unpacking games and players, the database closed, the archive
// folder made, each file archived, the final message.
#include "core/Localisation.h"
#include "exchange/DownloadServerFixture.h"
#include "ui/exchange/frmDownload.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTest>

class PartsInFullDownloadStepsTest : public DownloadServerFixture {};

TEST_F(PartsInFullDownloadStepsTest, StatusTextsAndLogLinesFollowTheSteps) {
    // Archives that an earlier download left behind.
    writeBytes(QStringLiteral("DownloadStaging/temp_vellacor.zip"), "left behind");
    writeBytes(QStringLiteral("DownloadStaging/temp_spieler.zip"), "left behind");
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    frmDownload dialog(nullptr);
    QStringList shown;
    QObject::connect(dialog.StatusBar, &QStatusBar::messageChanged, [&](const QString& text) {
        if (!text.isEmpty())
            shown << text;
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The question about played games that the day's data lack.
    MsgBoxService::queueAnswer(vbYes);
    QTest::mouseClick(dialog.cmdDownload, Qt::LeftButton);
    ASSERT_TRUE(MsgBoxService::shownPrompts().contains(LoadResString(5114)))
        << MsgBoxService::shownPrompts().join('\n').toStdString();

    QStringList expected;
    for (int res : {5118, 5116, 5120, 5119, 5128, 5129, 5118, 5117, 5116, 5115})
        expected << LoadResString(res);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(dialog.StatusBar->currentMessage().isEmpty());

    const QString step = QStringLiteral("frmDownload: cmdDownload_click: ");
    const QString staging = DatabaseDownload::StagingFolder();
    const QStringList steps{QStringLiteral("Player-DB download successfully ..."),
                            QStringLiteral("Vellacor-DB download successfully ..."),
                            step + QStringLiteral("Create Xzip"),
                            step + QStringLiteral("Zip-Pfad") + staging +
                                QStringLiteral("/temp_vellacor.zip"),
                            step + QStringLiteral("Zip-Pfad-Count: 1"),
                            step + QStringLiteral("Create Xzip"),
                            step + QStringLiteral("Zip-Pfad") + staging + QStringLiteral("/temp_spieler.zip"),
                            step + QStringLiteral("Zip-Pfad-Count: 1"),
                            step + QStringLiteral("DB Closed"),
                            step + QStringLiteral("Make Dir Begin"),
                            step + QStringLiteral("Make Dir End"),
                            LoadResString(5114)};
    // Each line after the one before it.
    const QStringList lines = log();
    qsizetype at = 0;
    for (const QString& line : steps) {
        at = lines.indexOf(line, at);
        ASSERT_GE(at, 0) << line.toStdString() << "\n" << lines.join('\n').toStdString();
        ++at;
    }
}
