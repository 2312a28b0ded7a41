// The internal calls of RevazErevav.PlayerPrefs: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::PlayerPrefs
{
// The three TrySet calls return a bool where a plain setter would return nothing. A caller that
// drops it cannot tell that a value was refused.
DECLARE_INTERNAL_CALL(TrySetInt,
                      "RevazErevav.PlayerPrefs::TrySetInt(System.String,System.Int32)",
                      bool(ScriptString*, int32_t));
DECLARE_INTERNAL_CALL(TrySetFloat,
                      "RevazErevav.PlayerPrefs::TrySetFloat(System.String,System.Single)",
                      bool(ScriptString*, float));
// The doubled Set stands in the lookup name as well, so it is part of the name by which the call
// is found.
DECLARE_INTERNAL_CALL(TrySetSetString,
                      "RevazErevav.PlayerPrefs::TrySetSetString(System.String,System.String)",
                      bool(ScriptString*, ScriptString*));
// In the three getters the second argument has the type of the result. No success flag comes back,
// so the result alone does not show whether the key exists; HasKey answers that.
DECLARE_INTERNAL_CALL(GetInt,
                      "RevazErevav.PlayerPrefs::GetInt(System.String,System.Int32)",
                      int32_t(ScriptString*, int32_t));
DECLARE_INTERNAL_CALL(GetFloat,
                      "RevazErevav.PlayerPrefs::GetFloat(System.String,System.Single)",
                      float(ScriptString*, float));
DECLARE_INTERNAL_CALL(GetString,
                      "RevazErevav.PlayerPrefs::GetString(System.String,System.String)",
                      ScriptString*(ScriptString*, ScriptString*));
DECLARE_INTERNAL_CALL(HasKey, "RevazErevav.PlayerPrefs::HasKey(System.String)", bool(ScriptString*));
DECLARE_INTERNAL_CALL(DeleteKey, "RevazErevav.PlayerPrefs::DeleteKey(System.String)", void(ScriptString*));
// Takes no key, unlike DeleteKey.
DECLARE_INTERNAL_CALL(DeleteAll, "RevazErevav.PlayerPrefs::DeleteAll()", void());
DECLARE_INTERNAL_CALL(Save, "RevazErevav.PlayerPrefs::Save()", void());
}
