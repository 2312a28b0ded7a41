/*
 * Compares the text that PatchGLSLFog produces, either whole or by the pieces that matter, without
 * needing a GL context. The function takes both sources by reference and changes them together,
 * because the values one shader hands over must be declared alike in the other. Its last argument
 * chooses between fog worked out per vertex and a blend per pixel. Sources without the places it
 * needs must make it return false. The last test covers two helpers, for the room left for
 * varyings and for the names of array uniforms.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/shaders/GLSLFogPatching.h"

namespace
{
// No preprocessor lines, so the added declarations can go at the very start of the text.
const char kVertex100[] = "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}\n";
const char kFragment100[] =
    "precision mediump float;\nuniform lowp vec4 _Color;\nvoid main() {\n  gl_FragColor = _Color;\n}\n";

// Counts matches that do not overlap, since each search resumes behind the last match. The part
// must not be empty, or the search would not move on.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size()))
        ++count;
    return count;
}
} // namespace

TEST(GLSLFogPatching, LinearFogPerPixelOnVersion100)
{
    std::string vertex = kVertex100, fragment = kFragment100;
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, kFogLinear, false));
    // The fog line follows the gl_Position statement because it reads gl_Position.z, which has no
    // value before that.
    EXPECT_EQ(vertex, "uniform highp vec4 _darev_FogParams;\nvarying lowp float _darev_FogVar;\n"
                      "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n"
                      "  _darev_FogVar = clamp (_darev_FogParams.z * gl_Position.z + _darev_FogParams.w, 0.0, 1.0);\n"
                      "}\n");
    // The colour goes into a local variable, is blended there and is copied to gl_FragColor once
    // at the end. In the mix, a factor of 0 gives the fog colour and 1 keeps the shader's own. The
    // blank lines are part of the exact match.
    EXPECT_EQ(fragment, "uniform lowp vec4 _darev_FogColor;\nvarying lowp float _darev_FogVar;\n"
                        "precision mediump float;\nuniform lowp vec4 _Color;\nvoid main() {\n"
                        "lowp vec4 _patchFragColor;\n\n  _patchFragColor = _Color;"
                        "\n  _patchFragColor.rgb = mix (_darev_FogColor.rgb, _patchFragColor.rgb, _darev_FogVar); "
                        "gl_FragColor = _patchFragColor;\n\n}\n");
}

TEST(GLSLFogPatching, Version300DeclarationsFollowEveryPreprocessorLine)
{
    // Covers spaces before #version, an #extension line that has to stay ahead of all
    // declarations, and a Windows line break after the statement.
    std::string vertex = "  #version 300 es\n#extension GL_EXT_something : enable\nin vec4 v;\n"
                         "void main() { gl_Position = v;\r\n}\n";
    std::string fragment = "#version 300 es\nout lowp vec4 _glesFragColor;\nvoid main() {\n"
                           "  _glesFragColor = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, kFogExp2, true));
    // The match must begin right behind the first line, at position 18, so the #extension line
    // stays second and the declarations come after it. In version 300 they use "out" where version
    // 100 has "varying".
    EXPECT_EQ(vertex.find("#extension GL_EXT_something : enable\nuniform highp vec4 _darev_FogParams;\n"
                          "uniform lowp vec4 _darev_FogColor;\nout lowp vec4 _darev_FogColorPreMul;\n"
                          "out lowp vec4 _darev_FogVar;\nin vec4 v;"),
              std::string("  #version 300 es\n").size());
    // The computation follows the statement and its line break.
    EXPECT_NE(vertex.find("gl_Position = v;\r\n  float _patchFog = _darev_FogParams.x * gl_Position.z;\n"),
              std::string::npos);
    // The fragment side declares the same two names with "in", so that they link with the vertex
    // outputs.
    EXPECT_NE(fragment.find("#version 300 es\nin lowp vec4 _darev_FogColorPreMul;\nin lowp vec4 _darev_FogVar;\n"),
              std::string::npos);
    // With per-vertex fog the fragment shader only multiplies and adds; the factor is computed in
    // the vertex shader.
    EXPECT_NE(fragment.find("\n  _glesFragColor = _patchFragColor * _darev_FogVar + _darev_FogColorPreMul;\n"),
              std::string::npos);
    // The declaration of the output before main is left alone.
    EXPECT_NE(fragment.find("out lowp vec4 _glesFragColor;"), std::string::npos);
}

TEST(GLSLFogPatching, EveryOutputWriteIsRedirected)
{
    std::string vertex = kVertex100;
    // The second write changes one component only. If it still went to gl_FragColor, the final
    // copy would overwrite it.
    std::string fragment = "void main() {\n  gl_FragColor = vec4(0.0);\n  gl_FragColor.r = 1.0;\n}\n";
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, kFogExp, false));
    EXPECT_EQ(CountOf(fragment, "_patchFragColor.r = 1.0;"), 1u);
    EXPECT_EQ(CountOf(fragment, "_patchFragColor = vec4(0.0);"), 1u);
    // The one occurrence left is the final copy from the local variable.
    EXPECT_EQ(CountOf(fragment, "gl_FragColor"), 1u);
    EXPECT_NE(fragment.find("gl_FragColor = _patchFragColor;\n\n}"), std::string::npos);

    // A closing brace right after a statement: the blend still lands inside main,
    // after that statement.
    vertex = kVertex100;
    fragment = "void main() { gl_FragData[0] = vec4(1.0);}";
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, kFogLinear, false));
    EXPECT_NE(fragment.find("_patchFragColor = vec4(1.0);\n  _patchFragColor.rgb = mix"), std::string::npos);
    // The blend and the copy must come before the brace, as statements behind it would be outside
    // main.
    const std::string ending = "_darev_FogVar); gl_FragData[0] = _patchFragColor;\n}";
    EXPECT_EQ(fragment.substr(fragment.size() - ending.size()), ending);
}

TEST(GLSLFogPatching, FogModeZeroDeclaresButComputesNothing)
{
    std::string vertex = kVertex100, fragment = kFragment100;
    // The varying is declared even without fog, and as a vec4 because per-vertex fog was asked
    // for.
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, kFogDisabled, true));
    EXPECT_NE(vertex.find("varying lowp vec4 _darev_FogVar;"), std::string::npos);
    // The equals sign makes this match an assignment only, not the declaration found above.
    EXPECT_EQ(vertex.find("_darev_FogVar ="), std::string::npos);
}

TEST(GLSLFogPatching, MissingAnchorsFail)
{
    struct Case
    {
        const char* vertex;
        const char* fragment;
    };
    // Each case pairs one broken source with an intact one, so a failure points to a single
    // missing anchor.
    const Case cases[] = {
        {"void main() { }\n", kFragment100},                          // no gl_Position
        {"void main() { gl_Position = vec4(0.0);", kFragment100},     // nothing after the statement
        {"void main() { gl_Position = vec4(0.0)\n}", kFragment100},   // no statement end
        {kVertex100, "void main() { }\n"},                            // no fragment output
        {kVertex100, "gl_FragColor;\n"},                              // no main
    };
    for (const Case& c : cases)
    {
        std::string vertex = c.vertex, fragment = c.fragment;
        EXPECT_FALSE(PatchGLSLFog(vertex, fragment, kFogLinear, false)) << c.vertex << " / " << c.fragment;
    }
}

// Main's opening brace is found, its closing one never is: the blend has no place to go, not
// even in a brace before main (a struct's, or one at the very start of the text).
TEST(GLSLFogPatching, AFragmentWithoutClosingBraceFailsWithoutThrowing)
{
    // The second and third sources hold a closing brace ahead of main, which a backward search for
    // the last brace in the text would wrongly accept.
    const char* const fragments[] = {
        "void main() {\n  gl_FragColor = vec4(1.0);\n",
        "struct S { lowp vec4 c; };\nvoid main() {\n  gl_FragColor = vec4(1.0);\n",
        "}void main() {\n  gl_FragColor = vec4(1.0);\n",
    };
    for (const char* source : fragments)
    {
        std::string vertex = kVertex100;
        std::string fragment = source;
        // Starts as true, so a call that throws before it returns cannot pass the check below.
        bool patched = true;
        EXPECT_NO_THROW(patched = PatchGLSLFog(vertex, fragment, kFogLinear, false));
        EXPECT_FALSE(patched) << source << "\n->\n" << fragment;
    }
}

TEST(GLSLFogPatching, VaryingRoomAndArrayUniformNames)
{
    // Per-vertex fog adds two varyings. With seven in use a limit of 8 is one short and 9 just
    // fits; a shader with none needs a limit of 2.
    std::string seven;
    for (int i = 0; i < 7; ++i)
        seven += "varying vec4 v" + std::to_string(i) + ";\n";
    EXPECT_FALSE(CanUseVertexFogVaryings(seven, 8));
    EXPECT_TRUE(CanUseVertexFogVaryings(seven, 9));
    EXPECT_TRUE(CanUseVertexFogVaryings(kVertex100, 2));

    struct Case
    {
        const char* name;
        int arraySize;
        bool isArray;
        bool endsWithIndex0;
    };
    // Either sign is enough for an array: an index at the end, even with size 1, or a size above 1
    // without an index.
    const Case cases[] = {
        {"_Lights[0]", 1, true, true},
        {"_Lights", 4, true, false},
        {"_Color", 1, false, false},
        {"[0]", 1, false, false}, // too short to be a name with an index
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // it unset.
        bool endsWithIndex0 = !c.endsWithIndex0;
        EXPECT_EQ(IsArrayUniformName(c.name, static_cast<int>(std::strlen(c.name)), c.arraySize, endsWithIndex0),
                  c.isArray)
            << c.name;
        EXPECT_EQ(endsWithIndex0, c.endsWithIndex0) << c.name;
    }
}
