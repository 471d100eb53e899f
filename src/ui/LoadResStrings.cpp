/*
 * Localises a window's title, fonts and texts from resource strings. LoadResStrings sets the
 * form's title and base font, then walks every named control, classifies it with ControlKind,
 * applies the font fields of its Tag and replaces its caption, tips, tab or column texts by the
 * resource whose number they hold. Font steps that fail skip only themselves; any other failure
 * stops the walk and is logged with the kind and name of the control reached.
 */
#include "ui/LoadResStrings.h"

#include "core/FontSubstitutes.h"

#include "core/Localisation.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

constexpr int kObjectNotSet = VbErr::ObjectNotSet;
constexpr int kInvalidPropertyValue = 380;
constexpr int kNotSupported = 438;

// Every error raised here carries the same source text.
VbError vbError(int number, const QString& description) {
    return VbError(number, description, QStringLiteral("Vellacor"));
}
VbError vbError(int number) {
    return vbError(number, VbErrorText(number));
}

VbError notSupported() {
    return vbError(kNotSupported, QStringLiteral("Object doesn't support this property or method"));
}

// A caption or tip that names a resource: not empty and not the "-" of a separator or a tip left out.
bool isMark(const QString& text) {
    return !text.isEmpty() && text != QLatin1String("-");
}

QString tagOf(const QObject* o) {
    return o->property("Tag").toString();
}

// The number at the start of a mark (leading blanks skipped, 0 without a number), as a whole number.
int markNumber(const QString& mark) {
    // Example: " 105" gives 105, while "-" and "" give 0.
    return Vb::CLng(Vb::Val(mark));
}

QString resText(const QString& mark) {
    return LoadResString(markNumber(mark));
}

// A trimmed "true" or "false" in any letter case decides at once. Any other text must be a number,
// and non-zero counts as true: "2" is true and "0" is false. Both "" and "yes" throw a type
// mismatch.
bool toBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    const auto n = Vb::ToNumber(QVariant(t));
    if (!n || t.isEmpty())
        throw vbError(VbErr::TypeMismatch);
    return *n != 0;
}

// Only widgets and actions carry a font here; any other object throws the not-supported error.
QFont fontOf(const QObject* o) {
    if (auto* w = qobject_cast<const QWidget*>(o))
        return w->font();
    if (auto* a = qobject_cast<const QAction*>(o))
        return a->font();
    throw notSupported();
}

void setFontOf(QObject* o, const QFont& font) {
    if (auto* w = qobject_cast<QWidget*>(o))
        w->setFont(font);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setFont(font);
    else
        throw notSupported();
}

// A statement of the font part whose failure skips only itself.
void skipOnError(const std::function<void()>& statement) {
    // Only std::exception is swallowed; anything else still leaves the caller.
    try {
        statement();
    } catch (const std::exception&) {
    }
}

QString field(const QStringList& fields, int index) {
    // Example: with the Tag "12|Sans" there is no size or bold field, so those two steps throw
    // here and are skipped while the family is still set.
    if (index >= fields.size())
        throw vbError(VbErr::SubscriptOutOfRange);
    return fields.at(index);
}

// Sets the control's font from its Tag and returns the Tag's text mark.
QString applyFont(QObject* control, const QFont& formFont) {
    const QString tag = tagOf(control);
    // Without a '|' the whole Tag is the mark and the control takes the form font as it is.
    if (!tag.contains(QLatin1Char('|'))) {
        skipOnError([&] { setFontOf(control, formFont); });
        return tag;
    }
    // Example: "12|Sans|9|True" gives the mark "12", the family Sans, 9 points and bold.
    const QStringList fields = tag.split(QLatin1Char('|'));
    // Each step reads the control's present font, edits one part and writes it back, so a failing
    // step keeps the parts set before it.
    auto change = [control](const std::function<void(QFont&)>& edit) {
        skipOnError([&] {
            QFont f = fontOf(control);
            edit(f);
            setFontOf(control, f);
        });
    };
    change([&](QFont& f) { f.setFamily(field(fields, 1)); });
    change([&](QFont& f) {
        const int size = Vb::CInt(QVariant(field(fields, 2)));
        // A size of 0 or less is refused, so the control keeps its earlier size.
        if (size <= 0)
            throw vbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
        f.setPointSize(size);
    });
    change([&](QFont& f) { f.setBold(toBoolean(field(fields, 3))); });
    return fields.at(0);
}

bool inMenu(const QAction* action) {
    // An action shown in any menu or menu bar counts as a menu entry, even when it also sits on a
    // toolbar.
    for (QObject* o : action->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o))
            return true;
    return false;
}

bool isNothingKind(const QString& kind) {
    // The default branch leaves the text of these kinds alone: edit boxes keep their contents, and
    // actions outside menus keep their text.
    static const QStringList kinds = {
        QStringLiteral("SSDBGrid"),     QStringLiteral("SSDBDropDown"), QStringLiteral("SSDBCombo"),
        QStringLiteral("CommonDialog"), QStringLiteral("ImageList"),    QStringLiteral("TextBox"),
        QStringLiteral("Line"),         QStringLiteral("Timer"),        QStringLiteral("Shape"),
        QStringLiteral("Inet"),         QStringLiteral("Button")};
    return kinds.contains(kind);
}

void setCaption(QObject* control, const QString& text) {
    // Any other type throws. Because localiseText calls this outside skipOnError, the throw ends
    // the whole walk, as for a combo box whose Tag starts with a number.
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* a = qobject_cast<QAction*>(control))
        a->setText(text);
    else if (auto* m = qobject_cast<QMenu*>(control))
        m->setTitle(text);
    else
        throw notSupported();
}

void localiseTabs(QTabBar* bar) {
    for (int i = 0; i < bar->count(); ++i) {
        // A tab's mark is kept in its data. Its tip holds its mark in place of the tip text.
        const QString tag = bar->tabData(i).toString();
        if (!tag.isEmpty())
            bar->setTabText(i, resText(tag));
        const QString tip = bar->tabToolTip(i);
        if (isMark(tip))
            bar->setTabToolTip(i, resText(tip));
    }
}

QTableWidgetItem* headerItem(QTableWidget* table, int column) {
    QTableWidgetItem* item = table->horizontalHeaderItem(column);
    // A column without a header item throws, which ends the whole walk.
    if (!item)
        throw vbError(kObjectNotSet);
    return item;
}

void localiseText(QObject* control, const QString& kind, const QString& mark) {
    // A label takes any non-empty mark, where the default branch below needs a number above 0.
    if (kind == QLatin1String("Label")) {
        if (!mark.isEmpty())
            setCaption(control, resText(mark));
    } else if (kind == QLatin1String("Menu")) {
        auto* action = qobject_cast<QAction*>(control);
        // A menu entry's mark is its present caption, not its Tag; a separator reads as "-" and is
        // skipped.
        const QString caption = action ? (action->isSeparator() ? QStringLiteral("-") : action->text())
                                       : qobject_cast<QMenu*>(control)->title();
        if (isMark(caption))
            setCaption(control, resText(caption));
    } else if (kind == QLatin1String("TabStrip")) {
        auto* tabs = qobject_cast<QTabWidget*>(control);
        localiseTabs(tabs ? tabs->tabBar() : qobject_cast<QTabBar*>(control));
    } else if (kind == QLatin1String("Toolbar")) {
        // Only the tips of the toolbar's actions are replaced, not their texts.
        for (QAction* button : qobject_cast<QToolBar*>(control)->actions()) {
            const QString tip = button->toolTip();
            if (isMark(tip))
                button->setToolTip(resText(tip));
        }
    } else if (kind == QLatin1String("ListView")) {
        // Each column's mark sits under Qt::UserRole of its header.
        if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
            for (int c = 0; c < tree->columnCount(); ++c)
                tree->headerItem()->setText(c, resText(tree->headerItem()->data(c, Qt::UserRole).toString()));
        } else if (auto* table = qobject_cast<QTableWidget*>(control)) {
            for (int c = 0; c < table->columnCount(); ++c)
                headerItem(table, c)->setText(resText(headerItem(table, c)->data(Qt::UserRole).toString()));
        }
    } else if (!isNothingKind(kind)) {
        // The caption and the tooltip are judged apart, and each needs a number above 0 at its
        // start.
        if (markNumber(mark) > 0)
            setCaption(control, resText(mark));
        if (auto* w = qobject_cast<QWidget*>(control); w && markNumber(w->toolTip()) > 0)
            w->setToolTip(resText(w->toolTip()));
    }
}

// The named widgets and actions below `parent`, parents before children, siblings in creation order; other
// windows (except popup menus) and their contents are left out.
void collectControls(const QObject* parent, QList<QObject*>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Other top-level windows are skipped with all they hold, but popup menus are walked so
        // their actions are reached.
        if (w && w->isWindow() && !qobject_cast<QMenu*>(w))
            continue;
        const QString name = child->objectName();
        if ((w || qobject_cast<QAction*>(child)) && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            out.append(child);
        // The descent goes on through unnamed children, so named controls inside them are still
        // found.
        collectControls(child, out);
    }
}

} // namespace

namespace Vellacor_lib {

QString ControlKind(const QObject* c) {
    // The grid, drop-down and combo widgets carry numbers in their Tags that are not captions.
    if (c->inherits("DataGrid"))
        return QStringLiteral("SSDBGrid");
    if (c->inherits("MultiColumnCombo"))
        return QStringLiteral("SSDBCombo");
    if (c->inherits("MultiColumnDropDown"))
        return QStringLiteral("SSDBDropDown");
    // The checks run in order and the first match wins. The three class-name tests come first
    // because those widgets may also pass the general tests below.
    if (qobject_cast<const QLabel*>(c))
        return QStringLiteral("Label");
    if (qobject_cast<const QMenu*>(c))
        return QStringLiteral("Menu");
    if (auto* a = qobject_cast<const QAction*>(c))
        return inMenu(a) ? QStringLiteral("Menu") : QStringLiteral("Button");
    if (qobject_cast<const QTabBar*>(c) || qobject_cast<const QTabWidget*>(c))
        return QStringLiteral("TabStrip");
    if (qobject_cast<const QToolBar*>(c))
        return QStringLiteral("Toolbar");
    if (qobject_cast<const QTreeWidget*>(c) || qobject_cast<const QTableWidget*>(c))
        return QStringLiteral("ListView");
    if (qobject_cast<const QListWidget*>(c))
        return QStringLiteral("ListBox");
    if (qobject_cast<const QLineEdit*>(c) || qobject_cast<const QTextEdit*>(c) ||
        qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QAbstractSpinBox*>(c))
        return QStringLiteral("TextBox");
    // Any other item view counts as a grid, so its text is left alone.
    if (qobject_cast<const QAbstractItemView*>(c))
        return QStringLiteral("SSDBGrid");
    if (qobject_cast<const QCheckBox*>(c))
        return QStringLiteral("CheckBox");
    if (qobject_cast<const QRadioButton*>(c))
        return QStringLiteral("OptionButton");
    if (qobject_cast<const QPushButton*>(c) || qobject_cast<const QToolButton*>(c))
        return QStringLiteral("CommandButton");
    if (qobject_cast<const QGroupBox*>(c))
        return QStringLiteral("Frame");
    if (qobject_cast<const QComboBox*>(c))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QProgressBar*>(c))
        return QStringLiteral("ProgressBar");
    if (qobject_cast<const QSlider*>(c))
        return QStringLiteral("Slider");
    if (qobject_cast<const QStatusBar*>(c))
        return QStringLiteral("StatusBar");
    // A frame drawn as a line is a Line, which is not localised.
    if (auto* f = qobject_cast<const QFrame*>(c);
        f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine))
        return QStringLiteral("Line");
    // Any other type gives its class name, which the default branch of localiseText treats like a
    // captioned control.
    return QString::fromLatin1(c->metaObject()->className());
}

const char* const TahomaStandIn = "Liberation Sans";

void InstallFontStandIns() {
    RegisterFontSubstitutes();
}

void LoadResStrings(QWidget* form) {
    InstallFontStandIns();
    // These are declared outside the try so the log line can name the control reached when a step
    // fails. Both stay empty when the failure comes before the walk.
    QString kind;
    QString name;
    try {
        const QString formTag = tagOf(form);
        // The whole form Tag is read as the title's number, not through markNumber.
        if (!formTag.isEmpty())
            form->setWindowTitle(LoadResString(Vb::CLng(QVariant(formTag))));
        QFont formFont = form->font();
        // The family and size of the base font every control starts from come from two resource
        // strings.
        formFont.setFamily(LoadResString(20));
        formFont.setPointSize(Vb::CInt(QVariant(LoadResString(21))));
        form->setFont(formFont);
        QList<QObject*> controls;
        collectControls(form, controls);
        for (QObject* control : controls) {
            name = control->objectName();
            kind = ControlKind(control);
            // The font step goes first and returns the mark that the text step uses.
            const QString mark = applyFont(control, formFont);
            localiseText(control, kind, mark);
        }
        QCoreApplication::processEvents();
    } catch (const std::exception& e) {
        // Changes made before the failure stay, and the controls after it are left as they were.
        LogWrite(QStringLiteral("Vellacor_lib: LoadResStrings: ") + kind + QStringLiteral(" (") + name +
                     QStringLiteral(")"),
                 e);
    }
}

} // namespace Vellacor_lib
