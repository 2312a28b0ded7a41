/*
 * Registers the coroutine state's fields with the script runtime, none of them serialized.
 */
#include "Game/Framework/RoutineState.h"

SCRIPT_MEMBERS(RoutineState)
{
    SCRIPT_FIELD(time).NotSerialized();
    SCRIPT_FIELD(object).NotSerialized();
    SCRIPT_FIELD(text).NotSerialized();
    SCRIPT_FIELD(count).NotSerialized();
}
