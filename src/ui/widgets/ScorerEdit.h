#pragma once
// The one way a box of the game writes into the game: through the scorer's own edits. A handler connected
// here runs when the scorer types, pastes, deletes or undoes in the box, or chooses an entry of its list; a
// text that the program puts into the box (filling the window from the stored game, completing a value) runs
// nothing, so filling a window never changes what is stored.
#include "core/BoxText.h"

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;

// A one-line box: the handler gets the box's text after each of the scorer's edits. What was typed or pasted
// is first made one line (OneLineText) in the box too, so that what is stored is what the box shows. A stored
// text is kept until it is edited.
void OnScorerEdit(QLineEdit* box, QObject* context, std::function<void(const QString&)> handler);
// A box of several lines: the handler runs after each of the scorer's edits.
void OnScorerEdit(QPlainTextEdit* box, QObject* context, std::function<void()> handler);
// An editable list box: `chosen` runs when the scorer chooses an entry, `typed` when he leaves the box after
// typing in it (the typed text cleaned as in a one-line box); without `typed`, `chosen` runs for both.
// Opening and closing the list without a choice, entering and leaving the box, run nothing; nor does leaving
// it when the program has put a text into it since the scorer typed (a load, a reload).
void OnScorerCommit(QComboBox* box, QObject* context, std::function<void()> chosen,
                    std::function<void()> typed = {});