// Panels on objects made by the tests: the transition names and their registry, the panel's
// lookup of its transitions by name, and the completion events it raises for them.
#include <gtest/gtest.h>

#include "Game/Framework/Anim/AnimTransition.h"
#include "Game/Framework/Anim/CvAnimTransition.h"
#include "Game/Framework/Anim/CvTransitionSound.h"
#include "Game/Framework/Anim/FromToTranslationComp.h"
#include "Game/Framework/Anim/JoinTransition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/PanelFaces.h"
#include "Game/Framework/UI/PanelTransition.h"
#include "Game/Framework/UI/PanelTransitionEqualityComparer.h"
#include "Game/Framework/UI/UIPnlComp.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
namespace
{
using Corvane::UI::PanelTransition;
using PanelTest = FrameworkLevelsTest;

// Covers transition names first and then whole transitions run on game objects built in code. A
// component's transition name is the key throughout: a panel gathers the components carrying it,
// an animation component looks up its clip by it, and a sound component plays on it. PanelRunTest
// replaces the game's sound function with one that records, so starts and completions end up in
// one ordered list.
TEST_F(PanelTest, TransitionNamesAreLowerCasedAndRegisteredOnce)
{
    // Lookup ignores case: "Out-Back" is lowered to "out-back" before it is compared.
    EXPECT_EQ(PanelTransition::Get(Framework::Text("Out-Back")), PanelTransition::get_OUT_BACK());
    EXPECT_EQ(PanelTransition::Get(Framework::Text("IN")), PanelTransition::get_IN());
    // The constructor itself registers the name, so "OUT" collides with the built-in "out"; the
    // message shows the lowered form.
    EXPECT_EQ(RaisedMessage([] { PanelTransition(Framework::Text("OUT")); }),
              "Exception: Duplicate PanelTransition name: 'out'");
    EXPECT_EQ(RaisedMessage([] { PanelTransition::Get(Framework::Text("nope")); }),
              "Exception: No PanelTransition matching name 'nope'");
    // A null name matches nothing and raises no error.
    EXPECT_FALSE(PanelTransition::get_IN().MatchesName(nullptr));
    EXPECT_TRUE(PanelTransition::get_IN().MatchesName(Framework::Text("IN")));
    auto* comparer = Corvane::UI::PanelTransitionEqualityComparer::get_INSTANCE();
    EXPECT_TRUE(comparer->Equals(PanelTransition::get_OUT(), PanelTransition::Get(Framework::Text("out"))));
    // Equal transitions must also hash alike for the comparer to work as the key comparer of a
    // dictionary.
    EXPECT_EQ(comparer->GetHashCode(PanelTransition::get_IN()), PanelTransition::get_IN().GetHashCode());
}
}
}

namespace FrameworkTests
{
namespace
{
using Corvane::Anim::FromToTranslationComp;
using Corvane::UI::PanelTransition;

std::vector<std::string> g_PanelEvents;

Corvane::Anim::FromToTranslationComp* AddTranslation(RevazErevav::GameObject* object, const char* name,
                                                     RevazErevav::Vector3 to, float duration)
{
    // Only the target is set; the start position keeps the component's default.
    auto* translation = object->AddComponent<FromToTranslationComp>();
    translation->m_transitionName = Framework::Text(name);
    translation->m_toPos = to;
    translation->WithDur(duration);
    return translation;
}

// Records sounds instead of playing them, and puts the earlier game functions back after each
// test.
class PanelRunTest : public FrameworkLevelsTest
{
protected:
    void SetUp() override
    {
        FrameworkLevelsTest::SetUp();
        g_PanelEvents.clear();
        // set_finder hands back the finder it replaces, which TearDown needs. The table is static
        // because the finder returns a pointer to it that is used after the call.
        m_gameFunctions = FrameworkGameFunctions::set_finder(+[] {
            static FrameworkGameFunctions functions;
            functions.playOneShot = +[](RevazErevav::AudioClip*) {
                g_PanelEvents.push_back("sound");
                return true;
            };
            // The cast adds const so that the lambda's return type matches the finder's exactly,
            // as a conversion to a function pointer requires.
            return const_cast<const FrameworkGameFunctions*>(&functions);
        });
    }
    void TearDown() override
    {
        FrameworkGameFunctions::set_finder(m_gameFunctions);
        FrameworkLevelsTest::TearDown();
    }

private:
    FrameworkGameFunctions::Finder m_gameFunctions = nullptr;
};

TEST_F(PanelRunTest, APanelJoinsItsInTransitionsAndTellsWhenTheyComplete)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Panel"));
    auto* panel = object->AddComponent<Corvane::UI::UIPnlComp>();
    // Two transitions share the name "in" with different durations, so the panel has to join them
    // and wait for the longer one.
    FromToTranslationComp* first = AddTranslation(object, "in", RevazErevav::Vector3(2.0f, 0.0f, 0.0f), 1.0f);
    FromToTranslationComp* second = AddTranslation(object, "in", RevazErevav::Vector3(2.0f, 0.0f, 0.0f), 0.5f);
    AddTranslation(object, "out", RevazErevav::Vector3(0.0f, 5.0f, 0.0f), 1.0f);
    panel->add_BringInCompleted(CvCallback::Make(
        +[](const CvCallback&, Corvane::UI::UIPnl*) { g_PanelEvents.push_back("brought in"); }));
    panel->add_DismissCompleted(CvCallback::Make(
        +[](const CvCallback&, Corvane::UI::UIPnl*) { g_PanelEvents.push_back("dismissed"); }));
    RunFrames(2);

    Corvane::Anim::Transition* in = panel->PrepareTransition(PanelTransition::get_IN(), nullptr);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(Framework::TypeNameOf(FrameworkObjectOf(in)), "JoinTransition");
    // No component carries this name, so there is nothing to prepare and the result is null.
    EXPECT_EQ(panel->PrepareTransition(PanelTransition::get_IN_BACK(), nullptr), nullptr);
    in->StartTransition();
    // Enough frames for the one second transition, not just the half second one.
    RunFrames(9);
    EXPECT_TRUE(first->get_isTransitionComplete());
    EXPECT_TRUE(second->get_isTransitionComplete());
    EXPECT_EQ(object->get_transform()->get_localPosition(), RevazErevav::Vector3(2.0f, 0.0f, 0.0f));
    // One event for the two finished transitions: the panel reports the join, not its members.
    EXPECT_EQ(g_PanelEvents, (std::vector<std::string>{"brought in"}));

    // Dismissed at once: complete without a frame, the subject left where it was.
    panel->DismissImmediate();
    EXPECT_EQ(g_PanelEvents, (std::vector<std::string>{"brought in", "dismissed"}));
    // The "out" transition targets (0, 5, 0), so an unchanged (2, 0, 0) shows that it was not
    // applied.
    EXPECT_EQ(object->get_transform()->get_localPosition(), RevazErevav::Vector3(2.0f, 0.0f, 0.0f));
}

// A clip "in" on the object's animation moves it along x over 0.5 s; its component started by a
// join announces the start once (the "in" sound plays, the "out" one not) and completes when the
// clip has played; started directly it announces nothing.
TEST_F(PanelRunTest, AnAnimationTransitionPlaysItsClipAndAnnouncesAStartedByAJoin)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Panel"));
    auto* animation = object->AddComponent<RevazErevav::Animation>();
    auto* clip = ScriptNew<RevazErevav::AnimationClip>();
    // The curve runs from 0 to 1 over half a second, which is where the final x of 1 comes from.
    clip->SetCurve(Framework::Text(""), ScriptSystemTypeOf<RevazErevav::Transform>(), Framework::Text("localPosition.x"),
                   RevazErevav::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    // The name given here is the one the transition component looks up.
    animation->AddClip(clip, Framework::Text("in"));
    auto* in = object->AddComponent<CvAnimTransition>();
    in->m_transitionName = Framework::Text("in");
    object->AddComponent<CvTransitionSound>()->m_playOnTransitionName = Framework::Text("in");
    object->AddComponent<CvTransitionSound>()->m_playOnTransitionName = Framework::Text("out");
    RunFrames(2);

    ScriptNew<Corvane::Anim::JoinTransition>()->Add({in})->StartTransition();
    // Checked before any frame runs, so the sound is played within the start itself.
    EXPECT_EQ(g_PanelEvents, (std::vector<std::string>{"sound"}));
    EXPECT_TRUE(in->get_isTransitionRunning());
    RunFrames(6);
    EXPECT_TRUE(in->get_isTransitionComplete());
    EXPECT_FLOAT_EQ(object->get_transform()->get_localPosition().x, 1.0f);

    auto* direct = object->AddComponent<CvAnimTransition>();
    direct->m_transitionName = Framework::Text("in");
    direct->StartTransition();
    // Still the one sound from the join; the direct start added none.
    EXPECT_EQ(g_PanelEvents.size(), 1u);
    // The clip is no component of the object, so the test destroys it itself.
    RevazErevav::Object::DestroyImmediate(clip);
}

TEST_F(PanelRunTest, AnAnimationTransitionOverAnAnimationWithoutTheClipFailsWithTheNullReferenceError)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Panel"));
    auto* animation = object->AddComponent<RevazErevav::Animation>();
    auto* clip = ScriptNew<RevazErevav::AnimationClip>();
    // The clip is passed in but never added to the animation, so there is nothing to play under
    // the name "in".
    auto* transition = ScriptNew<Corvane::Anim::AnimTransition>(animation, clip, Framework::Text("in"), false);
    ConsoleCapture console;
    // Only the start of the message is compared, so the wording after the exception's type is left
    // open.
    EXPECT_EQ(RaisedMessage([&] { static_cast<Corvane::Anim::Transition*>(transition)->StartTransition(0.0f, false); })
                  .rfind("NullReferenceException", 0),
              0u);
    RevazErevav::Object::DestroyImmediate(clip);
}

TEST_F(PanelRunTest, AnAnimationTransitionWithoutItsClipWarnsAndCompletesAtOnce)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Panel"));
    object->AddComponent<RevazErevav::Animation>();
    auto* out = object->AddComponent<CvAnimTransition>();
    out->m_transitionName = Framework::Text("out");
    ConsoleCapture console;
    out->StartTransition(0.0f, false);
    // No frame has run since the start, so the transition completed within the call.
    EXPECT_TRUE(out->get_isTransitionComplete());
    EXPECT_NE(console.Text().find("] Panel no clip for name 'out'"), std::string::npos) << console.Text();

    // Without any name the names fall back no further than the stored ones (not round through a
    // delegate still being made): the same warning, for the empty name.
    auto* unnamed = object->AddComponent<CvAnimTransition>();
    // The console still holds the first warning, but that one names 'out', so the search for ''
    // can match only this start.
    unnamed->StartTransition(0.0f, false);
    EXPECT_TRUE(unnamed->get_isTransitionComplete());
    EXPECT_NE(console.Text().find("] Panel no clip for name ''"), std::string::npos) << console.Text();
}
}
}
