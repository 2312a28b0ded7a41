/*
 * Lets scripts call the game-service bridge: script strings and arrays are turned into native
 * ones, the bridge function is called, and text results are turned back into script strings.
 * Platform calls go straight through and keep no state here. Leaderboard calls work on a native
 * record whose pointer lives in a field of the script object, so that object owns the record from
 * its first load until Dispose or the next load. The tables at the end pair functions with script
 * names, and GetGameCenterBindingGroups hands them out for registration.
 */
#include "Runtime/handheld/GameCenterBindings.h"

#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/GameCenterPlatformCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GcLeaderboardCalls.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/handheld/GameCenter.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace game_center_bindings
{
// The result keeps the order and the duplicates of the array, and an empty array gives an empty
// vector. Elements are cast to strings without a check, so the caller must pass an array of
// strings.
std::vector<std::string> StringArrayToUTF8(ScriptArray* array)
{
    std::vector<std::string> texts;
    const int32_t count = GetScriptingArrayLength(array);
    texts.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        texts.push_back(ScriptingStringToUTF8(static_cast<ScriptString*>(GetScriptingArrayElement(array, i))));
    return texts;
}

ScriptString* NewString(const std::string& text)
{
    // The length is passed along, so the text is not measured up to a zero byte. It counts bytes,
    // not characters: an "é" in UTF-8 counts as 2.
    return ScriptingStringNewWithLength(text.data(), text.size());
}

// The native leaderboard a GcLeaderboard keeps in its "m_InternalLeaderboard" field.
GameCenterLeaderboard** LeaderboardSlot(ScriptingObjectPtr self)
{
    // Must come before ObjectGetClass below, which needs a real object.
    if (self == nullptr)
        RaiseNullReferenceException("(null)");
    // The field is looked up by name on the object's own class at each call, so renaming it in the
    // script class makes this return null and the leaderboard calls do nothing.
    ScriptingFieldPtr field = ScriptingClassGetField(ScriptRuntime::ObjectGetClass(self), "m_InternalLeaderboard");
    if (field == nullptr)
        return nullptr;
    // The offset counts from the start of the object: with an offset of 16 the slot is 16 bytes
    // past self. The result points into the script object and must not be freed; what it holds may
    // be null.
    return reinterpret_cast<GameCenterLeaderboard**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(field));
}

// Each load makes a new native leaderboard, bound to the script object; the one a previous load
// made is freed, not lost, and its answer, if still to come, no longer reaches the object.
// Null, with the record freed, when the object has no slot to keep it.
GameCenterLeaderboard* BindLeaderboard(ScriptingObjectPtr self, GameCenterLeaderboard* leaderboard)
{
    // Ownership is taken before the lookup, so the early return below frees the new record.
    std::unique_ptr<GameCenterLeaderboard> made(leaderboard);
    GameCenterLeaderboard** slot = LeaderboardSlot(self);
    if (slot == nullptr)
        return nullptr;
    // On a first load the slot holds null and the delete does nothing. Otherwise the destructor
    // waits for an answer being delivered on another thread, then cuts the old record off from the
    // script object.
    delete *slot;
    *slot = made.release();
    // The slot stays the owner; callers may use the pointer but must not delete it.
    return *slot;
}

// RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform

void GameCenterPlatform_Internal_Authenticate()
{
    GetGameCenterLocalUser().Authenticate();
}

bool GameCenterPlatform_Internal_Authenticated()
{
    return GetGameCenterLocalUser().IsAuthenticated();
}

ScriptString* GameCenterPlatform_Internal_UserName()
{
    // The user name is copied into a new script string at each call, so a script that polls it
    // allocates each time.
    return NewString(GetGameCenterLocalUser().GetUserName());
}

ScriptString* GameCenterPlatform_Internal_UserID()
{
    return NewString(GetGameCenterLocalUser().GetUserID());
}

bool GameCenterPlatform_Internal_Underage()
{
    return GetGameCenterLocalUser().IsUnderage();
}

ScriptingObjectPtr GameCenterPlatform_Internal_UserImage()
{
    // Already a script object, so unlike the name and the ID it needs no conversion.
    return GetGameCenterLocalUser().GetImage();
}

void GameCenterPlatform_Internal_LoadFriends()
{
    GetGameCenterLocalUser().LoadFriends();
}

void GameCenterPlatform_Internal_LoadUsers(ScriptArray* userIDs)
{
    // The IDs are copied to native strings first, so the bridge holds no pointer into the script
    // array.
    GameCenterLoadUsers(StringArrayToUTF8(userIDs));
}

void GameCenterPlatform_Internal_LoadAchievementDescriptions()
{
    GameCenterLoadAchievementDescriptions();
}

void GameCenterPlatform_Internal_LoadAchievements()
{
    GameCenterLoadAchievements();
}

void GameCenterPlatform_Internal_ReportProgress(ScriptString* identifier, double percent)
{
    // The percentage is handed on as it came; nothing here clamps it.
    GameCenterReportProgress(ScriptingStringToUTF8(identifier), percent);
}

void GameCenterPlatform_Internal_ResetAllAchievements()
{
    GameCenterResetAllAchievements();
}

void GameCenterPlatform_Internal_ShowDefaultAchievementBanner(bool value)
{
    GameCenterShowDefaultAchievementBanner(value);
}

void GameCenterPlatform_Internal_ShowAchievementsUI()
{
    GameCenterShowAchievementsUI();
}

void GameCenterPlatform_Internal_ReportScore(int64_t score, ScriptString* category)
{
    // The outcome comes later, as a queued ScoreCallbackWrapper with 1 for success or 0 for
    // failure.
    GameCenterReportScore(score, ScriptingStringToUTF8(category));
}

void GameCenterPlatform_Internal_LoadScores(ScriptString* category)
{
    // The answer goes to ScoreLoaderCallbackWrapper directly on the answering thread, not through
    // the queue. Without the kit that call happens before this one returns.
    GameCenterLoadScores(ScriptingStringToUTF8(category));
}

void GameCenterPlatform_Internal_ShowLeaderboardUI()
{
    GameCenterShowLeaderboardUI();
}

void GameCenterPlatform_Internal_ShowSpecificLeaderboardUI(ScriptString* identifier, int32_t timeScope)
{
    GameCenterShowSpecificLeaderboardUI(ScriptingStringToUTF8(identifier), timeScope);
}

// RevazErevav.SocialPlatforms.GameCenter.GcLeaderboard

void GcLeaderboard_Internal_LoadScores(ScriptingObjectPtr self, ScriptString* category, int32_t from, int32_t count,
                                       int32_t playerScope, int32_t timeScope)
{
    // The record is bound before the load starts, so an answer that comes at once finds the object
    // already owning it. When binding gives null, no load starts and no callback follows.
    if (GameCenterLeaderboard* leaderboard = BindLeaderboard(self, GameCenterLeaderboard::Create(self)))
        leaderboard->LoadScores(ScriptingStringToUTF8(category), from, count, playerScope, timeScope);
}

void GcLeaderboard_Internal_LoadScoresWithUsers(ScriptingObjectPtr self, ScriptString* category, int32_t timeScope,
                                                ScriptArray* userIDs)
{
    GameCenterLeaderboard* made = GameCenterLeaderboard::CreateWithUsers(self, StringArrayToUTF8(userIDs));
    // This variant has no range or player scope of its own, so it always asks for 10 scores from
    // position 1 in the global scope.
    if (GameCenterLeaderboard* leaderboard = BindLeaderboard(self, made))
        leaderboard->LoadScores(ScriptingStringToUTF8(category), 1, 10, kGKLeaderboardPlayerScopeGlobal, timeScope);
}

bool GcLeaderboard_Loading(ScriptingObjectPtr self)
{
    GameCenterLeaderboard** slot = LeaderboardSlot(self);
    // The tests run left to right, so an object without a slot, or one not loaded yet or already
    // disposed, answers false. A null self raises in LeaderboardSlot instead.
    return slot != nullptr && *slot != nullptr && (*slot)->IsLoading();
}

void GcLeaderboard_Dispose(ScriptingObjectPtr self)
{
    if (GameCenterLeaderboard** slot = LeaderboardSlot(self))
    {
        // Clearing the slot after the delete makes a second Dispose harmless and lets Loading
        // answer false afterwards.
        delete *slot;
        *slot = nullptr;
    }
}

const InternalCallEntry kGameCenterPlatformCalls[] = {
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_Authenticate),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_Authenticated),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_UserName),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_UserID),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_Underage),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_UserImage),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_LoadFriends),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_LoadUsers),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_LoadAchievementDescriptions),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_LoadAchievements),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_ReportProgress),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_ResetAllAchievements),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_ShowDefaultAchievementBanner),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_ShowAchievementsUI),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_ReportScore),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_LoadScores),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_ShowLeaderboardUI),
    INTERNAL_CALL_ENTRY(GameCenterPlatform, Internal_ShowSpecificLeaderboardUI),
};

// These entries are given the function's address explicitly, while the table above names just
// class and method.
const InternalCallEntry kGcLeaderboardCalls[] = {
    BindInternalCall<InternalCalls::GcLeaderboard::Internal_LoadScores>(&GcLeaderboard_Internal_LoadScores),
    BindInternalCall<InternalCalls::GcLeaderboard::Internal_LoadScoresWithUsers>(&GcLeaderboard_Internal_LoadScoresWithUsers),
    BindInternalCall<InternalCalls::GcLeaderboard::Loading>(&GcLeaderboard_Loading),
    BindInternalCall<InternalCalls::GcLeaderboard::Dispose>(&GcLeaderboard_Dispose),
};

// The first text is the full script class name, namespace included, and must match the script
// side.
const InternalCallGroup kGameCenterBindingGroups[] = {
    {"RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform", kGameCenterPlatformCalls},
    {"RevazErevav.SocialPlatforms.GameCenter.GcLeaderboard", kGcLeaderboardCalls},
};
}

std::span<const InternalCallGroup> GetGameCenterBindingGroups()
{
    // The span refers to the constant table without copying it; the table lives as long as the
    // process, so callers may keep the span.
    return game_center_bindings::kGameCenterBindingGroups;
}
