// The screen transitions over real frames on a 16:9 screen: the iris's frame size and its one
// second of real time whatever the time scale, one frame for two covers, the uncover without a
// cover, the frame under the gameplay HUD when there is one, and the stub's halves within the call.
#include <gtest/gtest.h>

#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/GameplayHUDPresenter.h"
#include "Game/Interface/SquareIrisTransition.h"
#include "Game/Interface/StubTransition.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace screen_transitions_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// The callbacks are plain functions with no object behind them, so their counts live in globals.
// Those outlast a fixture, which is why both SetUp and TearDown put them back to 0.
int g_InDone = 0;
int g_OutDone = 0;
void NoteIn(const CvCallback&)
{
    ++g_InDone;
}
void NoteOut(const CvCallback&)
{
    ++g_OutDone;
}

class ScreenTransitionsTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        // A screen manager may already exist when the test starts. The flag remembers whether this
        // fixture made one, so that TearDown releases its own and leaves another's in place.
        m_MadeScreen = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreen)
            CreateScreenManager();
        m_SavedWidth = GetScreenState().currentWidth;
        m_SavedHeight = GetScreenState().currentHeight;
        // The screen state and the render manager's window get the same 1920 by 1080 size. The
        // expected iris sizes below depend on that aspect of 16/9.
        GetScreenState().currentWidth = 1920;
        GetScreenState().currentHeight = 1080;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1920.0f, 1080.0f});
        g_InDone = g_OutDone = 0;

        SE::GameObject* cameraObject = Object("MainCamera");
        m_Camera = cameraObject->AddComponent<SE::Camera>();
        static_cast<::GameObject*>(FindObjectInMap(cameraObject->GetInstanceID()))->SetTag(kMainCameraTag);
        SE::GameObject* prefab = Object("SpiralBox");
        // The prefab object is inactive before its AutoScaleUtility is added, so the template does
        // not scale by itself while the tests watch the box made for a transition.
        prefab->SetActive(false);
        m_Iris = Object("Iris")->AddComponent<SquareIrisTransition>();
        m_Iris->spiralBoxPrefab = prefab->AddComponent<AutoScaleUtility>();
        m_Iris->set_enabled(false);
        m_Iris->add_TransitionInCompleteEvent(CvCallback::Make(&NoteIn));
        m_Iris->add_TransitionOutCompleteEvent(CvCallback::Make(&NoteOut));
    }

    void TearDown() override
    {
        // The time scale is global and the paused test leaves it at 0, so it returns to 1 whatever
        // the test did.
        SE::Time::set_timeScale(1.0f);
        LevelFramesTest::TearDown();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GetScreenState().currentWidth = m_SavedWidth;
        GetScreenState().currentHeight = m_SavedHeight;
        if (m_MadeScreen)
            ReleaseScreenManager();
        g_InDone = g_OutDone = 0;
    }

    // Being a member, the recording device exists before SetUp begins and goes after TearDown has
    // ended, so it spans the whole test.
    ScopedRecordingGfxDevice m_Device;
    bool m_MadeScreen = false;
    int m_SavedWidth = 0, m_SavedHeight = 0;
    Rectf m_SavedWindow;
    SE::Camera* m_Camera = nullptr;
    SquareIrisTransition* m_Iris = nullptr;
};

TEST_F(ScreenTransitionsTest, TheIrisCoversInOneSecondOfRealTimeWhileTheGameIsPaused)
{
    SE::Time::set_timeScale(0.0f);
    m_Iris->TransitionIn();
    AutoScaleUtility* box = m_Iris->m_createdBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_transform()->get_parent(), m_Camera->get_transform());
    EXPECT_FLOAT_EQ(box->get_transform()->get_localPosition().z, -100.0f);
    // The height is 1536 and the width follows the screen's aspect: 1536 * 1920 / 1080 =
    // 2730.6667.
    EXPECT_FLOAT_EQ(box->endScale.x, 2730.6667f);
    EXPECT_FLOAT_EQ(box->endScale.y, 1536.0f);
    EXPECT_FLOAT_EQ(box->endScale.z, 1.0f);

    // The two checks stand one frame either side of 30, at 29 and 31. That pins the second without
    // depending on which side of it the rounding of frame 30 falls.
    RunFrames(29);
    EXPECT_EQ(g_InDone, 0);
    RunFrames(2);
    EXPECT_EQ(g_InDone, 1);
    EXPECT_FALSE(m_Iris->get_enabled());
    EXPECT_TRUE(SE::Object::op_Implicit(m_Iris->m_createdBox)) << "the frame stays while covered";
}

TEST_F(ScreenTransitionsTest, ASecondCoverReplacesTheFrameOnScreen)
{
    m_Iris->TransitionIn();
    RunFrames(31);
    // The pointer is kept past the second cover. It does not become null when its object is
    // destroyed, so op_Implicit is what tells whether the box still lives.
    AutoScaleUtility* first = m_Iris->m_createdBox;
    m_Iris->TransitionIn();
    // The replaced box is looked at after a frame, which gives a destruction put off to the
    // frame's end time to happen.
    RunFrame();
    EXPECT_FALSE(SE::Object::op_Implicit(first));
    EXPECT_EQ(m_Camera->get_transform()->get_childCount(), 1);
}

TEST_F(ScreenTransitionsTest, WithAGameplayHudTheCoveringFrameSitsUnderIt)
{
    // Disabled, so the HUD's own start does not run.
    auto* hud = Object("HUD")->AddComponent<GameplayHUDPresenter>();
    hud->set_enabled(false);
    m_Iris->TransitionIn();
    ASSERT_NE(m_Iris->m_createdBox, nullptr);
    // The HUD takes the camera's place as the parent, while the size is still worked out from the
    // camera.
    EXPECT_EQ(m_Iris->m_createdBox->get_transform()->get_parent(), hud->get_transform());
    EXPECT_FLOAT_EQ(m_Iris->m_createdBox->endScale.x, 2730.6667f) << "sized by the main camera still";
}

TEST_F(ScreenTransitionsTest, AnUncoverWithoutACoverShrinksAFrameUnderTheTransitionAndRemovesIt)
{
    m_Iris->TransitionOut();
    AutoScaleUtility* box = m_Iris->m_createdBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_transform()->get_parent(), m_Iris->get_transform());
    // The uncover runs the cover's scale backwards: it starts at the full 2730.6667 and ends at 0.
    EXPECT_FLOAT_EQ(box->startScale.x, 2730.6667f);
    EXPECT_FLOAT_EQ(box->endScale.x, 0.0f);
    ConsoleCapture console;
    RunFrames(31);
    EXPECT_EQ(g_OutDone, 1);
    // The iris must drop its own reference as well as destroy the box. The local pointer still
    // allows the destruction to be checked on the next line.
    EXPECT_EQ(m_Iris->m_createdBox, nullptr);
    EXPECT_FALSE(SE::Object::op_Implicit(box));
    EXPECT_NE(console.Text().find("SquareIrisTransition] Dispatching transition out complete event."),
              std::string::npos);
}

TEST_F(ScreenTransitionsTest, TheStubReportsBothHalvesWithinTheCall)
{
    auto* stub = Object("Stub")->AddComponent<StubTransition>();
    // This first call has no listeners yet. It must pass quietly, and the count of 1 further down
    // shows that it is not reported late to a callback added afterwards.
    stub->TransitionIn();
    stub->add_TransitionInCompleteEvent(CvCallback::Make(&NoteIn));
    stub->add_TransitionOutCompleteEvent(CvCallback::Make(&NoteOut));
    stub->TransitionIn();
    EXPECT_EQ(g_InDone, 1);
    stub->TransitionOut();
    EXPECT_EQ(g_OutDone, 1);
}
}
