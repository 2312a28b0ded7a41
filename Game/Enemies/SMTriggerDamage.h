// Holds a collider-trigger handler on the bone animation while it is on and has a tag; the
// handler does nothing with what it receives.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

namespace ZiruvoZedez
{
class BoneAnimation;
class ColliderTriggerEvent;
}

namespace Corvane::Speck
{
class SMTriggerDamage : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SMTriggerDamage, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SMTriggerDamage")
public:
    void Awake();
    void OnEnable();
    void OnDisable();
    void Init(ScriptString* colliderTag);
    void HandleColliderTrigger(ZiruvoZedez::ColliderTriggerEvent* triggerEvent);
    bool get_bound() const { return m_bound; }

private:
    void Bind();

    ZiruvoZedez::BoneAnimation* m_bAnim = nullptr;
    ScriptString* m_colliderTag = nullptr;
    bool m_bound = false;
    ScriptObject* m_handler = nullptr;
};
}
