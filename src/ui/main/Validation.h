#pragma once
// The validation of the game sheet that the main window's save chain runs before a game is closed and sent:
// the gate, the nine checks in their fixed order, the message form they share, the error line about one
// player, and the rule alert after a line-up. Every check is a function over the open match and a few
// switches of the main window; it returns what to show (nothing, an error box, an information box or a
// question) and the tab to select, and the window shows it. The period arithmetic reads CurrentMatch, so the
// match passed is the open match.
#include <QString>
#include <functional>

class cMatch;
class cGoal;
class cFouls;
class cStates;
class cPlayers;

namespace Validation {

// The tabs of the main window's tab strip, by their 1-based position.
enum Tab : int {
    NoTab = 0,
    TabGeneral = 1,
    TabGoals = 2,
    TabPenalties = 3,
    TabGoalies = 4,
    TabPlusMinus = 5,
    TabShotsOnGoal = 6,
    TabPenaltyShots = 7,
};

// What the checks read of the main window.
struct Switches {
    // Validate on every save, not only when closing; the report is sent after each save.
    bool verifyData = false;
    bool transfer = false;
    // Set from the class of the loaded game.
    bool withPlusMinusAndSog = false;
    bool withLinePositionCheck = false;
    bool withoutSrCheck = false;
    bool withoutAssists2Check = false;
    // 1 absolute times typed, 2 countdown times typed.
    qint32 timeEntryMode = 2;
    // The end of regular time, of the overtimes and of the game (mmss) as the window last set them.
    qint16 regularEnd = 0;
    qint16 overtimeEnd = 0;
    qint16 gameEnd = 0;
    // Computes the window's three end times anew and gives the game's end; without it the end is computed
    // here.
    std::function<qint16()> gameEndTime;
    // The window's foul catalogue and status list; without them a check reads its own.
    const cFouls* fouls = nullptr;
    const cStates* states = nullptr;
};

// What a check asks the window to show. Nothing to show: the check passed.
struct Message {
    // The check's result when the box has an OK button; a question's answer decides instead.
    bool passed = true;
    // The string-table text that the box shows (10588, 10619, 10657, 10593 …), filled in as text.
    int textId = 0;
    QString text;
    QString title;
    // Buttons and icon, as for MsgBox.
    int buttons = 0;
    // The tab that is selected before the box; NoTab for none.
    int tab = NoTab;
    // The control of that tab that the finding is about, by objectName ("mskZeit(1)" for a member of a
    // control array): it takes the focus when the check fails, so the scorer lands where to mend it.
    QString focus;

    bool shows() const { return !text.isEmpty(); }
    // A Yes/No question: Yes passes, No fails.
    bool isQuestion() const;
};

// Selects a tab of the main window's tab strip (1-based) and shows its page.
using SelectTab = std::function<void(int nTab)>;
// Gives the focus to the window's control of that name (see Message::focus).
using FocusControl = std::function<void(const QString& name)>;

// Selects the message's tab, shows its box through the MsgBox seam and gives the check's result; when the
// check fails, the message's control takes the focus. A question lets pending window events run before it
// is asked.
bool Present(const Message& msg, const SelectTab& selectTab, const FocusControl& focus = nullptr);

// The gate and the nine checks in their order; the first failing check ends the run. True means the sheet
// may be closed and sent. Errors are logged as "frmMain: CheckDatas" and fail the run.
bool CheckDatas(bool bClosing, cMatch& match, const Switches& sw, const SelectTab& selectTab,
                const FocusControl& focus = nullptr);

// The checks, in the order in which CheckDatas runs them. An error inside a check is logged as
// "frmMain: <check>" and fails it with a message that names it (text 20010).
Message CheckGeneralData(cMatch& match, const Switches& sw);
Message CheckPlayers(cMatch& match, const Switches& sw);
// Leaves both goalie-change lists sorted by time.
Message CheckGoalieSwitchs(cMatch& match, const Switches& sw);
Message CheckPenalties(cMatch& match, const Switches& sw);
Message CheckScorerAssistsAndPlusMinus(cMatch& match, const Switches& sw);
Message CheckSog(cMatch& match, const Switches& sw);
Message CheckPenaltyShots(cMatch& match, const Switches& sw);
Message CheckStatus(cMatch& match, const Switches& sw);
Message CheckOvertimes(cMatch& match, const Switches& sw);

// One error line about a player: "- ", the team's name (with the time in brackets), ": " and the player's
// Bezeichnung (with the other team's name and the appendix in brackets) when there is a player text, CR LF.
// nTeamType -1 home, 0 guest; the player is looked up by licence number in the match side, then in the
// team's roster; a licence text that is not a number counts as 0.
QString GetPlayerErrorMsgEntry(const cMatch& match, qint32 nTeamType, const QString& sLicenceNr,
                               const QString& sTime, bool bFromOtherTeam, const QString& sAppendix);
// A game time (mmss text or "mm:ss") as "mm:ss", or as the time left in its period in countdown mode (2).
QString GetDisplayTime(const QString& sTime, qint32 timeEntryMode, bool bZeroAtEnd = false);
// The mmss time of the latest valid goal of both teams; 0 when there is none.
qint16 GetLastGoalTime(const cMatch& match);
// The first player named as scorer, else first or second assist; false when none.
bool GetGoalScorers(const cGoal& oGoal, qint32& nPlayer);
// The first plus player, else the first minus player (bMinus then true); false when none.
bool GetGoalPlusMinusPlayers(const cGoal& oGoal, qint32& nPlayer, bool& bMinus);

// The warning after a line-up: the playing players of the list whom the rules flagged or who carry a note, in
// list order, under text 5132 with the critical icon. Nothing to show when there are none or no list.
Message RuleAlert(const cMatch& match, const cPlayers* moAllTeamPlayers, bool mfTeam);

} // namespace Validation
