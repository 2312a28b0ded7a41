// EventDelegate: a callback that can live in scene data: a script component and the name of one
// of its methods, with argument sources read from other objects at call time, or a callback made
// in code. Controls keep ordered lists of them and run a whole list with `Execute`. The method is
// looked up by name once (the class, then its bases) through the runtime's metadata; a method
// without parameters is then called through a direct callback, one with parameters through
// `Invoke` with an argument array the entry keeps.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

class EventDelegateCallback : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(EventDelegateCallback, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "EventDelegate/Callback")
};

// One argument source: a fixed value set in code, a property or field of an object, or the
// object itself.
class EventDelegateParameter : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(EventDelegateParameter, ScriptObject, kInterfaceToolkitAssemblyName, "",
                                   "EventDelegate/Parameter")
public:
    EventDelegateParameter();
    EventDelegateParameter(RevazErevav::Object* obj, ScriptString* field);
    explicit EventDelegateParameter(ScriptObject* value);

    RevazErevav::ObjectRef<RevazErevav::Object> obj;
    // A property or field of obj; empty passes obj itself.
    ScriptString* field = nullptr;

private:
    ScriptObject* mValue = nullptr;

public:
    // The method's parameter type (void until the entry resolves).
    System::Type* expectedType = nullptr;
    // The member look-up on obj was made; it is never made again.
    bool cached = false;
    const ScriptMethod* propInfo = nullptr;
    const ScriptField* fieldInfo = nullptr;

    ScriptObject* get_value();
    void set_value(ScriptObject* value) { mValue = value; }
    // Only the error report of a failed call reads it.
    System::Type* get_type();
};

class EventDelegate : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(EventDelegate, ScriptObject, kInterfaceToolkitAssemblyName, "", "EventDelegate")
public:
    using Callback = EventDelegateCallback;
    using Parameter = EventDelegateParameter;
    using List = System::Collections::Generic::List<EventDelegate*>;

    EventDelegate() = default;
    explicit EventDelegate(Callback* call);
    EventDelegate(RevazErevav::ScriptBehaviour* target, ScriptString* methodName);

private:
    RevazErevav::ObjectRef<RevazErevav::ScriptBehaviour> mTarget;
    ScriptString* mMethodName = nullptr;
    ScriptArrayOf<Parameter*>* mParameters = nullptr;

public:
    // Removes itself from its list after one run through the list form of Execute.
    bool oneShot = false;

private:
    Callback* mCachedCallback = nullptr;
    bool mRawDelegate = false;
    bool mCached = false;
    const ScriptMethod* mMethod = nullptr;
    ScriptArrayOf<ScriptObject*>* mArgs = nullptr;
    static inline int32_t s_Hash = 0;

public:
    RevazErevav::ScriptBehaviour* get_target() const { return mTarget.Get(); }
    void set_target(RevazErevav::ScriptBehaviour* value);
    ScriptString* get_methodName() const { return mMethodName; }
    void set_methodName(ScriptString* value);
    ScriptArrayOf<Parameter*>* get_parameters();
    bool get_isValid();
    bool get_isEnabled();

    void Set(RevazErevav::ScriptBehaviour* target, ScriptString* methodName);
    void Clear();

    // True when something was called (a call refused for its arguments included).
    bool Execute();

    bool Equals(ScriptObject* obj);
    int32_t GetHashCode();
    ScriptString* ToString();

    static ScriptString* GetMethodName(Callback* callback);
    static bool IsValid(Callback* callback);

    // Every entry in order, the list re-read after each; entries an entry removes or adds are
    // taken into account, errors inside one entry are logged and the next still runs.
    static void Execute(List* list);
    static bool IsValid(List* list);
    static EventDelegate* Set(List* list, Callback* callback);
    static void Set(List* list, EventDelegate* del);
    static EventDelegate* Add(List* list, Callback* callback);
    static EventDelegate* Add(List* list, Callback* callback, bool oneShot);
    static void Add(List* list, EventDelegate* ev);
    static void Add(List* list, EventDelegate* ev, bool oneShot);
    static bool Remove(List* list, Callback* callback);
    static bool Remove(List* list, EventDelegate* ev);

private:
    void Set(Callback* call);
    void Cache();
    void LogArgumentError(const char* error);
};
