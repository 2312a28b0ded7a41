/*
 * Lets scripts use the preference store: the wrappers turn script strings into UTF-8, call the
 * matching PlayerPrefs function and pass its result back. They hold no state of their own. Sets
 * and deletes change the store in memory, and Save asks for the file to be written. The call table
 * pairs the wrappers with their script-side names, and the group at the end is what other code
 * registers.
 */
#include "Runtime/handheld/PlayerPrefsBindings.h"

#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/PlayerPrefsCalls.h"
#include "Runtime/handheld/PlayerPrefs.h"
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

// The default is converted to UTF-8 and back as well, so the script gets a string built from the
// bytes, not the object it passed in.
ScriptString* PlayerPrefs_GetString(ScriptString* key, ScriptString* defaultValue)
{
    const std::string value = PlayerPrefs::GetString(ScriptingStringToUTF8(key), ScriptingStringToUTF8(defaultValue));
    return ScriptingStringNewWithLength(value.data(), value.size());
}

// True for a value of any type: after TrySetInt on a key this returns true, though GetString on
// that key still gives its default.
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

// Nothing is returned to the script when the write fails; the store logs it and keeps its changes
// marked as unsaved, so a later Save tries again.
void PlayerPrefs_Save()
{
    PlayerPrefs::Sync();
}

const InternalCallEntry kPlayerPrefsCalls[] = {
    BindInternalCall<InternalCalls::PlayerPrefs::TrySetInt>(&PlayerPrefs_TrySetInt),
    BindInternalCall<InternalCalls::PlayerPrefs::TrySetFloat>(&PlayerPrefs_TrySetFloat),
    BindInternalCall<InternalCalls::PlayerPrefs::TrySetSetString>(&PlayerPrefs_TrySetSetString),
    BindInternalCall<InternalCalls::PlayerPrefs::GetInt>(&PlayerPrefs_GetInt),
    BindInternalCall<InternalCalls::PlayerPrefs::GetFloat>(&PlayerPrefs_GetFloat),
    BindInternalCall<InternalCalls::PlayerPrefs::GetString>(&PlayerPrefs_GetString),
    BindInternalCall<InternalCalls::PlayerPrefs::HasKey>(&PlayerPrefs_HasKey),
    BindInternalCall<InternalCalls::PlayerPrefs::DeleteKey>(&PlayerPrefs_DeleteKey),
    BindInternalCall<InternalCalls::PlayerPrefs::DeleteAll>(&PlayerPrefs_DeleteAll),
    BindInternalCall<InternalCalls::PlayerPrefs::Save>(&PlayerPrefs_Save),
};

const InternalCallGroup kPlayerPrefsBindingGroups[] = {
    {"RevazErevav.PlayerPrefs", kPlayerPrefsCalls},
};
}

// The span views a constant array that lives as long as the program, so the caller owns nothing
// and may keep it.
std::span<const InternalCallGroup> GetPlayerPrefsBindingGroups()
{
    return kPlayerPrefsBindingGroups;
}
