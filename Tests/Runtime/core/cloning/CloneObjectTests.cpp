/*
 * Clones small hierarchies, single components and assets, then checks which objects were copied,
 * what they are called and where their references lead. BuildPrefab sets up a source with
 * references inside the hierarchy, to an asset and to an outside object, which a copy has to treat
 * differently. Game objects that come out of a clone go through Tracked and assets through
 * m_Assets, so that the fixture can destroy them. One test calls the copy and the awake separately
 * to see the state between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/materials/Material.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

using namespace GameObjectTestClasses;
using Darev::Material;

namespace
{
// A component that refers to other objects, as a script component's fields would.
class Linker : public ::Component
{
    DECLARE_OBJECT_CLASS(Linker, ::Component, 218, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using ::Component::Component;
    PPtr<Object> m_Target;
    PPtr<Object> m_Asset;
    int m_Value = 0;
};

// Cloned values and references are expected to arrive through this function, so a new field of
// Linker has to be transferred here before a test can rely on it in a copy.
template <class TransferFunction>
void Linker::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Target);
    TRANSFER(m_Asset);
    TRANSFER(m_Value);
}
IMPLEMENT_OBJECT_SERIALIZE(Linker)

// A behaviour that reports when it joins its managers.
class JoiningBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(JoiningBehaviour, Behaviour, 178, false)
public:
    using Behaviour::Behaviour;
    // Counts the call and registers nowhere. IsAddedToManager still turns true after it, so that
    // state is kept by the base class and not by this override.
    void AddToManager() override { ++joined; }
    void RemoveFromManager() override {}
    int joined = 0;
};

// The constant is there so that the call runs during static initialisation; the lambda carries the
// registration of both test classes, which must exist before objects of them can be created.
const bool gCloneObjectTestsRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(Linker::kClassID, &Linker::RegisterClass, nullptr, nullptr, nullptr);
    RegisterClassCallbacks(JoiningBehaviour::kClassID, &JoiningBehaviour::RegisterClass, nullptr, nullptr, nullptr);
});

class Cloning : public GameObjectTest
{
protected:
    void TearDown() override
    {
        // Assets belong to no game object, so they are destroyed here. Looking them up by instance
        // ID instead of keeping pointers lets an asset that is already gone be skipped.
        for (InstanceID instanceID : m_Assets)
        {
            if (Object* asset = FindObjectInMap(instanceID))
                DestroySingleObject(asset);
        }
        GameObjectTest::TearDown();
    }

    // Root -> A, B; A has a Linker to B's MeshFilter and to an asset; Root's Linker points
    // outside the hierarchy.
    void BuildPrefab()
    {
        m_Root = &Make("Root");
        m_A = &Make("A");
        m_B = &Make("B");
        m_Outside = &Make("Outside");
        SetParent(*m_A, m_Root);
        SetParent(*m_B, m_Root);
        m_Asset = CreateObjectOfType<Material>();
        m_Asset->SetName("Shiny");
        m_Assets.push_back(m_Asset->GetInstanceID());

        // Must come before the Linker on A is filled in, because its m_Target is looked up from
        // this component.
        AttachComponent<MeshFilter>(*m_B);
        Linker& inner = AttachComponent<Linker>(*m_A);
        inner.m_Target = PPtr<Object>(m_B->QueryComponentExactClassID(MeshFilter::kClassID));
        inner.m_Asset = PPtr<Object>(m_Asset);
        inner.m_Value = 7;
        Linker& outer = AttachComponent<Linker>(*m_Root);
        // Outside is not a child of Root, so a clone of Root does not include it and this
        // reference has to stay as it is.
        outer.m_Target = PPtr<Object>(m_Outside);
    }

    // Accepts a cloned game object or one of its components; anything that is not a game object is
    // cast to Component unchecked, so an asset must not be passed. It tracks the top object and
    // its direct children, which is as deep as the hierarchies here go.
    GameObject& Tracked(Object* clone)
    {
        GameObject* gameObject = DynamicCastGameObject(clone);
        if (gameObject == nullptr)
            gameObject = static_cast<Component*>(clone)->GetGameObject();
        Track(gameObject);
        Transform* transform = static_cast<Transform*>(gameObject->GetTransformComponent());
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            Track(transform->GetChild(i).GetGameObject());
        return *gameObject;
    }

    // The index must be below the number of children.
    static GameObject& Child(GameObject& parent, int index)
    {
        return *static_cast<Transform*>(parent.GetTransformComponent())->GetChild(index).GetGameObject();
    }

    // Keeps the component order, so comparing two results checks the order of the components as
    // well as their classes.
    static std::vector<ClassID> ClassesOf(GameObject& gameObject)
    {
        std::vector<ClassID> classes;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            classes.push_back(gameObject.GetComponentAtIndex(i)->GetClassID());
        return classes;
    }

    GameObject *m_Root = nullptr, *m_A = nullptr, *m_B = nullptr, *m_Outside = nullptr;
    Material* m_Asset = nullptr;
    // Holds the IDs of the source material and of cloned assets; TearDown destroys what is still
    // alive.
    std::vector<InstanceID> m_Assets;
};
}

TEST_F(Cloning, HierarchyIsCopiedAndOnlyTheTopIsRenamed)
{
    BuildPrefab();
    GameObject& clone = Tracked(CloneObject(*m_Root));
    EXPECT_NE(&clone, m_Root);
    EXPECT_STREQ(clone.GetName(), "Root(Clone)");
    EXPECT_STREQ(m_Root->GetName(), "Root");
    Transform* cloneTransform = static_cast<Transform*>(clone.GetTransformComponent());
    // The copy comes out at the top level, and only that top object gets "(Clone)" added to its
    // name; A and B below keep theirs.
    EXPECT_EQ(cloneTransform->GetParent(), nullptr);
    ASSERT_EQ(cloneTransform->GetChildrenCount(), 2);
    GameObject& a = Child(clone, 0);
    GameObject& b = Child(clone, 1);
    EXPECT_STREQ(a.GetName(), "A");
    EXPECT_STREQ(b.GetName(), "B");
    EXPECT_NE(&a, m_A);
    EXPECT_EQ(static_cast<Transform*>(a.GetTransformComponent())->GetParent(), cloneTransform);
    EXPECT_EQ(ClassesOf(a), ClassesOf(*m_A));
    EXPECT_EQ(ClassesOf(b), ClassesOf(*m_B));
    EXPECT_EQ(ClassesOf(clone), ClassesOf(*m_Root));
    // Each copied component must belong to the copied game object; equal class lists would not
    // reveal one that still points back at the source.
    for (int i = 0; i < a.GetComponentCount(); ++i)
        EXPECT_EQ(a.GetComponentAtIndex(i)->GetGameObject(), &a);
}

TEST_F(Cloning, InternalReferencesFollowTheCopyAndExternalOnesStay)
{
    BuildPrefab();
    GameObject& clone = Tracked(CloneObject(*m_Root));
    Linker* inner = static_cast<Linker*>(Child(clone, 0).QueryComponentExactClassID(Linker::kClassID));
    ASSERT_NE(inner, nullptr);
    // B's MeshFilter is part of the copied set, so the reference moves from the source's filter to
    // the one on the clone's B. The material and Outside are not part of it and remain shared with
    // the source.
    EXPECT_EQ(inner->m_Target.Get(), Child(clone, 1).QueryComponentExactClassID(MeshFilter::kClassID));
    EXPECT_EQ(inner->m_Asset.Get(), m_Asset);
    EXPECT_EQ(inner->m_Value, 7);
    Linker* outer = static_cast<Linker*>(clone.QueryComponentExactClassID(Linker::kClassID));
    EXPECT_EQ(outer->m_Target.Get(), m_Outside);
}

TEST_F(Cloning, CloningAComponentCopiesItsWholeGameObject)
{
    BuildPrefab();
    Component* source = m_A->QueryComponentExactClassID(Linker::kClassID);
    Object* clone = CloneObject(*source);
    GameObject& cloneGameObject = Tracked(clone);
    // The returned object is the counterpart of the component passed in, not the game object,
    // although the whole of A was copied and renamed.
    EXPECT_EQ(clone->GetClassID(), Linker::kClassID);
    EXPECT_NE(clone, source);
    EXPECT_STREQ(cloneGameObject.GetName(), "A(Clone)");
    EXPECT_EQ(ClassesOf(cloneGameObject), ClassesOf(*m_A));
    // The reference into B left the copied set (B is not under A): it stays on the source.
    EXPECT_EQ(static_cast<Linker*>(clone)->m_Target.Get(), m_B->QueryComponentExactClassID(MeshFilter::kClassID));
}

TEST_F(Cloning, CloningAnAssetMakesOneObject)
{
    BuildPrefab();
    Object* clone = CloneObject(*m_Asset);
    ASSERT_NE(clone, nullptr);
    // A material has no game object that Tracked could follow, so the copy is handed to TearDown
    // by its ID.
    m_Assets.push_back(clone->GetInstanceID());
    EXPECT_NE(clone, m_Asset);
    EXPECT_EQ(clone->GetClassID(), Material::kClassID);
    EXPECT_STREQ(clone->GetName(), "Shiny(Clone)");
}

TEST_F(Cloning, BehavioursJoinTheirManagersAtTheAwake)
{
    GameObject& source = Make("Walker");
    AttachComponent<JoiningBehaviour>(source);
    TempRemapTable table;
    // Does the copying alone and fills the table that AwakeAndActivateClonedObjects needs
    // afterwards. In between, the behaviour exists but has joined no manager, so no update can
    // reach a half-finished copy.
    Object* clone = CloneObjectImpl(source, table);
    GameObject& cloneGameObject = Tracked(clone);
    auto* behaviour = static_cast<JoiningBehaviour*>(cloneGameObject.QueryComponentExactClassID(JoiningBehaviour::kClassID));
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->joined, 0);
    EXPECT_FALSE(behaviour->IsAddedToManager());
    AwakeAndActivateClonedObjects(table);
    EXPECT_EQ(behaviour->joined, 1);
    EXPECT_TRUE(behaviour->IsAddedToManager());
    EXPECT_TRUE(cloneGameObject.IsActive());
}

TEST_F(Cloning, InstantiatePlacesTheCloneInTheWorld)
{
    BuildPrefab();
    const Vector3f position(1.0f, 2.0f, 3.0f);
    const Quaternionf rotation(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    // The source A sits under Root while its clone has no parent, so the position given is the
    // world position and not an offset from Root.
    GameObject& clone = Tracked(InstantiateObject(*m_A, position, rotation));
    EXPECT_STREQ(clone.GetName(), "A(Clone)");
    Transform* transform = static_cast<Transform*>(clone.GetTransformComponent());
    EXPECT_EQ(transform->GetParent(), nullptr);
    const Vector3f placed = transform->GetPosition();
    EXPECT_NEAR(placed.x, 1.0f, 1e-5f);
    EXPECT_NEAR(placed.y, 2.0f, 1e-5f);
    EXPECT_NEAR(placed.z, 3.0f, 1e-5f);
}

TEST_F(Cloning, ChildTransformWithoutAGameObjectIsLeftOutOfTheCopy)
{
    // Engine code may parent a transform that belongs to no game object; the copy keeps the
    // rest of the hierarchy, in order, and says what it left out.
    GameObject& root = Make("Root");
    Transform& rootTransform = *static_cast<Transform*>(root.GetTransformComponent());
    SetParent(Make("A"), &root);
    Transform* loose = CreateObjectOfType<Transform>();
    loose->Reset();
    // Puts the loose transform between A and B at index 1, so the copy has to close the gap: B is
    // child 2 in the source and child 1 in the clone.
    ASSERT_TRUE(loose->SetParent(&rootTransform, kLocalPositionStays));
    SetParent(Make("B"), &root);

    GameObject& clone = Tracked(CloneObject(root));
    ASSERT_EQ(static_cast<Transform*>(clone.GetTransformComponent())->GetChildrenCount(), 2);
    EXPECT_STREQ(Child(clone, 0).GetName(), "A");
    EXPECT_STREQ(Child(clone, 1).GetName(), "B");
    EXPECT_TRUE(Logged("Instantiate: a child of 'Root' has no game object; the copy leaves it out"));
    // Leaving the child out concerns the copy alone; the source still has A, the loose transform
    // and B.
    EXPECT_EQ(rootTransform.GetChildrenCount(), 3);

    // Without a game object the transform cannot be tracked by the fixture, so the test destroys
    // it. It is detached first, so that Root is not left with a child that no longer exists.
    loose->RemoveFromParent(false);
    DestroySingleObject(loose);
}
