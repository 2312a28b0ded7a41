/*
 * Polls one key every frame and raises an IdEvent with the configured id on the event bus. It acts
 * on the frame the key goes down, so holding it raises one event.
 */
#include "Game/DeveloperTools/AnnounceEventIdOnKeyCode.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/Input.h"

namespace Corvane::Speck
{
void AnnounceEventIdOnKeyCode::Update()
{
    if (!ButtonInput::GetKeyDown(m_keyToPress))
        return;
    if (m_eventIdToAnnounce == nullptr || m_eventIdToAnnounce->GetLength() == 0)
        return;
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(m_eventIdToAnnounce));
}
}

SCRIPT_MEMBERS(Corvane::Speck::AnnounceEventIdOnKeyCode)
{
    SCRIPT_FIELD(m_keyToPress);
    SCRIPT_FIELD(m_eventIdToAnnounce);
    SCRIPT_METHOD(Update);
}
