// The validation's gate and order, the message form, the error line about a player, the display time and the
// rule alert.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/DisplayedNames.h"
#include "ui/main/Sides.h"
#include "ui/main/Validation.h"
#include "ui/main/ValidationSupport.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QVariant>

namespace Validation {

using namespace Detail;

bool Message::isQuestion() const {
    // The low three bits hold the button set, so vbYesNo | vbQuestion still counts as a question.
    return (buttons & 0x7) == vbYesNo;
}

bool Present(const Message& msg, const SelectTab& selectTab, const FocusControl& focus) {
    // A check with nothing to show passes without a box, and the tab does not change.
    if (!msg.shows())
        return msg.passed;
    if (msg.tab != NoTab && selectTab)
        selectTab(msg.tab);
    bool passed = msg.passed;
    if (msg.isQuestion()) {
        // The selected tab paints behind the question; a click meanwhile would start a second check.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        passed = MsgBox(msg.text, msg.buttons, msg.title) == vbYes;
    } else {
        // With an OK button the click does not matter: the check's own result stands.
        MsgBox(msg.text, msg.buttons, msg.title);
    }
    // The focus moves only on failure, so a passing information box leaves the focus where it was.
    if (!passed && focus && !msg.focus.isEmpty())
        focus(msg.focus);
    return passed;
}

bool CheckDatas(bool bClosing, cMatch& match, const Switches& sw, const SelectTab& selectTab,
                const FocusControl& focus) {
    bool result = true;
    try {
        // A status above 12 or VirtualMode skips every check, and the run passes.
        if (match.Status() > 12 || VirtualMode)
            return result;
        // When closing without verifyData, the scorer is asked first, and No closes without any
        // check. With verifyData the checks always run.
        if (bClosing) {
            if (!sw.verifyData &&
                MsgBox(LoadResString(10593), vbYesNo | vbQuestion, LoadResString(10592)) == vbNo)
                return result;
        } else if (!sw.verifyData) {
            return result;
        }
        using Check = Message (*)(cMatch&, const Switches&);
        // This is the fixed order. A failed check, or a question answered No, ends the run, and
        // the later checks do not run.
        for (const Check check : {&CheckGeneralData, &CheckPlayers, &CheckGoalieSwitchs, &CheckPenalties,
                                  &CheckScorerAssistsAndPlusMinus, &CheckSog, &CheckPenaltyShots,
                                  &CheckStatus, &CheckOvertimes}) {
            result = Present(check(match, sw), selectTab, focus);
            if (!result)
                break;
        }
    } catch (const std::exception& e) {
        // A run that broke off has not shown the sheet to be complete.
        LogWrite(QStringLiteral("frmMain: CheckDatas"), e);
        result = false;
    }
    return result;
}

QString GetPlayerErrorMsgEntry(const cMatch& match, qint32 nTeamType, const QString& sLicenceNr,
                               const QString& sTime, bool bFromOtherTeam, const QString& sAppendix) {
    // The team's name is always that of nTeamType, even for a player of the other team.
    QString name = Displayed::TeamName(match, SideOf(nTeamType != 0));
    // A player of the other team is looked up on the opposite side. Example: nTeamType -1 with
    // bFromOtherTeam gives the guest side.
    const bool homeSide = nTeamType == (bFromOtherTeam ? 0 : -1);
    QVariant licence(sLicenceNr);
    const qint32 nLicence = Vellacor_lib::ValOrZero(licence);
    const auto side = SideOf(match, homeSide).players;
    // When the side has no players, or no description for the licence, the team's roster is asked
    // next.
    QString player = side ? Displayed::Name(side->GetDescription(nLicence)) : QString();
    if (player.isEmpty()) {
        const auto roster = TeamOf(homeSide).Spieler();
        if (roster)
            player = Displayed::Name(roster->GetDescription(nLicence));
    }
    if (bFromOtherTeam)
        player +=
            QStringLiteral(" (") + Displayed::TeamName(match, SideOf(nTeamType != -1)) + QStringLiteral(")");
    if (!sTime.isEmpty())
        name += QStringLiteral(" (") + Vellacor_lib::FormatGameTime(sTime) + QStringLiteral(")");
    if (!sAppendix.isEmpty())
        player += QStringLiteral(" (") + sAppendix + QStringLiteral(")");
    // Example: "- Home (12:30): Name (Guest) (Goalie)" followed by CR LF. Without a player text,
    // the colon is dropped.
    return QStringLiteral("- ") + name + (player.isEmpty() ? QString() : QStringLiteral(": ")) + player +
           CrLf();
}

QString GetDisplayTime(const QString& sTime, qint32 timeEntryMode, bool bZeroAtEnd) {
    const QString time = Vellacor_lib::FormatGameTime(sTime);
    // Only mode 2 turns the time into a countdown. Any other mode gives mm:ss.
    return timeEntryMode == 2 ? Vellacor_lib::AbsoluteToCountdownTime(time, bZeroAtEnd) : time;
}

Message RuleAlert(const cMatch& match, const cPlayers* moAllTeamPlayers, bool mfTeam) {
    // This form of Trapped turns an error into an empty message, so no alert is shown.
    return Trapped("AlertRuleEntries", [&] {
        Message msg;
        if (!moAllTeamPlayers)
            return msg;
        QString lines;
        for (const auto& p : moAllTeamPlayers->NewEnum())
            if (p->Spielt() && (p->SkStatus() > 0 || p->ShowNote()))
                lines += GetPlayerErrorMsgEntry(match, mfTeam ? -1 : 0, QString::number(p->Nr()), QString(),
                                                false, QString());
        if (lines.isEmpty())
            return msg;
        msg.textId = 5132;
        msg.text = LoadResString(5132) + CrLf() + CrLf() + lines;
        msg.buttons = vbOKOnly | vbCritical;
        return msg;
    });
}

namespace Detail {

Category SubCategory(int firstId, int secondId) {
    // Example: the header takes the form "first: second:", where the name of the check comes
    // first, then the finding.
    return Category{LoadResString(firstId) + QStringLiteral(": ") + LoadResString(secondId) +
                        QLatin1Char(':'),
                    QString()};
}

QString BuildBody(const QList<const Category*>& categories) {
    QString body;
    for (const Category* c : categories) {
        if (c->lines.isEmpty())
            continue;
        if (!body.isEmpty())
            body += CrLf();
        // The lines already end in CR LF, so the CrLf added before the next category leaves a
        // blank line between categories.
        body += c->header + CrLf() + c->lines;
    }
    return body;
}

QString FillForm(int textId, const QString& tabName, const QString& body) {
    QString text = LoadResString(textId);
    // {1} is filled first, so the replacements of {0} and {vbCrLf} that follow also act on the
    // body that was inserted.
    text.replace(QStringLiteral("{1}"), CrLf() + CrLf() + body + CrLf());
    text.replace(QStringLiteral("{0}"), tabName);
    text.replace(QStringLiteral("{vbCrLf}"), CrLf());
    return text;
}

Message ErrorMessage(const QString& tabName, const QString& body, int tab) {
    Message msg;
    msg.passed = false;
    msg.textId = 10588;
    msg.text = FillForm(10588, tabName, body);
    // The title is text 10586 with the name of the tab in place of {0}.
    msg.title = LoadResString(10586).replace(QStringLiteral("{0}"), tabName);
    msg.buttons = vbOKOnly | vbCritical;
    msg.tab = tab;
    return msg;
}

Message Report(int tabNameId, const QList<const Category*>& categories, int tab) {
    const QString body = BuildBody(categories);
    // When no category has lines, the check passes with nothing to show.
    return body.isEmpty() ? Message() : ErrorMessage(LoadResString(tabNameId), body, tab);
}

Message OnTeamControl(Message msg, const char* homeControl, const char* guestControl, bool homeFound) {
    // A focus is set only on a message that shows, so a passing check never moves the focus.
    if (msg.shows())
        msg.focus = QLatin1String(homeFound ? homeControl : guestControl);
    return msg;
}

qsizetype LinesLength(const QList<const Category*>& categories) {
    // This sums the lengths of the texts; a result above 0 means at least one line was collected.
    qsizetype n = 0;
    for (const Category* c : categories)
        n += c->lines.size();
    return n;
}

Message Trapped(const char* name, const std::function<Message()>& check) {
    try {
        return check();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ") + QLatin1String(name), e);
        // An error here ends in an empty message, which Present treats as passed.
        return Message();
    }
}

Message Trapped(const char* name, std::initializer_list<int> nameIds, int tab,
                const std::function<Message()>& check) {
    try {
        return check();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ") + QLatin1String(name), e);
        QStringList names;
        for (const int id : nameIds)
            names << LoadResString(id);
        // The names are joined with spaces, so the three texts of CheckScorerAssistsAndPlusMinus
        // appear side by side.
        const QString checkName = names.join(QLatin1Char(' '));
        Message msg;
        msg.passed = false;
        msg.textId = 20010;
        msg.text = LoadResString(20010)
                       .replace(QStringLiteral("{0}"), checkName)
                       .replace(QStringLiteral("{vbCrLf}"), CrLf());
        msg.title = LoadResString(10586).replace(QStringLiteral("{0}"), checkName);
        msg.buttons = vbOKOnly | vbCritical;
        msg.tab = tab;
        return msg;
    }
}

} // namespace Detail

} // namespace Validation
