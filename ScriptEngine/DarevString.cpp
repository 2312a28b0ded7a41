/*
 * Hands format strings and argument arrays unchanged to the runtime's composite formatter, from a
 * class registered as static.
 */
#include "ScriptEngine/DarevString.h"

#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace RevazErevav
{
ScriptString* DarevString::Format(ScriptString* fmt, ScriptArrayOf<ScriptObject*>* args)
{
    return ScriptRuntime::FormatComposite(fmt, args);
}

SCRIPT_MEMBERS(DarevString)
{
    builder.Abstract().Sealed();
    SCRIPT_METHOD(Format);
}
}
