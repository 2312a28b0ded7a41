/*
 * Builds the social records with their starting values, turns them into display text, and
 * registers their types, fields and methods with the script runtime. Constructors fill every
 * field, so a fresh record already holds placeholder texts and empty arrays rather than nulls.
 * Each ToString converts script strings to UTF-8, joins the parts as a std::string and makes one
 * new script string from the result. LocalUser is the exception to plain storage: it hands its
 * sign-in and friend requests to the active platform. The member tables in the second half must
 * stay in step with the classes and enumerations in the header.
 */
#include "ScriptEngine/SocialPlatforms/SocialRecords.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/SocialPlatforms/GameCenterPlatform.h"

namespace RevazErevav::SocialPlatforms
{
namespace
{
ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// String concatenation reads a null text as empty.
std::string UTF8(ScriptString* text)
{
    // The null test comes first, so a record whose id or title was never set still prints, with
    // nothing between its separators.
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

ScriptString* NewText(const std::string& text)
{
    // The length is passed along, so the text does not depend on a terminating zero: a zero
    // character inside a player's name does not cut off what follows it.
    return ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size());
}

const char* BoolText(bool value)
{
    // Capitalised as .NET prints a Boolean; C++ streams would give 1 or true.
    return value ? "True" : "False";
}

std::string DateText(const System::DateTime& date)
{
    return ScriptRuntime::StringToUTF8(date.ToString());
}

// Null means that the number has no member. An enum class over int32_t can hold any 32-bit number,
// so the case is real, and EnumText handles it. A member added to UserState needs a case here and
// a line in its member table below.
const char* StateName(UserState state)
{
    switch (state)
    {
    case UserState::Online: return "Online";
    case UserState::OnlineAndAway: return "OnlineAndAway";
    case UserState::OnlineAndBusy: return "OnlineAndBusy";
    case UserState::Offline: return "Offline";
    case UserState::Playing: return "Playing";
    }
    return nullptr;
}

const char* ScopeName(UserScope scope)
{
    switch (scope)
    {
    case UserScope::Global: return "Global";
    case UserScope::FriendsOnly: return "FriendsOnly";
    }
    return nullptr;
}

// Overload for the other scope type; EnumText picks between the two by the argument's type.
const char* ScopeName(TimeScope scope)
{
    switch (scope)
    {
    case TimeScope::Today: return "Today";
    case TimeScope::Week: return "Week";
    case TimeScope::AllTime: return "AllTime";
    }
    return nullptr;
}

// An enumeration without a member of its value prints the number.
template <class E>
std::string EnumText(E value)
{
    // Serves only the two scope enumerations, since ScopeName has no overload for others.
    // TimeScope 1 gives "Week", while 9 has no name and gives "9".
    const char* name = ScopeName(value);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int32_t>(value));
}

// UserState needs its own specialization because its names come from StateName. It has to stand
// before the first use of EnumText with a UserState, which is in UserProfile::ToString.
template <>
std::string EnumText(UserState value)
{
    const char* name = StateName(value);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int32_t>(value));
}
}
}

namespace RevazErevav::SocialPlatforms::Impl
{
UserProfile::UserProfile()
    : m_UserName(Text("Uninitialized")), m_ID(Text("0")), m_IsFriend(false), m_State(UserState::Offline),
      m_Image(ScriptNew<Texture2D>(32, 32))
{
}

// Takes the values as they come, without checks; a null name or id is accepted and later prints as
// empty.
UserProfile::UserProfile(ScriptString* name, ScriptString* id, bool isFriend, UserState state, Texture2D* image)
    : m_UserName(name), m_ID(id), m_IsFriend(isFriend), m_State(state), m_Image(image)
{
}

// The id comes before the name, the reverse of the constructor's order. A default profile gives "0
// - Uninitialized - False - Offline". LocalUser inherits this text.
ScriptString* UserProfile::ToString()
{
    return NewText(UTF8(get_id()) + " - " + UTF8(get_userName()) + " - " + BoolText(get_isFriend()) + " - " +
                   EnumText(get_state()));
}

// The UserProfile default constructor runs first, so a new local user also gets the
// "Uninitialized" name, id "0" and an image of its own. The friends array is empty rather than
// null, so it can be walked before any friends are loaded.
LocalUser::LocalUser() : m_Friends(ScriptNewArray<UserProfile*>(0)), m_Authenticated(false), m_Underage(false)
{
}

// Passes this object along with the callback and changes no field itself. The outcome can be
// stored through SetAuthenticated, SetUnderage and SetFriends.
void LocalUser::Authenticate(System::Action<bool>* callback)
{
    ActivePlatform::get_Instance()->Authenticate(this, callback);
}

void LocalUser::LoadFriends(System::Action<bool>* callback)
{
    ActivePlatform::get_Instance()->LoadFriends(this, callback);
}

// The percentage and the completed flag are independent: nothing derives one from the other or
// limits the percentage. An achievement made with the two-argument constructor and 100.0 still has
// completed false.
Achievement::Achievement(ScriptString* id, double percentCompleted, bool completed, bool hidden,
                         System::DateTime lastReportedDate)
{
    set_id(id);
    set_percentCompleted(percentCompleted);
    m_Completed = completed;
    m_Hidden = hidden;
    m_LastReportedDate = lastReportedDate;
}

// Tick 0 is midnight on 1 January of year 1, which marks an achievement that has no report date.
// The parameterless constructor comes through here too, so these defaults are set in one place.
Achievement::Achievement(ScriptString* id, double percent)
    : Achievement(id, percent, false, false, System::DateTime::FromTicks(0, System::DateTimeKind::Unspecified))
{
}

Achievement::Achievement() : Achievement(Text("unknown"), 0.0)
{
}

ScriptString* Achievement::ToString()
{
    return NewText(UTF8(get_id()) + " - " + ScriptRuntime::FormatDouble(get_percentCompleted(), "") + " - " +
                   BoolText(get_completed()) + " - " + BoolText(get_hidden()) + " - " +
                   DateText(get_lastReportedDate()));
}

AchievementDescription::AchievementDescription(ScriptString* id, ScriptString* title, Texture2D* image,
                                               ScriptString* achievedDescription,
                                               ScriptString* unachievedDescription, bool hidden, int32_t points)
{
    set_id(id);
    m_Title = title;
    m_Image = image;
    m_AchievedDescription = achievedDescription;
    m_UnachievedDescription = unachievedDescription;
    m_Hidden = hidden;
    m_Points = points;
}

ScriptString* AchievementDescription::ToString()
{
    return NewText(UTF8(get_id()) + " - " + UTF8(get_title()) + " - " + UTF8(get_achievedDescription()) + " - " +
                   UTF8(get_unachievedDescription()) + " - " + std::to_string(get_points()) + " - " +
                   BoolText(get_hidden()));
}

Score::Score(ScriptString* leaderboardID, int64_t value, ScriptString* userID, System::DateTime date,
             ScriptString* formattedValue, int32_t rank)
{
    set_leaderboardID(leaderboardID);
    set_value(value);
    m_UserID = userID;
    m_Date = date;
    m_FormattedValue = formattedValue;
    m_Rank = rank;
}

// The date is read from the clock when the object is built, so two scores made one after the other
// can differ in it. Rank -1 cannot be mistaken for a real place, since ranks start at 1.
Score::Score(ScriptString* leaderboardID, int64_t value)
    : Score(leaderboardID, value, Text("0"), System::DateTime::get_Now(), Text(""), -1)
{
}

// Prints the raw number, not m_FormattedValue. A new score of 250 on board "b" starts with "Rank:
// '-1' Value: '250' Category: 'b' PlayerID: '0'".
ScriptString* Score::ToString()
{
    return NewText("Rank: '" + std::to_string(m_Rank) + "' Value: '" + std::to_string(get_value()) +
                   "' Category: '" + UTF8(get_leaderboardID()) + "' PlayerID: '" + UTF8(m_UserID) + "' Date: '" +
                   DateText(m_Date));
}

// The local user's score is a real Score on board "Invalid" with value 0, so a non-null result
// does not prove that a score was loaded. The two arrays must exist as well, because ToString
// raises when either is null.
Leaderboard::Leaderboard()
{
    set_id(Text("Invalid"));
    set_range(Range(1, 10));
    set_userScope(UserScope::Global);
    set_timeScope(TimeScope::AllTime);
    m_Loading = false;
    m_LocalUserScore = ScriptNew<Score>(Text("Invalid"), int64_t{0});
    m_MaxRange = 0;
    m_Scores = ScriptNewArray<Score*>(0);
    m_Title = Text("Invalid");
    m_UserIDs = ScriptNewArray<ScriptString*>(0);
}

ScriptString* Leaderboard::ToString()
{
    // Checked before any text is built, because both lengths are read further down. A null title
    // or id is no error and prints as empty.
    if (m_Scores == nullptr || m_UserIDs == nullptr)
        ScriptRuntime::RaiseNullReference();
    // The brackets show the first rank and the count, not the last rank: [11,10] stands for ranks
    // 11 to 20. A default board prints "Range: [1,10] MaxRange: '0' Scores: '0'".
    const Range range = get_range();
    return NewText("ID: '" + UTF8(get_id()) + "' Title: '" + UTF8(m_Title) + "' Loading: '" + BoolText(m_Loading) +
                   "' Range: [" + std::to_string(range.from) + "," + std::to_string(range.count) + "] MaxRange: '" +
                   std::to_string(m_MaxRange) + "' Scores: '" + std::to_string(m_Scores->GetLength()) +
                   "' UserScope: '" + EnumText(get_userScope()) + "' TimeScope: '" + EnumText(get_timeScope()) +
                   "' UserFilter: '" + std::to_string(m_UserIDs->GetLength()));
}
}

namespace SocialRecordNames = RevazErevav::SocialPlatforms;

// The member names are also spelled out in StateName, so a rename has to be made in both places
// and in the enumeration.
SCRIPT_ENUM_MEMBERS(SocialRecordNames::UserState)
{
    SCRIPT_ENUM_MEMBER(Online);
    SCRIPT_ENUM_MEMBER(OnlineAndAway);
    SCRIPT_ENUM_MEMBER(OnlineAndBusy);
    SCRIPT_ENUM_MEMBER(Offline);
    SCRIPT_ENUM_MEMBER(Playing);
}

SCRIPT_ENUM_MEMBERS(SocialRecordNames::UserScope)
{
    SCRIPT_ENUM_MEMBER(Global);
    SCRIPT_ENUM_MEMBER(FriendsOnly);
}

SCRIPT_ENUM_MEMBERS(SocialRecordNames::TimeScope)
{
    SCRIPT_ENUM_MEMBER(Today);
    SCRIPT_ENUM_MEMBER(Week);
    SCRIPT_ENUM_MEMBER(AllTime);
}

SCRIPT_MEMBERS(SocialRecordNames::Range)
{
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(count);
}

SCRIPT_MEMBERS(SocialRecordNames::IUserProfile) {}
SCRIPT_MEMBERS(SocialRecordNames::ILocalUser)
{
    // The C++ structs do not inherit from each other; this line alone tells the runtime that a
    // local user is also a user profile.
    builder.Interface<SocialRecordNames::IUserProfile>();
}
SCRIPT_MEMBERS(SocialRecordNames::IAchievement) {}
SCRIPT_MEMBERS(SocialRecordNames::IAchievementDescription) {}
SCRIPT_MEMBERS(SocialRecordNames::IScore) {}
SCRIPT_MEMBERS(SocialRecordNames::ILeaderboard) {}

// Fields are private to scripts though public in C++, so scripts go through the listed methods.
SCRIPT_MEMBERS(SocialRecordNames::Impl::UserProfile)
{
    builder.Interface<SocialRecordNames::IUserProfile>();
    SCRIPT_FIELD(m_UserName).Private();
    SCRIPT_FIELD(m_ID).Private();
    SCRIPT_FIELD(m_IsFriend).Private();
    SCRIPT_FIELD(m_State).Private();
    SCRIPT_FIELD(m_Image).Private();
    SCRIPT_METHOD(get_userName);
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(get_isFriend);
    SCRIPT_METHOD(get_state);
    SCRIPT_METHOD(get_image);
    SCRIPT_METHOD(SetUserName);
    SCRIPT_METHOD(SetUserID);
    SCRIPT_METHOD(SetImage);
    SCRIPT_METHOD(ToString);
}

// Lists just what LocalUser adds; the name, id, image and ToString entries are in the UserProfile
// table.
SCRIPT_MEMBERS(SocialRecordNames::Impl::LocalUser)
{
    builder.Interface<SocialRecordNames::ILocalUser>();
    SCRIPT_FIELD(m_Friends).Private();
    SCRIPT_FIELD(m_Authenticated).Private();
    SCRIPT_FIELD(m_Underage).Private();
    SCRIPT_METHOD(Authenticate);
    SCRIPT_METHOD(LoadFriends);
    SCRIPT_METHOD(get_friends);
    SCRIPT_METHOD(get_authenticated);
    SCRIPT_METHOD(get_underage);
    SCRIPT_METHOD(SetFriends);
    SCRIPT_METHOD(SetAuthenticated);
    SCRIPT_METHOD(SetUnderage);
}

SCRIPT_MEMBERS(SocialRecordNames::Impl::Achievement)
{
    builder.Interface<SocialRecordNames::IAchievement>();
    SCRIPT_FIELD(m_Completed).Private();
    SCRIPT_FIELD(m_Hidden).Private();
    SCRIPT_FIELD(m_LastReportedDate).Private();
    // This is the C# naming for the field behind an auto-implemented property. Angle brackets
    // cannot appear in a C++ identifier, so the script name is given as text beside the member it
    // maps to.
    builder.Field("<id>k__BackingField", &Achievement::m_Id).Private();
    builder.Field("<percentCompleted>k__BackingField", &Achievement::m_PercentCompleted).Private();
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(set_id);
    SCRIPT_METHOD(get_percentCompleted);
    SCRIPT_METHOD(set_percentCompleted);
    SCRIPT_METHOD(get_completed);
    SCRIPT_METHOD(get_hidden);
    SCRIPT_METHOD(get_lastReportedDate);
    SCRIPT_METHOD(ToString);
}

SCRIPT_MEMBERS(SocialRecordNames::Impl::AchievementDescription)
{
    builder.Interface<SocialRecordNames::IAchievementDescription>();
    SCRIPT_FIELD(m_Title).Private();
    SCRIPT_FIELD(m_Image).Private();
    SCRIPT_FIELD(m_AchievedDescription).Private();
    SCRIPT_FIELD(m_UnachievedDescription).Private();
    SCRIPT_FIELD(m_Hidden).Private();
    SCRIPT_FIELD(m_Points).Private();
    builder.Field("<id>k__BackingField", &AchievementDescription::m_Id).Private();
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(set_id);
    SCRIPT_METHOD(get_title);
    SCRIPT_METHOD(get_image);
    SCRIPT_METHOD(get_achievedDescription);
    SCRIPT_METHOD(get_unachievedDescription);
    SCRIPT_METHOD(get_hidden);
    SCRIPT_METHOD(get_points);
    SCRIPT_METHOD(SetImage);
    SCRIPT_METHOD(ToString);
}

// Date, user id, rank and formatted value have no getters here. The first three reach scripts
// through ToString.
SCRIPT_MEMBERS(SocialRecordNames::Impl::Score)
{
    builder.Interface<SocialRecordNames::IScore>();
    SCRIPT_FIELD(m_Date).Private();
    SCRIPT_FIELD(m_FormattedValue).Private();
    SCRIPT_FIELD(m_UserID).Private();
    SCRIPT_FIELD(m_Rank).Private();
    builder.Field("<leaderboardID>k__BackingField", &Score::m_LeaderboardID).Private();
    builder.Field("<value>k__BackingField", &Score::m_Value).Private();
    SCRIPT_METHOD(get_leaderboardID);
    SCRIPT_METHOD(set_leaderboardID);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(ToString);
}

// m_Loading has no getter either and shows up in ToString alone. The user filter can be read
// through GetUserFilter but has no setter.
SCRIPT_MEMBERS(SocialRecordNames::Impl::Leaderboard)
{
    builder.Interface<SocialRecordNames::ILeaderboard>();
    SCRIPT_FIELD(m_Loading).Private();
    SCRIPT_FIELD(m_LocalUserScore).Private();
    SCRIPT_FIELD(m_MaxRange).Private();
    SCRIPT_FIELD(m_Scores).Private();
    SCRIPT_FIELD(m_Title).Private();
    SCRIPT_FIELD(m_UserIDs).Private();
    builder.Field("<id>k__BackingField", &Leaderboard::m_Id).Private();
    builder.Field("<userScope>k__BackingField", &Leaderboard::m_UserScope).Private();
    builder.Field("<range>k__BackingField", &Leaderboard::m_Range).Private();
    builder.Field("<timeScope>k__BackingField", &Leaderboard::m_TimeScope).Private();
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(set_id);
    SCRIPT_METHOD(get_userScope);
    SCRIPT_METHOD(set_userScope);
    SCRIPT_METHOD(get_range);
    SCRIPT_METHOD(set_range);
    SCRIPT_METHOD(get_timeScope);
    SCRIPT_METHOD(set_timeScope);
    SCRIPT_METHOD(get_localUserScore);
    SCRIPT_METHOD(get_maxRange);
    SCRIPT_METHOD(get_scores);
    SCRIPT_METHOD(get_title);
    SCRIPT_METHOD(SetLocalUserScore);
    SCRIPT_METHOD(SetMaxRange);
    SCRIPT_METHOD(SetScores);
    SCRIPT_METHOD(SetTitle);
    SCRIPT_METHOD(GetUserFilter);
    SCRIPT_METHOD(ToString);
}
