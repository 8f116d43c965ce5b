// One full refresh of the chord engine over controls held in memory.
#include <benchmark/benchmark.h>

#include "engine/refresh.hpp"
#include "tests/support/memory_controls.hpp"

namespace {

// The controls are filled once, ahead of the timed loop, so a pass measures refresh alone and each
// pass repeats the same work.
void refreshWith(benchmark::State& state, const kavlo::Text& root, const kavlo::Text& chord) {
    kavlo::MemoryControls controls;
    controls.root = root;
    controls.chord = chord;
    for (auto _ : state) {
        kavlo::refresh(controls);
        benchmark::DoNotOptimize(controls.dotColour.data());
        benchmark::ClobberMemory();
    }
}

void BM_RefreshListChord(benchmark::State& state) {
    refreshWith(state, u"A#", u"m7-5");
}
// Neither text is in the tables: the root falls back to C and the suffix has no tones, leaving
// only the root to mark.
void BM_RefreshUnknownText(benchmark::State& state) {
    refreshWith(state, u"Bb", u"maj7");
}

}  // namespace

BENCHMARK(BM_RefreshListChord);
BENCHMARK(BM_RefreshUnknownText);
