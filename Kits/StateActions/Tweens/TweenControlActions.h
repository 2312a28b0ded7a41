// Control of running tweens, whoever started them: pause, resume and stop, by kind on an object
// (and its descendants), by kind in the whole scene, all of them, or (stop) by name. Each acts
// once on entry and finishes.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/Tween/iTween.h"

// The kinds a control action names; any but `all` is matched against the start of each tween's
// type and method.
enum class iTweenFSMType : int32_t
{
    all = 0,
    move = 1,
    rotate = 2,
    scale = 3,
    shake = 4,
    position = 5,
    value = 6,
    look = 7
};
SCRIPT_ENUM(iTweenFSMType, kStateKitAssemblyName, "", "iTweenFSMType");

namespace StateWorks::StateKit::Actions
{
// The member's name as the kit matches it.
ScriptString* TweenTypeName(int32_t iTweenType);

// iTweenPause and iTweenResume: the same parameters, the kit's pause or resume.
template <class Traits>
class PauseOrResume : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(PauseOrResume, Traits)
public:
    FsmOwnerDefault* gameObject;
    int32_t iTweenType;
    bool includeChildren;
    bool inScene;

    void Reset() override;
    void OnEnter() override;

private:
    void DoiTween();
};

struct PauseKind
{
    static constexpr const char* kClassName = "iTweenPause";
    static void All() { iTween::Pause(); }
    static void OfType(ScriptString* type) { iTween::Pause(type); }
    static void OnObject(RevazErevav::GameObject* target, ScriptString* type, bool includeChildren)
    {
        iTween::Pause(target, type, includeChildren);
    }
};

struct ResumeKind
{
    static constexpr const char* kClassName = "iTweenResume";
    static void All() { iTween::Resume(); }
    static void OfType(ScriptString* type) { iTween::Resume(type); }
    static void OnObject(RevazErevav::GameObject* target, ScriptString* type, bool includeChildren)
    {
        iTween::Resume(target, type, includeChildren);
    }
};

extern template class PauseOrResume<PauseKind>;
extern template class PauseOrResume<ResumeKind>;
using iTweenPause = PauseOrResume<PauseKind>;
using iTweenResume = PauseOrResume<ResumeKind>;

class iTweenStop : public FsmStateAction
{
    STATE_ACTION_CLASS(iTweenStop)
public:
    FsmOwnerDefault* gameObject;
    // Set: only the tweens of this name, nothing else considered.
    FsmString* id;
    int32_t iTweenType;
    bool includeChildren;
    bool inScene;

    void Reset() override;
    void OnEnter() override;

private:
    void DoiTween();
};
}
