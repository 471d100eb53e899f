// The notes of a player: the ones valid on the day of the open match, latest first, in the user's language,
// read through the saved query over the notes and their kinds.
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "events/cNotes.h"
#include "model/ModelDb.h"

#include <gtest/gtest.h>

namespace {
constexpr qint32 kPlayer = 4711;
// The match starts at 19:45 on this day, but a note is judged against the whole day: the cases
// below show that an end at 00:00:00 and a begin at 23:59:00 both touch it.
const QDate kMatchDay(2024, 3, 7);
} // namespace

// Each test inserts its own notes into tbSpielerNotiz, while SetUp supplies the kinds and the
// match start that Load filters on.
class NoteTest : public ModelDbTest {
protected:
    void SetUp() override {
        ModelDbTest::SetUp();
        // Only kinds 1 and 2 exist, each with a name in the base, French and Italian columns, so a
        // note of kind 9 finds no kind name.
        sql->exec(QStringLiteral("INSERT INTO tbNotizTyp (Nr, Name, NameF, NameI) VALUES "
                                 "(1, 'Hinweis', 'Remarque', 'Osservazione'), (2, 'Auflage', 'Condition', "
                                 "'Condizione')"));
        // Load picks notes by the day of this match start, so every date in the tests is written
        // relative to kMatchDay.
        CurrentMatch().setAnfang(QDateTime(kMatchDay, QTime(19, 45)));
    }

    // A note of the player, valid from begin to end (stored texts), of kind 1.
    void note(const QString& begin, const QString& end, qint32 player = kPlayer, const QString& text = "n",
              qint32 kind = 1) {
        // Static, so note numbers keep rising across every test and loop in the process, and the
        // primary key stays unique even after the DELETE in the validity test.
        static int nr = 0;
        // Begin and end go in as raw text, so a test can store a date that does not convert. The
        // French and Italian texts are the text plus " fr" or " it", which the language test
        // expects back. Spiel is always 0 and Bemerkung is always 'Bem'.
        sql->exec(QStringLiteral("INSERT INTO tbSpielerNotiz (Nr, Spieler, Spiel, NotizTyp, Beginn, Ende, "
                                 "Bemerkung, Notiz, NotizF, NotizI) VALUES (%1, %2, 0, %3, '%4', '%5', "
                                 "'Bem', '%6', '%6 fr', '%6 it')")
                      .arg(++nr)
                      .arg(player)
                      .arg(kind)
                      .arg(begin, end, text));
    }
    // A fresh list each time, because Load appends to whatever a list already holds.
    static cNotes loaded(qint32 player = kPlayer) {
        cNotes n;
        n.Load(player);
        return n;
    }
};

TEST_F(NoteTest, ANoteIsLoadedWhenItsValidityTouchesTheMatchDay) {
    struct Case {
        const char* begin;
        const char* end;
        bool loaded;
    };
    // The cutoff falls on whole minutes: a begin of 23:59:00 loads, but 23:59:30 does not.
    const QList<Case> cases{
        {"2024-03-01 00:00:00", "2024-03-07 00:00:00", true},  // ends at the day's first minute
        {"2024-03-01 00:00:00", "2024-03-06 23:59:59", false}, // ends the day before
        {"2024-03-07 23:59:00", "2024-03-20 00:00:00", true},  // begins at the day's last minute
        {"2024-03-07 23:59:30", "2024-03-20 00:00:00", false}, // begins after it
        {"2024-03-08 00:00:00", "2024-03-20 00:00:00", false}, // begins the day after
        {"2023-12-01 00:00:00", "2024-12-01 00:00:00", true},  // spans the day
        {"2024-03-07 12:00:00", "2024-03-07 12:00:00", true},  // within the day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " - " + c.end);
        // Clearing the table before each case means the count reflects only that case's note.
        sql->exec(QStringLiteral("DELETE FROM tbSpielerNotiz"));
        note(QLatin1String(c.begin), QLatin1String(c.end));
        EXPECT_EQ(loaded().Count(), c.loaded ? 1 : 0);
    }
}

TEST_F(NoteTest, TheNotesComeLatestFirstWithEveryFieldAndOnlyThoseOfThePlayer) {
    note(QStringLiteral("2024-02-01 00:00:00"), QStringLiteral("2024-04-01 00:00:00"), kPlayer,
         QStringLiteral("older"));
    note(QStringLiteral("2024-03-05 00:00:00"), QStringLiteral("2024-03-09 00:00:00"), kPlayer,
         QStringLiteral("newer"), 2);
    note(QStringLiteral("2024-03-06 00:00:00"), QStringLiteral("2024-03-09 00:00:00"), kPlayer + 1,
         QStringLiteral("someone else"));
    const cNotes n = loaded();
    ASSERT_EQ(n.Count(), 2);
    // Items are numbered from 1. The note beginning 2024-03-05 comes before the one beginning
    // 2024-02-01, and the other player's note is left out.
    const auto first = n.Item(1);
    EXPECT_EQ(first->Notiz(), QStringLiteral("newer"));
    EXPECT_EQ(first->NotizName(), QStringLiteral("Auflage"));
    EXPECT_EQ(first->Bemerkung(), QStringLiteral("Bem"));
    EXPECT_EQ(first->SpielerNr(), kPlayer);
    EXPECT_EQ(first->SpielNr(), 0);
    EXPECT_EQ(first->Beginn(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(first->Ende(), QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
    EXPECT_EQ(n.Item(2)->Notiz(), QStringLiteral("older"));
    EXPECT_EQ(n.Item(2)->NotizName(), QStringLiteral("Hinweis"));

    // A player without notes gives an empty list, not an error.
    EXPECT_EQ(loaded(kPlayer + 2).Count(), 0);
}

TEST_F(NoteTest, TextsAreThoseOfTheUsersLanguage) {
    note(QStringLiteral("2024-03-01 00:00:00"), QStringLiteral("2024-03-31 00:00:00"), kPlayer,
         QStringLiteral("Text"));
    note(QStringLiteral("2024-03-02 00:00:00"), QStringLiteral("2024-03-31 00:00:00"), kPlayer,
         QStringLiteral("Sans type"), 9); // a kind that is not in the table
    const QList<std::tuple<const char*, const char*, const char*>> languages{
        {"", "Text", "Hinweis"}, {"F", "Text fr", "Remarque"}, {"I", "Text it", "Osservazione"}};
    for (const auto& [suffix, text, kind] : languages) {
        SCOPED_TRACE(suffix);
        // LanguageSuffix is global state read by Load, so it must be set before each load.
        LanguageSuffix = QLatin1String(suffix);
        const cNotes n = loaded();
        ASSERT_EQ(n.Count(), 2);
        EXPECT_EQ(n.Item(2)->Notiz(), QString::fromUtf8(text));
        EXPECT_EQ(n.Item(2)->NotizName(), QString::fromUtf8(kind));
        EXPECT_EQ(n.Item(1)->NotizName(), QString());
    }
}

TEST_F(NoteTest, LoadAppendsSoLoadingTwiceHoldsEveryNoteTwice) {
    note(QStringLiteral("2024-03-01 00:00:00"), QStringLiteral("2024-03-31 00:00:00"));
    cNotes n;
    n.Load(kPlayer);
    // The second Load adds the same note again instead of replacing it; only RemoveAll empties the
    // list.
    n.Load(kPlayer);
    EXPECT_EQ(n.Count(), 2);
    n.RemoveAll();
    EXPECT_EQ(n.Count(), 0);
}

TEST_F(NoteTest, ADateThatDoesNotConvertEndsTheLoadAndKeepsTheNotesReadBefore) {
    note(QStringLiteral("2024-03-05 00:00:00"), QStringLiteral("2024-03-31 00:00:00"), kPlayer,
         QStringLiteral("good"));
    // This end text is not a date. "good" begins later, so it is read first and kept, and reading
    // stops at "bad".
    note(QStringLiteral("2024-03-01 00:00:00"), QStringLiteral("bis auf weiteres"), kPlayer,
         QStringLiteral("bad"));
    const cNotes n = loaded();
    ASSERT_EQ(n.Count(), 1);
    EXPECT_EQ(n.Item(1)->Notiz(), QStringLiteral("good"));
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("cNotes: Load: ")))
        << logLines().join('\n').toStdString();
}

TEST_F(NoteTest, AddReadsNumbersAndDatesFromTexts) {
    const QDateTime when(QDate(2024, 3, 7), QTime(19, 45, 10));
    const QList<std::pair<QString, QDateTime>> dates{
        {QStringLiteral("2024-03-07 19:45:10"), when},
        {QStringLiteral("2024-03-07"), QDateTime(when.date(), QTime(0, 0))},
        {Vb::GeneralDateText(when), when}, // the user's format
        {Vb::GeneralDateText(QDateTime(when.date(), QTime(0, 0))), QDateTime(when.date(), QTime(0, 0))},
        {QString(), QDateTime()},
    };
    for (const auto& [text, date] : dates) {
        SCOPED_TRACE(text.toStdString());
        cNotes n;
        // The player text " 4711 " still converts to 4711 despite its spaces. Begin and end take
        // the same text, and the key stored as "key" is found again as "KEY".
        const auto a = n.Add(QStringLiteral("812"), QStringLiteral(" 4711 "), text, text, QStringLiteral("b"),
                             QStringLiteral("k"), QStringLiteral("t"), QStringLiteral("key"));
        EXPECT_EQ(a->SpielNr(), 812);
        EXPECT_EQ(a->SpielerNr(), 4711);
        EXPECT_EQ(a->Beginn(), date);
        EXPECT_EQ(a->Ende(), date);
        EXPECT_EQ(n.Item(QStringLiteral("KEY")), a);
    }

    cNotes n;
    // A game number that is not a number and a date that is not a date each throw TypeMismatch,
    // and neither call adds an item.
    for (const auto& [spiel, date] :
         QList<std::pair<QString, QString>>{{"x", "2024-03-07"}, {"1", "gestern"}}) {
        SCOPED_TRACE((spiel + " " + date).toStdString());
        try {
            n.Add(spiel, QStringLiteral("1"), date, date, QString(), QString(), QString());
            ADD_FAILURE() << "converted";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), VbErr::TypeMismatch);
        }
    }
    EXPECT_EQ(n.Count(), 0);
}

// The demo season holds a note that is valid today for a player who plays today.
class NoteDemoTest : public DemoHome {
protected:
    // The connection is released and the current match reset before the base TearDown, because
    // this test connects the shared DB to the demo file.
    void TearDown() override {
        ReleaseDB();
        ResetCurrentMatch();
        DemoHome::TearDown();
    }
};

TEST_F(NoteDemoTest, TheDemoNoteValidTodayIsLoaded) {
    const auto demo = openDemo();
    const qint32 player =
        demo->value(QStringLiteral("SELECT Spieler FROM tbSpielerNotiz WHERE Nr = 1")).toInt();
    ASSERT_GT(player, 0);
    const QString text =
        demo->value(QStringLiteral("SELECT Notiz FROM tbSpielerNotiz WHERE Nr = 1")).toString();
    // The application database is pointed at the demo file in the home folder before connecting;
    // Connect returns 0 on success.
    DB().sPathToDB = home();
    DB().sDBName = QStringLiteral("Vellacor.db");
    ASSERT_EQ(DB().Connect(), 0);
    // The match starts now, so Load returns the notes valid today.
    CurrentMatch().setAnfang(Now());
    cNotes n;
    n.Load(player);
    ASSERT_GE(n.Count(), 1);
    bool found = false;
    // The player may hold more notes than this one, so the test searches for the text instead of
    // checking a count or a position.
    for (const auto& note : n.NewEnum())
        found = found || note->Notiz() == text;
    EXPECT_TRUE(found);
}
