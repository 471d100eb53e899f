// A Topscorer named in the line-up of a game whose class has none is refused in its box with a word instead
// of being dropped on OK without one; where the class has a Topscorer, the name is stored.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "ui/lineup/LineupFixture.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/widgets/DataGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

class NothingLostTopscorerTest : public LineupFixture {
protected:
    void TearDown() override {
        delete dialog;
        LineupFixture::TearDown();
    }
    // The line-up of the home side in a game of type 1 of the class, with the stored Topscorer given.
    void open(int klasse, qint32 storedKeyplayer) {
        roster({{7}, {12}});
        CurrentMatch().setKlasse(qint16(klasse));
        CurrentMatch().setHeimKeyplayer(storedKeyplayer);
        dialog = new frmAufstellung;
        show(dialog);
    }
    // Types the name into the Topscorer box and leaves it for the grid.
    void nameTopscorer(const QString& text) {
        dialog->cboKeyplayer->setFocus();
        dialog->cboKeyplayer->setEditText(text);
        dialog->grdAufstellung->view()->setFocus();
        QApplication::processEvents();
    }

    frmAufstellung* dialog = nullptr;
};

TEST_F(NothingLostTopscorerTest, ATopscorerWithoutOneInTheClassIsRefusedWithAWord) {
    enum How { Left, OkFromTheBox, Untouched };
    const struct {
        const char* name;
        int klasse;
        bool storedBefore; // number 12 is the side's stored Topscorer
        How how;
        bool refused;
    } cases[] = {
        {"no Topscorer in class 30", 30, false, Left, true},
        {"no Topscorer in class 30, OK from the box", 30, false, OkFromTheBox, true},
        {"the stored one is left as shown", 30, true, Untouched, false},
        {"class 20 has a Topscorer", 20, false, Left, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case its own players.
        keyBase += 100;
        const qint32 twelve = keyBase + 12;
        const QString name = QStringLiteral("12 - Name %1 Vorname").arg(twelve);
        MsgBoxService::clear();
        open(c.klasse, c.storedBefore ? twelve : 0);
        if (c.how == Left) {
            nameTopscorer(QString::number(twelve));
            EXPECT_EQ(dialog->cboKeyplayer->currentText(), c.refused ? QString() : name);
        } else if (c.how == OkFromTheBox) {
            dialog->cboKeyplayer->setFocus();
            dialog->cboKeyplayer->setEditText(name);
        }
        dialog->cmdOK->click();
        // Other boxes (roles left empty) are not counted here.
        const QString refusal = LoadResString(21642).replace(QStringLiteral("{0}"), name);
        EXPECT_EQ(prompts().count(refusal), c.refused ? 1 : 0) << prompts().join('\n').toStdString();
        EXPECT_EQ(CurrentMatch().HeimKeyplayer(), c.refused ? 0 : twelve);
        delete dialog;
        dialog = nullptr;
    }
}
