#pragma once
// What the program's own windows share when they set themselves up: named controls with their Tag, the
// placement on the screen, and the club list.
#include <QApplication>
#include <QString>
#include <QWidget>

class QComboBox;
class QToolBar;

// A fixed dialog: a title bar with the close box, no minimise or maximise buttons, no resizing.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// A control of type W below parent, carrying its given name and, when one is given, its Tag (a resource
// number, optionally followed by "|font|size|bold").
template <typename W> W* NewControl(QWidget* parent, const char* name, const QString& tag = QString()) {
    auto* control = new W(parent);
    control->setObjectName(QLatin1String(name));
    if (!tag.isEmpty())
        control->setProperty("Tag", tag);
    return control;
}
// The same with a resource number as the Tag; 0 gives none.
template <typename W> W* NewControl(QWidget* parent, const char* name, int tag) {
    return NewControl<W>(parent, name, tag > 0 ? QString::number(tag) : QString());
}

// Sizes the window to its contents and places it centred across the screen, with its top at two fifths of
// the free height.
void PlaceOnScreen(QWidget* window);
// Sizes the window to its contents and places it in the middle of the screen.
void CentreOnScreen(QWidget* window);

// A shown name (a team's, read by ui/DisplayedNames.h) as a button, a group box, a tab or a menu entry shows
// it as it stands: every "&" doubled, so that none becomes a keyboard shortcut.
QString LiteralCaption(const QString& text);

// Tells the scorer that the text he typed is no whole number that the box or column (its name as he sees it)
// can hold, and which numbers it can.
void MsgNotInRange(const QString& typed, const QString& name, qint64 lowest, qint64 highest);

// Switches the flat look of a toolbar.
void SetToolbarFlat(QToolBar* toolbar, bool flat);

// Fills a club list from tbClub (not deleted, by name): each club's name with its number as the item's data.
// The club of clubCode is chosen, none when it is not listed; also when reading stops part-way (it then
// throws), the rows read so far stay and no other club is shown as chosen.
void FillClubList(QComboBox* combo, qint32 clubCode);

// The hourglass for the life of the scope, also when it is left by an error.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The hourglass pointer while a step works; the default pointer again on every way out, also when it is left
// by an error. Without a window system nothing is shown.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool mShown = false;
};
