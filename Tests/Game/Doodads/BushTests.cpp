// The bush: the hero's first cut drops the zone's bush loot once and plays the dying clip; the bush
// goes in the first frame after that clip's length of engine time, also while the game is paused.
#include "Game/Characters/HitBox.h"
#include "Game/Doodads/Bush.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Loot/VaderFactory.h"
#include "Game/Loot/VaderLootValues.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/World/LootManager.h"
#include "Game/World/LootTableDatabase.h"
#include "Tests/Game/Characters/HeroFixture.h"

namespace bush_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;

// Answers each clip with a length of 0.75 s and keeps the last clip asked for, so the test knows
// both how long the dying clip lasts and which clip the bush chose.
class BushArt : public CvAnim
{
    SCRIPT_CLASS(BushArt, CvAnim, kGameAssemblyName, "BushTests", "BushArt")
public:
    void Play(ScriptString* clip) override { lastClip = clip; }
    float GetLength(ScriptString*) override { return 0.75f; }

    ScriptString* lastClip = nullptr;

protected:
    Anim* get_anim() override { return nullptr; }
};

// Each test builds its own loot manager. The static instance and tables are saved, set to null for
// the test and put back before the base class tears down.
class BushTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        m_SavedManager = LootManager::m_instance;
        m_SavedTables = LootManager::m_lootTables;
        LootManager::m_instance = nullptr;
        LootManager::m_lootTables = nullptr;
    }
    void TearDown() override
    {
        LootManager::m_instance = m_SavedManager;
        LootManager::m_lootTables = m_SavedTables;
        HeroTest::TearDown();
    }

private:
    LootManager* m_SavedManager = nullptr;
    LootTableDatabase* m_SavedTables = nullptr;
};

TEST_F(BushTest, TheFirstCutDropsTheBushLootOnceAndTheBushGoesAfterItsDyingClip)
{
    StartClock();
    Tobbin* hero = MakeHero();
    GameObject* lootObject = Object("LootManager");
    auto* coins = lootObject->AddComponent<VaderFactory>();
    // The factory gets no prefabs, so the test reads the drop from the manager's debug fields
    // instead of counting coin objects.
    coins->m_vaderLootPrefabs = ScriptNewArray<VaderLootValues*>(0);
    coins->Awake();
    auto* loot = lootObject->AddComponent<LootManager>();
    // The table has a single entry, so the raffle can pick nothing but the two coins.
    loot->m_lootJson = Text(R"({"BushChestLoot": [{"id": "coin", "quantity": 2, "raffleTickets": 1}]})");
    loot->Init();
    GameObject* object = Object("Bush");
    object->get_transform()->set_position(RevazErevav::Vector3(1.0f, 2.0f, 0.0f));
    GameObject* boxObject = Object("HitBox");
    boxObject->get_transform()->SetParent(object->get_transform(), false);
    boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
    auto* bush = object->AddComponent<Bush>();
    bush->m_hitBox = boxObject->AddComponent<HitBox>();
    bush->m_bushAnimPrefab = Object("BushArt")->AddComponent<BushArt>();
    bush->m_animParent = object->get_transform();
    bush->OnInit(nullptr);
    auto* art = dynamic_cast<BushArt*>(bush->m_bushAnim);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(Framework::Utf8(art->lastClip), "idle");
    EXPECT_EQ(Framework::Utf8(bush->get_lootTableId()), "BushChestLoot") << "no universe: no zone";

    bush->m_hitBox->DispatchGotHit(hero, 1.0f);
    EXPECT_EQ(loot->m_debugPrevQuantity, 2);
    EXPECT_EQ(loot->m_debugPrevWorldPosition, RevazErevav::Vector2(1.0f, 2.0f));
    EXPECT_EQ(Framework::Utf8(art->lastClip), "die");
    // No drop has a quantity of -1, so a second drop would show by overwriting it with 2.
    loot->m_debugPrevQuantity = -1;
    bush->m_hitBox->DispatchGotHit(hero, 1.0f);
    EXPECT_EQ(loot->m_debugPrevQuantity, -1) << "a bush reacts to its first cut only";

    // The pause starts before any frame has run, so the whole wait passes while paused; a wait on
    // game time would never end here.
    Pause(true);
    // The 0.75 s run out between the 22nd and the 23rd frame, which fits frames of a thirtieth of
    // a second: 22 make 0.733 s, 23 make 0.767 s.
    RunFrames(22);
    EXPECT_TRUE(Framework::IsAlive(bush));
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(bush));
    Pause(false);
}
}

SCRIPT_MEMBERS(bush_tests::BushArt)
{
}
