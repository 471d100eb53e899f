// The shape of an action statement: which values become parameters, and which statements keep their text.
#include "db/SqlShape.h"

#include <gtest/gtest.h>

namespace {

// One statement, the text it should be reshaped into, and the values to bind to its placeholders,
// in order.
struct Shaped {
    const char* sql;
    const char* shape;
    QVariantList values;
};

} // namespace

// Integers and quoted texts after VALUES, SET or WHERE become ? placeholders. Integers become
// qlonglong (007 gives 7) and '' inside quotes becomes one apostrophe. A minus sign stays in the
// text, so -1 becomes -? with the value 1. Decimals, exponents, integers too long for qlonglong
// and double-quoted names stay literal.
TEST(SqlShapeTest, ValuesOfActionStatementsBecomeParameters) {
    // clang-format off
    const Shaped cases[] = {
        {"INSERT INTO tbGoalie ( Spiel, \"Index\", Zeit, Spieler, Team) VALUES (812,1,0,377,-1);",
         "INSERT INTO tbGoalie ( Spiel, \"Index\", Zeit, Spieler, Team) VALUES (?,?,?,?,-?);",
         {qlonglong(812), qlonglong(1), qlonglong(0), qlonglong(377), qlonglong(1)}},
        {"UPDATE tbSpiel SET Stadion = 'O''Neill', Gewicht = 2.5, HeimCoach = '5', Anfang = '2024-03-07 09:05:00' WHERE Nr  = 7;",
         "UPDATE tbSpiel SET Stadion = ?, Gewicht = 2.5, HeimCoach = ?, Anfang = ? WHERE Nr  = ?;",
         {QStringLiteral("O'Neill"), QStringLiteral("5"), QStringLiteral("2024-03-07 09:05:00"), qlonglong(7)}},
        {"delete from tbTor where Spiel=812 AND Team<>0", "delete from tbTor where Spiel=? AND Team<>?",
         {qlonglong(812), qlonglong(0)}},
        // Before VALUES, SET or WHERE nothing changes; an empty text stays a text.
        {"INSERT INTO t ('a', [b]) VALUES ('', 007)", "INSERT INTO t ('a', [b]) VALUES (?, ?)",
         {QString(""), qlonglong(7)}},
        {"UPDATE t1 SET a = 1e3, b = .5, c = 99999999999999999999, d = \"x\"",
         "UPDATE t1 SET a = 1e3, b = .5, c = 99999999999999999999, d = \"x\"", {}},
        {"DELETE FROM t", "DELETE FROM t", {}},
    };
    // clang-format on
    for (const Shaped& c : cases) {
        const std::optional<SqlShape> shape = ShapeOf(QString::fromUtf8(c.sql));
        ASSERT_TRUE(shape) << c.sql;
        EXPECT_EQ(shape->text.toStdString(), c.shape) << c.sql;
        EXPECT_EQ(shape->values, c.values) << c.sql;
        // Each value's type is checked as well as its equality, so the quoted '5' must stay a
        // QString and 812 must be a qlonglong.
        for (int i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(shape->values[i].typeId(), c.values[i].typeId()) << c.sql << " value " << i;
    }
}

TEST(SqlShapeTest, OtherStatementsKeepTheirText) {
    // Subqueries, ORDER BY or LIMIT, comments, existing placeholders, hex or blob literals,
    // unclosed quotes or brackets, and statements that are not INSERT VALUES, UPDATE or DELETE all
    // give no shape.
    for (const char* sql : {
             "SELECT 1",
             "CREATE TABLE t (a DEFAULT 1)",
             "INSERT INTO t SELECT 1",
             "DELETE FROM t WHERE a IN (SELECT b FROM u)",
             "DELETE FROM t WHERE a = 1 ORDER BY a LIMIT 1",
             "UPDATE t SET a = 1 -- remark",
             "UPDATE t SET a = 1 /* remark */",
             "UPDATE t SET a = ?",
             "UPDATE t SET a = :v",
             "UPDATE t SET a = @v",
             "UPDATE t SET a = 0x1F",
             "UPDATE t SET a = X'AB'",
             "UPDATE t SET a = 'open",
             "UPDATE t SET a = [open",
         })
        EXPECT_FALSE(ShapeOf(QString::fromUtf8(sql))) << sql;
}
