/*
 * Loads one half of the foul catalogue into a collection and answers lookups by code or by typed
 * text. Every lookup by code goes through Find, a linear scan that returns the first entry with
 * that Nr. GetDescription and GetValidMinutes share TextOf, so each one logs under its own
 * procedure name. GetMinutes chooses between an entry's standard minutes and the first value of
 * its valid-minutes rule. GetValidMinutesAsArray evaluates that rule item by item, reusing one
 * regular expression object for the minutes, league and condition patterns.
 */
#include "events/cFouls.h"

#include "core/Localisation.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "model/CodeTables.h"
#include "model/RowReader.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"

#include <QRegularExpression>

namespace {

// Text columns go through RowReader, while numeric columns use Vb conversions; a conversion that
// throws ends the loading loop below.
QString Text(const ScopedRecordset& rs, const QString& column) {
    return RowReader::TextOrEmpty(rs.GetField(column));
}

// The match's number that a condition names by its letter (capitals only); nullopt for any other letter.
std::optional<qint16> ConditionNumber(QChar letter, const cMatch& match) {
    switch (letter.unicode()) {
    case 'T':
        return match.TypNr();
    case 'Q':
        return match.WertungNr();
    case 'R':
        return match.Region();
    case 'G':
        return match.Gruppe();
    default:
        return std::nullopt;
    }
}

} // namespace

cFouls::cFouls() {
    try {
        // The Nr split matches FirstNewCode. Ordering by Val sorts abbreviations by number, so
        // "10" comes after "9" rather than after "1".
        const ScopedRecordset rs(
            Vellacor_lib::UseNewFoulCodes()
                ? QStringLiteral("SELECT * FROM tbFoul WHERE Nr >= 100 ORDER BY Val(Kurzzeichen)")
                : QStringLiteral("SELECT * FROM tbFoul WHERE Nr < 100 ORDER BY Val(Kurzzeichen)"));
        for (; !rs.Eof(); rs.MoveNext()) {
            auto foul = std::make_shared<cFoul>();
            foul->setNr(Vb::CLng(rs.GetField(QStringLiteral("Nr"))));
            foul->setMinutes(Vb::CByte(rs.GetField(QStringLiteral("Minuten"))));
            foul->setTeamPenalty(Vb::CByte(rs.GetField(QStringLiteral("TeamPenalty"))));
            foul->setShort(Text(rs, QStringLiteral("Kurzzeichen")));
            foul->setShortOld(Text(rs, QStringLiteral("Kurzzeichen_Old")));
            // LanguageSuffix picks the column for the user's language; Kurzzeichen and
            // GueltigeMinuten have one column for all languages.
            foul->setName(Text(rs, QStringLiteral("Name") + LanguageSuffix));
            // Description is built here rather than read, so GetNr's prefix search can match
            // either the abbreviation alone or the abbreviation followed by the name.
            foul->setDescription(foul->Short() + QStringLiteral(" - ") + foul->Name());
            foul->setRule(Text(rs, QStringLiteral("Regel") + LanguageSuffix));
            foul->setRemark(Text(rs, QStringLiteral("Bemerkung") + LanguageSuffix));
            foul->setValidMinutes(Text(rs, QStringLiteral("GueltigeMinuten")));
            Add(foul);
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cFouls: Class_Initialize"), e);
    }
}

// A collection error is logged and that entry is left out; the constructor carries on with the
// next row.
void cFouls::Add(const Ptr& foul) {
    try {
        mCol.Add(foul);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cFouls: Add"), e);
    }
}

// Only one catalogue is loaded, so a code from the other one is not found and gives null.
cFouls::Ptr cFouls::Find(qint32 nCode) const {
    for (const Ptr& foul : mCol.NewEnum())
        if (foul->Nr() == nCode)
            return foul;
    return nullptr;
}

// The code is a quint8 and widens to qint32 for Find, so codes above 255 cannot be asked for
// through this getter or IsTeamPenalty.
QString cFouls::GetShort(quint8 nCode) const {
    const Ptr foul = Find(nCode);
    return foul ? foul->Short() : QString();
}

bool cFouls::IsTeamPenalty(quint8 nCode) const {
    const Ptr foul = Find(nCode);
    return foul && foul->TeamPenalty() == 1;
}

qint32 cFouls::GetNr(const QString& sText) const {
    try {
        if (sText.isEmpty())
            return 0;
        // Both sides are upper-cased. With the numeric order, typing "1" matches "1 - …" before
        // "10 - …"; a text longer than a description never matches it.
        const QString typed = sText.toUpper();
        for (const Ptr& foul : mCol.NewEnum())
            if (foul->Description().left(typed.size()).toUpper() == typed)
                return foul->Nr();
        return -1;
    } catch (const std::exception& e) {
        // An error gives 0, the same result as an empty text, and not -1.
        LogWrite(QStringLiteral("cFouls: GetNr"), e);
        return 0;
    }
}

QString cFouls::GetDescription(qint32 nCode) const {
    return TextOf(nCode, &cFoul::Description, "GetDescription");
}

quint8 cFouls::GetMinutes(qint32 nCode, const cMatch& match) const {
    try {
        const Ptr foul = Find(nCode);
        if (!foul)
            throw VbError(VbErr::ObjectNotSet);
        // Old-catalogue codes and games with Liga 0 skip the rule entirely.
        if (nCode < FirstNewCode || match.Liga() == 0)
            return foul->Minutes();
        const QList<qint16> valid = GetValidMinutesAsArray(foul->ValidMinutes(), match);
        // Example: with rule "2;5[30]" in league 31 the 5 is dropped, the list is {2}, and 2 is
        // proposed.
        if (valid.isEmpty())
            throw VbError(VbErr::SubscriptOutOfRange);
        return Vb::CByte(valid.first());
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cFouls: GetMinutes"), e);
        return 0;
    }
}

QString cFouls::GetValidMinutes(qint32 nCode) const {
    return TextOf(nCode, &cFoul::ValidMinutes, "GetValidMinutes");
}

// The member-function pointer lets both text getters share one lookup and one error path.
QString cFouls::TextOf(qint32 nCode, QString (cFoul::*text)() const, const char* procedure) const {
    try {
        const Ptr foul = Find(nCode);
        return foul ? ((*foul).*text)() : QString();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cFouls: ") + QLatin1String(procedure), e);
        return QString();
    }
}

QList<qint16> cFouls::GetValidMinutesAsArray(const QString& sValidMins, const cMatch& match) const {
    QList<qint16> result;
    try {
        QStringList items;
        // With an empty rule each key of PenaltyMinuteList becomes a bare item with no league or
        // condition, so every key passes.
        if (sValidMins.isEmpty()) {
            for (qint16 minutes : Vellacor_lib::PenaltyMinuteList.Keys())
                items << QString::number(minutes);
        } else {
            // An empty item, from ";;" or a trailing ";", has no digit and is skipped below.
            items = sValidMins.split(QLatin1Char(';'));
        }
        QRegularExpression re;
        re.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
        for (const QString& item : items) {
            // The minutes: from the first digit up to the league list.
            re.setPattern(QStringLiteral("[0-9][^[]*"));
            const QRegularExpressionMatch minutes = re.match(item);
            if (!minutes.hasMatch())
                continue;
            // For "5[30,31](T:1,3)" this is "5", and the league test below looks at
            // "[30,31](T:1,3)".
            const QString minutesPart = minutes.captured(0);
            // The league list: the league as a whole word after "[", reversed by "[^".
            if (item.contains(QLatin1Char('[')) && match.Liga() > 0) {
                // For Liga 30 the pattern finds "30" in "[30,31]" but not in "[300]". Because of
                // "[^()]*", a number inside the condition is never taken for a league.
                re.setPattern(QStringLiteral("\\[[^()]*\\b(%1)\\b[^()]*").arg(match.Liga()));
                if (!TestRule(re, item.mid(minutesPart.size())))
                    continue;
            }
            // The condition: the match's number of the named kind as a whole word in the first brackets.
            re.setPattern(QStringLiteral("\\(([^()]*)\\)"));
            const QRegularExpressionMatch condition = re.match(item);
            if (condition.hasMatch()) {
                // The captured text includes "(", so position 1 holds the letter: "(T:1,3)" gives
                // T. With game type 3 the pattern \b(3)\b matches and the item is kept; with type
                // 13 it is not.
                const QString text = condition.captured(0);
                // An unknown letter gives no number, so the item is accepted without a test.
                // Because position 1 of a condition is its letter, a condition is never reversed.
                if (const auto number = ConditionNumber(text.at(1), match)) {
                    re.setPattern(QStringLiteral("\\b(%1)\\b").arg(*number));
                    if (!TestRule(re, text))
                        continue;
                }
            }
            // Values are appended in rule order, and duplicates are kept.
            result << Vb::CInt(minutesPart);
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cFouls: GetValidMinutesAsArray"), e);
        // A rule that throws partway through gives no values rather than a partial list, so
        // GetMinutes then logs and returns 0.
        result.clear();
    }
    return result;
}

bool cFouls::TestRule(const QRegularExpression& re, const QString& sText) {
    const bool found = re.match(sText).hasMatch();
    return sText.mid(1, 1) == QLatin1String("^") ? !found : found;
}
