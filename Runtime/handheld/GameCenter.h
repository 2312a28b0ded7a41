// The game-service bridge behind the script classes GameCenterPlatform and GcLeaderboard, over
// the platform's game kit (Platform/GameService), which is looked up at run time. Answers reach
// scripts through GameCenterCallbacks: some at once on the answering thread, some queued for the
// player loop. Linux has no kit: the local user is not supported, authentication answers 0 at
// once, and every other request answers as the kit's error would. Uses the textures (player
// images), the scripting bridge and the system log.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/GameService/GameKit.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingQueries.h"

// Format 5, one image: a new 76 x 76 texture left unfilled; its script object.
ScriptingObjectPtr CreateDefaultPlayerImage();
// A new texture of the image's size in points (truncated), format 5, holding the image's PNG; its
// script object, null when the texture cannot be made.
ScriptingObjectPtr TextureFromPlatformImage(const GKImage& image);
// A photo answer as a player image: the default player image when the answer brought an error
// and no photo.
ScriptingObjectPtr ImageFromPhotoResult(const GKImagePtr& photo, const GKError* error);

// One per process, made on first use.
class GameCenterLocalUser
{
public:
    GameCenterLocalUser();
    ~GameCenterLocalUser();
    GameCenterLocalUser(const GameCenterLocalUser&) = delete;
    GameCenterLocalUser& operator=(const GameCenterLocalUser&) = delete;

    // The kit has a local player and the system version is at least 4.1.
    bool IsSupported() const { return m_Supported; }
    // "AuthenticateCallbackWrapper": 0 at once when unsupported, 1 at once when signed in
    // already, else queued with the platform's answer.
    void Authenticate();
    bool IsAuthenticated() const;
    std::string GetUserName() const;
    std::string GetUserID() const;
    bool IsUnderage() const;
    // The stored image when authenticated; else a new default player image, which is stored.
    ScriptingObjectPtr GetImage();
    // The friends' profiles; without a signed-in player the load fails at once: queued
    // "TriggerFriendsCallbackWrapper" (0).
    void LoadFriends();

    // Any thread: the answers set the image.
    void SetImage(ScriptingObjectPtr image);

private:
    bool m_Supported = false;
    mutable std::mutex m_ImageMutex;
    ScriptingGCHandle m_Image = 0;
};
GameCenterLocalUser& GetGameCenterLocalUser();

// Loading player profiles: "Clear..", one "Set.." per player and, from system version 5.0, one
// "Set..Image" per photo, then the queued trigger. Friends and users take their own callbacks.
class PlayerWrapper
{
public:
    static void loadFriends();
    static void loadUsers(std::vector<std::string> playerIDs, bool isFriends);
    static void processUsers(const std::vector<GKPlayer>& players, bool isFriends);
    // Queues "TriggerFriendsCallbackWrapper" (1) or "TriggerUsersCallbackWrapper".
    static void triggerCallback(bool isFriends);
};

// Achievements: descriptions with their images, the player's achievements (kept in a cache by
// identifier), progress reports, the reset and the achievements view.
class AchievementWrapper : public GKAchievementViewControllerDelegate
{
public:
    static AchievementWrapper& Get();

    static void loadAchievementDescriptions();
    static void loadAchievements();
    // Reports at once from the cache when there is one, and again once the player's
    // achievements were loaded (which makes the cache when there was none).
    static void reportProgress(double percent, const std::string& identifier);
    // A raise reports the achievement; anything else queues "ProgressCallbackWrapper" (0).
    static void reportProgressWithCache(double percent, const std::string& identifier);
    static void resetAchievements();

    void showAchievementsUI();
    void achievementViewControllerDidFinish(GKAchievementViewController& controller) override;
    const std::shared_ptr<GKAchievementViewController>& GetAchievementsView() const { return m_AchievementsView; }

private:
    std::shared_ptr<GKAchievementViewController> m_AchievementsView;
};

class LeaderboardWrapper : public GKLeaderboardViewControllerDelegate
{
public:
    static LeaderboardWrapper& Get();

    // Without a category the view shows the default leaderboard with its own time scope.
    void showLeaderboardUI(const std::string* category, int32_t timeScope);
    void leaderboardViewControllerDidFinish(GKLeaderboardViewController& controller) override;
    const std::shared_ptr<GKLeaderboardViewController>& GetLeaderboardController() const
    {
        return m_LeaderboardController;
    }

private:
    std::shared_ptr<GKLeaderboardViewController> m_LeaderboardController;
};

// Requests of GameCenterPlatform.
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs);
void GameCenterLoadAchievementDescriptions();
void GameCenterLoadAchievements();
void GameCenterReportProgress(const std::string& identifier, double percent);
void GameCenterResetAllAchievements();
void GameCenterShowDefaultAchievementBanner(bool show);
bool GameCenterIsDefaultAchievementBannerShown();
void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI();
void GameCenterShowSpecificLeaderboardUI(const std::string& identifier, int32_t timeScope);
// Queues "ScoreCallbackWrapper" with the report's outcome.
void GameCenterReportScore(int64_t value, const std::string& category);
// The best score of the category: "ScoreLoaderCallbackWrapper" with the scores that arrived.
void GameCenterLoadScores(const std::string& category);

// The GcLeaderboard script object a load answers to: not owned, and let go of by Dispose, so
// an answer arriving after it finds none.
struct GameCenterLeaderboardTarget
{
    // Recursive: a script answered under it may dispose of its own leaderboard.
    std::recursive_mutex mutex;
    ScriptingObjectPtr scriptObject = nullptr;
};

// The scores' record of the script side.
ScriptRecords::GcScoreData GcScoreDataFromScore(const GKScore& score);

enum class GameCenterScoreLoadMode
{
    // "ScoreLoaderCallbackWrapper" with the scores, or none on an error.
    kLoader,
    // The scores, local score, range and title to the GcLeaderboard, then the queued
    // "LeaderboardCallbackWrapper".
    kLeaderboard,
};
void GameCenterLoadLeaderboardScores(const std::shared_ptr<GKLeaderboard>& leaderboard,
                                     const std::shared_ptr<GameCenterLeaderboardTarget>& target,
                                     GameCenterScoreLoadMode mode);

// The native side of one GcLeaderboard, from its load to Dispose; the script object keeps the
// pointer in "m_InternalLeaderboard".
class GameCenterLeaderboard
{
public:
    ~GameCenterLeaderboard();
    static GameCenterLeaderboard* Create(ScriptingObjectPtr scriptObject);
    static GameCenterLeaderboard* CreateWithUsers(ScriptingObjectPtr scriptObject, std::vector<std::string> playerIDs);

    void LoadScores(const std::string& category, int32_t from, int32_t count, int32_t playerScope, int32_t timeScope);
    bool IsLoading() const;
    const std::shared_ptr<GKLeaderboard>& GetLeaderboard() const { return m_Leaderboard; }

private:
    GameCenterLeaderboard(ScriptingObjectPtr scriptObject, std::shared_ptr<GKLeaderboard> leaderboard);

    std::shared_ptr<GKLeaderboard> m_Leaderboard;
    std::shared_ptr<GameCenterLeaderboardTarget> m_Target;
};

// Forgets the local user, the achievement cache, the banner flag and the views, as at process
// start (a test puts the bridge back as it found it).
void ForgetGameCenterState();
