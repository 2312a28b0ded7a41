// Presentation components on a clock, run through the player loop: what follows the game clock
// stands still while the game is paused, a tally counts in engine time, scales flip and ease.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvDarevTxt.h"
#include "Game/Presentation/Counter.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/Presentation/DestroyAfterXSeconds.h"
#include "Game/Presentation/FlashBoneTest.h"
#include "Game/Presentation/ForceZRendering.h"
#include "Game/Presentation/OscillateScale.h"
#include "Game/Presentation/TweenGameObjectScale.h"
#include "Game/Presentation/TweenMaterialFloat.h"
#include "Game/Presentation/TwoScaleFlipper.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace timed_helpers_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using level_frames::kFrame;

// Holds the final value of each completed count, so a test sees both how often the event came and
// what it carried.
std::vector<int32_t> g_Finished;
void NoteFinished(const CvCallback&, int32_t final)
{
    g_Finished.push_back(final);
}

// Adds pause events and materials to the level frame fixture, which supplies the objects and runs
// the player loop. A frame is a thirtieth of a second, so 30 frames are one second.
class TimedHelpersTest : public level_frames::LevelFramesTest
{
protected:
    static void Raise(bool paused, bool pauseTobbin)
    {
        EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, pauseTobbin));
    }

    // Returns the script side of a fresh copy of the default material and lists it for TearDown,
    // as no game object owns it.
    SE::Material* NewMaterial()
    {
        Darev::Material* engine = Darev::Material::CreateMaterialCopy(*Darev::Material::GetDefaultMaterial(), 0);
        auto* material = static_cast<SE::Material*>(GetScriptingWrapper(engine));
        m_Materials.push_back(material);
        return material;
    }

    void TearDown() override
    {
        // Materials may have gone with the component that used them, so each is checked first.
        for (SE::Material* material : m_Materials)
            if (Framework::IsAlive(material))
                SE::Object::DestroyImmediate(material);
        level_frames::LevelFramesTest::TearDown();
    }

    // The allocator lets the collector see the pointers in the vector's own storage.
    std::vector<SE::Material*, traceable_allocator<SE::Material*>> m_Materials;
};

TEST_F(TimedHelpersTest, WhatFollowsTheGameClockStandsStillWhileTheGameIsPaused)
{
    MakeManager();
    RunFrame();
    SE::GameObject* spark = Object("Spark");
    auto* expiry = spark->AddComponent<DestroyAfterXSeconds>();
    // Half a second is 15 frames. Both objects get the same life, so only the choice of clock can
    // make their fates differ.
    expiry->lifeDuration = 0.5f;
    SE::GameObject* engineTimed = Object("EngineTimed");
    auto* engineExpiry = engineTimed->AddComponent<DestroyAfterXSeconds>();
    engineExpiry->lifeDuration = 0.5f;
    engineExpiry->useGameTime = false;
    SE::GameObject* glow = Object("Glow");
    // The renderer must have its material before the tween is activated, since the tween works on
    // a material of the renderer.
    glow->SetActive(false);
    glow->AddComponent<SE::MeshRenderer>()->set_sharedMaterial(NewMaterial());
    auto* pulse = glow->AddComponent<TweenMaterialFloat>();
    glow->SetActive(true);
    // Listed beside the shared one so that it is destroyed too if it outlives the component.
    m_Materials.push_back(pulse->m_tweeningMaterial);
    ScriptString* percent = Framework::Text("_ColorPercent");
    ASSERT_EQ(Framework::Utf8(pulse->m_floatPropertyName), "_ColorPercent");

    RunFrame();
    Raise(true, true);
    // One frame passes under the pause before the value is read, so the value held is a paused
    // one.
    RunFrame();
    const float heldAt = pulse->m_tweeningMaterial->GetFloat(percent);
    // A second, twice the life of either object: enough to end the one on engine time and to show
    // that the other stood still.
    RunFrames(30);
    EXPECT_TRUE(Framework::IsAlive(spark)) << "a second of pause does not count";
    EXPECT_FALSE(Framework::IsAlive(engineTimed)) << "engine time goes on";
    EXPECT_EQ(pulse->m_tweeningMaterial->GetFloat(percent), heldAt);

    Raise(false, false);
    // Read before the first frame after the pause, so the span checked below is that frame plus
    // 60, hence 61.
    const float resumedAt = GameTime::get_gameTime();
    RunFrame();
    const float first = pulse->m_tweeningMaterial->GetFloat(percent);
    // The tween is a sine at 0.5 Hz moved from -1..1 into 0..1: a time of 0.5 s gives sin(pi / 2)
    // * 0.5 + 0.5 = 1.
    EXPECT_NEAR(first, std::sin(GameTime::get_gameTime() * 6.2831855f * 0.5f) * 0.5f + 0.5f, 1e-5f);
    // 60 frames are 2 s, one whole cycle at 0.5 Hz, so the value has to return to where it was.
    RunFrames(60);
    EXPECT_NEAR(GameTime::get_gameTime() - resumedAt, 61 * kFrame, 1e-3);
    EXPECT_NEAR(pulse->m_tweeningMaterial->GetFloat(percent), first, 1e-3f) << "a full cycle in 2 s at 0.5 Hz";
    EXPECT_FALSE(Framework::IsAlive(spark));
}

TEST_F(TimedHelpersTest, ARestartedScaleTweenShowsItsMinimumAtOnceAndHoldsItsMaximum)
{
    MakeManager();
    RunFrame();
    SE::GameObject* badge = Object("Badge");
    // Inactive while the scales and the restart flag are set, because the restart happens on
    // activation and reads them.
    badge->SetActive(false);
    auto* tween = badge->AddComponent<TweenGameObjectScale>();
    tween->minScale = SE::Vector3(1.0f, 1.0f, 1.0f);
    tween->maxScale = SE::Vector3(2.0f, 2.0f, 2.0f);
    tween->duration = 0.5f;
    tween->m_restartOnEnable = true;
    badge->SetActive(true);
    EXPECT_EQ(badge->get_transform()->get_localScale(), tween->minScale) << "on the frame it is enabled";
    // About 0.27 s of the 0.5 s, so the scale must lie strictly between its ends.
    RunFrames(8);
    const float middle = badge->get_transform()->get_localScale().x;
    EXPECT_GT(middle, 1.0f);
    EXPECT_LT(middle, 2.0f);
    // Brings the total to 38 frames, well past the duration, to show that the maximum is held and
    // does not wrap or overshoot.
    RunFrames(30);
    EXPECT_EQ(badge->get_transform()->get_localScale(), tween->maxScale);

    SE::GameObject* star = Object("Star");
    auto* flipper = star->AddComponent<TwoScaleFlipper>();
    RunFrame();
    EXPECT_EQ(star->get_transform()->get_localScale(), flipper->m_startScale);
    // One frame more than a second, so that rounding in the summed steps cannot leave the flip
    // just short.
    RunFrames(31);
    EXPECT_EQ(star->get_transform()->get_localScale(), flipper->m_endScale) << "after a second at the start";
    // Disabling must not leave the object at the end scale, so it is done in that phase.
    flipper->set_enabled(false);
    EXPECT_EQ(star->get_transform()->get_localScale(), flipper->m_startScale) << "disabled in its end phase";

    SE::GameObject* coin = Object("Coin");
    auto* oscillate = coin->AddComponent<OscillateScale>();
    oscillate->minimumScale = 1.0f;
    oscillate->maximumScale = 1.5f;
    // Nine frames are 0.3 s and the scale grows by 1 a second, so it reaches 1.3, still below the
    // turn at 1.5.
    RunFrames(9);
    EXPECT_NEAR(coin->get_transform()->get_localScale().x, 1.0f + 9 * kFrame, 1e-3);
}

TEST_F(TimedHelpersTest, ACounterShowsItsWayInEngineTimeAndFinishesOnce)
{
    // The list is global and the fixture does not clear it, so each part of this test does.
    g_Finished.clear();
    SE::GameObject* tally = Object("Tally");
    tally->AddComponent<SE::TextMesh>();
    tally->AddComponent<CvDarevTxt>();
    auto* counter = tally->AddComponent<Counter>();
    counter->add_Finished(CvCallback::Make(&NoteFinished));
    // Start and final are equal, so the count finishes inside the call and no frame is run.
    counter->Count(7, 7);
    EXPECT_EQ(g_Finished, std::vector<int32_t>{7}) << "nothing to count";
    g_Finished.clear();

    counter->Count(0, 100);
    // Half of the second a count takes by default, so half of the way from 0 to 100.
    RunFrames(15);
    EXPECT_EQ(counter->m_debugCurrent, 50);
    EXPECT_EQ(Framework::Utf8(tally->GetComponent<SE::TextMesh>()->get_text()), "50");
    EXPECT_TRUE(g_Finished.empty());
    RunFrames(15);
    EXPECT_EQ(counter->m_debugCurrent, 100);
    EXPECT_EQ(g_Finished, std::vector<int32_t>{100});
    // Further frames must not raise the event again.
    RunFrames(5);
    EXPECT_EQ(g_Finished.size(), 1u);

    // No counting time counts at once, and a count too large for a float's sum still ends on its
    // final value exactly.
    struct Case
    {
        float countingTime;
        int32_t start, final;
        bool logged;
    };
    // A zero time finishes at once without a log line; NaN and negative times do so too but are
    // logged. 16777217 is 2^24 + 1, which a float cannot hold, and the span from INT32_MIN to
    // INT32_MAX does not fit an int32_t, so both would miss their end if it were only the result
    // of float arithmetic.
    for (const Case c : {Case{0.0f, 0, 100, false}, Case{std::nanf(""), 0, 100, true}, Case{-1.0f, 0, 100, true},
                         Case{1.0f, 1, 16777217, false}, Case{1.0f, INT32_MIN, INT32_MAX, false}})
    {
        SCOPED_TRACE(c.final);
        g_Finished.clear();
        counter->m_countingTime = c.countingTime;
        ConsoleCapture console;
        counter->Count(c.start, c.final);
        EXPECT_EQ(console.Text().find("is not a length of time") != std::string::npos, c.logged);
        // One frame is enough when there is no counting time. For one second a spare frame absorbs
        // rounding; NaN compares unequal to 1 and takes the short way.
        RunFrames(c.countingTime == 1.0f ? 31 : 1);
        EXPECT_EQ(counter->m_debugCurrent, c.final);
        EXPECT_EQ(g_Finished, std::vector<int32_t>{c.final});
    }
}

TEST_F(TimedHelpersTest, AForcedDepthIsPutBackAtTheEndOfEachFrame)
{
    SE::GameObject* lamp = Object("Lamp");
    lamp->get_transform()->set_position(SE::Vector3(1.0f, 2.0f, 5.0f));
    auto* force = lamp->AddComponent<ForceZRendering>();
    force->z = -3.0f;
    RunFrames(3);
    EXPECT_EQ(lamp->get_transform()->get_position(), SE::Vector3(1.0f, 2.0f, 5.0f)) << "game logic sees its own depth";
    // Called by hand and outside the loop, so the forced depth can be seen before anything puts it
    // back. The frames above had already undone theirs.
    force->LateUpdate();
    EXPECT_EQ(lamp->get_transform()->get_position().z, -3.0f) << "drawn at the forced depth";
    force->RestoreZ();
    EXPECT_EQ(lamp->get_transform()->get_position().z, 5.0f);
}

// The flash bench over a prefab that has no bone animation: the game clock's first flash raises the
// null-reference error instead of reading through no animation.
TEST_F(TimedHelpersTest, AFlashBenchOverAPrefabWithoutBonesRaisesTheNullReferenceError)
{
    MakeManager();
    // Moves the game clock above zero, which the assertion below makes sure of before the first
    // flash is asked for.
    RunFrames(2);
    SE::GameObject* critter = Object("Critter");
    auto* prefab = critter->AddComponent<CvStubAnim>();
    SE::GameObject* bench = Object("FlashBench");
    // Never activated: the test itself calls Start and then Update, so the error is raised where
    // RaisedBy can catch it.
    bench->SetActive(false);
    auto* flash = bench->AddComponent<FlashBoneTest>();
    flash->m_ziruvoZedezPrefab = prefab;
    ConsoleCapture console;
    flash->Start();
    ASSERT_GT(GameTime::get_gameTime(), 0.0f);
    EXPECT_EQ(RaisedBy([&] { flash->Update(); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}
}
