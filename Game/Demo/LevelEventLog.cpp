#include "Game/Demo/LevelEventLog.h"

#include <string>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/World/SpeckRoom.h"
#include "ScriptEngine/Debug.h"

namespace
{
void LogRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

void LogPause(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandlePause(static_cast<PauseEvent*>(record));
}

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}
}

void LevelEventLog::OnEnable()
{
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&LogRoomChange, this));
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&LogPause, this));
}

void LevelEventLog::OnDisable()
{
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&LogRoomChange, this));
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&LogPause, this));
}

void LevelEventLog::HandleRoomChange(RoomChangeEvent* e)
{
    NoteMusic();
    Corvane::Speck::SpeckRoom* room = e->get_room();
    RevazErevav::Debug::Log(Framework::Text("Room: " + (room != nullptr ? Framework::Utf8(room->ToString()) : "none")));
}

void LevelEventLog::HandlePause(PauseEvent* e)
{
    NoteMusic();
    RevazErevav::Debug::Log(
        Framework::Text(std::string("Pause: ") + BoolText(e->get_paused()) + " " + BoolText(e->get_pauseTobbin())));
}

void LevelEventLog::NoteMusic()
{
    if (!ServiceLocator::get_isEnabled())
        return;
    auto* music = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>();
    RevazErevav::AudioClip* current = music != nullptr ? music->GetCurrentMusic() : nullptr;
    if (current == nullptr || Framework::ObjectEquals(current, m_music))
        return;
    m_music = current;
    RevazErevav::Debug::Log(Framework::Text("Music: " + Framework::Utf8(current->get_name())));
}

SCRIPT_MEMBERS(LevelEventLog)
{
    SCRIPT_FIELD(m_music).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
}
