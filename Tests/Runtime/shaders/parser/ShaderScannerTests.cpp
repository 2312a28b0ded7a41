/*
 * Runs the shader scanner without the grammar and checks its tokens and its line count.
 * ScanForTest turns a text into one readable string plus the final line number, and both tests
 * compare that against a table. Many words change meaning with the scanner's mode, which earlier
 * words switch on and off, so a row has to be read from left to right. The scanner works through
 * the shared parse context and the global shaderlablval, so scans cannot overlap.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "Runtime/core/memory/StackAllocator.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/parser/ShaderGrammar.h"
#include "Runtime/shaders/parser/ShaderParserContext.h"

using namespace ShaderLab;

namespace
{
std::string FormatNumberForTest(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

// Scans the text on its own, outside any parse, and writes each token as NAME, NAME=value or
// 'c', separated by blanks, with the line of the last one.
struct ScannedTokens
{
    std::string tokens;
    int line;
};

// Lends the shared parse context a local error list and string arena, scans to token 0 and formats
// what comes back. A token missing from the names table is still visible in the result, so extend
// the table when a test needs a new keyword.
ScannedTokens ScanForTest(const std::string& text)
{
    const std::map<int, const char*> names = {
        {SL_STRING, "STRING"},         {SL_IDENTIFIER, "IDENT"},        {SL_BRACKETED, "NAME"},
        {SL_NUMBER, "NUMBER"},         {SL_TEXDIMENSION, "DIM"},        {SL_BLENDFACTOR, "FACTOR"},
        {SL_COMPAREFUNCTION, "CMP"},   {SL_COLORMASKWORD, "MASK"},      {SL_CHANNEL, "CHANNEL"},
        {SL_COLORMATERIALMODE, "CM"},  {SL_TEXGENMODE, "TEXGENMODE"},   {SL_FOGMODE, "FOGMODE"},
        {SL_STENCILOPERATION, "SOP"},  {SL_COMBINERSOURCE, "SRC"},      {SL_BLENDOPERATION, "BLENDOP_VALUE"},
        {SL_CULLMODE, "CULLMODE"},     {SL_ZTEST, "ZTEST"},             {SL_ZWRITE, "ZWRITE"},
        {SL_OFF, "OFF"},               {SL_ON, "ON"},                   {SL_COLOR, "COLOR"},
        {SL_RANGE, "RANGE"},           {SL_PASS, "PASS"},               {SL_STENCILPASS, "SPASS"},
        {SL_SETTEXTURE, "SETTEXTURE"}, {SL_COMBINE, "COMBINE"},         {SL_ONE, "ONE"},
        {SL_BIND, "BIND"},             {SL_COLORMASK, "COLORMASK"},     {SL_FOG, "FOG"},
        {SL_STENCIL, "STENCIL"},       {SL_MODE, "MODE"},               {SL_TEXGEN, "TEXGEN"},
        {SL_COLORMATERIAL, "COLORMATERIAL"}, {SL_FLOAT, "FLOAT"},       {SL_VECTOR, "VECTOR"},
        {SL_MATRIX, "MATRIX"},         {SL_NUL_BYTE, "NUL"},            {SL_SHADER, "SHADER"},
        {SL_DOUBLE, "DOUBLE"},         {SL_BLEND, "BLEND"},           {SL_COMP, "COMP"},
        {SL_EMISSION, "EMISSION"},
    };
    ShaderErrors errors;
    StackAllocator arena(32768, "ALLOC_TEMP_STRINGS");
    ParseContext& context = GetParseContext();
    context.errors = &errors;
    context.strings = &arena;

    ScannedTokens scanned;
    EXPECT_TRUE(BeginScanningText(text.data(), text.size()));
    // The cap ends the loop even if the scanner never reports the end; a row that needs more than
    // 40 tokens would be cut short.
    for (int count = 0; count < 40; ++count)
    {
        const int token = ScanToken();
        if (token == 0)
            break;
        if (!scanned.tokens.empty())
            scanned.tokens += ' ';
        auto name = names.find(token);
        if (name == names.end())
        {
            // Tokens below 256 are single characters, written in quotes, so a lone minus reads
            // '-'. Larger ones show as ? and their number.
            scanned.tokens += token < 256 ? std::string("'") + static_cast<char>(token) + "'" : "?" + std::to_string(token);
            continue;
        }
        scanned.tokens += name->second;
        switch (token)
        {
        case SL_STRING:
        case SL_IDENTIFIER:
        case SL_BRACKETED:
            scanned.tokens += std::string("=") + shaderlablval.text;
            // The text is copied into the result first, because it may not be used once it is
            // given back.
            FreeScannedString(shaderlablval.text);
            break;
        case SL_NUMBER:
            scanned.tokens += "=" + FormatNumberForTest(shaderlablval.number);
            break;
        case SL_TEXDIMENSION: case SL_BLENDFACTOR: case SL_COMPAREFUNCTION: case SL_COLORMASKWORD:
        case SL_CHANNEL: case SL_COLORMATERIALMODE: case SL_TEXGENMODE: case SL_FOGMODE:
        case SL_STENCILOPERATION: case SL_COMBINERSOURCE: case SL_BLENDOPERATION: case SL_CULLMODE:
            scanned.tokens += "=" + std::to_string(shaderlablval.intValue);
            break;
        default:
            break;
        }
    }
    scanned.line = GetScannerLine();
    EndScanningText();
    // Both pointers lead to locals of this function, so the shared context must drop them before
    // it returns.
    context.errors = nullptr;
    context.strings = nullptr;
    return scanned;
}
} // namespace

TEST(ShaderScanner, ModesDecideWhatWordsMean)
{
    struct Case
    {
        // A std::string, as one row holds a NUL byte and passes its length explicitly; a plain C
        // string would end there.
        std::string text;
        const char* tokens;
    };
    // Small differences in spacing matter. "-4" is one number but "- 1" is a minus and a number.
    // After combine, "previous alpha" with one blank is the single source 4, while "texture
    // alpha" with two blanks is source 1 and an identifier. "1.2.3" splits into 1.2 and 0.3.
    const Case cases[] = {
        // Letter case is ignored; a longer word is an identifier.
        {"zwrite ZWRITE ZWriteX Passes", "ZWRITE ZWRITE IDENT=ZWriteX IDENT=Passes"},
        {"#LINE5 #warningx _a#b", "IDENT=#LINE5 IDENT=#warningx IDENT=_a#b"},
        {"1.2.3 -4 .5 7. 2D 3d 2 - 1", "NUMBER=1.2 NUMBER=0.3 NUMBER=-4 NUMBER=0.5 NUMBER=7 DIM=2 DIM=3 NUMBER=2 '-' NUMBER=1"},
        {"[_A b.c(1,2)] [1x] \"a \"b\"", "NAME=_A b.c(1,2) '[' NUMBER=1 IDENT=x ']' STRING=a  IDENT=b '\"'"},
        // The compare mode lasts until a compare function.
        {"ZTest Off Less Less", "ZTEST OFF CMP=2 IDENT=Less"},
        {"ZTest [_Z] Always", "ZTEST NAME=_Z CMP=8"},
        // The colour-mask word beats an identifier of its length, and a lone 0 is a mask.
        {"ColorMask RGB RGB", "COLORMASK MASK=14 IDENT=RGB"},
        {"ColorMask RGBx", "COLORMASK IDENT=RGBx"},
        {"ColorMask 0", "COLORMASK MASK=0"},
        {"ColorMask ragb0", "COLORMASK MASK=15"},
        // Channels take "Color" first and end the mode.
        {"Bind \"c\", Color Color Color0", "BIND STRING=c ',' CHANNEL=2 COLOR IDENT=Color0"},
        {"Bind \"t\" TexCoord7 Attr15 Attr9", "BIND STRING=t CHANNEL=12 IDENT=Attr15 IDENT=Attr9"},
        {"Bind \"t\" Attr15", "BIND STRING=t CHANNEL=28"},
        {"Bind \"t\" TexCoord", "BIND STRING=t CHANNEL=4"},
        // Texture options: combiner words until "}", where "Color" is a plain word.
        {"SetTexture [_T] { combine one - previous alpha * texture  alpha Double } Color",
         "SETTEXTURE NAME=_T '{' COMBINE ONE '-' SRC=4 '*' SRC=1 IDENT=alpha DOUBLE '}' COLOR"},
        {"2D Color Float Matrix Bind Vertex", "DIM=2 IDENT=Color FLOAT MATRIX BIND IDENT=Vertex"},
        {"2D TexGen SphereMap ZTest", "DIM=2 TEXGEN TEXGENMODE=1 IDENT=ZTest"},
        {"2D TexGen Float 2D", "DIM=2 TEXGEN FLOAT NUMBER=2 IDENT=D"},
        {"Fog { Mode Off Color Zero Pass } Pass", "FOG '{' MODE FOGMODE=0 COLOR IDENT=Zero IDENT=Pass '}' PASS"},
        {"Stencil { Pass Zero Comp Less Blend", "STENCIL '{' SPASS SOP=1 COMP CMP=2 IDENT=Blend"},
        // Colour material: everything but its two words is skipped, "#" included.
        {"ColorMaterial #error { Emission Emission", "COLORMATERIAL CM=1 EMISSION"},
        {"Blend One OneMinusSrcAlpha ConstantColor", "BLEND FACTOR=1 FACTOR=10 FACTOR=1"},
        {"// comment\n/* a /* b */ c */ Shader", "SHADER"},
        {std::string("a\0b", 3), "IDENT=a NUL IDENT=b"},
        {"\x80\xff", "'\x80' '\xff'"},
    };
    // Some rows stop inside an open block, such as the Stencil one, so the next row relies on a
    // new scan not inheriting the mode.
    for (const Case& c : cases)
        EXPECT_EQ(ScanForTest(c.text).tokens, c.tokens) << c.text;
}

TEST(ShaderScanner, LineBreaksStringsAndLineDirectivesCountLines)
{
    struct Case
    {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"a\r\nb\n\rc\rd\ne", 5},
        {"\"one\ntwo\nthree\" x", 3},
        {"#LINE 40\nx", 40},
        {"#LINE\t4 2\r\nx", 43},
        {"#LINE x", 0},
        {"/* \r\n /* \n\r */ \r */ x", 4},
        {"ColorMaterial \n\n Emission", 1},
        {"#warning text\nx", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanForTest(c.text).line, c.line) << c.text;
}
