/*
 * Turns entry into a state into one pause, resume or stop call on the tween kit, then finishes the
 * action. Pause and resume share a template whose traits supply the kit calls; stop makes the same
 * choice of scope but puts a name ahead of it. Scope is tried from widest to narrowest: all
 * tweens, one kind across the scene, one kind on the owner's target. The kind reaches the kit as
 * text looked up from the stored number.
 */
#include "Kits/StateActions/Tweens/TweenControlActions.h"

#include <string>

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// Indexed by the value of iTweenFSMType, so the order must follow the enumeration.
const char* const kTweenTypeNames[] = {"all", "move", "rotate", "scale", "shake", "position", "value", "look"};
}

ScriptString* TweenTypeName(int32_t iTweenType)
{
    // Both ends are checked before the value indexes the table: 7 gives look, while 8 and -1
    // become the texts 8 and -1.
    const bool known =
        iTweenType >= 0 && iTweenType < static_cast<int32_t>(sizeof(kTweenTypeNames) / sizeof(kTweenTypeNames[0]));
    // A value without a member is named by its number, as the enumeration's text gives it.
    return KitString(known ? std::string(kTweenTypeNames[iTweenType]) : std::to_string(iTweenType));
}

template <class Traits>
void PauseOrResume<Traits>::Reset()
{
    gameObject = nullptr;
    iTweenType = static_cast<int32_t>(iTweenFSMType::all);
    includeChildren = false;
    inScene = false;
}

template <class Traits>
void PauseOrResume<Traits>::OnEnter()
{
    DoiTween();
    this->Finish();
}

template <class Traits>
void PauseOrResume<Traits>::DoiTween()
{
    // Tested first, so with all the scene flag, the children flag and the target are not
    // consulted.
    if (iTweenType == static_cast<int32_t>(iTweenFSMType::all))
    {
        Traits::All();
        return;
    }
    if (inScene)
    {
        Traits::OfType(TweenTypeName(iTweenType));
        return;
    }
    // The target is resolved only for this narrowest scope, so the wider ones work without one.
    // With no target nothing is paused or resumed, yet OnEnter still finishes.
    SE::ObjectRef<SE::GameObject> target = this->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (target)
        Traits::OnObject(target.Get(), TweenTypeName(iTweenType), includeChildren);
}

template <class Traits>
void PauseOrResume<Traits>::DeclareScriptMembers(ScriptClassBuilder<PauseOrResume<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(iTweenType, "iTweenType");
    ACTION_FIELD_NAMED(includeChildren, "includeChildren");
    ACTION_FIELD_NAMED(inScene, "inScene");
}

// The template bodies are in this file and the header declares these instantiations extern, so a
// further kind needs its own line here.
template class PauseOrResume<PauseKind>;
template class PauseOrResume<ResumeKind>;
STATE_ACTION_INSTANCE(iTweenPause);
STATE_ACTION_INSTANCE(iTweenResume);

void iTweenStop::Reset()
{
    gameObject = nullptr;
    // None keeps a freshly reset action out of the by-name branch, which would hide the kind,
    // scene and target settings.
    id = NoneParameter<FsmString>();
    iTweenType = static_cast<int32_t>(iTweenFSMType::all);
    includeChildren = false;
    inScene = false;
}

void iTweenStop::OnEnter()
{
    DoiTween();
    Finish();
}

void iTweenStop::DoiTween()
{
    // Must come before the test for all: Reset leaves iTweenType at all, so a name tested later
    // would stop every tween instead of the named ones.
    if (!IsNone(id))
    {
        iTween::StopByName(ReadValue(id));
        return;
    }
    if (iTweenType == static_cast<int32_t>(iTweenFSMType::all))
    {
        iTween::Stop();
        return;
    }
    if (inScene)
    {
        iTween::Stop(TweenTypeName(iTweenType));
        return;
    }
    SE::ObjectRef<SE::GameObject> target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (target)
        iTween::Stop(target.Get(), TweenTypeName(iTweenType), includeChildren);
}

SCRIPT_MEMBERS(iTweenStop)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(iTweenType);
    SCRIPT_FIELD(includeChildren);
    SCRIPT_FIELD(inScene);
}
}

SCRIPT_ENUM_MEMBERS(iTweenFSMType)
{
    SCRIPT_ENUM_MEMBER(all);
    SCRIPT_ENUM_MEMBER(move);
    SCRIPT_ENUM_MEMBER(rotate);
    SCRIPT_ENUM_MEMBER(scale);
    SCRIPT_ENUM_MEMBER(shake);
    SCRIPT_ENUM_MEMBER(position);
    SCRIPT_ENUM_MEMBER(value);
    SCRIPT_ENUM_MEMBER(look);
}
