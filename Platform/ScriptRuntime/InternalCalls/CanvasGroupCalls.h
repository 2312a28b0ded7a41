// The internal calls of RevazErevav.CanvasGroup: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::CanvasGroup
{
DECLARE_INTERNAL_CALL(get_interactable, "RevazErevav.CanvasGroup::get_interactable()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_blocksRaycasts, "RevazErevav.CanvasGroup::get_blocksRaycasts()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_ignoreParentGroups, "RevazErevav.CanvasGroup::get_ignoreParentGroups()", bool(ScriptObject*));
}
