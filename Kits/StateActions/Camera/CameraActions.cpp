/*
 * Lets state machines switch cameras, change a camera's settings and convert points between screen
 * and world space. The setting actions find their camera through TargetCamera on a chosen object,
 * while the conversions use the main camera through MainCameraOrLog; both helpers return null
 * after a failure and the caller then skips its work. Which camera is main is decided by the
 * "MainCamera" tag, so the order of tagging and looking up matters in the switching actions.
 * Actions with everyFrame finish on entry only when it is off.
 */
#include "Kits/StateActions/Camera/CameraActions.h"

#include "Kits/StateActions/Transforms/TransformActions.h"
#include "Kits/StateKit/ActionHelpers.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Values/Color.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// The target's camera; "Missing Camera Component!" and none when it has none.
SE::Camera* TargetCamera(FsmStateAction* action, FsmOwnerDefault* gameObject)
{
    // A missing target returns null silently; the error is logged only for an object that exists
    // but has no camera.
    GameObjectRef target = OwnerDefaultTarget(action, gameObject);
    if (!target)
        return nullptr;
    SE::Camera* camera = LiveAs<SE::Camera>(target->get_camera());
    if (camera == nullptr)
        action->LogError(KitString("Missing Camera Component!"));
    return camera;
}

// Finds the main camera for the two point conversions. Without one it logs an error and finishes
// the action itself, so the action ends even with everyFrame set, and the caller only has to
// return.
SE::Camera* MainCameraOrLog(FsmStateAction* action)
{
    SE::Camera* camera = LiveAs<SE::Camera>(SE::Camera::get_main());
    if (camera == nullptr)
    {
        action->LogError(KitString("No MainCamera defined!"));
        action->Finish();
    }
    return camera;
}
}

void CutToCamera::Reset()
{
    camera = nullptr;
    makeMainCamera = true;
    cutBackOnExit = false;
}

void CutToCamera::OnEnter()
{
    // An exit puts back only what its own visit cut: a visit without a camera has no old camera.
    oldCamera = nullptr;
    if (!camera)
    {
        LogError(KitString("Missing camera!"));
        return;
    }
    // The old camera has to be read before the switch, because disabling it and tagging the new
    // one can change what get_main returns.
    oldCamera = SE::Camera::get_main();
    SwitchCamera(oldCamera.Get(), camera.Get());
    // SwitchCamera changes only the enabled flags, so becoming the main camera takes this separate
    // step.
    if (makeMainCamera)
        camera->set_tag(KitString("MainCamera"));
    Finish();
}

void CutToCamera::OnExit()
{
    // The arguments are reversed from OnEnter: the camera cut to goes off and the earlier one
    // comes back on. If there was no main camera on entry, oldCamera is null and nothing is
    // switched back on.
    if (cutBackOnExit)
        SwitchCamera(camera.Get(), oldCamera.Get());
}

void CutToCamera::SwitchCamera(SE::Camera* camera1, SE::Camera* camera2)
{
    // Each side is checked on its own, so one missing camera does not stop the other from being
    // switched. Disabling comes first: when both are the same camera it ends up enabled, while the
    // reverse order would leave it off.
    if (SE::ObjectRef<SE::Camera>(camera1))
        camera1->set_enabled(false);
    if (SE::ObjectRef<SE::Camera>(camera2))
        camera2->set_enabled(true);
}

void GetMainCamera::OnEnter()
{
    SE::Camera* main = LiveAs<SE::Camera>(SE::Camera::get_main());
    // Without a main camera null is stored, which overwrites any object left from an earlier call.
    WriteValue(storeGameObject, main != nullptr ? main->get_gameObject() : nullptr);
    Finish();
}

void SetMainCamera::OnEnter()
{
    if (GameObjectRef chosen = ReadValue(gameObject))
    {
        // The old main camera is looked up and untagged before the new tag is set. If the chosen
        // object already is the main camera, it is untagged and then tagged again; the other order
        // would leave it untagged. With no object chosen, the present main camera keeps its tag.
        if (SE::Camera* main = LiveAs<SE::Camera>(SE::Camera::get_main()))
            main->get_gameObject()->set_tag(KitString("Untagged"));
        chosen->set_tag(KitString("MainCamera"));
    }
    Finish();
}

void SetBackgroundColor::Reset()
{
    gameObject = nullptr;
    // Opaque black.
    backgroundColor = FsmColor::op_Implicit(SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    everyFrame = false;
}

void SetBackgroundColor::OnEnter()
{
    DoSetBackgroundColor();
    if (!everyFrame)
        Finish();
}

void SetBackgroundColor::DoSetBackgroundColor()
{
    if (SE::Camera* camera = TargetCamera(this, gameObject))
        camera->set_backgroundColor(ReadValue(backgroundColor));
}

void SetCameraCullingMask::Reset()
{
    gameObject = nullptr;
    // An empty array rather than null, so the layer list exists from the start and can be filled.
    cullingMask = ScriptNewArray<FsmInt*>(0);
    invertMask = FsmBool::op_Implicit(false);
    everyFrame = false;
}

void SetCameraCullingMask::OnEnter()
{
    DoSetCameraCullingMask();
    if (!everyFrame)
        Finish();
}

void SetCameraCullingMask::DoSetCameraCullingMask()
{
    // The layer list and the invert flag are combined into a single bit mask, which replaces the
    // camera's whole culling mask rather than adding to it.
    if (SE::Camera* camera = TargetCamera(this, gameObject))
        camera->set_cullingMask(ActionHelpers::LayerArrayToLayerMask(cullingMask, ReadValue(invertMask)));
}

void SetCameraFOV::Reset()
{
    gameObject = nullptr;
    // The field of view is an angle in degrees.
    fieldOfView = FsmFloat::op_Implicit(50.0f);
    everyFrame = false;
}

void SetCameraFOV::OnEnter()
{
    DoSetCameraFOV();
    if (!everyFrame)
        Finish();
}

void SetCameraFOV::DoSetCameraFOV()
{
    if (SE::Camera* camera = TargetCamera(this, gameObject))
        camera->set_fieldOfView(ReadValue(fieldOfView));
}

void ScreenToWorldPoint::Reset()
{
    screenVector = nullptr;
    screenX = NoneParameter<FsmFloat>();
    screenY = NoneParameter<FsmFloat>();
    // The depth starts at a set value while x and y start as None. For a perspective camera, a
    // depth of 0 would give the camera's own position whatever x and y are.
    screenZ = FsmFloat::op_Implicit(1.0f);
    normalized = FsmBool::op_Implicit(false);
    storeWorldVector = nullptr;
    storeWorldX = nullptr;
    storeWorldY = nullptr;
    storeWorldZ = nullptr;
    everyFrame = false;
}

void ScreenToWorldPoint::OnEnter()
{
    DoScreenToWorldPoint();
    if (!everyFrame)
        Finish();
}

// Builds a screen point from the vector and the separate axes, scales it to pixels if it is
// normalized, and stores the world point. Without a main camera it returns early and the stored
// values stay as they were.
void ScreenToWorldPoint::DoScreenToWorldPoint()
{
    SE::Camera* camera = MainCameraOrLog(this);
    if (camera == nullptr)
        return;
    // With no vector the point starts at zero, so the single axes can be used alone.
    SE::Vector3 point = IsNone(screenVector) ? SE::Vector3::get_zero() : ReadValue(screenVector);
    point = WithAxes(point, screenX, screenY, screenZ);
    if (ReadValue(normalized))
    {
        // Scaling comes after the axes are merged, so screenX and screenY count as normalized too.
        // On a 1920 x 1080 screen (0.5, 0.5) becomes (960, 540). The depth z is a distance and is
        // not scaled.
        point.x *= static_cast<float>(SE::Screen::get_width());
        point.y *= static_cast<float>(SE::Screen::get_height());
    }
    StoreVector(camera->ScreenToWorldPoint(point), storeWorldVector, storeWorldX, storeWorldY, storeWorldZ);
}

void WorldToScreenPoint::Reset()
{
    worldPosition = nullptr;
    worldX = NoneParameter<FsmFloat>();
    worldY = NoneParameter<FsmFloat>();
    worldZ = NoneParameter<FsmFloat>();
    storeScreenPoint = nullptr;
    storeScreenX = nullptr;
    storeScreenY = nullptr;
    normalize = nullptr;
    everyFrame = false;
}

void WorldToScreenPoint::OnEnter()
{
    DoWorldToScreenPoint();
    if (!everyFrame)
        Finish();
}

// The reverse of DoScreenToWorldPoint: the camera converts first, and normalizing is applied to
// the result.
void WorldToScreenPoint::DoWorldToScreenPoint()
{
    SE::Camera* camera = MainCameraOrLog(this);
    if (camera == nullptr)
        return;
    SE::Vector3 point = IsNone(worldPosition) ? SE::Vector3::get_zero() : ReadValue(worldPosition);
    point = WithAxes(point, worldX, worldY, worldZ);
    SE::Vector3 screen = camera->WorldToScreenPoint(point);
    if (ReadValue(normalize))
    {
        // Pixels become fractions of the screen: x = 960 on a width of 1920 gives 0.5. A point
        // outside the view gives values below 0 or above 1, as nothing is clamped.
        screen.x /= static_cast<float>(SE::Screen::get_width());
        screen.y /= static_cast<float>(SE::Screen::get_height());
    }
    // There is no separate variable for the depth, so null is passed for z; the depth is part of
    // the vector handed on for storeScreenPoint.
    StoreVector(screen, storeScreenPoint, storeScreenX, storeScreenY, nullptr);
}

// oldCamera is not listed: it is set anew on each entry and serves only the exit of the same
// visit.
SCRIPT_MEMBERS(CutToCamera)
{
    SCRIPT_FIELD(camera);
    SCRIPT_FIELD(makeMainCamera);
    SCRIPT_FIELD(cutBackOnExit);
}

SCRIPT_MEMBERS(GetMainCamera)
{
    SCRIPT_FIELD(storeGameObject);
}

SCRIPT_MEMBERS(SetMainCamera)
{
    SCRIPT_FIELD(gameObject);
}

SCRIPT_MEMBERS(SetBackgroundColor)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(backgroundColor);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetCameraCullingMask)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(cullingMask);
    SCRIPT_FIELD(invertMask);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetCameraFOV)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fieldOfView);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ScreenToWorldPoint)
{
    SCRIPT_FIELD(screenVector);
    SCRIPT_FIELD(screenX);
    SCRIPT_FIELD(screenY);
    SCRIPT_FIELD(screenZ);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(storeWorldVector);
    SCRIPT_FIELD(storeWorldX);
    SCRIPT_FIELD(storeWorldY);
    SCRIPT_FIELD(storeWorldZ);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(WorldToScreenPoint)
{
    SCRIPT_FIELD(worldPosition);
    SCRIPT_FIELD(worldX);
    SCRIPT_FIELD(worldY);
    SCRIPT_FIELD(worldZ);
    SCRIPT_FIELD(storeScreenPoint);
    SCRIPT_FIELD(storeScreenX);
    SCRIPT_FIELD(storeScreenY);
    SCRIPT_FIELD(normalize);
    SCRIPT_FIELD(everyFrame);
}
}
