/*
 * Collects and checks the texts of a test window by walking all of its children on each call, with
 * no state kept between calls. AllTexts reads each widget's tooltip and the caption its kind
 * offers. CutTexts sets the width each visible single-line caption needs, from the widget's font
 * metrics plus the indicator, icon or frame, against the width the control leaves. CrowdedLabels
 * works out where a label's first line ends in window coordinates and measures the gap to each
 * visible control beside it. All three name controls through controlName and read captions as
 * drawn, ampersands stripped and labels turned to plain text.
 */
#pragma once
// What a window shows as text, control by control, and which of its texts are wider than their controls:
// labels, buttons, check boxes, option buttons, frames, status lights, tabs, grid captions and column groups,
// tooltips, menus and drop-down lists. Only what is shown counts (hidden controls and pages out of sight are
// left out of the fit, not of the texts).
#include "ui/main/StatusLight.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

namespace WindowTexts {

// One collected text with the name of the control it came from; controls of one class without an
// object name get the same name.
struct Shown {
    QString control;
    QString text;
};

// Uses the object name, or the class name when that is empty, and appends "(n)" when the object
// carries an "Index" property, e.g. a button named cmdOption with Index 2 gives "cmdOption(2)";
// without the property nothing is added.
inline QString controlName(const QObject* o) {
    const QVariant index = o->property("Index");
    return (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName()) +
           (index.isValid() ? QStringLiteral("(%1)").arg(index.toInt()) : QString());
}

// A caption as it is drawn: without the "&" of a shortcut ("&&" stands for one "&").
inline QString drawn(QString text) {
    // Doubled ampersands are parked as \x01 so the removal of single ones leaves them, e.g. "Save
    // && &Close" becomes "Save \x01 Close" and then "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Rich when the label is set to rich text, or to auto text and Qt's heuristic takes its text for
// markup; any other format counts as plain.
inline bool isRich(const QLabel* l) {
    return l->textFormat() == Qt::RichText ||
           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// A plain label keeps its text as set and loses its shortcut ampersands only when it has a buddy,
// since only then does QLabel draw the & as a shortcut mark; a rich label is laid out in a
// QTextDocument and read back as plain text, which drops the tags.
inline QString plainOf(const QLabel* l) {
    if (!isRich(l))
        return l->buddy() ? drawn(l->text()) : l->text();
    QTextDocument doc;
    doc.setHtml(l->text());
    return doc.toPlainText();
}

// Every text the window and its controls hold (shown or not), menus and drop-down lists included.
inline QList<Shown> AllTexts(QWidget* window) {
    QList<Shown> out;
    // Texts that are empty or only white space are dropped, but a kept text is stored untrimmed,
    // and duplicates are kept.
    const auto add = [&out](const QObject* o, const QString& text) {
        if (!text.trimmed().isEmpty())
            out.append({controlName(o), text});
    };
    // No branch below reads a window title, so it is added here; the window is then put at the
    // head of the walk so its own tooltip is taken too.
    add(window, window->windowTitle());
    QList<QObject*> objects = window->findChildren<QObject*>();
    objects.prepend(window);
    for (QObject* o : objects) {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            // Other windows (the tool windows a window owns) are walked on their own.
            if (w->window() != window && !qobject_cast<QMenu*>(w->window()))
                continue;
            // The tooltip is taken for every widget kind, before the caption the kind-specific
            // branch below adds.
            add(w, w->toolTip());
        } else if (auto* parent = qobject_cast<QWidget*>(o->parent());
                   parent && parent->window() != window && !qobject_cast<QMenu*>(parent->window())) {
            // Objects that are not widgets, such as actions, are skipped only when their parent
            // widget sits in another window; an object without a widget parent is kept.
            continue;
        }
        // Only the first matching type adds a caption: check boxes and option buttons fall into
        // the QAbstractButton branch, and labels are tested before anything else.
        if (auto* l = qobject_cast<QLabel*>(o))
            add(l, plainOf(l));
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            add(b, drawn(b->text()));
        else if (auto* g = qobject_cast<QGroupBox*>(o))
            add(g, drawn(g->title()));
        else if (auto* s = qobject_cast<StatusLight*>(o))
            add(s, s->caption());
        else if (auto* t = qobject_cast<QTabBar*>(o)) {
            // Each tab gives its caption and its tooltip, so a bar of n tabs can add up to 2n
            // entries.
            for (int i = 0; i < t->count(); ++i) {
                add(t, drawn(t->tabText(i)));
                add(t, t->tabToolTip(i));
            }
        } else if (auto* grid = qobject_cast<DataGrid*>(o)) {
            add(grid, grid->caption());
            // Only visible columns give a caption, while every group caption is added even when
            // all the group's columns are hidden.
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->columnVisible(c))
                    add(grid, grid->columnCaption(c));
            for (int g = 0; g < grid->groupCount(); ++g)
                add(grid, grid->groupCaption(g));
        } else if (auto* menu = qobject_cast<QMenu*>(o)) {
            add(menu, drawn(menu->title()));
            // Separators are skipped; a tooltip equal to the action's raw or drawn text is not
            // added a second time.
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) {
                    add(menu, drawn(a->text()));
                    if (a->toolTip() != a->text() && a->toolTip() != drawn(a->text()))
                        add(menu, a->toolTip());
                }
        } else if (auto* dd = qobject_cast<MultiColumnDropDown*>(o)) {
            // The names come from the list's columns(); value(c) yields an empty string, which add
            // drops, when the list holds fewer names than columnCount.
            for (int c = 0; c < dd->list()->columnCount(); ++c)
                if (dd->list()->columnVisible(c))
                    add(dd, dd->list()->columns().value(c));
        } else if (auto* mc = qobject_cast<MultiColumnCombo*>(o)) {
            for (int c = 0; c < mc->list()->columnCount(); ++c)
                if (mc->list()->columnVisible(c))
                    add(mc, mc->list()->columns().value(c));
        }
        // Every action met in the walk adds its tooltip here, apart from the menu branch, so the
        // same text can appear more than once in the result.
        if (auto* a = qobject_cast<QAction*>(o); a && !a->isSeparator())
            add(a, a->toolTip());
    }
    return out;
}

// The shown controls whose text is wider than the room the control gives it, as "name: text (need > room)".
inline QStringList CutTexts(QWidget* window) {
    QStringList cut;
    // A text is reported only when its need is strictly greater than its room, so equal widths
    // fit; e.g. need 120 and room 118 gives name: "text" (120 > 118).
    const auto check = [&cut](const QObject* o, const QString& text, int need, int room) {
        if (!text.isEmpty() && need > room)
            cut << QStringLiteral("%1: \"%2\" (%3 > %4)").arg(controlName(o), text).arg(need).arg(room);
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Hidden widgets, including those on tab pages out of sight, and widgets of any other
        // top-level window, menus included, are not measured.
        if (!w->isVisible() || w->window() != window)
            continue;
        // Widths come from each widget's own font, so the same caption in a larger font needs more
        // room.
        const QFontMetrics fm(w->font());
        const QStyle* style = w->style();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Wrapping labels, picture labels and empty labels are not measured.
            if (l->wordWrap() || !l->pixmap().isNull() || l->text().isEmpty())
                continue;
            const QString text = plainOf(l);
            // Room is the contents width less the margin on both sides and the indent; a negative
            // indent, which QLabel treats as automatic, counts as zero, e.g. contents 200, margin
            // 2, indent 10 gives 186.
            const int room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
            // Each line of a multi-line label is measured alone against the same room.
            for (const QString& line : text.split(QLatin1Char('\n')))
                check(l, line, fm.horizontalAdvance(line), room);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            // The need adds the indicator and its gap to the label, e.g. text 80 + indicator 13 +
            // spacing 4 = 97, compared with the whole widget width.
            const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
            check(c, drawn(c->text()), fm.horizontalAdvance(drawn(c->text())) + indicator, c->width());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            // The same sum as for check boxes, with the style's metrics for exclusive indicators.
            const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                                  style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
            check(r, drawn(r->text()), fm.horizontalAdvance(drawn(r->text())) + indicator, r->width());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // Buttons without text, such as icon-only tool buttons, are not measured.
            if (b->text().isEmpty())
                continue;
            // An icon adds its width plus 4 pixels between icon and text.
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            // The frame and the margin a button draws its caption within.
            const int frame = qobject_cast<QPushButton*>(b) ? 8 : 4;
            // E.g. a push button with a 16-pixel icon and text 60 needs 60 + 20 + 8 = 88.
            check(b, drawn(b->text()), fm.horizontalAdvance(drawn(b->text())) + icon + frame, b->width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // A group box title needs 8 pixels beyond its advance and is compared with the whole
            // box width.
            check(g, drawn(g->title()), fm.horizontalAdvance(drawn(g->title())) + 8, g->width());
        } else if (auto* s = qobject_cast<StatusLight*>(w)) {
            check(s, s->caption(), fm.horizontalAdvance(s->caption()) + 4, s->width());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            // A tab counts as cut when its rectangle ends past the bar's width; the caption's own
            // advance is not measured, so this tests whether the tabs fit the bar.
            for (int i = 0; i < t->count(); ++i)
                check(t, drawn(t->tabText(i)), t->tabRect(i).right() + 1, t->width());
        } else if (auto* grid = qobject_cast<DataGrid*>(w)) {
            // Captions are measured with the header's font, which may differ from the grid's.
            const QHeaderView* header = grid->view()->horizontalHeader();
            const QFontMetrics hm(header->font());
            // Each visible, non-empty column caption needs its advance plus 6 and gets the header
            // section size read by the column's index c.
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->columnVisible(c) && !grid->columnCaption(c).isEmpty())
                    check(grid, grid->columnCaption(c), hm.horizontalAdvance(grid->columnCaption(c)) + 6,
                          header->sectionSize(c));
            // A group's room is the sum of the sections of its visible columns, e.g. 50 and 70
            // give 120; a group whose columns are all hidden has room 0 and is skipped.
            for (int g = 0; g < grid->groupCount(); ++g) {
                int room = 0;
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (grid->columnVisible(c) && grid->columnGroup(c) == g)
                        room += header->sectionSize(c);
                if (room > 0)
                    check(grid, grid->groupCaption(g), hm.horizontalAdvance(grid->groupCaption(g)) + 6, room);
            }
        }
    }
    return cut;
}

// The labels whose text comes closer than `gap` pixels to a control after it on the same line (or runs into
// it), so that the scorer cannot tell where the caption ends and the value begins.
inline QStringList CrowdedLabels(QWidget* window, int gap = 3) {
    QStringList crowded;
    // Only these kinds count as a control a label can crowd; line edits, spin boxes and scroll
    // areas are matched by class name through inherits.
    const auto isControl = [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const QComboBox*>(w) || w->inherits("QLineEdit") ||
               w->inherits("QAbstractSpinBox") || w->inherits("QAbstractScrollArea") ||
               qobject_cast<const DataGrid*>(w);
    };
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // Rectangles in window coordinates, so widgets with different parents can be compared.
    const auto placed = [window](const QWidget* w) {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    for (QWidget* w : widgets) {
        auto* l = qobject_cast<QLabel*>(w);
        // The same labels as in CutTexts are left out, and so are hidden ones and those of other
        // windows.
        if (!l || !l->isVisible() || l->window() != window || l->wordWrap() || !l->pixmap().isNull() ||
            l->text().isEmpty())
            continue;
        const QRect r = placed(l);
        const QRect inside = l->contentsRect().translated(r.topLeft());
        // Only the first line of the label's plain text is measured.
        const int width =
            QFontMetrics(l->font()).horizontalAdvance(plainOf(l).section(QLatin1Char('\n'), 0, 0));
        const Qt::Alignment a = l->alignment();
        // Right-aligned text ends at the contents' right edge, centred text half its width right
        // of the centre, other text after margin, indent and width from the left, e.g. inside.left
        // 10, margin 0, indent -1, width 50 ends at 60.
        const int right = a & Qt::AlignRight ? inside.right()
                          : a & Qt::AlignHCenter
                              ? inside.center().x() + width / 2
                              : inside.left() + l->margin() + std::max(0, l->indent()) + width;
        for (QWidget* other : widgets) {
            // A control that contains the label or lies inside it, such as a group box around it,
            // is not compared.
            if (other == l || !other->isVisible() || other->window() != window || !isControl(other) ||
                l->isAncestorOf(other) || other->isAncestorOf(l))
                continue;
            // The control must reach the middle third of the label's height, e.g. for a 24-pixel
            // label at top 100 its bottom must be at 108 or lower and its top at 115 or higher.
            const QRect o = placed(other);
            // On the same line and after the text's start.
            if (o.bottom() < r.top() + r.height() / 3 || o.top() > r.bottom() - r.height() / 3 ||
                o.left() <= inside.left())
                continue;
            // Free pixels are left − right − 1; with right 60 and a control at 62 that gives 1,
            // under the default gap 3, so it is reported; an overlap gives a negative count, and
            // each crowding control is listed separately.
            if (o.left() - right - 1 < gap)
                crowded << QStringLiteral("%1: \"%2\" ends %3 px before %4")
                               .arg(controlName(l), plainOf(l))
                               .arg(o.left() - right - 1)
                               .arg(controlName(other));
        }
    }
    return crowded;
}

} // namespace WindowTexts
