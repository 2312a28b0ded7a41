// A frame of 50 outlined labels of 30 characters of which 10 get a new text: each of the 10 is
// processed (wrapped to its width and measured) and filled (printed into its buffers, moved to its
// pivot and copied four times for the outline); against one plain function that does the same
// glyph look-ups, greedy wrap, measure and quad writes over plain arrays.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Benchmarks/Kits/InterfaceToolkit/ToolkitBenchmarkEngine.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"

namespace SE = RevazErevav;

namespace LabelBenchmarks
{
namespace
{
constexpr int kLabels = 50;
constexpr int kRetexted = 10;
// At 9 units per character a line holds 17 characters (153); 30 characters come to 270, so the
// sample texts have to wrap.
constexpr int kWidth = 160;

// 30 characters in words, different for each frame and label.
std::string SampleText(int frame, int label)
{
    // One character per step with a space at each sixth: frame 0, label 0 gives "abcde ghijk mnopq
    // stuvw yzabc " with a space at the end. The frame shifts the letters by 7 and the label by 3,
    // modulo 26.
    std::string text;
    for (int i = 0; text.size() < 30; ++i)
        text += (i % 6 == 5) ? ' ' : static_cast<char>('a' + (frame * 7 + label * 3 + i) % 26);
    return text.substr(0, 30);
}

struct LabelScene
{
    UIFont* font = nullptr;
    std::vector<UILabel*> labels;
    BetterList<SE::Vector3>* verts = nullptr;
    BetterList<SE::Vector2>* uvs = nullptr;
    BetterList<SE::Color32>* cols = nullptr;
};

LabelScene& Labels()
{
    static LabelScene scene = [] {
        StartToolkitForBenchmarks();
        LabelScene made;
        auto* owner = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Font"));
        made.font = owner->AddComponent<UIFont>();
        BMFont* table = made.font->get_bmFont();
        table->set_charSize(16);
        table->set_texWidth(256);
        table->set_texHeight(256);
        for (int32_t ch = 0x20; ch < 0x7F; ++ch)
        {
            // Glyphs sit in 16-pixel cells, 16 to a row, starting at the space: 'A' is number 33
            // counted from zero, so its cell is at x 16, y 32. The plain benchmark repeats these
            // figures by hand, so a change here has to be made there too.
            BMGlyph* glyph = table->GetGlyph(ch, true);
            glyph->x = ((ch - 0x20) % 16) * 16;
            glyph->y = ((ch - 0x20) / 16) * 16;
            glyph->width = 8;
            glyph->height = 12;
            glyph->offsetY = 2;
            glyph->advance = 9;
        }
        for (int i = 0; i < kLabels; ++i)
        {
            auto* go = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Label"));
            UILabel* label = go->AddComponent<UILabel>();
            label->set_bitmapFont(made.font);
            label->SetDimensions(kWidth, 60);
            label->set_effectStyle(UILabel::Effect::Outline);
            label->set_text(ScriptRuntime::StringNewUTF8(SampleText(0, i).c_str()));
            // No panel is made in this scene, so the alpha is set by hand.
            label->finalAlpha = 1.0f;
            made.labels.push_back(label);
        }
        made.verts = ScriptNew<BetterList<SE::Vector3>>();
        made.uvs = ScriptNew<BetterList<SE::Vector2>>();
        made.cols = ScriptNew<BetterList<SE::Color32>>();
        return made;
    }();
    return scene;
}

// What the baseline keeps per glyph.
struct PlainGlyph
{
    // Corners are relative to the pen at the top left of the line: y0 is the bottom edge and y1
    // the top, both negative because y grows upwards.
    float x0, y0, x1, y1, u0, v0, u1, v1, advance;
};
}

void BM_InterfaceToolkitLabels50Outlined10Retexted(benchmark::State& state)
{
    LabelScene& scene = Labels();
    std::vector<ScriptString*> texts;
    for (int frame = 0; frame < 8; ++frame)
        for (int i = 0; i < kRetexted; ++i)
            texts.push_back(ScriptRuntime::StringNewUTF8(SampleText(frame + 1, i).c_str()));
    int frame = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kRetexted; ++i)
        {
            // Frames take the labels ten at a time: frame 0 has labels 0 to 9, frame 4 has 40 to
            // 49, frame 5 starts over. By then the text set has moved on 5 of 8, so a label coming
            // round again within a run is not given the text it already holds.
            UILabel* label = scene.labels[static_cast<std::size_t>((frame * kRetexted + i) % kLabels)];
            label->set_text(texts[static_cast<std::size_t>((frame % 8) * kRetexted + i)]);
            // The three buffers are shared by the labels and emptied before each fill, so they
            // hold one label's quads at a time.
            scene.verts->Clear();
            scene.uvs->Clear();
            scene.cols->Clear();
            label->OnFill(scene.verts, scene.uvs, scene.cols);
        }
        benchmark::DoNotOptimize(scene.verts->size);
        ++frame;
    }
}
BENCHMARK(BM_InterfaceToolkitLabels50Outlined10Retexted);

void BM_PlainGlyphQuads50Outlined10Retexted(benchmark::State& state)
{
    Labels();
    std::unordered_map<int32_t, PlainGlyph> glyphs;
    for (int32_t ch = 0x20; ch < 0x7F; ++ch)
    {
        const float x = static_cast<float>(((ch - 0x20) % 16) * 16), y = static_cast<float>(((ch - 0x20) / 16) * 16);
        // Offset 2 and height 12 give a top of -2 and a bottom of -14. Cell rows count from the
        // top and v from the bottom, hence 1 - y / 256: 'A' at (16, 32) gets u 0.0625 to 0.09375
        // and v 0.828125 to 0.875.
        glyphs[ch] = {0.0f, -14.0f, 8.0f, -2.0f, x / 256.0f, 1.0f - (y + 12.0f) / 256.0f, (x + 8.0f) / 256.0f,
                      1.0f - y / 256.0f, 9.0f};
    }
    std::vector<std::u16string> texts;
    for (int frame = 0; frame < 8; ++frame)
        for (int i = 0; i < kRetexted; ++i)
        {
            const std::string text = SampleText(frame + 1, i);
            texts.emplace_back(text.begin(), text.end());
        }
    std::vector<SE::Vector3> verts;
    std::vector<SE::Vector2> uvs;
    std::vector<SE::Color32> cols;
    const float offsets[4][2] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
    int frame = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kRetexted; ++i)
        {
            const std::u16string& text = texts[static_cast<std::size_t>((frame % 8) * kRetexted + i)];
            // Greedy wrap at spaces, then the widest line.
            std::u16string wrapped;
            float lineWidth = 0.0f, widest = 0.0f, wordWidth = 0.0f;
            std::size_t wordStart = 0;
            for (std::size_t k = 0; k <= text.size(); ++k)
            {
                // The step past the last character flushes the final word; when the text ends in a
                // space that word is empty and nothing is appended.
                if (k == text.size() || text[k] == u' ')
                {
                    // A positive lineWidth means a word and its space were already appended, so
                    // back() is that space; the test also keeps an overlong word from breaking an
                    // empty line. With five-letter words the fourth gives 162 + 45 > 160, so the
                    // first line has three words and widest is 162, its last space counted.
                    if (lineWidth + wordWidth > kWidth && lineWidth > 0.0f)
                    {
                        wrapped.back() = u'\n';
                        widest = std::max(widest, lineWidth);
                        lineWidth = 0.0f;
                    }
                    wrapped.append(text, wordStart, k - wordStart + (k < text.size() ? 1 : 0));
                    lineWidth += wordWidth + (k < text.size() ? glyphs[u' '].advance : 0.0f);
                    wordStart = k + 1;
                    wordWidth = 0.0f;
                }
                else
                    wordWidth += glyphs[text[k]].advance;
            }
            widest = std::max(widest, lineWidth);
            benchmark::DoNotOptimize(widest);
            verts.clear();
            uvs.clear();
            cols.clear();
            float x = 0.0f, y = 0.0f;
            for (char16_t ch : wrapped)
            {
                if (ch == u'\n')
                {
                    x = 0.0f;
                    y -= 16.0f;
                    continue;
                }
                const PlainGlyph& g = glyphs[ch];
                if (ch != u' ')
                {
                    verts.insert(verts.end(), {SE::Vector3(x + g.x0, y + g.y0, 0), SE::Vector3(x + g.x0, y + g.y1, 0),
                                               SE::Vector3(x + g.x1, y + g.y1, 0), SE::Vector3(x + g.x1, y + g.y0, 0)});
                    uvs.insert(uvs.end(), {SE::Vector2(g.u0, g.v0), SE::Vector2(g.u0, g.v1), SE::Vector2(g.u1, g.v1),
                                           SE::Vector2(g.u1, g.v0)});
                    cols.insert(cols.end(), 4, SE::Color32(255, 255, 255, 255));
                }
                x += g.advance;
            }
            // The count is taken first because verts grows below: 25 letters give 100 vertices,
            // and four copies bring that to 500. Reading by index stays valid when the vectors
            // reallocate.
            const std::size_t printed = verts.size();
            for (const auto& offset : offsets)
                for (std::size_t v = 0; v < printed; ++v)
                {
                    verts.push_back(SE::Vector3(verts[v].x + offset[0], verts[v].y + offset[1], 0.0f));
                    uvs.push_back(uvs[v]);
                    cols.push_back(SE::Color32(0, 0, 0, 255));
                }
        }
        benchmark::DoNotOptimize(verts.data());
        ++frame;
    }
}
BENCHMARK(BM_PlainGlyphQuads50Outlined10Retexted);
}
