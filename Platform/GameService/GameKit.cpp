/*
 * Plays the game service from a GameKitService object that a caller installs. A request does not
 * answer at once: Post queues it, and DeliverGameKitAnswers later runs it in two steps. The first
 * works on the service and the sign-in state under the kit's lock and returns a closure; the
 * second calls that closure, and with it the caller's handler, after the lock is released.
 * SetGameKitService swaps the service, drops the queue and signs the player out. Leaderboards
 * guard their results with a lock of their own.
 */
#include "Platform/GameService/GameKit.h"

#include <algorithm>
#include <deque>

namespace game_kit
{
// One answer: it reads the service under the kit's lock and gives back the handler's call with
// what it read, which runs after the lock is let go.
using Answer = std::function<std::function<void()>(GameKitService& service)>;

// A queued answer with the number of the service it was asked of; it runs only while that number
// is still the current one.
struct WaitingAnswer
{
    uint64_t generation = 0;
    Answer answer;
};

struct KitState
{
    // Guards everything below. It is not recursive, so an Answer, which runs with it held, reads
    // State() directly; calling isAuthenticated() or Post() from there would lock it a second
    // time.
    std::mutex mutex;
    std::shared_ptr<GameKitService> service;
    GameKitClasses classes;
    // One lookup per service, whether or not it found the kit; SetGameKitService clears it.
    bool lookupDone = false;
    // Answers asked of a service that was replaced since are dropped.
    uint64_t generation = 0;
    std::deque<WaitingAnswer> answers;
    bool authenticated = false;
    bool underage = false;
    std::string alias;
    std::string playerID;
};

// Kept to process exit: answers may still be asked for while statics are destroyed.
KitState& State()
{
    static KitState* state = new KitState;
    return *state;
}

// What the lookup finds when the kit is there: one address per class name.
char gClassTags[8];

bool Fails(const GameKitService& service, GameKitRequest request)
{
    return service.failing.count(request) != 0;
}

// Requests made without a kit go nowhere, as they would with its classes absent.
void Post(Answer answer)
{
    KitState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The handler is destroyed without being called, so the requester gets no error either.
    if (state.service == nullptr)
        return;
    state.answers.push_back({state.generation, std::move(answer)});
}

std::function<void()> FailWith(const GKErrorHandler& handler)
{
    return [handler] {
        // The error lives on this closure's stack: the handler may read it during the call but
        // must not keep the pointer.
        const GKError error{kGameKitFailureText};
        handler(&error);
    };
}

// The handler gets either an image or an error, never both; an image the service does not have
// counts as a failure.
std::function<void()> AnswerImage(const GKImageHandler& handler, const GKImagePtr& image, bool failed)
{
    if (failed || image == nullptr)
    {
        return [handler] {
            const GKError error{kGameKitFailureText};
            handler(nullptr, &error);
        };
    }
    return [handler, image] { handler(image, nullptr); };
}

GKImagePtr FindImage(const std::map<std::string, GKImagePtr>& images, const std::string& key)
{
    const auto found = images.find(key);
    return found != images.end() ? found->second : nullptr;
}

// The player is worked out when the answer runs, not when it is asked. A photo of the local player
// requested right behind a sign-in therefore uses the id which that sign-in, answered first, has
// just stored.
void LoadPhotoOf(std::function<std::string(KitState&, GameKitService&)> player, GKImageHandler handler)
{
    Post([player = std::move(player), handler = std::move(handler)](GameKitService& service) {
        const std::string playerID = player(State(), service);
        return AnswerImage(handler, FindImage(service.photos, playerID), Fails(service, GameKitRequest::kLoadPhoto));
    });
}
} // namespace game_kit

// The reference points into the kit's lasting state, so it stays valid after the lock is gone, but
// its contents are reset when the service is replaced. A lookup made before there is a service is
// remembered too, until SetGameKitService allows a new one.
const GameKitClasses& LoadGameKit()
{
    game_kit::KitState& state = game_kit::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.lookupDone)
    {
        // The bundle opens only when a service stands behind it; the flag records the try either way.
        state.lookupDone = true;
        if (state.service != nullptr)
        {
            char* tags = game_kit::gClassTags;
            // Only the addresses count: eight different non-null values, whose bytes are not read.
            state.classes = {tags, tags + 1, tags + 2, tags + 3, tags + 4, tags + 5, tags + 6, tags + 7};
        }
    }
    return state.classes;
}

bool IsGameKitLookupDone()
{
    game_kit::KitState& state = game_kit::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.lookupDone;
}

void GKPlayer::loadPhotoForSize(int, GKImageHandler handler) const
{
    // Copied so that the request does not depend on this player object still existing at delivery.
    // The size is ignored, as one image is stored per player.
    const std::string id = playerID;
    game_kit::LoadPhotoOf([id](game_kit::KitState&, GameKitService&) { return id; }, std::move(handler));
}

// Players come back in the order of the identifiers, and an id given twice is answered twice.
// Unknown ids are skipped: asking for a, x and b with x unknown gives a and b without an error,
// while asking for x alone gives an error.
void GKPlayer::loadPlayersForIdentifiers(
    std::vector<std::string> identifiers,
    std::function<void(const std::vector<GKPlayer>& players, const GKError* error)> handler)
{
    game_kit::Post([identifiers = std::move(identifiers), handler = std::move(handler)](GameKitService& service) {
        std::vector<GKPlayer> found;
        if (!game_kit::Fails(service, GameKitRequest::kLoadPlayers))
        {
            for (const std::string& id : identifiers)
            {
                auto known = std::find_if(service.players.begin(), service.players.end(),
                                          [&](const GKPlayer& player) { return player.playerID == id; });
                if (known == service.players.end())
                    continue;
                // The friend flag is worked out on a copy, so the service's own player record does
                // not change.
                GKPlayer player = *known;
                player.isFriend = std::find(service.friendIDs.begin(), service.friendIDs.end(), id) !=
                                  service.friendIDs.end();
                found.push_back(std::move(player));
            }
        }
        // Reached by a failing request, by an empty identifier list and by one with no known id
        // alike.
        if (found.empty())
        {
            // Both returns are wrapped in std::function because the two closures have different
            // types and the enclosing lambda must return a single one.
            return std::function<void()>([handler] {
                const GKError error{kGameKitFailureText};
                handler({}, &error);
            });
        }
        return std::function<void()>([handler, found] { handler(found, nullptr); });
    });
}

// The object carries no sign-in data; its getters read the kit's state, so it stays correct across
// a change of service. It is not destroyed at exit.
GKLocalPlayer& GKLocalPlayer::localPlayer()
{
    static GKLocalPlayer* player = new GKLocalPlayer;
    return *player;
}

bool GKLocalPlayer::isAuthenticated() const
{
    game_kit::KitState& state = game_kit::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.authenticated;
}

bool GKLocalPlayer::isUnderage() const
{
    game_kit::KitState& state = game_kit::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // A later sign-in that fails clears the authenticated flag but not this one, so both are
    // checked.
    return state.authenticated && state.underage;
}

std::string GKLocalPlayer::alias() const
{
    game_kit::KitState& state = game_kit::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Returned as a copy made under the lock; a reference would be read after the lock is
    // released.
    return state.alias;
}

std::string GKLocalPlayer::playerID() const
{
    game_kit::KitState& state = game_kit::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.playerID;
}

void GKLocalPlayer::authenticateWithCompletionHandler(GKErrorHandler handler)
{
    game_kit::Post([handler = std::move(handler)](GameKitService& service) {
        game_kit::KitState& state = game_kit::State();
        // Written when the answer is delivered, so isAuthenticated() keeps its old value between
        // the request and the delivery.
        state.authenticated = service.signInSucceeds && !game_kit::Fails(service, GameKitRequest::kAuthenticate);
        if (!state.authenticated)
            return game_kit::FailWith(handler);
        // Stored before the handler's call is returned, so the handler already finds the new alias
        // and id.
        state.alias = service.account.alias;
        state.playerID = service.account.playerID;
        state.underage = service.underage;
        return std::function<void()>([handler] { handler(nullptr); });
    });
}

void GKLocalPlayer::loadFriendsWithCompletionHandler(
    std::function<void(const std::vector<std::string>& identifiers, const GKError* error)> handler)
{
    game_kit::Post([handler = std::move(handler)](GameKitService& service) {
        // Sign-in is checked at delivery: a friends request queued behind a sign-in that succeeds
        // is answered with the list.
        if (!game_kit::State().authenticated || game_kit::Fails(service, GameKitRequest::kLoadFriends))
        {
            return std::function<void()>([handler] {
                const GKError error{kGameKitFailureText};
                handler({}, &error);
            });
        }
        // The list is copied into the closure because the handler runs without the lock, when the
        // service may already have changed.
        return std::function<void()>([handler, ids = service.friendIDs] { handler(ids, nullptr); });
    });
}

void GKLocalPlayer::loadPhotoForSize(int, GKImageHandler handler)
{
    game_kit::LoadPhotoOf([](game_kit::KitState& state, GameKitService&) { return state.playerID; },
                          std::move(handler));
}

void GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(
    std::function<void(const std::vector<GKAchievementDescription>& descriptions, const GKError* error)> handler)
{
    // Needs no signed-in player; the request fails only when the service is set to fail it.
    game_kit::Post([handler = std::move(handler)](GameKitService& service) {
        if (game_kit::Fails(service, GameKitRequest::kLoadAchievementDescriptions))
        {
            return std::function<void()>([handler] {
                const GKError error{kGameKitFailureText};
                handler({}, &error);
            });
        }
        return std::function<void()>([handler, descriptions = service.descriptions] { handler(descriptions, nullptr); });
    });
}

void GKAchievementDescription::loadImageWithCompletionHandler(GKImageHandler handler) const
{
    // The identifier is captured by value, so the description may be gone by the time the image is
    // delivered.
    game_kit::Post([id = identifier, handler = std::move(handler)](GameKitService& service) {
        return game_kit::AnswerImage(handler, game_kit::FindImage(service.descriptionImages, id),
                                     game_kit::Fails(service, GameKitRequest::kLoadAchievementImage));
    });
}

void GKAchievement::loadAchievementsWithCompletionHandler(
    std::function<void(const std::vector<std::shared_ptr<GKAchievement>>& achievements, const GKError* error)>
        handler)
{
    game_kit::Post([handler = std::move(handler)](GameKitService& service) {
        if (!game_kit::State().authenticated || game_kit::Fails(service, GameKitRequest::kLoadAchievements))
        {
            return std::function<void()>([handler] {
                const GKError error{kGameKitFailureText};
                handler({}, &error);
            });
        }
        std::vector<std::shared_ptr<GKAchievement>> achievements;
        // The caller gets copies to change freely; the service's list changes only through a
        // report or a reset.
        for (const GKAchievement& achievement : service.achievements)
            achievements.push_back(std::make_shared<GKAchievement>(achievement));
        return std::function<void()>([handler, achievements] { handler(achievements, nullptr); });
    });
}

void GKAchievement::resetAchievementsWithCompletionHandler(GKErrorHandler handler)
{
    game_kit::Post([handler = std::move(handler)](GameKitService& service) {
        // Checked before the list is cleared, so a failed reset leaves the achievements as they
        // were.
        if (game_kit::Fails(service, GameKitRequest::kResetAchievements))
            return game_kit::FailWith(handler);
        service.achievements.clear();
        return std::function<void()>([handler] { handler(nullptr); });
    });
}

// The achievement is copied at the call, so changes made to it before delivery are not reported.
// The service's percent never goes down: 40 followed by 30 keeps 40 and its date, and the second
// handler is still told of success.
void GKAchievement::reportAchievementWithCompletionHandler(GKErrorHandler handler) const
{
    game_kit::Post([report = *this, handler = std::move(handler)](GameKitService& service) {
        if (!game_kit::State().authenticated || game_kit::Fails(service, GameKitRequest::kReportAchievement))
            return game_kit::FailWith(handler);
        auto kept = std::find_if(service.achievements.begin(), service.achievements.end(),
                                 [&](const GKAchievement& achievement) { return achievement.identifier == report.identifier; });
        if (kept == service.achievements.end())
        {
            // A first report is stored whole, even at zero percent, and the date it carried is
            // replaced by the service's time.
            service.achievements.push_back(report);
            service.achievements.back().lastReportedDate = service.now;
        }
        else if (report.percentComplete > kept->percentComplete)
        {
            kept->percentComplete = report.percentComplete;
            kept->lastReportedDate = service.now;
        }
        return std::function<void()>([handler] { handler(nullptr); });
    });
}

void GKScore::reportScoreWithCompletionHandler(GKErrorHandler handler) const
{
    game_kit::Post([report = *this, handler = std::move(handler)](GameKitService& service) {
        if (!game_kit::State().authenticated || game_kit::Fails(service, GameKitRequest::kReportScore))
            return game_kit::FailWith(handler);
        // Player and date come from the kit, whatever the caller had put there. Every report is
        // added as a new entry; picking a player's best is left to the loading of scores.
        GKScore kept = report;
        kept.playerID = game_kit::State().playerID;
        kept.date = service.now;
        if (kept.formattedValue.empty())
            kept.formattedValue = std::to_string(kept.value);
        service.scores.push_back(std::move(kept));
        return std::function<void()>([handler] { handler(nullptr); });
    });
}

// These getters use the leaderboard's own lock, not the kit's, so they can be called while an
// answer is being worked out.
bool GKLeaderboard::isLoading() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Loading;
}

std::optional<GKScore> GKLeaderboard::localPlayerScore() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LocalPlayerScore;
}

uint32_t GKLeaderboard::maxRange() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_MaxRange;
}

std::string GKLeaderboard::title() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Title;
}

// Every time scope and player scope reads the whole table here: the service keeps no history.
void GKLeaderboard::loadScoresWithCompletionHandler(
    const std::shared_ptr<GKLeaderboard>& leaderboard,
    std::function<void(const std::vector<GKScore>& scores, const GKError* error)> handler)
{
    {
        // Released before Post takes the kit's lock. The answer takes the two in the order kit,
        // then leaderboard; holding this one across Post would reverse that and could deadlock.
        std::lock_guard<std::mutex> lock(leaderboard->m_Mutex);
        leaderboard->m_Loading = true;
    }
    // The captured pointer keeps the leaderboard alive until the answer has run. Its category,
    // player filter and range are read at that time, so changes made after the request still
    // count.
    game_kit::Post([leaderboard, handler = std::move(handler)](GameKitService& service) {
        if (game_kit::Fails(service, GameKitRequest::kLoadScores))
        {
            std::lock_guard<std::mutex> lock(leaderboard->m_Mutex);
            leaderboard->m_Loading = false;
            return std::function<void()>([handler] {
                const GKError error{kGameKitFailureText};
                handler({}, &error);
            });
        }
        // Each player's best score of the category, best first.
        std::vector<GKScore> table;
        // Scores of 50 for A, 70 for B and 90 for A leave two rows, A with 90 at rank 1 and B with
        // 70 at rank 2. An equal later score does not replace the earlier one. An empty player
        // filter lets everyone through.
        for (const GKScore& score : service.scores)
        {
            if (score.category != leaderboard->category)
                continue;
            const std::vector<std::string>& filter = leaderboard->playerIDs;
            if (!filter.empty() && std::find(filter.begin(), filter.end(), score.playerID) == filter.end())
                continue;
            auto entry = std::find_if(table.begin(), table.end(),
                                      [&](const GKScore& kept) { return kept.playerID == score.playerID; });
            if (entry == table.end())
                table.push_back(score);
            else if (score.value > entry->value)
                *entry = score;
        }
        // A stable sort keeps players with equal scores in the order they entered the table; they
        // still get different ranks.
        std::stable_sort(table.begin(), table.end(),
                         [](const GKScore& a, const GKScore& b) { return a.value > b.value; });
        for (size_t i = 0; i < table.size(); ++i)
            table[i].rank = static_cast<int64_t>(i + 1);

        std::vector<GKScore> page;
        // The range counts from 1, and a location of 0 is taken as 1. Location 3 with length 2
        // starts at index 2 and gives ranks 3 and 4; a start past the end gives an empty page, not
        // an error.
        const uint64_t first = leaderboard->range.location > 0 ? leaderboard->range.location - 1 : 0;
        // Comparing the distance from the start avoids adding location and length, a sum that
        // could overflow.
        for (uint64_t i = first; i < table.size() && i - first < leaderboard->range.length; ++i)
            page.push_back(table[i]);
        const std::string localID = game_kit::State().playerID;
        // Searched in the whole table, not the page, so the local score is found even when its
        // rank lies outside the range. A player filter that leaves the local player out also
        // leaves this empty.
        const auto local = std::find_if(table.begin(), table.end(),
                                        [&](const GKScore& score) { return score.playerID == localID; });
        const auto title = service.leaderboardTitles.find(leaderboard->category);
        {
            // The results and the end of loading are published under one lock, so whoever sees
            // loading finished also finds the new values. This comes before the handler runs.
            std::lock_guard<std::mutex> lock(leaderboard->m_Mutex);
            leaderboard->m_LocalPlayerScore =
                local != table.end() && !localID.empty() ? std::optional<GKScore>(*local) : std::nullopt;
            // Counts the players left after category and filter, not the rows of the page.
            leaderboard->m_MaxRange = static_cast<uint32_t>(table.size());
            leaderboard->m_Title = title != service.leaderboardTitles.end() ? title->second : std::string();
            leaderboard->m_Loading = false;
        }
        return std::function<void()>([handler, page] { handler(page, nullptr); });
    });
}

void GKAchievementViewController::finish()
{
    // Without a delegate, finishing has no effect.
    if (achievementDelegate != nullptr)
        achievementDelegate->achievementViewControllerDidFinish(*this);
}

void GKLeaderboardViewController::finish()
{
    if (leaderboardDelegate != nullptr)
        leaderboardDelegate->leaderboardViewControllerDidFinish(*this);
}

// Hands back the previous service, so a caller can put it in again later; the sign-in and the
// waiting answers of that time do not return with it.
std::shared_ptr<GameKitService> SetGameKitService(std::shared_ptr<GameKitService> service)
{
    game_kit::KitState& state = game_kit::State();
    std::shared_ptr<GameKitService> previous;
    // Let go of outside the lock: the dropped answers hold their callers' state.
    std::deque<game_kit::WaitingAnswer> dropped;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // Moved out rather than overwritten, so the old service is not destroyed while the lock is
        // held.
        previous = std::move(state.service);
        state.service = std::move(service);
        // With the flag below, makes the next LoadGameKit look again instead of handing out what
        // it found for the old service.
        state.classes = GameKitClasses{};
        state.lookupDone = false;
        ++state.generation;
        dropped.swap(state.answers);
        state.authenticated = false;
        state.underage = false;
        state.alias.clear();
        state.playerID.clear();
    }
    return previous;
}

// Runs until the queue is empty, including requests that handlers add meanwhile: a sign-in whose
// handler asks for friends gives 2 from a single call. A handler that asks again every time keeps
// the loop going.
int DeliverGameKitAnswers()
{
    game_kit::KitState& state = game_kit::State();
    int ran = 0;
    for (;;)
    {
        // Both let go of outside the lock: what the answer holds may be its caller's.
        game_kit::WaitingAnswer waiting;
        std::function<void()> call;
        {
            // Held while the answer reads and changes the service, and released before the handler
            // is called, so that handlers can make new requests or even replace the service.
            std::lock_guard<std::mutex> lock(state.mutex);
            if (state.answers.empty())
                break;
            waiting = std::move(state.answers.front());
            state.answers.pop_front();
            // A dropped answer is not counted, and its handler is not called.
            if (waiting.generation != state.generation || state.service == nullptr)
                continue;
            call = waiting.answer(*state.service);
        }
        if (call)
            call();
        ++ran;
    }
    return ran;
}

int GetWaitingGameKitAnswerCount()
{
    game_kit::KitState& state = game_kit::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // An answer is taken off the queue before its handler runs, so a handler asking here does not
    // count its own.
    return static_cast<int>(state.answers.size());
}
