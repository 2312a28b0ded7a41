// The platform's game service kit, looked up once at run time by class name. Linux has no game
// kit: the lookup finds none of its classes, so everything built on it answers as absent, unless
// a service was installed before the lookup (the tests install one and play the service's side:
// who signs in, the players and their photos, the achievements, the scores, which requests
// fail). The kit answers every request later, on a thread of its choosing: here each answer
// waits, in the order asked, until DeliverGameKitAnswers runs it on the thread that calls it.
// Answers that bring images make textures of them, so they are delivered on the main thread.
// Uses the host's view controllers; includes nothing of the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Host/HostViews.h"

// Each class is null when the kit lacks it.
struct GameKitClasses
{
    void* leaderboardViewController = nullptr;
    void* score = nullptr;
    void* achievement = nullptr;
    void* achievementDescription = nullptr;
    void* leaderboard = nullptr;
    void* player = nullptr;
    void* achievementViewController = nullptr;
    void* localPlayer = nullptr;
};

// Opens the kit and looks its classes up, once: later calls answer the same record until the
// service is replaced.
const GameKitClasses& LoadGameKit();
// The lookup ran (whether or not it found the kit).
bool IsGameKitLookupDone();

struct GKError
{
    std::string localizedDescription;
};

// A platform image: its size in points and its PNG representation.
struct GKImage
{
    double width = 0.0;
    double height = 0.0;
    std::vector<uint8_t> png;
};
using GKImagePtr = std::shared_ptr<const GKImage>;

using GKErrorHandler = std::function<void(const GKError* error)>;
using GKImageHandler = std::function<void(GKImagePtr image, const GKError* error)>;

struct GKPlayer
{
    std::string playerID;
    std::string alias;
    bool isFriend = false;

    // The service's photo of this player; an error when it has none.
    void loadPhotoForSize(int size, GKImageHandler handler) const;
    // The players of these ids that the service knows, in the order asked; an error when it
    // knows none of them.
    static void loadPlayersForIdentifiers(std::vector<std::string> identifiers,
                                          std::function<void(const std::vector<GKPlayer>& players,
                                                             const GKError* error)> handler);
};

// The player signed in on this device: one per process, signed out until authentication answers.
class GKLocalPlayer
{
public:
    static GKLocalPlayer& localPlayer();

    bool isAuthenticated() const;
    bool isUnderage() const;
    std::string alias() const;
    std::string playerID() const;

    void authenticateWithCompletionHandler(GKErrorHandler handler);
    // The ids of the signed-in player's friends.
    void loadFriendsWithCompletionHandler(
        std::function<void(const std::vector<std::string>& identifiers, const GKError* error)> handler);
    void loadPhotoForSize(int size, GKImageHandler handler);
};

struct GKAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int64_t maximumPoints = 0;

    static void loadAchievementDescriptionsWithCompletionHandler(
        std::function<void(const std::vector<GKAchievementDescription>& descriptions, const GKError* error)>
            handler);
    void loadImageWithCompletionHandler(GKImageHandler handler) const;
};

struct GKAchievement
{
    GKAchievement() = default;
    explicit GKAchievement(std::string achievementIdentifier) : identifier(std::move(achievementIdentifier)) {}

    std::string identifier;
    double percentComplete = 0.0;
    bool hidden = false;
    // Seconds since 1970.
    double lastReportedDate = 0.0;
    bool showsCompletionBanner = true;

    bool isCompleted() const { return percentComplete >= 100.0; }

    // The signed-in player's achievements as the service keeps them.
    static void loadAchievementsWithCompletionHandler(
        std::function<void(const std::vector<std::shared_ptr<GKAchievement>>& achievements, const GKError* error)>
            handler);
    static void resetAchievementsWithCompletionHandler(GKErrorHandler handler);
    // Sends the achievement as it is now; the service keeps the highest percent reported.
    void reportAchievementWithCompletionHandler(GKErrorHandler handler) const;
};

struct GKScore
{
    GKScore() = default;
    explicit GKScore(std::string scoreCategory) : category(std::move(scoreCategory)) {}

    std::string category;
    int64_t value = 0;
    // Seconds since 1970.
    double date = 0.0;
    std::string formattedValue;
    std::string playerID;
    int64_t rank = 0;

    // The service keeps the score for the signed-in player, dated now.
    void reportScoreWithCompletionHandler(GKErrorHandler handler) const;
};

// GKLeaderboardTimeScope and GKLeaderboardPlayerScope.
inline constexpr int kGKLeaderboardTimeScopeToday = 0;
inline constexpr int kGKLeaderboardTimeScopeAllTime = 2;
inline constexpr int kGKLeaderboardPlayerScopeGlobal = 0;

struct GKRange
{
    uint64_t location = 1;
    uint64_t length = 25;
};

// One query of the service's scores. The answer fills the scores in rank order and, before the
// handler runs, the local player's score, the number of scores of the category and its title.
class GKLeaderboard
{
public:
    GKLeaderboard() = default;
    explicit GKLeaderboard(std::vector<std::string> identifiers) : playerIDs(std::move(identifiers)) {}

    std::string category;
    int timeScope = kGKLeaderboardTimeScopeAllTime;
    int playerScope = kGKLeaderboardPlayerScopeGlobal;
    GKRange range;
    // Empty: every player.
    std::vector<std::string> playerIDs;

    bool isLoading() const;
    std::optional<GKScore> localPlayerScore() const;
    uint32_t maxRange() const;
    std::string title() const;

    // The leaderboard stays alive until its answer has run.
    static void loadScoresWithCompletionHandler(
        const std::shared_ptr<GKLeaderboard>& leaderboard,
        std::function<void(const std::vector<GKScore>& scores, const GKError* error)> handler);

private:
    // Written by the answer, read from any thread.
    mutable std::mutex m_Mutex;
    bool m_Loading = false;
    std::optional<GKScore> m_LocalPlayerScore;
    uint32_t m_MaxRange = 0;
    std::string m_Title;
};

class GKAchievementViewController;
class GKLeaderboardViewController;

class GKAchievementViewControllerDelegate
{
public:
    virtual ~GKAchievementViewControllerDelegate() = default;
    virtual void achievementViewControllerDidFinish(GKAchievementViewController& controller) = 0;
};

class GKLeaderboardViewControllerDelegate
{
public:
    virtual ~GKLeaderboardViewControllerDelegate() = default;
    virtual void leaderboardViewControllerDidFinish(GKLeaderboardViewController& controller) = 0;
};

// The kit's views: view controllers presented over the root view controller, standing over the
// game until the player closes them, which tells their delegate (who dismisses them).
class GKViewController : public HostViewController
{
public:
    // The player pressed Done.
    virtual void finish() = 0;
};

class GKAchievementViewController : public GKViewController
{
public:
    void finish() override;
    GKAchievementViewControllerDelegate* achievementDelegate = nullptr;
};

class GKLeaderboardViewController : public GKViewController
{
public:
    void finish() override;
    GKLeaderboardViewControllerDelegate* leaderboardDelegate = nullptr;
    // Empty: the default leaderboard.
    std::string category;
    int timeScope = kGKLeaderboardTimeScopeToday;
};

// The service's requests, each of which can be made to fail.
enum class GameKitRequest
{
    kAuthenticate,
    kLoadFriends,
    kLoadPlayers,
    kLoadPhoto,
    kLoadAchievementDescriptions,
    kLoadAchievementImage,
    kLoadAchievements,
    kReportAchievement,
    kResetAchievements,
    kReportScore,
    kLoadScores,
};

// What the game service holds for this device, set by whoever installs it. Read when an answer
// runs, under the kit's lock (change it between deliveries, not during one).
struct GameKitService
{
    bool signInSucceeds = true;
    GKPlayer account;
    bool underage = false;
    std::vector<std::string> friendIDs;
    // Every other player the service knows.
    std::vector<GKPlayer> players;
    // By player id, the signed-in player's too.
    std::map<std::string, GKImagePtr> photos;
    std::vector<GKAchievementDescription> descriptions;
    // By achievement id.
    std::map<std::string, GKImagePtr> descriptionImages;
    std::vector<GKAchievement> achievements;
    // Every player's scores; a report adds the signed-in player's.
    std::vector<GKScore> scores;
    std::map<std::string, std::string> leaderboardTitles;
    // The service's clock for report dates, seconds since 1970.
    double now = 0.0;
    std::set<GameKitRequest> failing;
};

// Installs the service behind the kit and returns the one it replaces; null takes the kit away.
// The next LoadGameKit looks again, the local player is signed out and answers not yet
// delivered are dropped.
std::shared_ptr<GameKitService> SetGameKitService(std::shared_ptr<GameKitService> service);
// Runs every waiting answer in order, including those the answers ask for; how many ran.
int DeliverGameKitAnswers();
int GetWaitingGameKitAnswerCount();

// The text of the errors the service answers with.
inline constexpr const char* kGameKitFailureText = "The requested operation could not be completed.";
