// The report upload page: the page template filled with the stored match and written as "index.htm", then
// opened in the browser, whose form posts it to the federation's server.
#include "clock/GameTimeSender.h"
#include "core/BrowserCommand.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "core/cTransferLib.h"
#include "core/md5.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "exchange/Transfer_lib.h"
#include "exchange/Transfer_lib_rows.h"
#include "exchange/Transfer_lib_templates.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cStates.h"
#include "rules/Reglement_lib.h"

#include <QFile>
#include <algorithm>
#include <exception>

using namespace Vellacor_lib;

namespace Transfer_lib {

namespace {

const QString kPageTemplate = QStringLiteral("transfer.rtt");
const QString kPage = QStringLiteral("index.htm");
// Joined to the domain setting, this forms the update address used by the repairs and by the page
// marker.
const QString kUpdatePath = QStringLiteral("platform/apps/vellacor/update/updatematch.asp");
// "The browser could not be started ...", followed by the page's address.
constexpr int MsgBrowserNotStarted = 19291;

// The per-period score line of the last send with the report switch on.
QString& lastScoreLine() {
    static QString line;
    return line;
}

// Fills the tokens of a template in one pass: each token replaces its first occurrence in the template, and
// a value put in is never searched for tokens.
class TokenFiller {
public:
    explicit TokenFiller(const QString& page) : m_page(page) {}
    // Notes a token that the template lacks.
    void Fill(const QString& name, const QString& value) {
        // The search ignores case, so "$$tore$$" in the template is filled by the name "Tore".
        const QString token = QStringLiteral("$$") + name + QStringLiteral("$$");
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = m_page.indexOf(token, from, Qt::CaseInsensitive);
            if (at < 0) {
                m_complete = false;
                return;
            }
            // An occurrence inside a token filled already is no occurrence of its own.
            const bool taken = std::any_of(m_spans.cbegin(), m_spans.cend(), [&](const Span& s) {
                // This is an overlap test of two half-open ranges. For example, a span at 10 with
                // length 8 covers 10 to 17, so a match at 15 is taken and the search goes on from
                // 16.
                return at < s.at + s.length && s.at < at + token.size();
            });
            if (!taken) {
                m_spans.append({at, token.size(), value});
                return;
            }
            from = at + 1;
        }
    }
    // An empty template also counts as incomplete, so no page is opened for a missing template.
    bool Complete() const { return m_complete && !m_page.isEmpty(); }
    QString Result() const {
        QList<Span> spans = m_spans;
        // Spans were recorded in fill order, so they are sorted by position to rebuild the page
        // from left to right in one pass.
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.at < b.at; });
        QString out;
        qsizetype from = 0;
        for (const Span& s : spans) {
            out += QStringView(m_page).mid(from, s.at - from);
            out += s.value;
            from = s.at + s.length;
        }
        out += QStringView(m_page).mid(from);
        return out;
    }

private:
    struct Span {
        qsizetype at;
        qsizetype length;
        QString value;
    };
    QString m_page;
    QList<Span> m_spans;
    bool m_complete = true;
};

QString number(qint64 n) {
    return QString::number(n);
}

} // namespace

QList<TemplateRepair>& TemplateRepairs() {
    // The list is built once, at the first call, from the resource file. A file that cannot be
    // opened yields no repairs for the rest of the run.
    static QList<TemplateRepair> repairs = [] {
        QList<TemplateRepair> list;
        InitTransferResources();
        QFile f(QStringLiteral(":/transfer/repairs.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            return list;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char('\t'));
            // A line needs exactly three tab-separated parts and a non-empty search text. The
            // search text keeps its spaces, while the mode and the replacement are trimmed; a mode
            // of "first" limits the repair to the first occurrence.
            if (parts.size() == 3 && !parts[1].isEmpty())
                list.append({parts[0].trimmed() == QLatin1String("first"), parts[1], parts[2].trimmed()});
        }
        return list;
    }();
    return repairs;
}

QString VersionField() {
    const QString version = Vellacor_lib::GetAppVersion();
    QString stamp;
    // The stamp is filled only in admin mode. Otherwise it stays empty but still takes its place,
    // so the field always holds seven values, each followed by "$".
    if (Vellacor_lib::AdminMode)
        stamp = md5::md5(version + AdminSwitch);
    const QString gameTime = QStringLiteral("GT=%1,GT_REC=%2,GT_MODE=%3,GT_TRANSFER=%4,GT_AUTOTRANSFER=%5,"
                                            "GT_PERLEAGUE=%6")
                                 .arg(GameTimeEnabled ? 1 : 0)
                                 .arg(GameTimeInputType)
                                 .arg(OpenGame.TimeMode)
                                 .arg(GameTimeTransfer)
                                 .arg(CurrentAutoTransfer())
                                 .arg(ActivateGameTimePerLeague ? 1 : 0);
    const QStringList fields = {
        version,          stamp,    QStringLiteral("Linux ") + OSVersion, SetSprachCD(),
        number(ClubCode), gameTime, LogFile().LogRead(750).toString()};
    return fields.join(QLatin1Char('$')) + QLatin1Char('$');
}

bool SendMatchData(const std::function<void()>& whenNotOpened) {
    const cMatch& m = CurrentMatch();
    if (m.Nr() == 0) {
        MsgBox(LoadResString(2705), vbExclamation);
        return false;
    }
    // command is declared outside the try, so the catch can log the browser command when the
    // failure comes after it was built.
    QString command;
    try {
        cTransferLib files;
        QString page = files.ReadFile(kPageTemplate);
        const QString updateAddress = VellacorDomain + kUpdatePath;

        // Repairs of templates from older installations, written back once.
        const QString read = page;
        for (const TemplateRepair& r : TemplateRepairs()) {
            // {URL} is filled on each send from the current domain, so the stored repair text does
            // not depend on the domain.
            const QString to = QString(r.to).replace(QStringLiteral("{URL}"), updateAddress);
            if (r.firstOnly) {
                const qsizetype at = page.indexOf(r.from);
                if (at >= 0)
                    page.replace(at, r.from.size(), to);
            } else {
                page.replace(r.from, to);
            }
        }
        if (page != read)
            files.WriteFile(kPageTemplate, page.endsWith(QStringLiteral("\r\n")) ? page.chopped(2) : page);

        // The update address, in the page only.
        const QString urlMark = QStringLiteral("[--UPDATE_URL--]");
        // Only the first marker is replaced, and HTML-escaped, in the page text. The template
        // already written back keeps the marker.
        const qsizetype urlAt = page.indexOf(urlMark);
        if (urlAt >= 0)
            page.replace(urlAt, urlMark.size(), HtmlEscape(updateAddress));

        // The goal-count line gets a twin for the revoked goals.
        QString countLine = GetTemplateLine(page, QStringLiteral("txtAnzTore"));
        if (countLine.endsWith(QLatin1Char('\r')))
            countLine.chop(1);
        if (!countLine.isEmpty())
            page.replace(countLine, countLine + QStringLiteral("\r\n") +
                                        QString(countLine).replace(QStringLiteral("txtAnzTore"),
                                                                   QStringLiteral("txtAnzToreAberkannt")));

        // report is false only when game time is enabled and only game time is to be transferred.
        // The report tokens then receive "-" or empty text.
        const bool report = GameTimeEnabled ? !OnlyGameTimeTransfer : true;
        // A status above 8 counts as ended and selects the final remark; a status of 8 or below
        // selects the interim remark.
        const bool ended = m.Status() > 8;
        QString remark = LoadResString(ended ? 5013 : 5012);

        // Rule violations: sent, or withheld with a note.
        bool sendViolations = false;
        bool ruleSides =
            report && (Vellacor_lib::IsRuleCheckTeam(false) || Vellacor_lib::IsRuleCheckTeam(true));
        // Violations are withheld for a match of another season, for a start on a later day, or
        // when player permissions are not reliable. The first and the last of these cases also
        // call for a notice.
        if (ruleSides) {
            bool send = true;
            bool notice = false;
            if (m.Saison() != Reglement_lib::GetCurrentSeason()) {
                send = false;
                notice = true;
            }
            if (send && m.Anfang().date() > Now().date())
                send = false;
            if (send && !Vellacor_lib::PlayerPermissionsReliable) {
                send = false;
                notice = true;
            }
            // In admin mode, with a status from 9 to 12 and more than 6 hours (6 * 3600 s) after
            // the start, the question for slot 0 is asked once and its answer is reused on later
            // sends. Cancel aborts the whole send.
            if (send && Vellacor_lib::AdminMode && m.Status() >= 9 && m.Status() <= 12 &&
                Now() > m.Anfang().addSecs(6 * 3600)) {
                if (Vellacor_lib::IsAnswerMissing(0)) {
                    const int answer = MsgBox(
                        LoadResString(10581).replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n")),
                        vbYesNoCancel | vbExclamation | vbDefaultButton2, LoadResString(10582));
                    if (answer == vbCancel)
                        return false;
                    send = answer == vbYes;
                    Vellacor_lib::AddAnswer(0, answer);
                } else {
                    send = Vellacor_lib::GetAnswer(0) == vbYes;
                }
            }
            // The notice is shown once: storing 0 under slot 0 keeps it from showing on later
            // sends.
            if (!send && notice && Vellacor_lib::IsAnswerMissing(0)) {
                MsgBox(LoadResString(10583), vbExclamation, LoadResString(10582));
                Vellacor_lib::AddAnswer(0, 0);
            }
            sendViolations = send;
            if (!send)
                remark += QStringLiteral("<br><br><strong>") + HtmlEscape(LoadResString(10583)) +
                          QStringLiteral("</strong>");
        }

        const QString dash = QStringLiteral("-");
        const auto plain = [](const QString& value) { return HtmlEscape(value); };
        // A token that the template lacks makes the page incomplete, and an incomplete page is
        // written but not opened.
        TokenFiller page2(page);
        page2.Fill(QStringLiteral("txtSpielnummer"), plain(number(m.Nr())));
        page2.Fill(QStringLiteral("Spielnummer"), plain(m.Leitzahl()));
        page2.Fill(QStringLiteral("Heimteam"), plain(m.HeimName()));
        page2.Fill(QStringLiteral("Gastteam"), plain(m.GastName()));
        const auto goals = [&](bool withRevoked) {
            return qint64(m.HeimTore()->Count(withRevoked)) + m.GastTore()->Count(withRevoked);
        };
        page2.Fill(QStringLiteral("txtAnzTore"), report ? number(goals(false)) : dash);
        // The revoked count is all goals minus the counted ones; for example, 7 with revoked goals
        // and 5 without gives 2.
        page2.Fill(QStringLiteral("txtAnzToreAberkannt"), report ? number(goals(true) - goals(false)) : dash);
        page2.Fill(QStringLiteral("txtSOGHeim"), report ? plain(GetSoGText(true)) : dash);
        page2.Fill(QStringLiteral("txtSOGGast"), report ? plain(GetSoGText(false)) : dash);
        page2.Fill(QStringLiteral("txtPenShotHeim"), report ? plain(GetPenaltyShotText(true)) : dash);
        page2.Fill(QStringLiteral("txtPenShotGast"), report ? plain(GetPenaltyShotText(false)) : dash);
        page2.Fill(QStringLiteral("txtProtestHeim"), report ? plain(GetProtestText(true)) : dash);
        page2.Fill(QStringLiteral("txtProtestGast"), report ? plain(GetProtestText(false)) : dash);
        page2.Fill(QStringLiteral("txtAnzStrafen"),
                   report ? number(qint64(m.HeimStrafen()->Count()) + m.GastStrafen()->Count()) : dash);
        page2.Fill(QStringLiteral("Bemerkung"), remark);
        QString scoreLine = lastScoreLine();
        if (report) {
            // The eligibility text goes before the home players only when violations are sent.
            page2.Fill(QStringLiteral("Spieler1"), (sendViolations ? GetEligibilityText() : QString()) +
                                                       GetPlayerText(true) + GetPlayerMarkText(true));
            page2.Fill(QStringLiteral("Spieler2"), GetPlayerText(false) + GetPlayerMarkText(false));
            page2.Fill(QStringLiteral("NeueSpieler"), GetNewPlayer());
            page2.Fill(QStringLiteral("Goalie"), GetGoalieText());
            page2.Fill(QStringLiteral("Tore"), GetGoalText(false, &scoreLine) + GetGoalText(true));
            lastScoreLine() = scoreLine;
            page2.Fill(QStringLiteral("Strafen"), GetPenaltyText());
        } else {
            // With the report off, these tokens are still filled, with empty text, so the page
            // stays complete.
            for (const char* name : {"Spieler1", "Spieler2", "NeueSpieler", "Goalie", "Tore", "Strafen"})
                page2.Fill(QLatin1String(name), QString());
        }
        page2.Fill(QStringLiteral("txtVersion"), plain(VersionField()));
        QString statusText = QStringLiteral(" (") + cStates().GetName(m.Status());
        // The overtime count follows the status name for status 7, and for status 10 when a second
        // overtime has a duration. For example, status 7 with 2 overtimes gives " (<name> - 2)".
        if (m.Status() == 7 || (m.Status() == 10 && m.DauerOvertime2() > 0))
            statusText += QStringLiteral(" - ") + number(m.Overtimes());
        statusText += QLatin1Char(')');
        if (report) {
            page2.Fill(QStringLiteral("Heimtore"), m.Status() > 0 ? number(m.MatchHeimTore()) : dash);
            // The guest field carries the guest goals, the period score line in brackets and the
            // status text. Before the match has a status, it carries "-" followed by the status
            // text.
            page2.Fill(QStringLiteral("Gasttore"),
                       plain(m.Status() > 0 ? number(m.MatchGastTore()) + QStringLiteral(" (") + scoreLine +
                                                  QStringLiteral(") ") + statusText
                                            : dash + statusText));
        } else {
            page2.Fill(QStringLiteral("Heimtore"), QString());
            page2.Fill(QStringLiteral("Gasttore"), QString());
        }
        // Game times are added only for a manual game-time transfer, and they are added even when
        // the report is off.
        const bool gameTimes = GameTimeEnabled && GameTimeTransfer == GameTimeTransferManual;
        page2.Fill(QStringLiteral("Spiel"),
                   (report ? GetMatchText() : QString()) + (gameTimes ? GetGameTimeText() : QString()));

        const bool complete = page2.Complete();
        const bool written = files.WriteFile(kPage, AnsiSafe(page2.Result()));
        if (written && complete) {
            QString url = TransferPageUrl;
            command = Vellacor_lib::GetBrowserCommand(url);
            // The page is written: the scorer can open it by hand from its address.
            const auto tell = [command, url](const QString& failure) {
                LogWrite(QStringLiteral("Transfer_lib: SendMatchData: the browser did not open the page: '") +
                         command + QStringLiteral("' ") + failure);
                MsgBox(LoadResString(MsgBrowserNotStarted) + QStringLiteral("\r\n") + url, vbExclamation);
            };
            const QString failure =
                Vellacor_lib::StartBrowserChecked(command, [tell, whenNotOpened](const QString& late) {
                    tell(late);
                    if (whenNotOpened)
                        whenNotOpened();
                });
            // An empty failure means the start check passed, and true is returned although a late
            // failure can still follow through the callback.
            if (failure.isEmpty())
                return true;
            tell(failure);
            return false;
        }
        // This point is reached after a failed write or with an incomplete page; message 5011 gets
        // the page name in place of {0}.
        MsgBox(LoadResString(5011).replace(QStringLiteral("{0}"), kPage), vbExclamation);
        return false;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Transfer_lib: SendMatchData"), e);
        // The command is logged only when the failure came after the command was built.
        if (!command.isEmpty())
            LogWrite(QStringLiteral("Transfer_lib: SendMatchData: Executing command '") + command +
                     QStringLiteral("'..."));
        MsgBox(LoadResString(20500), vbExclamation);
        return false;
    }
}

} // namespace Transfer_lib
