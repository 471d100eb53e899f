// Window texts that were cut or left untranslated, measured in German, French and Italian on real windows:
// the player card's category captions, the clock log's status column, the status bar's score panel, the
// download dialog's title and league header, the preview window's place on the screen, and the platform line
// of the splash and About windows, and the penalty grids' foul names with the foul list they are chosen from.
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "events/cPenaltys.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "model/cState.h"
#include "model/cStates.h"
#include "ui/WindowTexts.h"
#include "ui/clock/ClockWindows.h"
#include "ui/clock/frmCounter.h"
#include "ui/exchange/frmDownload.h"
#include "ui/lineup/frmPlayerCard.h"
#include "ui/main/NewcomerRoadWindows.h"
#include "ui/reports/PreviewAnswer.h"
#include "ui/widgets/MultiColumnCombo.h"

#include <QScreen>
#include <QStatusBar>
#include <algorithm>

namespace {

// Each test runs once per locale name from the instantiation below. SetUp saves the language
// suffix, builds a LocaleEnv from the parameter, and only then calls SetSprachCD. TearDown closes
// the window, puts the suffix back and drops the environment, so the next run starts from the
// saved suffix.
class PrintFitsWindowTextTest : public NewcomerRoadWindows,
                                public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        NewcomerRoadWindows::SetUp();
        savedSuffix = LanguageSuffix;
        // Built before SetSprachCD is called, so that call sees this run's locale in place.
        env = std::make_unique<LocaleEnv>(QByteArray(), QByteArray(), GetParam());
        LanguageSuffix = Vellacor_lib::SetSprachCD();
    }
    void TearDown() override {
        // Closed before the suffix and environment are restored, so no window of this run outlives
        // its language.
        closeWindow();
        LanguageSuffix = savedSuffix;
        env.reset();
        NewcomerRoadWindows::TearDown();
    }
    // Takes the first two letters of the parameter, for example "fr_CH.UTF-8" gives "fr". The
    // download test uses it as the key into its map of expected texts.
    QString language() const { return QString::fromLatin1(GetParam()).left(2); }
    // The texts of a grid's column that are wider than the column (the cell's margins counted).
    static QStringList cutInColumn(DataGrid* grid, int col, const QStringList& texts) {
        // Widths use the view's own font and the header's section size for the column. Eight
        // pixels are added for the cell's margins, so with room 100 a text 92 wide fits (92 + 8 is
        // not above 100) and one 93 wide is cut. The result is empty when every text fits, and
        // otherwise lists each cut text with its widths.
        const QFontMetrics metrics(grid->view()->font());
        const int room = grid->view()->horizontalHeader()->sectionSize(col);
        QStringList cut;
        for (const QString& text : texts)
            if (metrics.horizontalAdvance(text) + 8 > room)
                cut << QStringLiteral("\"%1\" (%2 > %3)")
                           .arg(text)
                           .arg(metrics.horizontalAdvance(text) + 8)
                           .arg(room);
        return cut;
    }

    // Kept for the whole test so the locale stays in effect until TearDown resets it.
    std::unique_ptr<LocaleEnv> env;
    QString savedSuffix;
};

} // namespace

TEST_P(PrintFitsWindowTextTest, TheScoreAndTheClockLogsStatusesFitTheirCells) {
    loadMode(2, prepareGame());
    // The score panel: the teams and the score with a gap to the panel's border on both sides.
    QLabel* score = form->sbPanels[1];
    ASSERT_FALSE(score->text().isEmpty());
    const int need = score->fontMetrics().horizontalAdvance(score->text());
    // The 4 pixels are the gap on both sides together: a score text 150 pixels wide needs a
    // contents rectangle at least 154 wide.
    EXPECT_GE(score->contentsRect().width(), need + 4) << score->text().toStdString();
    // Also fails when the panel runs past the status bar's right edge, even if the text fits the
    // panel.
    EXPECT_TRUE(score->geometry().right() < form->sbStatusBar->width()) << "the panel is whole in the bar";

    // The clock log's status column takes every status name, an overtime's number after it.
    form->ShowGameClockWindow(true);
    settle();
    ASSERT_TRUE(CounterForm && CounterForm->isVisible());
    QStringList statuses;
    for (const auto& state : cStates().NewEnum())
        statuses << state->Name + QStringLiteral(" (9)");
    // Checks that the status names were loaded at all, by either of two forms, before their widths
    // are measured.
    ASSERT_TRUE(statuses.contains(LoadResString(7002) + QStringLiteral(" (9)")) ||
                std::any_of(statuses.begin(), statuses.end(),
                            [](const QString& s) { return s.startsWith(QStringLiteral("Pause")); }));
    // The " (9)" added to each name gives room for an overtime's number after it.
    const QStringList cut = cutInColumn(CounterForm->grdGameTime, 7, statuses);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
    form->ShowGameClockWindow(false);
}

TEST_P(PrintFitsWindowTextTest, PlayerCardCategoryCaptionsFit) {
    loadMode(0, prepareGame());
    cMatch& match = CurrentMatch();
    HeimTeam().InitTeam(match.Heim());
    HeimTeam().InitTeamPlayers(match);
    ASSERT_GT(HeimTeam().Spieler()->Count(), 0);
    frmPlayerCard card(form);
    card.TeamPlayers = HeimTeam().Spieler();
    card.PlayerCounter = std::make_shared<cPlayerCounter>();
    card.mbTeam = true;
    card.mnClubNr = HeimTeam().Club();
    // The card opens on a player of the home side, so its category grids have rows to show.
    card.mnSpielerNr = HeimTeam().Spieler()->Item(1)->Nr();
    ASSERT_TRUE(card.Form_Load());
    card.show();
    settle();
    for (const char* name : {"grdPlayercardA", "grdPlayercardB"}) {
        auto* grid = card.findChild<DataGrid*>(QLatin1String(name));
        // At least two groups, so there are category captions to measure.
        ASSERT_GT(grid->groupCount(), 1) << name;
        // Selects the tab that holds this grid; only a visible grid is measured.
        card.findChild<QTabBar*>(QStringLiteral("tbsPlayercards"))
            ->setCurrentIndex(name == QLatin1String("grdPlayercardA") ? 0 : 1);
        settle();
        ASSERT_TRUE(grid->isVisible()) << name;
        QStringList cut;
        // CutTexts reports every cut text in the card; only the lines that begin with this grid's
        // name are kept.
        for (const QString& line : WindowTexts::CutTexts(&card))
            if (line.startsWith(QLatin1String(name)))
                cut << line;
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
    }
    // The window keeps its grids whole.
    EXPECT_LE(card.findChild<DataGrid*>(QStringLiteral("grdPlayercardA"))->geometry().right(), card.width());
}

TEST_P(PrintFitsWindowTextTest, DownloadDialogTitleAndLeagueHeaderInTheLanguage) {
    // One entry per instantiated language: the dialog's title, then the header of the league
    // list's first column.
    const QMap<QString, QStringList> expected = {
        {QStringLiteral("de"), {QStringLiteral("Download"), QStringLiteral("Name")}},
        {QStringLiteral("fr"), {QStringLiteral("Téléchargement"), QStringLiteral("Nom")}},
        {QStringLiteral("it"), {QStringLiteral("Download dei dati"), QStringLiteral("Nome")}},
    };
    openWindow();
    frmDownload dialog(form);
    EXPECT_EQ(dialog.windowTitle(), expected[language()].at(0));
    EXPECT_EQ(dialog.cboLiga->list()->columns().value(0), expected[language()].at(1));
}

TEST_P(PrintFitsWindowTextTest, ThePreviewOpensWithItsFrameOnTheScreen) {
    openWindow();
    QRect frame;
    QRect screen;
    // The callback records the preview's frame and the usable area of its screen. If it never
    // runs, both rectangles stay empty, which the next assertion catches.
    PreviewAnswer answer([&](frmPreview* preview) {
        frame = preview->frameGeometry();
        screen = preview->screen()->availableGeometry();
    });
    form->PrintFouls(false);
    ASSERT_TRUE(answer.answered);
    EXPECT_TRUE(screen.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " on " << screen.width() << "x" << screen.height();
    EXPECT_GE(frame.top(), screen.top());
}

TEST_P(PrintFitsWindowTextTest, SplashAndAboutNameTheSystemTheProgramRunsOn) {
    const QString platform = QStringLiteral("Linux ") + Vellacor_lib::GetOSVersion();
    // "Linux " is six characters, so the line must hold a version after it.
    ASSERT_GT(platform.size(), 6);
    frmSplash splash;
    splash.Form_Load();
    splash.show();
    frmAbout about;
    about.Form_Load();
    about.show();
    settle();
    // The splash and About windows each have their own label for the same platform line, and both
    // are checked the same way.
    for (const auto& [window, name] : {std::pair<QWidget*, const char*>{&splash, "lblPlatform"},
                                       std::pair<QWidget*, const char*>{&about, "Label1"}}) {
        auto* label = window->findChild<QLabel*>(QLatin1String(name));
        ASSERT_TRUE(label) << name;
        EXPECT_EQ(label->text(), platform) << name;
        EXPECT_FALSE(label->text().contains(QStringLiteral("Windows")));
        EXPECT_TRUE(label->font().bold()) << "the platform line keeps its font";
        QStringList cut;
        for (const QString& line : WindowTexts::CutTexts(window))
            if (line.startsWith(QLatin1String(name)))
                cut << line;
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
    }
}

TEST_P(PrintFitsWindowTextTest, PenaltyGridsShowTheLongestFoulNamesWhole) {
    loadMode(2, prepareGame());
    // The longest foul names of the language, given to a player of each side.
    const MultiColumnList* fouls = form->cboStrafen->list();
    ASSERT_GT(fouls->rows(), 4);
    const QFontMetrics metrics(form->grdStrafenHeim->view()->font());
    QList<int> rows;
    for (int r = 0; r < fouls->rows(); ++r)
        rows << r;
    // Sorts the rows of the foul list by drawn width, widest first; the resize below keeps the
    // four widest.
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        return metrics.horizontalAdvance(fouls->displayText(a)) >
               metrics.horizontalAdvance(fouls->displayText(b));
    });
    rows.resize(4);
    cMatch& match = CurrentMatch();
    // Returns the key of the first player with a positive player number, or 0 when there is none.
    const auto firstPlayer = [](const std::shared_ptr<cPlayers>& players) {
        for (const auto& p : players->NewEnum())
            if (p->SpielerNr() > 0)
                return p->Nr();
        return qint32(0);
    };
    QStringList texts;
    for (int i = 0; i < rows.size(); ++i) {
        const auto code = quint8(fouls->value(rows[i]).toInt());
        // The penalties start at times 500, 800, 1100 and 1400, each ending 200 later (700 for the
        // first). Both sides get the same foul at each time.
        const auto time = qint16(500 + 300 * i);
        match.HeimStrafen()->Add(match.Nr(), firstPlayer(match.HeimSpieler()), code, 2, time, time,
                                 time + 200, -1);
        match.GastStrafen()->Add(match.Nr(), firstPlayer(match.GastSpieler()), code, 2, time, time,
                                 time + 200, -1);
        texts << fouls->displayText(rows[i]);
    }
    // The penalties are added straight to the match's lists, so the grids are refreshed before
    // they are checked.
    form->UpdatePen();
    form->mnuMatch_Click(2);
    settle();
    // At the size the window opens with, and on a screen of 1024 by 768.
    for (const int width : {form->width(), 1024}) {
        // Neither size shrinks the window: on a window wider than 1024 the second pass keeps its
        // width, and the height is at least 768.
        form->resize(std::max(width, form->width()), std::max(768, form->height()));
        settle();
        for (DataGrid* grid : {form->grdStrafenHeim, form->grdStrafenGast}) {
            const std::string where =
                grid->objectName().toStdString() + " at " + std::to_string(form->width());
            ASSERT_TRUE(grid->isVisible()) << where;
            QStringList shown;
            for (int r = 0; r < grid->rows(); ++r)
                shown << grid->text(r, 5);
            for (const QString& text : std::as_const(texts))
                EXPECT_TRUE(shown.contains(text)) << where << ": " << text.toStdString();
            const QStringList cut = cutInColumn(grid, 5, shown);
            EXPECT_TRUE(cut.isEmpty()) << where << ": " << cut.join(QStringLiteral(", ")).toStdString();
            // The column is whole in sight with the table at its first column.
            const QHeaderView* header = grid->view()->horizontalHeader();
            // The column's left edge lies inside the viewport and its right edge no further than
            // the viewport's width.
            EXPECT_GE(header->sectionViewportPosition(5), 0) << where;
            EXPECT_LE(header->sectionViewportPosition(5) + header->sectionSize(5),
                      grid->view()->viewport()->width())
                << where;
        }
    }

    // The foul list opened on a foul cell shows each name whole.
    DataGrid* grid = form->grdStrafenHeim;
    // Clicking the first row's foul cell starts its editor; Alt+Down then opens the list.
    grid->view()->setFocus();
    const QRect cell = grid->view()->visualRect(grid->view()->model()->index(0, 5));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    settle();
    MultiColumnCombo* combo = nullptr;
    // The last visible combo among the viewport's children is taken as the open editor.
    for (auto* c : grid->view()->viewport()->findChildren<MultiColumnCombo*>())
        if (c->isVisible())
            combo = c;
    ASSERT_TRUE(combo);
    auto* list = qobject_cast<QTableView*>(combo->view());
    ASSERT_TRUE(list && list->isVisible());
    const QFontMetrics listMetrics(list->font());
    const int column = combo->list()->displayColumn();
    // Every foul in the list, not only the four added, must fit its column with the same 8-pixel
    // margin.
    for (int r = 0; r < fouls->rows(); ++r)
        EXPECT_LE(listMetrics.horizontalAdvance(fouls->displayText(r)) + 8, list->columnWidth(column))
            << fouls->displayText(r).toStdString();
    EXPECT_LE(list->columnWidth(column), list->viewport()->width());
    // The first Escape closes the list and the second leaves the cell editor.
    QTest::keyClick(list, Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
}

INSTANTIATE_TEST_SUITE_P(PrintFitsInEachLanguage, PrintFitsWindowTextTest,
                         ::testing::Values("de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Names each run by its language, so the three runs read "de", "fr"
                             // and "it".
                             return std::string(info.param).substr(0, 2);
                         });
