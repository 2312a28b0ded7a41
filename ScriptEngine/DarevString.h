// The composite formatter behind every ToString of the math values and several script-side
// messages: the scripting runtime's String.Format, nothing added.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
class DarevString : public ScriptObject
{
    SCRIPT_CLASS(DarevString, ScriptObject, kEngineAssemblyName, "RevazErevav", "DarevString")
public:
    // Raises what the runtime's formatting raises (System.FormatException for a bad format
    // or an index past the end of args).
    static ScriptString* Format(ScriptString* fmt, ScriptArrayOf<ScriptObject*>* args);

    // Format with each value boxed, for the script side's own callers.
    template <class... T>
    static ScriptString* FormatValues(const char* fmt, const T&... values)
    {
        ScriptArrayOf<ScriptObject*>* args = ScriptNewArray<ScriptObject*>(static_cast<int32_t>(sizeof...(T)));
        int32_t index = 0;
        (((*args)[index++] = ScriptRuntime::BoxValue(ScriptClassOf<T>(), &values)), ...);
        return Format(ScriptRuntime::StringNewUTF8(fmt), args);
    }
};
}
