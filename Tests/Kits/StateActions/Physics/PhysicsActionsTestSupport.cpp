/*
 * Gives a test its own physics manager in the manager context and undoes that afterwards. SetUp
 * saves the gravity and the previous manager, installs and wakes a new one, registers the tags and
 * runs one frame, so tests start from a steady clock. TearDown puts these back from the saved
 * members. The helpers build objects with colliders through the script side and read their bodies
 * and positions.
 */
#include "Tests/Kits/StateActions/Physics/PhysicsActionsTestSupport.h"

#include "Kits/StateKit/FsmLog.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
// After the kit's headers: the engine's assertion macro would rename the kit log's Assert.
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitScene.h"

namespace SE = RevazErevav;

namespace StateActionsTests
{
void PhysicsActionsTest::SetUp()
{
    StateActionsTest::SetUp();
    ASSERT_NE(GetActiveScene(), nullptr);
    // Saved before the new manager wakes, so that TearDown gives back the value the scene had
    // before the test.
    const Vector3f gravity = GetActiveScene()->GetGravity();
    m_SceneGravity = SE::Vector3(gravity.x, gravity.y, gravity.z);
    m_PreviousManager = GetManagerFromContext(kPhysicsManagerSlot);
    m_Manager = CreateObjectOfType<PhysicsManager>(kMemManager);
    SetManagerInContext(kPhysicsManagerSlot, m_Manager);
    m_Manager->AwakeFromLoad(kAwakeDefault);
    RegisterDefaultTag(kFirstUserTag, "Ground");
    RegisterDefaultTag(kFirstUserTag + 1, "ground");
    TalliedEvents().clear();
    // The first frame after the clock's reset catches up with fixed steps of its own; from the
    // next on, each frame runs one.
    RunFrame();
}

void PhysicsActionsTest::TearDown()
{
    // The base tears down first, while this fixture's manager is still in the context. That
    // manager is destroyed only once the previous one is back in the slot, so the slot does not
    // point to a destroyed object.
    StateActionsTest::TearDown();
    TalliedEvents().clear();
    TagManager::ResetDefaults();
    SetManagerInContext(kPhysicsManagerSlot, m_PreviousManager);
    DestroySingleObject(m_Manager);
    GetActiveScene()->SetGravity(Vector3f(m_SceneGravity.x, m_SceneGravity.y, m_SceneGravity.z));
}

SE::GameObject* PhysicsActionsTest::Body(const char* name, SE::Vector3 position, float mass)
{
    SE::GameObject* gameObject = NewGameObject(name);
    gameObject->get_transform()->set_position(position);
    gameObject->AddComponent<SE::BoxCollider>();
    gameObject->AddComponent<SE::Rigidbody>()->set_mass(mass);
    return gameObject;
}

SE::GameObject* PhysicsActionsTest::StaticBox(const char* name, SE::Vector3 center, SE::Vector3 size)
{
    SE::GameObject* gameObject = NewGameObject(name);
    gameObject->get_transform()->set_position(center);
    gameObject->AddComponent<SE::BoxCollider>()->set_size(size);
    return gameObject;
}

SE::Rigidbody* PhysicsActionsTest::BodyOf(SE::GameObject* gameObject)
{
    return ScriptViewAs<SE::Rigidbody>(gameObject->get_rigidbody());
}

SE::Vector3 PhysicsActionsTest::PositionOf(SE::GameObject* gameObject)
{
    return gameObject->get_transform()->get_position();
}

void PhysicsActionsTest::KeepMaterialOf(SE::GameObject* gameObject)
{
    Keep(ScriptViewAs<SE::Collider>(gameObject->get_collider())->get_material());
}
}
