#include "Platform/GameService/GameKit.h"

namespace game_kit
{
GameKitClasses gClasses;
bool gLookupDone = false;
}

const GameKitClasses& LoadGameKit()
{
    // There is no kit to open here: the classes stay null and the flag still records the try,
    // so callers never look again.
    game_kit::gLookupDone = true;
    return game_kit::gClasses;
}

bool IsGameKitLookupDone()
{
    return game_kit::gLookupDone;
}
