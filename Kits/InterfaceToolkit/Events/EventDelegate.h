// EventDelegate: a method to call, kept in lists of callbacks that controls and toolkit
// components run on their events. This holds the parameterless callbacks the drawing half adds
// and runs.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

class EventDelegateCallback : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(EventDelegateCallback, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "EventDelegate/Callback")
};

class EventDelegate : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(EventDelegate, ScriptObject, kInterfaceToolkitAssemblyName, "", "EventDelegate")
public:
    using Callback = EventDelegateCallback;
    using List = System::Collections::Generic::List<EventDelegate*>;

    EventDelegate() = default;
    explicit EventDelegate(Callback* call) : mCachedCallback(call) {}

    // Calls the callback; false when there is none.
    bool Execute();
    // The same callback (target and method).
    bool Calls(Callback* call) const;

    // Appends a delegate for the callback unless an equal one is there; an absent list is
    // refused with a warning.
    static EventDelegate* Add(List* list, Callback* callback);
    // Every delegate of the list in order; an absent list does nothing.
    static void Execute(List* list);

private:
    Callback* mCachedCallback = nullptr;
};
