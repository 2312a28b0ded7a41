// The raycasters the event system asks for what lies under a pointer: the graphic raycaster of
// a canvas (its graphics, deepest first, optionally hidden by 2D or 3D physics objects in front),
// and the physics raycasters of a camera (every 3D hit nearest first, every 2D hit with its
// sprite renderer's sorting).
#pragma once

#include <cstdint>
#include <vector>

#include <gc/gc_allocator.h>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/EventSystem.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/UI/Graphic.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav::UI
{
enum class BlockingObjects : int32_t
{
    None = 0,
    TwoD = 1,
    ThreeD = 2,
    All = 3,
};
}
SCRIPT_ENUM(RevazErevav::UI::BlockingObjects, kEngineAssemblyName, "RevazErevav.UI", "GraphicRaycaster/BlockingObjects");

namespace RevazErevav::UI
{
class GraphicRaycaster : public EventSystems::BaseRaycaster
{
    SCRIPT_CLASS(GraphicRaycaster, EventSystems::BaseRaycaster, kEngineAssemblyName, "RevazErevav.UI", "GraphicRaycaster")
public:
    using GraphicList = System::Collections::Generic::List<Graphic*>;
    static constexpr int32_t kNoEventMaskSet = -1;

    bool get_ignoreReversedGraphics() { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects get_blockingObjects() { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }
    Canvas* get_canvas();

    Camera* get_eventCamera() override;
    int32_t get_sortOrderPriority() override;
    int32_t get_renderOrderPriority() override;
    void Raycast(EventSystems::PointerEventData* eventData,
                 System::Collections::Generic::List<EventSystems::RaycastResult>* resultAppendList) override;
    // The canvas's graphics under the screen point, deepest first, appended to the results.
    static void Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results);

    bool m_IgnoreReversedGraphics = true;
    BlockingObjects m_BlockingObjects = BlockingObjects::None;
    LayerMask m_BlockingMask{kNoEventMaskSet};
    ObjectRef<Canvas> m_Canvas;
    GraphicList* m_RaycastResults = ScriptNew<GraphicList>();

private:
    static std::vector<Graphic*, gc_allocator<Graphic*>>& SortedGraphics();
};
}

namespace RevazErevav::EventSystems
{
class PhysicsRaycaster : public BaseRaycaster
{
    SCRIPT_CLASS(PhysicsRaycaster, BaseRaycaster, kEngineAssemblyName, "RevazErevav.EventSystems", "PhysicsRaycaster")
public:
    static constexpr int32_t kNoEventMaskSet = -1;

    Camera* get_eventCamera() override;
    virtual int32_t get_depth();
    int32_t get_finalEventMask();
    LayerMask get_eventMask() { return m_EventMask; }
    void set_eventMask(LayerMask value) { m_EventMask = value; }
    void Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList) override;

    ObjectRef<Camera> m_EventCamera;
    LayerMask m_EventMask{kNoEventMaskSet};

protected:
    // The camera's ray through the pointer and the length between its clip planes; false without
    // an event camera.
    bool PointerRay(PointerEventData* eventData, Ray& ray, float& distance);
};

class Physics2DRaycaster : public PhysicsRaycaster
{
    SCRIPT_CLASS(Physics2DRaycaster, PhysicsRaycaster, kEngineAssemblyName, "RevazErevav.EventSystems", "Physics2DRaycaster")
public:
    void Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList) override;
};
}
