// No control of the main window's toolbar and event panel lies over another in any language and clock mode,
// so a click on what the scorer sees reaches that control: the clock-details button opens the clock window.
#include "ui/main/NewcomerRoadWindows.h"
#include "ui/main/StatusLight.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

namespace {

struct Placed {
    QWidget* widget;
    QRect rect; // in the main window's coordinates
};

QString nameOf(const QWidget* w) {
    const QVariant index = w->property("Index");
    return w->objectName() + (index.isValid() ? QStringLiteral("(%1)").arg(index.toInt()) : QString()) +
           QStringLiteral(" ") + QString::fromLatin1(w->metaObject()->className());
}

} // namespace

class NewcomerRoadOverlapTest : public NewcomerRoadWindows {
protected:
    // The toolbar's buttons and the controls over it, the event panel's controls and the status lights that
    // are shown (a shown control takes the clicks on its rectangle, enabled or not).
    QList<Placed> clickableControls() const {
        QList<Placed> placed;
        const auto add = [&](QWidget* w) {
            if (w && w->isVisible())
                placed.append({w, QRect(w->mapTo(form, QPoint(0, 0)), w->size())});
        };
        for (QAction* a : form->tbVellacor->actions())
            if (!a->isSeparator() && a->isVisible())
                add(form->tbVellacor->widgetForAction(a));
        for (QWidget* w : std::initializer_list<QWidget*>{form->cmdTimerMinus, form->cmdTimer,
                                                          form->cmdTimerPlus, form->chkAdjustRealtime})
            add(w);
        for (QWidget* w : form->picIncidentButtons->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            add(w);
        for (StatusLight* light : form->eleStatus)
            add(light);
        return placed;
    }

    void expectNoOverlap(const QString& where) {
        const QList<Placed> placed = clickableControls();
        ASSERT_GT(placed.size(), 20) << where.toStdString();
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].rect.intersects(placed[j].rect))
                    << where.toStdString() << ": " << nameOf(placed[i].widget).toStdString() << " and "
                    << nameOf(placed[j].widget).toStdString();
        // Every control lies inside the window.
        for (const Placed& p : placed)
            EXPECT_TRUE(form->rect().contains(p.rect))
                << where.toStdString() << ": " << nameOf(p.widget).toStdString() << " outside the window";
    }
};

TEST_F(NewcomerRoadOverlapTest, NoControlLiesOverAnotherAndTheDetailsButtonOpensTheClockWindow) {
    const QString game = prepareGame();
    // Usage 0: no game times; 2: incidents; 3: start/stop.
    for (const char* lang : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"}) {
        LocaleEnv env({}, {}, lang);
        for (int usage : {0, 2, 3}) {
            const QString where = QStringLiteral("%1, usage %2").arg(QLatin1String(lang)).arg(usage);
            SCOPED_TRACE(where.toStdString());
            closeWindow();
            loadMode(usage, game);
            ASSERT_TRUE(form);
            ASSERT_EQ(form->cmdTimer->isVisible(), usage == 3);
            ASSERT_EQ(form->picIncidentButtons->isVisible(), usage == 2);
            QCoreApplication::processEvents();
            expectNoOverlap(where);
            QAction* details = button(30);
            if (usage == 0) {
                EXPECT_FALSE(details->isVisible());
                continue;
            }
            ASSERT_TRUE(details->isVisible());
            // What lies under the middle of the button's picture takes the click.
            QWidget* shown = form->tbVellacor->widgetForAction(details);
            const QPoint middle = shown->mapTo(form, shown->rect().center());
            ASSERT_EQ(form->childAt(middle), shown) << where.toStdString();
            CounterForm->hide();
            CounterForm->mbIsShow = false;
            const qint16 before = CounterForm->Clock().mnGameSeconds;
            QTest::mouseClick(form->childAt(middle), Qt::LeftButton, {},
                              form->childAt(middle)->mapFrom(form, middle));
            QTRY_VERIFY(CounterForm->isVisible());
            EXPECT_GE(CounterForm->Clock().mnGameSeconds, before) << "the click took no second off";
            CounterForm->hide();
        }
    }
}
