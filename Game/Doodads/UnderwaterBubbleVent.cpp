/*
 * Turns the hero's contact with a bubble column into a velocity along the vent's up axis, stored
 * in his StatusEffectController under the vent's type. Each update lets the base class do its part
 * first and then writes the velocity again, so a change of form takes effect at the next update.
 * The marker of the effect is placed by a raycast and held below the active room's water level.
 */
#include "Game/Doodads/UnderwaterBubbleVent.h"

#include <algorithm>
#include <cfloat>

#include "Game/Characters/RoomView.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/VentSupport.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
// Terrain (10), doodads that collide (16) and layer 28: what stops the bubbles' marker.
constexpr int32_t kBubbleMarkerLayers = 0x10010400;
}

// The type starts with the side the vent faces: an upright vent gives "upBubbleVents", one turned
// to the right "rightBubbleVents". Pushes from different sides therefore have separate keys.
ScriptString* UnderwaterBubbleVent::GetVentType()
{
    return Framework::Text(Framework::Utf8(GetTransformUpDirection()) + "BubbleVents");
}

Vector2 UnderwaterBubbleVent::get_direction()
{
    return VentFlat(get_transform()->get_up());
}

void UnderwaterBubbleVent::DoUpdate()
{
    BaseVent::DoUpdate();
    UpdateAdditionalVelocity();
}

void UnderwaterBubbleVent::UpdateAdditionalVelocity()
{
    Tobbin* hero = Hero();
    if (hero == nullptr)
        return;
    StatusEffectController* effects = hero->get_statusEffectController();
    const Vector2 up = VentFlat(get_transform()->get_up());
    // The zero is written on each update without contact, which replaces whatever push was last
    // stored under this type.
    if (!get_isTriggeringTobbin())
    {
        effects->SetAdditionalVelocity(get_ventType(), Vector2(0.0f, 0.0f));
        return;
    }
    switch (VentFormLevel(hero))
    {
    case 1:
        // The axis scales the speed: at 9.5 an upright vent gives (0, 9.5).
        effects->SetAdditionalVelocity(get_ventType(), up * m_tobbin1PushSpeed);
        break;
    case 2:
        effects->SetAdditionalVelocity(get_ventType(), up * m_tobbin2PushVelocity);
        break;
    case 3:
        effects->SetAdditionalVelocity(get_ventType(), Vector2(0.0f, 0.0f));
        break;
    default:
        break;
    }
}

void UnderwaterBubbleVent::OnAllStoppedTriggeringTobbin()
{
    if (Tobbin* hero = Hero())
        hero->get_statusEffectController()->SetAdditionalVelocity(get_ventType(), Vector2(0.0f, 0.0f));
}

void UnderwaterBubbleVent::SetSteamVfxCollisionTransform()
{
    // A vent without its marker was refused at its initialisation, with an error.
    if (!Framework::IsAlive(m_steamEffectCollisionLocation))
        return;
    const Vector3 position = get_transform()->get_position();
    const Vector3 up = get_transform()->get_up();
    SE::RaycastHit hit;
    const bool found = SE::Physics::Raycast(position, up, hit, FLT_MAX, kBubbleMarkerLayers);
    // A miss still yields a point, far along the axis, so the water limit below applies to it too.
    const Vector3 point = found ? hit.get_point() : position + up * kNoHitDistance;
    // FLT_MAX stands for no water and leaves the height alone in the minimum below. A hit at
    // height 12 with water at 8 puts the marker at 8; with water at 20 it stays at 12.
    float water = FLT_MAX;
    IRoomView* room = IRoomView::get_active();
    if (room != nullptr && room->get_hasWater())
        water = Framework::Required(IRoomWater::get_current())->get_waterLevel();
    m_steamEffectCollisionLocation->set_position(Vector3(point.x, std::min(point.y, water), point.z));
    // Without a hit there is no surface to face: the marker keeps its orientation.
    if (found)
        m_steamEffectCollisionLocation->set_up(hit.get_normal());
}
}

SCRIPT_MEMBERS(Corvane::Speck::UnderwaterBubbleVent)
{
    SCRIPT_FIELD(m_tobbin1PushSpeed).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_tobbin2PushVelocity).Private().Attribute<RevazErevav::SerializeField>();
}
