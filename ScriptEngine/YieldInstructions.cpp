// Members of the yield instructions.
#include "ScriptEngine/YieldInstructions.h"

#include "Platform/ScriptRuntime/InternalCalls/CoroutineCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// Lists the yield instructions' members for the script runtime; releasing a Coroutine passes the
// object itself to the engine, and the frame and fixed-update waits add no members.
void Coroutine::ReleaseCoroutine()
{
    CallEngine<InternalCalls::Coroutine::ReleaseCoroutine>(this);
}

SCRIPT_MEMBERS(YieldInstruction) {}

SCRIPT_MEMBERS(Coroutine)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_METHOD(ReleaseCoroutine).Private();
}

SCRIPT_MEMBERS(WaitForSeconds)
{
    SCRIPT_FIELD(m_Seconds).Private();
}

SCRIPT_MEMBERS(WaitForFixedUpdate) {}

SCRIPT_MEMBERS(WaitForEndOfFrame) {}
}
