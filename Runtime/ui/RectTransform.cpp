/*
 * Works out a rectangle from anchors, pivot, size delta and anchored position against the parent's
 * rectangle, and keeps the transform's local position on the pivot. Setters store a field and run
 * UpdateRectAndNotify, which recomputes this rectangle, then those children it affects, and sends
 * the dimension messages. Control also runs the other way: when something else moves the local
 * position, OnTransformChanged turns the move into an anchored position. A private bit in the
 * change mask keeps the two directions from triggering each other. For a re-parent,
 * SaveForReparent must run before the parent changes and RestoreAfterReparent after it.
 */
#include "Runtime/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/textures/Sprite.h"

namespace UI
{
namespace
{
// The transform's own bits of a change notification: a move the rect transform made itself.
constexpr uint32_t kMovedByRectTransform = 0x40;
// The supported-messages bit that makes a transform send its transform-changed message.
constexpr uint32_t kTransformChangeListenerMessages = 8;

bool NearlyEqualFloat(float a, float b)
{
    // The tolerance is 8e-5 up to a magnitude of 80 and grows with the values beyond that. At 100
    // it is 1e-4, so 100 and 100.00009 count as equal. A NaN never compares as equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8e-5f);
}

bool SameRect(const Rectf& a, const Rectf& b)
{
    // Compared exactly, unlike the fields: any difference in the rectangle has to reach the
    // children.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void SendDimensionsChange(GameObject* gameObject)
{
    if (gameObject == nullptr)
        return;
    MessageData data;
    gameObject->SendMessageAny(kOnRectTransformDimensionsChange, data);
}
} // namespace

bool NearlyEqualVector2(const Vector2f& a, const Vector2f& b)
{
    return NearlyEqualFloat(a.x, b.x) && NearlyEqualFloat(a.y, b.y);
}

RectTransform* RectTransformOf(GameObject& gameObject)
{
    Transform* transform = GetHierarchyTransform(gameObject);
    // The class is checked before the cast, so an object with a plain transform yields null.
    return transform != nullptr && transform->IsDerivedFromClass(RectTransform::kClassID)
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}

RectTransform::RectTransform(MemLabel label, ObjectCreationMode mode) : Transform(label, mode)
{
    // Set from construction on and added again in SupportedMessagesDidChange, so a new mask cannot
    // drop it. Without the bit, OnTransformChanged would not hear of parent changes or outside
    // moves.
    Transform::SupportedMessagesDidChange(kTransformChangeListenerMessages);
}

RectTransform::~RectTransform() = default;

void RectTransform::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(
        kClassID, &RegisterClass,
        [] {
            // Data that stores the value as m_Position is read into m_AnchoredPosition.
            RegisterRenamedField("RectTransform", "m_Position", "m_AnchoredPosition");
            RegisterMessageHandler(
                kClassID, kOnTransformChanged,
                [](Object* receiver, int, MessageData& data) {
                    static_cast<RectTransform*>(receiver)->OnTransformChanged(static_cast<uint32_t>(data.data));
                },
                kMessageParameterInt);
        },
        nullptr, nullptr);
}

template <class TransferFunction>
void RectTransform::Transfer(TransferFunction& transfer)
{
    // m_Rect is not stored; AwakeFromLoad derives it again from these five fields.
    Super::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}

IMPLEMENT_OBJECT_SERIALIZE(RectTransform)

void RectTransform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Transform::AwakeFromLoad(mode);
    UpdateRectAndNotify();
    SendReapplyDrivenProperties();
}

void RectTransform::CheckConsistency()
{
    Transform::CheckConsistency();
    // One such number would make the rect and the local position derived from it no numbers.
    const auto keepFinite = [](Vector2f& value, float fallback) {
        if (!IsFinite(value.x))
            value.x = fallback;
        if (!IsFinite(value.y))
            value.y = fallback;
    };
    // The fallbacks are the same values Reset uses. Each component is replaced on its own, so a
    // finite y survives a bad x.
    keepFinite(m_AnchorMin, 0.5f);
    keepFinite(m_AnchorMax, 0.5f);
    keepFinite(m_AnchoredPosition, 0.0f);
    keepFinite(m_SizeDelta, 100.0f);
    keepFinite(m_Pivot, 0.5f);
}

void RectTransform::Reset()
{
    Transform::Reset();
    m_AnchorMin = Vector2f{0.5f, 0.5f};
    m_AnchorMax = Vector2f{0.5f, 0.5f};
    m_AnchoredPosition = Vector2f{0.0f, 0.0f};
    m_SizeDelta = Vector2f{100.0f, 100.0f};
    m_Pivot = Vector2f{0.5f, 0.5f};
}

void RectTransform::SmartReset()
{
    Transform::SmartReset();
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    SpriteRenderer* renderer = static_cast<SpriteRenderer*>(gameObject->QueryComponentExactClassID(SpriteRenderer::kClassID));
    if (renderer == nullptr)
        return;
    const Sprite* sprite = DereferencePPtr<Sprite>(renderer->GetSpriteInstanceID());
    if (sprite == nullptr)
    {
        SetSizeDelta(Vector2f{1.0f, 1.0f});
        return;
    }
    // A sprite rectangle of 200 by 100 pixels at 100 pixels per unit gives a size of 2 by 1.
    const Vector2f size{sprite->GetRect().width / sprite->GetPixelsToUnits(),
                        sprite->GetRect().height / sprite->GetPixelsToUnits()};
    SetSizeDelta(size);
    // The size is the divisor for the pivot, so a sprite with no width or height keeps the current
    // pivot.
    if (size.x != 0.0f && size.y != 0.0f)
    {
        const AABB bounds = sprite->GetBounds(0.0f, 0.0f);
        // The pivot is the sprite's origin as a fraction of its size, measured from the lower
        // bound. With size 2 by 1, centre (0, 0) and extents (1, 0.5) it is (0.5, 0.5); with the
        // centre at (1, 0.5) it is (0, 0).
        SetPivot(Vector2f{-(bounds.center.x - bounds.extents.x) / size.x, -(bounds.center.y - bounds.extents.y) / size.y});
    }
}

void RectTransform::SupportedMessagesDidChange(uint32_t mask)
{
    Transform::SupportedMessagesDidChange(mask | kTransformChangeListenerMessages);
}

void RectTransform::Deactivate(DeactivateOperation operation)
{
    Transform::Deactivate(operation);
    // The removal message goes out only when this component alone is destroyed, not for other
    // kinds of deactivation.
    if (operation == kWillDestroySingleComponentDeactivate)
    {
        MessageData data;
        BroadcastMessageAny(kOnRectTransformRemoved, data);
    }
    SendReapplyDrivenProperties();
}

// ---------------------------------------------------------------------------------------------
// The rectangle

const Rectf& RectTransform::GetRect()
{
    // An all-zero rectangle counts as not yet computed. This lets a child ask its parent before
    // the parent was updated; a rectangle that really is all zero is computed again on each call.
    // UpdateRect may also move the transform, so this getter can have side effects.
    if (m_Rect.x == 0.0f && m_Rect.y == 0.0f && m_Rect.width == 0.0f && m_Rect.height == 0.0f)
        UpdateRect();
    return m_Rect;
}

void RectTransform::SetAndNotify(Vector2f& field, const Vector2f& value)
{
    // The comparison is with the stored value, so tiny steps are ignored until their sum exceeds
    // the tolerance. It also ends the exchange with OnTransformChanged once the position has
    // settled.
    if (NearlyEqualVector2(field, value))
        return;
    field = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    SetAndNotify(m_AnchorMin, value);
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    SetAndNotify(m_AnchorMax, value);
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    SetAndNotify(m_AnchoredPosition, value);
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    SetAndNotify(m_SizeDelta, value);
}

void RectTransform::SetPivot(const Vector2f& value)
{
    SetAndNotify(m_Pivot, value);
}

Rectf RectTransform::CalculateRectInParentSpace()
{
    Rectf parentRect;
    Transform* parent = GetParent();
    // Goes through GetRect, so a parent that has not been computed yet is brought up to date
    // first. A parent of another class leaves the default rectangle.
    if (parent != nullptr && parent->IsDerivedFromClass(kClassID))
        parentRect = static_cast<RectTransform*>(parent)->GetRect();
    const float minX = parentRect.x + parentRect.width * m_AnchorMin.x;
    const float minY = parentRect.y + parentRect.height * m_AnchorMin.y;
    const float maxX = parentRect.x + parentRect.width * m_AnchorMax.x;
    const float maxY = parentRect.y + parentRect.height * m_AnchorMax.y;
    Rectf rect;
    // With a parent rectangle of (-100, -50, 200, 100), both anchors at 0.5, anchored position
    // (10, 20), size delta (100, 40) and pivot 0.5, the anchor point is (0, 0) and the result is
    // (-40, 0, 100, 40).
    rect.x = minX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
    rect.y = minY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
    // The size delta is added to the distance between the anchors. With anchors 0 and 1 on a
    // parent 200 wide, a delta of -20 gives a width of 180.
    rect.width = (maxX - minX) + m_SizeDelta.x;
    rect.height = (maxY - minY) + m_SizeDelta.y;
    return rect;
}

bool RectTransform::PlaceInParent(Rectf& inParent, Vector2f& pivot)
{
    inParent = CalculateRectInParentSpace();
    // The pivot point in the parent's space, which becomes the local position. For the rectangle
    // (-40, 0, 100, 40) and pivot 0.5 it is (10, 20).
    pivot = Vector2f{inParent.x + inParent.width * m_Pivot.x, inParent.y + inParent.height * m_Pivot.y};
    if (IsFinite(inParent) && IsFinite(pivot))
        return true;
    LogError("RectTransform: its pivot and size put it at no finite place; it stays where it is", GetInstanceID());
    return false;
}

int RectTransform::UpdateRect()
{
    int result = 0;
    Rectf inParent;
    Vector2f pivot;
    // On failure neither the position nor m_Rect is touched, and the result 0 keeps callers from
    // notifying anyone.
    if (!PlaceInParent(inParent, pivot))
        return result;
    const float pivotX = pivot.x;
    const float pivotY = pivot.y;
    const Vector3f& local = GetLocalPosition();
    if (local.x != pivotX || local.y != pivotY)
    {
        // Only x and y belong to the layout; z keeps the value it had.
        SetLocalPositionDeferred(Vector3f(pivotX, pivotY, local.z));
        // The extra bit marks this move as the rect transform's own, so OnTransformChanged does
        // not turn it back into an anchored position.
        SendTransformChanged(kPositionChanged | kMovedByRectTransform);
        result |= kRectLocalPositionChanged;
    }
    // Stored relative to the pivot: (-40, 0, 100, 40) with its pivot at (10, 20) becomes (-50,
    // -20, 100, 40). Changing just the anchored position therefore moves the transform but
    // normally leaves the rectangle equal, and the children need no update.
    const Rectf rect{inParent.x - pivotX, inParent.y - pivotY, inParent.width, inParent.height};
    if (!SameRect(rect, m_Rect))
    {
        m_Rect = rect;
        result |= kRectChanged;
    }
    return result;
}

// Each child is visited once: only a child whose own rectangle changed passes the change on,
// so the messages arrive from the deepest rectangle up.
void RectTransform::UpdateChildRects()
{
    const int count = GetChildrenCount();
    for (int i = 0; i < count; ++i)
    {
        Transform& child = GetChild(i);
        if (!child.IsDerivedFromClass(kClassID))
            continue;
        RectTransform& rectChild = static_cast<RectTransform&>(child);
        // The child reads this object's m_Rect, which must already be new. If a parent grows from
        // (-100, 200) to (-150, 300) in x and width, a child with both anchors at 0.5 still finds
        // its anchor at 0 and stops here, while one anchored from 0 to 1 changes and recurses.
        if ((rectChild.UpdateRect() & kRectChanged) == 0)
            continue;
        rectChild.UpdateChildRects();
        SendDimensionsChange(rectChild.GetGameObject());
    }
}

void RectTransform::UpdateRectAndNotify()
{
    if ((UpdateRect() & kRectChanged) == 0)
        return;
    UpdateChildRects();
    SendDimensionsChange(GetGameObject());
}

void RectTransform::OnTransformChanged(uint32_t mask)
{
    if (mask & kParentChanged)
    {
        // The anchored values are kept and applied to the new parent's rectangle, so the object
        // may move in the world.
        UpdateRectAndNotify();
        return;
    }
    // Only a position change without the other two bits goes on. A move made by UpdateRect carries
    // kMovedByRectTransform as well and returns here.
    if ((mask & (kPositionChanged | kMovedByRectTransform | kSiblingOrderChanged)) != kPositionChanged)
        return;
    // Somebody moved the local position: the anchored position follows it.
    Rectf inParent;
    Vector2f pivot;
    if (!PlaceInParent(inParent, pivot))
        return;
    const Vector3f& local = GetLocalPosition();
    // Adds the distance between the actual position and the computed pivot. With anchored x 10 and
    // pivot x 10, a local x moved to 15 gives 15 + 10 - 10 = 15.
    SetAnchoredPosition(
        Vector2f{local.x + m_AnchoredPosition.x - pivot.x, local.y + m_AnchoredPosition.y - pivot.y});
}

// ---------------------------------------------------------------------------------------------
// Re-parenting and replacement

void RectTransform::SaveForReparent()
{
    // Taken through GetRect so that a rectangle not computed yet is computed against the old
    // parent.
    m_SavedRect = GetRect();
    m_SavedWorldPosition = GetPosition();
}

void RectTransform::RestoreAfterReparent()
{
    // Brings m_Rect into the new parent's terms first; the size correction below is measured
    // against it.
    UpdateRect();
    // If the saved width was 200 and the new parent stretches it to 300, the size delta drops by
    // 100 and the next UpdateRect gives 200 again.
    m_SizeDelta.x += m_SavedRect.width - m_Rect.width;
    m_SizeDelta.y += m_SavedRect.height - m_Rect.height;
    UpdateRect();

    // Measured after the second update, because a changed size can shift the pivot and with it the
    // world position.
    const Vector3f moved = m_SavedWorldPosition - GetPosition();
    Transform* parent = GetParent();
    const Matrix4x4f worldToLocal = parent != nullptr ? parent->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    // Only the 3x3 part of the matrix is applied, since this is a displacement and not a point.
    // Under a parent scaled by 2, a world offset of 10 becomes 5.
    m_AnchoredPosition.x += worldToLocal.Get(0, 0) * moved.x + worldToLocal.Get(0, 1) * moved.y +
                            worldToLocal.Get(0, 2) * moved.z;
    m_AnchoredPosition.y += worldToLocal.Get(1, 0) * moved.x + worldToLocal.Get(1, 1) * moved.y +
                            worldToLocal.Get(1, 2) * moved.z;
    UpdateRectAndNotify();
}

void RectTransform::TakeOverLocalPosition(const Vector3f& position)
{
    SetAnchoredPosition(Vector2f{position.x, position.y});
}

// ---------------------------------------------------------------------------------------------
// The script side

void RectTransform::SendReapplyDrivenProperties()
{
    // Objects can be loaded or deactivated while no scripting manager exists; there is nobody to
    // tell then.
    if (GetScriptingManagerIfExists() == nullptr)
        return;
    ScriptingInvocation invocation(kScriptingEngineAssemblyName, kScriptingEngineNamespace, "RectTransform",
                                   "SendReapplyDrivenProperties");
    if (invocation.method.IsEmpty())
        return;
    invocation.arguments.AddObject(GetScriptingWrapper(this));
    // Ties an exception thrown by the script method to this object.
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.Invoke();
}
} // namespace UI
