// What the scorer only looks at stays as it is stored: a protest reason longer than the dialog takes for
// typing is shown and kept whole, and leaving an officials' box unchanged keeps the stored referee, also a
// free-text one in a class that checks referees. The limits and checks hold for what is typed.
#include "app/Shutdown.h"
#include "model/cSR.h"
#include "model/cSRs.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/main/frmProtest.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A federation's reason: 300 characters with line breaks, accents, Polish, Greek and Cyrillic letters.
QString LongReason() {
    // The federation's reason is padded with dots up to 300 UTF-16 code units and then cut to 300,
    // so it is exactly 300 long whether the literal is shorter or longer; every letter used is a
    // single code unit.
    QString reason = QStringLiteral(
        "Protest gegen das Tor 2:3 (47:12): Schläger von Nr. 17 «Brzęczyszczykiewicz» zu lang.\r\nLe "
        "capitaine a déposé la réserve à 21h07 ; l'arbitre \"Łukasz\" l'a notée.\r\nΣημείωση: η ομάδα "
        "ενημερώθηκε. Замечание: клюшка измерена & опечатана. ");
    while (reason.size() < 300)
        reason += QLatin1Char('.');
    return reason.left(300);
}
// The second referee's name is not taken from the officials list, so it is stored only as free
// text.
const QString FreeReferee = QStringLiteral("Αλέξανδρος Κωνσταντινόπουλος-Wiśniewski «Саша»");
// The box shows line breaks as "\n".
QString Shown(const QString& stored) {
    // The parameter is const, so it is copied before the replace; for example "a\r\nb" becomes
    // "a\nb", the form the plain-text box gives back.
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class RealDataWholeLoadKeepsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::clear();
        // Picks the lowest Nr of an open game (Status below 12) outside leagues 70 to 79, which
        // open only in the virtual edition; a demo without such a game yields a null value, which
        // toInt turns into 0.
        nr = openDemo()
                 ->value(
                     QStringLiteral("SELECT Nr FROM tbSpiel WHERE Status < 12 AND Liga NOT BETWEEN 70 AND 79 "
                                    "ORDER BY Nr"))
                 .toInt();
        ASSERT_GT(nr, 0);
    }
    void TearDown() override {
        // ProgramEnded is set back to false so that the next test starts with it false, whatever
        // endProgram left behind.
        MsgBoxService::clear();
        ProgramEnded = false;
        MainWindowTest::TearDown();
    }

    // Binds the values in order to the "?" placeholders. A failed prepare or exec stops only this
    // helper, not the calling test, and the driver's error text goes into the message.
    void exec(const QString& sql, const QVariantList& values) {
        const auto db = openDemo();
        QSqlQuery q(db->db());
        ASSERT_TRUE(q.prepare(sql));
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // QString::arg replaces every "%1" with the game's Nr, so a query may name the game more than
    // once.
    QVariant stored(const QString& sql) { return openDemo()->value(sql.arg(nr)); }
    // Stores the home side's protest with the long reason.
    void storeProtest() {
        const qint32 team = stored(QStringLiteral("SELECT Heim FROM tbSpiel WHERE Nr = %1")).toInt();
        // IFNULL gives 1 as the first Nr when tbSpielProtest holds no rows.
        const qint32 next =
            openDemo()->value(QStringLiteral("SELECT IFNULL(MAX(Nr), 0) + 1 FROM tbSpielProtest")).toInt();
        // Zeit 4712 reads as 47:12, the time the dialog shows before any edit.
        exec(QStringLiteral("INSERT INTO tbSpielProtest (Nr, Spiel, TeamNr, Zeit, Grund, Bestaetigt) VALUES "
                            "(?, ?, ?, 4712, ?, 0)"),
             {next, nr, team, LongReason()});
    }
    QString storedReason() {
        return stored(QStringLiteral("SELECT Grund FROM tbSpielProtest WHERE Spiel = %1 AND TeamNr = (SELECT "
                                     "Heim FROM tbSpiel WHERE Nr = %1)"))
            .toString();
    }
    // Loads the game the way the scorer does: types its code into the game-number box and presses
    // Return. The event loop then runs so that the load is finished before the Nr is checked.
    void loadGame() {
        openWindow();
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer,
                         stored(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1")).toString());
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        form->activateWindow();
        ASSERT_EQ(CurrentMatch().Nr(), nr);
    }
    // Ends the program as the scorer does: a changed match is saved on the way.
    void endProgram() {
        // Posted deferred deletions run right away, so the windows that ending the program
        // released are gone before the test reads the file.
        ASSERT_TRUE(EndProgram(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    qint32 nr = 0;
};

} // namespace

TEST_F(RealDataWholeLoadKeepsTest, ALongProtestReasonIsShownAndKeptWhole) {
    storeProtest();
    loadGame();
    const struct {
        const char* what;
        std::function<void(frmProtest*)> leave;
        int time;
    } cases[] = {
        {"OK", [](frmProtest* d) { QTest::mouseClick(d->cmdOK, Qt::LeftButton); }, 4712},
        {"the close box", [](frmProtest* d) { d->close(); }, 4712},
        {"Cancel", [](frmProtest* d) { QTest::mouseClick(d->cmdCancel, Qt::LeftButton); }, 4712},
        {"a new time and OK",
         [](frmProtest* d) {
             d->mskTime->setFocus();
             d->mskTime->setText(QStringLiteral("48:00"));
             QTest::mouseClick(d->cmdOK, Qt::LeftButton);
         },
         4800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reason is first shown with LF line breaks. Tabbing away only moves the focus and
        // must not count as an edit.
        InHomeProtest(form, [&c](frmProtest* d) {
            EXPECT_EQ(d->txtProtestReason->toPlainText().toStdString(), Shown(LongReason()).toStdString());
            // Tabbing through the reason changes nothing either.
            d->txtProtestReason->setFocus();
            QTest::keyClick(d->txtProtestReason, Qt::Key_Tab);
            c.leave(d);
        });
        // Even after OK, the stored reason keeps its CRLF breaks and all 300 characters.
        EXPECT_EQ(storedReason().toStdString(), LongReason().toStdString());
        // The time is stored as minutes and seconds run together: 48:00 typed gives 4800, and
        // every other way of leaving keeps 4712.
        EXPECT_EQ(
            stored(QStringLiteral("SELECT Zeit FROM tbSpielProtest WHERE Spiel = %1 AND TeamNr = (SELECT "
                                  "Heim FROM tbSpiel WHERE Nr = %1)"))
                .toInt(),
            c.time);
    }
    endProgram();
    // Ending the program saves a changed match, so this checks that the kept reason also survives
    // that save.
    EXPECT_EQ(storedReason().toStdString(), LongReason().toStdString());
}

TEST_F(RealDataWholeLoadKeepsTest, TheReasonLimitHoldsForTyping) {
    const QString typed = QStringLiteral("xyz");
    const QString shown = Shown(LongReason());
    // The long reason is already past this limit. Typing at the end or inside it therefore adds
    // nothing, while deleting still works.
    const int limit = frmProtest::MaxReasonLength;
    const struct {
        const char* what;
        std::function<void(QPlainTextEdit*)> edit;
        QString expected;
    } cases[] = {
        {"typed at the end",
         [&](QPlainTextEdit* box) {
             box->moveCursor(QTextCursor::End);
             QTest::keyClicks(box, typed);
         },
         shown},
        {"typed inside",
         [&](QPlainTextEdit* box) {
             box->moveCursor(QTextCursor::Start);
             QTest::keyClicks(box, typed);
         },
         shown},
        {"one character deleted",
         [&](QPlainTextEdit* box) {
             box->moveCursor(QTextCursor::End);
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         shown.chopped(1)},
        {"shortened below the limit, then typed",
         [&](QPlainTextEdit* box) {
             // Selects from limit - 2 to the end and deletes it, leaving limit - 2 characters.
             // Only the first two of "xyz" then fit, giving the expected shown.left(limit - 2) +
             // "xy".
             QTextCursor cursor = box->textCursor();
             cursor.setPosition(limit - 2);
             cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
             box->setTextCursor(cursor);
             QTest::keyClick(box, Qt::Key_Delete);
             QTest::keyClicks(box, typed);
         },
         shown.left(limit - 2) + typed.left(2)},
        // Changed whole, the text may be as long as it was, not longer.
        {"replaced by a long paste",
         [&](QPlainTextEdit* box) {
             // The paste replaces the whole text and is cut to shown.size(). That length is 300
             // minus one for each CRLF turned into an LF, not the limit for typing.
             box->selectAll();
             box->insertPlainText(QString(400, u'w'));
         },
         QString(shown.size(), u'w')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the stored long reason, because the case before it may have
        // saved a shorter one.
        exec(QStringLiteral("DELETE FROM tbSpielProtest WHERE Spiel = ?"), {nr});
        storeProtest();
        loadGame();
        InHomeProtest(form, [&c](frmProtest* d) {
            d->txtProtestReason->setFocus();
            c.edit(d->txtProtestReason);
            EXPECT_EQ(d->txtProtestReason->toPlainText().toStdString(), c.expected.toStdString());
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        // An unchanged reason must come back with its stored CRLF breaks; an edited one is
        // compared only after both sides have their breaks turned into LF.
        const QString expected = c.expected == shown ? LongReason() : c.expected;
        EXPECT_EQ(Shown(storedReason()).toStdString(), Shown(expected).toStdString());
        // A reason the scorer did not change keeps its stored line breaks.
        if (c.expected == shown)
            EXPECT_EQ(storedReason().toStdString(), LongReason().toStdString());
        // Closing the window and clearing the current match makes the next loadGame load the game
        // again from the file.
        closeWindow();
        ResetCurrentMatch();
    }
}

TEST_F(RealDataWholeLoadKeepsTest, LeavingAnOfficialsBoxUnchangedKeepsTheStoredReferee) {
    // A list official, a free-text referee, a free text that begins like a list official's description, and
    // a key that the officials list does not (or no longer) hold.
    const auto& list = OfficialList();
    ASSERT_GT(list.Count(), 1);
    // Four ways of storing an official: a list key, a free name with key 0, a free name that
    // begins like a listed official, and a key the list has no description for.
    const qint32 listed = list.Item(1)->Nr;
    const QString prefix = list.Item(2)->Bezeichnung().left(3);
    // The prefix must match a listed official, so a box that completed or looked up text on
    // leaving would swap in that official.
    ASSERT_GT(list.GetNr(prefix), 0);
    const qint32 unknownKey = 987654;
    ASSERT_TRUE(list.GetDescription(unknownKey).isEmpty());
    exec(QStringLiteral(
             "UPDATE tbSpiel SET Schiedsrichter = ?, SchiedsrichterName = '', Schiedsrichter2 = 0, "
             "Schiedsrichter2Name = ?, Linienrichter1 = 0, Linienrichter1Name = ?, Linienrichter2 = "
             "?, Linienrichter2Name = '' WHERE Nr = ?"),
         {listed, FreeReferee, prefix, unknownKey, nr});
    const QString columns = QStringLiteral(
        "SELECT Schiedsrichter, SchiedsrichterName, Schiedsrichter2, Schiedsrichter2Name, Linienrichter1, "
        "Linienrichter1Name, Linienrichter2, Linienrichter2Name FROM tbSpiel WHERE Nr = %1");
    // The eight referee columns are read as one row, so any change to a key or a name shows when
    // the rows are compared.
    const QStringList before = openDemo()->rows(columns.arg(nr));
    loadGame();
    // The class of this game checks referees, which is the case in which free text could be
    // dropped.
    ASSERT_FALSE(form->mbWithoutSrCheck);
    EXPECT_EQ(form->cboSR2->currentText(), FreeReferee);
    EXPECT_TRUE(form->lblSR2Unknown->isVisibleTo(form));

    // Each box is entered and left with Tab, without a change; then the chooser of the first box is left the
    // same way once more.
    for (QComboBox* box : {form->cboSR, form->cboSR2, form->cboLR1, form->cboLR2, form->cboSR}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        // Keys go to the combo box's line edit, where typing and Tab are handled.
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_FALSE(box->hasFocus());
    }
    EXPECT_EQ(form->cboSR2->currentText(), FreeReferee);
    EXPECT_EQ(form->cboLR1->currentText(), prefix);
    EXPECT_TRUE(form->lblSR2Unknown->isVisibleTo(form));
    endProgram();
    // Leaving every box unchanged, including the first one twice, must store the same keys and
    // names as before.
    EXPECT_EQ(openDemo()->rows(columns.arg(nr)), before);
}

TEST_F(RealDataWholeLoadKeepsTest, ATypedFreeTextIsStillDroppedWhereRefereesAreChecked) {
    exec(QStringLiteral("UPDATE tbSpiel SET Schiedsrichter2 = 0, Schiedsrichter2Name = ? WHERE Nr = ?"),
         {FreeReferee, nr});
    loadGame();
    ASSERT_FALSE(form->mbWithoutSrCheck);
    QLineEdit* edit = form->cboSR2->lineEdit();
    form->cboSR2->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->cboSR2->hasFocus());
    // The cursor moves to the end without selecting, so Backspace deletes the last character. That
    // makes the free text a typed one.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->cboSR2->currentText().isEmpty());
    EXPECT_FALSE(form->lblSR2Unknown->isVisibleTo(form));
    endProgram();
    // The key and name are joined with "|" so that one comparison checks both: "0|" means no list
    // official and an empty name.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT Schiedsrichter2 || '|' || Schiedsrichter2Name FROM tbSpiel WHERE Nr "
                              "= %1"))
            .toString(),
        QStringLiteral("0|"));
}
