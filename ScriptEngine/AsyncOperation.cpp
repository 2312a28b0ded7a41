// Members of AsyncOperation.
#include "ScriptEngine/AsyncOperation.h"

#include "Platform/ScriptRuntime/InternalCalls/AsyncOperationCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// Forwards a script handle's state queries and its release to the engine through CallEngine.
// Finalize releases by way of InternalDestroy, and the member block registers the field and
// methods with the script runtime.
void AsyncOperation::InternalDestroy()
{
    CallEngine<InternalCalls::AsyncOperation::InternalDestroy>(this);
}

bool AsyncOperation::get_isDone()
{
    return CallEngine<InternalCalls::AsyncOperation::get_isDone>(this);
}

float AsyncOperation::get_progress()
{
    return CallEngine<InternalCalls::AsyncOperation::get_progress>(this);
}

void AsyncOperation::Finalize()
{
    // Only ScriptThrownException is swallowed; a C++ exception of an unrelated type still leaves
    // Finalize.
    try
    {
        InternalDestroy();
    }
    catch (const ScriptThrownException&)
    {
        // A finalizer has no caller to raise into.
    }
}

SCRIPT_MEMBERS(AsyncOperation)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_METHOD(InternalDestroy).Private();
    SCRIPT_METHOD(get_isDone);
    SCRIPT_METHOD(get_progress);
    SCRIPT_METHOD(Finalize).Private();
}
}
