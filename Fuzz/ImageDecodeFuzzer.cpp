// libFuzzer entry over the image decoding of downloaded bytes: each input is loaded into one
// texture as a JPEG or PNG file (no device: nothing is uploaded), the texture keeping the
// size and format of the previous input so that decoding into an existing image is fuzzed too.
// Seeds: small PNG files the engine's own encoder writes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/ImageDecoding.h"
#include "Runtime/textures/Texture2D.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    struct Seed
    {
        const char* name;
        int width;
        int height;
        int format;
        int bytesPerPixel;
    };
    const Seed kSeeds[] = {{"rgba-4x4.png", 4, 4, kTexFormatRGBA32, 4}, {"rgb-3x5.png", 3, 5, kTexFormatRGB24, 3}};
    for (const Seed& seed : kSeeds)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(seed.width * seed.height * seed.bytesPerPixel));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 37);
        ImageView image(seed.width, seed.height, seed.width * seed.bytesPerPixel, seed.format, pixels.data());
        std::vector<uint8_t> file;
        if (EncodeImageToPNG(image, file))
            seeds.Add(seed.name, file);
        else
            seeds.Fail(std::string("could not encode ") + seed.name);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Texture2D* const texture = [] {
        StartEngineForFuzzing();
        return CreateObjectOfType<Texture2D>();
    }();
    LoadImage(*texture, data, size);
    return 0;
}
