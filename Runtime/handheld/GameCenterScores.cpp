// Scores over the game kit: reporting one, loading the best of a category, and the loads of a
// GcLeaderboard, whose answers go to its script object.
#include <algorithm>

#include "Platform/Host/SystemLog.h"
#include "Runtime/handheld/GameCenter.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/handheld/GameCenterSupport.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace game_center
{
ScriptingClassPtr ScoreRecordClass()
{
    // Null when the common classes are not available; the array made from it is then tested before
    // records are written.
    const CommonScriptingClasses* classes = CommonClasses();
    return classes != nullptr ? classes->gcScoreData : nullptr;
}

// The answer of a load in leaderboard mode to the script object, while Dispose has not let it go.
void AnswerLeaderboard(const GKLeaderboard& leaderboard, GameCenterLeaderboardTarget* target, ScriptArray* scores)
{
    // Loads in loader mode carry no target, since they have no script object to answer.
    if (target == nullptr)
        return;
    // Held through the calls: Dispose (a script's, or the finalizer's) waits until they are done.
    std::lock_guard<std::recursive_mutex> lock(target->mutex);
    // Read under the lock, because the destructor of GameCenterLeaderboard sets it to null under
    // the same one. The mutex is recursive, so a script that disposes the leaderboard from inside
    // one of these calls does not block itself.
    ScriptingObjectPtr object = target->scriptObject;
    if (object == nullptr)
        return;
    InvokeGcLeaderboardCallback(object, "SetScores", scores);
    // Without a local score SetLocalScore is skipped, and the range and title are still sent.
    if (const std::optional<GKScore> local = leaderboard.localPlayerScore())
    {
        ScriptRecords::GcScoreData record = GcScoreDataFromScore(*local);
        InvokeGcLeaderboardRecordCallback(object, "SetLocalScore", &record);
    }
    InvokeGcLeaderboardCallback(object, "SetMaxRange", leaderboard.maxRange());
    InvokeGcLeaderboardCallback(object, "SetTitle", NewString(leaderboard.title()));
}

// Failed without an error: the kit is absent.
void ScoresArrived(const GKLeaderboard& leaderboard, GameCenterLeaderboardTarget* target,
                   GameCenterScoreLoadMode mode, const std::vector<GKScore>& scores, bool failed, const GKError* error)
{
    // Attached for the whole answer: it makes script arrays and strings.
    AttachToScriptingIfNotMainThread guard;
    // A failed load counts as 0 scores, whatever the vector holds, so the loader callback below
    // gets an empty array rather than none.
    const int32_t count = failed ? 0 : static_cast<int32_t>(scores.size());
    ScriptArray* array = NewRecordArray(ScoreRecordClass(), count);
    if (failed)
    {
        if (error != nullptr)
            SystemLog("Failed to load scores %s\n", ErrorDescription(error));
        // Queued, so the script hears of the failure on the main thread in a later delivery. The
        // leaderboard object itself is not touched.
        if (mode == GameCenterScoreLoadMode::kLeaderboard)
            QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
        {
            const GKScore& score = scores[static_cast<size_t>(i)];
            // Runs for each score even when there is no array to fill, so the log still shows what
            // arrived.
            SystemLog("Nr %d: %s - %s - %s\n", i, score.playerID.c_str(), score.formattedValue.c_str(),
                      DateDescription(score.date).c_str());
            if (array != nullptr)
                RecordAt<ScriptRecords::GcScoreData>(array, i) = GcScoreDataFromScore(score);
        }
        if (mode == GameCenterScoreLoadMode::kLeaderboard)
        {
            // The object is filled before success is queued, so a script told of success finds the
            // scores in place. The 1 is queued even if the object was disposed meanwhile.
            AnswerLeaderboard(leaderboard, target, array);
            QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
        }
    }
    // Reached after success and failure alike. This is a direct call on the answering thread, made
    // while the guard above still holds.
    if (mode == GameCenterScoreLoadMode::kLoader)
        InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", array);
}
} // namespace game_center

ScriptRecords::GcScoreData GcScoreDataFromScore(const GKScore& score)
{
    // Made unsigned so that the mask and shift work on plain bits, for negative scores too.
    // 4294967298 splits into low 2 and high 1; -1 gives -1 in both halves. To join them again, the
    // low half must be read as unsigned.
    const uint64_t value = static_cast<uint64_t>(score.value);
    ScriptRecords::GcScoreData record{};
    record.m_Category = game_center::NewString(score.category);
    record.m_ValueLow = static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFFu));
    record.m_ValueHigh = static_cast<int32_t>(static_cast<uint32_t>(value >> 32));
    record.m_Date = game_center::WholeSeconds(score.date);
    record.m_FormattedValue = game_center::NewString(score.formattedValue);
    record.m_PlayerID = game_center::NewString(score.playerID);
    // The script field has 32 bits, so the rank is narrowed to fit.
    record.m_Rank = static_cast<int32_t>(score.rank);
    return record;
}

void GameCenterLoadLeaderboardScores(const std::shared_ptr<GKLeaderboard>& leaderboard,
                                     const std::shared_ptr<GameCenterLeaderboardTarget>& target,
                                     GameCenterScoreLoadMode mode)
{
    // Without the kit the load fails as it would on the kit's error.
    if (game_center::Kit().leaderboard == nullptr)
    {
        // Answers before this function returns, on the caller's own thread. The null error tells
        // ScoresArrived that there is nothing to log.
        game_center::ScoresArrived(*leaderboard, target.get(), mode, {}, true, nullptr);
        return;
    }
    // The lambda holds shared references to both, so the leaderboard and the target outlive a
    // record deleted before the answer comes. Failure is judged by the error alone: an empty
    // result without one is a success with 0 scores.
    GKLeaderboard::loadScoresWithCompletionHandler(
        leaderboard, [leaderboard, target, mode](const std::vector<GKScore>& scores, const GKError* error) {
            game_center::ScoresArrived(*leaderboard, target.get(), mode, scores, error != nullptr, error);
        });
}

void GameCenterReportScore(int64_t value, const std::string& category)
{
    if (game_center::Kit().score == nullptr)
    {
        // Takes the same queue as a real answer, so the script is not called back from inside its
        // own request.
        QueueGameCenterCallback("ScoreCallbackWrapper", 0);
        return;
    }
    GKScore score(category);
    score.value = value;
    // The handler captures nothing, so it does not depend on the local score, which is gone once
    // this function returns.
    score.reportScoreWithCompletionHandler(
        [](const GKError* error) { QueueGameCenterCallback("ScoreCallbackWrapper", error == nullptr ? 1 : 0); });
}

void GameCenterLoadScores(const std::string& category)
{
    auto leaderboard = std::make_shared<GKLeaderboard>();
    leaderboard->category = category;
    leaderboard->timeScope = kGKLeaderboardTimeScopeAllTime;
    // Start and count: one score from position 1, the top one. The null target below fits loader
    // mode, which has no leaderboard object.
    leaderboard->range = {1, 1};
    GameCenterLoadLeaderboardScores(leaderboard, nullptr, GameCenterScoreLoadMode::kLoader);
}

// --- GcLeaderboard ---------------------------------------------------------------------------

GameCenterLeaderboard::GameCenterLeaderboard(ScriptingObjectPtr scriptObject, std::shared_ptr<GKLeaderboard> leaderboard)
    : m_Leaderboard(std::move(leaderboard)), m_Target(std::make_shared<GameCenterLeaderboardTarget>())
{
    // The target is shared apart from this record, so a late answer can still lock it and see
    // whether the script object is gone.
    m_Target->scriptObject = scriptObject;
}

GameCenterLeaderboard::~GameCenterLeaderboard()
{
    // Waits while AnswerLeaderboard is calling scripts on another thread; after that, answers find
    // null and stop. The lock is released at the end of the body, before the member m_Target lets
    // go of the mutex.
    std::lock_guard<std::recursive_mutex> lock(m_Target->mutex);
    m_Target->scriptObject = nullptr;
}

GameCenterLeaderboard* GameCenterLeaderboard::Create(ScriptingObjectPtr scriptObject)
{
    // The caller owns the result; BindLeaderboard takes it over and puts it in the script object.
    return new GameCenterLeaderboard(scriptObject, std::make_shared<GKLeaderboard>());
}

GameCenterLeaderboard* GameCenterLeaderboard::CreateWithUsers(ScriptingObjectPtr scriptObject,
                                                              std::vector<std::string> playerIDs)
{
    // The list is moved into the native leaderboard, which makes this a load for given players.
    return new GameCenterLeaderboard(scriptObject, std::make_shared<GKLeaderboard>(std::move(playerIDs)));
}

void GameCenterLeaderboard::LoadScores(const std::string& category, int32_t from, int32_t count, int32_t playerScope,
                                       int32_t timeScope)
{
    // The request is set up in full before the load starts, since the kit gets just the
    // leaderboard. A from of 1 with a count of -3 becomes the range {1, 0}.
    m_Leaderboard->category = category;
    m_Leaderboard->timeScope = timeScope;
    m_Leaderboard->playerScope = playerScope;
    // A negative start or count asks for nothing rather than wrapping to a huge range.
    m_Leaderboard->range = {static_cast<uint64_t>(std::max(from, 0)), static_cast<uint64_t>(std::max(count, 0))};
    GameCenterLoadLeaderboardScores(m_Leaderboard, m_Target, GameCenterScoreLoadMode::kLeaderboard);
}

bool GameCenterLeaderboard::IsLoading() const
{
    // Asks the kit's leaderboard directly, so no separate flag has to be kept in step with the
    // answers.
    return m_Leaderboard->isLoading();
}
