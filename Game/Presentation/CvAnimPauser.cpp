#include "Game/Presentation/CvAnimPauser.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace
{
void CallPauserHandler(ScriptObject* target, ScriptObject* record)
{
    static_cast<CvAnimPauser*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}
}

void CvAnimPauser::Awake()
{
    if (m_pausesWithTobbin)
        pausesWithTobbin = true;
    m_anim = get_gameObject()->GetComponent<CvAnim>();
    if (m_anim == nullptr)
        RevazErevav::Object::Destroy(this);
}

void CvAnimPauser::OnEnable()
{
    Subscribe();
}

void CvAnimPauser::OnDisable()
{
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallPauserHandler, this));
}

void CvAnimPauser::Subscribe()
{
    EventBusHandler* handler = EventBusHandler::Make(&CallPauserHandler, this);
    EventBus::get_instance()->RemoveListener<PauseEvent>(handler);
    EventBus::get_instance()->AddListener<PauseEvent>(handler);
}

void CvAnimPauser::HandlePauseEvent(PauseEvent* pauseEvent)
{
    if (!Framework::IsAlive(m_anim))
        return;
    Framework::Required(pauseEvent);
    const bool pause = pauseEvent->get_paused() && (pausesWithTobbin ? pauseEvent->get_pauseTobbin() : true);
    m_anim->Pause(pause);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvAnimPauser)
{
    SCRIPT_FIELD(m_pausesWithTobbin);
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
    SCRIPT_FIELD(pausesWithTobbin).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandlePauseEvent);
    SCRIPT_METHOD(get_pausesWithTobbin);
    SCRIPT_METHOD(set_pausesWithTobbin);
}
