// The game report in the layout from 2007 of the benchmarks' game (two rosters of 25, 60 events) on the
// season-size demo: from the print command's start (page count, page instances, merge) to a written PDF,
// without the preview. Goal (median, Release): under 300 ms. The same game with 45 penalties of one side
// (3 pages): under 600 ms.
#include "BenchProgramFolder.h"
#include "WidgetBenchMain.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/BenchGame.h"
#include "demogen/DemoGen.h"
#include "events/cPenaltys.h"
#include "model/cMatch.h"
#include "model/cTeam.h"
#include "reports/GameReportPrint.h"
#include "reports/ReportState.h"
#include "reports/engine/ReportExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class GameReportBenchSetup {
public:
    GameReportBenchSetup() {
        m_game = PrepareBenchProgramFolder(m_dir.path());
        ReleaseDB();
        Vellacor_lib::OpenDB();
        Vellacor_lib::GetOptions();
        load();
    }
    // The game as loading it leaves it.
    void load() const {
        ResetCurrentMatch();
        ResetTeams();
        CurrentMatch().Init(m_game.nr);
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
    }
    QString pdfPath() const { return m_dir.filePath(QStringLiteral("report.pdf")); }

private:
    QTemporaryDir m_dir;
    DemoGen::BenchGame m_game;
};

GameReportBenchSetup& Setup() {
    static GameReportBenchSetup setup;
    return setup;
}

void printToPdf(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        auto report = AssembleGameReport(GameReportLayout::From2007);
        if (report->Pages().Count() == 0)
            report->Run();
        PdfExport pdf;
        pdf.FileName = Setup().pdfPath();
        pdf.Export(report->Pages().list());
        pages = report->Pages().Count();
    }
    state.counters["pages"] = pages;
}

void BM_GameReport2007ToPdf(benchmark::State& state) {
    Setup().load();
    printToPdf(state);
}
BENCHMARK(BM_GameReport2007ToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GameReport2007ThreePagesToPdf(benchmark::State& state) {
    Setup().load();
    auto penalties = std::make_shared<cPenaltys>();
    for (int i = 0; i < 45; ++i)
        penalties->Add(CurrentMatch().Nr(), 0, 1, 2, qint16(100 + i * 100), qint16(100 + i * 100),
                       qint16(300 + i * 100), 0);
    CurrentMatch().setGastStrafen(penalties);
    printToPdf(state);
}
BENCHMARK(BM_GameReport2007ThreePagesToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
