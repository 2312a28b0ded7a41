// The state-machine kit's script module ("StateKit"): its image name and the text helpers its
// classes share. Kit classes live in the script namespace StateWorks.StateKit.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

inline constexpr const char* kStateKitAssemblyName = "StateKit.dll";

namespace StateWorks::StateKit
{
// A new script string (UTF-8 in).
ScriptString* KitString(const char* utf8);
ScriptString* KitString(const std::string& utf8);
// The one shared empty string, so defaults allocate once.
ScriptString* KitEmptyString();
// UTF-8 text of a script string; "" for none.
std::string KitText(const ScriptString* text);
bool KitIsNullOrEmpty(const ScriptString* text);
// Ordinal equality as script strings compare: none equals only none.
bool KitStringEquals(const ScriptString* a, const ScriptString* b);
// Ordinal (code-unit) comparison; none sorts first.
int KitStringCompare(const ScriptString* a, const ScriptString* b);
}
