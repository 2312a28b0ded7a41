// Writing 1,000 preferences to disk (the store serialized, a temporary file, the rename)
// against one plain write of the same bytes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/handheld/PlayerPrefs.h"

namespace
{
// Both benchmarks open the same scope, which points the preferences at a temporary folder, fills
// and syncs them, and on exit puts the earlier folder function back and deletes the folder. One
// times a stored value followed by a sync; the other reads the file that the scope's sync left and
// times writing those bytes to a second file beside it. The folder path is a global because the
// folder function handed over is a lambda without captures.
constexpr int kPreferenceCount = 1000;

std::string gPrefsBenchmarkFolder;

// A fresh folder holding 1,000 preferences of the three types, synced once.
struct PrefsBenchmarkScope
{
    PrefsBenchmarkScope() : previous(GetPlayerPrefsFolderFunction())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brambleton-prefs-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so pattern already holds the real path
        // when it is copied.
        gPrefsBenchmarkFolder = mkdtemp(pattern.data()) ? pattern : std::string();
        SetPlayerPrefsFolderFunction([] { return gPrefsBenchmarkFolder; });
        for (int i = 0; i < kPreferenceCount; ++i)
        {
            const std::string key = "Preference" + std::to_string(i);
            if (i % 3 == 0)
                PlayerPrefs::SetInt(key, i);
            else if (i % 3 == 1)
                PlayerPrefs::SetFloat(key, i * 0.5f);
            else
                PlayerPrefs::SetString(key, "value of " + key);
        }
        PlayerPrefs::Sync();
    }
    ~PrefsBenchmarkScope()
    {
        SetPlayerPrefsFolderFunction(previous);
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(gPrefsBenchmarkFolder, ignored);
    }

    PlayerPrefsFolderFunction previous;
};
}

static void BM_PlayerPrefsSync1000(benchmark::State& state)
{
    PrefsBenchmarkScope scope;
    int value = 0;
    for (auto _ : state)
    {
        // value++ & 1 gives 0, 1, 0, 1, so from the second iteration on the stored value changes
        // before the sync; the first repeats the 0 set by the scope.
        PlayerPrefs::SetInt("Preference0", value++ & 1);
        PlayerPrefs::Sync();
    }
}
BENCHMARK(BM_PlayerPrefsSync1000);

static void BM_WritePrefsBytesOnce(benchmark::State& state)
{
    PrefsBenchmarkScope scope;
    std::string bytes;
    // After SkipWithError the timed loop runs no iterations, so no early return is needed.
    if (!ReadTextFile(GetPlayerPrefsFilePath(), bytes))
        state.SkipWithError("no preferences file");
    const std::string path = gPrefsBenchmarkFolder + "/plain.json";
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBytesToFile(bytes.data(), static_cast<int>(bytes.size()), path));
}
BENCHMARK(BM_WritePrefsBytesOnce);
