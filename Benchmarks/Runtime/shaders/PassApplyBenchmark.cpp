// Applying a pass against making its device calls directly, and the variant cache against a
// plain hash map. The device does nothing, so what is measured is the pass's own work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace pass_apply_benchmark
{
// Takes every call a pass makes and records nothing.
class SilentDevice : public RecordingGfxDevice
{
public:
    SilentDevice() : RecordingGfxDevice(kGfxRendererUnsupported) {}
    void SetBlendState(const BlendStateObject* state, float) override { benchmark::DoNotOptimize(state); }
    void SetRasterState(const RasterStateObject* state) override { benchmark::DoNotOptimize(state); }
    void SetDepthState(const DepthStateObject* state) override { benchmark::DoNotOptimize(state); }
    void SetStencilState(const StencilStateObject* state, int) override { benchmark::DoNotOptimize(state); }
    void SetFFLighting(bool, bool, int) override {}
    void SetMaterial(const float* ambient, const float*, const float*, const float*, float) override
    {
        benchmark::DoNotOptimize(ambient);
    }
    void SetColor(const float* color) override { benchmark::DoNotOptimize(color); }
    void DisableFog() override {}
    void SetShadersThreadable(const ChannelBindings*, GpuProgram* const programs[kShaderTypeCount],
                              const ProgramParamList* const[kShaderTypeCount],
                              const uint8_t* const buffers[kShaderTypeCount]) override
    {
        benchmark::DoNotOptimize(programs[kShaderVertex]);
        benchmark::DoNotOptimize(buffers[kShaderVertex]);
    }
};

// The device installed for a benchmark's run.
struct DeviceScope
{
    explicit DeviceScope(GfxDevice& device) : previous(GetGfxDevicePointer()) { SetGfxDevice(&device); }
    ~DeviceScope() { SetGfxDevice(previous); }
    GfxDevice* previous;
};

// A pass of one vertex program (one variant, no parameters) whose device states were made
// under the material's key 1.
struct BenchmarkPass
{
    BenchmarkPass()
    {
        ShaderErrors* errors = nullptr;
        program->AddSubProgram(new ShaderLab::CompiledProgram("", errors, nullptr), 0);
        delete errors;
        pass->GetState().SetProgram(kShaderVertex, program);
        pass->GetState().GetDeviceStates(0, &sheet);
        pass->GetState().GetDeviceStates(1, &sheet);
    }
    ~BenchmarkPass()
    {
        pass->Release();
        program->Release();
    }

    ShaderLab::PropertySheet sheet;
    ShaderLab::Program* program = new ShaderLab::Program(1, kShaderVertex);
    ShaderLab::Pass* pass = new ShaderLab::Pass(ShaderLab::kPassNormal);
};

static void BM_PassApplyCachedVariantMaterialKey(benchmark::State& state)
{
    StartEngineForBenchmarks();
    SilentDevice device;
    DeviceScope scope(device);
    BenchmarkPass bench;
    const uint64_t savedKeywords = g_ShaderKeywords.GetMask();
    g_ShaderKeywords.SetMask(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.pass->Apply(1, &bench.sheet, nullptr));
    g_ShaderKeywords.SetMask(savedKeywords);
}
BENCHMARK(BM_PassApplyCachedVariantMaterialKey);

static void BM_PassDeviceCallsDirect(benchmark::State& state)
{
    StartEngineForBenchmarks();
    SilentDevice silent;
    DeviceScope scope(silent);
    BenchmarkPass bench;
    const ShaderLab::ShaderState::DeviceStates& record = bench.pass->GetState().GetDeviceStates(1, &bench.sheet);
    GpuProgramStageEntry* entries[kShaderTypeCount] = {};
    entries[kShaderVertex] = bench.program->GetVariant(0);
    const float black[4] = {0, 0, 0, 1};
    // Through the installed device, as a render loop reaches it: a call on the local object
    // would be resolved at compile time and its empty body folded away.
    GfxDevice& device = GetGfxDevice();
    for (auto _ : state)
    {
        device.DisableFog();
        GraphicsHelper::SetShaders(device, entries, &bench.sheet);
        device.SetFFLighting(false, false, 0);
        device.SetMaterial(black, black, black, black, 0.0f);
        device.SetColor(black);
        device.SetBlendState(record.blend, 0.0f);
        device.SetDepthState(record.depth);
        device.SetRasterState(record.raster);
        device.SetStencilState(record.stencil, 0);
        benchmark::DoNotOptimize(entries[kShaderVertex]->channels);
    }
}
BENCHMARK(BM_PassDeviceCallsDirect);

// Sixteen variants over keywords 0-3 and eight keyword sets the draws alternate between.
constexpr int kKeywordSetCount = 8;

uint64_t KeywordSet(int i)
{
    return static_cast<uint64_t>(i * 3 + 1) & 0xF;
}

static void BM_GetMatchingSubProgram8AlternatingSets(benchmark::State& state)
{
    StartEngineForBenchmarks();
    SilentDevice device;
    DeviceScope scope(device);
    ShaderLab::Program* program = new ShaderLab::Program(16, kShaderVertex);
    for (uint64_t mask = 0; mask < 16; ++mask)
    {
        ShaderErrors* errors = nullptr;
        program->AddSubProgram(new ShaderLab::CompiledProgram("", errors, nullptr), mask);
        delete errors;
    }
    for (int i = 0; i < kKeywordSetCount; ++i)
        program->GetMatchingSubProgram(KeywordSet(i));
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(program->GetMatchingSubProgram(KeywordSet(i)));
        i = (i + 1) & (kKeywordSetCount - 1);
    }
    program->Release();
}
BENCHMARK(BM_GetMatchingSubProgram8AlternatingSets);

static void BM_UnorderedMapFind8AlternatingSets(benchmark::State& state)
{
    std::unordered_map<uint64_t, void*> map;
    static int values[kKeywordSetCount];
    for (int i = 0; i < kKeywordSetCount; ++i)
        map[KeywordSet(i)] = &values[i];
    int i = 0;
    for (auto _ : state)
    {
        auto found = map.find(KeywordSet(i));
        benchmark::DoNotOptimize(found->second);
        i = (i + 1) & (kKeywordSetCount - 1);
    }
}
BENCHMARK(BM_UnorderedMapFind8AlternatingSets);
} // namespace pass_apply_benchmark
