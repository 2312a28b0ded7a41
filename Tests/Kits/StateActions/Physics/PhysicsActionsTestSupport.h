// The physics actions' tests: a physics manager of its own over the real physics world (fixed
// steps of 0.02 s, one a frame), the tags "Ground" and "ground", bodies and static boxes made through the
// script side, and the world's gravity and the tags put back at the end.
#pragma once

#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

class Object;

namespace StateActionsTests
{
class PhysicsActionsTest : public StateActionsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A unit box with a body of the mass at the position.
    RevazErevav::GameObject* Body(const char* name, RevazErevav::Vector3 position, float mass = 1.0f);
    // A box collider of the size centred at the position, without a body.
    RevazErevav::GameObject* StaticBox(const char* name, RevazErevav::Vector3 center, RevazErevav::Vector3 size);
    static RevazErevav::Rigidbody* BodyOf(RevazErevav::GameObject* gameObject);
    static RevazErevav::Vector3 PositionOf(RevazErevav::GameObject* gameObject);
    // Reading a collider's material gives it a copy of its own, which outlives the collider: the
    // tests that read one destroy the copy at tear-down.
    void KeepMaterialOf(RevazErevav::GameObject* gameObject);

private:
    ::Object* m_PreviousManager = nullptr;
    ::Object* m_Manager = nullptr;
    RevazErevav::Vector3 m_SceneGravity;
};
}
