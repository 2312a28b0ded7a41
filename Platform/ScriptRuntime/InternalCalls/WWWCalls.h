// The internal calls of RevazErevav.WWW: lookup names and signatures, shared by the engine's
// bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::WWW
{
// The byte array and the string array both arrive as ScriptArray*, so the C++ types do not show
// which is which: the bytes come first, then the strings, as in the lookup name.
DECLARE_INTERNAL_CALL(InitWWW, "RevazErevav.WWW::InitWWW(System.String,System.Byte[],System.String[])",
                      void(ScriptObject*, ScriptString*, ScriptArray*, ScriptArray*));
DECLARE_INTERNAL_CALL(DestroyWWW, "RevazErevav.WWW::DestroyWWW(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_isDone, "RevazErevav.WWW::get_isDone()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_responseHeadersString, "RevazErevav.WWW::get_responseHeadersString()",
                      ScriptString*(ScriptObject*));
// The array is untyped here; its element type is not stated by the signature, so a typed view
// needs a conversion.
DECLARE_INTERNAL_CALL(get_bytes, "RevazErevav.WWW::get_bytes()", ScriptArray*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_error, "RevazErevav.WWW::get_error()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(GetTexture, "RevazErevav.WWW::GetTexture(System.Boolean)", ScriptObject*(ScriptObject*, bool));
// The AudioType enum crosses as its int32_t value. The three bools before it are interchangeable
// to the compiler, so their order must be kept by hand.
DECLARE_INTERNAL_CALL(GetAudioClipInternal,
                      "RevazErevav.WWW::GetAudioClipInternal(System.Boolean,System.Boolean,System.Boolean,RevazErevav.AudioType)",
                      ScriptObject*(ScriptObject*, bool, bool, bool, int32_t));
DECLARE_INTERNAL_CALL(get_url, "RevazErevav.WWW::get_url()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_assetBundle, "RevazErevav.WWW::get_assetBundle()", ScriptObject*(ScriptObject*));
}
