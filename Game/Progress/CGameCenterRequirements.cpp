/*
 * Links the achievement manager to the game service for as long as the component lives. Start
 * subscribes to the manager and to two plug-in events, then asks for sign-in; the sign-in answer
 * in turn subscribes for the friends and requests them. Each status the manager announces is
 * turned into a whole percent and reported. The events arrive through small free functions that
 * cast the callback's target back to this component, and OnDestroy takes the same function and
 * target pairs out of the lists again, since those lists outlive the component.
 */
#include "Game/Progress/CGameCenterRequirements.h"

#include <cmath>
#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/CAchievement.h"
#include "Game/Progress/CAchievementMgr.h"
#include "Game/Progress/CAchievementStatus.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Game/Progress/GameCenterEventListener.h"
#include "Game/Progress/GameCenterManager.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
// The cast is unchecked, so this function may be paired only with a CGameCenterRequirements
// target, as the Make calls below do. The same holds for the three functions after it.
void OnAchievementCompleted(const CvCallback& callback, CAchievementStatus* status)
{
    static_cast<CGameCenterRequirements*>(callback.target)->AchievementEventListener(status);
}

void OnMetadataLoaded(const CvCallback& callback, GameCenterAchievementMetadataList* metadata)
{
    static_cast<CGameCenterRequirements*>(callback.target)->HandleAchievementMetadataLoaded(metadata);
}

void OnPlayerAuthenticated(const CvCallback& callback)
{
    static_cast<CGameCenterRequirements*>(callback.target)->HandlePlayerAuthenticated();
}

void OnPlayerDataLoaded(const CvCallback& callback, GameCenterPlayerList* friends)
{
    static_cast<CGameCenterRequirements*>(callback.target)->HandlePlayerDataLoaded(friends);
}
}

void CGameCenterRequirements::Awake()
{
    // Reuses a listener already on the object, so that the plug-in's answers are not raised twice
    // by a second one.
    m_listener = get_gameObject()->GetComponent<GameCenterEventListener>();
    if (m_listener == nullptr)
        m_listener = get_gameObject()->AddComponent<GameCenterEventListener>();
}

void CGameCenterRequirements::Start()
{
    InitializeAchievementService();
}

void CGameCenterRequirements::OnDestroy()
{
    // A component that goes stops hearing the manager and the plug-in.
    if (CAchievementMgr* manager = CAchievementMgr::get_instance())
        manager->Unsubscribe(CvCallback::Make(&OnAchievementCompleted, this));
    // Every sign-in listens for the friends again, so each list may hold this component more than once.
    const auto removeEvery = [](CvCallbackList& list, const CvCallback* callback) {
        // SameAs compares against a callback made anew from the same function and target, so the
        // pointers handed over on subscribing need not be kept.
        std::erase_if(list, [callback](const CvCallback* listener) { return listener->SameAs(callback); });
    };
    // The event lists are static: an entry left behind would later call into a component that is
    // gone.
    removeEvery(GameCenterManager::achievementMetadataLoadedEvent, CvCallback::Make(&OnMetadataLoaded, this));
    removeEvery(GameCenterManager::playerAuthenticatedEvent, CvCallback::Make(&OnPlayerAuthenticated, this));
    removeEvery(GameCenterManager::playerDataLoadedEvent, CvCallback::Make(&OnPlayerDataLoaded, this));
}

void CGameCenterRequirements::InitializeAchievementService()
{
    // The manager has to exist by now, which is why this runs from Start and not from Awake.
    Framework::Required(CAchievementMgr::get_instance())->Subscribe(CvCallback::Make(&OnAchievementCompleted, this));
    GameCenterManager::achievementMetadataLoadedEvent.push_back(CvCallback::Make(&OnMetadataLoaded, this));
    GameCenterManager::playerAuthenticatedEvent.push_back(CvCallback::Make(&OnPlayerAuthenticated, this));
    // Comes last so that an answer, even an immediate one, finds the callbacks above in place.
    GameCenterBinding::authenticateLocalPlayer();
}

// Called by the manager with the status it announces. A null status is logged as "null" and then
// dropped; a status without a definition is logged too, but has no id to report under.
void CGameCenterRequirements::AchievementEventListener(CAchievementStatus* pStatus)
{
    CAchievement* definition = pStatus != nullptr ? pStatus->m_Ref : nullptr;
    Framework::LogInfo(std::to_string(RevazErevav::Time::get_frameCount()) +
                       " CGameCenterRequirements was notified about some achievement status " +
                       (definition != nullptr ? Framework::Utf8(definition->m_AchievementId) : std::string("null")));
    if (pStatus == nullptr)
        return;
    const float value = pStatus->get_value();
    // Rounds down so that 100 is sent only for a finished achievement: 0.756 gives 75, 0.999 gives
    // 99, and 1.0 or 1.3 gives 100.
    const int32_t percent = value < 1.0f ? static_cast<int32_t>(std::floor(value * 100.0f)) : 100;
    Framework::LogInfo("sending percentComplete: " + std::to_string(percent));
    if (definition != nullptr)
        GameCenterBinding::reportAchievement(definition->m_AchievementId, static_cast<float>(percent));
}

void CGameCenterRequirements::HandleAchievementMetadataLoaded(GameCenterAchievementMetadataList* achievementMetadata)
{
    _achievementMetadata = achievementMetadata;
    // A null or empty answer leaves the flag false, so a true flag means there is at least one
    // description to read.
    _hasAchievementData = achievementMetadata != nullptr && achievementMetadata->Count() > 0;
}

// Runs on each sign-in the plug-in announces; the friends can only be asked for from here on, as
// they belong to the signed-in player.
void CGameCenterRequirements::HandlePlayerAuthenticated()
{
    GameCenterBinding::showCompletionBannerForAchievements();
    GameCenterBinding::loadProfilePhotoForLocalPlayer();
    loadFriends();
}

void CGameCenterRequirements::HandlePlayerDataLoaded(GameCenterPlayerList* friends)
{
    _friends = friends;
    // Worked out anew with each answer, so a later empty list turns the flag off again.
    _hasFriends = friends != nullptr && friends->Count() > 0;
}

void CGameCenterRequirements::loadFriends()
{
    // Subscribes before the request below, so that the answer cannot arrive unheard.
    GameCenterManager::playerDataLoadedEvent.push_back(CvCallback::Make(&OnPlayerDataLoaded, this));
    Framework::LogInfo("player is authenticated so we are loading friends");
    GameCenterBinding::retrieveFriends(true, true);
}
}

// The event handlers are not registered, since they are reached through native callbacks and not
// by name.
SCRIPT_MEMBERS(Corvane::Speck::CGameCenterRequirements)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_FIELD(m_listener).Private();
    SCRIPT_FIELD(_leaderboards).Private();
    SCRIPT_FIELD(_achievementMetadata).Private();
    SCRIPT_FIELD(_friends).Private();
    SCRIPT_FIELD(_hasFriends).Private();
    SCRIPT_FIELD(_hasLeaderboardData).Private();
    SCRIPT_FIELD(_hasAchievementData).Private();
}
