// Mixing 64 playing sources for one second of 48 kHz stereo, in the device's 512-frame
// blocks, against the floor: summing the same 64 buffers with the same gain in a plain
// loop. The mixer's extra work is draining commands, clamping and publishing positions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "engine/audio/mixer.h"

namespace {

constexpr std::uint32_t RATE = 48000;
constexpr std::uint32_t SOURCES = 64;
constexpr std::uint32_t BLOCK = 512;
constexpr float GAIN = 1.0f / SOURCES;

// One second of stereo noise per source, the same for both benchmarks.
const std::vector<std::unique_ptr<eng::ClipSamples>>& clips() {
    static const auto made = [] {
        std::vector<std::unique_ptr<eng::ClipSamples>> c;
        std::uint32_t seed = 12345;
        for (std::uint32_t s = 0; s < SOURCES; ++s) {
            auto clip = std::make_unique<eng::ClipSamples>();
            clip->frames = RATE;
            clip->channels = 2;
            clip->sampleRate = RATE;
            clip->samples.resize(2 * RATE);
            for (float& v : clip->samples) {
                seed = seed * 1664525u + 1013904223u;
                v = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
            }
            c.push_back(std::move(clip));
        }
        return c;
    }();
    return made;
}

// One second of the floor: the same buffers summed with the same gain, block by block.
void sumFloor(std::vector<float>& out) {
    for (std::uint32_t done = 0; done < RATE; done += BLOCK) {
        const std::uint32_t frames = std::min(BLOCK, RATE - done);
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& clip : clips()) {
            const float* src = clip->samples.data() + 2 * static_cast<std::size_t>(done);
            for (std::size_t k = 0; k < 2 * static_cast<std::size_t>(frames); ++k)
                out[k] += GAIN * src[k];
        }
        benchmark::DoNotOptimize(out.data());
    }
    benchmark::ClobberMemory();
}

// The measured time is the mixer's; each iteration also times the floor, untimed, and
// reports both and their ratio (goal under 2).
void BM_Mix64Sources(benchmark::State& state) {
    eng::Mixer mixer(RATE, SOURCES, 2);
    for (std::uint32_t v = 0; v < SOURCES; ++v) {
        eng::VoiceCommand c;
        c.voice = v;
        c.seq = 1;
        c.clip = clips()[v].get();
        c.gain = GAIN;
        c.loop = true;
        c.playing = true;
        mixer.submit(c);
    }
    std::vector<float> out(2 * BLOCK);
    mixer.render(out.data(), 0);

    using Clock = std::chrono::steady_clock;
    Clock::duration mixing{}, floor{};
    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (std::uint32_t done = 0; done < RATE; done += BLOCK) {
            mixer.render(out.data(), std::min(BLOCK, RATE - done));
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
        const auto mixed = Clock::now();
        mixing += mixed - start;

        state.PauseTiming();
        const auto floorStart = Clock::now();
        sumFloor(out);
        floor += Clock::now() - floorStart;
        state.ResumeTiming();
    }
    const std::uint64_t allocs = bench::allocationCount() - allocsBefore;

    for (std::uint32_t v = 0; v < SOURCES; ++v)
        if (!mixer.report(v).playing) state.SkipWithError("a source stopped playing");
    const auto perIteration = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["floor_us"] = perIteration(floor);
    state.counters["ratio"] = perIteration(mixing) / perIteration(floor);
    state.counters["allocs_per_second_mixed"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * RATE);
}
BENCHMARK(BM_Mix64Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
