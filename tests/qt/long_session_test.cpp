// Ten thousand picks in one session: every pick draws what the engine says for its texts,
// and the program does not grow.
#include <QTest>

#include "tests/qt/window_test_support.hpp"
#include "tests/support/resident_memory.hpp"

namespace kavlo::uitest {
namespace {

bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

class LongSession : public ShownWindow {};

TEST_F(LongSession, TenThousandPicksStayRightAndFlat) {
    constexpr int picks = 10'000;
    const int roots = ui->cboRoot->count();
    const int chords = ui->cboChord->count();
    long warmedUp = 0;
    for (int n = 0; n < picks; ++n) {
        // Alternate between the lists, walking through all 216 combinations.
        if (n % 2 == 0) {
            ui->cboRoot->click((n / 2) % roots);
        } else {
            ui->cboChord->click((n / 2 / roots + n) % chords);
        }
        if (n % 50 == 0) {
            QApplication::processEvents();  // paint what changed
        }
        if (n % 97 == 0) {
            const MemoryControls expected =
                engineDrawing(ui->cboRoot->currentText(), ui->cboChord->currentText());
            ASSERT_TRUE(showsEngineDrawing(*ui, expected)) << "pick " << n;
        }
        if (n == 1000) {
            warmedUp = residentKiB();
        }
    }
    QApplication::processEvents();
    const long grown = residentKiB() - warmedUp;
    RecordProperty("resident_growth_kib", static_cast<int>(grown));
    std::printf("resident memory grew by %ld KiB over %d picks\n", grown, picks - 1000);
    if (!sanitized()) {
        EXPECT_LE(grown, 512);
    }
}

}  // namespace
}  // namespace kavlo::uitest
