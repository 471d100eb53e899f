// The main window's menus and tab strip: the menu tree in the three languages, the tab shortcuts, the View
// switches, the web links of the Extras menu and the print commands of the File menu.
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "support/DownloadDialogCloser.h"
#include "ui/lineup/frmOptions.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/main/PreviewCaptions.h"
#include "ui/widgets/DataGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>

using frmMainShellMenus = MainWindowTest;

namespace {

struct Entry {
    int index;
    int res; // 0: separator, -1: submenu
    QKeySequence key;
    bool visible = true;
};

// Checks each listed entry against its slot in the form's action array. The slot must exist. Its
// Index property must match unless it is a submenu. It is a separator exactly when res is 0, and
// its text is the resource text only when res is above 0. Shortcut and visibility are checked too.
// Every unlisted slot below size must then be null, and the menu's own action list must equal the
// listed order. For File, size 19 with slots 1, 15, 16 and 17 unlisted means those four must be
// null.
void expectEntries(const std::string& menu, const QList<QAction*>& inMenu, const QAction* const* array,
                   int size, const QList<Entry>& entries) {
    // The expected order is built in list order, so separators and hidden entries count in the
    // position check at the end.
    QList<QAction*> expectedOrder;
    QList<int> present;
    for (const Entry& e : entries) {
        const QAction* a = array[e.index];
        ASSERT_NE(a, nullptr) << menu << " " << e.index;
        present << e.index;
        // The cast only lets the pointer be compared with the menu's QList<QAction*>.
        expectedOrder << const_cast<QAction*>(a);
        // Submenu entries (res -1) skip the Index check; only separators and normal items are
        // checked for it.
        if (e.res >= 0)
            EXPECT_EQ(a->property("Index").toInt(), e.index) << menu;
        EXPECT_EQ(a->isSeparator(), e.res == 0) << menu << " " << e.index;
        if (e.res > 0)
            EXPECT_EQ(a->text(), LoadResString(e.res)) << menu << " " << e.index;
        EXPECT_EQ(a->shortcut(), e.key) << menu << " " << e.index;
        EXPECT_EQ(a->isVisible(), e.visible) << menu << " " << e.index;
    }
    // size must be the array's length, so a stray action in any unlisted slot is reported by its
    // index.
    for (int i = 0; i < size; ++i)
        if (!present.contains(i))
            EXPECT_EQ(array[i], nullptr) << menu << ": index " << i << " does not exist";
    // Comparing the whole list catches both a wrong order and an action in the menu that no entry
    // names.
    EXPECT_EQ(inMenu, expectedOrder) << menu;
}

// True only when the whole text is digits with optional surrounding whitespace: " 1002 " matches,
// "F2" does not. It finds a resource number shown in place of its text.
bool isNumber(const QString& text) {
    // Static, so the pattern is built once for all the calls in the loops below.
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace

// Each of the three Swiss locales gets a fresh ini and a fresh window, so the texts are loaded in
// that language and no state carries over.
TEST_F(frmMainShellMenus, MenuTreeCaptionsShortcutsAndVisibilityInEachLanguage) {
    for (const char* lang : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"}) {
        SCOPED_TRACE(lang);
        LocaleEnv env(lang);
        writeIni(QByteArray());
        openWindow();
        // Resource numbers of the four top-level titles, in menu order.
        const int mainRes[4] = {1000, 1019, 1089, 1024};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(form->mnuMain[i]->title(), LoadResString(mainRes[i]));
            // All four share one object name and are told apart only by their Index property.
            EXPECT_EQ(form->mnuMain[i]->objectName(), QStringLiteral("mnuMain"));
            EXPECT_EQ(form->mnuMain[i]->property("Index").toInt(), i);
        }
        // Shortcuts used by the File entries below, in the order they appear there.
        const QKeySequence ctrl[] = {QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::CTRL | Qt::Key_S),
                                     QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_N),
                                     QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_T),
                                     QKeySequence(Qt::CTRL | Qt::Key_I)};
        // File has 19 slots; slots 5 and 6 are present but hidden, and the last item sits at slot
        // 18.
        expectEntries("File", form->mnuMain[0]->actions(), form->mnuFile.data(), 19,
                      {{0, 1002, ctrl[0]},
                       {2, 0, {}},
                       {3, 1004, ctrl[1]},
                       {4, 0, {}},
                       {5, 1080, {}, false},
                       {6, 0, {}, false},
                       {7, 1010, ctrl[2]},
                       {8, 1102, ctrl[3]},
                       {9, 10699, ctrl[4]},
                       {10, 1087, ctrl[5]},
                       {11, 1104, ctrl[6]},
                       {12, 0, {}},
                       {13, 1011, {}},
                       {14, 0, {}},
                       {18, 1012, {}}});
        // View slot 0 is the action carrying the Match submenu, which is why its entry has res -1.
        EXPECT_EQ(form->mnuView[0]->menu(), form->mnuViewMatch);
        EXPECT_EQ(form->mnuViewMatch->title(), LoadResString(1081));
        expectEntries("View", form->mnuMain[1]->actions(), form->mnuView.data(), 6,
                      {{0, -1, {}}, {1, 0, {}}, {2, 1020, {}}, {3, 1021, {}}, {4, 0, {}}, {5, 1023, {}}});
        // Slots 2 and 3 start checked; the View test below ties them to the toolbar and the status
        // bar.
        EXPECT_TRUE(form->mnuView[2]->isChecked());
        EXPECT_TRUE(form->mnuView[3]->isChecked());
        // The Match entries carry F2 to F8 in order, the same keys the function-key test presses.
        expectEntries("Match", form->mnuViewMatch->actions(), form->mnuMatch.data(), 7,
                      {{0, 1082, QKeySequence(Qt::Key_F2)},
                       {1, 1083, QKeySequence(Qt::Key_F3)},
                       {2, 1084, QKeySequence(Qt::Key_F4)},
                       {3, 1110, QKeySequence(Qt::Key_F5)},
                       {4, 1085, QKeySequence(Qt::Key_F6)},
                       {5, 1107, QKeySequence(Qt::Key_F7)},
                       {6, 1108, QKeySequence(Qt::Key_F8)}});
        // Items 6 and 7 carry the link names of the settings, which default to their resource texts.
        expectEntries("Extras", form->mnuMain[2]->actions(), form->mnuExtras.data(), 8,
                      {{0, 1090, {}},
                       {1, 0, {}},
                       {2, 1091, {}, false},
                       {3, 1092, {}},
                       {4, 1001, {}},
                       {5, 0, {}},
                       {6, 1103, {}},
                       {7, 1109, {}}});
        // The last menu has no action array, so its three actions are compared by name.
        EXPECT_EQ(form->mnuMain[3]->actions(),
                  QList<QAction*>({form->mnuConfiguration, form->mnuHelpBar1, form->mnuHelpAbout}));
        EXPECT_EQ(form->mnuConfiguration->text(), LoadResString(10661));
        EXPECT_TRUE(form->mnuHelpBar1->isSeparator());
        EXPECT_EQ(form->mnuHelpAbout->text(), LoadResString(1027));

        // No resource number is left anywhere and no text is cut.
        for (QAction* a : form->findChildren<QAction*>()) {
            EXPECT_FALSE(isNumber(a->text())) << a->objectName().toStdString();
            EXPECT_FALSE(isNumber(a->toolTip())) << a->objectName().toStdString();
        }
        for (int i = 0; i < form->tbsMatch->count(); ++i)
            EXPECT_FALSE(isNumber(form->tbsMatch->tabText(i))) << i;
        // A tab strip narrower than its size hint would cut tab texts in the longer languages.
        EXPECT_GE(form->tbsMatch->width(), form->tbsMatch->sizeHint().width());
        // Only visible widgets whose window is the main form count; widgets of other top-level
        // windows are skipped. Labels and buttons must be as wide as their size hint, while group
        // boxes and combo boxes need only their minimum size hint.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != form)
                continue;
            const std::string name = w->objectName().toStdString();
            if (auto* l = qobject_cast<QLabel*>(w)) {
                EXPECT_FALSE(isNumber(l->text())) << name;
                EXPECT_GE(l->width(), l->sizeHint().width()) << name;
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_FALSE(isNumber(b->text())) << name;
                EXPECT_GE(b->width(), b->sizeHint().width()) << name;
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                EXPECT_FALSE(isNumber(g->title())) << name;
                EXPECT_GE(g->width(), g->minimumSizeHint().width()) << name;
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                EXPECT_GE(c->width(), c->minimumSizeHint().width()) << name;
            }
            // The tooltip is checked for every visible widget, whatever its type.
            EXPECT_FALSE(isNumber(w->toolTip())) << name;
        }
        // Closing here lets the next language open a new window.
        closeWindow();
    }
}

TEST_F(frmMainShellMenus, FunctionKeysSelectTheTabsAndShowExactlyOnePage) {
    openWindow();
    // Takes the 1-based tab number. The strip's index must be tab - 1, and among the seven pages
    // exactly one is enabled: the stacked widget's current page, at tab - 1.
    auto expectPage = [this](int tab) {
        EXPECT_EQ(form->tbsMatch->currentIndex(), tab - 1);
        int current = 0;
        for (int i = 0; i < 7; ++i) {
            const bool shown = form->picOptionsStack->currentWidget() == form->picOptions[i];
            EXPECT_EQ(form->picOptions[i]->isEnabled(), shown) << "page " << i;
            current += shown ? 1 : 0;
            if (shown)
                EXPECT_EQ(i, tab - 1);
        }
        EXPECT_EQ(current, 1);
    };
    expectPage(1);
    // Qt's function-key codes are consecutive, so Key_F2 + i gives F2 to F8. Here i = 6 presses F8
    // for tab 7, and going down from there makes every press change the tab.
    for (int i = 6; i >= 0; --i) {
        QTest::keyClick(form, static_cast<Qt::Key>(Qt::Key_F2 + i));
        expectPage(i + 1);
    }
    // Also from a grid: the grid leaves the function keys to the window.
    form->SelectTab(2);
    // With focus in the goal grid's view, F4 must still reach the window and select tab 3.
    form->grdToreHeim->view()->setFocus();
    QTest::keyClick(form->grdToreHeim->view(), Qt::Key_F4);
    expectPage(3);
    // Selecting from code runs the tab strip's click, also for the tab already selected.
    form->picOptions[2]->setEnabled(false);
    form->SelectTab(3);
    expectPage(3);
    // setCurrentIndex is 0-based, so 5 gives tab 6.
    form->tbsMatch->setCurrentIndex(5);
    expectPage(6);
}

TEST_F(frmMainShellMenus, ViewFlipsTheCheckMarkAndTheVisibilityEachOnItsOwn) {
    openWindow();
    // Each View slot paired with the bar it switches: 2 the toolbar, 3 the status bar.
    const struct {
        int index;
        QWidget* bar;
    } items[] = {{2, form->tbVellacor}, {3, form->sbStatusBar}};
    for (const auto& item : items) {
        QAction* entry = form->mnuView[item.index];
        entry->trigger();
        EXPECT_FALSE(entry->isChecked()) << item.index;
        EXPECT_TRUE(item.bar->isHidden()) << item.index;
        entry->trigger();
        EXPECT_TRUE(entry->isChecked()) << item.index;
        EXPECT_FALSE(item.bar->isHidden()) << item.index;
        // Out of step, each still flips on its own.
        item.bar->hide();
        form->mnuView_Click(item.index);
        EXPECT_FALSE(entry->isChecked()) << item.index;
        EXPECT_FALSE(item.bar->isHidden()) << item.index;
    }
}

TEST_F(frmMainShellMenus, OptionsOpensTheOptionsDialogModally) {
    openWindow();
    bool opened = false;
    // The handler runs when a frmOptions dialog becomes modal, so the trigger below returns only
    // after it rejects the dialog.
    WhenModal<frmOptions>([&opened](frmOptions* d) {
        opened = true;
        EXPECT_EQ(d->windowTitle(), LoadResString(2720));
        d->reject();
    });
    form->mnuView[5]->trigger();
    EXPECT_TRUE(opened);
    // After the modal dialog closes, the main form must be enabled again.
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->findChild<frmOptions*>(), nullptr) << "the dialog is unloaded";
}

TEST_F(frmMainShellMenus, ExtrasOpenTheirAddressesThroughTheDesktop) {
    openWindow();
    const QString script = path(QStringLiteral("penalties/scripts/penalties.js"));
    // Each Extras slot paired with the single address it must hand to the desktop service.
    const struct {
        int index;
        QString address;
    } cases[] = {
        {3, Vellacor_lib::VellacorHome},
        {4, Vellacor_lib::CommunityPageAddress},
        {6, Vellacor_lib::RefereeLinkAddress},
        {7, Vellacor_lib::OwnLinkAddress},
    };
    // The referee link is a local file URL, and the community page points to example.org.
    EXPECT_EQ(Vellacor_lib::RefereeLinkAddress.left(8), QStringLiteral("file:///"));
    EXPECT_TRUE(Vellacor_lib::CommunityPageAddress.contains(QStringLiteral("example.org")));
    for (const auto& c : cases) {
        DesktopService::clear();
        // The cases run in order 3, 4, 6, 7, so the script exists only before item 7, after item 6
        // has written it.
        EXPECT_EQ(QFile::exists(script), c.index > 6) << c.index;
        form->mnuExtras[c.index]->trigger();
        EXPECT_EQ(DesktopService::openedUrls(), QStringList{c.address}) << c.index;
    }
    EXPECT_TRUE(QFile::exists(script)) << "item 6 writes the signal page's data first";
    // Toolbar 24 and 25 are Extras 3 and 4.
    DesktopService::clear();
    // Toolbar positions 24 and 25 must open the same addresses as Extras 3 and 4, in that order.
    button(24)->trigger();
    button(25)->trigger();
    EXPECT_EQ(DesktopService::openedUrls(),
              QStringList({Vellacor_lib::VellacorHome, Vellacor_lib::CommunityPageAddress}));
    // Items 1, 2 and 5 do nothing.
    DesktopService::clear();
    // Slots 1 and 5 are separators and slot 2 is the hidden entry; calling the handler directly
    // with them must open nothing.
    for (int i : {1, 2, 5})
        form->mnuExtras_Click(i);
    EXPECT_TRUE(DesktopService::openedUrls().isEmpty());
}

TEST_F(frmMainShellMenus, FileAndToolbarReachThePrintCommandsWithTheirArguments) {
    openWindow();
    // Every print command shows its sheet in the preview: the game report's entries on their layout (no
    // season set: the layout from 2007), the other sheets with their captions; the status text is back
    // afterwards.
    PreviewCaptions previews([] {
        auto* preview = qobject_cast<frmPreview*>(QApplication::activeModalWidget());
        return preview->arv->ReportSource()->DesignerName();
    });
    const QString status = form->sbPanels[0]->text();
    // File 7 to 11 in order: the first two previews are report layouts, told apart by their notes,
    // and the last three are told apart by their captions.
    for (int i : {7, 8, 9, 10, 11})
        form->mnuFile[i]->trigger();
    // The first two notes are the two game-report layouts; captions from the third on are the
    // other three sheets.
    EXPECT_EQ(previews.notes.mid(0, 2), QStringList({"rptSpielbericht0607", "rptSpielberichtQuenz"}));
    EXPECT_EQ(previews.captions.mid(2),
              QStringList({LoadResString(10699), LoadResString(1103), LoadResString(1104)}));
    EXPECT_EQ(form->sbPanels[0]->text(), status);

    // The toolbar's Print: the sponsor layout for game type 8.
    const struct {
        qint16 type;
        QString layout;
    } prints[] = {{8, "rptSpielberichtQuenz"}, {1, "rptSpielbericht0607"}, {0, "rptSpielbericht0607"}};
    for (const auto& p : prints) {
        previews.notes.clear();
        CurrentMatch().setTypNr(p.type);
        button(6)->trigger();
        EXPECT_EQ(previews.notes, QStringList{p.layout}) << p.type;
    }
    // Statistics and the media sheet.
    previews.captions.clear();
    // Positions are passed straight to the click handler. 16 and 17 are the two statistics sheets,
    // and 27 is the media sheet.
    for (int pos : {16, 17, 27})
        form->tbVellacor_ButtonClick(pos);
    // The statistics caption is the resource text followed by the side's name in quotes, filled in
    // by arg.
    const QString statistics = LoadResString(10570) + QStringLiteral(" '%1'");
    EXPECT_EQ(previews.captions, QStringList({statistics.arg(LoadResString(2702)),
                                              statistics.arg(LoadResString(2703)), LoadResString(2806)}));
    // The player lists ask their question and show the team sheet of their side.
    for (int pos : {19, 20}) {
        MsgBoxService::clear();
        previews.captions.clear();
        form->tbVellacor_ButtonClick(pos);
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(10578)}) << pos;
        EXPECT_EQ(previews.captions, QStringList{LoadResString(10500) + QStringLiteral(" ''")}) << pos;
    }
    EXPECT_EQ(form->sbPanels[0]->text(), status);
    // File 5 and the indexes that do not exist do nothing.
    MsgBoxService::clear();
    previews.captions.clear();
    // Slot 1 is a separator, slot 5 is hidden, and 15 to 17 are null slots. None may open a
    // preview or a message.
    for (int i : {1, 5, 15, 16, 17})
        form->mnuFile_Click(i);
    // Lets any queued preview or message appear before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(previews.captions.isEmpty());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(frmMainShellMenus, DownloadSelectsTheFirstTabAndOpensTheDialog) {
    openWindow();
    // Counts the download dialogs it closes, so a dialog opened by the trigger does not block the
    // test.
    DownloadDialogCloser dialogs;
    // SelectTab is 1-based, so the run starts from the fourth tab, away from the first.
    form->SelectTab(4);
    form->mnuExtras[0]->trigger();
    EXPECT_EQ(form->tbsMatch->currentIndex(), 0);
    EXPECT_TRUE(form->picOptions[0]->isEnabled());
    EXPECT_EQ(dialogs.closed, 1);
    form->SelectTab(5);
    // Toolbar position 1 must do the same from another tab: back to the first tab and one more
    // dialog.
    button(1)->trigger();
    EXPECT_EQ(form->tbsMatch->currentIndex(), 0);
    EXPECT_EQ(dialogs.closed, 2);
}
