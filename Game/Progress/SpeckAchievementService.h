// A plain service, registered by its own registration component, that watches the coins and reports
// the coin achievements through the engine's social platform once the player is signed in.
#pragma once

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/ServiceLocator.h"

namespace Corvane::Speck
{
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
}
