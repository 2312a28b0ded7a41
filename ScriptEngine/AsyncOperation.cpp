// Members of AsyncOperation.
#include "ScriptEngine/AsyncOperation.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<void(AsyncOperation*)> s_OperationInternalDestroy("RevazErevav.AsyncOperation::InternalDestroy()");
EngineCall<bool(AsyncOperation*)> s_OperationIsDone("RevazErevav.AsyncOperation::get_isDone()");
EngineCall<float(AsyncOperation*)> s_OperationProgress("RevazErevav.AsyncOperation::get_progress()");
}

void AsyncOperation::InternalDestroy()
{
    s_OperationInternalDestroy(this);
}

bool AsyncOperation::get_isDone()
{
    return s_OperationIsDone(this);
}

float AsyncOperation::get_progress()
{
    return s_OperationProgress(this);
}

void AsyncOperation::Finalize()
{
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
