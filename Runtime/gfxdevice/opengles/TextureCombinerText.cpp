#include "Runtime/gfxdevice/opengles/TextureCombinerText.h"

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/shaders/PackedCombiner.h"

namespace
{
enum class CombinerPart
{
    Whole,
    Color,
    Alpha,
};

struct CombinerNames
{
    const char* previous;
    const char* texture;
    const char* constantPrefix;
    const char* primary;
    const char* unknownSource;
    const char* oneMinus;
    const char* wholeType;
    const char* colorType;
    const char* dot3Whole;
    const char* dot3Offset;
    const char* dot3Close;
};

const CombinerNames kGLSLCombinerNames = {"prev",       "texture",       "_glesTextureEnvColor",
                                          "v_color",    "vec4(1.0)",     "vec4(1.0) - ",
                                          "vec4",       "vec3",          "(vec3(4.0 * dot(",
                                          " - vec3(0.5), ", " - vec3(0.5)))"};
const CombinerNames kMetalCombinerNames = {"prev",          "texture",          "mtl_u.textureEnvColor",
                                           "mtl_i.v_color", "float4(1.0)",      "float4(1.0) - ",
                                           "float4",        "float3",           "(float3(4.0 * dot(",
                                           " - float3(0.5), ", " - float3(0.5)))"};

const char* CombinerPartSuffix(CombinerPart part)
{
    switch (part)
    {
    case CombinerPart::Whole: return "";
    case CombinerPart::Color: return ".rgb";
    case CombinerPart::Alpha: return ".a";
    }
    return "";
}

const char* CombinerPartType(CombinerPart part, const CombinerNames& names)
{
    switch (part)
    {
    case CombinerPart::Whole: return names.wholeType;
    case CombinerPart::Color: return names.colorType;
    case CombinerPart::Alpha: return "float";
    }
    return "";
}

std::string CombinerSourceName(int source, int stage, const CombinerNames& names)
{
    switch (source)
    {
    case kCombinerSourcePrevious: return names.previous;
    case kCombinerSourceTexture: return names.texture;
    case kCombinerSourceConstant: return names.constantPrefix + std::to_string(stage);
    case kCombinerSourcePrimary: return names.primary;
    default:
        PrintConsole("Error: Unsupported combiner source %d\n", source);
        return names.unknownSource;
    }
}

std::string CombinerArgumentText(int source, int operand, CombinerPart part, int stage, const CombinerNames& names)
{
    std::string text = "(";
    if (operand == 2 || operand == 3)
        text += names.oneMinus;
    text += CombinerSourceName(source, stage, names);
    text += ")";
    if (operand > 3)
        return text;
    const bool alphaOperand = operand == 1 || operand == 3;
    switch (part)
    {
    case CombinerPart::Whole: text += alphaOperand ? ".aaaa" : ".rgba"; break;
    case CombinerPart::Color: text += alphaOperand ? ".aaa" : ".rgb"; break;
    case CombinerPart::Alpha: text += ".a"; break;
    }
    return text;
}

struct DecodedCombiner
{
    int operation;
    int sources[3];
    int operands[3];
    int scale;
};

DecodedCombiner DecodeForLanguage(uint32_t word, CombinerLanguage language)
{
    DecodedCombiner decoded{};
    const bool metal = language == CombinerLanguage::Metal;
    if (!metal && (word & kCombinerThreeArgumentBit) != 0 && ((word >> 13) & 3) == 2)
        LogWarning("Combiner function not supported by OpenGLES, defaulting to LERP!");
    DecodeTextureCombinerWord(word, decoded.operation, decoded.sources, decoded.operands, decoded.scale, metal);
    return decoded;
}

std::string CombinerExpression(const DecodedCombiner& c, CombinerPart part, int stage, CombinerLanguage language)
{
    const CombinerNames& names = language == CombinerLanguage::GLSL ? kGLSLCombinerNames : kMetalCombinerNames;
    const auto arg = [&](int k, CombinerPart forPart) {
        return CombinerArgumentText(c.sources[k], c.operands[k], forPart, stage, names);
    };
    const std::string type = CombinerPartType(part, names);
    switch (c.operation)
    {
    case kCombinerReplace: return arg(0, part);
    case kCombinerModulate: return arg(0, part) + " * " + arg(1, part);
    case kCombinerAdd: return "(" + arg(0, part) + " + " + arg(1, part) + ")";
    case kCombinerAddSigned: return "(" + arg(0, part) + " + " + arg(1, part) + " - " + type + "(0.5)" + ")";
    case kCombinerSubtract: return "(" + arg(0, part) + " - " + arg(1, part) + ")";
    case kCombinerLerp: return "mix(" + arg(1, part) + ", " + arg(0, part) + ", " + arg(2, CombinerPart::Alpha) + ")";
    case kCombinerDot3:
        if (part == CombinerPart::Whole)
            return type + names.dot3Whole + arg(0, CombinerPart::Color) + names.dot3Offset +
                   arg(1, CombinerPart::Color) + names.dot3Close + ", " + arg(0, CombinerPart::Alpha) + ")";
        return type + "(4.0* dot(" + arg(0, CombinerPart::Color) + names.dot3Offset + arg(1, CombinerPart::Color) +
               names.dot3Close;
    case kCombinerDot3RGBA:
        return type + "(4.0 * dot(" + arg(0, CombinerPart::Color) + names.dot3Offset + arg(1, CombinerPart::Color) +
               names.dot3Close;
    case kCombinerMulAdd: return "(" + arg(0, part) + " * " + arg(2, part) + " + " + arg(1, part) + ")";
    case kCombinerMulSub: return "(" + arg(0, part) + " * " + arg(2, part) + " - " + arg(1, part) + ")";
    default:
        LogError(FormatString(language == CombinerLanguage::GLSL ? "Error: Unsupported combiner operation %d\n"
                                                                 : "Error: Unknown combiner operation %d\n",
                              c.operation));
        return type + "(1.0)";
    }
}

void AppendCombinerStatement(std::string& out, uint32_t word, CombinerPart part, int stage,
                             CombinerLanguage language)
{
    const DecodedCombiner decoded = DecodeForLanguage(word, language);
    if (language == CombinerLanguage::GLSL &&
        (decoded.operation == kCombinerDot3 || decoded.operation == kCombinerDot3RGBA))
    {
        // A dot product fills all channels: its colour part is written whole, its alpha part not at all.
        if (part == CombinerPart::Alpha)
            return;
        part = CombinerPart::Whole;
    }
    out += "        color";
    out += CombinerPartSuffix(part);
    out += " = ";
    out += CombinerExpression(decoded, part, stage, language);
    if (decoded.scale != 1)
        out += " * float(" + std::to_string(decoded.scale) + ".0)";
    out += ";\n";
}
} // namespace

void AppendTextureCombinerStatements(std::string& out, uint32_t colorWord, uint32_t alphaWord, int stage,
                                     CombinerLanguage language)
{
    if (colorWord == alphaWord)
    {
        AppendCombinerStatement(out, colorWord, CombinerPart::Whole, stage, language);
        return;
    }
    AppendCombinerStatement(out, colorWord, CombinerPart::Color, stage, language);
    AppendCombinerStatement(out, alphaWord, CombinerPart::Alpha, stage, language);
}
