// The handler interfaces of UI events: an empty marker every handler extends, and one
// interface per event with its one operation taking the event's data.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/EventData.h"

namespace RevazErevav::EventSystems
{
// The common base lets code hold or look up a handler without knowing which event it serves. It
// has no operations of its own.
struct IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IEventSystemHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IEventSystemHandler")
public:
    // Virtual so that deleting through the marker runs the derived destructor. It also makes the
    // type polymorphic, which a dynamic_cast from the marker needs.
    virtual ~IEventSystemHandler() = default;
};

// The marker is inherited virtually here and in every interface below, so a class implementing
// several handlers has one IEventSystemHandler base and converts to it without ambiguity. The cost
// is that a static_cast from the marker down to a handler does not compile; dynamic_cast is
// needed.
struct IPointerEnterHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IPointerEnterHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IPointerEnterHandler")
public:
    // Called from the new target upwards, stopping below the ancestor shared with the old target.
    // During the call eventData->pointerEnter still holds the previous object.
    virtual void OnPointerEnter(PointerEventData* eventData) = 0;
};

struct IPointerExitHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IPointerExitHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IPointerExitHandler")
public:
    // Runs before any enter call of the same move, from the old target upwards. An ancestor that
    // also contains the new target is not told, because the pointer is still inside it.
    virtual void OnPointerExit(PointerEventData* eventData) = 0;
};

struct IPointerDownHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IPointerDownHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IPointerDownHandler")
public:
    virtual void OnPointerDown(PointerEventData* eventData) = 0;
};

struct IPointerUpHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IPointerUpHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IPointerUpHandler")
public:
    virtual void OnPointerUp(PointerEventData* eventData) = 0;
};

struct IPointerClickHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IPointerClickHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IPointerClickHandler")
public:
    virtual void OnPointerClick(PointerEventData* eventData) = 0;
};

struct IBeginDragHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IBeginDragHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IBeginDragHandler")
public:
    virtual void OnBeginDrag(PointerEventData* eventData) = 0;
};

struct IInitializePotentialDragHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IInitializePotentialDragHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IInitializePotentialDragHandler")
public:
    virtual void OnInitializePotentialDrag(PointerEventData* eventData) = 0;
};

struct IDragHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IDragHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IDragHandler")
public:
    virtual void OnDrag(PointerEventData* eventData) = 0;
};

struct IEndDragHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IEndDragHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IEndDragHandler")
public:
    virtual void OnEndDrag(PointerEventData* eventData) = 0;
};

struct IDropHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IDropHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IDropHandler")
public:
    virtual void OnDrop(PointerEventData* eventData) = 0;
};

struct IScrollHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IScrollHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IScrollHandler")
public:
    virtual void OnScroll(PointerEventData* eventData) = 0;
};

struct IUpdateSelectedHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IUpdateSelectedHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IUpdateSelectedHandler")
public:
    // Takes the base record, whose selection accessors let the handler read or change the current
    // selection.
    virtual void OnUpdateSelected(BaseEventData* eventData) = 0;
};

struct ISelectHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(ISelectHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "ISelectHandler")
public:
    // Runs while the selection is still being changed. The object is already the current
    // selection, but selecting another one from inside this call is refused with a logged error.
    virtual void OnSelect(BaseEventData* eventData) = 0;
};

struct IDeselectHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IDeselectHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IDeselectHandler")
public:
    // Runs before the switch, so the event system still reports the object being deselected as the
    // current one. Selecting from inside this call is refused too.
    virtual void OnDeselect(BaseEventData* eventData) = 0;
};

struct IMoveHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(IMoveHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "IMoveHandler")
public:
    // The record is one that the input module reuses, so a handler should copy moveVector or
    // moveDir if it needs them after the call.
    virtual void OnMove(AxisEventData* eventData) = 0;
};

struct ISubmitHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(ISubmitHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "ISubmitHandler")
public:
    virtual void OnSubmit(BaseEventData* eventData) = 0;
};

struct ICancelHandler : virtual IEventSystemHandler
{
    SCRIPT_VIRTUAL_INTERFACE(ICancelHandler, kEngineAssemblyName, "RevazErevav.EventSystems", "ICancelHandler")
public:
    virtual void OnCancel(BaseEventData* eventData) = 0;
};
}
