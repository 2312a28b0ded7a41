/*
 * Takes a jumping enemy's leap from its placement and runs the fireball's warning. OnInit fills
 * the jump fields, and the init action passes them on to the state machine. For a fireball, OnInit
 * also makes or reuses the warning, detaches it, turns its particles on and starts a routine that
 * keeps moving it until its time is up. DestroyNpc attaches it again, so one warning serves
 * placing after placing.
 */
#include "Game/Enemies/JumpingEnemies.h"

#include <cmath>

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/JumpPad.h"
#include "Game/Doodads/Lava.h"
#include "Game/Math/Kinematics.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

ScriptArrayOf<System::Type*>* JumpingNpc::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types =
        DoodadParameters::CombineTypes(Npc::get_doodadParameterTypes(), ScriptSystemTypeOf<JumpHeightParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<DelayParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<IntervalParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<HorizontalDistanceParameter>());
}

void JumpingNpc::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Npc::OnInit(doodadParams);
    // Without a height parameter the field keeps what it held, which on a reused enemy is the
    // previous placement's height; the other three are overwritten either way.
    if (JumpHeightParameter* height = GetParameter<JumpHeightParameter>())
        jumpHeight = height->get_jumpHeight();
    DelayParameter* delay = GetParameter<DelayParameter>();
    jumpDelay = delay != nullptr ? delay->get_delayTime() : 1.0f;
    IntervalParameter* interval = GetParameter<IntervalParameter>();
    jumpInterval = interval != nullptr ? interval->get_interval() : 1.0f;
    HorizontalDistanceParameter* distance = GetParameter<HorizontalDistanceParameter>();
    horizontalJumpDistance = distance != nullptr ? distance->get_distance() : 0.0f;
    originalY = get_transform()->get_position().y;
}

namespace
{
bool FireballWarningStep(FrameworkRoutine& routine)
{
    // The cast is unchecked, so this step may only be started with a FireballNpc as the routine's
    // self.
    auto* fireball = static_cast<FireballNpc*>(routine.self);
    fireball->m_warningElapsed += GameTime::get_deltaTime();
    // Time is tested before placing: with steps of 0.2 s the first two (0.2, 0.4) move the warning
    // and the third (0.6) ends it.
    if (fireball->m_warningElapsed >= FireballNpc::kWarningDuration)
    {
        fireball->EndWarning();
        return false;
    }
    SE::Vector3 place;
    // When no lava is found the warning stays where it last was.
    if (fireball->WarningPlace(place) && fireball->get_warning() != nullptr)
        fireball->get_warning()->get_transform()->set_position(place);
    return routine.Yield(0, nullptr);
}
}

void FireballNpc::SetEmission(bool on)
{
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (SE::ParticleSystem* particles = (*particleSystems)[i]; Framework::IsAlive(particles))
            particles->set_enableEmission(on);
}

void FireballNpc::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    JumpingNpc::OnInit(doodadParams);
    if (fireballWarningInstance == nullptr && Framework::IsAlive(fireballWarningPrefab))
    {
        fireballWarningInstance = FrameworkViewAs<SE::GameObject>(SE::Object::Instantiate(fireballWarningPrefab));
        SE::Transform* transform = fireballWarningInstance->get_transform();
        transform->set_parent(get_transform());
        transform->set_localPosition(SE::Vector3::get_zero());
        transform->set_localScale(SE::Vector3::get_one());
        particleSystems = fireballWarningInstance->GetComponentsInChildren<SE::ParticleSystem>();
    }
    // Detached, the warning no longer moves with the leaping fireball; the routine alone places
    // it.
    if (fireballWarningInstance != nullptr)
        fireballWarningInstance->get_transform()->set_parent(nullptr);
    // EndWarning left the particles of a reused warning off.
    SetEmission(true);
    // Must be cleared before the routine starts, or a reused fireball's old count would end the
    // warning at its first step.
    m_warningElapsed = 0.0f;
    StartCoroutine(FrameworkRoutine::Make(&FireballWarningStep, this));
}

void FireballNpc::EndWarning()
{
    SetEmission(false);
}

bool FireballNpc::WarningPlace(SE::Vector3& place)
{
    const SE::Vector3 position = get_transform()->get_position();
    const float height = get_jumpHeight();
    // The ray runs from the top of the leap down to the fireball: at y 2 with height 6 it covers 8
    // to 2, so lava under the fireball's own position is not found.
    ScriptArrayOf<SE::RaycastHit>* hits = SE::Physics::RaycastAll(position + SE::Vector3(0.0f, height, 0.0f),
                                                                  SE::Vector3::get_down(), height, lavaLayerMask.get_value());
    for (int32_t i = 0; hits != nullptr && i < hits->GetLength(); ++i)
    {
        const SE::RaycastHit& hit = (*hits)[i];
        // The mask alone does not decide; the first hit in array order whose object carries a Lava
        // component is used.
        if (hit.get_collider() == nullptr || hit.get_collider()->get_gameObject()->GetComponent<Lava>() == nullptr)
            continue;
        const float g = SE::Physics::get_gravity().y;
        const float vyo = Kinematics::GetInitialVerticalVelocity(height, 1.0f);
        const float tApex = -vyo / g;
        // Half the distance is covered by the apex: with vyo 20 and g -10 the apex comes at 2 s,
        // so a distance of 8 gives a speed of 2.
        const float vxo = tApex != 0.0f ? get_horizontalJumpDistance() * 0.5f / tApex : 0.0f;
        const float deltaY = hit.get_point().y - position.y;
        const float vyf = std::sqrt(vyo * vyo + deltaY * (-2.0f * g));
        const float tY = (vyo - vyf) / g;
        place = position + SE::Vector3(tY * vxo, deltaY, 0.0f);
        return true;
    }
    return false;
}

void FireballNpc::DestroyNpc()
{
    // Comes before the early return, so a fireball without a warning goes back to the pool too.
    PrefabPool::ReturnInSeconds(this, 0.1f);
    if (fireballWarningInstance == nullptr)
        return;
    SE::Transform* transform = fireballWarningInstance->get_transform();
    transform->set_parent(get_transform());
    transform->set_localPosition(SE::Vector3::get_zero());
    transform->set_localScale(SE::Vector3::get_one());
}

void JumpingNpcInitAction::OnEnter()
{
    // The values are passed by reference, so an enemy's own values stay in this action's fields
    // afterwards.
    TakeAndWriteJumpValues(jumpHeight, jumpDelay, jumpInterval, jumpHorizontalDistance);
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::JumpingNpc)
{
    SCRIPT_FIELD(jumpHeight).Private();
    SCRIPT_FIELD(jumpDelay).Private();
    SCRIPT_FIELD(jumpInterval).Private();
    SCRIPT_FIELD(horizontalJumpDistance).Private();
    SCRIPT_FIELD(originalY).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::FireballNpc)
{
    SCRIPT_FIELD(fireballWarningPrefab);
    SCRIPT_FIELD(lavaLayerMask);
    SCRIPT_FIELD(fireballWarningInstance).Private();
    SCRIPT_FIELD(particleSystems).Private();
    // OnInit restarts this count, so it need not be saved.
    SCRIPT_FIELD(m_warningElapsed).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::JumpingNpcInitAction)
{
    SCRIPT_FIELD(jumpHeight);
    SCRIPT_FIELD(jumpDelay);
    SCRIPT_FIELD(jumpInterval);
    SCRIPT_FIELD(jumpHorizontalDistance);
}
