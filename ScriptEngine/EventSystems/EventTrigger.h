// A component that routes any UI event to callbacks set up in the scene: a list of entries,
// each an event type and an event taking the event data; every entry of the event's type runs,
// in list order.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/EventInterfaces.h"
#include "ScriptEngine/Events/DarevEvent.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav::EventSystems
{
// An entry keeps its type in a serialized field, so these numbers can live in saved scenes:
// renumbering would make a stored 4 stop meaning PointerClick. Give a new event the next free
// value, 17, and leave the others alone.
enum class EventTriggerType : int32_t
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};
}
SCRIPT_ENUM(RevazErevav::EventSystems::EventTriggerType, kEngineAssemblyName, "RevazErevav.EventSystems",
            "EventTriggerType");

namespace RevazErevav::EventSystems
{
// A named class without template parameters, so the callback type has a script class of its own.
// The slash in its script name marks it as nested in EventTrigger, where the alias TriggerEvent
// mirrors that.
class EventTriggerEvent : public Events::DarevEvent<BaseEventData*>
{
    SCRIPT_CLASS(EventTriggerEvent, Events::DarevEvent<BaseEventData*>, kEngineAssemblyName,
                 "RevazErevav.EventSystems", "EventTrigger/TriggerEvent")
};

// Pairs one event type with one callback. Several entries may carry the same type, and each of
// them runs.
class EventTriggerEntry : public ScriptObject
{
    SCRIPT_CLASS(EventTriggerEntry, ScriptObject, kEngineAssemblyName, "RevazErevav.EventSystems", "EventTrigger/Entry")
public:
    // A new entry answers clicks until another type is set.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    // Created along with the entry, so listeners can be added to it at once.
    EventTriggerEvent* callback = ScriptNew<EventTriggerEvent>();
};

// Implements every handler interface of the event types above, whether or not an entry exists for
// them. ExecuteEvents counts a handler by its interface and not by what it does, so an enabled
// trigger with no matching entry still makes Execute return true, and ExecuteHierarchy stops at
// its object instead of going on to the parent.
class EventTrigger : public ScriptBehaviour,
                     public virtual IPointerEnterHandler,
                     public virtual IPointerExitHandler,
                     public virtual IDragHandler,
                     public virtual IDropHandler,
                     public virtual IPointerDownHandler,
                     public virtual IPointerUpHandler,
                     public virtual IPointerClickHandler,
                     public virtual ISelectHandler,
                     public virtual IDeselectHandler,
                     public virtual IScrollHandler,
                     public virtual IMoveHandler,
                     public virtual IUpdateSelectedHandler,
                     public virtual IInitializePotentialDragHandler,
                     public virtual IBeginDragHandler,
                     public virtual IEndDragHandler,
                     public virtual ISubmitHandler,
                     public virtual ICancelHandler
{
    SCRIPT_CLASS(EventTrigger, ScriptBehaviour, kEngineAssemblyName, "RevazErevav.EventSystems", "EventTrigger")
public:
    using TriggerEvent = EventTriggerEvent;
    using Entry = EventTriggerEntry;

    // Each override only adds the type matching its interface; the choice of entries is left to
    // Execute. The data is passed on as BaseEventData, so a callback that needs pointer or axis
    // details has to cast it back. A derived class that overrides one of these without calling the
    // base keeps the entries of that type from running.
    void OnPointerEnter(PointerEventData* eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData* eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
    void OnDrag(PointerEventData* eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnDrop(PointerEventData* eventData) override { Execute(EventTriggerType::Drop, eventData); }
    void OnPointerDown(PointerEventData* eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData* eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData* eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
    void OnSelect(BaseEventData* eventData) override { Execute(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData* eventData) override { Execute(EventTriggerType::Deselect, eventData); }
    void OnScroll(PointerEventData* eventData) override { Execute(EventTriggerType::Scroll, eventData); }
    void OnMove(AxisEventData* eventData) override { Execute(EventTriggerType::Move, eventData); }
    void OnUpdateSelected(BaseEventData* eventData) override { Execute(EventTriggerType::UpdateSelected, eventData); }
    void OnInitializePotentialDrag(PointerEventData* eventData) override { Execute(EventTriggerType::InitializePotentialDrag, eventData); }
    void OnBeginDrag(PointerEventData* eventData) override { Execute(EventTriggerType::BeginDrag, eventData); }
    void OnEndDrag(PointerEventData* eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    void OnSubmit(BaseEventData* eventData) override { Execute(EventTriggerType::Submit, eventData); }
    void OnCancel(BaseEventData* eventData) override { Execute(EventTriggerType::Cancel, eventData); }

    // Reads the number of entries once: an entry added by a callback waits for the next event.
    void Execute(EventTriggerType id, BaseEventData* eventData);

    // Starts as null, which Execute treats as no entries. Code that adds entries to a new trigger
    // has to create the list first.
    System::Collections::Generic::List<Entry*>* delegates = nullptr;
};
}
