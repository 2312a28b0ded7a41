// The internal calls of RevazErevav.AnimationCurve: Init makes the engine float curve a script
// AnimationCurve owns (no keys, clamped at both ends, then the given keys) and stores it in
// m_Ptr; Cleanup frees it and clears m_Ptr; the others read and write its keys and evaluate it,
// raising System.NullReferenceException "GetRef" without a curve. Uses the engine curve.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetAnimationCurveBindingGroups();
