/*
 * Keeps callbacks in a list without equal duplicates and runs them one at a time or in list order.
 * Add compares through Calls, which compares delegates by value, so a second delegate for the same
 * target and method finds the first entry.
 */
#include "Kits/InterfaceToolkit/Events/EventDelegate.h"

#include "ScriptEngine/Debug.h"

bool EventDelegate::Execute()
{
    if (mCachedCallback == nullptr)
        return false;
    mCachedCallback->Invoke();
    return true;
}

bool EventDelegate::Calls(Callback* call) const
{
    return mCachedCallback != nullptr && call != nullptr && ScriptRuntime::DelegateEquals(mCachedCallback, call);
}

EventDelegate* EventDelegate::Add(List* list, Callback* callback)
{
    if (list == nullptr)
    {
        RevazErevav::Debug::LogWarning(ScriptRuntime::StringNewUTF8("Attempting to add a callback to a list that's null"));
        return nullptr;
    }
    // A null callback equals nothing in Calls, so it is appended as a new entry whose Execute
    // returns false.
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        EventDelegate* del = (*list)[i];
        if (del != nullptr && del->Calls(callback))
            return del;
    }
    auto* del = ScriptNew<EventDelegate>(callback);
    list->Add(del);
    return del;
}

void EventDelegate::Execute(List* list)
{
    if (list == nullptr)
        return;
    // Count is read on each pass, so an entry appended by a running callback is run too.
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        EventDelegate* del = (*list)[i];
        if (del != nullptr)
            del->Execute();
    }
}

SCRIPT_DELEGATE_MEMBERS(EventDelegateCallback);

SCRIPT_MEMBERS(EventDelegate)
{
    builder.Serializable();
    SCRIPT_FIELD(mCachedCallback).Private().NotSerialized();
    // The casts choose between the overloads registered under one name.
    builder.Method<static_cast<bool (EventDelegate::*)()>(&EventDelegate::Execute)>("Execute");
    builder.Method<static_cast<EventDelegate* (*)(List*, Callback*)>(&EventDelegate::Add)>("Add");
    builder.Method<static_cast<void (*)(List*)>(&EventDelegate::Execute)>("Execute");
}
