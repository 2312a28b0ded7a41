/*
 * Registers a handler for collider triggers on the bone animation of its own object and takes it
 * off when disabled. Awake finds the animation; OnEnable and Init both try to bind, so the tag may
 * come before or after enabling.
 */
#include "Game/Enemies/SMTriggerDamage.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/ScriptMembers.h"

namespace Corvane::Speck
{
void SMTriggerDamage::Awake()
{
    m_bAnim = get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
}

void SMTriggerDamage::Init(ScriptString* colliderTag)
{
    m_colliderTag = colliderTag;
    // While disabled only the tag is kept, and OnEnable binds later.
    if (get_enabled())
        Bind();
}

void SMTriggerDamage::OnEnable()
{
    Bind();
}

void SMTriggerDamage::Bind()
{
    // m_bound stops a second registration when Init follows an OnEnable that has already bound.
    if (m_bound || m_colliderTag == nullptr || m_colliderTag->GetLength() == 0 || !Framework::IsAlive(m_bAnim))
        return;
    static const ScriptMethod* method =
        ScriptMembers::FindPublicMethod(ScriptClassOf<SMTriggerDamage>(), "HandleColliderTrigger");
    auto* handler = ScriptDelegateCreate<ZiruvoZedez::ColliderTriggerDelegate>(this, method);
    m_bAnim->RegisterColliderTriggerDelegate(handler);
    m_handler = handler;
    m_bound = true;
}

void SMTriggerDamage::OnDisable()
{
    // The delegate object that was registered is the one handed back, which is why Bind keeps it.
    if (m_handler != nullptr && Framework::IsAlive(m_bAnim))
        m_bAnim->UnregisterColliderTriggerDelegate(static_cast<ZiruvoZedez::ColliderTriggerDelegate*>(m_handler));
    m_handler = nullptr;
    m_bound = false;
}

void SMTriggerDamage::HandleColliderTrigger(ZiruvoZedez::ColliderTriggerEvent*) {}
}

SCRIPT_MEMBERS(Corvane::Speck::SMTriggerDamage)
{
    SCRIPT_FIELD(m_bAnim).Private();
    SCRIPT_FIELD(m_colliderTag).Private();
    SCRIPT_FIELD(m_bound).Private();
    SCRIPT_FIELD(m_handler).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(HandleColliderTrigger);
}
