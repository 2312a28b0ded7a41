// Reporting to the game service: the requirements component reports what the manager completes at
// 100 percent through the plug-in (which keeps it) and signs in once, here never answered; the
// plug-in's answers reach it through the listener component; the coin service logs and reports
// every coin threshold a change crosses and tells nothing of who the player is.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Progress/BusHandler.h"
#include "Game/Progress/CAchievement.h"
#include "Game/Progress/CAchievementMgr.h"
#include "Game/Progress/CGameCenterRequirements.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Game/Progress/GameCenterManager.h"
#include "Game/Progress/SpeckAchievementService.h"
#include "Game/Progress/SpeckAchievementServiceRegistration.h"
#include "Platform/GameService/GameCenterPlugin.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace achievement_reporting_tests
{
using namespace progress_tests;

// Counts matches that do not overlap. The part must not be empty, or the search would never move
// forward.
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Sets aside the static state of the achievement classes, namely two singletons, a flag and three
// callback lists, and gives each test a blank start. TearDown removes what the test made and then
// puts the saved state back.
class AchievementReportingTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        m_SavedManager = CAchievementMgr::m_Inst;
        // With no instance set, a manager or service left by other tests cannot answer here.
        CAchievementMgr::m_Inst = nullptr;
        m_SavedService = SpeckAchievementService::m_instance;
        SpeckAchievementService::m_instance = nullptr;
        m_SavedNoKit = GameCenterBinding::noKitReported;
        // The notice that there is no game kit is given once per run of this flag, so it must be
        // down for a test to see the line.
        GameCenterBinding::noKitReported = false;
        m_SavedAuthenticated = GameCenterManager::playerAuthenticatedEvent;
        m_SavedDataLoaded = GameCenterManager::playerDataLoadedEvent;
        m_SavedMetadata = GameCenterManager::achievementMetadataLoadedEvent;
        // The plug-in keeps the highest percent for an id, so a 100 from an earlier test would
        // hide whether this one reported.
        game_center_plugin::ForgetReports();
        MakeServices();
    }
    void TearDown() override
    {
        // The service may have been subscribed to the bus by its registration. It has to leave
        // before m_instance is replaced, as the handler is named by that very instance.
        if (SpeckAchievementService::m_instance != nullptr)
            EventBus::get_instance()->RemoveListener<InventoryEvent>(
                BusHandler<&SpeckAchievementService::OnCurrencyChange>(SpeckAchievementService::m_instance));
        ProgressTest::TearDown();
        // The definitions are scriptable objects that sit on no game object, so they are destroyed
        // one by one.
        for (CAchievement* achievement : m_Definitions)
            RevazErevav::Object::DestroyImmediate(achievement);
        m_Definitions.clear();
        game_center_plugin::ForgetReports();
        // The static state goes back last, so that the clean-up above still works on this test's
        // lists and instances.
        GameCenterManager::playerAuthenticatedEvent = m_SavedAuthenticated;
        GameCenterManager::playerDataLoadedEvent = m_SavedDataLoaded;
        GameCenterManager::achievementMetadataLoadedEvent = m_SavedMetadata;
        GameCenterBinding::noKitReported = m_SavedNoKit;
        SpeckAchievementService::m_instance = m_SavedService;
        CAchievementMgr::m_Inst = m_SavedManager;
    }

    // Makes a manager that knows a single achievement with the given id, and lists the definition
    // for TearDown.
    CAchievementMgr* MakeManager(const char* key)
    {
        auto* manager = Object(CAchievementMgr::kObjectName)->AddComponent<CAchievementMgr>();
        manager->m_Achievements = ScriptNew<AchievementList>();
        auto* achievement = RevazErevav::ScriptableObject::CreateInstance<CAchievement>();
        achievement->m_AchievementId = T(key);
        m_Definitions.push_back(achievement);
        manager->m_Achievements->Add(achievement);
        return manager;
    }

    CAchievementMgr* m_SavedManager = nullptr;
    SpeckAchievementService* m_SavedService = nullptr;
    bool m_SavedNoKit = false;
    CvCallbackList m_SavedAuthenticated;
    CvCallbackList m_SavedDataLoaded;
    CvCallbackList m_SavedMetadata;
    // Storage the collector scans, so the definitions stay alive while only the vector may refer
    // to them.
    std::vector<CAchievement*, traceable_allocator<CAchievement*>> m_Definitions;
};

TEST_F(AchievementReportingTest, ACompletedAchievementIsReportedAtAHundredPercentUnderItsId)
{
    // Capturing starts before the components exist, so the sign-in notice cannot slip by.
    ConsoleCapture console;
    CAchievementMgr* manager = MakeManager("ACH_HALFVILLAGERS_SAVED");
    RevazErevav::GameObject* object = Object("GameCenter");
    object->AddComponent<CGameCenterRequirements>();
    // A second component signs in as well, which is what shows that the notice comes once and not
    // once per component.
    Object("GameCenter2")->AddComponent<CGameCenterRequirements>();
    RunFrame();
    EXPECT_EQ(CountOf(console.Text(), "no game kit here, the local player is never signed in"), 1)
        << "two sign-ins, said once";
    ASSERT_NE(object->GetComponent<GameCenterEventListener>(), nullptr) << "added when missing";

    // Progress adds up: this half leaves the achievement open, and the same call below brings it
    // to 1.0 and completes it.
    manager->Award(T("ACH_HALFVILLAGERS_SAVED"), 0.5f);
    // A percent below zero is the plug-in's answer for an id that was never reported.
    EXPECT_LT(game_center_plugin::ReportedPercent("ACH_HALFVILLAGERS_SAVED"), 0.0f) << "progress alone is no report";
    manager->Award(T("ACH_HALFVILLAGERS_SAVED"), 0.5f);
    // No frame runs between the award and this read, so the number matches the one in the log
    // line.
    const std::string frame = std::to_string(RevazErevav::Time::get_frameCount());
    EXPECT_NE(console.Text().find(frame + " CGameCenterRequirements was notified about some achievement status "
                                          "ACH_HALFVILLAGERS_SAVED"),
              std::string::npos)
        << console.Text();
    // One report from each of the two components.
    EXPECT_EQ(CountOf(console.Text(), "sending percentComplete: 100"), 2);
    EXPECT_FLOAT_EQ(game_center_plugin::ReportedPercent("ACH_HALFVILLAGERS_SAVED"), 100.0f);

    // The plug-in keeps the highest percent; a component that went reports nothing more.
    GameCenterBinding::reportAchievement(T("ACH_HALFVILLAGERS_SAVED"), 40.0f);
    EXPECT_FLOAT_EQ(game_center_plugin::ReportedPercent("ACH_HALFVILLAGERS_SAVED"), 100.0f);
    // The component on it must let go of the manager when it is destroyed.
    RevazErevav::Object::DestroyImmediate(object);
    // Called directly with no achievement: the log line says null and nothing is thrown.
    Object("Null")->AddComponent<CGameCenterRequirements>()->AchievementEventListener(nullptr);
    EXPECT_NE(console.Text().find("about some achievement status null"), std::string::npos);
}

TEST_F(AchievementReportingTest, ThePlugInsAnswersReachTheRequirementsThroughItsListener)
{
    MakeManager("ACH_ITEM_PURCHASE");
    auto* requirements = Object("GameCenter")->AddComponent<CGameCenterRequirements>();
    // The component gets its listener by the end of this frame, and m_listener is used right after
    // it.
    RunFrame();
    // Starts after the sign-in attempt, so the text holds only what the answer below sets off.
    ConsoleCapture console;
    requirements->m_listener->playerAuthenticated();
    const std::string text = console.Text();
    const size_t banner = text.find("showCompletionBannerForAchievements");
    const size_t photo = text.find("loadProfilePhotoForLocalPlayer");
    const size_t loading = text.find("player is authenticated so we are loading friends");
    const size_t friends = text.find("retrieveFriends True True");
    // Checking the last line is enough. If one of the others is not found, its position is npos,
    // the largest value, and the order check below fails.
    ASSERT_NE(friends, std::string::npos) << text;
    EXPECT_TRUE(banner < photo && photo < loading && loading < friends) << text;

    auto* players = ScriptNew<GameCenterPlayerList>();
    // One player is enough to count as having friends; the metadata list below is left empty to
    // show the opposite case.
    players->Add(ScriptNew<GameCenterPlayer>());
    requirements->m_listener->playerDataLoaded(players);
    EXPECT_TRUE(requirements->_hasFriends);
    requirements->m_listener->achievementMetadataLoaded(ScriptNew<GameCenterAchievementMetadataList>());
    EXPECT_FALSE(requirements->_hasAchievementData) << "an empty list is no data";

    // Each sign-in loads the friends again and listens again; a component that goes stops
    // hearing every one of them.
    requirements->m_listener->playerAuthenticated();
    // By now the component has subscribed twice, so removing a single callback per list would
    // leave one behind, pointing at a destroyed object.
    RevazErevav::Object::DestroyImmediate(requirements->get_gameObject());
    // Looks through all three lists by target, so a leftover subscription is found whichever
    // method it calls.
    for (const CvCallbackList* list : {&GameCenterManager::playerDataLoadedEvent,
                                       &GameCenterManager::playerAuthenticatedEvent,
                                       &GameCenterManager::achievementMetadataLoadedEvent})
        for (const CvCallback* callback : *list)
            EXPECT_NE(callback->target, requirements);
}

TEST_F(AchievementReportingTest, EveryCoinThresholdAChangeCrossesIsLoggedLowestFirst)
{
    struct Case
    {
        const char* item;
        int32_t from;
        int32_t to;
        std::vector<const char*> reported;
    };
    // A threshold counts when the old count is below it and the new one reaches it: 999 to 1000
    // reports, 1000 to 1500 does not. A jump from 900 to 5500 passes all three, while a falling
    // count and any other item report nothing.
    const Case cases[] = {
        {"coin", 999, 1000, {"coins_1000"}},
        {"coin", 1000, 1500, {}},
        {"coin", 1999, 2000, {"coins_2000"}},
        {"coin", 4999, 5000, {"coins_5000"}},
        {"coin", 5000, 6000, {}},
        {"coin", 900, 5500, {"coins_1000", "coins_2000", "coins_5000"}},
        {"coin", 1200, 800, {}},
        {"gem", 999, 1000, {}},
    };
    SpeckAchievementService* service = SpeckAchievementService::get_instance();
    for (const Case& entry : cases)
    {
        // A new capture for each case, so lines from the case before are not counted again.
        ConsoleCapture console;
        service->OnCurrencyChange(ScriptNew<InventoryEvent>(T(entry.item), entry.from, entry.to, false));
        // The ids the lines name, in the order they were logged.
        std::vector<std::pair<size_t, std::string>> lines;
        // The ids are looked up in a fixed order, so each is stored with its position in the log
        // and the sort below restores the order in which they were written.
        for (const char* id : {"coins_1000", "coins_2000", "coins_5000"})
        {
            // The spelling is that of the log line and has to match it letter for letter.
            const size_t at = console.Text().find(std::string("achievmentID: corvanegames.speck.") + id);
            if (at != std::string::npos)
                lines.emplace_back(at, id);
        }
        // Pairs compare by their first member, here the position.
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> heard;
        for (const auto& line : lines)
            heard.push_back(line.second);
        // Turned into strings so that the comparison is of text and not of pointers.
        const std::vector<std::string> expected(entry.reported.begin(), entry.reported.end());
        EXPECT_EQ(heard, expected) << entry.item << " " << entry.from << " -> " << entry.to;
        EXPECT_EQ(console.Text().find("ReportProgress"), std::string::npos) << "signed out: logged, not reported";
    }

    // Signed in, the report goes to the social platform (which, with no service here, refuses it).
    service->set_isLoggedIn(true);
    ConsoleCapture console;
    // 995 to 1000 crosses the first threshold, now with the service signed in, so the report is
    // really sent and its refusal logged.
    service->OnCurrencyChange(ScriptNew<InventoryEvent>(T("coin"), 995, 1000, false));
    EXPECT_NE(console.Text().find("ReportProgress failed"), std::string::npos) << console.Text();
}

TEST_F(AchievementReportingTest, SigningInLogsOnlyTheOutcome)
{
    SpeckAchievementService* service = SpeckAchievementService::get_instance();
    ConsoleCapture console;
    // With no service here the attempt fails at once, so its outcome can be read without running a
    // frame.
    service->Authenticate();
    EXPECT_NE(console.Text().find("SpeckAchievementService::Authenticate() - authenticating"), std::string::npos);
    EXPECT_NE(console.Text().find("Authentication failed"), std::string::npos);
    EXPECT_FALSE(service->get_isLoggedIn());

    // Cleared before each step, so that a check cannot be met by a line from an earlier one.
    console.Clear();
    // While signed out this starts a sign-in and opens the screen only if that succeeds; here it
    // fails, so the line for the screen must be absent.
    service->ShowAchievementsUI();
    EXPECT_NE(console.Text().find("Authentication failed"), std::string::npos) << "signs in first";
    EXPECT_EQ(console.Text().find("SpeckAchievementService::ShowAchievementsUI"), std::string::npos);

    console.Clear();
    // Hands over the answer of a successful sign-in by hand, the only way to reach that branch
    // here. It marks the service as signed in and opens the screen once.
    service->ConfirmShowAchievementsAuthenticated(true);
    EXPECT_EQ(CountOf(console.Text(), "SpeckAchievementService::ShowAchievementsUI"), 1);
    EXPECT_TRUE(service->get_isLoggedIn());

    console.Clear();
    // The same kind of answer for a plain sign-in: the success is logged, and neither a name nor
    // an id goes with it.
    service->ConfirmAuthenticated(true);
    EXPECT_NE(console.Text().find("Authentication successful"), std::string::npos);
    EXPECT_EQ(console.Text().find("Username"), std::string::npos) << "who the player is stays with the service";
    EXPECT_EQ(console.Text().find("User ID"), std::string::npos);
}

TEST_F(AchievementReportingTest, TheRegistrationServesTheInstanceAndItsInitialisationSubscribesIt)
{
    auto* registration = Object("Registration")->AddComponent<SpeckAchievementServiceRegistration>();
    // Called through the base type, as a caller that knows only registrations would do.
    ServiceRegistration* asRegistration = registration;
    EXPECT_EQ(asRegistration->GetService(ScriptClassOf<SpeckAchievementService>(), m_Locator),
              SpeckAchievementService::get_instance());
    // Subscribes the service to the inventory's events; TearDown takes that subscription off the
    // bus again.
    asRegistration->InitService(m_Locator);
    ConsoleCapture console;
    // Goes the whole way: the inventory raises its change on the bus, and the subscribed service
    // logs the threshold. No method of the service is called directly.
    m_Inventory->AddItem(T("coin"), 1000, false);
    EXPECT_NE(console.Text().find("achievmentID: corvanegames.speck.coins_1000"), std::string::npos)
        << console.Text();
}
}
