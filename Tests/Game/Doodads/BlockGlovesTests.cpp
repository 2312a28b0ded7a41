// Blocks only the hero's projectiles break: his melee hit leaves one whole unless the inventory
// holds the heavy gloves, which break it all the same; a projectile he shot breaks it, and a hit
// by anyone else is ignored.
#include <vector>

#include "Game/Characters/HitBox.h"
#include "Game/Characters/Projectile.h"
#include "Game/Doodads/SmashBlock.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Game/Progress/ProgressFixture.h"

namespace block_gloves_tests
{
using namespace progress_tests;
using RevazErevav::GameObject;

class BlockGlovesTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        m_Physics->AwakeFromLoad(kAwakeDefault);
        MakeServices();
        MakeManager();
        RunFrame();
        m_Hero = MakeHero(3.0f, 3.0f);
    }

    // A projectile-only block of its own at x, from the pool and initialised.
    SmashBlock* MakeBlock(float x)
    {
        GameObject* object = Object("Smash");
        object->SetActive(false);
        object->AddComponent<RevazErevav::BoxCollider>();
        GameObject* boxObject = Object("HitBox");
        boxObject->get_transform()->SetParent(object->get_transform(), false);
        boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* prefab = object->AddComponent<SmashBlock>();
        prefab->m_hitBox = boxObject->AddComponent<HitBox>();
        prefab->m_smashOnlyOnTobbinProjectile = true;
        auto* block = ScriptCastTo<SmashBlock>(
            PrefabPool::Get(prefab, RevazErevav::Vector3(x, 10.0f, 0.0f), RevazErevav::Quaternion::get_identity()));
        static_cast<IDoodad*>(block)->OnInit(nullptr);
        RunFrame();
        return block;
    }

    Tobbin* m_Hero = nullptr;

private:
    ScopedManager<PhysicsManager> m_Physics{kPhysicsManagerSlot};
};

TEST_F(BlockGlovesTest, TheHeavyGlovesOrTheHerosProjectileBreakAProjectileOnlyBlock)
{
    SmashBlock* melee = MakeBlock(0.0f);
    melee->m_hitBox->DispatchGotHit(m_Hero, 1.0f);
    EXPECT_FALSE(melee->get_inPool()) << "melee alone leaves it whole";

    GameObject* shot = Object("Shot");
    shot->SetActive(false);
    auto* projectile = shot->AddComponent<Projectile>();
    SmashBlock* shotAt = MakeBlock(5.0f);
    shotAt->m_hitBox->DispatchGotHit(projectile, 1.0f);
    EXPECT_FALSE(shotAt->get_inPool()) << "a shot of no one is ignored";
    projectile->m_shooter = m_Hero;
    shotAt->m_hitBox->DispatchGotHit(projectile, 1.0f);
    EXPECT_TRUE(shotAt->get_inPool());

    m_Inventory->AddItem(T("HeavyGloves"));
    melee->m_hitBox->DispatchGotHit(m_Hero, 1.0f);
    EXPECT_TRUE(melee->get_inPool());
}
}
