/*
 * Runs loads as step functions, where Yield names the state to resume in and the thing to wait
 * for. LoadObject starts the family's LoadRoutine on the host. Waiting loaders go through
 * WaitThenLoadStep to DoLoadObject; WWWLoader goes through CoLoadStep, which starts ReadWWWStep
 * for the cache file or the network and learns the result from a RoutineState both hold. Either
 * way DispatchResult sets isError, and Report then raises the event and calls the callback. The
 * host pointer m_coroutineMgr doubles as a signal: once DestroyHost clears it, steps still waiting
 * give up.
 */
#include "Game/Framework/Loaders.h"

#include <filesystem>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/RoutineState.h"
#include "Platform/Host/HostFolders.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/AssetBundle.h"
#include "ScriptEngine/Resources.h"
#include "ScriptEngine/WWW.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane
{
namespace
{
bool IsOrDerives(const ScriptClass* type, const ScriptClass* base)
{
    return type == base || ScriptRuntime::ClassIsSubclassOf(type, base, true);
}

// Resources::Load and GetComponent are asked with a System::Type, while a loader holds only the
// script class.
System::Type* SystemTypeOfClass(const ScriptClass* klass)
{
    return static_cast<System::Type*>(
        ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(const_cast<ScriptClass*>(klass))));
}

std::string LoaderPrefix(const ScriptObject* loader)
{
    return "[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") + "] " +
           ScriptRuntime::ClassGetFullName(loader->GetScriptClass());
}

// Waits for the end of the frame, then the extra wait, then runs the actual load.
bool WaitThenLoadStep(FrameworkRoutine& routine)
{
    auto* loader = static_cast<FakeWaitLoader*>(routine.self);
    switch (routine.state)
    {
    case 0:
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    case 1:
        // With addWaitSeconds at 0 the load starts right after the first end of frame; with 1.5
        // the routine waits again and resumes in state 2.
        if (loader->addWaitSeconds > 0.0f)
            return routine.Yield(2, ScriptNew<RevazErevav::WaitForSeconds>(loader->addWaitSeconds));
        [[fallthrough]];
    case 2:
        // Another load of this loader finished meanwhile and took its host (and answered the
        // pending callback): nothing is left for this one.
        if (!Framework::IsAlive(loader->m_coroutineMgr))
            return false;
        return routine.Yield(3, loader->m_coroutineMgr->StartCoroutine(loader->DoLoadObject()));
    default:
        return false;
    }
}

bool LoaderEndAtOnce(FrameworkRoutine&)
{
    return false;
}

// The response reader. State: object = the download; count = 1 once an object came of it.
bool ReadWWWStep(FrameworkRoutine& routine)
{
    auto* loader = static_cast<WWWLoader*>(routine.self);
    RoutineState* read = Framework::StateOf(routine);
    auto* download = static_cast<RevazErevav::WWW*>(read->object);
    // There is no switch on the state: each resume runs from the top and asks again, once a frame,
    // until the download is done.
    if (!download->get_isDone())
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    // On an error count is not set to 1, which is how CoLoadStep sees the failure, and
    // loadedObject keeps its earlier value.
    if (download->get_error() != nullptr)
    {
        loader->isError = true;
        return false;
    }
    const ScriptClass* type = loader->ObjectType();
    ScriptObject* result = nullptr;
    // The requested type picks the reader, not the content of the response. Texture, AudioClip and
    // AssetBundle also match derived classes; strings and byte arrays must match exactly.
    if (IsOrDerives(type, ScriptClassOf<RevazErevav::Texture>()))
        result = download->get_texture();
    else if (IsOrDerives(type, ScriptClassOf<RevazErevav::AudioClip>()))
        result = download->get_audioClip();
    else if (type == LoaderTypeOf<ScriptString>())
        result = download->get_text();
    else if (IsOrDerives(type, ScriptClassOf<RevazErevav::AssetBundle>()))
        result = download->get_assetBundle();
    else if (type == LoaderTypeOf<ScriptArrayOf<uint8_t>>())
        result = download->get_bytes()->AsArray();
    else
        Framework::LogWarning(LoaderPrefix(loader) + "::ReadWWW no handler for object type '" +
                              ScriptRuntime::ClassGetFullName(type) + "'");
    loader->loadedObject = result;
    // A finished download that gives no object is a failure too, as is a type without a reader;
    // loadedObject is then null.
    loader->isError = result == nullptr;
    read->count = result != nullptr ? 1 : 0;
    return false;
}

// Each read gets its own state, so the result of a cache read cannot be mistaken for that of the
// network read after it.
RoutineState* NewRead(ScriptObject* download)
{
    auto* read = ScriptNew<RoutineState>();
    read->object = download;
    return read;
}

// The co-load: the cache file first when asked, else (or when that gave nothing) the network;
// a downloaded object is written to the cache file. State: object = the current read.
bool CoLoadStep(FrameworkRoutine& routine)
{
    auto* loader = static_cast<WWWLoader*>(routine.self);
    RoutineState* state = Framework::StateOf(routine);
    switch (routine.state)
    {
    case 0:
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    case 1:
        // As for the waiting loaders: a load that finished meanwhile took the host.
        if (!Framework::IsAlive(loader->m_coroutineMgr))
            return false;
        // Looked up even when checkCacheFirst is false, because state 3 writes the download to
        // this path. Such a loader fills the cache file but does not read it.
        state->text = loader->UsableCacheFile();
        if (state->text != nullptr && loader->checkCacheFirst)
        {
            state->object = NewRead(CvUtils::FileToWWW(state->text));
            return routine.Yield(2, loader->m_coroutineMgr->StartCoroutine(loader->ReadWWW(state->object)));
        }
        [[fallthrough]];
    case 2:
        // Falling through from case 1 leaves routine.state at 1, so this test separates a return
        // from the cache read from a start without one. In the latter case state->object holds no
        // read yet and must not be looked into.
        if (routine.state == 2 && static_cast<RoutineState*>(state->object)->count == 1)
        {
            // Served from the cache: the host stays for a later load.
            loader->DispatchResult(true);
            return false;
        }
        // The host may have gone while the cache read was running, so it is tested again before a
        // routine is started on it.
        if (!Framework::IsAlive(loader->m_coroutineMgr))
            return false;
        state->object = NewRead(ScriptNew<RevazErevav::WWW>(loader->url));
        return routine.Yield(3, loader->m_coroutineMgr->StartCoroutine(loader->ReadWWW(state->object)));
    case 3:
    {
        auto* read = static_cast<RoutineState*>(state->object);
        if (read->count == 1)
        {
            // The raw bytes are stored, not the converted object, so ReadWWWStep can read the file
            // back like a response. Without a usable cache file text is null and nothing is
            // written.
            if (state->text != nullptr)
                CvUtils::WriteBinary(state->text, static_cast<RevazErevav::WWW*>(read->object)->get_bytes());
            loader->DispatchResult(true);
        }
        else
            loader->DispatchResult(false);
        loader->DestroyHost();
        return false;
    }
    default:
        return false;
    }
}
}

// An earlier load that is still running is not stopped. Its callback is answered here, both
// routines go on, and the first to report takes the new callback.
void LoaderBase::LoadObject(CvCallback* callback)
{
    if (pendingCallback != nullptr)
    {
        Framework::LogWarning("FOUND ZOMBIE CALLBACK");
        CvCallback* zombie = pendingCallback;
        pendingCallback = nullptr;
        zombie->Call<void, LoadResult*>(ScriptNew<LoadResult>(static_cast<Loader*>(this), loadedObject != nullptr));
    }
    pendingCallback = callback;
    // Component and game object are both tested, since a destroyed one can leave the pointer set.
    // A live host is reused.
    if (!Framework::IsAlive(m_coroutineMgr) || !Framework::IsAlive(m_coroutineMgr->get_gameObject()))
    {
        auto* host = ScriptNew<RevazErevav::GameObject>(
            Framework::Text("Loader-" + Framework::TypeName(m_objectType)));
        m_coroutineMgr = host->AddComponent<RevazErevav::ScriptBehaviour>();
    }
    m_coroutineMgr->StartCoroutine(LoadRoutine());
}

void LoaderBase::Report(bool success)
{
    RaiseEvent(success ? LoadSucceeded : LoadFailed, static_cast<Loader*>(this));
    if (pendingCallback != nullptr)
    {
        CvCallback* callback = pendingCallback;
        // Taken out before the call, so a callback that starts a new load can leave its own
        // pending callback without it being wiped here.
        pendingCallback = nullptr;
        callback->Call<void, LoadResult*>(ScriptNew<LoadResult>(static_cast<Loader*>(this), success));
    }
}

void LoaderBase::DestroyHost()
{
    if (Framework::IsAlive(m_coroutineMgr))
        RevazErevav::Object::Destroy(m_coroutineMgr->get_gameObject());
    // Clearing the pointer makes waiting steps stop at their host test and the next LoadObject
    // build a new host.
    m_coroutineMgr = nullptr;
}

void FakeWaitLoader::DispatchResult(bool success)
{
    // Set before Report, so that handlers asking get_isError see the outcome of this load.
    isError = !success;
    Report(success);
    DestroyHost();
}

ScriptObject* FakeWaitLoader::LoadRoutine()
{
    return FrameworkRoutine::Make(&WaitThenLoadStep, this);
}

// The result is reported before the routine is returned, so the routine has nothing left to do.
// The other local loaders follow the same pattern.
ScriptObject* FailLoader::DoLoadObject()
{
    DispatchResult(false);
    return FrameworkRoutine::Make(&LoaderEndAtOnce, this);
}

ScriptObject* LocalAssetLoader::DoLoadObject()
{
    // The asset was handed over at construction, so the load fails only when there is none.
    DispatchResult(loadedObject != nullptr);
    return FrameworkRoutine::Make(&LoaderEndAtOnce, this);
}

ScriptObject* ResourceLoader::DoLoadObject()
{
    const ScriptClass* gameObjectClass = ScriptClassOf<RevazErevav::GameObject>();
    // The requested type is on the base side here: the test asks whether a GameObject fits into
    // it. Both GameObject and its base Object pass, while a type derived from Component fails both
    // tests and is loaded directly by its own type.
    const bool holdsGameObject = IsOrDerives(gameObjectClass, m_objectType);
    const bool holdsComponent = IsOrDerives(ScriptClassOf<RevazErevav::Component>(), m_objectType);
    ScriptObject* result = nullptr;
    if (holdsGameObject || holdsComponent)
    {
        // A component cannot be loaded by itself on this branch: the prefab is loaded as a
        // GameObject and the component is then taken from it.
        auto* object = ScriptViewAs<RevazErevav::GameObject>(
            RevazErevav::Resources::Load(m_resourcePath, ScriptSystemTypeOf<RevazErevav::GameObject>()));
        if (object != nullptr)
            result = holdsGameObject ? static_cast<ScriptObject*>(object)
                                     : object->GetComponent(SystemTypeOfClass(m_objectType));
    }
    else
        result = RevazErevav::Resources::Load(m_resourcePath, SystemTypeOfClass(m_objectType));
    // Stored before DispatchResult so handlers can read it. A failed load also replaces an earlier
    // object with null.
    loadedObject = result;
    if (result != nullptr)
        DispatchResult(true);
    else
    {
        Framework::LogWarning(LoaderPrefix(this) + "::LoadObject unable to load resource of type " +
                              ScriptRuntime::ClassGetFullName(m_objectType) + ", from path '" +
                              Framework::Utf8(m_resourcePath) + "'");
        DispatchResult(false);
    }
    return FrameworkRoutine::Make(&LoaderEndAtOnce, this);
}

void ResourceLoader::DestroyLoadedObject()
{
    ScriptObject* object = loadedObject;
    // The reference is dropped in every case, even when nothing gets unloaded below.
    loadedObject = nullptr;
    auto* engineObject = ScriptViewAs<RevazErevav::Object>(object);
    if (Framework::IsAlive(engineObject) && ScriptViewAs<RevazErevav::GameObject>(object) == nullptr &&
        ScriptViewAs<RevazErevav::Component>(object) == nullptr)
        RevazErevav::Resources::UnloadAsset(engineObject);
}

void WWWLoader::ReleaseLoadedObject()
{
    ScriptObject* object = loadedObject;
    loadedObject = nullptr;
    // Strings and byte arrays are not engine objects, so for them dropping the reference is all
    // that happens.
    auto* engineObject = ScriptViewAs<RevazErevav::Object>(object);
    if (Framework::IsAlive(engineObject))
        RevazErevav::Object::Destroy(engineObject);
}

// Unlike the waiting loaders, this leaves the host alone. CoLoadStep decides: it stays after a
// cache hit and is destroyed after a network load.
void WWWLoader::DispatchResult(bool success)
{
    isError = !success;
    Report(success);
}

ScriptObject* WWWLoader::LoadRoutine()
{
    // A new state for each load keeps overlapping loads from sharing a cache path or a current
    // read.
    return FrameworkRoutine::Make(&CoLoadStep, this, ScriptNew<RoutineState>());
}

ScriptObject* WWWLoader::ReadWWW(ScriptObject* readState)
{
    // The caller keeps readState too, and finds the outcome in its count when the routine ends.
    return FrameworkRoutine::Make(&ReadWWWStep, this, readState);
}

// Cache files are trusted on later runs, so only files inside the caches folder are read or
// written: a path elsewhere (or one that climbs out with "..") is refused.
ScriptString* WWWLoader::UsableCacheFile()
{
    if (cacheFile == nullptr)
        return nullptr;
    namespace fs = std::filesystem;
    const std::string folder = GetHostCachesFolder();
    std::error_code error;
    const fs::path root = fs::weakly_canonical(fs::path(folder), error);
    // weakly_canonical resolves ".." and links, and accepts a path whose last part does not exist,
    // as before the first write of a cache file.
    const fs::path file = fs::weakly_canonical(fs::path(Framework::Utf8(cacheFile)), error);
    bool inside = !folder.empty() && !error;
    if (inside)
    {
        // Paths are compared part by part, not as text. With root data/caches, data/caches/a.png
        // uses up the root and has a part left, so it is inside; data/caches2/a.png differs at the
        // second part and is refused, and so is the root itself.
        auto mismatch = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        inside = mismatch.first == root.end() && mismatch.second != file.end();
    }
    if (inside)
        return cacheFile;
    Framework::LogError(LoaderPrefix(this) + "::LoadObject cache file '" + Framework::Utf8(cacheFile) +
                        "' is outside the caches folder '" + folder + "': loading without a cache");
    return nullptr;
}

ScriptString* WWWLoader::ToString()
{
    return Framework::Text(ScriptRuntime::ClassGetFullName(GetScriptClass()) + "[url='" + Framework::Utf8(url) +
                           "', cacheFile='" + Framework::Utf8(cacheFile) + "']");
}
}

SCRIPT_MEMBERS(Corvane::Loader)
{
}

SCRIPT_MEMBERS(Corvane::LoadResult)
{
    SCRIPT_FIELD(didLoadSuccessfully).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::LoaderBase)
{
    // Abstract because LoadRoutine is left to the two families.
    builder.Abstract();
    builder.Interface<Corvane::Loader>();
    SCRIPT_FIELD(m_coroutineMgr).NotSerialized();
    SCRIPT_FIELD(isError).NotSerialized();
    SCRIPT_FIELD(loadedObject).NotSerialized();
    SCRIPT_FIELD(pendingCallback).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::FakeWaitLoader)
{
    // Abstract because DoLoadObject is left to the concrete local loaders.
    builder.Abstract();
    SCRIPT_FIELD(addWaitSeconds).NotSerialized();
}

// Adds no fields: the wait and the result state are registered by the base classes.
SCRIPT_MEMBERS(Corvane::FailLoader)
{
}

SCRIPT_MEMBERS(Corvane::LocalAssetLoader)
{
}

SCRIPT_MEMBERS(Corvane::ResourceLoader)
{
    SCRIPT_FIELD(m_resourcePath).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::WWWLoader)
{
    SCRIPT_FIELD(url).NotSerialized();
    SCRIPT_FIELD(cacheFile).NotSerialized();
    SCRIPT_FIELD(checkCacheFirst).NotSerialized();
}
