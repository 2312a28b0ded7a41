#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/ComponentRequirements.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"

using namespace GameObjectTestClasses;

namespace
{
std::vector<std::string> ClassNames(GameObject& gameObject)
{
    std::vector<std::string> names;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        names.push_back(ClassIDToName(gameObject.GetComponentClassIDAtIndex(i)));
    return names;
}
using Strings = std::vector<std::string>;
}

using AddComponentTest = GameObjectTest;

TEST_F(AddComponentTest, RequiredComponentsAreAddedFirst)
{
    GameObject& joint = Make("Joint");
    std::string error;
    Component* added = AddComponent(joint, FixedJoint::kClassID, nullptr, &error);
    EXPECT_EQ(error, "");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetClassID(), FixedJoint::kClassID);
    EXPECT_EQ(ClassNames(joint), (Strings{"Transform", "Rigidbody", "FixedJoint"}));

    GameObject& text = Make("Text");
    EXPECT_NE(AddComponentByName(text, "TextMesh", &error), nullptr);
    EXPECT_EQ(ClassNames(text), (Strings{"Transform", "MeshRenderer", "TextMesh"}));

    // A game object without a transform gets one before anything that needs it.
    GameObject& bare = Track(CreateGameObjectWithComponents("Bare", nullptr));
    EXPECT_NE(AddComponentByName(bare, "MeshFilter", &error), nullptr);
    EXPECT_EQ(ClassNames(bare), (Strings{"Transform", "MeshFilter"}));

    // A requirement that an existing derived component meets adds nothing.
    GameObject& speaker = Make("Speaker");
    AddComponentByName(speaker, "AudioSource", &error);
    EXPECT_NE(AddComponentByName(speaker, "AudioLowPassFilter", &error), nullptr);
    EXPECT_EQ(ClassNames(speaker), (Strings{"Transform", "AudioSource", "AudioLowPassFilter"}));
}

TEST_F(AddComponentTest, RefusalsLeaveTheGameObjectUnchanged)
{
    struct Case
    {
        std::vector<const char*> present;
        const char* added;
        const char* message;
    };
    const Case cases[] = {
        {{"BoxCollider"}, "Rigidbody2D",
         "Can't add component 'Rigidbody2D' to Subject because it conflicts with the existing 'BoxCollider' "
         "derived component!"},
        {{"Rigidbody2D"}, "Rigidbody",
         "Can't add component 'Rigidbody' to Subject because it conflicts with the existing 'Rigidbody2D' derived "
         "component!"},
        {{"MeshFilter"}, "SpriteRenderer",
         "Can't add component 'SpriteRenderer' to Subject because it conflicts with the existing 'MeshFilter' "
         "derived component!"},
        {{"Rigidbody"}, "Rigidbody",
         "Can't add component 'Rigidbody' to Subject because such a component is already added to the game "
         "object!"},
        {{}, "Collider",
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived "
         "from 'Collider' instead."},
        {{}, "AudioLowPassFilter",
         "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game "
         "object 'Subject' first."},
        {{}, "Transform",
         "Can't add component 'Transform' to Subject because such a component is already added to the game "
         "object!"},
        {{}, "GameObject", "Can't add component because 'GameObject' is not derived from Component."},
        {{}, "RevazErevav.Nonsense", "Can't add component because class 'Nonsense' doesn't exist!"},
        // An unrelated component is accepted.
        {{"Rigidbody"}, "TextMesh", nullptr},
    };
    for (const Case& c : cases)
    {
        GameObject& subject = Make("Subject");
        for (const char* present : c.present)
            ASSERT_NE(AddComponentByName(subject, present, nullptr), nullptr) << present;
        const Strings before = ClassNames(subject);
        std::string error;
        Component* added = AddComponentByName(subject, c.added, &error);
        if (c.message == nullptr)
        {
            EXPECT_NE(added, nullptr) << c.added;
            continue;
        }
        EXPECT_EQ(added, nullptr) << c.added;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(ClassNames(subject), before) << c.added;
        // Without an error text the outcome is the same.
        EXPECT_EQ(AddComponentByName(subject, c.added, nullptr), nullptr);
    }
}

TEST_F(AddComponentTest, MultipleInstancesAndNamesWithThePrefix)
{
    GameObject& gameObject = Make("Many");
    std::string error;
    EXPECT_NE(AddComponentByName(gameObject, "BoxCollider", &error), nullptr);
    EXPECT_NE(AddComponentByName(gameObject, "RevazErevav.BoxCollider", &error), nullptr);
    EXPECT_NE(AddComponentByName(gameObject, "RevazErevav.Rigidbody", &error), nullptr);
    EXPECT_EQ(AddComponentByName(gameObject, "Rigidbody", &error), nullptr);
    EXPECT_EQ(ClassNames(gameObject), (Strings{"Transform", "BoxCollider", "BoxCollider", "Rigidbody"}));

    // The rules are built once, sorted and by exact class.
    EXPECT_EQ(GetRequiredComponentClasses(TextMesh::kClassID),
              (std::vector<ClassID>{ObjectTestClasses::Transform::kClassID, MeshRenderer::kClassID}));
    EXPECT_EQ(GetRequiredComponentClasses(SpriteRenderer::kClassID),
              (std::vector<ClassID>{ObjectTestClasses::Transform::kClassID}));
    EXPECT_TRUE(AllowsMultipleComponentInstances(BoxCollider::kClassID));
    EXPECT_FALSE(AllowsMultipleComponentInstances(Collider::kClassID));
}

TEST_F(AddComponentTest, GeneratedPrefabRefusesEveryAddition)
{
    GameObject& prefab = Make("Prefab", false);
    prefab.SetHideFlags(8);
    prefab.SetIsPersistent(true);
    std::string error;
    EXPECT_EQ(AddComponentByName(prefab, "MeshFilter", &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'MeshFilter' to Prefab because the game object is a generated prefab and "
                     "can only be modified through an AssetPostprocessor.");
    prefab.SetIsPersistent(false);
}

TEST_F(AddComponentTest, ByClassNameLogsRefusals)
{
    GameObject& gameObject = Make("Named");
    EXPECT_NE(AddComponentByClassName(&gameObject, "MeshFilter"), nullptr);
    EXPECT_EQ(AddComponentByClassName(&gameObject, "Nonsense"), nullptr);
    EXPECT_TRUE(Logged("Can't add component because class 'Nonsense' doesn't exist!"));
}

TEST_F(AddComponentTest, ProductionChecksASecondTransform)
{
    GameObject& gameObject = Make("Single");
    std::string error;
    EXPECT_EQ(ProduceComponent(gameObject, ObjectTestClasses::Transform::kClassID, nullptr, error), nullptr);
    EXPECT_EQ(error, "Can't add a Transform component because one is already added.");
    EXPECT_EQ(ProduceComponent(gameObject, Collider::kClassID, nullptr, error), nullptr);
    EXPECT_EQ(error, "Can't add component because the component 'Collider' can't be produced.");
}

TEST_F(AddComponentTest, CreatingGameObjectsWithComponents)
{
    GameObject& unnamed = Track(CreateGameObjectWithTransform(nullptr));
    EXPECT_STREQ(unnamed.GetName(), "New Game Object");
    EXPECT_EQ(ClassNames(unnamed), (Strings{"Transform"}));
    EXPECT_TRUE(unnamed.IsActive());

    // Each refusal is logged and the rest are still added.
    GameObject& mixed =
        Track(CreateGameObjectWithComponents("Mixed", "Transform", "Collider", "Rigidbody", "Rigidbody", nullptr));
    EXPECT_EQ(ClassNames(mixed), (Strings{"Transform", "Rigidbody"}));
    EXPECT_TRUE(Logged("Cannot add component of type 'Collider' because it is abstract."));
    EXPECT_TRUE(Logged("Can't add component 'Rigidbody' to Mixed because such a component is already added"));

    GameObject& hidden = Track(CreateGameObjectWithHideFlags("Hidden", false, 1, "Transform", "MeshFilter", nullptr));
    EXPECT_FALSE(hidden.IsSelfActive());
    EXPECT_EQ(hidden.GetHideFlags(), 1u);
    EXPECT_EQ(hidden.GetComponentAtIndex(1)->GetHideFlags(), 1u);
}
