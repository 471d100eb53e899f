/*
 * The mask is read twice. setMask turns it into positions that setText uses to place characters,
 * and applyMask turns it into Qt's input mask with the prompt as its blank character. Keys pass
 * the keyDown signal and then the keyPress signal, whose handlers may swallow or replace them.
 * change follows textChanged, except while the Qt mask is being replaced.
 */
#include "ui/widgets/MaskedEdit.h"

#include "ui/widgets/GridText.h"

#include <QKeyEvent>

namespace {

// Characters with a meaning in Qt's input masks; as literals they are escaped.
const QString QtMaskCharacters = QStringLiteral("AaNnXx90Dd#HhBb><![]{};\\");

} // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingMask)
            emit change();
    });
}

void MaskedEdit::setMask(const QString& vbMask) {
    m_mask = vbMask;
    m_positions.clear();
    // '>' and '<' take no position, and a trailing backslash adds none; "99:99" gives digit,
    // digit, literal ':', digit, digit.
    for (qsizetype i = 0; i < vbMask.size(); ++i) {
        const QChar c = vbMask.at(i);
        switch (c.unicode()) {
        case u'9':
        case u'#':
            m_positions.append({Slot::Digit, QChar()});
            break;
        case u'A':
        case u'a':
            m_positions.append({Slot::AlphaNumeric, QChar()});
            break;
        case u'?':
            m_positions.append({Slot::Letter, QChar()});
            break;
        case u'&':
        case u'C':
            m_positions.append({Slot::Any, QChar()});
            break;
        case u'>':
        case u'<':
            break;
        case u'\\':
            if (i + 1 < vbMask.size())
                m_positions.append({Slot::Literal, vbMask.at(++i)});
            break;
        default:
            m_positions.append({Slot::Literal, c});
        }
    }
    applyMask();
}

void MaskedEdit::setPromptChar(QChar prompt) {
    m_prompt = prompt;
    applyMask();
}

void MaskedEdit::applyMask() {
    QString qtMask;
    // Each class maps to Qt's lower-case letter, which is allowed but not required, so a box may
    // stay partly filled. "99:99" with prompt "_" becomes "00:00;_".
    for (qsizetype i = 0; i < m_mask.size(); ++i) {
        const QChar c = m_mask.at(i);
        switch (c.unicode()) {
        case u'9':
        case u'#':
            qtMask += u'0';
            break;
        case u'A':
        case u'a':
            qtMask += u'n';
            break;
        case u'?':
            qtMask += u'a';
            break;
        case u'&':
        case u'C':
            qtMask += u'x';
            break;
        case u'>':
        case u'<':
            qtMask += c;
            break;
        case u'\\':
            if (i + 1 < m_mask.size()) {
                const QChar literal = m_mask.at(++i);
                if (QtMaskCharacters.contains(literal))
                    qtMask += u'\\';
                qtMask += literal;
            }
            break;
        default:
            if (QtMaskCharacters.contains(c))
                qtMask += u'\\';
            qtMask += c;
        }
    }
    // setInputMask replaces the text, so the text is kept first and put back through setText. That
    // step runs after the flag is lowered, so it may announce a change.
    const QString shown = text();
    m_settingMask = true;
    setInputMask(qtMask.isEmpty() ? QString() : qtMask + u';' + m_prompt);
    m_settingMask = false;
    setText(shown);
}

QString MaskedEdit::text() const {
    return m_positions.isEmpty() ? QLineEdit::text() : QLineEdit::displayText();
}

bool MaskedEdit::fits(const Position& position, QChar c) const {
    switch (position.slot) {
    case Slot::Digit:
        // Digits are ASCII only, while letters and alphanumerics take any Unicode letter or
        // number.
        return c >= u'0' && c <= u'9';
    case Slot::AlphaNumeric:
        return c.isLetterOrNumber();
    case Slot::Letter:
        return c.isLetter();
    case Slot::Any:
        return c.isPrint();
    case Slot::Literal:
        return c == position.literal;
    }
    return false;
}

// Position by position: a character that fits its position goes in, a literal of the mask is taken over
// (and skipped in the text when it stands there), and the first character that fits nowhere ends it.
void MaskedEdit::setText(const QString& text) {
    if (m_positions.isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    QString shown;
    qsizetype next = 0;
    bool stopped = false;
    // With "99:99", "12:3" gives "12:3_", and "1234" gives "12:34", with the ':' shown but not
    // read. "1x34" stops at x and gives "1_:__". A prompt character counts as fitting, so what
    // text() returns can be set back.
    for (const Position& position : std::as_const(m_positions)) {
        if (position.slot == Slot::Literal) {
            shown += position.literal;
            if (!stopped && next < text.size() && text.at(next) == position.literal)
                ++next;
            continue;
        }
        if (!stopped && next < text.size() && (text.at(next) == m_prompt || fits(position, text.at(next)))) {
            shown += text.at(next++);
            continue;
        }
        stopped = true;
        shown += m_prompt;
    }
    QLineEdit::setText(shown);
}

void MaskedEdit::setSelStart(int start) {
    setCursorPosition(start);
}

void MaskedEdit::setSelLength(int length) {
    setSelection(selStart(), length);
}

int MaskedEdit::selStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int MaskedEdit::selLength() const {
    return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    int keyCode = vbKeyCode(event);
    emit keyDown(keyCode, event->modifiers());
    // A keyCode of 0 after keyDown swallows the key, and keyPress does not follow.
    if (keyCode == 0) {
        event->accept();
        return;
    }
    int keyAscii = vbKeyAscii(event);
    // Keys that type nothing, such as arrows, skip keyPress.
    if (keyAscii != 0) {
        const int typed = keyAscii;
        emit keyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
        // A new code goes in through an event with no key and the new character as its text. A
        // handler turning 97 into 65 makes "a" go in as "A".
        if (keyAscii != typed) {
            QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(QChar(keyAscii)));
            QLineEdit::keyPressEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Focus taken by a popup, such as a context menu, does not count as leaving.
    if (event->reason() != Qt::PopupFocusReason)
        emit lostFocus();
}
