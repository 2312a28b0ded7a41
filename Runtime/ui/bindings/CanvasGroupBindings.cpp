// The bodies of RevazErevav.CanvasGroup's internal calls: its three flags.
#include "Platform/ScriptRuntime/InternalCalls/CanvasGroupCalls.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/CanvasGroup.h"
#include "Runtime/ui/bindings/UIBindings.h"

namespace canvas_group_bindings
{
// Throws when the script object has no native canvas group behind it, so the three getters need no
// null test.
UI::CanvasGroup& ScriptCanvasGroupOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<UI::CanvasGroup>(self);
}

bool CanvasGroup_get_interactable(ScriptingObjectPtr self)
{
    return ScriptCanvasGroupOf(self).GetInteractable();
}

bool CanvasGroup_get_blocksRaycasts(ScriptingObjectPtr self)
{
    return ScriptCanvasGroupOf(self).GetBlocksRaycasts();
}

bool CanvasGroup_get_ignoreParentGroups(ScriptingObjectPtr self)
{
    return ScriptCanvasGroupOf(self).GetIgnoreParentGroups();
}

// Only getters are listed, so scripts can read the three flags through this table but not set
// them.
const InternalCallEntry kCanvasGroupCalls[] = {
    INTERNAL_CALL_ENTRY(CanvasGroup, get_interactable),
    INTERNAL_CALL_ENTRY(CanvasGroup, get_blocksRaycasts),
    INTERNAL_CALL_ENTRY(CanvasGroup, get_ignoreParentGroups),
};

const InternalCallGroup kCanvasGroupGroups[] = {{"RevazErevav.CanvasGroup", kCanvasGroupCalls}};
} // namespace canvas_group_bindings

// Hands out a view of the constant group table above; nothing is copied, and the table lasts for
// the whole run.
std::span<const InternalCallGroup> GetCanvasGroupBindingGroups()
{
    return canvas_group_bindings::kCanvasGroupGroups;
}
