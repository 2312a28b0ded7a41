// Threaded loading through the persistent manager: a whole file read on a loading thread
// with preallocated ids, then integrated on the main thread. Objects per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/objects/EditorExtension.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// A small asset as scenes hold them: a name, a few values and a reference.
class BenchmarkAsset : public NamedObject
{
    // Serialized stand-alone asset whose stored layout is set by Transfer. The benchmark writes
    // many of these through one refilled instance and reads them back as separate objects.
    DECLARE_OBJECT_CLASS(BenchmarkAsset, NamedObject, 176, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using NamedObject::NamedObject;
    int m_Value = 0;
    std::vector<float> m_Weights;
    PPtr<Object> m_Other;
};

// One template serves both directions: GeneratedFile writes through it and the loading thread
// reads through it. The order of the calls is therefore the stored order, and a field added here
// changes the size of each generated object.
template <class TransferFunction>
void BenchmarkAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Weights);
    TRANSFER(m_Other);
}
IMPLEMENT_OBJECT_SERIALIZE(BenchmarkAsset)

const bool gPersistentBenchmarkClassesRegistered = AddBenchmarkClassRegistration([] {
    // This runs during static initialization and only hands over a callback; the class itself is
    // registered when that callback is invoked.
    RegisterClassCallbacks(BenchmarkAsset::kClassID, &BenchmarkAsset::RegisterClass, nullptr, nullptr, nullptr);
});

// Objects with no stored fields: what is measured is the manager's own work per object
// (ids, pending records, creation, registration, the after-load calls).
class FieldlessFile : public PersistentFileSource
{
public:
    explicit FieldlessFile(int count) : m_Count(count) {}
    void GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const override
    {
        // Local ids run from 1 to m_Count inclusive, the same range GetClassID accepts. With a
        // count of 10,000, ids 1 and 10,000 have a class, while 0 and 10,001 give kNoClassID.
        for (int i = 1; i <= m_Count; ++i)
            output.push_back(i);
    }
    ClassID GetClassID(LocalIdentifierInFile localID) const override
    {
        return localID >= 1 && localID <= m_Count ? EditorExtension::kClassID : kNoClassID;
    }
    // Reports success and leaves the object as it was created, so no field data is timed.
    bool ReadObject(LocalIdentifierInFile, Object&) override { return true; }

private:
    int m_Count;
};

// Reads the whole file on a loading thread, then registers and awakes its objects here.
std::vector<Object*> LoadAndIntegrate(PersistentManager& manager, const std::string& path)
{
    std::thread loadingThread([&] { manager.ReadFileThreaded(path, nullptr, nullptr, -1, true, nullptr); });
    // Joining at once means reading and integration never overlap, so the measured time is their
    // sum. It also keeps the references captured by the thread valid for its whole life.
    loadingThread.join();
    std::vector<Object*> loaded;
    manager.MovePendingObjects(loaded);
    {
        // One lock covers the whole registration pass and is released before the awake pass. Each
        // object is registered before the first one awakes, so an object that looks up a later one
        // in the list can find it.
        ObjectMapAutoLock lock;
        for (Object* object : loaded)
            Object::RegisterInstanceID(object);
    }
    for (Object* object : loaded)
        object->AwakeFromLoad(kAwakeLoadedThreaded);
    // The caller takes over these objects and has to destroy them before the next iteration loads
    // the same file.
    return loaded;
}

void DestroyLoaded(const std::vector<Object*>& loaded)
{
    for (Object* object : loaded)
        DestroySingleObject(object);
}

void BM_ThreadedLoadOfInMemoryFile(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const int count = static_cast<int>(state.range(0));
    FieldlessFile file(count);
    PersistentManager& manager = GetPersistentManager();
    const std::string path = "benchmark/in-memory-" + std::to_string(count);
    // The manager is handed a pointer to a local object, so CloseFile must come before this
    // function returns.
    manager.AddFile(path, &file);
    for (auto _ : state)
    {
        const std::vector<Object*> loaded = LoadAndIntegrate(manager, path);
        benchmark::DoNotOptimize(loaded.data());
        // Destruction is inside the timed region here, unlike in the generated-file benchmark,
        // which pauses the timer around it.
        DestroyLoaded(loaded);
    }
    manager.CloseFile(path);
    state.SetItemsProcessed(state.iterations() * count);
}
// A serialized file of `count` assets in a fresh temporary folder, written once per size.
std::string GeneratedFile(int count)
{
    // mkdtemp needs a writable name ending in six X characters and replaces them in place, so
    // afterwards the string holds the folder actually created.
    std::string folder = (std::filesystem::temp_directory_path() / "brambleton-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        return std::string();
    SerializedFile file;
    file.InitializeWrite(SerializedFileWriteSettings());
    // A single asset is refilled and written under each id. Asset 3, for example, is stored with
    // value 3 and four weights of 3.0, while its reference keeps its initial value.
    BenchmarkAsset* asset = CreateObjectOfType<BenchmarkAsset>();
    for (int i = 1; i <= count; ++i)
    {
        asset->SetName(("asset " + std::to_string(i)).c_str());
        asset->m_Value = i;
        asset->m_Weights.assign(4, static_cast<float>(i));
        file.WriteObject(*asset, i);
    }
    DestroySingleObject(asset);
    const std::string path = folder + "/level0";
    // An empty string signals failure, which the benchmark turns into a skip.
    return file.WriteToFile(path) ? path : std::string();
}

void BM_ThreadedLoadOfGeneratedFile(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const int count = static_cast<int>(state.range(0));
    const std::string path = GeneratedFile(count);
    if (path.empty())
    {
        state.SkipWithError("could not write the file");
        return;
    }
    PersistentManager& manager = GetPersistentManager();
    for (auto _ : state)
    {
        const std::vector<Object*> loaded = LoadAndIntegrate(manager, path);
        state.PauseTiming();
        // The count is checked with the timer paused, so a partial load is reported as an error
        // instead of passing for a fast one.
        if (loaded.size() != static_cast<size_t>(count))
            state.SkipWithError("not every object was loaded");
        DestroyLoaded(loaded);
        state.ResumeTiming();
    }
    manager.CloseFile(path);
    std::error_code ignored;
    // The path names the file inside the temporary folder, so its parent is removed with
    // everything in it. The error_code overload reports a failed removal there instead of
    // throwing.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
    state.SetItemsProcessed(state.iterations() * count);
}
// Wall time is used because the reading happens on another thread, whose work the main thread's
// CPU time would not include.
BENCHMARK(BM_ThreadedLoadOfGeneratedFile)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_ThreadedLoadOfInMemoryFile)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
