/*
 * Lets scripts read and drive a camera: free functions, one per script call, turn a script object
 * into the engine's Camera, convert the arguments and results, and forward to the component's own
 * methods. Instance calls start at Self, which resolves the object, and the setters for floats,
 * the rectangle and the projection matrix then pass the value through a finiteness check before
 * the camera sees it. The static calls take no object and read the render manager's camera lists,
 * its current camera or the main camera search instead. A table ties each declared call to its
 * function, and GetCameraBindingGroups hands that table out under the script class name. No state
 * is kept here between calls; what a script sets lives in the camera.
 */
#include "Runtime/camera/CameraBindings.h"

#include <cstring>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/CameraCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/tags/TagSearches.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/RenderTexture.h"

namespace camera_bindings
{
// Resolves the camera afresh on each call and raises a script exception when that fails, so the
// functions below use the reference without a null check. The reference is meant for the length of
// one call and is not stored.
Camera& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Camera>(self);
}

// The script records and the engine's vectors are separate types, so values cross field by field
// and neither side depends on the other's layout. The matrices further down are the exception and
// are copied as bytes.
Vector3f ToEngine(const ScriptRecords::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

ScriptRecords::Vector3 ToScript(const Vector3f& v)
{
    return ScriptRecords::Vector3{v.x, v.y, v.z};
}

// The record is filled by position: x, y, width, height land in m_XMin, m_YMin, m_Width, m_Height,
// the same order the rect setter reads them in. Reordering the record's fields would swap values
// without a compile error.
ScriptRecords::Rect ToScript(const Rectf& r)
{
    return ScriptRecords::Rect{r.x, r.y, r.width, r.height};
}

float Camera_get_fieldOfView(ScriptingObjectPtr self) { return Self(self).GetFov(); }
// A camera value that is not finite would make its projection, its viewport or its place in the
// drawing order NaN: the setters refuse it where it enters and keep what they held.
void Camera_set_fieldOfView(ScriptingObjectPtr self, float value)
{
    // The camera is resolved before the value is looked at, because the check takes the camera
    // along with the property name. A call on an invalid object therefore raises its exception
    // whatever the value is.
    Camera& camera = Self(self);
    // Only finiteness is tested here. On a camera with the default field of view of 60, a NaN
    // leaves 60 in place, while a finite but odd value such as 500 still reaches SetFov; any range
    // rule belongs to the camera's setter.
    if (FiniteScriptValueOrRefuse(camera, "Camera.fieldOfView", {value}))
        camera.SetFov(value);
}
float Camera_get_nearClipPlane(ScriptingObjectPtr self) { return Self(self).GetNear(); }
void Camera_set_nearClipPlane(ScriptingObjectPtr self, float value)
{
    Camera& camera = Self(self);
    if (FiniteScriptValueOrRefuse(camera, "Camera.nearClipPlane", {value}))
        camera.SetNear(value);
}
float Camera_get_farClipPlane(ScriptingObjectPtr self) { return Self(self).GetFar(); }
void Camera_set_farClipPlane(ScriptingObjectPtr self, float value)
{
    Camera& camera = Self(self);
    if (FiniteScriptValueOrRefuse(camera, "Camera.farClipPlane", {value}))
        camera.SetFar(value);
}
float Camera_get_orthographicSize(ScriptingObjectPtr self) { return Self(self).GetOrthographicSize(); }
void Camera_set_orthographicSize(ScriptingObjectPtr self, float value)
{
    Camera& camera = Self(self);
    if (FiniteScriptValueOrRefuse(camera, "Camera.orthographicSize", {value}))
        camera.SetOrthographicSize(value);
}
bool Camera_get_orthographic(ScriptingObjectPtr self) { return Self(self).GetOrthographic(); }
void Camera_set_orthographic(ScriptingObjectPtr self, bool value) { Self(self).SetOrthographic(value); }
int32_t Camera_get_transparencySortMode(ScriptingObjectPtr self) { return Self(self).GetTransparencySortMode(); }
// The mode is stored as given, with no check that it is a known one.
void Camera_set_transparencySortMode(ScriptingObjectPtr self, int32_t value)
{
    Self(self).SetTransparencySortMode(value);
}
float Camera_get_depth(ScriptingObjectPtr self) { return Self(self).GetDepth(); }
void Camera_set_depth(ScriptingObjectPtr self, float value)
{
    Camera& camera = Self(self);
    // Depth orders the cameras, and a NaN compares false with everything, which would break the
    // ordering a sort relies on.
    if (FiniteScriptValueOrRefuse(camera, "Camera.depth", {value}))
        camera.SetDepth(value);
}
float Camera_get_aspect(ScriptingObjectPtr self) { return Self(self).GetAspect(); }
void Camera_set_aspect(ScriptingObjectPtr self, float value)
{
    Camera& camera = Self(self);
    if (FiniteScriptValueOrRefuse(camera, "Camera.aspect", {value}))
        camera.SetAspect(value);
}
// Scripts see the mask as a signed integer with the same 32 bits: the default mask 0xFFFFFFFF,
// every layer on, reads as -1.
int32_t Camera_get_cullingMask(ScriptingObjectPtr self) { return static_cast<int32_t>(Self(self).GetCullingMask()); }
// The cast keeps the bit pattern, so -1 from a script becomes 0xFFFFFFFF and a mask using layer
// 31, which is negative on the script side, comes through whole.
void Camera_set_cullingMask(ScriptingObjectPtr self, int32_t value)
{
    Self(self).SetCullingMask(static_cast<uint32_t>(value));
}
// Follows the same signed and unsigned round trip as the culling mask, but on a separate field:
// changing one mask leaves the other alone.
int32_t Camera_get_eventMask(ScriptingObjectPtr self) { return static_cast<int32_t>(Self(self).GetEventMask()); }
void Camera_set_eventMask(ScriptingObjectPtr self, int32_t value)
{
    Self(self).SetEventMask(static_cast<uint32_t>(value));
}
int32_t Camera_get_clearFlags(ScriptingObjectPtr self) { return static_cast<int32_t>(Self(self).GetClearFlags()); }
// Values outside 1 to 4 are stored too and read back unchanged; GetCameraClearMask treats them
// like the skybox value and clears with mask 7.
void Camera_set_clearFlags(ScriptingObjectPtr self, int32_t value)
{
    Self(self).SetClearFlags(static_cast<uint32_t>(value));
}

void Camera_INTERNAL_set_backgroundColor(ScriptingObjectPtr self, const ScriptRecords::Color& value)
{
    Self(self).SetBackgroundColor(ColorRGBAf{value.r, value.g, value.b, value.a});
}

// Structures come back through an out pointer rather than as a return value, as in the other
// INTERNAL getters; the pointer is written without a null check, so the caller must supply
// storage.
void Camera_INTERNAL_get_rect(ScriptingObjectPtr self, ScriptRecords::Rect* value)
{
    *value = ToScript(Self(self).GetNormalizedViewportRect());
}

void Camera_INTERNAL_set_rect(ScriptingObjectPtr self, const ScriptRecords::Rect& value)
{
    Camera& camera = Self(self);
    // All four numbers are checked together, so a single NaN or infinity refuses the whole
    // rectangle and the camera never ends up with a mix of old and new edges.
    if (FiniteScriptValueOrRefuse(camera, "Camera.rect", {value.m_XMin, value.m_YMin, value.m_Width, value.m_Height}))
        camera.SetNormalizedViewportRect(Rectf{value.m_XMin, value.m_YMin, value.m_Width, value.m_Height});
}

// Passing true takes the window's origin as (0, 0), so a script gets a rectangle placed relative
// to the target and not shifted by where the window's own area begins.
void Camera_INTERNAL_get_vaderRect(ScriptingObjectPtr self, ScriptRecords::Rect* value)
{
    *value = ToScript(Self(self).GetVaderRect(true));
}

// Width and height ask for the rectangle with the same flag as the full getter, so the three
// agree. Each read computes the rectangle again.
float Camera_get_vaderWidth(ScriptingObjectPtr self) { return Self(self).GetVaderRect(true).width; }
float Camera_get_vaderHeight(ScriptingObjectPtr self) { return Self(self).GetVaderRect(true).height; }

// With no target texture the wrapper is made from a null pointer and the script gets null.
ScriptingObjectPtr Camera_get_targetTexture(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(Self(self).GetTargetTexture());
}

void Camera_INTERNAL_get_projectionMatrix(ScriptingObjectPtr self, ScriptRecords::Matrix4x4* value)
{
    // The byte copies here and in the setter need equal sizes, 16 floats or 64 bytes. The
    // assertion catches a change of size only: a change of element order on either side would
    // still compile and hand scripts a transposed matrix.
    static_assert(sizeof(ScriptRecords::Matrix4x4) == sizeof(Matrix4x4f), "column by column, as the engine's");
    std::memcpy(value, Self(self).GetProjectionMatrix().m_Data, sizeof(Matrix4x4f));
}

void Camera_INTERNAL_set_projectionMatrix(ScriptingObjectPtr self, const ScriptRecords::Matrix4x4& value)
{
    // The record is copied into an engine matrix first, so that the check can walk its 16 elements
    // as one float array and the camera is touched only if all of them are finite.
    Matrix4x4f matrix;
    std::memcpy(matrix.m_Data, &value, sizeof(Matrix4x4f));
    Camera& camera = Self(self);
    if (FiniteScriptValueOrRefuse(camera, "Camera.projectionMatrix", matrix.m_Data, 16))
        camera.SetProjectionMatrix(matrix);
}

// Drops a matrix set by the setter above, so that the projection follows the camera's own
// properties, such as field of view and clip planes, again.
void Camera_INTERNAL_CALL_ResetProjectionMatrix(ScriptingObjectPtr self)
{
    Self(self).ResetProjectionMatrix();
}

void Camera_INTERNAL_CALL_WorldToScreenPoint(ScriptingObjectPtr self, const ScriptRecords::Vector3& position,
                                             ScriptRecords::Vector3* value)
{
    Vector3f screen;
    Self(self).WorldToScreenPoint(ToEngine(position), screen);
    *value = ToScript(screen);
}

void Camera_INTERNAL_CALL_WorldToViewportPoint(ScriptingObjectPtr self, const ScriptRecords::Vector3& position,
                                               ScriptRecords::Vector3* value)
{
    *value = ToScript(Self(self).WorldToViewportPoint(ToEngine(position)));
}

void Camera_INTERNAL_CALL_ViewportToWorldPoint(ScriptingObjectPtr self, const ScriptRecords::Vector3& position,
                                               ScriptRecords::Vector3* value)
{
    *value = ToScript(Self(self).ViewportToWorldPoint(ToEngine(position)));
}

void Camera_INTERNAL_CALL_ScreenToWorldPoint(ScriptingObjectPtr self, const ScriptRecords::Vector3& position,
                                             ScriptRecords::Vector3* value)
{
    Vector3f world;
    Self(self).ScreenToWorldPoint(ToEngine(position), world);
    *value = ToScript(world);
}

void Camera_INTERNAL_CALL_ScreenToViewportPoint(ScriptingObjectPtr self, const ScriptRecords::Vector3& position,
                                                ScriptRecords::Vector3* value)
{
    *value = ToScript(Self(self).ScreenToViewportPoint(ToEngine(position)));
}

void Camera_INTERNAL_CALL_ScreenPointToRay(ScriptingObjectPtr self, const ScriptRecords::Vector3& position,
                                           ScriptRecords::Ray* value)
{
    // Only x and y go in; the z of the script's point is ignored. Points (100, 50, 0) and (100,
    // 50, 7) give the same ray.
    const CameraRay ray = Self(self).ScreenPointToRay(position.x, position.y);
    value->m_Origin = ToScript(ray.origin);
    value->m_Direction = ToScript(ray.direction);
}

// The search runs on each read and nothing is cached here, so a script reading it in a tight loop
// pays for it every time. No main camera gives null.
ScriptingObjectPtr Camera_get_main()
{
    return GetScriptingWrapper(FindMainCamera());
}

// This is the camera that Camera::Render last made current through SetCurrentCamera, unless other
// code has changed it since.
ScriptingObjectPtr Camera_get_current()
{
    return GetScriptingWrapper(GetRenderManager().GetCurrentCamera());
}

// On-screen cameras first, then off-screen ones, one slot per reference of the manager's lists:
// a reference whose camera is gone gives null in its own slot, so the cameras after it keep
// their places and the array is as long as allCamerasCount says. Every slot past them is null.
void FillCameraArray(ScriptArray* array)
{
    const RenderManager& manager = GetRenderManager();
    // The array may be longer than the lists, since a script can pass its own to GetAllCameras.
    // With two on-screen cameras, one off-screen and five slots, slots 0 to 2 are filled and 3 and
    // 4 are cleared.
    const int32_t length = GetScriptingArrayLength(array);
    int32_t filled = 0;
    for (const RenderManager::CameraContainer* list : {&manager.GetOnscreenCameras(), &manager.GetOffscreenCameras()})
    {
        for (const PPtr<Camera>& reference : *list)
        {
            // Stops before a write past the end should the lists hold more references than the
            // array has slots.
            if (filled == length)
                return;
            // The conversion resolves the reference to a live object and yields null for a
            // destroyed one; the slot is used up either way.
            Camera* camera = reference;
            ScriptingArraySetObject(array, filled++, GetScriptingWrapper(camera));
        }
    }
    // Clearing the tail matters when a script reuses one array: cameras left from an earlier,
    // longer fill would otherwise still be found there.
    for (; filled < length; ++filled)
        ScriptingArraySetObject(array, filled, nullptr);
}

// Counts references, not living cameras, over the same two lists that FillCameraArray walks. The
// two must stay in step, or arrays sized by this count would be cut short or end in extra nulls.
int32_t Camera_get_allCamerasCount()
{
    const RenderManager& manager = GetRenderManager();
    return static_cast<int32_t>(manager.GetOnscreenCameras().size() + manager.GetOffscreenCameras().size());
}

ScriptArray* Camera_get_allCameras()
{
    ScriptingClassPtr cameraClass = ScriptingFindClass(kEngineAssemblyName, "RevazErevav", "Camera");
    // Sized to the exact count, so the fill has no tail to clear. A new array is allocated on each
    // read; GetAllCameras avoids that by filling the caller's.
    ScriptArray* array = ScriptingArrayNew(cameraClass, sizeof(ScriptingObjectPtr), Camera_get_allCamerasCount());
    FillCameraArray(array);
    return array;
}

// The array is checked before it is touched.
int32_t Camera_GetAllCameras(ScriptArray* cameras)
{
    // The raise must not return, since the next step reads the array's length.
    if (cameras == nullptr)
        RaiseNullReferenceException("(null)");
    const int32_t count = Camera_get_allCamerasCount();
    // With three cameras, an array of two raises before any slot is written; an array of five is
    // accepted.
    if (GetScriptingArrayLength(cameras) < count)
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                               "Camera.allCamerasCount to get the needed size.");
    FillCameraArray(cameras);
    // Tells the caller how many leading slots belong to cameras, which the length of a larger
    // array does not. Some of those slots can be null, for references whose camera is gone.
    return count;
}

// Each row pairs a declared call, as the template argument, with the function that serves it. A
// function above is reachable from scripts only through its row, so a new call needs both.
const InternalCallEntry kCameraCalls[] = {
    BindInternalCall<InternalCalls::Camera::get_fieldOfView>(&Camera_get_fieldOfView),
    BindInternalCall<InternalCalls::Camera::set_fieldOfView>(&Camera_set_fieldOfView),
    BindInternalCall<InternalCalls::Camera::get_nearClipPlane>(&Camera_get_nearClipPlane),
    BindInternalCall<InternalCalls::Camera::set_nearClipPlane>(&Camera_set_nearClipPlane),
    BindInternalCall<InternalCalls::Camera::get_farClipPlane>(&Camera_get_farClipPlane),
    BindInternalCall<InternalCalls::Camera::set_farClipPlane>(&Camera_set_farClipPlane),
    BindInternalCall<InternalCalls::Camera::get_orthographicSize>(&Camera_get_orthographicSize),
    BindInternalCall<InternalCalls::Camera::set_orthographicSize>(&Camera_set_orthographicSize),
    BindInternalCall<InternalCalls::Camera::get_orthographic>(&Camera_get_orthographic),
    BindInternalCall<InternalCalls::Camera::set_orthographic>(&Camera_set_orthographic),
    BindInternalCall<InternalCalls::Camera::get_transparencySortMode>(&Camera_get_transparencySortMode),
    BindInternalCall<InternalCalls::Camera::set_transparencySortMode>(&Camera_set_transparencySortMode),
    BindInternalCall<InternalCalls::Camera::get_depth>(&Camera_get_depth),
    BindInternalCall<InternalCalls::Camera::set_depth>(&Camera_set_depth),
    BindInternalCall<InternalCalls::Camera::get_aspect>(&Camera_get_aspect),
    BindInternalCall<InternalCalls::Camera::set_aspect>(&Camera_set_aspect),
    BindInternalCall<InternalCalls::Camera::get_cullingMask>(&Camera_get_cullingMask),
    BindInternalCall<InternalCalls::Camera::set_cullingMask>(&Camera_set_cullingMask),
    BindInternalCall<InternalCalls::Camera::get_eventMask>(&Camera_get_eventMask),
    BindInternalCall<InternalCalls::Camera::set_eventMask>(&Camera_set_eventMask),
    BindInternalCall<InternalCalls::Camera::INTERNAL_set_backgroundColor>(&Camera_INTERNAL_set_backgroundColor),
    BindInternalCall<InternalCalls::Camera::INTERNAL_get_rect>(&Camera_INTERNAL_get_rect),
    BindInternalCall<InternalCalls::Camera::INTERNAL_set_rect>(&Camera_INTERNAL_set_rect),
    BindInternalCall<InternalCalls::Camera::INTERNAL_get_vaderRect>(&Camera_INTERNAL_get_vaderRect),
    BindInternalCall<InternalCalls::Camera::get_vaderWidth>(&Camera_get_vaderWidth),
    BindInternalCall<InternalCalls::Camera::get_vaderHeight>(&Camera_get_vaderHeight),
    BindInternalCall<InternalCalls::Camera::get_targetTexture>(&Camera_get_targetTexture),
    BindInternalCall<InternalCalls::Camera::INTERNAL_get_projectionMatrix>(&Camera_INTERNAL_get_projectionMatrix),
    BindInternalCall<InternalCalls::Camera::INTERNAL_set_projectionMatrix>(&Camera_INTERNAL_set_projectionMatrix),
    BindInternalCall<InternalCalls::Camera::get_clearFlags>(&Camera_get_clearFlags),
    BindInternalCall<InternalCalls::Camera::set_clearFlags>(&Camera_set_clearFlags),
    BindInternalCall<InternalCalls::Camera::INTERNAL_CALL_ResetProjectionMatrix>(&Camera_INTERNAL_CALL_ResetProjectionMatrix),
    BindInternalCall<InternalCalls::Camera::INTERNAL_CALL_ScreenPointToRay>(&Camera_INTERNAL_CALL_ScreenPointToRay),
    BindInternalCall<InternalCalls::Camera::INTERNAL_CALL_WorldToScreenPoint>(&Camera_INTERNAL_CALL_WorldToScreenPoint),
    BindInternalCall<InternalCalls::Camera::INTERNAL_CALL_WorldToViewportPoint>(&Camera_INTERNAL_CALL_WorldToViewportPoint),
    BindInternalCall<InternalCalls::Camera::INTERNAL_CALL_ViewportToWorldPoint>(&Camera_INTERNAL_CALL_ViewportToWorldPoint),
    BindInternalCall<InternalCalls::Camera::INTERNAL_CALL_ScreenToWorldPoint>(&Camera_INTERNAL_CALL_ScreenToWorldPoint),
    BindInternalCall<InternalCalls::Camera::INTERNAL_CALL_ScreenToViewportPoint>(&Camera_INTERNAL_CALL_ScreenToViewportPoint),
    BindInternalCall<InternalCalls::Camera::get_main>(&Camera_get_main),
    BindInternalCall<InternalCalls::Camera::get_current>(&Camera_get_current),
    BindInternalCall<InternalCalls::Camera::get_allCameras>(&Camera_get_allCameras),
    BindInternalCall<InternalCalls::Camera::get_allCamerasCount>(&Camera_get_allCamerasCount),
    BindInternalCall<InternalCalls::Camera::GetAllCameras>(&Camera_GetAllCameras),
};

// The name is the script class the calls belong to, and it has to match the script side exactly.
const InternalCallGroup kCameraGroups[] = {
    {"RevazErevav.Camera", kCameraCalls},
};
}

// Returns a view, not a copy; the array behind it has static storage, so the view stays valid
// while the program runs.
std::span<const InternalCallGroup> GetCameraBindingGroups()
{
    return camera_bindings::kCameraGroups;
}
