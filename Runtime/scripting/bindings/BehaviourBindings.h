// The engine bodies of RevazErevav.Behaviour's internal calls: the enabled flag and whether the
// update managers call the behaviour.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetBehaviourBindingGroups();
