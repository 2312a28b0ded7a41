// The effect actions in a machine loaded from data: the hero's effect picked by his form (the last
// prefab when there are fewer), hung from the form's bone when one is named for it, else from the
// hero's own object, frozen with the hero; a character's effect copied under it; the forced walk.
#include <string>

#include "Game/Characters/actions/EffectActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvAnimPauser.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace effect_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;
using StateWorks::StateKit::FsmString;

// The descriptions carry only plain values; prefabs and bone names are put on the loaded actions
// by the tests. Walking is entered through forceWalk alone, an event no test sends itself, so
// arriving there shows that an action sent it.
Json Effects()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    return {{"name", "movement"},
            {"states",
             {empty("Start"), empty("Ready"), empty("Walking"),
              {{"name", "Effect"}, {"actions", {{{"type", "Corvane.Speck.TobbinEffectAction"}, {"m_destroyTime", 1.0f}}}},
               {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "CharEffect"}, {"actions", {{{"type", "Corvane.Speck.CharEffectAction"}, {"m_destroyTime", 1.0f}}}},
               {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "Uncontrolled"}, {"actions", {{{"type", "Corvane.Speck.UncontrolledTobbinMovement"}, {"m_moveTobbinRight", false}}}},
               {"transitions", {to("FINISHED", "Ready")}}}}},
            {"globalTransitions",
             {to("START", "Ready"), to("effect", "Effect"), to("charEffect", "CharEffect"), to("uncontrolled", "Uncontrolled"),
              to("forceWalk", "Walking")}}};
}

class EffectTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
        // The hero starts in form 2, and his art has a single bone, "hands". The art comes second
        // because GiveArt hangs it from the hero's instance.
        MakeHero(Effects(), 0.0f, 0.0f, 2);
        GiveArt(0.6f);
        m_First = Prefab("FirstEffect");
        m_Second = Prefab("SecondEffect");
        Step();
    }
    void Send(const char* eventName) { m_Machine->SendEvent(Framework::Text(eventName)); }
    static CvStubAnim* Prefab(const char* name)
    {
        RevazErevav::GameObject* object = Object(name);
        object->SetActive(false);
        return object->AddComponent<CvStubAnim>();
    }
    static ScriptArrayOf<FsmString*>* Bones(std::initializer_list<const char*> names)
    {
        auto* bones = ScriptNewArray<FsmString*>(static_cast<int32_t>(names.size()));
        int32_t i = 0;
        // One name per form, in form order. The index rises only in the second statement, so a
        // slot is created and filled before the loop moves on.
        for (const char* name : names)
        {
            (*bones)[i] = ScriptNew<FsmString>(Framework::Text("bone"));
            (*bones)[i++]->set_Value(Framework::Text(name));
        }
        return bones;
    }
    // The effect the state made, where it hangs, and whether it freezes with the hero.
    RevazErevav::Transform* PlayEffect(ScriptArrayOf<FsmString*>* bones)
    {
        // The loaded action is changed in place before the event goes out, as it reads these
        // fields when its state is entered.
        auto* action = ActionOf<TobbinEffectAction>("Effect");
        action->m_effectAnimPrefab = ScriptNewArray<CvAnim*>(2);
        (*action->m_effectAnimPrefab)[0] = m_First;
        (*action->m_effectAnimPrefab)[1] = m_Second;
        action->m_optionalParentBoneName = bones;
        Send("effect");
        EXPECT_EQ(State(), "Ready");
        Anim* copy = action->m_instantiatedEffectAnim;
        if (copy == nullptr)
            return nullptr;
        EXPECT_TRUE(copy->get_gameObject()->GetComponent<CvAnimPauser>()->get_pausesWithTobbin());
        return copy->get_transform()->get_parent();
    }
    // Call this only after an effect was made, since it reads the name through the action's copy.
    std::string CopyName() { return Framework::Utf8(ActionOf<TobbinEffectAction>("Effect")->m_instantiatedEffectAnim->get_gameObject()->get_name()); }

    CvStubAnim* m_First = nullptr;
    CvStubAnim* m_Second = nullptr;
};

TEST_F(EffectTest, TheThirdFormTakesTheLastOfTwoEffectsOnTheHerosObject)
{
    // Form 3 would be index 2, but the two prefabs end at index 1, so the last one is used. With
    // no bone names the copy hangs from the hero's own object.
    Tobbin::m_instance->get_stats()->set_level(3);
    EXPECT_EQ(PlayEffect(nullptr), m_Box->get_transform());
    // Only the start of the name is compared, so a suffix added to the copy's name does not
    // matter.
    EXPECT_EQ(CopyName().find("SecondEffect"), 0u);
}

TEST_F(EffectTest, TheSecondFormHangsItsEffectFromItsOwnBoneName)
{
    // Form 2 picks index 1 in both arrays: "hands" and the second prefab. The art has no bone
    // called "none", so a wrong index would not end at "hands".
    RevazErevav::Transform* parent = PlayEffect(Bones({"none", "hands", "none"}));
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(Framework::Utf8(parent->get_name()), "hands");
    EXPECT_EQ(CopyName().find("SecondEffect"), 0u);
}

TEST_F(EffectTest, WithOneBoneNameTheSecondFormUsesTheHerosObject)
{
    // Index 1 lies beyond the single name. Unlike the prefabs, the names do not fall back to the
    // last entry, so "hands" is not used although the art has that bone.
    EXPECT_EQ(PlayEffect(Bones({"hands"})), m_Box->get_transform());
}

TEST_F(EffectTest, WithoutPrefabsTheEffectWarnsAndDoesNothing)
{
    ConsoleCapture console;
    // The event is sent directly because PlayEffect would fill in the prefabs. Even without them
    // the action must finish, or the machine would stay in Effect.
    Send("effect");
    EXPECT_NE(console.Text().find(" Missing effect prefabs. Doing nothing."), std::string::npos);
    EXPECT_EQ(State(), "Ready");
}

TEST_F(EffectTest, ACharactersEffectIsCopiedUnderItsObject)
{
    auto* action = ActionOf<CharEffectAction>("CharEffect");
    action->m_effectAnimPrefab = m_First;
    Send("charEffect");
    ASSERT_NE(action->m_instantiatedEffectAnim, nullptr);
    // The copy belongs under the hero's body, not under the child object "Movement" that carries
    // the machine.
    EXPECT_EQ(action->m_instantiatedEffectAnim->get_transform()->get_parent(), m_Box->get_transform());
    EXPECT_EQ(State(), "Ready");
}

TEST_F(EffectTest, TheUncontrolledMoveTurnsTheHeroAndSendsHimWalking)
{
    // MakeHero leaves the hero facing right and the state's m_moveTobbinRight is false, so he has
    // to turn left. Ending in Walking rather than Ready shows that forceWalk was sent.
    Send("uncontrolled");
    EXPECT_FALSE(m_Movement->get_facingRight());
    EXPECT_EQ(State(), "Walking");
}
}
