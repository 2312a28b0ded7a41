// The internal calls of RevazErevav.Renderer, called the way script code calls them: through
// call sites resolved by name.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/InternalCalls/RendererCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/camera/renderers/RendererBindings.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"

namespace
{

// Sets up scripting and registers the renderer calls for each test, so that CallEngine can resolve
// them.
class RendererBindingsTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        BridgeTests::SetUpScripting();
        RegisterRendererBindings();
    }
};
}

TEST_F(RendererBindingsTest, PropertiesReachTheRenderer)
{
    CullingTestClasses::BoxRenderer& renderer = MakeRenderer("scripted", Vector3f(0, 1, 5));
    // The wrapper is the script-side object that the calls take as their `this`; the tests compare
    // its answers with the engine renderer behind it.
    ScriptObject* self = GetScriptingWrapper(&renderer);
    ASSERT_NE(self, nullptr);

    RevazErevav::CallEngine<InternalCalls::Renderer::set_enabled>(self, false);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Renderer::get_enabled>(self));
    RevazErevav::CallEngine<InternalCalls::Renderer::set_enabled>(self, true);
    // Disabling took the renderer out of the scene at once, but enabling only queues it, so the
    // pending update has to run before it is back in.
    Renderer::UpdatePendingRenderers();
    EXPECT_TRUE(renderer.IsInScene());

    // The second template argument names the script-side struct the call returns. The box sits at
    // height 1 and has a half size of 0.5.
    const RevazErevav::Bounds bounds = RevazErevav::CallEngine<InternalCalls::Renderer::get_bounds, RevazErevav::Bounds>(self);
    EXPECT_EQ(bounds.m_Center.y, 1.0f);
    EXPECT_EQ(bounds.m_Extents.x, 0.5f);

    RevazErevav::CallEngine<InternalCalls::Renderer::set_sortingOrder>(self, -1);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Renderer::get_sortingOrder>(self), -1);
    // The sorting order fills the upper 16 bits and the layer index the lower 16: -1 becomes
    // 0xFFFF and layer 0 becomes 0x0000.
    EXPECT_EQ(renderer.GetGlobalLayeringData(), 0xFFFF0000u);
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Renderer::get_isVisible>(self));
}

TEST_F(RendererBindingsTest, MaterialSlotsFromScripts)
{
    CullingTestClasses::BoxRenderer& renderer = MakeRenderer("materials", Vector3f(0, 0, 5));
    ScriptObject* self = GetScriptingWrapper(&renderer);
    Darev::Material* shared = CreateObjectOfType<Darev::Material>();
    ScriptObject* material = GetScriptingWrapper(shared);

    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Renderer::get_sharedMaterial>(self), nullptr);
    // Assigning the single material leaves the renderer with one slot, which holds the material's
    // instance id rather than a pointer.
    RevazErevav::CallEngine<InternalCalls::Renderer::set_sharedMaterial>(self, material);
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterial(0), shared->GetInstanceID());
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Renderer::get_sharedMaterial>(self), material);

    // Only the last of the three elements is filled. The null ones still take up slots, stored as
    // id 0, so the material keeps its position 2.
    ScriptArray* three = ScriptingArrayNew(ScriptClassOf<ScriptObject>(), sizeof(void*), 3);
    ScriptingArraySetObject(three, 2, material);
    RevazErevav::CallEngine<InternalCalls::Renderer::set_sharedMaterials>(self, three);
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    EXPECT_EQ(renderer.GetMaterial(0), 0);
    EXPECT_EQ(renderer.GetMaterial(2), shared->GetInstanceID());

    // The two array setters treat null differently. set_materials throws and leaves the three
    // slots alone, while set_sharedMaterials takes null as an empty array and removes them all.
    EXPECT_EQ(CatchScriptException([&] { RevazErevav::CallEngine<InternalCalls::Renderer::set_materials>(self, nullptr); }).ToString(),
              "System.NullReferenceException: material array is null");
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    RevazErevav::CallEngine<InternalCalls::Renderer::set_sharedMaterials>(self, nullptr);
    EXPECT_EQ(renderer.GetMaterialCount(), 0);
    DestroySingleObject(shared);
}

// An object of another class where a material is expected is no material: every setter stores
// an empty slot for it, as for null, and keeps the slots' count rules.
TEST_F(RendererBindingsTest, AnObjectOfAnotherClassGivesAnEmptyMaterialSlot)
{
    CullingTestClasses::BoxRenderer& renderer = MakeRenderer("not a material", Vector3f(0, 0, 5));
    ScriptObject* self = GetScriptingWrapper(&renderer);
    ScriptObject* gameObject = GetScriptingWrapper(&Make("a game object"));
    Darev::Material* shared = CreateObjectOfType<Darev::Material>();

    // Two slots show that the single-material setter writes slot 0 and doesn't cut the count to
    // one.
    renderer.SetMaterialCount(2);
    renderer.SetMaterial(0, shared->GetInstanceID());
    RevazErevav::CallEngine<InternalCalls::Renderer::set_sharedMaterial>(self, gameObject);
    EXPECT_EQ(renderer.GetMaterialCount(), 2);
    EXPECT_EQ(renderer.GetMaterial(0), 0);
    // Slot 0 is filled again so that the 0 expected next comes from set_material and isn't left
    // over from set_sharedMaterial.
    renderer.SetMaterial(0, shared->GetInstanceID());
    RevazErevav::CallEngine<InternalCalls::Renderer::set_material>(self, gameObject);
    EXPECT_EQ(renderer.GetMaterial(0), 0);

    // A valid material next to a foreign object shows that each element is judged by itself: slot
    // 0 keeps the material and slot 1 becomes empty, with no exception for the whole array.
    ScriptArray* pair = ScriptingArrayNew(ScriptClassOf<ScriptObject>(), sizeof(void*), 2);
    ScriptingArraySetObject(pair, 0, GetScriptingWrapper(shared));
    ScriptingArraySetObject(pair, 1, gameObject);
    RevazErevav::CallEngine<InternalCalls::Renderer::set_materials>(self, pair);
    EXPECT_EQ(renderer.GetMaterial(0), shared->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterial(1), 0);
    DestroySingleObject(shared);
}

// sortingLayerID reads the layer's user id, the number scripts name layers by (0 for the default
// layer), never its internal unique id.
TEST_F(RendererBindingsTest, SortingLayerIDIsTheLayersUserID)
{
    CullingTestClasses::BoxRenderer& renderer = MakeRenderer("sorted", Vector3f(0, 0, 5));
    ScriptObject* self = GetScriptingWrapper(&renderer);
    ScopedManager<TagManager> tags{kTagManagerSlot};
    const std::string layers[kLayerCount];
    // "Front" has a different number for each meaning: position 1 in the list, user id 6 and
    // internal id 88. Returning the wrong one from sortingLayerID can't pass unnoticed.
    tags->ApplyReadData({}, layers, {{"Default", 0, 0}, {"Front", 6, 88}});

    // The name is looked up in the layer table and the renderer takes the layer's position, 1;
    // reading the id back goes from that position to the user id, 6.
    RevazErevav::CallEngine<InternalCalls::Renderer::set_sortingLayerName>(self, ScriptingStringNewUTF8("Front"));
    EXPECT_EQ(renderer.GetSortingLayerIndex(), 1);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Renderer::get_sortingLayerID>(self), 6);
    RevazErevav::CallEngine<InternalCalls::Renderer::set_sortingLayerName>(self, ScriptingStringNewUTF8("Default"));
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Renderer::get_sortingLayerID>(self), 0);
    TagManager::ResetDefaults();
}
