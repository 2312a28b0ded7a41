/*
 * Works a floor switch from a list of the colliders on it and a pressed flag. Trigger messages
 * edit the list through Track and StopTracking, then CheckPressure compares list and flag and
 * calls Sink or Rise only when the state has to change. OnInit supplies the event ids and the art
 * that those two use. Colliders that KindOf does not recognise are left out of the list, so they
 * neither press the plate nor hold it down.
 */
#include "Game/Doodads/PressurePlate.h"

#include <algorithm>

#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
const char* const kOutOfStep = "OnTriggerEnters and OnTriggerExits are not sync'd as expected.";

bool IsEmptyPlateId(ScriptString* id)
{
    return ScriptRuntime::StringIsNullOrEmpty(id);
}

std::string OutOfStepText()
{
    return Framework::RealTimeInBraces() + kOutOfStep;
}
}

ScriptArrayOf<System::Type*>* PressurePlate::get_doodadParameterTypes()
{
    // The base doodad's parameter types stay in the list, with the event id type added to them.
    return DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(),
                                          ScriptSystemTypeOf<ActiveDeactiveEventIdDoodadParameter>());
}

void PressurePlate::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    if (doodadParams != nullptr)
        for (DoodadParameters* parameter : *doodadParams)
        {
            if (!Framework::IsAlive(parameter))
                continue;
            auto* ids = ScriptViewAs<ActiveDeactiveEventIdDoodadParameter>(parameter);
            // The active id decides whether a parameter counts, and both ids are then taken from
            // that same parameter. Given "open"/"close" followed by "lift" with an empty second
            // id, the plate ends with "lift" and no deactivation id, so rising announces nothing.
            if (ids == nullptr || IsEmptyPlateId(ids->get_activeEventId()))
                continue;
            activateEventId = ids->get_activeEventId();
            deactivateEventId = ids->get_deactiveEventId();
        }
    // Runs with or without parameters, so a plate that has no ids still gets its art.
    InstantiateArt();
}

void PressurePlate::InstantiateArt()
{
    if (m_artParent == nullptr || m_artPrefab == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "PressurePlate has its art set up incorrectly.");
        return;
    }
    art = InstantiateAnim(m_artPrefab, m_artParent);
}

// Sorts a collider by looking at the scene as it is now, trying hero, enemy and block in that
// order. Nothing is remembered, so the enter and exit messages each ask afresh.
PressurePlate::Presser PressurePlate::KindOf(SE::Collider* c)
{
    if (c == nullptr)
        return Presser::None;
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    BaseController* heroController = movement != nullptr ? movement->get_controller() : nullptr;
    // The hero is matched by the very collider his controller uses. Another collider on him does
    // not count as the hero here.
    if (heroController != nullptr && Framework::IsAlive(heroController) && heroController->get_collider() == c)
        return Presser::Hero;
    if (Npc* enemy = c->get_gameObject()->GetComponent<Npc>(); enemy != nullptr && enemy->get_triggersPressurePlates())
        return Presser::Enemy;
    // The PushBlock component is sought on the parent's object, so what counts is a collider on a
    // direct child of the block.
    SE::Transform* parent = c->get_transform()->get_parent();
    if (parent != nullptr && parent->get_gameObject()->GetComponent<PushBlock>() != nullptr)
        return Presser::PushBlock;
    return Presser::None;
}

bool PressurePlate::OnPlate(SE::Collider* c) const
{
    return std::find(collidersOnPlate.begin(), collidersOnPlate.end(), c) != collidersOnPlate.end();
}

void PressurePlate::OnTriggerEnter(SE::Collider* c)
{
    // The list is brought up to date first, because CheckPressure looks only at the list and the
    // flag, not at the collider that caused the message.
    Track(c);
    CheckPressure();
}

void PressurePlate::OnTriggerExit(SE::Collider* c)
{
    StopTracking(c);
    CheckPressure();
}

void PressurePlate::Track(SE::Collider* c)
{
    const Presser kind = KindOf(c);
    if (kind == Presser::None)
        return;
    // Each collider is listed once, so a single exit is enough to take it off again, even after a
    // repeated enter.
    if (!OnPlate(c))
    {
        collidersOnPlate.push_back(c);
        return;
    }
    // An enemy entering twice is an error, the hero or a block a warning.
    if (kind == Presser::Enemy)
        Framework::LogError(OutOfStepText());
    else
        Framework::LogWarning(OutOfStepText());
}

void PressurePlate::StopTracking(SE::Collider* c)
{
    // The same filter as in Track: a collider that is no presser was not listed, so its leaving is
    // no mismatch and is not logged.
    if (KindOf(c) == Presser::None)
        return;
    const auto at = std::find(collidersOnPlate.begin(), collidersOnPlate.end(), c);
    if (at == collidersOnPlate.end())
    {
        Framework::LogError(OutOfStepText());
        return;
    }
    collidersOnPlate.erase(at);
}

void PressurePlate::CheckPressure()
{
    // The flag makes the plate act on changes only. Hero on (1 listed) sinks it; block on (2) and
    // hero off (1) do nothing; block off (0) makes it rise. With m_stayPushed set, that last step
    // is skipped and the plate stays down.
    if (pressedDown)
    {
        if (!m_stayPushed && collidersOnPlate.empty())
        {
            Rise();
            pressedDown = false;
        }
        return;
    }
    if (collidersOnPlate.empty())
        return;
    Sink();
    // Set after Sink returns, so code that runs inside Sink still reads the plate as not pressed.
    pressedDown = true;
}

// A plate whose art could not be made still switches and sounds; it has nothing to animate.
void PressurePlate::PlayOnArt(ScriptString* clipName)
{
    if (art != nullptr)
        art->Play(clipName);
}

void PressurePlate::Announce(ScriptString* eventId)
{
    // An empty id means that nobody is to be told, so no event is made.
    if (!IsEmptyPlateId(eventId))
        EventBus::get_instance()->Raise(ScriptNew<IdEvent>(eventId));
}

void PressurePlate::Sink()
{
    Audio::AudioManager::PlayOneShot(pressSfx);
    PlayOnArt(m_sinkClipName);
    Framework::LogInfo(Framework::RealTimeInBraces() + "Sinking plate and firing event id " +
                       Framework::Utf8(activateEventId) + " if it is not null or empty.");
    Announce(activateEventId);
}

void PressurePlate::Rise()
{
    Audio::AudioManager::PlayOneShot(releaseSfx);
    Framework::LogInfo(Framework::RealTimeInBraces() + "Rising.");
    PlayOnArt(m_riseClipName);
    Announce(deactivateEventId);
}
}

SCRIPT_MEMBERS(Corvane::Speck::PressurePlate)
{
    SCRIPT_FIELD(m_artPrefab);
    SCRIPT_FIELD(m_artParent);
    SCRIPT_FIELD(m_riseClipName);
    SCRIPT_FIELD(m_sinkClipName);
    SCRIPT_FIELD(m_stayPushed);
    SCRIPT_FIELD(pressSfx);
    SCRIPT_FIELD(releaseSfx);
    // The pressed flag and the ids are working state and are not stored with the plate: it starts
    // unpressed, and its ids come from the parameters given to OnInit.
    SCRIPT_FIELD(pressedDown).Private().NotSerialized();
    SCRIPT_FIELD(activateEventId).Private().NotSerialized();
    SCRIPT_FIELD(deactivateEventId).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(Track);
    SCRIPT_METHOD(StopTracking);
    SCRIPT_METHOD(CheckPressure);
    SCRIPT_METHOD(Sink);
    SCRIPT_METHOD(Rise);
    SCRIPT_METHOD(InstantiateArt);
}
