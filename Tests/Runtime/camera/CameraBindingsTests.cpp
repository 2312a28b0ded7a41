// The internal calls of RevazErevav.Camera, called the way script code calls them: through
// call sites resolved by name.
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/ScriptRuntime/InternalCalls/CameraCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/camera/CameraBindings.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace camera_bindings_tests
{
using RevazErevav::Rect;
using RevazErevav::Vector3;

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
    RevazErevav::CallEngine<InternalCalls::Camera::set_fieldOfView>(self, 45.0f);
    EXPECT_EQ(camera.GetFov(), 45.0f);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Camera::get_fieldOfView>(self), 45.0f);
    RevazErevav::CallEngine<InternalCalls::Camera::set_clearFlags>(self, 3);
    EXPECT_EQ(camera.GetClearFlags(), 3u);

    RevazErevav::CallEngine<InternalCalls::Camera::INTERNAL_set_rect>(self, Rect{0.5f, 0.5f, 1.0f, 1.0f});
    Rect vader{};
    RevazErevav::CallEngine<InternalCalls::Camera::INTERNAL_get_vaderRect>(self, &vader);
    EXPECT_EQ(vader.m_XMin, 512.0f);
    EXPECT_EQ(vader.m_Height, 384.0f);

    TransformOf(camera).SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
    Vector3 screen{};
    RevazErevav::CallEngine<InternalCalls::Camera::INTERNAL_CALL_WorldToScreenPoint>(self, Vector3{0.0f, 0.0f, 0.0f}, &screen);
    EXPECT_NEAR(screen.x, 768.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
}

TEST_F(CameraBindingsTest, StaticsListTheRenderManagersCameras)
{
    // Entries of cameras other tests destroyed may stay in the lists: they count, but have no
    // script object to list.
    const int32_t countBefore = RevazErevav::CallEngine<InternalCalls::Camera::get_allCamerasCount>();
    const int32_t listedBefore = GetScriptingArrayLength(RevazErevav::CallEngine<InternalCalls::Camera::get_allCameras>());
    Camera& late = MakeCamera("late", 5.0f);
    Camera& early = MakeCamera("early", -5.0f);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Camera::get_allCamerasCount>(), countBefore + 2);
    ScriptArray* all = RevazErevav::CallEngine<InternalCalls::Camera::get_allCameras>();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(GetScriptingArrayLength(all), listedBefore + 2);
    // On-screen cameras in depth order: the first is the earliest.
    EXPECT_EQ(ScriptingObjectToEngineObject(GetScriptingArrayElement(all, 0)), &early);

    RevazErevav::CallEngine<InternalCalls::Camera::set_depth>(GetScriptingWrapper(&late), -10.0f);
    EXPECT_EQ(ScriptingObjectToEngineObject(GetScriptingArrayElement(RevazErevav::CallEngine<InternalCalls::Camera::get_allCameras>(), 0)), &late);

    GetRenderManager().SetCurrentCamera(&early);
    EXPECT_EQ(ScriptingObjectToEngineObject(RevazErevav::CallEngine<InternalCalls::Camera::get_current>()), &early);
    GetRenderManager().SetCurrentCamera(nullptr);

    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Camera::get_main>(), nullptr);
    late.GetGameObject()->SetTag(kMainCameraTag);
    EXPECT_EQ(ScriptingObjectToEngineObject(RevazErevav::CallEngine<InternalCalls::Camera::get_main>()), &late);
    late.GetGameObject()->SetTag(0);
}

// A list entry whose camera is gone keeps its slot, as a null: the array is as long as the
// count, and the cameras after it stay where they are, in the new array and in a filled one.
TEST_F(CameraBindingsTest, ADeadCameraReferenceListsAsNullInItsOwnSlot)
{
    // Deeper than any camera another test may have left in the lists.
    Camera& first = MakeCamera("first", -30000.0f);
    Camera& dead = MakeCamera("dead", -20000.0f);
    Camera& last = MakeCamera("last", -10000.0f);
    // The camera goes without leaving the render manager's list: its game object drops it and
    // the fixture forgets it.
    const InstanceID deadID = dead.GetInstanceID();
    GameObject* deadObject = dead.GetGameObject();
    deadObject->RemoveComponentAtIndex(deadObject->GetComponentIndex(&dead));
    m_Cameras.erase(std::find(m_Cameras.begin(), m_Cameras.end(), &dead));
    DestroySingleObject(&dead);

    const int32_t count = RevazErevav::CallEngine<InternalCalls::Camera::get_allCamerasCount>();
    ScriptArray* all = RevazErevav::CallEngine<InternalCalls::Camera::get_allCameras>();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(GetScriptingArrayLength(all), count);
    ScriptArray* filled = ScriptingArrayNew(ScriptingFindClass(kEngineAssemblyName, "RevazErevav", "Camera"), sizeof(ScriptingObjectPtr), count + 1);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Camera::GetAllCameras>(filled), count);
    for (ScriptArray* array : {all, filled})
    {
        // The three are the earliest cameras: on-screen, in depth order.
        EXPECT_EQ(ScriptingObjectToEngineObject(GetScriptingArrayElement(array, 0)), &first);
        EXPECT_EQ(GetScriptingArrayElement(array, 1), nullptr);
        EXPECT_EQ(ScriptingObjectToEngineObject(GetScriptingArrayElement(array, 2)), &last);
    }
    EXPECT_EQ(GetScriptingArrayElement(filled, count), nullptr);

    // A stand-in under the dead camera's id takes its entry out of the list again.
    Object* standIn = CreateObjectOfClass(Camera::kClassID, deadID, kMemBaseObject, kCreateObjectDefault);
    GetRenderManager().RemoveCamera(static_cast<Camera*>(standIn));
    DestroySingleObject(standIn);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Camera::get_allCamerasCount>(), count - 1);
}
}
