// The game service's records as scripts read them: players (UserProfile, LocalUser),
// achievements and their descriptions, scores and leaderboards, with the Range value type and
// the state and scope enumerations. The active platform fills them; scripts use the getters.
// The read-only interfaces they implement name the contract; C++ code holds the classes.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptAction.h"
#include "Platform/ScriptRuntime/ScriptDateTime.h"
#include "ScriptEngine/Textures.h"

namespace RevazErevav::SocialPlatforms
{
// The numbers are written out because they are part of the contract with scripts: reordering the
// members must not change them. The fixed int32_t type is also what EnumText casts to when a value
// has no name.
enum class UserState : int32_t
{
    Online = 0,
    OnlineAndAway = 1,
    OnlineAndBusy = 2,
    Offline = 3,
    Playing = 4,
};

enum class UserScope : int32_t
{
    Global = 0,
    FriendsOnly = 1,
};

// Separate from UserScope although both are called scopes: this one limits scores by time, the
// other by whose scores count. A Leaderboard holds one of each.
enum class TimeScope : int32_t
{
    Today = 0,
    Week = 1,
    AllTime = 2,
};
}

SCRIPT_ENUM(RevazErevav::SocialPlatforms::UserState, kEngineAssemblyName, "RevazErevav.SocialPlatforms", "UserState");
SCRIPT_ENUM(RevazErevav::SocialPlatforms::UserScope, kEngineAssemblyName, "RevazErevav.SocialPlatforms", "UserScope");
SCRIPT_ENUM(RevazErevav::SocialPlatforms::TimeScope, kEngineAssemblyName, "RevazErevav.SocialPlatforms", "TimeScope");

namespace RevazErevav::SocialPlatforms
{
// The enumerations, Range and the interfaces register under the first name, the record classes
// under the second. Scripts find the types by these texts, so changing one breaks that lookup.
inline constexpr const char* kSocialNamespace = "RevazErevav.SocialPlatforms";
inline constexpr const char* kSocialImplNamespace = "RevazErevav.SocialPlatforms.Impl";

// Ranks from `from` (the first is 1), `count` entries.
struct Range
{
    SCRIPT_STRUCT(Range, kEngineAssemblyName, kSocialNamespace, "Range")
public:
    // Leaves both numbers unset in a plain "Range r;", while "Range()" or "Range{}" gives zeros.
    // The Leaderboard constructor therefore sets its range explicitly.
    Range() = default;
    Range(int32_t fromValue, int32_t valueCount) : from(fromValue), count(valueCount) {}

    int32_t from;
    // A number of entries, not the last rank: from 11 with count 10 ends at rank 20. Nothing here
    // rejects zero or negative values.
    int32_t count;
};

// Holds no virtual functions, and the C++ classes do not derive from it. The link between a class
// and its interface exists in the script runtime, made by builder.Interface in the member tables,
// so a C++ cast between them is not possible without forcing it.
struct IUserProfile
{
    SCRIPT_INTERFACE(IUserProfile, kEngineAssemblyName, kSocialNamespace, "IUserProfile")
};
struct ILocalUser
{
    SCRIPT_INTERFACE(ILocalUser, kEngineAssemblyName, kSocialNamespace, "ILocalUser")
};
struct IAchievement
{
    SCRIPT_INTERFACE(IAchievement, kEngineAssemblyName, kSocialNamespace, "IAchievement")
};
struct IAchievementDescription
{
    SCRIPT_INTERFACE(IAchievementDescription, kEngineAssemblyName, kSocialNamespace, "IAchievementDescription")
};
struct IScore
{
    SCRIPT_INTERFACE(IScore, kEngineAssemblyName, kSocialNamespace, "IScore")
};
struct ILeaderboard
{
    SCRIPT_INTERFACE(ILeaderboard, kEngineAssemblyName, kSocialNamespace, "ILeaderboard")
};
}

namespace RevazErevav::SocialPlatforms::Impl
{
// Base of LocalUser and the element type of its friends array. Name, id and image can be replaced
// later; the friend flag and the state have no setter, so they keep their constructor values
// unless C++ code writes the public fields.
class UserProfile : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UserProfile, ScriptObject, kEngineAssemblyName, kSocialImplNamespace, "UserProfile")
public:
    // "Uninitialized", id "0", no friend, offline, a new 32 x 32 image.
    UserProfile();
    UserProfile(ScriptString* name, ScriptString* id, bool isFriend, UserState state, Texture2D* image);

    ScriptString* get_userName() { return m_UserName; }
    ScriptString* get_id() { return m_ID; }
    bool get_isFriend() { return m_IsFriend; }
    UserState get_state() { return m_State; }
    // The image is kept in an ObjectRef, unlike the strings, so the getter has to unwrap it to a
    // plain pointer.
    Texture2D* get_image() { return m_Image.Get(); }
    void SetUserName(ScriptString* name) { m_UserName = name; }
    void SetUserID(ScriptString* id) { m_ID = id; }
    void SetImage(Texture2D* image) { m_Image = image; }
    // id - userName - isFriend - state
    ScriptString* ToString();

    // May be null, as may the id: neither the constructor nor the setters check.
    ScriptString* m_UserName;
    ScriptString* m_ID;
    bool m_IsFriend;
    UserState m_State;
    ObjectRef<Texture2D> m_Image;
};

using UserProfileArray = ScriptArrayOf<UserProfile*>;

// The signed-in player's record. It adds the friends and two flags but no ToString of its own, so
// its text shows none of them.
class LocalUser : public UserProfile
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LocalUser, UserProfile, kEngineAssemblyName, kSocialImplNamespace, "LocalUser")
public:
    // Unauthenticated, no friends, not underage.
    LocalUser();

    // Both ask the active platform.
    void Authenticate(System::Action<bool>* callback);
    // The callback receives a bool. The friends themselves are not passed to it but are read from
    // get_friends.
    void LoadFriends(System::Action<bool>* callback);
    // Returns the stored array itself, not a copy, so a change to an element is seen by every
    // holder. SetFriends swaps in another array and leaves earlier holders with the old one.
    UserProfileArray* get_friends() { return m_Friends; }
    bool get_authenticated() { return m_Authenticated; }
    bool get_underage() { return m_Underage; }
    void SetFriends(UserProfileArray* friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }

    UserProfileArray* m_Friends;
    bool m_Authenticated;
    bool m_Underage;
};

// Progress on one achievement; its texts and points are in AchievementDescription, which carries
// an id of its own to match by.
class Achievement : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Achievement, ScriptObject, kEngineAssemblyName, kSocialImplNamespace, "Achievement")
public:
    // The only way to give the completed flag, hidden flag and report date other values than the
    // defaults, since they have getters but no setters.
    Achievement(ScriptString* id, double percentCompleted, bool completed, bool hidden,
                System::DateTime lastReportedDate);
    // Not completed, not hidden, never reported (the minimum date).
    Achievement(ScriptString* id, double percent);
    // "unknown", 0 percent.
    Achievement();

    ScriptString* get_id() { return m_Id; }
    void set_id(ScriptString* value) { m_Id = value; }
    double get_percentCompleted() { return m_PercentCompleted; }
    // Stores the number as given, with no limit to 0..100 and no effect on m_Completed.
    void set_percentCompleted(double value) { m_PercentCompleted = value; }
    bool get_completed() { return m_Completed; }
    bool get_hidden() { return m_Hidden; }
    System::DateTime get_lastReportedDate() { return m_LastReportedDate; }
    // id - percentCompleted - completed - hidden - lastReportedDate
    ScriptString* ToString();

    bool m_Completed;
    bool m_Hidden;
    System::DateTime m_LastReportedDate;
    ScriptString* m_Id;
    double m_PercentCompleted;
};

using AchievementArray = ScriptArrayOf<Achievement*>;

// Has no default constructor, so all seven values must be supplied. Afterwards just the id and the
// image have setters.
class AchievementDescription : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AchievementDescription, ScriptObject, kEngineAssemblyName, kSocialImplNamespace,
                                   "AchievementDescription")
public:
    AchievementDescription(ScriptString* id, ScriptString* title, Texture2D* image, ScriptString* achievedDescription,
                           ScriptString* unachievedDescription, bool hidden, int32_t points);

    ScriptString* get_id() { return m_Id; }
    void set_id(ScriptString* value) { m_Id = value; }
    ScriptString* get_title() { return m_Title; }
    Texture2D* get_image() { return m_Image.Get(); }
    ScriptString* get_achievedDescription() { return m_AchievedDescription; }
    ScriptString* get_unachievedDescription() { return m_UnachievedDescription; }
    bool get_hidden() { return m_Hidden; }
    int32_t get_points() { return m_Points; }
    // Lets the picture arrive after the texts; until then get_image returns whatever the
    // constructor was given.
    void SetImage(Texture2D* image) { m_Image = image; }
    // id - title - achievedDescription - unachievedDescription - points - hidden
    ScriptString* ToString();

    ScriptString* m_Title;
    ObjectRef<Texture2D> m_Image;
    ScriptString* m_AchievedDescription;
    ScriptString* m_UnachievedDescription;
    bool m_Hidden;
    int32_t m_Points;
    ScriptString* m_Id;
};

using AchievementDescriptionArray = ScriptArrayOf<AchievementDescription*>;

// One entry of a leaderboard. The leaderboard id and the value can be changed after construction;
// the date, user, rank and formatted text have no setters.
class Score : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Score, ScriptObject, kEngineAssemblyName, kSocialImplNamespace, "Score")
public:
    Score(ScriptString* leaderboardID, int64_t value, ScriptString* userID, System::DateTime date,
          ScriptString* formattedValue, int32_t rank);
    // User "0", now, no formatted value, rank -1 (unknown).
    Score(ScriptString* leaderboardID, int64_t value);

    ScriptString* get_leaderboardID() { return m_LeaderboardID; }
    void set_leaderboardID(ScriptString* value) { m_LeaderboardID = value; }
    // 64 bits wide, so scores beyond the 32-bit limit of about 2.1 billion fit.
    int64_t get_value() { return m_Value; }
    void set_value(int64_t value) { m_Value = value; }
    // Rank: '..' Value: '..' Category: '..' PlayerID: '..' Date: '..  (no closing apostrophe)
    ScriptString* ToString();

    System::DateTime m_Date;
    ScriptString* m_FormattedValue;
    ScriptString* m_UserID;
    // Counted from 1, with -1 when unknown, so test for that before using it as a position.
    int32_t m_Rank;
    ScriptString* m_LeaderboardID;
    int64_t m_Value;
};

using ScoreArray = ScriptArrayOf<Score*>;
using StringArray = ScriptArrayOf<ScriptString*>;

// Joins a selection (id, scopes, range) with its contents (title, scores, local user's score,
// largest range). Changing the selection does not clear or reload the contents, so the two can
// disagree until new scores are set.
class Leaderboard : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Leaderboard, ScriptObject, kEngineAssemblyName, kSocialImplNamespace, "Leaderboard")
public:
    // Board "Invalid", global, all time, ranks 1 to 10, nothing loaded.
    Leaderboard();

    ScriptString* get_id() { return m_Id; }
    void set_id(ScriptString* value) { m_Id = value; }
    UserScope get_userScope() { return m_UserScope; }
    void set_userScope(UserScope value) { m_UserScope = value; }
    // Returns a copy. Changing the result's from or count leaves the board as it was; pass the
    // changed value to set_range.
    Range get_range() { return m_Range; }
    void set_range(Range value) { m_Range = value; }
    TimeScope get_timeScope() { return m_TimeScope; }
    void set_timeScope(TimeScope value) { m_TimeScope = value; }
    Score* get_localUserScore() { return m_LocalUserScore; }
    uint32_t get_maxRange() { return m_MaxRange; }
    ScoreArray* get_scores() { return m_Scores; }
    ScriptString* get_title() { return m_Title; }
    void SetLocalUserScore(Score* score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    // Accepts null, but ToString then raises, so use an empty array for a board without scores.
    void SetScores(ScoreArray* scores) { m_Scores = scores; }
    void SetTitle(ScriptString* title) { m_Title = title; }
    // Hands out the board's own array, so writing to its elements changes the filter in place.
    StringArray* GetUserFilter() { return m_UserIDs; }
    // A null score list or user filter raises NullReferenceException.
    ScriptString* ToString();

    bool m_Loading;
    Score* m_LocalUserScore;
    // Unsigned, unlike the int32_t members of Range; take care with signs when comparing the two.
    uint32_t m_MaxRange;
    ScoreArray* m_Scores;
    ScriptString* m_Title;
    StringArray* m_UserIDs;
    ScriptString* m_Id;
    UserScope m_UserScope;
    Range m_Range;
    TimeScope m_TimeScope;
};
}
