// Team names as clubs write them, with "&": the main window's fixture title and team buttons show the names
// as they stand, and no "&" of a name becomes a keyboard shortcut.
#include "ui/main/StatusFixture.h"

#include <QGroupBox>
#include <QKeySequence>

namespace {

class RealDataWholeTitleTest : public StatusTest {
protected:
    // The text as a button or group box paints it: "&&" is one "&", a single "&" marks the shortcut and is
    // not shown.
    static QString painted(const QString& caption) {
        QString shown;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
                ++i;
            shown += caption.at(i);
        }
        return shown;
    }
};

TEST_F(RealDataWholeTitleTest, NamesWithAmpersandsShowWholeAndMakeNoShortcut) {
    const QString home = QStringLiteral("HC Sombeval & Vallon «Les Aigles»");
    const QString guest = QStringLiteral("SC Rüti && Tann \"Zürcher Oberland\" &");
    load(1);
    const qint32 nr = CurrentMatch().Nr();
    openDemo()->exec(
        QStringLiteral("UPDATE tbTeam SET Name = '%1' WHERE Nr = (SELECT Heim FROM tbSpiel WHERE "
                       "Nr = %2)")
            .arg(home)
            .arg(nr));
    openDemo()->exec(
        QStringLiteral("UPDATE tbTeam SET Name = '%1' WHERE Nr = (SELECT Gast FROM tbSpiel WHERE "
                       "Nr = %2)")
            .arg(QString(guest).replace(QLatin1Char('\''), QStringLiteral("''")))
            .arg(nr));
    form->LoadGame(true);
    ASSERT_EQ(CurrentMatch().HeimName(), home);
    ASSERT_EQ(CurrentMatch().GastName(), guest);

    EXPECT_EQ(painted(form->frmBegegnung->title()), home + QStringLiteral(" - ") + guest);
    EXPECT_TRUE(QKeySequence::mnemonic(form->frmBegegnung->title()).isEmpty());
    const std::pair<QPushButton*, QString> buttons[] = {{form->cmdHeimteam, home},
                                                        {form->cmdGastteam, guest}};
    for (const auto& [button, name] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(painted(button->text()), name);
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->shortcut().toString().toStdString();
    }
}

} // namespace
