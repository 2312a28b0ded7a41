/*
 * Turns a tag name from script code into its number by way of UTF-8 text, which the error message
 * then reuses.
 */
#include "Runtime/scripting/bindings/ScriptingTags.h"

#include <string>

#include "Runtime/core/tags/TagManager.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingStrings.h"

uint32_t ScriptingStringToTag(const ScriptString* name)
{
    const std::string text = ScriptingStringToUTF8(name);
    const uint32_t tag = StringToTag(text);
    if (tag == kInvalidTag)
        RaiseDarevException("Tag: %s is not defined!", text.c_str());
    return tag;
}
