#include "model/cPlayer.h"

#include "app/Vellacor_lib_general.h"
#include "events/cNotes.h"
#include "events/cPlayerMark.h"
#include "model/cBasicPlayer.h"
#include "rules/cContracts.h"
#include "rules/cPlayercards.h"
#include "rules/cSperren.h"

cPlayer::cPlayer()
    : m_sperre(std::make_shared<cSperren>()), m_contracts(std::make_shared<cContracts>()),
      m_notes(std::make_shared<cNotes>()), m_playercard(std::make_shared<cPlayercards>()),
      m_merkmal(std::make_shared<cPlayerMark>()) {}

cPlayer::~cPlayer() = default;

void cPlayer::setAusland(qint16 v) {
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
    return m_notes && m_notes->Count() > 0 && !(m_sperre && m_sperre->Count() > 0);
}

std::shared_ptr<cBasicPlayer> cPlayer::ToBasicPlayer() const {
    return std::make_shared<cBasicPlayer>(m_nr, m_spielerNr, m_bezeichnung, GetPlayerNrSortValue(false));
}

QString cPlayer::GetPlayerNrSortValue(bool withLinePosition) const {
    const QString nr = Vellacor_lib::PadLeftZeros(m_spielerNr, 3);
    if (withLinePosition)
        return QString::number(m_linie) + QString::number(m_position) + QString::number(m_positionLinie) + nr;
    const QString typ =
        m_playercard ? m_playercard->GetActualPlayercardTyp(true, m_skRef) : QStringLiteral("2");
    return nr + typ + QString::number(m_jahrgang) + (m_name + QString(10, QLatin1Char(' '))).left(10);
}

void cPlayer::Update(qint16 side, qint32 match) {
    Q_UNUSED(side);
    Q_UNUSED(match);
}

void cPlayer::UpdateTeam() {}

void cPlayer::ShowSaveMessage() const {}
