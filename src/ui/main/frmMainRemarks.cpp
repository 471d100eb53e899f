// The remark boxes of the main window: the remarks, the further remarks in their two forms (home and guest
// absence lists joined by "|", or one free text), the administrator's transfer of an absence list into player
// marks, and the picker of predefined remarks.
#include "core/BoxText.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/TextCut.h"
#include "core/Vellacor_lib_general.h"
#include "events/cPlayerMarks.h"
#include "model/Vellacor_lib_absent.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/main/EventWatch.h"
#include "ui/main/frmBemerkung.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/ScorerEdit.h"
#include "ui/widgets/SeveralLinesBox.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int RemarkMaxLength = 500;

// Makes what the scorer typed or pasted into a remark box what it may hold: its line breaks stay, a tab is a
// blank, other control characters and every "$" are left out, and at most the length limit is kept.
void CleanRemarkBox(QPlainTextEdit* box) {
    CleanScorerLines(box, [](const QString& text) {
        return Vb::LeftWhole(Vellacor_lib::RemoveDollar(SeveralLinesText(text)), RemarkMaxLength);
    });
}

// The version of this program as major.minor.revision.
QString ProgramVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(VELLACOR_VERSION_MAJOR)
        .arg(VELLACOR_VERSION_MINOR)
        .arg(VELLACOR_VERSION_PATCH);
}

} // namespace

void frmMain::ConnectRemarksHandlers() {
    OnScorerEdit(txtBemerkungen, this, [this]() { txtBemerkungen_Change(); });
    for (QPlainTextEdit* box : {txtBemerkungen2Heim, txtBemerkungen2Gast})
        OnScorerEdit(box, this, [this]() { UpdateRemarks2(); });
    new EventWatch(lblBemerkungen2, QEvent::MouseButtonDblClick, [this]() { lblBemerkungen2_DblClick(); });
    connect(cmdBemerkung, &QPushButton::clicked, this, [this]() { cmdBemerkung_Click(); });
}

void frmMain::txtBemerkungen_Change() {
    // The limit is for what is typed: the stored remarks that the window fills in write nothing.
    CleanRemarkBox(txtBemerkungen);
    CurrentMatch().setBemerkungen(txtBemerkungen->toPlainText());
}

void frmMain::UpdateRemarks2() {
    if (mbIsLoading || mbSuppressChange)
        return;
    CleanRemarkBox(txtBemerkungen2Heim);
    CleanRemarkBox(txtBemerkungen2Gast);
    QString text = txtBemerkungen2Heim->toPlainText();
    if (OpenGame.AbsenceMode == 0)
        text += QLatin1Char('|') + txtBemerkungen2Gast->toPlainText();
    CurrentMatch().setBemerkungen2(Vellacor_lib::RemoveDollar(text));
}

void frmMain::lblBemerkungen2_DblClick() {
    if (!Vellacor_lib::AdminMode)
        return;
    mbSuppressChange = true;
    const auto release = qScopeGuard([this]() { mbSuppressChange = false; });
    if (CurrentMatch().Nr() > 0 && OpenGame.AbsenceMode == 0) {
        const QString what = LoadResString(2620);
        const QString prompt = LoadResString(2623).replace(QStringLiteral("{0}"), what);
        const QString title = LoadResString(2624).replace(QStringLiteral("{0}"), what);
        if (MsgBox(prompt, vbYesNo | vbQuestion, title) == vbYes)
            TransferPlayerMarksToRemarks();
    }
}

void frmMain::TransferPlayerMarksToRemarks() {
    cMatch& match = CurrentMatch();
    const std::shared_ptr<cPlayerMark> mark = PlayerMarkList().GetByNr(1);
    QString s;
    for (const bool bHome : {true, false}) {
        const cTeam& team = TeamOf(bHome);
        const std::shared_ptr<cPlayers> matchPlayers = SideOf(match, bHome).players;
        QVariantList list;
        for (const QString& item : Vellacor_lib::GetAbsentList(bHome, false))
            list.append(item);
        QString rest;
        if (list.isEmpty()) {
            rest = Vellacor_lib::GetRemarksPart(match.Bemerkungen2(), bHome);
        } else {
            const std::shared_ptr<cPlayers> roster = team.Spieler();
            for (qint32 i = 1; roster && i <= roster->Count(); ++i) {
                const std::shared_ptr<cPlayer> player = roster->Item(i);
                const QString number = QString::number(player->SpielerNr());
                if (!Vellacor_lib::ArrayContains(list, number))
                    continue;
                if (!player->Spielt()) {
                    player->setMerkmal(mark);
                    if (matchPlayers)
                        matchPlayers->AddItem(*player);
                }
                list = Vellacor_lib::RemoveFromArray(list, number);
            }
            QStringList left;
            for (const QVariant& v : list)
                left.append(v.toString());
            rest = left.join(QLatin1Char(','));
        }
        if (!rest.isEmpty()) {
            if (!s.isEmpty())
                s += QStringLiteral("; ");
            s += mark->Name() + QLatin1Char(' ') + team.Name() + QStringLiteral(": ") + rest;
        }
    }
    OpenGame.AbsenceMode = 1;
    match.setBemerkungen2(s);
    match.setVellacorVersion(ProgramVersion());
    SetGameRemarks();
}

void frmMain::cmdBemerkung_Click() {
    frmBemerkung picker(this);
    picker.Form_Load();
    picker.exec();
    const QString remark = picker.msBemerkung;
    if (remark.isEmpty())
        return;
    // The chosen remark goes in as the scorer's own edit at the end of the box, so that it reaches the match
    // as typed text does.
    QTextCursor end(txtBemerkungen->document());
    end.movePosition(QTextCursor::End);
    end.insertText(txtBemerkungen->document()->isEmpty() ? remark : QLatin1Char(';') + remark);
}
