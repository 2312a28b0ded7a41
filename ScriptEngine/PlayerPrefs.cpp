// Members of PlayerPrefs: internal calls, the setters' failure check and one default.
#include "ScriptEngine/PlayerPrefs.h"

#include "Platform/ScriptRuntime/InternalCalls/PlayerPrefsCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
using PrefsText = ScriptString*;

// Turns the bool of a TrySet call into an exception: true does nothing, false raises
// PlayerPrefsException. The store attempt has already run by then, since it is evaluated as the
// argument. Script code that wants to handle a refusal without an exception calls the TrySet
// methods directly.
void RaiseWhenNotStored(bool stored)
{
    if (!stored)
        ScriptRuntime::Raise(ScriptNew<PlayerPrefsException>(ScriptRuntime::StringNewUTF8("Could not store preference value")));
}
}

SCRIPT_MEMBERS(PlayerPrefsException) {}

SCRIPT_MEMBERS(PlayerPrefs)
{
    SCRIPT_METHOD(TrySetInt);
    SCRIPT_METHOD(TrySetFloat);
    // The doubled Set is also the spelling in the header, the engine call and SetString, so a
    // rename has to cover them together.
    SCRIPT_METHOD(TrySetSetString);
    SCRIPT_METHOD(SetInt);
    SCRIPT_METHOD(SetFloat);
    SCRIPT_METHOD(SetString);
    SCRIPT_METHOD(GetInt);
    SCRIPT_METHOD(GetFloat);
    // GetString is overloaded, so its bare name is ambiguous as a template argument; each cast
    // picks one signature, and both register under the same script name.
    builder.Method<static_cast<ScriptString* (*)(ScriptString*, ScriptString*)>(&PlayerPrefs::GetString)>("GetString");
    builder.Method<static_cast<ScriptString* (*)(ScriptString*)>(&PlayerPrefs::GetString)>("GetString");
    SCRIPT_METHOD(HasKey);
    SCRIPT_METHOD(DeleteKey);
    SCRIPT_METHOD(DeleteAll);
    SCRIPT_METHOD(Save);
}

PlayerPrefsException::PlayerPrefsException(ScriptString* error)
{
    _message = error;
}

bool PlayerPrefs::TrySetInt(ScriptString* key, int32_t value)
{
    return CallEngine<InternalCalls::PlayerPrefs::TrySetInt>(key, value);
}

bool PlayerPrefs::TrySetFloat(ScriptString* key, float value)
{
    return CallEngine<InternalCalls::PlayerPrefs::TrySetFloat>(key, value);
}

bool PlayerPrefs::TrySetSetString(ScriptString* key, ScriptString* value)
{
    return CallEngine<InternalCalls::PlayerPrefs::TrySetSetString>(key, value);
}

void PlayerPrefs::SetInt(ScriptString* key, int32_t value)
{
    RaiseWhenNotStored(TrySetInt(key, value));
}

void PlayerPrefs::SetFloat(ScriptString* key, float value)
{
    RaiseWhenNotStored(TrySetFloat(key, value));
}

void PlayerPrefs::SetString(ScriptString* key, ScriptString* value)
{
    RaiseWhenNotStored(TrySetSetString(key, value));
}

// The default travels to the engine with the key, and the choice between it and the stored value
// is made there. With a default of 7, a key holding a float reads as 7.
int32_t PlayerPrefs::GetInt(ScriptString* key, int32_t defaultValue)
{
    return CallEngine<InternalCalls::PlayerPrefs::GetInt>(key, defaultValue);
}

float PlayerPrefs::GetFloat(ScriptString* key, float defaultValue)
{
    return CallEngine<InternalCalls::PlayerPrefs::GetFloat>(key, defaultValue);
}

ScriptString* PlayerPrefs::GetString(ScriptString* key, ScriptString* defaultValue)
{
    return CallEngine<InternalCalls::PlayerPrefs::GetString, PrefsText>(key, defaultValue);
}

// Creates the default string on every call, before the lookup, even when the key has a value.
ScriptString* PlayerPrefs::GetString(ScriptString* key)
{
    return GetString(key, ScriptRuntime::StringNewUTF8(""));
}

// Tells a stored value from a default, which the getters cannot: a stored 5 and a default of 5
// look alike.
bool PlayerPrefs::HasKey(ScriptString* key)
{
    return CallEngine<InternalCalls::PlayerPrefs::HasKey>(key);
}

void PlayerPrefs::DeleteKey(ScriptString* key)
{
    CallEngine<InternalCalls::PlayerPrefs::DeleteKey>(key);
}

void PlayerPrefs::DeleteAll()
{
    CallEngine<InternalCalls::PlayerPrefs::DeleteAll>();
}

// No setter or delete here calls this, so a caller that needs the values written at once must do
// so itself.
void PlayerPrefs::Save()
{
    CallEngine<InternalCalls::PlayerPrefs::Save>();
}
}
