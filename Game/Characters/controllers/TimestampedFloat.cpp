/*
 * Exposes Start and Update to the script runtime; both do nothing.
 */
#include "Game/Characters/controllers/TimestampedFloat.h"

SCRIPT_MEMBERS(Corvane::Speck::TimestampedFloat)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
