/*
 * Exposes the aid's Update, which does nothing, to the script runtime.
 */
#include "Game/DeveloperTools/ButtonInputTest.h"

SCRIPT_MEMBERS(Corvane::Speck::Tests::ButtonInputTest)
{
    SCRIPT_METHOD(Update);
}
