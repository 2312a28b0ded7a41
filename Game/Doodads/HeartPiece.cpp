#include "Game/Doodads/HeartPiece.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/InventoryService.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
void HeartPiece::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    Framework::Required(animator)->SetTrigger(spawnParameter);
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
    Framework::Required(animator)->SetBool(collectedParameter, value);
    Corvane::Audio::AudioManager::PlayOneShot(collectSfx);
}

void HeartPiece::OnTobbinTriggerEnter()
{
    if (m_isCollected)
        return;
    set_isCollected(true);
    if (RevazErevav::Collider* own = get_gameObject()->GetComponent<RevazErevav::Collider>())
        own->set_enabled(false);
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
}
