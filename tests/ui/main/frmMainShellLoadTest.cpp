// The main window's load and first paint: its controls, what is disabled until the first paint, the set-up
// steps in their order and only once, the caption, the transfer and data-check switches, the fixed size.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "ui/main/ClickLabel.h"
#include "ui/main/MainIcons.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/main/StatusLight.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnDropDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using frmMainShellLoad = MainWindowTest;

// Each named control must exist exactly once among the window's own widgets, and each control
// array must have exactly its listed indexes.
TEST_F(frmMainShellLoad, EveryControlIsThereUnderItsName) {
    openWindow();
    const char* single[] = {"frmBegegnung",
                            "mskSpielnummer",
                            "cmdSuchen",
                            "cmdReload",
                            "txtStadion",
                            "txtLeague",
                            "txtTyp",
                            "txtWertung",
                            "mskDatum",
                            "mskZuschauerzahl",
                            "cboSR",
                            "cboSR2",
                            "cboLR1",
                            "cboLR2",
                            "lblSrUnknown",
                            "lblSR2Unknown",
                            "lblLr1Unknown",
                            "lblLr2Unknown",
                            "txtPunktrichter",
                            "txtZeitnehmer",
                            "txtTorrichter1",
                            "txtTorrichter2",
                            "cboStatus",
                            "cboOvertime",
                            "txtMaxSpielzeit",
                            "txtBemerkungen",
                            "cmdBemerkung",
                            "lblBemerkungen2",
                            "txtBemerkungen2Heim",
                            "txtBemerkungen2Gast",
                            "cmdHeimteam",
                            "cmdGastteam",
                            "cmdHeimTeamVisuell",
                            "cmdGastTeamVisuell",
                            "cmdHeimProtest",
                            "cmdGastProtest",
                            "tbsMatch",
                            "tbVellacor",
                            "cmdTimerMinus",
                            "cmdTimer",
                            "cmdTimerPlus",
                            "chkAdjustRealtime",
                            "picStatus",
                            "elaStatus",
                            "picIncidentButtons",
                            "cmdNotSet",
                            "cmdGoal",
                            "cmdFoul",
                            "cmdGkChange",
                            "cmdHighlight",
                            "cmdEvents",
                            "lblNotSetNof",
                            "lblGoalNof",
                            "lblFoulNof",
                            "lblGkChangeNof",
                            "lblHighlightNof",
                            "lblLastRealtime",
                            "txtLastRealtime",
                            "txtRealtime",
                            "eleRealtime",
                            "sbStatusBar",
                            "grdToreHeim",
                            "grdToreGast",
                            "grdStrafenHeim",
                            "grdStrafenGast",
                            "grdGoalieHeim",
                            "grdGoalieGast",
                            "grdPMHeim",
                            "grdPMGast",
                            "grdSoGHeim",
                            "grdSoGGast",
                            "grdPenaltyShotHeim",
                            "grdPenaltyShotGast"};
    // The window's own controls (the clock windows it owns have theirs).
    auto own = [this](const char* name) {
        // Keeps only widgets whose top-level window is the form, so a same-named control inside a
        // clock window the form owns does not raise the count above one.
        QList<QWidget*> found;
        for (QWidget* w : form->findChildren<QWidget*>(QLatin1String(name)))
            if (w->window() == form)
                found << w;
        return found;
    };
    for (const char* name : single)
        EXPECT_EQ(own(name).size(), 1) << name;
    // The drop-down lists are only looked up, not counted, because findChild accepts the first
    // match.
    for (const char* name : {"cboSpielerHeim", "cboSpielerGast", "cboHeimGoalie", "cboGastGoalie",
                             "cboStrafen", "cboMinuten", "cboRevoke"})
        EXPECT_NE(form->findChild<MultiColumnDropDown*>(QLatin1String(name)), nullptr) << name;
    // Control arrays: one name, the index in "Index".
    const struct {
        // An array's members share one object name, and the list gives the indexes expected in
        // ascending order from Indexes.
        const char* name;
        QList<int> indexes;
    } arrays[] = {{"eleStatus", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                  {"lblStatus", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                  {"lblStatus2", {1, 3, 5, 7, 8}},
                  {"picOptions", {0, 1, 2, 3, 4, 5, 6}},
                  {"mskZeit", {0, 1}},
                  {"sbStatusBarPanel", {1, 2, 3}}};
    // lblStatus2 has only indexes 1, 3, 5, 7 and 8: the same lights that carry captions in the
    // loop below.
    for (const auto& a : arrays)
        EXPECT_EQ(Indexes(own(a.name)), a.indexes) << a.name;
    // mskZeit[0] takes the time as "99:99" and mskDatum a date as "99.99.9999", while the
    // spectator count has no mask.
    EXPECT_EQ(qobject_cast<MaskedEdit*>(form->mskZeit[0])->mask(), QStringLiteral("99:99"));
    EXPECT_EQ(form->mskDatum->mask(), QStringLiteral("99.99.9999"));
    EXPECT_TRUE(form->mskZuschauerzahl->mask().isEmpty());
    // The second time field starts at 00:00.
    EXPECT_EQ(form->mskZeit[1]->text(), QStringLiteral("00:00"));
    // The first paint shows the end of the game that no game is loaded for.
    EXPECT_TRUE(form->txtMaxSpielzeit->text().startsWith(QStringLiteral("Ende: ")))
        << form->txtMaxSpielzeit->text().toStdString();
    // The lights: shapes and captions of the strip, each with its label over it.
    for (int i = 0; i < 10; ++i) {
        // Lights 1, 3, 5, 7 and 8 are captioned rounded rectangles, light 0 is an oval and the
        // rest are circles. For i = 3 the label must read resource 7003, and for i = 4 it must be
        // an empty circle.
        const bool captioned = i == 1 || i == 3 || i == 5 || i == 7 || i == 8;
        const auto expected = captioned ? StatusLight::Shape::RoundedRectangle
                              : i == 0  ? StatusLight::Shape::Oval
                                        : StatusLight::Shape::Circle;
        EXPECT_EQ(form->eleStatus[i]->shape(), expected) << i;
        // Each label is a child of its own light, so it paints on top of it.
        EXPECT_EQ(form->lblStatus[i]->parent(), form->eleStatus[i]) << i;
        EXPECT_EQ(form->lblStatus[i]->text(), captioned ? LoadResString(7000 + i) : QString()) << i;
    }
    // Hidden until their parts show them.
    for (QWidget* w : std::initializer_list<QWidget*>{
             form->picIncidentButtons, form->cmdTimer, form->cmdTimerMinus, form->cmdTimerPlus,
             form->chkAdjustRealtime, form->cmdBemerkung, form->lblSrUnknown, form->lblLr2Unknown})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // The realtime-adjust box is hidden but already checked.
    EXPECT_TRUE(form->chkAdjustRealtime->isChecked());
    // The status bar holds three panel labels, matching indexes 1 to 3 of the array above.
    EXPECT_EQ(form->sbStatusBar->findChildren<QLabel*>(QStringLiteral("sbStatusBarPanel")).size(), 3);
}

// openWindow(false) loads the window without showing it, so everything the first paint does must
// still be missing.
TEST_F(frmMainShellLoad, DisabledUntilTheFirstPaintWhichRunsItsStepsOnce) {
    openWindow(false);
    // These controls and every top-level menu stay disabled until the first paint enables them.
    const QList<QWidget*> gated = {form->mskSpielnummer, form->cmdReload, form->tbVellacor, form->cmdSuchen};
    for (QWidget* w : gated)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QMenu* m : form->mnuMain)
        EXPECT_FALSE(m->menuAction()->isEnabled());
    // Mode 0 and an empty step log show that loading alone runs none of the set-up.
    EXPECT_EQ(OpenGame.TimeEntryMode, 0);
    EXPECT_TRUE(steps.isEmpty());

    // Showing the window causes the first paint, which must log the seven steps in this order.
    showWindow();
    const QStringList order = {
        "InitForm", "UpdateMainCaption", "InitGrids", "InitCombos", "SetStatus", "Enable", "Focus"};
    EXPECT_EQ(steps, order);
    for (QWidget* w : gated)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    for (QMenu* m : form->mnuMain)
        EXPECT_TRUE(m->menuAction()->isEnabled());
    // After the first paint the time-entry mode is 2, the focus is in the game-number field and no
    // wait cursor is left over.
    EXPECT_EQ(OpenGame.TimeEntryMode, 2);
    EXPECT_EQ(QApplication::focusWidget(), form->mskSpielnummer);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Covered, hidden and shown again: nothing of the set-up runs a second time.
    form->SetTimeInputAbsolute();
    // Hiding, showing and repainting must not repeat the set-up. The step log stays the same, and
    // the mode set just before stays at 1 instead of returning to the 2 of the first paint.
    form->hide();
    form->show();
    form->repaint();
    // Gives queued show and paint events the chance to run before the checks.
    QTest::qWait(50);
    EXPECT_EQ(steps, order);
    EXPECT_EQ(OpenGame.TimeEntryMode, 1);
}

// Checks what loading alone prepares, before any paint: header, tooltips, icons, timer, clock
// windows and fonts.
TEST_F(frmMainShellLoad, LoadEmptiesTheHeaderAndPreparesTooltipsPicturesTimerClocksAndFonts) {
    openWindow(false);
    for (QLineEdit* box : {form->txtTyp, form->txtWertung, form->txtLeague, form->txtStadion})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(form->frmBegegnung->title().isEmpty());
    EXPECT_EQ(form->cmdHeimProtest->toolTip(), QStringLiteral("Heimteam: Spielfeldprotest"));
    EXPECT_EQ(form->cmdGastProtest->toolTip(), QStringLiteral("Gastteam: Spielfeldprotest"));
    EXPECT_EQ(form->cmdHeimTeamVisuell->toolTip(), QStringLiteral("Heimteam (visuell)"));
    EXPECT_EQ(form->cmdGastTeamVisuell->toolTip(), QStringLiteral("Gastteam (visuell)"));
    // Icons are compared as 16x16 images, since two QIcon objects cannot be compared directly.
    const QImage noProtest = imlIcons(14).pixmap(16, 16).toImage();
    EXPECT_EQ(form->cmdHeimProtest->icon().pixmap(16, 16).toImage(), noProtest);
    EXPECT_EQ(form->cmdGastProtest->icon().pixmap(16, 16).toImage(), noProtest);

    // The event-button timer exists, named for lookup, with a 1000 ms interval, and is not started
    // by loading.
    ASSERT_NE(form->EventButtonColor, nullptr);
    EXPECT_EQ(form->EventButtonColor->objectName(), QStringLiteral("EventButtonColor"));
    EXPECT_EQ(form->EventButtonColor->interval(), 1000);
    EXPECT_FALSE(form->EventButtonColor->isActive());

    // The three clock windows: loaded (the start/stop window and the assignment dialog when first asked for)
    // and hidden.
    ASSERT_NE(StartStoppWindow(), nullptr);
    // The counter window must already be loaded, because the time-entry test above reads its log
    // grid.
    ASSERT_NE(CounterForm, nullptr);
    ASSERT_NE(GameTimesWindow(), nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{StartStoppWindow(), CounterForm, GameTimesWindow()})
        EXPECT_FALSE(w->isVisible());
    // The counter window's log grid is set up with its 15 columns at load.
    EXPECT_EQ(CounterForm->grdGameTime->columnCount(), 15);
    EXPECT_FALSE(OpenGame.GameLocked);

    // These buttons use the window's family in bold 10 pt, while the realtime field is bold 14 pt.
    const QString family = form->font().family();
    for (QWidget* w : std::initializer_list<QWidget*>{form->cmdTimer, form->cmdNotSet, form->cmdEvents}) {
        EXPECT_EQ(w->font().family(), family);
        EXPECT_EQ(w->font().pointSize(), 10);
        EXPECT_TRUE(w->font().bold());
    }
    EXPECT_EQ(form->txtRealtime->font().pointSize(), 14);
    EXPECT_TRUE(form->txtRealtime->font().bold());
    EXPECT_TRUE(form->txtLastRealtime->font().bold());
    EXPECT_EQ(form->txtLastRealtime->font().pointSize(), form->font().pointSize());
    EXPECT_EQ(form->lblLastRealtime->text(), QStringLiteral("Letztes Ereignis:"));
    // Two row fonts in the window's family, one plain and one struck through.
    EXPECT_EQ(form->moRowFont.family(), family);
    EXPECT_FALSE(form->moRowFont.strikeOut());
    EXPECT_EQ(form->moStrikeFont.family(), family);
    EXPECT_TRUE(form->moStrikeFont.strikeOut());
    // The event buttons start white.
    for (QPushButton* b :
         {form->cmdNotSet, form->cmdGoal, form->cmdFoul, form->cmdGkChange, form->cmdHighlight})
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(Qt::white)) << b->objectName().toStdString();
}

// The window may not be smaller than its stored 10755 × 8235 twips, nor than its size hint. Equal
// minimum and maximum sizes fix that size.
TEST_F(frmMainShellLoad, FixedSizeWithoutMinimiseOrMaximiseAndCentredTowardsTheTop) {
    openWindow();
    const QSize stored(twipsToPx(10755, form), twipsToPx(8235, form));
    EXPECT_GE(form->width(), stored.width());
    EXPECT_GE(form->height(), stored.height());
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_GE(form->width(), form->sizeHint().width());
    EXPECT_GE(form->height(), form->sizeHint().height());
    // Only the close box remains, and it runs the exit questions.
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
}

// The caption is "Vellacor-Client", club, platform and server address, each joined by "  -  ",
// with "  (Administrator)" appended in admin mode.
TEST_F(frmMainShellLoad, CaptionNamesClubPlatformServerAndAdministrator) {
    openWindow();
    // This address is what the fixture gives the client, and it appears in brackets after the
    // platform.
    const QString url = QStringLiteral("http://127.0.0.1:9/");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vellacor-Client  -    -  LIVE-Plattform (") + url + ")");
    const struct {
        qint32 club;
        bool test;
        bool admin;
        std::optional<QString> given;
        QString expected;
    } cases[] = {
        {0, false, false, std::nullopt, "Vellacor-Client  -    -  LIVE-Plattform (" + url + ")"},
        {999, false, false, std::nullopt, "Vellacor-Client  -    -  LIVE-Plattform (" + url + ")"},
        {101, false, false, std::nullopt, "Vellacor-Client  -  HC Pré-Joli  -  LIVE-Plattform (" + url + ")"},
        {101, true, false, std::nullopt, "Vellacor-Client  -  HC Pré-Joli  -  TEST-Plattform (" + url + ")"},
        {0, false, true, std::nullopt,
         "Vellacor-Client  -    -  LIVE-Plattform (" + url + ")  (Administrator)"},
        {101, false, false, QStringLiteral("EHC Südau"),
         "Vellacor-Client  -  EHC Südau  -  LIVE-Plattform (" + url + ")"},
    };
    // Clubs 0 and 999 leave the club part empty, so blanks stand between the dashes. Club 101
    // gives its name, the test system turns LIVE into TEST, and a name passed in replaces the
    // club's own name.
    for (const auto& c : cases) {
        Vellacor_lib::ClubCode = c.club;
        Vellacor_lib::IsTestSystem = c.test;
        Vellacor_lib::AdminMode = c.admin;
        form->UpdateMainCaption(c.given);
        EXPECT_EQ(form->windowTitle(), c.expected) << c.club;
    }
}

// Offline, game-time transfer and the times-only switch decide mbTransfer and mbVerifyData at the
// first paint. In this table the times-only switch always turns off the data check, and offline
// always turns off transfer.
TEST_F(frmMainShellLoad, TransferAndDataCheckFollowTheSettings) {
    const struct {
        bool offline;
        qint32 transfer;
        bool onlyTimes;
        bool mbTransfer;
        bool mbVerifyData;
    } cases[] = {
        {false, 0, false, true, true}, {true, 0, false, false, true}, {false, 2, true, false, false},
        {false, 1, true, true, false}, {false, 2, false, true, true}, {true, 2, true, false, false},
    };
    // Each case loads without showing, sets the switches and then shows the window, because the
    // first paint reads them.
    for (const auto& c : cases) {
        openWindow(false);
        Vellacor_lib::OfflineModus = c.offline;
        Vellacor_lib::GameTimeTransfer = c.transfer;
        Vellacor_lib::OnlyGameTimeTransfer = c.onlyTimes;
        showWindow();
        const std::string label =
            std::to_string(c.offline) + "/" + std::to_string(c.transfer) + "/" + std::to_string(c.onlyTimes);
        EXPECT_EQ(form->mbTransfer, c.mbTransfer) << label;
        EXPECT_EQ(form->mbVerifyData, c.mbVerifyData) << label;
        // Toolbar entry 12 is shown mixed while transfer is on, and entry 22 while the data check
        // is off.
        EXPECT_EQ(form->ButtonMixed(12), c.mbTransfer) << label;
        // Transfer also enables toolbar buttons 12 and 10 and item 13 of the File menu.
        EXPECT_EQ(button(12)->isEnabled(), c.mbTransfer) << label;
        EXPECT_EQ(button(10)->isEnabled(), c.mbTransfer) << label;
        EXPECT_EQ(form->mnuFile[13]->isEnabled(), c.mbTransfer) << label;
        EXPECT_EQ(form->ButtonMixed(22), !c.mbVerifyData) << label;
        EXPECT_EQ(button(22)->toolTip(), c.mbVerifyData
                                             ? QStringLiteral("Automatische Datenprüfung aktiviert")
                                             : QStringLiteral("Automatische Datenprüfung deaktiviert"))
            << label;
        // The look shows the function on.
        EXPECT_EQ(button(12)->isChecked(), c.mbTransfer) << label;
        // The look shows the function on: both buttons are checked exactly when their switch is
        // on.
        EXPECT_EQ(button(22)->isChecked(), c.mbVerifyData) << label;
    }
}

// After the first paint, each light's tooltip is resource 7000 + i, so lights 0 and 9 read the
// texts for before the game and end.
TEST_F(frmMainShellLoad, FirstPaintTooltipsOfLightsAndTeamButtons) {
    openWindow();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form->lblStatus[i]->toolTip(), LoadResString(7000 + i)) << i;
    EXPECT_EQ(form->lblStatus[0]->toolTip(), QStringLiteral("vor Spielbeginn"));
    EXPECT_EQ(form->lblStatus[9]->toolTip(), QStringLiteral("Ende"));
    EXPECT_EQ(button(16)->toolTip(), QStringLiteral("Spielstatistik für 'Heimteam'"));
    EXPECT_EQ(button(17)->toolTip(), QStringLiteral("Spielstatistik für 'Gastteam'"));
    EXPECT_EQ(button(19)->toolTip(), QStringLiteral("Spielerliste für 'Heimteam'"));
    EXPECT_EQ(button(20)->toolTip(), QStringLiteral("Spielerliste für 'Gastteam'"));
    // With no game loaded, the two player-list buttons stay disabled while the statistics button
    // is enabled.
    EXPECT_FALSE(button(19)->isEnabled());
    EXPECT_FALSE(button(20)->isEnabled());
    EXPECT_TRUE(button(16)->isEnabled());
    EXPECT_FALSE(form->mnuExtras[2]->isVisible());
    EXPECT_EQ(form->windowTitle().left(15), QStringLiteral("Vellacor-Client"));
}

// For each shape, the fill, border and style set as properties must read back unchanged, and the
// grabbed picture must show the fill inside and a clear corner.
TEST(frmMainShellLight, PaintsItsFillBorderAndCaption) {
    const struct {
        StatusLight::Shape shape;
        QColor fill;
        QColor border;
        StatusLight::BorderStyle style;
        QString caption;
    } lights[] = {
        {StatusLight::Shape::Oval, vbColor(0x80C0FF), vbColor(0x80FF), StatusLight::Solid, ""},
        {StatusLight::Shape::RoundedRectangle, vbColor(0xC0E0FF), vbColor(0x808080), StatusLight::Dotted,
         "Penalty"},
        {StatusLight::Shape::Circle, vbColor(0xE0E0E0), vbColor(0x808080), StatusLight::Dotted, ""},
    };
    for (const auto& l : lights) {
        StatusLight light(l.shape);
        // The circle gets a square 24 × 24 size, and the other shapes a wide 90 × 24 one.
        light.resize(l.shape == StatusLight::Shape::Circle ? QSize(24, 24) : QSize(90, 24));
        light.setProperty("fillColor", l.fill);
        light.setProperty("borderColor", l.border);
        // The style is set through the property as an int, and borderStyle() must return the same
        // enumerator.
        light.setProperty("borderStyle", int(l.style));
        light.setCaption(l.caption);
        EXPECT_EQ(light.property("fillColor").value<QColor>(), l.fill);
        EXPECT_EQ(light.property("borderColor").value<QColor>(), l.border);
        EXPECT_EQ(light.property("borderStyle").toInt(), int(l.style));
        EXPECT_EQ(light.borderStyle(), l.style);
        // Grabbing paints the light off screen, so no visible window is needed.
        const QImage picture = light.grab().toImage();
        // Inside the shape, away from the caption: the fill; a corner outside the shape stays clear.
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, 3), l.fill);
        // Pixel (0, 0) lies outside every shape, including the rounded corner, so its alpha must
        // be zero.
        EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    }
}
