#pragma once
// The masked edit box: a line edit with a classic input mask ("99:99", "99.99.9999"; 9 and # a digit, A and
// a a letter or digit, ? a letter, & and C any character, \ takes the next character as it is; every other
// character stands as it is). Empty positions show the prompt character ("_" by default), and text() reads
// the shown text with them, so an empty "99:99" box with prompt "0" reads "00:00". Without a mask it is a
// plain line edit. A text set by code is put in position by position as far as it fits the mask.
#include <QLineEdit>

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    void setMask(const QString& vbMask);
    QString mask() const { return m_mask; }
    void setPromptChar(QChar prompt);
    QChar promptChar() const { return m_prompt; }
    QString text() const;
    void setText(const QString& text);
    // Selection by character: the start moves the cursor (nothing selected), the length selects from it.
    void setSelStart(int start);
    void setSelLength(int length);
    int selStart() const;
    int selLength() const;

signals:
    // Every change of the text, by typing and by code.
    void change();
    // A typed character before it goes in; a handler that sets it to 0 swallows it, another code replaces it.
    void keyPress(int& keyAscii);
    // Every key first; a handler that sets keyCode to 0 swallows it.
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Slot { Literal, Digit, AlphaNumeric, Letter, Any };
    struct Position {
        Slot slot;
        QChar literal;
    };
    void applyMask();
    bool fits(const Position& position, QChar c) const;

    QString m_mask;
    QChar m_prompt = u'_';
    QList<Position> m_positions;
    bool m_settingMask = false;
};
