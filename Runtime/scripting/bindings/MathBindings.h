// The internal calls of the script-side math values: Vector3's RotateTowards, Quaternion's
// constructions, interpolations and Euler conversions, Matrix4x4's inverse, transpose, TRS
// and projections. Pure computation over core/math on the caller's records; the one side
// effect is the log line of a zero look direction.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetMathBindingGroups();
