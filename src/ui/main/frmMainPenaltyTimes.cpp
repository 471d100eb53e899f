// The time columns of a penalty row: the time of the infraction with its period, the start and the end,
// each as countdown and as absolute game time. The column that was edited completes the others; the end is
// the start plus the minutes, cut at the end of regulation or of the game by the match status, and 20 or 25
// minutes run to that end. Only the row's cells change; the penalty is written when the row is stored.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "events/cFouls.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "ui/main/GridEditSupport.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"

using GridEdit::Val;

namespace {
constexpr int kIndexColumn = 4;
constexpr int kFoulColumn = 5;
constexpr int kMinutesColumn = 6;

QString Format(const QString& time) {
    return Vellacor_lib::FormatGameTime(time);
}

// The end of the game and of regulation time, as the match has them now.
struct EndLimits {
    qint16 regular = 0;
    qint16 game = 0;
};

EndLimits ReadLimits() {
    EndLimits l;
    Vellacor_lib::GetGameEndTimes(l.regular, l.game);
    return l;
}

// A computed end cut by the match status: at the end of regulation before overtime, at the end of the game
// from overtime to the closing, not at all beyond.
QString LimitedEnd(const QString& end, const EndLimits& l) {
    qint16 e = Vellacor_lib::TimeToMmss(end);
    const qint16 status = CurrentMatch().Status();
    if (status <= 6)
        e = std::min(e, l.regular);
    else if (status <= 12)
        e = std::min(e, l.game);
    return Format(QString::number(e));
}

// The start plus the minutes (the minutes' value: a bound list shows a label such as "20 (SPD)").
QString StartPlusMinutes(const QString& start, qint32 minutes) {
    return Format(
        Vellacor_lib::AddGameTimes(Format(start), QString::number(minutes) + QStringLiteral(":00")));
}
} // namespace

qint32 frmMain::PenaltyMinutes(const DataGrid* grid) {
    const QVariant value = grid->value(kMinutesColumn);
    if (!value.isNull() && !value.toString().isEmpty())
        return Val(value);
    return qint32(Vb::CLng(Vb::Val(grid->text(kMinutesColumn))));
}

void frmMain::SetPenaltyEndC(bool bHome, const QString& sEndC) {
    Controls(bHome).strafen->setText(9, sEndC);
    msPenaltyEndC[bHome] = sEndC;
}

void frmMain::CheckPenaltyTime(bool bHome, bool bAskPeriod) {
    DataGrid* g = Controls(bHome).strafen;
    CheckGridRowTime(g, 0, 1, 2, bAskPeriod);
    g->setText(8, g->text(2));
    g->setText(10, Vellacor_lib::CountdownToAbsoluteTime(Format(g->text(9)), Format(g->text(8)), g->text(1)));
}

void frmMain::CompletePenaltyEntry(bool bHome) {
    GridEdit::Trapped("CompletePenaltyEntry", [&] {
        DataGrid* g = Controls(bHome).strafen;
        if (g->currentRow() < 0)
            return;
        const EndLimits limits = ReadLimits();
        const qint32 foul = Val(g->value(kFoulColumn));
        const qint32 standard = foul > 0 && moFouls ? moFouls->GetMinutes(foul, CurrentMatch()) : 0;
        // Minutes 0 or empty become the foul's standard minutes when the time is set.
        auto standardMinutes = [&] {
            if (PenaltyMinutes(g) == 0)
                g->setValue(kMinutesColumn, QString::number(standard));
        };
        auto changed = [&](int col) { return g->columnChanged(col); };
        switch (g->currentColumn()) {
        case 2: {
            if (g->text(2).isEmpty() || !changed(2))
                return;
            const QString t = Format(g->text(2));
            g->setText(2, t);
            g->setText(1, QString::number(Vellacor_lib::GetPeriodOfTime(t, 1)));
            g->setText(8, t);
            standardMinutes();
            g->setText(10, LimitedEnd(StartPlusMinutes(t, PenaltyMinutes(g)), limits));
            if (OpenGame.TimeEntryMode == 1) {
                g->setText(0, Vellacor_lib::AbsoluteToCountdownTime(t));
                g->setText(7, Format(g->text(0)));
                SetPenaltyEndC(bHome, Vellacor_lib::AbsoluteToCountdownTime(g->text(10)));
            }
            break;
        }
        case 0: {
            if (g->text(0).isEmpty() || !changed(0))
                return;
            const QString c = Format(g->text(0));
            g->setText(0, c);
            g->setText(7, c);
            standardMinutes();
            if (OpenGame.TimeEntryMode == 2) {
                CheckPenaltyTime(bHome, false);
                g->setText(10, LimitedEnd(StartPlusMinutes(g->text(2), PenaltyMinutes(g)), limits));
                SetPenaltyEndC(bHome, Vellacor_lib::AbsoluteToCountdownTime(g->text(10)));
            }
            break;
        }
        case 8:
            if (!changed(8))
                return;
            g->setText(8, Format(g->text(8)));
            if (OpenGame.TimeEntryMode == 1)
                g->setText(7, Vellacor_lib::AbsoluteToCountdownTime(g->text(8)));
            break;
        case 7:
            if (!changed(7))
                return;
            g->setText(7, Format(g->text(7)));
            if (OpenGame.TimeEntryMode == 2)
                g->setText(8,
                           Vellacor_lib::CountdownToAbsoluteTime(g->text(7), Format(g->text(2)), g->text(1)));
            break;
        case 10:
            if (!changed(10))
                return;
            g->setText(10, Format(g->text(10)));
            if (OpenGame.TimeEntryMode == 1)
                SetPenaltyEndC(bHome, Vellacor_lib::AbsoluteToCountdownTime(g->text(10)));
            break;
        case 9:
            // Only the user's own change: the value the program wrote last does not count.
            if (!changed(9) || g->text(9) == msPenaltyEndC[bHome])
                return;
            SetPenaltyEndC(bHome, Format(g->text(9)));
            if (OpenGame.TimeEntryMode == 2)
                g->setText(10,
                           Vellacor_lib::CountdownToAbsoluteTime(g->text(9), Format(g->text(8)), g->text(1)));
            break;
        case kMinutesColumn:
            CalcPenaltyEndTime(bHome, limits.regular, limits.game);
            break;
        default:
            break;
        }
    });
}

void frmMain::CalcPenaltyEndTime(bool bHome, std::optional<qint16> nRegEnd, std::optional<qint16> nGameEnd) {
    DataGrid* g = Controls(bHome).strafen;
    EndLimits limits = ReadLimits();
    if (nRegEnd && nGameEnd)
        limits = {*nRegEnd, *nGameEnd};
    if (g->text(2).isEmpty() || !g->columnChanged(kMinutesColumn))
        return;
    CheckPenaltyMinutes(bHome);
    const qint32 minutes = PenaltyMinutes(g);
    QString end = StartPlusMinutes(g->text(8), minutes);
    const qint16 status = CurrentMatch().Status();
    if ((minutes == 20 || minutes == 25) && status <= 12)
        // The penalty lasts for the rest of the game.
        end = Format(QString::number(status <= 6 ? limits.regular : limits.game));
    else
        end = LimitedEnd(end, limits);
    if (end == g->text(10))
        return;
    if (Val(g->value(kIndexColumn)) > 0 && MsgBox(LoadResString(10689), vbYesNoCancel | vbQuestion) != vbYes)
        return;
    g->setText(10, end);
    SetPenaltyEndC(bHome, Vellacor_lib::AbsoluteToCountdownTime(end));
}

namespace {
// The minutes in a minutes cell being edited: its value, or its text when the value is empty.
QString ActiveMinutes(const DataGrid* g) {
    const QVariant value = g->activeValue();
    return value.isNull() || value.toString().isEmpty() ? g->activeText() : value.toString();
}

// The minutes that the foul allows in the loaded match; without a foul (code 0) every minute of the list.
QList<qint16> AllowedMinutes(const cFouls& fouls, qint32 foul) {
    return fouls.GetValidMinutesAsArray(foul > 0 ? fouls.GetValidMinutes(foul) : QString(), CurrentMatch());
}

bool Allows(const QList<qint16>& allowed, const QString& minutes) {
    QVariantList texts;
    for (const qint16 n : allowed)
        texts << QString::number(n);
    // A number is compared in its plain form ("02" is 2).
    bool number = false;
    const int n = minutes.trimmed().toInt(&number);
    return Vellacor_lib::ArrayContains(texts, number ? QString::number(n) : minutes.trimmed());
}
} // namespace

void frmMain::CheckPenaltyMinutes(bool bHome) {
    DataGrid* g = Controls(bHome).strafen;
    if (!Vellacor_lib::UseNewFoulCodes() || g->currentColumn() != kMinutesColumn || !moFouls)
        return;
    const qint32 foul = Val(g->value(kFoulColumn));
    QString minutes = ActiveMinutes(g);
    // Without a foul there are no standard minutes to fall back on: the minutes stay (the cell check
    // refused typed minutes that the list does not offer).
    if (foul > 0 && !Allows(AllowedMinutes(*moFouls, foul), minutes))
        minutes = QString::number(moFouls->GetMinutes(foul, CurrentMatch()));
    // The cell holds the minutes; the bound list shows their label.
    g->setValue(kMinutesColumn, minutes);
}

bool frmMain::CheckTypedPenaltyMinutes(bool bHome) {
    const DataGrid* g = Controls(bHome).strafen;
    if (!Vellacor_lib::UseNewFoulCodes() || !moFouls)
        return true;
    const QString minutes = ActiveMinutes(g).trimmed();
    const qint32 foul = Val(g->value(kFoulColumn));
    const QList<qint16> allowed = AllowedMinutes(*moFouls, foul);
    // A rule that leaves nothing for this game gives nothing to check against.
    if (minutes.isEmpty() || allowed.isEmpty() || Allows(allowed, minutes))
        return true;
    QStringList offered;
    for (const qint16 n : allowed)
        offered << QString::number(n);
    MsgBox(LoadResString(foul > 0 ? 21640 : 21641)
               .replace(QStringLiteral("{0}"), minutes)
               .replace(QStringLiteral("{1}"), offered.join(QStringLiteral(", "))),
           vbExclamation);
    return false;
}
