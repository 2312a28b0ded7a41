// Records of generic instances made at run time over a reference type.
#include "Platform/ScriptRuntime/ScriptSharedGenericInstances.h"

#include <map>
#include <mutex>
#include <utility>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace
{
struct SharedInstanceTable
{
    // Recursive because MakeSharedInstance runs under this lock and can come back into
    // ClassInstantiateOverReference through RetypedClass, on the same thread.
    std::recursive_mutex mutex;
    // Keyed by source instance first and new argument second, so the same argument applied to two
    // source instances gives two records.
    std::map<std::pair<const ScriptClass*, const ScriptClass*>, ScriptClass*> instances;
};

SharedInstanceTable& SharedInstances()
{
    // Allocated once and never deleted, so the table and the records it points to outlive static
    // destruction at exit.
    static SharedInstanceTable* table = new SharedInstanceTable;
    return *table;
}

// Null, value types and open generic parameters are refused. Sharing code rests on the argument
// being stored as one reference, which none of these guarantees.
bool IsReferenceArgument(const ScriptClass* klass)
{
    return klass != nullptr && !ScriptRuntime::ClassIsValueType(klass) &&
           !ScriptRuntime::ClassIsGenericParameter(klass);
}

// Gives the argument of an instance that has exactly one, when that is a reference type, and null
// otherwise. A class with no generic definition or with two arguments therefore never matches in
// RetypedClass.
ScriptClass* SingleReferenceArgument(const ScriptClass* instance)
{
    if (ScriptRuntime::ClassGetGenericDefinition(instance) == nullptr ||
        ScriptRuntime::ClassGetGenericArgumentCount(instance) != 1)
        return nullptr;
    ScriptClass* argument = ScriptRuntime::ClassGetGenericArgument(instance, 0);
    return IsReferenceArgument(argument) ? argument : nullptr;
}

// Replaces `from` by `to` inside a class. With from A and to B: A gives B, A[] gives B[], A[][]
// gives B[][] by recursion, and List<A> gives List<B>. List<List<A>> comes back unchanged, because
// its direct argument is List<A> and not A.
ScriptClass* RetypedClass(ScriptClass* klass, ScriptClass* from, ScriptClass* to)
{
    if (klass == nullptr)
        return nullptr;
    if (klass == from)
        return to;
    if (klass->category == ScriptClassCategory::Array)
    {
        // An unchanged element returns the original array class, so callers can detect a
        // replacement by comparing pointers.
        ScriptClass* element = RetypedClass(klass->elementClass, from, to);
        return element != klass->elementClass ? ScriptMetadata::GetArrayClass(element) : klass;
    }
    if (SingleReferenceArgument(klass) == from)
        return ScriptRuntime::ClassInstantiateOverReference(klass, to);
    return klass;
}

// Returns the same pointer when nothing was replaced. Otherwise it points at a type record
// embedded in the new class, so that class must live as long as the record that uses it.
ScriptType* RetypedType(ScriptType* type, ScriptClass* from, ScriptClass* to)
{
    if (type == nullptr || type->klass == nullptr)
        return type;
    ScriptClass* klass = RetypedClass(type->klass, from, to);
    if (klass == type->klass)
        return type;
    // By-reference is a separate record of the class, so a parameter A& becomes B& and not B.
    return type->byReference ? &klass->byReferenceType : &klass->type;
}

// Builds the record by copying what depends on layout or compiled code and retyping what names the
// argument. It runs with the table lock held.
ScriptClass* MakeSharedInstance(ScriptClass* instance, ScriptClass* from, ScriptClass* argument)
{
    ScriptClass* klass = new ScriptClass;
    klass->name = instance->name;
    klass->nameSpace = instance->nameSpace;
    klass->category = instance->category;
    klass->flags = instance->flags;
    // Sizes and alignment carry over unchanged because swapping one reference type for another
    // moves no field; the offsets below are kept for the same reason.
    klass->instanceSize = instance->instanceSize;
    klass->valueSize = instance->valueSize;
    klass->valueAlignment = instance->valueAlignment;
    klass->hasReferences = instance->hasReferences;
    klass->createZeroed = instance->createZeroed;
    klass->runConstructor = instance->runConstructor;
    klass->genericDefinition = instance->genericDefinition;
    klass->genericArgument = argument;
    klass->genericArguments = {argument};
    klass->interfaces = instance->interfaces;
    klass->attributes = instance->attributes;
    klass->parent = RetypedClass(instance->parent, from, argument);
    for (const ScriptField* field : instance->fields)
    {
        ScriptField* copy = ScriptRuntimeDetail::AddField(klass, field->name, RetypedType(field->type, from, argument),
                                                          field->offset, field->staticAddress, field->flags);
        copy->attributes = field->attributes;
    }
    for (const ScriptMethod* method : instance->methods)
    {
        // A new list is built for each method, since the source instance goes on using its own
        // parameter list.
        std::vector<ScriptType*> parameters;
        for (ScriptType* parameter : method->parameters)
            parameters.push_back(RetypedType(parameter, from, argument));
        // The invoker is the source method's own, so a call through the new record runs the same
        // compiled code.
        ScriptMethod* copy = ScriptRuntimeDetail::AddMethod(klass, method->name,
                                                            RetypedType(method->returnType, from, argument),
                                                            std::move(parameters), method->flags, method->invoker);
        copy->resultInvoker = method->resultInvoker;
        copy->attributes = method->attributes;
    }
    ScriptMetadata::SetupTypeRecords(klass, kScriptTypeGenericInstance);
    // Found through the instance it shares code with, never by name.
    ScriptMetadata::RegisterClass(klass, nullptr);
    klass->image = instance->image;
    return klass;
}
}

namespace ScriptRuntime
{
// Checks its input first, then looks up or makes the record under the lock. A null result means
// that the pair can't share code.
ScriptClass* ClassInstantiateOverReference(ScriptClass* instance, ScriptClass* argument)
{
    if (instance == nullptr)
        return nullptr;
    ScriptMetadata::CompleteClasses();
    ScriptClass* from = SingleReferenceArgument(instance);
    if (from == nullptr || !IsReferenceArgument(argument))
        return nullptr;
    // The instance already has this argument, so no record is made and the table isn't touched.
    if (from == argument)
        return instance;
    SharedInstanceTable& table = SharedInstances();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    // A reference into a std::map stays valid while nested calls insert other pairs, so `made` can
    // still be assigned after the recursion returns.
    ScriptClass*& made = table.instances[{instance, argument}];
    if (made == nullptr)
        made = MakeSharedInstance(instance, from, argument);
    return made;
}
}
