/*
 * Describes the UI event handler interfaces to the script side, one member list per interface.
 * Each handler entry first names IEventSystemHandler as its parent and then adds a single abstract
 * method, given by its signature and its script name. The signatures repeat the pure virtual
 * methods declared in EventInterfaces.h, so a change to a method's name or parameter there has to
 * be made here as well. The parameter type splits the handlers into three groups: pointer events,
 * plain events and navigation moves.
 */
#include "ScriptEngine/EventSystems/EventInterfaces.h"

// The body is empty because the marker has no operations. The entry still gives the other
// interfaces a described parent to refer to.
SCRIPT_MEMBERS(RevazErevav::EventSystems::IEventSystemHandler) {}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IPointerEnterHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    // The method name is a plain string, so the compiler cannot check it against the C++
    // declaration. A misspelling here would still build.
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnPointerEnter");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IPointerExitHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnPointerExit");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IPointerDownHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnPointerDown");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IPointerUpHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnPointerUp");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IPointerClickHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnPointerClick");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IBeginDragHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnBeginDrag");
}

// This event has its own interface apart from IBeginDragHandler, so a class can implement one
// without the other.
SCRIPT_MEMBERS(RevazErevav::EventSystems::IInitializePotentialDragHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnInitializePotentialDrag");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IDragHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnDrag");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IEndDragHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnEndDrag");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IDropHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnDrop");
}

// Scrolling uses the pointer record because the amount travels in its scrollDelta field.
SCRIPT_MEMBERS(RevazErevav::EventSystems::IScrollHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::PointerEventData*)>("OnScroll");
}

// From here on the handlers concern selection and navigation rather than a pointer, so they take
// BaseEventData, except for OnMove.
SCRIPT_MEMBERS(RevazErevav::EventSystems::IUpdateSelectedHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::BaseEventData*)>("OnUpdateSelected");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::ISelectHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::BaseEventData*)>("OnSelect");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::IDeselectHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::BaseEventData*)>("OnDeselect");
}

// The only handler here that takes AxisEventData, since it needs the direction and the raw move
// vector.
SCRIPT_MEMBERS(RevazErevav::EventSystems::IMoveHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::AxisEventData*)>("OnMove");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::ISubmitHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::BaseEventData*)>("OnSubmit");
}

SCRIPT_MEMBERS(RevazErevav::EventSystems::ICancelHandler)
{
    builder.Interface<RevazErevav::EventSystems::IEventSystemHandler>();
    builder.AbstractMethod<void(RevazErevav::EventSystems::BaseEventData*)>("OnCancel");
}
