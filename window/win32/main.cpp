// Kavlo.exe: the form with Windows' own controls over the chord engine.
#include <windows.h>

#include "window/win32/program.hpp"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    return kavlo::win32::runProgram(show, kavlo::win32::reportInMessageBox);
}
