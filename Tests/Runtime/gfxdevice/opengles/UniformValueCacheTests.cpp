/*
 * Checks that a per-location cache of uniform values suppresses repeated glUniform calls. A small
 * program supplies real locations, a call log counts what gets through, and the value held by the
 * driver is read back to confirm the integer conversion.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <memory>
#include <string>

#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/opengles/UniformValueCache.h"
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"
#include "Tests/Support/HeadlessGLContext.h"

namespace uniform_value_cache_tests
{
const char* const kCachedUniformVertex = R"(
attribute vec4 _glesVertex;
uniform vec4 tint;
uniform ivec2 steps;
varying vec4 colour;
void main() { colour = tint * float(steps.x + steps.y); gl_Position = _glesVertex; }
)";
const char* const kCachedUniformFragment = R"(
precision mediump float;
varying vec4 colour;
void main() { gl_FragColor = colour; }
)";

TEST(UniformValueCacheTest, RepeatedValuesReachNoGLCall)
{
    std::string error;
    std::unique_ptr<HeadlessGLContext> context =
        HeadlessGLContext::Create(2, HeadlessGLContext::Target::Surfaceless, 4, 4, error);
    ASSERT_NE(context, nullptr) << error;
    std::string log;
    const GLuint program = BuildGLProgram(kCachedUniformVertex, kCachedUniformFragment, log);
    ASSERT_NE(program, 0u) << log;
    // glUniform calls act on the current program, so it must be in use before the cache sends
    // anything.
    glUseProgram(program);
    const GLint tint = glGetUniformLocation(program, "tint");
    const GLint steps = glGetUniformLocation(program, "steps");
    ASSERT_GE(tint, 0);
    ASSERT_GE(steps, 0);

    ProgramParamList params;
    UniformValueCache cache;
    cache.Allocate(params, tint, steps);
    // Slots are indexed by location, so locations 0 and 1, for example, need two slots.
    EXPECT_EQ(cache.GetSlotCount(), std::max(tint, steps) + 1);

    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // Conversion to integer cuts towards zero: 2.9 becomes 2, and -1.9 becomes -1 where rounding
    // down would give -2.
    const float counts[4] = {2.9f, -1.9f, 0, 0};
    GLCallLog calls;
    cache.SetUniform4(false, tint, colour);
    cache.SetUniform4(false, tint, colour);
    cache.SetUniform2(true, steps, counts);
    cache.SetUniform2(true, steps, counts);
    EXPECT_EQ(calls.Count("glUniform4fv"), 1);
    EXPECT_EQ(calls.Count("glUniform2iv"), 1);
    GLint sent[2] = {};
    glGetUniformiv(program, steps, sent);
    EXPECT_EQ(sent[0], 2);
    EXPECT_EQ(sent[1], -1);

    // Raw bytes decide: the same NaN is not sent again, a changed component is.
    const float nan[4] = {NAN, 0, 0, 0};
    cache.SetUniform4(false, tint, nan);
    cache.SetUniform4(false, tint, nan);
    const float changed[4] = {NAN, 0, 0, 1};
    cache.SetUniform4(false, tint, changed);
    // Three calls in total: the first colour, the first NaN vector, and the vector whose last
    // component went from 0 to 1.
    EXPECT_EQ(calls.Count("glUniform4fv"), 3);

    // The cache is emptied before the program is deleted, so no remembered value outlives the
    // locations it belongs to.
    cache.Free();
    EXPECT_EQ(cache.GetSlotCount(), 0);
    glUseProgram(0);
    glDeleteProgram(program);
}
} // namespace uniform_value_cache_tests
