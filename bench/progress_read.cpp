// The parents' page reading a year of play: 100,000 analytics lines (games won and lost and
// lessons watched across six chapters and 365 days, as engine/platform/analytics.cpp writes
// them, with a damaged line every 1,000) summed into the page's figures in one streamed pass
// (BM_ReadYearOfPlay), against reading the same file line by line and doing nothing with the
// lines (BM_ReadLinesOnly, the floor). The page reads while the loading screen covers the
// load; goal: the Time column under 100 ms, a few frames of the screen's fade.

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "src/interface/Parents/ProgressReader.h"

namespace {

using TavroUtils::Interface::Parents::readProgressFile;

constexpr int LINES = 100000;

class YearOfPlay {
public:
    YearOfPlay() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavro-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category());
        folder_ = pattern;
        std::ofstream out(file());
        for (int i = 0; i < LINES; ++i) {
            const int day = i * 365 / LINES;
            char date[32];
            std::snprintf(date, sizeof date, "2026-%02d-%02dT10:%02d:00Z", 1 + day / 31 % 12,
                          1 + day % 28, i % 60);
            const int chapter = 1 + i % 6;
            nlohmann::json line;
            if (i % 1000 == 999) {
                out << R"({"event":"gameOver","entries":{"game":"cap)" << chapter << "\n";
                continue;
            }
            if (i % 3 == 0) {
                line["event"] = "videoWatched";
                line["entries"] = {
                    {"video", "cap" + std::to_string(chapter) + "part" + std::to_string(1 + i % 3)},
                    {"seconds", 42.5}};
            } else {
                line["event"] = "gameOver";
                line["entries"] = {
                    {"game", "cap" + std::to_string(chapter) + "game" + std::to_string(1 + i % 8)},
                    {"state", i % 5 == 0 ? 0 : 1},
                    {"seconds", 61.3}};
            }
            line["gameTime"] = 100.0 + i % 900;
            line["date"] = date;
            out << line.dump() << "\n";
        }
    }
    ~YearOfPlay() { std::filesystem::remove_all(folder_); }
    std::filesystem::path file() const { return folder_ / "analytics.jsonl"; }

private:
    std::filesystem::path folder_;
};

void BM_ReadYearOfPlay(benchmark::State& state) {
    const YearOfPlay year;
    int damaged = 0;
    for (auto _ : state) {
        const auto figures = readProgressFile(year.file());
        damaged = figures.damagedLines;
        benchmark::DoNotOptimize(figures.chapters.data());
    }
    state.counters["lines"] = LINES;
    state.counters["damaged"] = damaged;
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(year.file())) / (1024 * 1024);
}
BENCHMARK(BM_ReadYearOfPlay)->Unit(benchmark::kMillisecond);

void BM_ReadLinesOnly(benchmark::State& state) {
    const YearOfPlay year;
    for (auto _ : state) {
        std::ifstream in(year.file(), std::ios::binary);
        std::string line;
        std::size_t bytes = 0;
        while (std::getline(in, line)) bytes += line.size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadLinesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
