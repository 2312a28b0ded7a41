/*
 * Measures what it costs to gather a shader pass's parameter values from a property sheet, next to
 * allocating and copying a buffer of the same size. A shared pass object fills a sheet and a
 * matching parameter list, then hangs the list on the vertex stage. The first benchmark sends that
 * pass through GraphicsHelper::SetShaders to a device whose binding step does almost nothing. The
 * second prepares the values once and times only the allocation, the copy and the free.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace program_param_list_benchmark
{
// A pass of 6 vectors, 3 matrices and 2 textures, every value in the material's sheet.
struct BenchmarkPass
{
    // Each name goes into both the sheet and the list, so every parameter finds a value. Indices
    // run on without overlap: vectors 0 to 5, matrices 6 to 8, textures 9 and 10.
    BenchmarkPass()
    {
        const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (int i = 0; i < 6; ++i)
        {
            const std::string name = "_BenchVector" + std::to_string(i);
            sheet.SetVector(InternPropertyName(name.c_str()), 1, 2, 3, 4);
            list.AddVectorParam(name.c_str(), i, kShaderParamFloat, 4, -1, nullptr);
        }
        for (int i = 0; i < 3; ++i)
        {
            const std::string name = "_BenchMatrix" + std::to_string(i);
            sheet.SetFloatArray(InternPropertyName(name.c_str()), 16, matrix);
            list.AddMatrixParam(name.c_str(), 6 + i, kShaderParamFloat, 4, 4, -1, nullptr);
        }
        for (int i = 0; i < 2; ++i)
        {
            const std::string name = "_BenchTexture" + std::to_string(i);
            sheet.SetTextureID(InternPropertyName(name.c_str()), 10 + i, 4, 4, 0.25f, 0.25f, 1, 1);
            list.AddTextureParam(9 + i, i, name.c_str(), kTexDim2D, nullptr);
        }
        // Comes after the last parameter is added and before the list is handed to a stage. The
        // entries then point at this object's own members, so a copied pass would still refer to
        // the original's list and stage.
        list.MakeReady();
        vertex.params[0] = &list;
        entries[kShaderVertex] = &vertex;
    }

    ShaderLab::PropertySheet sheet;
    ProgramParamList list;
    GpuProgramStageEntry vertex;
    GpuProgramStageEntry* entries[kShaderTypeCount] = {};
};

// Binds programs and nothing else, so that the measure is the parameter gathering.
class BindingOnlyDevice : public RecordingGfxDevice
{
public:
    void SetShadersThreadable(const ChannelBindings*, GpuProgram* const programs[kShaderTypeCount],
                              const ProgramParamList* const[kShaderTypeCount],
                              const uint8_t* const buffers[kShaderTypeCount]) override
    {
        // Marking the program and the value buffer as used keeps the optimizer from treating the
        // work that produced them as dead.
        benchmark::DoNotOptimize(programs[kShaderVertex]);
        benchmark::DoNotOptimize(buffers[kShaderVertex]);
    }
};

static void BM_SetShadersSixVectorsThreeMatricesTwoTextures(benchmark::State& state)
{
    BindingOnlyDevice device;
    BenchmarkPass pass;
    for (auto _ : state)
        GraphicsHelper::SetShaders(device, pass.entries, &pass.sheet);
}
BENCHMARK(BM_SetShadersSixVectorsThreeMatricesTwoTextures);

static void BM_CopyEqualValueBuffer(benchmark::State& state)
{
    BenchmarkPass pass;
    std::vector<uint8_t> prepared(pass.list.GetValuesSize());
    // Runs once before timing, so the copied buffer has the size and contents of a really prepared
    // one.
    pass.list.PrepareValues(&pass.sheet, prepared.data(), prepared.data(), nullptr, nullptr);
    for (auto _ : state)
    {
        // Allocation and free both sit inside the loop, so their cost counts and temporary memory
        // does not pile up over the iterations.
        uint8_t* copy = static_cast<uint8_t*>(
            AllocateWithLabel(prepared.size(), 16, kMemTempAlloc, 0, __FILE__, __LINE__));
        std::memcpy(copy, prepared.data(), prepared.size());
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
        FreeWithLabel(copy, kMemTempAlloc);
    }
}
BENCHMARK(BM_CopyEqualValueBuffer);
} // namespace program_param_list_benchmark
