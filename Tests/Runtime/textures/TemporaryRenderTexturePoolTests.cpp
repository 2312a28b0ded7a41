/*
 * Runs a pool of temporary render textures on a recording device and checks when a released
 * texture is lent again, how a requested size is resolved or refused, and when idle textures are
 * destroyed. The fixture remembers the current camera function and puts it back, so a test may
 * install its own. Textures stay the pool's: tests give them back with Release, and the object map
 * shows whether a collection has destroyed them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/textures/CurrentCamera.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
bool CameraOf1024By768(CurrentCameraInfo& camera)
{
    camera.vaderRect = Rectf{0, 0, 1024, 768};
    return true;
}

class TemporaryPoolTest : public ::testing::Test
{
protected:
    ~TemporaryPoolTest() override
    {
        // The pool lets go of its textures while m_Device is still in place; members are destroyed
        // after this body, in reverse order of declaration, so the pool also goes before the
        // device.
        m_Pool.ReleaseAll();
        SetCurrentCameraFunction(m_SavedCamera);
    }

    RenderTexture* Get256(int antiAliasing = 1, int depth = 2)
    {
        return m_Pool.GetTemporary(256, 256, depth, 0, 0, 0, antiAliasing);
    }

    CurrentCameraFunction m_SavedCamera = GetCurrentCameraFunction();
    ScopedRecordingGfxDevice m_Device;
    TemporaryRenderTexturePool m_Pool;
};
} // namespace

TEST_F(TemporaryPoolTest, FreeTexturesAreLentAgainToEqualRequests)
{
    RenderTexture* first = Get256();
    RenderTexture* second = Get256();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetName(), std::string("TempBuffer 1"));
    EXPECT_EQ(second->GetName(), std::string("TempBuffer 2"));
    m_Pool.Release(first);
    EXPECT_EQ(Get256(), first);

    m_Pool.Release(second);
    EXPECT_NE(Get256(4), second) << "anti-aliasing differs";
    EXPECT_NE(Get256(1, 0), second) << "depth differs";
    // The free texture is still second: neither mismatched request took it or removed it from the
    // pool.
    EXPECT_EQ(m_Pool.GetFreeCount(), 1u);
}

TEST_F(TemporaryPoolTest, SizesFollowTheCameraAndBadRequestsGetNothing)
{
    SetCurrentCameraFunction(nullptr);
    EXPECT_EQ(m_Pool.GetTemporary(-2, -2, 2, 0, 0, 0, 1), nullptr) << "no camera";
    SetCurrentCameraFunction(&CameraOf1024By768);
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    // With a 1024 x 768 camera, -2 asks for half of each side, 512 x 384. A 0 on either side gives
    // the full camera size, and the other side's 50 or 100 is ignored.
    for (const Case& c : {Case{-2, -2, 512, 384}, Case{0, 50, 1024, 768}, Case{100, 0, 1024, 768}})
    {
        RenderTexture* texture = m_Pool.GetTemporary(c.width, c.height, 2, 0, 0, 0, 1);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetDataWidth(), c.expectedWidth);
        EXPECT_EQ(texture->GetDataHeight(), c.expectedHeight);
    }
    const uint32_t cube = TemporaryRenderTexturePool::kFlagCubemap;
    // Cubemaps need equal sides, so 64 x 32 gets nothing, and neither does the camera's size of
    // 1024 x 768. The 64 x 64 request below succeeds.
    EXPECT_EQ(m_Pool.GetTemporary(64, 32, 2, 0, cube, 0, 1), nullptr);
    EXPECT_EQ(m_Pool.GetTemporary(0, 0, 2, 0, cube, 0, 1), nullptr);
    EXPECT_EQ(m_Pool.GetTemporary(64, 64, 2, 0, 0, 0, 3), nullptr);
    RenderTexture* cubeTexture = m_Pool.GetTemporary(64, 64, 2, 0, cube, 0, 1);
    ASSERT_NE(cubeTexture, nullptr);
    EXPECT_EQ(cubeTexture->GetDimension(), 4);
}

TEST_F(TemporaryPoolTest, ReleasingTwiceIsAnErrorAndOldTexturesAreCollected)
{
    RenderTexture* texture = Get256();
    // The id is read while the texture lives; after a collection destroys it the pointer must not
    // be followed, but the id can still be looked up.
    const InstanceID id = texture->GetInstanceID();
    m_Pool.Release(nullptr);
    m_Pool.Release(texture);
    {
        ConsoleCapture console;
        m_Pool.Release(texture);
        EXPECT_NE(console.Text().find("Attempting to release RenderTexture that were not gotten as a temp buffer"),
                  std::string::npos);
    }
    // An idle texture outlives as many collections as the argument says: 15 calls with 15 keep it,
    // one more destroys it.
    for (int frame = 1; frame <= 15; ++frame)
        m_Pool.GarbageCollect(15);
    EXPECT_NE(InstanceIDToObject(id), nullptr);
    m_Pool.GarbageCollect(15);
    EXPECT_EQ(InstanceIDToObject(id), nullptr) << "gone at the 16th collection";
    EXPECT_EQ(m_Pool.GetFreeCount(), 0u);

    RenderTexture* kept = Get256();
    m_Pool.Release(kept);
    const InstanceID keptID = kept->GetInstanceID();
    m_Pool.GarbageCollect(0);
    EXPECT_EQ(InstanceIDToObject(keptID), nullptr) << "a collection with 0 frees everything";
}
