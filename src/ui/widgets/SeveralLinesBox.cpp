#include "ui/widgets/SeveralLinesBox.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

bool CleanScorerLines(QPlainTextEdit* box, const std::function<QString(const QString&)>& rule) {
    const QString text = box->toPlainText();
    const QString clean = rule(text);
    if (clean == text)
        return false;
    const int cursorAt = box->textCursor().position();
    // Only the part between what both texts begin and end with is replaced, so that the document keeps
    // its blocks and the view its place.
    qsizetype head = 0;
    while (head < text.size() && head < clean.size() && text.at(head) == clean.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < text.size() - head && tail < clean.size() - head &&
           text.at(text.size() - 1 - tail) == clean.at(clean.size() - 1 - tail))
        ++tail;
    const QSignalBlocker block(box);
    QTextCursor edit(box->document());
    // Joined to the scorer's edit: an undo takes back his edit and this one at once (a text that still
    // needed the rule would come back otherwise, and be rewritten again at once).
    edit.joinPreviousEditBlock();
    edit.setPosition(int(head));
    edit.setPosition(int(text.size() - tail), QTextCursor::KeepAnchor);
    edit.insertText(clean.mid(head, clean.size() - head - tail));
    edit.endEditBlock();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(int(rule(text.left(cursorAt)).size()));
    box->setTextCursor(cursor);
    return true;
}
