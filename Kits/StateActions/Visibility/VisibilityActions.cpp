/*
 * Changes and tests a game object's renderer and passes cursor settings to the GUI component. Each
 * action resolves its target when it runs and goes through one helper to reach the renderer, so a
 * missing object and a missing renderer both come back as null. SetVisibility spans a whole visit:
 * entry saves the old flag before writing a new one, and exit puts it back if asked to. The other
 * two leave nothing to undo at exit.
 */
#include "Kits/StateActions/Visibility/VisibilityActions.h"

#include "Kits/StateKit/StateKitGUI.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Rendering.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
SE::Renderer* RendererOf(const GameObjectRef& target)
{
    return target ? LiveAs<SE::Renderer>(target->get_renderer()) : nullptr;
}
}

void SetVisibility::Reset()
{
    gameObject = nullptr;
    toggle = FsmBool::op_Implicit(false);
    visible = FsmBool::op_Implicit(false);
    resetOnExit = true;
}

void SetVisibility::OnEnter()
{
    // Cleared before the attempt, because DoSetVisibility can return early and must not leave an
    // earlier visit's true behind.
    m_Changed = false;
    DoSetVisibility(OwnerDefaultTarget(this, gameObject).Get());
    // Finishing ends the action's work but does not restore the flag; that waits for OnExit.
    Finish();
}

void SetVisibility::OnExit()
{
    if (resetOnExit)
        ResetVisibility();
}

void SetVisibility::DoSetVisibility(SE::GameObject* go)
{
    GameObjectRef target(go);
    // A missing object is passed over silently, while an object without a renderer is logged
    // below.
    if (!target)
        return;
    SE::Renderer* renderer = RendererOf(target);
    if (renderer == nullptr)
    {
        LogError(KitString("Missing Renderer!"));
        return;
    }
    // Must be read before the write, since both the toggle and the restore at exit depend on the
    // old flag. With toggle on, an enabled renderer becomes disabled and visible is not consulted.
    initialVisibility = renderer->get_enabled();
    renderer->set_enabled(ReadValue(toggle) ? !initialVisibility : ReadValue(visible));
    m_Changed = true;
}

void SetVisibility::ResetVisibility()
{
    // A visit that found no renderer has no flag to put back: the one kept is an earlier visit's
    // (or the default false), and writing it would hide a renderer this visit never touched.
    if (!m_Changed)
        return;
    // The target is looked up again at exit, so if no renderer is found by then nothing is
    // written.
    if (SE::Renderer* renderer = RendererOf(OwnerDefaultTarget(this, gameObject)))
        renderer->set_enabled(initialVisibility);
}

void GameObjectIsVisible::Reset()
{
    gameObject = nullptr;
    trueEvent = nullptr;
    falseEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GameObjectIsVisible::OnEnter()
{
    DoIsVisible();
    if (!everyFrame)
        Finish();
}

void GameObjectIsVisible::DoIsVisible()
{
    SE::Renderer* renderer = RendererOf(OwnerDefaultTarget(this, gameObject));
    // Without a renderer neither event is sent and storeResult keeps its old value, so absence is
    // not reported as invisible.
    if (renderer == nullptr)
        return;
    const bool seen = renderer->get_isVisible();
    // Stored before the event goes out, so whatever reacts to the event already finds the new
    // result. With everyFrame the event is sent on every check, not only on a change.
    WriteValue(storeResult, seen);
    SendToOwnMachine(this, seen ? trueEvent : falseEvent);
}

void SetMouseCursor::Reset()
{
    cursorTexture = nullptr;
    hideCursor = FsmBool::op_Implicit(false);
    lockCursor = FsmBool::op_Implicit(false);
}

void SetMouseCursor::OnEnter()
{
    // Both flags are written whatever their value, so the defaults from Reset actively unlock and
    // show the cursor.
    StateKitGUI::set_LockCursor(ReadValue(lockCursor));
    StateKitGUI::set_HideCursor(ReadValue(hideCursor));
    StateKitGUI::set_MouseCursor(ScriptViewAs<SE::Texture>(ReadValue(cursorTexture)));
    Finish();
}

SCRIPT_MEMBERS(SetVisibility)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(toggle);
    SCRIPT_FIELD(visible);
    SCRIPT_FIELD(resetOnExit);
}

SCRIPT_MEMBERS(GameObjectIsVisible)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetMouseCursor)
{
    SCRIPT_FIELD(cursorTexture);
    SCRIPT_FIELD(hideCursor);
    SCRIPT_FIELD(lockCursor);
}
}

// Placed outside the namespace because the class is declared at global scope.
SCRIPT_MEMBERS(TrackMouseMovement)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
