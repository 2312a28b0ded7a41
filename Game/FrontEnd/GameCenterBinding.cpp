/*
 * Counts each request for the achievements view, then passes it on to the engine's game-center
 * platform.
 */
#include "Game/FrontEnd/GameCenterBinding.h"

#include "ScriptEngine/SocialPlatforms/GameCenterPlatform.h"

void GameCenterBinding::showAchievements()
{
    ++showAchievementsRequests;
    RevazErevav::SocialPlatforms::GameCenter::GameCenterPlatform::Internal_ShowAchievementsUI();
}

SCRIPT_MEMBERS(GameCenterBinding)
{
    SCRIPT_METHOD(showAchievements);
}
