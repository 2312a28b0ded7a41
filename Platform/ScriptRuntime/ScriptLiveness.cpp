// The reachability walk: from a root object or from the static fields of every class,
// follows the reference fields the metadata declares (array elements and embedded structs
// included) and reports each reachable object of the filter class once, in batches.
#include <gc/gc.h>

#include <unordered_set>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

// The state of one walk, from LivenessBegin to LivenessEnd. It may serve several roots in turn:
// visited is kept between them, so an object reachable from two roots is still reported once.
struct ScriptLivenessState
{
    // Null lets objects of every class through.
    ScriptClass* filter;
    int maxObjects;
    ScriptLivenessCallback callback;
    void* userData;
    // Objects are told apart by address alone, which works only while none is freed and its
    // address reused.
    std::unordered_set<const ScriptObject*> visited;
    // Objects already reported or filtered out, whose own fields are still to be followed.
    std::vector<ScriptObject*> pending;
    std::vector<ScriptObject*> batch;
};

namespace
{
bool IsValueClass(const ScriptClass* klass)
{
    return klass->category == ScriptClassCategory::ValueType || klass->category == ScriptClassCategory::Enum;
}

// The kinds whose storage holds an object pointer. Generic instances belong here because a generic
// script class must derive from ScriptObject.
bool IsReferenceKind(ScriptTypeKind kind)
{
    return kind == kScriptTypeString || kind == kScriptTypeClass || kind == kScriptTypeObject ||
           kind == kScriptTypeArray || kind == kScriptTypeGenericInstance;
}

// The callback receives a pointer into the batch's own storage, which is refilled afterwards, so
// it must copy out what it wants to keep. An empty batch makes no call.
void Flush(ScriptLivenessState& state)
{
    if (!state.batch.empty())
        state.callback(state.batch.data(), static_cast<int>(state.batch.size()), state.userData);
    state.batch.clear();
}

// Marks the object as seen before its fields are followed, which is what ends the walk on cycles.
// An object that fails the filter is still queued, since it may lead to others that pass.
void Reach(ScriptLivenessState& state, ScriptObject* object)
{
    if (object == nullptr || !state.visited.insert(object).second)
        return;
    if (state.filter == nullptr || ScriptRuntime::ClassIsSubclassOf(object->GetScriptClass(), state.filter, true))
    {
        state.batch.push_back(object);
        // With maxObjects 2 and five matches the callback gets 2, 2 and then 1, the last from the
        // Flush that closes the walk.
        if (static_cast<int>(state.batch.size()) >= state.maxObjects)
            Flush(state);
    }
    state.pending.push_back(object);
}

// The reference fields of a value of `klass` at `address` (an object when boxed is true;
// offsets count the header, so unboxed values subtract it).
void ReachFields(ScriptLivenessState& state, const ScriptClass* klass, char* address, bool boxed)
{
    // If the header were 16 bytes, a field with offset 24 would lie 24 bytes into a boxed object
    // but 8 bytes into the bare value.
    std::ptrdiff_t adjust = boxed ? 0 : -static_cast<std::ptrdiff_t>(kScriptObjectHeaderSize);
    for (; klass != nullptr; klass = klass->parent)
        for (const ScriptField* field : klass->fields)
        {
            // Statics have no place inside the object and are handled by ReachStaticField; a
            // negative offset gives no address to read.
            if ((field->flags & kScriptFieldStatic) != 0 || field->offset < 0)
                continue;
            char* fieldAddress = address + field->offset + adjust;
            const ScriptType* type = field->type;
            if (IsReferenceKind(type->kind))
                Reach(state, *reinterpret_cast<ScriptObject**>(fieldAddress));
            else if (type->kind == kScriptTypeValueType && type->klass->category == ScriptClassCategory::ValueType &&
                     type->klass->hasReferences)
                ReachFields(state, type->klass, fieldAddress, false);
        }
}

// staticAddress is the field's storage itself, so a struct kept there has no object header and is
// walked as unboxed.
void ReachStaticField(ScriptLivenessState& state, const ScriptField* field)
{
    if ((field->flags & kScriptFieldStatic) == 0 || field->staticAddress == nullptr)
        return;
    const ScriptType* type = field->type;
    if (IsReferenceKind(type->kind))
        Reach(state, *static_cast<ScriptObject**>(field->staticAddress));
    else if (type->kind == kScriptTypeValueType && type->klass->category == ScriptClassCategory::ValueType &&
             type->klass->hasReferences)
        ReachFields(state, type->klass, static_cast<char*>(field->staticAddress), false);
}

// Uses an explicit stack instead of recursion, so a long linked list costs heap memory and not
// call depth. Only structs nested in structs recurse, in ReachFields.
void Drain(ScriptLivenessState& state)
{
    while (!state.pending.empty())
    {
        ScriptObject* object = state.pending.back();
        // Popped before anything is followed, because Reach pushes onto the same vector.
        state.pending.pop_back();
        const ScriptClass* klass = object->GetScriptClass();
        if (klass->category == ScriptClassCategory::Array)
        {
            auto* array = static_cast<ScriptArray*>(object);
            const ScriptClass* element = klass->elementClass;
            char* data = static_cast<char*>(array->GetData());
            int32_t length = array->GetLength();
            // Reference arrays hold one pointer per element. Struct arrays are stepped by the
            // array class's elementSize and only when the struct contains references; numbers and
            // enums are skipped whole.
            if (!IsValueClass(element))
            {
                auto** elements = reinterpret_cast<ScriptObject**>(data);
                for (int32_t i = 0; i < length; ++i)
                    Reach(state, elements[i]);
            }
            else if (element->category == ScriptClassCategory::ValueType && element->hasReferences)
                for (int32_t i = 0; i < length; ++i)
                    ReachFields(state, element, data + static_cast<std::ptrdiff_t>(i) * klass->elementSize, false);
        }
        else if (!IsValueClass(klass) || klass->hasReferences)
            ReachFields(state, klass, reinterpret_cast<char*>(object), true);
    }
}
}

namespace ScriptRuntime
{
// Every non-null state must be passed to LivenessEnd, or the collector stays disabled. A null
// callback returns null before the collector is touched, and the other liveness functions ignore a
// null state.
ScriptLivenessState* LivenessBegin(ScriptClass* filterClass, int maxObjects, ScriptLivenessCallback callback,
                                   void* userData)
{
    if (callback == nullptr)
        return nullptr;
    // Comes before the walk, which reads fields, offsets and hasReferences straight from the class
    // records.
    ScriptMetadata::CompleteClasses();
    // The walk holds object pointers where the collector does not look; no collection
    // may run until it ends.
    GC_disable();
    auto* state = new ScriptLivenessState;
    state->filter = filterClass;
    // Zero or a negative limit becomes 1, so each match is delivered in a call of its own.
    state->maxObjects = maxObjects > 0 ? maxObjects : 1;
    state->callback = callback;
    state->userData = userData;
    state->batch.reserve(static_cast<std::size_t>(state->maxObjects));
    return state;
}

// A null root adds nothing. The closing Flush delivers a partly filled batch, so all matches have
// been reported on return.
void LivenessFromRoot(ScriptObject* root, ScriptLivenessState* state)
{
    if (state == nullptr)
        return;
    Reach(*state, root);
    Drain(*state);
    Flush(*state);
}

void LivenessFromStatics(ScriptLivenessState* state)
{
    if (state == nullptr)
        return;
    // Parents need no separate visit here, as each class in the list brings its own static fields.
    for (const ScriptClass* klass : ScriptMetadata::GetAllClasses())
        for (const ScriptField* field : klass->fields)
            ReachStaticField(*state, field);
    Drain(*state);
    Flush(*state);
}

// Ends the walk and frees the state, which must not be used again. The collector is enabled last,
// once the stored object pointers are gone.
void LivenessEnd(ScriptLivenessState* state)
{
    if (state == nullptr)
        return;
    Flush(*state);
    delete state;
    GC_enable();
}
}
