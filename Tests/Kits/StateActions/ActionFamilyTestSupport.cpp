/*
 * Supplies the shared helpers of the action family tests: an action put in a state appends each
 * event it gets to a process-wide list, and the tests count entries in that list by machine and
 * event name. Since nothing here empties the list, counts add up until a caller clears it. The
 * other helpers build JSON for stored machines or pick texts out of a machine's log.
 */
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmLog.h"

using namespace StateWorks::StateKit;

namespace StateActionsTests
{
namespace
{
class ActionEventTally : public FsmStateAction
{
    SCRIPT_CLASS(ActionEventTally, FsmStateAction, kGameAssemblyName, "StateActionsTests", "ActionEventTally")
public:
    bool Event(FsmEvent* fsmEvent) override
    {
        TalliedEvents().push_back({KitText(get_Fsm()->get_Name()), KitText(fsmEvent->get_Name())});
        return false;
    }
};
}

SCRIPT_MEMBERS(ActionEventTally) {}

std::vector<TalliedEvent>& TalliedEvents()
{
    static std::vector<TalliedEvent> events;
    return events;
}

int TallyCount(const char* machine, const char* eventName)
{
    // Names compare by content, and each match adds 1 through the bool.
    int count = 0;
    for (const TalliedEvent& tallied : TalliedEvents())
        count += tallied.machine == machine && tallied.event == eventName;
    return count;
}

SerializedTools::Json EventTallyAction()
{
    return {{"type", "StateActionsTests.ActionEventTally"}};
}

std::vector<std::string> MachineWarnings(StateKitFSM* component)
{
    std::vector<std::string> texts;
    KitList<FsmLogEntry*>* entries = component->get_Fsm()->get_MyLog()->entries;
    // Log order is kept; entries of other types are skipped.
    for (int32_t i = 0; i < entries->Count(); ++i)
        if ((*entries)[i]->LogType == FsmLogType::Warning || (*entries)[i]->LogType == FsmLogType::Error)
            texts.push_back(KitText((*entries)[i]->Text));
    return texts;
}

SerializedTools::Json TargetNamed(const char* objectName)
{
    return {{"ownerOption", 1}, {"gameObject", std::string("@") + objectName}};
}

SerializedTools::Json OwnerTarget()
{
    return {{"ownerOption", 0}};
}
}
