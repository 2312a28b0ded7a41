// Cameras clearing through the OpenGL ES 2.0 device on llvmpipe: the camera's rect of the
// host's back buffer, and an off-screen camera's target texture.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/textures/RenderTexture.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace camera_clear_gles20_tests
{
constexpr int kBackBufferSize = 64;
using Pixel = std::array<uint8_t, 4>;

// The device as the host makes it, over the test host's framebuffer; every process-wide
// record the creation touches is put back afterwards, and the cameras leave the render
// manager before their game objects go.
class CameraClearGLES20Test : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kBackBufferSize, kBackBufferSize, error)) << error;
        m_Device = m_GLES.Device();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kBackBufferSize, kBackBufferSize});

        const float fill[4] = {1.0f, 0.0f, 1.0f, 1.0f};
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, fill, 1.0f, 0);
    }

    // The device goes with m_GLES, after the game objects.
    void TearDown() override
    {
        for (Camera* camera : m_Cameras)
            camera->SetEnabled(false);
        if (m_Texture != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Texture);
        }
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GameObjectTest::TearDown();
    }

    Camera& MakeClearingCamera(const char* name, const Rectf& rect, const ColorRGBAf& color)
    {
        Camera& camera = GameObjectTestClasses::AttachComponent<Camera>(Make(name));
        camera.Reset();
        camera.SetNormalizedViewportRect(rect);
        camera.SetClearFlags(kCameraClearSolidColor);
        camera.SetBackgroundColor(color);
        m_Cameras.push_back(&camera);
        return camera;
    }

    // Reads the target the device has bound (or will bind) at (x, y).
    Pixel ReadPixel(int x, int y)
    {
        Pixel pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, y, 1, 1, pixel.data()));
        return pixel;
    }

    GLES20TestDevice m_GLES;
    GfxDeviceGLES20* m_Device = nullptr;
    Rectf m_SavedWindow;
    std::vector<Camera*> m_Cameras;
    RenderTexture* m_Texture = nullptr;
};

TEST_F(CameraClearGLES20Test, ACameraClearsItsRectOfTheBackBuffer)
{
    const Pixel fill{255, 0, 255, 255};
    const Pixel background{51, 102, 153, 255};
    Camera& camera = MakeClearingCamera("camera", Rectf{0.0f, 0.0f, 0.5f, 0.25f}, ColorRGBAf{0.2f, 0.4f, 0.6f, 1.0f});
    GetRenderManager().RenderCameras();
    EXPECT_EQ(ReadPixel(8, 8), background);
    EXPECT_EQ(ReadPixel(40, 8), fill);
    EXPECT_EQ(ReadPixel(8, 40), fill);

    // Depth only: the colour stays as it was.
    camera.SetBackgroundColor(ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f});
    camera.SetClearFlags(kCameraClearDepthOnly);
    GetRenderManager().RenderCameras();
    EXPECT_EQ(ReadPixel(8, 8), background);
    EXPECT_EQ(ReadPixel(40, 8), fill);
}

TEST_F(CameraClearGLES20Test, AnOffscreenCameraClearsItsTargetTextureOnly)
{
    const Pixel fill{255, 0, 255, 255};
    m_Texture = CreateObjectOfType<RenderTexture>();
    m_Texture->SetWidth(32);
    m_Texture->SetHeight(32);
    Camera& camera = MakeClearingCamera("offscreen", Rectf{0.0f, 0.0f, 1.0f, 1.0f}, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f});
    camera.SetTargetTexture(m_Texture);
    ASSERT_EQ(GetRenderManager().GetOffscreenCameras().size(), 1u);

    GetRenderManager().RenderOffscreenCameras();
    ASSERT_TRUE(m_Texture->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), m_Texture);
    for (const std::array<int, 2>& at : {std::array<int, 2>{0, 0}, {16, 16}, {31, 31}})
        EXPECT_EQ(ReadPixel(at[0], at[1]), (Pixel{0, 255, 0, 255}));

    RenderTexture::SetActive(nullptr);
    for (const std::array<int, 2>& at : {std::array<int, 2>{8, 8}, {40, 40}})
        EXPECT_EQ(ReadPixel(at[0], at[1]), fill);

    // Activating the same texture twice binds nothing new; releasing it while active says so.
    EXPECT_TRUE(RenderTexture::SetActive(m_Texture));
    EXPECT_FALSE(RenderTexture::SetActive(m_Texture));
    ConsoleCapture console;
    m_Texture->Release();
    EXPECT_NE(console.Text().find("Releasing render texture that is set to be RenderTexture.active!"),
              std::string::npos);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(m_Texture->IsCreated());
}
}
