// Start-up, domain and assemblies, internal calls, and the metadata queries on classes,
// methods, fields and types; object creation and invocation.
#include "Platform/ScriptRuntime/ScriptRuntime.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <exception>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"

// Holds the runtime's process-wide state and its table of internal calls, and answers metadata
// queries on classes, methods, fields and types. Start prepares the locale, the collector, the
// calling thread and the class metadata, and publishes the domain last. Queries that depend on
// completed metadata call CompleteClasses themselves before reading it. Invoke sends ordinary
// calls straight to the inline path and leaves null targets and methods without an invoker to a
// slower one, which finds the implementation on the target's class or reports a script exception.
// Exceptions go to the caller's out pointer, or for invocations to the log when there is none.
struct ScriptDomain
{
    std::string name;
};

namespace
{
struct RuntimeState
{
    std::mutex mutex;
    // Atomic so that IsStarted and GetDomain can read it without the mutex while Start may be
    // running.
    std::atomic<ScriptDomain*> domain{nullptr};
    std::vector<std::string> arguments;
    std::string dataDirectory;
    std::unordered_map<int, int> options;
};

RuntimeState& State()
{
    // Never deleted, so calls made during static destruction still find it.
    static RuntimeState* state = new RuntimeState;
    return *state;
}

// Both pointers are stored and handed back untouched; nothing here calls or reads through them.
struct InternalCallBinding
{
    const void* function;
    const void* declaration;
};

struct InternalCallTable
{
    // Lookups share the lock and can run side by side; only AddInternalCall takes it exclusively.
    std::shared_mutex mutex;
    std::unordered_map<std::string, InternalCallBinding> calls;
};

// The binding a lookup name resolves to: the exact name, else the name cut at "(".
const InternalCallBinding* FindInternalCallBinding(const InternalCallTable& table, const char* name)
{
    // For "A::B(int)" an entry with that full name wins, and otherwise "A::B" is tried. The result
    // points into the table, so callers read it while still holding the lock.
    auto found = table.calls.find(name);
    if (found != table.calls.end())
        return &found->second;
    const char* parenthesis = std::strchr(name, '(');
    if (parenthesis == nullptr)
        return nullptr;
    found = table.calls.find(std::string(name, parenthesis));
    return found != table.calls.end() ? &found->second : nullptr;
}

InternalCallTable& InternalCalls()
{
    static InternalCallTable* table = new InternalCallTable;
    return *table;
}

bool IsValueCategory(const ScriptClass* klass)
{
    return klass->category == ScriptClassCategory::ValueType || klass->category == ScriptClassCategory::Enum;
}

bool ImplementsInterface(const ScriptClass* klass, const ScriptClass* interfaceClass)
{
    // Recurses because an interface can list further interfaces. Base classes are not visited
    // here; ClassIsSubclassOf climbs those.
    for (const ScriptClass* implemented : klass->interfaces)
        if (implemented == interfaceClass || ImplementsInterface(implemented, interfaceClass))
            return true;
    return false;
}

bool HasAttribute(const std::vector<ScriptClass*>& attributes, const ScriptClass* attributeClass)
{
    if (attributeClass == nullptr)
        return false;
    // An attribute derived from attributeClass counts as well. Interfaces do not, since the last
    // argument is false.
    for (const ScriptClass* attribute : attributes)
        if (ScriptRuntime::ClassIsSubclassOf(attribute, attributeClass, false))
            return true;
    return false;
}

// Kept out of line so that the rare cases add no code to Invoke, its caller. It relies on Invoke
// having cleared the exception pointer, because a null method returns without writing it.
__attribute__((noinline)) ScriptObject* InvokeUnusual(const ScriptMethod* method, ScriptObject* target, void** args,
                                                      ScriptObject** exception)
{
    if (method == nullptr)
        return nullptr;
    // Tested before the virtual lookup, which returns the method unchanged for a null object and
    // would hide the null target.
    if (target == nullptr && (method->flags & kScriptMethodStatic) == 0)
    {
        ScriptRuntimeDetail::ReportInvokeException(
            method,
            ScriptRuntimeInternal::MakeCoreException("System", "NullReferenceException",
                                                     "Object reference not set to an instance of an object"),
            exception);
        return nullptr;
    }
    // An interface or abstract method runs the target's implementation.
    const ScriptMethod* callee = ScriptRuntime::ObjectGetVirtualMethod(target, const_cast<ScriptMethod*>(method));
    // Without this test Invoke would send a callee that has no invoker straight back here, and the
    // two would recurse without end.
    if (callee->invoker == nullptr)
    {
        ScriptRuntimeDetail::ReportInvokeException(
            method, ScriptRuntimeInternal::MakeCoreException("System", "MissingMethodException", method->name),
            exception);
        return nullptr;
    }
    return ScriptRuntime::Invoke(callee, target, args, exception);
}

void AppendTypeName(const ScriptClass* klass, std::string& out)
{
    // An array is named after its element, so an array of arrays of System.Int32 becomes
    // "System.Int32[][]".
    if (klass->category == ScriptClassCategory::Array)
    {
        AppendTypeName(klass->elementClass, out);
        out += "[]";
        return;
    }
    if (klass->nameSpace != nullptr && klass->nameSpace[0] != '\0')
    {
        out += klass->nameSpace;
        out += '.';
    }
    out += klass->name;
    // The list takes precedence over the single genericArgument. Arguments are joined by a comma
    // without a space, as in "N.Map<N.A,N.B>", and each can itself be generic or an array.
    if (!klass->genericArguments.empty())
    {
        out += '<';
        for (std::size_t i = 0; i < klass->genericArguments.size(); ++i)
        {
            if (i != 0)
                out += ',';
            AppendTypeName(klass->genericArguments[i], out);
        }
        out += '>';
    }
    else if (klass->genericArgument != nullptr)
    {
        out += '<';
        AppendTypeName(klass->genericArgument, out);
        out += '>';
    }
}
}

void ScriptRuntimeDetail::ReportInvokeException(const ScriptMethod* method, ScriptObject* thrown,
                                                ScriptObject** exception)
{
    // A caller that passes a pointer takes over the exception and nothing is logged; a null
    // pointer means only the log shows it.
    if (exception != nullptr)
        *exception = thrown;
    else
        ScriptRuntime::LogRuntimeError("Unhandled script exception in %s.%s::%s", method->klass->nameSpace,
                                       method->klass->name, method->name);
}

void ScriptRuntimeDetail::ReportInvokeNativeException(const ScriptMethod* method, const std::exception& error,
                                                      ScriptObject** exception)
{
    // The native exception's text becomes the message of a System.Exception, so script callers see
    // one kind of failure.
    ReportInvokeException(method, ScriptRuntimeInternal::MakeCoreException("System", "Exception", error.what()),
                          exception);
}

void ScriptRuntimeDetail::InvokeIntoThroughBox(const ScriptMethod* method, ScriptObject* target, void** args,
                                               void* result, ScriptObject** exception)
{
    // A local receives the exception even when the caller passed no pointer, because a null return
    // value alone does not tell a failed call from one that returned null.
    ScriptObject* thrown = nullptr;
    ScriptObject* boxed = ScriptRuntime::Invoke(method, target, args, &thrown);
    if (exception != nullptr)
        *exception = thrown;
    else if (thrown != nullptr)
        ReportInvokeException(method, thrown, nullptr);
    // After an exception, or when there is nothing to return, result is left untouched, so the
    // caller must not read it as a return value.
    if (thrown != nullptr || method == nullptr || method->returnType == nullptr ||
        method->returnType->kind == kScriptTypeVoid || method->returnType->klass == nullptr)
        return;
    const ScriptClass* returnClass = method->returnType->klass;
    // result must have room for valueSize bytes for a value type, or for one pointer otherwise. A
    // value type that comes back as null is written as zeros.
    if (ScriptRuntime::ClassIsValueType(returnClass))
    {
        if (boxed != nullptr)
            std::memcpy(result, ScriptRuntime::ObjectUnbox(boxed), static_cast<std::size_t>(returnClass->valueSize));
        else
            std::memset(result, 0, static_cast<std::size_t>(returnClass->valueSize));
    }
    else
        *static_cast<ScriptObject**>(result) = boxed;
}

void ScriptRuntimeDetail::InvokeIntoThroughBoxOrRaise(const ScriptMethod* method, ScriptObject* target, void** args,
                                                      void* result)
{
    // Passing a local keeps InvokeIntoThroughBox from logging the exception, which is raised again
    // here instead.
    ScriptObject* thrown = nullptr;
    InvokeIntoThroughBox(method, target, args, result, &thrown);
    if (thrown != nullptr)
        ScriptRuntime::Raise(thrown);
}

void ScriptRuntimeDetail::RaiseInvokeNativeException(const std::exception& error)
{
    ScriptRuntime::Raise(ScriptRuntimeInternal::MakeCoreException("System", "Exception", error.what()));
}

namespace ScriptRuntime
{
ScriptDomain* Start(const char* rootDomainName)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // A later call returns the first domain and ignores its own name. The mutex is held
    // throughout, so a second thread calling Start waits until the first has finished.
    if (ScriptDomain* domain = state.domain.load())
        return domain;
    // The user's locale for text conversion, but never for numbers: the engine's text
    // formats write and parse decimal points.
    std::setlocale(LC_ALL, "");
    // Must follow the LC_ALL call, which sets the numeric category too.
    std::setlocale(LC_NUMERIC, "C");
    ScriptRuntimeInternal::EnsureCollectorStarted();
    // The starting thread is the runtime's first thread.
    ThreadAttach();
    ScriptMetadata::CompleteClasses();
    ScriptDomain* domain = new ScriptDomain;
    domain->name = rootDomainName != nullptr ? rootDomainName : "";
    // Stored last, so IsStarted turns true only after the classes are complete and the domain has
    // its name.
    state.domain.store(domain);
    return domain;
}

bool IsStarted()
{
    return State().domain.load() != nullptr;
}

void SetCommandLine(int argumentCount, const char* const* arguments)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Replaces the earlier arguments instead of adding to them. A null entry is stored as an empty
    // string, so the indexes still line up with the caller's array.
    state.arguments.clear();
    for (int i = 0; i < argumentCount; ++i)
        state.arguments.emplace_back(arguments[i] != nullptr ? arguments[i] : "");
}

int GetArgumentCount()
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return static_cast<int>(state.arguments.size());
}

const char* GetArgument(int index)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (index < 0 || index >= static_cast<int>(state.arguments.size()))
        return nullptr;
    // Points into the stored string, so the next SetCommandLine invalidates it.
    return state.arguments[index].c_str();
}

void SetDataDirectory(const char* path)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.dataDirectory = path != nullptr ? path : "";
}

const char* GetDataDirectory()
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Empty but not null until a directory is set. The pointer lasts only until the next
    // SetDataDirectory.
    return state.dataDirectory.c_str();
}

void SetOption(int option, int value)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.options[option] = value;
}

int GetOption(int option)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto found = state.options.find(option);
    // An option that was never set reads as 0, the same as one set to 0.
    return found != state.options.end() ? found->second : 0;
}

void AddInternalCall(const char* name, const void* function, const void* declaration)
{
    if (name == nullptr)
        return;
    InternalCallTable& table = InternalCalls();
    std::unique_lock<std::shared_mutex> lock(table.mutex);
    // Registering a name again replaces both of its pointers.
    table.calls[name] = InternalCallBinding{function, declaration};
}

const void* ResolveInternalCall(const char* name)
{
    if (name == nullptr)
        return nullptr;
    InternalCallTable& table = InternalCalls();
    std::shared_lock<std::shared_mutex> lock(table.mutex);
    const InternalCallBinding* binding = FindInternalCallBinding(table, name);
    // Null means either that no entry was found or that the entry was registered with a null
    // function.
    return binding != nullptr ? binding->function : nullptr;
}

const void* ResolveInternalCallDeclaration(const char* name)
{
    if (name == nullptr)
        return nullptr;
    InternalCallTable& table = InternalCalls();
    std::shared_lock<std::shared_mutex> lock(table.mutex);
    const InternalCallBinding* binding = FindInternalCallBinding(table, name);
    return binding != nullptr ? binding->declaration : nullptr;
}

// Unlike ResolveInternalCall, this does not cut the name at the parenthesis: "A::B(int)" is not
// found when only "A::B" is registered.
const void* FindInternalCallExact(const char* name)
{
    if (name == nullptr)
        return nullptr;
    InternalCallTable& table = InternalCalls();
    std::shared_lock<std::shared_mutex> lock(table.mutex);
    auto found = table.calls.find(name);
    return found != table.calls.end() ? found->second.function : nullptr;
}

int GetInternalCallCount()
{
    InternalCallTable& table = InternalCalls();
    std::shared_lock<std::shared_mutex> lock(table.mutex);
    return static_cast<int>(table.calls.size());
}

ScriptDomain* GetDomain()
{
    return State().domain.load();
}

const char* GetDomainName(const ScriptDomain* domain)
{
    return domain != nullptr ? domain->name.c_str() : nullptr;
}

// The domain is ignored. The classes are completed before the image is looked at, and an image
// without classes counts as not found.
ScriptAssembly* OpenAssembly(ScriptDomain*, const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    ScriptMetadata::CompleteClasses();
    ScriptImage* image = ScriptMetadata::FindImage(name);
    return image != nullptr && !image->classes.empty() ? image : nullptr;
}

ScriptImage* GetAssemblyImage(ScriptAssembly* assembly)
{
    // An assembly and its image are the same object here.
    return assembly;
}

ScriptImage* GetCoreLibraryImage()
{
    ScriptClassOf<ScriptObject>();
    return ScriptMetadata::GetOrCreateImage(kCoreLibraryName);
}

const char* GetImageName(const ScriptImage* image)
{
    return image != nullptr ? image->name.c_str() : nullptr;
}

ScriptClass* ClassFromName(const ScriptImage* image, const char* nameSpace, const char* name)
{
    return ScriptMetadata::FindClass(image, nameSpace, name);
}

const char* ClassGetName(const ScriptClass* klass)
{
    return klass->name;
}

const char* ClassGetNamespace(const ScriptClass* klass)
{
    return klass->nameSpace;
}

// Gives "System.String", or just the name when there is no namespace. Unlike TypeGetName it adds
// no generic arguments and no element name for arrays.
std::string ClassGetFullName(const ScriptClass* klass)
{
    std::string name = klass->nameSpace != nullptr ? klass->nameSpace : "";
    if (!name.empty())
        name += '.';
    return name + klass->name;
}

const char* ClassGetImageName(const ScriptClass* klass)
{
    // A class without an image gives an empty string, never null, so the result can go straight
    // into a std::string.
    return klass->image != nullptr ? klass->image->name.c_str() : "";
}

ScriptImage* ClassGetImage(const ScriptClass* klass)
{
    return klass->image;
}

ScriptClass* ClassGetParent(const ScriptClass* klass)
{
    return klass->parent;
}

ScriptType* ClassGetType(ScriptClass* klass)
{
    return &klass->type;
}

ScriptClass* ClassGetElementClass(const ScriptClass* klass)
{
    return klass->elementClass;
}

ScriptType* ClassGetEnumBaseType(const ScriptClass* klass)
{
    // An enum keeps its underlying integer class in elementClass.
    return klass->category == ScriptClassCategory::Enum ? &klass->elementClass->type : nullptr;
}

std::vector<ScriptEnumMember> ClassGetEnumMembers(const ScriptClass* klass)
{
    std::vector<ScriptEnumMember> members;
    if (klass == nullptr || klass->category != ScriptClassCategory::Enum)
        return members;
    const ScriptTypeKind underlying = klass->elementClass->type.kind;
    for (const ScriptField* field : klass->fields)
    {
        // A field is a member only when it has both flags, so an instance field or an ordinary
        // static is skipped.
        constexpr uint16_t kMemberFlags = kScriptFieldStatic | kScriptFieldLiteral;
        if ((field->flags & kMemberFlags) != kMemberFlags || field->staticAddress == nullptr)
            continue;
        int64_t value = 0;
        // Reading at the underlying width and sign keeps the value right: the byte 0xFF gives -1
        // for Int8 and 255 for UInt8.
        switch (underlying)
        {
        case kScriptTypeInt8: value = *static_cast<const int8_t*>(field->staticAddress); break;
        case kScriptTypeUInt8: value = *static_cast<const uint8_t*>(field->staticAddress); break;
        case kScriptTypeInt16: value = *static_cast<const int16_t*>(field->staticAddress); break;
        case kScriptTypeUInt16: value = *static_cast<const uint16_t*>(field->staticAddress); break;
        case kScriptTypeInt32: value = *static_cast<const int32_t*>(field->staticAddress); break;
        case kScriptTypeUInt32: value = *static_cast<const uint32_t*>(field->staticAddress); break;
        // Takes the 64-bit kinds among others. The copy is capped at 8 bytes so it cannot overrun
        // value, and a UInt64 above the Int64 maximum comes out negative.
        default:
            std::memcpy(&value, field->staticAddress,
                        std::min(sizeof(value), static_cast<std::size_t>(klass->valueSize)));
            break;
        }
        members.push_back(ScriptEnumMember{field->name, value});
    }
    return members;
}

uint32_t ClassGetFlags(const ScriptClass* klass)
{
    ScriptMetadata::CompleteClasses();
    return klass->flags;
}

int32_t ClassGetInstanceSize(const ScriptClass* klass)
{
    return klass->instanceSize;
}

int32_t ClassGetArrayElementSize(const ScriptClass* klass)
{
    return klass->elementSize;
}

int32_t ClassGetValueSize(const ScriptClass* klass, int32_t* alignment)
{
    // For a reference type this is the size of the slot holding the reference, not of the object;
    // ClassGetInstanceSize gives the latter.
    bool value = IsValueCategory(klass);
    if (alignment != nullptr)
        *alignment = value ? klass->valueAlignment : static_cast<int32_t>(alignof(void*));
    return value ? klass->valueSize : static_cast<int32_t>(sizeof(void*));
}

bool ClassIsValueType(const ScriptClass* klass)
{
    return IsValueCategory(klass);
}

bool ClassIsEnum(const ScriptClass* klass)
{
    return klass->category == ScriptClassCategory::Enum;
}

bool ClassIsInterface(const ScriptClass* klass)
{
    // A generic parameter also answers true, so test ClassIsGenericParameter first where the two
    // must be told apart.
    return klass->category == ScriptClassCategory::Interface ||
           klass->category == ScriptClassCategory::GenericParameter;
}

bool ClassIsGenericParameter(const ScriptClass* klass)
{
    return klass->category == ScriptClassCategory::GenericParameter;
}

bool ClassIsAbstract(const ScriptClass* klass)
{
    // Goes through ClassGetFlags so that the classes are completed before the flag is read.
    return (ClassGetFlags(klass) & kScriptClassAbstract) != 0;
}

bool ClassIsGenericDefinition(const ScriptClass* klass)
{
    ScriptMetadata::CompleteClasses();
    return klass->isGenericDefinition;
}

// A class counts as a subclass of itself, and null on either side gives false. With
// checkInterfaces, an interface implemented by a base class is found as well, since each level of
// the chain is tested.
bool ClassIsSubclassOf(const ScriptClass* klass, const ScriptClass* parent, bool checkInterfaces)
{
    if (klass == nullptr || parent == nullptr)
        return false;
    ScriptMetadata::CompleteClasses();
    for (const ScriptClass* current = klass; current != nullptr; current = current->parent)
    {
        if (current == parent)
            return true;
        if (checkInterfaces && ImplementsInterface(current, parent))
            return true;
    }
    return false;
}

bool ClassHasAttribute(const ScriptClass* klass, const ScriptClass* attributeClass)
{
    ScriptMetadata::CompleteClasses();
    return HasAttribute(klass->attributes, attributeClass);
}

int ClassGetMethodCount(const ScriptClass* klass)
{
    ScriptMetadata::CompleteClasses();
    return static_cast<int>(klass->methods.size());
}

// The index covers the methods declared on this class only, from 0 to ClassGetMethodCount minus 1.
// Reaching inherited ones means climbing through ClassGetParent.
ScriptMethod* ClassGetMethod(const ScriptClass* klass, int index)
{
    ScriptMetadata::CompleteClasses();
    if (index < 0 || index >= static_cast<int>(klass->methods.size()))
        return nullptr;
    return klass->methods[index];
}

int ClassGetFieldCount(const ScriptClass* klass)
{
    ScriptMetadata::CompleteClasses();
    return static_cast<int>(klass->fields.size());
}

ScriptField* ClassGetField(const ScriptClass* klass, int index)
{
    ScriptMetadata::CompleteClasses();
    if (index < 0 || index >= static_cast<int>(klass->fields.size()))
        return nullptr;
    return klass->fields[index];
}

ScriptField* ClassGetFieldFromName(const ScriptClass* klass, const char* name)
{
    ScriptMetadata::CompleteClasses();
    // Starts at the class itself, so a field hides one of the same name on a base.
    for (const ScriptClass* current = klass; current != nullptr; current = current->parent)
        for (ScriptField* field : current->fields)
            if (std::strcmp(field->name, name) == 0)
                return field;
    return nullptr;
}

ScriptClass* ArrayClassOf(ScriptClass* elementClass, int rank)
{
    // Only one-dimensional arrays exist; any other rank gives null.
    if (rank != 1)
        return nullptr;
    return ScriptMetadata::GetArrayClass(elementClass);
}

const char* MethodGetName(const ScriptMethod* method)
{
    return method->name;
}

int MethodGetParamCount(const ScriptMethod* method)
{
    return static_cast<int>(method->parameters.size());
}

ScriptType* MethodGetParamType(const ScriptMethod* method, int index)
{
    if (index < 0 || index >= static_cast<int>(method->parameters.size()))
        return nullptr;
    return method->parameters[index];
}

ScriptType* MethodGetReturnType(const ScriptMethod* method)
{
    return method->returnType;
}

ScriptClass* MethodGetClass(const ScriptMethod* method)
{
    return method->klass;
}

uint32_t MethodGetFlags(const ScriptMethod* method)
{
    return method->flags;
}

bool MethodIsGenericDefinition(const ScriptMethod* method)
{
    return method->isGenericDefinition;
}

bool MethodHasAttribute(const ScriptMethod* method, const ScriptClass* attributeClass)
{
    return HasAttribute(method->attributes, attributeClass);
}

// Finds the most derived implementation by climbing from the object's own class. Candidates match
// on name and parameter count, not on parameter types, and those without an invoker are passed
// over. When none fits, method itself comes back, so the caller still has to check its invoker.
ScriptMethod* ObjectGetVirtualMethod(const ScriptObject* object, ScriptMethod* method)
{
    if (object == nullptr || method == nullptr || (method->flags & kScriptMethodStatic) != 0)
        return method;
    ScriptMetadata::CompleteClasses();
    for (const ScriptClass* klass = object->GetScriptClass(); klass != nullptr; klass = klass->parent)
        for (ScriptMethod* candidate : klass->methods)
            if (candidate->invoker != nullptr && (candidate->flags & kScriptMethodStatic) == 0 &&
                candidate->parameters.size() == method->parameters.size() &&
                std::strcmp(candidate->name, method->name) == 0)
                return candidate;
    return method;
}

const char* FieldGetName(const ScriptField* field)
{
    return field->name;
}

uint32_t FieldGetFlags(const ScriptField* field)
{
    return field->flags;
}

ScriptClass* FieldGetParent(const ScriptField* field)
{
    return field->parent;
}

int32_t FieldGetOffset(const ScriptField* field)
{
    return field->offset;
}

ScriptType* FieldGetType(const ScriptField* field)
{
    return field->type;
}

void* FieldGetStaticAddress(const ScriptField* field)
{
    return field->staticAddress;
}

bool FieldHasAttribute(const ScriptField* field, const ScriptClass* attributeClass)
{
    return HasAttribute(field->attributes, attributeClass);
}

ScriptTypeKind TypeGetKind(const ScriptType* type)
{
    return type->kind;
}

bool TypeIsByReference(const ScriptType* type)
{
    return type->byReference;
}

ScriptClass* TypeGetClass(const ScriptType* type)
{
    // Accepts null, so it can be chained after MethodGetParamType, which returns null for a bad
    // index.
    return type != nullptr ? type->klass : nullptr;
}

std::string TypeGetName(const ScriptType* type)
{
    std::string name;
    AppendTypeName(type->klass, name);
    // A by-reference type ends in an ampersand, as in "System.Int32&".
    if (type->byReference)
        name += '&';
    return name;
}

ScriptObject* TypeGetSystemType(const ScriptType* type)
{
    if (type == nullptr)
        return nullptr;
    ScriptClass* klass = type->klass;
    // The usual path once the Type object exists. The acquire pairs with the exchange below, so a
    // thread that sees the handle also sees _impl set.
    if (ScriptGCHandle handle = klass->systemTypeHandle.load(std::memory_order_acquire))
        return GCHandleGetTarget(handle);
    auto* systemType = static_cast<System::Type*>(ObjectNew(ScriptClassOf<System::Type>()));
    // Refers to the class's own type, not to the argument, so a by-reference type and its plain
    // form share one Type object. It must be set before the handle is published.
    systemType->_impl = &klass->type;
    ScriptGCHandle handle = GCHandleNew(systemType, true);
    // Zero stands for no handle yet. If the exchange fails, expected receives the other thread's
    // handle, which is then used for the result.
    uint32_t expected = 0;
    if (!klass->systemTypeHandle.compare_exchange_strong(expected, handle, std::memory_order_acq_rel))
    {
        // Another thread made it first; one Type object per type.
        GCHandleFree(handle);
        return GCHandleGetTarget(expected);
    }
    return systemType;
}

ScriptClass* SystemTypeGetClass(const ScriptObject* systemType)
{
    // Compares the class exactly, so an object of a class derived from System::Type gives null.
    if (systemType == nullptr || systemType->GetScriptClass() != ScriptClassOf<System::Type>())
        return nullptr;
    const ScriptType* type = static_cast<const System::Type*>(systemType)->_impl;
    return type != nullptr ? type->klass : nullptr;
}

ScriptObject* ObjectNew(ScriptClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    ScriptMetadata::CompleteClasses();
    // Refuses abstract classes and those without a creation function, with a log entry and a null
    // result, before any memory is allocated.
    if (klass->createZeroed == nullptr || (klass->flags & kScriptClassAbstract) != 0)
    {
        LogRuntimeError("Cannot create an instance of the script class %s.%s", klass->nameSpace, klass->name);
        return nullptr;
    }
    void* memory = ScriptRuntimeDetail::AllocateObjectMemory(klass);
    ScriptRuntimeDetail::ConstructionScope scope(klass);
    klass->createZeroed(memory);
    // A field's initialiser belongs to the script constructor, which has not run: every field
    // reads zero until it does. Field types are plain data (numbers, enums, value structs,
    // references), so their bytes are cleared.
    for (const ScriptClass* owner = klass; owner != nullptr; owner = owner->parent)
    {
        // Each class lists only its own fields, hence the climb through the bases.
        for (const ScriptField* field : owner->fields)
        {
            // A negative offset marks a field with no place in the instance. The others are
            // cleared over valueSize bytes from the start of the object, so for a reference field
            // valueSize has to be the size of the slot.
            if (field->offset >= 0)
                std::memset(static_cast<unsigned char*>(memory) + field->offset, 0,
                            static_cast<std::size_t>(field->type->klass->valueSize));
        }
    }
    return static_cast<ScriptObject*>(memory);
}

ScriptClass* ObjectGetClass(const ScriptObject* object)
{
    return object != nullptr ? object->GetScriptClass() : nullptr;
}

void ObjectRunConstructor(ScriptObject* object, ScriptObject** exception)
{
    // Cleared first, so a null afterwards means that the constructor ran without an exception, or
    // that there was none to run.
    if (exception != nullptr)
        *exception = nullptr;
    if (object == nullptr)
        return;
    ScriptClass* klass = object->GetScriptClass();
    if (klass->runConstructor == nullptr)
        return;
    ScriptRuntimeDetail::ConstructionScope scope(klass);
    // Script exceptions are handed over as they are, and native ones are wrapped in a
    // System.Exception. With a null pointer, what is caught is dropped without a log entry.
    try
    {
        klass->runConstructor(object);
    }
    catch (const ScriptThrownException& thrown)
    {
        if (exception != nullptr)
            *exception = thrown.GetException();
    }
    catch (const std::exception& error)
    {
        if (exception != nullptr)
            *exception = ScriptRuntimeInternal::MakeCoreException("System", "Exception", error.what());
    }
}

ScriptObject* BoxValue(ScriptClass* klass, const void* value)
{
    return ScriptRuntimeDetail::BoxValue(klass, value);
}

void* ObjectUnbox(ScriptObject* object)
{
    // Points into the box itself, so writes change the boxed value and the pointer is good only as
    // long as the object is.
    return reinterpret_cast<char*>(object) + kScriptObjectHeaderSize;
}

// The inverse of ObjectUnbox: unboxing the result gives value back. No real header need lie in
// front of the value, so the result must not be used as an ordinary object. The method invoked on
// it needs its own invoker, because InvokeUnusual would read the target's class.
ScriptObject* ValueInvocationTarget(void* value)
{
    // A value-type method's receiver is the value behind a box header.
    return reinterpret_cast<ScriptObject*>(static_cast<char*>(value) - kScriptObjectHeaderSize);
}

ScriptObject* Invoke(const ScriptMethod* method, ScriptObject* target, void** args, ScriptObject** exception)
{
    // Null targets, interface methods and missing methods leave the per-frame path.
    if (__builtin_expect(method == nullptr || method->invoker == nullptr ||
                             (target == nullptr && (method->flags & kScriptMethodStatic) == 0),
                         0))
    {
        // Cleared here because InvokeUnusual writes it only when it has something to report.
        if (exception != nullptr)
            *exception = nullptr;
        return InvokeUnusual(method, target, args, exception);
    }
    return InvokeInline(method, target, args, exception);
}
}
