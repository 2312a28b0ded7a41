#include "Runtime/handheld/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Log.h"

namespace
{
constexpr const char* kPlayerPrefsFileName = "PlayerPrefs.json";

struct PlayerPrefsStore
{
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    // Changes not yet in the file.
    bool dirty = false;
    // False when an unreadable file could not be moved away: it is never overwritten.
    bool writable = true;
};

PlayerPrefsStore gPlayerPrefsStore;
PlayerPrefsFolderFunction gPlayerPrefsFolderFunction = nullptr;

// A free name beside the file for an unreadable copy.
std::string SetAsideName(const std::string& path)
{
    std::string candidate = path + ".unreadable";
    for (int number = 1; IsFileCreated(candidate); ++number)
        candidate = path + ".unreadable" + std::to_string(number);
    return candidate;
}

// JSON numbers hold no infinity or NaN: such a float is written as {"float": "inf"} (or "-inf",
// "nan") and read back as the float, so a set value is not lost on the next start.
constexpr const char* kInfinityText = "inf";
constexpr const char* kNegativeInfinityText = "-inf";
constexpr const char* kNotANumberText = "nan";

void ReadNonFiniteFloats(nlohmann::json& values)
{
    for (auto& [key, value] : values.items())
    {
        if (!value.is_object() || value.size() != 1)
            continue;
        const auto text = value.find("float");
        if (text == value.end() || !text->is_string())
            continue;
        const std::string& name = text->get_ref<const std::string&>();
        if (name == kInfinityText)
            value = std::numeric_limits<double>::infinity();
        else if (name == kNegativeInfinityText)
            value = -std::numeric_limits<double>::infinity();
        else if (name == kNotANumberText)
            value = std::numeric_limits<double>::quiet_NaN();
    }
}

void LoadPlayerPrefsFile(PlayerPrefsStore& store)
{
    const std::string path = GetPlayerPrefsFilePath();
    if (path.empty() || !IsFileCreated(path))
        return;
    std::string text;
    nlohmann::json values;
    // A file this large is no preferences file the game wrote: it is not read into memory.
    std::error_code sizeError;
    const uintmax_t size = std::filesystem::file_size(path, sizeError);
    const bool tooLarge = !sizeError && size > kPlayerPrefsMaximumFileSize;
    if (!tooLarge && ReadTextFile(path, text))
        values = nlohmann::json::parse(text, nullptr, false);
    if (values.is_object())
    {
        ReadNonFiniteFloats(values);
        store.values = std::move(values);
        return;
    }
    const std::string cause = tooLarge ? " could not be read (" + std::to_string(size) + " bytes, more than the " +
                                             std::to_string(kPlayerPrefsMaximumFileSize) + " allowed)"
                                       : std::string(" could not be read");
    const std::string setAside = SetAsideName(path);
    if (RenameFile(path, setAside))
        LogError("The player preferences in " + path + cause + "; the file was kept as " + setAside);
    else
    {
        store.writable = false;
        LogError("The player preferences in " + path + cause + " nor moved aside; they will not be saved");
    }
}

// Text that is not valid UTF-8 is written with replacement characters rather than refused.
std::string DumpPreferenceValue(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Keys and texts are nearly always printable ASCII, which needs no escaping: copied as they are.
void AppendPreferenceText(std::string& out, const std::string& text)
{
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (!plain)
    {
        out += DumpPreferenceValue(text);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

void AppendPreferenceNumber(std::string& out, const nlohmann::json& value)
{
    char buffer[32];
    if (value.is_number_integer())
    {
        // Numbers other programs wrote may be above the signed range.
        const auto written = value.is_number_unsigned()
                                 ? std::to_chars(buffer, buffer + sizeof(buffer), value.get<uint64_t>())
                                 : std::to_chars(buffer, buffer + sizeof(buffer), value.get<int64_t>());
        out.append(buffer, written.ptr);
        return;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number))
    {
        out += "{\"float\": \"";
        out += std::isnan(number) ? kNotANumberText : (number > 0.0 ? kInfinityText : kNegativeInfinityText);
        out += "\"}";
        return;
    }
    // The shortest text that reads back as the same double; a point keeps it a float number.
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), number);
    out.append(buffer, written.ptr);
    if (std::find_if(buffer, written.ptr, [](char c) { return c == '.' || c == 'e'; }) == written.ptr)
        out += ".0";
}

// One preference a line, in key order: the store's own serializer spends most of a
// thousand-key write checking text that is plain ASCII.
std::string SerializePlayerPrefs(const nlohmann::json& values)
{
    std::string out = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : values.items())
    {
        out += separator;
        separator = ",\n";
        out += '\t';
        AppendPreferenceText(out, key);
        out += ": ";
        if (value.is_string())
            AppendPreferenceText(out, value.get_ref<const std::string&>());
        else if (value.is_number_integer() || value.is_number_float())
            AppendPreferenceNumber(out, value);
        else
            out += DumpPreferenceValue(value);
    }
    out += "\n}\n";
    return out;
}

PlayerPrefsStore& LoadedPlayerPrefsStore()
{
    if (!gPlayerPrefsStore.loaded)
    {
        gPlayerPrefsStore.loaded = true;
        LoadPlayerPrefsFile(gPlayerPrefsStore);
    }
    return gPlayerPrefsStore;
}

const nlohmann::json* FindPreferenceValue(const std::string& key)
{
    const nlohmann::json& values = LoadedPlayerPrefsStore().values;
    const auto found = values.find(PlayerPrefs::KeyToStoreKey(key));
    return found == values.end() ? nullptr : &*found;
}

void StorePreferenceValue(const std::string& key, nlohmann::json value)
{
    PlayerPrefsStore& store = LoadedPlayerPrefsStore();
    store.values[PlayerPrefs::KeyToStoreKey(key)] = std::move(value);
    store.dirty = true;
}
}

std::string PlayerPrefs::KeyToStoreKey(const std::string& key)
{
    std::string storeKey = key;
    std::replace(storeKey.begin(), storeKey.end(), '@', '_');
    return storeKey;
}

bool PlayerPrefs::SetInt(const std::string& key, int32_t value)
{
    StorePreferenceValue(key, static_cast<int64_t>(value));
    return true;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    // Kept as the double nearest the float's shortest text (0.6f as 0.6, not 0.6000000238...):
    // the file shows what was set, and reading it back gives the same float.
    double stored = static_cast<double>(value);
    char buffer[32];
    if (std::isfinite(value))
        if (const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value); written.ec == std::errc())
            std::from_chars(buffer, written.ptr, stored);
    StorePreferenceValue(key, stored);
    return true;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    StorePreferenceValue(key, value);
    return true;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue)
{
    const nlohmann::json* value = FindPreferenceValue(key);
    if (value == nullptr)
        return defaultValue;
    // Wider integers keep their low 32 bits, as the platform's integer reading does.
    if (value->is_number_integer())
        return static_cast<int32_t>(value->get<int64_t>());
    if (value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    return defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    const nlohmann::json* value = FindPreferenceValue(key);
    return value && value->is_number_float() ? static_cast<float>(value->get<double>()) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    const nlohmann::json* value = FindPreferenceValue(key);
    return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return FindPreferenceValue(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    PlayerPrefsStore& store = LoadedPlayerPrefsStore();
    if (store.values.erase(KeyToStoreKey(key)) != 0)
        store.dirty = true;
}

void PlayerPrefs::DeleteAll()
{
    PlayerPrefsStore& store = LoadedPlayerPrefsStore();
    store.values = nlohmann::json::object();
    store.dirty = true;
}

void PlayerPrefs::Sync()
{
    PlayerPrefsStore& store = gPlayerPrefsStore;
    const std::string path = GetPlayerPrefsFilePath();
    if (!store.dirty || !store.writable || path.empty())
        return;
    const std::string folder = gPlayerPrefsFolderFunction();
    const std::string text = SerializePlayerPrefs(store.values);
    // The next start would set a file this large aside unread and lose every preference in it:
    // the file on disk stays as it was, and a later sync writes once the values fit again.
    if (text.size() > kPlayerPrefsMaximumFileSize)
    {
        LogError("The player preferences are " + std::to_string(text.size()) + " bytes, more than the " +
                 std::to_string(kPlayerPrefsMaximumFileSize) + " a file may hold; they were not written to " + path);
        return;
    }
    const std::string temporaryPath = path + ".tmp";
    if (!CreateDirectoryRecursive(folder) ||
        !WriteBytesToFile(text.data(), static_cast<int>(text.size()), temporaryPath) ||
        !RenameFile(temporaryPath, path))
    {
        DeleteFileOrDirectory(temporaryPath);
        LogError("The player preferences could not be written to " + path);
        return;
    }
    store.dirty = false;
}

void SetPlayerPrefsFolderFunction(PlayerPrefsFolderFunction function)
{
    PlayerPrefs::Sync();
    gPlayerPrefsFolderFunction = function;
    gPlayerPrefsStore = PlayerPrefsStore{};
}

PlayerPrefsFolderFunction GetPlayerPrefsFolderFunction()
{
    return gPlayerPrefsFolderFunction;
}

std::string GetPlayerPrefsFilePath()
{
    const std::string folder = gPlayerPrefsFolderFunction ? gPlayerPrefsFolderFunction() : std::string();
    return folder.empty() ? std::string() : folder + "/" + kPlayerPrefsFileName;
}

std::string GetPreferenceString(const std::string& key)
{
    return PlayerPrefs::GetString(key, std::string());
}

bool GetPreferenceBool(const std::string& key, bool defaultValue)
{
    const std::string text = GetPreferenceString(key);
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

void SetPreferenceBool(const std::string& key, bool value)
{
    PlayerPrefs::SetString(key, value ? "yes" : "no");
}
