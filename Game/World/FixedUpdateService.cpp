/*
 * Registers the fixed-step flag, kept out of serialized data, and its accessors.
 */
#include "Game/World/FixedUpdateService.h"

SCRIPT_MEMBERS(Corvane::Speck::FixedUpdateService)
{
    SCRIPT_FIELD(inFixedUpdate).Private().NotSerialized();
    SCRIPT_METHOD(get_inFixedUpdate);
    SCRIPT_METHOD(set_inFixedUpdate);
    SCRIPT_METHOD(MarkFixedUpdateAsRunning);
    SCRIPT_METHOD(MarkFixedUpdateAsDone);
}
