// libFuzzer entry over the image decoding of downloaded bytes: each input is loaded into one
// texture as a JPEG or PNG file (no device: nothing is uploaded), the texture keeping the
// size and format of the previous input so that decoding into an existing image is fuzzed too.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/textures/ImageDecoding.h"
#include "Runtime/textures/Texture2D.h"

namespace
{
int DiscardImageDecodeConsole(int, const char*, va_list)
{
    return 0;
}

Texture2D* StartImageDecodeEngine()
{
    SetConsolePrinterHook(DiscardImageDecodeConsole);
    EngineStartOptions options;
    options.startScripting = false;
    StartEngine(options);
    return CreateObjectOfType<Texture2D>();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Texture2D* const texture = StartImageDecodeEngine();
    LoadImage(*texture, data, size);
    return 0;
}
