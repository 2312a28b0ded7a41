#include <cmath>

#include "Kits/Sk2d/Camera.h"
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
        sk2dCamera::inst = nullptr;
        sk2dCamera::allCameras = nullptr;
    }
    // A camera at version 1 with native size 960 x 640, origin bottom-left, 1 pixel per unit.
    sk2dCamera* NewKitCamera(const char* name = "Camera")
    {
        SE::GameObject* go = NewGameObject(name);
        go->AddComponent<SE::Camera>();
        sk2dCamera* camera = go->AddComponent<sk2dCamera>();
        camera->cameraSettings->projection = sk2dCameraSettings::ProjectionType::Orthographic;
        return camera;
    }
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
    EXPECT_EQ(camera->GetScaleForOverride(camera, nullptr, 100, 100), SE::Vector2(1.0f, 1.0f));
}

TEST_F(KitCameraTest, CentreFitOffsetsABottomLeftOrigin)
{
    sk2dCamera* camera = NewKitCamera();
    ASSERT_EQ(camera->cameraSettings->orthographicOrigin, sk2dCameraSettings::OrthographicOrigin::BottomLeft)
        << "an upgraded version-0 camera";
    Override* centre = WithMode(Override::AutoScaleMode::FitVisible, Override::FitMode::Center);
    EXPECT_EQ(camera->GetOffsetForOverride(camera, centre, SE::Vector2(1, 1), 1136, 640), SE::Vector2(-88.0f, 0.0f));
    camera->cameraSettings->orthographicOrigin = sk2dCameraSettings::OrthographicOrigin::Center;
    EXPECT_EQ(camera->GetOffsetForOverride(camera, centre, SE::Vector2(1, 1), 1136, 640), SE::Vector2(0.0f, 0.0f));
}

TEST_F(KitCameraTest, OverridesMatchResolutionsAspectRatiosOrAnything)
{
    Override* ratio = ScriptNew<Override>();
    ratio->matchBy = Override::MatchByType::AspectRatio;
    EXPECT_TRUE(ratio->Match(1024, 768));
    EXPECT_TRUE(ratio->Match(2048, 1536));
    EXPECT_FALSE(ratio->Match(1136, 640));
    Override* exact = ScriptNew<Override>();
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
    const SE::Matrix4x4 plain = camera->GetProjectionMatrixForOverride(camera, none, 320, 240, true, 8);
    for (int32_t platform : {2, 5, 7})
    {
        const SE::Matrix4x4 shifted = camera->GetProjectionMatrixForOverride(camera, none, 320, 240, true, platform);
        EXPECT_NEAR(shifted.m03 - plain.m03, -2.0f * 0.5f / 320.0f, 1e-6f) << platform;
        EXPECT_NEAR(shifted.m13 - plain.m13, 2.0f * 0.5f / 240.0f, 1e-6f) << platform;
    }
    EXPECT_EQ(camera->GetProjectionMatrixForOverride(camera, none, 320, 240, false, 2), plain) << "not asked";
    EXPECT_EQ(camera->OrientedProjection(plain, 8, 3), plain);
    const SE::Matrix4x4 left = camera->OrientedProjection(plain, 21, 3);
    const SE::Matrix4x4 right = camera->OrientedProjection(plain, 21, 4);
    EXPECT_NEAR(left.m10, -plain.m00, 1e-6f) << "turned -90 degrees";
    EXPECT_NEAR(right.m10, plain.m00, 1e-6f) << "turned +90 degrees";
}

TEST_F(KitCameraTest, PixelsPerMeterWithACentredOriginMapsUnitsToPixels)
{
    sk2dCamera* camera = NewKitCamera();
    camera->cameraSettings->orthographicPixelsPerMeter = 24.0f;
    camera->cameraSettings->orthographicOrigin = sk2dCameraSettings::OrthographicOrigin::Center;
    camera->nativeResolutionWidth = 320;
    camera->nativeResolutionHeight = 240;
    const SE::Matrix4x4 m = camera->GetProjectionMatrixForOverride(camera, Override::get_DefaultOverride(), 320, 240,
                                                                   false, 8);
    // One unit is 24 pixels of a 320 x 240 screen: 2 x 24 / 320 in clip space.
    EXPECT_NEAR(m.m00, 48.0f / 320.0f, 1e-6f);
    EXPECT_NEAR(m.m11, 48.0f / 240.0f, 1e-6f);
    EXPECT_NEAR(m.m03, 0.0f, 1e-6f);
    EXPECT_NEAR(camera->get_ScreenExtents().get_xMin(), -160.0f / 24.0f, 1e-5f);
    EXPECT_NEAR(camera->GetSizeAtDistance(1.0f), 1.0f / 24.0f, 1e-7f);
}

TEST_F(KitCameraTest, InheritanceEndsAtACameraWithoutParentAndWhereALoopCloses)
{
    sk2dCamera* a = NewKitCamera("A");
    sk2dCamera* b = NewKitCamera("B");
    a->set_InheritConfig(a);
    EXPECT_EQ(a->get_SettingsRoot(), a) << "itself";
    a->set_InheritConfig(b);
    EXPECT_EQ(a->get_SettingsRoot(), b);
    b->set_InheritConfig(a);
    a->set_InheritConfig(nullptr);
    a->set_InheritConfig(b);
    EXPECT_EQ(a->get_SettingsRoot(), b) << "a -> b -> a: the loop closes at b";
    a->set_ZoomFactor(0.0f);
    EXPECT_FLOAT_EQ(a->get_ZoomFactor(), 0.01f);
    a->set_ZoomFactor(0.5f);
    EXPECT_FLOAT_EQ(a->get_zoomScale(), 2.0f);
}
}
