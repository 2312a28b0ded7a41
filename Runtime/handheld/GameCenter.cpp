#include "Runtime/handheld/GameCenter.h"

#include "Platform/GameService/GameKit.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"

namespace game_center
{
GameCenterImageFunctions gImageFunctions;
bool gShowDefaultAchievementBanner = false;

// An empty array of a script record class; null when the class is not loaded.
ScriptArray* EmptyRecordArray(ScriptingClassPtr recordClass)
{
    return recordClass != nullptr ? ScriptingArrayNew(recordClass, 0, 0) : nullptr;
}

const CommonScriptingClasses* CommonClasses()
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}
}

void SetGameCenterImageFunctions(const GameCenterImageFunctions& functions)
{
    game_center::gImageFunctions = functions;
}

const GameCenterImageFunctions& GetGameCenterImageFunctions()
{
    return game_center::gImageFunctions;
}

ScriptingObjectPtr CreateDefaultPlayerImage()
{
    auto create = game_center::gImageFunctions.createDefaultPlayerImage;
    return create != nullptr ? create() : nullptr;
}

GameCenterLocalUser::GameCenterLocalUser()
{
    // At least 4.1: not below it.
    m_Supported = LoadGameKit().localPlayer != nullptr && !iphone::IsSystemVersionInRange("0", "4.1");
}

GameCenterLocalUser& GetGameCenterLocalUser()
{
    static GameCenterLocalUser* user = new GameCenterLocalUser;
    return *user;
}

void GameCenterLocalUser::Authenticate()
{
    // Nothing to sign in to: the answer comes at once instead of never.
    InvokeGameCenterCallback("AuthenticateCallbackWrapper", IsAuthenticated() ? 1 : 0);
}

bool GameCenterLocalUser::IsAuthenticated() const
{
    return false;
}

std::string GameCenterLocalUser::GetUserName() const
{
    return std::string();
}

std::string GameCenterLocalUser::GetUserID() const
{
    return std::string();
}

bool GameCenterLocalUser::IsUnderage() const
{
    return false;
}

ScriptingObjectPtr GameCenterLocalUser::GetImage()
{
    if (IsAuthenticated() && m_Image != 0)
    {
        if (ScriptingObjectPtr stored = ScriptingGCHandleGetTarget(m_Image))
            return stored;
    }
    ScriptingObjectPtr image = CreateDefaultPlayerImage();
    if (m_Image != 0)
        ScriptingGCHandleFree(m_Image);
    m_Image = image != nullptr ? ScriptingGCHandleNew(image) : 0;
    return image;
}

void GameCenterLocalUser::LoadFriends()
{
    QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 0);
}

void GameCenterLoadUsers(const std::vector<std::string>&)
{
    // A users load that finds no players ends without "ClearUsers".
    QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

void GameCenterLoadAchievementDescriptions()
{
    QueueGameCenterCallback("ClearAchievementDescriptions", 0);
    QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
}

void GameCenterLoadAchievements()
{
    const CommonScriptingClasses* classes = game_center::CommonClasses();
    InvokeGameCenterCallback("AchievementCallbackWrapper",
                             game_center::EmptyRecordArray(classes != nullptr ? classes->gcAchievementData : nullptr));
}

void GameCenterReportProgress(const std::string&, double)
{
    QueueGameCenterCallback("ProgressCallbackWrapper", 0);
}

void GameCenterResetAllAchievements()
{
    QueueGameCenterCallback("TriggerResetAchievementCallback", 0);
}

void GameCenterShowDefaultAchievementBanner(bool show)
{
    game_center::gShowDefaultAchievementBanner = show;
}

bool GameCenterIsDefaultAchievementBannerShown()
{
    return game_center::gShowDefaultAchievementBanner;
}

void GameCenterShowAchievementsUI()
{
}

void GameCenterShowLeaderboardUI()
{
}

void GameCenterShowSpecificLeaderboardUI(const std::string&, int32_t)
{
}

void GameCenterReportScore(int64_t, const std::string&)
{
    QueueGameCenterCallback("ScoreCallbackWrapper", 0);
}

void GameCenterLoadScores(const std::string&)
{
    const CommonScriptingClasses* classes = game_center::CommonClasses();
    InvokeGameCenterCallback("ScoreLoaderCallbackWrapper",
                             game_center::EmptyRecordArray(classes != nullptr ? classes->gcScoreData : nullptr));
}

void GameCenterLeaderboard::LoadScores(const std::string&, int32_t, int32_t, int32_t, int32_t)
{
    QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
}

void GameCenterLeaderboard::LoadScoresWithUsers(const std::string&, int32_t, const std::vector<std::string>&)
{
    QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
}
