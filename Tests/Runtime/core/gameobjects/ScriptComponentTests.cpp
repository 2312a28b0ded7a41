/*
 * Tests how script components are added to game objects, refused and removed, using a fake
 * scripting layer that answers from plain structs. A test creates FakeScript entries, owned by
 * gScripts, and hands them to the add functions as opaque ScriptClass pointers. The rules ask
 * kFakeScripting about them, and an accepted script ends up in a ScriptBehaviour through
 * setScript. Describe turns the component list into names, so order and duplicates are compared at
 * once. The fixture installs the function table before a test and frees the scripts after it, so
 * no FakeScript pointer may outlive its test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

using namespace GameObjectTestClasses;
using Strings = std::vector<std::string>;

namespace
{
// A script class of the fake scripting layer; the rules only ever see it as an opaque pointer.
struct FakeScript
{
    std::string name;
    std::string nameSpace;
    FakeScript* parent = nullptr;
    bool hasAsset = true;
    int typeCode = 0;
    bool isEditorScript = false;
    bool singlePerGameObject = false;
    bool declaresRequirements = false;
    std::vector<FakeScript*> required;
};

// Only the pointer's type changes, so AsScript may be given nothing but pointers that came from
// here, or null.
ScriptClass* AsClass(FakeScript* script)
{
    return reinterpret_cast<ScriptClass*>(script);
}
FakeScript* AsScript(ScriptClass* scriptClass)
{
    return reinterpret_cast<FakeScript*>(scriptClass);
}

// Owns the scripts one by one on the heap: the raw pointers in parent, required and
// ScriptBehaviour::script stay valid while the vector grows, until TearDown clears it.
std::vector<std::unique_ptr<FakeScript>> gScripts;

// The script component under its real id, while the scripting bridge does not register one.
class ScriptBehaviour : public ::Component
{
    DECLARE_OBJECT_CLASS(ScriptBehaviour, ::Component, 114, false)
public:
    using ::Component::Component;
    // Leaves a mark that isWillDestroySet reports, so a second destruction can be recognised.
    void WillDestroyComponent() override { willDestroy = true; }
    FakeScript* script = nullptr;
    bool willDestroy = false;
};

// Null for engine components such as Transform. The class id alone decides the cast, which is why
// the fixture skips when a different class holds that id.
ScriptBehaviour* AsBehaviour(Component& component)
{
    return component.GetClassID() == ScriptBehaviour::kClassID ? static_cast<ScriptBehaviour*>(&component) : nullptr;
}

void FillAsset(FakeScript* script, ScriptAssetInfo& asset)
{
    asset.instanceID = -2; // only passed through
    // A script named "Broken" becomes "Broken.script", the form the refusal messages quote.
    asset.name = script->name + ".script";
    asset.scriptClass = AsClass(script);
    asset.typeCode = script->typeCode;
    asset.isEditorScript = script->isEditorScript;
}

// Built once by a lambda that is called on the spot. The functions capture nothing and read
// gScripts when called, so scripts created after the table is installed are found too.
const ScriptComponentFunctions kFakeScripting = [] {
    ScriptComponentFunctions functions;
    functions.findScriptForClass = [](ScriptClass* scriptClass, ScriptAssetInfo& asset) {
        FakeScript* script = AsScript(scriptClass);
        // Without an asset the output stays untouched and false is returned; the "Missing"
        // requirement below relies on this.
        if (!script->hasAsset)
            return false;
        FillAsset(script, asset);
        return true;
    };
    functions.findScriptByClassName = [](const char* name, ScriptAssetInfo& asset) {
        for (auto& script : gScripts)
        {
            // The first match in creation order wins, and a script without an asset does not end
            // the search.
            if (script->hasAsset && script->name == name)
            {
                FillAsset(script.get(), asset);
                return true;
            }
        }
        return false;
    };
    functions.classIDToScriptingClass = [](ClassID classID) -> ScriptClass* {
        for (auto& script : gScripts)
        {
            // Goes from an engine class id back to its script class. The namespace has to match as
            // well, so a user script that merely shares an engine class's name is not returned.
            if (script->nameSpace == "RevazErevav" && ClassNameToID(script->name) == classID)
                return AsClass(script.get());
        }
        return nullptr;
    };
    functions.isSubclassOf = [](ScriptClass* scriptClass, ScriptClass* baseClass) {
        // The walk starts at the class itself, so a class counts as its own subclass. A null class
        // gives false.
        for (FakeScript* script = AsScript(scriptClass); script != nullptr; script = script->parent)
        {
            if (script == AsScript(baseClass))
                return true;
        }
        return false;
    };
    // The returned characters belong to the FakeScript, so they are valid only while it lives and
    // its name is unchanged.
    functions.getClassName = [](ScriptClass* scriptClass) { return AsScript(scriptClass)->name.c_str(); };
    functions.getClassNamespace = [](ScriptClass* scriptClass) {
        return AsScript(scriptClass)->nameSpace.c_str();
    };
    functions.getParentTypeDisallowingMultipleInclusion = [](ScriptClass* scriptClass) -> ScriptClass* {
        // Returns the nearest class in the chain that carries the flag, itself included: for
        // HeroController, whose own flag is false, that is its parent Controller.
        for (FakeScript* script = AsScript(scriptClass); script != nullptr; script = script->parent)
        {
            if (script->singlePerGameObject)
                return AsClass(script);
        }
        return nullptr;
    };
    functions.getRequiredComponents = [](ScriptClass* scriptClass, std::vector<ScriptClass*>& required) {
        FakeScript* script = AsScript(scriptClass);
        // Appends without clearing the list. Whether requirements are declared is a separate flag,
        // so a test has to set both declaresRequirements and required.
        for (FakeScript* requiredScript : script->required)
            required.push_back(AsClass(requiredScript));
        return script->declaresRequirements;
    };
    functions.getScriptClass = [](Component& component) -> ScriptClass* {
        ScriptBehaviour* behaviour = AsBehaviour(component);
        // Null has two meanings here: an engine component, or a script component whose script is
        // not set yet.
        return behaviour != nullptr ? AsClass(behaviour->script) : nullptr;
    };
    functions.getScriptClassName = [](Component& component) {
        ScriptBehaviour* behaviour = AsBehaviour(component);
        return behaviour != nullptr && behaviour->script != nullptr ? behaviour->script->name : std::string();
    };
    functions.isWillDestroySet = [](Component& component) {
        ScriptBehaviour* behaviour = AsBehaviour(component);
        return behaviour != nullptr && behaviour->willDestroy;
    };
    functions.setScript = [](Component& component, InstanceID, ScriptClass* scriptClass) {
        if (ScriptBehaviour* behaviour = AsBehaviour(component))
            behaviour->script = AsScript(scriptClass);
    };
    return functions;
}();

// 220 is a free id whose callbacks run after the engine's script component class would have registered.
const bool gRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(220, [] {
        // Registers only if the id is still free, so a class that got there first is kept and the
        // fixture skips its tests.
        if (GetRegisteredClass(ScriptBehaviour::kClassID) == nullptr)
            ScriptBehaviour::RegisterClass();
    }, nullptr, nullptr, nullptr);
});

// "Transform", "Rigidbody", "Mover" ...: engine classes by name, script components by script.
Strings Describe(GameObject& gameObject)
{
    Strings names;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        ScriptBehaviour* behaviour = AsBehaviour(*component);
        // The name is read straight from the script, so a script component must have been given
        // one before it is listed.
        names.push_back(behaviour != nullptr ? behaviour->script->name : component->GetClassName());
    }
    return names;
}
}

class ScriptComponentTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        // Both classes would have the same id, so the factory function tells them apart. A skip
        // here leaves out the test body, but TearDown still runs, without the table having been
        // installed.
        if (GetRegisteredClass(ScriptBehaviour::kClassID)->factory != &ProduceObject<ScriptBehaviour>)
            GTEST_SKIP() << "the script component class of the scripting bridge is registered";
        SetScriptComponentFunctions(kFakeScripting);
    }
    void TearDown() override
    {
        GameObjectTest::TearDown();
        SetScriptComponentFunctions({});
        // The scripts are freed last, because components and the installed functions work with raw
        // pointers to them.
        gScripts.clear();
    }

    // The defaults describe a script that can be added, so a test changes just the fields it is
    // about. The result stays owned by gScripts.
    FakeScript* Script(const char* name, const char* nameSpace = "")
    {
        gScripts.push_back(std::make_unique<FakeScript>());
        gScripts.back()->name = name;
        gScripts.back()->nameSpace = nameSpace;
        return gScripts.back().get();
    }
    Component* Add(GameObject& gameObject, FakeScript* script, std::string* error)
    {
        return AddComponent(gameObject, ScriptBehaviour::kClassID, AsClass(script), error);
    }
};

TEST_F(ScriptComponentTest, UnusableScriptsAreRefused)
{
    struct Case
    {
        int typeCode;
        bool isEditorScript;
        const char* message;
    };
    // Type code -1 appears twice: with the editor flag it gives the editor message, without it the
    // compilation message. For -3 the file name message comes out even though the flag is set.
    const Case cases[] = {
        {-3, true,
         "Can't add script behaviour Broken.script. The scripts file name does not match the name of the class "
         "defined in the script!"},
        {-1, true,
         "Can't add script behaviour Broken.script because it is an editor script. To attach a script it needs to "
         "be outside the 'Editor' folder."},
        {-5, false, "Can't add script behaviour Broken.script. The script can't be an interface!"},
        {-4, false, "Can't add script behaviour Broken.script. The script class can't be abstract!"},
        {-1, false,
         "Script Broken.script has not finished compilation yet. Please wait until compilation of the script has "
         "finished and try again."},
        {-6, false, "Can't add script behaviour Broken.script. Generic ScriptBehaviours are not supported!"},
        {1, false, "Can't add script behaviour Broken.script. The script needs to derive from ScriptBehaviour!"},
    };
    GameObject& gameObject = Make("Host");
    for (const Case& c : cases)
    {
        // Each case gets a new script under the same name. Add takes the pointer, so the earlier
        // ones do not interfere.
        FakeScript* broken = Script("Broken");
        broken->typeCode = c.typeCode;
        broken->isEditorScript = c.isEditorScript;
        std::string error;
        EXPECT_EQ(Add(gameObject, broken, &error), nullptr);
        EXPECT_EQ(error, c.message);
    }
    // The one component is the Transform the object started with; no refused script left anything
    // behind.
    EXPECT_EQ(gameObject.GetComponentCount(), 1);
}

TEST_F(ScriptComponentTest, OnePerGameObject)
{
    FakeScript* controller = Script("Controller");
    // Only the base class carries the flag; the two derived scripts are restricted through their
    // parent.
    controller->singlePerGameObject = true;
    FakeScript* heroController = Script("HeroController");
    heroController->parent = controller;
    FakeScript* enemyController = Script("EnemyController");
    enemyController->parent = controller;

    GameObject& hero = Make("Hero");
    std::string error;
    ASSERT_NE(Add(hero, controller, &error), nullptr);
    EXPECT_EQ(Add(hero, controller, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'Controller' to Hero because a 'Controller' is already added to the game object!");

    GameObject& enemy = Make("Enemy");
    ASSERT_NE(Add(enemy, heroController, &error), nullptr);
    // The two scripts are different classes and conflict only through Controller, so the message
    // has a second line naming that shared base. Adding the same class twice, as above, gives the
    // first line alone.
    EXPECT_EQ(Add(enemy, enemyController, &error), nullptr);
    EXPECT_EQ(error, "Can't add 'EnemyController' to Enemy because a 'HeroController' is already added to the game "
                     "object!\nA GameObject can only contain one 'Controller' component");

    // Unrestricted scripts may be added several times.
    FakeScript* sparkle = Script("Sparkle");
    EXPECT_NE(Add(enemy, sparkle, &error), nullptr);
    EXPECT_NE(Add(enemy, sparkle, &error), nullptr);
    EXPECT_EQ(Describe(enemy), (Strings{"Transform", "HeroController", "Sparkle", "Sparkle"}));
}

TEST_F(ScriptComponentTest, ScriptDeclaredRequirements)
{
    FakeScript* rigidbody = Script("Rigidbody", "RevazErevav");
    FakeScript* rigidbody2D = Script("Rigidbody2D", "RevazErevav");
    FakeScript* collider = Script("Collider", "RevazErevav");
    FakeScript* missing = Script("Missing");
    missing->hasAsset = false;
    FakeScript* mover = Script("Mover");
    mover->declaresRequirements = true;
    // The requirement without an asset comes first, to show that it is passed over without an
    // error and that the one after it is still added.
    mover->required = {missing, rigidbody};

    GameObject& gameObject = Make("Crate");
    std::string error;
    Component* added = Add(gameObject, mover, &error);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Describe(gameObject), (Strings{"Transform", "Rigidbody", "Mover"}));
    // Its requirement is met by what is there now.
    EXPECT_NE(Add(gameObject, mover, &error), nullptr);
    EXPECT_EQ(Describe(gameObject), (Strings{"Transform", "Rigidbody", "Mover", "Mover"}));

    // Two scripts requiring each other: the required one first, each once.
    FakeScript* left = Script("Left");
    FakeScript* right = Script("Right");
    left->declaresRequirements = right->declaresRequirements = true;
    left->required = {right};
    right->required = {left};
    GameObject& pair = Make("Pair");
    // Left brings in Right, whose own requirement is Left again; this must neither recurse without
    // end nor add a second Left.
    EXPECT_NE(Add(pair, left, &error), nullptr);
    EXPECT_EQ(Describe(pair), (Strings{"Transform", "Right", "Left"}));

    struct Case
    {
        std::vector<FakeScript*> required;
        const char* message;
    };
    // In the first case Rigidbody is acceptable by itself and Rigidbody2D then conflicts with it.
    // In the second, Collider is not added itself and the message names concrete types to choose
    // from.
    const Case refusals[] = {
        {{rigidbody, rigidbody2D},
         "Can't add component 'Rigidbody2D' to Refused because it conflicts with the 'Rigidbody' derived component!"},
        {{collider},
         "Adding component failed. Add required component of type 'BoxCollider' or 'SphereCollider' to the game "
         "object 'Refused' first."},
    };
    for (const Case& c : refusals)
    {
        FakeScript* needy = Script("Needy");
        needy->declaresRequirements = true;
        needy->required = c.required;
        GameObject& refused = Make("Refused");
        EXPECT_EQ(Add(refused, needy, &error), nullptr);
        EXPECT_EQ(error, c.message);
        // A refusal is all or nothing: in the first case not even the Rigidbody, listed ahead of
        // the conflict, stays on the object.
        EXPECT_EQ(refused.GetComponentCount(), 1);
    }
}

TEST_F(ScriptComponentTest, ByNameAndRemoval)
{
    FakeScript* mover = Script("Mover");
    FakeScript* follower = Script("Follower");
    follower->declaresRequirements = true;
    follower->required = {mover};

    GameObject& gameObject = Make("Walker");
    std::string error;
    // The name is resolved through findScriptByClassName, and the requirement is added just as
    // when a class pointer is passed.
    Component* added = AddComponentByName(gameObject, "Follower", &error);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Describe(gameObject), (Strings{"Transform", "Mover", "Follower"}));
    EXPECT_EQ(GetComponentDisplayName(*gameObject.GetComponentAtIndex(1)), "Mover (Script)");

    // Script-declared requirements play no part in removal.
    EXPECT_TRUE(CanRemoveComponent(*gameObject.GetComponentAtIndex(1), &error));

    // A script component already told of its destruction is not destroyed again.
    static_cast<ScriptBehaviour*>(added)->willDestroy = true;
    DestroyObjectImmediate(added, false);
    EXPECT_TRUE(Logged("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                       "OnDisable or OnDestroy."));
    // Transform, Mover and Follower are all still there, so the call did nothing but log.
    EXPECT_EQ(gameObject.GetComponentCount(), 3);
}
