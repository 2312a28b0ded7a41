// Members of the yield instructions.
#include "ScriptEngine/YieldInstructions.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<void(Coroutine*)> s_ReleaseCoroutine("RevazErevav.Coroutine::ReleaseCoroutine()");
}

void Coroutine::ReleaseCoroutine()
{
    s_ReleaseCoroutine(this);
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
