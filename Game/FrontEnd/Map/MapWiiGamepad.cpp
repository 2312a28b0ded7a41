/*
 * Lists the adapter's empty Start and Update for the script runtime.
 */
#include "Game/FrontEnd/Map/MapWiiGamepad.h"

SCRIPT_MEMBERS(Corvane::Speck::MapWiiGamepad)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
