/*
 * Turns inventory changes of the coin item into achievement reports on the social platform.
 * InitService subscribes OnCurrencyChange to the event bus, while Authenticate and
 * ShowAchievementsUI start sign-ins whose answers arrive later through callbacks. Those answers
 * set m_isLoggedIn, the state shared by the whole flow: it decides whether the achievements screen
 * opens at once and whether a crossed threshold is sent or just logged. A successful Authenticate
 * goes on to show the achievements and load the friends.
 */
#include "Game/Progress/SpeckAchievementService.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/BusHandler.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/SocialPlatforms/Social.h"

namespace Corvane::Speck
{
namespace
{
// The service's own handler of a social-platform answer.
System::Action<bool>* ServiceCallback(SpeckAchievementService* service, const char* method)
{
    // The handler is found by its name and a single bool parameter, so the string has to match the
    // method exactly. The compiler does not check it: renaming a handler means changing the string
    // at the call and its SCRIPT_METHOD line too.
    const ScriptMethod* handler = ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<SpeckAchievementService>(),
                                                                             method, {ScriptClassOf<bool>()}, true);
    return ScriptDelegateCreate<System::Action<bool>>(service, handler);
}

struct CoinThreshold
{
    int32_t coins;
    const char* achievement;
};

// Kept in ascending order, because OnCurrencyChange walks the table from the front and reports in
// that order.
constexpr CoinThreshold kCoinThresholds[] = {{1000, SpeckAchievementService::kCoins1000},
                                             {2000, SpeckAchievementService::kCoins2000},
                                             {5000, SpeckAchievementService::kCoins5000}};
}

SpeckAchievementService* SpeckAchievementService::get_instance()
{
    if (m_instance == nullptr)
        m_instance = ScriptNew<SpeckAchievementService>();
    return m_instance;
}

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
    // Stored before the branch, so a failed answer also clears an earlier sign-in.
    // ShowAchievementsUI below reads the flag and would start a second sign-in if it were still
    // false.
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

// When signed out, this asks for a sign-in and returns without showing anything; the callback
// calls it again on success, and that second pass takes the signed-in branch.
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
    // Has to come before the call below, which would otherwise find the player signed out and
    // authenticate again, round and round.
    m_isLoggedIn = true;
    ShowAchievementsUI();
}

// The friends' names stay with the service: only how many there are is logged.
void SpeckAchievementService::ConfirmFriendsLoaded(bool)
{
    Framework::LogInfo("SpeckAchievementService::ConfirmFriendsLoaded() - Friends loaded!");
    // The outcome passed in is ignored; the friends list itself, which may be null or empty,
    // decides whether a count is logged.
    auto* friends = RevazErevav::Social::get_localUser()->get_friends();
    if (friends != nullptr && friends->GetLength() > 0)
        Framework::LogInfo("SpeckAchievementService::ConfirmFriendsLoaded()," + std::to_string(friends->GetLength()) +
                           " Friends were found!");
}

void SpeckAchievementService::AchievementSubmissionResult(bool success)
{
    Framework::LogInfo(success ? "ReportProgress successful" : "ReportProgress failed");
}

void SpeckAchievementService::OnCurrencyChange(ScriptObject* e)
{
    // Events of another type, without an item id or for another item are dropped here. The null
    // tests come first because the id is converted to text last.
    auto* change = dynamic_cast<InventoryEvent*>(e);
    if (change == nullptr || change->get_itemId() == nullptr || Framework::Utf8(change->get_itemId()) != "coin")
        return;
    // Every threshold one change crosses is reported, lowest first. Reporting only the lowest (900
    // to 5500 coins giving the 1000-coin achievement alone) would lose the others for good: no later
    // change crosses them again.
    for (const CoinThreshold& threshold : kCoinThresholds)
    {
        // A threshold counts as crossed when the old quantity is below it and the new one is at or
        // above it. Going from 900 to 2000 passes for 1000 and 2000 but not for 5000; going from
        // 1000 to 1500, or from 1200 down to 800, passes for none.
        if (change->get_newQuantity() < threshold.coins || change->get_oldQuantity() >= threshold.coins)
            continue;
        Framework::LogInfo("SpeckAchievementService:: OnCurrencyChange; " + std::to_string(threshold.coins) +
                           " coins collected");
        Framework::LogInfo(std::string("SpeckAchievementService:: OnCurrencyChange; achievmentID: ") +
                           threshold.achievement);
        if (m_isLoggedIn)
            RevazErevav::Social::ReportProgress(Framework::Text(threshold.achievement), 100.0,
                                                ServiceCallback(this, "AchievementSubmissionResult"));
    }
}
}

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
