#include "Game/Doodads/HeartPiece.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SaveService.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace
{
KeyActionData* LastingKeys()
{
    SaveService* save = SaveService::Find();
    return save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr;
}

// The piece's animator, or null with an error: a piece without one is still collected whole
// instead of stopping half-way with its item never given.
RevazErevav::Animator* AnimatorOf(HeartPiece* piece)
{
    if (Framework::IsAlive(piece->animator))
        return piece->animator;
    Framework::LogError(Framework::RealTimeInBraces() + "HeartPiece " +
                        Framework::Utf8(piece->get_gameObject()->get_name()) + " has no animator to show its state.");
    return nullptr;
}

void DisableOwnCollider(Doodad* doodad)
{
    if (RevazErevav::Collider* own = doodad->get_gameObject()->GetComponent<RevazErevav::Collider>())
        own->set_enabled(false);
}
}

void HeartPiece::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    RevazErevav::Animator* shown = AnimatorOf(this);
    if (shown != nullptr)
        shown->SetTrigger(spawnParameter);
    if (!get_wasCollectedBefore())
        return;
    m_isCollected = true;
    if (shown != nullptr)
        shown->SetBool(collectedParameter, true);
    DisableOwnCollider(this);
}

ScriptString* HeartPiece::get_collectedKey()
{
    SaveService* save = SaveService::Find();
    CurrentLevelData* current = save != nullptr ? save->get_levelData() : nullptr;
    ScriptString* level = current != nullptr ? current->get_currentLevelId() : nullptr;
    if (ScriptRuntime::StringIsNullOrEmpty(level))
        return nullptr;
    return Framework::Text(Framework::Utf8(level) + ":" + Framework::Utf8(get_id()));
}

bool HeartPiece::get_wasCollectedBefore()
{
    ScriptString* key = get_collectedKey();
    KeyActionData* keys = LastingKeys();
    return key != nullptr && keys != nullptr && keys->KeyIsSet(key);
}

void HeartPiece::OnTriggerEnter(RevazErevav::Collider* col)
{
    if (col != nullptr && col->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        OnTobbinTriggerEnter();
}

void HeartPiece::set_isCollected(bool value)
{
    if (m_isCollected == value)
        return;
    m_isCollected = value;
    if (RevazErevav::Animator* shown = AnimatorOf(this))
        shown->SetBool(collectedParameter, value);
    Corvane::Audio::AudioManager::PlayOneShot(collectSfx);
}

void HeartPiece::OnTobbinTriggerEnter()
{
    if (m_isCollected)
        return;
    set_isCollected(true);
    DisableOwnCollider(this);
    ScriptString* key = get_collectedKey();
    if (KeyActionData* keys = LastingKeys(); key != nullptr && keys != nullptr)
        keys->SetKey(key, true);
    Framework::Required(get_inventory())->AddItem(Framework::Text(kHeartPieceItemId));
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(broadcastEvent));
}
}

SCRIPT_MEMBERS(Corvane::Speck::HeartPiece)
{
    SCRIPT_FIELD(animator);
    SCRIPT_FIELD(spawnParameter);
    SCRIPT_FIELD(collectedParameter);
    SCRIPT_FIELD(broadcastEvent);
    SCRIPT_FIELD(collectSfx);
    SCRIPT_FIELD(m_isCollected).Private().NotSerialized();
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(get_isCollected);
    SCRIPT_METHOD(set_isCollected);
    SCRIPT_METHOD(get_collectedKey);
    SCRIPT_METHOD(get_wasCollectedBefore);
}
