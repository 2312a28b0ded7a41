/*
 * Finds what lies under a pointer and appends each find as a RaycastResult to the caller's list,
 * which is added to and never cleared here. For a canvas, the registered graphics under the point
 * are sorted by depth, then filtered by the way they face, by their distance along the pointer's
 * ray and by a blocking collider's distance. For a camera, PointerRay builds the ray and its
 * length, and a 3D or 2D physics query along it supplies the hits. Each result takes the list's
 * count as its index, so several raycasters can fill one list and the order of appending stays
 * readable.
 */
#include "ScriptEngine/EventSystems/Raycasters.h"

#include <algorithm>
#include <cfloat>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/Graphic.h"

namespace RevazErevav::UI
{
// Looks the canvas up on the first call and keeps it. While the lookup finds none, nothing is kept
// and the next call looks again.
Canvas* GraphicRaycaster::get_canvas()
{
    if (m_Canvas)
        return m_Canvas.Get();
    m_Canvas = GetComponent<Canvas>();
    return m_Canvas.Get();
}

// A null result is a normal answer: Raycast then works from the screen size and casts no ray.
Camera* GraphicRaycaster::get_eventCamera()
{
    Canvas* canvas = get_canvas();
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    Camera* worldCamera = canvas->get_worldCamera();
    // Must come before the fallback to the main camera, or a camera-space canvas without its own
    // camera would be tested through a camera it isn't set up for.
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceCamera && !Object::op_Implicit(worldCamera))
        return nullptr;
    return Object::op_Implicit(worldCamera) ? worldCamera : Camera::get_main();
}

int32_t GraphicRaycaster::get_sortOrderPriority()
{
    if (get_canvas()->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return get_canvas()->get_sortingOrder();
    // The lowest int32_t, so no overlay canvas's sorting order can compare below it.
    return INT32_MIN;
}

int32_t GraphicRaycaster::get_renderOrderPriority()
{
    if (get_canvas()->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return get_canvas()->get_renderOrder();
    return INT32_MIN;
}

// One vector serves every call, so its contents hold only until the next static Raycast clears it.
// The gc_allocator puts the buffer in memory the collector scans, which keeps the graphics in it
// reachable.
std::vector<Graphic*, gc_allocator<Graphic*>>& GraphicRaycaster::SortedGraphics()
{
    static std::vector<Graphic*, gc_allocator<Graphic*>> sorted;
    return sorted;
}

void GraphicRaycaster::Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results)
{
    const GraphicRegistry::GraphicSet& foundGraphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    auto& sorted = SortedGraphics();
    sorted.clear();
    for (int32_t i = 0; i < foundGraphics.Count(); ++i)
    {
        Graphic* graphic = foundGraphics[i];
        // Tested first, so a graphic at depth -1 is left out wherever the pointer is.
        if (graphic->get_depth() == -1)
            continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->get_rectTransform(), pointerPosition, eventCamera))
            continue;
        // The graphic's own test has the last word and runs only when its rectangle contains the
        // point.
        if (graphic->Raycast(pointerPosition, eventCamera))
            sorted.push_back(graphic);
    }
    // Highest depth first: depths 2, 7, 5 come out as 7, 5, 2. std::sort promises no order among
    // equal depths.
    std::sort(sorted.begin(), sorted.end(), [](Graphic* a, Graphic* b) { return a->get_depth() > b->get_depth(); });
    for (Graphic* graphic : sorted)
        results->Add(graphic);
}

void GraphicRaycaster::Raycast(EventSystems::PointerEventData* eventData,
                               System::Collections::Generic::List<EventSystems::RaycastResult>* resultAppendList)
{
    Canvas* canvas = get_canvas();
    if (!Object::op_Implicit(canvas))
        return;
    Camera* eventCamera = get_eventCamera();
    const bool hasCamera = Object::op_Implicit(eventCamera);
    Vector2 pos;
    // Without a camera, dividing by the screen size gives the same 0 to 1 range as a viewport
    // point: (960, 270) on a 1920 by 1080 screen becomes (0.5, 0.25).
    if (!hasCamera)
        pos = Vector2(eventData->position.x / static_cast<float>(Screen::get_width()),
                      eventData->position.y / static_cast<float>(Screen::get_height()));
    else
        pos = eventCamera->ScreenToViewportPoint(Vector3(eventData->position.x, eventData->position.y, 0));
    // The edges 0 and 1 still count as inside; a pointer beyond them ends the call before any
    // physics or graphic test.
    if (pos.x < 0.0f || pos.x > 1.0f || pos.y < 0.0f || pos.y > 1.0f)
        return;

    // Stands for "nothing blocks": every finite distance a graphic normally has is below it.
    float hitDistance = FLT_MAX;
    // Filled only when there is a camera, so each later read of the ray sits behind a hasCamera
    // test.
    Ray ray;
    if (hasCamera)
        ray = eventCamera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0));

    // A camera-space canvas without a world camera has no camera to block with.
    if (canvas->get_renderMode() != RenderMode::ScreenSpaceOverlay && m_BlockingObjects != BlockingObjects::None &&
        hasCamera)
    {
        const float dist = eventCamera->get_farClipPlane() - eventCamera->get_nearClipPlane();
        if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All)
        {
            RaycastHit hit{};
            if (Physics::Raycast(ray, hit, dist, m_BlockingMask.m_Mask))
                hitDistance = hit.get_distance();
        }
        if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All)
        {
            const Vector3 origin = ray.get_origin();
            const Vector3 direction = ray.get_direction();
            RaycastHit2D hit = Physics2D::Raycast(Vector2(origin.x, origin.y), Vector2(direction.x, direction.y), dist,
                                                  m_BlockingMask.m_Mask);
            // The fraction is the share of the cast length covered before the hit: with a dist of
            // 100, a fraction of 0.25 gives 25.
            if (Object::op_Implicit(hit.get_collider()))
                hitDistance = dist * hit.get_fraction();
        }
    }

    // The static overload only appends, so without this the graphics found for the previous
    // pointer would be reported again.
    m_RaycastResults->Clear();
    Raycast(canvas, eventCamera, eventData->position, m_RaycastResults);
    const bool overlay = canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay;
    for (int32_t index = 0; index < m_RaycastResults->Count(); ++index)
    {
        Graphic* graphic = (*m_RaycastResults)[index];
        GameObject* go = graphic->get_gameObject();
        Transform* t = go->get_transform();
        if (m_IgnoreReversedGraphics)
        {
            // Compares the way the graphic faces with the way the camera looks, or with world
            // forward when there is no camera. A graphic turned 180 degrees away gives -1 and is
            // dropped; one seen exactly edge-on gives 0 and is dropped too.
            const Vector3 dir = t->get_rotation() * Vector3::get_forward();
            const Vector3 cameraForward =
                hasCamera ? eventCamera->get_transform()->get_rotation() * Vector3::get_forward() : Vector3::get_forward();
            if (!(Vector3::Dot(cameraForward, dir) > 0.0f))
                continue;
        }
        float distance = 0.0f;
        if (hasCamera && !overlay)
        {
            const Vector3 forward = t->get_forward();
            // Where the ray meets the graphic's plane. For a plane at z = 10 facing (0, 0, 1) and
            // a ray from the origin along (0.6, 0, 0.8), this is 10 / 0.8 = 12.5.
            distance = Vector3::Dot(forward, t->get_position() - ray.get_origin()) /
                       Vector3::Dot(forward, ray.get_direction());
            // Drops planes behind the ray's origin. The negated form also catches NaN, which 0 / 0
            // yields when the ray lies within the graphic's plane.
            if (!(distance >= 0.0f))
                continue;
        }
        // A graphic at exactly the blocker's distance counts as hidden. An infinite distance, from
        // a ray parallel to the plane, fails here even against FLT_MAX. Overlay graphics keep
        // distance 0.
        if (!(distance < hitDistance))
            continue;
        EventSystems::RaycastResult result{};
        result.m_GameObject = go;
        result.module = this;
        result.distance = distance;
        // Read before the append: with three results already in the list, this one gets index 3.
        result.index = static_cast<float>(resultAppendList->Count());
        result.depth = graphic->get_depth();
        result.sortingLayer = canvas->get_cachedSortingLayerValue();
        result.sortingOrder = canvas->get_sortingOrder();
        resultAppendList->Add(result);
    }
}
}

namespace RevazErevav::EventSystems
{
// Only the component's own camera is kept. The main camera is asked for afresh on each call, so a
// change of main camera is picked up.
Camera* PhysicsRaycaster::get_eventCamera()
{
    if (!m_EventCamera)
        m_EventCamera = GetComponent<Camera>();
    return m_EventCamera ? m_EventCamera.Get() : Camera::get_main();
}

// The cast truncates toward zero, so camera depths 1.2 and 1.9 both give 1. Without a camera the
// result is the fixed 0xFFFFFF.
int32_t PhysicsRaycaster::get_depth()
{
    Camera* camera = get_eventCamera();
    return Object::op_Implicit(camera) ? static_cast<int32_t>(camera->get_depth()) : 0xFFFFFF;
}

// A layer must be in both masks to be hit: culling mask 0b0111 with event mask 0b0101 leaves
// 0b0101. The default event mask of -1 has every bit set and leaves the culling mask as it is.
int32_t PhysicsRaycaster::get_finalEventMask()
{
    Camera* camera = get_eventCamera();
    return Object::op_Implicit(camera) ? (camera->get_cullingMask() & m_EventMask.m_Mask) : kNoEventMaskSet;
}

// Writes ray and distance only when it returns true, so callers must return on false before
// reading them.
bool PhysicsRaycaster::PointerRay(PointerEventData* eventData, Ray& ray, float& distance)
{
    Camera* camera = get_eventCamera();
    if (!Object::op_Implicit(camera))
        return false;
    ray = camera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0));
    distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
    return true;
}

void PhysicsRaycaster::Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList)
{
    Ray ray;
    float dist = 0;
    if (!PointerRay(eventData, ray, dist))
        return;
    ScriptArrayOf<RaycastHit>* hits = Physics::RaycastAll(ray, dist, get_finalEventMask());
    // A null array counts as no hits.
    const int32_t count = hits != nullptr ? static_cast<int32_t>(hits->GetLength()) : 0;
    if (count > 1)
    {
        RaycastHit* first = &(*hits)[0];
        // Sorts in place so that indices rise with distance; the stable sort keeps hits at equal
        // distance in the order the query gave them.
        std::stable_sort(first, first + count,
                         [](const RaycastHit& a, const RaycastHit& b) { return a.get_distance() < b.get_distance(); });
    }
    for (int32_t b = 0; b < count; ++b)
    {
        const RaycastHit& hit = (*hits)[b];
        RaycastResult result{};
        result.m_GameObject = hit.get_collider()->get_gameObject();
        result.module = this;
        result.distance = hit.get_distance();
        result.worldPosition = hit.get_point();
        result.worldNormal = hit.get_normal();
        result.index = static_cast<float>(resultAppendList->Count());
        resultAppendList->Add(result);
    }
}

// Hits are appended in the order the query returns them, without a sort here; each carries its
// distance and sorting values for later ordering.
void Physics2DRaycaster::Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList)
{
    Ray ray;
    float dist = 0;
    if (!PointerRay(eventData, ray, dist))
        return;
    const Vector3 origin = ray.get_origin();
    const Vector3 direction = ray.get_direction();
    ScriptArrayOf<RaycastHit2D>* hits = Physics2D::RaycastAll(Vector2(origin.x, origin.y), Vector2(direction.x, direction.y),
                                                              dist, get_finalEventMask());
    const int32_t count = hits != nullptr ? static_cast<int32_t>(hits->GetLength()) : 0;
    Camera* camera = get_eventCamera();
    for (int32_t b = 0; b < count; ++b)
    {
        const RaycastHit2D& hit = (*hits)[b];
        GameObject* go = hit.get_collider()->get_gameObject();
        SpriteRenderer* sr = go->GetComponent<SpriteRenderer>();
        RaycastResult result{};
        result.m_GameObject = go;
        result.module = this;
        // Measured to the hit object's transform, not to the point that was hit: a camera at (0,
        // 0, -10) and an object at (3, 0, -6) give 5.
        result.distance = Vector3::Distance(camera->get_transform()->get_position(), hit.get_transform()->get_position());
        result.worldPosition = Vector3(hit.get_point().x, hit.get_point().y, 0);
        result.worldNormal = Vector3(hit.get_normal().x, hit.get_normal().y, 0);
        result.index = static_cast<float>(resultAppendList->Count());
        // A collider without a sprite renderer gets layer 0 and order 0.
        result.sortingLayer = Object::op_Implicit(sr) ? sr->get_sortingLayerID() : 0;
        result.sortingOrder = Object::op_Implicit(sr) ? sr->get_sortingOrder() : 0;
        resultAppendList->Add(result);
    }
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;
using namespace RevazErevav::EventSystems;

SCRIPT_ENUM_MEMBERS(BlockingObjects)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(TwoD);
    SCRIPT_ENUM_MEMBER(ThreeD);
    SCRIPT_ENUM_MEMBER(All);
}

SCRIPT_MEMBERS(GraphicRaycaster)
{
    // The priority getters and get_eventCamera use the canvas without a null test, so they rely on
    // this requirement.
    builder.Attribute<RequireComponent>(ScriptTypeArgument<Canvas>());
    // The former name lets data stored under it still load into this field; removing it would lose
    // those stored values.
    SCRIPT_FIELD(m_IgnoreReversedGraphics).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("ignoreReversedGraphics");
    SCRIPT_FIELD(m_BlockingObjects).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("blockingObjects");
    SCRIPT_FIELD(m_BlockingMask).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Canvas).Private();
    SCRIPT_FIELD(m_RaycastResults).Private().NotSerialized();
    SCRIPT_METHOD(get_ignoreReversedGraphics);
    SCRIPT_METHOD(set_ignoreReversedGraphics);
    SCRIPT_METHOD(get_blockingObjects);
    SCRIPT_METHOD(set_blockingObjects);
    SCRIPT_METHOD(get_canvas);
    SCRIPT_METHOD(get_eventCamera).Virtual();
    SCRIPT_METHOD(get_sortOrderPriority).Virtual();
    SCRIPT_METHOD(get_renderOrderPriority).Virtual();
    // Raycast is overloaded, so the cast is needed to pick the member taking event data. The
    // static overload is not registered.
    builder.Method<static_cast<void (GraphicRaycaster::*)(PointerEventData*, System::Collections::Generic::List<RaycastResult>*)>(
        &GraphicRaycaster::Raycast)>("Raycast").Virtual();
}

SCRIPT_MEMBERS(PhysicsRaycaster)
{
    builder.Attribute<RequireComponent>(ScriptTypeArgument<Camera>());
    SCRIPT_FIELD(m_EventCamera).Protected();
    SCRIPT_FIELD(m_EventMask).Protected().Attribute<SerializeField>();
    SCRIPT_METHOD(get_eventCamera).Virtual();
    SCRIPT_METHOD(get_depth).Virtual();
    SCRIPT_METHOD(get_finalEventMask);
    SCRIPT_METHOD(get_eventMask);
    SCRIPT_METHOD(set_eventMask);
    SCRIPT_METHOD(Raycast).Virtual();
}

// Only the override is declared; the camera, the mask and their accessors are registered with
// PhysicsRaycaster.
SCRIPT_MEMBERS(Physics2DRaycaster)
{
    SCRIPT_METHOD(Raycast).Virtual();
}
