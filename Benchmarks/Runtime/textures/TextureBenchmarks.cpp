// Image decoding and pixel reads of a 1024 x 1024 texture next to plain code doing the same
// work: LoadImage of an RGBA PNG (no device, so the upload does nothing) against libpng alone
// decoding the bytes, and GetPixels against a loop turning the bytes into floats.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdarg>
#include <cstring>
#include <random>
#include <vector>

#include <png.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/ImageDecoding.h"
#include "Runtime/textures/Texture2D.h"

namespace texture_benchmarks
{
constexpr int kImageSide = 1024;

// Smooth gradients with some noise: compresses like a real picture.
std::vector<uint8_t> MakePicture()
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kImageSide) * kImageSide * 4);
    std::mt19937 random(5);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
        {
            uint8_t* vader = pixels.data() + (static_cast<size_t>(y) * kImageSide + x) * 4;
            vader[0] = static_cast<uint8_t>(x / 4);
            vader[1] = static_cast<uint8_t>(y / 4);
            vader[2] = static_cast<uint8_t>((x + y) / 8 + random() % 4);
            vader[3] = 255;
        }
    return pixels;
}

const std::vector<uint8_t>& PictureAsPNG()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> pixels = MakePicture();
        std::vector<uint8_t> encoded;
        EncodeImageToPNG(ImageView(kImageSide, kImageSide, kImageSide * 4, kTexFormatRGBA32, pixels.data()), encoded);
        return encoded;
    }();
    return bytes;
}

int SwallowTextureBenchmarkConsole(int, const char*, va_list)
{
    return 0;
}

void BM_LoadImagePNG1024(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const std::vector<uint8_t>& bytes = PictureAsPNG();
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    // The JPEG attempt that comes first reports "Not a JPEG file" each time.
    SetConsolePrinterHook(&SwallowTextureBenchmarkConsole);
    for (auto _ : state)
    {
        LoadImage(*texture, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(texture->GetRawImageData());
    }
    SetConsolePrinterHook(nullptr);
    DestroySingleObject(texture);
}
BENCHMARK(BM_LoadImagePNG1024)->Unit(benchmark::kMillisecond);

struct PlainPngCursor
{
    const uint8_t* data;
    size_t remaining;
};

void PlainPngRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* cursor = static_cast<PlainPngCursor*>(png_get_io_ptr(png));
    const size_t taken = std::min<size_t>(count, cursor->remaining);
    std::memcpy(out, cursor->data, taken);
    cursor->data += taken;
    cursor->remaining -= taken;
}

void BM_PlainLibpngDecode1024(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = PictureAsPNG();
    std::vector<uint8_t> pixels(static_cast<size_t>(kImageSide) * kImageSide * 4);
    std::vector<png_bytep> rows(kImageSide);
    for (int row = 0; row < kImageSide; ++row)
        rows[row] = pixels.data() + static_cast<size_t>(kImageSide - 1 - row) * kImageSide * 4;
    for (auto _ : state)
    {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)) != 0)
        {
            png_destroy_read_struct(&png, &info, nullptr);
            state.SkipWithError("libpng failed");
            break;
        }
        PlainPngCursor cursor{bytes.data(), bytes.size()};
        png_set_read_fn(png, &cursor, &PlainPngRead);
        png_read_info(png, info);
        png_set_swap_alpha(png);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PlainLibpngDecode1024)->Unit(benchmark::kMillisecond);

void BM_Texture2DGetPixels1024(benchmark::State& state)
{
    StartEngineForBenchmarks();
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    texture->InitTexture(kImageSide, kImageSide, kTexFormatRGBA32, 0);
    const std::vector<uint8_t> pixels = MakePicture();
    std::memcpy(texture->GetRawImageData(), pixels.data(), pixels.size());
    std::vector<ColorRGBAf> colors(static_cast<size_t>(kImageSide) * kImageSide);
    for (auto _ : state)
    {
        texture->GetPixels(0, 0, kImageSide, kImageSide, 0, colors.data());
        benchmark::DoNotOptimize(colors.data());
        benchmark::ClobberMemory();
    }
    DestroySingleObject(texture);
}
BENCHMARK(BM_Texture2DGetPixels1024)->Unit(benchmark::kMillisecond);

void BM_PlainBytesToFloats1024(benchmark::State& state)
{
    const std::vector<uint8_t> pixels = MakePicture();
    std::vector<ColorRGBAf> colors(static_cast<size_t>(kImageSide) * kImageSide);
    for (auto _ : state)
    {
        for (size_t i = 0; i < colors.size(); ++i)
        {
            const uint8_t* vader = pixels.data() + i * 4;
            colors[i] = {vader[0] / 255.0f, vader[1] / 255.0f, vader[2] / 255.0f, vader[3] / 255.0f};
        }
        benchmark::DoNotOptimize(colors.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainBytesToFloats1024)->Unit(benchmark::kMillisecond);
}
