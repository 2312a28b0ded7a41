/*
 * Lets a component's method be stored by target and name, or a bare delegate be held as it is, and
 * called later, alone or in a list. An entry resolves itself on first use: Cache looks the name up
 * in the target's class chain and leaves either a bound callback or the method plus its
 * parameters. Execute then invokes the callback, or reads the parameter values and passes them on.
 * A new target or method name drops what was resolved, parameters included, so parameters are
 * filled in last. The static functions add, remove and run entries in lists. The tables at the end
 * register the types with the script runtime.
 */
#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptMembers.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"

using RevazErevav::Object;
using RevazErevav::ScriptBehaviour;

namespace
{
ScriptString* DelegateText(const std::string& text)
{
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

// A null string becomes an empty one, so callers can't tell the two apart afterwards.
std::string DelegateUTF8(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

System::Type* SystemTypeOf(ScriptType* type)
{
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(type));
}

// Void stands for "no type known yet": it is the expected type of a new parameter and the reported
// type of one without value or object.
System::Type* VoidSystemType()
{
    return SystemTypeOf(ScriptTypeOf<void>());
}

std::string ShortTypeName(ScriptType* type)
{
    return ScriptRuntime::ClassGetName(ScriptRuntime::TypeGetClass(type));
}

// The access level is a value held in the masked bits, not a flag of its own, so the whole masked
// part is compared.
bool IsPrivate(uint32_t flags, uint32_t accessMask, uint32_t privateFlag)
{
    return (flags & accessMask) == privateFlag;
}

// Compares the parameter count and then the types by position. Return types play no part, so two
// methods that differ in their result alone count as the same signature.
bool SameParameters(const ScriptMethod* a, const ScriptMethod* b)
{
    const int count = ScriptRuntime::MethodGetParamCount(a);
    if (count != ScriptRuntime::MethodGetParamCount(b))
        return false;
    for (int i = 0; i < count; ++i)
        if (ScriptRuntime::MethodGetParamType(a, i) != ScriptRuntime::MethodGetParamType(b, i))
            return false;
    return true;
}

// The instance method of that name the class sees: its own (any access) and the non-private ones
// of its bases, an override counted once. Null when there is none or several.
const ScriptMethod* SingleMethodSeenBy(ScriptClass* klass, const std::string& name)
{
    std::vector<const ScriptMethod*> found;
    // The walk goes from the class towards its bases, so the closest version of a method is
    // recorded first and can hide the ones it overrides.
    for (ScriptClass* current = klass; current != nullptr; current = ScriptRuntime::ClassGetParent(current))
    {
        const int count = ScriptRuntime::ClassGetMethodCount(current);
        for (int i = 0; i < count; ++i)
        {
            const ScriptMethod* method = ScriptRuntime::ClassGetMethod(current, i);
            const uint32_t flags = ScriptRuntime::MethodGetFlags(method);
            if ((flags & kScriptMethodStatic) != 0 || name != ScriptRuntime::MethodGetName(method))
                continue;
            // The private test is skipped for the starting class itself. A base's private method
            // is therefore found when FindMethodUpTheChain later starts from that base.
            if (current != klass && IsPrivate(flags, 0x7, kScriptMethodPrivate))
                continue;
            bool hidden = false;
            for (const ScriptMethod* closer : found)
                hidden = hidden || SameParameters(closer, method);
            if (!hidden)
                found.push_back(method);
        }
    }
    return found.size() == 1 ? found.front() : nullptr;
}

// The look-up of a method by name: the target's class first, then each base in turn, until one
// sees exactly one method of the name (an ambiguous name is passed over, not an error).
const ScriptMethod* FindMethodUpTheChain(ScriptClass* klass, const std::string& name)
{
    // Example: a class declares Open() and Open(int), its base declares Open(). Seen from the
    // class, the base's Open() is hidden, but two candidates remain and the result is null. The
    // next step starts from the base, sees one Open() and returns that one.
    for (ScriptClass* current = klass; current != nullptr; current = ScriptRuntime::ClassGetParent(current))
        if (const ScriptMethod* method = SingleMethodSeenBy(current, name))
            return method;
    return nullptr;
}

// Takes the place of the argument array when an entry has no parameters. The count can still
// differ: Cache stops early at a method that returns a value, before it makes parameters, so such
// a method with arguments can arrive here and raises the error.
void InvokeWithoutArguments(const ScriptMethod* method, ScriptObject* target)
{
    if (ScriptRuntime::MethodGetParamCount(method) != 0)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "Parameter count mismatch.");
    ScriptMembers::CallOrRaise(method, target, nullptr);
}

// Needs 0 <= index < size. Later entries move down one place, so order is kept: removing index 0
// of three moves entries 1 and 2 to 0 and 1, clears slot 2 and leaves a size of 2. The freed slot
// is cleared so that it doesn't keep the last entry alive, and the version changes as with any
// edit of the list.
void RemoveAt(EventDelegate::List* list, int32_t index)
{
    for (int32_t i = index; i + 1 < list->_size; ++i)
        (*list)[i] = (*list)[i + 1];
    (*list)[list->_size - 1] = nullptr;
    --list->_size;
    ++list->_version;
}

// The message of an error raised inside one entry of a list: its inner error's when it has one.
std::string MessageOf(ScriptObject* exception)
{
    auto* error = ScriptViewAs<System::Exception>(exception);
    if (error != nullptr && error->_innerException != nullptr)
        return DelegateUTF8(error->_innerException->_message);
    return DelegateUTF8(ScriptRuntime::ExceptionGetMessage(exception));
}

void LogDelegateWarning(const char* text)
{
    RevazErevav::Debug::LogWarning(DelegateText(text));
}
}

// ---- Parameter ----

EventDelegateParameter::EventDelegateParameter() : expectedType(VoidSystemType()) {}

EventDelegateParameter::EventDelegateParameter(Object* obj, ScriptString* field)
    : obj(obj), field(field), expectedType(VoidSystemType())
{
}

EventDelegateParameter::EventDelegateParameter(ScriptObject* value) : mValue(value), expectedType(VoidSystemType()) {}

// Sources are tried in a fixed order: the directly set value, a public property getter named by
// the field, a public field of that name, then the object itself. A name that matches nothing
// therefore passes the object.
ScriptObject* EventDelegateParameter::get_value()
{
    if (mValue != nullptr)
        return mValue;
    // The look-up runs once and a miss is remembered too. After a change of object or field name,
    // the members found earlier stay in use until the cached flag is reset.
    if (!cached)
    {
        cached = true;
        propInfo = nullptr;
        fieldInfo = nullptr;
        if (obj && !ScriptRuntime::StringIsNullOrEmpty(field))
        {
            ScriptClass* klass = ScriptRuntime::ObjectGetClass(obj.Get());
            const std::string name = DelegateUTF8(field);
            propInfo = ScriptMembers::FindPublicGetter(klass, name);
            if (propInfo == nullptr)
                fieldInfo = ScriptMembers::FindPublicField(klass, name);
        }
    }
    if (propInfo != nullptr)
        return ScriptMembers::CallGetter(propInfo, obj.Get());
    if (fieldInfo != nullptr)
        return ScriptMembers::ReadField(obj.Get(), fieldInfo);
    if (obj)
        return obj.Get();
    return nullptr;
}

// Describes the value's class, or else the object's class, even when the field name selects a
// member of that object. LogArgumentError prints it as the received type.
System::Type* EventDelegateParameter::get_type()
{
    if (mValue != nullptr)
        return SystemTypeOf(ScriptRuntime::ClassGetType(ScriptRuntime::ObjectGetClass(mValue)));
    if (!obj)
        return VoidSystemType();
    return SystemTypeOf(ScriptRuntime::ClassGetType(ScriptRuntime::ObjectGetClass(obj.Get())));
}

// ---- One entry ----

EventDelegate::EventDelegate(Callback* call)
{
    Set(call);
}

EventDelegate::EventDelegate(ScriptBehaviour* target, ScriptString* methodName)
{
    Set(target, methodName);
}

// Everything resolved belonged to the old target, so it is dropped and the next use resolves
// again. A raw delegate is dropped as well; as such an entry has no method name, it stays invalid
// until one is set.
void EventDelegate::set_target(ScriptBehaviour* value)
{
    mTarget = value;
    mCachedCallback = nullptr;
    mRawDelegate = false;
    mCached = false;
    mMethod = nullptr;
    mParameters = nullptr;
}

void EventDelegate::set_methodName(ScriptString* value)
{
    mMethodName = value;
    mCachedCallback = nullptr;
    mRawDelegate = false;
    mCached = false;
    mMethod = nullptr;
    mParameters = nullptr;
}

// Resolving first makes the array exist with one slot for each argument, ready for the caller to
// fill. It is null for a raw delegate and for a void method without arguments.
ScriptArrayOf<EventDelegate::Parameter*>* EventDelegate::get_parameters()
{
    if (!mCached)
        Cache();
    return mParameters;
}

// Tests that there is something to look up, not that the look-up succeeded: with a target and a
// name that matches no method the entry is valid, yet Execute returns false.
bool EventDelegate::get_isValid()
{
    if (!mCached)
        Cache();
    return (mRawDelegate && mCachedCallback != nullptr) || (mTarget && !ScriptRuntime::StringIsNullOrEmpty(mMethodName));
}

// A raw delegate has no component to ask and counts as enabled. Execute doesn't consult this, so a
// caller that wants to spare disabled targets must check it first.
bool EventDelegate::get_isEnabled()
{
    if (!mCached)
        Cache();
    if (mRawDelegate && mCachedCallback != nullptr)
        return true;
    if (!mTarget)
        return false;
    return mTarget->get_enabled();
}

void EventDelegate::Set(ScriptBehaviour* target, ScriptString* methodName)
{
    Clear();
    mTarget = target;
    mMethodName = methodName;
}

// A delegate without a method leaves the entry empty, since Clear has already run.
void EventDelegate::Set(Callback* call)
{
    Clear();
    if (!IsValid(call))
        return;
    // A delegate bound to a component is split into target and name, the two parts that are
    // serialized, and Cache finds the method again by name. Other delegates, such as those on
    // static methods or plain objects, are kept whole.
    auto* component = ScriptViewAs<ScriptBehaviour>(ScriptRuntime::DelegateGetTarget(call));
    if (component != nullptr)
    {
        mTarget = component;
        mMethodName = GetMethodName(call);
        mRawDelegate = false;
    }
    else
    {
        mRawDelegate = true;
        mCachedCallback = call;
        mMethodName = nullptr;
    }
}

// The one-shot flag is left as it was; it belongs to the entry and not to the method it calls.
void EventDelegate::Clear()
{
    mTarget = nullptr;
    mMethodName = nullptr;
    mParameters = nullptr;
    mCachedCallback = nullptr;
    mMethod = nullptr;
    mArgs = nullptr;
    mRawDelegate = false;
    mCached = false;
}

void EventDelegate::Cache()
{
    // Set before the look-up, so a name that can't be found is logged once and not on every call.
    // Clear or one of the setters makes the entry try again.
    mCached = true;
    if (mRawDelegate)
        return;
    if (mCachedCallback != nullptr)
    {
        auto* callbackTarget = ScriptViewAs<ScriptBehaviour>(ScriptRuntime::DelegateGetTarget(mCachedCallback));
        if (RevazErevav::ObjectRef<ScriptBehaviour>(callbackTarget) == mTarget &&
            ScriptRuntime::StringEqualsOrdinal(GetMethodName(mCachedCallback), mMethodName))
            return;
    }
    if (!mTarget || ScriptRuntime::StringIsNullOrEmpty(mMethodName))
        return;

    mMethod = nullptr;
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(mTarget.Get());
    const std::string name = DelegateUTF8(mMethodName);
    const ScriptMethod* method = FindMethodUpTheChain(klass, name);
    if (method == nullptr)
    {
        RevazErevav::Debug::LogError(
            DelegateText("Could not find method '" + name + "' on " + ScriptRuntime::ClassGetFullName(klass)), mTarget.Get());
        return;
    }
    // A method with a result is reported but kept: Execute still calls it and drops the result.
    mMethod = method;
    if (ScriptRuntime::TypeGetKind(ScriptRuntime::MethodGetReturnType(method)) != kScriptTypeVoid)
    {
        RevazErevav::Debug::LogError(
            DelegateText(ScriptRuntime::ClassGetFullName(klass) + "." + name + " must have a 'void' return type."), mTarget.Get());
        return;
    }
    const int count = ScriptRuntime::MethodGetParamCount(method);
    if (count == 0)
    {
        // Without arguments the method is bound into a delegate, which Execute invokes directly
        // with no parameter or argument arrays.
        mCachedCallback = ScriptDelegateCreate<Callback>(mTarget.Get(), method);
        mArgs = nullptr;
        mParameters = nullptr;
        return;
    }
    mCachedCallback = nullptr;
    // An array of the right length is kept, so parameters restored from storage or shared by Add
    // keep their values. A different length means they were made for another signature, and they
    // are replaced by empty ones.
    if (mParameters == nullptr || mParameters->GetLength() != count)
    {
        mParameters = ScriptNewArray<Parameter*>(count);
        for (int i = 0; i < count; ++i)
            (*mParameters)[i] = ScriptNew<Parameter>();
    }
    // The expected types are not serialized, so they are refreshed here even when the array was
    // kept.
    for (int i = 0; i < count; ++i)
        if (Parameter* parameter = (*mParameters)[i])
            parameter->expectedType = SystemTypeOf(ScriptRuntime::MethodGetParamType(method, i));
}

// The result tells whether there was something to call, not whether the call succeeded: arguments
// that don't fit are logged and still give true. False means that no callback and no method was
// resolved.
bool EventDelegate::Execute()
{
    if (!mCached)
        Cache();
    if (mCachedCallback != nullptr)
    {
        mCachedCallback->Invoke();
        return true;
    }
    if (mMethod == nullptr)
        return false;
    if (mParameters == nullptr || mParameters->GetLength() == 0)
    {
        InvokeWithoutArguments(mMethod, mTarget.Get());
        return true;
    }
    const int32_t count = mParameters->GetLength();
    // The argument array is reused between calls and is made anew when the parameter count
    // changes.
    if (mArgs == nullptr || mArgs->GetLength() != count)
        mArgs = ScriptNewArray<ScriptObject*>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        Parameter* parameter = (*mParameters)[i];
        // Cache tolerates an empty slot, but a call can't, so the null reference is raised before
        // the method runs.
        if (parameter == nullptr)
            ScriptRuntime::RaiseNullReference();
        (*mArgs)[i] = parameter->get_value();
    }
    // The array keeps no object alive past the call, whatever the call does.
    struct ClearArgs
    {
        ScriptArrayOf<ScriptObject*>* args;
        ~ClearArgs()
        {
            for (int32_t i = 0; i < args->GetLength(); ++i)
                (*args)[i] = nullptr;
        }
    } clearArgs{mArgs};
    ScriptMembers::ArgumentSlots slots;
    std::string mismatch;
    // Fill checks the values against the method's parameters. On a mismatch the method isn't
    // called and the text it gave goes into the log.
    if (slots.Fill(mMethod, mArgs, mismatch))
        ScriptMembers::CallOrRaise(mMethod, mTarget.Get(), slots.Slots());
    else
        LogArgumentError(mismatch.c_str());
    return true;
}

// Relies on Execute having checked that the method, the parameter array and each of its slots are
// present. For a method taking an Int32 and given a String, the text names the method and the
// mismatch, then lists "Expected: Int32" and "Received: String" on lines of their own.
void EventDelegate::LogArgumentError(const char* error)
{
    std::string text = "Error calling ";
    const std::string method = ScriptRuntime::MethodGetName(mMethod);
    if (!mTarget)
        text += method;
    else
        text += ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(mTarget.Get())) + "." + method;
    text += std::string(": ") + error + "\n  Expected: ";
    const int count = ScriptRuntime::MethodGetParamCount(mMethod);
    if (count == 0)
        text += "no arguments";
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? ", " : "") + ShortTypeName(ScriptRuntime::MethodGetParamType(mMethod, i));
    text += "\n  Received: ";
    if (mParameters->GetLength() == 0)
        text += "no arguments";
    for (int32_t i = 0; i < mParameters->GetLength(); ++i)
    {
        System::Type* type = (*mParameters)[i]->get_type();
        text += (i > 0 ? ", " : "") + std::string(ScriptRuntime::ClassGetName(ScriptRuntime::SystemTypeGetClass(type)));
    }
    text += "\n";
    RevazErevav::Debug::LogError(DelegateText(text));
}

// Accepts null, a callback or another entry, which lets the list functions use one test for both
// kinds of search. Null equals an entry that is not valid.
bool EventDelegate::Equals(ScriptObject* obj)
{
    if (obj == nullptr)
        return !get_isValid();
    if (auto* callback = ScriptViewAs<Callback>(obj))
    {
        // The exact delegate is tried first because a raw entry has no target and name to compare.
        // The second test goes by target and name alone, so overloads of one name on the same
        // target count as equal.
        if (mCachedCallback != nullptr && ScriptRuntime::DelegateEquals(callback, mCachedCallback))
            return true;
        auto* callbackTarget = ScriptViewAs<ScriptBehaviour>(ScriptRuntime::DelegateGetTarget(callback));
        return RevazErevav::ObjectRef<ScriptBehaviour>(callbackTarget) == mTarget &&
               ScriptRuntime::StringEqualsOrdinal(mMethodName, GetMethodName(callback));
    }
    // Parameters and the one-shot flag are not compared, so entries that differ in those alone are
    // equal and Add won't store both.
    if (auto* other = ScriptViewAs<EventDelegate>(obj))
        return mTarget == other->mTarget && ScriptRuntime::StringEqualsOrdinal(mMethodName, other->mMethodName);
    return false;
}

int32_t EventDelegate::GetHashCode()
{
    // Zero marks the hash as not yet computed.
    if (s_Hash == 0)
    {
        // The text's hash, one value for every entry: entries are equal by target and method,
        // which may change after an entry was filed.
        uint32_t hash = 5381;
        // Unsigned arithmetic lets the product wrap without undefined behaviour. The first step,
        // for 'E' (69), gives 5381 * 33 + 69 = 177642.
        for (const char* c = "EventDelegate"; *c != '\0'; ++c)
            hash = hash * 33u + static_cast<unsigned char>(*c);
        s_Hash = static_cast<int32_t>(hash);
    }
    return s_Hash;
}

// The namespace is cut off: target class "Game.UI.Door" with method "Open" gives "Door/Open". A
// target without a method name shows "[delegate]" in its place, and an entry with neither target
// nor raw delegate gives null.
ScriptString* EventDelegate::ToString()
{
    if (mTarget)
    {
        std::string typeName = ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(mTarget.Get()));
        // Position 0 is excluded, so a name whose last dot is its first character stays whole.
        const std::size_t dot = typeName.rfind('.');
        if (dot != std::string::npos && dot > 0)
            typeName = typeName.substr(dot + 1);
        return DelegateText(typeName + "/" + (ScriptRuntime::StringIsNullOrEmpty(mMethodName) ? std::string("[delegate]") : DelegateUTF8(mMethodName)));
    }
    return mRawDelegate ? DelegateText("[delegate]") : nullptr;
}

ScriptString* EventDelegate::GetMethodName(Callback* callback)
{
    return DelegateText(ScriptRuntime::MethodGetName(ScriptRuntime::DelegateGetMethod(callback)));
}

bool EventDelegate::IsValid(Callback* callback)
{
    return callback != nullptr && ScriptRuntime::DelegateGetMethod(callback) != nullptr;
}

// ---- Lists ----

void EventDelegate::Execute(List* list)
{
    if (list == nullptr)
        return;
    // The index is advanced in the body, because after a removal the next entry already sits in
    // the same slot.
    for (int32_t i = 0; i < list->Count();)
    {
        EventDelegate* del = (*list)[i];
        if (del == nullptr)
        {
            ++i;
            continue;
        }
        // A script error in one entry is logged and the rest still run. The code after the catch
        // is reached either way, so a one-shot entry that raised an error is removed too.
        try
        {
            del->Execute();
        }
        catch (const ScriptThrownException& thrown)
        {
            RevazErevav::Debug::LogError(DelegateText(MessageOf(thrown.GetException())));
        }
        // The called method may have changed this very list, so both its length and the slot are
        // checked again before anything is removed.
        if (i >= list->Count())
            break;
        // Another entry has moved into the slot, so it is run next without advancing. Example: in
        // [A, B, C], A removes itself during its call; slot 0 now holds B, and the loop goes on
        // with B at index 0.
        if ((*list)[i] != del)
            continue;
        if (del->oneShot)
            RemoveAt(list, i);
        else
            ++i;
    }
}

// One valid entry is enough. The test may resolve entries and so log a method that can't be found.
bool EventDelegate::IsValid(List* list)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        EventDelegate* del = (*list)[i];
        if (del != nullptr && del->get_isValid())
            return true;
    }
    return false;
}

// Replaces the whole content of the list and returns the new entry, so that the caller can fill in
// its parameters.
EventDelegate* EventDelegate::Set(List* list, Callback* callback)
{
    if (list == nullptr)
        return nullptr;
    auto* del = ScriptNew<EventDelegate>(callback);
    list->Clear();
    list->Add(del);
    return del;
}

// The given entry itself goes into the list, unlike Add, which stores a copy. Later changes to it
// show in the list.
void EventDelegate::Set(List* list, EventDelegate* del)
{
    if (list == nullptr)
        return;
    list->Clear();
    list->Add(del);
}

EventDelegate* EventDelegate::Add(List* list, Callback* callback)
{
    return Add(list, callback, false);
}

// When an equal entry is already there, it is returned as it stands: its one-shot flag is not
// changed to the one passed in.
EventDelegate* EventDelegate::Add(List* list, Callback* callback, bool oneShot)
{
    if (list == nullptr)
    {
        LogDelegateWarning("Attempting to add a callback to a list that's null");
        return nullptr;
    }
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        EventDelegate* del = (*list)[i];
        if (del != nullptr && del->Equals(callback))
            return del;
    }
    auto* del = ScriptNew<EventDelegate>(callback);
    del->oneShot = oneShot;
    list->Add(del);
    return del;
}

void EventDelegate::Add(List* list, EventDelegate* ev)
{
    // An absent entry is the caller's null reference, raised here before its flag is read.
    if (ev == nullptr)
        ScriptRuntime::RaiseNullReference();
    Add(list, ev, ev->oneShot);
}

void EventDelegate::Add(List* list, EventDelegate* ev, bool oneShot)
{
    if (ev == nullptr)
        ScriptRuntime::RaiseNullReference();
    // The copy below is built from target and name, so an entry lacking either is added through
    // its callback instead.
    if (ev->mRawDelegate || !ev->mTarget || ScriptRuntime::StringIsNullOrEmpty(ev->mMethodName))
    {
        Add(list, ev->mCachedCallback, oneShot);
        return;
    }
    if (list == nullptr)
    {
        LogDelegateWarning("Attempting to add a callback to a list that's null");
        return;
    }
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        EventDelegate* del = (*list)[i];
        if (del != nullptr && del->Equals(ev))
            return;
    }
    // The list gets its own entry, so later changes to the given one's target, name or one-shot
    // flag don't reach it. The constructor clears the parameters, which is why they are assigned
    // after it.
    auto* copy = ScriptNew<EventDelegate>(ev->mTarget.Get(), ev->mMethodName);
    copy->oneShot = oneShot;
    if (ev->mParameters != nullptr && ev->mParameters->GetLength() > 0)
    {
        // The same parameter objects: a change to one of their values reaches both entries.
        const int32_t count = ev->mParameters->GetLength();
        copy->mParameters = ScriptNewArray<Parameter*>(count);
        for (int32_t i = 0; i < count; ++i)
            (*copy->mParameters)[i] = (*ev->mParameters)[i];
    }
    list->Add(copy);
}

// Takes out the first equal entry and leaves later ones. A null callback matches the first entry
// that is not valid, by the null rule of Equals.
bool EventDelegate::Remove(List* list, Callback* callback)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        EventDelegate* del = (*list)[i];
        if (del != nullptr && del->Equals(callback))
        {
            RemoveAt(list, i);
            return true;
        }
    }
    return false;
}

// Matches by target and name, so the entry passed in needn't be the stored object. That matters
// because Add stores a copy.
bool EventDelegate::Remove(List* list, EventDelegate* ev)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        EventDelegate* del = (*list)[i];
        if (del != nullptr && del->Equals(ev))
        {
            RemoveAt(list, i);
            return true;
        }
    }
    return false;
}

SCRIPT_DELEGATE_MEMBERS(EventDelegateCallback);

SCRIPT_MEMBERS(EventDelegateParameter)
{
    builder.Serializable();
    SCRIPT_FIELD(obj);
    SCRIPT_FIELD(field);
    // A value set directly is not stored, while the object and field name are; after loading, a
    // parameter gets its value through those two.
    SCRIPT_FIELD(mValue).Private().NotSerialized();
    SCRIPT_FIELD(expectedType).NotSerialized();
    SCRIPT_FIELD(cached).NotSerialized();
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_type);
}

// Target, method name, parameters and the one-shot flag are what storage keeps. The resolved state
// is left out and rebuilt by Cache from target and name; a raw delegate has neither, so it doesn't
// survive storing.
SCRIPT_MEMBERS(EventDelegate)
{
    builder.Serializable();
    SCRIPT_FIELD(mTarget).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mMethodName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mParameters).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(oneShot);
    SCRIPT_FIELD(mCachedCallback).Private().NotSerialized();
    SCRIPT_FIELD(mRawDelegate).Private().NotSerialized();
    SCRIPT_FIELD(mCached).Private().NotSerialized();
    SCRIPT_FIELD(mArgs).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(s_Hash).Private();
    SCRIPT_METHOD(get_target);
    SCRIPT_METHOD(set_target);
    SCRIPT_METHOD(get_methodName);
    SCRIPT_METHOD(set_methodName);
    SCRIPT_METHOD(get_parameters);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_isEnabled);
    // Names with several overloads need the cast to pick one signature, as the bare member name
    // would be ambiguous. The plain macro serves the names that have a single form.
    builder.Method<static_cast<void (EventDelegate::*)(ScriptBehaviour*, ScriptString*)>(&EventDelegate::Set)>("Set");
    SCRIPT_METHOD(Clear);
    builder.Method<static_cast<bool (EventDelegate::*)()>(&EventDelegate::Execute)>("Execute");
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
    SCRIPT_METHOD(ToString);
    SCRIPT_METHOD(GetMethodName);
    builder.Method<static_cast<bool (*)(Callback*)>(&EventDelegate::IsValid)>("IsValid");
    builder.Method<static_cast<void (*)(List*)>(&EventDelegate::Execute)>("Execute");
    builder.Method<static_cast<bool (*)(List*)>(&EventDelegate::IsValid)>("IsValid");
    builder.Method<static_cast<EventDelegate* (*)(List*, Callback*)>(&EventDelegate::Set)>("Set");
    builder.Method<static_cast<void (*)(List*, EventDelegate*)>(&EventDelegate::Set)>("Set");
    builder.Method<static_cast<EventDelegate* (*)(List*, Callback*)>(&EventDelegate::Add)>("Add");
    builder.Method<static_cast<EventDelegate* (*)(List*, Callback*, bool)>(&EventDelegate::Add)>("Add");
    builder.Method<static_cast<void (*)(List*, EventDelegate*)>(&EventDelegate::Add)>("Add");
    builder.Method<static_cast<void (*)(List*, EventDelegate*, bool)>(&EventDelegate::Add)>("Add");
    builder.Method<static_cast<bool (*)(List*, Callback*)>(&EventDelegate::Remove)>("Remove");
    builder.Method<static_cast<bool (*)(List*, EventDelegate*)>(&EventDelegate::Remove)>("Remove");
}
