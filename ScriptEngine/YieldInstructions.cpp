// Members of the yield instructions.
#include "ScriptEngine/YieldInstructions.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(YieldInstruction) {}

SCRIPT_MEMBERS(Coroutine)
{
    SCRIPT_FIELD(m_Ptr).Private();
}

SCRIPT_MEMBERS(WaitForSeconds)
{
    SCRIPT_FIELD(m_Seconds).Private();
}

SCRIPT_MEMBERS(WaitForFixedUpdate) {}

SCRIPT_MEMBERS(WaitForEndOfFrame) {}
}
