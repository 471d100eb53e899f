#pragma once
// The exchange module's hand-over of a line-up to the rule module: the player list in which the rules look
// players up and the team counter of the quotas.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class cPlayerCounter;
class cPlayers;

namespace Transfer_lib {

// The list becomes the rule module's player list; every player to be checked must stand in it.
void SetPlayers(const std::shared_ptr<cPlayers>& players);
// The counter becomes the rule module's team counter, as it is (not reset).
void SetPlayerCounter(const std::shared_ptr<cPlayerCounter>& counter);
// Builds the upload page of the open match's report (an interim result up to status 8, a final one above)
// and opens it in the browser; True when the page was written and opened. False without a game, and when the
// browser could not be started or ended at once with an error: a message then names the page's address, so
// that the scorer can open it by hand, and the log says why. A browser command that fails after the start's
// check (a launcher whose browser refuses seconds later) is told in the same way when it ends, and then
// whenNotOpened runs: the send that counted as done is not.
bool SendMatchData(const std::function<void()>& whenNotOpened = {});

// A repair of page templates from older installations: the text searched (letter case counts), its
// replacement ("{URL}" stands for the update address), and whether only its first occurrence is replaced.
struct TemplateRepair {
    bool firstOnly = false;
    QString from;
    QString to;
};
// The repairs applied to "transfer.rtt" before each send, read from the program's resources at first use.
QList<TemplateRepair>& TemplateRepairs();
// The version field of the page: version, administrator stamp, system, language, club, game-time settings and
// the log's tail, each followed by "$".
QString VersionField();

} // namespace Transfer_lib
