// Members of PlayerPrefs: internal calls, the setters' failure check and one default.
#include "ScriptEngine/PlayerPrefs.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
using PrefsText = ScriptString*;

EngineCall<bool(PrefsText, int32_t)> s_PrefsTrySetInt("RevazErevav.PlayerPrefs::TrySetInt(System.String,System.Int32)");
EngineCall<bool(PrefsText, float)> s_PrefsTrySetFloat(
    "RevazErevav.PlayerPrefs::TrySetFloat(System.String,System.Single)");
EngineCall<bool(PrefsText, PrefsText)> s_PrefsTrySetString(
    "RevazErevav.PlayerPrefs::TrySetSetString(System.String,System.String)");
EngineCall<int32_t(PrefsText, int32_t)> s_PrefsGetInt("RevazErevav.PlayerPrefs::GetInt(System.String,System.Int32)");
EngineCall<float(PrefsText, float)> s_PrefsGetFloat("RevazErevav.PlayerPrefs::GetFloat(System.String,System.Single)");
EngineCall<PrefsText(PrefsText, PrefsText)> s_PrefsGetString(
    "RevazErevav.PlayerPrefs::GetString(System.String,System.String)");
EngineCall<bool(PrefsText)> s_PrefsHasKey("RevazErevav.PlayerPrefs::HasKey(System.String)");
EngineCall<void(PrefsText)> s_PrefsDeleteKey("RevazErevav.PlayerPrefs::DeleteKey(System.String)");
EngineCall<void()> s_PrefsDeleteAll("RevazErevav.PlayerPrefs::DeleteAll()");
EngineCall<void()> s_PrefsSave("RevazErevav.PlayerPrefs::Save()");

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
    SCRIPT_METHOD(TrySetSetString);
    SCRIPT_METHOD(SetInt);
    SCRIPT_METHOD(SetFloat);
    SCRIPT_METHOD(SetString);
    SCRIPT_METHOD(GetInt);
    SCRIPT_METHOD(GetFloat);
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
    return s_PrefsTrySetInt(key, value);
}

bool PlayerPrefs::TrySetFloat(ScriptString* key, float value)
{
    return s_PrefsTrySetFloat(key, value);
}

bool PlayerPrefs::TrySetSetString(ScriptString* key, ScriptString* value)
{
    return s_PrefsTrySetString(key, value);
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

int32_t PlayerPrefs::GetInt(ScriptString* key, int32_t defaultValue)
{
    return s_PrefsGetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(ScriptString* key, float defaultValue)
{
    return s_PrefsGetFloat(key, defaultValue);
}

ScriptString* PlayerPrefs::GetString(ScriptString* key, ScriptString* defaultValue)
{
    return s_PrefsGetString(key, defaultValue);
}

ScriptString* PlayerPrefs::GetString(ScriptString* key)
{
    return GetString(key, ScriptRuntime::StringNewUTF8(""));
}

bool PlayerPrefs::HasKey(ScriptString* key)
{
    return s_PrefsHasKey(key);
}

void PlayerPrefs::DeleteKey(ScriptString* key)
{
    s_PrefsDeleteKey(key);
}

void PlayerPrefs::DeleteAll()
{
    s_PrefsDeleteAll();
}

void PlayerPrefs::Save()
{
    s_PrefsSave();
}
}
