// AnimatorOverrideController (class 221): plays another controller (m_Controller) with some of
// its clips swapped: every clip of the wrapped controller's list that m_Clips pairs with an
// override plays that override instead. It answers the controller operations by asking the
// wrapped controller and substituting clips, and keeps its own clip-set bindings for the
// substituted list, dropped whenever the wrapped controller or a clip changes and rebuilt on the
// next request. Uses the controller classes and the legacy animation's clips.
#pragma once

#include "Runtime/animator/AnimatorController.h"
#include "Runtime/dozidad/memory/Allocator.h"

struct AnimationClipOverride
{
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    DECLARE_SERIALIZE(AnimationClipOverride)
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
    DECLARE_OBJECT_CLASS(AnimatorOverrideController, RuntimeAnimatorController, 221, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using ClipOverrides = std::vector<AnimationClipOverride>;

    AnimatorOverrideController(MemLabel label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;
    static void RegisterClassCallbacks();

    // Joins the wrapped controller's users, then tells its own users it changed.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    const dozidad::ControllerConstant* GetControllerConstant() override;
    // Built on the first request after a drop.
    const ClipSetBindings* GetAnimationSetBindings() override;
    // The wrapped controller's clips, each paired original swapped for its override when that
    // resolves to a clip.
    AnimationClipReferences GetAnimationClips() override;
    const std::string& StringFromID(uint32_t id) override;
    // The same list with every paired original swapped for its override as stored, resolved or
    // not: the clips whose changes must reach this controller.
    AnimationClipReferences GetClipsToRegister() override;

    // Drops the cached bindings, links the clips again and builds the bindings of the
    // substituted list; without a wrapped controller with a constant m_Clips is emptied.
    virtual void BuildClipSetBindings();
    // The users are told before the bindings they may hold are freed.
    virtual void DropClipSetBindings();

    PPtr<RuntimeAnimatorController> GetController() const { return m_Controller; }
    // Leaves the former controller's users; joins the new one's at the next awake.
    void SetController(RuntimeAnimatorController* controller);
    ClipOverrides& GetClipOverrides() { return m_Clips; }
    const UserListNode& GetControllerUserNode() const { return m_ControllerUser; }

private:
    static constexpr int kMaxWrappingDepth = 64;

    // m_Controller, or null when it does not resolve or when the chain of overrides it starts
    // leads back here (logged).
    RuntimeAnimatorController* GetWrappedController();
    // The wrapped controller's list with the first pair of each original applied.
    AnimationClipReferences SubstituteClips(bool onlyResolved);

    PPtr<RuntimeAnimatorController> m_Controller;
    ClipOverrides m_Clips;
    ClipSetBindings* m_Bindings = nullptr;
    dozidad::memory::DozidadAllocator m_Allocator;
    UserListNode m_ControllerUser;
};
