// The built-in error and clear shaders as graphics start finds them: written from their
// Assets/Demos/EngineTour texts into a resource file in a temporary folder, read through the built-in
// resource table and parsed on the OpenGL ES 2.0 device.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/settings/BuiltinResourceManager.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace builtin_shader_resource_tests
{
using SerializedTools::Json;

// SetUp replaces process-wide state (program factory, path remap, resource table), and TearDown
// has to put each back, or later tests would read from a folder that is gone.
class BuiltinShaderResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered before any shader text is parsed, since parsing is what asks the factory for
        // GLSL programs.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(64, 64, error)) << error;
        // A default runtime shader left by an earlier test would make the later check that the
        // error shader supplies it meaningless.
        ASSERT_EQ(Shader::GetDefaultRuntimeShader(), nullptr);
        // Both objects carry their shader source in m_Script, so it is parsed when the object is
        // loaded, not when the file is written.
        Json description = {
            {"objects",
             Json::array({Json{{"localID", 17},
                               {"class", "Shader"},
                               {"fields",
                                {{"m_Name", "Internal-ErrorShader"},
                                 {"m_Script", DemoAssetText("Internal-ErrorShader.shader")}}}},
                          Json{{"localID", 68},
                               {"class", "Shader"},
                               {"fields",
                                {{"m_Name", "Internal-Clear"},
                                 {"m_Script", DemoAssetText("Internal-Clear.shader")}}}}})}};
        // Expands the description in place. The writer on the following lines takes the same
        // object, so the order of the two calls matters.
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        m_Path = m_Folder / "darev default resources";
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
        // Copied before InitializeBuiltinResources fills the table, so TearDown can assign the
        // earlier content back.
        m_SavedTable = GetBuiltinResourceManager();
        // The remap has to come before the initialisation, so that the built-in path already leads
        // to the temporary file when the table is set up.
        GetPersistentManager().SetPathRemap(kBuiltinResourcesPath, m_Path);
        InitializeBuiltinResources();
    }

    void TearDown() override
    {
        PersistentManager& manager = GetPersistentManager();
        std::set<InstanceID> loaded;
        // Gathers the ids while the manager still links objects to this file. After
        // ForgetFileObjects there would be no way to find them here.
        manager.CollectLoadedObjectsOfFile(kBuiltinResourcesPath, loaded);
        // Materials go before the shaders, which they refer to.
        for (Object* object : m_Materials)
            DestroySingleObject(object);
        for (InstanceID instanceID : loaded)
            DestroySingleObject(FindObjectInMap(instanceID));
        // The error shader only lends this runtime shader, so it is released by a call of its own
        // once the Shader objects are gone.
        Shader::DestroyDefaultRuntimeShader();
        manager.ForgetFileObjects(kBuiltinResourcesPath);
        manager.CloseFile(kBuiltinResourcesPath);
        manager.SetPathRemap(kBuiltinResourcesPath, "");
        GetBuiltinResourceManager() = m_SavedTable;
        // Comes after the objects, so the context still exists while they give up what they hold
        // on the device.
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        ShaderLab::CurrentShaderName = m_SavedName;
    }

    // Parsing changes this global. The initialiser runs when the fixture is constructed, before
    // SetUp, so it holds the value from before the test.
    std::string m_SavedName = ShaderLab::CurrentShaderName;
    GLES20TestDevice m_GLES;
    TemporaryFolder m_Folder;
    std::string m_Path;
    BuiltinResourceManager m_SavedTable;
    std::vector<Object*> m_Materials;
};

TEST_F(BuiltinShaderResources, TheErrorAndClearShadersLoadFromTheResourceFile)
{
    ConsoleCapture console;
    Shader* error = Shader::GetInternalErrorShader();
    ASSERT_NE(error, nullptr);
    // The file's m_Name has no "Hidden/" prefix, so this name shows that the shader text was
    // parsed and its name taken over.
    EXPECT_STREQ(error->GetName(), "Hidden/Internal-ErrorShader");
    ASSERT_NE(Shader::GetDefaultRuntimeShader(), nullptr);
    EXPECT_EQ(error->GetRuntimeShader(), Shader::GetDefaultRuntimeShader()) << "it lends its runtime shader";
    EXPECT_EQ(Shader::GetInternalErrorShader(), error) << "kept once found";

    Shader* clear = Shader::GetClearShader();
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->IsSupported());
    EXPECT_EQ(clear->GetRuntimeShader()->GetActiveSubShader().GetValidPassCount(), 8) << "a pass per clear flags";
    // IsSupported alone would not show a shader that loaded with complaints, so the captured text
    // is searched for warnings as well.
    EXPECT_EQ(console.Text().find("WARNING: Shader"), std::string::npos) << console.Text();

    // A material of no shader draws with the error shader's one pass.
    Darev::Material* material = Darev::CreateMaterialObject(kAwakeInstantiated);
    // Listed straight away, so TearDown destroys it even when a check below fails.
    m_Materials.push_back(material);
    EXPECT_EQ(material->GetShader(), error);
    EXPECT_EQ(material->GetPassCount(), 1);
}
} // namespace builtin_shader_resource_tests
