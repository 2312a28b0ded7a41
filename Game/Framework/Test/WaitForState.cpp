#include "Game/Framework/Test/WaitForState.h"

SCRIPT_MEMBERS(WaitForState)
{
    SCRIPT_FIELD(condition).NotSerialized();
    SCRIPT_FIELD(conditionName).NotSerialized();
    SCRIPT_FIELD(deadline).NotSerialized();
    SCRIPT_FIELD(maxTime).NotSerialized();
}
