// Raycasters over real colliders: a 3D box in front of a camera canvas hides the graphics behind
// it from a graphic raycaster that blocks with 3D objects, the 3D raycaster reports its hits
// nearest first on the layers its camera draws, and the 2D raycaster reports the hit object's
// sprite renderer's sorting.
#include <gtest/gtest.h>

#include "Runtime/camera/Camera.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/Canvas.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/ScriptEngine/UI/InteractionTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using RaycastHits = System::Collections::Generic::List<SE::EventSystems::RaycastResult>;

class PhysicsRaycasterTest : public UIInteractionTest
{
protected:
    void SetUp() override
    {
        UIInteractionTest::SetUp();
        // The camera renders in the frame, on a device that records.
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        m_Physics->AwakeFromLoad(kAwakeDefault);
        SE::GameObject* cameraObject = MakeObject("Camera");
        m_Camera = cameraObject->AddComponent<SE::Camera>();
        cameraObject->get_transform()->set_position(SE::Vector3(0, 0, -10));
    }
    void TearDown() override
    {
        UIInteractionTest::TearDown();
        SetGfxDevice(m_PreviousDevice);
    }
    RaycastHits* RaycastAt(float x, float y)
    {
        auto* data = ScriptNew<SE::EventSystems::PointerEventData>(m_EventSystem);
        data->position = SE::Vector2(x, y);
        auto* results = ScriptNew<RaycastHits>();
        m_EventSystem->RaycastAll(data, results);
        return results;
    }

    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    ScopedManager<PhysicsManager> m_Physics{kPhysicsManagerSlot};
    SE::Camera* m_Camera = nullptr;
};

TEST_F(PhysicsRaycasterTest, ABoxInFrontOfACameraCanvasHidesItsGraphicsFromA3DBlockingRaycaster)
{
    SE::RectTransform* canvasRect = MakeRect("CameraCanvas");
    auto* canvas = canvasRect->get_gameObject()->AddComponent<SE::Canvas>();
    ::UI::Canvas& native = *ScriptingObjectToObject<::UI::Canvas>(canvas);
    native.SetRenderMode(::UI::kScreenSpaceCamera);
    native.GetCameraReference() = ScriptingObjectToObject<::Camera>(m_Camera);
    native.SetPlaneDistance(20);
    auto* raycaster = Add<SE::UI::GraphicRaycaster>(canvasRect);
    raycaster->set_blockingObjects(SE::UI::BlockingObjects::ThreeD);
    SE::RectTransform* backRect = MakeRect("Back", canvasRect);
    backRect->set_anchorMin(SE::Vector2(0, 0));
    backRect->set_anchorMax(SE::Vector2(1, 1));
    backRect->set_sizeDelta(SE::Vector2(0, 0));
    backRect->get_gameObject()->AddComponent<SE::CanvasRenderer>();
    backRect->get_gameObject()->AddComponent<SE::UI::Image>();
    auto* box = MakeObject("Box")->AddComponent<SE::BoxCollider>();
    Frame();
    ScriptingObjectToObject<::UI::Canvas>(canvas)->PrepareForRendering();

    EXPECT_EQ(raycaster->get_eventCamera(), m_Camera);
    // Points of the camera's own window: through the box, and near the window's corner.
    const SE::Vector3 throughBox = m_Camera->WorldToScreenPoint(SE::Vector3(0, 0, 0));
    const SE::Vector2 centre(throughBox.x, throughBox.y);
    const SE::Vector3 nearCorner = m_Camera->WorldToScreenPoint(SE::Vector3(-4, -3, 0));
    EXPECT_EQ(RaycastAt(centre.x, centre.y)->Count(), 0) << "the box is in front";
    RaycastHits* corner = RaycastAt(nearCorner.x, nearCorner.y);
    ASSERT_EQ(corner->Count(), 1) << "beside the box";
    EXPECT_GT((*corner)[0].distance, 20.0f) << "along the slanted ray to the canvas plane 20 ahead";
    EXPECT_LT((*corner)[0].distance, 30.0f);
    raycaster->set_blockingObjects(SE::UI::BlockingObjects::None);

    EXPECT_EQ(RaycastAt(centre.x, centre.y)->Count(), 1);
    (void)box;
}

TEST_F(PhysicsRaycasterTest, The3DRaycasterReportsHitsNearestFirstOnLayersItsCameraSees)
{
    auto* raycaster = m_Camera->get_gameObject()->AddComponent<SE::EventSystems::PhysicsRaycaster>();
    m_Camera->set_depth(3.75f);
    SE::GameObject* far = MakeObject("Far");
    far->get_transform()->set_position(SE::Vector3(0, 0, 6));
    far->AddComponent<SE::BoxCollider>();
    SE::GameObject* near = MakeObject("Near");
    near->AddComponent<SE::BoxCollider>();
    Frame();
    const SE::Vector3 through = m_Camera->WorldToScreenPoint(SE::Vector3(0, 0, 0));
    RaycastHits* results = RaycastAt(through.x, through.y);
    ASSERT_EQ(results->Count(), 2);
    EXPECT_EQ((*results)[0].get_gameObject(), near);
    EXPECT_EQ((*results)[1].get_gameObject(), far);
    EXPECT_NEAR((*results)[0].distance, 9.2f, 1e-3f) << "from the near plane, 0.3 ahead, to the box's face";
    EXPECT_EQ((*results)[1].index, 1.0f);
    EXPECT_EQ(raycaster->get_depth(), 3) << "the camera's depth, truncated";

    // A layer the camera does not draw is never hit, whatever the event mask says.
    near->set_layer(8);
    m_Camera->set_cullingMask(~(1 << 8));
    SE::LayerMask everything{};
    everything.m_Mask = -1;
    raycaster->set_eventMask(everything);
    EXPECT_EQ(raycaster->get_finalEventMask(), ~(1 << 8));
    results = RaycastAt(through.x, through.y);
    ASSERT_EQ(results->Count(), 1);
    EXPECT_EQ((*results)[0].get_gameObject(), far);
}

TEST_F(PhysicsRaycasterTest, The2DRaycasterReportsTheSpriteRenderersSortingOfWhatItHits)
{
    m_Camera->get_gameObject()->AddComponent<SE::EventSystems::Physics2DRaycaster>();
    SE::GameObject* target = MakeObject("Target");
    target->get_transform()->set_position(SE::Vector3(2, 0, 0));
    target->AddComponent<SE::BoxCollider2D>();
    auto* sprite = target->AddComponent<SE::SpriteRenderer>();
    sprite->set_sortingOrder(5);
    // Read whether it draws or not; switched off, the camera has nothing to draw.
    sprite->set_enabled(false);
    Frame();
    // Right of the centre, the ray leans towards +x and crosses the box in the plane.
    const SE::Vector3 onTarget = m_Camera->WorldToScreenPoint(SE::Vector3(2, 0, 0));
    RaycastHits* results = RaycastAt(onTarget.x, onTarget.y);
    ASSERT_EQ(results->Count(), 1);
    SE::EventSystems::RaycastResult hit = (*results)[0];
    EXPECT_EQ(hit.get_gameObject(), target);
    EXPECT_EQ(hit.sortingOrder, 5);
    EXPECT_EQ(hit.sortingLayer, 0);
    EXPECT_EQ(hit.worldPosition.z, 0.0f);
    EXPECT_NEAR(hit.distance, SE::Vector3::Distance(SE::Vector3(0, 0, -10), SE::Vector3(2, 0, 0)), 1e-4f)
        << "from the camera to the hit object's transform";
}
}
}
