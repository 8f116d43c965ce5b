#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPluginLoader>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "window/qt/main_window.hpp"

namespace {

// Where X11 or Wayland is the display system, a display may be missing or out of reach (a
// stale DISPLAY after an ssh login, say). Qt then gives up with a fatal message and aborts;
// Kavlo says in one sentence what to do and exits with status 1 instead.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
constexpr bool needsDisplayServer = true;
#else
constexpr bool needsDisplayServer = false;
#endif

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What Qt says while it opens the display, held back until it is known whether it succeeded.
std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> held;
    return held;
}

// What the display system's own libraries write to stderr while the display opens (Wayland's
// "XDG_RUNTIME_DIR is invalid", say), held back in a file of its own: when opening fails,
// Kavlo's one sentence goes to the real stderr alone; when it succeeds, it all follows as it
// was written.
class HeldStderr {
  public:
    void hold() {
#if defined(Q_OS_UNIX)
        std::fflush(stderr);
        held_ = std::tmpfile();
        stderr_ = held_ == nullptr ? -1 : dup(STDERR_FILENO);
        if (stderr_ >= 0) {
            dup2(fileno(held_), STDERR_FILENO);
        }
#endif
    }

    // The real stderr again; what was held is dropped, or written to it.
    void release(bool passOn) {
#if defined(Q_OS_UNIX)
        if (stderr_ < 0) {
            return;
        }
        std::fflush(stderr);
        dup2(stderr_, STDERR_FILENO);
        close(stderr_);
        stderr_ = -1;
        if (passOn) {
            std::rewind(held_);
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, held_)) > 0;) {
                std::fwrite(buffer, 1, n, stderr);
            }
            std::fflush(stderr);
        }
        std::fclose(held_);
        held_ = nullptr;
#else
        (void)passOn;
#endif
    }

  private:
    std::FILE* held_ = nullptr;
    int stderr_ = -1;
};

HeldStderr& heldStderr() {
    static HeldStderr held;
    return held;
}

// The display systems that Qt has here, by the names QT_QPA_PLATFORM gives them: the keys
// that its platform plugins declare ("wayland" and "wayland-egl" for libqwayland-egl.so),
// read from each plugin's metadata without loading it, wherever Qt looks for plugins.
QStringList availablePlugins() {
    QStringList names;
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir platforms(path + QStringLiteral("/platforms"));
        for (const QString& file :
             platforms.entryList({QStringLiteral("libq*.so")}, QDir::Files, QDir::Name)) {
            const QJsonObject metaData =
                QPluginLoader(platforms.filePath(file)).metaData().value(u"MetaData").toObject();
            for (const QJsonValue key : metaData.value(u"Keys").toArray()) {
                names << key.toString().toLower();
            }
        }
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

// The display system that QT_QPA_PLATFORM asks for and that is not installed, or empty: with
// every one it asks for installed, it is the display that failed.
QString missingPlugin(const QStringList& available) {
    const QStringList asked =
        qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    for (const QString& plugin : asked) {
        const QString name = plugin.section(u':', 0, 0);
        if (!available.contains(name, Qt::CaseInsensitive)) {
            return name;
        }
    }
    return {};
}

// While Qt opens the display: when it gives up, Kavlo says in its own sentence what failed,
// from what is installed, not from Qt's wording: the display system QT_QPA_PLATFORM names is
// not installed, or no display is named or none can be reached. Anything else is held.
void holdWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        heldStderr().release(false);
        const QStringList available = availablePlugins();
        const QString plugin = missingPlugin(available);
        if (!plugin.isEmpty()) {
            const QString plugins = available.join(QStringLiteral(", "));
            const QString sentence =
                QStringLiteral(
                    "kavlo: QT_QPA_PLATFORM names the display system \"%1\", which is "
                    "not installed; unset it%2\n")
                    .arg(plugin, plugins.isEmpty()
                                     ? QString()
                                     : QStringLiteral(", or name one of: ") + plugins);
            std::fputs(sentence.toLocal8Bit().constData(), stderr);
        } else {
            std::fputs(
                "kavlo: no display could be opened; start it from a desktop session, or without "
                "one under a virtual X server: xvfb-run kavlo\n",
                stderr);
        }
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages().push_back({type, QByteArray(context.category), text});
}

// Qt's own style divides by a font size that a font DPI below this rounds to nothing: the
// program would end on a floating-point fault before its window shows. Such a DPI draws no
// readable text anyway, so it is said and left out, and the screen's own is used.
constexpr int leastFontDpi = 10;

void leaveOutUnusableFontDpi() {
    bool isNumber = false;
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI", &isNumber);
    if (isNumber && dpi > 0 && dpi < leastFontDpi) {
        std::fprintf(stderr,
                     "kavlo: QT_FONT_DPI=%d is too small to draw text at; the screen's own "
                     "DPI is used\n",
                     dpi);
        qunsetenv("QT_FONT_DPI");
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Kavlo takes no command line: only the program name reaches the toolkit.
    int toolkitArgc = argc > 0 ? 1 : 0;
    leaveOutUnusableFontDpi();
    const QtMessageHandler previous =
        needsDisplayServer ? qInstallMessageHandler(holdWhileOpening) : nullptr;
    if (needsDisplayServer) {
        heldStderr().hold();
    }
    QApplication application(toolkitArgc, argv);
    if (needsDisplayServer) {
        heldStderr().release(true);
        qInstallMessageHandler(previous);
        // The display is open: what Qt said on the way is passed on as it would have been.
        for (const HeldMessage& message : heldMessages()) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            qt_message_output(message.type, context, message.text);
        }
        heldMessages().clear();
    }
    QApplication::setApplicationName(QStringLiteral("Kavlo"));
    QApplication::setApplicationVersion(QStringLiteral(KAVLO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(KAVLO_APP_ID));

    kavlo::MainWindow window;
    window.show();
    return QApplication::exec();
}
