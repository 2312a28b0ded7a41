/*
 * Turns a platform between spikes up and spikes down and keeps its solid collider in step with the
 * hero's level, level 3 being the one that may pass raised spikes. Flip sets m_spikesUp, plays the
 * matching clip and starts CollisionOffAndOn, which takes the collider away during the turn and
 * decides at its end whether it returns. Flips come from OnInit, from a level 3 hero entering on
 * the correct side, and from a change to level 3 while the hero is on the platform. Damage takes a
 * separate path, from the animation's collider trigger to OnAnimTrigger.
 */
#include "Game/Doodads/FlipPlatform.h"

#include "Game/Characters/HitBox.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/controllers/BaseController.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/FlipPlatformParameter.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void CallFlipLevelChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<FlipPlatform*>(target)->HandleLevelChange(static_cast<TobbinLevelChangeEvent*>(record));
}

const ScriptMethod* AnimTriggerMethod()
{
    // Looked up by name once and then kept; the string has to follow any rename of the method.
    static const ScriptMethod* method = Framework::OwnMethodNamed(ScriptClassOf<FlipPlatform>(), "OnAnimTrigger");
    return method;
}
}

ScriptArrayOf<System::Type*>* FlipPlatform::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(), ScriptSystemTypeOf<FlipPlatformParameter>());
}

int32_t FlipPlatform::HeroLevel()
{
    Tobbin* hero = Tobbin::get_instance();
    TobbinStats* stats = hero != nullptr ? hero->get_stats() : nullptr;
    // Level 0 stands for a missing hero or missing stats, so the tests for level 3 simply fail.
    return stats != nullptr ? stats->get_level() : 0;
}

void FlipPlatform::SetSolid(bool on)
{
    if (m_childCollider != nullptr)
        m_childCollider->set_enabled(on);
}

void FlipPlatform::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    m_flipPlatformAnim = InstantiateAnim(m_flipPlatformAnimPrefab, m_animParent);
    auto* parameter = GetParameter<FlipPlatformParameter>();
    // Without its parameter the platform has its art but plays no clip and gets no damage
    // listener.
    if (parameter == nullptr)
        return;
    m_spikesUp = parameter->startSpikesUp;
    Flip(m_spikesUp, true);
    if (m_flipPlatformAnim != nullptr && m_triggerListener == nullptr)
    {
        auto* listener = ScriptDelegateCreate<ZiruvoZedez::ColliderTriggerDelegate>(this, AnimTriggerMethod());
        m_flipPlatformAnim->RegisterColliderTriggerDelegate(listener);
        // Kept so that OnDestroy can unregister this very delegate.
        m_triggerListener = listener;
    }
    // Lets a level 3 hero through at once instead of waiting for the routine's first delay to
    // pass.
    if (m_spikesUp && HeroLevel() == 3)
        SetSolid(false);
}

void FlipPlatform::Flip(bool spikesUp, bool)
{
    m_spikesUp = spikesUp;
    ScriptString* clip = spikesUp ? m_flipUpClipName : m_flipDownClipName;
    // Stays zero when there is no animation or the clip is not found in it, so no length from an
    // earlier flip is reused.
    m_clipSeconds = 0.0f;
    if (m_flipPlatformAnim != nullptr)
    {
        m_flipPlatformAnim->set_playAutomatically(false);
        m_flipPlatformAnim->Play(clip);
        if (auto* state = m_flipPlatformAnim->get_Item(clip))
            m_clipSeconds = state->get_length();
    }
    StartCoroutine(FrameworkRoutine::Make(&CollisionOffAndOn, this));
}

// On the engine clock: 0.15 s into the clip the solid part goes off, and at the clip's end back on
// unless the third form may pass the raised spikes.
bool FlipPlatform::CollisionOffAndOn(FrameworkRoutine& routine)
{
    auto* self = static_cast<FlipPlatform*>(routine.self);
    switch (routine.state)
    {
    case 0:
        return routine.Yield(1, ScriptNew<SE::WaitForSeconds>(kCollisionOffDelay));
    case 1:
        self->SetSolid(false);
        // The first delay is taken off, so both waits together last as long as the clip: 1 s gives
        // 0.15 and then 0.85.
        return routine.Yield(2, ScriptNew<SE::WaitForSeconds>(self->m_clipSeconds - kCollisionOffDelay));
    default:
        // Spikes and level are read now, not when the flip began, so a level change during the
        // clip is taken into account.
        self->SetSolid(!(self->m_spikesUp && HeroLevel() == 3));
        return false;
    }
}

void FlipPlatform::OnAnimTrigger(ZiruvoZedez::ColliderTriggerEvent* e)
{
    if (e == nullptr || e->triggerType != ZiruvoZedez::TRIGGER_TYPE::Enter)
        return;
    SE::Collider* other = e->otherCollider.Get();
    HitBox* box = other != nullptr ? other->GetComponent<HitBox>() : nullptr;
    // Only hit boxes on the hero's side are hurt; other colliders touching the art are ignored.
    if (box != nullptr && box->get_isGoodGuy())
        box->TakeDamage(DamageData(this, DamageData::Method::Normal, 1.0f));
}

bool FlipPlatform::get_tobbinIsOnCorrectSide()
{
    Tobbin* hero = Tobbin::get_instance();
    if (HeroLevel() != 3 || hero == nullptr || m_childCollider == nullptr)
        return false;
    MovementController* movement = hero->get_movementController();
    BaseController* controller = movement != nullptr ? movement->get_controller() : nullptr;
    if (controller == nullptr)
        return false;
    const float centre = controller->get_bounds().get_center().y;
    const SE::Bounds solid = m_childCollider->get_bounds();
    // Raised spikes ask for a centre at or below the solid part's lower edge, lowered ones for a
    // centre at or above its upper edge. With spikes down and a solid part from y 2 to 3, a centre
    // at 3.4 counts and one at 2.5 does not.
    return m_spikesUp ? centre <= solid.get_min().y : centre >= solid.get_max().y;
}

void FlipPlatform::HandleLevelChange(TobbinLevelChangeEvent* e)
{
    const int32_t level = e->get_newLevel();
    // Reaching level 3 opens raised spikes at once. With the spikes down and the hero on the
    // platform it flips them up instead, and the routine then leaves the collider off. In the
    // remaining cases the platform becomes solid.
    if (m_spikesUp && level == 3)
        SetSolid(false);
    else if (m_tobbinOnPlatform && level == 3)
        Flip(true, false);
    else
        SetSolid(true);
}

void FlipPlatform::OnEnable()
{
    EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&CallFlipLevelChange, this));
}

void FlipPlatform::OnDisable()
{
    EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&CallFlipLevelChange, this));
}

void FlipPlatform::OnDestroy()
{
    // The animation object may be destroyed before the platform, so it is checked for being alive
    // before it is called.
    if (m_triggerListener != nullptr && Framework::IsAlive(m_flipPlatformAnim))
        m_flipPlatformAnim->UnregisterColliderTriggerDelegate(static_cast<ZiruvoZedez::ColliderTriggerDelegate*>(m_triggerListener));
    m_triggerListener = nullptr;
}

void FlipPlatform::OnTriggerEnter(SE::Collider* c)
{
    if (c == nullptr || c->GetComponent<Tobbin>() == nullptr)
        return;
    // Noted before the side test and whatever its result, because HandleLevelChange relies on it
    // if the level changes while the hero is still here.
    m_tobbinOnPlatform = true;
    if (HeroLevel() == 3 && get_tobbinIsOnCorrectSide())
        Flip(!m_spikesUp, false);
}

void FlipPlatform::OnTriggerExit(SE::Collider* c)
{
    if (c != nullptr && c->GetComponent<Tobbin>() != nullptr)
        m_tobbinOnPlatform = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::FlipPlatform)
{
    SCRIPT_FIELD(m_flipPlatformAnimPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_animParent).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_flipDownClipName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_flipUpClipName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_childCollider).Private().Attribute<RevazErevav::SerializeField>();
    // From here on the fields are runtime state, set by OnInit, Flip and the trigger methods and
    // not serialized.
    SCRIPT_FIELD(m_tobbinOnPlatform).Private().NotSerialized();
    SCRIPT_FIELD(m_spikesUp).Private().NotSerialized();
    SCRIPT_FIELD(m_flipPlatformAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_triggerListener).Private().NotSerialized();
    SCRIPT_FIELD(m_clipSeconds).Private().NotSerialized();
    SCRIPT_METHOD(get_doodadParameterTypes);
    SCRIPT_METHOD(OnAnimTrigger);
    SCRIPT_METHOD(HandleLevelChange);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}
