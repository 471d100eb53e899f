#pragma once
// What the player, goal and penalty lists of the game report share: one row of fields in the detail section
// in the report's condensed font, the side given by the club part, clearing a row before it is filled,
// dash rows, the "00 : 00" time and the jersey-number cell, and the handlers' error trap.
#include "reports/engine/ActiveReport.h"

#include <QString>
#include <QStringList>
#include <functional>

class cPlayer;
class cPlayers;

class GameReportList : public ActiveReport {
public:
    // The side the list prints: the home side when true. The club part sets it before the list starts.
    bool Home = true;

    // The "00 : 00" form of an mmss number: at least four digits, " : " before the last two
    // (905 → "09 : 05", 10512 → "105 : 12").
    static QString TimeText(qint32 mmss);
    // The same for the text of an mmss number; a text that is not a number gives an empty text.
    static QString TimeText(const QString& mmss);
    // The first player of the list with the licence number; null for a licence number of 0 or below or when
    // none has it.
    static const cPlayer* PlayerByLicence(const cPlayers* players, qint32 licence);
    // The jersey-number cell of the player with the licence number; empty when no player of the list has it.
    static QString JerseyCell(const cPlayers* players, qint32 licence);
    // True once the game has ended (match status above 8): rows beyond the data become dash rows.
    static bool GameEnded();

protected:
    GameReportList(const QString& designerName, qreal rowHeight, qreal fontSize, QObject* parent);

    // A field of the row, centred unless another alignment is given.
    ReportControl* AddRowField(const QString& name, qreal left, qreal width,
                               Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter);
    // Empties every field of the row and puts its font back to upright, not struck through.
    void ClearRow();
    // Fills the fields with the texts, in the order given.
    void SetTexts(const QList<ReportControl*>& fields, const QStringList& texts);
    // Strikes the fields through, or not.
    static void SetStrike(const QList<ReportControl*>& fields, bool strike);
    // Runs the body; an error is logged as "<designer>: <procedure>" and the handler goes on after it.
    void Trap(const char* procedure, const std::function<void()>& body);

    QList<ReportControl*> m_fields;
};
