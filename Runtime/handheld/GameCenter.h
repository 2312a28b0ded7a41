// The game-service bridge behind the script class GameCenterPlatform and GcLeaderboard. The
// platform's kit (Platform/GameService) is absent on Linux, so the local user is not supported
// and every request answers at once with its failure value through the script callbacks
// (GameCenterCallbacks), so that scripts waiting for an answer are never left waiting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingQueries.h"

// Images the textures module makes for the bridge; without it the default player image is null.
struct GameCenterImageFunctions
{
    // A new 76 x 76 Texture2D of format 5, content not filled: its script object.
    ScriptingObjectPtr (*createDefaultPlayerImage)() = nullptr;
};
void SetGameCenterImageFunctions(const GameCenterImageFunctions& functions);
const GameCenterImageFunctions& GetGameCenterImageFunctions();
ScriptingObjectPtr CreateDefaultPlayerImage();

// One per process, made on first use.
class GameCenterLocalUser
{
public:
    GameCenterLocalUser();

    // The kit has a local player and the system version is at least 4.1.
    bool IsSupported() const { return m_Supported; }
    // Answers "AuthenticateCallbackWrapper" at once: 0 without a supported local player.
    void Authenticate();
    bool IsAuthenticated() const;
    std::string GetUserName() const;
    std::string GetUserID() const;
    bool IsUnderage() const;
    // The stored image when authenticated; else a new default player image, which is stored.
    ScriptingObjectPtr GetImage();
    // Queues "TriggerFriendsCallbackWrapper" (0): the load failed, nobody is signed in.
    void LoadFriends();

private:
    bool m_Supported = false;
    ScriptingGCHandle m_Image = 0;
};
GameCenterLocalUser& GetGameCenterLocalUser();

// Requests of GameCenterPlatform; each answers the way the platform answers a failed request.
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs);
void GameCenterLoadAchievementDescriptions();
void GameCenterLoadAchievements();
void GameCenterReportProgress(const std::string& identifier, double percent);
void GameCenterResetAllAchievements();
void GameCenterShowDefaultAchievementBanner(bool show);
bool GameCenterIsDefaultAchievementBannerShown();
// There is no view to present; nothing calls back when a view closes in any case.
void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI();
void GameCenterShowSpecificLeaderboardUI(const std::string& identifier, int32_t timeScope);
void GameCenterReportScore(int64_t value, const std::string& category);
void GameCenterLoadScores(const std::string& category);

// The native side of one GcLeaderboard, from its first load to Dispose; the script object
// keeps the pointer in "m_InternalLeaderboard".
class GameCenterLeaderboard
{
public:
    // Queues "LeaderboardCallbackWrapper" (0).
    void LoadScores(const std::string& category, int32_t from, int32_t count, int32_t playerScope,
                    int32_t timeScope);
    void LoadScoresWithUsers(const std::string& category, int32_t timeScope, const std::vector<std::string>& users);
    bool IsLoading() const { return false; }
};
