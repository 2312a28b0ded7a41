// The component attributes the engine reads through AttributeHelperEngine: required components
// (with the stored three-entry form of a lone requirement), single inclusion and edit-mode
// scripts, each counted only where a class declares it; and AddComponent adding what a script
// requires before the script, and passing over, without a word, a required script that no
// script asset holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace AttributeHelperTests
{
using ScriptBehaviour = RevazErevav::ScriptBehaviour;

// Script classes that differ only in the attributes they register are put through
// AttributeHelperEngine and through AddComponent on a live game object. The class bodies stay
// empty; their attributes come from the SCRIPT_MEMBERS blocks below, and each expectation rests on
// which class of a chain declares what. TypeOfClass turns a C++ class into the reflection type
// these calls take, and RequiredNames flattens the returned array into strings that can be
// compared whole. The AddComponent tests then read the components from the engine object behind
// the script object and destroy that object themselves.
class NeedsOne : public ScriptBehaviour
{
    SCRIPT_CLASS(NeedsOne, ScriptBehaviour, kGameAssemblyName, "AttributeTests", "NeedsOne")
};

class NeedsTwo : public ScriptBehaviour
{
    SCRIPT_CLASS(NeedsTwo, ScriptBehaviour, kGameAssemblyName, "AttributeTests", "NeedsTwo")
};

// Plays two parts: the class without requirements, for which a null array is expected, and the
// script that NeedsAnUnscriptedOne requires. An attribute added here would change the first.
class NeedsNothing : public ScriptBehaviour
{
    SCRIPT_CLASS(NeedsNothing, ScriptBehaviour, kGameAssemblyName, "AttributeTests", "NeedsNothing")
};

// No attribute of its own; its base, directly under ScriptBehaviour, has one requirement.
class InheritsOne : public NeedsOne
{
    SCRIPT_CLASS(InheritsOne, NeedsOne, kGameAssemblyName, "AttributeTests", "InheritsOne")
};

// Declares a requirement on top of its base's, so the result shows the order between levels: its
// own Camera first, then the inherited Rigidbody.
class AddsOneMore : public NeedsOne
{
    SCRIPT_CLASS(AddsOneMore, NeedsOne, kGameAssemblyName, "AttributeTests", "AddsOneMore")
};

// Requires a script class that no script asset holds.
class NeedsAnUnscriptedOne : public ScriptBehaviour
{
    SCRIPT_CLASS(NeedsAnUnscriptedOne, ScriptBehaviour, kGameAssemblyName, "AttributeTests", "NeedsAnUnscriptedOne")
};

class SingleBase : public ScriptBehaviour
{
    SCRIPT_CLASS(SingleBase, ScriptBehaviour, kGameAssemblyName, "AttributeTests", "SingleBase")
};

// Repeats a mark its base already has, so two classes of one chain declare it and the lookup has
// to choose between them.
class SingleDerived : public SingleBase
{
    SCRIPT_CLASS(SingleDerived, SingleBase, kGameAssemblyName, "AttributeTests", "SingleDerived")
};
}

SCRIPT_MEMBERS(AttributeHelperTests::NeedsOne)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<RevazErevav::Rigidbody>());
}

SCRIPT_MEMBERS(AttributeHelperTests::NeedsTwo)
{
    // Two separate attributes on one class, not one attribute with two types. They are expected
    // back in this order, Rigidbody before Camera, and AddComponent follows the same order.
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<RevazErevav::Rigidbody>());
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<RevazErevav::Camera>());
}

SCRIPT_MEMBERS(AttributeHelperTests::NeedsNothing) {}
SCRIPT_MEMBERS(AttributeHelperTests::InheritsOne) {}

SCRIPT_MEMBERS(AttributeHelperTests::AddsOneMore)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<RevazErevav::Camera>());
}

SCRIPT_MEMBERS(AttributeHelperTests::NeedsAnUnscriptedOne)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<AttributeHelperTests::NeedsNothing>());
}

SCRIPT_MEMBERS(AttributeHelperTests::SingleBase)
{
    builder.Attribute<RevazErevav::DisallowMultipleComponent>();
    // Declared on the base alone: SingleDerived can count as an edit-mode script only by
    // inheriting this.
    builder.Attribute<RevazErevav::ExecuteInEditMode>();
}

SCRIPT_MEMBERS(AttributeHelperTests::SingleDerived)
{
    builder.Attribute<RevazErevav::DisallowMultipleComponent>();
}

namespace AttributeHelperTests
{
namespace
{
using RevazErevav::AttributeHelperEngine;

// Goes from the class to its runtime type and from there to the System::Type object. The tests
// compare the results as pointers, so they need the runtime to give the same object each time a
// class is asked for.
template <class T>
System::Type* TypeOfClass()
{
    ScriptType* type = ScriptRuntime::ClassGetType(ScriptClassOf<T>());
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(type));
}

// The required types by class name ("null" for an empty entry); {"<none>"} for a null array.
std::vector<std::string> RequiredNames(System::Type* type)
{
    ScriptArrayOf<System::Type*>* required = AttributeHelperEngine::GetRequiredComponents(type);
    // A null array gets a marker of its own, so it can't be mistaken for an array of length zero,
    // which would give an empty list.
    if (required == nullptr)
        return {"<none>"};
    std::vector<std::string> names;
    // Empty entries are kept as "null" and not dropped, so the comparison covers the array's
    // length and positions too: a lone Rigidbody reads as Rigidbody, null, null.
    for (System::Type* entry : *required)
        names.push_back(entry != nullptr ? ScriptRuntime::ClassGetName(ScriptRuntime::SystemTypeGetClass(entry))
                                         : "null");
    return names;
}

using Names = std::vector<std::string>;

TEST(AttributeHelperTest, RequiredComponentsComeMostDerivedFirstWithTheLoneStoredFormKept)
{
    // One requirement comes back as three entries with the last two empty, while two requirements
    // come back as exactly two entries. InheritsOne gives the same padded form as its base, and in
    // AddsOneMore the two levels together make two, so nothing is padded.
    EXPECT_EQ(RequiredNames(TypeOfClass<NeedsOne>()), (Names{"Rigidbody", "null", "null"}));
    EXPECT_EQ(RequiredNames(TypeOfClass<NeedsTwo>()), (Names{"Rigidbody", "Camera"}));
    EXPECT_EQ(RequiredNames(TypeOfClass<InheritsOne>()), (Names{"Rigidbody", "null", "null"}));
    EXPECT_EQ(RequiredNames(TypeOfClass<AddsOneMore>()), (Names{"Camera", "Rigidbody"}));
    EXPECT_EQ(RequiredNames(TypeOfClass<NeedsNothing>()), (Names{"<none>"}));
    EXPECT_EQ(RequiredNames(TypeOfClass<ScriptBehaviour>()), (Names{"<none>"}));
    EXPECT_EQ(RequiredNames(nullptr), (Names{"<none>"}));
}

TEST(AttributeHelperTest, SingleInclusionIsTheMostBasicDeclaringClassAndEditModeIsInherited)
{
    // Both classes of the chain carry the mark and the answer is the base one, not the class asked
    // about. Without a mark anywhere in the chain the answer is null.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOfClass<SingleDerived>()),
              TypeOfClass<SingleBase>());
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOfClass<ScriptBehaviour>()),
              nullptr);
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOfClass<NeedsOne>()), nullptr);
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(TypeOfClass<SingleDerived>()));
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(TypeOfClass<SingleBase>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(TypeOfClass<NeedsTwo>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(nullptr));
}

TEST(AttributeHelperTest, AddComponentAddsTheRequiredComponentsFirst)
{
    auto* crate = ScriptNew<RevazErevav::GameObject>(ScriptEngineTests::Text("Crate"));
    ASSERT_NE(crate->AddComponent(TypeOfClass<NeedsTwo>()), nullptr);
    // The script object is only the handle; the component list belongs to the engine's GameObject,
    // reached through the cached pointer. The leading :: keeps the two classes of that name apart.
    auto& engineCrate = *static_cast<::GameObject*>(GetScriptingObjectCachedPtr(crate));
    Names components;
    for (int i = 0; i < engineCrate.GetComponentCount(); ++i)
    {
        Component* component = engineCrate.GetComponentAtIndex(i);
        // Inside this namespace the plain name ScriptBehaviour is the alias for the script-side
        // class, so the engine's class needs the leading ::. Script components are listed by their
        // script class, which lets NeedsTwo appear under its own name.
        components.push_back(component->IsDerivedFromClass(::ScriptBehaviour::kClassID)
                                 ? static_cast<::ScriptBehaviour*>(component)->GetScriptClassName()
                                 : std::string(component->GetClassName()));
    }
    // The Transform comes with the game object. Whole-list equality checks the order as well: both
    // requirements stand before the script that asked for them.
    EXPECT_EQ(components, (Names{"Transform", "Rigidbody", "Camera", "NeedsTwo"}));
    DestroyObjectImmediate(&engineCrate, false);
}

TEST(AttributeHelperTest, ARequiredScriptWithoutAnAssetIsSkippedSilentlyAndTheComponentStillAdded)
{
    auto* crate = ScriptNew<RevazErevav::GameObject>(ScriptEngineTests::Text("Crate"));
    // Capturing starts after the game object is made, so the text checked below comes from
    // AddComponent alone.
    ConsoleCapture console;
    ASSERT_NE(crate->AddComponent(TypeOfClass<NeedsAnUnscriptedOne>()), nullptr);
    EXPECT_EQ(console.Text(), "");
    auto& engineCrate = *static_cast<::GameObject*>(GetScriptingObjectCachedPtr(crate));
    // Had the required NeedsNothing been added as well, the count would be 3.
    EXPECT_EQ(engineCrate.GetComponentCount(), 2) << "the transform and the requiring script";
    DestroyObjectImmediate(&engineCrate, false);
}
}
}

// The camera's image filters look the two markers up by name among the common classes.
TEST(AttributeHelperTest, TheImageEffectMarkersAreCommonClasses)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    // Compared by class pointer, so a different class that merely has the same name would not
    // pass.
    EXPECT_EQ(common.imageEffectOpaque, ScriptClassOf<RevazErevav::ImageEffectOpaque>());
    EXPECT_EQ(common.imageEffectTransformsToLDR, ScriptClassOf<RevazErevav::ImageEffectTransformsToLDR>());
}

// The old class-wide serialization marker points scripts to its replacement.
TEST(AttributeHelperTest, SerializePrivateVariablesIsObsoleteInFavourOfSerializeField)
{
    auto* marks = ScriptArrayOf<System::ObsoleteAttribute*>::View(ScriptRuntime::ClassGetCustomAttributes(
        ScriptClassOf<RevazErevav::SerializePrivateVariables>(), ScriptClassOf<System::ObsoleteAttribute>()));
    // A fatal check, since the lines below read element 0.
    ASSERT_EQ(marks->GetLength(), 1);
    EXPECT_EQ(ScriptRuntime::StringToUTF8((*marks)[0]->get_Message()),
              "Use SerializeField on the private variables that you want to be serialized instead");
    // Not an error mark: scripts that still use the old attribute get a warning and go on
    // compiling.
    EXPECT_FALSE((*marks)[0]->get_IsError());
    // The replacement named in the message must not be marked obsolete itself.
    EXPECT_EQ(ScriptRuntime::ArrayLength(ScriptRuntime::ClassGetCustomAttributes(
                  ScriptClassOf<RevazErevav::SerializeField>(), ScriptClassOf<System::ObsoleteAttribute>())),
              0);
}
