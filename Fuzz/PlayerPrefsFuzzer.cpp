// libFuzzer entry over the player preferences file: each input is the file in a fresh
// preferences folder; the store loads it on first use, every key is read through the typed
// getters, one value is set and Sync writes the file. A loaded file must come back whole:
// the written file holds exactly what was read, plus the value set.
// Seeds: files the preferences themselves wrote through Sync.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/handheld/PlayerPrefs.h"

namespace
{
const char* const kPrefsFuzzKey = "brambleton fuzz";

std::string& PlayerPrefsFuzzFolder()
{
    static std::string folder = MakeFuzzTemporaryFolder("prefs-fuzz");
    return folder;
}

std::string PlayerPrefsFuzzFolderFunction()
{
    return PlayerPrefsFuzzFolder() + "/prefs";
}

// A fresh folder holding only the given file, and a store that has read nothing yet.
void ResetPlayerPrefsFuzzFolder(const uint8_t* data, size_t size)
{
    const std::string folder = PlayerPrefsFuzzFolderFunction();
    DeleteFileOrDirectory(folder);
    SetPlayerPrefsFolderFunction(PlayerPrefsFuzzFolderFunction);
    if (!CreateDirectoryRecursive(folder) || !WriteBytesToFile(data, static_cast<int>(size), GetPlayerPrefsFilePath()))
        std::abort();
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    StartEngineForFuzzing();
    const std::vector<std::vector<std::pair<std::string, std::string>>> contents = {
        {},
        {{"name", "Player One"}, {"level@2", "x"}},
    };
    int index = 0;
    for (const auto& strings : contents)
    {
        ResetPlayerPrefsFuzzFolder(nullptr, 0);
        DeleteFileOrDirectory(GetPlayerPrefsFilePath());
        SetPlayerPrefsFolderFunction(PlayerPrefsFuzzFolderFunction);
        for (const auto& [key, value] : strings)
            PlayerPrefs::SetString(key, value);
        PlayerPrefs::SetInt("score", index == 0 ? -7 : 2147483647);
        PlayerPrefs::SetFloat("volume", index == 0 ? 0.5f : 1e-30f);
        SetPreferenceBool("StatsDone", index != 0);
        PlayerPrefs::Sync();
        std::string text;
        if (!ReadTextFile(GetPlayerPrefsFilePath(), text))
            seeds.Fail("the preferences wrote no file");
        seeds.Add("prefs-" + std::to_string(index++) + ".json", text);
    }
    SetPlayerPrefsFolderFunction(nullptr);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartEngineForFuzzing();
    ResetPlayerPrefsFuzzFolder(data, size);
    const std::string path = GetPlayerPrefsFilePath();

    // The file as the store reads it (an unreadable file is set aside, not loaded).
    nlohmann::json expected = nlohmann::json::parse(data, data + size, nullptr, false);
    if (expected.is_object())
        for (const auto& [key, value] : expected.items())
        {
            PlayerPrefs::GetInt(key, 0);
            PlayerPrefs::GetFloat(key, 0);
            PlayerPrefs::GetString(key, std::string());
            GetPreferenceBool(key, false);
        }
    PlayerPrefs::HasKey(kPrefsFuzzKey);
    PlayerPrefs::SetInt(kPrefsFuzzKey, 1);
    PlayerPrefs::Sync();
    if (!expected.is_object())
    {
        SetPlayerPrefsFolderFunction(nullptr);
        return 0;
    }

    expected[kPrefsFuzzKey] = 1;
    std::string written;
    ReadTextFile(path, written);
    const nlohmann::json reread = nlohmann::json::parse(written, nullptr, false);
    if (reread != expected)
    {
        std::fprintf(stderr, "Sync changed the preferences it loaded:\n%s\nwas written as\n%s\n",
                     expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(), written.c_str());
        std::abort();
    }
    SetPlayerPrefsFolderFunction(nullptr);
    return 0;
}
