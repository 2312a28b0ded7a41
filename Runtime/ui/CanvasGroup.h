// UI::CanvasGroup (class 225): a behaviour that fades, disables or makes click-through a
// whole subtree: its alpha multiplies into the elements below it, and the script side reads
// its two flags. Uses the transform hierarchy and the game objects' messages.
#pragma once

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/serialize/SerializeMacros.h"

class Transform;

namespace UI
{
class CanvasGroup : public ::Behaviour
{
    DECLARE_OBJECT_CLASS(CanvasGroup, ::Behaviour, 225, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    CanvasGroup(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    // The product of the enabled groups' alphas from `from` up to (not including) `stop`
    // (none: to the root), times `inherited`; a group that ignores its parents ends the walk
    // with its product alone.
    static float GetGroupAlpha(Transform* from, Transform* stop, float inherited);
    // "OnCanvasGroupChanged" to the game object and every descendant, while active.
    void NotifyGroupChanged();

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};
} // namespace UI
