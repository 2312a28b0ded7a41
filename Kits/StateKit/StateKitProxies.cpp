#include "Kits/StateKit/StateKitProxies.h"

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/StateKitGUI.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "ScriptEngine/Application.h"

namespace StateWorks::StateKit
{
namespace
{
void SendProxySystemEvent(Fsm* machine, SystemEvent which)
{
    if (FsmEvent* systemEvent = FsmEvent::System(which))
        machine->Event(machine->EventTarget, systemEvent);
}
}

void StateKitProxyBase::Reset()
{
    ScriptArrayOf<RevazErevav::Component*>* found =
        get_gameObject()->GetComponents(ScriptSystemTypeOf<StateKitFSM>());
    stateKitFSMs = ScriptNewArray<StateKitFSM*>(found->GetLength());
    for (int32_t i = 0; i < found->GetLength(); ++i)
        (*stateKitFSMs)[i] = static_cast<StateKitFSM*>((*found)[i]);
}

template <class Call>
void StateKitProxyBase::ForEachFlaggedMachine(bool (Fsm::*flagGetter)() const, bool activeOnly, Call&& call)
{
    for (int32_t i = 0; stateKitFSMs != nullptr && i < stateKitFSMs->GetLength(); ++i)
    {
        StateKitFSM* component = (*stateKitFSMs)[i];
        // A component destroyed since the proxy collected it is passed over.
        if (!RevazErevav::ObjectRef<StateKitFSM>(component) || (activeOnly && !component->get_Active()))
            continue;
        Fsm* machine = component->get_Fsm();
        if ((machine->*flagGetter)())
            call(machine);
    }
}

void StateKitCollisionEnter::OnCollisionEnter(RevazErevav::Collision* collision)
{
    ForEachFlaggedMachine(&Fsm::get_HandleCollisionEnter, true,
                          [collision](Fsm* machine) { machine->OnCollisionEnter(collision); });
}

void StateKitCollisionExit::OnCollisionExit(RevazErevav::Collision* collision)
{
    ForEachFlaggedMachine(&Fsm::get_HandleCollisionExit, true,
                          [collision](Fsm* machine) { machine->OnCollisionExit(collision); });
}

void StateKitCollisionStay::OnCollisionStay(RevazErevav::Collision* collision)
{
    ForEachFlaggedMachine(&Fsm::get_HandleCollisionStay, true,
                          [collision](Fsm* machine) { machine->OnCollisionStay(collision); });
}

void StateKitTriggerEnter::OnTriggerEnter(RevazErevav::Collider* other)
{
    ForEachFlaggedMachine(&Fsm::get_HandleTriggerEnter, true, [other](Fsm* machine) { machine->OnTriggerEnter(other); });
}

void StateKitTriggerExit::OnTriggerExit(RevazErevav::Collider* other)
{
    ForEachFlaggedMachine(&Fsm::get_HandleTriggerExit, true, [other](Fsm* machine) { machine->OnTriggerExit(other); });
}

void StateKitTriggerStay::OnTriggerStay(RevazErevav::Collider* other)
{
    ForEachFlaggedMachine(&Fsm::get_HandleTriggerStay, true, [other](Fsm* machine) { machine->OnTriggerStay(other); });
}

void StateKitFixedUpdate::FixedUpdate()
{
    ForEachFlaggedMachine(&Fsm::get_HandleFixedUpdate, true, [](Fsm* machine) { machine->FixedUpdate(); });
}

void StateKitMouseEvents::OnMouseEnter()
{
    ForEachFlaggedMachine(&Fsm::get_MouseEvents, false,
                          [](Fsm* machine) { SendProxySystemEvent(machine, SystemEvent::MouseEnter); });
}

void StateKitMouseEvents::OnMouseDown()
{
    ForEachFlaggedMachine(&Fsm::get_MouseEvents, false,
                          [](Fsm* machine) { SendProxySystemEvent(machine, SystemEvent::MouseDown); });
}

void StateKitMouseEvents::OnMouseUp()
{
    ForEachFlaggedMachine(&Fsm::get_MouseEvents, false, [this](Fsm* machine) {
        SendProxySystemEvent(machine, SystemEvent::MouseUp);
        KitState().lastClickedObject = get_gameObject();
    });
}

void StateKitMouseEvents::OnMouseExit()
{
    ForEachFlaggedMachine(&Fsm::get_MouseEvents, false,
                          [](Fsm* machine) { SendProxySystemEvent(machine, SystemEvent::MouseExit); });
}

void StateKitMouseEvents::OnMouseDrag()
{
    ForEachFlaggedMachine(&Fsm::get_MouseEvents, false,
                          [](Fsm* machine) { SendProxySystemEvent(machine, SystemEvent::MouseDrag); });
}

void StateKitMouseEvents::OnMouseOver()
{
    ForEachFlaggedMachine(&Fsm::get_MouseEvents, false,
                          [](Fsm* machine) { SendProxySystemEvent(machine, SystemEvent::MouseOver); });
}

void StateKitApplicationEvents::OnApplicationFocus()
{
    Engine::LogInfo("OnApplicationFocus");
    ForEachFlaggedMachine(&Fsm::get_HandleApplicationEvents, false,
                          [](Fsm* machine) { SendProxySystemEvent(machine, SystemEvent::ApplicationFocus); });
}

void StateKitApplicationEvents::OnApplicationPause()
{
    Engine::LogInfo("OnApplicationPause");
    ForEachFlaggedMachine(&Fsm::get_HandleApplicationEvents, false,
                          [](Fsm* machine) { SendProxySystemEvent(machine, SystemEvent::ApplicationPause); });
}

StateKitOnGUI::StateKitOnGUI() : previewInEditMode(true) {}

void StateKitOnGUI::Start()
{
    if (stateKitFSM)
        stateKitFSM->get_Fsm()->set_HandleOnGUI(true);
}

void StateKitOnGUI::OnGUI()
{
    if (previewInEditMode && !RevazErevav::Application::get_isPlaying())
    {
        DoEditGUI();
        return;
    }
    if (stateKitFSM && stateKitFSM->get_Fsm()->get_HandleOnGUI())
        stateKitFSM->get_Fsm()->OnGUI();
}

void StateKitOnGUI::DoEditGUI()
{
    Fsm* selected = StateKitGUI::get_SelectedFSM();
    if (selected == nullptr || selected->editState == nullptr || selected->editState->get_Fsm() == nullptr)
        return;
    ScriptArrayOf<FsmStateAction*>* actions = selected->editState->get_Actions();
    for (int32_t i = 0; actions != nullptr && i < actions->GetLength(); ++i)
        if ((*actions)[i]->active)
            (*actions)[i]->OnGUI();
}

SCRIPT_MEMBERS(StateKitProxyBase)
{
    SCRIPT_FIELD(stateKitFSMs);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Reset);
}

SCRIPT_MEMBERS(StateKitCollisionEnter) { SCRIPT_METHOD(OnCollisionEnter); }
SCRIPT_MEMBERS(StateKitCollisionExit) { SCRIPT_METHOD(OnCollisionExit); }
SCRIPT_MEMBERS(StateKitCollisionStay) { SCRIPT_METHOD(OnCollisionStay); }
SCRIPT_MEMBERS(StateKitTriggerEnter) { SCRIPT_METHOD(OnTriggerEnter); }
SCRIPT_MEMBERS(StateKitTriggerExit) { SCRIPT_METHOD(OnTriggerExit); }
SCRIPT_MEMBERS(StateKitTriggerStay) { SCRIPT_METHOD(OnTriggerStay); }
SCRIPT_MEMBERS(StateKitFixedUpdate) { SCRIPT_METHOD(FixedUpdate); }

SCRIPT_MEMBERS(StateKitMouseEvents)
{
    SCRIPT_METHOD(OnMouseEnter);
    SCRIPT_METHOD(OnMouseDown);
    SCRIPT_METHOD(OnMouseUp);
    SCRIPT_METHOD(OnMouseExit);
    SCRIPT_METHOD(OnMouseDrag);
    SCRIPT_METHOD(OnMouseOver);
}

SCRIPT_MEMBERS(StateKitApplicationEvents)
{
    SCRIPT_METHOD(OnApplicationFocus);
    SCRIPT_METHOD(OnApplicationPause);
}

SCRIPT_MEMBERS(StateKitOnGUI)
{
    SCRIPT_FIELD(stateKitFSM);
    SCRIPT_FIELD(previewInEditMode);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(DoEditGUI);
}
}
