/*
 * Runs the callbacks of an event trigger and describes the trigger, its entries and its event
 * types to the script runtime. Each handler method in the header hands its own event type and data
 * to Execute, which walks the entry list and invokes those that match. The interface and method
 * lists at the end have to stay in step with the header's bases and overrides.
 */
#include "ScriptEngine/EventSystems/EventTrigger.h"

#include "ScriptEngine/EventSystems/EventSystem.h"
#include "ScriptEngine/EventSystems/ExecuteEvents.h"

namespace RevazErevav::EventSystems
{
// Scans the whole list without stopping at the first match: with entries for PointerClick,
// PointerEnter and PointerClick, a click runs indexes 0 and 2, both with the same data object. An
// exception that leaves a callback ends the scan.
void EventTrigger::Execute(EventTriggerType id, BaseEventData* eventData)
{
    // The list is null until something assigns it, and such a trigger does nothing.
    if (delegates == nullptr)
        return;
    const int32_t count = delegates->Count();
    for (int32_t i = 0; i < count; ++i)
    {
        // A callback that removed entries leaves fewer than were counted, and a list may hold
        // none: neither is read.
        if (i >= delegates->Count())
            break;
        Entry* entry = (*delegates)[i];
        // An entry is created with a callback, but the field is open and can be set to null, so it
        // is checked before the call.
        if (entry != nullptr && entry->eventID == id && entry->callback != nullptr)
            entry->callback->Invoke(eventData);
    }
}
}

using namespace RevazErevav::EventSystems;

// Lists the same 17 types as the header, in the order of their values.
SCRIPT_ENUM_MEMBERS(EventTriggerType)
{
    SCRIPT_ENUM_MEMBER(PointerEnter);
    SCRIPT_ENUM_MEMBER(PointerExit);
    SCRIPT_ENUM_MEMBER(PointerDown);
    SCRIPT_ENUM_MEMBER(PointerUp);
    SCRIPT_ENUM_MEMBER(PointerClick);
    SCRIPT_ENUM_MEMBER(Drag);
    SCRIPT_ENUM_MEMBER(Drop);
    SCRIPT_ENUM_MEMBER(Scroll);
    SCRIPT_ENUM_MEMBER(UpdateSelected);
    SCRIPT_ENUM_MEMBER(Select);
    SCRIPT_ENUM_MEMBER(Deselect);
    SCRIPT_ENUM_MEMBER(Move);
    SCRIPT_ENUM_MEMBER(InitializePotentialDrag);
    SCRIPT_ENUM_MEMBER(BeginDrag);
    SCRIPT_ENUM_MEMBER(EndDrag);
    SCRIPT_ENUM_MEMBER(Submit);
    SCRIPT_ENUM_MEMBER(Cancel);
}

SCRIPT_MEMBERS(EventTriggerEvent)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(EventTriggerEntry)
{
    builder.Serializable();
    SCRIPT_FIELD(eventID);
    SCRIPT_FIELD(callback);
}

SCRIPT_MEMBERS(EventTrigger)
{
    // The same 17 interfaces as the C++ bases; a new event needs an interface here, a base, an
    // override and an enum value.
    builder.Interface<IPointerEnterHandler>();
    builder.Interface<IPointerExitHandler>();
    builder.Interface<IDragHandler>();
    builder.Interface<IDropHandler>();
    builder.Interface<IPointerDownHandler>();
    builder.Interface<IPointerUpHandler>();
    builder.Interface<IPointerClickHandler>();
    builder.Interface<ISelectHandler>();
    builder.Interface<IDeselectHandler>();
    builder.Interface<IScrollHandler>();
    builder.Interface<IMoveHandler>();
    builder.Interface<IUpdateSelectedHandler>();
    builder.Interface<IInitializePotentialDragHandler>();
    builder.Interface<IBeginDragHandler>();
    builder.Interface<IEndDragHandler>();
    builder.Interface<ISubmitHandler>();
    builder.Interface<ICancelHandler>();
    SCRIPT_FIELD(delegates);
    SCRIPT_METHOD(OnPointerEnter).Virtual();
    SCRIPT_METHOD(OnPointerExit).Virtual();
    SCRIPT_METHOD(OnDrag).Virtual();
    SCRIPT_METHOD(OnDrop).Virtual();
    SCRIPT_METHOD(OnPointerDown).Virtual();
    SCRIPT_METHOD(OnPointerUp).Virtual();
    SCRIPT_METHOD(OnPointerClick).Virtual();
    SCRIPT_METHOD(OnSelect).Virtual();
    SCRIPT_METHOD(OnDeselect).Virtual();
    SCRIPT_METHOD(OnScroll).Virtual();
    SCRIPT_METHOD(OnMove).Virtual();
    SCRIPT_METHOD(OnUpdateSelected).Virtual();
    SCRIPT_METHOD(OnInitializePotentialDrag).Virtual();
    SCRIPT_METHOD(OnBeginDrag).Virtual();
    SCRIPT_METHOD(OnEndDrag).Virtual();
    SCRIPT_METHOD(OnSubmit).Virtual();
    SCRIPT_METHOD(OnCancel).Virtual();
    SCRIPT_METHOD(Execute).Private();
}
