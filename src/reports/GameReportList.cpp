/*
 * Builds the row machinery that the lists share. The constructor puts one detail row between a
 * page header and a page footer of zero height. AddRowField places each field across that row and
 * records it in m_fields. ClearRow and the caller's SetStrike and SetTexts calls then work on
 * those fields on every detail pass.
 */
#include "reports/GameReportList.h"

#include "core/cLogFile.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"

namespace {
const QString kFont = QStringLiteral("Abadi MT Condensed Light");
} // namespace

GameReportList::GameReportList(const QString& designerName, qreal rowHeight, qreal fontSize, QObject* parent)
    : ActiveReport(designerName) {
    setParent(parent);
    // DefaultFont is set before any AddRowField call, because each field takes the font as it
    // stands when it is added.
    DefaultFont = QFont(kFont);
    DefaultFont.setPointSizeF(fontSize);
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), rowHeight);
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);
}

ReportControl* GameReportList::AddRowField(const QString& name, qreal left, qreal width,
                                           Qt::Alignment alignment) {
    // Each field spans the detail's full height and binds to the data field of its own name.
    // Recording it in m_fields puts it within reach of ClearRow.
    ReportControl* field = Detail->AddField(name, QRectF(left, 0, width, Detail->Height), name);
    field->Font = DefaultFont;
    field->Alignment = alignment;
    field->WordWrap = false;
    m_fields << field;
    return field;
}

void GameReportList::ClearRow() {
    for (ReportControl* field : m_fields) {
        // The player list sets italic and the goal list sets strike-through row by row, so both
        // are reset here along with the text.
        field->setText(QString());
        field->Font.setItalic(false);
        field->Font.setStrikeOut(false);
    }
}

void GameReportList::SetTexts(const QList<ReportControl*>& fields, const QStringList& texts) {
    // Pairing stops at the shorter list; extra fields or extra texts are ignored.
    for (qsizetype i = 0; i < fields.size() && i < texts.size(); ++i)
        fields.at(i)->setText(texts.at(i));
}

void GameReportList::SetStrike(const QList<ReportControl*>& fields, bool strike) {
    for (ReportControl* field : fields)
        field->Font.setStrikeOut(strike);
}

void GameReportList::Trap(const char* procedure, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        // An std::exception is logged with its object, anything else with the name alone; neither
        // is rethrown.
        LogWrite(DesignerName() + QStringLiteral(": ") + QLatin1String(procedure), e);
    } catch (...) {
        LogWrite(DesignerName() + QStringLiteral(": ") + QLatin1String(procedure));
    }
}

QString GameReportList::TimeText(qint32 mmss) {
    // Sign and digits are handled apart: -905 pads to 0905 and prints "-09 : 05", and 5 prints "00
    // : 05".
    const QString digits = QString::number(qAbs(mmss)).rightJustified(4, QLatin1Char('0'));
    return (mmss < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 2) +
           QStringLiteral(" : ") + digits.right(2);
}

QString GameReportList::TimeText(const QString& mmss) {
    bool ok = false;
    const qint32 value = mmss.trimmed().toInt(&ok);
    return ok ? TimeText(value) : QString();
}

const cPlayer* GameReportList::PlayerByLicence(const cPlayers* players, qint32 licence) {
    if (!players || licence <= 0)
        return nullptr;
    for (const auto& p : players->NewEnum())
        if (p->LizenzNr() == licence)
            return p.get();
    return nullptr;
}

QString GameReportList::JerseyCell(const cPlayers* players, qint32 licence) {
    const cPlayer* p = PlayerByLicence(players, licence);
    return p ? QString::number(p->SpielerNr()) : QString();
}

bool GameReportList::GameEnded() {
    return CurrentMatch().Status() > 8;
}
