// Grab passes on the recording device: the texture each grab takes from the temporary pool,
// what it binds as a global texture, and how often it grabs.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/textures/CurrentCamera.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// Holds the test's reference to a new grab pass and gives it up with Release, also when an ASSERT
// leaves the test early. Do not copy it: each copy would release the same pass.
struct GrabPassReference
{
    ShaderLab::Pass* pass = new ShaderLab::Pass(ShaderLab::kPassGrab);
    ~GrabPassReference() { pass->Release(); }
    ShaderLab::Pass* operator->() const { return pass; }
};

// A 640 x 480 camera whose projection scales x by 2 and y by 4.
CurrentCameraInfo gGrabTestCamera;

// The hook is a plain function without user data, so it reads a global that a test can change
// between two applications.
bool GrabTestCamera(CurrentCameraInfo& info)
{
    info = gGrabTestCamera;
    return true;
}

// Sets up the device capabilities, the camera hook and the texture pool that a grab depends on.
// All of these are global, so the fixture puts back what it found and the tests stay independent
// of their order.
class GrabPassTest : public ::testing::Test
{
protected:
    // The capabilities are copied before m_Device is constructed, as members are initialised in
    // declaration order, so the copy predates the recording device.
    GrabPassTest() : m_SavedCaps(GetDeviceCapabilities()), m_SavedCamera(GetCurrentCameraFunction())
    {
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = true;
        caps.npotRT = 1;
        caps.maxRenderTextureSize = 2048;
        caps.supportsRenderTextureFormat[0] = true;
        caps.supportsRenderTextureFormat[2] = true;
        m_Device->makeSurfaces = true;
        // The pool may already exist; m_OwnsPool remembers whether this fixture has to destroy it.
        if (GetTemporaryRenderTexturePool() == nullptr)
        {
            CreateTemporaryRenderTexturePool();
            m_OwnsPool = true;
        }
        gGrabTestCamera = CurrentCameraInfo();
        gGrabTestCamera.vaderRect = Rectf{0, 0, 640, 480};
        gGrabTestCamera.renderRectangle = RectInt{0, 0, 640, 480};
        gGrabTestCamera.projection.Get(0, 0) = 2.0f;
        gGrabTestCamera.projection.Get(1, 1) = 4.0f;
        SetCurrentCameraFunction(&GrabTestCamera);
    }
    ~GrabPassTest() override
    {
        // The order matters: first no texture is active, then the grabs go back to the pool and
        // the global sheet lets go of its textures, and only then may the pool disappear. m_Device
        // is destroyed after this body, so the recording device is still there for all of it.
        RenderTexture::SetActive(nullptr);
        ShaderLab::ReleaseGrabTextures();
        ShaderLab::GetGlobalPropertySheet().Clear();
        if (m_OwnsPool)
        {
            GetTemporaryRenderTexturePool()->ReleaseAll();
            DestroyTemporaryRenderTexturePool();
        }
        SetCurrentCameraFunction(m_SavedCamera);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // Returns null when the property has no slot as well as when the slot holds something other
    // than a render texture.
    static RenderTexture* GlobalTexture(int property)
    {
        const TexEnv* slot = ShaderLab::GetGlobalPropertySheet().GetTexEnv(property);
        return slot != nullptr ? dynamic_cast<RenderTexture*>(slot->GetTexture()) : nullptr;
    }

    DeviceCapabilities m_SavedCaps;
    CurrentCameraFunction m_SavedCamera;
    ScopedRecordingGfxDevice m_Device;
    bool m_OwnsPool = false;
};
} // namespace

TEST_F(GrabPassTest, DefaultGrabCopiesTheCameraIntoAGlobalScreenTexture)
{
    GrabPassReference grab;
    EXPECT_EQ(grab->Apply(0, nullptr, nullptr), nullptr);
    // The entry is read by index further down, so the count has to be right first.
    ASSERT_EQ(m_Device->grabs.size(), 1u);
    const int property = InternPropertyName("_GrabTexture");
    RenderTexture* texture = GlobalTexture(property);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 640);
    EXPECT_EQ(texture->GetDataHeight(), 480);
    EXPECT_EQ(std::string(texture->GetName()).rfind("TempBuffer ", 0), 0u) << texture->GetName();
    EXPECT_EQ(m_Device->grabs[0].color, texture->GetColorSurfaceHandle().object);
    EXPECT_EQ(m_Device->grabs[0].width, 640);
    EXPECT_EQ(m_Device->grabs[0].height, 480);
    EXPECT_LT(texture->GetTexelSizeY(), 0.0f) << "marked as stored upside down";
    EXPECT_EQ(texture->GetSettings().m_FilterMode, kTexFilterBilinear);

    // Screen coordinates: B x P, B = scale (0.5, 0.5, 0.5) and move by 0.5 (OpenGL texture
    // orientation), P the camera's projection.
    const TexEnv* slot = ShaderLab::GetGlobalPropertySheet().GetTexEnv(property);
    EXPECT_EQ(slot->GetTexGen(), 3);
    EXPECT_FALSE(slot->IsIdentityMatrix());
    const float* m = slot->GetMatrix();
    // Stored column by column: x is 0.5 x 2 = 1, y is 0.5 x 4 = 2, z is 0.5 x 1, and entries 12 to
    // 14 hold the move.
    const float expected[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m[i], expected[i]) << i;

    // A default grab grabs at every application; the texture it gave back serves again.
    grab->Apply(0, nullptr, nullptr);
    EXPECT_EQ(m_Device->grabs.size(), 2u);
    EXPECT_EQ(GlobalTexture(property), texture);
    // Two grabs leave one texture in use, so the first was returned before the second was taken.
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 1u);
    ShaderLab::ReleaseGrabTextures();
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
}

TEST_F(GrabPassTest, NamedGrabsOfOneNameGrabOnceAFrame)
{
    const int name = InternPropertyName("_GrabPassTestsScreen");
    GrabPassReference first;
    GrabPassReference second;
    first->SetGrabTextureName(name);
    second->SetGrabTextureName(name);
    first->Apply(0, nullptr, nullptr);
    second->Apply(0, nullptr, nullptr);
    first->Apply(0, nullptr, nullptr);
    // Three applications from two passes share one grab, because the name decides and not the pass
    // object.
    EXPECT_EQ(m_Device->grabs.size(), 1u);
    EXPECT_NE(GlobalTexture(name), nullptr);
    // A named grab must leave the default property alone. This relies on the fixture clearing the
    // global sheet after every test.
    EXPECT_EQ(ShaderLab::GetGlobalPropertySheet().GetTexEnv(InternPropertyName("_GrabTexture")), nullptr);

    // The frame's end gives the texture back; the next frame grabs again.
    ShaderLab::ReleaseGrabTextures();
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
    second->Apply(0, nullptr, nullptr);
    EXPECT_EQ(m_Device->grabs.size(), 2u);
}

TEST_F(GrabPassTest, SizeAndFormatFollowTheTargetAndTheCamera)
{
    GrabPassReference grab;
    const int property = InternPropertyName("_GrabTexture");

    // Into an active render texture the grab takes that texture's size.
    RenderTexture* target = GetTemporaryRenderTexturePool()->GetTemporary(128, 64, 2, 0, 0, 0, 1);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    grab->Apply(0, nullptr, nullptr);
    ASSERT_NE(GlobalTexture(property), nullptr);
    EXPECT_EQ(GlobalTexture(property)->GetDataWidth(), 128);
    EXPECT_EQ(GlobalTexture(property)->GetDataHeight(), 64);
    // The target stops being active before it returns to the pool, and the next grab sees the
    // camera's own target again.
    RenderTexture::SetActive(nullptr);
    GetTemporaryRenderTexturePool()->Release(target);

    // An HDR camera grabs into the device's HDR format.
    gGrabTestCamera.hdr = true;
    grab->Apply(0, nullptr, nullptr);
    EXPECT_EQ(GlobalTexture(property)->GetColorFormat(), m_Device->GetDefaultHDRRTFormat());

    // Without a camera nothing happens.
    SetCurrentCameraFunction(nullptr);
    // Taken after the hook is removed and before the application, so any grab without a camera
    // would raise it.
    const size_t grabs = m_Device->grabs.size();
    grab->Apply(0, nullptr, nullptr);
    EXPECT_EQ(m_Device->grabs.size(), grabs);

    // Support does not depend on a camera, as none is set here; it is lost once npotRT is 0. The
    // fixture restores the capabilities afterwards.
    EXPECT_TRUE(grab->IsSupported(nullptr));
    GetDeviceCapabilities().npotRT = 0;
    EXPECT_FALSE(grab->IsSupported(nullptr));
}
