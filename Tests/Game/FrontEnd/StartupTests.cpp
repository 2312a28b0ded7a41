// The game's start-up: the start-up level's services come up by registration group after the
// stored delay and the controller asks for the title's index; a map opened first goes to the
// start-up level; the interface language ends as English whatever the table lists; the history
// service forgets on a death and stores nothing.
#include <algorithm>

#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/FrontEnd/Startup/RIRILocalizationInit.h"
#include "Game/FrontEnd/Startup/SpeckServiceLoader.h"
#include "Game/Progress/HistoryService.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/LoadedLevelState.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/SceneFileDescription.h"

namespace FrontEndTests
{
namespace
{
using namespace SceneFileDescription;
using SerializedTools::Json;

// Describes small levels as JSON, writes them as numbered level files and runs the player on them
// to watch the start-up, then tests the interface language and the history service without level
// files. AddObject turns a list of these records into a game object with its transform, components
// and script assets, and GameStartupLevel combines such objects into the start-up level. The level
// tests advance frame by frame and read the loaded level, the surviving objects and a shared
// report of service initialisations. The later fixtures share a base that sends preferences to a
// temporary folder.
struct Component
{
    // Names the component's layout and also its script class, so it must match a
    // ScriptComponentLayout declared in the same description.
    const char* layout;
    const char* nameSpace;
    // Values keyed by the field names that the layout declares; an empty object where the layout
    // has no fields.
    Json fields;
};

// One game object with a transform and script components at consecutive ids from `first`;
// the components' ids go to `ids`.
void AddObject(Json& objects, LocalIdentifierInFile first, const char* name, const std::vector<Component>& components,
               std::vector<LocalIdentifierInFile>* ids = nullptr)
{
    // Ids run on from first: the object, its transform, then a component and its script asset by
    // turns. With first = 100 and two components, the components are 102 and 104, their assets 103
    // and 105, and 106 is the next free id. Callers must leave gaps wide enough for this.
    Json entries = Json::array({ComponentEntry(4, first + 1)});
    for (size_t i = 0; i < components.size(); ++i)
        entries.push_back(ComponentEntry(114, first + 2 + 2 * static_cast<LocalIdentifierInFile>(i)));
    objects.push_back(GameObjectObject(first, name, entries));
    objects.push_back(TransformObject(first + 1, first, {}, 0));
    // Has to step exactly as the entries above were numbered, or the object would list ids that
    // belong to something else.
    LocalIdentifierInFile next = first + 2;
    for (const Component& component : components)
    {
        objects.push_back(BehaviourObject(next, component.layout, first, next + 1, component.fields));
        objects.push_back(ScriptAssetObject(next + 1, component.layout, component.nameSpace));
        // Ids are appended to what the vector already holds, so index 0 is the first component
        // only if the caller passes an empty one.
        if (ids != nullptr)
            ids->push_back(next);
        next += 2;
    }
}

// "Services" (locator, the game's loader listing A then B), "A" and "B" (a probe service each,
// registered in groups 2 and 1), "Startup" (the game's start-up, delay 0.2 s).
Json GameStartupLevel()
{
    const Json groupField = Json::array({{{"name", "m_group"}, {"type", "int"}}});
    Json description = DescriptionWithTypes(
        {GameObjectLayout(), TransformLayout(), ScriptAssetLayout(), ScriptComponentLayout("ServiceLocator"),
         ScriptComponentLayout("SpeckServiceLoader",
                               Json::array({{{"name", "m_serviceLocator"}, {"type", "PPtr<$ServiceLocator>"}},
                                            {{"name", "m_darevConfiguredServices"},
                                             {"type", "vector"},
                                             {"element", {{"type", "PPtr<$MBServiceRegistration>"}}}}})),
         ScriptComponentLayout("SpeckAppStartup", Json::array({{{"name", "m_delayStartSeconds"}, {"type", "float"}}})),
         ScriptComponentLayout("AlphaService"), ScriptComponentLayout("BetaService"),
         ScriptComponentLayout("AlphaRegistration", groupField), ScriptComponentLayout("BetaRegistration", groupField)});
    // A reference into the description, so objects added through it are part of what is returned.
    Json& objects = description["objects"];
    std::vector<LocalIdentifierInFile> a, b;
    // A and B come before the loader because it refers to their registrations by id. Here a
    // becomes {102, 104}, so a[1] is the registration and a[0] the service.
    AddObject(objects, 100, "A",
              {{"AlphaService", "FrameworkTests", Json::object()},
               {"AlphaRegistration", "FrameworkTests", {{"m_group", 2}}}},
              &a);
    AddObject(objects, 200, "B",
              {{"BetaService", "FrameworkTests", Json::object()},
               {"BetaRegistration", "FrameworkTests", {{"m_group", 1}}}},
              &b);
    // The loader lists A (group 2) before B (group 1), so an initialisation order of B then A can
    // come only from the groups and not from the list. Reference(0) matches no object here, as ids
    // start at 1, and the services are still expected to load.
    AddObject(objects, 1, "Services",
              {{"ServiceLocator", "", Json::object()},
               {"SpeckServiceLoader", "Corvane.Speck",
                {{"m_serviceLocator", Reference(0)},
                 {"m_darevConfiguredServices", Json::array({Reference(a[1]), Reference(b[1])})}}}});
    AddObject(objects, 20, "Startup", {{"SpeckAppStartup", "Corvane.Speck", {{"m_delayStartSeconds", 0.2f}}}});
    return description;
}

class GameStartup : public FrameworkTests::FrameworkLevelsTest
{
};
}

TEST_F(GameStartup, AfterItsDelayTheServicesComeUpByGroupAndTheTitleIndexIsAskedFor)
{
    WriteLevel(0, GameStartupLevel());
    // Takes the index that the start-up asks for once the services are up, so the load can
    // succeed.
    WriteLevel(1, FrameworkTests::PresenterLevel("Default"));
    PlayerLoadFirstLevel();
    // Frames at 0, 0.02 and 0.145 s: before the delay.
    RunFrames(3);
    EXPECT_FALSE(AppStartup::get_appStarted());
    EXPECT_TRUE(FrameworkTests::g_FrameworkReport.empty());
    EXPECT_NE(RevazErevav::GameObject::Find(Framework::Text("Startup")), nullptr);

    // The first frame past the 0.2 s delay: 0.145 is still short of it and 0.27 is beyond. The
    // services, the started flag and the removal of the start-up object are all expected within
    // this one frame.
    RunFrame();  // 0.27 s
    EXPECT_TRUE(AppStartup::get_appStarted());
    EXPECT_EQ(FrameworkTests::g_FrameworkReport, (std::vector<std::string>{"init B", "init A"}));
    // Looked up by the base type and then cast, which shows that the loader in use is the game's
    // own class.
    auto* loader = RevazErevav::Object::FindObjectOfType<ServiceLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_NE(dynamic_cast<Corvane::Speck::SpeckServiceLoader*>(loader), nullptr);
    EXPECT_TRUE(loader->get_servicesLoaded());
    EXPECT_EQ(RevazErevav::GameObject::Find(Framework::Text("Startup")), nullptr);

    // The load may need several frames, so the loop waits for it but gives up after 20 instead of
    // hanging.
    for (int frame = 0; frame < 20 && GetLoadedLevel() != 1; ++frame)
        RunFrame();
    // Arriving at the title must not initialise the services again, hence the count of one below.
    EXPECT_EQ(GetLoadedLevel(), 1);
    EXPECT_EQ(std::count(FrameworkTests::g_FrameworkReport.begin(), FrameworkTests::g_FrameworkReport.end(), "init A"),
              1);
}

TEST_F(GameStartup, TheMapOpenedBeforeTheApplicationStartedLoadsTheStartupLevel)
{
    WriteLevel(0, FrameworkTests::StartupOnlyLevel());
    Json map = DescriptionWithTypes(
        {GameObjectLayout(), TransformLayout(), ScriptAssetLayout(), ScriptComponentLayout("MapSceneView"),
         ScriptComponentLayout("MapScenePresenter", Json::array({{{"name", "m_forceLayerTo"}, {"type", "int"}}}))});
    AddObject(map["objects"], 1, "MapScene",
              {{"MapSceneView", "Corvane.Speck", Json::object()},
               {"MapScenePresenter", "Corvane.Speck", {{"m_forceLayerTo", 0}}}});
    WriteLevel(1, map);
    // Opens level 1 directly, so the start-up level has not run when the map's presenter wakes.
    ASSERT_TRUE(LoadLevel("", 1, false));
    RunFrames(2);
    // Still false after the redirect: the start-up level is loaded, but the application has not
    // started yet.
    EXPECT_FALSE(AppStartup::get_appStarted());
    EXPECT_EQ(GetLoadedLevel(), 0);
    EXPECT_EQ(RevazErevav::GameObject::Find(Framework::Text("MapScene")), nullptr);
}

namespace
{
// Gives each test an empty preference store of its own. The path is static because the folder
// function is a lambda without captures, and SetUp assigns it afresh.
class PreferencesFolder : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        s_Folder = m_Folder.Path();
        m_Previous = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Folder; });
    }
    void TearDown() override
    {
        ::PlayerPrefs::DeleteAll();
        // Follows DeleteAll, which must still see the temporary folder; the other way round it
        // would wipe the previous folder's preferences.
        SetPlayerPrefsFolderFunction(m_Previous);
        LevelFramesTest::TearDown();
    }

    static inline std::string s_Folder;
    TemporaryFolder m_Folder;
    PlayerPrefsFolderFunction m_Previous = nullptr;
};

class InterfaceLanguage : public PreferencesFolder
{
protected:
    void SetUp() override
    {
        PreferencesFolder::SetUp();
        // The tables are static, so they are cleared here against leftovers from earlier tests and
        // again in TearDown for the sake of later ones.
        ResetTables();
        m_Object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Localization"));
    }
    void TearDown() override
    {
        RevazErevav::Object::DestroyImmediate(m_Object);
        ResetTables();
        PreferencesFolder::TearDown();
    }
    static void ResetTables()
    {
        Localization::loadFunction = nullptr;
        Localization::localizationHasBeenSet = false;
        Localization::mLanguages = nullptr;
        Localization::mOldDictionary = nullptr;
        Localization::mDictionary = nullptr;
        Localization::mLanguageIndex = -1;
        Localization::mLanguage = nullptr;
    }
    // Copies the text byte by byte without a terminator, so the array's length is the text's
    // length.
    static ScriptArrayOf<uint8_t>* Bytes(const std::string& text)
    {
        auto* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(text.size()));
        for (size_t i = 0; i < text.size(); ++i)
            (*bytes)[static_cast<int32_t>(i)] = static_cast<uint8_t>(text[i]);
        return bytes;
    }

    RevazErevav::GameObject* m_Object = nullptr;
};
}

// The rows cover English listed beside another language, listed in lower case only, and not listed
// at all; the result is "English" in all three.
TEST_F(InterfaceLanguage, EveryListEndsWithEnglishSelected)
{
    const struct
    {
        const char* table;
        const char* before;
    } cases[] = {
        {"KEY,English,Deutsch\nStart,Start,Los\n", "Deutsch"},
        {"KEY,english\nStart,Go\n", "english"},
        {"KEY,Deutsch\nStart,Los\n", "Deutsch"},
    };
    for (const auto& row : cases)
    {
        // Without this, the languages of the previous row could still be there and decide the
        // result.
        ResetTables();
        ASSERT_TRUE(Localization::LoadCSV(Bytes(row.table)));
        Localization::localizationHasBeenSet = true;
        // No row starts from the exact name "English", so the final check cannot pass unless Start
        // changed the language.
        Localization::set_language(Framework::Text(row.before));
        auto* init = m_Object->AddComponent<Corvane::Speck::RIRILocalizationInit>();
        EXPECT_EQ(init->m_darevEditorDebugLanguage, 10);
        // Called by hand because the test runs no frames that would start the component.
        init->Start();
        EXPECT_EQ(Framework::Utf8(Localization::get_language()), "English") << row.table;
        // Removed at once so that the next row's component is the only one on the object.
        RevazErevav::Object::DestroyImmediate(init);
    }
}

namespace
{
class History : public PreferencesFolder
{
protected:
    void SetUp() override
    {
        PreferencesFolder::SetUp();
        m_Object = ScriptNew<RevazErevav::GameObject>(Framework::Text("History"));
        m_History = m_Object->AddComponent<Corvane::Speck::HistoryService>();
    }
    void TearDown() override
    {
        // Destruction has to be immediate: the next line checks that the service's entry has left
        // the event bus, with no frame in between.
        RevazErevav::Object::DestroyImmediate(m_Object);
        EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<TobbinDeathEvent>())) << "a removed service stops listening";
        PreferencesFolder::TearDown();
    }

    RevazErevav::GameObject* m_Object = nullptr;
    Corvane::Speck::HistoryService* m_History = nullptr;
};
}

TEST_F(History, ADeathEmptiesTheChestTimesAndAnEmptySaveDeletesThePreference)
{
    m_History->InitService(nullptr);
    // One entry goes in so that the count of 0 after the death shows it was removed; the time
    // stored with it does not matter.
    m_History->get_cachedTreasureChestTimes().Set(Framework::Text("chest"), System::DateTime::FromTicks(0, System::DateTimeKind::Local));
    // The event goes through the bus and not to the service directly, so this also shows that the
    // service was listening.
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>());
    EXPECT_EQ(m_History->get_cachedTreasureChestTimes().Count(), 0);

    const auto key = Framework::Text("ChestChestChestTimes");
    // An old value is planted first, since a key that never existed would also be missing after
    // Save. The cache is empty by now because of the death above, and that is the case in which
    // Save deletes the key.
    RevazErevav::PlayerPrefs::SetString(key, Framework::Text("old"));
    m_History->Save();
    EXPECT_FALSE(RevazErevav::PlayerPrefs::HasKey(key));
}
}
