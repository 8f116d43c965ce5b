#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "main_window.hpp"

namespace {

// Without a display the toolkit would abort with a long message; say plainly what to do.
bool hasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!hasDisplay()) {
        std::fputs(
            "kavlo: no display found; start it from a desktop session, or without one under a "
            "virtual X server: xvfb-run kavlo\n",
            stderr);
        return 1;
    }
    // Kavlo takes no command line: only the program name reaches the toolkit.
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication application(toolkitArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavlo"));
    QApplication::setApplicationVersion(QStringLiteral(KAVLO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(KAVLO_APP_ID));

    kavlo::MainWindow window;
    window.show();
    return QApplication::exec();
}
