// AnimatorManager: the one object that keeps every registered Animator in a frame list or an
// AnimatePhysics list and updates them from the player loop's four animator steps in two passes:
// the prepass (state machines, layers and root-motion delta on jobs, then events and root motion
// on the main thread) and the evaluate pass (the humanoids' poses completed, solved and written,
// an "OnAnimatorIK" round per layer index, pose writes on jobs, then notifications, property
// writes and recording on the main thread). The passes keep animators by instance id, so an
// animator a script callback destroys between two steps is skipped from then on. Uses the
// Animator, the job scheduler, the time manager and the animator runtime.
#pragma once

#include <cstdint>
#include <vector>

class Animator;

class AnimatorManager
{
public:
    AnimatorManager() = default;
    virtual ~AnimatorManager() = default;
    AnimatorManager(const AnimatorManager&) = delete;
    AnimatorManager& operator=(const AnimatorManager&) = delete;

    // The single manager, made at the Animator class set-up and destroyed at its clean-up.
    static void Create();
    static void Destroy();

    // Only an enabled animator of an active game object with a controller is listed: in the
    // AnimatePhysics list for that update mode, else in the frame list.
    void AddAnimator(Animator& animator);
    // Removal swaps the last entry into the freed place.
    void RemoveAnimator(Animator& animator);

    // The player loop's steps, in slot order.
    virtual void FixedPrepass();
    virtual void FixedEvaluate();
    virtual void FramePrepass();
    virtual void FrameEvaluate();

    // A frame pass runs with a positive delta time, or while paused (time scale near 0) with a
    // positive unscaled delta time, so that unscaled animators still move.
    static bool ShouldRunFramePass();
    // One batch: the prepass and/or the evaluate pass over the animators, in order. Each
    // animator's delta time is the unscaled one in UnscaledTime mode.
    static void UpdatePass(Animator* const* animators, int count, bool doPrepass, bool doEvaluate, float deltaTime,
                           float unscaledDeltaTime);

    const std::vector<Animator*>& GetFrameList() const { return m_FrameList; }
    const std::vector<Animator*>& GetFixedList() const { return m_FixedList; }

private:
    std::vector<Animator*> m_FrameList;
    std::vector<Animator*> m_FixedList;
};

// Null outside the Animator class's lifetime.
AnimatorManager* GetAnimatorManagerPtr();
AnimatorManager& GetAnimatorManager();
