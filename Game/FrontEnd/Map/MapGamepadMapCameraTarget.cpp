/*
 * Registers a script class that declares no fields or methods of its own.
 */
#include "Game/FrontEnd/Map/MapGamepadMapCameraTarget.h"

SCRIPT_MEMBERS(Corvane::Speck::MapGamepadMapCameraTarget)
{
}
