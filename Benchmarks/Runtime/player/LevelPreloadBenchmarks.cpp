// A 10,000-object level read through the preload thread and activated on the main thread,
// against reading the same objects one by one on the main thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/PreloadData.h"
#include "Runtime/player/PreloadManager.h"

namespace
{
constexpr int kLevelObjectCount = 10000;

// Named assets with two references each, as a level's asset lists hold them.
std::string WriteLevelOfPreloadData(int count)
{
    std::string folder = (std::filesystem::temp_directory_path() / "brambleton-level-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        return std::string();
    SerializedFile file;
    file.InitializeWrite(SerializedFileWriteSettings());
    PreloadData* asset = CreateObjectOfType<PreloadData>();
    for (int i = 1; i <= count; ++i)
    {
        asset->SetName(("asset " + std::to_string(i)).c_str());
        asset->SetAssets({PPtr<Object>(0), PPtr<Object>(0)});
        file.WriteObject(*asset, i);
    }
    DestroySingleObject(asset);
    const std::string path = folder + "/level1";
    return file.WriteToFile(path) ? path : std::string();
}

// The number of objects destroyed.
size_t DestroyLoadedPreloadData()
{
    std::vector<Object*> loaded;
    FindObjectPointersOfClassID(PreloadData::kClassID, &loaded, false);
    for (Object* object : loaded)
        DestroySingleObject(object);
    return loaded.size();
}

void RemoveLevelFolder(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
}

void BM_PreloadThreadLevel10k(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const std::string path = WriteLevelOfPreloadData(kLevelObjectCount);
    if (path.empty())
    {
        state.SkipWithError("could not write the level");
        return;
    }
    for (auto _ : state)
    {
        // Additive: the activation registers and awakes the objects and closes the file.
        PreloadLevelOperation* operation = CreatePreloadLevelOperation(path, "", -1, kLoadAdditiveLevel, true);
        GetPreloadManager().UpdatePreloading();
        const bool done = operation->IsDone();
        operation->Release();
        state.PauseTiming();
        if (!done)
            state.SkipWithError("the level was not live after the frame");
        if (DestroyLoadedPreloadData() != kLevelObjectCount)
            state.SkipWithError("objects of the level were not read");
        state.ResumeTiming();
    }
    DestroyPreloadManager();
    RemoveLevelFolder(path);
    state.SetItemsProcessed(state.iterations() * kLevelObjectCount);
}
BENCHMARK(BM_PreloadThreadLevel10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MainThreadReadObject10k(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const std::string path = WriteLevelOfPreloadData(kLevelObjectCount);
    if (path.empty())
    {
        state.SkipWithError("could not write the level");
        return;
    }
    PersistentManager& manager = GetPersistentManager();
    for (auto _ : state)
    {
        int unread = 0;
        for (int localID = 1; localID <= kLevelObjectCount; ++localID)
        {
            if (manager.ReadObject(manager.InstanceIDForPathAndLocalID(path, localID)) == nullptr)
                ++unread;
        }
        manager.CloseFile(path);
        state.PauseTiming();
        if (unread != 0)
            state.SkipWithError("objects of the level were not read");
        DestroyLoadedPreloadData();
        manager.ForgetFileObjects(path);
        // Destroying a persistent object marks it destroyed in its file, which opens the file
        // again to hold the mark: closed here, the next read finds every object on disk again.
        manager.CloseFile(path);
        state.ResumeTiming();
    }
    RemoveLevelFolder(path);
    state.SetItemsProcessed(state.iterations() * kLevelObjectCount);
}
BENCHMARK(BM_MainThreadReadObject10k)->Unit(benchmark::kMillisecond)->UseRealTime();
}
