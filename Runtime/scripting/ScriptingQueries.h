// The scripting runtime's classes, methods, fields, types and objects as the engine sees
// them: thin forwards over Platform/ScriptRuntime, plus the few that decide something (the
// generic list test, the enum message, constructors run with their exception logged).
// Uses ScriptingGlue for the handle types and the exception log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/scripting/ScriptingGlue.h"

using ScriptingImagePtr = ScriptImage*;
using ScriptingTypePtr = ScriptType*;
using ScriptingFieldPtr = ScriptField*;
using ScriptingGCHandle = ScriptGCHandle;

// Classes. Each forwards to one runtime query and needs a class, except where noted.
ScriptingImagePtr ScriptingGetCoreLibraryImage();
ScriptingClassPtr ScriptingClassFromImage(ScriptingImagePtr image, const char* nameSpace, const char* name);
// The class of a System.Type object; null for null.
ScriptingClassPtr ScriptingClassFromSystemType(ScriptingObjectPtr systemType);
ScriptingClassPtr ScriptingClassFromSystemTypeThunk(ScriptingObjectPtr systemType);
const char* ScriptingClassGetName(ScriptingClassPtr klass);
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass);
const char* ScriptingClassGetImageName(ScriptingClassPtr klass);
ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass);
// Null at the root.
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass);
ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass);
// Its System.Type object; null for null.
ScriptingObjectPtr ScriptingClassGetSystemType(ScriptingClassPtr klass);
bool ScriptingClassIsValueType(ScriptingClassPtr klass);
bool ScriptingClassIsEnum(ScriptingClassPtr klass);
ScriptingTypePtr ScriptingClassGetEnumBaseType(ScriptingClassPtr klass);
// An interface or a generic parameter.
bool ScriptingClassIsInterface(ScriptingClassPtr klass);
bool ScriptingClassIsAbstract(ScriptingClassPtr klass);
// An open generic definition.
bool ScriptingClassIsGeneric(ScriptingClassPtr klass);
uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass);
int32_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass);
int32_t ScriptingClassGetArrayElementSize(ScriptingClassPtr klass);
int32_t ScriptingClassGetValueSize(ScriptingClassPtr klass, int32_t* alignment);
bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
ScriptingFieldPtr ScriptingClassGetField(ScriptingClassPtr klass, const char* name);
ScriptingClassPtr ScriptingArrayClassOf(ScriptingClassPtr elementClass, int rank);
// Append what the class itself declares (bases excluded), in the runtime's order.
void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodHandle>& methods);
void ScriptingClassCollectFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& fields);
// The core library's List`1 (any instance of it).
bool IsScriptingGenericList(ScriptingClassPtr klass);
// A generic list's item array field (`_items`, its second declared field); null for any
// other class.
ScriptingFieldPtr GetListItemsField(ScriptingClassPtr klass);

// Methods.
// The override of the method in the object's class.
ScriptingMethodHandle ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodHandle method);
// Null past the last parameter.
ScriptingTypePtr ScriptingMethodGetParamType(ScriptingMethodHandle method, int index);
ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodHandle method);
ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodHandle method);
bool ScriptingMethodHasAttribute(ScriptingMethodHandle method, ScriptingClassPtr attributeClass);

// Objects.
// No constructor is run.
ScriptingObjectPtr ScriptingObjectNew(ScriptingClassPtr klass);
// A thrown exception is stored in exception instead of propagating.
void ScriptingObjectRunConstructor(ScriptingObjectPtr object, ScriptingObjectPtr* exception);
// Null does nothing; a thrown exception is logged (instance id 0).
void RunScriptingConstructorAndLog(ScriptingObjectPtr object);
ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object);

// Fields.
const char* ScriptingFieldGetName(ScriptingFieldPtr field);
uint32_t ScriptingFieldGetFlags(ScriptingFieldPtr field);
ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field);
// From the start of the object, the 16-byte header included.
int32_t ScriptingFieldGetOffset(ScriptingFieldPtr field);
ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field);
bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass);
inline bool IsPublicFieldAccess(uint32_t fieldFlags)
{
    return (fieldFlags & 0xF) == kScriptFieldPublic;
}

// Types.
ScriptTypeKind ScriptingTypeGetKind(ScriptingTypePtr type);
// Primitive kinds give the core library's classes.
ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type);
// An array type gives its element class; any other its class.
ScriptingClassPtr ScriptingTypeGetClassOrElementClass(ScriptingTypePtr type);
std::string ScriptingTypeGetName(ScriptingTypePtr type);
// "Unsupported enum type '<underlying>' used for field '<field>' in class '<declaring class>'".
std::string FormatUnsupportedEnumMessage(ScriptingFieldPtr field);

// Collector handles made here are pinned; 0 is none.
ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object);
// Null once the target was collected.
ScriptingObjectPtr ScriptingGCHandleGetTarget(ScriptingGCHandle handle);
void ScriptingGCHandleFree(ScriptingGCHandle handle);

// Domain and threads. The attach table of other threads (AttachCurrentThreadToScripting)
// is built on these.
ScriptDomain* ScriptingDomainGet();
// The runtime's thread object of the calling thread, made and registered on first use.
ScriptThread* ScriptingThreadAttachCurrent();
void ScriptingThreadDetach(ScriptThread* thread);

// Reachability walk: each reachable object of the filter class is reported to the callback.
ScriptLivenessState* ScriptingLivenessBegin(ScriptingClassPtr filterClass, int maxObjects,
                                            ScriptLivenessCallback callback, void* userData);
void ScriptingLivenessFromRoot(ScriptingObjectPtr root, ScriptLivenessState* state);
void ScriptingLivenessFromStatics(ScriptLivenessState* state);
void ScriptingLivenessEnd(ScriptLivenessState* state);
