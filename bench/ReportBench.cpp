// The report engine: the sample report (three nesting levels, 60 list rows, rich text, two pages) run and
// written as PDF. Goal (median, Release): under 100 ms.
#include "WidgetBenchMain.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/SampleReport.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

void BM_SampleReportRunAndPdf(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        auto report = NewSampleReport();
        report->Run();
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        PdfExport::Write(report->Pages().list(), &pdf);
        bytes = pdf.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_SampleReportRunAndPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
