// The full-screen fade over a toolkit widget, on an exact frame step.
#include <gtest/gtest.h>

#include <gc/gc_allocator.h>

#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Scrim.h"
#include "Game/Presentation/ScrimClone.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Game/GameTestEngine.h"

namespace scrim_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::Scrim;

// Outside the fixture because a plain function raises it, so SetUp has to zero it before each
// test.
int g_Finished = 0;
void CountFinished(const CvCallback&)
{
    ++g_Finished;
}

// Swaps in its own TimeManager and DelayedCallManager and a start-up clock that moves only when a
// test moves it. Frame then advances everything by exactly an eighth of a second, and TearDown
// puts the previous managers back.
class ScrimTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }
    void SetUp() override
    {
        s_Now = 10.0;
        // The lambda captures nothing, which works because s_Now is static.
        SetTimeSinceStartupFunction([] { return s_Now; });
        m_PreviousTime = GetManagerFromContext(kTimeManagerSlot);
        m_PreviousCalls = GetManagerFromContext(kDelayedCallManagerSlot);
        m_Time = CreateObjectOfType<TimeManager>(kMemManager);
        m_Calls = CreateObjectOfType<DelayedCallManager>(kMemManager);
        SetManagerInContext(kTimeManagerSlot, m_Time);
        SetManagerInContext(kDelayedCallManagerSlot, m_Calls);
        // 0.125 is a power of two, so sums and products of frame steps stay exact in a float and
        // the tests can compare alphas with EXPECT_EQ.
        m_Time->SetFrameTimeStep(0.125f);
        m_Time->Update();
        g_Finished = 0;
    }
    void TearDown() override
    {
        // The object goes while this test's managers are still the ones in the context.
        if (Framework::IsAlive(m_Object))
            SE::Object::DestroyImmediate(m_Object);
        m_Calls->ClearAll();
        // The context must point back at the previous managers before the two made here are
        // destroyed, or it would hold dangling pointers.
        SetManagerInContext(kTimeManagerSlot, m_PreviousTime);
        SetManagerInContext(kDelayedCallManagerSlot, m_PreviousCalls);
        DestroySingleObject(m_Time);
        DestroySingleObject(m_Calls);
        SetTimeSinceStartupFunction(nullptr);
    }

    // One frame: the clock, then the scrim's update while it is enabled.
    void Frame(Scrim* scrim)
    {
        // The clock moves before the manager's update, and that before the scrim's, so the scrim
        // sees the new frame's step.
        s_Now += 0.125;
        m_Time->Update();
        if (scrim->get_enabled())
            scrim->Update();
    }

    static inline double s_Now = 0.0;
    SE::GameObject* m_Object = nullptr;
    Object* m_PreviousTime = nullptr;
    Object* m_PreviousCalls = nullptr;
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
};

TEST_F(ScrimTest, AFadeMovesAtItsRateStopsOnTheTargetAndCallsBackOnce)
{
    m_Object = ScriptNew<SE::GameObject>(Framework::Text("Scrim"));
    auto* widget = m_Object->AddComponent<UISprite>();
    auto* scrim = m_Object->AddComponent<Scrim>();
    scrim->m_scrimSprite = widget;
    scrim->SetAlphaNow(1.0f);
    scrim->set_enabled(false);
    EXPECT_FALSE(scrim->get_enabled()) << "SetAlphaNow leaves it as it was";

    // The rate is 2 per second, so a frame moves alpha by 2 * 0.125 = 0.25: from 1.0 it passes
    // 0.75, 0.5 and 0.25 and lands on 0.0 in the fourth frame.
    scrim->SetAlpha(-3.0f, 2.0f, CvCallback::Make(&CountFinished));
    EXPECT_TRUE(scrim->get_enabled());
    EXPECT_EQ(scrim->m_targetAlpha, 0.0f) << "clamped";
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f};
    std::vector<float> seen;
    // Two frames more than the fade needs, to show that alpha stays on the target and the callback
    // does not come again.
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame(scrim);
        seen.push_back(scrim->get_currentAlpha());
    }
    EXPECT_EQ(seen, std::vector<float>(std::begin(expected), std::end(expected)));
    EXPECT_FALSE(scrim->get_enabled()) << "disabled on arrival";
    EXPECT_EQ(g_Finished, 1);

    // Without a callback the earlier one is dropped.
    scrim->SetAlpha(0.5f, 4.0f);
    // At 4 per second one frame covers the whole 0.5, and the two left over would expose a late
    // call of CountFinished.
    for (int frame = 0; frame < 3; ++frame)
        Frame(scrim);
    EXPECT_EQ(scrim->get_currentAlpha(), 0.5f);
    EXPECT_EQ(g_Finished, 1);
}

TEST_F(ScrimTest, ACloneCopiesTheScrimOnTheObjectOfExactlyItsName)
{
    m_Object = ScriptNew<SE::GameObject>(Framework::Text("MenuScrim"));
    auto* source = m_Object->AddComponent<Scrim>();
    source->m_scrimSprite = m_Object->AddComponent<UISprite>();
    source->SetAlphaNow(0.25f);

    SE::GameObject* copyObject = ScriptNew<SE::GameObject>(Framework::Text("HudScrim"));
    // Kept inactive while it is put together, so the sprite and the name to look for are set
    // before ScrimClone first runs.
    copyObject->SetActive(false);
    auto* copy = copyObject->AddComponent<Scrim>();
    copy->m_scrimSprite = copyObject->AddComponent<UISprite>();
    auto* clone = copyObject->AddComponent<Corvane::Speck::ScrimClone>();
    clone->m_scrimObjectName = Framework::Text("menuscrim");
    copyObject->SetActive(true);
    EXPECT_EQ(clone->m_scrimToClone, nullptr) << "names match exactly";
    EXPECT_EQ(copy->get_currentAlpha(), 1.0f) << "its own alpha is left alone";

    clone->m_scrimObjectName = Framework::Text("MenuScrim");
    // The lookup is tried again on a later update, so a name that only now matches is still found.
    clone->Update();
    EXPECT_EQ(clone->m_scrimToClone, source);
    EXPECT_EQ(copy->get_currentAlpha(), 0.25f);
    source->SetAlphaNow(0.75f);
    clone->Update();
    EXPECT_EQ(copy->get_currentAlpha(), 0.75f);
    // TearDown destroys only m_Object, so the second object has to go here.
    SE::Object::DestroyImmediate(copyObject);
}
}
