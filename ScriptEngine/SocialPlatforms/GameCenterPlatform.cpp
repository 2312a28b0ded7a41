/*
 * Connects the script-facing social platform to Game Center through the engine's internal calls. A
 * request stores its callback in a static slot and calls an Internal_ method; the bridge answers
 * later through a wrapper or Trigger method that invokes the stored callback. Friends, users and
 * achievement descriptions arrive piecemeal: a Clear call sizes the array, Set calls fill it,
 * image calls complete the entries, and the Trigger call delivers it. Each kind of request has one
 * slot, so a new request replaces the callback of one still waiting. ArraysLock guards the three
 * arrays, and callbacks run after it is released.
 */
#include "ScriptEngine/SocialPlatforms/GameCenterPlatform.h"

#include <mutex>

#include "Platform/ScriptRuntime/InternalCalls/GameCenterPlatformCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GcLeaderboardCalls.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav::SocialPlatforms::GameCenter
{
using namespace Impl;

// The engine fills these records through the shared layouts.
static_assert(sizeof(GcUserProfileData) == sizeof(ScriptRecords::GcUserProfileData) &&
                  offsetof(GcUserProfileData, image) == offsetof(ScriptRecords::GcUserProfileData, image),
              "user records keep the shared layout");
// Each check compares the total size and the offset of one field, so a change that shifts the
// layout stops the build instead of letting the engine write into the wrong fields.
static_assert(sizeof(GcAchievementDescriptionData) == sizeof(ScriptRecords::GcAchievementDescriptionData) &&
                  offsetof(GcAchievementDescriptionData, m_Points) ==
                      offsetof(ScriptRecords::GcAchievementDescriptionData, m_Points),
              "description records keep the shared layout");
static_assert(sizeof(GcAchievementData) == sizeof(ScriptRecords::GcAchievementData) &&
                  offsetof(GcAchievementData, m_LastReportedDate) ==
                      offsetof(ScriptRecords::GcAchievementData, m_LastReportedDate),
              "achievement records keep the shared layout");
static_assert(sizeof(GcScoreData) == sizeof(ScriptRecords::GcScoreData) &&
                  offsetof(GcScoreData, m_Rank) == offsetof(ScriptRecords::GcScoreData, m_Rank),
              "score records keep the shared layout");

namespace
{
// Guards s_friends, s_users and s_adCache: the service's threads fill them, the main thread
// hands them to scripts. Kept to process exit, as answers may still arrive then.
std::mutex& ArraysLock()
{
    // Allocated and never deleted, so no destructor runs at exit while another thread may hold it.
    // The mutex is not recursive: code that runs with it held must not lock it again.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

void Log(const char* message)
{
    Debug::Log(ScriptRuntime::StringNewUTF8(message));
}

// Calling a null callback raises NullReferenceException, as a script's own call would.
template <class Callback, class Value>
void Answer(Callback* callback, Value value)
{
    // Used when a request is turned down at once. The wrappers for later answers differ: they skip
    // a null callback quietly.
    if (callback == nullptr)
        ScriptRuntime::RaiseNullReference();
    callback->Invoke(value);
}

// Converts the records one for one in their order. An empty array gives an empty array, while null
// raises.
ScoreArray* ToScores(ScriptArrayOf<GcScoreData>* records)
{
    if (records == nullptr)
        ScriptRuntime::RaiseNullReference();
    ScoreArray* scores = ScriptNewArray<Score*>(records->GetLength());
    for (int32_t i = 0; i < records->GetLength(); ++i)
        (*scores)[i] = (*records)[i].ToScore();
    return scores;
}
}

// Adds the seconds to the tick count of 1 January 1970, so 0 gives that midnight and negative
// values give earlier dates. The seconds are widened to 64 bits before the multiplication, because
// one day alone, 86400 s at 10,000,000 ticks each, is 864,000,000,000 ticks and overflows 32 bits.
// The kind is Unspecified, so the date claims no time zone.
System::DateTime DateFromUnixSeconds(int32_t seconds)
{
    constexpr int64_t kTicksAt1970 = 621355968000000000;
    return System::DateTime::FromTicks(kTicksAt1970 + int64_t{seconds} * System::DateTime::kTicksPerSecond,
                                       System::DateTimeKind::Unspecified);
}

// Records

UserProfile* GcUserProfileData::ToUserProfile()
{
    // Only the exact value 1 counts as a friend. The state starts as Offline whatever the record
    // holds.
    return ScriptNew<UserProfile>(userName, userID, isFriend == 1, UserState::Offline, image.Get());
}

// Takes the address of the caller's static array, and the callers hold ArraysLock. A missing array
// raises, but an index out of range is only logged and the record dropped.
void GcUserProfileData::AddToArray(UserProfileArray** array, int32_t number)
{
    if (*array == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (number < 0 || number >= (*array)->GetLength())
    {
        Log("Index number out of bounds when setting user data");
        return;
    }
    (**array)[number] = ToUserProfile();
}

AchievementDescription* GcAchievementDescriptionData::ToAchievementDescription()
{
    return ScriptNew<AchievementDescription>(m_Identifier, m_Title, m_Image.Get(), m_AchievedDescription,
                                             m_UnachievedDescription, m_Hidden != 0, m_Points);
}

Achievement* GcAchievementData::ToAchievement()
{
    return ScriptNew<Achievement>(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                  DateFromUnixSeconds(m_LastReportedDate));
}

Score* GcScoreData::ToScore()
{
    // Joins the two 32-bit halves. Both go through uint32_t first so that a negative half is not
    // sign-extended: high 1 and low -1 give 4294967296 + 4294967295 = 8589934591, where a plain
    // low -1 would give 4294967295. High -1 with low -1 still comes out as -1.
    const int64_t value =
        static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(m_ValueHigh)) << 32) +
        static_cast<int64_t>(static_cast<uint32_t>(m_ValueLow));
    return ScriptNew<Score>(m_Category, value, m_PlayerID, DateFromUnixSeconds(m_Date), m_FormattedValue, m_Rank);
}

// GcLeaderboard

GcLeaderboard::GcLeaderboard(Leaderboard* board) : m_InternalLeaderboard(nullptr), m_GenericLeaderboard(board)
{
    // Makes sure Dispose is reached even if the script drops the wrapper without calling it.
    ScriptRuntime::RegisterFinalizer(this, &GcLeaderboard::Finalize);
}

// This setter and the three after it pass engine results on to the script's board. They do nothing
// without one, which can happen because LoadScores builds the wrapper before it checks the board
// for null.
void GcLeaderboard::SetScores(ScriptArrayOf<GcScoreData>* scoreDatas)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetScores(ToScores(scoreDatas));
}

void GcLeaderboard::SetLocalScore(GcScoreData scoreData)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetLocalUserScore(scoreData.ToScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(ScriptString* title)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetTitle(title);
}

void GcLeaderboard::Internal_LoadScores(ScriptString* category, int32_t from, int32_t count, int32_t playerScope,
                                        int32_t timeScope)
{
    CallEngine<InternalCalls::GcLeaderboard::Internal_LoadScores>(this, category, from, count, playerScope,
                                                                   timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(ScriptString* category, int32_t timeScope, StringArray* userIDs)
{
    CallEngine<InternalCalls::GcLeaderboard::Internal_LoadScoresWithUsers>(this, category, timeScope, userIDs);
}

bool GcLeaderboard::Loading()
{
    return CallEngine<InternalCalls::GcLeaderboard::Loading>(this);
}

// Can run twice for one wrapper, once from a script and once from the finalizer.
void GcLeaderboard::Dispose()
{
    CallEngine<InternalCalls::GcLeaderboard::Dispose>(this);
}

// The cast needs no check, as only the GcLeaderboard constructor registers this function. Only
// script exceptions are swallowed; other C++ exceptions pass through.
void GcLeaderboard::Finalize(ScriptObject* object)
{
    try
    {
        static_cast<GcLeaderboard*>(object)->Dispose();
    }
    catch (const ScriptThrownException&)
    {
        // A finalizer has no caller to raise into.
    }
}

// GameCenterPlatform: state

void GameCenterPlatform::InitializeStaticState()
{
    std::lock_guard<std::mutex> lock(ArraysLock());
    // m_GcBoards is assigned last and stands for all four objects. The test happens under the
    // lock, so two threads arriving together cannot both create them and lose entries already set.
    if (m_GcBoards != nullptr)
        return;
    s_adCache = ScriptNewArray<AchievementDescription*>(0);
    s_friends = ScriptNewArray<UserProfile*>(0);
    s_users = ScriptNewArray<UserProfile*>(0);
    m_GcBoards = ScriptNew<System::Collections::Generic::List<GcLeaderboard*>>();
}

// Goes through get_localUser, so asking may also create and fill the local user. When it returns
// false, callers start no engine request; those with a callback answer it at once with false or an
// empty array.
bool GameCenterPlatform::VerifyAuthentication()
{
    if (!get_localUser()->get_authenticated())
    {
        Log("Must authenticate first");
        return false;
    }
    return true;
}

// Copies the engine's current player into the existing object, so references a script already
// holds see the new values. The object must exist; get_localUser creates it first.
void GameCenterPlatform::PopulateLocalUser()
{
    if (m_LocalUser == nullptr)
        ScriptRuntime::RaiseNullReference();
    m_LocalUser->SetAuthenticated(Internal_Authenticated());
    m_LocalUser->SetUserName(Internal_UserName());
    m_LocalUser->SetUserID(Internal_UserID());
    m_LocalUser->SetUnderage(Internal_Underage());
    m_LocalUser->SetImage(Internal_UserImage());
}

// An array that already has the right size is kept together with its old entries, which the
// following Set calls overwrite one by one. Callers hold ArraysLock.
void GameCenterPlatform::SafeClearArray(UserProfileArray** array, int32_t size)
{
    if (*array == nullptr || (*array)->GetLength() != size)
        *array = ScriptNewArray<UserProfile*>(size);
}

void GameCenterPlatform::SafeSetUserImage(UserProfileArray** array, Texture2D* texture, int32_t number)
{
    // A missing picture does not fail: a blank 76 by 76 texture takes its place, so the profile
    // still gets an image.
    if (texture == nullptr)
    {
        Log("Invalid texture when setting user image");
        texture = ScriptNew<Texture2D>(76, 76);
    }
    if (*array == nullptr || number < 0 || number >= (*array)->GetLength())
    {
        Log("User number out of bounds when setting image");
        return;
    }
    // A slot is null until a record was stored in it, so the image call must come after the Set
    // call for the same number.
    UserProfile* profile = (**array)[number];
    if (profile == nullptr)
        ScriptRuntime::RaiseNullReference();
    profile->SetImage(texture);
}

// GameCenterPlatform: the platform contract

LocalUser* GameCenterPlatform::get_localUser()
{
    if (m_LocalUser == nullptr)
        m_LocalUser = ScriptNew<LocalUser>();
    // An id of "0" marks a user not filled in yet. Once the engine has supplied another id, later
    // calls skip the refresh. A null id is read as an empty string and so does not trigger one.
    const std::string id = m_LocalUser->get_id() != nullptr ? ScriptRuntime::StringToUTF8(m_LocalUser->get_id()) : "";
    if (Internal_Authenticated() && id == "0")
        PopulateLocalUser();
    return m_LocalUser;
}

void GameCenterPlatform::Authenticate(LocalUser*, BoolCallback* callback)
{
    // Stored before the engine call, so that an answer arriving during the call already finds it.
    // The other requests keep the same order.
    s_AuthenticateCallback = callback;
    Internal_Authenticate();
}

// Makes no login check, unlike the achievement and score requests, so the engine alone decides the
// answer.
void GameCenterPlatform::LoadFriends(LocalUser*, BoolCallback* callback)
{
    s_FriendsCallback = callback;
    Internal_LoadFriends();
}

void GameCenterPlatform::LoadAchievementDescriptions(AchievementDescriptionsCallback* callback)
{
    if (!VerifyAuthentication())
    {
        // Answered before this method returns, with an empty array rather than null, so a script
        // can loop over the result without a check. A null callback raises on this path.
        Answer(callback, ScriptNewArray<AchievementDescription*>(0));
        return;
    }
    s_AchievementDescriptionLoaderCallback = callback;
    Internal_LoadAchievementDescriptions();
}

void GameCenterPlatform::ReportProgress(ScriptString* id, double progress, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        // Nothing is sent or kept for later: a report made before login is dropped, and the script
        // has to repeat it.
        Answer(callback, false);
        return;
    }
    s_ProgressCallback = callback;
    Internal_ReportProgress(id, progress);
}

void GameCenterPlatform::LoadAchievements(AchievementsCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Answer(callback, ScriptNewArray<Achievement*>(0));
        return;
    }
    s_AchievementLoaderCallback = callback;
    Internal_LoadAchievements();
}

void GameCenterPlatform::ReportScore(int64_t score, ScriptString* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Answer(callback, false);
        return;
    }
    s_ScoreCallback = callback;
    Internal_ReportScore(score, board);
}

// Loads scores by category alone, and the answer is a score array. The overload below fills a
// leaderboard object instead, and its callback receives only success or failure.
void GameCenterPlatform::LoadScores(ScriptString* category, ScoresCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Answer(callback, ScriptNewArray<Score*>(0));
        return;
    }
    s_ScoreLoaderCallback = callback;
    Internal_LoadScores(category);
}

void GameCenterPlatform::LoadScores(ScriptObject* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Answer(callback, false);
        return;
    }
    s_LeaderboardCallback = callback;
    Leaderboard* leaderboard = ScriptCastTo<Leaderboard>(board);
    GcLeaderboard* wrapper = ScriptNew<GcLeaderboard>(leaderboard);
    // Listed so that GetLoading can later find the wrapper through its board.
    m_GcBoards->Add(wrapper);
    // Must stay ahead of the calls below, which read the filter, id and range from the board.
    if (leaderboard == nullptr)
        ScriptRuntime::RaiseNullReference();
    // A user filter takes precedence: with at least one id in it, the board's range and user scope
    // are not sent. A null or empty filter selects the ranged request.
    StringArray* users = leaderboard->GetUserFilter();
    if (users != nullptr && users->GetLength() > 0)
        wrapper->Internal_LoadScoresWithUsers(leaderboard->get_id(),
                                              static_cast<int32_t>(leaderboard->get_timeScope()), users);
    else
    {
        const Range range = leaderboard->get_range();
        wrapper->Internal_LoadScores(leaderboard->get_id(), range.from, range.count,
                                     static_cast<int32_t>(leaderboard->get_userScope()),
                                     static_cast<int32_t>(leaderboard->get_timeScope()));
    }
}

// Asks the first wrapper in the list that holds this board. A board that was never loaded, or a
// player who is not logged in, gives false.
bool GameCenterPlatform::GetLoading(Leaderboard* board)
{
    if (!VerifyAuthentication())
        return false;
    for (int32_t i = 0; i < m_GcBoards->Count(); ++i)
    {
        if ((*m_GcBoards)[i]->Contains(board))
            return (*m_GcBoards)[i]->Loading();
    }
    return false;
}

void GameCenterPlatform::LoadUsers(StringArray* userIds, UsersCallback* callback)
{
    if (!VerifyAuthentication())
    {
        Answer(callback, ScriptNewArray<UserProfile*>(0));
        return;
    }
    // The answer comes through ClearUsers, SetUser and SetUserImage, then
    // TriggerUsersCallbackWrapper.
    s_UsersCallback = callback;
    Internal_LoadUsers(userIds);
}

void GameCenterPlatform::ShowAchievementsUI()
{
    Internal_ShowAchievementsUI();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    Internal_ShowLeaderboardUI();
}

Leaderboard* GameCenterPlatform::CreateLeaderboard()
{
    return ScriptNew<Leaderboard>();
}

Achievement* GameCenterPlatform::CreateAchievement()
{
    // The new achievement has a placeholder id and no progress; a script must give it a real id
    // before reporting it.
    return ScriptNew<Achievement>(ScriptRuntime::StringNewUTF8("unknown"), 0.0);
}

// Also works without a login check; the result arrives in TriggerResetAchievementCallback.
void GameCenterPlatform::ResetAllAchievements(BoolCallback* callback)
{
    s_ResetAchievements = callback;
    Internal_ResetAllAchievements();
}

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value)
{
    Internal_ShowDefaultAchievementBanner(value);
}

// The enum travels to the engine as a plain number, so the values of TimeScope are part of the
// contract with the engine.
void GameCenterPlatform::ShowLeaderboardUI(ScriptString* leaderboardID, TimeScope timeScope)
{
    Internal_ShowSpecificLeaderboardUI(leaderboardID, static_cast<int32_t>(timeScope));
}

// GameCenterPlatform: what the bridge calls

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    // With no callback waiting, the local user is not refreshed here either; get_localUser can
    // still do that on its next call.
    if (s_AuthenticateCallback == nullptr)
        return;
    // Done before the callback, so the script sees the new login state and name when it looks at
    // the local user.
    PopulateLocalUser();
    s_AuthenticateCallback->Invoke(result == 1);
}

void GameCenterPlatform::ClearFriends(int32_t size)
{
    // Has to finish before the lock is taken below, because it takes the same non-recursive mutex
    // itself; calling it under the lock would hang. The other Clear and Set methods follow the
    // same order.
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    SafeClearArray(&s_friends, size);
}

// The profile is built while the lock is held, so a reader under the lock sees the slot either
// empty or complete.
void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t number)
{
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    data.AddToArray(&s_friends, number);
}

void GameCenterPlatform::SetFriendImage(Texture2D* texture, int32_t number)
{
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    SafeSetUserImage(&s_friends, texture, number);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    {
        std::lock_guard<std::mutex> lock(ArraysLock());
        // A local user the script made itself is not the platform's: nothing to hand over,
        // but the caller still hears the answer.
        if (s_friends != nullptr && m_LocalUser != nullptr)
            m_LocalUser->SetFriends(s_friends);
    }
    // Invoked after the lock is gone: the script may call back into the platform, and a path that
    // locks again on this thread would never return.
    if (s_FriendsCallback != nullptr)
        s_FriendsCallback->Invoke(result == 1);
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    // As in SafeClearArray, a matching size keeps the old entries until they are overwritten.
    if (s_adCache == nullptr || s_adCache->GetLength() != size)
        s_adCache = ScriptNewArray<AchievementDescription*>(size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t number)
{
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    // Stricter than the friend and user arrays: a bad number raises instead of being logged. The
    // lock_guard releases the mutex as the exception leaves.
    if (number < 0 || number >= s_adCache->GetLength())
        ScriptRuntime::RaiseIndexOutOfRange();
    (*s_adCache)[number] = data.ToAchievementDescription();
}

void GameCenterPlatform::SetAchievementDescriptionImage(Texture2D* texture, int32_t number)
{
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    // Here a bad number is only logged, since a lost picture leaves the description itself usable.
    if (number < 0 || number >= s_adCache->GetLength())
    {
        Log("Achievement description number out of bounds when setting image");
        return;
    }
    // Null until SetAchievementDescription has run for this number, so that call has to come
    // first. A null texture is passed on as it is, with no blank one put in its place.
    AchievementDescription* description = (*s_adCache)[number];
    if (description == nullptr)
        ScriptRuntime::RaiseNullReference();
    description->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    AchievementDescriptionArray* descriptions = nullptr;
    {
        std::lock_guard<std::mutex> lock(ArraysLock());
        // Only the reference is taken under the lock. The script receives the cached array itself,
        // not a copy, so later Set calls into an array of the same size show up in what it holds.
        descriptions = s_adCache;
    }
    if (s_AchievementDescriptionLoaderCallback == nullptr || descriptions == nullptr)
        return;
    // An empty result is logged but still delivered, so the script is not left waiting.
    if (descriptions->GetLength() == 0)
        Log("No achivevement descriptions returned");
    s_AchievementDescriptionLoaderCallback->Invoke(descriptions);
}

void GameCenterPlatform::AchievementCallbackWrapper(ScriptArrayOf<GcAchievementData>* result)
{
    // Checked first, so nothing is converted, and a null result does not raise, when no one is
    // waiting.
    if (s_AchievementLoaderCallback == nullptr)
        return;
    if (result == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (result->GetLength() == 0)
        Log("No achivevements returned");
    // The records arrive complete in one call, so a new array is built for each answer and no
    // shared cache or lock is involved.
    AchievementArray* achievements = ScriptNewArray<Achievement*>(result->GetLength());
    for (int32_t i = 0; i < result->GetLength(); ++i)
        (*achievements)[i] = (*result)[i].ToAchievement();
    s_AchievementLoaderCallback->Invoke(achievements);
}

void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    if (s_ProgressCallback != nullptr)
        s_ProgressCallback->Invoke(success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    if (s_ScoreCallback != nullptr)
        s_ScoreCallback->Invoke(success);
}

void GameCenterPlatform::ScoreLoaderCallbackWrapper(ScriptArrayOf<GcScoreData>* result)
{
    if (s_ScoreLoaderCallback == nullptr)
        return;
    // ToScores raises on a null result, so the callback always gets an array, possibly an empty
    // one.
    s_ScoreLoaderCallback->Invoke(ToScores(result));
}

// Carries no scores: those belong on the board, which the GcLeaderboard setters fill, and this
// only reports whether the load succeeded.
void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    if (s_LeaderboardCallback != nullptr)
        s_LeaderboardCallback->Invoke(success);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    SafeClearArray(&s_users, size);
}

// Shares AddToArray with SetFriends, so a number out of range is logged and skipped here as well.
void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t number)
{
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    data.AddToArray(&s_users, number);
}

void GameCenterPlatform::SetUserImage(Texture2D* texture, int32_t number)
{
    InitializeStaticState();
    std::lock_guard<std::mutex> lock(ArraysLock());
    SafeSetUserImage(&s_users, texture, number);
}

// Follows the same pattern as the descriptions: take the reference under the lock, then call the
// script without it. An empty array is delivered without a log line.
void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    UserProfileArray* users = nullptr;
    {
        std::lock_guard<std::mutex> lock(ArraysLock());
        users = s_users;
    }
    if (s_UsersCallback != nullptr)
        s_UsersCallback->Invoke(users);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool result)
{
    if (s_ResetAchievements != nullptr)
        s_ResetAchievements->Invoke(result);
}

// GameCenterPlatform: internal calls

void GameCenterPlatform::Internal_Authenticate()
{
    // This and the methods below only forward to the engine. The login checks and stored callbacks
    // live in the public methods above, so calling one of these directly skips both.
    CallEngine<InternalCalls::GameCenterPlatform::Internal_Authenticate>();
}

bool GameCenterPlatform::Internal_Authenticated()
{
    return CallEngine<InternalCalls::GameCenterPlatform::Internal_Authenticated>();
}

ScriptString* GameCenterPlatform::Internal_UserName()
{
    return CallEngine<InternalCalls::GameCenterPlatform::Internal_UserName>();
}

ScriptString* GameCenterPlatform::Internal_UserID()
{
    return CallEngine<InternalCalls::GameCenterPlatform::Internal_UserID>();
}

bool GameCenterPlatform::Internal_Underage()
{
    return CallEngine<InternalCalls::GameCenterPlatform::Internal_Underage>();
}

Texture2D* GameCenterPlatform::Internal_UserImage()
{
    // The cast is unchecked, so the engine call must return a Texture2D or null.
    return static_cast<Texture2D*>(CallEngine<InternalCalls::GameCenterPlatform::Internal_UserImage>());
}

void GameCenterPlatform::Internal_LoadFriends()
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_LoadFriends>();
}

void GameCenterPlatform::Internal_LoadAchievementDescriptions()
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_LoadAchievementDescriptions>();
}

void GameCenterPlatform::Internal_LoadAchievements()
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_LoadAchievements>();
}

void GameCenterPlatform::Internal_ReportProgress(ScriptString* id, double progress)
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_ReportProgress>(id, progress);
}

// The category is the board id given to ReportScore; the two names mean the same value.
void GameCenterPlatform::Internal_ReportScore(int64_t score, ScriptString* category)
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_ReportScore>(score, category);
}

void GameCenterPlatform::Internal_LoadScores(ScriptString* category)
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_LoadScores>(category);
}

void GameCenterPlatform::Internal_ShowAchievementsUI()
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_ShowAchievementsUI>();
}

void GameCenterPlatform::Internal_ShowLeaderboardUI()
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_ShowLeaderboardUI>();
}

void GameCenterPlatform::Internal_LoadUsers(StringArray* userIds)
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_LoadUsers>(userIds);
}

void GameCenterPlatform::Internal_ResetAllAchievements()
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_ResetAllAchievements>();
}

void GameCenterPlatform::Internal_ShowDefaultAchievementBanner(bool value)
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_ShowDefaultAchievementBanner>(value);
}

void GameCenterPlatform::Internal_ShowSpecificLeaderboardUI(ScriptString* leaderboardID, int32_t timeScope)
{
    CallEngine<InternalCalls::GameCenterPlatform::Internal_ShowSpecificLeaderboardUI>(leaderboardID, timeScope);
}
}

namespace GameCenterNames = RevazErevav::SocialPlatforms::GameCenter;

// Lists what the script runtime can see of the record. AddToArray is left out, so it is reached
// from C++ only.
SCRIPT_MEMBERS(GameCenterNames::GcUserProfileData)
{
    SCRIPT_FIELD(userName);
    SCRIPT_FIELD(userID);
    SCRIPT_FIELD(isFriend);
    SCRIPT_FIELD(image);
    SCRIPT_METHOD(ToUserProfile);
}

SCRIPT_MEMBERS(GameCenterNames::GcAchievementDescriptionData)
{
    SCRIPT_FIELD(m_Identifier);
    SCRIPT_FIELD(m_Title);
    SCRIPT_FIELD(m_Image);
    SCRIPT_FIELD(m_AchievedDescription);
    SCRIPT_FIELD(m_UnachievedDescription);
    SCRIPT_FIELD(m_Hidden);
    SCRIPT_FIELD(m_Points);
    SCRIPT_METHOD(ToAchievementDescription);
}

SCRIPT_MEMBERS(GameCenterNames::GcAchievementData)
{
    SCRIPT_FIELD(m_Identifier);
    SCRIPT_FIELD(m_PercentCompleted);
    SCRIPT_FIELD(m_Completed);
    SCRIPT_FIELD(m_Hidden);
    SCRIPT_FIELD(m_LastReportedDate);
    SCRIPT_METHOD(ToAchievement);
}

// The score value is exposed as its two raw halves; ToScore is the place that joins them.
SCRIPT_MEMBERS(GameCenterNames::GcScoreData)
{
    SCRIPT_FIELD(m_Category);
    SCRIPT_FIELD(m_ValueLow);
    SCRIPT_FIELD(m_ValueHigh);
    SCRIPT_FIELD(m_Date);
    SCRIPT_FIELD(m_FormattedValue);
    SCRIPT_FIELD(m_PlayerID);
    SCRIPT_FIELD(m_Rank);
    SCRIPT_METHOD(ToScore);
}

// Finalize is missing from the list because the constructor hands it to the runtime through
// RegisterFinalizer.
SCRIPT_MEMBERS(GameCenterNames::GcLeaderboard)
{
    builder.Interface<System::IDisposable>();
    SCRIPT_FIELD(m_InternalLeaderboard).Private();
    SCRIPT_FIELD(m_GenericLeaderboard).Private();
    SCRIPT_METHOD(Contains);
    SCRIPT_METHOD(SetScores);
    SCRIPT_METHOD(SetLocalScore);
    SCRIPT_METHOD(SetMaxRange);
    SCRIPT_METHOD(SetTitle);
    SCRIPT_METHOD(Internal_LoadScores).Private();
    SCRIPT_METHOD(Internal_LoadScoresWithUsers).Private();
    SCRIPT_METHOD(Loading);
    SCRIPT_METHOD(Dispose);
}

SCRIPT_MEMBERS(GameCenterNames::GameCenterPlatform)
{
    builder.Interface<RevazErevav::SocialPlatforms::ISocialPlatform>();
    // The callback slots and caches are registered as private statics, one for each kind of
    // request; a new kind needs its own slot here and in the class.
    SCRIPT_STATIC_FIELD(s_AuthenticateCallback).Private();
    SCRIPT_STATIC_FIELD(s_FriendsCallback).Private();
    SCRIPT_STATIC_FIELD(s_AchievementDescriptionLoaderCallback).Private();
    SCRIPT_STATIC_FIELD(s_AchievementLoaderCallback).Private();
    SCRIPT_STATIC_FIELD(s_ProgressCallback).Private();
    SCRIPT_STATIC_FIELD(s_ScoreCallback).Private();
    SCRIPT_STATIC_FIELD(s_ScoreLoaderCallback).Private();
    SCRIPT_STATIC_FIELD(s_LeaderboardCallback).Private();
    SCRIPT_STATIC_FIELD(s_UsersCallback).Private();
    SCRIPT_STATIC_FIELD(s_adCache).Private();
    SCRIPT_STATIC_FIELD(s_friends).Private();
    SCRIPT_STATIC_FIELD(s_users).Private();
    SCRIPT_STATIC_FIELD(s_ResetAchievements).Private();
    SCRIPT_STATIC_FIELD(m_LocalUser).Private();
    SCRIPT_STATIC_FIELD(m_GcBoards).Private();

    SCRIPT_METHOD(get_localUser);
    SCRIPT_METHOD(Authenticate);
    SCRIPT_METHOD(LoadFriends);
    SCRIPT_METHOD(LoadAchievementDescriptions);
    SCRIPT_METHOD(ReportProgress);
    SCRIPT_METHOD(LoadAchievements);
    SCRIPT_METHOD(ReportScore);
    // Both overloads are registered under one name; the casts tell the compiler which is which,
    // and the parameter types keep them apart for scripts.
    builder.Method<static_cast<void (GameCenterPlatform::*)(ScriptString*, GameCenterPlatform::ScoresCallback*)>(
        &GameCenterPlatform::LoadScores)>("LoadScores");
    builder.Method<static_cast<void (GameCenterPlatform::*)(ScriptObject*, GameCenterPlatform::BoolCallback*)>(
        &GameCenterPlatform::LoadScores)>("LoadScores");
    SCRIPT_METHOD(GetLoading);
    SCRIPT_METHOD(LoadUsers);
    builder.Method<static_cast<void (GameCenterPlatform::*)()>(&GameCenterPlatform::ShowAchievementsUI)>(
        "ShowAchievementsUI");
    // This overload is an instance method without arguments; the one registered further down is
    // static and takes a board and a time scope, hence the plain function pointer in its cast.
    builder.Method<static_cast<void (GameCenterPlatform::*)()>(&GameCenterPlatform::ShowLeaderboardUI)>(
        "ShowLeaderboardUI");
    SCRIPT_METHOD(CreateLeaderboard);
    SCRIPT_METHOD(CreateAchievement);
    SCRIPT_METHOD(ResetAllAchievements);
    SCRIPT_METHOD(ShowDefaultAchievementCompletionBanner);
    builder.Method<static_cast<void (*)(ScriptString*, RevazErevav::SocialPlatforms::TimeScope)>(&GameCenterPlatform::ShowLeaderboardUI)>(
        "ShowLeaderboardUI");

    // The entries the bridge calls back into. They are registered although private, so renaming
    // one here also changes the name the runtime knows it by.
    SCRIPT_METHOD(AuthenticateCallbackWrapper).Private();
    SCRIPT_METHOD(ClearFriends).Private();
    SCRIPT_METHOD(SetFriends).Private();
    SCRIPT_METHOD(SetFriendImage).Private();
    SCRIPT_METHOD(TriggerFriendsCallbackWrapper).Private();
    SCRIPT_METHOD(ClearAchievementDescriptions).Private();
    SCRIPT_METHOD(SetAchievementDescription).Private();
    SCRIPT_METHOD(SetAchievementDescriptionImage).Private();
    SCRIPT_METHOD(TriggerAchievementDescriptionCallback).Private();
    SCRIPT_METHOD(AchievementCallbackWrapper).Private();
    SCRIPT_METHOD(ProgressCallbackWrapper).Private();
    SCRIPT_METHOD(ScoreCallbackWrapper).Private();
    SCRIPT_METHOD(ScoreLoaderCallbackWrapper).Private();
    SCRIPT_METHOD(LeaderboardCallbackWrapper).Private();
    SCRIPT_METHOD(ClearUsers).Private();
    SCRIPT_METHOD(SetUser).Private();
    SCRIPT_METHOD(SetUserImage).Private();
    SCRIPT_METHOD(TriggerUsersCallbackWrapper).Private();
    SCRIPT_METHOD(TriggerResetAchievementCallback).Private();

    // The forwarding calls stay private, which leaves the checked public methods as the way in for
    // scripts.
    SCRIPT_METHOD(Internal_Authenticate).Private();
    SCRIPT_METHOD(Internal_Authenticated).Private();
    SCRIPT_METHOD(Internal_UserName).Private();
    SCRIPT_METHOD(Internal_UserID).Private();
    SCRIPT_METHOD(Internal_Underage).Private();
    SCRIPT_METHOD(Internal_UserImage).Private();
    SCRIPT_METHOD(Internal_LoadFriends).Private();
    SCRIPT_METHOD(Internal_LoadAchievementDescriptions).Private();
    SCRIPT_METHOD(Internal_LoadAchievements).Private();
    SCRIPT_METHOD(Internal_ReportProgress).Private();
    SCRIPT_METHOD(Internal_ReportScore).Private();
    SCRIPT_METHOD(Internal_LoadScores).Private();
    SCRIPT_METHOD(Internal_ShowAchievementsUI).Private();
    SCRIPT_METHOD(Internal_ShowLeaderboardUI).Private();
    SCRIPT_METHOD(Internal_LoadUsers).Private();
    SCRIPT_METHOD(Internal_ResetAllAchievements).Private();
    SCRIPT_METHOD(Internal_ShowDefaultAchievementBanner).Private();
    SCRIPT_METHOD(Internal_ShowSpecificLeaderboardUI).Private();
}
