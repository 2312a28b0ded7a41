/*
 * Forwards the scripts' level calls to the engine's level loading and hands engine operations back
 * as script objects. A wrapper holds the raw operation pointer in its m_Ptr field together with
 * one reference, which goes back at InternalDestroy or at finalisation, whichever comes first. The
 * accessors read that field again at each call: some throw when it is empty, others answer with a
 * default. The tables at the end tie each function to its script-side call, and the group list
 * exposes them for registration.
 */
#include "Runtime/player/LevelLoadingBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/ApplicationCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AsyncOperationCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ObjectCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ResourcesCalls.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/LoadedLevelState.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
// The script AsyncOperation's m_Ptr, found by name once.
void*& OperationPointerField(ScriptingObjectPtr self)
{
    // The offset is looked up at the first call and reused by later ones. The function returns a
    // reference to the field itself, so callers can store and clear the pointer as well as read
    // it.
    static const int32_t offset = ScriptingEngineFieldOffset("AsyncOperation", "m_Ptr");
    return ScriptingFieldAt<void*>(self, offset);
}

// The operation the handle holds: "GetRef" for a null handle or one whose operation went.
::AsyncOperation& EngineOperationOrThrow(ScriptingObjectPtr self)
{
    static const int32_t offset = ScriptingEngineFieldOffset("AsyncOperation", "m_Ptr");
    return *static_cast<::AsyncOperation*>(ScriptingRawPointerOrThrow(self, offset));
}

::AsyncOperation* EngineOperationOf(ScriptingObjectPtr self)
{
    // A null handle and a handle whose operation was released both come out as null, so callers
    // need a single test.
    if (self == nullptr)
        return nullptr;
    return static_cast<::AsyncOperation*>(OperationPointerField(self));
}

// The script object's reference goes once: at InternalDestroy or at finalisation.
void ReleaseScriptOperationReference(ScriptObject* self)
{
    if (auto* operation = static_cast<::AsyncOperation*>(OperationPointerField(self)))
    {
        // Cleared before the release, so that the finaliser running after InternalDestroy finds
        // null and does not give the same reference back twice.
        OperationPointerField(self) = nullptr;
        operation->Release();
    }
}

ScriptingObjectPtr Application_LoadLevelAsync(ScriptString* name, int32_t index, bool additive,
                                              bool mustCompleteNextFrame)
{
    // A null script string becomes an empty name, which is how a load by index is asked for.
    const std::string levelName = name != nullptr ? ScriptingStringToUTF8(name) : std::string();
    PreloadLevelOperation* operation = LoadLevelAsync(levelName, index, additive, mustCompleteNextFrame);
    // An unresolved level gives the script a null object instead of an exception; the reason is
    // already in the log.
    if (operation == nullptr)
        return nullptr;
    ScriptObject* wrapper = WrapAsyncOperationForScripts(operation);
    // Drops the reference this function received as the caller. The wrapper took its own just
    // before, so the operation now lives as long as the wrapper or another holder needs it.
    // Releasing before wrapping could destroy it too early.
    operation->Release();
    return wrapper;
}

int32_t Application_get_loadedLevel()
{
    return GetLoadedLevel();
}

ScriptString* Application_get_loadedLevelName()
{
    // The local copy keeps the characters alive while the script string is made from them.
    const std::string name = GetLoadedLevelName();
    return ScriptRuntime::StringNewUTF8(name.c_str());
}

void Application_set_backgroundLoadingPriority(int32_t priority)
{
    GetPreloadManager().SetThreadPriority(priority);
}

void Object_DontDestroyOnLoad(ScriptingObjectPtr target)
{
    DontDestroyOnLoad(ScriptingObjectToEngineObject(target));
}

ScriptingObjectPtr Resources_UnloadUnusedAssets()
{
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation();
    // Same hand-over as for a level load: the wrapper retains first, then the creation reference
    // is released.
    ScriptObject* wrapper = WrapAsyncOperationForScripts(operation);
    operation->Release();
    return wrapper;
}

void AsyncOperation_InternalDestroy(ScriptingObjectPtr self)
{
    // Called only for its check: the result is unused, but a null or already destroyed handle
    // throws here, whereas the release below would quietly do nothing for an empty field.
    EngineOperationOrThrow(self);
    ReleaseScriptOperationReference(self);
}

bool AsyncOperation_get_isDone(ScriptingObjectPtr self)
{
    return EngineOperationOrThrow(self).IsDone();
}

float AsyncOperation_get_progress(ScriptingObjectPtr self)
{
    return EngineOperationOrThrow(self).GetProgress();
}

int32_t AsyncOperation_get_priority(ScriptingObjectPtr self)
{
    ::AsyncOperation* operation = EngineOperationOf(self);
    // Unlike isDone and progress, the priority does not throw for a missing operation; it reads as
    // 0, and setting it is ignored.
    return operation != nullptr ? operation->GetPriority() : 0;
}

void AsyncOperation_set_priority(ScriptingObjectPtr self, int32_t priority)
{
    if (::AsyncOperation* operation = EngineOperationOf(self))
        operation->SetPriority(priority);
}

bool AsyncOperation_get_allowSceneActivation(ScriptingObjectPtr self)
{
    ::AsyncOperation* operation = EngineOperationOf(self);
    // With no operation left there is nothing to hold back, so the answer is true.
    return operation == nullptr || operation->GetAllowSceneActivation();
}

void AsyncOperation_set_allowSceneActivation(ScriptingObjectPtr self, bool allow)
{
    if (::AsyncOperation* operation = EngineOperationOf(self))
        operation->SetAllowSceneActivation(allow);
}

// A new call needs an entry in the table of its script class; a new table also needs a row in the
// group list below, or it is not handed out.
const InternalCallEntry kApplicationLevelCalls[] = {
    BindInternalCall<InternalCalls::Application::LoadLevelAsync>(&Application_LoadLevelAsync),
    BindInternalCall<InternalCalls::Application::get_loadedLevel>(&Application_get_loadedLevel),
    BindInternalCall<InternalCalls::Application::get_loadedLevelName>(&Application_get_loadedLevelName),
    BindInternalCall<InternalCalls::Application::set_backgroundLoadingPriority>(&Application_set_backgroundLoadingPriority),
};

const InternalCallEntry kAsyncOperationCalls[] = {
    BindInternalCall<InternalCalls::AsyncOperation::InternalDestroy>(&AsyncOperation_InternalDestroy),
    BindInternalCall<InternalCalls::AsyncOperation::get_isDone>(&AsyncOperation_get_isDone),
    BindInternalCall<InternalCalls::AsyncOperation::get_progress>(&AsyncOperation_get_progress),
    BindInternalCall<InternalCalls::AsyncOperation::get_priority>(&AsyncOperation_get_priority),
    BindInternalCall<InternalCalls::AsyncOperation::set_priority>(&AsyncOperation_set_priority),
    BindInternalCall<InternalCalls::AsyncOperation::get_allowSceneActivation>(&AsyncOperation_get_allowSceneActivation),
    BindInternalCall<InternalCalls::AsyncOperation::set_allowSceneActivation>(&AsyncOperation_set_allowSceneActivation),
};

const InternalCallEntry kObjectLevelCalls[] = {
    BindInternalCall<InternalCalls::Object::DontDestroyOnLoad>(&Object_DontDestroyOnLoad),
};

const InternalCallEntry kResourcesLevelCalls[] = {
    BindInternalCall<InternalCalls::Resources::UnloadUnusedAssets>(&Resources_UnloadUnusedAssets),
};

const InternalCallGroup kLevelLoadingBindingGroups[] = {
    {"RevazErevav.Application", kApplicationLevelCalls},
    {"RevazErevav.AsyncOperation", kAsyncOperationCalls},
    {"RevazErevav.Object", kObjectLevelCalls},
    {"RevazErevav.Resources", kResourcesLevelCalls},
};
}

std::span<const InternalCallGroup> GetLevelLoadingBindingGroups()
{
    // The span points at a constant array of static lifetime, so it stays valid after the return.
    return kLevelLoadingBindingGroups;
}

ScriptObject* WrapAsyncOperationForScripts(AsyncOperation* operation)
{
    if (operation == nullptr)
        return nullptr;
    static ScriptingClassPtr const operationClass = ScriptingFindEngineClass("AsyncOperation");
    ScriptObject* wrapper = ScriptRuntime::ObjectNew(operationClass);
    // This reference belongs to the wrapper and is balanced by ReleaseScriptOperationReference.
    // The caller's own reference is untouched and remains the caller's to release.
    operation->Retain();
    OperationPointerField(wrapper) = operation;
    // Its last reference may be the wrapper's, given back when the collector finalizes it.
    ScriptRuntime::MarkOwnedByCollectedObject(operation);
    // The finaliser is the same function InternalDestroy uses, so either may run first and the
    // other finds an empty field.
    ScriptRuntime::RegisterFinalizer(wrapper, &ReleaseScriptOperationReference);
    return wrapper;
}
