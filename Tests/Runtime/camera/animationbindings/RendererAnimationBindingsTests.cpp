// The renderers' animation bindings: which curve names bind, the attribute words they make,
// material slots, shader properties written into the renderer's block in either colour
// space, blend-shape channels by name hash, sprites swapped by object curves, and their
// registration.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/camera/animationbindings/RendererAnimationBindings.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Tests/Runtime/camera/renderers/SkinnedMeshTestSupport.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"
#include "Tests/Support/ShaderObjectTestSupport.h"

using namespace SkinnedMeshTestSupport;

namespace renderer_animation_bindings_tests
{
// The tests follow a curve's path through a binding: ParseAttribute turns the curve name into the
// attribute of a GenericBinding, Bind resolves that against a renderer into a BoundValue, and the
// read and write calls work from the BoundValue alone. The caller fills in its targetObject. The
// colour space query is shared by the whole process, so it is saved around each test.
class RendererAnimationBindingsTest : public SkinnedMeshRendererTest
{
protected:
    void SetUp() override
    {
        SkinnedMeshRendererTest::SetUp();
        m_SavedColorSpace = GetActiveColorSpaceQuery();
    }
    void TearDown() override
    {
        // The teardown runs in the reverse order of the setup: the query first, then the base
        // fixture's objects.
        SetActiveColorSpaceQuery(m_SavedColorSpace);
        SkinnedMeshRendererTest::TearDown();
    }

    ActiveColorSpaceQuery m_SavedColorSpace = nullptr;
};

TEST_F(RendererAnimationBindingsTest, CurveNamesBindOnlyInTheirOwnForm)
{
    const RendererMaterialAnimationBinding material;
    const RendererAnimationBinding slots;
    const BlendshapePropertyBinding shapes;
    // The attribute carries a hash of the property's name, so parsing needs neither a shader nor a
    // renderer. The property itself is looked for only in Bind.
    const uint32_t colour = ComputePropertyNameHash("_Color");
    struct Case
    {
        const IAnimationBinding* binding;
        const char* name;
        bool objectCurve;
        bool binds;
        uint32_t attribute;
    };
    // The letter after the last dot picks both component and kind: a is component 3 of a colour, y
    // is component 1 of a vector, and no suffix means a float. An unknown letter, two letters or
    // an empty suffix refuse the name. Each binding also insists on its kind of curve, object
    // curves for material slots and float curves for the others, and the prefixes are
    // case-sensitive.
    const Case cases[] = {
        {&material, "material._Color.a", false, true, PackMaterialPropertyAttribute(colour, 3, kMaterialPropertyColor)},
        {&material, "material._Color.y", false, true, PackMaterialPropertyAttribute(colour, 1, kMaterialPropertyVector)},
        {&material, "material._Glossiness", false, true,
         PackMaterialPropertyAttribute(ComputePropertyNameHash("_Glossiness"), 0, kMaterialPropertyFloat)},
        {&material, "material._Color.q", false, false, 0},
        {&material, "material._Color.ab", false, false, 0},
        {&material, "material._Color.", false, false, 0},
        {&material, "material._Color.a", true, false, 0},
        {&material, "materials._Color", false, false, 0},
        {&slots, "m_Materials.Array.data[2]", true, true, 2},
        {&slots, "m_Materials.Array.data[2]", false, false, 0},
        {&slots, "m_Materials.Array.data[-1]", true, false, 0},
        {&slots, "m_Materials.Array.data[x]", true, false, 0},
        {&shapes, "blendShape.smile", false, true, ComputeBlendShapeNameHash("smile")},
        {&shapes, "blendShape.smile", true, false, 0},
        {&shapes, "blendshape.smile", false, false, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        GenericBinding binding;
        EXPECT_EQ(test.binding->ParseAttribute(test.name, test.objectCurve, binding), test.binds);
        if (test.binds)
        {
            // The attribute is compared only for names that bind; what a refused name leaves in it
            // is not part of the contract.
            EXPECT_EQ(binding.attribute, test.attribute);
        }
    }
    // zlib's CRC-32.
    EXPECT_EQ(ComputeBlendShapeNameHash("123456789"), 0xCBF43926u);
}

TEST_F(RendererAnimationBindingsTest, MaterialSlotsBelowTheCountAreSwapped)
{
    SkinnedMeshRenderer& renderer = MakeRenderer(Own(NewTwoBoneQuads()));
    // Three materials make 0 to 2 the valid slots, so of the names below one is inside, one past
    // the end and one before the start.
    renderer.SetMaterialCount(3);
    const RendererAnimationBinding slots;
    for (const char* name : {"m_Materials.Array.data[2]", "m_Materials.Array.data[5]", "m_Materials.Array.data[-5]"})
    {
        SCOPED_TRACE(name);
        GenericBinding binding;
        ASSERT_TRUE(slots.ParseAttribute(name, true, binding));
        BoundValue bound;
        bound.targetObject = &renderer;
        // Empties the slot on each round; otherwise the 77 written for the first name would still
        // be there when the others are checked.
        renderer.SetMaterial(2, 0);
        // Bind gives the same answer for all three names. The slot number is held against the
        // material count only when a value is written or read, which leaves room for the count to
        // change after binding.
        EXPECT_EQ(slots.Bind(renderer, binding, bound), 21);
        // A slot holds an instance ID, so 77 can be written and read back without an object behind
        // it. Outside the range the write is dropped and the read gives 0; the count staying at 3
        // shows that the list is not grown to fit.
        slots.WriteReference(bound, 77);
        const bool inside = std::string(name).find("[2]") != std::string::npos;
        EXPECT_EQ(slots.ReadReference(bound), inside ? 77 : 0);
        EXPECT_EQ(renderer.GetMaterial(2), inside ? 77 : 0);
        EXPECT_EQ(renderer.GetMaterialCount(), 3);
        // These bindings carry references, so asking for a float gives 0 even where the slot is
        // filled.
        EXPECT_FLOAT_EQ(slots.ReadFloat(bound), 0.0f);
    }
}

TEST_F(RendererAnimationBindingsTest, ShaderPropertiesGoToTheRenderersBlockInTheActiveColorSpace)
{
    SkinnedMeshRenderer& renderer = MakeRenderer(Own(NewTwoBoneQuads()));
    const int32_t colourID = InternPropertyName("_Color");
    const RendererMaterialAnimationBinding material;
    GenericBinding binding;
    ASSERT_TRUE(material.ParseAttribute("material._Color.a", false, binding));
    BoundValue bound;
    bound.targetObject = &renderer;
    EXPECT_EQ(material.Bind(renderer, binding, bound), kAnimationBindingFloatValue);
    // Binding replaces the name's hash by the interned property ID in the low bits. The top four
    // bits keep the kind, shifted by two, and the component below it, which is 3 for alpha.
    EXPECT_EQ(static_cast<int32_t>(bound.GetTargetCode() & kMaterialPropertyMask), colourID);
    EXPECT_EQ(bound.GetTargetCode() >> 28, (kMaterialPropertyColor << 2) | 3u);

    struct Case
    {
        int colorSpace;
        float stored;
    };
    // In linear space 0.5 is stored as ((0.5 + 0.055) / 1.055)^2.4, about 0.214041; in gamma space
    // it is stored unchanged.
    for (const Case test : {Case{kLinearColorSpace, 0.214041f}, Case{kGammaColorSpace, 0.5f}})
    {
        SCOPED_TRACE(test.colorSpace);
        // The two lambdas have different types, which the conditional operator cannot join. The
        // unary plus turns each into a plain function pointer, and so both sides get the same
        // type.
        SetActiveColorSpaceQuery(test.colorSpace == kLinearColorSpace ? +[] { return kLinearColorSpace; }
                                                                       : +[] { return kGammaColorSpace; });
        // Clearing drops the value of the round before, so the block checked below can only come
        // from this write.
        renderer.ClearPropertyBlock();
        material.WriteFloat(bound, 0.5f);
        ASSERT_NE(renderer.GetCustomProperties(), nullptr);
        const float* stored = renderer.GetCustomProperties()->GetVector(colourID);
        ASSERT_NE(stored, nullptr);
        EXPECT_NEAR(stored[3], test.stored, 1e-5f);
        EXPECT_NE(renderer.GetCustomPropertiesHash(), 0u);
        // Read back in gamma space, the alpha too.
        EXPECT_NEAR(material.ReadFloat(bound), 0.5f, 1e-5f);
    }

    // A name no property has binds to nothing that can be written.
    ASSERT_TRUE(material.ParseAttribute("material._NoSuchPropertyAnywhere", false, binding));
    // Unlike a blend shape without a channel, an unknown property still reports a float value
    // here. The difference shows afterwards: the write does not even create a block, and the read
    // gives 0.
    EXPECT_EQ(material.Bind(renderer, binding, bound), kAnimationBindingFloatValue);
    renderer.ClearPropertyBlock();
    material.WriteFloat(bound, 1.0f);
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
    EXPECT_FLOAT_EQ(material.ReadFloat(bound), 0.0f);
}

TEST_F(RendererAnimationBindingsTest, ReadsTakeTheBlockThenTheFirstMaterialWithTheProperty)
{
    // Fixed-function passes need a device that makes texture combiners; the shader objects go
    // before the device is put back.
    runtime_shader_test_support::CombinerRecordingDevice device(kGfxRendererOpenGLES20);
    // Locals are destroyed in reverse order: the shader objects first, then the swap that puts the
    // former device back, and the combiner device last. It is therefore no longer the current
    // device when it goes, and this order of declarations has to stay.
    struct DeviceSwap
    {
        GfxDevice* previous;
        explicit DeviceSwap(GfxDevice* device) : previous(GetGfxDevicePointer()) { SetGfxDevice(device); }
        ~DeviceSwap() { SetGfxDevice(previous); }
    } swap(&device);
    shader_object_test_support::ShaderObjects objects;
    // The values tell the materials apart: the first shader has no properties, the second gives
    // _Glossiness 0.25 and the third 0.5, so a read of 0.25 can only come from the second.
    Shader* plain = objects.Make("Shader \"Test/Plain\" { SubShader { Pass { } } }");
    Shader* glossy = objects.Make("Shader \"Test/Glossy\" { Properties { _Glossiness (\"G\", Float) = 0.25 "
                                  "_Tint (\"T\", Vector) = (1, 2, 3, 4) } SubShader { Pass { } } }");
    Shader* shiny = objects.Make("Shader \"Test/Shiny\" { Properties { _Glossiness (\"G\", Float) = 0.5 } "
                                 "SubShader { Pass { } } }");
    SkinnedMeshRenderer& renderer = MakeRenderer(Own(NewTwoBoneQuads()));
    renderer.SetMaterialCount(4);
    // Slot 0 is left empty on purpose of the search: a read has to step over it, and over the
    // material without the property in slot 1, before slot 2 answers.
    renderer.SetMaterial(0, 0);
    renderer.SetMaterial(1, objects.MakeMaterial(plain)->GetInstanceID());
    renderer.SetMaterial(2, objects.MakeMaterial(glossy)->GetInstanceID());
    renderer.SetMaterial(3, objects.MakeMaterial(shiny)->GetInstanceID());

    const RendererMaterialAnimationBinding material;
    // The BoundValue is returned by value and holds all that later reads and writes need, so the
    // GenericBinding may end with the call.
    const auto bind = [&](const char* name) {
        GenericBinding binding;
        EXPECT_TRUE(material.ParseAttribute(name, false, binding)) << name;
        BoundValue bound;
        bound.targetObject = &renderer;
        EXPECT_EQ(material.Bind(renderer, binding, bound), kAnimationBindingFloatValue) << name;
        return bound;
    };
    const BoundValue gloss = bind("material._Glossiness");
    const BoundValue tintY = bind("material._Tint.y");
    const BoundValue tintZ = bind("material._Tint.z");
    // Slots without a material or without the property pass; the first that has it answers.
    EXPECT_FLOAT_EQ(material.ReadFloat(gloss), 0.25f);
    // Component 2 of the default (1, 2, 3, 4) is 3.
    EXPECT_FLOAT_EQ(material.ReadFloat(tintZ), 3.0f);

    // Written values go to the block, which then answers for its properties alone.
    material.WriteFloat(gloss, 0.75f);
    // Writing one component of a vector the block does not hold yet creates the whole vector with
    // zeros in the rest; the material's (1, 2, 3, 4) is not copied in. The block now holds (0, 5,
    // 0, 0).
    material.WriteFloat(tintY, 5.0f);
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    const float* tint = renderer.GetCustomProperties()->GetVector(InternPropertyName("_Tint"));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(std::vector<float>(tint, tint + 4), (std::vector<float>{0, 5, 0, 0}));
    EXPECT_FLOAT_EQ(material.ReadFloat(gloss), 0.75f);
    EXPECT_FLOAT_EQ(material.ReadFloat(tintY), 5.0f);
    // z read 3 from the material before. Once the block holds _Tint it answers for all four
    // components, so the zero beside the written y now hides the material's value.
    EXPECT_FLOAT_EQ(material.ReadFloat(tintZ), 0.0f);
    renderer.ClearPropertyBlock();
}

TEST_F(RendererAnimationBindingsTest, BlendShapeCurvesDriveTheChannelOfTheirName)
{
    Mesh& mesh = Own(NewTwoBoneQuads());
    AddSmileChannel(mesh);
    // Bind finds a channel by comparing name hashes, so the channel needs the same hash that
    // ParseAttribute computes from the curve name.
    mesh.GetBlendShapeData().channels[0].nameHash = ComputeBlendShapeNameHash("smile");
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    const BlendshapePropertyBinding shapes;
    GenericBinding binding;
    ASSERT_TRUE(shapes.ParseAttribute("blendShape.smile", false, binding));
    BoundValue bound;
    bound.targetObject = &renderer;
    ASSERT_EQ(shapes.Bind(renderer, binding, bound), kAnimationBindingFloatValue);
    // For blend shapes the target code is the index of the channel found, here the first, and
    // reads and writes use it as the index of the weight.
    EXPECT_EQ(bound.GetTargetCode(), 0u);
    shapes.WriteFloat(bound, 40.0f);
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 40.0f);
    EXPECT_FLOAT_EQ(shapes.ReadFloat(bound), 40.0f);
    // The path names a channel by index and the curve names it by its text, so the conversion back
    // needs the renderer's mesh. An index without a channel, or the path of another property,
    // yields no curve name.
    EXPECT_EQ(shapes.AttributeToPropertyPath(bound), "m_BlendShapeWeights.Array.data[0]");
    EXPECT_EQ(shapes.PropertyPathToAttribute(renderer, "m_BlendShapeWeights.Array.data[0]"),
              "blendShape.smile");
    EXPECT_EQ(shapes.PropertyPathToAttribute(renderer, "m_BlendShapeWeights.Array.data[1]"), "");
    EXPECT_EQ(shapes.PropertyPathToAttribute(renderer, "m_Materials.Array.data[0]"), "");

    // Any name after the prefix parses, since parsing only hashes it. That the mesh has no such
    // channel comes out in Bind.
    ASSERT_TRUE(shapes.ParseAttribute("blendShape.frown", false, binding));
    EXPECT_EQ(shapes.Bind(renderer, binding, bound), kAnimationBindingUnbound);
    // Without a mesh there are no channels to search, so even the name that was bound before is
    // now unbound. Bind has to cope with the missing mesh.
    renderer.SetMesh(nullptr);
    ASSERT_TRUE(shapes.ParseAttribute("blendShape.smile", false, binding));
    EXPECT_EQ(shapes.Bind(renderer, binding, bound), kAnimationBindingUnbound);
}

// The engine's binding for sprite renderers: "m_Sprite" binds on object curves alone, as a
// reference to a Sprite; writing swaps the sprite the renderer draws and reading gives it back.
TEST_F(RendererAnimationBindingsTest, SpriteCurvesSwapTheSpriteDrawn)
{
    // The binding is taken from the registry and not constructed here, so the test also covers its
    // registration for the sprite renderer's class.
    const AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    EXPECT_EQ(registry.GetRegisteredClassID(kSpriteRendererAnimationBindingType), SpriteRenderer::kClassID);
    const IAnimationBinding* sprites = registry.GetBinding(kSpriteRendererAnimationBindingType);
    ASSERT_NE(sprites, nullptr);
    GenericBinding binding;
    EXPECT_FALSE(sprites->ParseAttribute("m_Sprite", false, binding)) << "a float curve";
    EXPECT_FALSE(sprites->ParseAttribute("m_SpriteX", true, binding));
    ASSERT_TRUE(sprites->ParseAttribute("m_Sprite", true, binding));
    // There is a single property to bind, so the attribute has nothing to tell apart and stays 0.
    EXPECT_EQ(binding.attribute, 0u);

    auto* renderer = static_cast<SpriteRenderer*>(AddComponentByClassName(&Make("Sprite holder"), "SpriteRenderer"));
    ASSERT_NE(renderer, nullptr);
    BoundValue bound;
    // For a reference, Bind answers with the class ID of the objects the curve may hold. The
    // target object is filled in only afterwards, so Bind has to work from the renderer passed to
    // it.
    EXPECT_EQ(sprites->Bind(*renderer, binding, bound), Sprite::kClassID);
    bound.targetObject = renderer;
    Sprite* first = CreateObjectOfType<Sprite>();
    Sprite* second = CreateObjectOfType<Sprite>();
    sprites->WriteReference(bound, first->GetInstanceID());
    EXPECT_EQ(renderer->GetSprite(), first);
    EXPECT_EQ(sprites->ReadReference(bound), first->GetInstanceID());
    sprites->WriteReference(bound, second->GetInstanceID());
    EXPECT_EQ(renderer->GetSprite(), second);
    EXPECT_EQ(sprites->ReadFloat(bound), 0.0f);
    // The ID 0 takes the sprite away. It also leaves the renderer without a reference to either
    // sprite before both are destroyed.
    sprites->WriteReference(bound, 0);
    EXPECT_EQ(renderer->GetSprite(), nullptr);
    DestroySingleObject(first);
    DestroySingleObject(second);
}

TEST_F(RendererAnimationBindingsTest, TheEngineRegistersTheBindingsForTheirClasses)
{
    const AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    EXPECT_EQ(registry.GetRegisteredClassID(kBlendshapePropertyBindingType), SkinnedMeshRenderer::kClassID);
    // Material slots and shader properties are registered for the base Renderer class, while blend
    // shapes belong to skinned meshes alone.
    EXPECT_EQ(registry.GetRegisteredClassID(kRendererAnimationBindingType), Renderer::kClassID);
    EXPECT_EQ(registry.GetRegisteredClassID(kRendererMaterialAnimationBindingType), Renderer::kClassID);
    const IAnimationBinding* material = registry.GetBinding(kRendererMaterialAnimationBindingType);
    ASSERT_NE(material, nullptr);
    GenericBinding binding;
    // Parsing a material curve shows that the object found under this type is the material binding
    // and not merely some binding.
    EXPECT_TRUE(material->ParseAttribute("material._Color.r", false, binding));
    // The count is one past the last custom type, and asking for it must give null instead of
    // reading beyond the table.
    EXPECT_EQ(registry.GetBinding(AnimationBindingRegistry::kCustomBindingCount), nullptr);
}
}
