// The generic binding registry: which bindings bind to what (native and script fields, the
// active flag, custom bindings), the values read and written through them, and which writes
// report a change. Each test binds through a registry of its own.
#include <gtest/gtest.h>

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptBehaviourPropertyBinding.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Materials.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"

namespace AnimationTests
{
// Every kind of field a curve may or may not drive.
class BindingFieldProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BindingFieldProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimationTests",
                 "BindingFieldProbe")
public:
    float glow;
    bool lit;
    int32_t count;
    RevazErevav::ObjectRef<RevazErevav::Material> skin;
    RevazErevav::ObjectRef<AnimatedFieldProbe> buddy;
};

SCRIPT_MEMBERS(BindingFieldProbe)
{
    SCRIPT_FIELD(glow);
    SCRIPT_FIELD(lit);
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(skin);
    SCRIPT_FIELD(buddy);
}

namespace
{
GenericBinding MakeBinding(uint32_t path, const char* attribute, uint16_t classID, InstanceID script = 0,
                           uint8_t customType = 0, bool reference = false)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = ComputeAnimationCRC32(attribute);
    binding.script = script;
    binding.classID = classID;
    binding.customType = customType;
    binding.isPPtrCurve = reference ? 1 : 0;
    return binding;
}

class AnimationBindingRegistryTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        MakeHierarchy();
        m_Behaviour = AddScript(*m_Root, ScriptClassOf<BindingFieldProbe>());
        ASSERT_NE(m_Behaviour, nullptr);
        m_Script = MakeScript(ScriptClassOf<BindingFieldProbe>()).GetInstanceID();
    }

    BindingFieldProbe& Probe() { return *static_cast<BindingFieldProbe*>(m_Behaviour->GetInstance()); }
    Transform& RootTransform() { return *static_cast<Transform*>(m_Root->GetTransformComponent()); }

    AnimationBindingRegistry m_Registry;
    ::ScriptBehaviour* m_Behaviour = nullptr;
    InstanceID m_Script = 0;
};

TEST(AnimationBindingHashes, AreTheStandardCRC32OfTheirText)
{
    EXPECT_EQ(ComputeAnimationCRC32(""), 0u);
    EXPECT_EQ(ComputeAnimationCRC32("123456789"), 0xCBF43926u);
    const AnimationBindingRegistry registry;
    EXPECT_EQ(registry.GetIsActiveHash(), ComputeAnimationCRC32("m_IsActive"));
    EXPECT_EQ(registry.GetBinding(kScriptBehaviourPropertyBindingType) != nullptr, true)
        << "the behaviour binding joins every registry";
    EXPECT_EQ(registry.GetRegisteredClassID(kScriptBehaviourPropertyBindingType), 114);
}

TEST_F(AnimationBindingRegistryTest, TheActiveFlagBindsBelowTheRootOnly)
{
    BoundValue bound;
    EXPECT_EQ(m_Registry.BindNumber(MakeBinding(0, "m_IsActive", 1), RootTransform(), bound),
              kAnimationBindingUnbound);
    EXPECT_EQ(bound.kind, kBoundNothing);

    GameObject& hip = *Hip().GetGameObject();
    ASSERT_EQ(m_Registry.BindNumber(MakeBinding(ComputeAnimationCRC32("hip"), "m_IsActive", 1), Hip(), bound),
              kAnimationBindingBoolValue);
    EXPECT_EQ(bound.kind, kBoundGameObjectActive);
    EXPECT_EQ(bound.targetObject, &hip);
    EXPECT_EQ(ReadBoundFloat(bound), 1.0f);
    EXPECT_FALSE(WriteBoundFloat(bound, 0.0005f)) << "the active flag never reports a change";
    EXPECT_FALSE(hip.IsActive());
    EXPECT_EQ(ReadBoundFloat(bound), 0.0f);
    WriteBoundFloat(bound, -1.0f);
    EXPECT_TRUE(hip.IsActive());
}

TEST_F(AnimationBindingRegistryTest, NumberCurvesBindFloatAndBooleanFieldsOnly)
{
    struct Case
    {
        const char* attribute;
        uint16_t classID;
        int code;
        int32_t kind;
    };
    const Case cases[] = {
        {"glow", 114, kAnimationBindingFloatValue, kBoundFloatField},
        {"lit", 114, kAnimationBindingBoolValue, kBoundBoolField}, // "UInt8" shown as a boolean
        {"count", 114, kAnimationBindingUnbound, kBoundNothing},
        {"skin", 114, kAnimationBindingUnbound, kBoundNothing}, // a reference field on a number curve
        {"missing", 114, kAnimationBindingUnbound, kBoundNothing},
        {"m_LocalPosition.x", 4, kAnimationBindingFloatValue, kBoundFloatField},
        {"m_LocalPosition", 4, kAnimationBindingUnbound, kBoundNothing},
        {"anything", 95, kAnimationBindingFloatValue, kBoundNothing}, // animator parameters: never bound
    };
    for (const Case& c : cases)
    {
        BoundValue bound;
        const GenericBinding binding = MakeBinding(0, c.attribute, c.classID, c.classID == 114 ? m_Script : 0);
        EXPECT_EQ(m_Registry.BindNumber(binding, RootTransform(), bound), c.code) << c.attribute;
        EXPECT_EQ(bound.kind, c.kind) << c.attribute;
    }
    EXPECT_EQ(m_Registry.GetScriptTableCount(), 1u) << "one table per script class";
}

TEST_F(AnimationBindingRegistryTest, WritesReportAChangeOnlyWhenTheStoredValueChanges)
{
    BoundValue glow;
    ASSERT_EQ(m_Registry.BindNumber(MakeBinding(0, "glow", 114, m_Script), RootTransform(), glow),
              kAnimationBindingFloatValue);
    EXPECT_TRUE(WriteBoundFloat(glow, 0.25f));
    EXPECT_FALSE(WriteBoundFloat(glow, 0.25f));
    EXPECT_EQ(Probe().glow, 0.25f);
    EXPECT_EQ(ReadBoundFloat(glow), 0.25f);

    BoundValue lit;
    ASSERT_EQ(m_Registry.BindNumber(MakeBinding(0, "lit", 114, m_Script), RootTransform(), lit),
              kAnimationBindingBoolValue);
    EXPECT_TRUE(WriteBoundFloat(lit, 0.002f));
    EXPECT_FALSE(WriteBoundFloat(lit, 5.0f)) << "still true";
    EXPECT_TRUE(Probe().lit);
    EXPECT_EQ(ReadBoundFloat(lit), 1.0f);
    EXPECT_TRUE(WriteBoundFloat(lit, 0.001f)) << "the threshold itself is false";
    EXPECT_FALSE(Probe().lit);

    BoundValue position;
    ASSERT_EQ(m_Registry.BindNumber(MakeBinding(ComputeAnimationCRC32("hip"), "m_LocalPosition.y", 4), Hip(), position),
              kAnimationBindingFloatValue);
    EXPECT_EQ(position.targetObject, &Hip());
    EXPECT_TRUE(WriteBoundFloat(position, 3.0f));
    EXPECT_FALSE(WriteBoundFloat(position, 3.0f));
    EXPECT_EQ(Hip().GetLocalPosition().y, 3.0f);
    EXPECT_NE(m_Registry.GetNativeTable(4), nullptr);
}

TEST_F(AnimationBindingRegistryTest, NativeTablesFollowTheComponentsOwnClass)
{
    // Class 8 (Behaviour) finds an Animation below the root and the script component on it: each
    // is bound by its own layout, never by the other's offsets.
    Animation& animation = AddAnimation(*Hip().GetGameObject());
    BoundValue play;
    const GenericBinding binding = MakeBinding(ComputeAnimationCRC32("hip"), "m_PlayAutomatically", 8);
    ASSERT_EQ(m_Registry.BindNumber(binding, Hip(), play), kAnimationBindingBoolValue);
    EXPECT_EQ(play.targetObject, &animation);
    EXPECT_TRUE(WriteBoundFloat(play, animation.GetPlayAutomatically() ? 0.0f : 1.0f));
    EXPECT_NE(m_Registry.GetNativeTable(111), nullptr);
    EXPECT_EQ(m_Registry.GetNativeTable(8), nullptr);

    BoundValue onScript;
    EXPECT_EQ(m_Registry.BindNumber(binding, RootTransform(), onScript), kAnimationBindingUnbound)
        << "a script component has no such field";
}

TEST_F(AnimationBindingRegistryTest, ReferenceCurvesBindEngineObjectFieldsButNotScriptComponents)
{
    BoundValue skin;
    ASSERT_EQ(m_Registry.BindReference(MakeBinding(0, "skin", 114, m_Script, 0, true), RootTransform(), skin),
              Darev::Material::kClassID);
    EXPECT_EQ(skin.kind, kBoundReferenceField);
    BoundValue buddy;
    EXPECT_EQ(m_Registry.BindReference(MakeBinding(0, "buddy", 114, m_Script, 0, true), RootTransform(), buddy),
              kAnimationBindingUnbound);
    BoundValue glow;
    EXPECT_EQ(m_Registry.BindReference(MakeBinding(0, "glow", 114, m_Script, 0, true), RootTransform(), glow),
              kAnimationBindingUnbound);
    BoundValue native;
    EXPECT_EQ(m_Registry.BindReference(MakeBinding(0, "m_Father", 4, 0, 0, true), RootTransform(), native),
              kAnimationBindingUnbound)
        << "native references are reached through custom bindings only";

    auto* material = CreateObjectOfType<Darev::Material>();
    m_Made.push_back(material->GetInstanceID());
    EXPECT_EQ(ReadBoundReference(skin), 0);
    EXPECT_TRUE(WriteBoundReference(skin, material->GetInstanceID()));
    EXPECT_FALSE(WriteBoundReference(skin, material->GetInstanceID()));
    EXPECT_EQ(Probe().skin.Get(), reinterpret_cast<RevazErevav::Material*>(GetScriptingWrapper(material)));
    EXPECT_EQ(ReadBoundReference(skin), material->GetInstanceID());
    // An object of another class would break the field's script type: it is refused.
    EXPECT_FALSE(WriteBoundReference(skin, m_Root->GetInstanceID()));
    EXPECT_EQ(ReadBoundReference(skin), material->GetInstanceID());
    EXPECT_TRUE(WriteBoundReference(skin, 0));
    EXPECT_EQ(Probe().skin.Get(), nullptr);
}

TEST_F(AnimationBindingRegistryTest, CustomBindingsBindThroughTheirSlot)
{
    BoundValue enabled;
    const GenericBinding binding = MakeBinding(0, "m_Enabled", 114, m_Script, kScriptBehaviourPropertyBindingType);
    ASSERT_EQ(m_Registry.BindNumber(binding, RootTransform(), enabled), kAnimationBindingBoolValue);
    EXPECT_EQ(enabled.kind, kScriptBehaviourPropertyBindingType);
    EXPECT_EQ(enabled.targetObject, m_Behaviour);
    EXPECT_EQ(ReadBoundFloat(enabled), 1.0f);
    EXPECT_FALSE(WriteBoundFloat(enabled, 0.0f)) << "custom writes report no change";
    EXPECT_FALSE(m_Behaviour->GetEnabled());
    EXPECT_EQ(ReadBoundFloat(enabled), 0.0f);
    WriteBoundFloat(enabled, 1.0f);
    EXPECT_TRUE(m_Behaviour->GetEnabled());

    GenericBinding parsed;
    const IAnimationBinding& custom = *m_Registry.GetBinding(kScriptBehaviourPropertyBindingType);
    EXPECT_TRUE(custom.ParseAttribute("m_Enabled", false, parsed));
    EXPECT_EQ(parsed.attribute, ComputeAnimationCRC32("m_Enabled"));
    EXPECT_FALSE(custom.ParseAttribute("m_Enabled", true, parsed));
    EXPECT_FALSE(custom.ParseAttribute("m_EnabledX", false, parsed));

    BoundValue unregistered;
    EXPECT_EQ(m_Registry.BindNumber(MakeBinding(0, "m_Sprite", 212, 0, 23), RootTransform(), unregistered),
              kAnimationBindingUnbound);
    EXPECT_EQ(unregistered.kind, kBoundNothing);
    m_Registry.Unregister(kScriptBehaviourPropertyBindingType);
    EXPECT_EQ(m_Registry.BindNumber(binding, RootTransform(), enabled), kAnimationBindingUnbound);
    EXPECT_EQ(enabled.kind, kBoundNothing) << "a bind clears the value first";
    EXPECT_EQ(m_Registry.GetRegisteredClassID(kScriptBehaviourPropertyBindingType), 0);
}
}
}
