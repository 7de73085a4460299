// Writing a report the way the thermal run does at its print times: the
// print-time block under one static format, then a row of 50 integers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/text_records.h"

namespace {

using textrec::FileTable;
using textrec::Format;
using textrec::Role;

const Format kBlock(
    "(/,/,/,/,1X,6('*'),' TIME :',2X,F5.1,' minutes',2X,6('*'),' INCREMENT',' NUMBER',I6,2X,17('*'),/,/,"
    "'   FIRE TEMPERATURE',F7.0,2X,6('*'),2X,'  TIME INCREMENT LIMITING NODE',I5,/)");
const Format kRow("(50I5)");

std::string bench_file() {
  return (std::filesystem::temp_directory_path() / ("text_records_bench_" + std::to_string(::getpid()) + ".res"))
      .string();
}

// 10,000 block statements, each followed by one "(50I5)" statement.
void BM_PrintTimeBlocks(benchmark::State& state) {
  const std::string path = bench_file();
  std::int32_t row[50];
  for (int i = 0; i < 50; ++i) row[i] = 20 + 17 * i;
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    FileTable files;
    files.open(Role::Report, path);
    for (int k = 0; k < 10000; ++k) {
      const float minutes = static_cast<float>(k) * 0.3f;
      const float fire = 20.0f + static_cast<float>(k % 1000);
      files.write(Role::Report, kBlock, minutes, k + 1, fire, 1 + k % 400);
      row[k % 50] = k % 1000;
      files.write(Role::Report, kRow, textrec::span(row, 50));
    }
    files.close(Role::Report);
  }
  bytes = std::filesystem::file_size(path);
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["statements"] = 20000;
  std::filesystem::remove(path);
}
BENCHMARK(BM_PrintTimeBlocks)->Unit(benchmark::kMillisecond);

// The same block under the free form, for comparison.
void BM_FreeFormRecords(benchmark::State& state) {
  const std::string path = bench_file();
  for (auto _ : state) {
    FileTable files;
    files.open(Role::Report, path);
    for (int k = 0; k < 10000; ++k) files.write_free(Role::Report, "TIME", static_cast<float>(k) * 0.3f, k, 20.5f);
    files.close(Role::Report);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_FreeFormRecords)->Unit(benchmark::kMillisecond);

// Reading 10,000 records of a material table's kind (eight reals each) in
// the free form, plain (0) and with every value named inside a Reading
// scope (1): what the messages' names cost.
void BM_FreeFormRead(benchmark::State& state) {
  const std::string path = bench_file();
  {
    FileTable files;
    files.open(Role::Report, path);
    for (int k = 0; k < 10000; ++k)
      files.write_free(Role::Report, 0.0f, 54.0f + static_cast<float>(k), 200.0f, 47.34f, 400.0f, 40.68f, 600.0f, 34.02f);
    files.close(Role::Report);
  }
  const bool named = state.range(0) != 0;
  float v[8];
  for (auto _ : state) {
    FileTable files;
    files.open(Role::Input, path);
    const textrec::Reading reading(files, "MATERIAL DATA");
    for (int k = 0; k < 10000; ++k) {
      if (named)
        files.read(Role::Input, textrec::named("TC", std::span<float>(v, 8)));
      else
        files.read(Role::Input, std::span<float>(v, 8));
    }
    benchmark::DoNotOptimize(v);
    files.close(Role::Input);
  }
  state.counters["records"] = 10000;
  std::filesystem::remove(path);
}
BENCHMARK(BM_FreeFormRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
