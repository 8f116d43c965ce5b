// Start-up from process start to the first painted frame, for Kavlo and for the floor program,
// run in turn on the same X server. A frame counts as painted when the X server reports the
// first damage to the program's mapped top-level window.
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/resident_memory.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The time runs from just before the fork to the first damage on a mapped window; the memory is
// read half a second after that.
struct Run {
    double milliseconds = 0;
    long residentKiB = 0;
};

// The X server may still be tearing down the previous program's connection; try a few times.
xcb_connection_t* connectToDisplay() {
    // Fifty tries with pauses of 100 ms allow about five seconds before giving up.
    for (int attempt = 0; attempt < 50; ++attempt) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection)) {
            // The measured program must not inherit the watcher's connection.
            fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);
            return connection;
        }
        // xcb_connect returns an object even when it fails, and that object has to be released
        // too.
        xcb_disconnect(connection);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fputs("startup_bench: cannot reach the X server (set DISPLAY)\n", stderr);
    std::exit(2);
}

// A start that ends before it paints, or paints nothing within this long, is lost: Wine now
// and then loses one.
constexpr auto lostAfter = std::chrono::seconds(30);

// Starts the program once and follows it through X events until it paints. The watching is set up
// before the fork, so no window of the program can appear unseen. An empty result means a lost
// start, which measure may repeat.
std::optional<Run> measureOnce(const char* program) {
    xcb_connection_t* connection = connectToDisplay();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // On the root window this mask reports the creation and mapping of its direct children, the
    // top-level windows, whichever client owns them.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    // The Damage extension expects a client to agree on a version before other requests. Waiting
    // for the reply also ensures that the server has handled the event selection above; the reply
    // itself is not needed.
    free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    xcb_flush(connection);

    // The clock starts ahead of the fork, so creating the process and loading the program count as
    // start-up.
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // This runs in the child only, so the watcher's own environment stays as it was.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves the parent's copied stdio buffers and exit
        // handlers alone, and the parent then sees a child that ended without painting.
        _exit(127);
    }

    std::set<xcb_window_t> mapped;
    Run run;
    bool painted = false;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!painted) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            // Checked only when no event is queued, so a paint that was already reported still
            // counts even if the program has since ended.
            if (waitpid(pid, nullptr, WNOHANG) == pid || Clock::now() - start > lostAfter ||
                xcb_connection_has_error(connection)) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, WNOHANG);
                xcb_disconnect(connection);
                return std::nullopt;
            }
            // Sleeps until the server sends something, but at most 50 ms, so an event is timed
            // promptly and the end of the program or the time limit is still noticed. The queue is
            // emptied first because xcb may already hold events it has read, for which poll would
            // not wake.
            poll(&display, 1, 50);
            continue;
        }
        // xcb allocates events with malloc, so free releases each one at the end of its pass,
        // whichever branch takes it.
        const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
        // The top bit only marks events sent by another client; without it the plain type remains.
        const int type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            // Damage is watched from creation on, rather than from mapping, so as to be in place
            // before the first paint. At this level a window reports once when its damage stops
            // being empty, and nothing here empties it again.
            xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            // Without the flush the request would stay in xcb's buffer while the loop waits for
            // its events.
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY) {
            mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            // The server assigns extension event numbers at run time, so the type is compared with
            // the base it reported plus the offset.
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (mapped.contains(damaged->drawable)) {
                run.milliseconds =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                painted = true;
            }
        }
    }
    // Let the program settle before reading its memory.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run.residentKiB = kavlo::residentKiB(std::to_string(pid));
    // Waiting for the program to end reaps it and keeps it from running on into the next
    // measurement.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    return run;
}

// Returns only a start that painted: after three lost ones the whole benchmark exits, so the
// rounds in main hold no gaps.
Run measure(const char* program) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (const std::optional<Run> run = measureOnce(program)) {
            return *run;
        }
        std::fprintf(stderr, "startup_bench: a start of %s was lost; starting it again\n", program);
    }
    std::fprintf(stderr, "startup_bench: %s did not paint in three starts\n", program);
    std::exit(1);
}

// Works on a copy, so the caller's values stay in round order. It needs at least one value, and
// takes the upper of the two middle ones for an even count: 10, 12, 15, 20 gives 15.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes the rounds as order-swapped pairs for bench/figures.py.
void writePairs(const char* path, const char* front, const std::vector<double>& kavlo,
                const std::vector<double>& floor) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::perror(path);
        std::exit(1);
    }
    std::fprintf(file,
                 "{\"wall\": [{\"front\": \"%s\", \"measure\": \"first painted frame\", "
                 "\"goal\": 1.1, \"pairs\": [",
                 front);
    // Both vectors hold one value per round, so index i pairs two starts of the same round,
    // Kavlo's time first.
    for (std::size_t i = 0; i < kavlo.size(); ++i) {
        std::fprintf(file, "%s[%.3f, %.3f]", i == 0 ? "" : ", ", kavlo[i], floor[i]);
    }
    std::fputs("]}]}\n", file);
    std::fclose(file);
}

}  // namespace

// startup_bench ROUNDS FLOOR KAVLO [SAMPLES.json FRONT]
int main(int argc, char* argv[]) {
    if (argc != 4 && argc != 6) {
        std::fputs("usage: startup_bench ROUNDS FLOOR_PROGRAM KAVLO_PROGRAM [SAMPLES.json FRONT]\n",
                   stderr);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    measure(argv[2]);  // warm the caches once
    measure(argv[3]);
    std::vector<double> floorTimes, kavloTimes, floorMemory, kavloMemory;
    for (int round = 0; round < rounds; ++round) {
        // Kavlo first in every other round (ABBA), so that neither gains from going second.
        const bool kavloFirst = round % 2 == 0;
        const Run first = measure(kavloFirst ? argv[3] : argv[2]);
        const Run second = measure(kavloFirst ? argv[2] : argv[3]);
        // Sorts the two results back by program, whichever ran first.
        const Run& kavlo = kavloFirst ? first : second;
        const Run& floor = kavloFirst ? second : first;
        floorTimes.push_back(floor.milliseconds);
        kavloTimes.push_back(kavlo.milliseconds);
        floorMemory.push_back(static_cast<double>(floor.residentKiB));
        kavloMemory.push_back(static_cast<double>(kavlo.residentKiB));
    }
    if (argc == 6) {
        writePairs(argv[4], argv[5], kavloTimes, floorTimes);
    }
    const double floorMs = median(floorTimes);
    const double kavloMs = median(kavloTimes);
    const double floorKiB = median(floorMemory);
    const double kavloKiB = median(kavloMemory);
    std::printf("startup_floor_ms %.1f\n", floorMs);
    std::printf("startup_kavlo_ms %.1f\n", kavloMs);
    // Above 1 Kavlo is the slower: 120 ms against a floor of 100 ms prints 1.200.
    std::printf("startup_ratio %.3f\n", kavloMs / floorMs);
    std::printf("resident_floor_KiB %.0f\n", floorKiB);
    std::printf("resident_kavlo_KiB %.0f\n", kavloKiB);
    std::printf("resident_extra_KiB %.0f\n", kavloKiB - floorKiB);
    return 0;
}
