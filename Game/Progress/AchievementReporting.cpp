/*
 * Reports achievements along two separate paths. CGameCenterRequirements listens to the
 * achievement manager and sends each status as a percentage through the Game Center plug-in, whose
 * metadata and friends answers it keeps. SpeckAchievementService is a single shared object that
 * watches coin changes on the event bus and reports crossed thresholds through the social platform
 * once logged in. Both work by callbacks: handlers are registered before the request that leads to
 * their answer, and login state decides what the service may show or send.
 */
#include "Game/Progress/AchievementReporting.h"

#include <cmath>
#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Progress/Achievements.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Game/Progress/SaveParts.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/SocialPlatforms/Social.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
// Callbacks carry a plain function and a target, so this and the three functions below turn the
// target back into the component and forward the call.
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

// The service's own handler of a social-platform answer.
System::Action<bool>* ServiceCallback(SpeckAchievementService* service, const char* method)
{
    // Finds the handler by name and a single bool parameter, so every name passed in must match a
    // method registered in the service's member table; renaming one means changing both places.
    const ScriptMethod* handler = ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<SpeckAchievementService>(),
                                                                             method, {ScriptClassOf<bool>()}, true);
    return ScriptDelegateCreate<System::Action<bool>>(service, handler);
}

// A coin total and the achievement reported when the total is first reached by a change.
struct CoinThreshold
{
    int32_t coins;
    const char* achievement;
};

constexpr CoinThreshold kCoinThresholds[] = {{1000, SpeckAchievementService::kCoins1000},
                                             {2000, SpeckAchievementService::kCoins2000},
                                             {5000, SpeckAchievementService::kCoins5000}};
}

// Reuses a listener already on the object, so a second one is not added beside it.
void CGameCenterRequirements::Awake()
{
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
    // Each callback is rebuilt from the same function and target it was registered with, so a
    // handler changed at registration must be changed here as well.
    RemoveLastSame(GameCenterManager::achievementMetadataLoadedEvent, CvCallback::Make(&OnMetadataLoaded, this));
    RemoveLastSame(GameCenterManager::playerAuthenticatedEvent, CvCallback::Make(&OnPlayerAuthenticated, this));
    RemoveLastSame(GameCenterManager::playerDataLoadedEvent, CvCallback::Make(&OnPlayerDataLoaded, this));
}

// Subscribes before authenticating, so that an answer arriving at once still finds its handlers.
void CGameCenterRequirements::InitializeAchievementService()
{
    Framework::Required(CAchievementMgr::get_instance())->Subscribe(CvCallback::Make(&OnAchievementCompleted, this));
    GameCenterManager::achievementMetadataLoadedEvent.push_back(CvCallback::Make(&OnMetadataLoaded, this));
    GameCenterManager::playerAuthenticatedEvent.push_back(CvCallback::Make(&OnPlayerAuthenticated, this));
    GameCenterBinding::authenticateLocalPlayer();
}

// Logs every notification, even a null status, but reports only when the status has a definition
// to take the id from.
void CGameCenterRequirements::AchievementEventListener(CAchievementStatus* pStatus)
{
    CAchievement* definition = pStatus != nullptr ? pStatus->m_Ref : nullptr;
    Framework::LogInfo(std::to_string(RevazErevav::Time::get_frameCount()) +
                       " CGameCenterRequirements was notified about some achievement status " +
                       (definition != nullptr ? Framework::Utf8(definition->m_AchievementId) : std::string("null")));
    if (pStatus == nullptr)
        return;
    const float value = pStatus->get_value();
    // Rounds down so that unfinished progress never reads as complete: 0.996 is sent as 99, and
    // 100 needs a value of at least 1.
    const int32_t percent = value < 1.0f ? static_cast<int32_t>(std::floor(value * 100.0f)) : 100;
    Framework::LogInfo("sending percentComplete: " + std::to_string(percent));
    if (definition != nullptr)
        GameCenterBinding::reportAchievement(definition->m_AchievementId, static_cast<float>(percent));
}

// Keeps the list as delivered; a null or empty one leaves the flag false.
void CGameCenterRequirements::HandleAchievementMetadataLoaded(GameCenterAchievementMetadataList* achievementMetadata)
{
    _achievementMetadata = achievementMetadata;
    _hasAchievementData = achievementMetadata != nullptr && achievementMetadata->Count() > 0;
}

// Friends are requested only from here, as the request needs an authenticated player.
void CGameCenterRequirements::HandlePlayerAuthenticated()
{
    GameCenterBinding::showCompletionBannerForAchievements();
    GameCenterBinding::loadProfilePhotoForLocalPlayer();
    loadFriends();
}

void CGameCenterRequirements::HandlePlayerDataLoaded(GameCenterPlayerList* friends)
{
    _friends = friends;
    _hasFriends = friends != nullptr && friends->Count() > 0;
}

void CGameCenterRequirements::loadFriends()
{
    // Registered before the request below so that its answer is heard.
    GameCenterManager::playerDataLoadedEvent.push_back(CvCallback::Make(&OnPlayerDataLoaded, this));
    Framework::LogInfo("player is authenticated so we are loading friends");
    GameCenterBinding::retrieveFriends(true, true);
}

// Created on first use and shared afterwards, so the login state and the bus listener belong to
// one object.
SpeckAchievementService* SpeckAchievementService::get_instance()
{
    if (m_instance == nullptr)
        m_instance = ScriptNew<SpeckAchievementService>();
    return m_instance;
}

// Only starts listening for inventory changes; logging in is left to Authenticate or
// ShowAchievementsUI.
void SpeckAchievementService::InitService(ServiceLocator*)
{
    EventBus::get_instance()->AddListener<InventoryEvent>(BusHandler<&SpeckAchievementService::OnCurrencyChange>(this));
}

void SpeckAchievementService::Authenticate()
{
    Framework::LogInfo("SpeckAchievementService::Authenticate() - authenticating");
    RevazErevav::Social::get_localUser()->Authenticate(ServiceCallback(this, "ConfirmAuthenticated"));
}

// Who the player is stays with the service: only the outcome is logged.
void SpeckAchievementService::ConfirmAuthenticated(bool success)
{
    // Stored before ShowAchievementsUI is called, which would otherwise start a second
    // authentication.
    m_isLoggedIn = success;
    if (!success)
    {
        Framework::LogInfo("Authentication failed");
        return;
    }
    Framework::LogInfo("Authentication successful");
    ShowAchievementsUI();
    RevazErevav::Social::get_localUser()->LoadFriends(ServiceCallback(this, "ConfirmFriendsLoaded"));
}

// Shows the list when logged in; otherwise authenticates first and is called again by the
// confirmation.
void SpeckAchievementService::ShowAchievementsUI()
{
    if (m_isLoggedIn)
    {
        Framework::LogInfo("SpeckAchievementService::ShowAchievementsUI");
        RevazErevav::Social::ShowAchievementsUI();
        return;
    }
    RevazErevav::Social::get_localUser()->Authenticate(ServiceCallback(this, "ConfirmShowAchievementsAuthenticated"));
}

void SpeckAchievementService::ConfirmShowAchievementsAuthenticated(bool success)
{
    if (!success)
    {
        Framework::LogInfo("Authentication failed");
        return;
    }
    Framework::LogInfo("Authentication successful");
    // Must be set before the call below, or that call would authenticate again and the two methods
    // would keep calling each other.
    m_isLoggedIn = true;
    ShowAchievementsUI();
}

// The friends' names stay with the service: only how many there are is logged.
void SpeckAchievementService::ConfirmFriendsLoaded(bool)
{
    Framework::LogInfo("SpeckAchievementService::ConfirmFriendsLoaded() - Friends loaded!");
    auto* friends = RevazErevav::Social::get_localUser()->get_friends();
    // The list is read from the local user, not from the answer's bool, and may be null or empty.
    if (friends != nullptr && friends->GetLength() > 0)
        Framework::LogInfo("SpeckAchievementService::ConfirmFriendsLoaded()," + std::to_string(friends->GetLength()) +
                           " Friends were found!");
}

void SpeckAchievementService::AchievementSubmissionResult(bool success)
{
    Framework::LogInfo(success ? "ReportProgress successful" : "ReportProgress failed");
}

// Ignores events that are not inventory changes, have no item id or concern anything but "coin".
void SpeckAchievementService::OnCurrencyChange(ScriptObject* e)
{
    auto* change = dynamic_cast<InventoryEvent*>(e);
    if (change == nullptr || change->get_itemId() == nullptr || Framework::Utf8(change->get_itemId()) != "coin")
        return;
    for (const CoinThreshold& threshold : kCoinThresholds)
    {
        // Passes only a threshold crossed upwards by this change. Going from 900 to 2100 reports
        // 1000 and 2000 but not 5000; going from 2100 to 2200 reports none.
        if (change->get_newQuantity() < threshold.coins || change->get_oldQuantity() >= threshold.coins)
            continue;
        Framework::LogInfo("SpeckAchievementService:: OnCurrencyChange; " + std::to_string(threshold.coins) +
                           " coins collected");
        Framework::LogInfo(std::string("SpeckAchievementService:: OnCurrencyChange; achievmentID: ") +
                           threshold.achievement);
        // A crossing is logged either way, but sent only while logged in; 100.0 marks the
        // achievement complete.
        if (m_isLoggedIn)
            RevazErevav::Social::ReportProgress(Framework::Text(threshold.achievement), 100.0,
                                                ServiceCallback(this, "AchievementSubmissionResult"));
    }
}

// Offers the shared service for its own class or any type it is an instance of, and null for
// others, creating it on the first request.
ScriptObject* SpeckAchievementServiceRegistration::GetService(const ScriptClass* serviceType, ServiceLocator*)
{
    SpeckAchievementService* service = SpeckAchievementService::get_instance();
    return ScriptRuntime::ObjectIsInstanceOf(service, serviceType) ? service : nullptr;
}
}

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

// The Confirm methods and AchievementSubmissionResult must stay listed, because ServiceCallback
// looks them up by name.
SCRIPT_MEMBERS(Corvane::Speck::SpeckAchievementService)
{
    SCRIPT_METHOD(InitService);
    SCRIPT_METHOD(Authenticate);
    SCRIPT_METHOD(ConfirmAuthenticated);
    SCRIPT_METHOD(ShowAchievementsUI);
    SCRIPT_METHOD(ConfirmShowAchievementsAuthenticated);
    SCRIPT_METHOD(ConfirmFriendsLoaded);
    SCRIPT_METHOD(AchievementSubmissionResult);
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_FIELD(m_isLoggedIn).Private();
}

SCRIPT_MEMBERS(Corvane::Speck::SpeckAchievementServiceRegistration) {}
