/*
 * Implements the player of the open match: it builds display and sort texts from his jersey
 * number, names and mark, and writes him to the database. Update inserts his line-up row into
 * tbSpiel_Spieler when he plays and his absence row into tbSpiel_Spieler_Absenz when he has a
 * mark. It adds the Land and AuslandTyp columns only when the foreigner-type table exists.
 * UpdateTeam follows the change state: it rewrites his tbSpieler row and replaces his
 * tbTeam_Spieler entry, or removes them. Every failure goes through ShowSaveMessage, which stays
 * silent inside a transaction.
 */
#include "model/cPlayer.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "events/cNotes.h"
#include "events/cPlayerMark.h"
#include "model/cBasicPlayer.h"
#include "rules/cContracts.h"
#include "rules/cPlayercards.h"
#include "rules/cSperren.h"

// The lists and the mark start as freshly made objects, so the getters return null only after a
// setter stores null.
cPlayer::cPlayer()
    : m_sperre(std::make_shared<cSperren>()), m_contracts(std::make_shared<cContracts>()),
      m_notes(std::make_shared<cNotes>()), m_playercard(std::make_shared<cPlayercards>()),
      m_merkmal(std::make_shared<cPlayerMark>()) {}

cPlayer::~cPlayer() = default;

void cPlayer::setAusland(qint16 v) {
    // The test uses the raw value before -1 is mapped. With 1 stored, writing -1 still marks the
    // player changed, because -1 differs from 1.
    if (v != m_ausland) {
        m_ausland = v == -1 ? 1 : v;
        m_changed = StateChanged;
    }
}

void cPlayer::setLand(qint16 v) {
    if (v != m_land) {
        m_land = v == -1 ? 1 : v;
        m_changed = StateChanged;
    }
}

qint16 cPlayer::MerkmalNr() const {
    // A setter can store a null mark, and that case gives 0.
    return m_merkmal ? m_merkmal->Nr() : 0;
}

QString cPlayer::NrNameVorname() const {
    return QString::number(m_spielerNr) + QStringLiteral(" - ") + m_name + QLatin1Char(' ') + m_vorname;
}

QString cPlayer::NameVornameNr() const {
    return m_name + QLatin1Char(' ') + m_vorname + QStringLiteral(" (") + QString::number(m_spielerNr) +
           QLatin1Char(')');
}

QString cPlayer::NameVornameNrMerkmal() const {
    QString s = m_name + QLatin1Char(' ') + m_vorname + QStringLiteral(" (") + QString::number(m_spielerNr);
    // Kuerzel is read only when MerkmalNr is above 0, which also means m_merkmal is not null; e.g.
    // "Muster Hans (7, V)".
    if (MerkmalNr() > 0)
        s += QStringLiteral(", ") + m_merkmal->Kuerzel();
    return s + QLatin1Char(')');
}

QString cPlayer::NrMerkmal() const {
    QString s = QString::number(m_spielerNr);
    if (MerkmalNr() > 0)
        s += QStringLiteral(" (") + m_merkmal->Kuerzel() + QLatin1Char(')');
    return s;
}

bool cPlayer::ShowNote() const {
    // A suspension hides the note: with one note and one suspension the result is false. A null
    // list counts as empty.
    return m_notes && m_notes->Count() > 0 && !(m_sperre && m_sperre->Count() > 0);
}

std::shared_ptr<cBasicPlayer> cPlayer::ToBasicPlayer() const {
    // The basic player gets the sort value without line position.
    return std::make_shared<cBasicPlayer>(m_nr, m_spielerNr, m_bezeichnung, GetPlayerNrSortValue(false));
}

QString cPlayer::GetPlayerNrSortValue(bool withLinePosition) const {
    const QString nr = Vellacor_lib::PadLeftZeros(m_spielerNr, 3);
    if (withLinePosition)
        return QString::number(m_linie) + QString::number(m_position) + QString::number(m_positionLinie) + nr;
    // The card type is "2" when the player-card list is null; otherwise the list picks the type
    // for the card SkRef.
    const QString typ =
        m_playercard ? m_playercard->GetActualPlayercardTyp(true, m_skRef) : QStringLiteral("2");
    // Ten spaces are appended before left(10), so "Muster" becomes "Muster" plus four spaces and a
    // longer surname is cut to ten characters.
    return nr + typ + QString::number(m_jahrgang) + (m_name + QString(10, QLatin1Char(' '))).left(10);
}

namespace {
QString num(qint64 n) {
    return QString::number(n);
}
// The foreigner status is a code, not a flag: any non-zero code is written as status 1.
QString auslandCode(qint16 ausland) {
    return ausland != 0 ? QStringLiteral("1") : QStringLiteral("0");
}
QString quoted(const QString& s) {
    return QLatin1Char('\'') + Vellacor_lib::SQLStr(s) + QLatin1Char('\'');
}
} // namespace

bool cPlayer::Update(qint16 side, qint32 match) {
    try {
        // This is read once, so both inserts use the same column set.
        const bool foreignTypes = Vellacor_lib::HasForeignerTypeTable();
        if (m_spielt) {
            // The order of the values must match the column list built below; the Land and
            // AuslandTyp values sit exactly where " Land, AuslandTyp, " is inserted.
            QStringList values{num(match),
                               num(m_lizenzNr),
                               num(side),
                               num(m_team),
                               num(m_linie),
                               num(m_spielerNr),
                               Vellacor_lib::SQLBool(m_partner),
                               auslandCode(m_ausland)};
            if (foreignTypes)
                values << num(m_land) << num(m_auslandTyp);
            values << num(m_position) << num(m_positionLinie) << num(m_skStatus) << quoted(m_skDesc)
                   << num(m_skRef);
            const QString sql =
                QStringLiteral("INSERT INTO tbSpiel_Spieler( Spiel, Spieler, Team, TeamNr, Linie, "
                               "SpielerNr, Partner, Ausland,") +
                (foreignTypes ? QStringLiteral(" Land, AuslandTyp, ") : QString()) +
                QStringLiteral(" Position, PositionLinie, SkStatus, SkData, SkRef ) VALUES (") +
                values.join(QLatin1Char(',')) + QStringLiteral(");");
            // A failed line-up row returns at once, and the absence row is then not tried.
            if (!DB().ExeSQL(sql)) {
                ShowSaveMessage();
                return false;
            }
        }
        // A player can get both rows. With neither Spielt nor a mark, nothing is written and true
        // is returned.
        if (MerkmalNr() > 0) {
            QStringList values{num(match),
                               num(m_lizenzNr),
                               num(side),
                               num(m_team),
                               num(m_spielerNr),
                               Vellacor_lib::SQLBool(m_partner),
                               auslandCode(m_ausland)};
            if (foreignTypes)
                values << num(m_land) << num(m_auslandTyp);
            values << num(MerkmalNr());
            const QString sql =
                QStringLiteral("INSERT INTO tbSpiel_Spieler_Absenz( Spiel, Spieler, Team, TeamNr, "
                               "SpielerNr, Partner, Ausland,") +
                (foreignTypes ? QStringLiteral(" Land, AuslandTyp, ") : QString()) +
                QStringLiteral(" Merkmal ) VALUES (") + values.join(QLatin1Char(',')) + QStringLiteral(");");
            if (!DB().ExeSQL(sql)) {
                ShowSaveMessage();
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayer: Update"), e);
        ShowSaveMessage();
        return false;
    }
}

void cPlayer::UpdateTeam() {
    try {
        // The roster entry is found by licence number and team, so both branches remove the same
        // entry.
        const QString rosterRow = QStringLiteral(" WHERE Spieler = ") + num(m_lizenzNr) +
                                  QStringLiteral(" AND Team = ") + num(m_team) + QLatin1Char(';');
        // Any state other than changed or deleted writes nothing.
        if (m_changed == StateChanged) {
            const QString update = QStringLiteral("UPDATE tbSpieler SET  LizenzNr = ") + num(m_lizenzNr) +
                                   QStringLiteral(", Name = ") + quoted(m_name) +
                                   QStringLiteral(", Vorname = ") + quoted(m_vorname) +
                                   QStringLiteral(", Ausland = ") + auslandCode(m_ausland) +
                                   (Vellacor_lib::HasForeignerTypeTable()
                                        ? QStringLiteral(", Land = ") + num(m_land) +
                                              QStringLiteral(", AuslandTyp = ") + num(m_auslandTyp)
                                        : QString()) +
                                   QStringLiteral(", Position = ") + num(m_position) +
                                   QStringLiteral(", Neu = -1 , PositionLinie = ") + num(m_positionLinie) +
                                   QStringLiteral(" WHERE Nr = ") + num(m_nr) + QLatin1Char(';');
            if (!DB().ExeSQL(update)) {
                ShowSaveMessage();
                return;
            }
            // The roster entry is replaced by a delete and an insert, so a new jersey number or
            // partner flag ends up in one fresh row.
            DB().ExeSQL(QStringLiteral("DELETE FROM tbTeam_Spieler") + rosterRow);
            const QString insert =
                QStringLiteral("INSERT INTO tbTeam_Spieler ( Team, Spieler, SpielerNr, Partner ) "
                               "VALUES ( ") +
                num(m_team) + QLatin1Char(',') + num(m_lizenzNr) + QLatin1Char(',') + num(m_spielerNr) +
                QLatin1Char(',') + Vellacor_lib::SQLBool(m_partner) + QStringLiteral(");");
            // Only a successful insert clears the state. After a failed update or insert the
            // player stays changed, so a later call writes him again.
            if (DB().ExeSQL(insert))
                m_changed = StateUnchanged;
            else
                ShowSaveMessage();
        } else if (m_changed == StateDeleted) {
            bool neu = false;
            {
                ScopedRecordset rs(QStringLiteral("SELECT Neu FROM tbSpieler WHERE Nr = ") + num(m_nr));
                if (!rs.Eof()) {
                    const QVariant v = rs.GetField(QStringLiteral("Neu"));
                    // A Null Neu counts as not new.
                    neu = !v.isNull() && v.toLongLong() != 0;
                }
            }
            // The master row goes only when the licence number starts with 999 and Neu is
            // non-zero. With 9990012 and Neu -1 the row is removed; 1234567 keeps its tbSpieler
            // row and loses only its roster entry.
            if (num(m_lizenzNr).startsWith(QLatin1String("999")) && neu)
                DB().ExeSQL(QStringLiteral("DELETE FROM tbSpieler WHERE Nr = ") + num(m_nr) +
                            QLatin1Char(';'));
            DB().ExeSQL(QStringLiteral("DELETE FROM tbTeam_Spieler") + rosterRow);
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayer: UpdateTeam"), e);
        ShowSaveMessage();
    }
}

void cPlayer::ShowSaveMessage() const {
    // Inside a transaction (the save of a whole side or match) whoever ends it reports the failure, once.
    if (!DB().InTransaction())
        MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
}
