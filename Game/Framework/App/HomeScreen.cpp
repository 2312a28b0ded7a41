/*
 * Hands out one shared home screen place, made on the first request and kept in a static field.
 */
#include "Game/Framework/App/HomeScreen.h"

namespace Corvane::App
{
HomeScreen* HomeScreen::get_PLACE()
{
    if (PLACE == nullptr)
        PLACE = ScriptNew<HomeScreen>();
    return PLACE;
}
}

SCRIPT_MEMBERS(Corvane::App::HomeScreen)
{
    SCRIPT_STATIC_FIELD(PLACE);
}
