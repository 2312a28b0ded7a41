// Reading a generated serialized file of about 50 MB (objects of mixed small values and a
// bulk float array) through SerializedFile, against reading the same file's bytes raw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The test object mixes many tiny transfers with one large array, so a read exercises both the
// per-field cost and the bulk copy.
class BenchmarkHolder : public NamedObject
{
    DECLARE_OBJECT_CLASS(BenchmarkHolder, NamedObject, 178, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;

    int m_Integers[8] = {};
    float m_Floats[8] = {};
    bool m_Flags[4] = {};
    std::string m_Label;
    std::vector<int> m_Small;
    std::vector<float> m_Bulk;
};

template <class TransferFunction>
void BenchmarkHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Each element is transferred as a field of its own under a repeated name, not as one array,
    // which gives twenty small transfers per object across the three loops.
    for (int& value : m_Integers)
        transfer.Transfer(value, "m_Integer");
    for (float& value : m_Floats)
        transfer.Transfer(value, "m_Float");
    for (bool& value : m_Flags)
        transfer.Transfer(value, "m_Flag");
    // Alignment is part of the layout: it is passed on writing and on reading alike, so moving it
    // would shift the label and all that follows.
    transfer.Align();
    TRANSFER(m_Label);
    TRANSFER(m_Small);
    TRANSFER(m_Bulk);
}
IMPLEMENT_OBJECT_SERIALIZE(BenchmarkHolder)

constexpr int kObjectCount = 5000;
constexpr int kBulkFloats = 2500;  // 10 KB of each object's ~10.2 KB

const bool gRegistered = AddBenchmarkClassRegistration([] {
    RegisterClassCallbacks(BenchmarkHolder::kClassID, &BenchmarkHolder::RegisterClass, nullptr, nullptr, nullptr);
});

// Written once per run through the objects' own transfers.
const std::string& GeneratedFile()
{
    // The initializer of a function-local static runs on the first call only; later calls return
    // the stored path. Whichever benchmark runs first pays for the writing, before its timed loop.
    static const std::string path = [] {
        // The read benchmarks don't start the engine themselves. They rely on calling
        // GeneratedFile before they create any object.
        StartEngineForBenchmarks();
        const std::string file =
            (std::filesystem::temp_directory_path() / ("brambleton-serialized-" + std::to_string(getpid()))).string();
        SerializedFile writer;
        writer.InitializeWrite(SerializedFileWriteSettings());
        BenchmarkHolder* holder = CreateObjectOfType<BenchmarkHolder>();
        for (int index = 0; index < kObjectCount; ++index)
        {
            holder->SetName(("object " + std::to_string(index)).c_str());
            for (int value = 0; value < 8; ++value)
            {
                // For index 3 the integers are 0, 3, 6 up to 21, and the floats run from 1.5 to
                // 8.5.
                holder->m_Integers[value] = index * value;
                holder->m_Floats[value] = index * 0.5f + value;
            }
            // The holder is reused and its flags are not cleared, so they accumulate: object 0 has
            // one flag set, and from index 3 on all four are set.
            holder->m_Flags[index % 4] = true;
            holder->m_Label = "label";
            holder->m_Small.assign(8, index);
            holder->m_Bulk.assign(kBulkFloats, static_cast<float>(index));
            // The index starts at 0 but local ids start at 1, so the last object has id 5000.
            writer.WriteObject(*holder, index + 1);
        }
        DestroySingleObject(holder);
        writer.WriteToFile(file);
        return file;
    }();
    return path;
}

// Creates, fills and destroys one object at a time, so memory use stays near one object however
// many entries the file has. Destruction is therefore part of the measured time in both benchmarks
// that call this.
void ReadEveryObject(SerializedFile& file)
{
    for (const ObjectEntry& entry : file.GetObjectEntries())
    {
        Object* object = nullptr;
        file.ReadObject(entry.localID, 0, kCreateObjectDefault, true, nullptr, nullptr, object);
        benchmark::DoNotOptimize(object);
        DestroySingleObject(object);
    }
}

// Argument: the cache block size. 7168 bytes with two blocks cached is how the persistent
// manager opens data files; a larger block shows what the block reads themselves cost.
void BM_ReadSerializedFile(benchmark::State& state)
{
    const std::string& path = GeneratedFile();
    const auto size = std::filesystem::file_size(path);
    for (auto _ : state)
    {
        // A new reader per iteration makes opening the file and reading its object table part of
        // the measurement, and no reader state carries over between iterations.
        SerializedFile file;
        if (!file.InitializeRead(path, nullptr, static_cast<int>(state.range(0)), 2, 0, 0))
        {
            state.SkipWithError("the generated file does not open");
            return;
        }
        ReadEveryObject(file);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadSerializedFile)->Arg(7168)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file already in memory blocks, as a downloaded archive leaves it: the reader
// and the objects' transfers without any file access.
void BM_ReadSerializedFileFromMemoryBlocks(benchmark::State& state)
{
    const std::string& path = GeneratedFile();
    const auto size = std::filesystem::file_size(path);
    std::vector<std::vector<uint8_t>> storage;
    std::vector<uint8_t*> blocks;
    FILE* input = std::fopen(path.c_str(), "rb");
    // Each block is full except possibly the last, which takes what remains: a file of two and a
    // half blocks gives three, the last half full.
    for (size_t start = 0; start < size; start += kSerializedFileMemoryBlockSize)
    {
        storage.emplace_back(std::min<size_t>(kSerializedFileMemoryBlockSize, size - start));
        const size_t read = std::fread(storage.back().data(), 1, storage.back().size(), input);
        benchmark::DoNotOptimize(read);
        // These pointers stay valid while storage grows, because reallocation moves the inner
        // vectors and a moved vector keeps its heap buffer.
        blocks.push_back(storage.back().data());
    }
    std::fclose(input);
    for (auto _ : state)
    {
        SerializedFile file;
        // The reader gets raw pointers, so storage has to outlive it. The size is narrowed to 32
        // bits, which the roughly 50 MB file fits easily.
        if (!file.InitializeMemoryBlocks("", blocks.data(), static_cast<uint32_t>(size), 0, 0))
        {
            state.SkipWithError("the generated file does not open");
            return;
        }
        ReadEveryObject(file);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadSerializedFileFromMemoryBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFileRaw(benchmark::State& state)
{
    const std::string& path = GeneratedFile();
    const auto size = std::filesystem::file_size(path);
    // Allocated once outside the loop, so the baseline times opening, reading and closing, not
    // allocation.
    std::vector<char> buffer(size);
    for (auto _ : state)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        const size_t read = std::fread(buffer.data(), 1, buffer.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(read);
        // Makes the compiler treat the buffer's contents as observed, so the read can't be dropped
        // as unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadFileRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

// Removes the generated file when the program ends.
struct GeneratedFileRemover
{
    // The name is rebuilt here and must match the one in GeneratedFile. Calling that function
    // instead would write the file when no benchmark had needed it, or use its static string after
    // destruction, since that string is constructed later and so destroyed earlier. Removing a
    // file that doesn't exist is not an error.
    ~GeneratedFileRemover()
    {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::temp_directory_path() /
                                    ("brambleton-serialized-" + std::to_string(getpid())),
                                ignored);
    }
} gRemover;
}
