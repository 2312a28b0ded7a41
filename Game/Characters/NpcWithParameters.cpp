#include "Game/Characters/NpcWithParameters.h"

SCRIPT_MEMBERS(Corvane::Speck::NpcWithParameters)
{
}
