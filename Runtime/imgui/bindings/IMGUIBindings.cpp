#include "Runtime/imgui/bindings/IMGUIBindings.h"

#include <new>

#include "Platform/ScriptRuntime/InternalCalls/EventCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUIUtilityCalls.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/process/ProcessServices.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace imgui_script_bindings
{
InputEvent*& RecordField(ScriptingObjectPtr self)
{
    static const int32_t offset = ScriptingEngineFieldOffset("Event", "m_Ptr");
    return ScriptingFieldAt<InputEvent*>(self, offset);
}

InputEvent& EventRecordOf(ScriptingObjectPtr self)
{
    static const int32_t offset = ScriptingEngineFieldOffset("Event", "m_Ptr");
    return *static_cast<InputEvent*>(ScriptingRawPointerOrThrow(self, offset));
}

ScriptRecords::Vector2 ToRecord(const Vector2f& vector)
{
    return ScriptRecords::Vector2{vector.x, vector.y};
}

// The record is engine memory the script event owns: freed by Cleanup from its finalizer.
void Event_Init(ScriptingObjectPtr self)
{
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    InputEvent*& field = RecordField(self);
    if (field != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(InputEvent), alignof(InputEvent), kMemDefault, 0, __FILE__, __LINE__);
    field = ::new (memory) InputEvent();
    ScriptRuntime::MarkOwnedByCollectedObject(field);
}

void Event_Cleanup(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    InputEvent*& field = RecordField(self);
    if (field == nullptr)
        return;
    field->~InputEvent();
    FreeWithLabel(field, kMemDefault);
    field = nullptr;
}

int32_t Event_get_rawType(ScriptingObjectPtr self)
{
    return EventRecordOf(self).type;
}

void Event_Internal_GetMousePosition(ScriptingObjectPtr self, ScriptRecords::Vector2* value)
{
    *value = ToRecord(EventRecordOf(self).mousePosition);
}

void Event_Internal_GetMouseDelta(ScriptingObjectPtr self, ScriptRecords::Vector2* value)
{
    *value = ToRecord(EventRecordOf(self).delta);
}

int32_t Event_get_modifiers(ScriptingObjectPtr self)
{
    return static_cast<int32_t>(EventRecordOf(self).modifiers);
}

char16_t Event_get_character(ScriptingObjectPtr self)
{
    return static_cast<char16_t>(EventRecordOf(self).character);
}

int32_t Event_get_keyCode(ScriptingObjectPtr self)
{
    return EventRecordOf(self).keyCode;
}

ScriptString* Event_get_commandName(ScriptingObjectPtr self)
{
    const InputEvent& event = EventRecordOf(self);
    return ScriptingStringNewUTF8(event.commandName != nullptr ? event.commandName : "");
}

// An event without its record raises before the queue is looked at, empty or not.
bool Event_PopEvent(ScriptingObjectPtr outEvent)
{
    InputEvent& record = EventRecordOf(outEvent);
    InputEventQueue* queue = GetInputEventQueuePointer();
    if (queue == nullptr || queue->GetCount() == 0)
        return false;
    return queue->GetAndRemoveNextEvent(record);
}

ScriptString* GUIUtility_get_systemCopyBuffer()
{
    return ScriptingStringNewUTF8(GetCopyBuffer().c_str());
}

void GUIUtility_set_systemCopyBuffer(ScriptString* text)
{
    SetCopyBuffer(ScriptingStringToUTF8(text));
}

const InternalCallEntry kEventRecordCalls[] = {
    INTERNAL_CALL_ENTRY(Event, Init),
    INTERNAL_CALL_ENTRY(Event, Cleanup),
    INTERNAL_CALL_ENTRY(Event, get_rawType),
    INTERNAL_CALL_ENTRY(Event, Internal_GetMousePosition),
    INTERNAL_CALL_ENTRY(Event, Internal_GetMouseDelta),
    INTERNAL_CALL_ENTRY(Event, get_modifiers),
    INTERNAL_CALL_ENTRY(Event, get_character),
    INTERNAL_CALL_ENTRY(Event, get_keyCode),
    INTERNAL_CALL_ENTRY(Event, get_commandName),
    INTERNAL_CALL_ENTRY(Event, PopEvent),
};

const InternalCallEntry kCopyBufferCalls[] = {
    INTERNAL_CALL_ENTRY(GUIUtility, get_systemCopyBuffer),
    INTERNAL_CALL_ENTRY(GUIUtility, set_systemCopyBuffer),
};

const InternalCallGroup kIMGUIScriptGroups[] = {
    {"RevazErevav.Event", kEventRecordCalls},
    {"RevazErevav.GUIUtility", kCopyBufferCalls},
};
}

std::span<const InternalCallGroup> GetIMGUIScriptBindingGroups()
{
    return imgui_script_bindings::kIMGUIScriptGroups;
}
