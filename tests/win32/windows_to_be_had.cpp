// Now and then, on a busy machine, Wine starts a test program in which no window can be made at
// all, not even after seconds of asking, while a program started beside it makes its windows.
// Before any test, such a start is told apart from a failure of a test by the exit status that
// the Wine test runner takes as "start again".
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int startAgain = 75;

class WindowsToBeHad : public ::testing::Environment {
  public:
    void SetUp() override {
        HWND probe = CreateWindowExW(0, L"STATIC", L"probe", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        if (probe == nullptr) {
            std::fprintf(stderr, "Wine made this program no window (error %lu)\n", GetLastError());
            std::exit(startAgain);
        }
        DestroyWindow(probe);
    }
};

const auto* const windowsToBeHad = ::testing::AddGlobalTestEnvironment(new WindowsToBeHad);

}  // namespace
