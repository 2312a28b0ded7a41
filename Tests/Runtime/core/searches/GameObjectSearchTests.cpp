/*
 * Checks searches for components down and up a hierarchy, object descriptions, and the broadcast
 * to active game objects. BuildTree makes one small tree that the search tests share; its
 * component pointers serve as the expected results, so both content and order are compared. The
 * broadcast test uses a listener class that logs who received the message and can deactivate or
 * destroy another game object in the middle of the broadcast. That depends on the delivery order,
 * newest first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

using namespace GameObjectTestClasses;

namespace
{
class GameObjectSearches : public GameObjectTest
{
protected:
    // root (Box renderer) -> a (MeshFilter, MeshRenderer), b (SpriteRenderer) ; a -> c (MeshRenderer)
    void BuildTree(bool rootActive)
    {
        m_Root = &Make("root", rootActive);
        m_A = &Make("a");
        m_B = &Make("b");
        m_C = &Make("c");
        SetParent(*m_A, m_Root);
        SetParent(*m_B, m_Root);
        SetParent(*m_C, m_A);
        // The objects were made before they had parents, so their activation is worked out again
        // under the new parent. a comes before its child c, so c is refreshed against an
        // up-to-date parent.
        for (GameObject* child : {m_A, m_B, m_C})
            child->RefreshActivation();
        m_RootRenderer = &AttachComponent<MeshRenderer>(*m_Root);
        AttachComponent<MeshFilter>(*m_A);
        m_ARenderer = &AttachComponent<MeshRenderer>(*m_A);
        m_BSprite = &AttachComponent<SpriteRenderer>(*m_B);
        m_CRenderer = &AttachComponent<MeshRenderer>(*m_C);
    }

    GameObject *m_Root = nullptr, *m_A = nullptr, *m_B = nullptr, *m_C = nullptr;
    Component *m_RootRenderer = nullptr, *m_ARenderer = nullptr, *m_BSprite = nullptr, *m_CRenderer = nullptr;
};

using Components = std::vector<Component*>;
}

TEST_F(GameObjectSearches, ComponentsInChildrenDepthFirst)
{
    BuildTree(true);
    Components found;
    GetComponentsInChildren(*m_Root, false, Renderer::kClassID, found);
    // Depth first: c, below a, comes before b, which is a's sibling.
    EXPECT_EQ(found, (Components{m_RootRenderer, m_ARenderer, m_CRenderer, m_BSprite}));

    found.clear();
    // The exact-class search leaves out b's SpriteRenderer, which the search for Renderer accepted
    // as a derived class.
    GetComponentsOfExactClassInChildren(*m_Root, MeshRenderer::kClassID, found);
    EXPECT_EQ(found, (Components{m_RootRenderer, m_ARenderer, m_CRenderer}));

    // Deactivating a also hides c beneath it, so the search over active objects keeps only root
    // and b.
    m_A->SetActive(false);
    found.clear();
    GetComponentsInChildren(*m_Root, false, Renderer::kClassID, found);
    EXPECT_EQ(found, (Components{m_RootRenderer, m_BSprite}));
    found.clear();
    GetComponentsInChildren(*m_Root, true, Renderer::kClassID, found);
    EXPECT_EQ(found.size(), 4u);
    found.clear();
    // This search takes no flag for inactive objects and still returns all three MeshRenderers
    // while a is inactive.
    GetComponentsOfExactClassInChildren(*m_Root, MeshRenderer::kClassID, found);
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(GameObjectSearches, InactiveRootStillVisitsItsChildren)
{
    BuildTree(false);
    Components found;
    GetComponentsInChildren(*m_Root, false, Renderer::kClassID, found);
    // The children were not made inactive themselves, but under an inactive root they do not count
    // as active, so nothing is found. The vector is still empty for the next search.
    EXPECT_TRUE(found.empty());
    GetComponentsInChildren(*m_Root, true, Renderer::kClassID, found);
    EXPECT_EQ(found, (Components{m_RootRenderer, m_ARenderer, m_CRenderer, m_BSprite}));
}

TEST_F(GameObjectSearches, ComponentInParentsStartsWithTheGameObject)
{
    BuildTree(true);
    // c has a MeshRenderer of its own, so the search ends where it starts. For MeshFilter it
    // climbs one step to a, and from b it has to reach root.
    EXPECT_EQ(FindComponentInParents(*m_C, MeshRenderer::kClassID), m_CRenderer);
    EXPECT_EQ(FindComponentInParents(*m_C, MeshFilter::kClassID), m_A->QueryComponentExactClassID(33));
    EXPECT_EQ(FindComponentInParents(*m_B, MeshRenderer::kClassID), m_RootRenderer);
    // Exact class only: a SpriteRenderer is no answer to Renderer.
    EXPECT_EQ(FindComponentInParents(*m_B, Renderer::kClassID), nullptr);
    // Unlike the parent search, this one accepts derived classes, so the SpriteRenderer answers to
    // Renderer. With a null script class and no script on b, the second call finds nothing.
    EXPECT_EQ(FindComponentOfClassOrScript(*m_B, Renderer::kClassID, nullptr), m_BSprite);
    EXPECT_EQ(FindComponentOfClassOrScript(*m_B, ScriptBehaviour::kClassID, nullptr), nullptr);
}

TEST_F(GameObjectSearches, Descriptions)
{
    GameObject& box = Make("Box");
    Component& filter = AttachComponent<MeshFilter>(box);
    // A component is described by its game object's name, followed by its own class.
    EXPECT_EQ(GetObjectDescription(&filter), "Box (RevazErevav.MeshFilter)");
    EXPECT_EQ(GetObjectDescription(&box), "Box (RevazErevav.GameObject)");
    EXPECT_EQ(GetObjectDescription(nullptr), "null");
}

namespace
{
std::vector<std::string> gBroadcastReceivers;
// What the first receiver does to another game object: deactivate it, or destroy it.
GameObject* gToDeactivateOnReceipt = nullptr;
// Like the pointer above, set by the test and cleared by the handler after one use, so that later
// receivers do not act on it again.
GameObject* gToDestroyOnReceipt = nullptr;

// A component with no behaviour of its own; it exists to have a class id on which the message
// handler can be registered.
class BroadcastListener : public ::Component
{
    DECLARE_OBJECT_CLASS(BroadcastListener, ::Component, 197, false)
public:
    using ::Component::Component;
};

// The variable is there for its initializer, which adds the registration during static
// initialization, before any test runs.
const bool gSearchTestClassesRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(
        BroadcastListener::kClassID, &BroadcastListener::RegisterClass,
        [] {
            RegisterMessageHandler(
                BroadcastListener::kClassID, kOnApplicationPause,
                [](Object* receiver, int, MessageData&) {
                    GameObject* gameObject = static_cast<Component*>(receiver)->GetGameObject();
                    gBroadcastReceivers.push_back(gameObject->GetName());
                    // The receiver skips itself, so a handler does not deactivate the object it is
                    // running on. The destroy step below has the same guard.
                    if (gToDeactivateOnReceipt != nullptr && gToDeactivateOnReceipt != gameObject)
                    {
                        gToDeactivateOnReceipt->SetActive(false);
                        gToDeactivateOnReceipt = nullptr;
                    }
                    if (gToDestroyOnReceipt != nullptr && gToDestroyOnReceipt != gameObject)
                    {
                        DestroyObjectImmediate(gToDestroyOnReceipt, false);
                        gToDestroyOnReceipt = nullptr;
                    }
                },
                0);
        },
        nullptr, nullptr);
});
}

TEST_F(GameObjectSearches, BroadcastReachesActiveGameObjectsNewestFirst)
{
    GameObject& older = Make("older");
    // Taken now because older is destroyed further down; after that the reference must not be
    // used, but the id can still be looked up.
    const InstanceID olderID = older.GetInstanceID();
    GameObject& newer = Make("newer");
    GameObject& inactive = Make("inactive", false);
    for (GameObject* gameObject : {&older, &newer, &inactive})
        AttachComponent<BroadcastListener>(*gameObject);

    gBroadcastReceivers.clear();
    MessageData data;
    SendMessageToActiveGameObjects(kOnApplicationPause, data);
    EXPECT_EQ(gBroadcastReceivers, (std::vector<std::string>{"newer", "older"}));

    // A handler that deactivates or destroys another game object keeps it from receiving.
    gToDeactivateOnReceipt = &older;
    gBroadcastReceivers.clear();
    SendMessageToActiveGameObjects(kOnApplicationPause, data);
    EXPECT_EQ(gBroadcastReceivers, (std::vector<std::string>{"newer"}));

    // Made active again so that it is due to receive; otherwise the destroy case would pass for
    // the wrong reason.
    older.SetActive(true);
    gToDestroyOnReceipt = &older;
    gBroadcastReceivers.clear();
    SendMessageToActiveGameObjects(kOnApplicationPause, data);
    EXPECT_EQ(gBroadcastReceivers, (std::vector<std::string>{"newer"}));
    // The id no longer leads to an object, so older was really destroyed and not merely skipped.
    EXPECT_EQ(FindObjectInMap(olderID), nullptr);
}
