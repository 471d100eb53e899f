// Names and texts from the database may hold any character, also the separators of the sort key texts and
// of the SQL and grid texts: a game with such names loads, sorts and saves as any other.
#include "core/Vellacor_lib_general.h"
#include "events/cGoals.h"
#include "model/MatchLoadFixture.h"
#include "model/cBasicPlayers.h"

namespace {

class KeyTextTest : public MatchDbTest {};

TEST_F(KeyTextTest, PositionIsTheNumberAfterTheLastSeparator) {
    const struct {
        const char* key;
        qint32 position;
    } cases[] = {{"00412000Meier     ;3", 3}, {"0042a;b;c 1999;12", 12}, {";;;7", 7}, {"x;", 0}, {"17", 17}};
    for (const auto& c : cases)
        EXPECT_EQ(Vellacor_lib::KeyTextPosition(QString::fromUtf8(c.key)), c.position) << c.key;
}

TEST_F(KeyTextTest, GameWithSeparatorsInNamesLoadsSortsAndSaves) {
    QList<qint16> expectedOrder;
    const char* names[] = {"Plain",   "a;b", ";",      "12;3", "a|b",     "a!b",
                           "!a!,!b!", "a,b", "O'Neil", "a\"b", "x'; DROP"};
    for (const char* raw : names) {
        const QString name = QString::fromUtf8(raw);
        ResetGlobals();
        QString quoted = name;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        // Two players of each side: the sort key of each begins with the jersey number and holds the name.
        exec({QStringLiteral("UPDATE tbSpieler SET Name = '%1' WHERE Nr IN (1002, 1003, 2002)").arg(quoted)});
        const QStringList before = storedRows();

        cMatch& m = loadGame();
        ASSERT_FALSE(m.LoadFailed()) << raw;
        QList<qint16> numbers;
        QStringList shown;
        for (const auto& p : m.HeimSpieler()->NewEnum()) {
            numbers << p->SpielerNr();
            shown << p->Name();
        }
        if (expectedOrder.isEmpty())
            expectedOrder = numbers; // the order of the plain name
        EXPECT_EQ(numbers, expectedOrder) << raw << ": sorted by jersey number";
        EXPECT_EQ(shown.count(name), 2) << raw;
        m.HeimSpieler()->SortBySpielerNr(false);
        EXPECT_EQ(jerseys(*m.HeimSpieler()), expectedOrder) << raw;

        m.HeimSpieler()->setColChanged(true);
        m.GastSpieler()->setColChanged(true);
        m.Update();
        EXPECT_EQ(m.Changed(), 0) << raw << ": saved";
        EXPECT_EQ(storedRows(), before) << raw << ": every row as it was";
        EXPECT_EQ(db().rows(QStringLiteral("SELECT Name FROM tbSpieler WHERE Nr = 1003")), QStringList{name})
            << raw;
    }
}

TEST_F(KeyTextTest, BasicPlayersWithSeparatorsInTheirKeysSort) {
    cBasicPlayers list;
    list.Add(1, 30, QStringLiteral("Keller; Tom"), QStringLiteral("030;2;1998"));
    list.Add(2, 4, QStringLiteral("Meier"), QStringLiteral("004;;"));
    list.Add(3, 17, QStringLiteral("Huber"), QStringLiteral("017"));
    list.SortBySpielerNr();
    QList<qint16> order;
    for (const auto& p : list.NewEnum())
        order << p->SpielerNr;
    EXPECT_EQ(order, QList<qint16>({4, 17, 30}));
}

} // namespace
