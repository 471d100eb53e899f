// The main window builds its grid pages after the first paint, or earlier where code needs them first. What a
// scorer or a test sees stays as it was when every page was built with the window: the first paint's steps,
// every control with its name, class, caption, tooltip, font, enabled and shown state and place, the grids'
// columns, and the order in which Tab walks the controls.
#include "ui/main/EventWatch.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/MultiColumnDropDown.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>

namespace {

// The window as it was built before: every page with the window itself.
class EagerMainWindow : public frmMain {
public:
    EagerMainWindow() { EnsureGridPages(); }
};

QString captionOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText() + QStringLiteral(" [") + QString::number(c->count()) + QLatin1Char(']');
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts.join(QLatin1Char('|')) + QStringLiteral(" @") + QString::number(tabs->currentIndex());
    }
    if (auto* g = qobject_cast<const DataGrid*>(w)) {
        QStringList columns{g->caption()};
        for (int c = 0; c < g->columnCount(); ++c) {
            const MultiColumnDropDown* list = g->columnDropDown(c);
            columns << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                           .arg(g->columnCaption(c))
                           .arg(g->columnWidth(c))
                           .arg(g->columnVisible(c))
                           .arg(g->columnLocked(c))
                           .arg(int(g->columnAlignment(c)))
                           .arg(int(g->columnStyle(c)))
                           .arg(g->columnForeColor(c).name(), g->columnBackColor(c).name())
                           .arg(list ? list->objectName() : QString());
        }
        columns << QString::number(g->styleSets().size());
        return columns.join(QLatin1Char(';'));
    }
    return QString();
}

// Every control of the window (not of the windows it owns), in the window's order: name, index, class,
// caption, tooltip, font, enabled, shown, and the place of a shown one.
QStringList walk(const frmMain* form) {
    QStringList lines;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        if (w->window() != form)
            continue;
        const QFont f = w->font();
        // The status bar's clock panel follows the wall clock's one-second tick, not the build.
        const bool clockPanel =
            w->objectName() == QLatin1String("sbStatusBarPanel") && w->property("Index").toInt() == 3;
        lines << QStringLiteral("%1[%2] %3 '%4' tip='%5' font=%6/%7/%8 enabled=%9 shown=%10 at=%11")
                     .arg(w->objectName(), w->property("Index").toString(),
                          QLatin1String(w->metaObject()->className()),
                          clockPanel ? QStringLiteral("<clock>") : captionOf(w), w->toolTip(), f.family())
                     .arg(f.pointSize())
                     .arg(f.bold())
                     .arg(w->isEnabled())
                     .arg(w->isVisibleTo(form))
                     .arg(w->isVisible() ? QStringLiteral("%1,%2 %3x%4")
                                               .arg(w->mapTo(form, QPoint()).x())
                                               .arg(w->mapTo(form, QPoint()).y())
                                               .arg(w->width())
                                               .arg(w->height())
                                         : QString());
    }
    return lines;
}

// The controls that Tab reaches in the window, in the order of its focus chain.
QStringList tabOrder(frmMain* form) {
    QStringList names;
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (w->window() == form && (w->focusPolicy() & Qt::TabFocus))
            names << w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
    return names;
}

const QStringList kFirstPaintSteps = {
    "InitForm", "UpdateMainCaption", "InitGrids", "InitCombos", "SetStatus", "Enable", "Focus"};

} // namespace

class PlainQtSpeedFirstPaintTest : public MainWindowTest {
protected:
    struct Picture {
        QStringList steps;
        QStringList controls;
        QStringList tabs;
    };
    // The window after its first paint, then with each tab selected by its key (F2 to F8).
    Picture picture() {
        Picture p{steps, walk(form), tabOrder(form)};
        for (const Qt::Key key :
             {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F2}) {
            QTest::keyClick(form, key);
            p.controls << QStringLiteral("-- tab %1").arg(form->tbsMatch->currentIndex()) << walk(form);
        }
        return p;
    }
    // Line by line, so that a difference names the control.
    static void expectSame(const QStringList& actual, const QStringList& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << i;
    }
    static DataGrid* grid(const frmMain* window, const char* name) {
        return window->findChild<DataGrid*>(QLatin1String(name));
    }
};

TEST_F(PlainQtSpeedFirstPaintTest, TheFirstPaintShowsWhatTheWindowBuiltWhole) {
    openWindow<EagerMainWindow>();
    const Picture eager = picture();
    openWindow();
    const Picture lazy = picture();

    EXPECT_EQ(lazy.steps, kFirstPaintSteps);
    EXPECT_EQ(lazy.steps, eager.steps);
    expectSame(lazy.tabs, eager.tabs);
    expectSame(lazy.controls, eager.controls);
    // The keys reached every page, and the grid pages are there.
    EXPECT_TRUE(lazy.controls.contains(QStringLiteral("-- tab 6")));
    EXPECT_NE(grid(form, "grdPenaltyShotGast"), nullptr);
}

TEST_F(PlainQtSpeedFirstPaintTest, TheGridPagesFollowTheFirstPaint) {
    openWindow(false);
    EXPECT_EQ(grid(form, "grdToreHeim"), nullptr) << "not before the first paint";
    // When the game-number box first shows enabled, the grids are still to come; when the first paint has
    // ended, they are there.
    std::optional<bool> gridsAtFirstPaint;
    auto* watch = new EventWatch(form->mskSpielnummer, QEvent::Paint, [this, &gridsAtFirstPaint]() {
        if (!gridsAtFirstPaint && form->mskSpielnummer->isEnabled())
            gridsAtFirstPaint = grid(form, "grdToreHeim") != nullptr;
    });
    std::optional<bool> gridsAtFocusStep;
    StepRecorder recorder([this, &gridsAtFocusStep](const QString& step) {
        if (step == QLatin1String("FirstPaint Focus"))
            gridsAtFocusStep = grid(form, "grdToreHeim") != nullptr;
    });
    showWindow();
    delete watch;
    EXPECT_EQ(steps, kFirstPaintSteps);
    EXPECT_EQ(gridsAtFocusStep, std::optional<bool>(false));
    EXPECT_EQ(gridsAtFirstPaint, std::optional<bool>(false));
    for (const char* name :
         {"grdToreHeim", "grdToreGast", "grdStrafenHeim", "grdStrafenGast", "grdGoalieHeim", "grdGoalieGast",
          "grdPMHeim", "grdPMGast", "grdSoGHeim", "grdSoGGast", "grdPenaltyShotHeim", "grdPenaltyShotGast"})
        EXPECT_NE(grid(form, name), nullptr) << name;
}

TEST_F(PlainQtSpeedFirstPaintTest, WhatNeedsAGridPageBeforeTheFirstPaintBuildsItAsItWasBuilt) {
    const struct {
        const char* label;
        std::function<void(frmMain*)> need;
    } cases[] = {
        {"a grid tab selected", [](frmMain* w) { w->SelectTab(4); }},
        {"a side's controls", [](frmMain* w) { EXPECT_NE(w->Controls(false).penaltyShot, nullptr); }},
        {"the controls locked or freed", [](frmMain* w) { w->LockGameControls(); }},
        {"the incident columns", [](frmMain* w) { w->ShowIncidentColumns(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The same steps on a window built whole and on one that builds its grid pages when needed.
        openWindow<EagerMainWindow>(false);
        c.need(form);
        form->SelectTab(1);
        showWindow();
        const Picture eager = picture();
        openWindow(false);
        c.need(form);
        EXPECT_NE(grid(form, "grdSoGGast"), nullptr);
        form->SelectTab(1);
        showWindow();
        const Picture built = picture();
        EXPECT_EQ(built.steps, eager.steps);
        expectSame(built.tabs, eager.tabs);
        expectSame(built.controls, eager.controls);
    }
}
