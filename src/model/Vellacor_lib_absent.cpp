#include "model/Vellacor_lib_absent.h"

#include "core/BoxText.h"
#include "core/ProgramState.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "model/Vellacor_lib_text.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"

#include <QRegularExpression>
#include <limits>

bool ReportIsHomeClub = false;

namespace Vellacor_lib {

namespace {

// A jersey number standing as a word.
const QRegularExpression& NumberPattern() {
    static const QRegularExpression re(QStringLiteral("(\\b\\d+\\b)"));
    return re;
}

bool HasMissingPlayer(const std::shared_ptr<cPlayers>& players) {
    return players && players->HasMissing();
}

// The player text for a jersey number of the roster, or the number itself when nobody has it.
QString PlayerForNumber(const std::shared_ptr<cPlayers>& roster, const QString& number) {
    bool ok = false;
    const qint64 n = number.toLongLong(&ok);
    // A number beyond the jersey range (a telephone number, a date) names nobody.
    if (!roster || !ok || n > std::numeric_limits<qint16>::max())
        return number;
    // The names are read as they print (one line, no blanks at the ends), so that a name stored with a tab or
    // a line break gives the text of the same name stored clean, and splits into the words the remark can
    // hold.
    for (const auto& p : roster->NewEnum())
        if (p->SpielerNr() == n)
            return PrintedLine(p->Name()) + QLatin1Char(' ') + PrintedLine(p->Vorname()) +
                   QStringLiteral(" (") + QString::number(p->SpielerNr()) + QLatin1Char(')');
    return number;
}

// A word with a backslash before each character that a pattern would read as an operator.
QString EscapeWord(const QString& word) {
    static const QRegularExpression re(QStringLiteral("([~!@#$%^&*()_+{}|:<>?\\[\\]\\\\;',./\"])"));
    QString e = word;
    return e.replace(re, QStringLiteral("\\\\\\1"));
}

// A word of a name stands twice within one entry of the text: the remark named the player beside his number.
bool NamedTwice(const QString& text, const QStringList& words) {
    for (const QString& word : words) {
        const QString e = EscapeWord(word);
        if (e.isEmpty())
            continue;
        const QRegularExpression re(QStringLiteral("[/,; ]\\b(") + e + QStringLiteral(")\\b[^,;/]*(\\b") + e +
                                        QStringLiteral("\\b)"),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(text).hasMatch())
            return true;
    }
    return false;
}

} // namespace

void SetAbsenceMode() {
    const cMatch& m = CurrentMatch();
    const QString remarks = m.Bemerkungen2();
    if (!remarks.contains(QLatin1Char('|')) || remarks.isEmpty() || m.Status() == 0 ||
        HasMissingPlayer(m.HeimSpieler()) || HasMissingPlayer(m.GastSpieler())) {
        OpenGame.AbsenceMode = 1;
        return;
    }
    OpenGame.AbsenceMode = IsVersionAtLeast(m.VellacorVersion()) ? 1 : 0;
}

bool IsVersionAtLeast(const QString& sVersion) {
    const QString reference = QLatin1String(AbsenceMarksVersion);
    if (sVersion == reference)
        return true;
    const QStringList given = sVersion.split(QLatin1Char('.'));
    const QStringList parts = reference.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (i >= parts.size())
            throw VbError(VbErr::SubscriptOutOfRange);
        if (Vb::CInt(given.at(i)) > Vb::CInt(parts.at(i)))
            return true;
    }
    return false;
}

QString GetRemarksPart(const QString& sText, qint32 nSide) {
    if (sText.isEmpty())
        return QString();
    const QStringList pieces = sText.split(QLatin1Char('|'));
    if (nSide == -1)
        return pieces.first();
    return pieces.size() > 1 ? pieces.at(1) : QString();
}

QString GetRemarksPart(const QString& sText, bool bHome) {
    return GetRemarksPart(sText, bHome ? -1 : 0);
}

QString GetAbsentEntries(qint32 nSide, bool bNumbersOnly, bool bNoBlank) {
    const QString part = GetRemarksPart(CurrentMatch().Bemerkungen2(), nSide);
    if (part.isEmpty())
        return QString();
    const QString separator = bNoBlank ? QStringLiteral(",") : QStringLiteral(", ");
    QString entries;
    auto appendNumbers = [&](const QString& text) {
        bool any = false;
        for (auto it = NumberPattern().globalMatch(text); it.hasNext();) {
            AppendWithSeparator(entries, separator, TrimBlanks(it.next().captured(1)));
            any = true;
        }
        return any;
    };
    if (bNumbersOnly) {
        appendNumbers(part);
        return entries;
    }
    // An item is read from its first letter, digit or blank on; a single character is an item too.
    static const QRegularExpression itemPattern(QStringLiteral("([a-z0-9 ][^,]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = itemPattern.globalMatch(part); it.hasNext();) {
        const QString item = TrimBlanks(it.next().captured(1));
        if (!item.isEmpty() && !appendNumbers(item))
            AppendWithSeparator(entries, separator, item);
    }
    return entries;
}

QString GetAbsentEntries(bool bHome, bool bNumbersOnly, bool bNoBlank) {
    return GetAbsentEntries(bHome ? -1 : 0, bNumbersOnly, bNoBlank);
}

QStringList GetAbsentList(qint32 nSide, bool bNumbersOnly) {
    const QString entries = GetAbsentEntries(nSide, bNumbersOnly, true);
    return entries.isEmpty() ? QStringList() : entries.split(QLatin1Char(','));
}

QStringList GetAbsentList(bool bHome, bool bNumbersOnly) {
    return GetAbsentList(bHome ? -1 : 0, bNumbersOnly);
}

void AppendWithSeparator(QString& sText, const QString& sSeparator, const QString& sItem) {
    sText = sText.isEmpty() ? sItem : sText + sSeparator + sItem;
}

QString GetParsedAbsent(const QString& sPart, qint32 nLineBreaks, std::optional<bool> bHome) {
    try {
        const std::shared_ptr<cPlayers> roster =
            (bHome.value_or(ReportIsHomeClub) ? HeimTeam() : GastTeam()).Spieler();
        static const QRegularExpression jersey(QStringLiteral("\\b(\\d+)(?![()-])\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        QString result;
        QStringList words;
        qsizetype last = 0;
        for (auto it = jersey.globalMatch(sPart); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString replacement = PlayerForNumber(roster, m.captured(1));
            result += sPart.mid(last, m.capturedStart() - last) + replacement;
            last = m.capturedEnd();
            words += replacement.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        result += sPart.mid(last);
        if (NamedTwice(result, words))
            return TrimBlanks(sPart);
        if (nLineBreaks != 0) {
            static const QRegularExpression semicolon(QStringLiteral("\\s*;\\s*"));
            result.replace(semicolon, QStringLiteral("\r\n"));
        }
        return TrimBlanks(result);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: GetParsedAbsent"), e);
        return QString();
    }
}

} // namespace Vellacor_lib
