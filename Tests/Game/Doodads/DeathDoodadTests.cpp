// The death zone over real physics: the hero walking into it dies whatever his health, once; its
// effects are on only within three units of the game camera's view.
#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/DeathDoodad.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/World/TobbinCamera.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace death_doodad_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Each test runs with no hero instance and default tags, and the hero and the camera rig found
// beforehand are put back afterwards, so nothing a test installs in those statics reaches the next
// one.
class DeathDoodadTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The physics manager already exists by then, as a
        // member built with the fixture, and here it only has to be woken.
        level_frames::LevelFramesTest::SetUp();
        m_Physics->AwakeFromLoad(kAwakeDefault);
        TagManager::ResetDefaults();
        s_SavedHero = Tobbin::m_instance;
        s_SavedRig = TobbinCamera::get_instance();
        Tobbin::m_instance = nullptr;
    }
    void TearDown() override
    {
        level_frames::LevelFramesTest::TearDown();
        Tobbin::m_instance = s_SavedHero;
        TobbinCamera::set_instance(s_SavedRig);
        TagManager::ResetDefaults();
    }

    // A one-unit trigger at `at`, initialised as a placement does.
    static DeathDoodad* MakeZone(Vector3 at)
    {
        GameObject* object = Object("Pit");
        object->get_transform()->set_position(at);
        // The collider is on the object and marked as a trigger before OnInit runs, since the zone
        // works with the collider beside it. OnInit gets null because the zone needs no placement
        // parameters here.
        object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* zone = object->AddComponent<DeathDoodad>();
        zone->OnInit(nullptr);
        return zone;
    }

    ScopedManager<PhysicsManager> m_Physics{kPhysicsManagerSlot};

private:
    // Static data, which the collector scans.
    static inline Tobbin* s_SavedHero = nullptr;
    // The rig is saved but not cleared in SetUp. A test that needs one installs its own.
    static inline TobbinCamera* s_SavedRig = nullptr;
};

TEST_F(DeathDoodadTest, TheHeroWalkingInDiesAtFullHealthAndTheSpentZoneTurnsItsColliderOff)
{
    DeathDoodad* zone = MakeZone(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(zone->get_gameObject()->get_layer(), 12);
    GameObject* heroObject = Object("Tobbin");
    heroObject->AddComponent<RevazErevav::BoxCollider>();
    // Kinematic, so gravity leaves the hero where the test puts him and only set_position moves
    // him.
    heroObject->AddComponent<RevazErevav::Rigidbody>()->set_isKinematic(true);
    auto* hero = heroObject->AddComponent<Tobbin>();
    hero->m_healthController = heroObject->AddComponent<HealthController>();
    hero->m_healthController->Init(3.0f);
    // With one-unit boxes centred at x 0 and x 3 there is a gap of two units, so these frames show
    // that a hero at a distance is spared.
    RunFrames(3);
    EXPECT_FALSE(hero->get_isDying());

    heroObject->get_transform()->set_position(Vector3(3.0f, 0.0f, 0.0f));
    RunFrames(3);
    EXPECT_TRUE(hero->get_isDying());
    EXPECT_EQ(hero->m_healthController->get_currentHealth(), 0.0f) << "from full health";
    EXPECT_FALSE(zone->get_gameObject()->GetComponent<RevazErevav::Collider>()->get_enabled()) << "not repeatable";
}

TEST_F(DeathDoodadTest, ItsEffectsShowWithinThreeUnitsOfTheCamerasView)
{
    // The view runs from x -8 to 8 and y -4.5 to 4.5; the rig itself stays still.
    GameObject* eye = Object("Main Camera");
    eye->set_tag(Framework::Text("MainCamera"));
    auto* camera = eye->AddComponent<RevazErevav::Camera>();
    auto* rig = eye->AddComponent<TobbinCamera>();
    rig->set_enabled(false);
    rig->m_orthoGameplayCameras = ScriptNewArray<RevazErevav::Camera*>(1);
    (*rig->m_orthoGameplayCameras)[0] = camera;
    rig->m_halfWidth = 8.0f;
    rig->m_halfHeight = 4.5f;
    TobbinCamera::set_instance(rig);

    // A zone with no effects assigned must get through DoUpdate as well.
    DeathDoodad* bare = MakeZone(Vector3(0.0f, 0.0f, 0.0f));
    bare->DoUpdate();
    // Distance counts from the edge of the view, not from its centre: x 10 lies ten units from the
    // centre but 10 - 8 = 2 from the edge, so it shows. The `before` values cover both a change
    // and a state that is kept.
    const struct
    {
        Vector3 at;
        bool before;
        bool shown;
    } cases[] = {
        {Vector3(10.0f, 0.0f, 0.0f), false, true},   // 2 outside, off: switched on
        {Vector3(12.0f, 0.0f, 0.0f), true, false},   // 4 outside, on: switched off
        {Vector3(0.0f, 7.0f, 0.0f), true, true},     // 2.5 above: left on
        {Vector3(0.0f, -8.0f, 0.0f), false, false},  // 3.5 below: left off
    };
    for (const auto& c : cases)
    {
        DeathDoodad* zone = MakeZone(c.at);
        zone->effects = Object("Sparks");
        zone->effects->SetActive(c.before);
        // Called directly with no frame run, so the result comes from this one call.
        zone->DoUpdate();
        EXPECT_EQ(zone->effects->get_activeSelf(), c.shown) << c.at.x << ", " << c.at.y;
    }
}
}
