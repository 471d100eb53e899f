#include "reports/rptMedienblattAbsenz.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "events/cPlayerMarks.h"
#include "model/Vellacor_lib_absent.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"

#include <algorithm>

namespace {
constexpr qreal kWidth = 7480;
constexpr qreal kCaptionWidth = 2400;
} // namespace

rptMedienblattAbsenz::rptMedienblattAbsenz() : ActiveReport(QStringLiteral("rptMedienblattAbsenz")) {
    DefaultFont = QFont(QStringLiteral("Arial"), 7);
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 400);
    lblAbsent = d->AddField(QStringLiteral("lblAbsent"), QRectF(60, 40, kCaptionWidth - 120, 340));
    lblAbsent->Font.setBold(true);
    txtPlayers = d->AddField(QStringLiteral("txtPlayers"),
                             QRectF(kCaptionWidth, 40, kWidth - kCaptionWidth - 60, 340));
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);
}

void rptMedienblattAbsenz::ActiveReport_ReportStart() {
    m_row = 0;
    m_marks.clear();
    lblAbsent->setText(QString());
    txtPlayers->setText(QString());
    const cMatch& m = CurrentMatch();
    if (OpenGame.AbsenceMode == 0) {
        txtPlayers->setText(m.Bemerkungen2());
        return;
    }
    const std::shared_ptr<cPlayers> side = IsHeim ? m.HeimSpieler() : m.GastSpieler();
    m_absent = side ? side->GetMissingOnly() : nullptr;
    if (!m_absent)
        return;
    for (const auto& p : m_absent->NewEnum()) {
        const QString mark = QString::number(p->MerkmalNr());
        if (!m_marks.contains(mark))
            m_marks.append(mark);
    }
    // As texts: "10" comes before "2".
    std::sort(m_marks.begin(), m_marks.end());
}

void rptMedienblattAbsenz::Detail_Format() {
    if (OpenGame.AbsenceMode == 0) {
        lblAbsent->setText(LoadResString(2620));
        const QString text = txtPlayers->Text();
        if (text.size() < 2)
            return;
        const QString part = Vellacor_lib::GetRemarksPart(text, IsHeim);
        txtPlayers->setText(part);
        if (!part.isEmpty())
            txtPlayers->setText(Vellacor_lib::GetParsedAbsent(part, 0, IsHeim));
        return;
    }
    if (m_row < m_marks.size()) {
        txtPlayers->setText(QString());
        lblAbsent->setText(QString());
        const qint16 mark = qint16(m_marks.at(m_row).toInt());
        const QString players = m_absent->GetPlayerListForMark(mark);
        if (!players.isEmpty()) {
            txtPlayers->setText(players);
            lblAbsent->setText(PlayerMarkList().GetName(mark));
        }
        FormatAgain();
    }
    ++m_row;
}
