// The game-center platform: the social platform of this system, over the engine's game-service
// bridge. Each request keeps the script's callback in a static slot (the latest caller of a
// kind wins) and starts through an internal call; the bridge answers later by calling the
// static callbacks below by name, which turn its plain records into the social records and
// answer the stored callback. Friend, user and description arrays are filled from the
// service's threads while the main thread reads them: both sides hold one lock.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/SocialPlatforms/Social.h"

namespace RevazErevav::SocialPlatforms::GameCenter
{
inline constexpr const char* kGameCenterNamespace = "RevazErevav.SocialPlatforms.GameCenter";

// The bridge's records, built by the engine; flags are 32-bit integers, dates whole seconds
// since 1 January 1970.
struct GcUserProfileData
{
    SCRIPT_STRUCT(GcUserProfileData, kEngineAssemblyName, kGameCenterNamespace, "GcUserProfileData")
public:
    Impl::UserProfile* ToUserProfile();
    // Stores the converted profile at `number`; an index outside the array is logged and
    // ignored, a null array raises NullReferenceException.
    void AddToArray(Impl::UserProfileArray** array, int32_t number);

    ScriptString* userName;
    ScriptString* userID;
    int32_t isFriend;
    ObjectRef<Texture2D> image;
};

struct GcAchievementDescriptionData
{
    SCRIPT_STRUCT(GcAchievementDescriptionData, kEngineAssemblyName, kGameCenterNamespace,
                  "GcAchievementDescriptionData")
public:
    Impl::AchievementDescription* ToAchievementDescription();

    ScriptString* m_Identifier;
    ScriptString* m_Title;
    ObjectRef<Texture2D> m_Image;
    ScriptString* m_AchievedDescription;
    ScriptString* m_UnachievedDescription;
    int32_t m_Hidden;
    int32_t m_Points;
};

struct GcAchievementData
{
    SCRIPT_STRUCT(GcAchievementData, kEngineAssemblyName, kGameCenterNamespace, "GcAchievementData")
public:
    Impl::Achievement* ToAchievement();

    ScriptString* m_Identifier;
    double m_PercentCompleted;
    int32_t m_Completed;
    int32_t m_Hidden;
    int32_t m_LastReportedDate;
};

struct GcScoreData
{
    SCRIPT_STRUCT(GcScoreData, kEngineAssemblyName, kGameCenterNamespace, "GcScoreData")
public:
    // The value is the high word times 2^32 plus the low word read unsigned.
    Impl::Score* ToScore();

    ScriptString* m_Category;
    int32_t m_ValueLow;
    int32_t m_ValueHigh;
    int32_t m_Date;
    ScriptString* m_FormattedValue;
    ScriptString* m_PlayerID;
    int32_t m_Rank;
};

// 1 January 1970 00:00:00 (no time zone) plus whole seconds.
System::DateTime DateFromUnixSeconds(int32_t seconds);

// One leaderboard load: the engine's request (set and cleared by the engine) and the board
// that receives the results, which the bridge hands over through the members below.
class GcLeaderboard : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GcLeaderboard, ScriptObject, kEngineAssemblyName, kGameCenterNamespace,
                                   "GcLeaderboard")
public:
    explicit GcLeaderboard(Impl::Leaderboard* board);

    bool Contains(Impl::Leaderboard* board) { return m_GenericLeaderboard == board; }
    // Each does nothing when no board is attached.
    void SetScores(ScriptArrayOf<GcScoreData>* scoreDatas);
    void SetLocalScore(GcScoreData scoreData);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(ScriptString* title);

    void Internal_LoadScores(ScriptString* category, int32_t from, int32_t count, int32_t playerScope,
                             int32_t timeScope);
    void Internal_LoadScoresWithUsers(ScriptString* category, int32_t timeScope, Impl::StringArray* userIDs);
    bool Loading();
    // Lets the engine's request go; the finalizer does the same.
    void Dispose();
    static void Finalize(ScriptObject* object);

    void* m_InternalLeaderboard;
    Impl::Leaderboard* m_GenericLeaderboard;
};

class GameCenterPlatform : public ScriptObject
{
    SCRIPT_CLASS(GameCenterPlatform, ScriptObject, kEngineAssemblyName, kGameCenterNamespace, "GameCenterPlatform")
public:
    using BoolCallback = System::Action<bool>;
    using AchievementDescriptionsCallback = System::Action<Impl::AchievementDescriptionArray*>;
    using AchievementsCallback = System::Action<Impl::AchievementArray*>;
    using ScoresCallback = System::Action<Impl::ScoreArray*>;
    using UsersCallback = System::Action<Impl::UserProfileArray*>;

    // The class's static state (empty arrays, an empty board list), made once before the first
    // platform; the callbacks make it too, as the bridge may answer first.
    static void InitializeStaticState();

    // The platform contract. "Authenticated" operations log "Must authenticate first" and
    // answer at once (false or an empty array) without an engine call otherwise.
    Impl::LocalUser* get_localUser();
    void Authenticate(Impl::LocalUser* user, BoolCallback* callback);
    void LoadFriends(Impl::LocalUser* user, BoolCallback* callback);
    void LoadAchievementDescriptions(AchievementDescriptionsCallback* callback);
    void ReportProgress(ScriptString* id, double progress, BoolCallback* callback);
    void LoadAchievements(AchievementsCallback* callback);
    void ReportScore(int64_t score, ScriptString* board, BoolCallback* callback);
    void LoadScores(ScriptString* category, ScoresCallback* callback);
    // A board of another class raises InvalidCastException, a null board
    // NullReferenceException (after its wrapper was kept).
    void LoadScores(ScriptObject* board, BoolCallback* callback);
    bool GetLoading(Impl::Leaderboard* board);
    void LoadUsers(Impl::StringArray* userIds, UsersCallback* callback);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    Impl::Leaderboard* CreateLeaderboard();
    Impl::Achievement* CreateAchievement();

    // For scripts, without an authentication check.
    static void ResetAllAchievements(BoolCallback* callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUI(ScriptString* leaderboardID, TimeScope timeScope);

    // What the bridge calls by name.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t number);
    static void SetFriendImage(Texture2D* texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t number);
    static void SetAchievementDescriptionImage(Texture2D* texture, int32_t number);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(ScriptArrayOf<GcAchievementData>* result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(ScriptArrayOf<GcScoreData>* result);
    static void LeaderboardCallbackWrapper(bool success);
    static void ClearUsers(int32_t size);
    static void SetUser(GcUserProfileData data, int32_t number);
    static void SetUserImage(Texture2D* texture, int32_t number);
    static void TriggerUsersCallbackWrapper();
    static void TriggerResetAchievementCallback(bool result);

    // Internal calls into the bridge.
    static void Internal_Authenticate();
    static bool Internal_Authenticated();
    static ScriptString* Internal_UserName();
    static ScriptString* Internal_UserID();
    static bool Internal_Underage();
    static Texture2D* Internal_UserImage();
    static void Internal_LoadFriends();
    static void Internal_LoadAchievementDescriptions();
    static void Internal_LoadAchievements();
    static void Internal_ReportProgress(ScriptString* id, double progress);
    static void Internal_ReportScore(int64_t score, ScriptString* category);
    static void Internal_LoadScores(ScriptString* category);
    static void Internal_ShowAchievementsUI();
    static void Internal_ShowLeaderboardUI();
    static void Internal_LoadUsers(Impl::StringArray* userIds);
    static void Internal_ResetAllAchievements();
    static void Internal_ShowDefaultAchievementBanner(bool value);
    static void Internal_ShowSpecificLeaderboardUI(ScriptString* leaderboardID, int32_t timeScope);

    static inline BoolCallback* s_AuthenticateCallback = nullptr;
    static inline BoolCallback* s_FriendsCallback = nullptr;
    static inline AchievementDescriptionsCallback* s_AchievementDescriptionLoaderCallback = nullptr;
    static inline AchievementsCallback* s_AchievementLoaderCallback = nullptr;
    static inline BoolCallback* s_ProgressCallback = nullptr;
    static inline BoolCallback* s_ScoreCallback = nullptr;
    static inline ScoresCallback* s_ScoreLoaderCallback = nullptr;
    static inline BoolCallback* s_LeaderboardCallback = nullptr;
    static inline UsersCallback* s_UsersCallback = nullptr;
    // Filled by the bridge under the arrays' lock.
    static inline Impl::AchievementDescriptionArray* s_adCache = nullptr;
    static inline Impl::UserProfileArray* s_friends = nullptr;
    static inline Impl::UserProfileArray* s_users = nullptr;
    static inline BoolCallback* s_ResetAchievements = nullptr;
    static inline Impl::LocalUser* m_LocalUser = nullptr;
    static inline System::Collections::Generic::List<GcLeaderboard*>* m_GcBoards = nullptr;

private:
    // Logs "Must authenticate first" when the local user is not authenticated.
    bool VerifyAuthentication();
    static void PopulateLocalUser();
    static void SafeClearArray(Impl::UserProfileArray** array, int32_t size);
    static void SafeSetUserImage(Impl::UserProfileArray** array, Texture2D* texture, int32_t number);
};
}
