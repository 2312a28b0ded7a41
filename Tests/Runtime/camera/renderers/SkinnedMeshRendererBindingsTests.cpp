// The internal calls of RevazErevav.SkinnedMeshRenderer, called the way script code calls them.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/InternalCalls/SkinnedMeshRendererCalls.h"
#include "Runtime/camera/renderers/SkinnedMeshRendererBindings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/camera/renderers/SkinnedMeshTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace skinned_mesh_renderer_bindings_tests
{
// The base fixture is set up first, then scripting, and the bindings are registered last, before a
// test makes its first call.
class SkinnedMeshRendererBindingsTest : public SkinnedMeshRendererTest
{
protected:
    void SetUp() override
    {
        SkinnedMeshRendererTest::SetUp();
        BridgeTests::SetUpScripting();
        RegisterSkinnedMeshRendererBindings();
    }
};

TEST_F(SkinnedMeshRendererBindingsTest, TheSharedMeshFromScripts)
{
    Mesh& mesh = Own(SkinnedMeshTestSupport::NewTwoBoneQuads());
    SkinnedMeshTestSupport::AddSmileChannel(mesh);
    // The renderer starts on a mesh without channels, so the one counted below can only come from
    // the mesh set by the call.
    SkinnedMeshRenderer& renderer = MakeRenderer(Own(SkinnedMeshTestSupport::NewTwoBoneQuads()));
    ScriptObject* self = GetScriptingWrapper(&renderer);
    ScriptObject* scriptMesh = GetScriptingWrapper(&mesh);

    RevazErevav::CallEngine<InternalCalls::SkinnedMeshRenderer::set_sharedMesh>(self, scriptMesh);
    EXPECT_EQ(renderer.GetCachedMesh(), &mesh);
    // The new mesh's channels become the renderer's.
    EXPECT_EQ(renderer.GetBlendShapeCount(), 1u);
    // Compared by pointer: the getter has to hand back the very wrapper that was set, not a second
    // one for the same mesh.
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::SkinnedMeshRenderer::get_sharedMesh>(self), scriptMesh);

    // Null is a valid mesh for the setter. It clears the cached mesh and the channels with it, and
    // the getter then answers null.
    RevazErevav::CallEngine<InternalCalls::SkinnedMeshRenderer::set_sharedMesh>(self, nullptr);
    EXPECT_EQ(renderer.GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer.GetBlendShapeCount(), 0u);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::SkinnedMeshRenderer::get_sharedMesh>(self), nullptr);
}
}
