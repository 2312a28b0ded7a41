// Achievements over the game kit: their descriptions with images, the player's achievements and
// the cache of them by identifier, progress reports and the reset.
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "Platform/Host/SystemLog.h"
#include "Runtime/handheld/GameCenter.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/handheld/GameCenterSupport.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace game_center
{
using AchievementCache = std::map<std::string, std::shared_ptr<GKAchievement>>;

// The answers fill and read the cache on the kit's threads, reports read it on the main thread.
struct AchievementState
{
    // Guards both the cache and the banner flag. It is not recursive, so it must be free before a
    // function that takes it is called.
    std::mutex mutex;
    // None until the first achievement list arrives or the first report needs it.
    std::unique_ptr<AchievementCache> cache;
    // Copied into an achievement when its first report creates it; achievements already in the
    // cache keep the setting they have.
    bool showDefaultBanner = false;
};

// Made on first use and never destroyed, so an answer that arrives late, even while the process
// exits, still finds a valid mutex.
AchievementState& Achievements()
{
    static AchievementState* state = new AchievementState;
    return *state;
}

// Takes a member pointer, not the class itself, so the field is read only once the classes are
// known to exist.
ScriptingClassPtr RecordClass(ScriptingClassPtr CommonScriptingClasses::*member)
{
    const CommonScriptingClasses* classes = CommonClasses();
    return classes != nullptr ? classes->*member : nullptr;
}

// Clears the script's list to length 0 and then triggers, in that order, so the script ends with
// an empty list. A null error, passed when the kit is absent, is not logged.
void DescriptionsFailed(const GKError* error)
{
    if (error != nullptr)
        SystemLog("Failed to load achievement descriptions %s\n", ErrorDescription(error));
    QueueGameCenterCallback("ClearAchievementDescriptions", 0);
    QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
}

// Sends the records at once and the images as they arrive, matched by index. The trigger is queued
// after the last image's answer.
void DescriptionsArrived(const std::vector<GKAchievementDescription>& descriptions)
{
    AttachToScriptingIfNotMainThread guard;
    const int32_t count = static_cast<int32_t>(descriptions.size());
    InvokeGameCenterCallback("ClearAchievementDescriptions", count);
    // Without descriptions no image handler will run, so the trigger has to be queued here.
    if (count == 0)
    {
        QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
        return;
    }
    // Counted per load, so that two loads in flight do not finish each other's count.
    auto imagesDone = std::make_shared<std::atomic<int32_t>>(0);
    for (int32_t i = 0; i < count; ++i)
    {
        const GKAchievementDescription& description = descriptions[static_cast<size_t>(i)];
        ScriptRecords::GcAchievementDescriptionData record{};
        record.m_Identifier = NewString(description.identifier);
        record.m_Title = NewString(description.title);
        record.m_AchievedDescription = NewString(description.achievedDescription);
        record.m_UnachievedDescription = NewString(description.unachievedDescription);
        record.m_Hidden = description.hidden ? 1 : 0;
        record.m_Points = static_cast<int32_t>(description.maximumPoints);
        InvokeGameCenterRecordCallback("SetAchievementDescription", &record, i);
        // The image may arrive after this function has returned, so the handler copies the index
        // and count and holds a share of the counter.
        description.loadImageWithCompletionHandler([i, count, imagesDone](GKImagePtr image, const GKError* error) {
            // A missing image sends nothing, and the description stays without one, but it is
            // counted below all the same; otherwise one failed image would hold back the trigger
            // for good.
            if (error == nullptr && image != nullptr)
            {
                AttachToScriptingIfNotMainThread imageGuard;
                InvokeGameCenterCallback("SetAchievementDescriptionImage", TextureFromPlatformImage(*image), i);
            }
            // The value before the addition comes back, so with count 2 the answers see 0 and 1,
            // and only the second gives 1 + 1 == 2. Counting after the image call means the last
            // answer finds the others delivered.
            if (imagesDone->fetch_add(1) + 1 == count)
                QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
        });
    }
}

// The list as "AchievementCallbackWrapper" gets it; it replaces the cache. Null: the load failed.
void AchievementsArrived(const std::vector<std::shared_ptr<GKAchievement>>* achievements, const GKError* error)
{
    // Held for the whole function, because the strings, the array and the callback all need a
    // thread known to scripting.
    AttachToScriptingIfNotMainThread guard;
    ScriptingClassPtr recordClass = RecordClass(&CommonScriptingClasses::gcAchievementData);
    if (achievements == nullptr)
    {
        if (error != nullptr)
            SystemLog("Failed to load achievements %s\n", ErrorDescription(error));
        // A failed load answers with an array of length 0, and leaves the cache as it was.
        InvokeGameCenterCallback("AchievementCallbackWrapper", NewRecordArray(recordClass, 0));
        return;
    }
    const int32_t count = static_cast<int32_t>(achievements->size());
    ScriptArray* array = NewRecordArray(recordClass, count);
    // Filled apart from the shared state, so the lock is needed only for the moment of the
    // exchange, and reports never see a half-filled cache.
    auto cache = std::make_unique<AchievementCache>();
    for (int32_t i = 0; i < count; ++i)
    {
        const std::shared_ptr<GKAchievement>& achievement = (*achievements)[static_cast<size_t>(i)];
        SystemLog("Nr %d: %s - %d - %s\n", i, achievement->identifier.c_str(), achievement->isCompleted() ? 1 : 0,
                  DateDescription(achievement->lastReportedDate).c_str());
        (*cache)[achievement->identifier] = achievement;
        // Without a record class there is no array to fill, but the loop goes on so that the cache
        // is complete.
        if (array == nullptr)
            continue;
        // A reference into the array itself, so the assignments below fill the element in place.
        ScriptRecords::GcAchievementData& record = RecordAt<ScriptRecords::GcAchievementData>(array, i);
        record.m_Identifier = NewString(achievement->identifier);
        record.m_PercentCompleted = achievement->percentComplete;
        record.m_Completed = achievement->isCompleted() ? 1 : 0;
        record.m_Hidden = achievement->hidden ? 1 : 0;
        record.m_LastReportedDate = WholeSeconds(achievement->lastReportedDate);
    }
    {
        AchievementState& state = Achievements();
        // The block ends the lock before the script is called: a script that reports progress from
        // its callback takes the same mutex and would deadlock.
        std::lock_guard<std::mutex> lock(state.mutex);
        state.cache = std::move(cache);
    }
    InvokeGameCenterCallback("AchievementCallbackWrapper", array);
}

// Has the signature of the kit's completion handler, so that a report can take it directly. No
// error queues 1, any error 0.
void QueueProgress(const GKError* error)
{
    QueueGameCenterCallback("ProgressCallbackWrapper", error == nullptr ? 1 : 0);
}

// Without a cache the next report has to wait for the achievements to load again before it is
// made.
void ForgetAchievementState()
{
    AchievementState& state = Achievements();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.cache.reset();
    state.showDefaultBanner = false;
}
} // namespace game_center

void AchievementWrapper::loadAchievementDescriptions()
{
    // Without the kit the load fails as it would on the kit's error, so the script hears of it.
    if (game_center::Kit().achievementDescription == nullptr)
    {
        game_center::DescriptionsFailed(nullptr);
        return;
    }
    GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(
        [](const std::vector<GKAchievementDescription>& descriptions, const GKError* error) {
            if (error != nullptr)
                game_center::DescriptionsFailed(error);
            else
                game_center::DescriptionsArrived(descriptions);
        });
}

void AchievementWrapper::loadAchievements()
{
    if (game_center::Kit().achievement == nullptr)
    {
        game_center::AchievementsArrived(nullptr, nullptr);
        return;
    }
    GKAchievement::loadAchievementsWithCompletionHandler(
        [](const std::vector<std::shared_ptr<GKAchievement>>& achievements, const GKError* error) {
            // A null list tells AchievementsArrived that the load failed, which an empty list from
            // a player without achievements does not.
            game_center::AchievementsArrived(error == nullptr ? &achievements : nullptr, error);
        });
}

// With a cache the report goes out now and is tried again after the load; without one it waits,
// because the cache is what tells whether the percent is a raise.
void AchievementWrapper::reportProgress(double percent, const std::string& identifier)
{
    if (game_center::Kit().achievement == nullptr)
    {
        QueueGameCenterCallback("ProgressCallbackWrapper", 0);
        return;
    }
    game_center::AchievementState& state = game_center::Achievements();
    // Copied into the handler, so that a failed load knows whether the script has already been
    // given its answer.
    bool reportedAtOnce = false;
    {
        // Only the test is done under the lock; reportProgressWithCache takes the same mutex, so
        // the lock has to be released first.
        std::lock_guard<std::mutex> lock(state.mutex);
        reportedAtOnce = state.cache != nullptr;
    }
    if (reportedAtOnce)
        reportProgressWithCache(percent, identifier);
    GKAchievement::loadAchievementsWithCompletionHandler(
        [percent, identifier, reportedAtOnce](const std::vector<std::shared_ptr<GKAchievement>>& achievements,
                                              const GKError* error) {
            // Without the report made at once nothing else would answer the script.
            if (error != nullptr)
            {
                if (!reportedAtOnce)
                    QueueGameCenterCallback("ProgressCallbackWrapper", 0);
                return;
            }
            {
                game_center::AchievementState& answered = game_center::Achievements();
                std::lock_guard<std::mutex> lock(answered.mutex);
                // Tested again under the lock, since another answer may have made the cache while
                // this load was under way. An existing cache is kept, because it may hold percents
                // raised after this list was asked for.
                if (answered.cache == nullptr)
                {
                    answered.cache = std::make_unique<game_center::AchievementCache>();
                    for (const std::shared_ptr<GKAchievement>& achievement : achievements)
                        (*answered.cache)[achievement->identifier] = achievement;
                }
            }
            // Outside the block above, so the mutex is free for the call. This is the first report
            // when there was no cache, and otherwise a repeat that compares with the percent now
            // cached.
            reportProgressWithCache(percent, identifier);
        });
}

// Compares the percent with the cached achievement, stores a raise and reports it, all under one
// lock, so two calls for the same identifier cannot both raise from the same old value.
void AchievementWrapper::reportProgressWithCache(double percent, const std::string& identifier)
{
    game_center::AchievementState& state = game_center::Achievements();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The cache may have been forgotten since the caller looked, so an empty one is made and the
    // identifier counts as new.
    if (state.cache == nullptr)
        state.cache = std::make_unique<game_center::AchievementCache>();
    const auto cached = state.cache->find(identifier);
    std::shared_ptr<GKAchievement> report;
    if (cached != state.cache->end())
    {
        // Only a raise below completion is reported; a NaN percent raises nothing.
        GKAchievement& achievement = *cached->second;
        // With 30 cached, a call with 50 stores 50 and reports it; a second call with 50 is no
        // raise and ends in the queued 0. Once 100 is cached, nothing more is reported for that
        // identifier.
        if (achievement.percentComplete < 100.0 && percent > achievement.percentComplete)
        {
            achievement.percentComplete = percent;
            report = cached->second;
        }
    }
    else if (!std::isnan(percent))
    {
        // An identifier not in the cache is reported with whatever percent was given, 0 included,
        // as there is no earlier value to compare with. It is stored as well, so the next call is
        // compared with it.
        report = std::make_shared<GKAchievement>(identifier);
        report->percentComplete = percent;
        // The banner setting is touched only from system version 5.0 on.
        if (game_center::SystemVersionAtLeast5())
            report->showsCompletionBanner = state.showDefaultBanner;
        (*state.cache)[identifier] = report;
    }
    // Reached without a report for a percent that is no raise, for a completed achievement and for
    // a NaN percent; the script gets the same 0 for each.
    if (report == nullptr)
    {
        QueueGameCenterCallback("ProgressCallbackWrapper", 0);
        return;
    }
    // Under the cache's lock: the report takes the achievement as it is now.
    report->reportAchievementWithCompletionHandler(&game_center::QueueProgress);
}

// Answers through one queued callback: 1 when the kit reports no error, 0 on an error or without
// the kit.
void AchievementWrapper::resetAchievements()
{
    if (game_center::Kit().achievement == nullptr)
    {
        QueueGameCenterCallback("TriggerResetAchievementCallback", 0);
        return;
    }
    // The cache is left as it is.
    GKAchievement::resetAchievementsWithCompletionHandler(
        [](const GKError* error) { QueueGameCenterCallback("TriggerResetAchievementCallback", error == nullptr ? 1 : 0); });
}

void GameCenterLoadAchievementDescriptions()
{
    AchievementWrapper::loadAchievementDescriptions();
}

void GameCenterLoadAchievements()
{
    AchievementWrapper::loadAchievements();
}

void GameCenterReportProgress(const std::string& identifier, double percent)
{
    // The arguments change places here: this function takes the identifier first, the wrapper the
    // percent.
    AchievementWrapper::reportProgress(percent, identifier);
}

void GameCenterResetAllAchievements()
{
    AchievementWrapper::resetAchievements();
}

// Takes effect for achievements first reported after this call; a report already made is not
// changed.
void GameCenterShowDefaultAchievementBanner(bool show)
{
    game_center::AchievementState& state = game_center::Achievements();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.showDefaultBanner = show;
}

bool GameCenterIsDefaultAchievementBannerShown()
{
    game_center::AchievementState& state = game_center::Achievements();
    // Locked for a plain read too, because the flag may be written on another thread at the same
    // time.
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.showDefaultBanner;
}
