/*
 * Sets the hero's gravity modifier from his form and from whether steam touches him, and places
 * the steam's effect marker. Each DoUpdate decides the modifier afresh and writes it under the
 * vent type, so 0 stands for no effect from this kind of vent. The modifier is also put back to 0
 * when the last steam lets go of the hero and when the vent is disabled.
 */
#include "Game/Doodads/VerticalSteamVent.h"

#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/VentSupport.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

ScriptString* VerticalSteamVent::GetVentType()
{
    return Framework::Text(_ventType);
}

Vector2 VerticalSteamVent::get_direction()
{
    return VentFlat(get_transform()->get_up());
}

void VerticalSteamVent::DoUpdate()
{
    UpdateTobbinGravityModifier();
    SetSteamVfxCollisionTransform();
}

void VerticalSteamVent::UpdateTobbinGravityModifier()
{
    Tobbin* hero = Hero();
    if (hero == nullptr)
        return;
    StatusEffectController* effects = hero->get_statusEffectController();
    const int32_t level = VentFormLevel(hero);
    // This comes before the movement lookup, so a hero outside the steam, or in the third form,
    // has his modifier cleared and his velocity left alone.
    if (!get_isTriggeringTobbin() || level == 3)
    {
        effects->SetGravityModifier(get_ventType(), 0.0f);
        return;
    }
    TobbinMovementController* movement = VentHeroMovement(hero);
    const Vector2 velocity = movement->get_baseVelocity();
    if (level == 2)
    {
        // Rising on into the steam, or standing in it: normal gravity; else a hover.
        if (velocity.y > 0.0f || movement->get_controller()->get_hitBelow())
        {
            effects->SetGravityModifier(get_ventType(), 0.0f);
            return;
        }
        // Both steps make the hover: the falling speed he brought along is dropped, so (2, -3)
        // becomes (2, 0), and the modifier then deals with gravity. Sideways speed is kept.
        movement->set_baseVelocity(Vector2(velocity.x, 0.0f));
        effects->SetGravityModifier(get_ventType(), -1.0f);
        return;
    }
    // The limit works on falling only. With the default of -6, a y of -9 is raised to -6, while -4
    // or 5 stays as it is.
    if (velocity.y < m_tobbin1MinYVelocity)
        movement->set_baseVelocity(Vector2(velocity.x, m_tobbin1MinYVelocity));
    effects->SetGravityModifier(get_ventType(), -2.0f);
}

void VerticalSteamVent::ClearGravity()
{
    // The hero may be absent here, for instance when the vent is disabled without one, and then
    // there is nothing to reset.
    if (Tobbin* hero = Hero())
        hero->get_statusEffectController()->SetGravityModifier(get_ventType(), 0.0f);
}

void VerticalSteamVent::OnAllStoppedTriggeringTobbin()
{
    Framework::LogInfo(std::to_string(SE::Time::get_frameCount()) +
                       " Got notice that a all vertical steams stopped triggering Tobbin.");
    ClearGravity();
}

void VerticalSteamVent::OnDisable()
{
    BaseVent::OnDisable();
    // Without this reset, the -1 or -2 of the last update could stay on the hero after the vent is
    // disabled.
    ClearGravity();
}

void VerticalSteamVent::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    BaseVent::OnInit(doodadParams);
    if (!Framework::IsAlive(m_steamSpawnPoint))
        Framework::LogError(Framework::RealTimeInBraces() + "VerticalSteamVent " +
                            Framework::Utf8(get_gameObject()->get_name()) +
                            " has no steam spawn point to cast its effect marker from.");
}

void VerticalSteamVent::SetSteamVfxCollisionTransform()
{
    // Its marker ray starts at the prefab's spawn point; without one (told at initialisation)
    // the marker stays where it is.
    if (!Framework::IsAlive(m_steamSpawnPoint))
        return;
    PlaceMarker(m_steamSpawnPoint->get_position(), Vector3::get_up(), get_transform()->get_up(), true);
}

bool VerticalSteamVent::get_isAffectingTobbin()
{
    // The lookup goes by vent type, so it answers for the vertical vents together. No list under
    // that type and an empty list both mean that the hero is untouched.
    VentList* list = m_triggeringTobbin.Find(Framework::Text(_ventType));
    return list != nullptr && !list->empty();
}
}

SCRIPT_MEMBERS(Corvane::Speck::VerticalSteamVent)
{
    SCRIPT_FIELD(m_tobbin1MinYVelocity).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_isAffectingTobbin);
}
