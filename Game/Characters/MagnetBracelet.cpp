/*
 * Waits for the upgrade, then turns the bracelet into a coin magnet. Update polls the inventory
 * until the upgrade shows up and attaches the trigger sphere once; from then on the work happens
 * in OnTriggerStay, which pulls the coin it is given and collects it near the hero.
 */
#include "Game/Characters/MagnetBracelet.h"

#include "Game/Characters/CoinPullerSupport.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/SpeckConfig.h"
#include "Game/Loot/VaderLoot.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;
}

void MagnetBracelet::Start()
{
    // Set before Update can attach the sphere, which takes its size from this field.
    m_radius = SpeckConfig::WEAPON_MAGNET_BRACELET_RADIUS;
    m_activated = false;
}

void MagnetBracelet::Update()
{
    // The latch ends the polling, so the sphere is attached once and a later drop in quantity does
    // not remove it.
    if (m_activated)
        return;
    InventoryService* inventory = InventoryService::Find();
    if (inventory != nullptr && inventory->GetQuantity(Framework::Text(kUpgradeId)) > 0)
    {
        AttachMagnetBraceletCollider();
        m_activated = true;
    }
}

void MagnetBracelet::AttachMagnetBraceletCollider()
{
    m_collider = TriggerSphere(this, m_collider, m_radius);
}

void MagnetBracelet::OnTriggerStay(RevazErevav::Collider* c)
{
    VaderLoot* coin = PullCoin(c, get_transform()->get_position(), m_radius, GameTime::get_deltaTime(), false);
    Tobbin* hero = Tobbin::get_instance();
    // A collider that yields no coin, a coin already collected or a missing hero ends the step
    // here.
    if (coin == nullptr || coin->get_collected() || hero == nullptr)
        return;
    if (Vector3::Distance(coin->get_transform()->get_position(), hero->get_transform()->get_position()) <=
        kCollectDistance)
        coin->GetCollected();
}
}

SCRIPT_MEMBERS(Corvane::Speck::MagnetBracelet)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_FIELD(m_collider).Private().NotSerialized();
    SCRIPT_FIELD(m_activated).Private().NotSerialized();
    SCRIPT_FIELD(m_radius).Private().NotSerialized();
}
