/*
 * Loads one object from a cache file or the network with two nested coroutines. LoadRoutine makes
 * the outer one, CoLoadStep, which picks the source and starts ReadWWW for each attempt.
 * ReadWWWStep waits for the download, converts it to the loader's object type and stores it in
 * loadedObject. Each read has its own RoutineState, whose count tells the outer step whether an
 * object came of it. The outcome leaves through DispatchResult, but a step that finds the
 * coroutine host gone ends without a report.
 */
#include "Game/Framework/WWWLoader.h"

#include <filesystem>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Loader.h"
#include "Game/Framework/LoaderSupport.h"
#include "Game/Framework/RoutineState.h"
#include "Platform/Host/HostFolders.h"
#include "ScriptEngine/AssetBundle.h"
#include "ScriptEngine/WWW.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane
{
namespace
{
// The response reader. State: object = the download; count = 1 once an object came of it.
bool ReadWWWStep(FrameworkRoutine& routine)
{
    auto* loader = static_cast<WWWLoader*>(routine.self);
    RoutineState* read = Framework::StateOf(routine);
    auto* download = static_cast<RevazErevav::WWW*>(read->object);
    // The step does not look at routine.state, so each resume starts from the top and this test
    // acts as the polling loop.
    if (!download->get_isDone())
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    // On this path read->count is left as it was, and that count is what CoLoadStep goes by.
    if (download->get_error() != nullptr)
    {
        loader->isError = true;
        return false;
    }
    const ScriptClass* type = loader->ObjectType();
    ScriptObject* result = nullptr;
    // Textures, audio clips and asset bundles also match by derived type, while text and byte
    // arrays need the exact type. A type with no branch leaves result null.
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
    // A download that finished without an error still counts as failed when no object could be
    // made from it.
    loader->isError = result == nullptr;
    read->count = result != nullptr ? 1 : 0;
    return false;
}

RoutineState* NewRead(ScriptObject* download)
{
    // A new state for each read keeps the count of a cache read apart from that of the network
    // read after it.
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
    // Without a cache read the states run 0, 1, 3; with one they run 0, 1, 2, and go on to 3 only
    // if the cache gave nothing.
    switch (routine.state)
    {
    case 0:
        // The wait comes first, so even a cached object is not reported within the step that
        // starts the load.
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    case 1:
        // As for the waiting loaders: a load that finished meanwhile took the host.
        if (!Framework::IsAlive(loader->m_coroutineMgr))
            return false;
        // Kept in the state because case 3 writes to the same checked path; null turns off both
        // the cache read and the cache write.
        state->text = loader->UsableCacheFile();
        if (state->text != nullptr && loader->checkCacheFirst)
        {
            state->object = NewRead(CvUtils::FileToWWW(state->text));
            return routine.Yield(2, loader->m_coroutineMgr->StartCoroutine(loader->ReadWWW(state->object)));
        }
        [[fallthrough]];
    case 2:
        // Case 1 falls through to here with routine.state still 1, when no read has been stored in
        // state->object. Testing the state first keeps that path from using it.
        if (routine.state == 2 && static_cast<RoutineState*>(state->object)->count == 1)
        {
            // Served from the cache: the host stays for a later load.
            loader->DispatchResult(true);
            return false;
        }
        // Checked again because frames passed during the cache read.
        if (!Framework::IsAlive(loader->m_coroutineMgr))
            return false;
        state->object = NewRead(ScriptNew<RevazErevav::WWW>(loader->url));
        return routine.Yield(3, loader->m_coroutineMgr->StartCoroutine(loader->ReadWWW(state->object)));
    case 3:
    {
        auto* read = static_cast<RoutineState*>(state->object);
        if (read->count == 1)
        {
            // The raw downloaded bytes are stored, not the converted object, so a later cache read
            // goes through the same conversion in ReadWWW.
            if (state->text != nullptr)
                CvUtils::WriteBinary(state->text, static_cast<RevazErevav::WWW*>(read->object)->get_bytes());
            loader->DispatchResult(true);
        }
        else
            loader->DispatchResult(false);
        // Comes after the report on both outcomes, so the host still exists while the result is
        // handed out.
        loader->DestroyHost();
        return false;
    }
    default:
        return false;
    }
}
}

void WWWLoader::ReleaseLoadedObject()
{
    ScriptObject* object = loadedObject;
    // Cleared before Destroy, so the loader does not keep pointing at a destroyed object. Text and
    // byte arrays are not engine objects and are only let go.
    loadedObject = nullptr;
    auto* engineObject = ScriptViewAs<RevazErevav::Object>(object);
    if (Framework::IsAlive(engineObject))
        RevazErevav::Object::Destroy(engineObject);
}

void WWWLoader::DispatchResult(bool success)
{
    // Set before Report, so that whoever is told reads the final outcome.
    isError = !success;
    Report(success);
}

ScriptObject* WWWLoader::LoadRoutine()
{
    return FrameworkRoutine::Make(&CoLoadStep, this, ScriptNew<RoutineState>());
}

ScriptObject* WWWLoader::ReadWWW(ScriptObject* readState)
{
    // The readState must be a RoutineState whose object is a WWW; ReadWWWStep casts both without a
    // check.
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
    // Both paths are resolved before they are compared, and the weak form is used because the
    // cache file need not exist yet.
    const fs::path root = fs::weakly_canonical(fs::path(folder), error);
    const fs::path file = fs::weakly_canonical(fs::path(Framework::Utf8(cacheFile)), error);
    bool inside = !folder.empty() && !error;
    if (inside)
    {
        // Compares whole path parts, not text. With root /data/caches, /data/caches/a.png passes,
        // /data/caches2/a.png differs at the second name, and /data/caches/../a.png has already
        // become /data/a.png. The folder itself is refused, since no part is left after the root.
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

SCRIPT_MEMBERS(Corvane::WWWLoader)
{
    // Not serialized: these values are given to each loader when it is constructed.
    SCRIPT_FIELD(url).NotSerialized();
    SCRIPT_FIELD(cacheFile).NotSerialized();
    SCRIPT_FIELD(checkCacheFirst).NotSerialized();
}
