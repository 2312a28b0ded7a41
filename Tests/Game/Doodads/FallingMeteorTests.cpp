// The falling meteor over real physics: it hangs for its delay while its shadow grows on the ground
// below, falls at its speed, hurts a target hit box on its way and keeps falling, explodes on the
// ground with its wider collider for the explosion time and goes back to the pool when the effect
// ends; without ground below its shadow hides and it goes once ten units below the room.
#include "Game/Characters/HitBox.h"
#include "Game/Doodads/FallingMeteor.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace falling_meteor_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// An explosion that plays until the test ends it.
class Blast : public CvAnim
{
    SCRIPT_CLASS(Blast, CvAnim, kGameAssemblyName, "FallingMeteorTests", "Blast")
public:
    // Nothing here ends the effect by itself, so a test decides when it is over by setting playing
    // to false.
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    bool get_isPlaying() override { return playing; }

    bool playing = false;

protected:
    Anim* get_anim() override { return nullptr; }
};

// A hit box that counts the damage it takes.
class CountingHitBox : public HitBox
{
    SCRIPT_CLASS(CountingHitBox, HitBox, kGameAssemblyName, "FallingMeteorTests", "CountingHitBox")
public:
    // Counts the calls and ignores the amount, so a meteor that hurt its target on each frame of
    // contact would show up as more than one hit.
    void TakeDamage(DamageData) override { ++hits; }

    int32_t hits = 0;
};

class FallingMeteorTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        StartClock();
    }

    // The box is 1 high and centred at -0.5, so its top lies at y = 0; it reaches 5 units to
    // either side of x.
    static void Ground(float x)
    {
        GameObject* ground = Object("Ground");
        ground->set_layer(TobbinLayers::_terrain);
        ground->get_transform()->set_position(Vector3(x, -0.5f, 0.0f));
        ground->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(10.0f, 1.0f, 1.0f));
    }

    static FallingMeteor* Prefab()
    {
        GameObject* object = Object("Meteor");
        object->set_layer(TobbinLayers::_enemyAttackColliders);
        // Made inactive before the components are added, so that the prefab itself does not act;
        // the tests run the instances that Drop takes from the pool.
        object->SetActive(false);
        // Without gravity the fall comes from m_speed alone, which lets the tests reckon with its
        // time.
        object->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
        object->AddComponent<RevazErevav::CapsuleCollider>();
        auto* meteor = object->AddComponent<FallingMeteor>();
        meteor->m_speed = 6.0f;
        // A mask has one bit per layer, so the layer number has to be shifted and not stored as it
        // is.
        meteor->terrainLayerMask.set_value(1 << TobbinLayers::_terrain);
        meteor->targetLayerMask.set_value(1 << TobbinLayers::_friendlyHitBoxes);
        meteor->art = Object("Rock");
        meteor->art->get_transform()->SetParent(object->get_transform(), false);
        meteor->shadow = Object("Shadow");
        meteor->shadow->get_transform()->SetParent(object->get_transform(), false);
        // The shadow is hidden through its renderer's enabled flag, which the tests read.
        meteor->shadow->AddComponent<RevazErevav::MeshRenderer>();
        meteor->explosionAnimation = Object("Blast")->AddComponent<Blast>();
        return meteor;
    }

    FallingMeteor* Drop(FallingMeteor* prefab, float x, float y)
    {
        auto* meteor = ScriptCastTo<FallingMeteor>(
            PrefabPool::Get(prefab, Vector3(x, y, 0.0f), RevazErevav::Quaternion::get_identity()));
        // The pool only hands out and places the meteor; OnInit is called here by hand, and null
        // stands for no parameters.
        static_cast<IDoodad*>(meteor)->OnInit(nullptr);
        return meteor;
    }

    // The cast is unchecked and holds only because Prefab sets a Blast as the effect.
    static Blast* BlastOf(FallingMeteor* meteor) { return static_cast<Blast*>(meteor->m_explosionAnimationInstance); }
};

TEST_F(FallingMeteorTest, ItHangsFallsThroughATargetAndExplodesOnTheGround)
{
    Ground(0.0f);
    GameObject* target = Object("HeroHitBox");
    target->set_layer(TobbinLayers::_friendlyHitBoxes);
    // Halfway between the start at 8 and the ground at 0, so the meteor must pass through it.
    target->get_transform()->set_position(Vector3(0.0f, 4.0f, 0.0f));
    // Solid: the physics never pairs two triggers.
    target->AddComponent<RevazErevav::BoxCollider>();
    auto* hitBox = target->AddComponent<CountingHitBox>();

    FallingMeteor* meteor = Drop(Prefab(), 0.0f, 8.0f);
    RevazErevav::Transform* shadow = meteor->shadow->get_transform();
    EXPECT_NEAR(shadow->get_localScale().x, 0.01f, 1e-6f);
    RunFrames(9);
    EXPECT_NEAR(shadow->get_localScale().x, 1.51f, 1e-5f) << "full after a quarter second";
    EXPECT_NEAR(shadow->get_position().y, 0.0f, 1e-4f) << "on the ground";
    EXPECT_TRUE(meteor->shadow->GetComponent<RevazErevav::Renderer>()->get_enabled());
    RunFrames(50);
    EXPECT_EQ(meteor->get_transform()->get_position().y, 8.0f) << "hanging for two seconds";

    // Seven units at 6 a second.
    for (int32_t frames = 0; !meteor->isExploding && frames < 40; ++frames)
        RunFrame();
    EXPECT_EQ(hitBox->hits, 1) << "touched on the way";
    ASSERT_TRUE(meteor->isExploding) << meteor->get_transform()->get_position().y;
    // Bounds give the full width, so 4 means a radius of 2.
    EXPECT_NEAR(meteor->m_cachedCapsuleCollider->get_bounds().get_size().x, 4.0f, 1e-4f) << "the explosion radius";
    EXPECT_FALSE(meteor->art->get_activeSelf());
    EXPECT_FALSE(meteor->shadow->get_activeSelf());
    ASSERT_TRUE(BlastOf(meteor)->playing);
    const float stopped = meteor->get_transform()->get_position().y;
    RunFrames(4);
    // The collider goes off well before the effect ends, so the meteor does no more harm but stays
    // out of the pool until the blast stops playing.
    EXPECT_FALSE(meteor->m_cachedCapsuleCollider->get_enabled()) << "after 0.1 s";
    EXPECT_EQ(meteor->get_transform()->get_position().y, stopped) << "an exploding meteor stays";
    EXPECT_FALSE(meteor->get_inPool());
    BlastOf(meteor)->playing = false;
    RunFrame();
    EXPECT_TRUE(meteor->get_inPool());
}

TEST_F(FallingMeteorTest, WithoutAnExplosionEffectItGoesToThePoolOnTheGroundWithoutAnError)
{
    Ground(0.0f);
    FallingMeteor* prefab = Prefab();
    // Changed on the prefab before Drop, so the instance never has an effect to wait for.
    prefab->explosionAnimation = nullptr;
    prefab->delay = 0.0f;
    FallingMeteor* meteor = Drop(prefab, 0.0f, 2.0f);
    ConsoleCapture console;
    for (int32_t frames = 0; !meteor->get_inPool() && frames < 30; ++frames)
        RunFrame();
    EXPECT_TRUE(meteor->get_inPool());
    // The flag outlasts the return to the pool, which tells an explosion from a meteor that just
    // fell out of the room.
    EXPECT_TRUE(meteor->isExploding) << "it went off on the ground";
    EXPECT_EQ(console.Text().find("Coroutine couldn't be started"), std::string::npos) << console.Text();
}

TEST_F(FallingMeteorTest, WithoutGroundItsShadowHidesAndItGoesTenBelowTheRoom)
{
    // This ground spans x from 25 to 35, so nothing lies below the meteor at x = 0.
    Ground(30.0f);
    FallingMeteor* prefab = Prefab();
    prefab->delay = 0.0f;
    prefab->m_speed = 30.0f;
    FallingMeteor* meteor = Drop(prefab, 0.0f, 5.0f);
    RunFrame();
    EXPECT_FALSE(meteor->shadow->GetComponent<RevazErevav::Renderer>()->get_enabled());
    RunFrames(20);
    EXPECT_TRUE(meteor->get_inPool());
    // It went to the pool for its depth and not through an explosion.
    EXPECT_FALSE(meteor->isExploding);
}

TEST_F(FallingMeteorTest, ARoomChangeSendsAnActiveMeteorToThePool)
{
    // Prefab keeps the default delay, so after one frame the meteor still hangs and only the room
    // change can send it away.
    FallingMeteor* meteor = Drop(Prefab(), 0.0f, 5.0f);
    RunFrame();
    // The cast gives the null a pointer type; the meteor leaves even though the event names no
    // room.
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(static_cast<SpeckRoom*>(nullptr)));
    EXPECT_TRUE(meteor->get_inPool());
}
}

SCRIPT_MEMBERS(falling_meteor_tests::Blast)
{
    SCRIPT_FIELD(playing);
}

SCRIPT_MEMBERS(falling_meteor_tests::CountingHitBox)
{
    SCRIPT_FIELD(hits);
}
