// Cameras culling renderers in the frame's loop on the recording device: what each camera
// sees, the visibility messages, the installed render loop's report of what it did not draw,
// and renderers destroyed while only off-screen cameras render.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/textures/RenderTexture.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"

namespace camera_frame_renderer_tests
{
class CameraFrameRendererTest : public CamerasOnRecordingDeviceTest<CullingTest>
{
protected:
    // Textures are destroyed after the base teardown, because a camera made by a test may still
    // have one as its target until then.
    void TearDown() override
    {
        CamerasOnRecordingDeviceTest::TearDown();
        for (RenderTexture* texture : m_Textures)
            DestroySingleObject(texture);
    }

    RenderTexture& MakeTexture()
    {
        RenderTexture* texture = CreateObjectOfType<RenderTexture>();
        m_Textures.push_back(texture);
        return *texture;
    }

    // Searching backwards from position 0 can match only at the very start, so this counts the
    // messages that begin with the prefix.
    int CountMessages(const std::string& prefix)
    {
        return static_cast<int>(std::count_if(Messages().begin(), Messages().end(), [&](const std::string& message) {
            return message.rfind(prefix, 0) == 0;
        }));
    }

    // Invisibility is notified before any camera culls, so it reports on what the frame before
    // saw. A renderer that leaves the view in one frame gets its message at the start of the next.
    void Frame()
    {
        Scene().NotifyBecameInvisible();
        GetRenderManager().RenderOffscreenCameras();
        GetRenderManager().RenderCameras();
    }

    std::vector<RenderTexture*> m_Textures;
};

TEST_F(CameraFrameRendererTest, HundredRenderersSeenThroughTheCullingMask)
{
    Camera& camera = MakeCamera("camera");
    // The mask has every bit set except bit 8 (0x100), so this camera skips layer 8.
    camera.SetCullingMask(0xFFFFFEFFu);
    // The names stay alive for the whole test, so the character pointers passed to MakeRenderer
    // remain valid.
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i)
        names.push_back("renderer " + std::to_string(i));
    for (int i = 0; i < 100; ++i)
    {
        // A 10 x 10 grid well inside the view 10 units ahead; every tenth one on layer 8.
        const Vector3f position(static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 10.0f);
        // Numbers 0, 10, 20 up to 90 go on layer 8. Those ten are masked out, which leaves 90
        // visible renderers, and number 0 is among the hidden ones.
        MakeRenderer(names[static_cast<size_t>(i)].c_str(), position, i % 10 == 0 ? 8 : 0);
    }

    Frame();
    EXPECT_EQ(CountMessages("visible:"), 90);
    EXPECT_EQ(std::count(Messages().begin(), Messages().end(), "visible:renderer 0"), 0);

    // Still in view: no second message; out of view: one "OnBecameInvisible" the frame after.
    Messages().clear();
    Frame();
    EXPECT_EQ(CountMessages("visible:"), 0);
    // At z = 50 the camera has passed the grid at z = 10. The next frame notifies first and culls
    // afterwards, so it still sends nothing; the frame after that sends all 90 messages.
    GameObjectTestClasses::TransformOf(*camera.GetGameObject()).SetPosition(Vector3f(0.0f, 0.0f, 50.0f));
    Frame();
    EXPECT_EQ(CountMessages("invisible:"), 0);
    Frame();
    EXPECT_EQ(CountMessages("invisible:"), 90);
}

TEST_F(CameraFrameRendererTest, RenderersDestroyedWhileOnlyOffscreenCamerasRenderLeaveTheScene)
{
    Camera& camera = MakeCamera("offscreen");
    camera.SetTargetTexture(&MakeTexture());
    CullingTestClasses::BoxRenderer& first = MakeRenderer("first", Vector3f(0, 0, 10), 0, true);
    MakeRenderer("second", Vector3f(1, 0, 10));
    // The last entry of m_Made is the object just made, so this lookup has to come before anything
    // else is created.
    GameObject* second = m_Made.empty() ? nullptr : DynamicCastGameObject(FindObjectInMap(m_Made.back()));
    ASSERT_NE(second, nullptr);
    static_cast<CullingTestClasses::VisibilityRecorder*>(
        first.GetGameObject()->QueryComponentExactClassID(CullingTestClasses::VisibilityRecorder::kClassID))
        ->onWillRenderObject = [&] {
        // The handler destroys the other object in the middle of rendering. It captures the
        // pointer by reference and clears it, so a further call does not destroy the object twice.
        if (second != nullptr)
            DestroyObjectImmediate(second, false);
        second = nullptr;
    };

    // Only the off-screen loop runs here, so the removal cannot be left for the on-screen cameras
    // to apply. Of the two renderers, one node must remain.
    GetRenderManager().RenderOffscreenCameras();
    EXPECT_EQ(Scene().GetNodeCount(), 1) << "the deferred removal is applied after the off-screen loop";
    EXPECT_FALSE(Scene().HasPendingRemovals());
}
}
