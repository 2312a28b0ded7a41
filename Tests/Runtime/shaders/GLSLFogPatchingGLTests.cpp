// Patched shaders on a real OpenGL ES driver: every pair must compile and link, and a
// quad drawn with a fog factor of 0 must come out in the fog colour.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>

#include "Runtime/shaders/GLSLFogPatching.h"
#include "Tests/Support/HeadlessGLContext.h"

namespace
{
// One pair of sources to patch. The vertex shader must read _glesVertex and the fragment shader
// _Color, because DrawQuad looks up these names.
struct ShaderPair
{
    const char* name;
    const char* vertex;
    const char* fragment;
    int minimumGLESVersion;
};

// The pairs differ in how they write the output: gl_FragColor, gl_FragData[0] and a declared
// output. Unpatched, each one draws plain _Color, since the varying in the second pair is white.
const ShaderPair kShaderPairs[] = {
    {"100 gl_FragColor", "attribute highp vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}\n",
     "precision mediump float;\nuniform lowp vec4 _Color;\nvoid main() {\n  gl_FragColor = _Color;\n}\n", 2},
    {"100 gl_FragData", "attribute highp vec4 _glesVertex;\nvarying lowp vec4 xlv_COLOR;\n"
                       "void main() {\n  xlv_COLOR = vec4(1.0);\n  gl_Position = _glesVertex;\n}\n",
     "precision mediump float;\nuniform lowp vec4 _Color;\nvarying lowp vec4 xlv_COLOR;\n"
     "void main() {\n  gl_FragData[0] = _Color * xlv_COLOR;\n}\n",
     2},
    {"300 es", "#version 300 es\nin highp vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}\n",
     "#version 300 es\nprecision mediump float;\nuniform lowp vec4 _Color;\nout lowp vec4 _glesFragColor;\n"
     "void main() {\n  _glesFragColor = _Color;\n}\n",
     3},
};

// Fog parameters that drive the fog factor to 0 (all fog) for each mode at z = 0.5.
const float kFullFogParams[4][4] = {
    {0, 0, 0, 0},
    {0, 0, 0, 0},    // linear: 0 * z + 0
    {0, 1000, 0, 0}, // exponential: exp2(-500)
    {1000, 0, 0, 0}, // exponential squared: exp2(-250000)
};
// Far from the object colour in red, green and blue, so the tolerance of the comparison cannot mix
// them up. Alpha is 1 in both and tells nothing.
const float kFogColor[4] = {0.2f, 0.4f, 0.6f, 1.0f};
const float kObjectColor[4] = {1.0f, 0.0f, 0.0f, 1.0f};

void ExpectPixelNear(const std::array<uint8_t, 4>& pixel, const float expected[4], const std::string& what)
{
    // Expected values are rounded to bytes, so 0.4 becomes 102. Two steps either way are allowed
    // because lowp arithmetic may be coarse.
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(pixel[c] - static_cast<int>(expected[c] * 255.0f + 0.5f)), 2) << what << " channel " << c;
}

// Draws a full-viewport quad at depth 0.5 and returns the centre pixel.
std::array<uint8_t, 4> DrawQuad(HeadlessGLContext& context, GLuint program, const float fogParams[4])
{
    // Four corners in strip order with w = 1, so gl_Position.z is the 0.5 that the fog parameters
    // are worked out for.
    static const float kQuad[] = {-1, -1, 0.5f, 1, 1, -1, 0.5f, 1, -1, 1, 0.5f, 1, 1, 1, 0.5f, 1};
    // glUniform calls act on the program in use, so this comes before them.
    glUseProgram(program);
    glUniform4fv(glGetUniformLocation(program, "_Color"), 1, kObjectColor);
    glUniform4fv(glGetUniformLocation(program, "_darev_FogParams"), 1, fogParams);
    glUniform4fv(glGetUniformLocation(program, "_darev_FogColor"), 1, kFogColor);
    GLint position = glGetAttribLocation(program, "_glesVertex");
    // With no buffer bound, the attribute pointer below is taken as an address in client memory.
    // kQuad has to stay valid until the draw.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(position);
    glVertexAttribPointer(position, 4, GL_FLOAT, GL_FALSE, 0, kQuad);
    // Transparent black matches neither expected colour, so a quad that was not drawn fails the
    // check.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(position);
    return context.ReadPixel(context.GetWidth() / 2, context.GetHeight() / 2);
}

// Draws each pair the context can run in the three fog modes, per vertex and per pixel: six
// programs for a pair.
void CheckEveryPatchedPair(int glesVersion, HeadlessGLContext::Target target)
{
    std::string error;
    // Owns the context that all programs below belong to, so it must live until the loops end.
    std::unique_ptr<HeadlessGLContext> context = HeadlessGLContext::Create(glesVersion, target, 16, 16, error);
    ASSERT_NE(context, nullptr) << error;

    for (const ShaderPair& pair : kShaderPairs)
    {
        // A GLES 2 context cannot compile "#version 300 es", while a GLES 3 context also takes the
        // version 100 pairs.
        if (pair.minimumGLESVersion > glesVersion)
            continue;
        // Starts after the disabled mode, so row 0 of kFullFogParams only keeps the other rows at
        // their mode's index.
        for (int fogMode = kFogLinear; fogMode <= kFogExp2; ++fogMode)
            for (bool fogInVertex : {false, true})
            {
                const std::string what = std::string(pair.name) + " mode " + std::to_string(fogMode) +
                                         (fogInVertex ? " per vertex" : " per pixel");
                // PatchGLSLFog rewrites its arguments, so every round starts from fresh copies.
                std::string vertex = pair.vertex, fragment = pair.fragment;
                ASSERT_TRUE(PatchGLSLFog(vertex, fragment, fogMode, fogInVertex)) << what;

                std::string log;
                GLuint program = BuildGLProgram(vertex, fragment, log);
                ASSERT_NE(program, 0u) << what << "\n" << log << "\n" << vertex << "\n" << fragment;
                ExpectPixelNear(DrawQuad(*context, program, kFullFogParams[fogMode]), kFogColor, what);
                if (fogMode == kFogLinear)
                {
                    // A factor of 1 (no fog) leaves the object's colour.
                    const float noFog[4] = {0, 0, 0, 1};
                    ExpectPixelNear(DrawQuad(*context, program, noFog), kObjectColor, what + " no fog");
                }
                glDeleteProgram(program);
                // Looks for an error left by any GL call of this round. Reading it also resets the
                // flag for the next round.
                EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << what;
            }
    }
}
} // namespace

// Runs all three pairs, the version 300 one included.
TEST(GLSLFogPatchingGL, PatchedPairsDrawTheFogColourOnGLES3)
{
    CheckEveryPatchedPair(3, HeadlessGLContext::Target::Surfaceless);
}

// Leaves out the version 300 pair and draws into a pbuffer.
TEST(GLSLFogPatchingGL, PatchedPairsDrawTheFogColourOnGLES2)
{
    CheckEveryPatchedPair(2, HeadlessGLContext::Target::Pbuffer);
}
