#include "ScriptEngine/AnimationTypes.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(AnimationClip) {}

SCRIPT_MEMBERS(AnimationState)
{
    SCRIPT_FIELD(m_Ptr).Private();
}

SCRIPT_MEMBERS(AnimationEvent)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_FIELD(m_Source).Private();
}
}
