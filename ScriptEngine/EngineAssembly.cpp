// Members of the engine assembly's classes that the scripting bridge looks up, and the
// bodies of the script-side helpers: stack-trace text, reflective calls by name and the
// component attribute queries.
#include "ScriptEngine/EngineAssembly.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace RevazErevav
{
// The engine reads these through the shared records: same sizes and field offsets.
static_assert(offsetof(RuntimeReferenceData, instanceID) == offsetof(ScriptRecords::ReferenceData, instanceID) &&
                  offsetof(RuntimeReferenceData, cachedPtr) == offsetof(ScriptRecords::ReferenceData, cachedPtr) &&
                  sizeof(RuntimeReferenceData) == sizeof(ScriptRecords::ReferenceData),
              "instance id, then the cached pointer");
// Checks sizes only, unlike the offsets compared above: fields swapped inside one of these records
// would still pass, so their order has to be kept by hand.
static_assert(sizeof(Vector2) == sizeof(ScriptRecords::Vector2) && sizeof(Vector3) == sizeof(ScriptRecords::Vector3) &&
                  sizeof(Vector4) == sizeof(ScriptRecords::Vector4) &&
                  sizeof(Quaternion) == sizeof(ScriptRecords::Quaternion) &&
                  sizeof(Rect) == sizeof(ScriptRecords::Rect) &&
                  sizeof(Matrix4x4) == sizeof(ScriptRecords::Matrix4x4) &&
                  sizeof(Bounds) == sizeof(ScriptRecords::Bounds) && sizeof(Color) == sizeof(ScriptRecords::Color) &&
                  sizeof(Color32) == sizeof(ScriptRecords::Color32) &&
                  sizeof(LayerMask) == sizeof(ScriptRecords::LayerMask),
              "value records keep the engine's layouts");

SCRIPT_MEMBERS(RuntimeReferenceData)
{
    SCRIPT_FIELD(instanceID);
    SCRIPT_FIELD(cachedPtr);
}

SCRIPT_MEMBERS(Behaviour) {}
SCRIPT_MEMBERS(ScriptBehaviour) {}
SCRIPT_MEMBERS(ScriptableObject) {}
SCRIPT_MEMBERS(Transform) {}
SCRIPT_MEMBERS(DarevException) {}
SCRIPT_MEMBERS(SerializeField) {}
SCRIPT_MEMBERS(SerializePrivateVariables) {}
SCRIPT_MEMBERS(HideInInspector) {}

SCRIPT_MEMBERS(FormerlySerializedAsAttribute)
{
    SCRIPT_FIELD(m_oldName).Private();
}

SCRIPT_MEMBERS(ISerializationCallbackReceiver)
{
    builder.AbstractMethod<void()>("OnBeforeSerialize");
    builder.AbstractMethod<void()>("OnAfterDeserialize");
}

SCRIPT_MEMBERS(Vector2)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
}

SCRIPT_MEMBERS(Vector3)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
}

SCRIPT_MEMBERS(Vector4)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(w);
}

SCRIPT_MEMBERS(Quaternion)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(w);
}

SCRIPT_MEMBERS(Rect)
{
    SCRIPT_FIELD(m_XMin).Private();
    SCRIPT_FIELD(m_YMin).Private();
    SCRIPT_FIELD(m_Width).Private();
    SCRIPT_FIELD(m_Height).Private();
}

SCRIPT_MEMBERS(Matrix4x4)
{
    // The first index runs fastest: m00, m10, m20 and m30 come before m01, so the fields are
    // grouped by their second index.
    SCRIPT_FIELD(m00);
    SCRIPT_FIELD(m10);
    SCRIPT_FIELD(m20);
    SCRIPT_FIELD(m30);
    SCRIPT_FIELD(m01);
    SCRIPT_FIELD(m11);
    SCRIPT_FIELD(m21);
    SCRIPT_FIELD(m31);
    SCRIPT_FIELD(m02);
    SCRIPT_FIELD(m12);
    SCRIPT_FIELD(m22);
    SCRIPT_FIELD(m32);
    SCRIPT_FIELD(m03);
    SCRIPT_FIELD(m13);
    SCRIPT_FIELD(m23);
    SCRIPT_FIELD(m33);
}

SCRIPT_MEMBERS(Bounds)
{
    SCRIPT_FIELD(m_Center).Private();
    SCRIPT_FIELD(m_Extents).Private();
}

SCRIPT_MEMBERS(Color)
{
    SCRIPT_FIELD(r);
    SCRIPT_FIELD(g);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
}

SCRIPT_MEMBERS(Color32)
{
    SCRIPT_FIELD(r);
    SCRIPT_FIELD(g);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
}

SCRIPT_MEMBERS(LayerMask)
{
    SCRIPT_FIELD(m_Mask).Private();
}

SCRIPT_MEMBERS(Camera) {}
SCRIPT_MEMBERS(Texture) {}
SCRIPT_MEMBERS(RenderTexture) {}
SCRIPT_MEMBERS(YieldInstruction) {}

SCRIPT_MEMBERS(Coroutine)
{
    SCRIPT_FIELD(m_Ptr).Private();
}

SCRIPT_MEMBERS(WaitForSeconds)
{
    SCRIPT_FIELD(m_Seconds).Private();
}

SCRIPT_MEMBERS(WaitForFixedUpdate) {}
SCRIPT_MEMBERS(WaitForEndOfFrame) {}

SCRIPT_MEMBERS(AsyncOperation)
{
    SCRIPT_FIELD(m_Ptr).Private();
}

SCRIPT_MEMBERS(StackTraceUtility)
{
    SCRIPT_METHOD(ExtractStackTrace);
    SCRIPT_METHOD(ExtractStringFromExceptionInternal);
    SCRIPT_METHOD(PostprocessStacktrace);
    SCRIPT_METHOD(SetProjectFolder);
    SCRIPT_STATIC_FIELD(projectFolder).Private();
}

SCRIPT_MEMBERS(SetupCoroutine)
{
    SCRIPT_METHOD(InvokeMember);
    SCRIPT_METHOD(InvokeStatic);
}

SCRIPT_MEMBERS(DisallowMultipleComponent) {}

SCRIPT_MEMBERS(AttributeHelperEngine)
{
    SCRIPT_METHOD(GetRequiredComponents);
    SCRIPT_METHOD(GetParentTypeDisallowingMultipleInclusion);
    SCRIPT_METHOD(CheckIsEditorScript);
}

namespace
{
// The colon closes the class name, so a class whose name merely begins with StackTraceUtility does
// not match. ExtractStackTrace and PostprocessStacktrace both test lines against this prefix.
constexpr const char* kOwnFramePrefix = "RevazErevav.StackTraceUtility:";
// The engine's logging entry points: frames a reader of a log entry does not need.
constexpr const char* kEngineLoggingFramePrefixes[] = {"RevazErevav.Debug:", "RevazErevav.Application:CallLogCallback"};

bool StartsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix compares unequal, so the answer is false without a separate
    // length check.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string FullClassName(const ScriptClass* klass)
{
    std::string name = ScriptRuntime::ClassGetNamespace(klass);
    // A class without a namespace gets its bare name, with no leading dot; "System" and
    // "Exception" give "System.Exception".
    if (!name.empty())
        name += '.';
    name += ScriptRuntime::ClassGetName(klass);
    return name;
}
}

ScriptString* StackTraceUtility::ExtractStackTrace()
{
    std::string trace = ScriptRuntime::GetStackTrace();
    // Called through the runtime, the innermost frame is this method itself.
    if (StartsWith(trace, kOwnFramePrefix))
    {
        // Cuts the first line together with its newline. Without a newline that single frame is
        // the whole trace, and an empty string is left. Further frames of this class, if there are
        // any, stay in.
        const size_t end = trace.find('\n');
        trace.erase(0, end == std::string::npos ? trace.size() : end + 1);
    }
    return ScriptRuntime::StringNewUTF8(trace.c_str());
}

void StackTraceUtility::ExtractStringFromExceptionInternal(ScriptObject* exceptiono, ScriptString*& message,
                                                           ScriptString*& stackTrace)
{
    if (exceptiono == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "ExtractStackTrace called with null exception");
    // The class name comes first, and the message follows a colon only when there is one:
    // "System.Exception: disk full", or just "System.Exception".
    std::string text = FullClassName(ScriptRuntime::ObjectGetClass(exceptiono));
    const std::string exceptionMessage = ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(exceptiono));
    if (!exceptionMessage.empty())
        text += ": " + exceptionMessage;
    message = ScriptRuntime::StringNewUTF8(text.c_str());

    ScriptString* trace = nullptr;
    // _stackTraceString is read through a cast to System::Exception, so the cast has to wait for
    // this check. Any other object, or an exception with no trace recorded, yields an empty string
    // rather than null.
    if (ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(exceptiono), ScriptClassOf<System::Exception>(),
                                         false))
        trace = static_cast<System::Exception*>(exceptiono)->_stackTraceString;
    stackTrace = trace != nullptr ? trace : ScriptRuntime::StringNewUTF8("");
}

ScriptString* StackTraceUtility::PostprocessStacktrace(ScriptString* oldString, bool stripEngineInternalInformation)
{
    if (oldString == nullptr)
        return ScriptRuntime::StringNewUTF8("");
    const std::string text = ScriptRuntime::StringToUTF8(oldString);
    const std::string folder = ScriptRuntime::StringToUTF8(projectFolder);
    std::string result;
    size_t start = 0;
    while (start < text.size())
    {
        // Each pass takes one line. If the last has no newline, end becomes the text's size and
        // start one past it, which ends the loop; the flag then keeps a newline from being added
        // that the input did not have.
        size_t end = text.find('\n', start);
        const bool lastLineUnterminated = end == std::string::npos;
        if (lastLineUnterminated)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;

        // Frames of this class go whatever the flag says, logging entry points only with
        // stripEngineInternalInformation. The test comes before the project folder is cut, so the
        // prefixes meet the line as it arrived. A dropped line takes its newline with it.
        bool keep = !StartsWith(line, kOwnFramePrefix);
        if (stripEngineInternalInformation)
            for (const char* prefix : kEngineLoggingFramePrefixes)
                keep = keep && !StartsWith(line, prefix);
        if (!keep)
            continue;
        // An empty folder must be skipped: find would match it at once, and erasing nothing would
        // loop forever. Searching again from the same position catches back-to-back copies. With
        // the folder "/proj/", "Foo (at /proj/A.cs:3)" becomes "Foo (at A.cs:3)".
        if (!folder.empty())
            for (size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
                line.erase(at, folder.size());
        result += line;
        if (!lastLineUnterminated)
            result += '\n';
    }
    return ScriptRuntime::StringNewUTF8(result.c_str());
}

void StackTraceUtility::SetProjectFolder(ScriptString* folder)
{
    // Later cut from trace lines exactly as given: a folder set without its trailing slash leaves
    // that slash at the start of the shortened path.
    projectFolder = folder;
}

namespace
{
bool IsIntegerKind(ScriptTypeKind kind)
{
    // Relies on the runtime numbering the integer kinds in one unbroken run from kScriptTypeInt8
    // to kScriptTypeUInt64.
    return kind >= kScriptTypeInt8 && kind <= kScriptTypeUInt64;
}

bool IsUnsignedKind(ScriptTypeKind kind)
{
    return kind == kScriptTypeUInt8 || kind == kScriptTypeUInt16 || kind == kScriptTypeUInt32 ||
           kind == kScriptTypeUInt64;
}

int IntegerSize(ScriptTypeKind kind)
{
    // Kinds run in signed and unsigned pairs of rising width, so half the offset from Int8 is the
    // power of two. UInt16 has offset 3, and 3 / 2 = 1 gives 2 bytes; Int64 has offset 6 and gives
    // 8. Other kinds have no meaningful result.
    return 1 << ((kind - kScriptTypeInt8) / 2);
}

// Script reflection converts numbers only where no value can be lost: any integer to a
// floating-point type, float to double, and an integer to a wider integer that holds its
// whole range.
bool IsWideningConversion(ScriptTypeKind from, ScriptTypeKind to)
{
    if (from == to)
        return true;
    if (to == kScriptTypeDouble)
        return IsIntegerKind(from) || from == kScriptTypeSingle;
    if (to == kScriptTypeSingle)
        return IsIntegerKind(from);
    // The integer tests come first because IntegerSize means nothing for other kinds. The size
    // test also refuses a change of sign at the same width, such as Int32 to UInt32.
    if (!IsIntegerKind(from) || !IsIntegerKind(to) || IntegerSize(to) <= IntegerSize(from))
        return false;
    // With a wider target, only signed to unsigned is left to refuse, since negative values have
    // no place there: UInt8 to Int16 passes, Int16 to UInt32 does not.
    return IsUnsignedKind(from) || !IsUnsignedKind(to);
}

// Meant for pairs that IsWideningConversion accepts; target needs room for up to 8 bytes. Going
// through one long double avoids a case for each pair of kinds, and integers that widen to another
// integer have at most 32 bits, which it holds exactly.
void ConvertNumber(const void* source, ScriptTypeKind from, void* target, ScriptTypeKind to)
{
    long double value = 0;
    switch (from)
    {
    case kScriptTypeInt8: value = *static_cast<const int8_t*>(source); break;
    case kScriptTypeUInt8: value = *static_cast<const uint8_t*>(source); break;
    case kScriptTypeInt16: value = *static_cast<const int16_t*>(source); break;
    case kScriptTypeUInt16: value = *static_cast<const uint16_t*>(source); break;
    case kScriptTypeInt32: value = *static_cast<const int32_t*>(source); break;
    case kScriptTypeUInt32: value = *static_cast<const uint32_t*>(source); break;
    case kScriptTypeInt64: value = static_cast<long double>(*static_cast<const int64_t*>(source)); break;
    case kScriptTypeUInt64: value = static_cast<long double>(*static_cast<const uint64_t*>(source)); break;
    case kScriptTypeSingle: value = *static_cast<const float*>(source); break;
    default: value = *static_cast<const double*>(source); break;
    }
    // There is no case for 8-bit targets: nothing narrower widens to them, and an argument of the
    // parameter's own class is passed on without conversion. Double takes the default branch.
    switch (to)
    {
    case kScriptTypeInt16: *static_cast<int16_t*>(target) = static_cast<int16_t>(value); break;
    case kScriptTypeUInt16: *static_cast<uint16_t*>(target) = static_cast<uint16_t>(value); break;
    case kScriptTypeInt32: *static_cast<int32_t*>(target) = static_cast<int32_t>(value); break;
    case kScriptTypeUInt32: *static_cast<uint32_t*>(target) = static_cast<uint32_t>(value); break;
    case kScriptTypeInt64: *static_cast<int64_t*>(target) = static_cast<int64_t>(value); break;
    case kScriptTypeUInt64: *static_cast<uint64_t*>(target) = static_cast<uint64_t>(value); break;
    case kScriptTypeSingle: *static_cast<float*>(target) = static_cast<float>(value); break;
    default: *static_cast<double*>(target) = static_cast<double>(value); break;
    }
}

[[noreturn]] void RaiseCannotConvert(const ScriptClass* from, const ScriptClass* to)
{
    const std::string message = "Object of type '" + FullClassName(from) + "' cannot be converted to type '" +
                                FullClassName(to) + "'.";
    ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
}

// Finds `name` on the class or its bases with as many parameters as arguments given,
// converts the argument to the parameter's type, calls it and hands back its result; a
// script exception thrown by the method goes on to the caller.
ScriptObject* InvokeByName(ScriptClass* klass, ScriptObject* target, ScriptString* name, ScriptObject* variable)
{
    if (name == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "name");
    const std::string methodName = ScriptRuntime::StringToUTF8(name);
    // A null variable means no argument at all, so it selects a method without parameters and
    // cannot be used to pass null to a method that takes one.
    const int argumentCount = variable != nullptr ? 1 : 0;
    const bool wantStatic = target == nullptr;
    ScriptMethod* method = nullptr;
    // Climbs from the class itself and stops at the first match, so a derived method hides a base
    // one with the same name and parameter count. Within a class the first in the runtime's order
    // wins. Parameter types play no part in the choice; they are checked afterwards.
    for (ScriptClass* current = klass; current != nullptr && method == nullptr;
         current = ScriptRuntime::ClassGetParent(current))
    {
        const int count = ScriptRuntime::ClassGetMethodCount(current);
        for (int i = 0; i < count && method == nullptr; ++i)
        {
            ScriptMethod* candidate = ScriptRuntime::ClassGetMethod(current, i);
            const bool isStatic = (ScriptRuntime::MethodGetFlags(candidate) & kScriptMethodStatic) != 0;
            // With a target only instance methods match, without one only static methods. Generic
            // definitions are passed over because they cannot run until their type arguments are
            // filled in.
            if (isStatic == wantStatic && methodName == ScriptRuntime::MethodGetName(candidate) &&
                ScriptRuntime::MethodGetParamCount(candidate) == argumentCount &&
                !ScriptRuntime::MethodIsGenericDefinition(candidate))
                method = candidate;
        }
    }
    if (method == nullptr)
    {
        const std::string message = "Method '" + (klass != nullptr ? FullClassName(klass) : std::string("null")) +
                                    "." + methodName + "' not found.";
        ScriptRuntime::RaiseNew("System", "MissingMethodException", message.c_str());
    }

    // Room for the widest number, 8 bytes, aligned for it. Declared outside the block below
    // because arguments[0] may point into it and it has to last until Invoke returns.
    alignas(8) unsigned char converted[8] = {};
    void* arguments[1] = {nullptr};
    if (variable != nullptr)
    {
        ScriptType* parameterType = ScriptRuntime::MethodGetParamType(method, 0);
        ScriptClass* parameterClass = ScriptRuntime::TypeGetClass(parameterType);
        const ScriptTypeKind parameterKind = ScriptRuntime::TypeGetKind(parameterType);
        ScriptClass* argumentClass = ScriptRuntime::ObjectGetClass(variable);
        const ScriptTypeKind argumentKind = ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(argumentClass));
        // Value-type parameters are passed as a pointer to the raw value, reference parameters as
        // the object itself.
        if (ScriptRuntime::ClassIsValueType(parameterClass))
        {
            const bool numeric = parameterKind >= kScriptTypeInt8 && parameterKind <= kScriptTypeDouble &&
                                 argumentKind >= kScriptTypeInt8 && argumentKind <= kScriptTypeDouble;
            // The same class needs no conversion, so the pointer goes straight to the value inside
            // the box. A struct such as Vector3 can only be passed this way; numbers may also
            // widen.
            if (argumentClass == parameterClass)
                arguments[0] = ScriptRuntime::ObjectUnbox(variable);
            else if (numeric && IsWideningConversion(argumentKind, parameterKind))
            {
                ConvertNumber(ScriptRuntime::ObjectUnbox(variable), argumentKind, converted, parameterKind);
                arguments[0] = converted;
            }
            else
                RaiseCannotConvert(argumentClass, parameterClass);
        }
        else if (ScriptRuntime::ClassIsSubclassOf(argumentClass, parameterClass, true))
            arguments[0] = variable;
        else
            RaiseCannotConvert(argumentClass, parameterClass);
    }

    ScriptObject* thrown = nullptr;
    // An exception from the method comes back in thrown rather than being raised, so it is raised
    // again here; result counts only when thrown stays null.
    ScriptObject* result = ScriptRuntime::Invoke(method, target, arguments, &thrown);
    if (thrown != nullptr)
        ScriptRuntime::Raise(thrown);
    return result;
}
}

ScriptObject* SetupCoroutine::InvokeMember(ScriptObject* behaviour, ScriptString* name, ScriptObject* variable)
{
    if (behaviour == nullptr)
        ScriptRuntime::RaiseNullReference();
    // The search starts at the object's runtime class, so a derived script's methods are found
    // before those of its bases.
    return InvokeByName(ScriptRuntime::ObjectGetClass(behaviour), behaviour, name, variable);
}

ScriptObject* SetupCoroutine::InvokeStatic(System::Type* klass, ScriptString* name, ScriptObject* variable)
{
    // This test catches a klass that resolves to no class before the search, which would otherwise
    // report a missing method on "null".
    ScriptClass* scriptClass = ScriptRuntime::SystemTypeGetClass(klass);
    if (scriptClass == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "klass");
    return InvokeByName(scriptClass, nullptr, name, variable);
}

System::Type* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(System::Type* type)
{
    ScriptClass* stop = ScriptClassOf<ScriptBehaviour>();
    ScriptClass* attribute = ScriptClassOf<DisallowMultipleComponent>();
    ScriptClass* found = nullptr;
    // Does not stop at the first hit: later ones overwrite found, so the topmost marked class
    // below ScriptBehaviour wins. If Base and its child Derived both carry the attribute, asking
    // about Derived answers Base. ScriptBehaviour itself is not tested, and a type that does not
    // derive from it is followed up to its root.
    for (ScriptClass* klass = ScriptRuntime::SystemTypeGetClass(type); klass != nullptr && klass != stop;
         klass = ScriptRuntime::ClassGetParent(klass))
    {
        if (ScriptRuntime::ClassHasAttribute(klass, attribute))
            found = klass;
    }
    if (found == nullptr)
        return nullptr;
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(found)));
}

ScriptArrayOf<System::Type*>* AttributeHelperEngine::GetRequiredComponents(System::Type*)
{
    return nullptr;
}

bool AttributeHelperEngine::CheckIsEditorScript(System::Type*)
{
    return false;
}
}
