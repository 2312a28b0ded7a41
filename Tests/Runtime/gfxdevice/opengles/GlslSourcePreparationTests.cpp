/*
 * Checks the text steps that turn one combined GLSL source into separate vertex and fragment
 * texts: cutting out an #ifdef section, splitting a program, inserting a precision line and
 * spotting texture sampling in vertex text. The tests feed literal strings and compare results
 * byte for byte, so the exact line breaks are part of what is promised.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/gfxdevice/opengles/GlslSourcePreparation.h"

namespace glsl_source_preparation_tests
{
struct SectionCase
{
    const char* text;
    const char* section;
    const char* rest; // null: rest untouched
};

TEST(GlslSourcePreparation, ExtractDefineSectionFindsTheMatchingEndif)
{
    const SectionCase cases[] = {
        {"a\n#ifdef VERTEX\nv\n#endif\nb", "\nv\n", "a\nb"},
        // Nested conditionals of every kind stay inside.
        {"#ifdef VERTEX\n#if X\n1\n#endif\n#ifndef Y\n2\n#endif\n#ifdef Z\n3\n#endif\nv\n#endif\n",
         "\n#if X\n1\n#endif\n#ifndef Y\n2\n#endif\n#ifdef Z\n3\n#endif\nv\n", ""},
        // Unbalanced or missing: empty, rest untouched.
        {"#ifdef VERTEX\n#if X\nv\n#endif\n", "", nullptr},
        {"no section here", "", nullptr},
        // The character after "#endif" goes with it even when it is not a line break.
        {"#ifdef VERTEX\nv\n#endifXtail", "\nv\n", "tail"},
    };
    for (const SectionCase& c : cases)
    {
        // The sentinel tells a rest that was left alone from one that was written as empty. The
        // nested case expects an empty rest, while the unbalanced case expects this word to
        // survive.
        std::string rest = "untouched";
        EXPECT_EQ(ExtractDefineSection("VERTEX", c.text, &rest), c.section) << c.text;
        EXPECT_EQ(rest, c.rest != nullptr ? c.rest : "untouched") << c.text;
    }
}

TEST(GlslSourcePreparation, SplitSharesTheTextBeforeTheFragmentSectionOnly)
{
    std::string vertexText;
    std::string fragmentText;
    SplitGlslProgramSource("head\n#ifdef VERTEX\nvs\n#endif\nshared\n#ifdef FRAGMENT\nfs\n#endif\nafter\n", vertexText,
                           fragmentText);
    // The blank line comes from joining: the shared text ends in a line break and the section body
    // starts with the one that followed its #ifdef name. The word after the fragment section
    // reaches neither text.
    EXPECT_EQ(vertexText, "head\nshared\n\nvs\n");
    EXPECT_EQ(fragmentText, "head\nshared\n\nfs\n");

    // Without a vertex section the vertex text is the shared text alone.
    SplitGlslProgramSource("common\n#ifdef FRAGMENT\nfs\n#endif\n", vertexText, fragmentText);
    EXPECT_EQ(vertexText, "common\n");
    EXPECT_EQ(fragmentText, "common\n\nfs\n");
}

TEST(GlslSourcePreparation, PrecisionLineFollowsTheLeadingDirectives)
{
    const struct
    {
        const char* text;
        bool high;
        const char* expected;
    } cases[] = {
        {"#version 100\n#extension GL_OES_standard_derivatives : enable\nvoid main(){}", false,
         "#version 100\n#extension GL_OES_standard_derivatives : enable\nprecision mediump float;\nvoid main(){}"},
        {"  \n#define A\r\nbody", true, "  \n#define A\r\nprecision highp float;\nbody"},
        {"\n#define LAST", false, "\n#define LASTprecision mediump float;\n"},
        {"", true, "precision highp float;\n"},
    };
    // Leading blank lines count as part of the directives, and a \r\n ending is kept as it is,
    // while the inserted line ends in a plain \n.
    for (const auto& c : cases)
        EXPECT_EQ(InsertFragmentPrecision(c.text, c.high), c.expected) << c.text;
}

TEST(GlslSourcePreparation, VertexTextureUseIsFoundAnywhere)
{
    EXPECT_TRUE(VertexTextSamplesTextures("vec4 c = texture2D(t, uv);"));
    // The search looks at raw text, so a name inside a comment counts as use and the answer can be
    // true for a shader that samples nothing.
    EXPECT_TRUE(VertexTextSamplesTextures("// tex2D only in a comment"));
    EXPECT_FALSE(VertexTextSamplesTextures("void main() { gl_Position = vec4(0.0); }"));
}
} // namespace glsl_source_preparation_tests
