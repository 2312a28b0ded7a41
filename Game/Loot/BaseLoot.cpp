/*
 * Brings a thrown loot body to rest. A collision casts a ray downward, and if terrain is close
 * enough the body is stopped, made kinematic, attached to what it lies on and put to sleep. Awake
 * finds or adds the two guards, and InitDonts restarts them from the spot of the throw. Awake has
 * to run first, because InitDonts skips a guard that is not there.
 */
#include "Game/Loot/BaseLoot.h"

#include <cmath>
#include <utility>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Loot/DontFallThroughGround.h"
#include "Game/Loot/DontGoThroughCeiling.h"
#include "Game/Loot/LootSupport.h"
#include "Game/Loot/TobbinDetector.h"
#include "Game/Math/VectorHelper.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "Game/Progress/PlayReader.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
SE::Vector2 LootFlat(SE::Vector3 v)
{
    return SE::Vector2(v.x, v.y);
}

// Loot rides along with what it lands on, but never with other loot: that goes back to its pool
// in its own time and would take a child along, switched off and never returned.
void SettleUnder(SE::Transform* loot, SE::Transform* support)
{
    // The search covers the support's parents too, so a part deep inside another loot object is
    // refused as well.
    if (support == nullptr || support->get_gameObject()->GetComponentInParent<BaseLoot>() != nullptr)
        return;
    loot->SetParent(support);
}
}

void BaseLoot::Awake()
{
    SE::GameObject* object = get_gameObject();
    m_dontFallComponent = object->GetComponent<DontFallThroughGround>();
    if (!Framework::IsAlive(m_dontFallComponent))
        m_dontFallComponent = object->AddComponent<DontFallThroughGround>();
    m_dontGoThroughCeiling = object->GetComponent<DontGoThroughCeiling>();
    if (!Framework::IsAlive(m_dontGoThroughCeiling))
        m_dontGoThroughCeiling = object->AddComponent<DontGoThroughCeiling>();
    // A detector already assigned to the field is kept; the children are searched when there is
    // none.
    if (!Framework::IsAlive(m_tobbinDetector))
        m_tobbinDetector = object->GetComponentInChildren<TobbinDetector>();
}

void BaseLoot::InitDonts(SE::Vector2 startPosition)
{
    if (Framework::IsAlive(m_dontFallComponent))
    {
        // The position comes before enabling, so the guard's next physics step measures from the
        // new spot. The call also moves the object there, at z = 0.
        m_dontFallComponent->UpdatePosition(startPosition);
        m_dontFallComponent->set_enabled(true);
    }
    if (Framework::IsAlive(m_dontGoThroughCeiling))
    {
        m_dontGoThroughCeiling->UpdatePosition(startPosition);
        m_dontGoThroughCeiling->set_enabled(true);
    }
}

void BaseLoot::OnCollisionEnter(SE::Collision* c)
{
    SE::Collider* own = LootColliderOf(this);
    if (own == nullptr || c == nullptr)
        return;
    const SE::Vector3 extents = own->get_bounds().get_extents();
    // The ray starts at the object's position, so it needs the half height just to reach the
    // bottom; the half width is the tolerance beyond it. With half extents of 0.2 by 0.2 the reach
    // is 0.4001, about 0.2 below the bottom. Touching a wall in mid-air therefore does not settle
    // the body.
    const float reach = extents.y + extents.x + kLootSkin;
    if (SE::Physics::Raycast(get_transform()->get_position(), SE::Vector3(0.0f, -1.0f, 0.0f), reach, _collisionMask))
        GoToGroundAndSleep(c->get_collider());
}

void BaseLoot::GoToGroundAndSleep(SE::Collider* c)
{
    SE::Rigidbody* body = LootBodyOf(this);
    if (body == nullptr)
        return;
    if (!body->get_isKinematic())
    {
        // The speed is cleared while the body is still dynamic, since a kinematic body is not
        // driven by its velocity.
        body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
        body->set_isKinematic(true);
    }
    const float distance = SE::Time::get_fixedDeltaTime() * std::fabs(body->get_velocity().y);
    SE::RaycastHit hit{};
    if (body->SweepTest(SE::Vector3(0.0f, -1.0f, 0.0f), hit, distance))
    {
        const SE::Vector2 before = LootFlat(body->get_position());
        // Leaves a gap of kLootSkin above the surface: a hit 0.05 away lowers the body by 0.0499,
        // and one at distance 0 lifts it by 0.0001.
        body->set_position(body->get_position() + SE::Vector3(0.0f, -(hit.get_distance() - kLootSkin), 0.0f));
        // What lies under the body takes precedence over the collider that was touched, which
        // serves when the sweep finds nothing.
        SettleUnder(get_transform(), hit.get_transform());
        Framework::LogInfo(std::to_string(GameTime::get_fixedFrameCount()) + " Moved from " +
                           Framework::Utf8(VectorHelper::GetString(before)) + " to " +
                           Framework::Utf8(VectorHelper::GetString3(body->get_position())) +
                           " in GoToGroundAndSleep()");
    }
    else if (c != nullptr)
        SettleUnder(get_transform(), c->get_transform());
    body->Sleep();
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseLoot)
{
    builder.Abstract();
    SCRIPT_FIELD(m_tobbinDetector).Protected();
    SCRIPT_FIELD(m_dontFallComponent).Private().NotSerialized();
    SCRIPT_FIELD(m_dontGoThroughCeiling).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnCollisionEnter);
}
