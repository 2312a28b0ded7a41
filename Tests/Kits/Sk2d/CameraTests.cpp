/*
 * Checks the numbers a kit camera works out: override scale and offset, projection matrix, visible
 * extents, viewport clipping, anchor positions and the camera it inherits settings from. Most
 * cases call the calculation directly with a chosen resolution and platform id, so they don't
 * depend on the real screen. Computing a projection also stores the camera's extents, which is why
 * tests read extents or place anchors only after that call or after a matrix update. The fixture
 * resets the kit's static camera references once its objects are torn down.
 */
#include <cmath>

#include "Kits/Sk2d/Camera.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;
using Override = sk2dCameraResolutionOverride;

namespace
{
class KitCameraTest : public Sk2dTest
{
protected:
    void TearDown() override
    {
        Sk2dTest::TearDown();
        // These are statics and outlast the scene objects; left set, they would hand the next test
        // cameras that belong to this one.
        sk2dCamera::inst = nullptr;
        sk2dCamera::allCameras = nullptr;
    }
    // A camera at version 1 with native size 960 x 640, origin bottom-left, 1 pixel per unit.
    sk2dCamera* NewKitCamera(const char* name = "Camera")
    {
        SE::GameObject* go = NewGameObject(name);
        // The engine camera has to be there before the kit camera is added, since the kit camera
        // looks for it when it is enabled and reports an error without it.
        go->AddComponent<SE::Camera>();
        sk2dCamera* camera = go->AddComponent<sk2dCamera>();
        camera->cameraSettings->projection = sk2dCameraSettings::ProjectionType::Orthographic;
        return camera;
    }
    // Builds an override that matches any resolution, so that only the scale mode and the fit
    // decide the result. The default constant fit adds no centring.
    static Override* WithMode(Override::AutoScaleMode mode, Override::FitMode fit = Override::FitMode::Constant)
    {
        Override* o = ScriptNew<Override>();
        o->matchBy = Override::MatchByType::Wildcard;
        o->autoScaleMode = mode;
        o->fitMode = fit;
        return o;
    }
};

TEST_F(KitCameraTest, OverridesScaleTheNativeResolutionToTheScreen)
{
    sk2dCamera* camera = NewKitCamera();
    struct Case
    {
        Override::AutoScaleMode mode;
        float w, h, expected;
    };
    const float nw = 960.0f;
    // The ratios of screen to native size decide. FitVisible takes the smaller: 1024 x 768 gives
    // 1.067 and 1.2, so 1.067. Fill takes the larger: 1136 x 640 gives 1.183 and 1, so 1.183.
    // ClosestMultipleOfTwo goes to a power of two: 2496 x 1664 gives 2.6, so 2, and 576 x 384
    // gives 0.6, so 0.5.
    for (const Case& c : {Case{Override::AutoScaleMode::FitVisible, 1136, 640, 1.0f},
                          Case{Override::AutoScaleMode::FitVisible, 1024, 768, 1024.0f / nw},
                          Case{Override::AutoScaleMode::ClosestMultipleOfTwo, 2496, 1664, 2.0f},
                          Case{Override::AutoScaleMode::ClosestMultipleOfTwo, 576, 384, 0.5f},
                          Case{Override::AutoScaleMode::Fill, 1136, 640, 1136.0f / nw}})
    {
        const SE::Vector2 scale = camera->GetScaleForOverride(camera, WithMode(c.mode), c.w, c.h);
        EXPECT_FLOAT_EQ(scale.x, c.expected) << static_cast<int>(c.mode) << " " << c.w;
        EXPECT_FLOAT_EQ(scale.y, c.expected) << static_cast<int>(c.mode) << " " << c.w;
    }
    // No override means no scaling, whatever the resolution; the null is accepted and not an
    // error.
    EXPECT_EQ(camera->GetScaleForOverride(camera, nullptr, 100, 100), SE::Vector2(1.0f, 1.0f));
}

TEST_F(KitCameraTest, CentreFitOffsetsABottomLeftOrigin)
{
    sk2dCamera* camera = NewKitCamera();
    ASSERT_EQ(camera->cameraSettings->orthographicOrigin, sk2dCameraSettings::OrthographicOrigin::BottomLeft)
        << "an upgraded version-0 camera";
    Override* centre = WithMode(Override::AutoScaleMode::FitVisible, Override::FitMode::Center);
    // Half of what the native size lacks: (960 - 1136) / 2 = -88 across and (640 - 640) / 2 = 0
    // up. With a centred origin the native area is already in the middle, so the second call
    // expects no offset.
    EXPECT_EQ(camera->GetOffsetForOverride(camera, centre, SE::Vector2(1, 1), 1136, 640), SE::Vector2(-88.0f, 0.0f));
    camera->cameraSettings->orthographicOrigin = sk2dCameraSettings::OrthographicOrigin::Center;
    EXPECT_EQ(camera->GetOffsetForOverride(camera, centre, SE::Vector2(1, 1), 1136, 640), SE::Vector2(0.0f, 0.0f));
}

TEST_F(KitCameraTest, OverridesMatchResolutionsAspectRatiosOrAnything)
{
    Override* ratio = ScriptNew<Override>();
    // The ratio itself is left at its default, which has to be 4:3 for this to hold: 1024 x 768
    // and 2048 x 1536 both reduce to it, while 1136 x 640 is about 1.78.
    ratio->matchBy = Override::MatchByType::AspectRatio;
    EXPECT_TRUE(ratio->Match(1024, 768));
    EXPECT_TRUE(ratio->Match(2048, 1536));
    EXPECT_FALSE(ratio->Match(1136, 640));
    Override* exact = ScriptNew<Override>();
    // The match type is not set, so this also pins the default: an exact match of width and
    // height, in which swapping the two does not count.
    exact->width = 320;
    exact->height = 240;
    EXPECT_TRUE(exact->Match(320, 240));
    EXPECT_FALSE(exact->Match(240, 320));
    EXPECT_TRUE(Override::get_DefaultOverride()->Match(1, 1));
}

TEST_F(KitCameraTest, HalfTexelAndRotationDependOnThePlatformId)
{
    sk2dCamera* camera = NewKitCamera();
    Override* none = WithMode(Override::AutoScaleMode::None);
    // Platform 8 gets no shift even though the half texel is asked for, which makes it the
    // baseline here and the neutral choice in the other tests.
    const SE::Matrix4x4 plain = camera->GetProjectionMatrixForOverride(camera, none, 320, 240, true, 8);
    for (int32_t platform : {2, 5, 7})
    {
        const SE::Matrix4x4 shifted = camera->GetProjectionMatrixForOverride(camera, none, 320, 240, true, platform);
        // Clip space is 2 wide, so half a pixel of 320 is 2 x 0.5 / 320 = 0.003125 to the left,
        // and half a pixel of 240 is about 0.00417 upwards.
        EXPECT_NEAR(shifted.m03 - plain.m03, -2.0f * 0.5f / 320.0f, 1e-6f) << platform;
        EXPECT_NEAR(shifted.m13 - plain.m13, 2.0f * 0.5f / 240.0f, 1e-6f) << platform;
    }
    EXPECT_EQ(camera->GetProjectionMatrixForOverride(camera, none, 320, 240, false, 2), plain) << "not asked";
    // Orientation 3 turns nothing on platform 8; the same value on platform 21 does.
    EXPECT_EQ(camera->OrientedProjection(plain, 8, 3), plain);
    const SE::Matrix4x4 left = camera->OrientedProjection(plain, 21, 3);
    const SE::Matrix4x4 right = camera->OrientedProjection(plain, 21, 4);
    // A turn by an angle about z puts sin(angle) x m00 into m10, as the plain m10 is zero. At -90
    // degrees that is -m00 and at +90 degrees it is m00, so the sign tells the two directions
    // apart.
    EXPECT_NEAR(left.m10, -plain.m00, 1e-6f) << "turned -90 degrees";
    EXPECT_NEAR(right.m10, plain.m00, 1e-6f) << "turned +90 degrees";
}

TEST_F(KitCameraTest, PixelsPerMeterWithACentredOriginMapsUnitsToPixels)
{
    sk2dCamera* camera = NewKitCamera();
    camera->cameraSettings->orthographicPixelsPerMeter = 24.0f;
    camera->cameraSettings->orthographicOrigin = sk2dCameraSettings::OrthographicOrigin::Center;
    // Native size and screen size are the same, so the override scale is 1 and only the pixels per
    // metre shape the matrix.
    camera->nativeResolutionWidth = 320;
    camera->nativeResolutionHeight = 240;
    const SE::Matrix4x4 m = camera->GetProjectionMatrixForOverride(camera, Override::get_DefaultOverride(), 320, 240,
                                                                   false, 8);
    // One unit is 24 pixels of a 320 x 240 screen: 2 x 24 / 320 in clip space.
    EXPECT_NEAR(m.m00, 48.0f / 320.0f, 1e-6f);
    EXPECT_NEAR(m.m11, 48.0f / 240.0f, 1e-6f);
    EXPECT_NEAR(m.m03, 0.0f, 1e-6f);
    // The extents come from the projection call above. Half of 320 pixels is 160, and at 24 pixels
    // a unit the left edge lies 6.67 units left of the centred origin.
    EXPECT_NEAR(camera->get_ScreenExtents().get_xMin(), -160.0f / 24.0f, 1e-5f);
    // The size of one pixel in units: 1 / 24.
    EXPECT_NEAR(camera->GetSizeAtDistance(1.0f), 1.0f / 24.0f, 1e-7f);
}

TEST_F(KitCameraTest, ACameraCoveringNoPixelsKeepsItsProjectionAndExtents)
{
    // The matrix update reads the screen's orientation: a screen of 960 x 640 for the test.
    const bool madeScreen = GetScreenManagerPtr() == nullptr;
    if (madeScreen)
        CreateScreenManager();
    ScreenState& screen = GetScreenState();
    // A copy by value, as the reference above writes into the shared screen state; the copy is put
    // back at the end.
    const ScreenState saved = screen;
    screen.currentWidth = 960;
    screen.currentHeight = 640;
    sk2dCamera* camera = NewKitCamera();
    // A first update with a full rect gives the camera a valid matrix and extents, so there is
    // something for the later updates to keep. The width check below makes sure the comparison is
    // not between empty rects.
    camera->UpdateCameraMatrix();
    SE::Camera* engineCamera = camera->get_DarevCamera();
    const SE::Matrix4x4 before = engineCamera->get_projectionMatrix();
    const SE::Rect extents = camera->get_ScreenExtents();
    ASSERT_GT(extents.get_width(), 0.0f);
    // Zero width and zero height are tried apart, because either one alone leaves no pixels and
    // would put a division by zero into the projection.
    for (const SE::Rect rect : {SE::Rect(0.0f, 0.0f, 0.0f, 1.0f), SE::Rect(0.0f, 0.0f, 1.0f, 0.0f)})
    {
        camera->cameraSettings->rect = rect;
        camera->UpdateCameraMatrix();
        EXPECT_EQ(engineCamera->get_projectionMatrix(), before);
        EXPECT_EQ(camera->get_ScreenExtents(), extents);
    }
    screen = saved;
    if (madeScreen)
        ReleaseScreenManager();
}

TEST_F(KitCameraTest, ViewportClippingShowsTheRegionOfTheInheritedCamera)
{
    // Native 960 x 640 at one pixel per unit on a 960 x 640 target, override scale 1, no offset.
    struct Case
    {
        const char* what;
        sk2dCameraSettings::OrthographicOrigin origin;
        SE::Vector4 region;
        SE::Rect viewport;
        SE::Rect extents;
    };
    const Case cases[] = {
        {"bottom-left", sk2dCameraSettings::OrthographicOrigin::BottomLeft, SE::Vector4(100.7f, 50, 200, 100),
         SE::Rect(100.0f / 960, 50.0f / 640, 200.0f / 960, 100.0f / 640), SE::Rect(100, 50, 200, 100)},
        {"centred", sk2dCameraSettings::OrthographicOrigin::Center, SE::Vector4(100, 50, 200, 100),
         SE::Rect(100.0f / 960, 50.0f / 640, 200.0f / 960, 100.0f / 640), SE::Rect(-380, -270, 200, 100)},
        // Left of the screen: the part inside it only.
        {"cut at the left", sk2dCameraSettings::OrthographicOrigin::BottomLeft, SE::Vector4(-96, 0, 200, 100),
         SE::Rect(-0.1f, 0, 200.0f / 960, 100.0f / 640), SE::Rect(0, 0, 104, 100)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sk2dCamera* root = NewKitCamera("Root");
        sk2dCamera* clipped = NewKitCamera("Clipped");
        root->cameraSettings->orthographicOrigin = c.origin;
        clipped->set_InheritConfig(root);
        clipped->viewportClippingEnabled = true;
        clipped->viewportRegion = c.region;
        // Called on the clipped camera with the root as the source of settings. The call also sets
        // the clipped camera's viewport and extents, so both are read after it.
        const SE::Matrix4x4 m = clipped->GetProjectionMatrixForOverride(root, WithMode(Override::AutoScaleMode::None),
                                                                        960, 640, false, 8);
        const SE::Rect viewport = clipped->get_DarevCamera()->get_rect();
        EXPECT_NEAR(viewport.get_x(), c.viewport.get_x(), 1e-5f);
        EXPECT_NEAR(viewport.get_y(), c.viewport.get_y(), 1e-5f);
        EXPECT_NEAR(viewport.get_width(), c.viewport.get_width(), 1e-5f);
        EXPECT_NEAR(viewport.get_height(), c.viewport.get_height(), 1e-5f);
        const SE::Rect extents = clipped->get_ScreenExtents();
        EXPECT_NEAR(extents.get_x(), c.extents.get_x(), 1e-3f);
        EXPECT_NEAR(extents.get_y(), c.extents.get_y(), 1e-3f);
        EXPECT_NEAR(extents.get_width(), c.extents.get_width(), 1e-3f);
        EXPECT_NEAR(extents.get_height(), c.extents.get_height(), 1e-3f);
        // The frame is the region: its left edge maps to -1 in clip space and its width to 2.
        EXPECT_NEAR(m.m00, 2.0f / c.extents.get_width(), 1e-6f);
        // For the bottom-left case m00 is 2 / 200 = 0.01 and m03 is -2, so the left edge at 100
        // gives 0.01 x 100 - 2 = -1.
        EXPECT_NEAR(m.m00 * c.extents.get_x() + m.m03, -1.0f, 1e-5f);
        EXPECT_NEAR(m.m11 * c.extents.get_y() + m.m13, -1.0f, 1e-5f);
    }
}

TEST_F(KitCameraTest, AnchorsPinToThePointsOfTheVisibleOrNativeArea)
{
    sk2dCamera* camera = NewKitCamera();
    camera->cameraSettings->orthographicPixelsPerMeter = 10.0f;
    camera->nativeResolutionWidth = 200;
    camera->nativeResolutionHeight = 100;
    // The result is dropped on purpose: the call is made to store the visible and native extents,
    // which the anchors below read.
    camera->GetProjectionMatrixForOverride(camera, WithMode(Override::AutoScaleMode::None), 300, 150, false, 8);
    // Visible area (0, 0) to (30, 15) units, native area (0, 0) to (20, 10); 0.1 unit per pixel.
    struct Case
    {
        sk2dBaseSprite::Anchor point;
        bool native;
        SE::Vector2 offset;
        SE::Vector3 expected;
    };
    // Offsets are in pixels and scaled to units: the upper right (30, 15) moved by (-20, -10)
    // pixels becomes (28, 14), and the native lower right at 20 moved by 5 pixels becomes 20.5.
    const Case cases[] = {
        {sk2dBaseSprite::Anchor::LowerLeft, false, SE::Vector2(0, 0), SE::Vector3(0, 0, 4)},
        {sk2dBaseSprite::Anchor::MiddleCenter, false, SE::Vector2(0, 0), SE::Vector3(15, 7.5f, 4)},
        {sk2dBaseSprite::Anchor::UpperRight, false, SE::Vector2(-20, -10), SE::Vector3(28, 14, 4)},
        {sk2dBaseSprite::Anchor::UpperLeft, true, SE::Vector2(0, 0), SE::Vector3(0, 10, 4)},
        {sk2dBaseSprite::Anchor::LowerRight, true, SE::Vector2(5, 0), SE::Vector3(20.5f, 0, 4)},
    };
    for (const Case& c : cases)
    {
        SE::GameObject* pinned = NewGameObject("Pinned");
        // Starts away from the expected points, so that x and y must be written; the 4 in z has to
        // survive, as an anchor places only x and y.
        pinned->get_transform()->set_localPosition(SE::Vector3(1, 1, 4));
        auto* anchor = pinned->AddComponent<sk2dCameraAnchor>();
        anchor->set_AnchorCamera(camera->get_DarevCamera());
        anchor->set_AnchorPoint(c.point);
        anchor->set_AnchorToNativeBounds(c.native);
        anchor->set_AnchorOffsetPixels(c.offset);
        anchor->ForceUpdateTransform();
        const SE::Vector3 at = pinned->get_transform()->get_localPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << static_cast<int>(c.point) << " native " << c.native;
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << static_cast<int>(c.point) << " native " << c.native;
        EXPECT_EQ(at.z, c.expected.z);
    }

    // An older anchor code counts rows from the top: 0 is the upper left.
    auto* older = NewGameObject("Older")->AddComponent<sk2dCameraAnchor>();
    older->anchor = 0;
    // The getter changes the object: it turns the old code into the new anchor point and leaves -1
    // behind, so the old code is not applied a second time.
    EXPECT_EQ(older->get_AnchorPoint(), sk2dBaseSprite::Anchor::UpperLeft);
    EXPECT_EQ(older->anchor, -1);
}

TEST_F(KitCameraTest, AnAnchorAsksItsOwnCameraSettingsWhetherItIsPerspective)
{
    // The anchor's camera is orthographic itself but takes its projection from a perspective one:
    // its own settings decide, so the anchor still pins to that camera's extents.
    sk2dCamera* perspective = NewKitCamera("Perspective");
    perspective->cameraSettings->projection = sk2dCameraSettings::ProjectionType::Perspective;
    sk2dCamera* camera = NewKitCamera("Orthographic");
    camera->set_InheritConfig(perspective);
    camera->UpdateCameraMatrix();
    const float aspect = camera->get_DarevCamera()->get_aspect();
    // Under a perspective projection the extents reach the aspect ratio sideways and 1 upwards.
    // This confirms that the extents really come from the inherited camera before the anchor is
    // tried on them.
    ASSERT_NEAR(camera->get_ScreenExtents().get_xMax(), aspect, 1e-5f);

    SE::GameObject* pinned = NewGameObject("Pinned");
    auto* anchor = pinned->AddComponent<sk2dCameraAnchor>();
    anchor->set_AnchorCamera(camera->get_DarevCamera());
    anchor->set_AnchorPoint(sk2dBaseSprite::Anchor::UpperRight);
    anchor->ForceUpdateTransform();
    const SE::Vector3 at = pinned->get_transform()->get_localPosition();
    EXPECT_NEAR(at.x, aspect, 1e-5f);
    EXPECT_NEAR(at.y, 1.0f, 1e-5f);
}

TEST_F(KitCameraTest, EnablingACameraWithoutAnEngineCameraReportsItAndRaises)
{
    SE::GameObject* bare = NewGameObject("Bare");
    // Adding the component enables it at once, so the error is already in the console when it is
    // read. The direct OnEnable call further down is there to catch the exception itself.
    sk2dCamera* camera = bare->AddComponent<sk2dCamera>();
    const std::vector<std::string> errors = Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "A darev camera must be attached to the sk2dCamera script");
    EXPECT_EQ(Raised([&] { camera->OnEnable(); }),
              "NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(KitCameraTest, InheritanceEndsAtACameraWithoutParentAndWhereALoopCloses)
{
    sk2dCamera* a = NewKitCamera("A");
    sk2dCamera* b = NewKitCamera("B");
    // A camera that names itself as parent ends the search at once and stays its own root, where a
    // plain walk up the parents would not end.
    a->set_InheritConfig(a);
    EXPECT_EQ(a->get_SettingsRoot(), a) << "itself";
    a->set_InheritConfig(b);
    EXPECT_EQ(a->get_SettingsRoot(), b);
    b->set_InheritConfig(a);
    // Dropping the parent and setting it again makes the link from a to b once more while b
    // already points back to a, so the loop exists when a's parent is set.
    a->set_InheritConfig(nullptr);
    a->set_InheritConfig(b);
    EXPECT_EQ(a->get_SettingsRoot(), b) << "a -> b -> a: the loop closes at b";
    a->set_ZoomFactor(0.0f);
    // The zoom scale is one over the factor, 1 / 0.5 = 2 below, so a factor of zero is raised to
    // 0.01 to keep the division finite.
    EXPECT_FLOAT_EQ(a->get_ZoomFactor(), 0.01f);
    a->set_ZoomFactor(0.5f);
    EXPECT_FLOAT_EQ(a->get_zoomScale(), 2.0f);
}
}
