// A one-line box of the game stores what it shows: a pasted text with line breaks is stored with one blank
// for each break, other control characters are left out. A stored text with line breaks is shown and kept as
// it is until it is edited.
#include "ui/main/StoredGameFixture.h"
#include "ui/widgets/ScorerEdit.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

namespace {

class OneLineBoxTest : public StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        nr = openGames().value(0);
        ASSERT_GT(nr, 0);
        // A free-text official may stay as typed.
        openDemo()->exec(
            QStringLiteral("UPDATE tbSpiel SET Schiedsrichter2 = 0, Schiedsrichter2Name = '' WHERE "
                           "Nr = %1")
                .arg(nr));
    }
    void TearDown() override {
        QApplication::clipboard()->clear();
        StoredGameTest::TearDown();
    }
    QString stored(const char* column) {
        return openDemo()
            ->value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(QLatin1String(column)).arg(nr))
            .toString();
    }
    // Replaces the box's text by the clipboard's, as Ctrl+A, Ctrl+V do.
    void paste(QLineEdit* box, const QString& text) {
        enter(box);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

    qint32 nr = 0;
};

} // namespace

TEST(OneLineBoxTextTest, LineBreaksBecomeOneBlankAndControlsGo) {
    const struct {
        QString pasted;
        QString kept;
    } cases[] = {
        {QStringLiteral("Eishalle\r\nNord"), QStringLiteral("Eishalle Nord")},
        {QStringLiteral("a\nb\rc"), QStringLiteral("a b c")},
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a  b")},
        {QString::fromUtf16(u"Zo\u2028\u00e9\tx"), QString::fromUtf16(u"Zo \u00e9x")},
        {QString(QStringLiteral("Nr.\x01") + QChar(0) + QStringLiteral("7")), QStringLiteral("Nr.7")},
        {QStringLiteral("Łódź «Σπάρτη»"), QStringLiteral("Łódź «Σπάρτη»")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLineText(c.pasted), c.kept) << c.pasted.toStdString();
}

TEST_F(OneLineBoxTest, PastedLineBreaksAreStoredAsTheBoxShowsThem) {
    loadGame(nr);
    const QString judge = QStringLiteral("Hans\r\nMuster") + QChar(0) + QStringLiteral(" Ü");
    const struct {
        const char* column;
        QLineEdit* box;
        QString pasted;
        QString kept;
    } cases[] = {
        {"Stadion", form->txtStadion, QStringLiteral("Eishalle\r\nNord\r\n"),
         QStringLiteral("Eishalle Nord ")},
        {"Torrichter1Name", form->txtTorrichter1, judge, QStringLiteral("Hans Muster Ü")},
        {"PunktrichterName", form->txtPunktrichter, QStringLiteral("Anna\nMeier"),
         QStringLiteral("Anna Meier")},
        {"ZeitnehmerName", form->txtZeitnehmer, QStringLiteral("Luca\tRochat"), QStringLiteral("LucaRochat")},
        {"Schiedsrichter2Name", form->cboSR2->lineEdit(), QStringLiteral("Jean\r\nDupont"),
         QStringLiteral("Jean Dupont")},
    };
    form->mbWithoutSrCheck = true;
    for (const auto& c : cases) {
        paste(c.box, c.pasted);
        EXPECT_EQ(c.box->text(), c.kept) << c.column;
    }
    enter(form->txtPunktrichter);
    endProgram();
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.column).toStdString(), c.kept.toStdString()) << c.column;
}

TEST_F(OneLineBoxTest, AStoredTextWithLineBreaksIsKeptUntilEdited) {
    exec(QStringLiteral("UPDATE tbSpiel SET Stadion = ?, Torrichter2Name = ? WHERE Nr = ?"),
         {QStringLiteral("Halle\r\nOst"), QStringLiteral("Tel.\r\n079"), nr});
    loadGame(nr);
    enter(form->txtStadion);
    enter(form->txtTorrichter2);
    // Typed at its end: the box's text is stored as it shows.
    form->txtTorrichter2->end(false);
    QTest::keyClicks(form->txtTorrichter2, QStringLiteral("1"));
    enter(form->txtPunktrichter);
    endProgram();
    EXPECT_EQ(stored("Stadion"), QStringLiteral("Halle\r\nOst"));
    EXPECT_EQ(stored("Torrichter2Name"), QStringLiteral("Tel. 0791"));
}
