/*
 * Binds the shared movement life cycle to an enemy that sits higher up in the hierarchy. The enemy
 * is found by walking up the parents and is then cached, while the art is reached from the
 * machine's parent downwards. Npc::ResetNpc drives Init, and Npc::TakeDamage drives HitTaken for
 * hits that the enemy survives.
 */
#include "Game/Characters/NPCRigidbodyMovementController.h"

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcMovementControllerSupport.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Physics/TobbinLayers.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

Npc* FindNpcCharacter(SE::Transform* startHereThenGoUp)
{
    // The starting object is tested before its parents, so the nearest Npc wins; above the root
    // the parent is null and the walk ends.
    for (SE::Transform* at = startHereThenGoUp; Framework::IsAlive(at); at = at->get_parent())
        if (Npc* npc = at->get_gameObject()->GetComponent<Npc>())
            return npc;
    if (SE::Debug::get_isDebugBuild())
        Framework::LogWarning(Framework::EngineTimePrefix() + "Could not find a parent character.");
    return nullptr;
}

Npc* NPCRigidbodyMovementController::get_character()
{
    // A destroyed enemy counts as not found, so the search runs again. A failed search leaves null
    // in the cache, and the next call walks the parents once more.
    if (!Framework::IsAlive(m_character))
        m_character = FindNpcCharacter(get_transform());
    return m_character;
}

void NPCRigidbodyMovementController::Init()
{
    MovementController::Init();
    get_transform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    SE::GameObject* object = get_gameObject();
    // On the right layer there is nothing left to do; otherwise the warning is built before the
    // change, so that it still names the old layer.
    if (object->get_layer() == TobbinLayers::_enemyCharacterControllers)
        return;
    Framework::LogWarning(Framework::RealTimeInBraces() + Framework::Utf8(object->get_name()) +
                          " has it's MovementController on layer " +
                          Framework::Utf8(SE::LayerMask::LayerToName(object->get_layer())) +
                          " when it should be on layer " +
                          Framework::Utf8(SE::LayerMask::LayerToName(TobbinLayers::_enemyCharacterControllers)) +
                          ". Changing layers.");
    object->set_layer(TobbinLayers::_enemyCharacterControllers);
}

// The direction is not used here: the reaction is the same from whichever side the hit came.
void NPCRigidbodyMovementController::HitTaken(SE::Vector2)
{
    if (!NpcHasMachine(m_movementFsm, get_character()))
        return;
    // The state is looked up first because the choice of reaction depends on whether this machine
    // has one of that name.
    if (m_movementFsm->get_Fsm()->GetState(Framework::Text("getHit")) != nullptr)
        m_movementFsm->SendEvent(Framework::Text("getHit"));
    else
        FlashBonesWithColor(SE::Color::get_red(), 0.1f, 2);
}

void NPCRigidbodyMovementController::FlashBonesWithColor(SE::Color color, float duration, int32_t iterations)
{
    // Starts from the machine's object when there is one, otherwise from this one. The art is
    // searched for below that object's parent, which also covers its siblings.
    SE::GameObject* owner = Framework::IsAlive(m_movementFsm) ? m_movementFsm->get_gameObject() : get_gameObject();
    SE::Transform* parent = owner->get_transform()->get_parent();
    auto* animations = parent != nullptr ? parent->GetComponentInChildren<CharacterAnimationController>() : nullptr;
    ZiruvoZedez::BoneAnimation* bones = animations != nullptr ? animations->get_boneAnim() : nullptr;
    // No parent, no animation controller or no bone animation simply means no flash.
    if (bones == nullptr)
        return;
    ScriptArrayOf<SE::Transform*>* transforms = bones->mBoneTransforms;
    // A null array gives no rounds, and empty or destroyed entries are skipped, since each bone is
    // addressed by its name.
    for (int32_t i = 0; transforms != nullptr && i < transforms->GetLength(); ++i)
        if (SE::Transform* bone = (*transforms)[i]; Framework::IsAlive(bone))
            bones->FlashBoneColor(bone->get_name(), color, 0.8f, SE::Color::get_black(), 0.5f, duration, iterations,
                                  true);
}

void NPCRigidbodyMovementController::DrawGizmos(SE::Vector2 right, SE::Vector2 up)
{
    // Only the direction is kept: (3, 4) is stored as (0.6, 0.8).
    m_rightGizmos = right.get_normalized();
    m_upGizmos = up.get_normalized();
    m_showGizmos = true;
}
}

// The cached character and the gizmo state are left out of serialization; get_character finds the
// enemy again when it is needed.
SCRIPT_MEMBERS(Corvane::Speck::NPCRigidbodyMovementController)
{
    SCRIPT_FIELD(m_rigidbodyController);
    SCRIPT_FIELD(m_lastChangeTime).Private();
    SCRIPT_FIELD(m_character).Private().NotSerialized();
    SCRIPT_FIELD(m_showGizmos).Private().NotSerialized();
    SCRIPT_FIELD(m_rightGizmos).Private().NotSerialized();
    SCRIPT_FIELD(m_upGizmos).Private().NotSerialized();
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(HitTaken);
    SCRIPT_METHOD(FlashBonesWithColor);
    SCRIPT_METHOD(DrawGizmos);
    SCRIPT_METHOD(GetController);
}
