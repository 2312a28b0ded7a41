// A fixture for physics scenes built in code: the level's frame with a fresh physics manager and
// fixed steps of 0.02 s, one fixed step per frame, with helpers that make static boxes and
// kinematic bodies in the x-y plane. Everything the test made is destroyed at its end.
#pragma once

#include <gtest/gtest.h>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace body_scenes
{
constexpr double kStep = 0.02;

class BodySceneTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        m_PreviousPhysics = GetManagerFromContext(kPhysicsManagerSlot);
        m_Physics = CreateObjectOfType<PhysicsManager>(kMemManager);
        SetManagerInContext(kPhysicsManagerSlot, m_Physics);
        m_Physics->AwakeFromLoad(kAwakeDefault);
        m_PreviousGravity = RevazErevav::Physics::get_gravity();
        RevazErevav::Physics::set_gravity(RevazErevav::Vector3(0.0f, -9.81f, 0.0f));
        LevelFramesTest::SetUp();
        m_Time->SetFixedTimestep(static_cast<float>(kStep));
    }
    void TearDown() override
    {
        LevelFramesTest::TearDown();
        RevazErevav::Physics::set_gravity(m_PreviousGravity);
        SetManagerInContext(kPhysicsManagerSlot, m_PreviousPhysics);
        DestroySingleObject(m_Physics);
    }

    // Frames of exactly one fixed step each.
    void Step(int count = 1) { RunFrames(count, kStep); }

    // A static box collider of the size (depth 1) centred at (x, y), on the layer.
    static RevazErevav::BoxCollider* StaticBox(const char* name, float x, float y, float width, float height,
                                               int32_t layer = 10)
    {
        RevazErevav::GameObject* object = Object(name);
        object->set_layer(layer);
        object->get_transform()->set_position(RevazErevav::Vector3(x, y, 0.0f));
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(RevazErevav::Vector3(width, height, 1.0f));
        return box;
    }

    // A box turned about z by `degrees` (a ramp or a wall).
    static RevazErevav::BoxCollider* TurnedBox(const char* name, float x, float y, float width, float height,
                                               float degrees, int32_t layer = 10)
    {
        RevazErevav::BoxCollider* box = StaticBox(name, x, y, width, height, layer);
        box->get_transform()->set_rotation(RevazErevav::Quaternion::Euler(0.0f, 0.0f, degrees));
        return box;
    }

    // A game object at (x, y) with a kinematic rigid body without gravity and a box collider of
    // the size.
    static RevazErevav::GameObject* KinematicBody(const char* name, float x, float y, float width, float height,
                                                  int32_t layer = 20)
    {
        RevazErevav::GameObject* object = Object(name);
        object->set_layer(layer);
        object->get_transform()->set_position(RevazErevav::Vector3(x, y, 0.0f));
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(RevazErevav::Vector3(width, height, 1.0f));
        auto* body = object->AddComponent<RevazErevav::Rigidbody>();
        body->set_useGravity(false);
        body->set_isKinematic(true);
        return object;
    }

private:
    ::Object* m_PreviousPhysics = nullptr;
    PhysicsManager* m_Physics = nullptr;
    RevazErevav::Vector3 m_PreviousGravity{};
};
}
