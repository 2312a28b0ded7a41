// The index checks a controller constant read from a file gets once, before anything walks it:
// layers naming a missing state machine, default states and transition
// destinations past the states, blend-tree indices past the state's trees, trees whose nodes
// name children before themselves or past the end or whose blend data disagree with their
// children, parameters whose value index lies outside the default values, and leaf clip ranges
// past the controller's clip list. Each failing entry is logged and dropped. Uses the
// controller constant.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/ControllerConstant.h"

// The number of entries dropped or held to their ranges; instanceID names the asset in the log.
int CheckControllerConstantIndices(dozidad::ControllerConstant& controller, uint32_t clipCount, int instanceID);
