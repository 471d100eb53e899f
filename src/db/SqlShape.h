#pragma once
// The shape of an action statement: its SQLite text with the values written into it (text literals and whole
// numbers) taken out as parameters. The saves write the same statements over and over with other values; by
// its shape such a statement is prepared once and then only bound and run.
#include <QString>
#include <QVariantList>
#include <optional>

struct SqlShape {
    // The text with "?" where a value stood.
    QString text;
    // The values in their order: QString for a text literal, qlonglong for a whole number.
    QVariantList values;
};

// The shape of an INSERT, UPDATE or DELETE in SQLite text: only the values of its VALUES list, of its SET
// assignments and of its WHERE condition become parameters, where a parameter means the same as the literal.
// Nothing for any other statement, or one that holds what a parameter would change or that is not plain
// (a sub-query, ORDER BY, GROUP BY, LIMIT, comments, parameters of its own, a literal glued to a word).
std::optional<SqlShape> ShapeOf(const QString& sqlite);
