// The internal calls of RevazErevav.Renderer, called the way script code calls them: through
// call sites resolved by name.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/camera/renderers/RendererBindings.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"

namespace
{
ScriptInternalCall<bool(ScriptObject*)> s_GetEnabled("RevazErevav.Renderer::get_enabled()");
ScriptInternalCall<void(ScriptObject*, bool)> s_SetEnabled("RevazErevav.Renderer::set_enabled(System.Boolean)");
ScriptInternalCall<void(ScriptObject*, ScriptObject*)> s_SetSharedMaterial(
    "RevazErevav.Renderer::set_sharedMaterial(RevazErevav.Material)");
ScriptInternalCall<ScriptObject*(ScriptObject*)> s_GetSharedMaterial("RevazErevav.Renderer::get_sharedMaterial()");
ScriptInternalCall<void(ScriptObject*, ScriptArray*)> s_SetMaterials(
    "RevazErevav.Renderer::set_materials(RevazErevav.Material[])");
ScriptInternalCall<void(ScriptObject*, ScriptArray*)> s_SetSharedMaterials(
    "RevazErevav.Renderer::set_sharedMaterials(RevazErevav.Material[])");
ScriptInternalCall<void(ScriptObject*, RevazErevav::Bounds&)> s_GetBounds(
    "RevazErevav.Renderer::INTERNAL_get_bounds(RevazErevav.Bounds&)");
ScriptInternalCall<int32_t(ScriptObject*)> s_GetSortingOrder("RevazErevav.Renderer::get_sortingOrder()");
ScriptInternalCall<void(ScriptObject*, int32_t)> s_SetSortingOrder(
    "RevazErevav.Renderer::set_sortingOrder(System.Int32)");
ScriptInternalCall<bool(ScriptObject*)> s_GetIsVisible("RevazErevav.Renderer::get_isVisible()");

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
    ScriptObject* self = GetScriptingWrapper(&renderer);
    ASSERT_NE(self, nullptr);

    s_SetEnabled(self, false);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_FALSE(s_GetEnabled(self));
    s_SetEnabled(self, true);
    Renderer::UpdatePendingRenderers();
    EXPECT_TRUE(renderer.IsInScene());

    RevazErevav::Bounds bounds{};
    s_GetBounds(self, bounds);
    EXPECT_EQ(bounds.m_Center.y, 1.0f);
    EXPECT_EQ(bounds.m_Extents.x, 0.5f);

    s_SetSortingOrder(self, -1);
    EXPECT_EQ(s_GetSortingOrder(self), -1);
    EXPECT_EQ(renderer.GetGlobalLayeringData(), 0xFFFF0000u);
    EXPECT_FALSE(s_GetIsVisible(self));
}

TEST_F(RendererBindingsTest, MaterialSlotsFromScripts)
{
    CullingTestClasses::BoxRenderer& renderer = MakeRenderer("materials", Vector3f(0, 0, 5));
    ScriptObject* self = GetScriptingWrapper(&renderer);
    // Any engine object stands in for a material: slots hold instance ids.
    GameObject& stand = Make("stand-in material");
    ScriptObject* material = GetScriptingWrapper(&stand);

    EXPECT_EQ(s_GetSharedMaterial(self), nullptr);
    s_SetSharedMaterial(self, material);
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterial(0), stand.GetInstanceID());
    EXPECT_EQ(s_GetSharedMaterial(self), material);

    ScriptArray* three = ScriptingArrayNew(ScriptClassOf<ScriptObject>(), sizeof(void*), 3);
    ScriptingArraySetObject(three, 2, material);
    s_SetSharedMaterials(self, three);
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    EXPECT_EQ(renderer.GetMaterial(0), 0);
    EXPECT_EQ(renderer.GetMaterial(2), stand.GetInstanceID());

    EXPECT_EQ(CatchScriptException([&] { s_SetMaterials(self, nullptr); }).ToString(),
              "System.NullReferenceException: material array is null");
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    s_SetSharedMaterials(self, nullptr);
    EXPECT_EQ(renderer.GetMaterialCount(), 0);
}
