// PauseEvent: the game paused or resumed. `pauseTobbin` says whether the hero stops too;
// `guiEventName` names the screen that caused the pause (or none).
#pragma once

#include "Game/Events/EventBus.h"

class PauseEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PauseEvent, ScriptObject, kGameAssemblyName, "", "PauseEvent")
public:
    PauseEvent(bool paused, bool pauseTobbin, ScriptString* guiEventName = nullptr)
        : m_paused(paused), m_pauseTobbin(pauseTobbin), m_guiEventName(guiEventName)
    {
    }
    PauseEvent() = default;

    bool get_paused() const { return m_paused; }
    bool get_pauseTobbin() const { return m_pauseTobbin; }
    ScriptString* get_guiEventName() const { return m_guiEventName; }

    bool m_paused = false;
    bool m_pauseTobbin = false;
    ScriptString* m_guiEventName = nullptr;
};
