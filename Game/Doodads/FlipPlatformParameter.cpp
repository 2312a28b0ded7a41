#include "Game/Doodads/FlipPlatformParameter.h"

SCRIPT_MEMBERS(Corvane::Speck::FlipPlatformParameter)
{
    SCRIPT_FIELD(startSpikesUp);
}
