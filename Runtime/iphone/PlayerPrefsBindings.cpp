/*
 * Carries the script preference calls to PlayerPrefs. Keys and text values are converted to UTF-8
 * on the way in, and a text result goes back as a new script string. The functions are listed
 * under their full script names in one table, which GetPlayerPrefsBindingGroups gives out as a
 * group.
 */
#include "Runtime/iphone/PlayerPrefsBindings.h"

#include <cstdint>
#include <string>

#include "Runtime/iphone/PlayerPrefs.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
bool PlayerPrefs_TrySetInt(ScriptString* key, int32_t value)
{
    return PlayerPrefs::SetInt(ScriptingStringToUTF8(key), value);
}

bool PlayerPrefs_TrySetFloat(ScriptString* key, float value)
{
    return PlayerPrefs::SetFloat(ScriptingStringToUTF8(key), value);
}

// The doubled Set is also in the registered name in the table below, and that string is what
// scripts are bound by.
bool PlayerPrefs_TrySetSetString(ScriptString* key, ScriptString* value)
{
    return PlayerPrefs::SetString(ScriptingStringToUTF8(key), ScriptingStringToUTF8(value));
}

int32_t PlayerPrefs_GetInt(ScriptString* key, int32_t defaultValue)
{
    return PlayerPrefs::GetInt(ScriptingStringToUTF8(key), defaultValue);
}

float PlayerPrefs_GetFloat(ScriptString* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(ScriptingStringToUTF8(key), defaultValue);
}

ScriptString* PlayerPrefs_GetString(ScriptString* key, ScriptString* defaultValue)
{
    const std::string value = PlayerPrefs::GetString(ScriptingStringToUTF8(key), ScriptingStringToUTF8(defaultValue));
    // Passing the size means the text's end is not looked for, so a zero byte inside a value does
    // not cut it short.
    return ScriptingStringNewWithLength(value.data(), value.size());
}

bool PlayerPrefs_HasKey(ScriptString* key)
{
    return PlayerPrefs::HasKey(ScriptingStringToUTF8(key));
}

void PlayerPrefs_DeleteKey(ScriptString* key)
{
    PlayerPrefs::DeleteKey(ScriptingStringToUTF8(key));
}

void PlayerPrefs_DeleteAll()
{
    PlayerPrefs::DeleteAll();
}

void PlayerPrefs_Save()
{
    PlayerPrefs::Sync();
}

// Erases the signature so that functions of different types fit one table. The cast checks
// nothing: a changed parameter or result type here still compiles, and the script declaration has
// to be changed with it.
template <class F>
InternalCallFunction PlayerPrefsEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kPlayerPrefsCalls[] = {
    {"RevazErevav.PlayerPrefs::TrySetInt", PlayerPrefsEntry(&PlayerPrefs_TrySetInt)},
    {"RevazErevav.PlayerPrefs::TrySetFloat", PlayerPrefsEntry(&PlayerPrefs_TrySetFloat)},
    {"RevazErevav.PlayerPrefs::TrySetSetString", PlayerPrefsEntry(&PlayerPrefs_TrySetSetString)},
    {"RevazErevav.PlayerPrefs::GetInt", PlayerPrefsEntry(&PlayerPrefs_GetInt)},
    {"RevazErevav.PlayerPrefs::GetFloat", PlayerPrefsEntry(&PlayerPrefs_GetFloat)},
    {"RevazErevav.PlayerPrefs::GetString", PlayerPrefsEntry(&PlayerPrefs_GetString)},
    {"RevazErevav.PlayerPrefs::HasKey", PlayerPrefsEntry(&PlayerPrefs_HasKey)},
    {"RevazErevav.PlayerPrefs::DeleteKey", PlayerPrefsEntry(&PlayerPrefs_DeleteKey)},
    {"RevazErevav.PlayerPrefs::DeleteAll", PlayerPrefsEntry(&PlayerPrefs_DeleteAll)},
    {"RevazErevav.PlayerPrefs::Save", PlayerPrefsEntry(&PlayerPrefs_Save)},
};

const InternalCallGroup kPlayerPrefsBindingGroups[] = {
    {"RevazErevav.PlayerPrefs", kPlayerPrefsCalls},
};
}

// The span points at a static array, so it stays valid after the call.
std::span<const InternalCallGroup> GetPlayerPrefsBindingGroups()
{
    return kPlayerPrefsBindingGroups;
}
