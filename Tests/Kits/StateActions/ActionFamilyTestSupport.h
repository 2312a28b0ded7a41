// What the tests of the physics, animation and audio families share: a test action that never
// finishes and writes down every event its state receives, with the name of the machine that
// received it, the warnings of a machine's own log, and the owner defaults naming a test object or
// the machine's own.
#pragma once

#include <string>
#include <vector>

#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace StateActionsTests
{
struct TalliedEvent
{
    std::string machine;
    std::string event;
};

// Cleared by each test that uses it, at its start and its end.
std::vector<TalliedEvent>& TalliedEvents();
// How many times the machine's state received the event.
int TallyCount(const char* machine, const char* eventName);
// The tally action of the readable form.
SerializedTools::Json EventTallyAction();

// The texts of the warnings and errors of the machine's own log, in order ("Action : text").
std::vector<std::string> MachineWarnings(StateWorks::StateKit::StateKitFSM* component);

// The owner default naming a test object ("@name"), and the machine's own object.
SerializedTools::Json TargetNamed(const char* objectName);
SerializedTools::Json OwnerTarget();
}
