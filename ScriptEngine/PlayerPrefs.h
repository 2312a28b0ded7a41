// Small typed settings (integers, floats, strings) that survive restarts, and the exception a
// store that fails raises.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
class PlayerPrefsException : public System::Exception
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PlayerPrefsException, System::Exception, kEngineAssemblyName, "RevazErevav",
                                   "PlayerPrefsException")
public:
    explicit PlayerPrefsException(ScriptString* error);
};

// A key holds one value of one kind; a read of another kind gives the default. Every "@" in a
// key reads as "_".
class PlayerPrefs : public ScriptObject
{
    SCRIPT_CLASS(PlayerPrefs, ScriptObject, kEngineAssemblyName, "RevazErevav", "PlayerPrefs")
public:
    static bool TrySetInt(ScriptString* key, int32_t value);
    static bool TrySetFloat(ScriptString* key, float value);
    static bool TrySetSetString(ScriptString* key, ScriptString* value);
    // Raise PlayerPrefsException when the store refuses.
    static void SetInt(ScriptString* key, int32_t value);
    static void SetFloat(ScriptString* key, float value);
    static void SetString(ScriptString* key, ScriptString* value);

    static int32_t GetInt(ScriptString* key, int32_t defaultValue);
    static float GetFloat(ScriptString* key, float defaultValue);
    static ScriptString* GetString(ScriptString* key, ScriptString* defaultValue);
    static ScriptString* GetString(ScriptString* key);

    static bool HasKey(ScriptString* key);
    static void DeleteKey(ScriptString* key);
    static void DeleteAll();
    // Writes the values to storage now.
    static void Save();
};
}
