// Projectiles in a physics scene: the sweep that catches a wall crossed between frames, the
// camera's margin, the room change, one callback however many deaths, a launch while paused,
// the facing, the redirect's side and the orbit's angular speed; a thrower without its prefab says
// so.
#include <cmath>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/LivingProjectile.h"
#include "Game/Characters/OrbitingProjectile.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/ProjectileGenerator.h"
#include "Game/Characters/ProjectileManager.h"
#include "Game/Characters/ShroomProjectile.h"
#include "Game/Doodads/StaticDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/World/TobbinCamera.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace projectile_flight_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// Counts the calls of all counters in the running test. It is a namespace variable because the
// callback is made from a plain function, which has no object of its own to count in.
int g_Callbacks = 0;

void NoteCallback(const CvCallback&)
{
    ++g_Callbacks;
}

class ProjectileFlightTest : public body_scenes::BodySceneTest
{
protected:
    // The camera is a static that outlives a single test, so it is cleared at both ends: one left
    // over would remove projectiles by a view that this test never set up.
    void SetUp() override
    {
        BodySceneTest::SetUp();
        g_Callbacks = 0;
        TobbinCamera::set_instance(nullptr);
        MakeManager();
        Step();
    }
    void TearDown() override
    {
        TobbinCamera::set_instance(nullptr);
        BodySceneTest::TearDown();
    }

    // A projectile at (x, y) with a free body and a small trigger detector below it.
    template <class P = Projectile>
    P* MakeProjectile(float x, float y, const char* name = "Shot")
    {
        GameObject* object = Object(name);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        auto* body = object->AddComponent<RevazErevav::Rigidbody>();
        // Without gravity the launch velocity alone moves the shot, which keeps the positions in
        // the tests predictable.
        body->set_useGravity(false);
        auto* projectile = object->AddComponent<P>();
        GameObject* detector = Object("Detector");
        detector->set_layer(TobbinLayers::_enemyAttackColliders);
        // With false the detector keeps its local position of zero and so lands on the projectile,
        // wherever that stands.
        detector->get_transform()->SetParent(object->get_transform(), false);
        auto* sphere = detector->AddComponent<RevazErevav::SphereCollider>();
        sphere->set_radius(0.05f);
        sphere->set_isTrigger(true);
        detector->AddComponent<AnimationHitDetector>();
        return projectile;
    }

    // The tests need little more of a shooter than its layer, from which a projectile takes its
    // side.
    StaticDoodad* Shooter(int32_t layer)
    {
        GameObject* object = Object("Shooter");
        object->set_layer(layer);
        return object->AddComponent<StaticDoodad>();
    }

    // The game camera's view: 16 x 9 around the origin.
    static void MakeCamera()
    {
        TagManager::ResetDefaults();
        GameObject* object = Object("GameCamera");
        // Camera::get_main, used below to remove this camera, finds it by the tag.
        object->set_tag(Framework::Text("MainCamera"));
        object->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
        auto* camera = object->AddComponent<RevazErevav::Camera>();
        auto* rig = object->AddComponent<TobbinCamera>();
        rig->m_orthoGameplayCameras = ScriptNewArray<RevazErevav::Camera*>(1);
        (*rig->m_orthoGameplayCameras)[0] = camera;
        // Half extents: 8 and 4.5 give the view of 16 x 9, and the distances in the camera test
        // are counted from these edges.
        rig->m_halfWidth = 8.0f;
        rig->m_halfHeight = 4.5f;
    }

    // Each call makes a new callback, but all of them raise the same number, so a test with two
    // counters sees only their sum.
    static CvCallback* Counter() { return CvCallback::Make(&NoteCallback); }
    static void Pause(bool paused) { EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, false)); }
};

TEST_F(ProjectileFlightTest, AFastProjectileDiesAtAThinWallItCrossesBetweenFrames)
{
    // The wall spans x = 0.85 to 0.95. At 30 units a second and 0.02 s a step the shot moves 0.6,
    // from 0.6 to 1.2, and its detector of radius 0.05 touches the wall at neither point. Only a
    // sweep along the path can find it.
    StaticBox("Wall", 0.9f, 0.0f, 0.1f, 4.0f);
    Projectile* shot = MakeProjectile(0.0f, 0.0f);
    // One unit higher it still meets the wall, which reaches from y = -2 to 2, so
    // m_destroyOnTerrain is the one difference that matters.
    Projectile* ghost = MakeProjectile(0.0f, 1.0f, "Ghost");
    ghost->m_destroyOnTerrain = false;
    shot->Init(Shooter(TobbinLayers::_enemyCharacterControllers), Vector2(30.0f, 0.0f), Counter());
    ghost->Init(Shooter(TobbinLayers::_enemyCharacterControllers), Vector2(30.0f, 0.0f));
    ConsoleCapture console;
    Step(3);
    EXPECT_FALSE(Framework::IsAlive(shot));
    EXPECT_EQ(g_Callbacks, 1);
    // A missing destroy effect is only reported; the shot still dies and calls back.
    EXPECT_NE(console.Text().find("} Destroy effect is not set for projectile Shot"), std::string::npos);
    ASSERT_TRUE(Framework::IsAlive(ghost)) << "without the terrain rule it passes";
    EXPECT_GT(ghost->get_transform()->get_position().x, 1.0f);
}

TEST_F(ProjectileFlightTest, BeyondTheCameraItLivesWithinTenUnitsAndDiesAtTen)
{
    MakeCamera();
    // x = 17.9 is 9.9 past the right edge at 8 and still allowed. The other stands at y = -14.5,
    // exactly 10 below the lower edge, so the limit itself already counts as outside.
    Projectile* near = MakeProjectile(8.0f + 9.9f, 0.0f, "Near");
    Projectile* far = MakeProjectile(0.0f, -4.5f - 10.0f, "Far");
    // Launched with no velocity, so that the distances stay exactly as placed.
    near->Init(Shooter(0), Vector2(0.0f, 0.0f));
    far->Init(Shooter(0), Vector2(0.0f, 0.0f), Counter());
    // The frame's own update, without rendering the test's camera.
    near->Update();
    far->Update();
    // A second update in the same frame meets a projectile that is already dying, and must not
    // call back again.
    far->Update();
    // Gone before the frame renders: the test scene has nothing to draw into.
    RevazErevav::Object::DestroyImmediate(RevazErevav::Camera::get_main()->get_gameObject());
    Step();
    EXPECT_TRUE(Framework::IsAlive(near));
    EXPECT_FALSE(Framework::IsAlive(far));
    EXPECT_EQ(g_Callbacks, 1);
}

TEST_F(ProjectileFlightTest, ARoomChangeRemovesProjectilesWithoutTheirCallback)
{
    Object("ProjectileManager")->AddComponent<ProjectileManager>();
    Projectile* shot = MakeProjectile(0.0f, 0.0f);
    Projectile* keeper = MakeProjectile(0.0f, 1.0f, "Keeper");
    keeper->set_destroyOnRoomChange(false);
    shot->Init(Shooter(0), Vector2(1.0f, 0.0f), Counter());
    keeper->Init(Shooter(0), Vector2(1.0f, 0.0f), Counter());
    // The event carries no room: the change alone removes the shots, whatever it leads to.
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(nullptr));
    Step();
    EXPECT_FALSE(Framework::IsAlive(shot));
    EXPECT_TRUE(Framework::IsAlive(keeper));
    // Both shots carry a counter, so 0 covers the removed one, whose callback is skipped, and the
    // keeper, which has not ended.
    EXPECT_EQ(g_Callbacks, 0);
}

TEST_F(ProjectileFlightTest, DeathsInOneFrameCallBackOnceAndAPiercingShotFliesOn)
{
    GameObject* wall = StaticBox("Wall", 5.0f, 0.0f, 1.0f, 1.0f)->get_gameObject();
    Projectile* shot = MakeProjectile(0.0f, 0.0f);
    shot->Init(Shooter(0), Vector2(1.0f, 0.0f), Counter());
    // Two causes of death follow without a step between them. The object still exists for the
    // second call, so the projectile itself has to remember that it has already called back.
    shot->OnProjectileHit(nullptr);
    shot->CheckForTerrainCollider(wall->GetComponent<RevazErevav::Collider>());
    EXPECT_EQ(g_Callbacks, 1);

    g_Callbacks = 0;
    Projectile* piercing = MakeProjectile(0.0f, 2.0f, "Piercing");
    piercing->set_destroyOnEnemyHit(false);
    piercing->Init(Shooter(0), Vector2(1.0f, 0.0f), Counter());
    ConsoleCapture console;
    // Hits that do not destroy the shot still use up its callback: the first one calls, the second
    // does not, while the effect is asked for both times.
    piercing->OnProjectileHit(nullptr);
    piercing->OnProjectileHit(nullptr);
    Step();
    EXPECT_TRUE(Framework::IsAlive(piercing));
    EXPECT_TRUE(piercing->get_initialized());
    EXPECT_EQ(g_Callbacks, 1);
    const std::string text = console.Text();
    // The first and the last match differ only if the message occurs at least twice; a single
    // message, or none, would make both searches equal.
    EXPECT_NE(text.find("Destroy effect is not set"), text.rfind("Destroy effect is not set")) << "an effect a hit";
}

TEST_F(ProjectileFlightTest, LaunchedWhilePausedItWaitsThenFliesAtItsLaunchVelocity)
{
    // Raised before the projectile exists, so the event never reaches it: the launch has to ask
    // whether the game is paused.
    Pause(true);
    Projectile* shot = MakeProjectile(0.0f, 0.0f);
    shot->Init(Shooter(0), Vector2(-3.0f, 1.0f));
    EXPECT_EQ(shot->get_transform()->get_localScale().x, -1.0f) << "launched to the left";
    Step(5);
    EXPECT_EQ(shot->get_transform()->get_position(), Vector3(0.0f, 0.0f, 0.0f));
    Pause(false);
    // Read right after the event, without a step: resuming puts back the velocity given to Init,
    // not the standstill of the pause.
    EXPECT_EQ(shot->get_gameObject()->GetComponent<RevazErevav::Rigidbody>()->get_velocity(), Vector3(-3.0f, 1.0f, 0.0f));

    Projectile* upright = MakeProjectile(0.0f, 2.0f, "Upright");
    // For art that must not be mirrored: launched to the left as well, it keeps the x scale of 1.
    upright->m_doNotRescaleX = true;
    upright->Init(Shooter(0), Vector2(-3.0f, 0.0f));
    EXPECT_EQ(upright->get_transform()->get_localScale().x, 1.0f);
}

TEST_F(ProjectileFlightTest, ARedirectTakesTheSideOfItsNewSource)
{
    Projectile* shot = MakeProjectile(0.0f, 0.0f);
    shot->Init(Shooter(TobbinLayers::_enemyCharacterControllers), Vector2(-4.0f, 0.0f));
    StaticDoodad* hero = Shooter(TobbinLayers::_friendlyCharacterControllers);
    // The new source decides the attack layer: a friendly controller makes it a friendly attack,
    // an enemy one turns it back. Shooter and velocity are replaced along with it.
    shot->Redirect(hero, Vector2(9.0f, 0.0f));
    EXPECT_EQ(shot->get_gameObject()->get_layer(), TobbinLayers::_friendlyAttackColliders);
    EXPECT_EQ(shot->get_shooter(), hero);
    EXPECT_EQ(shot->get_velocity(), Vector2(9.0f, 0.0f));
    shot->Redirect(Shooter(TobbinLayers::_enemyCharacterControllers), Vector2(-9.0f, 0.0f));
    EXPECT_EQ(shot->get_gameObject()->get_layer(), TobbinLayers::_enemyAttackColliders);
}

TEST_F(ProjectileFlightTest, AnOrbitAtSpeedNineTurnsNinetyDegreesASecond)
{
    GameObject* centre = Object("Centre");
    auto* orb = MakeProjectile<OrbitingProjectile>(0.0f, 0.0f, "Orb");
    orb->get_transform()->SetParent(centre->get_transform(), false);
    orb->set_radius(2.0f);
    orb->set_clockwise(true);
    // An orbit reads the launch speed as a turning rate: 9 becomes 90 degrees a second.
    orb->Init(Shooter(0), Vector2(9.0f, 0.0f));
    // Stops the body, which would otherwise carry the orb along in a straight line besides the
    // orbit.
    orb->get_gameObject()->GetComponent<RevazErevav::Rigidbody>()->set_velocity(Vector3(0.0f, 0.0f, 0.0f));
    const float start = GameTime::get_gameTime();
    Step(50);
    const float elapsed = GameTime::get_gameTime() - start;
    // Measured against the time that really passed on the game clock, so a small difference in the
    // steps does not spoil the comparison.
    EXPECT_NEAR(orb->get_angle(), 90.0f * elapsed, 1e-3f);
    EXPECT_NEAR(elapsed, 1.0f, 1e-4f);
    // Degrees to radians. After about one second the angle is near 90 degrees, so with radius 2
    // the orb is close to (0, 2) from its centre.
    const float theta = orb->get_angle() * 0.017453292f;
    EXPECT_NEAR(orb->get_transform()->get_localPosition().x, 2.0f * std::cos(theta), 1e-4f);
    EXPECT_NEAR(orb->get_transform()->get_localPosition().y, 2.0f * std::sin(theta), 1e-4f);
}
}

namespace projectile_flight_tests
{
TEST_F(ProjectileFlightTest, AShotDownLivingProjectileDisarmsAndGoesWithoutItsCallback)
{
    auto* bubble = MakeProjectile<LivingProjectile>(0.0f, 0.0f, "Bubble");
    GameObject* art = Object("Art");
    art->get_transform()->SetParent(bubble->get_transform(), false);
    bubble->m_childAnim = art->AddComponent<CvStubAnim>();
    bubble->m_defaultClipName = Framework::Text("fly");
    bubble->m_dieClipName = Framework::Text("pop");
    GameObject* boxObject = Object("HitBox");
    boxObject->get_transform()->SetParent(bubble->get_transform(), false);
    boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
    bubble->m_hitBox = boxObject->AddComponent<HitBox>();
    // Called by hand because the animation, the clips and the hit box were assigned only after the
    // component had been added.
    bubble->OnEnable();
    StaticDoodad* shooter = Shooter(TobbinLayers::_enemyCharacterControllers);
    bubble->Init(shooter, Vector2(1.0f, 0.0f), Counter());
    // The hit box answers for the shooter, not for the bubble itself.
    EXPECT_EQ(bubble->m_hitBox->get_owner(), shooter);

    bubble->m_hitBox->DispatchGotHit(Shooter(TobbinLayers::_friendlyCharacterControllers), 1.0f);
    // The attack collider and the hit box go off at once, before the object is removed, so a
    // popped bubble can neither hurt nor be hit again in between.
    EXPECT_FALSE(bubble->m_whd->get_gameObject()->GetComponent<RevazErevav::Collider>()->get_enabled());
    EXPECT_FALSE(bubble->m_hitBox->get_isEnabled());
    Step();
    EXPECT_FALSE(Framework::IsAlive(bubble));
    // Being shot down is not reported to the shooter, unlike an end at a wall or at a target.
    EXPECT_EQ(g_Callbacks, 0);
}

TEST_F(ProjectileFlightTest, AShroomDriftsDownFromTheTopOfItsArc)
{
    auto* shroom = MakeProjectile<ShroomProjectile>(0.0f, 0.0f, "Shroom");
    auto* body = shroom->get_gameObject()->GetComponent<RevazErevav::Rigidbody>();
    // MakeProjectile switches gravity off, but this projectile needs it for its arc.
    body->set_useGravity(true);
    shroom->Init(Shooter(0), Vector2(1.0f, 3.0f));
    // Updates are called by hand without a physics step, so gravity changes nothing in between and
    // the velocities can be compared exactly.
    shroom->Update();
    EXPECT_EQ(body->get_velocity(), Vector3(1.0f, 3.0f, 0.0f)) << "still rising";
    // Sets the fall directly instead of waiting for the top of the arc. The next update replaces
    // the -0.5 by a steady -2 and holds the sideways speed to at most 0.5.
    body->set_velocity(Vector3(1.0f, -0.5f, 0.0f));
    shroom->Update();
    EXPECT_EQ(body->get_velocity().y, -2.0f);
    EXPECT_LE(std::fabs(body->get_velocity().x), 0.5f);
}

TEST_F(ProjectileFlightTest, AThrowerWithoutItsPrefabSaysSoAndThrowsNothing)
{
    auto* generator = Object("Thrower")->AddComponent<ProjectileGenerator>();
    ConsoleCapture console;
    generator->Throw(nullptr, Vector2(1.0f, 0.0f), nullptr);
    EXPECT_NE(console.Text().find("} ProjectileGenerator on Thrower has no projectilePrefab to throw."),
              std::string::npos);
    // The test makes no projectile itself, so any found in the scene would have come from the
    // thrower.
    EXPECT_EQ(RevazErevav::Object::FindObjectsOfType<Projectile>()->GetLength(), 0);
}
}
