// Runtime shaders built on the OpenGL ES 2.0 device: programs the driver compiles make a pass
// that runs without fixed function; one it refuses removes its pass with the warnings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace runtime_shader_gl_tests
{
// Puts positionExpression into the vertex main, so the caller decides whether the driver accepts
// the source: "_glesVertex" is declared there, another name is not. Both stages sit in the "vp"
// source, divided by the VERTEX and FRAGMENT defines, and the "fp" source carries only its header.
std::string ShaderWithVertexBody(const char* name, const char* positionExpression)
{
    return std::string("Shader \"") + name + "\" { SubShader { Pass { Name \"P\"\n"
           "Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
           "void main() { gl_Position = " + positionExpression + "; }\n#endif\n#ifdef FRAGMENT\n"
           "void main() { gl_FragColor = vec4(1.0); }\n#endif\n\" } }\n"
           "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }";
}

class RuntimeShaderGL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory turns GLSL sources into programs, so it has to be in place before a test
        // calls Build.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(16, 16, error)) << error;
        // Without this, a pass whose programs fail could still count as runnable through fixed
        // function.
        GetDeviceCapabilities().hasFixedFunction = false;
    }
    void TearDown() override
    {
        // The shader's programs and combiners are freed through the device, so they go first.
        m_Shader.reset();
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        ShaderLab::CurrentShaderName = m_SavedName;
    }

    ShaderLab::RuntimeShader* Build(const std::string& text)
    {
        ConsoleCapture console;
        m_Shader.reset(ShaderLab::CreateRuntimeShaderFromText(text.data(), text.size(), m_Dependencies, false,
                                                              m_Parsed, m_Errors, kGfxRendererOpenGLES20));
        m_Console = console.Text();
        return m_Shader.get();
    }

    // Read while the fixture is constructed, before a build can change the current name, so
    // TearDown has the earlier value to put back.
    std::string m_SavedName = ShaderLab::CurrentShaderName;
    GLES20TestDevice m_GLES;
    ShaderLab::ShaderDependencyList m_Dependencies;
    std::unique_ptr<ShaderLab::ParserShader> m_Parsed;
    ShaderErrors m_Errors;
    std::unique_ptr<ShaderLab::RuntimeShader> m_Shader;
    std::string m_Console;
};

TEST_F(RuntimeShaderGL, CompiledProgramsMakeAPassThatRunsWithoutFixedFunction)
{
    ShaderLab::RuntimeShader* shader = Build(ShaderWithVertexBody("Test/Good", "_glesVertex"));
    ASSERT_NE(shader, nullptr) << m_Console;
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    ShaderLab::Pass& pass = *shader->GetSubShader(0).GetPass(0);
    ShaderLab::Program* vertex = pass.GetState().GetProgram(kShaderVertex);
    ASSERT_NE(vertex, nullptr);
    ASSERT_EQ(vertex->GetVariantCount(), 1u);
    EXPECT_EQ(vertex->GetVariant(0)->program->GetKind(), 6) << "the combined GLSL program";
    // The fragment slot is filled although the "fp" source has no code of its own.
    EXPECT_NE(pass.GetState().GetProgram(kShaderFragment), nullptr);
    // The source reads one attribute, the vertex position, and its bit must reach the mask of the
    // sub-shader.
    EXPECT_NE(shader->GetSubShader(0).GetChannelMask() & (1u << kShaderChannelVertex), 0u);
}

TEST_F(RuntimeShaderGL, AProgramTheDriverRefusesRemovesItsPassWithTheWarnings)
{
    EXPECT_EQ(Build(ShaderWithVertexBody("Test/Bad", "undeclared_name")), nullptr);
    const std::string header = "WARNING: Shader Unsupported: 'Test/Bad' - ";
    // Each search starts where the last match was found, so the three lines must appear in this
    // order, while other text, such as driver messages, may stand between them.
    size_t at = 0;
    for (const std::string& line :
         {header + "Pass 'P' has no shader programs (Fixed-Function not supported)\n", header + "Pass 'P' removed.\n",
          header + "All passes removed\n"})
    {
        at = m_Console.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "in:\n" << m_Console;
    }
    // The refused program adds no entry of its own to the list; the one entry is the closing
    // warning, with -1 because it belongs to no line.
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_EQ(m_Errors[0].message, "No subshaders can run on this graphics card");
    EXPECT_EQ(m_Errors[0].line, -1);
    EXPECT_TRUE(m_Errors[0].isWarning);
}
} // namespace runtime_shader_gl_tests
