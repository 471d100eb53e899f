// Opening a game without work done twice leaves what the scorer sees as it was: the progress window is on
// screen, with its caption, label and a painted face, at every step of every load (painted when it is shown,
// not again at each step), and the player and goalie drop-downs hold the playing players as a list of them
// does.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/frmLoading.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QWindow>

namespace {

class PlainQtSpeedLoadTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::clear();
        // No game asks for game-time capture, so that loading asks nothing about the configured usage.
        openDemo()->exec(QStringLiteral("UPDATE tbSpiel SET MitRealzeitErfassung = 0"));
    }
    void TearDown() override {
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }
    // The codes of two games of a normal league with a line-up on both sides, opened again (status 3).
    QStringList gamesWithLineups() {
        QStringList codes;
        const QString sql = QStringLiteral(
            "SELECT s.Leitzahl FROM tbSpiel s WHERE s.Liga NOT BETWEEN 70 AND 79 AND EXISTS (SELECT 1 FROM "
            "tbSpiel_Spieler p WHERE p.Spiel = s.Nr AND p.Team = -1) AND EXISTS (SELECT 1 FROM "
            "tbSpiel_Spieler p WHERE p.Spiel = s.Nr AND p.Team = 0) ORDER BY s.Nr LIMIT 1 OFFSET %1");
        for (int i = 0; i < 2; ++i) {
            codes << openDemo()->value(sql.arg(i)).toString();
            openDemo()->exec(
                QStringLiteral("UPDATE tbSpiel SET Status = 3 WHERE Leitzahl = '%1'").arg(codes.last()));
        }
        return codes;
    }
    void typeCode(const QString& code) {
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, code);
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
    }
};

// What the progress window showed at one step of the bar.
struct Seen {
    int bar = 0;
    bool visible = false;
    QString title;
    QString label;
    // The window's face on the screen: drawn, not empty.
    bool drawn = false;
};

// The colours of the window's face as the screen has it; none when nothing was drawn there.
int ScreenColours(QWidget& w) {
    QScreen* screen = w.screen();
    if (!screen || !w.windowHandle())
        return 0;
    const QImage face = screen->grabWindow(w.winId()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < face.height(); y += 2)
        for (int x = 0; x < face.width() && colours.size() < 3; x += 2)
            colours.insert(face.pixel(x, y));
    return int(colours.size());
}

// Watches the progress window while it lives: each step of its bar, and each paint of the window itself.
class ProgressWatch : public QObject {
public:
    ProgressWatch() {
        frmLoading& f = LoadingForm();
        f.installEventFilter(this);
        connect(f.barLoading, &QProgressBar::valueChanged, this, [this](int value) {
            frmLoading& w = LoadingForm();
            if (value > 0)
                seen.append(
                    {value, w.isVisible(), w.windowTitle(), w.lblTitel->text(), ScreenColours(w) > 1});
        });
    }
    ~ProgressWatch() override { LoadingForm().removeEventFilter(this); }
    QList<Seen> seen;
    int paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &LoadingForm() && e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

using PlainQtSpeedProgressWindowTest = PlainQtSpeedLoadTest;

TEST_F(PlainQtSpeedProgressWindowTest, ShowsAtEveryStepOfEveryLoad) {
    const QStringList games = gamesWithLineups();
    ASSERT_EQ(games.size(), 2);
    ASSERT_NE(games[0], games[1]);
    openWindow();
    const QList<int> found = {5, 10, 40, 70, 80, 90};
    struct Case {
        const char* what;
        std::function<void()> load;
        QString code;
        QList<int> bars;
    };
    const Case cases[] = {
        {"first load", [&] { typeCode(games[0]); }, games[0], found},
        {"load of another game", [&] { typeCode(games[1]); }, games[1], found},
        {"reload", [&] { QTest::mouseClick(form->cmdReload, Qt::LeftButton); }, games[1], found},
        // A code without a game: the message, then the progress window with its first step.
        {"unknown code", [&] { typeCode(QStringLiteral("999999999")); }, QString(), {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressWatch watch;
        c.load();
        EXPECT_EQ(CurrentMatch().Leitzahl(), c.code);
        QList<int> bars;
        for (const Seen& s : watch.seen) {
            bars << s.bar;
            EXPECT_TRUE(s.visible) << "bar " << s.bar;
            // The first step comes before the load lets the event loop run, which puts the window on screen.
            if (s.bar > 5)
                EXPECT_TRUE(s.drawn) << "bar " << s.bar;
            EXPECT_EQ(s.title, LoadResString(10003));
            EXPECT_EQ(s.label, LoadResString(2900));
        }
        EXPECT_EQ(bars, c.bars);
        EXPECT_EQ(watch.paints, 1) << "painted when it came on screen, not again at each step";
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingForm().isVisible(), 5000);
        EXPECT_TRUE(form->isEnabled());
    }
    // Shown by anyone else afterwards, the window paints each change as before.
    ProgressWatch watch;
    frmLoading& f = LoadingForm();
    f.show();
    QTRY_VERIFY_WITH_TIMEOUT(watch.paints > 0, 5000);
    const int painted = watch.paints;
    f.barLoading->setValue(f.barLoading->value() == 50 ? 60 : 50);
    QTRY_VERIFY_WITH_TIMEOUT(watch.paints > painted, 5000);
    f.hide();
}

// The four drop-downs after a load hold what a list of the playing players holds: in list order, the goalies
// alone in the goalie lists, each shown as "number - name first name" with his key.
using PlainQtSpeedDropDownTest = PlainQtSpeedLoadTest;

TEST_F(PlainQtSpeedDropDownTest, HoldThePlayingPlayersAsAListOfThemDoes) {
    const QStringList games = gamesWithLineups();
    openWindow();
    for (const QString& game : games) {
        SCOPED_TRACE(game.toStdString());
        typeCode(game);
        ASSERT_EQ(CurrentMatch().Leitzahl(), game);
        struct Case {
            MultiColumnDropDown* dd;
            std::shared_ptr<cPlayers> side;
            bool goalies;
        };
        const Case cases[] = {
            {form->cboSpielerHeim, CurrentMatch().HeimSpieler(), false},
            {form->cboSpielerGast, CurrentMatch().GastSpieler(), false},
            {form->cboHeimGoalie, CurrentMatch().HeimSpieler(), true},
            {form->cboGastGoalie, CurrentMatch().GastSpieler(), true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.dd->objectName().toStdString());
            ASSERT_TRUE(c.side);
            QStringList expected;
            for (const auto& p : c.side->GetPlayingOnly()->NewEnum())
                if (!c.goalies || p->Position() == 1)
                    expected << p->Bezeichnung() + QLatin1Char('|') + QString::number(p->Nr());
            QStringList rows;
            for (int r = 0; r < c.dd->list()->rows(); ++r)
                rows << c.dd->list()->cell(r, 0).toString() + QLatin1Char('|') +
                            c.dd->list()->cell(r, 1).toString();
            EXPECT_EQ(rows, expected);
            if (!c.goalies)
                EXPECT_FALSE(rows.isEmpty());
        }
    }
}
