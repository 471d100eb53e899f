// The protest dialog opened from the protest buttons of the main window's header: a new protest stored, a
// stored one shown and deleted, the confirmation options with their colours, Cancel, the close box, the
// read-only dialog of a locked game, and typed text that a repaint keeps.
#include "ui/main/frmProtest.h"
#include "core/ProgramState.h"
#include "ui/main/StatusFixture.h"
#include "ui/widgets/GridText.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QShowEvent>

// Fixture shared by the protest dialog tests: it opens the dialog modally through the main form
// and reads the stored protest back from the demo database.
class frmProtestTest : public StatusTest {
protected:
    // Opens the side's dialog with its button and runs `step` in it.
    bool edit(bool home, std::function<void(frmProtest*)> step) {
        // Set by the modal hook, so the test fails if EditProtest returns without ever showing the
        // dialog.
        bool ran = false;
        // The hook must be registered before EditProtest, because the modal dialog blocks that
        // call until the step closes it.
        WhenModal<frmProtest>([&ran, step](frmProtest* d) {
            ran = true;
            step(d);
        });
        const bool result = form->EditProtest(home);
        EXPECT_TRUE(ran);
        return result;
    }
    // The number of stored protests of the side, and the time, reason and confirmation of the first.
    QVariantList storedProtest(bool home) {
        // The team number comes from the side's protest object, so the query matches only that
        // side's rows of the current game.
        const qint32 team = (home ? CurrentMatch().HeimProtest() : CurrentMatch().GastProtest())->TeamNr();
        const auto db = openDemo();
        QVariantList values;
        // MIN picks the single stored row's values when one exists; with no row, COUNT gives 0 and
        // the MIN columns come back empty.
        for (const char* column : {"COUNT(*)", "MIN(Zeit)", "MIN(Grund)", "MIN(Bestaetigt)"})
            values << db->value(
                QStringLiteral("SELECT %1 FROM tbSpielProtest WHERE Spiel = %2 AND TeamNr = %3")
                    .arg(QLatin1String(column))
                    .arg(nr)
                    .arg(team));
        return values;
    }
    // Confirmation counts as allowed only when the frame and both options are enabled together.
    static bool confirmationEnabled(const frmProtest* d) {
        return d->frameProtest->isEnabled() && d->chkConfirmed[0]->isEnabled() &&
               d->chkConfirmed[1]->isEnabled();
    }
    static quint32 colour(const frmProtest* d, int i) {
        // The colour is read from the option's "BackColor" property as an unsigned value, in the
        // same form as the expected constants.
        return d->chkConfirmed[i]->property("BackColor").toUInt();
    }
};

using frmProtestDialog = frmProtestTest;

TEST_F(frmProtestDialog, ANewProtestIsStoredShownAgainAndDeleted) {
    load(5);
    // Precondition: demo game 5 starts without a home protest, so the count afterwards shows
    // exactly the one stored here.
    ASSERT_EQ(storedProtest(true)[0].toInt(), 0);
    EXPECT_TRUE(edit(true, [this](frmProtest* d) {
        EXPECT_EQ(d->windowTitle(), form->cmdHeimProtest->toolTip());
        EXPECT_EQ(d->mskTime->mask(), QStringLiteral("99:99"));
        EXPECT_EQ(d->mskTime->text(), QStringLiteral("00:00"));
        // The time box holds the dialog's focus; the window system activates the dialog when it gets to it.
        EXPECT_EQ(d->focusWidget(), d->mskTime);
        EXPECT_EQ(d->frameProtest->title(), QStringLiteral("Spielfeldprotest bestätigt?"));
        EXPECT_EQ(d->chkConfirmed[0]->text(), QStringLiteral("NICHT bestätigt"));
        EXPECT_EQ(d->chkConfirmed[1]->text(), QStringLiteral("BESTÄTIGT"));
        EXPECT_TRUE(d->chkConfirmed[0]->isChecked());
        EXPECT_TRUE(d->cmdOK->isDefault());
        // No time, no confirmation; typing a time allows it.
        EXPECT_FALSE(confirmationEnabled(d));
        // The "99:99" mask places the separator itself, so the four digits 1234 show as 12:34.
        QTest::keyClicks(d->mskTime, QStringLiteral("1234"));
        EXPECT_EQ(d->mskTime->text(), QStringLiteral("12:34"));
        EXPECT_TRUE(confirmationEnabled(d));
        d->mskTime->setText(QStringLiteral("00:00"));
        EXPECT_FALSE(confirmationEnabled(d));
        d->mskTime->setText(QStringLiteral("12:34"));
        QTest::keyClicks(d->txtProtestReason, QStringLiteral("Tor nach Abpfiff"));
        QTest::mouseClick(d->chkConfirmed[1], Qt::LeftButton);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    }));
    // The time is stored as the digits of mm:ss, so 12:34 becomes 1234; the checked second option
    // is stored as -1.
    EXPECT_EQ(storedProtest(true), (QVariantList{1, 1234, QStringLiteral("Tor nach Abpfiff"), -1}));
    // The header button's picture switches to 15 while a protest is stored and back to 14 once it
    // is deleted.
    EXPECT_EQ(form->cmdHeimProtest->property("Picture").toInt(), 15);
    EXPECT_TRUE(form->HasProtest());

    // Opened again it shows the stored protest; Delete removes it without a question.
    EXPECT_TRUE(edit(true, [](frmProtest* d) {
        EXPECT_EQ(d->mskTime->text(), QStringLiteral("12:34"));
        EXPECT_EQ(d->txtProtestReason->toPlainText(), QStringLiteral("Tor nach Abpfiff"));
        EXPECT_TRUE(d->chkConfirmed[1]->isChecked());
        // The checked confirmed option carries the colour 0x8080FF, as OptionColours also expects.
        EXPECT_EQ(colour(d, 1), 0x8080FFu);
        QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
    }));
    EXPECT_EQ(storedProtest(true)[0].toInt(), 0);
    EXPECT_EQ(CurrentMatch().HeimProtest()->Nr(), 0);
    EXPECT_EQ(form->cmdHeimProtest->property("Picture").toInt(), 14);
    EXPECT_FALSE(form->HasProtest());
    // Deleting asks nothing, so no message box was recorded.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(frmProtestDialog, CancelAndTheCloseBox) {
    load(5);
    // The home protest is stored; the guest dialog left with Cancel, or with OK and nothing entered, stores
    // nothing and the home protest is still due for confirmation.
    edit(true, [](frmProtest* d) {
        // A time alone is enough to store the home protest; it is read back as 500 at the end of
        // the test.
        d->mskTime->setText(QStringLiteral("05:00"));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    ASSERT_TRUE(form->HasProtest());
    // Each case names the way the dialog is left, the step that leaves it, and the value
    // EditProtest is expected to return.
    const struct {
        const char* what;
        std::function<void(frmProtest*)> leave;
        bool result;
    } cases[] = {
        {"Cancel after typing",
         [](frmProtest* d) {
             d->mskTime->setText(QStringLiteral("07:00"));
             QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
         },
         false},
        {"Escape", [](frmProtest* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"OK without anything", [](frmProtest* d) { QTest::mouseClick(d->cmdOK, Qt::LeftButton); }, true},
        {"the close box after typing",
         [](frmProtest* d) {
             d->txtProtestReason->setPlainText(QStringLiteral("nicht gespeichert"));
             d->close();
         },
         true},
    };
    for (const auto& c : cases) {
        // Both rejecting cases expect false, while OK and the close box expect true; in every case
        // nothing is stored for the guest.
        EXPECT_EQ(edit(false, c.leave), c.result) << c.what;
        EXPECT_EQ(storedProtest(false)[0].toInt(), 0) << c.what;
        EXPECT_EQ(CurrentMatch().GastProtest()->Nr(), 0) << c.what;
        EXPECT_EQ(form->cmdGastProtest->property("Picture").toInt(), 14) << c.what;
        // HasProtest stays true because the home protest stored above is untouched by the guest
        // cases.
        EXPECT_TRUE(form->HasProtest()) << c.what;
    }
    // Index 1 is MIN(Zeit): the home protest entered as 05:00 is stored as 500.
    EXPECT_EQ(storedProtest(true)[1].toInt(), 500);
    // The protest object keeps its values after Cancel.
    EXPECT_EQ(CurrentMatch().GastProtest()->Zeit(), 0);
}

TEST_F(frmProtestDialog, OptionColours) {
    load(5);
    edit(true, [](frmProtest* d) {
        EXPECT_EQ(colour(d, 0), 0xC0FFC0u);
        // With no time entered, the checked "not confirmed" option shows 0xC0FFC0 and the
        // unchecked one 0x8000000F.
        EXPECT_EQ(colour(d, 1), 0x8000000Fu);
        d->mskTime->setText(QStringLiteral("10:00"));
        const struct {
            int click;
            quint32 notConfirmed;
            quint32 confirmed;
        } clicks[] = {{1, 0x8000000F, 0x8080FF}, {0, 0xC0FFC0, 0x8000000F}, {1, 0x8000000F, 0x8080FF}};
        for (const auto& c : clicks) {
            QTest::mouseClick(d->chkConfirmed[c.click], Qt::LeftButton);
            EXPECT_TRUE(d->chkConfirmed[c.click]->isChecked());
            EXPECT_FALSE(d->chkConfirmed[1 - c.click]->isChecked());
            EXPECT_EQ(colour(d, 0), c.notConfirmed) << c.click;
            EXPECT_EQ(colour(d, 1), c.confirmed) << c.click;
            // The colour must also reach the widget's palette, as converted by vbColor, and not
            // only the property.
            EXPECT_EQ(d->chkConfirmed[1]->palette().color(QPalette::Button), vbColor(c.confirmed)) << c.click;
        }
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    });
}

TEST_F(frmProtestDialog, ReadOnlyWhenTheGameMayNoLongerBeSaved) {
    const struct {
        const char* what;
        quint8 status;
        bool admin;
        bool editable;
    } cases[] = {{"closed and locked", 12, false, false},
                 {"closed, administrator", 12, true, true},
                 {"running", 5, false, true}};
    for (const auto& c : cases) {
        load(c.status);
        Vellacor_lib::AdminMode = c.admin;
        // Guards the case table: it relies on GameLocked being set exactly for statuses above 11.
        ASSERT_EQ(OpenGame.GameLocked, c.status > 11);
        edit(true, [&c](frmProtest* d) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{d->mskTime, d->txtProtestReason, d->cmdOK, d->cmdDelete})
                EXPECT_EQ(w->isEnabled(), c.editable) << c.what << " " << w->objectName().toStdString();
            // A new protest has no time yet, so confirmation stays off even where the rest of the
            // dialog is editable.
            EXPECT_FALSE(confirmationEnabled(d)) << c.what;
            EXPECT_TRUE(d->cmdCancel->isEnabled()) << c.what;
            d->close();
        });
        // Reset after each case so the next case and later tests start outside administrator mode.
        Vellacor_lib::AdminMode = false;
    }
}

TEST_F(frmProtestDialog, TypedTextSurvivesARepaintAndTheReasonIsLimited) {
    load(5);
    edit(false, [](frmProtest* d) {
        d->mskTime->setText(QStringLiteral("44:10"));
        d->txtProtestReason->setPlainText(QStringLiteral("Schläger zu lang"));
        // A synthetic show event followed by a repaint must not reload the fields and lose the
        // typed values.
        QShowEvent shown;
        QCoreApplication::sendEvent(d, &shown);
        d->repaint();
        QCoreApplication::processEvents();
        EXPECT_EQ(d->mskTime->text(), QStringLiteral("44:10"));
        EXPECT_EQ(d->txtProtestReason->toPlainText(), QStringLiteral("Schläger zu lang"));
        // 300 characters are cut to MaxReasonLength.
        d->txtProtestReason->setPlainText(QString(300, u'x'));
        EXPECT_EQ(d->txtProtestReason->toPlainText().size(), frmProtest::MaxReasonLength);
        d->txtProtestReason->setPlainText(QStringLiteral("Schläger zu lang"));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    // 44:10 is stored as 4410, and 0 because the default "not confirmed" option stayed checked.
    EXPECT_EQ(storedProtest(false), (QVariantList{1, 4410, QStringLiteral("Schläger zu lang"), 0}));
}

TEST_F(frmProtestDialog, NoDialogWithoutAGame) {
    openWindow();
    // With no game loaded, EditProtest opens no dialog and returns false.
    EXPECT_FALSE(form->EditProtest(true));
    QTest::mouseClick(form->cmdGastProtest, Qt::LeftButton);
    // Message 2705 is expected twice, once for the direct call and once for the button click.
    EXPECT_EQ(shownIds(), (QList<int>{2705, 2705}));
}
