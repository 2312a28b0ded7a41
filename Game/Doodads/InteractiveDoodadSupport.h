// Helpers the sources of ButtonIconDoodad, InteractiveDoodad and the doodads that hand their use to a
// state machine share.
#pragma once

#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/InteractiveDoodad.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Ids.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
// A copy of the icon prefab at local position zero under the parent (the doodad when none).
inline RevazErevav::Animator* MakeButtonIcon(RevazErevav::Animator* prefab, RevazErevav::Transform* parent,
                                      RevazErevav::Transform* own)
{
    auto* icon = ScriptCastTo<RevazErevav::Animator>(RevazErevav::Object::Instantiate(prefab));
    if (icon == nullptr)
        return nullptr;
    RevazErevav::Transform* transform = icon->get_transform();
    transform->set_parent(parent != nullptr ? parent : own);
    transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    return icon;
}

inline bool HeroInsideCollider(RevazErevav::GameObject* object, Tobbin* hero)
{
    RevazErevav::Collider* collider = object->GetComponent<RevazErevav::Collider>();
    return collider != nullptr && collider->get_bounds().Contains(hero->get_transform()->get_position());
}

// Hands a use to the placement's machine; a doodad placed without one logs it instead of
// stopping the use with a null reference.
inline void SendInteract(StateWorks::StateKit::StateKitFSM* fsm, Doodad& doodad, const char* kind)
{
    if (!Framework::IsAlive(fsm))
    {
        Framework::LogError(Framework::RealTimeInBraces() + kind + " " +
                            Framework::Utf8(doodad.get_gameObject()->get_name()) +
                            " has no state machine to send interact to.");
        return;
    }
    fsm->SendEvent(Framework::Text("interact"));
}

inline void SetInteractable(RevazErevav::Animator* icon, bool value)
{
    if (icon != nullptr)
        icon->SetBool(Framework::Text(InteractiveDoodad::kInteractableParameter), value);
}
}
