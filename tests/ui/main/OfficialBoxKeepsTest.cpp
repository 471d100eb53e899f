// A glance at an official's list changes nothing: opening the list and closing it with Escape, entering and
// leaving the box, keep the stored key and name of each of the four officials, also a name stored beside a
// listed official's key. Choosing an entry or typing still commits.
#include "model/cSR.h"
#include "model/cSRs.h"
#include "ui/main/StoredGameFixture.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

class OfficialBoxKeepsTest : public StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        nr = openGames().value(0);
        ASSERT_GT(nr, 0);
    }
    QStringList officials() {
        return openDemo()->rows(
            QStringLiteral(
                "SELECT Schiedsrichter, SchiedsrichterName, Schiedsrichter2, Schiedsrichter2Name, "
                "Linienrichter1, Linienrichter1Name, Linienrichter2, Linienrichter2Name FROM tbSpiel "
                "WHERE Nr = %1")
                .arg(nr));
    }
    // Opens the box's list with the keyboard (Alt+Down) and waits until it shows.
    void openList(QComboBox* box) {
        enter(box);
        QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        const QDeadlineTimer deadline(5000);
        while (!box->view()->isVisible() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(box->view()->isVisible()) << box->objectName().toStdString();
    }
    void closeListWithEscape(QComboBox* box) {
        QTest::keyClick(box->view(), Qt::Key_Escape);
        const QDeadlineTimer deadline(5000);
        while (box->view()->isVisible() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(box->view()->isVisible()) << box->objectName().toStdString();
    }
    std::array<QComboBox*, 4> boxes() const {
        return {form->cboSR, form->cboSR2, form->cboLR1, form->cboLR2};
    }

    qint32 nr = 0;
};

} // namespace

TEST_F(OfficialBoxKeepsTest, OpeningAndEscapingEachListKeepsTheStoredOfficial) {
    // Listed officials with the name stored beside the key (as the federation's data has them), one free-text
    // official, one listed without a name. (Loading a game reads the officials' list anew.)
    const auto& list = OfficialList();
    ASSERT_GT(list.Count(), 3);
    const QString first = list.Item(1)->Bezeichnung();
    exec(QStringLiteral(
             "UPDATE tbSpiel SET Schiedsrichter = ?, SchiedsrichterName = ?, Schiedsrichter2 = ?, "
             "Schiedsrichter2Name = ?, Linienrichter1 = 0, Linienrichter1Name = ?, Linienrichter2 = "
             "?, Linienrichter2Name = '' WHERE Nr = ?"),
         {list.Item(1)->Nr, first, list.Item(2)->Nr, list.Item(2)->Bezeichnung(),
          QStringLiteral("Rochat Luca"), list.Item(3)->Nr, nr});
    const QStringList before = officials();
    loadGame(nr);
    for (QComboBox* box : boxes()) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString shown = box->currentText();
        openList(box);
        closeListWithEscape(box);
        EXPECT_EQ(box->currentText(), shown);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(CurrentMatch().SchiedsrichterName(), first);
    EXPECT_EQ(CurrentMatch().Linienrichter1Name(), QStringLiteral("Rochat Luca"));
    endProgram();
    EXPECT_EQ(officials(), before);
}

TEST_F(OfficialBoxKeepsTest, AChosenEntryAndATypedNameStillCommit) {
    ASSERT_GT(OfficialList().Count(), 3);
    exec(QStringLiteral("UPDATE tbSpiel SET Schiedsrichter = ?, SchiedsrichterName = ?, Linienrichter2 = 0, "
                        "Linienrichter2Name = '' WHERE Nr = ?"),
         {OfficialList().Item(1)->Nr, OfficialList().Item(1)->Bezeichnung(), nr});
    loadGame(nr);
    // The list as the load read it.
    const auto& list = OfficialList();
    // The third entry chosen from the list with the keyboard.
    openList(form->cboSR);
    form->cboSR->view()->setCurrentIndex(form->cboSR->model()->index(2, 0));
    QTest::keyClick(form->cboSR->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentMatch().Schiedsrichter(), list.Item(3)->Nr);
    EXPECT_EQ(CurrentMatch().SchiedsrichterName(), QString());
    // A listed official typed by the beginning of his description and left.
    enter(form->cboLR2);
    form->cboLR2->lineEdit()->selectAll();
    QTest::keyClicks(form->cboLR2->lineEdit(), list.Item(2)->Bezeichnung().left(4));
    QTest::keyClick(form->cboLR2->lineEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentMatch().Linienrichter2(), list.GetNr(list.Item(2)->Bezeichnung().left(4)));
    endProgram();
    EXPECT_EQ(
        openDemo()
            ->value(QStringLiteral("SELECT Schiedsrichter || '|' || SchiedsrichterName FROM tbSpiel WHERE "
                                   "Nr = %1")
                        .arg(nr))
            .toString(),
        QStringLiteral("%1|").arg(list.Item(3)->Nr));
}
