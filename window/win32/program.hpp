#pragma once

#include <string_view>

namespace kavlo::win32 {

// Kavlo.exe from start to end: makes the form, shows it as Windows asks, and runs until it is
// closed. Returns the program's exit status; when the form cannot be made, tells the user why
// through report, once, and returns 1 without running on.
int runProgram(int show, void (*report)(std::wstring_view message));

// Tells the user in a message box, the way a Windows program reports that it cannot start.
void reportInMessageBox(std::wstring_view message);

}  // namespace kavlo::win32
