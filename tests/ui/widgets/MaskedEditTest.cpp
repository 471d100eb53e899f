// The masked edit box: masks, prompt characters, texts from code and typing, and its events.
#include "ui/widgets/MaskedEdit.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QTest>

// Shows a window holding one MaskedEdit with the focus, so the key clicks in each test reach the
// box.
class MaskedEditBox : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        window = std::make_unique<QWidget>();
        box = new MaskedEdit(window.get());
        box->setObjectName(QStringLiteral("mskZeit"));
        window->show();
        window->activateWindow();
        // The window must be active before setFocus, so that moving the focus later raises the
        // focus events the lost-focus test counts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        box->setFocus();
    }
    void TearDown() override {
        window.reset();
        TestHome::TearDown();
    }
    std::unique_ptr<QWidget> window;
    MaskedEdit* box = nullptr;
};

// A '9' takes one digit, literals are fixed and unfilled places show the prompt character. Typing
// skips non-digits and literals ("12ab34" reads "12:34"). Text set by code fills from the left and
// stops at the first character that does not fit: "1a:34" reads "10:00", "9:30" reads "9_:__", and
// "12345" is cut to "12:34". An empty mask takes any text.
TEST_F(MaskedEditBox, TextsByMaskAndPrompt) {
    const struct {
        QString mask;
        QChar prompt;
        QString typed, setByCode, reads;
    } cases[] = {
        {"99:99", u'0', "1234", {}, "12:34"},
        {"99:99", u'0', {}, {}, "00:00"},
        {"99:99", u'_', {}, {}, "__:__"},
        {"99:99", u'0', "12", {}, "12:00"},
        {"99:99", u'0', "12ab34", {}, "12:34"},
        {"99.99.9999", u'_', {}, "12.03.2025", "12.03.2025"},
        {"99.99.9999", u'_', "12032025", {}, "12.03.2025"},
        {"99:99", u'0', {}, "1234", "12:34"},
        {"99:99", u'0', {}, "12345", "12:34"},
        {"99:99", u'0', {}, "1a:34", "10:00"},
        {"99:99", u'_', {}, "9:30", "9_:__"},
        {"99:99", u'_', {}, "__:45", "__:45"},
        {"99:99", u'_', {}, "", "__:__"},
        {"", u'_', "12ab", {}, "12ab"},
        {"", u'_', {}, "frei", "frei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.mask + " " + c.typed + c.setByCode).toStdString());
        box->setMask(c.mask);
        box->setPromptChar(c.prompt);
        // Clearing first makes every case start from the prompt-only text, and cursor 0 makes
        // typing fill from the first place.
        box->setText(QString());
        if (!c.setByCode.isNull())
            box->setText(c.setByCode);
        box->setCursorPosition(0);
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.reads);
    }
}

// change fires once per real change of the text. Setting the same text again raises none, and each
// typed digit raises one, so 1 + 2 = 3.
TEST_F(MaskedEditBox, ChangeOnCodeAndOnTyping) {
    box->setMask(QStringLiteral("99:99"));
    box->setPromptChar(u'0');
    int changes = 0;
    QObject::connect(box, &MaskedEdit::change, [&] { ++changes; });
    box->setText(QStringLiteral("05:00"));
    EXPECT_EQ(changes, 1);
    box->setText(QStringLiteral("05:00"));
    EXPECT_EQ(changes, 1) << "no change, no event";
    box->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("12"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(box->text(), QStringLiteral("12:00"));
}

TEST_F(MaskedEditBox, KeyPressFiltersTypedCharacters) {
    QList<int> seen;
    // The handler gets the character code by reference: 0 drops the key, another value replaces
    // the character, and Backspace arrives as 8.
    QObject::connect(box, &MaskedEdit::keyPress, [&](int& ascii) {
        seen << ascii;
        const bool digit = ascii >= '0' && ascii <= '9';
        if (ascii == 'x')
            ascii = '7';
        else if (!digit && ascii != 8)
            ascii = 0;
    });
    QTest::keyClicks(box, QStringLiteral("1a2-3"));
    EXPECT_EQ(box->text(), QStringLiteral("123"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(box->text(), QStringLiteral("127")) << "a handler may replace the character";
    EXPECT_EQ(seen, QList<int>({'1', 'a', '2', '-', '3', 8, 'x'}));

    // Pasting raises no key press.
    seen.clear();
    // Text put in by insert() bypasses keyPress, so the letters the handler would drop get in.
    box->insert(QStringLiteral("ab"));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(box->text(), QStringLiteral("127ab"));

    // keyDown sees the classic code, 46 for Delete, and setting it to 0 swallows the key before
    // the box acts.
    QObject::connect(box, &MaskedEdit::keyDown, [](int& code, Qt::KeyboardModifiers) {
        if (code == 46)
            code = 0;
    });
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("127ab")) << "keyDown swallowed Delete";
}

TEST_F(MaskedEditBox, SelectionByCharacterAndLostFocus) {
    box->setMask(QStringLiteral("99.99.9999"));
    box->setText(QStringLiteral("01.02.2024"));
    // Positions count the literals too: 3 is just after "01.", so a length of 2 selects the month,
    // and typing replaces it.
    box->setSelStart(3);
    EXPECT_EQ(box->selStart(), 3);
    EXPECT_EQ(box->selLength(), 0);
    box->setSelLength(2);
    EXPECT_EQ(box->selectedText(), QStringLiteral("02"));
    EXPECT_EQ(box->selLength(), 2);
    QTest::keyClicks(box, QStringLiteral("11"));
    EXPECT_EQ(box->text(), QStringLiteral("01.11.2024"));

    int lost = 0;
    QObject::connect(box, &MaskedEdit::lostFocus, [&] { ++lost; });
    auto* other = new QWidget(window.get());
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    other->setFocus();
    EXPECT_EQ(lost, 1);
    // The lambda holds a reference to the local `lost`, so it is cut off before the window's
    // teardown can move the focus again.
    QObject::disconnect(box, &MaskedEdit::lostFocus, nullptr, nullptr);
}
