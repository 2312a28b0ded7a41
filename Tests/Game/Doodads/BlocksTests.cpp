// Breakable blocks: the hero's attack with or without the ability to break blocks, the chain to
// touching blocks of exactly the same class after the chain time, and a chain time that never
// completes.
#include <cmath>
#include <vector>

#include "Game/Characters/HitBox.h"
#include "Game/Characters/SlamDetector.h"
#include "Game/Doodads/DevoBlock.h"
#include "Game/Doodads/SmashBlock.h"
#include "Game/Doodads/StaticDoodad.h"
#include "Tests/Game/Characters/HeroFixture.h"

namespace blocks_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Each test starts a hero, builds a block prefab, takes copies of it from the pool and attacks
// them through their hit boxes or with a blast. A broken block goes back to the pool, so Broken
// reads get_inPool as the sign of breaking. The level data given to StartHero decides whether he
// can break blocks. Chains run on a timer, so the tests step frames and look again.
constexpr const char* kBreakerLevels = R"({"1": {"description": "breaker", "abilities": ["blockBreaker"], "health": 3}})";
// The same health as above but no abilities, so a different outcome comes down to the ability.
constexpr const char* kPlainLevels = R"({"1": {"description": "plain", "health": 3}})";

class BlocksTest : public hero_fixture::HeroTest
{
protected:
    void StartHero(const char* levels)
    {
        StartClock();
        m_Hero = MakeHero({}, levels);
        // Set by hand, so code that reaches the hero through the static instance finds this one.
        Tobbin::m_instance = m_Hero;
        RunFrame();
    }

    // A one-unit block of class T with its hit box on a child, as a prefab.
    template <class T>
    T* MakePrefab(const char* name)
    {
        GameObject* object = Object(name);
        // Inactive while it is put together, so nothing wakes before m_hitBox is set, and the
        // prefab never stands in the scene as a block that a chain or blast could reach.
        object->SetActive(false);
        object->AddComponent<RevazErevav::BoxCollider>();
        GameObject* boxObject = Object("HitBox");
        boxObject->get_transform()->SetParent(object->get_transform(), false);
        boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* block = object->AddComponent<T>();
        block->m_hitBox = boxObject->AddComponent<HitBox>();
        return block;
    }

    // Blocks of the prefab at the given x positions, from the pool and initialised.
    std::vector<SmashBlock*> Row(SmashBlock* prefab, std::initializer_list<float> xs, float y = 0.0f)
    {
        std::vector<SmashBlock*> blocks;
        for (float x : xs)
        {
            auto* block = ScriptCastTo<SmashBlock>(
                PrefabPool::Get(prefab, Vector3(x, y, 0.0f), RevazErevav::Quaternion::get_identity()));
            // Taking a block from the pool does not replace this call; the tests initialise each
            // copy themselves.
            static_cast<IDoodad*>(block)->OnInit(nullptr);
            blocks.push_back(block);
        }
        // One frame passes before any attack, so the new blocks have settled in their places.
        RunFrame();
        return blocks;
    }

    void Attack(SmashBlock* block) { block->m_hitBox->DispatchGotHit(m_Hero, 1.0f); }

    static std::vector<bool> Broken(const std::vector<SmashBlock*>& blocks)
    {
        std::vector<bool> broken;
        for (SmashBlock* block : blocks)
            broken.push_back(block->get_inPool());
        return broken;
    }

    Tobbin* m_Hero = nullptr;
};

TEST_F(BlocksTest, TheAttackedBlockBreaksAtOnceAndItsNeighboursAfterTheChainTime)
{
    StartHero(kBreakerLevels);
    for (bool infinite : {false, true})
    {
        SmashBlock* prefab = MakePrefab<SmashBlock>("Smash");
        prefab->m_infiniteChain = infinite;
        // A row of its own, apart from the whole block the first round leaves.
        std::vector<SmashBlock*> blocks = Row(prefab, {0.0f, 1.0f, 2.0f, 3.0f}, infinite ? 5.0f : 0.0f);
        // Block 1 breaks within the call. By the eighth frame its neighbours 0 and 2 follow; by
        // the sixteenth block 3 does too, but only in an infinite chain. Otherwise the chain ends
        // after one step.
        Attack(blocks[1]);
        EXPECT_EQ(Broken(blocks), (std::vector<bool>{false, true, false, false}));
        RunFrames(5);
        EXPECT_EQ(Broken(blocks), (std::vector<bool>{false, true, false, false})) << "before 0.2 s";
        RunFrames(3);
        EXPECT_EQ(Broken(blocks), (std::vector<bool>{true, true, true, false}));
        RunFrames(8);
        EXPECT_EQ(Broken(blocks), (std::vector<bool>{true, true, true, infinite})) << "infinite " << infinite;
    }
}

TEST_F(BlocksTest, SmashAndDevoBlocksNeverChainIntoEachOther)
{
    StartHero(kBreakerLevels);
    SmashBlock* smash = MakePrefab<SmashBlock>("Smash");
    // DevoBlock derives from SmashBlock, so a test by base class would let the two chain; only the
    // exact class keeps them apart. Both devo blocks touch the smash block at 0, one on each side.
    SmashBlock* devo = MakePrefab<DevoBlock>("Devo");
    std::vector<SmashBlock*> blocks = Row(smash, {0.0f});
    for (SmashBlock* block : Row(devo, {1.0f, -1.0f}))
        blocks.push_back(block);
    Attack(blocks[0]);
    RunFrames(10);
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{true, false, false}));
}

TEST_F(BlocksTest, WithoutTheAbilityTheHeroLeavesABlockWhole)
{
    StartHero(kPlainLevels);
    std::vector<SmashBlock*> blocks = Row(MakePrefab<SmashBlock>("Smash"), {0.0f});
    Attack(blocks[0]);
    // Longer than the chain time, so a delayed break would show as well as an immediate one.
    RunFrames(10);
    EXPECT_FALSE(blocks[0]->isSmooshing);
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{false}));

    // A chain reaching it from another block does break it.
    blocks[0]->StartSmash(nullptr, 0, 0.0f);
    // No frame runs before this check: StartSmash does not ask for the ability, and the block
    // breaks inside the call.
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{true}));
}

TEST_F(BlocksTest, ANegativeChainTimeNeverBreaksAndTheHerosSecondAttackKeepsTheTimer)
{
    StartHero(kBreakerLevels);
    SmashBlock* prefab = MakePrefab<SmashBlock>("Smash");
    // The timer starts from this value and counts up, so the block is marked as smooshing but
    // never reaches the point of breaking.
    prefab->m_chainTime = -1.0f;
    std::vector<SmashBlock*> blocks = Row(prefab, {0.0f});
    Attack(blocks[0]);
    RunFrames(30);
    EXPECT_TRUE(blocks[0]->isSmooshing);
    const float elapsed = blocks[0]->elapsedSmooshTime;
    EXPECT_GT(elapsed, -0.5f) << "counting from the negative chain time";
    Attack(blocks[0]);
    // Exact equality holds because no frame runs in between; a restarted timer would be back at
    // -1.
    EXPECT_EQ(blocks[0]->elapsedSmooshTime, elapsed);
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{false}));
}

// A stored chain time that is no number would leave every block unbreakable: it takes the default.
TEST_F(BlocksTest, AChainTimeThatIsNoNumberTakesTheDefault)
{
    StartHero(kBreakerLevels);
    SmashBlock* prefab = MakePrefab<SmashBlock>("Smash");
    prefab->m_chainTime = std::nanf("");
    std::vector<SmashBlock*> blocks = Row(prefab, {0.0f, 1.0f});
    // Read from the pooled copy, not the prefab. NaN never equals anything, so this fails if the
    // stored value is kept.
    EXPECT_EQ(blocks[0]->m_chainTime, SmashBlock::kDefaultChainTime);
    Attack(blocks[0]);
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{true, false}));
    RunFrames(8);
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{true, true}));
}

TEST_F(BlocksTest, ABlastBreaksTheDevoBlocksInItsSphereAndSmashBlocksOnlyWhenItSmashesThem)
{
    StartHero(kBreakerLevels);
    SmashBlock* smash = MakePrefab<SmashBlock>("Smash");
    SmashBlock* devo = MakePrefab<DevoBlock>("Devo");
    // Both kinds share a layer, so the blast has to tell them apart by class. The layer is set on
    // the prefabs before Row makes the copies.
    smash->get_gameObject()->set_layer(16);
    devo->get_gameObject()->set_layer(16);
    std::vector<SmashBlock*> blocks = Row(smash, {0.0f});
    blocks.push_back(Row(devo, {1.5f})[0]);
    blocks.push_back(Row(devo, {6.0f})[0]);
    auto* blast = Object("Blast")->AddComponent<SlamDetector>();
    blast->get_transform()->set_position(Vector3(0.5f, 0.0f, 0.0f));
    // Centred at 0.5, the sphere spans x from -1 to 2. It takes in the smash block at 0 and the
    // devo block at 1.5; the one at 6 begins at 5.5, out of reach.
    blast->m_radius = 1.5f;
    RunFrame();

    blast->Attack(m_Hero);
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{false, true, false})) << "devo blocks only, within reach";
    // The same blast again: only the flag has changed, so it alone accounts for the smash block
    // breaking now.
    blast->m_destroySmashBlocks = true;
    blast->Attack(m_Hero);
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{true, true, false}));
}

TEST_F(BlocksTest, ABlastBreaksDevoBlocksForAnyAttackerButAHeroWithoutTheAbility)
{
    StartHero(kPlainLevels);
    SmashBlock* devo = MakePrefab<DevoBlock>("Devo");
    devo->get_gameObject()->set_layer(16);
    std::vector<SmashBlock*> blocks = Row(devo, {0.0f});
    auto* blast = Object("Blast")->AddComponent<SlamDetector>();
    blast->m_radius = 1.0f;
    RunFrame();
    // The devo block is within reach, so it stays whole only because this hero lacks the ability.
    blast->Attack(m_Hero);
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{false}));
    // An exploding enemy's blast.
    blast->Attack(Object("Goboom")->AddComponent<StaticDoodad>());
    // The attacker here is no hero, so the ability is not asked for and the same blast breaks the
    // block.
    EXPECT_EQ(Broken(blocks), (std::vector<bool>{true}));
}
}
