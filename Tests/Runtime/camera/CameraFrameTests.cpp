// The frame's camera loop on the recording device: the order cameras render in, cameras
// switched on and off from render callbacks, and the camera's own re-entry guards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/textures/RenderTexture.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace camera_frame_tests
{
// Logs the render callbacks of its camera and runs an action from one of them.
class CameraFrameProbe : public Behaviour
{
    DECLARE_OBJECT_CLASS(CameraFrameProbe, Behaviour, 220, false)
public:
    using Behaviour::Behaviour;
    // Left empty because the probe needs no per-frame update; the messages registered further down
    // are what drive it.
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // One log serves every probe, so the order between cameras can be read from a single list. It
    // outlives each test, which is why SetUp and Frame both clear it.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    // An empty function is skipped by the handlers. The pre-cull action leaves nothing in the log;
    // the pre-render action runs after its camera's name has been logged.
    std::function<void()> onPreCull;
    std::function<void()> onPreRender;
};

void HandleProbePreCull(Object* receiver, int, MessageData&)
{
    auto* probe = static_cast<CameraFrameProbe*>(receiver);
    if (probe->onPreCull)
        probe->onPreCull();
}

// Adds one entry per pre-render message, so a nested render that got through would show up as the
// same name twice.
void HandleProbePreRender(Object* receiver, int, MessageData&)
{
    auto* probe = static_cast<CameraFrameProbe*>(receiver);
    CameraFrameProbe::Log().push_back(probe->GetGameObject()->GetName());
    if (probe->onPreRender)
        probe->onPreRender();
}

// The initializer runs during static initialization and hands the registration over before any
// test starts. The bool exists only to allow a call at namespace scope.
const bool gProbeRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(
        CameraFrameProbe::kClassID, &CameraFrameProbe::RegisterClass,
        [] {
            RegisterMessageHandler(CameraFrameProbe::kClassID, kOnPreCull, &HandleProbePreCull, 0);
            RegisterMessageHandler(CameraFrameProbe::kClassID, kOnPreRender, &HandleProbePreRender, 0);
        },
        nullptr, nullptr);
});

using Names = std::vector<std::string>;

class CameraFrameTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        CameraFrameProbe::Log().clear();
    }

    // The base goes first: it switches the cameras off, and only then are the textures they may
    // target destroyed.
    void TearDown() override
    {
        CameraTest::TearDown();
        for (RenderTexture* texture : m_Textures)
            DestroySingleObject(texture);
    }

    // The probe sits on the camera's own game object, where the camera's callbacks arrive.
    Camera& MakeProbedCamera(const char* name, float depth, bool enabled = true)
    {
        Camera& camera = MakeCamera(name, depth, enabled);
        GameObjectTestClasses::AttachComponent<CameraFrameProbe>(*camera.GetGameObject());
        return camera;
    }

    // Valid only for cameras from MakeProbedCamera, since the result of the query is dereferenced
    // unchecked.
    static CameraFrameProbe& ProbeOf(Camera& camera)
    {
        return *camera.GetGameObject()->QueryComponent<CameraFrameProbe>();
    }

    RenderTexture& MakeTexture()
    {
        RenderTexture* texture = CreateObjectOfType<RenderTexture>();
        m_Textures.push_back(texture);
        return *texture;
    }

    // The off-screen loop comes first because this helper calls it first. The names are returned
    // as a copy, while the shared log keeps the same entries until the next clear.
    Names Frame()
    {
        CameraFrameProbe::Log().clear();
        GetRenderManager().RenderOffscreenCameras();
        GetRenderManager().RenderCameras();
        return CameraFrameProbe::Log();
    }

    std::vector<RenderTexture*> m_Textures;
};

TEST_F(CameraFrameTest, OffscreenCamerasFirstThenOnscreenByDepthInInsertionOrder)
{
    // MakeCamera enables a camera before setting its depth, so the expected order also needs the
    // list to follow later depth changes. The off-screen camera's depth of 5 does not hold it
    // back.
    MakeProbedCamera("first 0", 0.0f);
    MakeProbedCamera("-1", -1.0f);
    MakeProbedCamera("second 0", 0.0f);
    Camera& offscreen = MakeProbedCamera("offscreen", 5.0f);
    offscreen.SetTargetTexture(&MakeTexture());
    EXPECT_EQ(Frame(), (Names{"offscreen", "-1", "first 0", "second 0"}));
    EXPECT_EQ(GetRenderManager().GetCurrentCamera()->GetGameObject()->GetName(), std::string("second 0"));

    // Removing the current camera makes the first on-screen camera current.
    GetRenderManager().RemoveCamera(GetRenderManager().GetCurrentCamera());
    EXPECT_EQ(GetRenderManager().GetCurrentCamera()->GetGameObject()->GetName(), std::string("-1"));
}

TEST_F(CameraFrameTest, CamerasSwitchedDuringTheLoopChangeTheListsWhenItEnds)
{
    Camera& first = MakeProbedCamera("first", 0.0f);
    Camera& disabledByFirst = MakeProbedCamera("disabled by first", 1.0f);
    Camera& offscreen = MakeProbedCamera("offscreen", 0.0f);
    offscreen.SetTargetTexture(&MakeTexture());
    Camera& enabledOffscreen = MakeProbedCamera("enabled off-screen", 2.0f, false);
    Camera& enabledOnscreen = MakeProbedCamera("enabled on-screen", 3.0f, false);

    size_t listSizeInsideLoop = 0;
    // Runs in the middle of the on-screen loop, at the first camera's turn, so both switches have
    // to wait until the loop ends.
    ProbeOf(first).onPreRender = [&] {
        disabledByFirst.SetEnabled(false);
        enabledOnscreen.SetEnabled(true);
        listSizeInsideLoop = GetRenderManager().GetOnscreenCameras().size();
    };
    ProbeOf(offscreen).onPreRender = [&] { enabledOffscreen.SetEnabled(true); };
    // Measured here, not assumed, so the checks below are differences from this count.
    const size_t listSizeBefore = GetRenderManager().GetOnscreenCameras().size();

    // Switched on during the off-screen loop: renders in this frame's on-screen loop; during
    // the on-screen loop: from the next frame. Switched off: skipped, and off the list after.
    EXPECT_EQ(Frame(), (Names{"offscreen", "first", "enabled off-screen"}));
    // With two on-screen cameras before the frame, the off-screen loop adds one and makes 3.
    // Inside the on-screen loop it is still 3, and afterwards one leaves and one joins: 3 - 1 + 1
    // = 3.
    EXPECT_EQ(listSizeInsideLoop, listSizeBefore + 1);
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras().size(), listSizeBefore + 1);
    // Without their actions the probes switch nothing in the second frame, so it shows the lists
    // as the first one left them.
    ProbeOf(first).onPreRender = nullptr;
    ProbeOf(offscreen).onPreRender = nullptr;
    EXPECT_EQ(Frame(), (Names{"offscreen", "first", "enabled off-screen", "enabled on-screen"}));
}

// The loop makes each listed camera current at its turn, a disabled one too; when the loop
// ends the disabled one leaves the list and the current camera with it.
TEST_F(CameraFrameTest, ACurrentCameraLeavingWhenTheLoopEndsHandsCurrentToTheFirst)
{
    Camera& first = MakeProbedCamera("first", 0.0f);
    Camera& last = MakeProbedCamera("last", 1.0f);
    ProbeOf(first).onPreRender = [&] { last.SetEnabled(false); };
    EXPECT_EQ(Frame(), (Names{"first"}));
    ASSERT_NE(GetRenderManager().GetCurrentCamera(), nullptr);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera()->GetGameObject()->GetName(), std::string("first"));
}

TEST_F(CameraFrameTest, ACameraCullsAndRendersOnlyOnceAtATime)
{
    Camera& camera = MakeProbedCamera("camera", 0.0f);
    // The nested call happens while the outer Cull is still running, so it must return with its
    // results untouched.
    ProbeOf(camera).onPreCull = [&] {
        CullResults nested;
        camera.Cull(nested);
        EXPECT_FALSE(nested.isCulled);
    };
    ProbeOf(camera).onPreRender = [&] {
        CullResults nested;
        camera.Render(nested, kRenderFlagSetRenderTarget);
        // Dropping the pre-cull action lets the next Cull run without nesting another inside it.
        // The camera is rendering but no longer culling, so this Cull succeeds, and the Render
        // after it is refused for re-entry and not for lack of culled results.
        ProbeOf(camera).onPreCull = nullptr;
        camera.Cull(nested);
        ASSERT_TRUE(nested.isCulled);
        camera.Render(nested, kRenderFlagSetRenderTarget);
    };
    Frame();
    EXPECT_TRUE(Logged("Recursive culling with the same camera is not possible."));
    EXPECT_TRUE(Logged("Attempting to render from a camera that is currently rendering. Create a copy of the "
                       "camera (Camear.CopyFrom) if you wish to do this."));
    // A single entry shows that neither nested Render got as far as the pre-render callback.
    EXPECT_EQ(CameraFrameProbe::Log(), Names{"camera"});
}

TEST_F(CameraFrameTest, TheInstalledRenderLoopClearsTheCameraRect)
{
    Camera& camera = MakeProbedCamera("camera", 0.0f);
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 0.25f});
    camera.SetClearFlags(kCameraClearSolidColor);
    // Drops what the setup recorded, so the calls found below belong to this frame.
    m_Device->ClearCalls();
    Frame();
    const std::vector<std::string>& calls = m_Device->calls;
    // The entries are bare call names and are compared whole, so "Clear" does not match a longer
    // name that contains it.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetScissorRect"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Clear"), calls.end());

    camera.SetClearFlags(kCameraClearNothing);
    m_Device->ClearCalls();
    Frame();
    EXPECT_EQ(std::find(m_Device->calls.begin(), m_Device->calls.end(), "Clear"), m_Device->calls.end());
}
}
