/*
 * Runs malformed and unusual shader sources through the parser and compares the exact messages,
 * line numbers and outcome. Further tests cover nesting that exhausts the parser stack, the global
 * shader name after good and bad parses, and failed scanner allocations. Two pieces of
 * process-wide state matter here, the current shader name and the scanner's allocation limit, and
 * the tests that change them set them back before finishing.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/parser/ShaderParserContext.h"
#include "Tests/Runtime/shaders/parser/ParserTestSupport.h"

using namespace ShaderLab;

TEST(ShaderParserErrors, SourcesGiveTheirErrorListsAndResults)
{
    struct Case
    {
        // A std::string, not a char pointer, so that the source with an embedded zero byte keeps
        // its full length of 14.
        std::string text;
        // One record a line: "<line> error: <message>" or "<line> warning: <message>".
        const char* errors;
        // Separate from the error list, since #error and #warning record messages while the shader
        // still parses.
        bool parsed;
    };
    const Case cases[] = {
        {"Shader \"A\" { }", "", true},
        {"Shader \"A\" { } }", "1 error: Parse error: syntax error\n", false},
        {"Shader \"A\" {\n}\n\nPass", "4 error: Parse error: syntax error\n", false},
        // The compare mode outlives "Off": the tag value scans as a compare function.
        {"Shader \"A\" { SubShader { ZTest Off\nTags { Queue = Less } Pass { } } }",
         "2 error: Parse error: syntax error\n", false},
        {"Shader \"A\" { SubShader { ZTest Equal\nTags { Queue = Less } Pass { } } }", "", true},
        // A texture property without braces leaves the texture-options mode on.
        {"Shader \"A\" { Properties {\n_T (\"t\", 2D) = \"white\"\n_C (\"c\", Color) = (1,1,1,1)\n} }",
         "3 error: Parse error: syntax error\n", false},
        {"Shader \"A\" {\n#LINE 40\n\n}}", "41 error: Parse error: syntax error\n", false},
        {"Shader \"A\" { /* outer /* inner */ still comment */ }", "", true},
        {"Shader \"A\" { /* outer /* inner */\n\n }", "3 error: Parse error: Block comment not closed (EOF in comment)\n"
                                                    "3 error: Parse error: syntax error\n",
         false},
        // The line break after a message is used up uncounted.
        {"Shader \"A\" {\n#warning  look here\n#error bad\r\n}", "2 error: bad\n2 warning: look here\n", true},
        {"Shader \"A\" {\n#warning\n}", "2 error: Parse error: #warning not terminated\n"
                                        "2 error: Parse error: syntax error\n",
         false},
        {"Shader \"A\" { #error no end", "1 error: Parse error: #error not terminated\n"
                                         "1 error: Parse error: syntax error\n",
         false},
        {"Shader \"A\" { #LINE 12", "1 error: Parse error: EOF in #LINE directive\n"
                                    "1 error: Parse error: syntax error\n",
         false},
        {"Shader \"A\" { #LINE5 }", "1 error: Parse error: syntax error\n", false},
        {"Shader \"A\"\n{\n\"multi\nline\" }", "4 error: Parse error: syntax error\n", false},
        {std::string("Shader \"A\" {\0}", 14), "1 error: Parse error: syntax error\n", false},
        {"Shader \"A\" { SubShader { } }", "1 error: Parse error: syntax error\n", false},
        {"Shader \"A\" { SubShader { Pass { } Cull Off } }", "1 error: Parse error: syntax error\n", false},
        {"Shader \"A\" { SubShader { Pass { SetTexture [_A] Cull Off } } }", "1 error: Parse error: syntax error\n",
         false},
        {"Shader \"A\" { SubShader { Pass { BindChannels { } } } }", "1 error: Parse error: syntax error\n", false},
        {"Shader \"A\" { Fallback \"B\" Fallback Off }", "", true},
        // The two sides of a tag are of one kind.
        {"Shader \"A\" { SubShader { Tags { \"Queue\" = Geometry } Pass { } } }", "1 error: Parse error: syntax error\n",
         false},
        {"Shader \"A\" { Properties { _A (\"a\", Float) = 1 } Properties { } }", "1 error: Parse error: syntax error\n",
         false},
    };
    for (const Case& c : cases)
    {
        const ParsedShaderText parsed = ParseShaderForTest(c.text);
        // Comparing the whole text checks the order, the line numbers and the absence of extra
        // records together.
        EXPECT_EQ(ErrorsText(parsed.errors), c.errors) << c.text;
        EXPECT_EQ(parsed.shader != nullptr, c.parsed) << c.text;
    }
}

TEST(ShaderParserErrors, DeepNestingExhaustsTheParserAndFreesEverything)
{
    std::string text = "Shader \"Deep\" { ";
    // The braces are left open on purpose: the parser has to give up before the end of the text,
    // or a syntax error would be reported instead.
    for (int i = 0; i < 5000; ++i)
        text += "Category { ";
    const ParsedShaderText parsed = ParseShaderForTest(text);
    EXPECT_EQ(parsed.shader, nullptr);
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].message, "Parse error: memory exhausted");
    // The abandoned categories must not leave states on the shared parse context, where the next
    // parse would find them.
    EXPECT_TRUE(GetParseContext().states.empty());

    // Nesting within the limit parses.
    std::string shallow = "Shader \"Shallow\" { ";
    for (int i = 0; i < 100; ++i)
        shallow += "Category { ZWrite Off ";
    shallow += "SubShader { Pass { } }";
    for (int i = 0; i < 100; ++i)
        shallow += " }";
    shallow += " }";
    const ParsedShaderText ok = ParseShaderForTest(shallow);
    ASSERT_NE(ok.shader, nullptr) << ErrorsText(ok.errors);
    EXPECT_EQ(ok.shader->subShaders.size(), 1u);
}

TEST(ShaderParserErrors, CurrentShaderNameIsEmptiedByEachParse)
{
    const std::string saved = CurrentShaderName;
    EXPECT_EQ(ParseShaderForTest("Shader \"Named\" { }").currentShaderName, "Named");
    // Gives the next parse an old name to clear. The helper brings back "Earlier" after its parse,
    // so this test has to restore the real name itself.
    CurrentShaderName = "Earlier";
    EXPECT_EQ(ParseShaderForTest("Nonsense").currentShaderName, "");
    // The name is set as soon as the header is read, so it stays even though the body fails.
    EXPECT_EQ(ParseShaderForTest("Shader \"Failed\" { Nonsense }").currentShaderName, "Failed");
    CurrentShaderName = saved;
}

TEST(ShaderParserErrors, ScannerOutOfMemoryFailsTheShaderNotTheProcess)
{
    struct Case
    {
        int allocations;
        const char* message;
    };
    // The text copy, flex's buffer record, then its buffer stack.
    const Case cases[] = {{0, "Parse error: out of dynamic memory in yy_scan_bytes()"},
                          {1, "Parse error: out of dynamic memory in yy_scan_buffer()"},
                          {2, "Parse error: out of dynamic memory in yyensure_buffer_stack()"}};
    for (const Case& c : cases)
    {
        // The limit is the number of allocations that still succeed: with 1, the text copy works
        // and the buffer record fails.
        SetScannerAllocationLimit(c.allocations);
        const ParsedShaderText parsed = ParseShaderForTest("Shader \"A\" { }");
        // Lifted before the checks, because a failing ASSERT leaves the test at once and would
        // keep the limit on for later parses.
        SetScannerAllocationLimit(-1);
        EXPECT_EQ(parsed.shader, nullptr) << c.allocations;
        ASSERT_EQ(parsed.errors.size(), 1u) << c.allocations;
        EXPECT_EQ(parsed.errors[0].message, c.message);
    }
    // Shows that the failures left the scanner in a usable state.
    EXPECT_NE(ParseShaderForTest("Shader \"A\" { }").shader, nullptr);
}
