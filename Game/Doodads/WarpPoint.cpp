#include "Game/Doodads/WarpPoint.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
IWarpPoint* FindWarpPoint()
{
    return RevazErevav::Object::FindObjectOfType<WarpPoint>();
}

namespace
{

Tobbin* TobbinOf(RevazErevav::Collider* c)
{
    return c != nullptr ? c->GetComponent<Tobbin>() : nullptr;
}
}

void WarpPoint::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    if (Framework::IsAlive(audioPlayer))
        audioPlayer->Play();
}

bool WarpPoint::TobbinIsLeft(RevazErevav::Collider* c)
{
    return TobbinOf(c)->get_transform()->get_position().x <= get_transform()->get_position().x;
}

void WarpPoint::OnTriggerEnter(RevazErevav::Collider* c)
{
    if (TobbinOf(c) == nullptr)
        return;
    m_tobbinLeftOfTrigger = TobbinIsLeft(c);
    m_tobbinInTrigger = true;
}

void WarpPoint::OnTriggerStay(RevazErevav::Collider* c)
{
    if (!m_tobbinInTrigger || TobbinOf(c) == nullptr)
        return;
    if (TobbinIsLeft(c) != m_tobbinLeftOfTrigger)
        BitStreamTobbin();
}

void WarpPoint::OnTriggerExit(RevazErevav::Collider* c)
{
    if (TobbinOf(c) != nullptr)
        m_tobbinInTrigger = false;
}

void WarpPoint::BitStreamTobbin()
{
    // A warp placed without its sound still ends the level: a missing source would otherwise
    // stop the warp at its first step on every physics step the hero stays inside.
    if (Framework::IsAlive(audioPlayer))
        audioPlayer->Stop();
    else
        Framework::LogWarning(Framework::RealTimeAndBlank() + "WarpPoint " +
                              Framework::Utf8(get_gameObject()->get_name()) + " has no audioPlayer to stop.");
    EventBus::get_instance()->Raise(ScriptNew<LevelEndReachedEvent>());
    // The level has ended by now: a hero without his movement controller is warned of and the
    // collider still goes off, so the end is not raised again on every physics step he stays.
    Tobbin* hero = Tobbin::get_instance();
    TobbinMovementController* movement = Framework::IsAlive(hero) ? hero->get_tobbinMovementController() : nullptr;
    if (Framework::IsAlive(movement))
        movement->BitStreamed();
    else
        Framework::LogWarning(Framework::RealTimeAndBlank() + "WarpPoint " +
                              Framework::Utf8(get_gameObject()->get_name()) +
                              " finds no hero's movement controller to send into the bit stream.");
    if (auto* own = static_cast<RevazErevav::Collider*>(get_collider()))
        own->set_enabled(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::WarpPoint)
{
    SCRIPT_FIELD(audioPlayer);
    SCRIPT_FIELD(m_tobbinInTrigger).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinLeftOfTrigger).Private().NotSerialized();
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(BitStreamTobbin);
}
