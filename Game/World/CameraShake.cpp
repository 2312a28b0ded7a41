/*
 * Registers the component with the script runtime, with an empty member list.
 */
#include "Game/World/CameraShake.h"

SCRIPT_MEMBERS(Corvane::Speck::CameraShake)
{
}
