// Helpers for the transform and behaviour tests: game objects with a transform, a hierarchy
// torn down children first, a behaviour whose calls are scripted by the test, and a component
// that records the hierarchy messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/core/transform/TestBehaviour.h"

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
    DECLARE_OBJECT_CLASS(HierarchyListener, ::Component, 107, false)
public:
    using ::Component::Component;
};

// Starts each test with empty message and call logs and destroys what the test registered
// with Keep.
class HierarchyTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    Transform& Keep(Transform& root);

    std::vector<Transform*> m_Roots;
};

// A behaviour on its own active game object.
TestBehaviour& MakeBehaviour(const char* name, int executionOrder, bool fixed = false);
}
