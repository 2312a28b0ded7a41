// AnimatorController (class 91): the asset that stores a compiled controller: its constant in
// its own chained blocks, the strings of the constant's ids and the flat list of clips its
// leaves play. When it loads, it links itself to those clips and builds the clip-set bindings
// once; a changed clip reaches its animators as "OnDidModifyAnimatorController", and the
// bindings, which point into the clips' animator data, are dropped and built again at the next
// request. Uses the controller constant, the constant owner and the legacy animation's clips.
#pragma once

#include "Runtime/animator/RuntimeAnimatorController.h"
#include "Runtime/dozidad/memory/Allocator.h"
#include "Runtime/dozidad/runtime/ConstantOwner.h"
#include "Runtime/dozidad/runtime/ControllerConstant.h"

class AnimatorController : public RuntimeAnimatorController
{
    DECLARE_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController, 91, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    AnimatorController(MemLabel label, ObjectCreationMode mode);
    // Tells the users before any of the controller's memory goes.
    ~AnimatorController() override;
    static void RegisterClassCallbacks();

    // Once, with a constant: links the clips, then builds the clip-set bindings.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override {}

    const dozidad::ControllerConstant* GetControllerConstant() override { return m_Owner.GetConstant(); }
    const ClipSetBindings* GetAnimationSetBindings() override;
    AnimationClipReferences GetAnimationClips() override { return m_AnimationClips; }
    const std::string& StringFromID(uint32_t id) override { return dozidad::StringFromID(m_Owner.GetTOS(), id); }
    AnimationClipReferences GetClipsToRegister() override { return m_AnimationClips; }

    // "OnDidModifyMotion" from a clip: the users hear "OnDidModifyAnimatorController" (they let
    // go of the bindings), then the bindings go; the next request builds them over the clips as
    // they are then.
    void OnDidModifyMotion();

    AnimationClipReferences& GetClipList() { return m_AnimationClips; }
    dozidad::ConstantOwner<dozidad::ControllerConstant>& GetConstantOwner() { return m_Owner; }

private:
    AnimationClipReferences m_AnimationClips;
    void BuildBindings();
    void DestroyBindings();

    // The constant, m_ControllerSize and m_TOS.
    dozidad::ConstantOwner<dozidad::ControllerConstant> m_Owner;
    // The bindings' own memory: a changed clip replaces them, and a rebuild in the constant's
    // blocks would never give the old ones back.
    dozidad::memory::DozidadAllocator m_BindingAllocator;
    ClipSetBindings* m_Bindings = nullptr;
    // Dropped by a changed clip, built again by the next request.
    bool m_RebuildBindings = false;
};
