// A recolour of 2,000 sliced atlas sprites (36 vertices each: the colour set, the geometry cleared
// and filled again through the sprite's fill) against the same nine-slice quads written plainly:
// the grid lines and texture coordinates of each sprite known, 36 positions, texture coordinates
// and colours appended to the same lists.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "Benchmarks/Kits/InterfaceToolkit/ToolkitBenchmarkEngine.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/EngineAssembly.h"

namespace SE = RevazErevav;

// An atlas sprite outside any panel whose atlas texture is given directly (no material to parse).
class BenchAtlasSprite : public UISprite
{
    SCRIPT_CLASS(BenchAtlasSprite, UISprite, kGameAssemblyName, "", "BenchAtlasSprite")
public:
    SE::Texture* get_mainTexture() override { return texture; }
    SE::Texture* texture = nullptr;

protected:
    void OnStart() override {}
};

SCRIPT_MEMBERS(BenchAtlasSprite)
{
    SCRIPT_FIELD(texture).NotSerialized();
}

namespace SpriteFillBenchmarks
{
namespace
{
constexpr int kSprites = 2000;

// Made once: the toolkit's engine, a 64 x 64 atlas with one 16 x 16 sprite of
// 4-texel borders, and 2,000 sliced sprites of it, 100 x 40, each filled once.
std::vector<BenchAtlasSprite*>& Sprites()
{
    static std::vector<BenchAtlasSprite*> sprites = [] {
        StartToolkitForBenchmarks();
        auto* texture = ScriptNew<SE::Texture2D>(64, 64, SE::TextureFormat::ARGB32, false);
        auto* atlasObject = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Atlas"));
        UIAtlas* atlas = atlasObject->AddComponent<UIAtlas>();
        auto* button = ScriptNew<UISpriteData>();
        button->name = ScriptRuntime::StringNewUTF8("Button");
        button->SetRect(0, 0, 16, 16);
        button->SetBorder(4, 4, 4, 4);
        atlas->get_spriteList()->Add(button);

        std::vector<BenchAtlasSprite*> made;
        for (int i = 0; i < kSprites; ++i)
        {
            auto* go = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Sprite"));
            BenchAtlasSprite* sprite = go->AddComponent<BenchAtlasSprite>();
            sprite->texture = texture;
            sprite->set_type(UIBasicSprite::Type::Sliced);
            sprite->set_atlas(atlas);
            sprite->set_spriteName(button->name);
            sprite->SetDimensions(100, 40);
            sprite->finalAlpha = 1.0f;
            UIGeometry* g = sprite->geometry;
            sprite->OnFill(g->verts, g->uvs, g->cols);
            made.push_back(sprite);
        }
        return made;
    }();
    return sprites;
}

const SE::Color kColors[2] = {SE::Color(1.0f, 1.0f, 1.0f, 1.0f), SE::Color(0.5f, 0.5f, 0.5f, 1.0f)};
}

void BM_RecolourSlicedAtlasSprites2000(benchmark::State& state)
{
    std::vector<BenchAtlasSprite*>& sprites = Sprites();
    int flip = 0;
    for (auto _ : state)
    {
        flip ^= 1;
        for (BenchAtlasSprite* sprite : sprites)
        {
            sprite->set_color(kColors[flip]);
            UIGeometry* g = sprite->geometry;
            g->Clear();
            sprite->OnFill(g->verts, g->uvs, g->cols);
        }
    }
}
BENCHMARK(BM_RecolourSlicedAtlasSprites2000);

void BM_PlainNineSliceQuads2000(benchmark::State& state)
{
    // The same grid for every sprite: 100 x 40 centred, borders 4, the sprite at the atlas's
    // top-left corner.
    const std::array<float, 4> xs = {-50.0f, -46.0f, 46.0f, 50.0f};
    const std::array<float, 4> ys = {-20.0f, -16.0f, 16.0f, 20.0f};
    const std::array<float, 4> us = {0.0f, 4.0f / 64.0f, 12.0f / 64.0f, 16.0f / 64.0f};
    const std::array<float, 4> vs = {48.0f / 64.0f, 52.0f / 64.0f, 60.0f / 64.0f, 1.0f};
    std::vector<UIGeometry*> geometries;
    for (BenchAtlasSprite* sprite : Sprites())
        geometries.push_back(sprite->geometry);
    int flip = 0;
    for (auto _ : state)
    {
        flip ^= 1;
        const SE::Color32 c(kColors[flip]);
        for (UIGeometry* g : geometries)
        {
            g->Clear();
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                {
                    g->verts->Add(SE::Vector3(xs[x], ys[y], 0.0f));
                    g->verts->Add(SE::Vector3(xs[x], ys[y + 1], 0.0f));
                    g->verts->Add(SE::Vector3(xs[x + 1], ys[y + 1], 0.0f));
                    g->verts->Add(SE::Vector3(xs[x + 1], ys[y], 0.0f));
                    g->uvs->Add(SE::Vector2(us[x], vs[y]));
                    g->uvs->Add(SE::Vector2(us[x], vs[y + 1]));
                    g->uvs->Add(SE::Vector2(us[x + 1], vs[y + 1]));
                    g->uvs->Add(SE::Vector2(us[x + 1], vs[y]));
                    for (int k = 0; k < 4; ++k)
                        g->cols->Add(c);
                }
        }
    }
}
BENCHMARK(BM_PlainNineSliceQuads2000);
}
