#include "model/Vellacor_lib_penaltiesjs.h"

#include "app/Localisation.h"
#include "app/Seams.h"
#include "app/Startup.h"
#include "app/VbHelpers.h"
#include "app/Vellacor_lib_general.h"
#include "app/cLogFile.h"
#include "db/cDB.h"
#include "model/Vellacor_lib_rules.h"
#include "model/Vellacor_lib_text.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Vellacor_lib {

namespace {

// A text of the column; Null and a missing column give "".
QString TextField(const ScopedRecordset& rs, const QString& column) {
    const QVariant v = rs.GetField(column);
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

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
    const QString name = TrimBlanks(bNewCodes ? foul.ShortOld : foul.Short) + QStringLiteral(".jpg");
    return QFileInfo(PathJoin({sImagesPath, name})).isFile() ? name : QStringLiteral("0.jpg");
}

} // namespace

QList<PenaltyScriptFoul> LoadPenaltyScriptFouls(bool bNewCodes) {
    QList<PenaltyScriptFoul> fouls;
    try {
        ScopedRecordset rs(
            bNewCodes ? QStringLiteral("SELECT * FROM tbFoul WHERE Nr >= 100 ORDER BY Val(Kurzzeichen)")
                      : QStringLiteral("SELECT * FROM tbFoul WHERE Nr < 100 ORDER BY Val(Kurzzeichen)"));
        for (; !rs.Eof(); rs.MoveNext()) {
            PenaltyScriptFoul foul;
            foul.Short = TextField(rs, QStringLiteral("Kurzzeichen"));
            foul.ShortOld = TextField(rs, QStringLiteral("Kurzzeichen_Old"));
            const QString description =
                foul.Short + QStringLiteral(" - ") + TextField(rs, QStringLiteral("Name") + LanguageSuffix);
            foul.TeamPenalty = quint8(Vb::CInt(rs.GetField(QStringLiteral("TeamPenalty"))));
            foul.FullDescription = PenaltyFullDescription(
                description, quint8(Vb::CInt(rs.GetField(QStringLiteral("Minuten")))), foul.TeamPenalty);
            foul.Rule = TextField(rs, QStringLiteral("Regel") + LanguageSuffix);
            foul.Remark = TextField(rs, QStringLiteral("Bemerkung") + LanguageSuffix);
            fouls.append(foul);
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: LoadPenaltyScriptFouls"), e);
    }
    return fouls;
}

QString PenaltyFullDescription(const QString& sDescription, quint8 nMinutes, quint8 nTeamPenalty) {
    QString minutes = QString::number(nMinutes) + QLatin1Char('\'');
    if (sDescription.contains(minutes, Qt::CaseInsensitive))
        minutes.clear();
    const QString team = nTeamPenalty == 1 ? QStringLiteral("TP") : QString();
    if (minutes.isEmpty() && team.isEmpty())
        return sDescription;
    const QString separator = (!minutes.isEmpty() && !team.isEmpty()) ? QStringLiteral(", ") : QString();
    return sDescription + QStringLiteral(" (") + minutes + separator + team + QLatin1Char(')');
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
        if (i + 1 < fouls.size())
            text += QLatin1Char(',');
    }
    text += QStringLiteral("]};");
    static const QRegularExpression lineEnd(QStringLiteral("[\\r\\n]"));
    return text.replace(lineEnd, QStringLiteral("<br/>"));
}

void WritePenaltiesScript() {
    const bool newCodes = UseNewFoulCodes();
    WriteToFile(PathJoin({PenaltyScriptsPath, QStringLiteral("penalties.js")}),
                PenaltiesScriptText(LoadPenaltyScriptFouls(newCodes), newCodes, PenaltyImagesPath));
}

} // namespace Vellacor_lib
