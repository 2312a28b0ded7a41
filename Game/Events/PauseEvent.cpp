/*
 * Registers the pause record with the script runtime: its event interface, fields and getters.
 */
#include "Game/Events/PauseEvent.h"

SCRIPT_MEMBERS(PauseEvent)
{
    builder.Interface<SpeckEvent>();
    SCRIPT_FIELD(m_paused);
    SCRIPT_FIELD(m_pauseTobbin);
    SCRIPT_FIELD(m_guiEventName);
    SCRIPT_METHOD(get_paused);
    SCRIPT_METHOD(get_pauseTobbin);
    SCRIPT_METHOD(get_guiEventName);
}
