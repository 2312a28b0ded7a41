// The villager cheat over the progress services: every villager found in its level's saved
// record, a new record where the level had none, villagers of no known level skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/DeveloperTools/CheatScript.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/SavedLevelRecords.h"
#include "Tests/Game/Progress/ProgressFixture.h"

namespace unlock_villagers_tests
{
using namespace progress_tests;

// One test runs the cheat over the save data of the progress fixture, with a villager database
// built by hand. A villager's world and level lead to a level id, and the villager's own id is
// added to the record saved under it. The database has to be in m_Data before the cheat runs; the
// results are then read from the same SavedLevelRecords object.
class UnlockVillagersTest : public ProgressTest
{
protected:
    void TearDown() override
    {
        // Still null if the test stopped before making the database.
        if (m_Villagers != nullptr)
            RevazErevav::Object::DestroyImmediate(m_Villagers);
        ProgressTest::TearDown();
    }

    void AddVillager(const char* id, WorldType world, int32_t level)
    {
        auto* villager = ScriptNew<VillagerData>();
        villager->m_id = T(id);
        villager->m_world = world;
        villager->m_level = level;
        // Needs m_Villagers and its list to be set already.
        m_Villagers->m_villagerData->Add(villager);
    }

    static std::vector<std::string> Found(LevelRecord* record)
    {
        std::vector<std::string> ids;
        // A null record gives an empty list, so a missing record fails the comparison instead of
        // crashing the test.
        for (int32_t i = 0; record != nullptr && i < record->villagersFound->Count(); ++i)
            ids.push_back(Framework::Utf8((*record->villagersFound)[i]));
        return ids;
    }

    VillagerDatabase* m_Villagers = nullptr;
};

TEST_F(UnlockVillagersTest, EveryVillagerOfAKnownLevelIsFoundInItsRecord)
{
    MakeServices();
    m_Villagers = RevazErevav::ScriptableObject::CreateInstance<VillagerDatabase>();
    m_Villagers->m_villagerData = ScriptNew<VillagerDataList>();
    AddVillager("Hazel", WorldType::forest, 1);
    // The forest has no known level 9, so there is no record this villager could go into.
    AddVillager("Lost", WorldType::forest, 9);
    AddVillager("Moss", WorldType::forest, 1);
    AddVillager("Reed", WorldType::swamp, 1);
    m_Data->m_villagerDatabase = m_Villagers;
    SavedLevelRecords* records = m_Save->get_savedLevelRecords();
    // Marked completed beforehand, so a record that was replaced rather than added to would show
    // up as not completed.
    auto* existing = ScriptNew<LevelRecord>();
    existing->levelId = T("Forest 1-1");
    existing->isCompleted = true;
    records->SaveLevelRecord(T("Forest 1-1"), existing);

    Object("Cheats")->AddComponent<CheatScript>()->UnlockAllVillagers();
    LevelRecord* forest = records->GetLevelRecord(T("Forest 1-1"));
    EXPECT_EQ(Found(forest), (std::vector<std::string>{"Hazel", "Moss"}));
    EXPECT_TRUE(forest->isCompleted) << "the record it had";
    // Nothing was saved for this level, so the cheat had to create the record and fill in its
    // levelId.
    LevelRecord* swamp = records->GetLevelRecord(T("Swamp 2-1"));
    ASSERT_NE(swamp, nullptr);
    EXPECT_EQ(Framework::Utf8(swamp->levelId), "Swamp 2-1");
    EXPECT_EQ(Found(swamp), std::vector<std::string>{"Reed"});
    EXPECT_FALSE(records->VillagerHasBeenRescued(T("Lost")));
    EXPECT_FALSE(std::filesystem::exists(Slot(0))) << "no save file written";
}
}
