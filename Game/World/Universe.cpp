/*
 * Holds the universe in play and turns the front world's room changes into RoomChangeEvent on the
 * event bus, which listeners such as the camera rig receive. Awake publishes the instance, Init
 * binds to the front world and starts it, and OnDestroy undoes both.
 */
#include "Game/World/Universe.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/World/World.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/DeathDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Progress/CAchievementMgr.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/World/SpeckRoom.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
void DispatchNewRoomHandler(const CvCallback& callback)
{
    static_cast<Universe*>(callback.target)->DispatchNewRoom();
}

Universe* LiveUniverse()
{
    Universe* universe = Universe::get_instance();
    // A destroyed universe counts as none, so both finders return null instead of reading from it.
    return Framework::IsAlive(universe) ? universe : nullptr;
}
}

IRoomView* FindActiveRoom()
{
    Universe* universe = LiveUniverse();
    return universe != nullptr ? universe->get_activeRoom() : nullptr;
}

IWorldView* FindActiveWorld()
{
    Universe* universe = LiveUniverse();
    return universe != nullptr ? universe->get_activeWorld() : nullptr;
}

void Universe::Awake()
{
    if (!RevazErevav::Application::get_isPlaying())
        return;
    Framework::LogInfo("Determined application is playing.");
    instance = this;
    // A scene played directly, without the normal start, goes to level 0 first; the flag is
    // cleared before loading so that this universe asks only once.
    if (m_loadStartLevel && !AppStartup::appStarted)
    {
        Framework::LogInfo("Universe determined we should normal start.");
        m_loadStartLevel = false;
        RevazErevav::Application::LoadLevel(0);
    }
}

void Universe::OnDestroy()
{
    Unbind();
    // A newer universe may already have taken the slot in its Awake; it must not be cleared by the
    // old one's end.
    if (instance == this)
        instance = nullptr;
}

void Universe::Init()
{
    // A second call would bind the handler again and restart the front world.
    if (m_initialized)
        return;
    // Binding comes first, so that the room change made by ChangeRoom below already reaches the
    // event bus.
    Bind();
    FrontWorld()->Init();
    FrontWorld()->ChangeRoom();
    m_initialized = true;
}

void Universe::Bind()
{
    FrontWorld()->add_ActiveRoomChanged(CvCallback::Make(&DispatchNewRoomHandler, this));
}

void Universe::Unbind()
{
    // The world may be destroyed before the universe, hence the check. The callback is built from
    // the same function and target as in Bind, so that it matches the one added there.
    if (m_frontWorld != nullptr && Framework::IsAlive(m_frontWorld))
        m_frontWorld->remove_ActiveRoomChanged(CvCallback::Make(&DispatchNewRoomHandler, this));
}

void Universe::DispatchNewRoom()
{
    // The event carries the room that is active at the moment of raising.
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(FrontWorld()->get_activeRoom()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::Universe)
{
    SCRIPT_STATIC_FIELD(instance).Private();
    SCRIPT_FIELD(m_frontWorld);
    SCRIPT_FIELD(m_debugStartPoint);
    SCRIPT_FIELD(m_loadStartLevel);
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(set_instance);
    SCRIPT_METHOD(get_activeWorld);
    SCRIPT_METHOD(get_activeRoom);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(ReloadCurrentRoom);
    SCRIPT_METHOD(Bind);
    SCRIPT_METHOD(Unbind);
    SCRIPT_METHOD(DispatchNewRoom);
}
