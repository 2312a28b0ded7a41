/*
 * Works a plate that alternates between two raised positions, A and B, with a pressed one between
 * them. Trigger messages keep collidersOnPlate up to date, and CheckPressure then compares that
 * list with m_currentState to decide whether the plate sinks or rises. Sink and Rise play the
 * sound and clip and announce the matching event id. m_lastStateWasB remembers the side while the
 * plate is down, so each full press and release ends on the other side.
 */
#include "Game/Doodads/TogglePlate.h"

#include <algorithm>

#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/controllers/BaseController.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
void PlateRaiseId(ScriptString* id)
{
    // An unset id means nobody is to be told, so nothing is raised.
    if (!ScriptRuntime::StringIsNullOrEmpty(id))
        EventBus::get_instance()->Raise(ScriptNew<IdEvent>(id));
}
}

ScriptArrayOf<System::Type*>* TogglePlate::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types = ScriptNewArray<System::Type*>(1);
    (*types)[0] = ScriptSystemTypeOf<TogglePlateParameter>();
    return types;
}

void TogglePlate::Awake()
{
    collidersOnPlate.clear();
}

void TogglePlate::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    if (auto* parameter = GetParameter<TogglePlateParameter>())
    {
        m_aStateUpEventId = parameter->get_aUpEventId();
        m_bStateUpEventId = parameter->get_bUpEventId();
        m_downEventId = parameter->get_downEventId();
        // The remembered side and the state must agree from the start, since the first release
        // flips the side: a plate starting on B comes up on A.
        m_lastStateWasB = parameter->get_startOnB();
        m_currentState = m_lastStateWasB ? State::BUp : State::AUp;
    }
    InstantiateArt();
    // Must follow InstantiateArt, because PlayOnArt does nothing while there is no art.
    PlayOnArt(m_lastStateWasB ? m_bIdleClipName : m_aIdleClipName);
}

void TogglePlate::InstantiateArt()
{
    if (!Framework::IsAlive(m_artParent) || !Framework::IsAlive(m_artPrefab))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "PressurePlate has its art set up incorrectly.");
        return;
    }
    art = InstantiateAnim(m_artPrefab, m_artParent);
}

// A plate without art still switches and announces its ids; only its clips are missing.
void TogglePlate::PlayOnArt(ScriptString* clip)
{
    if (art != nullptr)
        art->Play(clip);
}

void TogglePlate::OnTriggerEnter(RevazErevav::Collider* c)
{
    // The list is changed before the check, which looks only at whether anything is left on the
    // plate.
    Track(c);
    CheckPressure();
}

void TogglePlate::OnTriggerExit(RevazErevav::Collider* c)
{
    StopTracking(c);
    CheckPressure();
}

// Three things weigh on a plate: the collider of the hero's own movement controller, an Npc
// flagged for it, and a PushBlock. Other colliders of the hero do not pass the first test, and a
// missing link in that chain just moves on to the next one.
bool TogglePlate::Presses(RevazErevav::Collider* c)
{
    if (c == nullptr)
        return false;
    if (Tobbin* hero = Tobbin::get_instance())
        if (MovementController* movement = hero->get_tobbinMovementController())
            if (BaseController* controller = movement->get_controller())
                if (RevazErevav::Object::op_Equality(c, controller->get_collider()))
                    return true;
    Npc* npc = c->GetComponent<Npc>();
    if (Framework::IsAlive(npc) && npc->get_triggersTogglePlates())
        return true;
    return Framework::IsAlive(c->GetComponent<PushBlock>());
}

void TogglePlate::Track(RevazErevav::Collider* c)
{
    if (!Presses(c))
        return;
    // Each collider is held once at most. A second entry would outlast the single exit that
    // removes one, and the plate would stay down.
    if (std::find(collidersOnPlate.begin(), collidersOnPlate.end(), c) != collidersOnPlate.end())
    {
        Framework::LogError(Framework::RealTimeInBraces() + "OnTriggerEnters and OnTriggerExits are not sync'd as expected.");
        return;
    }
    collidersOnPlate.push_back(c);
}

void TogglePlate::StopTracking(RevazErevav::Collider* c)
{
    // The same filter as on entry, so that things which never counted can leave without logging an
    // error.
    if (!Presses(c))
        return;
    const auto found = std::find(collidersOnPlate.begin(), collidersOnPlate.end(), c);
    if (found == collidersOnPlate.end())
    {
        Framework::LogError(Framework::RealTimeInBraces() + "OnTriggerEnters and OnTriggerExits are not sync'd as expected.");
        return;
    }
    collidersOnPlate.erase(found);
}

void TogglePlate::CheckPressure()
{
    // From A up: a block enters and the plate sinks; the hero joins it and nothing changes; the
    // block leaves and the plate stays down; the hero leaves and it rises to B. Only the first
    // arrival and the last departure act.
    if (m_currentState == State::Down)
    {
        if (!collidersOnPlate.empty())
            return;
        // Flipped first, because both the new state and Rise read it to choose the side.
        m_lastStateWasB = !m_lastStateWasB;
        m_currentState = m_lastStateWasB ? State::BUp : State::AUp;
        Rise();
        return;
    }
    if (!collidersOnPlate.empty())
    {
        // The state is set before Sink raises its id, as it is before Rise, so whatever reacts to
        // the event finds the plate already switched.
        m_currentState = State::Down;
        Sink();
    }
}

void TogglePlate::Rise()
{
    Corvane::Audio::AudioManager::PlayOneShot(releaseSfx);
    Framework::LogInfo(Framework::RealTimeInBraces() + "Rising.");
    PlayOnArt(m_lastStateWasB ? m_bRiseClipName : m_aRiseClipName);
    // Announces the side just reached, which CheckPressure has already flipped: coming up on B
    // raises the B id.
    PlateRaiseId(m_lastStateWasB ? m_bStateUpEventId : m_aStateUpEventId);
}

void TogglePlate::Sink()
{
    Corvane::Audio::AudioManager::PlayOneShot(pressSfx);
    PlayOnArt(m_sinkClipName);
    Framework::LogInfo(Framework::RealTimeInBraces() + "Sinking plate and firing event id " + Framework::Utf8(m_downEventId) +
                       " if it is not null or empty.");
    PlateRaiseId(m_downEventId);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TogglePlate)
{
    SCRIPT_FIELD(m_artPrefab);
    SCRIPT_FIELD(m_artParent);
    SCRIPT_FIELD(m_aRiseClipName);
    SCRIPT_FIELD(m_bRiseClipName);
    SCRIPT_FIELD(m_sinkClipName);
    SCRIPT_FIELD(m_aIdleClipName);
    SCRIPT_FIELD(m_bIdleClipName);
    SCRIPT_FIELD(pressSfx);
    SCRIPT_FIELD(releaseSfx);
    // The side and the ids are taken from the plate's parameter in OnInit, so they are not saved
    // with the art, clips and sounds above.
    SCRIPT_FIELD(m_lastStateWasB).Private().NotSerialized();
    SCRIPT_FIELD(m_aStateUpEventId).Private().NotSerialized();
    SCRIPT_FIELD(m_bStateUpEventId).Private().NotSerialized();
    SCRIPT_FIELD(m_downEventId).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}
