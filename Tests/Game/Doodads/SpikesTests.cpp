// Timed spikes on the engine's frame: with the parameters' defaults the blades come out after 2 s
// and then go in or out every second, the trigger on only from the end of the appear clip to the
// retract; without parameters a warning and blades out for good; a hero already on the spot when
// the trigger comes on is hurt at once; a stop request during the activation delay keeps the
// running time, and spikes that do not repeat stay in once they retracted; plain spikes hurt the
// hero at every step he stays while he is not invulnerable.
#include <string>

#include "Game/Characters/HitBox.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/SpikesTimed.h"
#include "Game/Doodads/SpikesTimedParameters.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Game/Loot/LootFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace spikes_tests
{
using namespace loot_fixture;

// Blades whose appear clip lasts a quarter second.
class BladeAnim : public CvAnim
{
    SCRIPT_CLASS(BladeAnim, CvAnim, kGameAssemblyName, "SpikesTests", "BladeAnim")
public:
    void Play(ScriptString*) override {}
    bool HasClip(ScriptString*) override { return true; }
    // The trigger waits for this clip to end, so blades that come out at 2 s get their trigger at
    // 2.25 s.
    float GetLength(ScriptString*) override { return 0.25f; }
    RevazErevav::Bounds get_bounds() override
    {
        return RevazErevav::Bounds(get_transform()->get_position(), Vector3(1.0f, 0.5f, 1.0f));
    }

protected:
    Anim* get_anim() override { return nullptr; }
};

class SpikesTest : public LootTest
{
protected:
    SpikesTimed* MakeSpikes(bool withParameters)
    {
        // One SpikesTimedParameters component with its fields untouched, so the spikes run on the
        // default timing.
        if (withParameters)
            return MakeSpikes({Object("Placement")->AddComponent<SpikesTimedParameters>()});
        // Empty braces choose the overload below, because a conversion to an initializer list
        // ranks above one to bool. Otherwise this method would call itself without end.
        return MakeSpikes({});
    }
    SpikesTimed* MakeSpikes(std::initializer_list<DoodadParameters*> given)
    {
        RevazErevav::GameObject* object = Object("Spikes");
        // The collider is in place before SpikesTimed is added. It is the one that TriggerOn reads
        // through get_collider.
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        box->set_isTrigger(true);
        auto* spikes = object->AddComponent<SpikesTimed>();
        // Art, parent and clip names are all set before OnInit, which is the call that puts them
        // to use.
        spikes->m_animPrefab = Object("Blades")->AddComponent<BladeAnim>();
        spikes->m_animParent = object->get_transform();
        spikes->m_appearClipName = Framework::Text("appear");
        spikes->m_disappearClipName = Framework::Text("disappear");
        auto* parameters = ScriptNewArray<DoodadParameters*>(static_cast<int32_t>(given.size()));
        int32_t i = 0;
        for (DoodadParameters* parameter : given)
            (*parameters)[i++] = parameter;
        spikes->OnInit(parameters);
        return spikes;
    }
    // The hero with three points of health and a hit box near the origin, not invulnerable.
    Tobbin* HurtableHero()
    {
        Tobbin* hero = Hero();
        auto* stats = hero->get_gameObject()->AddComponent<TobbinStats>();
        // The level table has to be there before set_level(1) below, which picks the hero's values
        // from it.
        stats->m_tobbinLevelsJson = Text(hero_fixture::kLevels);
        hero->m_tobbinStats = stats;
        stats->set_level(1);
        RevazErevav::GameObject* form = Object("Form1");
        auto* forms = form->AddComponent<TobbinAnimationController>();
        RevazErevav::GameObject* boxObject = Object("HitBox");
        // At 0.2 from the origin the hit box overlaps spikes placed at the origin, so the hero is
        // touched without having to move.
        boxObject->get_transform()->set_position(Vector3(0.2f, 0.0f, 0.0f));
        boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        forms->m_hitBox = boxObject->AddComponent<HitBox>();
        hero->m_tobbinAnimationController = forms;
        // Puts the last hit 100 seconds back, well past the invulnerable time. The check below
        // fails early if that ever stops being enough.
        hero->m_invulnerabilityElapsedTime = 100.0f;
        EXPECT_FALSE(hero->get_isTobbinInvulnerable());
        return hero;
    }
    static bool TriggerOn(SpikesTimed* spikes)
    {
        return static_cast<RevazErevav::Collider*>(spikes->get_collider())->get_enabled();
    }
};

TEST_F(SpikesTest, WithTheDefaultsTheBladesComeOutAfterTwoSecondsAndCycleEverySecond)
{
    SpikesTimed* spikes = MakeSpikes(true);
    EXPECT_EQ(spikes->get_gameObject()->get_layer(), TobbinLayers::_doodadsTrigger);
    struct Moment
    {
        float at;
        bool visible;
        bool trigger;
    };
    // Between the phase changes, so a frame either way changes nothing.
    const Moment moments[] = {{1.9f, false, false}, {2.1f, true, false}, {2.4f, true, true}, {2.9f, true, true},
                              {3.1f, false, false}, {3.9f, false, false}, {4.1f, true, false}, {4.4f, true, true},
                              {5.1f, false, false}};
    float now = 0.0f;
    for (const Moment& moment : moments)
    {
        // The table holds times since the start, so the step is the difference: 1.9 s first, then
        // 0.2 s to reach 2.1 s.
        StepFor(moment.at - now);
        now = moment.at;
        EXPECT_EQ(spikes->get_visible(), moment.visible) << "at " << moment.at;
        EXPECT_EQ(TriggerOn(spikes), moment.trigger) << "at " << moment.at;
    }
}

TEST_F(SpikesTest, AStopRequestDuringTheActivationDelayKeepsItsTimeAndAOneShotStaysInOnceRetracted)
{
    RevazErevav::GameObject* placement = Object("Placement");
    // Just the stop delay is changed; the 2 second activation delay and the 1 second interval stay
    // at their defaults.
    placement->AddComponent<SpikesTimedParameters>()->m_deactivationDelaySeconds = 0.5f;
    auto* ids = placement->AddComponent<ActiveDeactiveEventIdDoodadParameter>();
    ids->m_activeEventId = Framework::Text("on");
    ids->m_deactiveEventId = Framework::Text("off");
    SpikesTimed* switched = MakeSpikes({placement->GetComponent<SpikesTimedParameters>(), ids});
    // Every listener on the bus gets the event. The one-shot was given no ids, so "on" and "off"
    // concern the switched spikes alone.
    auto announce = [](const char* id) { EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(id))); };
    StepFor(1.0f);
    EXPECT_FALSE(switched->get_visible()) << "waits for its id";

    // A one-shot with the same timing starts on its own at the same moment.
    RevazErevav::GameObject* oncePlacement = Object("Once");
    auto* onceTiming = oncePlacement->AddComponent<SpikesTimedParameters>();
    auto* once = oncePlacement->AddComponent<RepeatableActionParameter>();
    once->m_repeatAction = false;
    // Made after the first second has passed and right before "on", so both spikes count their 2
    // seconds from the same moment.
    SpikesTimed* oneShot = MakeSpikes({onceTiming, once});
    announce("on");
    StepFor(1.0f);
    // Comes 1 s into the activation delay. If the 0.5 s stop delay ran from here, the spikes would
    // stop at 1.5 s and not come out at all.
    announce("off");
    StepFor(1.1f);
    EXPECT_TRUE(switched->get_visible()) << "out 2 s after the start request, the stop request pending";
    EXPECT_TRUE(oneShot->get_visible());
    // Now 2.6 s after "on": the switched spikes came out at 2 s and stopped at 2.5 s, while the
    // one-shot stays out until its interval ends at 3 s.
    StepFor(0.5f);
    EXPECT_FALSE(switched->get_activated()) << "stopped 0.5 s after it came out";
    EXPECT_FALSE(switched->get_visible());
    EXPECT_TRUE(oneShot->get_visible());
    StepFor(0.5f);
    EXPECT_FALSE(oneShot->get_visible()) << "retracted after the interval";
    EXPECT_TRUE(oneShot->get_hasFired());
    // Now 6.1 s after "on". Repeating spikes would be out again from 6 s, so blades still in show
    // that neither of the two goes on cycling.
    StepFor(3.0f);
    EXPECT_FALSE(oneShot->get_visible()) << "and in for good";
    EXPECT_FALSE(switched->get_visible());
}

TEST_F(SpikesTest, WithoutParametersTheyWarnAndComeOutForGood)
{
    ConsoleCapture console;
    SpikesTimed* spikes = MakeSpikes(false);
    EXPECT_NE(console.Text().find("} SpikedTimed was expecting to get SpikesTimedParameters passed to it!"),
              std::string::npos)
        << console.Text();
    // A single step will do, since without parameters there is no activation delay to wait for.
    Step();
    EXPECT_TRUE(spikes->get_visible()) << "out on the first update";
    StepFor(5.0f);
    EXPECT_TRUE(spikes->get_visible());
    EXPECT_TRUE(TriggerOn(spikes));
    // The flag stays false as these blades do not retract, whereas the one-shot has it set once it
    // is back in.
    EXPECT_FALSE(spikes->get_hasFired());
}

TEST_F(SpikesTest, AHeroStandingOnTheSpotIsHurtAsTheTriggerComesOn)
{
    Tobbin* hero = HurtableHero();
    // Without parameters the blades come out on the first update, so the trigger comes on about
    // 0.25 s later, between the checks at 0.2 s and 0.3 s.
    MakeSpikes(false);
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(hero->get_healthController()->get_currentHealth(), 3.0f) << "the appear clip is still playing";
    StepFor(0.1f);
    EXPECT_FLOAT_EQ(hero->get_healthController()->get_currentHealth(), 2.0f) << "hurt once as the trigger came on";
}

TEST_F(SpikesTest, PlainSpikesHurtTheHeroOnEveryStepHeStaysWhileNotInvulnerable)
{
    Tobbin* hero = HurtableHero();
    RevazErevav::Collider* heroBody = hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    RevazErevav::GameObject* object = Object("Spikes");
    object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
    auto* spikes = object->AddComponent<Spikes>();
    // Checked without a call to OnInit, so adding the component is enough to set the layer.
    EXPECT_EQ(object->get_layer(), TobbinLayers::_doodadsTrigger);
    // The handler is called directly, with no physics step. A collider that is not the hero's and
    // a null one both have to leave his health at 3.
    spikes->OnTriggerStay(Object("Crate")->AddComponent<RevazErevav::BoxCollider>());
    spikes->OnTriggerStay(nullptr);
    EXPECT_FLOAT_EQ(hero->get_healthController()->get_currentHealth(), 3.0f) << "only the hero is hurt";
    spikes->OnTriggerStay(heroBody);
    EXPECT_FLOAT_EQ(hero->get_healthController()->get_currentHealth(), 2.0f);
    spikes->OnTriggerStay(heroBody);
    EXPECT_FLOAT_EQ(hero->get_healthController()->get_currentHealth(), 2.0f) << "invulnerable after the hit";
    // Stands in for waiting out the invulnerable time, so the next call hurts again: health goes
    // 3, 2, 2, 1 over the three calls with the hero's body.
    hero->m_invulnerabilityElapsedTime = 100.0f;
    spikes->OnTriggerStay(heroBody);
    EXPECT_FLOAT_EQ(hero->get_healthController()->get_currentHealth(), 1.0f);
}
}

SCRIPT_MEMBERS(spikes_tests::BladeAnim)
{
}
