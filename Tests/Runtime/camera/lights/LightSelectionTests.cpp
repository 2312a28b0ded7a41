// Camera light culling and per-object light selection on the recording device: which lights
// a camera keeps (fading ones just outside a plane, faint ones dropped, hidden ones under
// occlusion culling), the lights' order of importance, how an object's lights split into main,
// additive, vertex and spherical-harmonics lights, and the shader values the base pass then reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightCulling.h"
#include "Runtime/camera/ObjectLights.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/culling/ScriptedOcclusionKit.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace light_selection_tests
{
// Lights are taken through the two stages that decide what an object is lit by. Some tests run the
// camera stage, PrepareLightCullingContext and then CullCameraLights, to see which lights are kept
// and how far they fade. The others build the CameraLights list by hand, so that sorting,
// splitting and the published shader values can be checked without a camera. Lists and sets refer
// to Light objects by pointer, so the lights have to outlive them.
class LightSelectionTest : public CullingTest
{
protected:
    // Every call makes its own game object, so each light has its own position. The range is not
    // set here and stays at the default 10 unless a test changes it.
    Light& MakeLight(LightType type, const Vector3f& position, float intensity)
    {
        GameObject& holder = Make("Light");
        GameObjectTestClasses::TransformOf(holder).SetPosition(position);
        auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
        light->SetType(type);
        light->SetIntensity(intensity);
        return *light;
    }

    // Fills in by hand what camera culling would otherwise produce. The two screen flags are
    // always opposites, and the fields not set here, such as the fade, keep their defaults.
    static CameraLight Entry(Light& light, bool offScreen = false)
    {
        CameraLight entry;
        entry.light = &light;
        entry.type = light.GetType();
        entry.renderMode = light.GetRenderMode();
        entry.cullingMask = light.GetCullingMask();
        entry.onScreen = !offScreen;
        entry.offScreen = offScreen;
        return entry;
    }

    // Looks up the built-in parameter's index by name and reads the value last recorded by the
    // device, so it is meaningful only after something has applied shader values. A name that is
    // not a vector parameter fails the test and is printed.
    BuiltinVector Vector(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(IsVectorBuiltinParam(name, index)) << name;
        return m_Device->GetBuiltinParamValues().GetVector(index);
    }

    ScopedRecordingGfxDevice m_Device;
};

TEST_F(LightSelectionTest, ThreePointLightsOverALimitOfTwoFadeTheLastAdditiveOneIntoTheVertexLights)
{
    // Point lights of importance 3, 2 and 1 at the object's centre; a main directional light
    // and a faint directional one that only the spherical harmonics take.
    Light& main = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), 0.5f);
    Light& faint = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), 0.25f);
    Light& strong = MakeLight(kPointLight, Vector3f(0, 0, 0), 3.0f);
    Light& middle = MakeLight(kPointLight, Vector3f(0, 0, 0), 2.0f);
    Light& weak = MakeLight(kPointLight, Vector3f(0, 0, 0), 1.0f);
    CameraLights lights;
    for (Light* light : {&main, &faint, &strong, &middle, &weak})
        lights.lights.push_back(Entry(*light));
    // CullCameraLights does not run here, so the summary fields must be made to agree with the
    // list: entry 0 is the main light, followed by the other directional light and the three point
    // lights.
    lights.hasMainLight = true;
    lights.directionalCount = 2;
    lights.pointCount = 3;

    CullingTestClasses::BoxRenderer& renderer = MakeRenderer("object", Vector3f(0, 0, 0));
    VisibleNode node;
    node.renderer = &renderer;
    node.transformInfo.worldAABB = AABB{Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)};
    node.transformInfo.localAABB = node.transformInfo.worldAABB;
    const int32_t indices[] = {0, 1, 2, 3, 4};
    ObjectLightSetBuffer buffer;
    // The 2 before the last flag is the limit on additive lights, and the colour is the ambient
    // light. The call returns an offset, which the buffer turns into the set.
    const size_t offset = BuildObjectLightSet(buffer, indices, 5, lights, node, false, false, false, 2, false,
                                              ColorRGBAf{0.2f, 0.2f, 0.2f, 1.0f});
    const ObjectLightSet& set = buffer.At(offset);

    EXPECT_EQ(set.mainLight, &lights.lights[0]);
    ASSERT_EQ(set.additiveLightCount, 2);
    ASSERT_EQ(set.vertexLightCount, 2);
    // One array holds both groups, additive lights first and vertex lights after them. With two of
    // each, entries 0 and 1 are additive and entries 2 and 3 are vertex lights.
    EXPECT_EQ(set.GetLights()[0]->light, &strong);
    EXPECT_EQ(set.GetLights()[1]->light, &middle);
    EXPECT_EQ(set.GetLights()[2]->light, &middle) << "the last automatic additive light is also the first vertex light";
    EXPECT_EQ(set.GetLights()[3]->light, &weak);
    EXPECT_FLOAT_EQ(set.lastAdditiveLightFade, 1.0f / 2.001f);
    EXPECT_NEAR(set.lastVertexLightFade, 0.5f / 1.501f, 1e-6f);

    // Keywords are global state that ApplyObjectLightSet changes, so the mask is saved here and
    // put back at the end to keep later tests unaffected.
    const uint64_t savedKeywords = g_ShaderKeywords.GetMask();
    ApplyObjectLightSet(set);
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(GetOrCreateShaderKeyword("VERTEXLIGHT_ON")));
    // The middle light is drawn twice, and its two shares add up to 1: the additive pass has the
    // fade 1 / 2.001, about 0.4998, and the vertex light has the rest. With intensity 2 and the
    // factor 2 of vertex colours, this slot gets about 2.001.
    EXPECT_NEAR(Vector("darev_LightColor0").x, 2.0f * 2.0f * (1.0f - 1.0f / 2.001f), 1e-5f);
    EXPECT_NEAR(Vector("darev_LightColor1").x, 2.0f * 1.0f * (0.5f / 1.501f), 1e-5f);
    // The lights keep the default range 10, so the value is 25 / 100 = 0.25. Only the first two of
    // the four components belong to vertex lights here; z is already an unused one.
    EXPECT_FLOAT_EQ(Vector("darev_4LightAtten0").x, 0.25f) << "25 / range^2";
    EXPECT_FLOAT_EQ(Vector("darev_4LightAtten0").z, 1.0f) << "unused slots";
    // The main light's colour and direction (its (0, 0, -1) in world space).
    EXPECT_FLOAT_EQ(Vector("_LightColor0").x, 0.5f);
    EXPECT_FLOAT_EQ(Vector("_WorldSpaceLightPos0").z, -1.0f);
    // Ambient 0.2 and the faint light from (0, 0, -1), worked out by hand.
    EXPECT_NEAR(Vector("darev_SHAr").z, -0.235294f, 1e-5f);
    // The faint light's 0.25 enters as 0.25 x 16/17 = 0.235294 in the linear term, 0.25 x 3/17 =
    // 0.044118 on top of the ambient 0.2 in the constant term, and 0.25 x 15/17 = 0.220588 in the
    // z squared term. For a normal of (0, 0, -1) the three add up to 0.7, the ambient 0.2 plus
    // twice 0.25. Light and ambient are grey, so red and green agree.
    EXPECT_NEAR(Vector("darev_SHAr").w, 0.244118f, 1e-5f);
    EXPECT_NEAR(Vector("darev_SHBg").z, 0.220588f, 1e-5f);
    EXPECT_FLOAT_EQ(Vector("darev_SHC").w, 1.0f);
    g_ShaderKeywords.SetMask(savedKeywords);
}

TEST_F(LightSelectionTest, LightsAreSplitByRenderModeAndLightmapping)
{
    // The intensities run against the render modes: the important light is the faintest at 0.1 and
    // the not-important one the brightest at 5. A split that went by brightness would therefore
    // give the wrong counts.
    Light& important = MakeLight(kPointLight, Vector3f(0, 0, 0), 0.1f);
    important.SetRenderMode(kLightRenderImportant);
    Light& notImportant = MakeLight(kPointLight, Vector3f(0, 0, 0), 5.0f);
    notImportant.SetRenderMode(kLightRenderNotImportant);
    Light& offScreen = MakeLight(kPointLight, Vector3f(0, 0, 0), 1.0f);
    CameraLights lights;
    // There is no directional light, so no entry is taken out as the main light and all three are
    // open to the split.
    lights.lights = {Entry(important), Entry(notImportant), Entry(offScreen, true)};
    CullingTestClasses::BoxRenderer& renderer = MakeRenderer("object", Vector3f(0, 0, 0));
    VisibleNode node;
    node.renderer = &renderer;
    const int32_t indices[] = {0, 1, 2};
    // The flags are listed in a different order from the arguments of BuildObjectLightSet, where
    // vertexLit comes before the limit and noAdditive after it. Keep the two apart when adding a
    // row.
    struct Case
    {
        bool lightmapped;
        bool noAdditive;
        bool vertexLit;
        int additive;
        int vertex;
    };
    const Case cases[] = {
        // An important light is additive even beyond a limit of 0; a not-important one never;
        // the off-screen light only serves vertex-lit objects.
        {false, false, false, 1, 1},
        {true, false, false, 1, 0},  // a lightmapped object gets no vertex lights
        {false, true, false, 0, 2},  // no additive passes: all vertex lights
        {false, false, true, 0, 3}}; // vertex lit: every light, off-screen ones included
    for (const Case& c : cases)
    {
        // The set is a reference into this buffer, so the buffer has to live as long as the
        // checks. A new one for each case keeps the cases independent.
        ObjectLightSetBuffer buffer;
        // The limit is 0 in every case, so a light can become additive only through its render
        // mode.
        const ObjectLightSet& set = buffer.At(
            BuildObjectLightSet(buffer, indices, 3, lights, node, c.lightmapped, false, c.vertexLit, 0, c.noAdditive, {}));
        EXPECT_EQ(set.additiveLightCount, c.additive) << c.lightmapped << c.noAdditive << c.vertexLit;
        EXPECT_EQ(set.vertexLightCount, c.vertex) << c.lightmapped << c.noAdditive << c.vertexLit;
    }
}

TEST_F(LightSelectionTest, ALightWhoseImportanceIsNoNumberSortsAsUnlitBehindTheOthers)
{
    // Importances 1, not a number (a script's colour), 3 and 2.
    Light& one = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), 1.0f);
    Light& broken = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), 1.0f);
    // NaN compares false with every number, itself included, so a comparison sort given the raw
    // value would have no consistent order. The sort is expected to treat such an importance as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    broken.SetColor(ColorRGBAf{nan, nan, nan, 1.0f});
    Light& three = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), 3.0f);
    Light& two = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), 2.0f);
    CameraLights lights;
    lights.lights = {Entry(one), Entry(broken), Entry(three), Entry(two)};
    const int32_t indices[] = {0, 1, 2, 3};
    LightImportanceEntry sorted[4];
    SortLightsByImportance(sorted, indices, 4, lights, Vector3f(0, 0, 0));
    std::vector<uint32_t> order;
    for (const LightImportanceEntry& entry : sorted)
        order.push_back(entry.index);
    // The importances by index are 1, 0, 3 and 2, so descending order is 2, 3, 0, 1, with the
    // broken light last and its stored importance a real 0.
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 3, 0, 1}));
    EXPECT_EQ(sorted[3].importance, 0.0f);
}

TEST_F(LightSelectionTest, TheCameraKeepsLightsThatReachItsViewAndFadesThoseJustOutside)
{
    GameObject& holder = Make("Camera");
    auto* camera = static_cast<Camera*>(AddComponentByClassName(&holder, "Camera"));
    camera->SetFar(100.0f);
    SceneCullingParameters parameters;
    // The box view's left plane is at x = -10, as the light at x = -13 lies 3 units outside it.
    // The distances below are measured from that plane.
    SetBoxView(parameters);

    Light& main = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), 1.0f);
    Light& faint = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), 0.005f);
    Light& inside = MakeLight(kPointLight, Vector3f(0, 0, 20), 1.0f);
    inside.SetRange(2.0f);
    // 3 units (1.5 radii) left of the left plane: fade 1 - (3 - 2) / 2.
    Light& outside = MakeLight(kPointLight, Vector3f(-13, 0, 50), 1.0f);
    outside.SetRange(2.0f);
    // This light is 5 units outside, or 2.5 radii. The fade falls from 1 at one radius to 0 at
    // two, which is 4 units here, so nothing of it is left and it is dropped.
    Light& far = MakeLight(kPointLight, Vector3f(-15, 0, 50), 1.0f);
    far.SetRange(2.0f);

    LightCullingContext context;
    // The context has to be prepared from the camera and the same parameters before the lights are
    // culled, because the culling call reads both.
    PrepareLightCullingContext(*camera, camera->GetPosition(), nullptr, 0, false, &parameters, context);
    CameraLights lights;
    CullCameraLights(parameters, context, lights);
    // The test's own lights only (the light list may hold others made by other fixtures).
    auto find = [&](const Light& light) -> const CameraLight* {
        // Lights are matched by address. The returned pointer points into the list, so the list
        // must not change while it is in use.
        for (const CameraLight& entry : lights.lights)
            if (entry.light == &light)
                return &entry;
        return nullptr;
    };
    ASSERT_TRUE(lights.hasMainLight);
    EXPECT_EQ(lights.lights[0].light, &main);
    EXPECT_EQ(find(faint), nullptr) << "intensity below 0.01";
    EXPECT_EQ(find(far), nullptr) << "more than two radii outside";
    ASSERT_NE(find(inside), nullptr);
    EXPECT_TRUE(find(inside)->onScreen);
    ASSERT_NE(find(outside), nullptr);
    EXPECT_TRUE(find(outside)->offScreen);
    EXPECT_FLOAT_EQ(find(outside)->fade, 0.5f);
    EXPECT_EQ(lights.offScreenPointCount, 1u);
}

TEST_F(LightSelectionTest, WithOcclusionCullingAVisibleLightWhoseBoxIsHiddenIsDropped)
{
    ScriptedOcclusionKit kit;
    // With range 2, the light at x = 5 spans 3 to 7 and is hidden, while the one at x = -5 spans
    // -7 to -3 and is not. The fading light spans 11 to 15, so it too would be hidden if it were
    // tested.
    kit.hiddenFromX = 3.0f;
    ScopedOcclusionKit installed(kit);
    GameObject& holder = Make("Camera");
    auto* camera = static_cast<Camera*>(AddComponentByClassName(&holder, "Camera"));
    camera->SetFar(100.0f);
    Light& shown = MakeLight(kPointLight, Vector3f(-5, 0, 20), 1.0f);
    Light& hidden = MakeLight(kPointLight, Vector3f(5, 0, 20), 1.0f);
    // 1.5 radii right of the right plane: fading, and fading lights are not tested.
    Light& fading = MakeLight(kPointLight, Vector3f(13, 0, 50), 1.0f);
    for (Light* light : {&shown, &hidden, &fading})
        light->SetRange(2.0f);

    // Both rounds supply an occlusion buffer and differ only in useOcclusionCulling, so a change
    // in the result comes from that flag alone.
    for (const bool occlusion : {false, true})
    {
        // Declared before the parameters that point to it, and inside the loop so that each round
        // ends by destroying it.
        CullResults results;
        results.occlusionVisibility = new OcclusionVisibilityOutput;
        results.occlusionVisibility->buffer = kit.CreateOcclusionBuffer();
        SceneCullingParameters parameters;
        SetBoxView(parameters);
        parameters.useOcclusionCulling = occlusion;
        parameters.cullResults = &results;
        LightCullingContext context;
        PrepareLightCullingContext(*camera, camera->GetPosition(), nullptr, 0, false, &parameters, context);
        CameraLights lights;
        CullCameraLights(parameters, context, lights);
        auto listed = [&](const Light& light) {
            return std::any_of(lights.lights.begin(), lights.lights.end(),
                               [&](const CameraLight& entry) { return entry.light == &light; });
        };
        EXPECT_TRUE(listed(shown)) << occlusion;
        // Without occlusion culling the hidden light is kept, since it is inside the view; with
        // it, the light is dropped.
        EXPECT_EQ(listed(hidden), !occlusion);
        EXPECT_TRUE(listed(fading)) << occlusion;
    }
    // Each round created one buffer, so a count of 0 shows that both were released along with
    // their results.
    EXPECT_EQ(kit.buffersAlive, 0);
}
}
