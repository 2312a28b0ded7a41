// The internal calls of RevazErevav.Camera, called the way script code calls them: through
// call sites resolved by name.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/camera/CameraBindings.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace camera_bindings_tests
{
using RevazErevav::Rect;
using RevazErevav::Vector3;

ScriptInternalCall<float(ScriptObject*)> s_GetFieldOfView("RevazErevav.Camera::get_fieldOfView");
ScriptInternalCall<void(ScriptObject*, float)> s_SetFieldOfView("RevazErevav.Camera::set_fieldOfView(System.Single)");
ScriptInternalCall<void(ScriptObject*, float)> s_SetDepth("RevazErevav.Camera::set_depth(System.Single)");
ScriptInternalCall<void(ScriptObject*, const Rect&)> s_SetRect(
    "RevazErevav.Camera::INTERNAL_set_rect(RevazErevav.Rect&)");
ScriptInternalCall<void(ScriptObject*, Rect*)> s_GetVaderRect(
    "RevazErevav.Camera::INTERNAL_get_vaderRect(RevazErevav.Rect&)");
ScriptInternalCall<void(ScriptObject*, int32_t)> s_SetClearFlags("RevazErevav.Camera::set_clearFlags(System.Int32)");
ScriptInternalCall<void(ScriptObject*, const Vector3&, Vector3*)> s_WorldToScreenPoint(
    "RevazErevav.Camera::INTERNAL_CALL_WorldToScreenPoint(RevazErevav.Vector3&,RevazErevav.Vector3&)");
ScriptInternalCall<ScriptObject*()> s_Main("RevazErevav.Camera::get_main");
ScriptInternalCall<ScriptObject*()> s_Current("RevazErevav.Camera::get_current");
ScriptInternalCall<ScriptArray*()> s_AllCameras("RevazErevav.Camera::get_allCameras");
ScriptInternalCall<int32_t()> s_AllCamerasCount("RevazErevav.Camera::get_allCamerasCount");

class CameraBindingsTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        BridgeTests::SetUpScripting();
        RegisterInternalCallGroups(GetCameraBindingGroups());
    }
};

TEST_F(CameraBindingsTest, PropertiesReachTheEngineCamera)
{
    Camera& camera = MakeCamera("camera");
    ScriptObject* self = GetScriptingWrapper(&camera);
    s_SetFieldOfView(self, 45.0f);
    EXPECT_EQ(camera.GetFov(), 45.0f);
    EXPECT_EQ(s_GetFieldOfView(self), 45.0f);
    s_SetClearFlags(self, 3);
    EXPECT_EQ(camera.GetClearFlags(), 3u);

    s_SetRect(self, Rect{0.5f, 0.5f, 1.0f, 1.0f});
    Rect vader{};
    s_GetVaderRect(self, &vader);
    EXPECT_EQ(vader.m_XMin, 512.0f);
    EXPECT_EQ(vader.m_Height, 384.0f);

    TransformOf(camera).SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
    Vector3 screen{};
    s_WorldToScreenPoint(self, Vector3{0.0f, 0.0f, 0.0f}, &screen);
    EXPECT_NEAR(screen.x, 768.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
}

TEST_F(CameraBindingsTest, StaticsListTheRenderManagersCameras)
{
    // Entries of cameras other tests destroyed may stay in the lists: they count, but have no
    // script object to list.
    const int32_t countBefore = s_AllCamerasCount();
    const int32_t listedBefore = GetScriptingArrayLength(s_AllCameras());
    Camera& late = MakeCamera("late", 5.0f);
    Camera& early = MakeCamera("early", -5.0f);
    EXPECT_EQ(s_AllCamerasCount(), countBefore + 2);
    ScriptArray* all = s_AllCameras();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(GetScriptingArrayLength(all), listedBefore + 2);
    // On-screen cameras in depth order: the first is the earliest.
    EXPECT_EQ(ScriptingObjectToEngineObject(GetScriptingArrayElement(all, 0)), &early);

    s_SetDepth(GetScriptingWrapper(&late), -10.0f);
    EXPECT_EQ(ScriptingObjectToEngineObject(GetScriptingArrayElement(s_AllCameras(), 0)), &late);

    GetRenderManager().SetCurrentCamera(&early);
    EXPECT_EQ(ScriptingObjectToEngineObject(s_Current()), &early);
    GetRenderManager().SetCurrentCamera(nullptr);

    EXPECT_EQ(s_Main(), nullptr);
    late.GetGameObject()->SetTag(kMainCameraTag);
    EXPECT_EQ(ScriptingObjectToEngineObject(s_Main()), &late);
    late.GetGameObject()->SetTag(0);
}
}
