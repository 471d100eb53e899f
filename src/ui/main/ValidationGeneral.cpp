// The first two checks: the game header (end time, attendance, officials) and the line-ups of both teams
// (designated players, jersey numbers, positions, lines).
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "ui/main/Sides.h"
#include "ui/main/Validation.h"
#include "ui/main/ValidationSupport.h"

#include <QList>
#include <QPair>

namespace Validation {

using namespace Detail;

namespace {

// "- " and the text, or "- ", the field, " (", the finding and ")", with CR LF.
QString HeaderLine(int textId, int findingId = 0) {
    QString line = QStringLiteral("- ") + LoadResString(textId);
    if (findingId != 0)
        line += QStringLiteral(" (") + LoadResString(findingId) + QLatin1Char(')');
    return line + CrLf();
}

// Clock minutes from one time to another: the minute boundaries crossed, so 19:45:50 to 19:46:05 is one.
qint64 MinutesBetween(const QDateTime& from, const QDateTime& to) {
    const auto minuteOf = [](QDateTime d) {
        d.setTime(QTime(d.time().hour(), d.time().minute()));
        return d;
    };
    if (!from.isValid() || !to.isValid())
        return 0;
    return minuteOf(from).secsTo(minuteOf(to)) / 60;
}

// The designated players of one team that have not been found playing yet: key and the role under which
// the player was first named, in the order named.
class Designated {
public:
    // Adds the player under the role unless he is there already.
    void Name(qint32 nr, const QString& role) {
        for (const auto& entry : mEntries)
            if (entry.first == nr)
                return;
        mEntries.append({nr, role});
    }
    void Played(qint32 licence) {
        mEntries.removeIf([licence](const QPair<qint32, QString>& e) { return e.first == licence; });
    }
    const QList<QPair<qint32, QString>>& Left() const { return mEntries; }

private:
    QList<QPair<qint32, QString>> mEntries;
};

} // namespace

Message CheckGeneralData(cMatch& match, const Switches& sw) {
    return Trapped("CheckGeneralData", {1082}, TabGeneral, [&] {
        QString errors;
        QString warnings;
        // The box of the first error, which takes the focus; each line names the box by its label's text.
        QString errorBox;
        const auto error = [&](const char* box, int textId, int findingId = 0) {
            errors += HeaderLine(textId, findingId);
            if (errorBox.isEmpty())
                errorBox = QLatin1String(box);
        };
        {
            const Hourglass hourglass;
            const quint8 status = match.Status();
            if (status >= 9) {
                if (MinutesBetween(match.Anfang(), match.Ende()) <= 0)
                    error("mskZeit(1)", 10613);
                if (match.Zuschauer() == 0)
                    warnings += HeaderLine(10614);
            }
            if (status != 0) {
                const bool invalid =
                    match.Schiedsrichter() == 0 || OfficialList().GetIndex(match.Schiedsrichter()) == -1;
                if (invalid && (!sw.withoutSrCheck || Vb::Trim(match.SchiedsrichterName()).isEmpty()))
                    error("cboSR", 2511, 10617);
            }
            if (Vb::Trim(match.PunktrichterName()).isEmpty())
                error("txtPunktrichter", 2513, 10616);
            // The scorer's telephone, kept in the field of the second goal judge; its box carries this label.
            if (Vb::Trim(match.Torrichter2Name()).isEmpty())
                error("txtTorrichter2", 2616, 10616);
        }
        const QString tabName = LoadResString(1082);
        const QString header = tabName + QLatin1Char(':');
        if (!errors.isEmpty()) {
            Message msg = ErrorMessage(tabName, header + CrLf() + errors, TabGeneral);
            msg.focus = errorBox;
            return msg;
        }
        Message msg;
        if (warnings.isEmpty())
            return msg;
        msg.focus = QStringLiteral("mskZuschauerzahl");
        msg.textId = 10657;
        msg.text = FillForm(10657, tabName, header + CrLf() + warnings) + LoadResString(10659) + CrLf();
        msg.title = LoadResString(10658).replace(QStringLiteral("{0}"), tabName);
        msg.buttons = vbYesNo | vbQuestion;
        msg.tab = TabGeneral;
        return msg;
    });
}

Message CheckPlayers(cMatch& match, const Switches& sw) {
    return Trapped("CheckPlayers", {2510}, TabGeneral, [&] {
        Category number = SubCategory(2510, 10606);
        Category line = SubCategory(2510, 10607);
        Category position = SubCategory(2510, 10609);
        Category linePosition = SubCategory(2510, 10608);
        Category notPlaying = SubCategory(2510, 10615);
        Category missing = SubCategory(2510, 10616);
        const QList<const Category*> all{&number, &line, &position, &linePosition, &notPlaying, &missing};
        bool homeFound = false;
        {
            const Hourglass hourglass;
            const quint8 status = match.Status();
            qint32 category = 0;
            Vellacor_lib::GetClassCategory(category);
            const int keyRole = category == 1 ? 2617 : category == 2 ? 2621 : 0;
            for (const qint32 team : {-1, 0}) {
                const bool home = team != 0;
                if (!home)
                    homeFound = LinesLength(all) > 0;
                Designated designated;
                const auto entry = [&](qint32 nr, const QString& appendix) {
                    return GetPlayerErrorMsgEntry(match, team, QString::number(nr), QString(), false,
                                                  appendix);
                };
                // A role filled by a player key; an empty one is reported from the given status on.
                const auto role = [&](qint32 nr, int roleId, bool reportEmpty) {
                    const QString name = LoadResString(roleId);
                    if (nr > 0)
                        designated.Name(nr, name);
                    else if (reportEmpty)
                        missing.lines += entry(nr, name);
                };
                if (match.TypNr() != 12) {
                    role(SideOf(match, home).captain, 2606, status != 0);
                    role(SideOf(match, home).assistent1, 2607, status != 0);
                    if (!sw.withoutAssists2Check)
                        role(SideOf(match, home).assistent2, 2608, status != 0);
                }
                if (keyRole != 0)
                    role(SideOf(match, home).keyplayer, keyRole, status >= 12);
                const auto side = SideOf(match, home).players;
                for (const auto& p : side->NewEnum()) {
                    if (!p->Spielt())
                        continue;
                    if (p->SpielerNr() == 0)
                        number.lines += entry(p->LizenzNr(), QString());
                    if (p->Position() == 0)
                        position.lines += entry(p->LizenzNr(), QString());
                    designated.Played(p->LizenzNr());
                    if (!sw.withLinePositionCheck)
                        continue;
                    if (p->Linie() == 0)
                        line.lines += entry(p->LizenzNr(), QString());
                    if ((p->Position() != 1 && p->PositionLinie() == 0) ||
                        (p->Position() == 1 && p->PositionLinie() != 0))
                        linePosition.lines +=
                            entry(p->LizenzNr(), Vellacor_lib::PositionList.Item(p->Position()) +
                                                     QStringLiteral(": ") +
                                                     Vellacor_lib::LinePositionList.Item(p->PositionLinie()));
                }
                for (const auto& [nr, roleName] : designated.Left())
                    notPlaying.lines += entry(nr, roleName);
            }
        }
        // The line-up button of the team named first.
        return OnTeamControl(Report(2510, all, TabGeneral), "cmdHeimteam", "cmdGastteam", homeFound);
    });
}

} // namespace Validation
