/*
 * Implements the callbacks of the test actions, which work on the machine that runs them through
 * fsm and owner. Event data is one static record shared by the machines, so the order of reads and
 * writes around it matters. Entries and GUI matrices go into two function-local vectors that live
 * until the process ends, so a test that reads them has to clear them itself.
 */
#include "Tests/Kits/StateKit/StateKitTestActions.h"

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "ScriptEngine/IMGUI/GUI.h"

using namespace StateWorks::StateKit;

namespace StateKitTests
{
void CountingAction::OnEnter()
{
    ++enters;
    // Any negative value finishes during entry; 0 matches neither this test nor the one in
    // OnUpdate.
    if (finishAfter < 0)
        Finish();
}

void CountingAction::OnUpdate()
{
    ++updates;
    // With finishAfter 3, the first two updates pass and the third calls Finish.
    if (finishAfter > 0 && updates >= finishAfter)
        Finish();
}

void SendEventAction::OnEnter()
{
    // Read before the delayed branch, which leaves IntData at 0.
    intDataOnEnter = Fsm::get_EventData()->IntData;
    if (delay > 0.0f)
    {
        Fsm::get_EventData()->IntData = 7;
        fsm->DelayedEvent(FsmEvent::GetFsmEvent(eventName), delay);
        // A 7 seen at delivery must therefore have been kept with the delayed event.
        Fsm::get_EventData()->IntData = 0;
    }
    else if (sendOnEnter)
        fsm->Event(eventName);
}

void SendEventAction::OnUpdate()
{
    if (sendOnUpdate)
        fsm->Event(eventName);
}

void SwitchNowAction::OnUpdate()
{
    if (switched)
        return;
    // Set before the event is processed, because the nested update below could reach this action
    // again.
    switched = true;
    fsm->ProcessEvent(FsmEvent::GetFsmEvent(eventName), nullptr);
    if (updateAfter)
        fsm->Update();
}

void ThrowingAction::OnUpdate()
{
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", "action failed");
}

void DestroyOwnerAction::OnEnter()
{
    if (onEnter)
        RevazErevav::Object::DestroyImmediate(owner.Get());
}

void DestroyOwnerAction::OnUpdate()
{
    if (owner)
        RevazErevav::Object::DestroyImmediate(owner.Get());
}

void CollisionEnterAction::Awake()
{
    fsm->set_HandleCollisionEnter(true);
}

void RecordEntryAction::OnEnter()
{
    RecordedEntries().push_back(KitText(owner->get_name()));
}

std::vector<std::string>& RecordedEntries()
{
    static std::vector<std::string> entries;
    return entries;
}

void GUIMatrixAction::OnGUI()
{
    RecordedGUIMatrices().push_back(RevazErevav::GUI::get_matrix());
}

std::vector<RevazErevav::Matrix4x4>& RecordedGUIMatrices()
{
    static std::vector<RevazErevav::Matrix4x4> matrices;
    return matrices;
}

SCRIPT_MEMBERS(CountingAction)
{
    SCRIPT_FIELD(finishAfter);
    SCRIPT_FIELD(enters);
    SCRIPT_FIELD(updates);
    SCRIPT_FIELD(lateUpdates);
    SCRIPT_FIELD(exits);
    SCRIPT_FIELD(collisions);
    SCRIPT_FIELD(awakes);
}

SCRIPT_MEMBERS(SendEventAction)
{
    SCRIPT_FIELD(eventName);
    SCRIPT_FIELD(sendOnEnter);
    SCRIPT_FIELD(sendOnUpdate);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(intDataOnEnter);
}

SCRIPT_MEMBERS(SwitchNowAction) {}
SCRIPT_MEMBERS(ThrowingAction) {}
SCRIPT_MEMBERS(DestroyOwnerAction)
{
    SCRIPT_FIELD(onEnter);
}
SCRIPT_MEMBERS(CollisionEnterAction) {}
SCRIPT_MEMBERS(NotAnAction) {}
SCRIPT_MEMBERS(RecordEntryAction) {}
SCRIPT_MEMBERS(GUIMatrixAction) {}
SCRIPT_MEMBERS(LibraryIntClamp) {}
SCRIPT_MEMBERS(LibraryFloatClamp) {}
}
