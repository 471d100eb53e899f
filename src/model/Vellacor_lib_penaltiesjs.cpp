/*
 * Turns the foul catalogue into the one-line script penalties.js. WritePenaltiesScript copies each
 * foul of a cFouls into a PenaltyScriptFoul through LoadPenaltyScriptFouls, then has
 * PenaltiesScriptText build the penaltyData object literal and writes it out. Quoted escapes each
 * value, Member forms each key-value pair, and PictureName picks each foul's picture by checking
 * whether the file exists.
 */
#include "model/Vellacor_lib_penaltiesjs.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "events/cFouls.h"
#include "model/Vellacor_lib_rules.h"
#include "model/Vellacor_lib_text.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Vellacor_lib {

namespace {

// A value between double quotes, with its quotes and backslashes escaped, so that the script stays valid.
QString Quoted(const QString& value) {
    QString s = value;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString Member(const QString& key, const QString& value) {
    return Quoted(key) + QStringLiteral(": ") + Quoted(value);
}

QString PictureName(const PenaltyScriptFoul& foul, bool bNewCodes, const QString& sImagesPath) {
    // With new codes the picture is named after the old code, and the code is trimmed first, so "
    // 101 " looks for 101.jpg.
    const QString name = TrimBlanks(bNewCodes ? foul.ShortOld : foul.Short) + QStringLiteral(".jpg");
    return QFileInfo(PathJoin({sImagesPath, name})).isFile() ? name : QStringLiteral("0.jpg");
}

} // namespace

QList<PenaltyScriptFoul> LoadPenaltyScriptFouls(const cFouls& fouls) {
    QList<PenaltyScriptFoul> out;
    for (const auto& foul : fouls.NewEnum())
        out.append(PenaltyScriptFoul{foul->Short(), foul->ShortOld(), foul->FullDescription(),
                                     foul->TeamPenalty(), foul->Rule(), foul->Remark()});
    return out;
}

QString PenaltyFullDescription(const QString& sDescription, quint8 nMinutes, quint8 nTeamPenalty) {
    // A temporary cFoul is filled only to reuse its FullDescription formatting.
    cFoul foul;
    foul.setDescription(sDescription);
    foul.setMinutes(nMinutes);
    foul.setTeamPenalty(nTeamPenalty);
    return foul.FullDescription();
}

QString PenaltiesScriptText(const QList<PenaltyScriptFoul>& fouls, bool bNewCodes,
                            const QString& sImagesPath) {
    QString text = QStringLiteral("var penaltyData = {");
    text += Member(QStringLiteral("title"), LoadResString(1103)) + QStringLiteral(", ");
    text += Member(QStringLiteral("ruleTitle"), LoadResString(10632)) + QStringLiteral(", ");
    text += Member(QStringLiteral("remarkTitle"), LoadResString(10633)) + QStringLiteral(", ");
    text += Quoted(QStringLiteral("penalties")) + QStringLiteral(": [");
    for (qsizetype i = 0; i < fouls.size(); ++i) {
        const PenaltyScriptFoul& foul = fouls.at(i);
        const QStringList members{
            Member(QStringLiteral("short"), foul.Short),
            Member(QStringLiteral("fullDescription"), foul.FullDescription),
            Member(QStringLiteral("image"), PictureName(foul, bNewCodes, sImagesPath)),
            Member(QStringLiteral("class"), foul.TeamPenalty == 1 ? QStringLiteral("tp") : QString()),
            Member(QStringLiteral("rule"), foul.Rule),
            Member(QStringLiteral("remark"), foul.Remark),
        };
        text += QStringLiteral("{ ") + members.join(QStringLiteral(", ")) + QStringLiteral(" }");
        // A comma goes only between objects, none after the last, so an empty list gives
        // "penalties": [].
        if (i + 1 < fouls.size())
            text += QLatin1Char(',');
    }
    text += QStringLiteral("]};");
    // Each CR and each LF is replaced on its own, in titles and foul texts alike, so a CRLF pair
    // becomes two "<br/>" and the script stays on one line.
    static const QRegularExpression lineEnd(QStringLiteral("[\\r\\n]"));
    return text.replace(lineEnd, QStringLiteral("<br/>"));
}

void WritePenaltiesScript() {
    const bool newCodes = UseNewFoulCodes();
    const cFouls fouls;
    WriteToFile(PathJoin({PenaltyScriptsPath, QStringLiteral("penalties.js")}),
                PenaltiesScriptText(LoadPenaltyScriptFouls(fouls), newCodes, PenaltyImagesPath));
}

} // namespace Vellacor_lib
