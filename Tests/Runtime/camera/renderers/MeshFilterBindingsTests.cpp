// The internal calls of RevazErevav.MeshFilter, called the way script code calls them.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/InternalCalls/MeshFilterCalls.h"
#include "Runtime/camera/renderers/MeshFilterBindings.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace mesh_filter_bindings_tests
{
// Sets up scripting and registers the mesh filter calls for each test, on top of the culling
// scene.
class MeshFilterBindingsTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        BridgeTests::SetUpScripting();
        RegisterMeshFilterBindings();
    }
};

TEST_F(MeshFilterBindingsTest, SharedMeshAndOwnCopyFromScripts)
{
    Mesh* mesh = RenderLoopTestSupport::NewColouredQuad({255, 255, 255, 255});
    GameObject& gameObject = Make("object");
    auto* filter = static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"));
    // Filter and renderer share one game object, so a mesh set through the filter's script call
    // shows up in the renderer's cached mesh.
    auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
    ScriptObject* self = GetScriptingWrapper(filter);
    ScriptObject* scriptMesh = GetScriptingWrapper(mesh);

    RevazErevav::CallEngine<InternalCalls::MeshFilter::set_sharedMesh>(self, scriptMesh);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::MeshFilter::get_sharedMesh>(self), scriptMesh);

    // The first get_mesh makes a copy and puts it in the filter as its shared mesh. A second call
    // therefore returns the same copy, and get_sharedMesh no longer returns the original.
    ScriptObject* copy = RevazErevav::CallEngine<InternalCalls::MeshFilter::get_mesh>(self);
    EXPECT_NE(copy, scriptMesh);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::MeshFilter::get_mesh>(self), copy);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::MeshFilter::get_sharedMesh>(self), copy);
    // The engine pointer is fetched while the filter still holds the copy; after the null
    // assignment below the filter could not supply it.
    Mesh* engineCopy = filter->GetSharedMesh();

    // Null detaches the mesh from filter and renderer, and then the test destroys both the copy
    // and the original itself.
    RevazErevav::CallEngine<InternalCalls::MeshFilter::set_sharedMesh>(self, nullptr);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    DestroySingleObject(engineCopy);
    DestroySingleObject(mesh);
}
}
