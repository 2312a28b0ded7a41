// The fixture of the camera tests: a recording device as the main device, a 1024 x 768
// window, cameras on game objects of their own, and each camera switched off before its
// game object goes, so the render manager's lists end as they began.
#pragma once

#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

class CameraTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1024.0f, 768.0f});
    }

    void TearDown() override
    {
        for (Camera* camera : m_Cameras)
            camera->SetEnabled(false);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GameObjectTest::TearDown();
    }

    Camera& MakeCamera(const char* name, float depth = 0.0f, bool enabled = true)
    {
        GameObject& gameObject = Make(name);
        Camera& camera = GameObjectTestClasses::AttachComponent<Camera>(gameObject);
        camera.Reset();
        camera.SetEnabled(enabled);
        camera.SetDepth(depth);
        m_Cameras.push_back(&camera);
        return camera;
    }

    static Transform& TransformOf(Camera& camera)
    {
        return *static_cast<Transform*>(camera.GetGameObject()->GetTransformComponent());
    }

    ScopedRecordingGfxDevice m_Device;
    Rectf m_SavedWindow;
    std::vector<Camera*> m_Cameras;
};
