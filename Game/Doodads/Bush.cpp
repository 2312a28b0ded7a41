/*
 * Runs a bush from its idle clip to its removal. OnInit makes the art; a hit grants the loot,
 * plays the sound and the dying clip, and arms a countdown by storing that clip's length; Update
 * then destroys the object. The sign of the total time tells the two phases apart, and while it is
 * negative Update does nothing.
 */
#include "Game/Doodads/Bush.h"

#include "Game/Characters/LootDrops.h"
#include "Game/Characters/RoomView.h"
#include "Game/Doodads/AttackableDoodad.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
void Bush::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    AttackableDoodad::OnInit(doodadParams);
    auto* art = ScriptCastTo<CvAnim>(Instantiate(m_bushAnimPrefab));
    m_bushAnim = Framework::Required(art);
    RevazErevav::Transform* transform = art->get_transform();
    transform->set_parent(m_animParent);
    transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    m_bushAnim->Play(Framework::Text(kIdleClip));
}

// The art may not exist yet when the object is enabled; OnInit then starts the idle clip itself.
void Bush::OnEnable()
{
    if (m_bushAnim != nullptr)
        m_bushAnim->Play(Framework::Text(kIdleClip));
}

void Bush::OnAttackedByTobbin()
{
    const RevazErevav::Vector2 at = get_position();
    Framework::Required(ILootDrops::get_instance())->GenerateLoot(get_lootTableId(), at);
    Corvane::Audio::AudioManager::PlayOneShot(m_attackedSfx);
    ScriptString* die = Framework::Text(kDieClip);
    Framework::Required(m_bushAnim)->Play(die);
    m_elapsedTime = 0.0f;
    // Storing the length is what starts the countdown in Update, so the elapsed time is reset
    // first. A second run would grant loot again and restart the clip, so the bush relies on
    // reacting to one hit only.
    m_totalTime = m_bushAnim->GetLength(die);
}

void Bush::Update()
{
    if (m_totalTime < 0.0f)
        return;
    m_elapsedTime += RevazErevav::Time::get_deltaTime();
    if (m_elapsedTime > m_totalTime)
        Destroy(get_gameObject());
}

ScriptString* Bush::get_lootTableId()
{
    ScriptString* zone = Framework::Text("");
    // The room's zone is read only once the room has passed the liveness check; otherwise the
    // fallback stands.
    if (IRoomView* room = IRoomView::get_active(); IsRoomAlive(room))
        zone = room->get_zoneName();
    return TreasureChestParameter::GetLootTableId(TreasureChestParameter::Type::Bush, zone);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Bush)
{
    SCRIPT_FIELD(m_bushAnimPrefab);
    SCRIPT_FIELD(m_animParent);
    SCRIPT_FIELD(m_attackedSfx);
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_lootTableId);
}
