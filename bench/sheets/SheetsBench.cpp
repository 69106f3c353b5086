// Parsing a downloaded sheet: a large configuration table of 1,000 rows and
// 20 columns must parse in under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "libs/GoogleDriveAccess/TSVData.h"

namespace {

// Builds a tab-separated sheet in memory and times parsing it, with throughput taken from the
// text's size. The title line is padded with tabs to the full column count and, like the header
// line, must not count as a row: the check expects exactly 1000.
std::string Sheet(int rows, int columns) {
  std::string text = "Exported sheet";
  for (int c = 1; c < columns; ++c) text += '\t';
  text += '\n';
  for (int c = 0; c < columns; ++c) text += (c ? "\tcolumn_" : "column_") + std::to_string(c);
  text += '\n';
  for (int r = 0; r < rows; ++r) {
    // Row 2, column 3 reads 65_value, from 2 * 31 + 3.
    for (int c = 0; c < columns; ++c) text += (c ? "\t" : "") + std::to_string(r * 31 + c) + "_value";
    text += "\r\n";
  }
  return text;
}

void BM_SheetsParse(benchmark::State& state) {
  const std::string text = Sheet(1000, 20);
  for (auto _ : state) {
    auto data = ZNT::GoogleDriveAccess::TSVData::GetDataFromTSVText(text);
    benchmark::DoNotOptimize(data);
    if (!data || data->Count() != 1000) state.SkipWithError("the sheet did not parse");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SheetsParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
