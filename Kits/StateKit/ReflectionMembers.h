// Members named by text: public properties (declared get_X/set_X pairs) and public fields of a
// type and its bases, resolved along dotted paths and read and written on objects and boxed
// values, always type-checked. Property references of actions walk these chains.
#pragma once

#include <cstring>
#include <string>

#include "Kits/StateKit/KitAssembly.h"
#include "Kits/StateKit/KitLists.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
// One link of a member path: a property (its accessors) or a field, and the type it holds.
// Holds runtime metadata only, which lives for the process.
class MemberInfo : public ScriptObject
{
    SCRIPT_CLASS(MemberInfo, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "MemberInfo")
public:
    ScriptField* field;
    ScriptMethod* getter;
    ScriptMethod* setter;
    ScriptClass* memberType;
    // Of memberType, kept so that reads and writes ask the metadata nothing.
    bool valueType;
    int32_t valueSize;
    // Resolved when the member is made, so that path reads ask the metadata nothing: an
    // instance field's offset (counted from the object start, header included), else -1; a
    // static field's storage.
    int32_t fieldOffset;
    void* staticAddress;

    bool IsProperty() const { return field == nullptr; }
};
}

namespace StateWorks::StateKit::ReflectionUtils
{
// Which members a listing takes: at least one of Public and NonPublic and one of Instance and
// Static.
enum MemberSelection : uint32_t
{
    Public = 1,
    NonPublic = 2,
    Instance = 4,
    Static = 8
};

// A new list: the type's fields that match the selection (its own, then those of its bases; a
// base's private fields are not the type's), then its properties that match it, by the access
// of their accessors, each name once, most derived first.
KitList<MemberInfo*>* GetFieldsAndProperties(ScriptClass* type, uint32_t selection);
// The public property of that name on the type or a base, else the public instance field; none.
MemberInfo* FindMember(ScriptClass* type, const std::string& name);
// One member per "."-separated segment, or none when a segment names nothing (or no type).
ScriptArrayOf<MemberInfo*>* GetMemberInfo(ScriptClass* type, const std::string& path);
// The type at the end of the path, or none.
ScriptClass* GetPropertyType(ScriptClass* type, const std::string& path);
ScriptClass* GetMemberUnderlyingType(MemberInfo* member);
bool CanGetMemberValue(MemberInfo* member);
bool CanSetMemberValue(MemberInfo* member);

// Values cross boxed when they are of a value type; a target may be an object or a boxed value,
// and is not used for a static member.
ScriptObject* GetMemberValue(MemberInfo* member, ScriptObject* target);
// Raises System.InvalidCastException for a value the member cannot hold.
void SetMemberValue(MemberInfo* member, ScriptObject* target, ScriptObject* value);
ScriptObject* GetMemberValue(ScriptArrayOf<MemberInfo*>* path, ScriptObject* target);
// The same read into `out` (the value's own bytes, or the reference), with the same errors:
// fields are read in place and getters write their results into buffers on the stack, so
// nothing is boxed unless a value is larger than those buffers.
void ReadMemberValue(ScriptArrayOf<MemberInfo*>* path, ScriptObject* target, void* out);

// A member path made ready for reads that ask the metadata nothing: per link the field's offset
// or static storage, or the getter, and the size of what it holds. Plain data, kept by a reader
// next to the chain it was made from (FsmProperty); a chain it cannot take (longer, a getter
// missing, values larger than the read's stack buffers) leaves it empty.
struct MemberReadPlan
{
    static constexpr int32_t kMaxLinks = 4;
    // A getter's result and the copy of a value a getter runs on; larger values take the boxed
    // read.
    static constexpr int32_t kMaxValueBytes = 128;
    struct Link
    {
        const ScriptMethod* getter;
        void* staticAddress;
        int32_t fieldOffset;
        int32_t valueSize;
        bool valueType;
        bool isStatic;
    };
    // The common shapes fold into one copy of `size` bytes (the last link's) from `offset`:
    // instance fields, each but the last holding a value, from the target; an instance getter
    // with a result invoker, then fields nested in its value, from the getter's result. Every
    // other chain walks its links.
    enum class Shape : uint8_t
    {
        Links,
        Fields,
        GetterThenFields,
    };
    using Reader = void (*)(const MemberReadPlan& plan, ScriptObject* target, void* out);
    Link links[kMaxLinks];
    // None: the plan is empty.
    int32_t count = 0;
    Shape shape = Shape::Links;
    int32_t offset = 0;
    int32_t size = 0;
    // The read for the shape and size, chosen when the plan is made.
    Reader read = nullptr;
};
// False (and an empty plan) when the chain cannot be read through a plan.
bool MakeMemberReadPlan(ScriptArrayOf<MemberInfo*>* path, MemberReadPlan& plan);
// ReadMemberValue on the chain the plan was made from: the same value and errors. The plan must
// not be empty.
inline void ReadMemberValue(const MemberReadPlan& plan, ScriptObject* target, void* out)
{
    plan.read(plan, target, out);
}
// The same read with the folded shapes read right here, the getter called without a call of the
// reader between; for callers that read every frame.
[[gnu::always_inline]] inline void ReadMemberValueInline(const MemberReadPlan& plan, ScriptObject* target, void* out)
{
    alignas(16) unsigned char result[MemberReadPlan::kMaxValueBytes];
    const char* value = reinterpret_cast<const char*>(target);
    if (plan.shape == MemberReadPlan::Shape::GetterThenFields) [[likely]]
    {
        if (target == nullptr)
            ScriptRuntime::RaiseNullReference();
        // The shape was chosen for a getter with a result invoker; a call that throws writes
        // nothing.
        ScriptRuntime::CallResultInvokerOrRaise(plan.links[0].getter, target, nullptr, result);
        value = reinterpret_cast<const char*>(result);
    }
    else if (plan.shape == MemberReadPlan::Shape::Fields)
    {
        if (target == nullptr)
            ScriptRuntime::RaiseNullReference();
    }
    else
    {
        plan.read(plan, target, out);
        return;
    }
    value += plan.offset;
    // A number first, then the engine's small vectors, each a copy of its own size.
    const int32_t size = plan.size;
    if (size == 4) [[likely]]
        std::memcpy(out, value, 4);
    else if (size == 12)
        std::memcpy(out, value, 12);
    else if (size == 8)
        std::memcpy(out, value, 8);
    else if (size == 16)
        std::memcpy(out, value, 16);
    else if (size == 1)
        std::memcpy(out, value, 1);
    else
        std::memcpy(out, value, static_cast<size_t>(size));
}
// Every value-type level on the path is written back into its owner, innermost first.
void SetMemberValue(ScriptArrayOf<MemberInfo*>* path, ScriptObject* target, ScriptObject* value);
}
