// The player-mark catalogue: read once from the database in the user's language and ordered by abbreviation,
// its look-ups with their not-found values, the mark's description and the three legend texts.
#include "events/cPlayerMarks.h"
#include "model/ModelDb.h"

#include <gtest/gtest.h>

class PlayerMarkTest : public ModelDbTest {
protected:
    // The shared catalogue is reset before and after each test, so no test sees marks read by
    // another.
    void SetUp() override {
        ModelDbTest::SetUp();
        ResetPlayerMarkList();
    }
    void TearDown() override {
        ResetPlayerMarkList();
        ModelDbTest::TearDown();
    }
    // Stores marks as "Nr, 'Name', 'NameF', 'Kuerzel', 'KuerzelF', SpieltNicht" value lists.
    void storeMarks(const QStringList& values) {
        for (const QString& v : values)
            sql->exec(QStringLiteral("INSERT INTO tbSpielerMerkmal (Nr, Name, NameF, Kuerzel, KuerzelF, "
                                     "SpieltNicht) VALUES (") +
                      v + QLatin1Char(')'));
    }
    // One line per mark in list order: number, the description from Bezeichnung, and SpieltNicht
    // as 0 or 1.
    static QStringList describe(const cPlayerMarks& marks) {
        QStringList out;
        for (const auto& m : marks.NewEnum())
            out << QStringLiteral("%1 %2 %3").arg(m->Nr()).arg(m->Bezeichnung()).arg(m->SpieltNicht());
        return out;
    }
    // The values of a default cPlayerMark, which GetByNr returns for a number not found.
    static void expectNewMark(const cPlayerMark& m) {
        EXPECT_EQ(m.Nr(), 0);
        EXPECT_EQ(m.Name(), QStringLiteral("-"));
        EXPECT_EQ(m.Kuerzel(), QString());
        EXPECT_TRUE(m.SpieltNicht());
        EXPECT_EQ(m.Bezeichnung(), QStringLiteral("-"));
    }
};

TEST_F(PlayerMarkTest, TheCatalogueIsReadInTheUsersLanguageOrderedByItsAbbreviation) {
    storeMarks({QStringLiteral("1, 'verletzt', 'blessé', 'V', 'B', -1"),
                QStringLiteral("2, 'krank', 'malade', 'K', 'M', 1"),
                QStringLiteral("3, 'Gastspieler', 'invité', 'G', 'I', 0")});
    // In the default language Name and Kuerzel are read, and marks come ordered G, K, V;
    // SpieltNicht stored as -1 or 1 both read as true.
    EXPECT_EQ(describe(cPlayerMarks()),
              (QStringList{"3 G - Gastspieler 0", "2 K - krank 1", "1 V - verletzt 1"}));
    // With the suffix F the columns NameF and KuerzelF are read, and the order follows their
    // abbreviations B, I, M.
    LanguageSuffix = QStringLiteral("F");
    EXPECT_EQ(describe(cPlayerMarks()), (QStringList{"1 B - blessé 1", "3 I - invité 0", "2 M - malade 1"}));
    EXPECT_TRUE(logLines().isEmpty()) << logLines().join('\n').toStdString();
}

TEST_F(PlayerMarkTest, LookUpsGiveTheFirstMarkWithTheNumberOrTheirNotFoundValues) {
    // Number 2 is stored twice; the look-ups give "Gast", the first of the two in the list, which
    // is ordered G, V, Z.
    storeMarks({QStringLiteral("1, 'verletzt', '', 'V', '', -1"), QStringLiteral("2, 'Gast', '', 'G', '', 0"),
                QStringLiteral("2, 'zweiter', '', 'Z', '', -1")});
    const cPlayerMarks marks;
    EXPECT_EQ(marks.GetName(1), QStringLiteral("verletzt"));
    EXPECT_EQ(marks.GetDescription(1), QStringLiteral("V - verletzt"));
    EXPECT_TRUE(marks.IsNotPlaying(1));
    EXPECT_EQ(marks.GetName(2), QStringLiteral("Gast"));
    EXPECT_FALSE(marks.IsNotPlaying(2));
    EXPECT_EQ(marks.GetByNr(1), marks.GetByNr(1)) << "the catalogue's own mark";
    EXPECT_EQ(marks.GetByNr(2)->Name(), QStringLiteral("Gast"));

    // Numbers not stored: text look-ups give empty text and false, and GetByNr builds a default
    // mark.
    for (const qint16 missing : {qint16(0), qint16(7), qint16(-1)}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(marks.GetName(missing), QString());
        EXPECT_EQ(marks.GetDescription(missing), QString());
        EXPECT_FALSE(marks.IsNotPlaying(missing));
        const auto m = marks.GetByNr(missing);
        expectNewMark(*m);
        EXPECT_NE(m, marks.GetByNr(missing)) << "a separate new mark at each call";
    }
}

TEST_F(PlayerMarkTest, WithoutTheTableTheCatalogueIsEmptyWithoutAMessage) {
    // Without the table the read fails quietly: no box and no log line.
    sql->exec(QStringLiteral("DROP TABLE tbSpielerMerkmal"));
    const cPlayerMarks marks;
    EXPECT_EQ(marks.Count(), 0);
    EXPECT_EQ(marks.GetName(1), QString());
    EXPECT_FALSE(marks.IsNotPlaying(1));
    expectNewMark(*marks.GetByNr(1));
    EXPECT_EQ(marks.GetAcronymList(), QString());
    EXPECT_EQ(marks.GetNameList(), QString());
    EXPECT_EQ(marks.GetAcronymNameList(), QString());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(PlayerMarkTest, DescriptionJoinsWhatIsThere) {
    const QList<std::tuple<const char*, const char*, const char*>> cases{
        {"V", "verletzt", "V - verletzt"}, {"", "krank", "krank"}, {"S", "", "S"}, {"", "", "-"}};
    for (const auto& [kuerzel, name, expected] : cases) {
        cPlayerMark m;
        m.setKuerzel(QLatin1String(kuerzel));
        m.setName(QLatin1String(name));
        EXPECT_EQ(m.Bezeichnung(), QLatin1String(expected)) << kuerzel << "/" << name;
    }
    expectNewMark(cPlayerMark());
}

TEST_F(PlayerMarkTest, TheLegendTextsListOnlyMarksWithAName) {
    storeMarks({QStringLiteral("1, 'verletzt', '', 'V', '', -1"),
                QStringLiteral("2, 'krank', '', 'K', '', -1"), QStringLiteral("3, '', '', 'A', '', 0")});
    const cPlayerMarks marks;
    EXPECT_EQ(marks.Count(), 3);
    // Mark 3 has no name and is left out; the first two lists end each entry with CR LF, the third
    // joins entries with a comma and a space, all in abbreviation order.
    EXPECT_EQ(marks.GetAcronymList(), QStringLiteral("K\r\nV\r\n"));
    EXPECT_EQ(marks.GetNameList(), QStringLiteral("krank\r\nverletzt\r\n"));
    EXPECT_EQ(marks.GetAcronymNameList(), QStringLiteral("K - krank, V - verletzt"));
}

TEST_F(PlayerMarkTest, ANullTextReadsAsEmptyAndTheRestOfTheCatalogueIsStillRead) {
    // The NULL name reads as empty, so mark 1 is described by its abbreviation alone, and mark 2
    // is still read after it.
    storeMarks(
        {QStringLiteral("1, NULL, NULL, 'A', 'A', -1"), QStringLiteral("2, 'krank', '', 'K', '', -1")});
    const cPlayerMarks marks;
    ASSERT_EQ(marks.Count(), 2);
    EXPECT_EQ(marks.GetName(1), QString());
    EXPECT_EQ(marks.GetDescription(1), QStringLiteral("A"));
    EXPECT_EQ(marks.GetName(2), QStringLiteral("krank"));
}

TEST_F(PlayerMarkTest, AddRemoveAndKeysChangeOnlyTheListInMemory) {
    storeMarks({QStringLiteral("1, 'verletzt', '', 'V', '', -1")});
    cPlayerMarks marks;
    // Added at the end, after the stored mark; its key "s9" is found as "S9".
    const auto added =
        marks.Add(9, QStringLiteral("gesperrt"), QStringLiteral("S"), false, QStringLiteral("s9"));
    EXPECT_EQ(marks.Count(), 2);
    EXPECT_EQ(marks.Item(2), added);
    EXPECT_EQ(marks.Item(QStringLiteral("S9")), added);
    EXPECT_FALSE(marks.IsNotPlaying(9));
    // Removing position 1 moves the added mark to 1 and leaves no position 2; the table keeps its
    // one row.
    marks.Remove(1);
    EXPECT_EQ(marks.Item(1), added);
    EXPECT_THROW(marks.Item(2), VbError);
    EXPECT_EQ(sql->count(QStringLiteral("SELECT COUNT(*) FROM tbSpielerMerkmal")), 1);
}

TEST_F(PlayerMarkTest, TheGlobalCatalogueIsReadOnFirstUseAndAgainAfterAReset) {
    storeMarks({QStringLiteral("1, 'verletzt', '', 'V', '', -1")});
    // One shared catalogue, read at first use; a mark stored later is seen only after
    // ResetPlayerMarkList.
    EXPECT_EQ(PlayerMarkList().Count(), 1);
    EXPECT_EQ(&PlayerMarkList(), &PlayerMarkList());
    storeMarks({QStringLiteral("2, 'krank', '', 'K', '', -1")});
    EXPECT_EQ(PlayerMarkList().Count(), 1) << "read once";
    ResetPlayerMarkList();
    EXPECT_EQ(PlayerMarkList().Count(), 2);
}

TEST(PlayerMarkNoDbTest, ACatalogueCreatedBeforeADatabaseIsOpenIsEmptyAndQuiet) {
    // With no database at all the catalogue is built empty and shows no box.
    ReleaseDB();
    MsgBoxService::clear();
    const cPlayerMarks marks;
    EXPECT_EQ(marks.Count(), 0);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty()) << MsgBoxService::shownPrompts().join('|').toStdString();
}
