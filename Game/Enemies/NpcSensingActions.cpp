/*
 * Turns physics casts and position tests into events on the state machine that owns each action.
 * The cast actions find their transform through Caster, build a ray with CastDirectionVector and
 * CastLength, and report through SendOutcome; the fans add CastColumn between those steps. The two
 * above/right tests answer once on entry. The two platform actions look up a MovingPlatform on
 * entry and must have done so before DoUpdate can report, since that pointer is all they keep
 * between frames. The tables at the end register the enumerators and fields with the script
 * engine.
 */
#include "Game/Enemies/NpcSensingActions.h"

#include <limits>

#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using StateWorks::StateKit::FsmEvent;
using StateWorks::StateKit::FsmStateAction;

namespace
{
// friendlyCharacterControllers (20): the hero's body.
constexpr int32_t kHeroBodyMask = 1048576;
// How far above the platform's top the riders are looked for.
constexpr float kAboveTheTop = 0.25f;

// Lets a machine leave an event blank: a null or empty event sends nothing, so the state simply
// carries on.
void SendIfSet(FsmStateAction* action, FsmEvent* fsmEvent)
{
    if (!FsmEvent::IsNullOrEmpty(fsmEvent))
        action->get_Fsm()->Event(fsmEvent);
}

// A cast's outcome: the success event always, the fail event only when the machine gives one.
void SendOutcome(FsmStateAction* action, bool hit, FsmEvent* successEvent, FsmEvent* failEvent)
{
    // Unlike the fail event, the success event goes to the machine without a check for null or
    // empty.
    if (hit)
        action->get_Fsm()->Event(successEvent);
    else
        SendIfSet(action, failEvent);
}

// Rays from a column of the height centred on the origin, rayCount of them a step apart from its
// bottom up; true at the first that meets the mask.
bool CastColumn(SE::Vector3 origin, SE::Vector3 ray, float length, int32_t mask, float height, int32_t rayCount,
                float step)
{
    // With origin y 0, height 2, three rays and a step of 1, the rays start at y -1, 0 and 1. A
    // single ray starts at the bottom, not at the centre.
    const float bottom = origin.y - height * 0.5f;
    for (int32_t i = 0; i < rayCount; ++i)
        if (SE::Physics::Raycast(SE::Vector3(origin.x, bottom + step * static_cast<float>(i), origin.z), ray, length,
                                 mask))
            return true;
    return false;
}

// Null when the action has no owner; callers have to test for it before reading a position.
SE::Transform* Caster(FsmStateAction* action)
{
    SE::GameObject* owner = action->get_Owner();
    return owner != nullptr ? owner->get_transform() : nullptr;
}

void LogDirection(const SE::Vector3& direction)
{
    Framework::LogInfo(Framework::Utf8(direction.ToString()));
}

// A missing hero or missing stats reads as level 0, which fails both the "at least 2" and the
// "exactly 1" test of the platform actions, so they report off.
int32_t HeroLevel(Tobbin* hero)
{
    TobbinStats* stats = hero != nullptr ? hero->get_stats() : nullptr;
    return stats != nullptr ? stats->get_level() : 0;
}

// Searches the enemy's children as well, so the platform may sit on a child object. Null if there
// is no enemy or no platform.
MovingPlatform* PlatformOf(NpcAction* action)
{
    Npc* npc = action->get_parent();
    return npc != nullptr ? npc->GetComponentInChildren<MovingPlatform>() : nullptr;
}
}

// Takes a plain integer because both direction enums are cast to it, so their values 0 to 3 must
// stay in step with these cases. A null caster falls back to world axes even when its own
// orientation is asked for.
SE::Vector3 CastDirectionVector(int32_t direction, bool useTransformOrientation, SE::Transform* caster)
{
    const bool own = useTransformOrientation && caster != nullptr;
    const SE::Vector3 up = own ? caster->get_up() : SE::Vector3::get_up();
    const SE::Vector3 right = own ? caster->get_right() : SE::Vector3::get_right();
    switch (direction)
    {
    case 0:
        return up;
    case 1:
        return up * -1.0f;
    case 2:
        return right * -1.0f;
    case 3:
        return right;
    // RadiusCastDirection::none (4) lands here, as does any unknown value, and gives a vector
    // without direction.
    default:
        return SE::Vector3::get_zero();
    }
}

float CastLength(bool isDistanceInfinite, float distance)
{
    return isDistanceInfinite ? std::numeric_limits<float>::infinity() : distance;
}

void TobbinRaycastAction::OnUpdate()
{
    SE::Transform* caster = Caster(this);
    // Without a caster neither event is sent this frame.
    if (caster == nullptr)
        return;
    const SE::Vector3 ray = CastDirectionVector(static_cast<int32_t>(direction), useTransformOrientation, caster);
    if (useTransformOrientation)
        LogDirection(ray);
    const float length = CastLength(isDistanceInfinite, distance);
    SendOutcome(this, SE::Physics::Raycast(caster->get_position(), ray, length, kMask), successEvent, failEvent);
}

bool TobbinRaycastWithHeightAction::IsRaycastSuccessful()
{
    SE::Transform* caster = Caster(this);
    // The origin transform only moves the starting point; the axes still come from the machine's
    // own object. If the origin is unset or destroyed, the caster supplies both.
    SE::Transform* from = Framework::IsAlive(raycastOrigin) ? raycastOrigin : caster;
    // Returning false here makes OnUpdate report a failure, where the other two ray actions stay
    // silent without a caster.
    if (from == nullptr)
        return false;
    const SE::Vector3 origin = from->get_position();
    const SE::Vector3 ray = CastDirectionVector(static_cast<int32_t>(direction), useTransformOrientation, caster);
    const float length = CastLength(isDistanceInfinite, distance);
    // With no height the ray count is ignored, so even a count of 0 casts one ray.
    if (height == 0.0f)
        return SE::Physics::Raycast(origin, ray, length, kMask);
    if (rayCount < 1)
        return false;
    // The rays span the whole height, the top one at y + height / 2.
    const float step = rayCount > 1 ? height / static_cast<float>(rayCount - 1) : 0.0f;
    // Height 2 with three rays gives a step of 2 / 2 = 1 and rays at y - 1, y and y + 1. One ray
    // has step 0, which avoids dividing by zero, and starts at y - 1.
    return CastColumn(origin, ray, length, kMask, height, rayCount, step);
}

void TobbinRaycastWithHeightAction::OnUpdate()
{
    SendOutcome(this, IsRaycastSuccessful(), successEvent, failEvent);
}

void TerrainAndCollideDoodadRaycastWithHeightAction::OnUpdate()
{
    SE::Transform* caster = Caster(this);
    if (caster == nullptr)
        return;
    const SE::Vector3 ray = CastDirectionVector(static_cast<int32_t>(direction), useTransformOrientation, caster);
    if (useTransformOrientation)
        LogDirection(ray);
    const float length = CastLength(isDistanceInfinite, distance);
    // Stays false when there is a height but fewer than one ray, so that setup reports a failure
    // and never divides by zero. Height 2 with four rays steps by 0.5: y - 1, y - 0.5, y and y +
    // 0.5.
    bool hit = false;
    if (height == 0.0f)
        hit = SE::Physics::Raycast(caster->get_position(), ray, length, kMask);
    else if (rayCount >= 1)
        // The step is height / rayCount, so the top ray stays a step below y + height / 2.
        hit = CastColumn(caster->get_position(), ray, length, kMask, height, rayCount,
                         height / static_cast<float>(rayCount));
    SendOutcome(this, hit, successEvent, failEvent);
}

void NpcTobbinRadiusCastAction::OnUpdate()
{
    Tobbin* hero = Tobbin::get_instance();
    SE::Transform* caster = Caster(this);
    if (hero == nullptr || caster == nullptr)
    {
        Framework::LogWarning("Cannot find tobbin.");
        SendIfSet(this, failEvent);
        return;
    }
    // Points from the hero to the caster, the reverse of the cast direction; the side test below
    // relies on that sign.
    const SE::Vector3 fromHero = caster->get_position() - hero->get_transform()->get_position();
    // The distance includes z, and a hero exactly at the radius is still inside.
    if (fromHero.get_magnitude() > radius)
    {
        SendIfSet(this, failEvent);
        return;
    }
    if (direction != Direction::none)
    {
        const SE::Vector3 ray = CastDirectionVector(static_cast<int32_t>(direction), useTransformOrientation, caster);
        // A positive dot product means the hero is behind the chosen direction. Facing right from
        // x 5 with the hero at x 8, fromHero normalizes to (-1, 0, 0), the dot is -1 and he is
        // accepted; at x 2 it is +1 and he is refused. A hero exactly square to the direction
        // passes, so the accepted area is a full half circle.
        if (SE::Vector3::Dot(ray, fromHero.get_normalized()) > 0.0f)
        {
            SendIfSet(this, failEvent);
            return;
        }
    }
    EndWith(this, successEvent);
}

void NpcIsTobbinAboveAction::OnEnter()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    // With either one missing, no event is sent, and as the test runs only on entry it is not
    // tried again in this state.
    if (npc == nullptr || hero == nullptr)
        return;
    const bool above = npc->get_transform()->get_position().y <= hero->get_transform()->get_position().y;
    get_Fsm()->Event(above ? tobbinIsAboveEvent : tobbinIsBelowEvent);
}

void NpcIsTobbinOnTheRightAction::OnEnter()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    if (npc == nullptr || hero == nullptr)
        return;
    // Compares world x, so the way the enemy faces plays no part.
    const bool right = hero->get_transform()->get_position().x > npc->get_transform()->get_position().x;
    get_Fsm()->Event(right ? yesEvent : noEvent);
}

void CheckForTobbinOnPlatformAction::Reset()
{
    m_description = Framework::Text(
        "Announces every frame tobbinOn if level 2 or 3 is on top of this AI. Announces tobbinOff if not.");
}

void CheckForTobbinOnPlatformAction::OnEnter()
{
    // Looked up once per entry; a platform added later is not noticed until the state is entered
    // again.
    m_movingPlatform = PlatformOf(this);
    if (m_movingPlatform == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() +
                              "CheckForTobbinOnPlatformAction was not able to find a MovingPlatform. Finish()ing.");
        Finish();
    }
}

namespace
{
// Goes through every collider on the hero's body layer along the ray, not just the nearest. The
// Tobbin component has to be on the collider's own object; parents are not searched.
bool HitsHero(const SE::Vector3& origin, const SE::Vector3& direction, float length)
{
    ScriptArrayOf<SE::RaycastHit>* hits = SE::Physics::RaycastAll(origin, direction, length, kHeroBodyMask);
    for (int32_t i = 0; hits != nullptr && i < hits->GetLength(); ++i)
    {
        SE::Collider* collider = (*hits)[i].get_collider();
        if (collider != nullptr && collider->get_gameObject()->GetComponent<Tobbin>() != nullptr)
            return true;
    }
    return false;
}
}

void CheckForTobbinOnPlatformAction::DoUpdate()
{
    IBox* box = Framework::IsAlive(m_movingPlatform) ? m_movingPlatform->get_box() : nullptr;
    // A lost platform or box sends no event at all, not "tobbinOff".
    if (box == nullptr)
        return;
    // Smaller heroes are reported off before any ray is cast.
    if (HeroLevel(get_tobbin()) < 2)
    {
        get_Fsm()->Event(Framework::Text("tobbinOff"));
        return;
    }
    const SE::Bounds bounds = box->get_bounds();
    // For a box from x -2 to 2 with its top at y 1, both rays run at y 1.25 and are 4 long, one
    // from each edge toward the other. The second is cast only if the first misses the hero.
    const float y = bounds.get_max().y + kAboveTheTop;
    const SE::Vector3 topLeft(bounds.get_min().x, y, bounds.get_center().z);
    const SE::Vector3 topRight(bounds.get_max().x, y, bounds.get_center().z);
    const float length = SE::Vector3::Distance(topLeft, topRight);
    const bool riding = HitsHero(topLeft, SE::Vector3::get_right(), length) ||
                        HitsHero(topRight, SE::Vector3::get_left(), length);
    get_Fsm()->Event(Framework::Text(riding ? "tobbinOn" : "tobbinOff"));
}

void CheckForVaderTobbinOnPlatformAction::OnEnter()
{
    m_movingPlatform = PlatformOf(this);
    if (m_movingPlatform == nullptr)
        Finish();
}

void CheckForVaderTobbinOnPlatformAction::DoUpdate()
{
    // Ends the action once the platform is gone, since the rider list below is read straight from
    // it.
    if (!Framework::IsAlive(m_movingPlatform))
    {
        Finish();
        return;
    }
    Tobbin* hero = get_tobbin();
    bool riding = false;
    // Relies on the platform's own list of riders instead of rays. Both sides are compared as
    // ICharacter pointers, so only this very hero counts, and a null hero matches nobody.
    for (ICharacter* character : m_movingPlatform->get_charactersOnPlatform())
        riding = riding || (hero != nullptr && character == static_cast<ICharacter*>(hero));
    get_Fsm()->Event(Framework::Text(riding && HeroLevel(hero) == 1 ? "vaderTobbinOn" : "vaderTobbinOff"));
}
}

// These names belong to the values that CastDirectionVector switches on; a new direction needs an
// enumerator, an entry here and a case there.
SCRIPT_ENUM_MEMBERS(Corvane::Speck::RaycastDirection)
{
    SCRIPT_ENUM_MEMBER(up);
    SCRIPT_ENUM_MEMBER(down);
    SCRIPT_ENUM_MEMBER(left);
    SCRIPT_ENUM_MEMBER(right);
}
SCRIPT_ENUM_MEMBERS(Corvane::Speck::RadiusCastDirection)
{
    SCRIPT_ENUM_MEMBER(up);
    SCRIPT_ENUM_MEMBER(down);
    SCRIPT_ENUM_MEMBER(left);
    SCRIPT_ENUM_MEMBER(right);
    SCRIPT_ENUM_MEMBER(none);
}
SCRIPT_MEMBERS(Corvane::Speck::TobbinRaycastAction)
{
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(useTransformOrientation);
    SCRIPT_FIELD(isDistanceInfinite);
    SCRIPT_FIELD(successEvent);
    SCRIPT_FIELD(failEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::TobbinRaycastWithHeightAction)
{
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(useTransformOrientation);
    SCRIPT_FIELD(isDistanceInfinite);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(rayCount);
    SCRIPT_FIELD(raycastOrigin);
    SCRIPT_FIELD(successEvent);
    SCRIPT_FIELD(failEvent);
    // The only method registered in these tables; the other entries are fields or enumerators.
    SCRIPT_METHOD(IsRaycastSuccessful);
}
SCRIPT_MEMBERS(Corvane::Speck::TerrainAndCollideDoodadRaycastWithHeightAction)
{
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(useTransformOrientation);
    SCRIPT_FIELD(isDistanceInfinite);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(rayCount);
    SCRIPT_FIELD(successEvent);
    SCRIPT_FIELD(failEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcTobbinRadiusCastAction)
{
    SCRIPT_FIELD(radius);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(useTransformOrientation);
    SCRIPT_FIELD(successEvent);
    SCRIPT_FIELD(failEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcIsTobbinAboveAction)
{
    SCRIPT_FIELD(tobbinIsAboveEvent);
    SCRIPT_FIELD(tobbinIsBelowEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcIsTobbinOnTheRightAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::CheckForTobbinOnPlatformAction)
{
    SCRIPT_FIELD(m_description);
    // Registered as private, like the same field of the action below, because it is found on entry
    // and not set up in the data.
    SCRIPT_FIELD(m_movingPlatform).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::CheckForVaderTobbinOnPlatformAction)
{
    SCRIPT_FIELD(m_movingPlatform).Private();
}
