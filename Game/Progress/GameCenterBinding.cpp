/*
 * Carries the game's game-service calls to where they are handled. Sign-in and achievement reports
 * go to the native plug-in, while the achievements view and the signed-in query go to the engine's
 * game-center platform. The banner, photo and friends calls write a log line and nothing more, so
 * no answer follows from them.
 */
#include "Game/Progress/GameCenterBinding.h"

#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/GameService/GameCenterPlugin.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/SocialPlatforms/GameCenterPlatform.h"

void GameCenterBinding::authenticateLocalPlayer()
{
    // The plug-in is asked on every call; the flag silences only the repeated log line. Testing
    // the flag first would stop later sign-in attempts.
    if (game_center_plugin::AuthenticateLocalPlayer() || noKitReported)
        return;
    noKitReported = true;
    Framework::LogInfo("GameCenterBinding: no game kit here, the local player is never signed in.");
}

void GameCenterBinding::reportAchievement(ScriptString* identifier, float percent)
{
    // A null identifier becomes an empty id, so the text conversion is never given null.
    const std::string id = identifier == nullptr ? std::string() : Framework::Utf8(identifier);
    Framework::LogInfo("GameCenterBinding: reportAchievement " + id + " " + ScriptRuntime::FormatFloat(percent, ""));
    game_center_plugin::ReportAchievement(id, percent);
}

void GameCenterBinding::showCompletionBannerForAchievements()
{
    Framework::LogInfo("GameCenterBinding: showCompletionBannerForAchievements");
}

void GameCenterBinding::loadProfilePhotoForLocalPlayer()
{
    Framework::LogInfo("GameCenterBinding: loadProfilePhotoForLocalPlayer");
}

// Logs both flags as "True" or "False" and requests nothing.
void GameCenterBinding::retrieveFriends(bool loadProfileImages, bool loadLargeProfileImages)
{
    Framework::LogInfo(std::string("GameCenterBinding: retrieveFriends ") + (loadProfileImages ? "True" : "False") +
                       " " + (loadLargeProfileImages ? "True" : "False"));
}

void GameCenterBinding::showAchievements()
{
    // Counted before the platform is asked, so the count holds requests and not views shown.
    ++showAchievementsRequests;
    RevazErevav::SocialPlatforms::GameCenter::GameCenterPlatform::Internal_ShowAchievementsUI();
}

// Asks the engine's platform, not the plug-in that authenticateLocalPlayer calls.
bool GameCenterBinding::isPlayerAuthenticated()
{
    return RevazErevav::SocialPlatforms::GameCenter::GameCenterPlatform::Internal_Authenticated();
}

SCRIPT_MEMBERS(GameCenterBinding)
{
    SCRIPT_METHOD(authenticateLocalPlayer);
    SCRIPT_METHOD(reportAchievement);
    SCRIPT_METHOD(showCompletionBannerForAchievements);
    SCRIPT_METHOD(loadProfilePhotoForLocalPlayer);
    SCRIPT_METHOD(retrieveFriends);
    SCRIPT_METHOD(showAchievements);
    SCRIPT_METHOD(isPlayerAuthenticated);
}
