/*
 * Prints one team's absent players for the media sheet, as rows of a caption and a list of
 * players. With AbsenceMode 0 it prints a single row: the side's part of the match's second
 * remarks text. Otherwise collect reads the side's missing players and their distinct marks, and
 * each Detail_Format call prints one mark, stepping m_row. sizeRow fits each row to its texts
 * within its share of MaxHeight. RowCount lets a caller learn the row count before the report
 * starts.
 */
#include "reports/rptMedienblattAbsenz.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "events/cPlayerMarks.h"
#include "model/Vellacor_lib_absent.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "reports/PrintedNames.h"
#include "reports/engine/TextFit.h"

#include <algorithm>

namespace {
// The caption column runs from 60 to 2340. The players column starts at 2400 and is 7480 - 2400 -
// 60 = 5020 wide. Both texts sit 30 inside a 400-high row.
constexpr qreal kWidth = 7480;
constexpr qreal kCaptionWidth = 2400;
constexpr qreal kRowHeight = 400;
constexpr qreal kPadding = 30;
} // namespace

rptMedienblattAbsenz::rptMedienblattAbsenz() : ActiveReport(QStringLiteral("rptMedienblattAbsenz")) {
    DefaultFont = QFont(QStringLiteral("Arial"), 7);
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), kRowHeight);
    lblAbsent = d->AddField(QStringLiteral("lblAbsent"),
                            QRectF(60, kPadding, kCaptionWidth - 120, kRowHeight - 2 * kPadding));
    lblAbsent->Font.setBold(true);
    txtPlayers =
        d->AddField(QStringLiteral("txtPlayers"),
                    QRectF(kCaptionWidth, kPadding, kWidth - kCaptionWidth - 60, kRowHeight - 2 * kPadding));
    txtPlayers->ListSeparator = QStringLiteral(", ");
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);
}

// Collects before answering, so the count holds even before ActiveReport_ReportStart has run.
int rptMedienblattAbsenz::RowCount() {
    if (OpenGame.AbsenceMode != 0)
        collect();
    return rows();
}

int rptMedienblattAbsenz::rows() const {
    // The result is never below 1, so a side with no absentees still prints one empty row.
    return OpenGame.AbsenceMode == 0 ? 1 : std::max<int>(1, m_marks.size());
}

// Resetting m_row makes a second run start again at the first mark.
void rptMedienblattAbsenz::ActiveReport_ReportStart() {
    m_row = 0;
    lblAbsent->setText(QString());
    txtPlayers->setText(QString());
    // The whole remarks text goes into the box here; Detail_Format then keeps only the side's
    // part.
    if (OpenGame.AbsenceMode == 0)
        txtPlayers->setText(CurrentMatch().Bemerkungen2());
    else
        collect();
    // A row without texts keeps within its share too.
    sizeRow();
}

// Old marks and players are cleared first, so a repeated call (RowCount, then ReportStart) does
// not add marks twice. A missing side, or one with no missing players, leaves m_marks empty.
void rptMedienblattAbsenz::collect() {
    m_marks.clear();
    m_absent.reset();
    const cMatch& m = CurrentMatch();
    const std::shared_ptr<cPlayers> side = IsHeim ? m.HeimSpieler() : m.GastSpieler();
    m_absent = side ? side->GetMissingOnly() : nullptr;
    if (!m_absent)
        return;
    // Each mark number is kept once, as text, before the sort.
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
        // A text shorter than two characters is left as it is, at the row size set in ReportStart.
        if (text.size() < 2)
            return;
        const QString part = Vellacor_lib::GetRemarksPart(text, IsHeim);
        txtPlayers->setText(part);
        // Only a non-empty part is parsed; an empty one leaves the box empty.
        if (!part.isEmpty())
            txtPlayers->setText(Vellacor_lib::GetParsedAbsent(part, 0, IsHeim));
        sizeRow();
        return;
    }
    // Past the last mark nothing is set and FormatAgain is not called, but m_row still advances.
    if (m_row < m_marks.size()) {
        txtPlayers->setText(QString());
        lblAbsent->setText(QString());
        const qint16 mark = qint16(m_marks.at(m_row).toInt());
        // Each player as "Name Vorname (Nr)", his names as they print.
        QStringList names;
        for (const auto& p : m_absent->NewEnum())
            if (p->MerkmalNr() == mark)
                names << Printed::PlayerName(*p, QStringLiteral(" ")) + QStringLiteral(" (") +
                             QString::number(p->SpielerNr()) + QLatin1Char(')');
        const QString players = names.join(QStringLiteral(", "));
        // The caption is set only when the mark has players, so otherwise the row stays fully
        // empty.
        if (!players.isEmpty()) {
            txtPlayers->setText(players);
            lblAbsent->setText(PlayerMarkList().GetName(mark));
        }
        sizeRow();
        FormatAgain();
    }
    ++m_row;
}

// Example: MaxHeight 1200 over 4 rows gives a share of 300. A text needing 500 gives max(400, 560)
// = 560, which is cut to 300, and the boxes get 240. Over 8 rows the share of 150 is raised to
// kMinRowHeight 220, so the rows can together exceed MaxHeight.
void rptMedienblattAbsenz::sizeRow() {
    const qreal needed = std::max(TextHeight(lblAbsent->Text(), lblAbsent->Font, lblAbsent->Width),
                                  TextHeight(txtPlayers->Text(), txtPlayers->Font, txtPlayers->Width));
    qreal height = std::max(kRowHeight, needed + 2 * kPadding);
    if (MaxHeight > 0)
        height = std::min(height, std::max(kMinRowHeight, MaxHeight / rows()));
    Detail->Height = height;
    for (ReportControl* c : {lblAbsent, txtPlayers})
        c->Height = height - 2 * kPadding;
}
