/*
 * Forwards array creation and length queries to the script runtime; the element size stops here,
 * as the runtime call takes none.
 */
#include "Runtime/scripting/ScriptingArrays.h"

ScriptArray* ScriptingArrayNew(ScriptingClassPtr elementClass, int32_t, int32_t length)
{
    return ScriptRuntime::ArrayNew(elementClass, length);
}

ScriptArray* ScriptingArrayNewForWriting(ScriptingClassPtr elementClass, int32_t length)
{
    return ScriptRuntime::ArrayNewForWriting(elementClass, length);
}

int32_t GetScriptingArrayLength(const ScriptArray* array)
{
    return ScriptRuntime::ArrayLength(array);
}
