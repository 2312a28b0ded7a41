/*
 * Turns a touch by the hero into a checked marker, a full heal, a sound and an event, in that
 * order. Whether a touch counts is asked of the level statistics by this object's id, not of
 * m_isChecked, which here feeds the animator. OnInit copies the recorded state into that field,
 * and OnEnable sends the field to the animator again.
 */
#include "Game/Doodads/Checkpoint.h"

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelStatistics.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace
{
void ShowChecked(RevazErevav::Animator* animator, bool isChecked)
{
    animator->SetBool(Framework::Text("isInit"), true);
    animator->SetBool(Framework::Text("isChecked"), isChecked);
}
}

// Without an animator the state cannot show; the activation still goes on, so the checkpoint is
// healed, sounded and recorded instead of lost to a null reference half-way.
void Checkpoint::set_isChecked(bool value)
{
    // Stored before the animator test, so that get_isChecked and a later OnEnable have the right
    // state even when nothing could show it now.
    m_isChecked = value;
    if (!Framework::IsAlive(m_animator))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Checkpoint " +
                            Framework::Utf8(get_gameObject()->get_name()) + " has no animator to show its state.");
        return;
    }
    ShowChecked(m_animator, value);
}

void Checkpoint::OnEnable()
{
    if (Framework::IsAlive(m_animator))
        ShowChecked(m_animator, m_isChecked);
}

void Checkpoint::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    TobbinTriggerDoodad::OnInit(doodadParams);
    // The id asked for contains the object's position, so the object must already stand at its
    // place when this runs.
    set_isChecked(get_isActivated());
}

// Without the level's statistics nothing holds the checkpoint as activated; it is logged instead of
// stopping the touch with a null reference before the hero is healed.
bool Checkpoint::get_isActivated()
{
    LevelStatistics* statistics = LevelStatistics::get_instance();
    if (!Framework::IsAlive(statistics))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Checkpoint " +
                            Framework::Utf8(get_gameObject()->get_name()) +
                            " finds no level statistics; it counts as not activated.");
        return false;
    }
    return statistics->IsCheckpointActivated(get_id());
}

void Checkpoint::OnTobbinTriggerEnter()
{
    // Without level statistics this is false at each touch, so the checkpoint heals and sounds
    // every time.
    if (get_isActivated())
        return;
    // This changes only the field and the animator. What makes later touches return early is the
    // record that follows from the event raised in ActivateCheckpoint.
    set_isChecked(true);
    ActivateCheckpoint();
}

void Checkpoint::ActivateCheckpoint()
{
    Tobbin* hero = Framework::Required(Tobbin::get_instance());
    HealthController* health = Framework::Required(hero->get_healthController());
    // The amount is the whole maximum, not the missing part: at 2 of 5 it asks for 5.
    health->Heal(health->get_maxHealth());
    PlaySfx();
    // Raised last, so listeners run after the heal and the sound have been asked for.
    EventBus::get_instance()->Raise(ScriptNew<CheckpointReachedEvent>(hero, get_inventory(), get_id()));
}

void Checkpoint::PlaySfx()
{
    if (m_activatedSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_activatedSfx);
    else
        Framework::LogWarning(Framework::RealTimeInBraces() + "Checkpoints do not have a sound effect assigned.");
}
}

SCRIPT_MEMBERS(Corvane::Speck::Checkpoint)
{
    SCRIPT_FIELD(m_activatedSfx);
    SCRIPT_FIELD(m_animator);
    // Not stored with the object: OnInit fills it from the level statistics.
    SCRIPT_FIELD(m_isChecked).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(get_isChecked);
    SCRIPT_METHOD(set_isChecked);
    SCRIPT_METHOD(get_isActivated);
}
