// Projectiles on a room change: the level's manager (made by the gameplay manager from its prefab)
// sends the live pooled ones back to the pool and destroys scene-placed ones, leaves those that
// survive room changes and those already parked alone; the manager is reported when its prefab is
// missing.
#include <string>

#include "Game/Characters/Projectile.h"
#include "Game/Characters/ProjectileManager.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/World/SpeckRoom.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace projectile_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;

class ProjectileTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_SavedManager = ProjectileManager::m_instance;
    }
    void TearDown() override
    {
        LevelFramesTest::TearDown();
        ProjectileManager::m_instance = m_SavedManager;
    }

private:
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline ProjectileManager* m_SavedManager = nullptr;
};

TEST_F(ProjectileTest, ARoomChangeRemovesTheLiveProjectilesThatAskForItSilently)
{
    // A scene object stands in for the prefab asset; it goes once the copy is made, so only the
    // level's manager listens.
    GameObject* prefabObject = Object("ProjectileManagerPrefab");
    GameplayManager* manager = MakeManager();
    manager->m_projectileManagerPrefab = prefabObject->AddComponent<ProjectileManager>();
    Projectile* prefab = Object("Shot")->AddComponent<Projectile>();
    prefab->get_gameObject()->SetActive(false);
    RunFrame();
    RevazErevav::Object::DestroyImmediate(prefabObject);
    ProjectileManager* live = ProjectileManager::get_instance();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->get_transform()->get_parent(), manager->get_transform()) << "made under the manager";

    auto* pooled = static_cast<Projectile*>(PrefabPool::Get(prefab));
    auto* kept = static_cast<Projectile*>(PrefabPool::Get(prefab));
    kept->set_destroyOnRoomChange(false);
    auto* parked = static_cast<Projectile*>(PrefabPool::Get(prefab));
    PrefabPool::Return(parked);
    Projectile* placed = Object("Placed")->AddComponent<Projectile>();
    EXPECT_TRUE(placed->get_supportsPooling());
    EXPECT_TRUE(placed->get_destroyOnEnemyHit());

    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(static_cast<SpeckRoom*>(nullptr)));
    EXPECT_TRUE(pooled->get_inPool());
    EXPECT_FALSE(kept->get_inPool());
    EXPECT_TRUE(kept->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(parked->get_inPool());
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(placed)) << "not from the pool: destroyed";
}

TEST_F(ProjectileTest, WithoutItsPrefabTheLevelHasNoProjectileManagerAndSaysSo)
{
    ConsoleCapture console;
    MakeManager();
    RunFrame();
    EXPECT_NE(console.Text().find(" Missing ProjectileManagerPrefab."), std::string::npos) << console.Text();
    EXPECT_EQ(RevazErevav::Object::FindObjectOfType<ProjectileManager>(), nullptr);
}
}
