/*
 * Gives the engine free functions over ScriptRuntime and keeps no state of its own. Most pass
 * their arguments straight through, so a null check is the caller's job unless the function tests
 * for null itself. A few combine several runtime queries to classify a class, find a field or
 * build a message. Creating an object and running its constructor are separate steps, in that
 * order. A reachability walk goes from begin, through the root or statics calls, to end, with one
 * state pointer handed along.
 */
#include "Runtime/scripting/ScriptingQueries.h"

#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"

ScriptingImagePtr ScriptingGetCoreLibraryImage()
{
    return ScriptRuntime::GetCoreLibraryImage();
}

ScriptingClassPtr ScriptingClassFromImage(ScriptingImagePtr image, const char* nameSpace, const char* name)
{
    return ScriptRuntime::ClassFromName(image, nameSpace, name);
}

// FindAllObjectsOfType relies on the null passed back here to report an invalid type, rather than
// querying the runtime with a null object.
ScriptingClassPtr ScriptingClassFromSystemType(ScriptingObjectPtr systemType)
{
    return systemType != nullptr ? ScriptRuntime::SystemTypeGetClass(systemType) : nullptr;
}

// Goes through the guarded function above, so null gives null here as well.
ScriptingClassPtr ScriptingClassFromSystemTypeThunk(ScriptingObjectPtr systemType)
{
    return ScriptingClassFromSystemType(systemType);
}

const char* ScriptingClassGetName(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetName(klass);
}

const char* ScriptingClassGetNamespace(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetNamespace(klass);
}

const char* ScriptingClassGetImageName(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetImageName(klass);
}

ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetImage(klass);
}

ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetParent(klass);
}

ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetType(klass);
}

// Takes two steps, class to type and type to System.Type object; the null test comes before both.
ScriptingObjectPtr ScriptingClassGetSystemType(ScriptingClassPtr klass)
{
    return klass != nullptr ? ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass)) : nullptr;
}

bool ScriptingClassIsValueType(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassIsValueType(klass);
}

bool ScriptingClassIsEnum(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassIsEnum(klass);
}

ScriptingTypePtr ScriptingClassGetEnumBaseType(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetEnumBaseType(klass);
}

// A true result does not prove a declared interface: the T of a generic class answers true as
// well.
bool ScriptingClassIsInterface(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassIsInterface(klass) || ScriptRuntime::ClassIsGenericParameter(klass);
}

bool ScriptingClassIsAbstract(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassIsAbstract(klass);
}

// List<T> with T left open answers true, while List<int> answers false.
bool ScriptingClassIsGeneric(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassIsGenericDefinition(klass);
}

uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetFlags(klass);
}

int32_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetInstanceSize(klass);
}

int32_t ScriptingClassGetArrayElementSize(ScriptingClassPtr klass)
{
    return ScriptRuntime::ClassGetArrayElementSize(klass);
}

int32_t ScriptingClassGetValueSize(ScriptingClassPtr klass, int32_t* alignment)
{
    return ScriptRuntime::ClassGetValueSize(klass, alignment);
}

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    return ScriptRuntime::ClassHasAttribute(klass, attributeClass);
}

ScriptingFieldPtr ScriptingClassGetField(ScriptingClassPtr klass, const char* name)
{
    return ScriptRuntime::ClassGetFieldFromName(klass, name);
}

ScriptingClassPtr ScriptingArrayClassOf(ScriptingClassPtr elementClass, int rank)
{
    return ScriptRuntime::ArrayClassOf(elementClass, rank);
}

// The vector is not cleared, so a caller can gather several classes into one list, and calling
// twice for the same class gives duplicates. A vector of 2 entries and a class with 3 methods end
// at 5 entries.
void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodHandle>& methods)
{
    const int count = ScriptRuntime::ClassGetMethodCount(klass);
    for (int i = 0; i < count; ++i)
        methods.push_back(MakeScriptingMethodHandle(ScriptRuntime::ClassGetMethod(klass, i)));
}

// Appends without clearing, like the method list above. To include inherited fields, a caller has
// to walk the parents with ScriptingClassGetParent and call this for each.
void ScriptingClassCollectFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& fields)
{
    const int count = ScriptRuntime::ClassGetFieldCount(klass);
    for (int i = 0; i < count; ++i)
        fields.push_back(ScriptRuntime::ClassGetField(klass, i));
}

// The suffix in the name is the number of type parameters, so List<int> and List<string> both
// match. The name alone is not enough: a class of the same name in another assembly passes the
// first test and fails the image comparison. The null test must stay in front, since the name
// query and strcmp both need a class.
bool IsScriptingGenericList(ScriptingClassPtr klass)
{
    return klass != nullptr && std::strcmp(ScriptRuntime::ClassGetName(klass), "List`1") == 0 &&
           ScriptRuntime::ClassGetImage(klass) == ScriptRuntime::GetCoreLibraryImage();
}

// The list test also turns away null, so it has to run before the field count is asked for. The
// field is picked by position and not by name: index 1 is the second field, hence the minimum of
// 2. This depends on the order in which the core library declares the fields of its list.
ScriptingFieldPtr GetListItemsField(ScriptingClassPtr klass)
{
    if (!IsScriptingGenericList(klass) || ScriptRuntime::ClassGetFieldCount(klass) < 2)
        return nullptr;
    return ScriptRuntime::ClassGetField(klass, 1);
}

// The choice follows the object's runtime class: for a method declared in a base class and
// overridden in a derived one, a derived object gives the override. The raw method pointer is
// unwrapped for the query and the answer wrapped again.
ScriptingMethodHandle ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodHandle method)
{
    return MakeScriptingMethodHandle(ScriptRuntime::ObjectGetVirtualMethod(object, method.method));
}

ScriptingTypePtr ScriptingMethodGetParamType(ScriptingMethodHandle method, int index)
{
    return ScriptRuntime::MethodGetParamType(method.method, index);
}

ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodHandle method)
{
    return ScriptRuntime::MethodGetReturnType(method.method);
}

ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodHandle method)
{
    return ScriptRuntime::MethodGetClass(method.method);
}

bool ScriptingMethodHasAttribute(ScriptingMethodHandle method, ScriptingClassPtr attributeClass)
{
    return ScriptRuntime::MethodHasAttribute(method.method, attributeClass);
}

// Fields that a constructor would set are not set yet, so one of the two functions below normally
// follows before script code uses the object.
ScriptingObjectPtr ScriptingObjectNew(ScriptingClassPtr klass)
{
    return ScriptRuntime::ObjectNew(klass);
}

// Nothing is logged here; the caller has to look at the exception slot afterwards to learn whether
// the constructor finished.
void ScriptingObjectRunConstructor(ScriptingObjectPtr object, ScriptingObjectPtr* exception)
{
    ScriptRuntime::ObjectRunConstructor(object, exception);
}

void RunScriptingConstructorAndLog(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    // Starts as null so that a value found after the call can only come from the constructor
    // throwing.
    ScriptingObjectPtr exception = nullptr;
    ScriptRuntime::ObjectRunConstructor(object, &exception);
    // The caller is not told about the failure and still holds the object, whose constructor may
    // have stopped halfway.
    if (exception != nullptr)
        LogScriptingException(exception, 0, nullptr);
}

ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object)
{
    return ScriptRuntime::ObjectGetClass(object);
}

const char* ScriptingFieldGetName(ScriptingFieldPtr field)
{
    return ScriptRuntime::FieldGetName(field);
}

uint32_t ScriptingFieldGetFlags(ScriptingFieldPtr field)
{
    return ScriptRuntime::FieldGetFlags(field);
}

ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field)
{
    return ScriptRuntime::FieldGetParent(field);
}

int32_t ScriptingFieldGetOffset(ScriptingFieldPtr field)
{
    return ScriptRuntime::FieldGetOffset(field);
}

ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field)
{
    return ScriptRuntime::FieldGetType(field);
}

bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass)
{
    return ScriptRuntime::FieldHasAttribute(field, attributeClass);
}

ScriptTypeKind ScriptingTypeGetKind(ScriptingTypePtr type)
{
    return ScriptRuntime::TypeGetKind(type);
}

ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type)
{
    return ScriptRuntime::TypeGetClass(type);
}

// Only one level is unwrapped: an array of int arrays gives the class of the int array, not int. A
// type without a class gives null before its kind is looked at.
ScriptingClassPtr ScriptingTypeGetClassOrElementClass(ScriptingTypePtr type)
{
    ScriptingClassPtr klass = ScriptRuntime::TypeGetClass(type);
    if (klass != nullptr && ScriptRuntime::TypeGetKind(type) == kScriptTypeArray)
        return ScriptRuntime::ClassGetElementClass(klass);
    return klass;
}

std::string ScriptingTypeGetName(ScriptingTypePtr type)
{
    return ScriptRuntime::TypeGetName(type);
}

// The field must not be null, as its type, name and declaring class are all queried. The quoted
// type is the enum's underlying type, not the enum's own name.
std::string FormatUnsupportedEnumMessage(ScriptingFieldPtr field)
{
    ScriptingClassPtr enumClass = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
    // Without a class or a base type the name stays empty and the message is still built: a field
    // mode in class Door gives "Unsupported enum type '' used for field 'mode' in class 'Door'".
    ScriptingTypePtr baseType = enumClass != nullptr ? ScriptRuntime::ClassGetEnumBaseType(enumClass) : nullptr;
    const std::string baseName = baseType != nullptr ? ScriptRuntime::TypeGetName(baseType) : std::string();
    return FormatString("Unsupported enum type '%s' used for field '%s' in class '%s'", baseName.c_str(),
                        ScriptRuntime::FieldGetName(field),
                        ScriptRuntime::ClassGetName(ScriptRuntime::FieldGetParent(field)));
}

// The true asks for pinning, so the object is neither collected nor moved while the handle exists.
// Each handle made here therefore has to reach ScriptingGCHandleFree, or its object stays in
// memory.
ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object)
{
    return ScriptRuntime::GCHandleNew(object, true);
}

ScriptingObjectPtr ScriptingGCHandleGetTarget(ScriptingGCHandle handle)
{
    return ScriptRuntime::GCHandleGetTarget(handle);
}

void ScriptingGCHandleFree(ScriptingGCHandle handle)
{
    ScriptRuntime::GCHandleFree(handle);
}

ScriptDomain* ScriptingDomainGet()
{
    return ScriptRuntime::GetDomain();
}

// The returned thread object is what ScriptingThreadDetach takes later.
ScriptThread* ScriptingThreadAttachCurrent()
{
    return ScriptRuntime::ThreadAttach();
}

void ScriptingThreadDetach(ScriptThread* thread)
{
    ScriptRuntime::ThreadDetach(thread);
}

// The returned state carries the filter and callback through the walk; it goes to the root and
// statics calls and finally to ScriptingLivenessEnd.
ScriptLivenessState* ScriptingLivenessBegin(ScriptingClassPtr filterClass, int maxObjects,
                                            ScriptLivenessCallback callback, void* userData)
{
    return ScriptRuntime::LivenessBegin(filterClass, maxObjects, callback, userData);
}

// Returns nothing itself: what is reachable from this root goes to the callback given at the
// start.
void ScriptingLivenessFromRoot(ScriptingObjectPtr root, ScriptLivenessState* state)
{
    ScriptRuntime::LivenessFromRoot(root, state);
}

void ScriptingLivenessFromStatics(ScriptLivenessState* state)
{
    ScriptRuntime::LivenessFromStatics(state);
}

// Comes last, once no more roots are to be walked; the state must not be used after it.
void ScriptingLivenessEnd(ScriptLivenessState* state)
{
    ScriptRuntime::LivenessEnd(state);
}
