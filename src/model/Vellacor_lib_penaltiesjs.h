#pragma once
// The data of the local page of penalty codes and referee signals: the foul catalogue with the signal
// picture of each foul, written as the script "penalties.js" that defines the variable penaltyData.
#include <QList>
#include <QString>

class cFouls;

namespace Vellacor_lib {

// What the page shows of one foul of the catalogue.
struct PenaltyScriptFoul {
    QString Short;           // the code
    QString ShortOld;        // the code in the earlier catalogue (names the picture of a new code)
    QString FullDescription; // description with minutes and team-penalty mark
    quint8 TeamPenalty = 0;  // 1 = team penalty
    QString Rule;            // rule-book reference in the user's language
    QString Remark;          // remark in the user's language
};

// The fouls of the catalogue for the page, in catalogue order.
QList<PenaltyScriptFoul> LoadPenaltyScriptFouls(const cFouls& fouls);
// FullDescription of a foul: the description, then in brackets the minutes ("2'") unless the description
// names them already, and "TP" for a team penalty.
QString PenaltyFullDescription(const QString& sDescription, quint8 nMinutes, quint8 nTeamPenalty);

// The one line of "penalties.js" (without its line end) for the catalogue: titles in the current language,
// and per foul its code, description, picture (the old code with new codes, else the code, trimmed, ".jpg";
// "0.jpg" when sImagesPath has no such file), "tp" for a team penalty, rule and remark. Quotes and
// backslashes in the texts are escaped; line ends become "<br/>".
QString PenaltiesScriptText(const QList<PenaltyScriptFoul>& fouls, bool bNewCodes,
                            const QString& sImagesPath);
// Writes PenaltyScriptsPath "penalties.js" for the catalogue that applies to the open match, replacing an
// earlier file. A failure to write is logged.
void WritePenaltiesScript();

} // namespace Vellacor_lib
