// The arrow keys and the wheel on an official's box move from the official it shows: the next or the previous
// entry of the list is chosen and stored. A name typed by an earlier scorer (no entry of the list) is shown
// on one line and kept; the keys then start from no entry. A text that the program puts into a box after the
// scorer typed in it (a reload) stands: leaving the box commits nothing.
#include "model/cSR.h"
#include "model/cSRs.h"
#include "ui/main/StoredGameFixture.h"
#include "ui/widgets/ScorerEdit.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

class OfficialListKeysTest : public StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        nr = openGames().value(0);
        ASSERT_GT(nr, 0);
        ASSERT_GT(OfficialList().Count(), 4);
    }
    // The stored key and name of each of the four officials, in the order of the boxes.
    QStringList officials() {
        return openDemo()
            ->rows(QStringLiteral(
                       "SELECT Schiedsrichter, SchiedsrichterName, Schiedsrichter2, Schiedsrichter2Name, "
                       "Linienrichter1, Linienrichter1Name, Linienrichter2, Linienrichter2Name FROM tbSpiel "
                       "WHERE Nr = %1")
                       .arg(nr))
            .value(0)
            .split(QLatin1Char('|'));
    }
    // A name as the program stores it: none is an empty text.
    static QString stored(const QString& name) { return name.isNull() ? QStringLiteral("") : name; }
    // Stores the four officials: each a listed one (his key, no name) or, with key 0, a typed name.
    void storeOfficials(const std::array<qint32, 4>& keys, const std::array<QString, 4>& names) {
        exec(QStringLiteral(
                 "UPDATE tbSpiel SET Schiedsrichter = ?, SchiedsrichterName = ?, Schiedsrichter2 = ?, "
                 "Schiedsrichter2Name = ?, Linienrichter1 = ?, Linienrichter1Name = ?, "
                 "Linienrichter2 = ?, Linienrichter2Name = ? WHERE Nr = ?"),
             {keys[0], stored(names[0]), keys[1], stored(names[1]), keys[2], stored(names[2]), keys[3],
              stored(names[3]), nr});
    }
    std::array<QComboBox*, 4> boxes() const {
        return {form->cboSR, form->cboSR2, form->cboLR1, form->cboLR2};
    }
    // The key of the official at the list's position (1 the first).
    static qint32 key(int position) { return OfficialList().Item(position)->Nr; }
    static QString description(int position) { return OfficialList().Item(position)->Bezeichnung(); }
    void leave(QComboBox* box) {
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    qint32 nr = 0;
};

// What the scorer does in a box.
enum class Move { Down, Up, WheelDown, WheelUp };

// Types the text key by key, any letter (also one that the test's key table lacks).
void Type(QLineEdit* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void Do(QComboBox* box, Move move) {
    switch (move) {
    case Move::Down:
    case Move::Up:
        QTest::keyClick(box->lineEdit(), move == Move::Down ? Qt::Key_Down : Qt::Key_Up);
        break;
    case Move::WheelDown:
    case Move::WheelUp: {
        const QPointF at = box->rect().center();
        QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, move == Move::WheelUp ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &event);
        break;
    }
    }
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(OfficialListKeysTest, TheKeysAndTheWheelMoveFromTheStoredOfficial) {
    // Every box shows the list's third official; each moves from him its own way.
    storeOfficials({key(3), key(3), key(3), key(3)}, {});
    loadGame(nr);
    const struct {
        Move move;
        int position;
    } moves[] = {{Move::Down, 4}, {Move::Up, 2}, {Move::WheelDown, 4}, {Move::WheelUp, 2}};
    for (int role = 0; role < 4; ++role) {
        QComboBox* box = boxes()[role];
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->currentText(), description(3));
        EXPECT_EQ(box->currentIndex(), 2);
        enter(box);
        Do(box, moves[role].move);
        EXPECT_EQ(box->currentText(), description(moves[role].position));
        leave(box);
        EXPECT_EQ(box->currentText(), description(moves[role].position));
    }
    EXPECT_EQ(CurrentMatch().Schiedsrichter(), key(4));
    endProgram();
    EXPECT_EQ(officials(),
              (QStringList{QString::number(key(4)), QString(), QString::number(key(2)), QString(),
                           QString::number(key(4)), QString(), QString::number(key(2)), QString()}));
}

TEST_F(OfficialListKeysTest, ATypedNameIsShownOnOneLineAndTheKeysStartFromNoEntry) {
    // Typed names of an earlier scorer, one with a line break in it.
    storeOfficials({0, 0, key(2), key(2)},
                   {QStringLiteral("Rochat\r\nLuca"), QStringLiteral("Meier Anna"), QString(), QString()});
    const QStringList before = officials();
    loadGame(nr);
    EXPECT_EQ(form->cboSR->currentText(), QStringLiteral("Rochat Luca"));
    EXPECT_EQ(form->cboSR->currentIndex(), -1);
    EXPECT_EQ(form->cboSR2->currentText(), QStringLiteral("Meier Anna"));
    // Up from no entry does nothing; shown and left, the name stays as stored.
    for (QComboBox* box : {form->cboSR, form->cboSR2}) {
        enter(box);
        Do(box, Move::Up);
        EXPECT_EQ(box->currentText(),
                  box == form->cboSR ? QStringLiteral("Rochat Luca") : QStringLiteral("Meier Anna"));
        leave(box);
    }
    EXPECT_EQ(CurrentMatch().SchiedsrichterName(), QStringLiteral("Rochat\r\nLuca"));
    // Down from no entry chooses the list's first official.
    enter(form->cboSR2);
    Do(form->cboSR2, Move::Down);
    EXPECT_EQ(form->cboSR2->currentText(), description(1));
    leave(form->cboSR2);
    endProgram();
    QStringList after = before;
    after[2] = QString::number(key(1));
    after[3] = QString();
    EXPECT_EQ(officials(), after);
}

TEST_F(OfficialListKeysTest, ATypedBeginningStillCommitsItsOfficial) {
    storeOfficials({key(1), 0, 0, 0}, {description(1), QString(), QString(), QString()});
    loadGame(nr);
    // Typed key by key as a scorer types, the events of each key done before the next; the list completes the
    // beginning.
    const QString prefix = description(3).left(4);
    enter(form->cboLR1);
    form->cboLR1->lineEdit()->selectAll();
    for (const QChar c : prefix) {
        Type(form->cboLR1->lineEdit(), QString(c));
        QCoreApplication::processEvents();
    }
    leave(form->cboLR1);
    const qint32 expected = OfficialList().GetNr(prefix);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(form->cboLR1->currentText(), OfficialList().GetDescription(expected));
    endProgram();
    EXPECT_EQ(officials().mid(4, 2), (QStringList{QString::number(expected), QString()}));
}

TEST_F(OfficialListKeysTest, TypingThenAReloadCommitsNothing) {
    // The first referee listed with his name beside the key, as the federation's data has him; the second a
    // typed name.
    storeOfficials({key(1), 0, 0, 0}, {description(1), QStringLiteral("Rochat Luca"), QString(), QString()});
    const QStringList before = officials();
    const struct {
        const char* what;
        QComboBox* frmMain::*box;
        QString typed;
        // The reload: a click of the button beside the game's number (as its shortcut gives, the focus
        // staying in the box), or the load run again.
        bool button;
    } cases[] = {
        {"another official's beginning, reload button", &frmMain::cboSR, description(3).left(4), true},
        {"the stored official's name, reload button", &frmMain::cboSR, description(1), true},
        {"a free name, load run again", &frmMain::cboSR2, QStringLiteral("Neu Name"), false},
        {"another official's beginning, load run again", &frmMain::cboSR, description(2).left(3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadGame(nr);
        QComboBox* box = form->*c.box;
        enter(box);
        box->lineEdit()->selectAll();
        Type(box->lineEdit(), c.typed);
        QCoreApplication::processEvents();
        if (c.button) {
            form->cmdReload->click();
        } else {
            form->LoadGame(true);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(CurrentMatch().Nr(), nr);
        enter(box);
        leave(box);
        EXPECT_EQ(CurrentMatch().Schiedsrichter(), key(1));
        EXPECT_EQ(CurrentMatch().SchiedsrichterName(), description(1));
        EXPECT_EQ(CurrentMatch().Schiedsrichter2Name(), QStringLiteral("Rochat Luca"));
    }
    endProgram();
    EXPECT_EQ(officials(), before);
}

// The rule below the window, on a list box of its own whose focus nothing takes away: a text that the program
// puts into the box after the scorer typed stands, and leaving commits nothing; the list completing what is
// typed, and the typed text made one line, are still the scorer's.
TEST_F(OfficialListKeysTest, AProgramTextAfterTypingCommitsNothingOnLeaving) {
    QWidget window;
    auto* box = new QComboBox(&window);
    box->setEditable(true);
    box->addItems(
        {QStringLiteral("Bonvin Simon"), QStringLiteral("Meier Anna"), QStringLiteral("Rochat Luca")});
    auto* next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    QStringList typed;
    int chosen = 0;
    OnScorerCommit(
        box, &window, [&chosen]() { ++chosen; }, [&typed, box]() { typed << box->currentText(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::function<void()> none;
    const struct {
        const char* what;
        QString typed;
        std::function<void()> program;
        QStringList committed;
    } cases[] = {
        {"a beginning completed", QStringLiteral("Bo"), none, {QStringLiteral("Bonvin Simon")}},
        {"a free name", QStringLiteral("Neu Name"), none, {QStringLiteral("Neu Name")}},
        {"a free name pasted", QStringLiteral("Jean\r\nDupont"), none, {QStringLiteral("Jean Dupont")}},
        {"another entry put in", QStringLiteral("Meier"), [box]() { box->setCurrentIndex(2); }, {}},
        // As a load puts the stored official in: the box emptied first.
        {"the typed entry put in anew",
         QStringLiteral("Rochat Luca"),
         [box]() {
             box->setCurrentIndex(-1);
             box->setEditText(QString());
             box->setCurrentIndex(2);
         },
         {}},
        {"a text put in",
         QStringLiteral("Neu"),
         [box]() { box->setEditText(QStringLiteral("Neu Name")); },
         {}},
        {"emptied",
         QStringLiteral("B"),
         [box]() {
             box->setCurrentIndex(-1);
             box->setEditText(QString());
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        box->setFocus();
        QTRY_VERIFY(box->lineEdit()->hasFocus());
        typed.clear();
        if (c.typed.contains(QLatin1Char('\n'))) {
            QApplication::clipboard()->setText(c.typed);
            QTest::keyClick(box->lineEdit(), Qt::Key_V, Qt::ControlModifier);
            QApplication::clipboard()->clear();
        } else {
            // Key by key, the events of each key done before the next, as a scorer types.
            for (const QChar ch : c.typed) {
                Type(box->lineEdit(), QString(ch));
                QCoreApplication::processEvents();
            }
        }
        if (c.program) {
            c.program();
            QCoreApplication::processEvents();
        }
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        EXPECT_EQ(typed, c.committed);
    }
    EXPECT_EQ(chosen, 0);
}
