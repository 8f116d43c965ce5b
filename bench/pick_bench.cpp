// Picks through the real window (offscreen): the refresh a pick starts plus the repaint of
// what it changed, over all 216 combinations of root and chord type.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/support/resident_memory.hpp"
#include "window/form/form.hpp"
#include "window/qt/drop_down_list.hpp"
#include "window/qt/main_window.hpp"
#include "window/qt/tab_control.hpp"
#include "window/qt/text.hpp"

namespace {

using kavlo::DropDownList;
using kavlo::MainWindow;
using kavlo::TabControl;

// The window's controls, found by the names the form gives them.
TabControl* tabs(const MainWindow& window) {
    // findChild matches both type and object name anywhere below the window and gives null when
    // nothing fits, so these lookups need the form's controls to exist already.
    return window.findChild<TabControl*>(kavlo::nameOf(kavlo::form::Control::SSTab1));
}
DropDownList* rootList(const MainWindow& window) {
    return window.findChild<DropDownList*>(kavlo::nameOf(kavlo::form::Control::cboRoot));
}
DropDownList* chordList(const MainWindow& window) {
    return window.findChild<DropDownList*>(kavlo::nameOf(kavlo::form::Control::cboChord));
}
using kavlo::residentKiB;

// Adds up the area the two pages are asked to repaint.
class RepaintMeter : public QObject {
  public:
    // Watches each page of the tab control, whichever is on show. Qt drops an event filter when
    // the filter object is destroyed, so the meter may go before the window does.
    explicit RepaintMeter(MainWindow& window) {
        for (int page = 0; page < tabs(window)->count(); ++page) {
            tabs(window)->page(page)->installEventFilter(this);
        }
    }
    double pixels = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The region's rectangles do not overlap, so no pixel counts twice within one paint;
            // the bounding box would add the area between them.
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                pixels += rect.width() * rect.height();
            }
        }
        // False passes the event on to the page; true would swallow it and the page would not
        // paint.
        return false;
    }
};

std::unique_ptr<MainWindow> shownWindow() {
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        std::fputs("pick_bench: the window did not appear\n", stderr);
        std::exit(1);
    }
    // Works off events still queued from showing the window, so that they do not fall into the
    // first pick.
    QApplication::processEvents();
    return window;
}

// The remainder by the root count picks the root, the quotient the chord type. With 12 roots and
// 18 types, 30 gives root 6 (B) and type 2 ("6"), and 0 to 215 meet each pair once.
void pickAndRepaint(MainWindow& window, int combination) {
    DropDownList* roots = rootList(window);
    DropDownList* chords = chordList(window);
    roots->setCurrentIndex(combination % roots->count());
    chords->click(combination / roots->count() % chords->count());
    // Paints that widgets request through update() arrive as posted events; handling them here
    // keeps a pick's repaint within that pick.
    QApplication::processEvents();
}

void BM_PickAndRepaint(benchmark::State& state) {
    auto window = shownWindow();
    tabs(*window)->setCurrentIndex(static_cast<int>(state.range(0)));
    RepaintMeter meter(*window);
    int combination = 0;
    for (auto _ : state) {
        pickAndRepaint(*window, combination);
        combination = (combination + 1) % 216;
    }
    state.counters["repainted_px_per_pick"] =
        benchmark::Counter(meter.pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PickAndRepaint)
    ->ArgName("page")
    ->Arg(kavlo::form::pianoPage)
    ->Arg(kavlo::form::guitarPage)
    ->Unit(benchmark::kMicrosecond);

// A root text of 100,000 characters: the caption shows it all.
void BM_PickWithLongTypedRoot(benchmark::State& state) {
    auto window = shownWindow();
    // Set once, ahead of the loop: the picks below change only the chord, so the long root stays
    // in its field throughout.
    rootList(*window)->setEditText(QString(100'000, u'x'));
    int chord = 0;
    for (auto _ : state) {
        chordList(*window)->click(chord);
        QApplication::processEvents();
        chord = (chord + 1) % chordList(*window)->count();
    }
}
BENCHMARK(BM_PickWithLongTypedRoot)->Unit(benchmark::kMicrosecond);

// Resident memory before and after 10,000 picks, after a first round to warm up.
void BM_MemoryOverTenThousandPicks(benchmark::State& state) {
    auto window = shownWindow();
    for (int n = 0; n < 216; ++n) {
        pickAndRepaint(*window, n);
    }
    const long before = residentKiB();
    // Iterations(1) makes this body run once, so the growth belongs to exactly 10,000 picks: 46
    // full rounds of 216 and 64 more.
    for (auto _ : state) {
        for (int n = 0; n < 10'000; ++n) {
            pickAndRepaint(*window, n % 216);
        }
    }
    state.counters["growth_KiB"] = static_cast<double>(residentKiB() - before);
    state.counters["resident_KiB"] = static_cast<double>(residentKiB());
}
BENCHMARK(BM_MemoryOverTenThousandPicks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // QApplication loads its platform plugin while it is constructed, so the variable must be set
    // before that. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
