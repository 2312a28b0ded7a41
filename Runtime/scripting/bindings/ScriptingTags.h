// Tag names coming from script code: the script string converted and looked up in the tag
// registry, an unknown name raised back into the calling script. Uses the tag registry and
// the scripting bridge's strings and exceptions.
#pragma once

#include <cstdint>

class ScriptString;

// The tag number of the name; an unknown name raises RevazErevav.DarevException
// "Tag: <name> is not defined!" and does not return.
uint32_t ScriptingStringToTag(const ScriptString* name);
