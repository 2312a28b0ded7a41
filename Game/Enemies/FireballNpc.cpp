/*
 * Shows a particle warning where a jumping fireball's path is expected to meet lava.
 * Initialisation creates or reuses the warning, detaches it, turns its emission on and starts a
 * routine that repositions it until the warning time is over. When the fireball is destroyed, the
 * warning is attached to it again, so both go back to the pool together and the next life can
 * reuse it.
 */
#include "Game/Enemies/FireballNpc.h"

#include <cmath>

#include "Game/Doodads/Lava.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Math/Kinematics.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
bool FireballWarningStep(FrameworkRoutine& routine)
{
    auto* fireball = static_cast<FireballNpc*>(routine.self);
    fireball->m_warningElapsed += GameTime::get_deltaTime();
    if (fireball->m_warningElapsed >= FireballNpc::kWarningDuration)
    {
        fireball->EndWarning();
        return false;
    }
    SE::Vector3 place;
    // When no lava is found, the warning stays at its last place rather than being hidden.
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
    // Instantiated once per fireball object; later lives skip this block and keep the instance and
    // its particle list.
    if (fireballWarningInstance == nullptr && Framework::IsAlive(fireballWarningPrefab))
    {
        fireballWarningInstance = FrameworkViewAs<SE::GameObject>(SE::Object::Instantiate(fireballWarningPrefab));
        SE::Transform* transform = fireballWarningInstance->get_transform();
        transform->set_parent(get_transform());
        transform->set_localPosition(SE::Vector3::get_zero());
        transform->set_localScale(SE::Vector3::get_one());
        particleSystems = fireballWarningInstance->GetComponentsInChildren<SE::ParticleSystem>();
    }
    // Detached so that the fireball's own motion does not carry it along; the routine places it in
    // world space.
    if (fireballWarningInstance != nullptr)
        fireballWarningInstance->get_transform()->set_parent(nullptr);
    SetEmission(true);
    // The elapsed time lives on the fireball, not in the routine, so without this reset a reused
    // fireball would end its warning at once.
    m_warningElapsed = 0.0f;
    StartCoroutine(FrameworkRoutine::Make(&FireballWarningStep, this));
}

void FireballNpc::EndWarning()
{
    // Only emission stops; the instance is kept for the next life.
    SetEmission(false);
}

bool FireballNpc::WarningPlace(SE::Vector3& place)
{
    const SE::Vector3 position = get_transform()->get_position();
    const float height = get_jumpHeight();
    // The ray starts at the top of the jump and runs down just as far as the fireball's position,
    // so lava below that position is not found.
    ScriptArrayOf<SE::RaycastHit>* hits = SE::Physics::RaycastAll(position + SE::Vector3(0.0f, height, 0.0f),
                                                                  SE::Vector3::get_down(), height, lavaLayerMask.get_value());
    for (int32_t i = 0; hits != nullptr && i < hits->GetLength(); ++i)
    {
        const SE::RaycastHit& hit = (*hits)[i];
        // The layer mask alone is not enough: a hit counts only if its object carries Lava. The
        // first such entry in the array is used, without sorting by distance.
        if (hit.get_collider() == nullptr || hit.get_collider()->get_gameObject()->GetComponent<Lava>() == nullptr)
            continue;
        const float g = SE::Physics::get_gravity().y;
        const float vyo = Kinematics::GetInitialVerticalVelocity(height, 1.0f);
        const float tApex = -vyo / g;
        // Half the jump distance is covered by the time of the apex. With g at -10 and vyo at 20,
        // tApex is 2, so a distance of 8 gives a speed of 2. A zero tApex gives 0 instead of a
        // division by zero.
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
    // The return is delayed by 0.1 s, while the warning is re-attached below at once, so it is
    // already a child when the fireball enters the pool.
    PrefabPool::ReturnInSeconds(this, 0.1f);
    if (fireballWarningInstance == nullptr)
        return;
    SE::Transform* transform = fireballWarningInstance->get_transform();
    transform->set_parent(get_transform());
    transform->set_localPosition(SE::Vector3::get_zero());
    transform->set_localScale(SE::Vector3::get_one());
}
}

SCRIPT_MEMBERS(Corvane::Speck::FireballNpc)
{
    SCRIPT_FIELD(fireballWarningPrefab);
    SCRIPT_FIELD(lavaLayerMask);
    SCRIPT_FIELD(fireballWarningInstance).Private();
    SCRIPT_FIELD(particleSystems).Private();
    SCRIPT_FIELD(m_warningElapsed).Private().NotSerialized();
}
