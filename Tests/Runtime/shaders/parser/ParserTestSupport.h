// Parsing helpers shared by the shader parser tests.
#pragma once

#include <memory>
#include <string>

#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/parser/ShaderParser.h"

// Result of one parse. It owns the parsed tree, so pointers taken from it are valid just as long
// as this object lives.
struct ParsedShaderText
{
    // Null when the parse failed. A shader can also come with recorded errors, for instance from
    // #error.
    std::unique_ptr<ShaderLab::ParserShader> shader;
    ShaderErrors errors;
    // ShaderLab::CurrentShaderName as the parse left it; the global itself is restored.
    std::string currentShaderName;
};

// The default platform, 8, is the one that keeps sub-programs named "gles ".
inline ParsedShaderText ParseShaderForTest(const std::string& text, int platform = 8)
{
    // Parsing overwrites the global name; without saving it, one test's shader name would leak
    // into the next.
    const std::string savedName = ShaderLab::CurrentShaderName;
    ParsedShaderText parsed;
    parsed.shader = ShaderLab::ParseShader(text.data(), text.size(), platform, parsed.errors);
    parsed.currentShaderName = ShaderLab::CurrentShaderName;
    ShaderLab::CurrentShaderName = savedName;
    return parsed;
}

// The body inside one pass of one sub-shader.
inline std::string ShaderWithPass(const std::string& passBody)
{
    return "Shader \"Test/Pass\" { SubShader { Pass { " + passBody + " } } }";
}

// Returns null if the shader, sub-shader or pass is absent, or if the first pass is of another
// kind, which the cast depends on.
inline const ShaderLab::ParserPass* FirstPass(const ParsedShaderText& parsed)
{
    if (!parsed.shader || parsed.shader->subShaders.empty() || parsed.shader->subShaders[0]->passes.empty())
        return nullptr;
    const ShaderLab::ParserBasePass* pass = parsed.shader->subShaders[0]->passes[0].get();
    return pass->kind == ShaderLab::kParserPassNormal ? static_cast<const ShaderLab::ParserPass*>(pass) : nullptr;
}

// Writes a record per line in list order, such as "3 error: text", so a test can compare the whole
// list as one string.
inline std::string ErrorsText(const ShaderErrors& errors)
{
    std::string text;
    for (const ShaderError& error : errors)
        text += std::to_string(error.line) + (error.isWarning ? " warning: " : " error: ") + error.message + "\n";
    return text;
}
