// Player preferences: typed values (integer, float, string) under text keys, kept in one JSON
// file beside the documents folder (the folder comes from the host) so they survive restarts.
// Gets read the store and sets write it at once; Sync writes the file through a temporary file
// and a rename, so a crash leaves the previous file whole. A file that cannot be read is
// logged and set aside under a new name, never overwritten. A float that JSON cannot hold
// (infinity, NaN) is written as a one-entry record and read back as the float. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class PlayerPrefs
{
public:
    // The setters always succeed; the script side raises only when they would not.
    static bool SetInt(const std::string& key, int32_t value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    // The stored value when it has the asked type, else the default: an integer (or a boolean,
    // read as 0 or 1) for GetInt, a float for GetFloat, a string for GetString.
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the changes since the last write to the file.
    static void Sync();

    // Every "@" becomes "_", so "a@b" and "a_b" name the same preference.
    static std::string KeyToStoreKey(const std::string& key);
};

// The folder the preferences file lives in ($XDG_DATA_HOME/brambleton on this platform),
// named by the host. Without one the preferences live in memory only. Changing it writes
// pending changes to the old folder and reads the new one on next use.
using PlayerPrefsFolderFunction = std::string (*)();
void SetPlayerPrefsFolderFunction(PlayerPrefsFolderFunction function);
PlayerPrefsFolderFunction GetPlayerPrefsFolderFunction();
// The file inside that folder; empty without a folder.
std::string GetPlayerPrefsFilePath();

// A preferences file larger than this is set aside unread, like an unreadable one.
constexpr uintmax_t kPlayerPrefsMaximumFileSize = 16u * 1024u * 1024u;

// Boolean settings of the engine, stored as the texts "yes" and "no".
std::string GetPreferenceString(const std::string& key);
// "yes" is true, "no" false, anything else (other spellings, a missing key) the default.
bool GetPreferenceBool(const std::string& key, bool defaultValue);
void SetPreferenceBool(const std::string& key, bool value);
