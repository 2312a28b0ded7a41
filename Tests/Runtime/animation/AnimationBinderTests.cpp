// The binder: key hashes, material expressions, field writes, blend shapes through the
// renderer's installed functions, and which transforms a pass reports.
#include <gtest/gtest.h>

#include "Runtime/animation/AnimationBinder.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"

using namespace AnimationTests;

TEST(CurveKeyHash, ElfHashOfPathAndAttributeNeverBelowTwo)
{
    EXPECT_EQ(CurveKey::ComputeHash("", ""), 4u);
    // 'a' is 0x61: path "a" hashes to 0x61.
    EXPECT_EQ(CurveKey::ComputeHash("a", ""), 0x61u ^ 4u);
    // A high byte counts as a negative character.
    EXPECT_EQ(CurveKey::ComputeHash("\xff", ""), (0xFFFFFFFFu ^ 0xF0000000u ^ 0xF0u) ^ 4u);
    EXPECT_GE(CurveKey::ComputeHash("\x04", ""), 2u) << "4 XOR 4 is 0, lifted to 2";
}

TEST(MaterialAttributes, ExpressionsBindMaterialIndexComponentAndKind)
{
    struct Case
    {
        const char* attribute;
        bool binds;
        uintptr_t materialIndex;
        uint32_t component;
        uint32_t kind;
        const char* property;
    };
    const Case cases[] = {
        {"[1]._Color.a", true, 1, 3, kBindMaterialVectorComponent, "_Color"},
        {"_MainTex.offset.y", true, 0, 3, kBindMaterialScaleOffsetComponent, "_MainTex"},
        {"_MainTex.scale.x", true, 0, 0, kBindMaterialScaleOffsetComponent, "_MainTex"},
        {"_Color.green", true, 0, 1, kBindMaterialVectorComponent, "_Color"},
        {"_Glow", true, 0, 0, kBindMaterialFloat, "_Glow"},
        {"_Color.red", false, 0, 0, 0, nullptr},
        {"_Color.q", false, 0, 0, 0, nullptr},
        {"[2]_Color", false, 0, 0, 0, nullptr},
        {"[4294967297]._Color.a", false, 0, 0, 0, nullptr},
    };
    TypeTreeCache cache;
    // The expression alone decides; the renderer is only read when writing.
    AnimationClip* target = CreateObjectOfType<AnimationClip>();
    for (const Case& c : cases)
    {
        void* pointer = nullptr;
        uint32_t kindCode = 0;
        const bool bound = CurveBinder::ResolveTarget(cache, 21, *target, c.attribute, pointer, kindCode);
        EXPECT_EQ(bound, c.binds) << c.attribute;
        if (!bound)
            continue;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer), c.materialIndex) << c.attribute;
        EXPECT_EQ(kindCode & 0xF, c.kind) << c.attribute;
        EXPECT_EQ(kindCode >> 28, c.component) << c.attribute;
        EXPECT_EQ((kindCode >> 4) & 0xFFFFFF, static_cast<uint32_t>(FastPropertyName(c.property).index)) << c.attribute;
    }
    DestroySingleObject(target);
}

TEST(BoundTargetWrites, BooleansUseTheThreshold)
{
    uint8_t flag = 7;
    float value = 0.0f;
    const BoundTarget boolTarget{0, &flag, kBindBool, nullptr, 0};
    const BoundTarget floatTarget{0, &value, kBindFloat, nullptr, 0};
    struct Case
    {
        float written;
        uint8_t stored;
    };
    for (const Case& c : {Case{0.0005f, 0}, Case{-0.002f, 1}, Case{0.5f, 1}, Case{-0.0009f, 0}})
    {
        EXPECT_TRUE(CurveBinder::WriteFloat(boolTarget, c.written));
        EXPECT_EQ(flag, c.stored) << c.written;
    }
    EXPECT_TRUE(CurveBinder::WriteFloat(floatTarget, 2.5f));
    EXPECT_EQ(value, 2.5f);
    const BoundTarget unbound{0, &value, kBindMaterialReference, nullptr, 0};
    EXPECT_FALSE(CurveBinder::WriteFloat(unbound, 1.0f));
}

namespace
{
// What the test's skinned mesh renderer answers in place of its module.
// A mesh of one vertex with the blend-shape channels "frown" and "smile", in that order.
Mesh* MakeTwoChannelMesh()
{
    auto* mesh = CreateObjectOfType<Mesh>();
    const Vector3f vertex(0, 0, 0);
    mesh->SetVertices(&vertex, 1);
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    BlendShapeVertex delta;
    delta.vertex = Vector3f(0, 1, 0);
    delta.index = 0;
    shapes.vertices.push_back(delta);
    for (const char* name : {"frown", "smile"})
    {
        MeshBlendShape frame;
        frame.firstVertex = 0;
        frame.vertexCount = 1;
        shapes.shapes.push_back(frame);
        shapes.fullWeights.push_back(100.0f);
        MeshBlendShapeChannel channel;
        channel.name.Assign(name, kMemGeometry);
        channel.frameIndex = static_cast<int>(shapes.channels.size());
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
    }
    mesh->UpdateVertexFormat();
    return mesh;
}

class AnimationBlendShapeTest : public AnimationTest
{
};
}

TEST_F(AnimationBlendShapeTest, BlendShapeCurvesWriteTheRenderersChannelWeights)
{
    GameObject& root = MakeHierarchy();
    std::string error;
    auto* renderer =
        static_cast<SkinnedMeshRenderer*>(AddComponent(*Leg().GetGameObject(), 137, nullptr, &error));
    ASSERT_NE(renderer, nullptr) << error;
    Mesh* mesh = MakeTwoChannelMesh();
    renderer->SetMesh(mesh);
    Animation& animation = AddAnimation(root);
    AnimationClip& clip = MakeClip("face");
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 100.0f}});
    clip.SetCurve("hip/leg", 137, 0, "blendShape.smile", &curve);
    clip.SetCurve("hip/leg", 137, 0, "blendShape.grin", &curve);
    animation.AddClip(&clip, "face");
    animation.Play("face", 0);
    RunFrames(0.5);
    EXPECT_NEAR(renderer->GetBlendShapeWeight(1), 50.0f, 1e-3f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
    uint32_t kinds = 0;
    for (const BoundTarget& target : animation.GetBoundTargets())
        kinds |= 1u << target.GetKind();
    EXPECT_EQ(kinds, (1u << kBindBlendShape) | (1u << kBindNone)) << "the missing shape stays unbound";
    EXPECT_TRUE(animation.GetAffectedTransforms().empty()) << "no transform channel is animated";
    DestroySingleObject(mesh);
}

TEST_F(AnimationTest, TheTopmostAnimatedTransformsAndTheirChannelsAreReported)
{
    GameObject& root = MakeHierarchy();
    Animation& animation = AddAnimation(root);
    AnimationClip& clip = MakeClip("pose");
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    clip.SetCurve("hip", 4, 0, "localScale.x", &curve);
    clip.SetCurve("hip/leg", 4, 0, "localPosition.x", &curve);
    clip.SetCurve("nowhere", 4, 0, "localPosition.x", &curve);
    clip.SetCurve("", 1, 0, "m_IsActive", &curve);
    animation.AddClip(&clip, "pose");
    animation.Play("pose", 0);
    RunFrames(0.2);
    EXPECT_EQ(animation.GetAffectedTransforms(), std::vector<Transform*>{&Hip()}) << "the leg is below the hip";
    EXPECT_EQ(animation.GetTransformChannelMask(), 1u | 8u);
    EXPECT_EQ(animation.GetBoundTargets().size(), 4u) << "one slot per key, bound or not";
    EXPECT_TRUE(root.IsActive());
}

TEST_F(AnimationTest, FieldsBindThroughTheTargetsLayout)
{
    GameObject& root = MakeHierarchy();
    ::ScriptBehaviour* script = AddScript(root, ScriptClassOf<AnimatedFieldProbe>());
    ASSERT_NE(script, nullptr);
    Animation& animation = AddAnimation(root);
    AnimationClip& clip = MakeClip("fields");
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // A transform field path as a float curve (SetCurve would file it with the position curves).
    FloatCurve field;
    field.path = "hip";
    field.attribute = "m_LocalPosition.y";
    field.classID = 4;
    field.curve = curve;
    clip.AddFloatCurve(field);
    // Script fields name their script: the behaviour found is one of that script's class.
    const InstanceID scriptAsset = MakeScript(ScriptClassOf<AnimatedFieldProbe>()).GetInstanceID();
    clip.SetCurve("", 114, scriptAsset, "glow", &curve);
    clip.SetCurve("", 114, scriptAsset, "count", &curve);
    animation.AddClip(&clip, "fields");
    animation.Play("fields", 0);
    RunFrames(0.5);

    std::vector<uint32_t> kinds;
    for (const BoundTarget& target : animation.GetBoundTargets())
        kinds.push_back(target.GetKind());
    EXPECT_EQ(kinds, (std::vector<uint32_t>{kBindFloat, kBindFloat, kBindNone})) << "an int field stays unbound";
    EXPECT_NEAR(Hip().GetLocalPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(animation.GetTransformChannelMask(), 1u) << "the position prefix counts for a field path too";
    auto* probe = static_cast<AnimatedFieldProbe*>(script->GetInstance());
    EXPECT_NEAR(probe->glow, 0.5f, 1e-4f);
    EXPECT_EQ(probe->count, 0);
}

TEST_F(AnimationTest, FieldLayoutsAreKeptPerTargetClassNotPerNamedClass)
{
    // A curve naming the renderer base (25) reaches a mesh renderer (23): its own layout is used.
    GameObject& root = MakeHierarchy();
    std::string error;
    ASSERT_NE(AddComponent(root, 23, nullptr, &error), nullptr) << error;
    TypeTreeCache cache;
    CurveKeyLookup lookup;
    CurveBinder::InitLookup(lookup);
    EXPECT_EQ(CurveBinder::AddCurveKey(lookup, CurveKey("", 25, "m_Enabled", nullptr, 7)), 0);
    EXPECT_EQ(CurveBinder::AddCurveKey(lookup, CurveKey("", 25, "m_Enabled", nullptr, 7)), 0) << "one slot per key";
    std::vector<BoundTarget> targets;
    std::vector<Transform*> affected;
    uint32_t mask = 0;
    CurveBinder::BindTargets(cache, lookup, *static_cast<Transform*>(root.GetTransformComponent()), targets, affected,
                             mask);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].GetKind(), kBindBool);
    EXPECT_NE(cache.Find(23), nullptr);
    EXPECT_EQ(cache.Find(25), nullptr);
}
