// UI::RectTransform (class 224): the transform of every engine UI element. A Transform that
// also places a rectangle inside its parent's: two anchors follow the parent's rectangle, an
// anchored position offsets the pivot, a size delta enlarges it. The inherited local position
// is kept in step, so everything that reads plain transforms sees the element where its
// rectangle puts it. Uses the transform, the game object's messages and the scripting bridge
// (the script side's re-apply event).
#pragma once

#include <cstdint>

#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/SerializeMacros.h"

namespace UI
{
// Bits UpdateRect answers.
enum RectUpdateResult : int
{
    kRectLocalPositionChanged = 1,
    kRectChanged = 2,
};

class RectTransform : public ::Transform
{
    DECLARE_OBJECT_CLASS(RectTransform, ::Transform, 224, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    RectTransform(MemLabel label, ObjectCreationMode mode);
    ~RectTransform() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Stored rect numbers that are not finite take a new rect transform's, as a transform's own do.
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset() override;
    // Always listens to its own transform-changed message, whatever the game object wants.
    void SupportedMessagesDidChange(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;
    void SaveForReparent() override;
    void RestoreAfterReparent() override;
    // A rect transform replacing a plain one takes its x and y as the anchored position.
    void TakeOverLocalPosition(const Vector3f& position) override;

    // The own rectangle in local space, relative to the pivot; computed first when all four
    // cached values are exactly 0.
    const Rectf& GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // A value nearly equal to the stored one (NearlyEqualVector2) changes nothing; another is
    // stored whole and the rectangle recomputed and announced.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // The own rectangle in the parent's local space; a parent that is no rect transform (or
    // none) counts as the rectangle (0, 0, 0, 0).
    Rectf CalculateRectInParentSpace();
    // Moves the local position to the pivot and refreshes the cache: RectUpdateResult bits.
    int UpdateRect();
    // UpdateRect; a changed rectangle updates the descendants and sends
    // "OnRectTransformDimensionsChange", deepest first.
    void UpdateRectAndNotify();
    // The handler of "OnTransformChanged".
    void OnTransformChanged(uint32_t mask);
    // Raises the script side's reapplyDrivenProperties event with this rect transform;
    // nothing while there is no scripting manager.
    void SendReapplyDrivenProperties();

private:
    void SetAndNotify(Vector2f& field, const Vector2f& value);
    // The rectangle in the parent's space and the pivot's place there; false, logged, where a
    // pivot or size past what a float multiplies (the largest float, say) puts them at no
    // finite place, and the rect transform stays where it is.
    bool PlaceInParent(Rectf& inParent, Vector2f& pivot);
    void UpdateChildRects();

    Vector2f m_AnchorMin{0.5f, 0.5f};
    Vector2f m_AnchorMax{0.5f, 0.5f};
    Vector2f m_AnchoredPosition{0.0f, 0.0f};
    Vector2f m_SizeDelta{100.0f, 100.0f};
    Vector2f m_Pivot{0.5f, 0.5f};
    Rectf m_Rect;
    // What a world-keeping re-parenting restores.
    Rectf m_SavedRect;
    Vector3f m_SavedWorldPosition;
};

// Whether the set of b over a changes nothing: |b - a| < max(1e-6 x max(|a|, |b|), 8e-5) on
// both axes.
bool NearlyEqualVector2(const Vector2f& a, const Vector2f& b);

// The transform of a component's game object as a rect transform; null without one.
RectTransform* RectTransformOf(GameObject& gameObject);
} // namespace UI
