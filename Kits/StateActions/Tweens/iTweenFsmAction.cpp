#include "Kits/StateActions/Tweens/iTweenFsmAction.h"

#include "Kits/StateActions/Tweens/TweenActionSupport.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using System::Collections::Hashtable;

int32_t iTweenFSMEvents::itweenIDCount = 0;

namespace StateWorks::StateKit::Actions
{
iTweenFsmAction::iTweenFsmAction() : itweenType(KitEmptyString()), itweenID(-1) {}

void iTweenFsmAction::Reset()
{
    startEvent = nullptr;
    finishEvent = nullptr;
    realTime = FsmBool::op_Implicit(false);
    stopOnExit = FsmBool::op_Implicit(true);
    loopDontFinish = FsmBool::op_Implicit(true);
    itweenType = KitEmptyString();
}

void iTweenFsmAction::OnEnteriTween(FsmOwnerDefault* anOwner)
{
    SE::ObjectRef<SE::GameObject> target = get_Fsm()->GetOwnerDefaultTarget(anOwner);
    if (!target)
        return;
    iTweenFSMEvents* relay = target->AddComponent<iTweenFSMEvents>();
    itweenEvents = relay;
    relay->itweenFSMAction = this;
    itweenID = ++iTweenFSMEvents::itweenIDCount;
    relay->itweenID = itweenID;
    relay->donotfinish = IsNone(loopDontFinish) ? false : ReadValue(loopDontFinish);
}

void iTweenFsmAction::IsLoop(bool aBool)
{
    if (itweenEvents)
        itweenEvents->islooping = aBool;
}

void iTweenFsmAction::OnExitiTween(FsmOwnerDefault* anOwner)
{
    // The relay goes whatever the target is now, and is cut off at once: its destruction waits
    // for the frame's end, and a completion before then must not reach a state that is gone.
    if (itweenEvents)
    {
        itweenEvents->itweenFSMAction = nullptr;
        SE::Object::Destroy(itweenEvents.Get());
    }
    SE::ObjectRef<SE::GameObject> target = get_Fsm()->GetOwnerDefaultTarget(anOwner);
    if (!target)
        return;
    // An action that has never started a tween has no kind: the empty text would begin every
    // type and stop the tweens of every other action on the target.
    if ((IsNone(stopOnExit) || ReadValue(stopOnExit)) && !KitIsNullOrEmpty(itweenType))
        iTween::Stop(target.Get(), itweenType);
}

void iTweenFsmAction::EnterTween(FsmOwnerDefault* anOwner, int32_t loopType)
{
    OnEnteriTween(anOwner);
    // Only the two loop types loop: the kit runs any other stored value as one pass, which must
    // finish the action.
    if (loopType == StoredEnum(iTween::LoopType::loop) || loopType == StoredEnum(iTween::LoopType::pingPong))
        IsLoop(true);
    DoiTween();
}

void iTweenFsmAction::AddName(Hashtable* table, FsmString* id)
{
    TweenArguments::Set(table, "name", IsNone(id) ? KitEmptyString() : ReadValue(id));
}

void iTweenFsmAction::AddTimeOrSpeed(Hashtable* table, FsmFloat* time, FsmFloat* speed)
{
    if (IsNone(speed))
        AddTime(table, time);
    else
        TweenArguments::Set(table, "speed", ReadValue(speed));
}

void iTweenFsmAction::AddTime(Hashtable* table, FsmFloat* time)
{
    TweenArguments::Set(table, "time", IsNone(time) ? 1.0f : ReadValue(time));
}

void iTweenFsmAction::AddDelay(Hashtable* table, FsmFloat* delay)
{
    TweenArguments::Set(table, "delay", IsNone(delay) ? 0.0f : ReadValue(delay));
}

void iTweenFsmAction::AddEaseType(Hashtable* table, int32_t easeType)
{
    TweenArguments::Set(table, "easetype", static_cast<iTween::EaseType>(easeType));
}

void iTweenFsmAction::AddLoopType(Hashtable* table, int32_t loopType)
{
    TweenArguments::Set(table, "looptype", static_cast<iTween::LoopType>(loopType));
}

void iTweenFsmAction::AddCallbacks(Hashtable* table)
{
    TweenArguments::Set(table, "oncomplete", KitString("iTweenOnComplete"));
    TweenArguments::Set(table, "oncompleteparams", itweenID);
    TweenArguments::Set(table, "onstart", KitString("iTweenOnStart"));
    TweenArguments::Set(table, "onstartparams", itweenID);
    TweenArguments::Set(table, "ignoretimescale", IsNone(realTime) ? false : ReadValue(realTime));
}

void iTweenFsmAction::AddAxis(Hashtable* table, int32_t axis)
{
    TweenArguments::Set(table, "axis", TweenAxisName(axis));
}

SCRIPT_MEMBERS(iTweenFsmAction)
{
    builder.Abstract();
    SCRIPT_FIELD(startEvent);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
    SCRIPT_FIELD(stopOnExit);
    SCRIPT_FIELD(loopDontFinish);
}

SCRIPT_ENUM_MEMBERS(iTweenFsmAction::AxisRestriction)
{
    SCRIPT_ENUM_MEMBER(none);
    SCRIPT_ENUM_MEMBER(x);
    SCRIPT_ENUM_MEMBER(y);
    SCRIPT_ENUM_MEMBER(z);
    SCRIPT_ENUM_MEMBER(xy);
    SCRIPT_ENUM_MEMBER(xz);
    SCRIPT_ENUM_MEMBER(yz);
}
}

void iTweenFSMEvents::iTweenOnStart(int32_t aniTweenID)
{
    using StateWorks::StateKit::Actions::SendToOwnMachine;
    if (itweenFSMAction != nullptr && aniTweenID == itweenID)
        SendToOwnMachine(itweenFSMAction, itweenFSMAction->startEvent);
}

void iTweenFSMEvents::iTweenOnComplete(int32_t aniTweenID)
{
    using StateWorks::StateKit::Actions::SendToOwnMachine;
    if (itweenFSMAction == nullptr || aniTweenID != itweenID || (islooping && donotfinish))
        return;
    StateWorks::StateKit::Actions::iTweenFsmAction* action = itweenFSMAction;
    SendToOwnMachine(action, action->finishEvent);
    // A transition on the event has left the state and cut the relay off: that visit is over,
    // and a visit entered since must not be finished by this one's tween.
    if (itweenFSMAction != nullptr)
        action->Finish();
}

SCRIPT_MEMBERS(iTweenFSMEvents)
{
    SCRIPT_STATIC_FIELD(itweenIDCount);
    SCRIPT_FIELD(itweenID);
    SCRIPT_FIELD(itweenFSMAction);
    SCRIPT_FIELD(donotfinish);
    SCRIPT_FIELD(islooping);
    SCRIPT_METHOD(iTweenOnStart);
    SCRIPT_METHOD(iTweenOnComplete);
}
