// libFuzzer entry over the shader text reader: each input is parsed as shader text for both
// OpenGL ES renderer codes (8 keeps only "gles " sub-programs, 11 keeps all of them), as
// text from a downloaded bundle would be, and then built into a runtime shader the way a
// shader object builds it: passes, program variants with their declared parameters and
// constant buffers, the device's support tests and the sub-shader choice. The build runs on
// the Metal stand-in's device (renderer 16), which needs no GL context and makes programs and
// texture combiners as a device does. Seeds: the whole shaders the parser's tests read
// (Tests/Runtime/shaders/Fixtures); dictionary: Fuzz/ShaderText.dict, the scanner's words.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Fuzz/Support/FuzzSupport.h"
#include "Platform/Host/HostCallbacks.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/parser/ShaderParser.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

namespace
{
// The Metal stand-in's framework records, made once and kept for the process.
MTLBundle* gMetalBundle = nullptr;
MTLDevice* gMetalDevice = nullptr;
MTLCommandQueue* gMetalQueue = nullptr;

// The device is made once, as the host makes it; false when the stand-in refuses.
bool StartMetalDeviceForFuzzing()
{
    static const bool started = [] {
        SetMetalFrameworkAvailable(true);
        gMetalBundle = LoadMetalFrameworkBundle("/System/Library/Frameworks/Metal.framework");
        gMetalDevice = MTLCreateSystemDefaultDevice();
        if (gMetalBundle == nullptr || gMetalDevice == nullptr)
            return false;
        gMetalQueue = gMetalDevice->newCommandQueue();
        DarevHostCallbacks callbacks = GetDarevHostCallbacks();
        callbacks.DarevGetMetalBundle = [] { return gMetalBundle; };
        callbacks.HostMetalDevice = [] { return gMetalDevice; };
        callbacks.DarevGetMetalCommandQueue = [] { return gMetalQueue; };
        callbacks.DarevInitMainScreenRendering = [](int* width, int* height) {
            *width = 64;
            *height = 64;
        };
        SetDarevHostCallbacks(callbacks);
        GfxDevice* device = CreateGfxDeviceMetal();
        if (device == nullptr)
            return false;
        SetGfxDevice(device);
        return true;
    }();
    return started;
}
} // namespace

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::filesystem::path folder =
        std::filesystem::path(FuzzSourceFolder()) / "Tests" / "Runtime" / "shaders" / "Fixtures";
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error))
    {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (file.bad() || text.str().empty())
            seeds.Fail("could not read " + entry.path().string());
        else
            seeds.Add(entry.path().filename().string(), text.str());
    }
    if (error)
        seeds.Fail("could not list " + folder.string() + ": " + error.message());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The parser needs no scripting runtime: the string arena and property names suffice.
    StartEngineForFuzzing();
    const char* text = reinterpret_cast<const char*>(data);
    for (int platform : {8, 11})
    {
        ShaderErrors errors;
        ShaderLab::ParseShader(text, size, platform, errors);
    }
    if (StartMetalDeviceForFuzzing())
    {
        ShaderLab::ShaderDependencyList dependencies;
        std::unique_ptr<ShaderLab::ParserShader> parsed;
        ShaderErrors errors;
        std::unique_ptr<ShaderLab::RuntimeShader> shader(ShaderLab::CreateRuntimeShaderFromText(
            text, size, dependencies, false, parsed, errors, GetGfxDevice().GetRenderer()));
        if (shader)
            shader->PostLoad();
    }
    return 0;
}
