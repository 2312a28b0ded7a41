// Parsing a 50 KB shader with 100 sub-programs against the least any reader of the text does:
// cutting it into words at blanks and line breaks.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/parser/ShaderParser.h"

namespace
{
std::string MakeBenchmarkShaderText()
{
    std::string text = "Shader \"Bench/Programs\" {\nProperties {\n _MainTex (\"Base\", 2D) = \"white\" {}\n"
                       " _Color (\"Tint\", Color) = (1, 1, 1, 1)\n}\nSubShader {\n Tags { \"RenderType\" = \"Opaque\" }\n";
    // 5 passes, 2 programs in each and 10 sub-programs in each program make the 100 sub-programs.
    for (int pass = 0; pass < 5; ++pass)
    {
        text += " Pass {\n  Name \"P" + std::to_string(pass) + "\"\n  ZWrite On Cull Back Blend SrcAlpha OneMinusSrcAlpha\n";
        for (const char* type : {"vp", "fp"})
        {
            text += "  Program \"" + std::string(type) + "\" {\n";
            for (int sub = 0; sub < 10; ++sub)
            {
                // The quote before !!GLES opens the program text and the one after #endif closes
                // it, so the lines added between them must contain no quote.
                text += "SubProgram \"gles \" {\nKeywords { \"LIGHTMAP_OFF\" \"DIRLIGHTMAP_OFF\" }\n"
                        "Bind \"vertex\" Vertex\nVector 0 [_Color]\nMatrix 4 [glstate_matrix_mvp]\n"
                        "SetTexture 0 [_MainTex] 2D 0\n\"!!GLES\n#ifdef VERTEX\n";
                for (int line = 0; line < 4; ++line)
                    text += "varying highp vec2 xlv_TEXCOORD" + std::to_string(line) +
                            "; // a line of program text that the parser copies as it is\n";
                text += "#endif\n\"\n}\n";
            }
            text += "  }\n";
        }
        text += " }\n";
    }
    text += "}\nFallback \"Diffuse\"\n}\n";
    return text;
}

const std::string& BenchmarkShaderText()
{
    // Built once, so the parser and the splitter read exactly the same bytes.
    static const std::string text = MakeBenchmarkShaderText();
    return text;
}
} // namespace

static void BM_ParseShader50K(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const std::string& text = BenchmarkShaderText();
    ShaderErrors check;
    // One untimed parse first: a null result or any reported error stops the benchmark, so that
    // the loop does not measure a parse that gave up early.
    if (!ShaderLab::ParseShader(text.data(), text.size(), 8, check) || !check.empty())
    {
        state.SkipWithError("the benchmark shader does not parse cleanly");
        return;
    }
    for (auto _ : state)
    {
        ShaderErrors errors;
        // The parsed shader is destroyed at the end of each iteration, so its teardown is timed
        // with the parse.
        auto shader = ShaderLab::ParseShader(text.data(), text.size(), 8, errors);
        benchmark::DoNotOptimize(shader.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseShader50K);

static void BM_SplitShaderText50K(benchmark::State& state)
{
    const std::string& text = BenchmarkShaderText();
    for (auto _ : state)
    {
        // Starts empty each time, so growing the vector and creating the strings count as part of
        // the work.
        std::vector<std::string> words;
        size_t start = 0;
        // Runs one step past the last character so that a word ending the text is still stored.
        // The size test comes first in the condition below, which keeps text[i] from being read
        // there.
        for (size_t i = 0; i <= text.size(); ++i)
        {
            if (i == text.size() || text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')
            {
                // Adjacent separators give no empty words: in "{\n Tags" the blank is met with i
                // equal to start, so nothing is stored and start moves on to the T.
                if (i > start)
                    words.emplace_back(text, start, i - start);
                start = i + 1;
            }
        }
        benchmark::DoNotOptimize(words.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SplitShaderText50K);
