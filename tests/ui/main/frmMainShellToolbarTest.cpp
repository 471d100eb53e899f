// The main window's toolbar: its 30 positions with their keys, pictures and tooltips, the three switches with
// their "Mixed" state, the time-entry button, the data-check message and the clock window button.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/VbError.h"
#include "exchange/Transfer_lib_templates.h"
#include "ui/exchange/GameSearchAnswer.h"
#include "ui/main/MainIcons.h"
#include "ui/main/MainWindowFixture.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTabBar>

using frmMainShellToolbar = MainWindowTest;

TEST_F(frmMainShellToolbar, ThirtyPositionsWithKeysPicturesAndTooltips) {
    openWindow();
    // One row per toolbar position, 1 to 30. An empty tip marks a separator, and its other fields
    // are then ignored.
    const struct {
        const char* key;
        int image;
        QString tip; // empty: a separator
        bool switchButton;
    } positions[30] = {
        {"Download", 5, LoadResString(1093), false},
        {"", 0, "", false},
        {"Open", 1, LoadResString(2700), false},
        {"Save", 2, LoadResString(1030), false},
        {"", 0, "", false},
        {"Print", 3, LoadResString(2800), false},
        {"", 0, "", false},
        {"options", 4, LoadResString(2722), false},
        {"", 0, "", false},
        {"internet", 6, LoadResString(1088), false},
        {"", 0, "", false},
        {"transfer", 7, LoadResString(1105), true},
        {"", 0, "", false},
        {"contdown", 8, LoadResString(10567), false},
        {"", 0, "", false},
        {"statisticHome", 10, "Spielstatistik für 'Heimteam'", false},
        {"statisticAway", 10, "Spielstatistik für 'Gastteam'", false},
        {"", 0, "", false},
        {"", 11, "Spielerliste für 'Heimteam'", false},
        {"", 11, "Spielerliste für 'Gastteam'", false},
        {"", 0, "", false},
        {"verify", 12, "Automatische Datenprüfung aktiviert", true},
        {"", 0, "", false},
        {"home", 13, LoadResString(1092), false},
        {"yammer", 17, LoadResString(1001), false},
        {"", 0, "", false},
        {"mediapaper", 16, LoadResString(2806), false},
        {"", 0, "", false},
        // The first paint hides the clock controls for the options read (game times off).
        {"gametimer", 22,
         LoadResString(2819) + QStringLiteral(" (") + LoadResString(10596) + QLatin1Char(')'), true},
        {"gametimerconfig", 19, LoadResString(2808), false},
    };
    // Positions are 1-based: position pos is action pos - 1 and has Index property pos.
    ASSERT_EQ(form->tbVellacor->actions().size(), 30);
    for (int pos = 1; pos <= 30; ++pos) {
        const auto& p = positions[pos - 1];
        QAction* a = button(pos);
        EXPECT_EQ(form->tbVellacor->actions().at(pos - 1), a) << pos;
        EXPECT_EQ(a->property("Index").toInt(), pos);
        EXPECT_EQ(a->isSeparator(), p.tip.isEmpty()) << pos;
        if (p.tip.isEmpty())
            continue;
        EXPECT_EQ(a->property("Key").toString(), QString::fromLatin1(p.key)) << pos;
        EXPECT_EQ(a->property("Image").toInt(), p.image) << pos;
        // The icons are compared by rendering both at 16×16 and comparing the images pixel by
        // pixel.
        EXPECT_EQ(a->icon().pixmap(16, 16).toImage(), imlIcons(p.image).pixmap(16, 16).toImage()) << pos;
        EXPECT_EQ(a->toolTip(), p.tip) << pos;
        EXPECT_EQ(a->isCheckable(), p.switchButton) << pos;
    }
    // Switch 29 keeps its stored mixed state: the clock controls are hidden.
    EXPECT_TRUE(form->ButtonMixed(29));
    EXPECT_FALSE(button(29)->isChecked());
    // Position 31 is past the last one, so the lookup must throw.
    EXPECT_THROW(form->tbVellacorButton(31), VbError);
}

TEST_F(frmMainShellToolbar, TransferSwitchTwiceReturnsToItsStart) {
    openWindow();
    // The transfer switch starts on, so the first press turns it off and the second turns it back
    // on.
    ASSERT_TRUE(form->mbTransfer);
    const bool states[] = {false, true};
    for (bool on : states) {
        button(12)->trigger();
        // Here the mixed flag follows the on state, and the send button (10) and File slot 13 are
        // enabled only while it is on.
        EXPECT_EQ(form->ButtonMixed(12), on);
        EXPECT_EQ(form->mbTransfer, on);
        EXPECT_EQ(button(12)->isChecked(), on);
        EXPECT_EQ(button(10)->isEnabled(), on);
        EXPECT_EQ(form->mnuFile[13]->isEnabled(), on);
    }
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(frmMainShellToolbar, TimeEntryButtonTwiceReturnsToCountdown) {
    openWindow();
    // The mode starts at 2, so the presses go 2 → 1 → 2, swapping image 8/tooltip 10567 for
    // 9/10568 and back.
    ASSERT_EQ(OpenGame.TimeEntryMode, 2);
    const struct {
        int mode;
        int image;
        int tip;
    } states[] = {{1, 9, 10568}, {2, 8, 10567}};
    for (const auto& s : states) {
        button(14)->trigger();
        EXPECT_EQ(OpenGame.TimeEntryMode, s.mode);
        EXPECT_EQ(button(14)->property("Image").toInt(), s.image);
        EXPECT_EQ(button(14)->toolTip(), LoadResString(s.tip));
        EXPECT_EQ(button(14)->icon().pixmap(16, 16).toImage(), imlIcons(s.image).pixmap(16, 16).toImage());
    }
}

TEST_F(frmMainShellToolbar, DataCheckSwitchSaysItsStateWithTheIconOfTheState) {
    openWindow();
    // Verification starts on, so the first press turns it off.
    ASSERT_TRUE(form->mbVerifyData);
    const struct {
        bool verify;
        QString text;
        int icon;
    } states[] = {{false, "Automatische Datenprüfung deaktiviert", vbExclamation},
                  {true, "Automatische Datenprüfung aktiviert", vbInformation}};
    for (const auto& s : states) {
        MsgBoxService::clear();
        button(22)->trigger();
        EXPECT_EQ(form->mbVerifyData, s.verify);
        // Unlike the transfer switch, this switch is mixed exactly when it is off.
        EXPECT_EQ(form->ButtonMixed(22), !s.verify);
        EXPECT_EQ(button(22)->isChecked(), s.verify);
        EXPECT_EQ(button(22)->toolTip(), s.text);
        // Each press shows exactly one message with the new tooltip's text: an exclamation icon
        // when verification is off, an information icon when it is on.
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        EXPECT_EQ(MsgBoxService::shown().first().prompt, s.text);
        EXPECT_EQ(MsgBoxService::shown().first().buttons, s.icon);
    }
}

TEST_F(frmMainShellToolbar, ClockSwitchAndClockWindowButton) {
    openWindow();
    // Switch 29 starts mixed: the first press checks it and clears mixed, and the second restores
    // both.
    button(29)->trigger();
    EXPECT_FALSE(form->ButtonMixed(29));
    EXPECT_TRUE(button(29)->isChecked());
    button(29)->trigger();
    EXPECT_TRUE(form->ButtonMixed(29));
    EXPECT_FALSE(button(29)->isChecked());

    ASSERT_NE(CounterForm, nullptr);
    // Position 30 shows and hides the clock window, and the window's mbIsShow flag follows its
    // visibility.
    button(30)->trigger();
    EXPECT_TRUE(CounterForm->mbIsShow);
    EXPECT_TRUE(CounterForm->isVisible());
    button(30)->trigger();
    EXPECT_FALSE(CounterForm->mbIsShow);
    EXPECT_FALSE(CounterForm->isVisible());
}

TEST_F(frmMainShellToolbar, OpenSaveAndSendReachTheirFileCommands) {
    openWindow();
    // Open selects the first tab before the search.
    form->SelectTab(3);
    {
        // The answer clicks Cancel in the search dialog. Its scope ends before Save, so it cannot
        // answer a later dialog.
        GameSearchAnswer cancel([](frmSpielSuchen* dialog) { dialog->cmdCancel->click(); });
        button(3)->trigger();
        EXPECT_TRUE(cancel.answered);
    }
    EXPECT_EQ(form->tbsMatch->currentIndex(), 0);
    // Save writes the open match.
    // The first open game is another on another day: it gets the scorer's telephone, which only the top
    // classes' games of the demo have and the send's check asks for.
    const qint32 nr = openGameNr();
    openDemo()->exec(
        QStringLiteral("UPDATE tbSpiel SET Torrichter2Name = '079 123 45 67' WHERE Nr = %1").arg(nr));
    // Init reloads the match from the table, so the updated telephone is part of the match that
    // gets sent.
    CurrentMatch().Init(nr);
    ASSERT_EQ(CurrentMatch().Nr(), nr);
    CurrentMatch().setZuschauer(4321);
    // Position 4 saves the open match; the spectator count read back from tbSpiel shows the write.
    button(4)->trigger();
    EXPECT_EQ(
        openDemo()->value(QStringLiteral("SELECT Zuschauer FROM tbSpiel WHERE Nr = %1").arg(nr)).toInt(),
        4321);
    // Send runs the save chain through to the upload: the page is written and opened in the browser.
    ASSERT_TRUE(Transfer_lib::InstallTemplates());
    DesktopService::clear();
    button(10)->trigger();
    EXPECT_TRUE(MsgBoxService::shown().isEmpty()) << MsgBoxService::shownPrompts().join("|").toStdString();
    EXPECT_EQ(DesktopService::openedUrls().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("transfer/index.htm"))));
}
