// Reading sequence fields of script objects: an int array of 1024 elements read into the
// array it already has (no allocation but the temporary vector) and into a null field, and a
// string array of 64 short strings.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Runtime/scripting/ScriptArrayTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
class ArrayBenchHolder : public ScriptObject
{
    SCRIPT_CLASS(ArrayBenchHolder, ScriptObject, "BridgeBenchmarks.dll", "Bench", "ArrayBenchHolder")
public:
    ScriptArrayOf<int32_t>* ints;
    ScriptArrayOf<ScriptString*>* strings;
};

// Builds by hand the command that describes one array field of the holder. T is the transfer type,
// and the element handler is chosen for it, so the writer and the reader each need a command of
// their own even for the same field.
template <class T>
ScriptArrayCommandData CommandFor(const char* name)
{
    ScriptClass* klass = ScriptClassOf<ArrayBenchHolder>();
    ScriptField* field = ScriptRuntime::ClassGetFieldFromName(klass, name);
    // Value-initialised, so the members not set below are zero.
    ScriptArrayCommandData data{};
    data.field.field = field;
    data.field.name = name;
    data.field.fieldClass = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
    data.field.typeCode = kScriptTypeArray;
    data.field.offset = ScriptRuntime::FieldGetOffset(field);
    data.field.metaFlags = 0x800;
    // These steps depend on each other: the element class gives the element's type code, and both
    // together select the handler. For ints that is the class of int32_t, for strings the string
    // class.
    data.field.valueClass = ScriptArrayAccessor::GetElementClassOfField(field);
    data.field.valueTypeCode = ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(data.field.valueClass));
    data.elementHandler =
        GetScriptArrayElementHandler<T>(ClassifyScriptArrayElement(data.field.valueTypeCode, data.field.valueClass));
    return data;
}

// The context only points to the cursor, the transfer and the holder object. The cursor lives on
// this stack frame, so the context is good for this one call and must not be kept.
template <class T>
void Run(const ScriptArrayCommandData& data, T& transfer, ScriptObject* object)
{
    ScriptCommandCursor cursor;
    ScriptTransferContext context;
    context.holder = ScriptFieldHolder{true, object, ScriptClassOf<ArrayBenchHolder>()};
    context.cursor = &cursor;
    context.transfer = &transfer;
    GetScriptArrayRunFunction<T>()(&data, context);
}

// Serializes one field into a byte buffer, which then serves as the input of the timed reads. This
// way the reader gets exactly the layout that the matching writer produces.
DynamicArray<uint8_t> WriteBytes(ArrayBenchHolder* holder, const char* name)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter cacher(bytes);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    Run(CommandFor<BinaryWriteTransfer>(name), writer, holder);
    // Has to come before the return, so that data still held by the cached writer reaches bytes.
    writer.GetCachedWriter().Finish();
    return bytes;
}

// Fills both arrays, writes the named field once, then reads it back in each iteration. clearField
// acts on ints alone, so it has an effect on the measurement only when name is "ints".
void ReadBenchmark(benchmark::State& state, const char* name, bool clearField)
{
    StartEngineForBenchmarks();
    ArrayBenchHolder* holder = ScriptNew<ArrayBenchHolder>();
    holder->ints = ScriptNewArray<int32_t>(1024);
    for (int32_t i = 0; i < 1024; ++i)
        (*holder->ints)[i] = i;
    holder->strings = ScriptNewArray<ScriptString*>(64);
    for (int32_t i = 0; i < 64; ++i)
        (*holder->strings)[i] = ScriptRuntime::StringNewUTF8("coin");
    DynamicArray<uint8_t> bytes = WriteBytes(holder, name);
    // Prepared outside the loop, so the field lookup by name and the choice of handler are not
    // timed.
    const ScriptArrayCommandData data = CommandFor<BinaryReadTransfer>(name);
    for (auto _ : state)
    {
        // Has to be repeated in each iteration, because the previous read left an array in the
        // field. Cleared only once, all reads but the first would reuse that array.
        if (clearField)
            holder->ints = nullptr;
        // A new reader per iteration starts again at offset 0 of the same bytes. Its setup and its
        // End call are inside the timed region.
        MemoryCacheReader cacher(bytes);
        BinaryReadTransfer reader;
        reader.GetCachedReader().InitRead(cacher, 0, bytes.size());
        Run(data, reader, holder);
        reader.GetCachedReader().End();
    }
    // Throughput is based on the serialized size, not on the size of the objects that are created.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
} // namespace

SCRIPT_MEMBERS(ArrayBenchHolder)
{
    SCRIPT_FIELD(ints);
    SCRIPT_FIELD(strings);
}

static void BM_ScriptIntArrayReadReused(benchmark::State& state)
{
    ReadBenchmark(state, "ints", false);
}
BENCHMARK(BM_ScriptIntArrayReadReused);

static void BM_ScriptIntArrayReadIntoNull(benchmark::State& state)
{
    ReadBenchmark(state, "ints", true);
}
BENCHMARK(BM_ScriptIntArrayReadIntoNull);

static void BM_ScriptStringArrayRead(benchmark::State& state)
{
    ReadBenchmark(state, "strings", false);
}
BENCHMARK(BM_ScriptStringArrayRead);
