// The progress services as the start-up scene holds them, made by the test: a locator with the
// save service, the item database (three small tables), the game data service (a handful of levels
// and villagers) and the inventory, over a temporary persistent folder. Everything the test made
// goes with it: objects, the folder function, the folder and the level statistics' and hero's
// instances.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/ItemDatabaseRegistration.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/GameDataServiceRegistration.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/InventoryServiceRegistration.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelDatabase.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SaveServiceRegistration.h"
#include "Game/Progress/WorldType.h"
#include "Runtime/core/files/SpecialFolders.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/KeptScriptObject.h"
#include "Tests/Support/TestPaths.h"

namespace progress_tests
{
using namespace Corvane::Speck;

// A global because the folder function set in SetUp captures nothing and has to find the path on
// its own.
inline std::string g_Folder;

// Binary mode hands back the bytes as they are on disk. A file that cannot be opened gives an
// empty text and no error, so a check for content fails on the content.
inline std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    // The stream is a temporary that closes at the end of this statement, so the text is
    // completely on disk before the caller's next step, such as loading the slot.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline ScriptString* T(const char* text)
{
    return Framework::Text(text);
}

inline std::filesystem::path FixturePath(const char* name)
{
    return TestsSourceDirectory() / "Game" / "Progress" / "Fixtures" / name;
}

// A derived fixture calls this SetUp first and then MakeServices if its tests need the services;
// until then the service pointers are null.
class ProgressTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        // The static instances are set aside and emptied, so a test starts with no statistics and
        // no hero; TearDown puts them back.
        m_SavedStatistics = LevelStatistics::instance;
        LevelStatistics::instance = nullptr;
        m_SavedHero = Tobbin::m_instance;
        Tobbin::m_instance = nullptr;
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        g_Folder = (std::filesystem::temp_directory_path() /
                    ("progress-tests-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                       .string();
        // Clears what an interrupted run with the same name may have left, so that no old slot is
        // loaded.
        std::filesystem::remove_all(g_Folder);
        std::filesystem::create_directories(g_Folder);
        SetPlatformFolderFunctions([] { return g_Folder; }, nullptr);
    }

    void TearDown() override
    {
        // The base cleans up first, while the folder and the function that names it still stand.
        LevelFramesTest::TearDown();
        // The level database is a ScriptableObject and belongs to no game object, so it is
        // destroyed by hand. It is null in a test that did not call MakeServices.
        if (m_Levels != nullptr)
            RevazErevav::Object::DestroyImmediate(m_Levels);
        SetPlatformFolderFunctions(nullptr, nullptr);
        std::filesystem::remove_all(g_Folder);
        // Put back last: statistics that end during the clean-up clear the instance when it is
        // their own, and that must not happen after the old value is back.
        LevelStatistics::instance = m_SavedStatistics;
        Tobbin::m_instance = m_SavedHero;
    }

    // A hero with its health (no stats or forms): `health` of `maxHealth`.
    Tobbin* MakeHero(float maxHealth, float health)
    {
        RevazErevav::GameObject* object = Object("Tobbin");
        auto* hero = object->AddComponent<Tobbin>();
        hero->m_healthController = object->AddComponent<HealthController>();
        // Init comes before the current health, so that `health` is the value that stands in the
        // end.
        hero->m_healthController->Init(maxHealth);
        hero->m_healthController->set_currentHealth(health);
        return hero;
    }

    std::filesystem::path Slot(int index) const
    {
        // Builds the path without creating a file: Slot(0) is save0.txt in the temporary folder.
        return std::filesystem::path(g_Folder) / ("save" + std::to_string(index) + ".txt");
    }

    // The four services registered and initialised in their groups' order; the save service has
    // loaded slot 0 by then.
    void MakeServices()
    {
        RevazErevav::GameObject* services = Object("Services");
        m_Locator = services->AddComponent<ServiceLocator>();
        m_Items = Object("ItemDatabase")->AddComponent<ItemDatabase>();
        m_Items->m_consumableDatabase = Table(R"({"healthPotion":{"name":"healthPotionName","description":"healthPotionDescription","coinCost":25},
            "Sponge":{"name":"SpongeName","coinCost":40},"FirstHeartContainer":{"coinCost":100},
            "SecondHeartContainer":{"coinCost":200},"ThirdHeartContainer":{"coinCost":300},"gem":{"coinCost":1}})");
        // The id gem is in this table at a cost of 2 and among the consumables at a cost of 1, so
        // the cost tells which table gave the answer.
        m_Items->m_currencyDatabase = Table(R"({"coin":{"coinCost":0},"heartPiece":{"coinCost":0},"gem":{"coinCost":2}})");
        m_Items->m_permaUpgradeDatabase = Table(R"({"Midas":{"coinCost":500},"Bat":{"coinCost":50}})");
        m_Data = Object("GameData")->AddComponent<GameDataService>();
        m_Levels = RevazErevav::ScriptableObject::CreateInstance<LevelDatabase>();
        // The list has to exist before the first AddLevel, which appends to it.
        m_Levels->m_levelData = ScriptNew<LevelDataList>();
        AddLevel("Brambleton", WorldType::village, 0);
        AddLevel("Forest 1-1", WorldType::forest, 1);
        AddLevel("Forest 1-2", WorldType::forest, 2);
        AddLevel("Swamp 2-1", WorldType::swamp, 1);
        m_Data->m_levelDatabase = m_Levels;
        m_Save = Object("SaveService")->AddComponent<SaveService>();
        m_Inventory = Object("InventoryService")->AddComponent<InventoryService>();
        // All four are registered before the first InitService, so a service that looks up another
        // in the locator finds it there.
        Register<SaveServiceRegistration>(m_Save);
        Register<ItemDatabaseRegistration>(m_Items);
        Register<GameDataServiceRegistration>(m_Data);
        Register<InventoryServiceRegistration>(m_Inventory);
        m_Items->InitService(m_Locator);
        m_Save->InitService(m_Locator);
        m_Inventory->InitService(m_Locator);
    }

    LevelData* AddLevel(const char* title, WorldType world, int32_t number)
    {
        auto* level = ScriptNew<LevelData>();
        level->m_title = T(title);
        level->m_world = world;
        level->m_level = number;
        // Appended at the end, so the order of the calls is the order of the levels in the
        // database.
        m_Levels->m_levelData->Add(level);
        return level;
    }

    static ItemTable* Table(const char* json) { return ItemDatabase::ParseItemTable(json, "test"); }

    // Puts the registration R on the service's own game object and has it register there and then,
    // so m_Locator must already be set. The word `template` before AddComponent is required
    // because the type of the expression depends on S.
    template <class R, class S>
    void Register(S* service)
    {
        auto* registration = service->get_gameObject()->template AddComponent<R>();
        registration->RegisterService(m_Locator);
    }

    ServiceLocator* m_Locator = nullptr;
    SaveService* m_Save = nullptr;
    ItemDatabase* m_Items = nullptr;
    GameDataService* m_Data = nullptr;
    LevelDatabase* m_Levels = nullptr;
    InventoryService* m_Inventory = nullptr;

private:
    // Held from SetUp to TearDown, and private so that a derived fixture cannot change what is put
    // back.
    KeptScriptObject<LevelStatistics> m_SavedStatistics;
    KeptScriptObject<Tobbin> m_SavedHero;
};
}
