// random_player: plays the game as a careless player would. It writes a scripted input feed (a new
// game's opening, then random presses and holds of the game's keys drawn from a seed, so a run
// repeats frame for frame), runs the program headless on it with a fresh data folder, watches its
// log and its resident memory, and fails on a script exception, a crash, a hang or memory that grows
// past a bound.
//   random_player --program BRAMBLETON --bundle DIR --out DIR --seed N --frames N
//                 [--size WxH] [--timeout SECONDS] [--growth MB]
//     OUT/feed.json the feed, OUT/output.txt the log, OUT/data the data folder (made afresh).
//     --size     the view (default 320x240: the keys do not depend on it)
//     --timeout  wall-clock seconds before the run counts as hung (default 600)
//     --growth   how far resident memory may grow past what it held when the first room stood
//                (default 128 MB)
//   Prints what the run reached (places, rooms, exceptions, memory) and ends with status 0 when the
//   run ended cleanly, 1 when it failed, 2 for bad arguments.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace
{
// The game's keys (SDL's names) with how often a press picks each: moving and jumping most,
// the menu keys less, Escape (pause, and quit on the title) least.
struct GameKey
{
    const char* name;
    unsigned weight;
};
constexpr GameKey kKeys[] = {
    {"right", 8}, {"left", 5}, {"up", 2},  {"down", 2}, {"space", 5},  {"x", 4},
    {"z", 1},     {"c", 1},    {"return", 3}, {"escape", 1}, {"tab", 1}, {"left shift", 2},
};
// The opening: Return on the title, slot 1, Yes; Escape skips the opening story.
constexpr int kOpening[][2] = {{15, 0}, {25, 0}, {35, 0}, {130, 1}};
constexpr int kFirstRandomFrame = 200;

struct Event
{
    int frame;
    bool down;
    std::string key;
};

// The feed's events from the seed. The generator's raw output is specified exactly by the
// standard (unlike its distributions), so a seed gives the same feed everywhere.
std::vector<Event> RandomEvents(uint32_t seed, int frames)
{
    std::mt19937 random(seed);
    unsigned total = 0;
    for (const GameKey& key : kKeys)
        total += key.weight;
    std::vector<Event> events;
    for (const auto& step : kOpening)
    {
        const char* key = step[1] == 0 ? "return" : "escape";
        events.push_back({step[0], true, key});
        events.push_back({step[0] + 1, false, key});
    }
    std::vector<int> heldUntil(std::size(kKeys), 0);
    for (int frame = kFirstRandomFrame; frame < frames - 1;)
    {
        unsigned pick = static_cast<unsigned>(random() % total);
        size_t index = 0;
        while (pick >= kKeys[index].weight)
            pick -= kKeys[index++].weight;
        // Mostly taps of a few frames, some holds of up to three seconds.
        const int hold = random() % 4 == 0 ? 10 + static_cast<int>(random() % 80) : 1 + static_cast<int>(random() % 6);
        if (heldUntil[index] < frame)
        {
            const int up = std::min(frame + hold, frames - 1);
            events.push_back({frame, true, kKeys[index].name});
            events.push_back({up, false, kKeys[index].name});
            heldUntil[index] = up;
        }
        frame += 1 + static_cast<int>(random() % 12);
    }
    // Frames in order; a key let go on a frame comes before any press on it.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.down && b.down);
    });
    return events;
}

bool WriteFeed(const std::filesystem::path& path, uint32_t seed, const std::vector<Event>& events)
{
    std::ofstream feed(path);
    feed << "{\n  \"description\": \"A new game's opening, then random presses and holds of the game's keys from seed "
         << seed << ".\",\n  \"frameTime\": 0.0333333,\n  \"events\": [\n";
    for (size_t i = 0; i < events.size(); ++i)
        feed << "    {\"frame\": " << events[i].frame << ", \"key\": \"" << events[i].key << "\", \"action\": \""
             << (events[i].down ? "down" : "up") << "\"}" << (i + 1 < events.size() ? ",\n" : "\n");
    feed << "  ]\n}\n";
    return static_cast<bool>(feed);
}

// Resident memory of a process in kilobytes (0 once it is gone).
long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

bool ParseWhole(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

int Usage(const char* reason)
{
    std::fprintf(stderr, "random_player: %s\nusage: random_player --program BRAMBLETON --bundle DIR --out DIR --seed N "
                         "--frames N [--size WxH] [--timeout SECONDS] [--growth MB] [--draw-shots-only]\n",
                 reason);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    std::string program, bundle, out, size = "320x240";
    long seed = -1, frames = 0, timeout = 600, growth = 128;
    // Passed on to the program: it takes no screenshot, so no frame is drawn, and every frame still runs whole.
    bool drawShotsOnly = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--draw-shots-only")
        {
            drawShotsOnly = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage(("no value after " + option).c_str());
        const char* value = argv[++i];
        bool good = true;
        if (option == "--program")
            program = value;
        else if (option == "--bundle")
            bundle = value;
        else if (option == "--out")
            out = value;
        else if (option == "--size")
            size = value;
        else if (option == "--seed")
            good = ParseWhole(value, 0, 0xFFFFFFFFL, seed);
        else if (option == "--frames")
            good = ParseWhole(value, kFirstRandomFrame + 10, 10000000, frames);
        else if (option == "--timeout")
            good = ParseWhole(value, 1, 1000000, timeout);
        else if (option == "--growth")
            good = ParseWhole(value, 1, 1000000, growth);
        else
            return Usage(("unknown option " + option).c_str());
        if (!good)
            return Usage(("bad value for " + option + ": " + value).c_str());
    }
    if (program.empty() || bundle.empty() || out.empty() || seed < 0 || frames == 0)
        return Usage("--program, --bundle, --out, --seed and --frames are needed");

    const std::filesystem::path folder(out);
    std::error_code error;
    std::filesystem::remove_all(folder / "data", error);
    std::filesystem::create_directories(folder / "data" / "brambleton" / "Documents", error);
    if (error)
        return Usage(("cannot make " + (folder / "data").string() + ": " + error.message()).c_str());
    const std::filesystem::path feed = folder / "feed.json";
    if (!WriteFeed(feed, static_cast<uint32_t>(seed), RandomEvents(static_cast<uint32_t>(seed), static_cast<int>(frames))))
        return Usage(("cannot write " + feed.string()).c_str());
    std::ofstream log(folder / "output.txt");

    // The program with its output and errors on one pipe, in a fresh data folder.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return Usage("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string framesText = std::to_string(frames);
    const std::string feedText = feed.string();
    std::vector<std::string> arguments = {program, "--headless", "--bundle", bundle, "--size", size,
                                          "--frames", framesText, "--input", feedText};
    if (drawShotsOnly)
        arguments.push_back("--draw-shots-only");
    std::vector<char*> argvOut;
    for (std::string& argument : arguments)
        argvOut.push_back(argument.data());
    argvOut.push_back(nullptr);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argvOut.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0)
        return Usage(("cannot run " + program + ": " + std::strerror(spawned)).c_str());

    const auto start = std::chrono::steady_clock::now();
    std::string pending;
    std::set<std::string> places, rooms;
    // Each exception with the line after it (the script method that raised it), and how often.
    std::vector<std::pair<std::string, int>> exceptions;
    bool afterException = false;
    long baseline = 0, peak = 0;
    bool hung = false, open = true;
    while (open)
    {
        pollfd watched{pipeEnds[0], POLLIN, 0};
        if (poll(&watched, 1, 50) > 0)
        {
            char buffer[4096];
            const ssize_t got = read(pipeEnds[0], buffer, sizeof(buffer));
            if (got <= 0)
                open = false;
            else
            {
                log.write(buffer, got);
                pending.append(buffer, static_cast<size_t>(got));
                for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n'))
                {
                    const std::string line = pending.substr(0, end);
                    pending.erase(0, end + 1);
                    if (afterException)
                    {
                        const std::string raised = exceptions.back().first + " in " + line;
                        exceptions.pop_back();
                        auto same = std::find_if(exceptions.begin(), exceptions.end(),
                                                 [&](const auto& seen) { return seen.first == raised; });
                        if (same == exceptions.end())
                            exceptions.emplace_back(raised, 1);
                        else
                            ++same->second;
                        afterException = false;
                    }
                    else if (line.find("Exception") != std::string::npos)
                    {
                        exceptions.emplace_back(line, 0);
                        afterException = true;
                    }
                    if (line.rfind("Place: ", 0) == 0)
                        places.insert(line.substr(7));
                    if (line.rfind("Room: ", 0) == 0)
                    {
                        rooms.insert(line.substr(6));
                        // What the game holds once its first room stands is the measure of growth.
                        if (baseline == 0)
                            baseline = ResidentKilobytes(child);
                    }
                }
            }
        }
        const long resident = ResidentKilobytes(child);
        if (baseline != 0)
            peak = std::max(peak, resident);
        if (!hung && std::chrono::steady_clock::now() - start > std::chrono::seconds(timeout))
        {
            hung = true;
            kill(child, SIGTERM);
        }
        // A frame stuck for 5 s lets the program's own watchdog end it on SIGTERM; else it is killed.
        if (hung && std::chrono::steady_clock::now() - start > std::chrono::seconds(timeout + 15))
            kill(child, SIGKILL);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("seed %ld, %ld frames at %s in %.1f s\n", seed, frames, size.c_str(), seconds);
    std::printf("places:");
    for (const std::string& place : places)
        std::printf(" %s", place.c_str());
    std::printf("\nrooms (%zu):", rooms.size());
    for (const std::string& room : rooms)
        std::printf(" %s", room.c_str());
    std::printf("\nresident memory: %ld MB when the first room stood, at most %ld MB after\n", baseline / 1024,
                peak / 1024);
    std::printf("log: %s, feed: %s\n", (folder / "output.txt").c_str(), feedText.c_str());
    bool failed = false;
    if (hung)
    {
        std::printf("FAILED: the run did not end within %ld s (hung)\n", timeout);
        failed = true;
    }
    else if (WIFSIGNALED(status))
    {
        std::printf("FAILED: the program ended on signal %d (%s)\n", WTERMSIG(status), strsignal(WTERMSIG(status)));
        failed = true;
    }
    else if (WEXITSTATUS(status) != 0)
    {
        std::printf("FAILED: the program ended with status %d\n", WEXITSTATUS(status));
        failed = true;
    }
    if (!exceptions.empty())
    {
        std::printf("FAILED: the scripts raised exceptions:\n");
        for (const auto& [line, times] : exceptions)
            std::printf("  %d x %s\n", std::max(times, 1), line.c_str());
        failed = true;
    }
    if (baseline != 0 && peak - baseline > growth * 1024)
    {
        std::printf("FAILED: resident memory grew by %ld MB, more than %ld MB\n", (peak - baseline) / 1024, growth);
        failed = true;
    }
    if (baseline == 0 && !failed)
    {
        std::printf("FAILED: the opening never reached a room\n");
        failed = true;
    }
    return failed ? 1 : 0;
}
