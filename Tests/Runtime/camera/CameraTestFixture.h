// The fixtures of the camera tests: a recording device as the main device, a 1024 x 768
// window, cameras on game objects of their own, and each camera switched off before its
// game object goes, so the render manager's lists end as they began.
#pragma once

#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

// Over any game-object fixture (the plain one, or the culling one with its scene).
template <class GameObjectFixture>
class CamerasOnRecordingDeviceTest : public GameObjectFixture
{
protected:
    void SetUp() override
    {
        GameObjectFixture::SetUp();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1024.0f, 768.0f});
    }

    void TearDown() override
    {
        for (Camera* camera : m_Cameras)
            camera->SetEnabled(false);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GameObjectFixture::TearDown();
    }

    // Reset: at the origin, looking along +z.
    Camera& MakeCamera(const char* name)
    {
        Camera& camera = GameObjectTestClasses::AttachComponent<Camera>(this->Make(name));
        camera.Reset();
        m_Cameras.push_back(&camera);
        return camera;
    }

    ScopedRecordingGfxDevice m_Device;
    Rectf m_SavedWindow;
    std::vector<Camera*> m_Cameras;
};

class CameraTest : public CamerasOnRecordingDeviceTest<GameObjectTest>
{
protected:
    Camera& MakeCamera(const char* name, float depth = 0.0f, bool enabled = true)
    {
        Camera& camera = CamerasOnRecordingDeviceTest::MakeCamera(name);
        camera.SetEnabled(enabled);
        camera.SetDepth(depth);
        return camera;
    }

    static Transform& TransformOf(Camera& camera)
    {
        return *static_cast<Transform*>(camera.GetGameObject()->GetTransformComponent());
    }
};
