/*
 * Reveals loot icons one by one as a state machine action. OnEnter turns the shared static lists
 * into a total and a time per reveal; OnUpdate then adds up frame time and hands the item for the
 * current counter to Reveal. The lists must be filled before the action is entered and stay
 * unchanged until it finishes, because the total is taken once while items and slots are looked up
 * again for each reveal.
 */
#include "Game/FrontEnd/Tally/TallyLootActions.h"

#include <algorithm>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/FrontEnd/Tally/TallyLootSupport.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/Item.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Progress/InventoryService.h"
#include "Kits/StateActions/ActionLibrary.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
namespace SK = StateWorks::StateKit;

InventoryService* TallyStatekitAction::get_inventory()
{
    // A null result is not final: the next call tries again, so asking before the locator is
    // enabled costs nothing later.
    if (m_inventory == nullptr && ServiceLocator::get_isEnabled())
        m_inventory = ServiceLocator::get_Get()->GetService<InventoryService>();
    return m_inventory;
}

void TallyIdentifyLootAction::OnEnter()
{
    itemQuantity = CountOf(unidentifiedEquipment);
    for (int32_t i = 0; i < CountOf(unidentifiedConsumables); ++i)
        itemQuantity += (*unidentifiedConsumables)[i]->get_quantity();
    counter = 0;
    elapsedTime = 0.0f;
    // Nothing to reveal: the time per reveal would divide by zero and no reveal would ever finish.
    if (itemQuantity <= 0)
    {
        Finish();
        return;
    }
    // With limits of 0.5 s per item and 2 s for all, 10 items get min(0.5, 0.2) = 0.2 s each and 2
    // items get min(0.5, 1) = 0.5 s.
    timePerReveal = std::min(SK::Actions::ReadValue(m_maxSingleItemRevealTime),
                             SK::Actions::ReadValue(m_maxAllItemsRevealTime) / static_cast<float>(itemQuantity));
}

void TallyIdentifyLootAction::OnUpdate()
{
    elapsedTime += SE::Time::get_deltaTime();
    // Reveal number n waits for n * timePerReveal, so number 0 comes as soon as any time has
    // passed. One frame shows at most one item; after a long frame the overdue ones follow frame
    // by frame.
    if (elapsedTime <= static_cast<float>(counter) * timePerReveal)
        return;
    Reveal(ItemAt(counter));
    ++counter;
    if (counter >= itemQuantity)
        Finish();
}

Item* TallyIdentifyLootAction::ItemAt(int32_t k)
{
    for (int32_t i = 0; i < CountOf(unidentifiedConsumables); ++i)
    {
        Consumable* consumable = (*unidentifiedConsumables)[i];
        // With quantities 2 and 3, k = 4 becomes 2 after the first consumable and picks the
        // second; k = 5 ends at 0, the first piece of equipment.
        if (k < consumable->get_quantity())
            return consumable;
        k -= consumable->get_quantity();
    }
    return k < CountOf(unidentifiedEquipment) ? (*unidentifiedEquipment)[k] : nullptr;
}

void TallyIdentifyLootAction::Reveal(Item* item)
{
    // OnUpdate advances the counter even after an early return, so a missing item or slot uses up
    // its turn and cannot stall the reveal.
    if (item == nullptr || counter >= CountOf(icons))
        return;
    LoaderPlacement* slot = (*icons)[counter];
    if (!Framework::IsAlive(slot))
        return;
    slot->Load(item->get_icon());
    if (SE::GameObject* effect = SK::Actions::ReadValue(m_revealEffectPrefab).Get())
    {
        const SE::Vector3 at = slot->get_transform()->get_position() + SE::Vector3::get_forward() * 0.5f;
        SE::Object::Destroy(SE::Object::Instantiate(effect, at, SE::Quaternion::get_identity()), kEffectSeconds);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::TallyStatekitAction)
{
    SCRIPT_FIELD(m_inventory).Private().NotSerialized();
    SCRIPT_METHOD(get_inventory);
}

SCRIPT_MEMBERS(Corvane::Speck::TallyIdentifyLootAction)
{
    SCRIPT_FIELD(m_revealEffectPrefab);
    SCRIPT_FIELD(m_maxAllItemsRevealTime);
    SCRIPT_FIELD(m_maxSingleItemRevealTime);
    SCRIPT_FIELD(itemQuantity).NotSerialized();
    SCRIPT_FIELD(counter).NotSerialized();
    SCRIPT_FIELD(elapsedTime).NotSerialized();
    SCRIPT_FIELD(timePerReveal).NotSerialized();
}
