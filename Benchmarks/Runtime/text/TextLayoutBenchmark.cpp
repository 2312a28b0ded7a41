// Laying out a 2,000-character wrapped text in DejaVu Sans 16: a miss of the text mesh
// generator's cache (the layout and its mesh) against a plain loop doing the same work per
// character on that font (glyph lookups, rounded advances, a kerning search, a quad and its
// indices, the wrap test); and the same request hitting the cache against the miss.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/Support/BenchmarkFont.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextLayout.h"
#include "Runtime/text/TextMeshGenerator.h"

namespace text_layout_benchmark
{
constexpr int kTextLength = 2000;
constexpr float kWrapWidth = 300.0f;

// Words of 1 to 9 letters between single spaces.
const UTF16String& BenchmarkText()
{
    static const UTF16String text = [] {
        std::string utf8;
        for (int i = 0; utf8.size() < kTextLength; ++i)
        {
            const int letters = 1 + (i * 7) % 9;
            for (int l = 0; l < letters && utf8.size() < kTextLength; ++l)
                utf8 += static_cast<char>('a' + (i * 3 + l) % 26);
            if (utf8.size() < kTextLength)
                utf8 += ' ';
        }
        return UTF16String(utf8.c_str());
    }();
    return text;
}

TextMeshGenerator* Request(Font& font)
{
    return TextMeshGenerator::Get(BenchmarkText(), &font, 0, 0, false, true, ColorRGBA32(255, 255, 255, 255), 0,
                                  kWrapWidth, 4.0f, 1.0f, 0);
}

void BM_TextMeshGeneratorMiss2000(benchmark::State& state)
{
    Font* font = BenchmarkFont();
    if (font == nullptr)
    {
        state.SkipWithError("DejaVuSans.ttf is not installed");
        return;
    }
    // The glyphs are in the texture before the first measured layout.
    Request(*font);
    TextMeshGenerator::Flush();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Request(*font));
        TextMeshGenerator::Flush();
    }
}
BENCHMARK(BM_TextMeshGeneratorMiss2000);

void BM_TextMeshGeneratorHit2000(benchmark::State& state)
{
    Font* font = BenchmarkFont();
    if (font == nullptr)
    {
        state.SkipWithError("DejaVuSans.ttf is not installed");
        return;
    }
    Request(*font);
    for (auto _ : state)
        benchmark::DoNotOptimize(Request(*font));
    TextMeshGenerator::Flush();
}
BENCHMARK(BM_TextMeshGeneratorHit2000);

// The per-character work of the layout written plainly: no lines kept, no alignment, no mesh.
void BM_PlainGlyphLoop2000(benchmark::State& state)
{
    Font* font = BenchmarkFont();
    if (font == nullptr)
    {
        state.SkipWithError("DejaVuSans.ttf is not installed");
        return;
    }
    const UTF16String& text = BenchmarkText();
    Request(*font);
    TextMeshGenerator::Flush();
    std::vector<UIVertex> vertices(4 * (static_cast<size_t>(text.Length()) + 1));
    std::vector<uint16_t> indices;
    indices.reserve(6 * static_cast<size_t>(text.Length()));
    for (auto _ : state)
    {
        indices.clear();
        float x = 0.0f;
        float y = 0.0f;
        int32_t previous = -1;
        for (int32_t i = 0; i < text.Length(); ++i)
        {
            const uint16_t c = text.Chars()[i];
            Rectf vert;
            Rectf uv;
            bool flipped = false;
            font->GetCharacterRenderInfo(c, 16, 0, vert, uv, flipped);
            const float advance = std::floor(font->GetCharacterWidth(c, 16, 0) + 0.5f);
            if (previous >= 0)
                if (const auto kerning = TextLayout::FindKerningPair(*font, static_cast<uint16_t>(previous), c))
                    x += *kerning;
            if (x + advance > kWrapWidth)
            {
                x = 0.0f;
                y += 19.0f;
            }
            UIVertex* quad = &vertices[static_cast<size_t>(i) * 4];
            quad[0].position = {x + vert.x, y - vert.y, 0.0f};
            quad[1].position = {x + vert.x + vert.width, y - vert.y, 0.0f};
            quad[2].position = {x + vert.x + vert.width, y - vert.y - vert.height, 0.0f};
            quad[3].position = {x + vert.x, y - vert.y - vert.height, 0.0f};
            quad[0].uv0 = {uv.x, uv.y + uv.height};
            quad[1].uv0 = {uv.x + uv.width, uv.y + uv.height};
            quad[2].uv0 = {uv.x + uv.width, uv.y};
            quad[3].uv0 = {uv.x, uv.y};
            const uint16_t base = static_cast<uint16_t>(i * 4);
            indices.insert(indices.end(), {static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                                           static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3), base});
            x += advance;
            previous = c;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_PlainGlyphLoop2000);
}
