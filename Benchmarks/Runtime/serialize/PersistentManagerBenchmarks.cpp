// Threaded loading through the persistent manager: a whole file read on a loading thread
// with preallocated ids, then integrated on the main thread. Objects per second.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "Runtime/core/classes/ClassCallbackList.h"
#include "Runtime/core/objects/EditorExtension.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/serialize/PersistentManager.h"

namespace
{
void StartObjectModel()
{
    static const bool started = [] {
        ExecuteStaticInitializers();
        RegisterClassCallbackList();
        RegisterAllClasses();
        return true;
    }();
    (void)started;
}

// Objects with no stored fields: what is measured is the manager's own work per object
// (ids, pending records, creation, registration, the after-load calls).
class FieldlessFile : public PersistentFileSource
{
public:
    explicit FieldlessFile(int count) : m_Count(count) {}
    void GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const override
    {
        for (int i = 1; i <= m_Count; ++i)
            output.push_back(i);
    }
    ClassID GetClassID(LocalIdentifierInFile localID) const override
    {
        return localID >= 1 && localID <= m_Count ? EditorExtension::kClassID : kNoClassID;
    }
    bool ReadObject(LocalIdentifierInFile, Object&) override { return true; }

private:
    int m_Count;
};

void LoadAndIntegrate(PersistentManager& manager, const std::string& path)
{
    std::thread loadingThread([&] { manager.ReadFileThreaded(path, nullptr, nullptr, -1, true, nullptr); });
    loadingThread.join();
    std::vector<Object*> loaded;
    manager.MovePendingObjects(loaded);
    {
        ObjectMapAutoLock lock;
        for (Object* object : loaded)
            Object::RegisterInstanceID(object);
    }
    for (Object* object : loaded)
        object->AwakeFromLoad(kAwakeLoadedThreaded);
    benchmark::DoNotOptimize(loaded.data());
    for (Object* object : loaded)
        DestroySingleObject(object);
}

void BM_ThreadedLoadOfInMemoryFile(benchmark::State& state)
{
    StartObjectModel();
    const int count = static_cast<int>(state.range(0));
    FieldlessFile file(count);
    PersistentManager& manager = GetPersistentManager();
    const std::string path = "benchmark/in-memory-" + std::to_string(count);
    manager.AddFile(path, &file);
    for (auto _ : state)
        LoadAndIntegrate(manager, path);
    manager.CloseFile(path);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ThreadedLoadOfInMemoryFile)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
