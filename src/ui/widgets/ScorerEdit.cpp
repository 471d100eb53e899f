#include "ui/widgets/ScorerEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <memory>

namespace {

// Cleans what the scorer just typed or pasted into a one-line box, keeping the cursor where it was in the
// text. Answers whether the box's text changed.
bool CleanOneLineBox(QLineEdit* box) {
    const QString text = box->text();
    int cursor = box->cursorPosition();
    const QString clean = OneLineTextKeepingCursor(text, cursor);
    if (clean == text)
        return false;
    // A text set by the program is not an edit: this runs no handler again.
    box->setText(clean);
    box->setCursorPosition(cursor);
    box->setModified(true);
    return true;
}

} // namespace

void OnScorerEdit(QLineEdit* box, QObject* context, std::function<void(const QString&)> handler) {
    QObject::connect(box, &QLineEdit::textEdited, context, [box, handler = std::move(handler)]() {
        CleanOneLineBox(box);
        handler(box->text());
    });
}

void OnScorerEdit(QPlainTextEdit* box, QObject* context, std::function<void()> handler) {
    // The document sets a text of the program's (setPlainText, clear) with its undo history switched off;
    // every edit of the scorer's, an undo and a redo included, goes through the history.
    QObject::connect(box, &QPlainTextEdit::textChanged, context, [box, handler = std::move(handler)]() {
        if (box->document()->isUndoRedoEnabled())
            handler();
    });
}

void OnScorerCommit(QComboBox* box, QObject* context, std::function<void()> chosen,
                    std::function<void()> typed) {
    if (!typed)
        typed = chosen;
    QLineEdit* edit = box->lineEdit();
    // Typed in since the last commit: the line edit's own flag does not do, as the list's inline completion
    // sets the completed text as the program's.
    struct Typing {
        bool typedIn = false;
        // The scorer's last edit as it came and as it was cleaned, and whether the events of that edit (its
        // own reports of the text, the list's completion) may still be under way.
        QString raw;
        QString clean;
        bool editing = false;
    };
    const auto state = std::make_shared<Typing>();
    QObject::connect(box, &QComboBox::activated, context, [state, chosen = std::move(chosen)]() {
        state->typedIn = false;
        chosen();
    });
    if (!edit)
        return;
    // Qt's editable list box sets its entry and reports it chosen whenever its line edit finishes with a text
    // of the list: also when the list opens (the line edit loses the focus to it) and when the box is only
    // left. That is no choice of the scorer's; here the list, the arrow keys and what is typed choose.
    QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
    QObject::connect(edit, &QLineEdit::textEdited, context, [edit, state](const QString& text) {
        state->typedIn = true;
        state->raw = text;
        state->clean = OneLineText(text);
        if (!state->editing) {
            state->editing = true;
            QTimer::singleShot(0, edit, [state]() { state->editing = false; });
        }
        CleanOneLineBox(edit);
    });
    // The edit's own reports of the text (as typed, as cleaned, and a typed beginning completed from the
    // list, all before the edit's events are done) keep what was typed; any other text is the program's (a
    // load, a reload), which nothing typed stands for any more.
    QObject::connect(edit, &QLineEdit::textChanged, context, [state](const QString& text) {
        const bool own = state->editing && (text == state->raw || text == state->clean ||
                                            (!state->clean.isEmpty() && text.startsWith(state->clean)));
        if (!own)
            state->typedIn = false;
    });
    // Left after typing: the text typed stands. A text the program put in (the stored official, a choice that
    // was committed already) commits nothing.
    QObject::connect(edit, &QLineEdit::editingFinished, context, [state, typed = std::move(typed)]() {
        if (!state->typedIn)
            return;
        state->typedIn = false;
        typed();
    });
}
