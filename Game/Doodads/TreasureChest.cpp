/*
 * Links a chest to the level statistics: at set-up it looks its id up there and either takes the
 * opened pose or stays usable. A later interaction has the loot generated at the spawn position
 * and raises ChestOpenedEvent with the same id. InRange and Idle share one flag, which lets the
 * base class react to a change of range and not to repeated calls.
 */
#include "Game/Doodads/TreasureChest.h"

#include "Game/Characters/LootDrops.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/InteractiveDoodad.h"
#include "Game/Doodads/TransformParameter.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Progress/LevelStatistics.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

ScriptArrayOf<System::Type*>* TreasureChest::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types = ScriptNewArray<System::Type*>(1);
    (*types)[0] = ScriptSystemTypeOf<TreasureChestParameter>();
    return types;
}

void TreasureChest::Awake()
{
    // The fallback to the chest's own place matters because OnInteract reads the position without
    // a check.
    if (!Framework::IsAlive(m_lootSpawnPosition))
        m_lootSpawnPosition = get_transform();
}

void TreasureChest::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    InteractiveDoodad::OnInit(doodadParams);
    // Comes after the base set-up, so that set-up cannot undo the refusal to interact.
    if (get_isOpened())
        DoPreviouslyEmpty();
}

bool TreasureChest::get_isOpened()
{
    // Without live statistics a chest counts as unopened.
    auto* statistics = CvUtils::FindObjectOfType<LevelStatistics>();
    return Framework::IsAlive(statistics) && statistics->IsTreasureChestOpened(get_id());
}

void TreasureChest::DoPreviouslyEmpty()
{
    canInteract = false;
    // Normalized time 1 is the end of the clip, whatever its length.
    if (Framework::IsAlive(m_interactAnim))
        static_cast<Anim*>(m_interactAnim)->SetNormalizedTime(Framework::Text("interact"), 1.0f);
}

void TreasureChest::InRange()
{
    if (!m_inRange)
        InteractiveDoodad::InRange();
    m_inRange = true;
}

void TreasureChest::Idle()
{
    if (m_inRange)
        InteractiveDoodad::Idle();
    m_inRange = false;
}

ScriptString* TreasureChest::get_lootTableId()
{
    // A parameter on the placement wins over the zone. Otherwise the zone name goes into the
    // middle of the id: a zone named "Cave" gives "SmallCaveChestLoot". With no live room the id
    // carries no zone.
    if (auto* parameter = GetParameter<TreasureChestParameter>())
        return parameter->get_lootTableId();
    if (IRoomView* room = IRoomView::get_active(); IsRoomAlive(room))
        return Framework::Text("Small" + Framework::Utf8(room->get_zoneName()) + "ChestLoot");
    return Framework::Text("SmallChestLoot");
}

void TreasureChest::OnInteract()
{
    if (!canInteract)
        return;
    Corvane::Audio::AudioManager::PlayOneShot(m_openSfx);
    const SE::Vector3 at = m_lootSpawnPosition->get_position();
    Framework::Required(ILootDrops::get_instance())->GenerateLoot(get_lootTableId(), SE::Vector2(at.x, at.y));
    EventBus::get_instance()->Raise(ScriptNew<ChestOpenedEvent>(get_id()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::TreasureChest)
{
    SCRIPT_FIELD(m_openSfx);
    SCRIPT_FIELD(m_lootSpawnPosition);
    SCRIPT_FIELD(m_inRange).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_isOpened);
    SCRIPT_METHOD(get_lootTableId);
}
