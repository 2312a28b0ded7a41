// The tween family's base and relay. A single-tween action starts one tween of the tween kit on
// its target when its state is entered; the kit reports the start and end of each pass by message
// to the tweened object, where the relay component the action placed there turns the messages of
// its own tween (by number) into the action's start and finish events and its finishing. Leaving
// the state removes the relay and, unless told not to, stops the target's tweens of the kind.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/Tween/TweenArguments.h"

class iTweenFSMEvents;

namespace StateWorks::StateKit::Actions
{
class iTweenFsmAction : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(iTweenFsmAction)
public:
    enum class AxisRestriction : int32_t
    {
        none = 0,
        x = 1,
        y = 2,
        z = 3,
        xy = 4,
        xz = 5,
        yz = 6
    };

    iTweenFsmAction();

    FsmEvent* startEvent;
    FsmEvent* finishEvent;
    FsmBool* realTime;
    FsmBool* stopOnExit;
    FsmBool* loopDontFinish;

    // The five parameters' defaults; every derived Reset calls it first.
    void Reset() override;

protected:
    // A new relay and tween number on the target; nothing without a target.
    void OnEnteriTween(FsmOwnerDefault* anOwner);
    // Marks the relay as running a looping tween.
    void IsLoop(bool aBool);
    void OnExitiTween(FsmOwnerDefault* anOwner);
    // The order every single-tween action enters in.
    void EnterTween(FsmOwnerDefault* anOwner, int32_t loopType);
    virtual void DoiTween() = 0;

    // Table entries the family shares (keys as the kit reads them).
    void AddName(System::Collections::Hashtable* table, FsmString* id);
    // "speed" when the speed is set, else "time" (1 when None).
    void AddTimeOrSpeed(System::Collections::Hashtable* table, FsmFloat* time, FsmFloat* speed);
    // "time" alone, 1 when None.
    void AddTime(System::Collections::Hashtable* table, FsmFloat* time);
    void AddDelay(System::Collections::Hashtable* table, FsmFloat* delay);
    void AddEaseType(System::Collections::Hashtable* table, int32_t easeType);
    void AddLoopType(System::Collections::Hashtable* table, int32_t loopType);
    // "onstart" and "oncomplete" naming the relay's messages with this visit's tween number, and
    // "ignoretimescale" from realTime.
    void AddCallbacks(System::Collections::Hashtable* table);
    void AddAxis(System::Collections::Hashtable* table, int32_t axis);

    RevazErevav::ObjectRef<iTweenFSMEvents> itweenEvents;
    // The kind of tween the action starts ("" until it has started one).
    ScriptString* itweenType;
    int32_t itweenID;
};

// A family's class template on this base: the script name from Traits::kClassName.
#define TWEEN_ACTION_TEMPLATE_CLASS(Self, Traits)                                                                \
    SCRIPT_CLASS(Self, ::StateWorks::StateKit::Actions::iTweenFsmAction, kStateKitAssemblyName,                  \
                 kStateActionsNamespace, Traits::kClassName)
// A family class that declares constructors of its own.
#define TWEEN_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(Self, Traits)                                              \
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, ::StateWorks::StateKit::Actions::iTweenFsmAction, kStateKitAssemblyName, \
                                   kStateActionsNamespace, Traits::kClassName)

// The traits of one class of a family whose classes differ only by the kit operation they call
// (and the kind of tween it starts, which leaving the state stops).
#define TWEEN_ACTION_KIND(Kind, ClassName, Operation, TweenType)                                                 \
    struct Kind                                                                                                  \
    {                                                                                                            \
        static constexpr const char* kClassName = ClassName;                                                     \
        static constexpr const char* kTweenType = TweenType;                                                     \
        static void Start(RevazErevav::GameObject* target, System::Collections::Hashtable* table)               \
        {                                                                                                        \
            iTween::Operation(target, table);                                                                    \
        }                                                                                                        \
    }

// The integer a stored enumeration parameter holds.
template <class Enum>
constexpr int32_t StoredEnum(Enum value)
{
    return static_cast<int32_t>(value);
}
}

SCRIPT_ENUM(StateWorks::StateKit::Actions::iTweenFsmAction::AxisRestriction, kStateKitAssemblyName,
            kStateActionsNamespace, "iTweenFsmAction/AxisRestriction");

// The relay on the tweened object: one per tween action that entered on it; each reacts only to
// messages carrying its own tween's number.
class iTweenFSMEvents : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(iTweenFSMEvents, RevazErevav::ScriptBehaviour, kStateKitAssemblyName, "", "iTweenFSMEvents")
public:
    // The last tween number given out, shared by every tween action; never reset.
    static int32_t itweenIDCount;

    int32_t itweenID;
    StateWorks::StateKit::Actions::iTweenFsmAction* itweenFSMAction;
    bool donotfinish;
    bool islooping;

    void iTweenOnStart(int32_t aniTweenID);
    void iTweenOnComplete(int32_t aniTweenID);
};
