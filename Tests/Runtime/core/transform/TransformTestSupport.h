// Helpers for the transform and behaviour tests: game objects with a transform, a hierarchy
// torn down children first, a behaviour whose calls are scripted by the test, and a component
// that records the hierarchy messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"

namespace TransformTestSupport
{
// A game object named name with a Transform (reset to the identity); active when asked.
GameObject& MakeGameObject(const char* name, bool active = true);
Transform& MakeTransform(const char* name, Transform* parent = nullptr);
// Destroys the game object, its components and, children first, its whole subtree.
void DestroyHierarchy(GameObject& gameObject);
void DestroyHierarchy(Transform& transform);

// "message:gameobject" lines (with ":mask" for "OnTransformChanged"), in the order the recording
// components received them.
std::vector<std::string>& Messages();

// Takes the four hierarchy messages and records them.
class HierarchyListener : public ::Component
{
    DECLARE_OBJECT_CLASS(HierarchyListener, ::Component, 208, false)
public:
    using ::Component::Component;
};

// Registers with the update manager (or the fixed one) under its execution order; each call
// is recorded as its name and may run an action the test gives it.
class TestBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(TestBehaviour, Behaviour, 207, false)
public:
    TestBehaviour(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), node(this) {}

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Deactivate(DeactivateOperation operation) override;

    BaseBehaviourManager* Manager() const;

    std::string name;
    int executionOrder = 0;
    bool fixed = false; // registers with the fixed-step manager instead
    int adds = 0;
    int removes = 0;
    std::function<void(TestBehaviour&)> onUpdate;
    std::function<void(TestBehaviour&)> onDeactivate;
    BehaviourListNode node;
};

// Runs each test with the real hierarchy behind the game objects (other test programs' fixtures
// may stand in their own) and destroys what the test registered with Keep.
class HierarchyTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    Transform& Keep(Transform& root);

    std::vector<Transform*> m_Roots;

private:
    TransformHierarchyFunctions m_SavedFunctions;
};

// Update calls, in order, by behaviour name.
std::vector<std::string>& Calls();

// A behaviour on its own active game object.
TestBehaviour& MakeBehaviour(const char* name, int executionOrder, bool fixed = false);
}
