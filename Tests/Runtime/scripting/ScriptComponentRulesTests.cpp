// The rules of adding and destroying script components, over the real script component and
// the function tables the scripting bridge installs. Where a script class cannot say something
// itself (a type code the runtime never produces, required component types), a test swaps in
// one entry of a copy of the installed table and puts the installed table back afterwards.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

using Strings = std::vector<std::string>;

namespace RulesTests
{
// The ordinary script class of these tests. By itself it can be added, so a refusal of it comes
// only from a type code forced through gTypeCodes.
class RulesBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesBehaviour")
};

// Abstract only through the builder call in its SCRIPT_MEMBERS; the C++ class can be instantiated
// like the others. Its refusal therefore needs no forced type code.
class RulesAbstract : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesAbstract, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesAbstract")
};

// A scriptable object whose asset is made by EditorScript, so its refusal is the one about editor
// scripts, not the one about the base class that RulesPlain gets.
class RulesSettings : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(RulesSettings, RevazErevav::ScriptableObject, kGameAssemblyName, "RulesTests", "RulesSettings")
};

class RulesPlain : public ScriptObject
{
    SCRIPT_CLASS(RulesPlain, ScriptObject, kGameAssemblyName, "RulesTests", "RulesPlain")
};

// One per game object, its subclasses included.
class RulesController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesController")
};

// Declares no restriction of its own. It and RulesEnemyController are siblings, so they can only
// exclude each other through the attribute on RulesController.
class RulesHeroController : public RulesController
{
    SCRIPT_CLASS(RulesHeroController, RulesController, kGameAssemblyName, "RulesTests", "RulesHeroController")
};

class RulesEnemyController : public RulesController
{
    SCRIPT_CLASS(RulesEnemyController, RulesController, kGameAssemblyName, "RulesTests", "RulesEnemyController")
};

class RulesSparkle : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesSparkle, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesSparkle")
};

// Takes both sides of a requirement: it requires other components in ScriptDeclaredRequirements
// and is itself required by RulesFollower in ByNameAndRemoval.
class RulesMover : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesMover, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesMover")
};

// A script class without a script asset.
class RulesMissing : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesMissing, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesMissing")
};

class RulesLeft : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesLeft, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesLeft")
};

class RulesRight : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesRight, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesRight")
};

// Always the class being added, never the required one. What it requires is set in gRequirements
// by each test, and each time its addition is expected to fail.
class RulesNeedy : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesNeedy, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesNeedy")
};

// Destroys its own game object as it wakes.
class RulesWrecker : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesWrecker, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesWrecker")
public:
    // Runs while the component is still being added. The destruction is immediate, so the game
    // object is already gone when control returns to the code that is adding components to it.
    void Awake()
    {
        auto* self = static_cast<::ScriptBehaviour*>(m_DarevRuntimeReferenceData.cachedPtr);
        DestroyObjectImmediate(self->GetGameObject(), false);
    }
};

// The script side of the engine's Rigidbody2D, which conflicts with Rigidbody.
class RulesRigidbody2D : public RevazErevav::Component
{
    // Registered under the engine's namespace and class name, unlike its neighbours, so that
    // requiring it means the engine component: the refusal it causes speaks of 'Rigidbody2D'.
    SCRIPT_CLASS(RulesRigidbody2D, RevazErevav::Component, kGameAssemblyName, "RevazErevav", "Rigidbody2D")
};

// Destroys its own component again while being destroyed.
class RulesFollower : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RulesFollower, RevazErevav::ScriptBehaviour, kGameAssemblyName, "RulesTests", "RulesFollower")
public:
    // Entered from the destruction of this very component, so the call below is a nested one on
    // the same object. It has to be turned away, or the two would call each other without end.
    void OnDestroy()
    {
        DestroyObjectImmediate(static_cast<::ScriptBehaviour*>(m_DarevRuntimeReferenceData.cachedPtr), false);
    }
};
}

using namespace RulesTests;

SCRIPT_MEMBERS(RulesBehaviour) {}
SCRIPT_MEMBERS(RulesAbstract)
{
    builder.Abstract();
}
SCRIPT_MEMBERS(RulesSettings) {}
SCRIPT_MEMBERS(RulesPlain) {}
SCRIPT_MEMBERS(RulesController)
{
    // Set on the base class alone. OnePerGameObject relies on the subclasses being bound by it
    // too.
    builder.Attribute<RevazErevav::DisallowMultipleComponent>();
}
SCRIPT_MEMBERS(RulesHeroController) {}
SCRIPT_MEMBERS(RulesEnemyController) {}
SCRIPT_MEMBERS(RulesSparkle) {}
SCRIPT_MEMBERS(RulesMover) {}
SCRIPT_MEMBERS(RulesMissing) {}
SCRIPT_MEMBERS(RulesLeft) {}
SCRIPT_MEMBERS(RulesRight) {}
SCRIPT_MEMBERS(RulesNeedy) {}
SCRIPT_MEMBERS(RulesRigidbody2D) {}
SCRIPT_MEMBERS(RulesWrecker)
{
    SCRIPT_METHOD(Awake);
}
SCRIPT_MEMBERS(RulesFollower)
{
    SCRIPT_METHOD(OnDestroy);
}

namespace
{
// The table as installed, while a test runs with an entry of its own.
ScriptComponentFunctions gInstalled;
// Type codes to report instead of the real ones. A class without an entry keeps the code the
// installed table gives it.
std::map<ScriptClass*, int> gTypeCodes;
// Component types to report as required. A class without an entry is passed on to the installed
// table, while an entry with an empty list means that nothing is required.
std::map<ScriptClass*, std::vector<ScriptClass*>> gRequirements;

// Lets the installed function fill in the whole asset info and then changes only the type code. It
// must go through gInstalled: the current table holds this function, and calling through that
// would recurse forever.
bool FindScriptWithTypeCode(ScriptClass* scriptClass, ScriptAssetInfo& asset)
{
    if (!gInstalled.findScriptForClass(scriptClass, asset))
        return false;
    auto code = gTypeCodes.find(scriptClass);
    if (code != gTypeCodes.end())
        asset.typeCode = code->second;
    return true;
}

// Stands in for getRequiredComponents: an entry in gRequirements replaces the installed answer for
// that class, it does not add to it.
bool DeclaredRequirements(ScriptClass* scriptClass, std::vector<ScriptClass*>& required)
{
    auto declared = gRequirements.find(scriptClass);
    if (declared == gRequirements.end())
        return gInstalled.getRequiredComponents(scriptClass, required);
    // Appends and leaves what the caller already has in the list.
    required.insert(required.end(), declared->second.begin(), declared->second.end());
    return true;
}

// Runs with one entry replaced; the installed table comes back at the end of the scope.
class ScopedEntry
{
public:
    // Entry is deduced from both arguments, so a replacement whose signature differs from that of
    // the table's entry does not compile.
    template <class Entry>
    ScopedEntry(Entry ScriptComponentFunctions::*entry, Entry replacement)
    {
        // Saved before the replacement goes in, because the replacement functions call through
        // gInstalled. Only one ScopedEntry may exist at a time: a second would save the table that
        // already holds the first one's replacement, which would then end up calling itself.
        gInstalled = GetScriptComponentFunctions();
        // A copy, so that the other entries go on working as installed.
        ScriptComponentFunctions functions = gInstalled;
        functions.*entry = replacement;
        SetScriptComponentFunctions(functions);
    }
    // Runs as well when an ASSERT leaves the test early, so neither the replaced entry nor the
    // contents of the maps reach the next test.
    ~ScopedEntry()
    {
        SetScriptComponentFunctions(gInstalled);
        gTypeCodes.clear();
        gRequirements.clear();
    }
    // A copy would restore the table and empty the maps at its own end, while the first scope
    // still counts on them.
    ScopedEntry(const ScopedEntry&) = delete;
    ScopedEntry& operator=(const ScopedEntry&) = delete;
};

// "Transform", "Rigidbody", "RulesMover" ...: engine classes by name, script components by script.
Strings Describe(GameObject& gameObject)
{
    // Keeps component order and repeats, so comparing the whole list checks what was added, in
    // which order and how often.
    Strings names;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // Script components share an engine class, which would not tell one script from another;
        // their script class name does.
        names.push_back(component->IsDerivedFromClass(::ScriptBehaviour::kClassID)
                            ? static_cast<::ScriptBehaviour*>(component)->GetScriptClassName()
                            : std::string(component->GetClassName()));
    }
    return names;
}
}

class ScriptComponentRulesTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    // A registered script asset named after its class.
    ScriptAsset& Script(ScriptClass* klass)
    {
        ScriptAsset& script = MakeScript(klass);
        script.SetName(ScriptRuntime::ClassGetName(klass));
        return script;
    }
    // Builds the asset step by step for a script that counts as an editor script. That is how
    // RulesSettings reaches the 'Editor' folder message without a forced type code.
    ScriptAsset& EditorScript(ScriptClass* klass)
    {
        auto* script = CreateObjectOfType<ScriptAsset>();
        script->Reset();
        // The names are read from the class itself, so they agree with the class that
        // RebuildFromClass is given below.
        script->Init("", ScriptRuntime::ClassGetName(klass), ScriptRuntime::ClassGetNamespace(klass),
                     ScriptRuntime::ClassGetImageName(klass), true);
        script->AwakeFromLoad(kAwakeInstantiated);
        script->RebuildFromClass(klass);
        script->SetName(ScriptRuntime::ClassGetName(klass));
        m_Made.push_back(script->GetInstanceID());
        return *script;
    }
    // The engine class is the same for every script; klass alone decides which script is added.
    Component* Add(GameObject& gameObject, ScriptClass* klass, std::string* error)
    {
        // The tests reuse one string over several additions. Without this, a message left by an
        // earlier refusal would make a later check for an empty error fail.
        error->clear();
        return AddComponent(gameObject, ::ScriptBehaviour::kClassID, klass, error);
    }
};

TEST_F(ScriptComponentRulesTest, UnusableScriptsAreRefused)
{
    ScriptClass* behaviour = ScriptClassOf<RulesBehaviour>();
    ScriptClass* abstractClass = ScriptClassOf<RulesAbstract>();
    ScriptClass* settings = ScriptClassOf<RulesSettings>();
    ScriptClass* plain = ScriptClassOf<RulesPlain>();
    // Forced type codes apply only after the installed lookup has found a script, so the classes
    // get their assets before any addition.
    Script(behaviour);
    Script(abstractClass);
    Script(plain);
    EditorScript(settings);

    ScopedEntry entry(&ScriptComponentFunctions::findScriptForClass, &FindScriptWithTypeCode);
    struct Case
    {
        ScriptClass* scriptClass;
        std::optional<int> typeCode; // forced where no script class of the runtime has it
        const char* message;
    };
    // The four cases of RulesBehaviour force a code. The other three run on what the runtime
    // itself finds out about the class.
    const Case cases[] = {
        {behaviour, -3,
         "Can't add script behaviour RulesBehaviour. The scripts file name does not match the name of the class "
         "defined in the script!"},
        {settings, std::nullopt,
         "Can't add script behaviour RulesSettings because it is an editor script. To attach a script it needs to "
         "be outside the 'Editor' folder."},
        {behaviour, -5, "Can't add script behaviour RulesBehaviour. The script can't be an interface!"},
        {abstractClass, std::nullopt, "Can't add script behaviour RulesAbstract. The script class can't be abstract!"},
        {behaviour, -1,
         "Script RulesBehaviour has not finished compilation yet. Please wait until compilation of the script has "
         "finished and try again."},
        {behaviour, -6, "Can't add script behaviour RulesBehaviour. Generic ScriptBehaviours are not supported!"},
        {plain, std::nullopt,
         "Can't add script behaviour RulesPlain. The script needs to derive from ScriptBehaviour!"},
    };
    GameObject& gameObject = MakeGameObject("Host");
    for (const Case& c : cases)
    {
        // Emptied for each case, so that one without a code of its own sees the real one whatever
        // ran before it.
        gTypeCodes.clear();
        if (c.typeCode)
            gTypeCodes[c.scriptClass] = *c.typeCode;
        std::string error;
        EXPECT_EQ(Add(gameObject, c.scriptClass, &error), nullptr) << c.message;
        EXPECT_EQ(error, c.message);
    }
    // Only the Transform is left: all seven refusals went to this one game object, and none left a
    // component behind.
    EXPECT_EQ(gameObject.GetComponentCount(), 1);

    // The same behaviour script, usable, is added.
    gTypeCodes.clear();
    std::string error;
    EXPECT_NE(Add(gameObject, behaviour, &error), nullptr);
    EXPECT_EQ(error, "");
}

TEST_F(ScriptComponentRulesTest, OnePerGameObject)
{
    ScriptClass* controller = ScriptClassOf<RulesController>();
    ScriptClass* heroController = ScriptClassOf<RulesHeroController>();
    ScriptClass* enemyController = ScriptClassOf<RulesEnemyController>();
    ScriptClass* sparkle = ScriptClassOf<RulesSparkle>();
    for (ScriptClass* klass : {controller, heroController, enemyController, sparkle})
        Script(klass);

    GameObject& hero = MakeGameObject("Hero");
    std::string error;
    ASSERT_NE(Add(hero, controller, &error), nullptr);
    // The same class twice: the message names just that class, with no second line about a shared
    // base.
    EXPECT_EQ(Add(hero, controller, &error), nullptr);
    EXPECT_EQ(error,
              "Can't add 'RulesController' to Hero because a 'RulesController' is already added to the game object!");

    GameObject& enemy = MakeGameObject("Enemy");
    ASSERT_NE(Add(enemy, heroController, &error), nullptr);
    // Neither controller derives from the other. They clash in RulesController, where the
    // attribute stands, so the message names the class being added, the one already present and
    // the base that allows only one.
    EXPECT_EQ(Add(enemy, enemyController, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'RulesEnemyController' to Enemy because a 'RulesHeroController' is already added to "
                     "the game object!\nA GameObject can only contain one 'RulesController' component");

    // Unrestricted scripts may be added several times.
    EXPECT_NE(Add(enemy, sparkle, &error), nullptr);
    EXPECT_NE(Add(enemy, sparkle, &error), nullptr);
    // The refused RulesEnemyController has left no trace between the controller and the two
    // sparkles.
    EXPECT_EQ(Describe(enemy), (Strings{"Transform", "RulesHeroController", "RulesSparkle", "RulesSparkle"}));
}

TEST_F(ScriptComponentRulesTest, ScriptDeclaredRequirements)
{
    ScriptClass* rigidbody = ScriptClassOf<BridgeTests::ScriptRigidbody>();
    ScriptClass* rigidbody2D = ScriptClassOf<RulesRigidbody2D>();
    ScriptClass* collider = ScriptClassOf<BridgeTests::ScriptCollider>();
    ScriptClass* missing = ScriptClassOf<RulesMissing>();
    ScriptClass* mover = ScriptClassOf<RulesMover>();
    ScriptClass* left = ScriptClassOf<RulesLeft>();
    ScriptClass* right = ScriptClassOf<RulesRight>();
    ScriptClass* needy = ScriptClassOf<RulesNeedy>();
    for (ScriptClass* klass : {mover, left, right, needy})
        Script(klass);

    // RulesMover declares no requirement: without an entry of our own nothing is required.
    GameObject& plain = MakeGameObject("Plain");
    std::string error;
    ASSERT_NE(Add(plain, mover, &error), nullptr);
    EXPECT_EQ(Describe(plain), (Strings{"Transform", "RulesMover"}));

    ScopedEntry entry(&ScriptComponentFunctions::getRequiredComponents, &DeclaredRequirements);
    // RulesMissing has no script asset. Such a requirement is passed over without an error, and
    // the one after it is still met: the Rigidbody arrives ahead of the RulesMover that needs it.
    gRequirements[mover] = {missing, rigidbody};
    GameObject& crate = MakeGameObject("Crate");
    ASSERT_NE(Add(crate, mover, &error), nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Describe(crate), (Strings{"Transform", "Rigidbody", "RulesMover"}));
    // Its requirement is met by what is there now.
    EXPECT_NE(Add(crate, mover, &error), nullptr);
    // A second RulesMover, but still one Rigidbody.
    EXPECT_EQ(Describe(crate), (Strings{"Transform", "Rigidbody", "RulesMover", "RulesMover"}));

    // Two scripts requiring each other: the required one first, each once.
    gRequirements[left] = {right};
    // Closes a circle: adding RulesLeft asks for RulesRight, which asks for RulesLeft again. The
    // addition has to notice that RulesLeft is already on its way, or it would never end.
    gRequirements[right] = {left};
    GameObject& pair = MakeGameObject("Pair");
    EXPECT_NE(Add(pair, left, &error), nullptr);
    EXPECT_EQ(Describe(pair), (Strings{"Transform", "RulesRight", "RulesLeft"}));

    struct Case
    {
        std::vector<ScriptClass*> required;
        const char* message;
    };
    // In the first case each type could be added alone, but the two exclude each other. In the
    // second the required type is a base class, so the message lists the concrete colliders to
    // choose from.
    const Case refusals[] = {
        {{rigidbody, rigidbody2D},
         "Can't add component 'Rigidbody2D' to Refused because it conflicts with the 'Rigidbody' derived component!"},
        {{collider},
         "Adding component failed. Add required component of type 'MeshCollider' or 'BoxCollider' or "
         "'SphereCollider' or 'CapsuleCollider' or 'RaycastCollider' or 'CharacterController' or 'WheelCollider' or "
         "'TerrainCollider' to the game object 'Refused' first."},
    };
    for (const Case& c : refusals)
    {
        // DeclaredRequirements reads the map on every call, so a new list takes effect without
        // installing the entry again.
        gRequirements[needy] = c.required;
        GameObject& refused = MakeGameObject("Refused");
        EXPECT_EQ(Add(refused, needy, &error), nullptr);
        EXPECT_EQ(error, c.message);
        // Refused as a whole: the Rigidbody, acceptable by itself, is not left on the game object
        // either.
        EXPECT_EQ(refused.GetComponentCount(), 1);
    }
}

TEST_F(ScriptComponentRulesTest, ARequiredScriptThatDestroysItsGameObjectEndsTheAddition)
{
    ScriptClass* wrecker = ScriptClassOf<RulesWrecker>();
    ScriptClass* needy = ScriptClassOf<RulesNeedy>();
    Script(wrecker);
    Script(needy);
    ScopedEntry entry(&ScriptComponentFunctions::getRequiredComponents, &DeclaredRequirements);
    // RulesWrecker is added first and destroys the game object in its Awake, before RulesNeedy has
    // its turn.
    gRequirements[needy] = {wrecker};

    GameObject& doomed = MakeGameObject("Doomed");
    // Taken while the game object exists. After the addition the reference dangles, and only the
    // ID may be used.
    const InstanceID doomedID = doomed.GetInstanceID();
    std::vector<Object*> before;
    FindObjectPointersOfClassID(::ScriptBehaviour::kClassID, &before, false);
    std::string error;
    EXPECT_EQ(Add(doomed, needy, &error), nullptr);
    // A null result without a message, unlike the refusals in the other tests.
    EXPECT_EQ(error, "");
    EXPECT_EQ(FindObjectInMap(doomedID), nullptr);
    // Nothing was made for a game object that is gone.
    std::vector<Object*> after;
    FindObjectPointersOfClassID(::ScriptBehaviour::kClassID, &after, false);
    // Equal counts mean that neither the RulesWrecker that woke nor the RulesNeedy that was asked
    // for is still there.
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(ScriptComponentRulesTest, ByNameAndRemoval)
{
    ScriptClass* mover = ScriptClassOf<RulesMover>();
    ScriptClass* follower = ScriptClassOf<RulesFollower>();
    Script(mover);
    Script(follower);

    ScopedEntry entry(&ScriptComponentFunctions::getRequiredComponents, &DeclaredRequirements);
    gRequirements[follower] = {mover};
    GameObject& gameObject = MakeGameObject("Walker");
    std::string error;
    // The requirement holds on this path too: RulesMover ends up at index 1, ahead of the
    // RulesFollower that was named.
    Component* added = AddComponentByName(gameObject, "RulesFollower", &error);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Describe(gameObject), (Strings{"Transform", "RulesMover", "RulesFollower"}));
    EXPECT_EQ(GetComponentDisplayName(*gameObject.GetComponentAtIndex(1)), "RulesMover (Script)");

    // Script-declared requirements play no part in removal.
    EXPECT_TRUE(CanRemoveComponent(*gameObject.GetComponentAtIndex(1), &error));

    // Destroyed again from its own OnDestroy: refused there, destroyed once.
    const InstanceID followerID = added->GetInstanceID();
    // The nested call from RulesFollower's OnDestroy happens inside this one. Afterwards the
    // pointer is dead, hence the ID taken above.
    DestroyObjectImmediate(added, false);
    EXPECT_EQ(CountInConsole("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                             "OnDisable or OnDestroy."),
              1);
    EXPECT_EQ(FindObjectInMap(followerID), nullptr);
    // The required RulesMover stays when the component that asked for it goes.
    EXPECT_EQ(Describe(gameObject), (Strings{"Transform", "RulesMover"}));
}
