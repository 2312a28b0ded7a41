// Reporting achievements to the game service. CGameCenterRequirements (a scene component) signs
// the player in through the plug-in and reports every achievement the manager completes at 100
// percent; SpeckAchievementService (a plain service, registered by its own registration
// component) watches the coins and reports the coin achievements through the engine's social
// platform once the player is signed in. Neither logs who the player or a friend is.
#pragma once

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/GameCenterEvents.h"

namespace Corvane::Speck
{
class CAchievementStatus;

class CGameCenterRequirements : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CGameCenterRequirements, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "CGameCenterRequirements")
public:
    void Awake();
    void Start();
    void OnDestroy();
    void InitializeAchievementService();
    void AchievementEventListener(CAchievementStatus* pStatus);
    void HandleAchievementMetadataLoaded(GameCenterAchievementMetadataList* achievementMetadata);
    void HandlePlayerAuthenticated();
    void HandlePlayerDataLoaded(GameCenterPlayerList* friends);
    void loadFriends();

    GameCenterEventListener* m_listener = nullptr;
    ScriptObject* _leaderboards = nullptr;
    GameCenterAchievementMetadataList* _achievementMetadata = nullptr;
    GameCenterPlayerList* _friends = nullptr;
    bool _hasFriends = false;
    bool _hasLeaderboardData = false;
    bool _hasAchievementData = false;
};

class SpeckAchievementService : public ScriptObject, public virtual AutoInitService
{
    SCRIPT_CLASS(SpeckAchievementService, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SpeckAchievementService")
public:
    static constexpr const char* kCoins1000 = "corvanegames.speck.coins_1000";
    static constexpr const char* kCoins2000 = "corvanegames.speck.coins_2000";
    static constexpr const char* kCoins5000 = "corvanegames.speck.coins_5000";

    // Made on first use.
    static SpeckAchievementService* get_instance();
    bool get_isLoggedIn() const { return m_isLoggedIn; }
    void set_isLoggedIn(bool value) { m_isLoggedIn = value; }

    void InitService(ServiceLocator* serviceLocator) override;
    void Authenticate();
    void ConfirmAuthenticated(bool success);
    void ShowAchievementsUI();
    void ConfirmShowAchievementsAuthenticated(bool success);
    void ConfirmFriendsLoaded(bool success);
    void AchievementSubmissionResult(bool success);
    // Every coin threshold the change crosses upward, lowest first.
    void OnCurrencyChange(ScriptObject* e);

    static inline SpeckAchievementService* m_instance = nullptr;
    bool m_isLoggedIn = false;
};

// Registers SpeckAchievementService's instance, so the loader's initialisation subscribes it.
class SpeckAchievementServiceRegistration : public GenericMBServiceRegistrationOf<SpeckAchievementService>
{
    SCRIPT_CLASS(SpeckAchievementServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "SpeckAchievementServiceRegistration")
public:
    ScriptObject* GetService(const ScriptClass* serviceType, ServiceLocator* serviceLocator) override;
};
}
