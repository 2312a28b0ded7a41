#include "Game/Doodads/HorizontalSteamVent.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/VentSupport.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

ScriptString* HorizontalSteamVent::GetVentType()
{
    return Framework::Text(Framework::Utf8(GetTransformRightDirection()) + "__horizontalSteamVent");
}

Vector2 HorizontalSteamVent::get_direction()
{
    return VentFlat(get_transform()->get_right());
}

void HorizontalSteamVent::DoUpdate()
{
    if (m_debugDisplay)
        Framework::LogInfo(std::string("isTriggeringTobbin: ") + (get_isTriggeringTobbin() ? "True" : "False"));
    UpdateTobbinSpeedModifier();
    SetSteamVfxCollisionTransform();
}

void HorizontalSteamVent::UpdateTobbinSpeedModifier()
{
    Tobbin* hero = Hero();
    if (hero == nullptr)
        return;
    float speed = 0.0f;
    if (get_isTriggeringTobbin())
    {
        const int32_t level = VentFormLevel(hero);
        const float factor = level == 1 ? kFirstFormPush : level == 2 ? kSecondFormPush : 0.0f;
        speed = VentHeroMovement(hero)->get_movementSpeed() * factor;
    }
    hero->get_statusEffectController()->SetAdditionalVelocity(get_ventType(), VentFlat(get_transform()->get_right()) * speed);
}

void HorizontalSteamVent::ClearPush()
{
    if (Tobbin* hero = Hero())
        hero->get_statusEffectController()->SetAdditionalVelocity(get_ventType(), Vector2(0.0f, 0.0f));
}

void HorizontalSteamVent::OnAllStoppedTriggeringTobbin()
{
    ClearPush();
}

void HorizontalSteamVent::OnDisable()
{
    BaseVent::OnDisable();
    ClearPush();
}

void HorizontalSteamVent::SetSteamVfxCollisionTransform()
{
    const Vector3 right = get_transform()->get_right();
    PlaceMarker(get_transform()->get_position(), right, right, false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::HorizontalSteamVent)
{
    SCRIPT_FIELD(m_debugDisplay).Private().Attribute<RevazErevav::SerializeField>();
}
