// The flip platform over real physics: without its parameter it never flips; only the third form
// turns it, entering from the smooth side, and passes its raised spikes; growing to the third
// form on a spikes-down platform raises them for good; only the entering frame of a spike
// contact hurts the hero's hit box.
#include "Game/Characters/HitBox.h"
#include "Game/Doodads/FlipPlatform.h"
#include "Game/Doodads/FlipPlatformParameter.h"
#include "Game/Events/EventBus.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Tests/Game/Doodads/HazardFixture.h"

namespace FlipPlatformTests
{
// A hit box that counts what it is handed.
class CountingHitBox : public Corvane::Speck::HitBox
{
    SCRIPT_CLASS(CountingHitBox, Corvane::Speck::HitBox, kGameAssemblyName, "FlipPlatformTests", "CountingHitBox")
public:
    void TakeDamage(Corvane::Speck::DamageData) override { ++hits; }
    int32_t hits = 0;
};
}

SCRIPT_MEMBERS(FlipPlatformTests::CountingHitBox)
{
    SCRIPT_FIELD(hits).NotSerialized();
}

namespace flip_platform_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

class FlipPlatformTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        StartClock();
    }

    // A 3 x 1 platform at the origin: a trigger over a solid child, spikes up or down at start when
    // it has its parameter.
    FlipPlatform* MakePlatform(bool withParameter, bool startSpikesUp)
    {
        GameObject* object = Object("FlipPlatform");
        object->SetActive(false);
        auto* trigger = object->AddComponent<RevazErevav::BoxCollider>();
        trigger->set_size(Vector3(3.0f, 1.6f, 1.0f));
        trigger->set_isTrigger(true);
        auto* body = object->AddComponent<RevazErevav::Rigidbody>();
        body->set_isKinematic(true);
        GameObject* solid = Object("Solid");
        solid->get_transform()->SetParent(object->get_transform(), false);
        solid->set_layer(16);
        auto* box = solid->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(Vector3(3.0f, 0.5f, 1.0f));
        auto* platform = object->AddComponent<FlipPlatform>();
        platform->m_childCollider = box;
        ScriptArrayOf<DoodadParameters*>* parameters = ScriptNewArray<DoodadParameters*>(withParameter ? 1 : 0);
        if (withParameter)
        {
            auto* parameter = object->AddComponent<FlipPlatformParameter>();
            parameter->startSpikesUp = startSpikesUp;
            (*parameters)[0] = parameter;
        }
        object->SetActive(true);
        static_cast<IDoodad*>(platform)->OnInit(parameters);
        RunFrames(10);
        return platform;
    }

    // The hero with his box's bottom at `bottom`, in the form.
    RigidbodySkinnedBoxController* Hero(float bottom, int32_t level)
    {
        RigidbodySkinnedBoxController* box = StartHero(0.0f, bottom);
        Tobbin::get_instance()->get_stats()->set_level(level);
        RunFrame();
        return box;
    }

    static RevazErevav::Collider* HeroCollider() { return Tobbin::get_instance()->get_gameObject()->GetComponent<RevazErevav::Collider>(); }
    static bool Solid(FlipPlatform* platform) { return platform->m_childCollider->get_enabled(); }
};

TEST_F(FlipPlatformTest, WithoutItsParameterItNeverFlipsAtStart)
{
    FlipPlatform* platform = MakePlatform(false, true);
    EXPECT_FALSE(platform->m_spikesUp);
    EXPECT_TRUE(Solid(platform));
}

TEST_F(FlipPlatformTest, OnlyTheThirdFormFromTheSmoothSideFlipsItAndPassesTheRaisedSpikes)
{
    FlipPlatform* platform = MakePlatform(true, false);
    // The second form lands on the smooth top: nothing turns.
    Hero(0.25f, 2);
    platform->OnTriggerEnter(HeroCollider());
    RunFrames(10);
    EXPECT_FALSE(platform->m_spikesUp);
    EXPECT_TRUE(Solid(platform));
    platform->OnTriggerExit(HeroCollider());

    // The third form does; from 0.15 s the solid part is off, and it stays off under raised spikes.
    Tobbin::get_instance()->get_stats()->set_level(3);
    RunFrame();
    EXPECT_TRUE(platform->get_tobbinIsOnCorrectSide());
    platform->OnTriggerEnter(HeroCollider());
    EXPECT_TRUE(platform->m_spikesUp);
    RunFrames(20);
    EXPECT_FALSE(Solid(platform));
    EXPECT_FALSE(platform->get_tobbinIsOnCorrectSide()) << "above raised spikes is the wrong side";
}

TEST_F(FlipPlatformTest, GrowingToTheThirdFormOnASpikesDownPlatformRaisesItsSpikesForGood)
{
    FlipPlatform* platform = MakePlatform(true, false);
    Hero(0.25f, 2);
    platform->OnTriggerEnter(HeroCollider());
    EventBus::get_instance()->Raise(ScriptNew<TobbinLevelChangeEvent>(3));
    EXPECT_TRUE(platform->m_spikesUp);
    Tobbin::get_instance()->get_stats()->set_level(3);
    RunFrames(20);
    EXPECT_FALSE(Solid(platform));

    // Back in the second form the solid part returns.
    EventBus::get_instance()->Raise(ScriptNew<TobbinLevelChangeEvent>(2));
    EXPECT_TRUE(Solid(platform));
}

TEST_F(FlipPlatformTest, OnlyTheEnteringFrameOfASpikeContactHurtsTheHero)
{
    FlipPlatform* platform = MakePlatform(true, true);
    Hero(3.0f, 1);
    auto* box = Object("HeroHitBox")->AddComponent<FlipPlatformTests::CountingHitBox>();
    box->owner = Tobbin::get_instance();
    auto* contact = ScriptNew<ZiruvoZedez::ColliderTriggerEvent>();
    contact->otherCollider = box->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    contact->triggerType = ZiruvoZedez::TRIGGER_TYPE::Enter;
    platform->OnAnimTrigger(contact);
    contact->triggerType = ZiruvoZedez::TRIGGER_TYPE::Stay;
    platform->OnAnimTrigger(contact);
    EXPECT_EQ(box->hits, 1);
}
}
