/*
 * Checks how float rectangles become pixel rectangles, how these are flipped for the back buffer,
 * which planes come out of a projection matrix and whether saved device matrices return complete.
 * The conversion and the plane extraction are tested on plain values. The other two tests need a
 * recording device, since the flip asks it for its projection state and render target, and the
 * saved matrices are written back to it. The flip also depends on the render manager's window
 * rectangle, which outlives the test and is restored at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/ScreenRects.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace screen_rects_tests
{
struct RectCase
{
    Rectf in;
    RectInt out;
};

TEST(ScreenRects, RectfToRectIntRoundsThePositionAndTruncatesTheEdges)
{
    // Width and height come from the converted edges, not from the input size: 10.4 + 100.2 =
    // 110.6 ends at 111, and 111 - 10 = 101. An end below zero counts as 0, so -10 with width 5
    // gives a width of 10. For -1e20 the ends are held to INT32_MIN and INT32_MAX, and their
    // difference is held to INT32_MAX again.
    const RectCase cases[] = {
        {{10.4f, 20.6f, 100.2f, 50.5f}, {10, 21, 101, 50}},
        {{-2.5f, 0.0f, 3.0f, 1.0f}, {-2, 0, 3, 1}},
        {{-10.0f, 0.0f, 5.0f, 1.0f}, {-10, 0, 10, 1}},
        {{-1.7f, -0.2f, 1.0f, 1.0f}, {-2, 0, 2, 1}},
        {{0.0f, 0.0f, 64.0f, 64.0f}, {0, 0, 64, 64}},
        // Values that are not numbers or pass the 32-bit range are held to it, never wrapped.
        {{std::nanf(""), std::nanf(""), std::nanf(""), std::nanf("")}, {0, 0, 0, 0}},
        {{1e20f, 0.0f, 1e20f, 1.0f}, {INT32_MAX, 0, 0, 1}},
        {{-1e20f, 0.0f, 2e20f, 1.0f}, {INT32_MIN, 0, INT32_MAX, 1}},
        {{0.0f, 3e9f, 1.0f, 1.0f}, {0, INT32_MAX, 1, 0}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const RectInt r = RectfToRectInt(cases[i].in);
        EXPECT_EQ(r.x, cases[i].out.x) << "case " << i;
        EXPECT_EQ(r.y, cases[i].out.y) << "case " << i;
        EXPECT_EQ(r.width, cases[i].out.width) << "case " << i;
        EXPECT_EQ(r.height, cases[i].out.height) << "case " << i;
    }
}

TEST(ScreenRects, BackBufferFlipFollowsTheInvertedProjectionAndSkipsRenderTextures)
{
    ScopedRecordingGfxDevice device;
    RenderManager& manager = GetRenderManager();
    const Rectf savedWindow = manager.GetWindowRect();
    // The flip measures from this height of 480: a rectangle at 0 with height 100 moves to 480 -
    // (0 + 100) = 380.
    manager.SetWindowRect(Rectf{0.0f, 0.0f, 320.0f, 480.0f});

    // OpenGL ES flips only while its projection is inverted.
    RectInt rect{0, 0, 320, 100};
    FlipRectYForBackBuffer(*device, rect);
    EXPECT_EQ(rect.y, 0);

    device->SetInvertProjectionMatrix(true);
    rect = {0, 0, 320, 100};
    FlipRectYForBackBuffer(*device, rect);
    EXPECT_EQ(rect.y, 380);
    EXPECT_EQ(rect.height, 100);
    // This one reaches from 400 to 600, past the window. Flipped it would start at 480 - 600 =
    // -120, so it is cut at 0 and loses those 120 rows, leaving 80 of 200.
    rect = {0, 400, 320, 200};
    FlipRectYForBackBuffer(*device, rect);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.height, 80);
    // A rectangle at the end of the 32-bit range keeps its height instead of wrapping.
    rect = {0, INT32_MIN, 320, 100};
    // The exact result, 480 + 2147483648 - 100, lies above INT32_MAX, so the position is held
    // there.
    FlipRectYForBackBuffer(*device, rect);
    EXPECT_EQ(rect.y, INT32_MAX);
    EXPECT_EQ(rect.height, 100);

    // The address of a local int serves as a render texture that is not null. The projection is
    // still inverted here, so the unchanged y comes from the render texture alone.
    int renderTexture = 0;
    device->SetActiveRenderTexture(&renderTexture);
    rect = {0, 0, 320, 100};
    FlipRectYForBackBuffer(*device, rect);
    EXPECT_EQ(rect.y, 0);
    device->SetActiveRenderTexture(nullptr);
    device->SetInvertProjectionMatrix(false);
    manager.SetWindowRect(savedWindow);
}

TEST(DeviceMatrices, ProjectionPlanesOfAnOrthographicMatrix)
{
    Matrix4x4f ortho;
    ortho.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.3f, 1000.0f);
    Plane planes[6];
    // A point lies inside a plane when the dot product with the normal plus the distance is not
    // negative. At z = -0.3 the near plane gives 0.3 - 0.3 = 0, and at z = -1000 the far plane
    // gives -1000 + 1000 = 0.
    ExtractProjectionPlanes(ortho, planes);
    // View space looks down -z: the near plane faces -z at 0.3, the far one +z at 1000.
    EXPECT_NEAR(planes[4].normal.z, -1.0f, 1e-6f);
    EXPECT_NEAR(planes[4].distance, -0.3f, 1e-4f);
    EXPECT_NEAR(planes[5].normal.z, 1.0f, 1e-6f);
    EXPECT_NEAR(planes[5].distance, 1000.0f, 1e-2f);
    EXPECT_NEAR(planes[0].normal.x, 1.0f, 1e-6f);
    EXPECT_NEAR(planes[1].normal.x, -1.0f, 1e-6f);
}

TEST(DeviceMatrices, SavedMatricesComeBackWithTheirClipPlanes)
{
    ScopedRecordingGfxDevice device;
    Matrix4x4f projection;
    projection.SetOrtho(-2.0f, 2.0f, -2.0f, 2.0f, 1.0f, 10.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetProjectionMatrix(projection.m_Data);
    device->SetViewMatrix(identity.m_Data);
    device->SetWorldMatrix(identity.m_Data);
    SavedDeviceMatrices saved(*device);
    LoadFullScreenOrthoMatrix(false, *device, -1.0f, 100.0f);
    // Shows that the full-screen matrix really replaced the projection; otherwise the comparison
    // after Restore would pass without anything having been restored.
    EXPECT_NE(device->GetProjectionMatrix()[0], projection.m_Data[0]);
    saved.Restore();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(device->GetProjectionMatrix()[i], projection.m_Data[i]) << i;
    // The clip planes are derived from the matrices, so Restore has to bring them up to date too.
    // With an identity view, world and view space agree, and the near plane at 1 reads as normal z
    // = -1 and distance -1.
    int nearPlane = -1;
    ASSERT_TRUE(IsVectorBuiltinParam("darev_CameraWorldClipPlanes4", nearPlane));
    const BuiltinVector& plane = device->GetBuiltinParamValues().GetVector(nearPlane);
    EXPECT_NEAR(plane.z, -1.0f, 1e-6f);
    EXPECT_NEAR(plane.w, -1.0f, 1e-5f);
}
}
