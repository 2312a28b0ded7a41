/*
 * Finds fields and properties of script classes by name or dotted path, and reads or writes them
 * through one MemberInfo form. GetMemberInfo resolves a path into a chain where each member is
 * looked up on the type of the one before it. Raw reads turn such a chain into a MemberReadPlan,
 * which picks the cheapest reader that fits it, and fall back to boxing when no plan can be made.
 * Writes fetch the owners along the chain, set the last member and then copy changed value types
 * back outwards. Misuse, such as a null target or a value of the wrong type, raises script
 * exceptions.
 */
#include "Kits/StateKit/ReflectionMembers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <gc/gc_allocator.h>

namespace StateWorks::StateKit::ReflectionUtils
{
namespace
{
// Walks from the type up to its bases and returns the first public instance method that fits, so a
// derived declaration hides an inherited one. The parameter count is part of the match, which
// keeps out overloads that share the name but take other arguments.
ScriptMethod* FindAccessor(ScriptClass* type, const std::string& name, int parameterCount)
{
    for (ScriptClass* level = type; level != nullptr; level = ScriptRuntime::ClassGetParent(level))
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(level); ++i)
        {
            ScriptMethod* method = ScriptRuntime::ClassGetMethod(level, i);
            uint32_t flags = ScriptRuntime::MethodGetFlags(method);
            if ((flags & kScriptMethodStatic) == 0 && (flags & 0x7) == kScriptMethodPublic &&
                name == ScriptRuntime::MethodGetName(method) &&
                ScriptRuntime::MethodGetParamCount(method) == parameterCount)
                return method;
        }
    return nullptr;
}

// Takes the nearest declaration first, as FindAccessor does, and passes over static and non-public
// fields.
ScriptField* FindPublicField(ScriptClass* type, const std::string& name)
{
    for (ScriptClass* level = type; level != nullptr; level = ScriptRuntime::ClassGetParent(level))
        for (int i = 0; i < ScriptRuntime::ClassGetFieldCount(level); ++i)
        {
            ScriptField* field = ScriptRuntime::ClassGetField(level, i);
            uint32_t flags = ScriptRuntime::FieldGetFlags(field);
            if ((flags & kScriptFieldStatic) == 0 && (flags & kScriptFieldAccessMask) == kScriptFieldPublic &&
                name == ScriptRuntime::FieldGetName(field))
                return field;
        }
    return nullptr;
}

[[noreturn]] void RaiseMemberCast()
{
    ScriptRuntime::RaiseNew("System", "InvalidCastException", "Specified cast is not valid.");
}

[[noreturn]] void RaiseNoGetter()
{
    ScriptRuntime::RaiseNew("System", "ArgumentException", "Property has no getter\nParameter name: member");
}

bool IsStaticField(ScriptField* field)
{
    return (ScriptRuntime::FieldGetFlags(field) & kScriptFieldStatic) != 0;
}

// A property is judged by its getter, or by its setter when it has no getter. One of the two must
// be present: FindMember and GetFieldsAndProperties make a property member only after finding an
// accessor.
bool IsStaticMember(MemberInfo* member)
{
    if (!member->IsProperty())
        return IsStaticField(member->field);
    ScriptMethod* accessor = member->getter != nullptr ? member->getter : member->setter;
    return (ScriptRuntime::MethodGetFlags(accessor) & kScriptMethodStatic) != 0;
}

// The address of the member's storage in a target (an object, or a boxed value: both start with
// the header the offsets count), or the class's storage for a static field.
void* FieldAddress(ScriptField* field, ScriptObject* target)
{
    if (IsStaticField(field))
        return ScriptRuntime::FieldGetStaticAddress(field);
    return reinterpret_cast<char*>(target) + ScriptRuntime::FieldGetOffset(field);
}

// Static members need no target, so null is refused only for instance members. This has to run
// before an address is computed from the target or an accessor is invoked on it.
void CheckTarget(MemberInfo* member, ScriptObject* target)
{
    if (target == nullptr && !IsStaticMember(member))
        ScriptRuntime::RaiseNullReference();
}

// Pass either a field or at least one accessor, together with the type of its value. The facts the
// readers need are worked out once here, so that a plan can copy them without asking the runtime
// again.
MemberInfo* NewMember(ScriptField* field, ScriptMethod* getter, ScriptMethod* setter, ScriptType* type)
{
    auto* member = ScriptNew<MemberInfo>();
    member->field = field;
    member->getter = getter;
    member->setter = setter;
    member->memberType = ScriptRuntime::TypeGetClass(type);
    member->valueType = ScriptRuntime::ClassIsValueType(member->memberType);
    int32_t alignment = 0;
    // A reference member counts as one pointer, so copying valueSize bytes is right for both kinds
    // of member.
    member->valueSize = member->valueType ? ScriptRuntime::ClassGetValueSize(member->memberType, &alignment)
                                          : static_cast<int32_t>(sizeof(ScriptObject*));
    // -1 marks a static field or a property. ReadLinks and ChooseShape test the sign to tell an
    // instance field from the rest.
    member->fieldOffset = field != nullptr && !IsStaticField(field) ? ScriptRuntime::FieldGetOffset(field) : -1;
    member->staticAddress = field != nullptr && IsStaticField(field) ? ScriptRuntime::FieldGetStaticAddress(field)
                                                                      : nullptr;
    return member;
}

// The selection needs a flag from each pair: Public with Instance picks public instance members,
// while Public alone matches nothing because the second test fails.
bool MatchesSelection(bool isPublic, bool isStatic, uint32_t selection)
{
    return (selection & (isPublic ? Public : NonPublic)) != 0 && (selection & (isStatic ? Static : Instance)) != 0;
}

void RaiseIfThrown(ScriptObject* exception)
{
    if (exception != nullptr)
        ScriptRuntime::Raise(exception);
}

// The value, as the member's type holds it: the unboxed bytes of exactly that value type, or a
// reference assignable to it.
const void* CheckedMemberValue(ScriptClass* memberType, ScriptObject* value, ScriptObject*& reference)
{
    if (ScriptRuntime::ClassIsValueType(memberType))
    {
        // The class must be identical, with no numeric conversion: a boxed int given to a float
        // member raises InvalidCastException, and so does null.
        if (value == nullptr || ScriptRuntime::ObjectGetClass(value) != memberType)
            RaiseMemberCast();
        return ScriptRuntime::ObjectUnbox(value);
    }
    if (value != nullptr && !ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(value), memberType, true))
        RaiseMemberCast();
    // The result points at the caller's variable, so it is valid only as long as that variable
    // lives. Null passes as a reference value.
    reference = value;
    return &reference;
}
}

MemberInfo* FindMember(ScriptClass* type, const std::string& name)
{
    if (type == nullptr)
        return nullptr;
    // The accessors are searched for separately, so a class that declares only the getter again
    // still gets the setter of its base. A property is preferred to a field of the same name.
    ScriptMethod* getter = FindAccessor(type, "get_" + name, 0);
    ScriptMethod* setter = FindAccessor(type, "set_" + name, 1);
    if (getter != nullptr || setter != nullptr)
        return NewMember(nullptr, getter, setter,
                         getter != nullptr ? ScriptRuntime::MethodGetReturnType(getter)
                                           : ScriptRuntime::MethodGetParamType(setter, 0));
    if (ScriptField* field = FindPublicField(type, name))
        return NewMember(field, nullptr, nullptr, ScriptRuntime::FieldGetType(field));
    return nullptr;
}

// Lists fields first and then properties, each from the type towards its bases. A null type gives
// an empty list.
KitList<MemberInfo*>* GetFieldsAndProperties(ScriptClass* type, uint32_t selection)
{
    auto* members = ScriptNew<KitList<MemberInfo*>>();
    if (type == nullptr)
        return members;
    for (ScriptClass* level = type; level != nullptr; level = ScriptRuntime::ClassGetParent(level))
        for (int i = 0; i < ScriptRuntime::ClassGetFieldCount(level); ++i)
        {
            ScriptField* field = ScriptRuntime::ClassGetField(level, i);
            uint32_t access = ScriptRuntime::FieldGetFlags(field) & kScriptFieldAccessMask;
            // Private members of a base class are not visible from the derived type and are left
            // out. Its protected ones stay and count as NonPublic.
            if ((level != type && access == kScriptFieldPrivate) ||
                !MatchesSelection(access == kScriptFieldPublic, IsStaticField(field), selection))
                continue;
            members->Add(NewMember(field, nullptr, nullptr, ScriptRuntime::FieldGetType(field)));
        }
    // Property names already listed. They stop the second accessor of a pair, or a base
    // declaration of the same property, from adding another entry.
    std::vector<std::string> seen;
    for (ScriptClass* level = type; level != nullptr; level = ScriptRuntime::ClassGetParent(level))
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(level); ++i)
        {
            ScriptMethod* method = ScriptRuntime::ClassGetMethod(level, i);
            std::string name = ScriptRuntime::MethodGetName(method);
            bool isGetter = name.starts_with("get_") && ScriptRuntime::MethodGetParamCount(method) == 0;
            bool isSetter = name.starts_with("set_") && ScriptRuntime::MethodGetParamCount(method) == 1;
            uint32_t flags = ScriptRuntime::MethodGetFlags(method);
            // The filter looks at one accessor at a time, and the name is recorded only after it
            // passes. A property with a private getter and a public setter is therefore still
            // listed for Public, through its setter.
            if ((!isGetter && !isSetter) || (level != type && (flags & 0x7) == kScriptMethodPrivate) ||
                !MatchesSelection((flags & 0x7) == kScriptMethodPublic, (flags & kScriptMethodStatic) != 0, selection))
                continue;
            std::string propertyName = name.substr(4);
            if (std::find(seen.begin(), seen.end(), propertyName) != seen.end())
                continue;
            seen.push_back(propertyName);
            // The pair is looked up on the level that declares the first accessor met, so a
            // property's getter and setter belong together.
            ScriptMethod* getter = nullptr;
            ScriptMethod* setter = nullptr;
            // The accessors found here are not filtered again, so the member may carry one that
            // the selection alone would not have matched.
            for (int j = 0; j < ScriptRuntime::ClassGetMethodCount(level); ++j)
            {
                ScriptMethod* accessor = ScriptRuntime::ClassGetMethod(level, j);
                std::string accessorName = ScriptRuntime::MethodGetName(accessor);
                if (accessorName == "get_" + propertyName && ScriptRuntime::MethodGetParamCount(accessor) == 0)
                    getter = accessor;
                else if (accessorName == "set_" + propertyName && ScriptRuntime::MethodGetParamCount(accessor) == 1)
                    setter = accessor;
            }
            members->Add(NewMember(nullptr, getter, setter,
                                   getter != nullptr ? ScriptRuntime::MethodGetReturnType(getter)
                                                     : ScriptRuntime::MethodGetParamType(setter, 0)));
        }
    return members;
}

// Returns null as soon as one name is not found, never a partial chain. A chain that is returned
// has at least one member.
ScriptArrayOf<MemberInfo*>* GetMemberInfo(ScriptClass* type, const std::string& path)
{
    if (type == nullptr)
        return nullptr;
    // Held where the collector sees them until they are in the script array.
    std::vector<MemberInfo*, traceable_allocator<MemberInfo*>> members;
    size_t start = 0;
    while (true)
    {
        // For "position.x" the first dot is at 8, so the first name is the 8 characters from 0 and
        // the next starts at 9. With no further dot the length is npos, which takes the rest of
        // the text.
        size_t dot = path.find('.', start);
        size_t length = dot == std::string::npos ? std::string::npos : dot - start;
        MemberInfo* member = FindMember(type, path.substr(start, length));
        if (member == nullptr)
            return nullptr;
        members.push_back(member);
        type = member->memberType;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    auto* chain = ScriptNewArray<MemberInfo*>(static_cast<int32_t>(members.size()));
    for (size_t i = 0; i < members.size(); ++i)
        (*chain)[static_cast<int32_t>(i)] = members[i];
    return chain;
}

ScriptClass* GetPropertyType(ScriptClass* type, const std::string& path)
{
    ScriptArrayOf<MemberInfo*>* chain = GetMemberInfo(type, path);
    // Indexing the last element is valid because GetMemberInfo does not return an empty chain.
    return chain != nullptr ? (*chain)[chain->GetLength() - 1]->memberType : nullptr;
}

ScriptClass* GetMemberUnderlyingType(MemberInfo* member)
{
    if (member == nullptr)
        ScriptRuntime::RaiseNew(
            "System", "ArgumentException",
            "MemberInfo must be of type FieldInfo, PropertyInfo or EventInfo\nParameter name: member");
    return member->memberType;
}

// Fields can be read and written whatever their flags; a property needs the matching accessor.
// Null answers false here, while GetMemberValue raises for it.
bool CanGetMemberValue(MemberInfo* member)
{
    return member != nullptr && (!member->IsProperty() || member->getter != nullptr);
}

bool CanSetMemberValue(MemberInfo* member)
{
    return member != nullptr && (!member->IsProperty() || member->setter != nullptr);
}

ScriptObject* GetMemberValue(MemberInfo* member, ScriptObject* target)
{
    if (member == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                "MemberInfo is not of type FieldInfo or PropertyInfo\nParameter name: member");
    CheckTarget(member, target);
    if (!member->IsProperty())
    {
        void* address = FieldAddress(member->field, target);
        // A value type comes back as a box of its own, so changing the result does not change the
        // target. The path form of SetMemberValue has to write such boxes back for this reason.
        if (member->valueType)
            return ScriptRuntime::BoxValue(member->memberType, address);
        return *static_cast<ScriptObject**>(address);
    }
    if (member->getter == nullptr)
        RaiseNoGetter();
    // The invoker hands back what the getter threw instead of raising it, so it must be checked
    // before the result is used.
    ScriptObject* exception = nullptr;
    ScriptObject* result = ScriptRuntime::Invoke(member->getter, target, nullptr, &exception);
    RaiseIfThrown(exception);
    return result;
}

void SetMemberValue(MemberInfo* member, ScriptObject* target, ScriptObject* value)
{
    if (member == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                "MemberInfo must be if type FieldInfo or PropertyInfo\nParameter name: member");
    CheckTarget(member, target);
    ScriptObject* reference = nullptr;
    // The value is checked before the setter is looked for, so a wrong type raises
    // InvalidCastException even on a property that cannot be set.
    const void* checked = CheckedMemberValue(member->memberType, value, reference);
    if (!member->IsProperty())
    {
        // The source is either the unboxed bytes or the single pointer held in reference, and
        // valueSize fits both.
        std::memmove(FieldAddress(member->field, target), checked, static_cast<size_t>(member->valueSize));
        return;
    }
    if (member->setter == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "Property has no setter\nParameter name: member");
    // The invoker takes a value-type argument as a pointer to its bytes, but a reference argument
    // as the object itself.
    void* args[1] = {member->valueType ? const_cast<void*>(checked) : reference};
    ScriptObject* exception = nullptr;
    ScriptRuntime::Invoke(member->setter, target, args, &exception);
    RaiseIfThrown(exception);
}

// Each result becomes the target of the next member. An empty path returns the target unchanged,
// and a null met on the way raises at the next instance member.
ScriptObject* GetMemberValue(ScriptArrayOf<MemberInfo*>* path, ScriptObject* target)
{
    ScriptObject* value = target;
    for (int32_t i = 0; i < KitArrayLength(path); ++i)
        value = GetMemberValue((*path)[i], value);
    return value;
}

namespace
{
constexpr int32_t kInlineValueBytes = MemberReadPlan::kMaxValueBytes;

// The sizes of numbers and of the engine's small vectors copy without a library call.
inline void CopyValue(void* out, const void* value, int32_t size)
{
    switch (size)
    {
    case 4:
        std::memcpy(out, value, 4);
        break;
    case 8:
        std::memcpy(out, value, 8);
        break;
    case 12:
        std::memcpy(out, value, 12);
        break;
    case 16:
        std::memcpy(out, value, 16);
        break;
    default:
        std::memcpy(out, value, static_cast<size_t>(size));
    }
}

// The read with every getter result boxed, for values too large for the stack buffers.
void ReadMemberValueBoxed(ScriptArrayOf<MemberInfo*>* path, ScriptObject* target, void* out)
{
    const int32_t count = KitArrayLength(path);
    // The next member's offsets count from `base`: an object, or a value in place less the
    // header its offsets include. `holder` is the allocation base lies in, or a value's box.
    char* base = reinterpret_cast<char*>(target);
    ScriptObject* holder = target;
    for (int32_t i = 0; i < count; ++i)
    {
        MemberInfo* member = (*path)[i];
        const void* value;
        ScriptObject* reference = nullptr;
        if (!member->IsProperty())
        {
            if (base == nullptr && !IsStaticField(member->field))
                ScriptRuntime::RaiseNullReference();
            value = IsStaticField(member->field) ? ScriptRuntime::FieldGetStaticAddress(member->field)
                                                 : base + ScriptRuntime::FieldGetOffset(member->field);
        }
        else
        {
            // A getter runs on an object: a value read in place is boxed for it.
            if (base != reinterpret_cast<char*>(holder))
                holder = ScriptRuntime::BoxValue((*path)[i - 1]->memberType, base + kScriptObjectHeaderSize);
            ScriptObject* result = GetMemberValue(member, holder);
            if (member->valueType)
                value = ScriptRuntime::ObjectUnbox(result);
            else
            {
                reference = result;
                // A reference result is given an address of its own, so the code below can treat
                // it like a field that holds a pointer.
                value = &reference;
            }
            holder = result;
        }
        if (i + 1 == count)
        {
            // The caller's buffer must hold valueSize bytes of the last member, which for a
            // reference is one pointer. An empty path returns without writing to it.
            std::memcpy(out, value, static_cast<size_t>(member->valueSize));
            return;
        }
        if (member->valueType)
            base = static_cast<char*>(const_cast<void*>(value)) - kScriptObjectHeaderSize;
        else
            base = reinterpret_cast<char*>(holder = *static_cast<ScriptObject* const*>(value));
    }
}
}

namespace
{
// Copies of the last link's value: of the sizes of numbers and of the engine's small vectors
// fixed at compile time, any other of the plan's size.
template <int32_t Size>
inline void CopyPlanValue(void* out, const void* value, int32_t size)
{
    // With a fixed Size the length is a constant the compiler can expand in place, and the size
    // argument goes unused.
    if constexpr (Size > 0)
        std::memcpy(out, value, Size);
    else
        std::memcpy(out, value, static_cast<size_t>(size));
}

// The folded shapes, for a size fixed at compile time or (0) the plan's.
template <int32_t Size>
struct FoldedRead
{
    static void Read(const MemberReadPlan& plan, ScriptObject* target, void* out)
    {
        // This is the only null check needed: a folded chain follows no pointer after its first
        // link, because each later field lies inside the value before it.
        if (target == nullptr)
            ScriptRuntime::RaiseNullReference();
        // Used only when the chain starts with a getter. MakeMemberReadPlan refuses members larger
        // than this buffer.
        alignas(16) unsigned char result[kInlineValueBytes];
        const char* value = reinterpret_cast<const char*>(target);
        if (plan.shape == MemberReadPlan::Shape::GetterThenFields)
        {
            // A call that throws writes nothing.
            ScriptRuntime::CallResultInvokerOrRaise(plan.links[0].getter, target, nullptr, result);
            value = reinterpret_cast<const char*>(result);
        }
        // The offset is already the sum over the whole chain, so one copy replaces the walk from
        // link to link.
        CopyPlanValue<Size>(out, value + plan.offset, plan.size);
    }
};

// The general reader, for chains that follow references, call a getter after the first link or
// touch static members. It keeps intermediate values on the stack instead of boxing them.
void ReadLinks(const MemberReadPlan& plan, ScriptObject* target, void* out)
{
    // The next member's offsets count from `base`: an object, or a value less the header its
    // offsets include (in place in its owner, or in `result`). `inValue` says which.
    alignas(16) unsigned char result[kInlineValueBytes];
    // Kept apart from result because a getter may run on a value that lies in result while its own
    // output is written there.
    alignas(16) unsigned char receiver[kInlineValueBytes];
    char* base = reinterpret_cast<char*>(target);
    bool inValue = false;
    for (int32_t i = 0; i < plan.count; ++i)
    {
        const MemberReadPlan::Link& link = plan.links[i];
        const void* value;
        // The order of the tests matters: an instance field has an offset of 0 or more, and of the
        // remaining links one without a getter must be a static field, since a plan holds no
        // property that lacks a getter.
        if (link.fieldOffset >= 0)
        {
            if (base == nullptr)
                ScriptRuntime::RaiseNullReference();
            value = base + link.fieldOffset;
        }
        else if (link.getter == nullptr)
            value = link.staticAddress;
        else
        {
            ScriptObject* self = reinterpret_cast<ScriptObject*>(base);
            if (inValue)
            {
                // The getter runs on a copy, as on a boxed value, so it cannot change the owner.
                CopyValue(receiver, base + kScriptObjectHeaderSize, plan.links[i - 1].valueSize);
                self = ScriptRuntime::ValueInvocationTarget(receiver);
            }
            if (self == nullptr && !link.isStatic)
                ScriptRuntime::RaiseNullReference();
            // The last link's result goes straight out (a call that throws writes nothing).
            const bool last = i + 1 == plan.count;
            // Intermediate results must not go to out, which need only be large enough for the
            // last value.
            ScriptRuntime::InvokeIntoOrRaise(link.getter, self, nullptr, last ? out : result);
            if (last)
                return;
            value = result;
        }
        if (i + 1 == plan.count)
        {
            CopyValue(out, value, link.valueSize);
            return;
        }
        // A value stays where it is, and base steps back by a header so the next offset lands
        // correctly. A reference is followed instead, and if it is null the next link raises
        // unless it is static.
        inValue = link.valueType;
        if (inValue)
            base = static_cast<char*>(const_cast<void*>(value)) - kScriptObjectHeaderSize;
        else
            base = *static_cast<char* const*>(value);
    }
}

// Sizes without a reader of their own use the 0 version, which copies plan.size bytes at run time.
MemberReadPlan::Reader FoldedReadOfSize(int32_t size)
{
    switch (size)
    {
    case 1:
        return &FoldedRead<1>::Read;
    case 4:
        return &FoldedRead<4>::Read;
    case 8:
        return &FoldedRead<8>::Read;
    case 12:
        return &FoldedRead<12>::Read;
    case 16:
        return &FoldedRead<16>::Read;
    default:
        return &FoldedRead<0>::Read;
    }
}

// The shape of the plan's links (MemberReadPlan::Shape) and its reader.
void ChooseShape(MemberReadPlan& plan)
{
    // The general reader is set first, so each early return below leaves a plan that works.
    plan.shape = MemberReadPlan::Shape::Links;
    plan.read = &ReadLinks;
    const MemberReadPlan::Link& first = plan.links[0];
    // The folded reader starts from an instance and calls a first getter through its
    // resultInvoker. A chain that offers neither is left to ReadLinks.
    if (first.isStatic || (first.getter != nullptr && first.getter->resultInvoker == nullptr))
        return;
    // Offsets of fields in a value count its box's header, which a value in place (in its
    // owner, or the getter's result) lacks.
    int32_t offset = first.getter != nullptr ? 0 : first.fieldOffset;
    for (int32_t i = 1; i < plan.count; ++i)
    {
        const MemberReadPlan::Link& link = plan.links[i];
        // Folding stops at a static field or a later getter, and also where the previous link is a
        // reference, because its pointer has to be loaded at run time.
        if (link.fieldOffset < 0 || !plan.links[i - 1].valueType)
            return;
        // With a 16-byte header, a field at 32 whose value holds a field at 20 gives 32 + 20 - 16
        // = 36. Behind a getter the sum starts at 0, so the same inner field gives 4, its place in
        // the bare result.
        offset += link.fieldOffset - kScriptObjectHeaderSize;
    }
    plan.shape = first.getter != nullptr ? MemberReadPlan::Shape::GetterThenFields : MemberReadPlan::Shape::Fields;
    plan.offset = offset;
    plan.size = plan.links[plan.count - 1].valueSize;
    plan.read = FoldedReadOfSize(plan.size);
}
}

// Returns false for an empty path, for too many links or for a member the stack buffers cannot
// serve. The plan may then be partly filled and must not be used.
bool MakeMemberReadPlan(ScriptArrayOf<MemberInfo*>* path, MemberReadPlan& plan)
{
    plan = MemberReadPlan{};
    const int32_t count = KitArrayLength(path);
    if (count == 0 || count > MemberReadPlan::kMaxLinks)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        MemberInfo* member = (*path)[i];
        // A getter without its own invoker is looked up on its target, which a value's copy on
        // the stack cannot serve.
        if (member->valueSize > kInlineValueBytes || (member->IsProperty() && member->getter == nullptr) ||
            (member->IsProperty() && member->getter->invoker == nullptr && i > 0 && (*path)[i - 1]->valueType))
            return false;
        plan.links[i] = MemberReadPlan::Link{member->getter,    member->staticAddress, member->fieldOffset,
                                             member->valueSize, member->valueType,     IsStaticMember(member)};
    }
    plan.count = count;
    ChooseShape(plan);
    return true;
}

// The plan is built anew on each call. Code that reads one path repeatedly can keep a plan from
// MakeMemberReadPlan and pass that instead.
void ReadMemberValue(ScriptArrayOf<MemberInfo*>* path, ScriptObject* target, void* out)
{
    MemberReadPlan plan;
    if (MakeMemberReadPlan(path, plan))
        ReadMemberValue(plan, target, out);
    else
        ReadMemberValueBoxed(path, target, out);
}

// Sets the last member of the path. For "transform.position.x", with a reference transform and a
// value-type position, x is set in a boxed position, the box is stored back into transform, and
// the loop ends at transform.
void SetMemberValue(ScriptArrayOf<MemberInfo*>* path, ScriptObject* target, ScriptObject* value)
{
    const int32_t count = KitArrayLength(path);
    if (count == 0)
        return;
    // The owners along the path: owners[i] holds member i. Value-type owners are boxed copies.
    ScriptArrayOf<ScriptObject*>* owners = ScriptNewArray<ScriptObject*>(count);
    (*owners)[0] = target;
    // The last member itself is not read, so it may be a property with only a setter.
    for (int32_t i = 0; i + 1 < count; ++i)
        (*owners)[i + 1] = GetMemberValue((*path)[i], (*owners)[i]);
    SetMemberValue((*path)[count - 1], (*owners)[count - 1], value);
    // A copy changed: write each value-type level back into its owner, innermost first, so a
    // change made through two nested values reaches the object.
    for (int32_t i = count - 2; i >= 0; --i)
    {
        // A reference owner was changed in place, so it and the levels outside it already show the
        // new value.
        if (!ScriptRuntime::ClassIsValueType((*path)[i]->memberType))
            break;
        // Storing back goes through the same checks as any write, so a value-type property without
        // a setter raises ArgumentException here.
        SetMemberValue((*path)[i], (*owners)[i], (*owners)[i + 1]);
    }
}
}

namespace StateWorks::StateKit
{
// Lists the members for the script runtime. fieldOffset and staticAddress, which NewMember derives
// from field, are not among them.
SCRIPT_MEMBERS(MemberInfo)
{
    SCRIPT_FIELD(field);
    SCRIPT_FIELD(getter);
    SCRIPT_FIELD(setter);
    SCRIPT_FIELD(memberType);
    SCRIPT_FIELD(valueType);
    SCRIPT_FIELD(valueSize);
}
}
