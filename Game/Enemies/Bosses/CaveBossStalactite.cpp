/*
 * Runs a stalactite from placement to landing. OnInit turns the collider off and starts a slide of
 * the art alone; Fall starts a timed warning that ends in Drop, which hands the body to physics;
 * OnTriggerEnter then deals the damage and, on terrain, stops the body and returns the object to
 * the pool. Both timed parts are coroutines, each with its clock in a RoutineState of its own.
 */
#include "Game/Enemies/Bosses/CaveBossStalactite.h"

#include "Game/Characters/DamageData.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The slide: the first frame only sets up, each later one moves the art down by a frame of game
// time until the slide has run its duration.
bool IntroStep(FrameworkRoutine& routine)
{
    auto* stalactite = static_cast<CaveBossStalactite*>(routine.self);
    RoutineState* elapsed = Framework::StateOf(routine);
    if (routine.state == 0)
    {
        elapsed->time = 0.0f;
        return routine.Yield(1, nullptr);
    }
    // About 0.686 units a second: 1.3720704 units over 2 seconds.
    const float speed = CaveBossStalactite::kIntroDistance / CaveBossStalactite::kIntroDuration;
    const float dt = GameTime::get_deltaTime();
    if (Framework::IsAlive(stalactite->art))
        stalactite->art->set_position(stalactite->art->get_position() - SE::Vector3(0.0f, speed * dt, 0.0f));
    elapsed->time += dt;
    if (elapsed->time >= CaveBossStalactite::kIntroDuration)
        return false;
    return routine.Yield(1, nullptr);
}

// The warning (step 0 draws its length, each later frame counts a frame of game time off it),
// then the fall.
bool WarningThenFallStep(FrameworkRoutine& routine)
{
    auto* stalactite = static_cast<CaveBossStalactite*>(routine.self);
    RoutineState* remaining = Framework::StateOf(routine);
    // A draw of 1.5 with frames of 0.5 seconds leaves 1.0, 0.5 and then 0, so the drop comes on
    // the third frame after the draw.
    if (routine.state == 0)
        remaining->time = SE::Random::Range(CaveBossStalactite::kWarningMin, CaveBossStalactite::kWarningMax);
    else
        remaining->time -= GameTime::get_deltaTime();
    if (remaining->time > 0.0f)
        return routine.Yield(1, nullptr);
    stalactite->Drop();
    return false;
}
}

void CaveBossStalactite::Awake()
{
    // Landing puts the art back at this position, so that the next slide of a pooled stalactite
    // starts from the same place.
    if (Framework::IsAlive(art))
        m_originalArtLocalPosition = art->get_localPosition();
}

void CaveBossStalactite::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    // While it hangs, the disabled collider keeps it from touching anything; Drop enables it
    // again.
    if (SE::Collider* collider = GetComponent<SE::Collider>())
        collider->set_enabled(false);
    Intro();
}

void CaveBossStalactite::Intro()
{
    StartCoroutine(FrameworkRoutine::Make(&IntroStep, this, ScriptNew<RoutineState>()));
}

void CaveBossStalactite::Fall()
{
    StartCoroutine(FrameworkRoutine::Make(&WarningThenFallStep, this, ScriptNew<RoutineState>()));
}

void CaveBossStalactite::Drop()
{
    if (SE::Collider* collider = GetComponent<SE::Collider>())
        collider->set_enabled(true);
    if (SE::Rigidbody* body = GetComponent<SE::Rigidbody>())
    {
        body->set_isKinematic(false);
        body->WakeUp();
    }
}

void CaveBossStalactite::OnTriggerEnter(SE::Collider* other)
{
    if (other == nullptr)
        return;
    SE::Rigidbody* body = GetComponent<SE::Rigidbody>();
    // Contact with terrain while rising or at rest is no landing, and without a rigidbody there is
    // none at all.
    if (other->get_gameObject()->get_layer() == TobbinLayers::_terrain && body != nullptr &&
        body->get_velocity().y < 0.0f)
    {
        // The velocity is cleared while the body is still dynamic; kinematic then holds it still
        // until the next Drop.
        body->set_velocity(SE::Vector3::get_zero());
        body->set_isKinematic(true);
        if (Framework::IsAlive(art))
            art->set_localPosition(m_originalArtLocalPosition);
        PrefabPool::Return(this);
    }
    HitBox* box = other->get_gameObject()->GetComponent<HitBox>();
    if (box == nullptr)
        return;
    IDoodad* owner = box->get_owner();
    // An owner that is neither an Npc nor a Tobbin, or a null one, fails both casts and takes
    // nothing. An Npc with m_evolvesTobbin set is sent into its death instead of taking the 1
    // point of damage.
    auto* npc = dynamic_cast<Npc*>(owner);
    if (npc != nullptr && npc->m_evolvesTobbin)
        npc->StartDeath(false);
    else if (npc != nullptr || dynamic_cast<Tobbin*>(owner) != nullptr)
        box->TakeDamage(DamageData(this, DamageData::Method::Normal, 1.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::CaveBossStalactite)
{
    SCRIPT_FIELD(art);
    SCRIPT_FIELD(m_originalArtLocalPosition).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerEnter);
}
