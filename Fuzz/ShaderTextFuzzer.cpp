// libFuzzer entry over the shader text parser: each input is parsed as shader text for both
// OpenGL ES renderer codes (8 keeps only "gles " sub-programs, 11 keeps all of them), as
// text from a downloaded bundle would be. Uses the engine's start-up (string arena, property
// names) and the parser.
#include <cstddef>
#include <cstdint>

#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/parser/ShaderParser.h"

namespace
{
bool StartEngineForShaderFuzzing()
{
    EngineStartOptions options;
    // The parser needs no scripting runtime.
    options.startScripting = false;
    StartEngine(options);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartEngineForShaderFuzzing();
    (void)started;

    const char* text = reinterpret_cast<const char*>(data);
    for (int platform : {8, 11})
    {
        ShaderErrors errors;
        ShaderLab::ParseShader(text, size, platform, errors);
    }
    return 0;
}
