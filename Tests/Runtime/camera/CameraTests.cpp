/*
 * Checks what a camera computes and hands on: whether it may render, how it maps points between
 * screen, world and view, the planes it gives to culling, the values and clear colour that reach
 * the device, and its stored form. Tests take cameras from MakeCamera, change the settings in
 * question, and read the outcome from the camera, the render manager or the recording device. The
 * fixture's 1024 x 768 window is behind pixel figures such as 512 and 384. Some tests replace
 * process-wide state, such as device capabilities, project settings, host callbacks or the colour
 * space query, and that state has to be put back before the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/gfxdevice/RenderWindowRect.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace camera_tests
{
TEST(CameraClear, ClearFlagsGiveTheirDeviceMask)
{
    // Pairs of clear flags and expected mask. Flags 3 lose the lowest bit (7 becomes 6) and flags
    // 4 clear nothing, while the values outside 1 to 4 tried here, 0 and 9, get the full mask 7.
    const uint32_t expected[][2] = {{1, 7}, {2, 7}, {3, 6}, {4, 0}, {0, 7}, {9, 7}};
    for (const auto& entry : expected)
        EXPECT_EQ(GetCameraClearMask(entry[0]), entry[1]) << "clear flags " << entry[0];
}

TEST_F(CameraTest, VaderRectIsTheViewportOnTheWindowClippedToIt)
{
    Camera& camera = MakeCamera("camera");
    // The viewport starts at half the window, (512, 384), and is a full window in size, so it
    // would reach 1536 x 1152. Clipping leaves 512 x 384.
    camera.SetNormalizedViewportRect(Rectf{0.5f, 0.5f, 1.0f, 1.0f});
    const Rectf rect = camera.GetVaderRect();
    EXPECT_EQ(rect.x, 512.0f);
    EXPECT_EQ(rect.y, 384.0f);
    EXPECT_EQ(rect.width, 512.0f);
    EXPECT_EQ(rect.height, 384.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 512.0f / 384.0f);

    // A set aspect stays when the window changes; an implicit one follows.
    Camera& fixed = MakeCamera("fixed");
    fixed.SetAspect(2.0f);
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 100.0f, 100.0f});
    EXPECT_EQ(fixed.GetAspect(), 2.0f);
    // On the 100 x 100 window the clipped rect is 50 x 50, so the implicit aspect becomes 1.
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.0f);

    // The host tells the render manager its surface's size through the screen side.
    const RenderWindowRectFunction setWindowRect = GetRenderWindowRectFunction();
    ASSERT_NE(setWindowRect, nullptr);
    // The clipped rect becomes 160 x 240, which has the same 2:3 aspect as the whole window.
    setWindowRect(320, 480);
    EXPECT_EQ(GetRenderManager().GetWindowRect().width, 320.0f);
    EXPECT_EQ(GetRenderManager().GetWindowRect().height, 480.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 320.0f / 480.0f);
}

TEST_F(CameraTest, OnlyUsableViewportsAndClipRangesRender)
{
    Camera& camera = MakeCamera("camera");
    EXPECT_TRUE(camera.IsValidToRender());
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(camera.IsValidToRender());
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    // A far plane equal to the near one leaves an empty clip range, which is refused just like a
    // viewport of zero width.
    camera.SetFar(camera.GetNear());
    EXPECT_FALSE(camera.IsValidToRender());
    // A usable far plane is put back first, so the negative near plane is the only thing left that
    // can fail the next check.
    camera.SetFar(100.0f);
    // Negative near planes are for orthographic cameras only.
    camera.SetNear(-5.0f);
    EXPECT_FALSE(camera.IsValidToRender());
    camera.SetOrthographic(true);
    EXPECT_TRUE(camera.IsValidToRender());
    // The consistency check must not pull an orthographic camera's negative near plane up to a
    // positive value.
    camera.CheckConsistency();
    EXPECT_EQ(camera.GetNear(), -5.0f);
}

TEST_F(CameraTest, AnInfiniteNearPlaneLeavesTheFarPlaneAndNeverRenders)
{
    Camera& camera = MakeCamera("camera");
    camera.SetFar(100.0f);
    // Pushing the far plane out beyond this near plane would make it infinite as well. The
    // consistency check has to leave it at 100, and the resulting range cannot be rendered.
    camera.SetNear(INFINITY);
    camera.CheckConsistency();
    EXPECT_EQ(camera.GetFar(), 100.0f);
    EXPECT_FALSE(camera.IsValidToRender());
}

TEST_F(CameraTest, ValuesThatAreNotNumbersNeverRender)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* what;
        Rectf viewport;
        float nearPlane;
        float farPlane;
        bool orthographic;
    };
    // Each case holds exactly one NaN among otherwise usable values, so a failure points at that
    // value. Comparisons with NaN are false, so a test of the form "refuse if width <= 0" would
    // let it through; validity has to be phrased so that NaN fails.
    const Case cases[] = {
        {"viewport width", {0.0f, 0.0f, nan, 1.0f}, 0.3f, 100.0f, false},
        {"viewport height", {0.0f, 0.0f, 1.0f, nan}, 0.3f, 100.0f, true},
        {"viewport x", {nan, 0.0f, 1.0f, 1.0f}, 0.3f, 100.0f, true},
        {"viewport y", {0.0f, nan, 1.0f, 1.0f}, 0.3f, 100.0f, true},
        {"far plane of an orthographic camera", {0.0f, 0.0f, 1.0f, 1.0f}, 0.3f, nan, true},
        {"near plane of an orthographic camera", {0.0f, 0.0f, 1.0f, 1.0f}, nan, 100.0f, true},
        {"far plane of a perspective camera", {0.0f, 0.0f, 1.0f, 1.0f}, 0.3f, nan, false},
    };
    Camera& camera = MakeCamera("camera");
    for (const Case& entry : cases)
    {
        // All four settings are written in every round, so no NaN is carried over from the case
        // before.
        camera.SetNormalizedViewportRect(entry.viewport);
        camera.SetNear(entry.nearPlane);
        camera.SetFar(entry.farPlane);
        camera.SetOrthographic(entry.orthographic);
        EXPECT_FALSE(camera.IsValidToRender()) << entry.what;
    }
}

TEST_F(CameraTest, AnEmptyVaderRectUnprojectsToAFailureNotToNaN)
{
    Camera& camera = MakeCamera("camera");
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.0f, 1.0f});
    // Starts at non-zero values, so the zero vector expected below proves that the failing call
    // wrote its output.
    Vector3f world(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(camera.ScreenToWorldPoint(Vector3f(10.0f, 10.0f, 5.0f), world));
    EXPECT_EQ(world, Vector3f(0.0f, 0.0f, 0.0f));
    // A ray has no way to report failure, so an empty rect gives a fixed fallback: the origin,
    // looking along +z.
    const CameraRay ray = camera.ScreenPointToRay(10.0f, 10.0f);
    EXPECT_EQ(ray.origin, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ray.direction, Vector3f(0.0f, 0.0f, 1.0f));
}

TEST_F(CameraTest, ScreenPointsAndRaysFollowTheView)
{
    Camera& camera = MakeCamera("camera");
    TransformOf(camera).SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    Vector3f screen;
    // The point is the camera's own position, at distance zero, where a perspective divide has no
    // result. The call reports failure and zeroes the output.
    EXPECT_FALSE(camera.WorldToScreenPoint(Vector3f(1.0f, 2.0f, 3.0f), screen));
    EXPECT_EQ(screen, Vector3f(0.0f, 0.0f, 0.0f));

    // The point lies 10 units straight ahead, 13 - 3, so it lands in the middle of the window and
    // its screen z is the distance from the camera, not a 0 to 1 depth.
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(1.0f, 2.0f, 13.0f), screen));
    EXPECT_NEAR(screen.x, 512.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 384.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    Vector3f world;
    // Because screen z carries the distance, the same vector leads back to the world point.
    ASSERT_TRUE(camera.ScreenToWorldPoint(screen, world));
    EXPECT_NEAR(world.z, 13.0f, 1e-3f);

    const CameraRay ray = camera.ScreenPointToRay(512.0f, 384.0f);
    EXPECT_NEAR(ray.direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
}

// Near and far planes are rebuilt from the transform, and the per-layer distances (0: the far
// plane) are measured along the view from the camera, wherever it stands; an explicit view
// keeps the extracted planes and takes its offset from the far one.
TEST_F(CameraTest, CullingParametersFollowTheCameraAlongItsView)
{
    Camera& camera = MakeCamera("camera");
    TransformOf(camera).SetPosition(Vector3f(0.0f, 0.0f, 100.0f));
    // The second round hands the camera its own computed view as an explicit one. The matrix is
    // the same but the planes are obtained another way, and both ways must agree.
    for (const bool explicitView : {false, true})
    {
        if (explicitView)
            camera.SetWorldToCameraMatrix(Matrix4x4f(camera.GetWorldToCameraMatrix()));
        SceneCullingParameters parameters;
        camera.CalculateCullingParameters(parameters);
        EXPECT_EQ(parameters.cullingPlaneCount, 6);
        EXPECT_EQ(parameters.position, Vector3f(0.0f, 0.0f, 100.0f));
        EXPECT_EQ(parameters.lodPosition, parameters.position);
        EXPECT_EQ(parameters.cameraPixelHeight, 768);
        EXPECT_NEAR(parameters.cullingPlanes[4].normal.z, 1.0f, 1e-5f) << explicitView;
        // Plane normals point into the frustum, and a point p is inside where normal·p + distance
        // >= 0. The near plane stands at z = 100 + 0.3, giving -100.3; the far one at 100 + 1000,
        // giving 1100 with its normal along -z. A point at z = 200 yields 99.7 and 900, inside
        // both.
        EXPECT_NEAR(parameters.cullingPlanes[4].distance, -100.3f, 1e-2f) << explicitView;
        EXPECT_NEAR(parameters.cullingPlanes[5].normal.z, -1.0f, 1e-5f) << explicitView;
        EXPECT_NEAR(parameters.cullingPlanes[5].distance, 1100.0f, 0.5f) << explicitView;
        EXPECT_EQ(parameters.layerCull, kLayerCullPlanar);
        // The layer distance is the far plane's offset, 1100, so the camera's 100 along the view
        // is included in it. Layers 0 and 31 are the two ends of the mask's 32 bits.
        EXPECT_NEAR(parameters.layerFarCullDistances[0], 1100.0f, 0.5f) << explicitView;
        EXPECT_NEAR(parameters.layerFarCullDistances[31], 1100.0f, 0.5f) << explicitView;
    }
    camera.ResetWorldToCameraMatrix();
}

TEST_F(CameraTest, ObliqueProjectionLeavesTheCullingFrustum)
{
    Camera& camera = MakeCamera("camera");
    Matrix4x4f plain;
    plain.SetPerspective(30.0f, 1.0f, 1.0f, 50.0f);
    camera.SetProjectionMatrix(plain);
    // An explicit projection also takes over the culling projection, which from here on no longer
    // follows the camera's settings.
    EXPECT_FALSE(camera.IsImplicitCullingProjection());
    Matrix4x4f oblique = plain;
    // A term in the depth row tilts the near plane. Rendering keeps it, while culling gets a
    // projection with the term back at 0.
    oblique.Get(2, 0) = 0.25f;
    camera.SetProjectionMatrix(oblique);
    EXPECT_EQ(camera.GetCullingProjectionMatrix().Get(2, 0), 0.0f);
    EXPECT_EQ(camera.GetProjectionMatrix().Get(2, 0), 0.25f);
    camera.ResetProjectionMatrix();
    EXPECT_TRUE(camera.IsImplicitCullingProjection());
    // The near distance is recovered from the projection matrix, so after the reset it has to
    // match the camera's own setting again.
    EXPECT_NEAR(camera.GetProjectionNear(), camera.GetNear(), 1e-6f);
}

// The setting functions are lambdas without captures that read these globals, so a test changes a
// project setting by assigning here. Tests that do so return them to 1 and 0 at their end.
int gProjectRenderingPath = 1;
int gProjectAntiAliasing = 0;

// A device that can render deferred, and project settings the test chooses; all put back.
class CameraProjectSettingsTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_SavedCaps = GetDeviceCapabilities();
        m_SavedFunctions = GetCameraProjectSettingsFunctions();
        GetDeviceCapabilities().hasPrePassRenderLoop = true;
        GetDeviceCapabilities().shaderCaps = 30;
        // Has to come before IsEnabled is read. With the capability off, a switch that is on could
        // be saved as off, and TearDown would then leave it off.
        GetDeviceCapabilities().hasRenderToTexture = true;
        // With the capability on, IsEnabled answers the process-wide switch alone.
        m_SavedRenderTexturesEnabled = RenderTexture::IsEnabled();
        RenderTexture::SetEnabled(true);
        SetCameraProjectSettingsFunctions({[] { return gProjectRenderingPath; }, [] { return gProjectAntiAliasing; }});
    }
    // Undoes SetUp in reverse order. The base comes last, so the cameras are switched off with the
    // original settings already back.
    void TearDown() override
    {
        SetCameraProjectSettingsFunctions(m_SavedFunctions);
        RenderTexture::SetEnabled(m_SavedRenderTexturesEnabled);
        GetDeviceCapabilities() = m_SavedCaps;
        CameraTest::TearDown();
    }

    DeviceCapabilities m_SavedCaps;
    CameraProjectSettingsFunctions m_SavedFunctions;
    bool m_SavedRenderTexturesEnabled = false;
};

// The search resumes one character after each hit, so overlapping occurrences count as well: "aa"
// occurs twice in "aaa".
size_t CountOf(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

TEST_F(CameraProjectSettingsTest, PathMinusOneIsTheProjectsPathAndForwardRefusesMultisampledHDR)
{
    Camera& camera = MakeCamera("camera");
    gProjectRenderingPath = 2;  // deferred lighting
    EXPECT_EQ(camera.GetRenderingPathSetting(), -1);
    EXPECT_EQ(camera.GetRenderingPath(), 2);
    // An orthographic camera falls back to path 1 even though the project asks for 2.
    camera.SetOrthographic(true);
    EXPECT_EQ(camera.GetRenderingPath(), 1);
    camera.SetOrthographic(false);
    // The camera's own setting wins over the project's 2.
    camera.SetRenderingPathSetting(1);
    EXPECT_EQ(camera.GetRenderingPath(), 1);
    camera.SetRenderingPathSetting(-1);
    // With no project functions installed, -1 has nothing to defer to and resolves to path 1.
    SetCameraProjectSettingsFunctions({});
    EXPECT_EQ(camera.GetRenderingPath(), 1);

    const std::string warning = "HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This "
                                "camera will render without HDR buffers. Disable Antialiasing in the Quality settings "
                                "if you want to use HDR.";
    // The capture accumulates, so the counts below are running totals: still 0 after the first two
    // checks, and 1 after the third.
    ConsoleCapture console;
    camera.CheckHDRSupport();  // no quality settings: nothing multisampled
    EXPECT_EQ(CountOf(console.Text(), warning), 0u);
    SetCameraProjectSettingsFunctions({[] { return gProjectRenderingPath; }, [] { return gProjectAntiAliasing; }});
    gProjectAntiAliasing = 4;
    camera.CheckHDRSupport();  // deferred: multisampling does not apply
    EXPECT_EQ(CountOf(console.Text(), warning), 0u);
    gProjectRenderingPath = 1;
    camera.CheckHDRSupport();
    EXPECT_EQ(CountOf(console.Text(), warning), 1u);
    gProjectRenderingPath = 1;
    gProjectAntiAliasing = 0;
}

TEST_F(CameraProjectSettingsTest, HDRBuffersOnlyWhereTheDeviceHasThemAndForwardIsNotMultisampled)
{
    Camera& camera = MakeCamera("camera");
    camera.SetHDR(true);
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasPrePassRenderLoop = true;
    const int hdrFormat = m_Device->GetDefaultHDRRTFormat();
    // The format is used as an index into the capability table below, so a negative one has to
    // stop the test here.
    ASSERT_GE(hdrFormat, 0);
    struct Case
    {
        bool formatSupported;
        int antiAliasing;
        int path;
        bool usesHDR;
    };
    // Anti-aliasing rules HDR out on path 1 but not on path 2, and without the format neither path
    // gets it.
    const Case cases[] = {
        {true, 0, 1, true}, {true, 2, 1, false}, {true, 2, 2, true}, {false, 0, 1, false}, {false, 0, 2, false},
    };
    for (const Case& entry : cases)
    {
        caps.supportsRenderTextureFormat[hdrFormat] = entry.formatSupported;
        gProjectAntiAliasing = entry.antiAliasing;
        gProjectRenderingPath = entry.path;
        // The decision about HDR is made during render setup, so it has to run in each round
        // before the result is read.
        camera.SetupRender(0);
        EXPECT_EQ(camera.GetUsingHDR(), entry.usesHDR)
            << "format " << entry.formatSupported << ", anti-aliasing " << entry.antiAliasing << ", path " << entry.path;
    }
    gProjectRenderingPath = 1;
    gProjectAntiAliasing = 0;
}

// A 60 degree camera, near 0.3 and far 1000, on a 750 x 1334 window (its implicit aspect).
TEST_F(CameraTest, ProjectionHelpersOfATallPerspectiveCamera)
{
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 750.0f, 1334.0f});
    Camera& camera = MakeCamera("camera");
    camera.UpdateAspect();
    ASSERT_NEAR(camera.GetAspect(), 750.0f / 1334.0f, 1e-6f);
    // Half of the 60 degree field of view: tan 30° is about 0.577, and multiplied by the aspect of
    // 0.562 it gives a half width of about 0.325. The far plane is therefore about 2 x 1000 x
    // 0.325 = 649 wide.
    const float halfHeight = std::tan(30.0f * 3.14159265f / 180.0f);  // per unit of distance
    const float halfWidth = halfHeight * 750.0f / 1334.0f;

    EXPECT_NEAR(camera.GetFarPlaneWorldWidth(), 2.0f * 1000.0f * halfWidth, 0.05f);

    // The third coordinate comes back unchanged as z, but it also decides how far x and y spread.
    // At 1000.3 the corner spreads as on the far plane, 1000 x 0.325 = 325 to the left, while z
    // remains 1000.3.
    struct Case
    {
        Vector3f viewport;
        Vector3f expected;
    } cases[] = {
        {{0.5f, 0.5f, 10.0f}, {0.0f, 0.0f, 10.0f}},
        {{1.0f, 1.0f, 0.3f}, {0.3f * halfWidth, 0.3f * halfHeight, 0.3f}},      // depth -1: the near plane
        {{0.0f, 1.0f, 1000.3f}, {-1000.0f * halfWidth, 1000.0f * halfHeight, 1000.3f}},  // depth 1: far
    };
    for (const Case& c : cases)
    {
        const Vector3f point = camera.ViewportToCameraPoint(c.viewport.x, c.viewport.y, c.viewport.z);
        // Relative to the expected height, because float error grows with distance: about 0.58 at
        // the far plane, and just the 1e-5 floor at the centre, where the expected value is 0.
        const float tolerance = std::fabs(c.expected.y) * 1e-3f + 1e-5f;
        EXPECT_NEAR(point.x, c.expected.x, tolerance) << c.viewport.z;
        EXPECT_NEAR(point.y, c.expected.y, tolerance) << c.viewport.z;
        EXPECT_EQ(point.z, c.expected.z);
    }

    // Implicit: the camera's own projection at the new near plane.
    const Matrix4x4f implicit = camera.CalculateCullingProjectionWithNear(0.01f);
    // The shape terms depend on the field of view and aspect alone, so the new near plane shows
    // only in the two depth terms of row 2.
    EXPECT_NEAR(implicit.Get(0, 0), 1.0f / halfWidth, 1e-4f);
    EXPECT_NEAR(implicit.Get(1, 1), 1.0f / halfHeight, 1e-4f);
    EXPECT_NEAR(implicit.Get(2, 2), (1000.0f + 0.01f) / (0.01f - 1000.0f), 1e-6f);
    EXPECT_NEAR(implicit.Get(2, 3), 2.0f * 1000.0f * 0.01f / (0.01f - 1000.0f), 1e-6f);

    // Explicit, off-centre (-0.1..0.3 by -0.2..0.2 at near 0.3): the edges scale with the near
    // plane, so the shape terms stay and only the depth terms move.
    Matrix4x4f offCentre;
    // The x scale is 2 x 0.3 / 0.4 = 1.5 and the x offset 0.2 / 0.4 = 0.5. At near 0.6 the edges
    // become -0.2 and 0.6, and 1.2 / 0.8 and 0.4 / 0.8 give the same two values. Keeping the old
    // edges would double the scale to 3.
    offCentre.SetFrustum(-0.1f, 0.3f, -0.2f, 0.2f, 0.3f, 1000.0f);
    camera.SetProjectionMatrix(offCentre);
    const Matrix4x4f moved = camera.CalculateCullingProjectionWithNear(0.6f);
    EXPECT_NEAR(moved.Get(0, 0), 1.5f, 1e-5f);
    EXPECT_NEAR(moved.Get(0, 2), 0.5f, 1e-5f);
    EXPECT_NEAR(moved.Get(1, 1), 1.5f, 1e-5f);
    EXPECT_NEAR(moved.Get(1, 2), 0.0f, 1e-5f);
    EXPECT_NEAR(moved.Get(2, 3), 2.0f * 1000.0f * 0.6f / (0.6f - 1000.0f), 1e-5f);
}

TEST_F(CameraTest, ACameraOnADisplayTheHostHasNotConnectedSwitchesItselfOff)
{
    const DarevHostCallbacks saved = GetDarevHostCallbacks();
    struct Case
    {
        int (*displayCount)();
        uint32_t targetDisplay;
        bool staysEnabled;
    };
    // Displays count from 0, so a target is connected when it is below the count: with two
    // displays, 1 stays on and 7 does not.
    const Case cases[] = {
        {[] { return 1; }, 0, true},
        {[] { return 1; }, 1, false},
        {[] { return 2; }, 1, true},
        {[] { return 2; }, 7, false},
        {nullptr, 0, true},  // no host member: the one main display
        {nullptr, 1, false},
    };
    for (const Case& c : cases)
    {
        // A copy of the real callbacks in which only the display count is replaced.
        DarevHostCallbacks host = saved;
        host.DarevDisplayCount = c.displayCount;
        SetDarevHostCallbacks(host);
        // Made disabled, so the target is already in place when the camera is switched on, which
        // is the moment the display is checked.
        Camera& camera = MakeCamera("display", 0.0f, false);
        camera.SetTargetDisplay(c.targetDisplay);
        camera.SetEnabled(true);
        EXPECT_EQ(camera.GetEnabled(), c.staysEnabled) << "display " << c.targetDisplay;
        camera.SetEnabled(false);
    }
    // Put back by hand, not by the fixture. An ASSERT inside the loop would return before this
    // line and leave the replaced callbacks to later tests, so the loop uses EXPECT.
    SetDarevHostCallbacks(saved);
}

TEST_F(CameraTest, StoredFormIsVersionTwoInTheTablesOrder)
{
    Camera& camera = MakeCamera("camera");
    TypeTree tree;
    BuildTypeTree(camera, tree, 0);
    EXPECT_EQ(tree.m_Type, "Camera");
    EXPECT_EQ(tree.m_Version, 2);
    std::vector<std::string> fields;
    // Name and type are joined into one string, so a renamed, retyped, moved, added or dropped
    // field fails the single comparison below.
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_ClearFlags:unsigned int",
                          "m_BackGroundColor:ColorRGBA", "m_NormalizedViewPortRect:Rectf", "near clip plane:float",
                          "far clip plane:float", "field of view:float", "orthographic:bool",
                          "orthographic size:float", "m_Depth:float", "m_CullingMask:BitField",
                          "m_RenderingPath:int", "m_TargetTexture:PPtr<RenderTexture>", "m_TargetDisplay:unsigned int",
                          "m_HDR:bool", "m_OcclusionCulling:bool", "m_StereoConvergence:float",
                          "m_StereoSeparation:float"}));
    // Nested types carry version numbers of their own, separate from the camera's version 2.
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_NormalizedViewPortRect")->m_Version, 2);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_CullingMask")->m_Version, 2);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_CullingMask.m_Bits")->m_MetaFlag, 0x400001u);
}

TEST_F(CameraTest, ShaderValuesOfTheCamera)
{
    Camera& camera = MakeCamera("camera");
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 0.5f});
    camera.SetNear(0.5f);
    camera.SetFar(100.0f);
    TransformOf(camera).SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    // The values read below are the ones this call hands to the device, so position, clip planes
    // and viewport must be set before it.
    camera.SetupRender(kRenderFlagSetRenderTarget);
    const BuiltinParamValues& values = m_Device->GetBuiltinParamValues();
    // Finds a value by its shader name. It uses EXPECT because ASSERT needs a function returning
    // void, and this lambda returns the vector.
    auto vector = [&values](const char* name) {
        int index = -1;
        EXPECT_TRUE(IsVectorBuiltinParam(name, index)) << name;
        return values.GetVector(index);
    };
    const BuiltinVector position = vector("_WorldSpaceCameraPos");
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.z, 3.0f);
    const BuiltinVector projection = vector("_ProjectionParams");
    EXPECT_EQ(projection.x, 1.0f);
    EXPECT_FLOAT_EQ(projection.y, 0.5f);
    // The last component is the reciprocal of the far plane, 1 / 100.
    EXPECT_FLOAT_EQ(projection.w, 0.01f);
    const BuiltinVector screen = vector("_ScreenParams");
    // The size of the camera's rect, half the window each way, not that of the window.
    EXPECT_EQ(screen.x, 512.0f);
    EXPECT_EQ(screen.y, 384.0f);
    const BuiltinVector zBuffer = vector("_ZBufferParams");
    // y is far / near = 100 / 0.5 = 200, and x is 1 - 200 = -199.
    EXPECT_FLOAT_EQ(zBuffer.y, 200.0f);
    EXPECT_FLOAT_EQ(zBuffer.x, -199.0f);
    // Delta times are clamped to 0.005 .. 0.2 for shaders.
    const BuiltinVector delta = vector("darev_DeltaTime");
    EXPECT_GE(delta.x, 0.005f);
    EXPECT_LE(delta.x, 0.2f);
    // The reciprocal is taken from the clamped value, so it stays between 5 and 200.
    EXPECT_FLOAT_EQ(delta.y, 1.0f / delta.x);
    // The device got the camera's matrices and its rect as the viewport.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_Device->GetProjectionMatrix()[i], camera.GetProjectionMatrix().m_Data[i]) << i;
    const RectInt& viewport = GetRenderManager().GetCurrentViewport();
    EXPECT_EQ(viewport.width, 512);
    EXPECT_EQ(viewport.height, 384);
}

TEST_F(CameraTest, InLinearColourSpaceTheClearColourAndTheGreyAreConverted)
{
    Camera& camera = MakeCamera("camera");
    // Alpha differs from the colour channels, so the expected text shows whether it was converted
    // along with them. It stays 0.25 in both spaces.
    camera.SetBackgroundColor(ColorRGBAf{0.5f, 0.5f, 0.5f, 0.25f});
    int greyIndex = -1;
    ASSERT_TRUE(IsVectorBuiltinParam("darev_ColorSpaceGrey", greyIndex));
    const ActiveColorSpaceQuery previous = GetActiveColorSpaceQuery();
    struct Case
    {
        ActiveColorSpaceQuery space;
        const char* clear;
        float grey;
    };
    // The linear figure is the sRGB curve at 0.5: ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
    const Case cases[] = {
        {[] { return kGammaColorSpace; }, "Clear(7,0.500000,0.500000,0.500000,0.250000,1.000000,0,)", 0.5f},
        {[] { return kLinearColorSpace; }, "Clear(7,0.214041,0.214041,0.214041,0.250000,1.000000,0,)", 0.21404114f},
    };
    for (const Case& entry : cases)
    {
        // The query is swapped before the setup, because the grey is worked out there for the
        // space active at that time. Clearing the recorded arguments keeps the previous round's
        // Clear from matching.
        SetActiveColorSpaceQuery(entry.space);
        m_Device->arguments.clear();
        camera.SetupRender(kRenderFlagSetRenderTarget);
        camera.Clear();
        EXPECT_NE(std::find(m_Device->arguments.begin(), m_Device->arguments.end(), std::string(entry.clear)),
                  m_Device->arguments.end())
            << entry.clear << "\n"
            << m_Device->arguments;
        const BuiltinVector grey = m_Device->GetBuiltinParamValues().GetVector(greyIndex);
        EXPECT_FLOAT_EQ(grey.x, entry.grey);
        // The fourth component is not a colour and stays 0.5 in both spaces.
        EXPECT_FLOAT_EQ(grey.w, 0.5f);
    }
    SetActiveColorSpaceQuery(previous);
}

class CameraFileTest : public CameraTest
{
protected:
    // The file is released before the base tears down and while m_Folder still exists, since
    // members are destroyed only after TearDown has returned.
    void TearDown() override
    {
        PersistentTests::ReleaseTestFile(m_Path);
        CameraTest::TearDown();
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
};

TEST_F(CameraFileTest, DataWithTheFormerOrthographicNameReadsAsOrthographic)
{
    // The fixture is a JSON description that is first written out as a serialized file, so the
    // camera is read through the normal loading path.
    std::ifstream file(TestsSourceDirectory() / "Runtime" / "camera" / "Fixtures" /
                       "OldCamera.json");
    std::stringstream text;
    text << file.rdbuf();
    m_Path = m_Folder / "camera.assets";
    std::string error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(SerializedTools::Json::parse(text.str()), m_Path, error))
        << error;
    const InstanceID id = GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, 1);
    // The cast gives null both when nothing was loaded and when the object is of another class,
    // and the ASSERT then stops before the reads below.
    auto* camera = dynamic_cast<Camera*>(DereferencePPtr(id));
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetOrthographic());
    // The remaining fields show that reading the former name does not disturb the fields around
    // it.
    EXPECT_EQ(camera->GetOrthographicSize(), 7.0f);
    EXPECT_EQ(camera->GetClearFlags(), 2u);
    EXPECT_EQ(camera->GetBackgroundColor().b, 0.75f);
    EXPECT_EQ(camera->GetNormalizedViewportRect().width, 0.5f);
    EXPECT_EQ(camera->GetFar(), 200.0f);
    EXPECT_EQ(camera->GetDepth(), -3.0f);
    // All bits are set except bit 8: 0xFFFFFFFF - 0x100.
    EXPECT_EQ(camera->GetCullingMask(), 0xFFFFFEFFu);
    // This camera did not come from MakeCamera, so the fixture does not know it and the test has
    // to destroy it itself.
    DestroyLoadedObject(camera);
}
}
