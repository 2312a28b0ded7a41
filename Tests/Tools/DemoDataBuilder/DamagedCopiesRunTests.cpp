// The program on damaged copies of every data file of the built bundles, as a tester tries it: a
// copy is a bundle with one file changed, either four bits flipped or cut short, at offsets drawn
// from a seed made of the bundle, the file and the copy's number, so each copy is the same on
// every run and a failure names what to make again. The game plays a new game through its own
// feed; the engine bundles run their scenes. Every run must end by itself, with status 0 or 1 (a
// start refused with its message), without a signal or a sanitizer's report, and without releasing
// memory that no allocator owns: in the instrumented build a bad access fails the run as a crash
// would.
//
// The instrumented pass keeps it small: one copy of each of the game's files and one of one file of
// each engine bundle (the normal pass leaves it to the instrumented one). scripts/damaged-copies runs the long sweep through the same test
// (BRAMBLETON_DAMAGED_COPIES copies of every file of every bundle, BRAMBLETON_DAMAGED_FRAMES frames
// of the game, BRAMBLETON_DAMAGED_JOBS runs at a time, the damaged file of each failing copy kept
// in BRAMBLETON_DAMAGED_KEEP, only the bundles BRAMBLETON_DAMAGED_BUNDLES names).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/TestPaths.h"
#include "Tests/Tools/ToolPrograms.h"

namespace damaged_copies
{
// A run that outlives this is a hang: timeout's KILL gives status 137.
constexpr int kRunSeconds = 240;
// The game reaches its first room after about 170 frames of the new-game feed.
constexpr int kGameFrames = 200;
constexpr int kEngineBundleFrames = 30;
constexpr int kFlippedBits = 4;

int EnvironmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    const int value = std::atoi(text);
    return value > 0 ? value : fallback;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// FNV-1a over the copy's name: the seed does not depend on the machine or the order of the runs.
uint32_t SeedOf(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

struct DamagedCopy
{
    std::string bundle; // the folder name under build/Demos
    std::string file;   // under its Data folder
    int number = 0;
    bool cut = false;
    std::string damage; // what was done, for the report
};

// Flips the bits or cuts the file, as the copy's seed says.
std::string Damage(const DamagedCopy& copy, std::string bytes, std::string& damage)
{
    std::mt19937 random(SeedOf(copy.bundle + "/" + copy.file + "/" + std::to_string(copy.number)));
    if (bytes.empty())
    {
        damage = "empty file, left as it is";
        return bytes;
    }
    if (copy.cut)
    {
        const size_t length = random() % bytes.size();
        damage = "cut at byte " + std::to_string(length) + " of " + std::to_string(bytes.size());
        bytes.resize(length);
        return bytes;
    }
    damage = "bits flipped at";
    for (int i = 0; i < kFlippedBits; ++i)
    {
        const uint64_t bit = (static_cast<uint64_t>(random()) << 32 | random()) % (uint64_t{bytes.size()} * 8);
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
        damage += " " + std::to_string(bit / 8) + "." + std::to_string(bit % 8);
    }
    return bytes;
}

std::vector<std::string> DataFiles(const std::filesystem::path& data)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

struct RunResult
{
    DamagedCopy copy;
    int status = 0;
    std::string problem; // empty when the run ended as it should
    std::string output;
};

// The bundle with the copy's file damaged, run in a fresh data folder.
RunResult RunCopy(const DamagedCopy& copy, const std::string& work, int gameFrames)
{
    RunResult result;
    result.copy = copy;
    const std::filesystem::path source = BuildDirectory() / "Demos" / copy.bundle;
    const std::filesystem::path bundle = work + "/bundle";
    std::filesystem::create_directories(bundle / "Data");
    for (const std::string& file : DataFiles(source / "Data"))
        std::filesystem::copy_file(source / "Data" / file, bundle / "Data" / file);
    WriteWholeFile(bundle / "Data" / copy.file,
                   Damage(copy, ReadWholeFile(source / "Data" / copy.file), result.copy.damage));
    std::filesystem::create_directories(work + "/home");

    const bool game = copy.bundle == "Game";
    const std::string feed =
        game ? " --input '" + (ProjectSourceDirectory() / "Assets/Demos/Game/Input/frontEndNewGame.json").string() + "'"
             : "";
    // A sanitizer's report ends the run by a signal, as a crash would.
    const std::string command =
        "cd '" + work + "' && XDG_DATA_HOME='" + work + "/home' EGL_PLATFORM=surfaceless LP_NUM_THREADS=0 "
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:abort_on_error=1\" UBSAN_OPTIONS=\"${UBSAN_OPTIONS:-}:abort_on_error=1\" "
        "timeout -s KILL " + std::to_string(kRunSeconds) + " '" + BrambletonProgram() + "' --bundle '" +
        bundle.string() + "' --headless --frame-time 0.0333333 --frames " +
        std::to_string(game ? gameFrames : kEngineBundleFrames) + feed + " 2>&1";
    const CommandResult run = RunCommand(command);
    result.status = run.status;
    result.output = run.output;
    if (run.status != 0 && run.status != 1)
        result.problem = run.status == 137 ? "did not end within " + std::to_string(kRunSeconds) + " s"
                                           : "ended with status " + std::to_string(run.status);
    for (const char* refused : {"Releasing a pointer that no allocator owns", "AddressSanitizer", "LeakSanitizer",
                                "runtime error:"})
        if (result.problem.empty() && run.output.find(refused) != std::string::npos)
            result.problem = std::string("printed \"") + refused + "\"";
    return result;
}

std::string Tail(const std::string& output, size_t lines)
{
    size_t at = output.size();
    for (size_t i = 0; i <= lines && at != std::string::npos && at > 0; ++i)
        at = output.rfind('\n', at - 1);
    return at == std::string::npos ? output : output.substr(at + 1);
}
} // namespace damaged_copies

TEST(DamagedDemoDataRun, DamagedCopiesOfEveryDataFileEndWithoutACrash)
{
    using namespace damaged_copies;
    const int copiesPerFile = EnvironmentNumber("BRAMBLETON_DAMAGED_COPIES", 0);
    const int gameFrames = EnvironmentNumber("BRAMBLETON_DAMAGED_FRAMES", kGameFrames);
    const bool sweep = copiesPerFile > 0;
    // The runs are the instrumented pass's, where a bad access fails a copy whether or not it
    // crashes; the normal pass would play the same copies for less.
    bool instrumented = false;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    instrumented = true;
#endif
#endif
    if (!instrumented && !sweep)
        GTEST_SKIP() << "the instrumented pass plays the damaged copies (scripts/damaged-copies sweeps them)";
    // A folder where the damaged file of each failing copy is kept.
    const char* keep = std::getenv("BRAMBLETON_DAMAGED_KEEP");

    // Every file of the game; every file of every engine bundle in a sweep, else one of each, in turn.
    std::vector<DamagedCopy> copies;
    std::vector<std::string> bundles;
    // BRAMBLETON_DAMAGED_BUNDLES may name the bundles of a sweep (",Game,UI,").
    const char* only = std::getenv("BRAMBLETON_DAMAGED_BUNDLES");
    for (const auto& entry : std::filesystem::directory_iterator(BuildDirectory() / "Demos"))
    {
        const std::string name = entry.path().filename().string();
        if (std::filesystem::is_directory(entry.path() / "Data") &&
            (only == nullptr || std::string(only).find("," + name + ",") != std::string::npos))
            bundles.push_back(name);
    }
    std::sort(bundles.begin(), bundles.end());
    ASSERT_TRUE(only != nullptr || std::find(bundles.begin(), bundles.end(), "Game") != bundles.end());
    for (size_t b = 0; b < bundles.size(); ++b)
    {
        const std::vector<std::string> files = DataFiles(BuildDirectory() / "Demos" / bundles[b] / "Data");
        for (size_t f = 0; f < files.size(); ++f)
        {
            const bool game = bundles[b] == "Game";
            if (!sweep && !game && f != b % files.size())
                continue;
            // Flips and cuts alternate over the files and the copies.
            const size_t turn = game ? f : b / 2;
            for (int number = 0; number < (sweep ? copiesPerFile : 1); ++number)
                copies.push_back(DamagedCopy{bundles[b], files[f], number, (number + turn) % 2 == 1, ""});
        }
    }

    // Two runs at a time (the program draws on one thread, and CI has two cores), or as many as
    // BRAMBLETON_DAMAGED_JOBS says.
    TemporaryFolder folder;
    std::vector<RunResult> results(copies.size());
    std::atomic<size_t> next{0};
    const int twoOrFewer = static_cast<int>(std::max(1u, std::min(2u, std::thread::hardware_concurrency())));
    const unsigned workers = static_cast<unsigned>(EnvironmentNumber("BRAMBLETON_DAMAGED_JOBS", twoOrFewer));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back(
            [&]
            {
                for (size_t i = next++; i < copies.size(); i = next++)
                {
                    const std::string work = folder / ("copy" + std::to_string(i));
                    results[i] = RunCopy(copies[i], work, gameFrames);
                    if (!results[i].problem.empty() && keep != nullptr)
                        std::filesystem::copy_file(work + "/bundle/Data/" + copies[i].file,
                                                   std::string(keep) + "/" + copies[i].bundle + "-" + copies[i].file +
                                                       "-" + std::to_string(copies[i].number),
                                                   std::filesystem::copy_options::overwrite_existing);
                    std::error_code ignored;
                    std::filesystem::remove_all(work, ignored);
                }
            });
    for (std::thread& thread : threads)
        thread.join();

    // What ran, per file, for whoever reads the run.
    std::map<std::string, std::pair<int, int>> counts; // flips, cuts
    for (const RunResult& result : results)
    {
        auto& count = counts[result.copy.bundle + "/" + result.copy.file];
        (result.copy.cut ? count.second : count.first) += 1;
        EXPECT_TRUE(result.problem.empty())
            << result.copy.bundle << "/Data/" << result.copy.file << " copy " << result.copy.number << " ("
            << result.copy.damage << ") " << result.problem << ":\n"
            << Tail(result.output, 40);
    }
    std::printf("Damaged copies run (%d game frames):\n", gameFrames);
    for (const auto& [file, count] : counts)
        std::printf("  %s: %d (%d with bits flipped, %d cut)\n", file.c_str(), count.first + count.second, count.first,
                    count.second);
}
