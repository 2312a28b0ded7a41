/*
 * Keeps one node of a scene hierarchy: local position, rotation and scale, a link to its parent
 * and an ordered list of children. SetParent and HandOverHierarchyFrom change both link directions
 * together, and the checks on load bring them back into agreement. Changes spread downwards: the
 * plain setters call SendTransformChanged at once, which marks cached values stale and tells the
 * whole subtree, while the WithoutNotification and Deferred setters only gather bits in
 * m_PendingChangeMask. After those, SendPendingTransformChanged or another notification reaching
 * the transform has to follow before caches and listeners learn of the new values.
 */
#include "Runtime/core/transform/Transform.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/serialize/AwakeQueue.h"

namespace
{
// Changes smaller than this (squared, as a float) do not count for the recording setters.
constexpr float kUnchangedSqrDistance = 9.9999994e-11f;
// The float one unit above the nearest float to pi / 180, and its reverse.
constexpr float kDegreesToRadians = 0.01745329424738884f;
constexpr float kRadiansToDegrees = 57.2957763671875f;

void SendMessageWithoutData(GameObject* gameObject, const MessageIdentifier& message)
{
    if (gameObject == nullptr)
        return;
    MessageData data;
    gameObject->SendMessageAny(message, data);
}
}

Quaternionf NormalizeSafe(const Quaternionf& q)
{
    const float magnitude = Magnitude(q);
    // A length this near 0 gives no usable rotation, so (0, 0, 0, 0) becomes the identity, while
    // (0, 0, 0, 2) becomes (0, 0, 0, 1). A NaN length fails this test, so callers need finite
    // components.
    if (magnitude < 1e-5f)
        return Quaternionf::Identity();
    return q / magnitude;
}

// The scale starts at zero, not one: until Reset, a setter or loaded data supplies a scale, the
// transform is collapsed to a point.
Transform::Transform(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_LocalRotation(Quaternionf::Identity()), m_LocalPosition(Vector3f::Zero()),
      m_LocalScale(Vector3f::Zero())
{
    m_CachedTransformMatrix.SetIdentity();
}

Transform::~Transform() = default;

void Transform::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void Transform::InitializeClass()
{
    SetLoadedObjectsRepairFunction(&RepairLoadedHierarchy);
}

void Transform::CleanupClass()
{
    SetLoadedObjectsRepairFunction(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Object operations

void Transform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Component::AwakeFromLoad(mode);
    if (mode & kAwakeLoadedFromDisk)
    {
        // A file's objects met the hierarchy repair before the first of them woke; one read on
        // its own (resolved from another object) meets it here, before its links are walked.
        RepairLoadedLocalValues();
        RepairLoadedLinks();
        // A cycle has to be broken before SetCacheDirtyRecursive, whose walk down a looped
        // hierarchy would not end. Unlike the path below, this one returns without calling
        // SendTransformChanged.
        BreakParentCycle(nullptr);
        RepairLoadedChildren();
        EnsureListedByParent();
        SetCacheDirtyRecursive();
        return;
    }
    SetCacheDirtyRecursive();
    RecalculateTransformType();
    SendTransformChanged(kPositionRotationScaleChanged | kAwakeChanged);
}

void Transform::Reset()
{
    Component::Reset();
    m_LocalRotation = Quaternionf::Identity();
    m_LocalPosition = Vector3f::Zero();
    m_LocalScale = Vector3f::One();
    RecalculateTransformType();
    m_CacheValid = 0;
    m_HasChanged = 1;
    if (GetGameObject() != nullptr)
        SendTransformChanged(kPositionRotationScaleChanged);
}

uint32_t Transform::GetSupportedMessages()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged))
        return 8;
    return 0;
}

void Transform::SupportedMessagesDidChange(uint32_t mask)
{
    // Keeps bit 8 itself rather than a 0/1 flag, so m_HasChangeListener is 8 or 0 and can be
    // passed back in as a mask, as HandOverHierarchyFrom does.
    m_HasChangeListener = static_cast<uint8_t>(mask & 8);
}

void Transform::CheckConsistency()
{
    Component::CheckConsistency();

    // Non-finite components go to 0 before the normalisation, because one NaN would spread through
    // the magnitude to all four. A rotation with x = NaN and the rest 0 becomes all zeros, which
    // NormalizeSafe turns into the identity.
    for (float* value : {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w,
                         &m_LocalPosition.x, &m_LocalPosition.y, &m_LocalPosition.z, &m_LocalScale.x,
                         &m_LocalScale.y, &m_LocalScale.z})
    {
        if (!IsFinite(*value))
            *value = 0.0f;
    }
    m_LocalRotation = NormalizeSafe(m_LocalRotation);

    if (Transform* parent = GetParent())
    {
        if (parent->FindChild(*this) == parent->GetChildrenCount())
            parent->m_Children.PushBack(this);
    }

    // The index moves on only when the entry is kept: EraseAt closes the gap, so the next child
    // then sits at the same index.
    for (size_t i = 0; i < m_Children.Size();)
    {
        Transform* child = m_Children[i].Get();
        if (child == nullptr)
        {
            LogError("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            m_Children.EraseAt(i);
            continue;
        }
        if (child->GetParent() != this)
        {
            LogError("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            m_Children.EraseAt(i);
            continue;
        }
        bool removedDuplicate = false;
        for (size_t j = i + 1; j < m_Children.Size();)
        {
            if (m_Children[j].Get() == child)
            {
                m_Children.EraseAt(j);
                removedDuplicate = true;
            }
            else
            {
                ++j;
            }
        }
        if (removedDuplicate)
            LogError("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous "
                     "links from parent",
                     child->GetInstanceID());
        ++i;
    }
}

// ---------------------------------------------------------------------------------------------
// Local values

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeSafe(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotation(EulerToQuaternion(degrees * kDegreesToRadians));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    // Normalised on reading because SetLocalRotationWithoutNotification stores its argument as
    // given.
    return QuaternionToEuler(NormalizeSafe(m_LocalRotation)) * kRadiansToDegrees;
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kPositionRotationScaleChanged);
}

void Transform::SetLocalPositionWithoutNotification(const Vector3f& position)
{
    // The limit is about 0.00001 units: a move of 0.000005 has a squared length of 2.5e-11 and is
    // dropped, one of 0.00002 gives 4e-10 and counts. A dropped value is not stored, so slow drift
    // is still measured from the old position.
    if (SqrMagnitude(position - m_LocalPosition) < kUnchangedSqrDistance)
        return;
    m_LocalPosition = position;
    m_PendingChangeMask |= kPositionChanged;
}

void Transform::SetLocalRotationWithoutNotification(const Quaternionf& rotation)
{
    // q and -q are the same rotation.
    const Quaternionf difference = rotation - m_LocalRotation;
    const Quaternionf sum = rotation + m_LocalRotation;
    // With (0, 0, 0, 1) given and (0, 0, 0, -1) stored, the difference has squared length 4 but
    // the sum 0, so nothing is recorded.
    if (Dot(difference, difference) < kUnchangedSqrDistance || Dot(sum, sum) < kUnchangedSqrDistance)
        return;
    m_LocalRotation = rotation;
    m_PendingChangeMask |= kRotationChanged;
    // Under a mirroring the rotation also decides how the scale shows.
    if (m_CachedCombinedType & kOddNegativeScaleTransform)
        m_PendingChangeMask |= kScaleChanged;
}

void Transform::SetLocalScaleWithoutNotification(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) < kUnchangedSqrDistance)
        return;
    m_LocalScale = scale;
    m_PendingChangeMask |= kScaleChanged;
    RecalculateTransformType();
}

void Transform::SetLocalValuesWithoutNotification(const Vector3f& position, const Quaternionf& rotation,
                                                  const Vector3f& scale)
{
    SetLocalPositionWithoutNotification(position);
    SetLocalRotationWithoutNotification(rotation);
    SetLocalScaleWithoutNotification(scale);
}

void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    m_LocalPosition = position;
    m_PendingChangeMask |= kPositionChanged;
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    m_LocalScale = scale;
    m_PendingChangeMask |= kScaleChanged;
    RecalculateTransformType();
}

void Transform::SendPendingTransformChanged()
{
    // Sending from the topmost changed transform is enough: SendTransformChanged walks its whole
    // subtree and takes up the pending bits found there. Only a transform without pending bits has
    // its children searched.
    if (m_PendingChangeMask != 0)
    {
        SendTransformChanged(m_PendingChangeMask);
        return;
    }
    for (size_t i = 0; i < m_Children.Size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->SendPendingTransformChanged();
}

// ---------------------------------------------------------------------------------------------
// Notification

void Transform::SendTransformChanged(uint32_t mask)
{
    const uint32_t pending = m_PendingChangeMask;
    // Cleared before any message goes out, so a change that a handler records on this transform
    // stays pending instead of being wiped.
    m_PendingChangeMask = 0;
    const uint32_t combined = mask | pending;
    // A parent's turn or scaling also moves its children, so position is always added below. With
    // mask kRotationChanged, a child without pending bits reports rotation, position and ancestor;
    // one with pending kScaleChanged adds scale and loses the ancestor bit.
    const uint32_t childrenMask = combined | kAncestorChanged | kPositionChanged;
    // A transform with changes of its own is not changed only through an ancestor.
    const uint32_t reported = pending != 0 ? combined & ~uint32_t(kAncestorChanged) : combined;

    m_CacheValid = 0;
    m_HasChanged = 1;

    if (m_HasChangeListener || (reported & kParentChanged))
    {
        if (GameObject* gameObject = GetGameObject())
        {
            if (m_HasChangeListener)
            {
                MessageData data;
                data.type = kMessageParameterInt;
                data.data = reported;
                gameObject->SendMessageAny(kOnTransformChanged, data);
            }
            // kParentChanged is passed down in childrenMask, so descendants also refresh their
            // activation and get the message, not just the transform that was moved.
            if (reported & (kParentChanged | kSiblingOrderChanged))
            {
                gameObject->RefreshActivation();
                SendMessageWithoutData(gameObject, kOnTransformParentChanged);
            }
        }
    }

    for (size_t i = 0; i < m_Children.Size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->SendTransformChanged(childrenMask);
}

// The silent counterpart of SendTransformChanged: it sends no messages and leaves
// m_PendingChangeMask alone, so recorded changes can still be reported later.
void Transform::SetCacheDirtyRecursive()
{
    m_CacheValid = 0;
    m_HasChanged = 1;
    for (size_t i = 0; i < m_Children.Size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->SetCacheDirtyRecursive();
}

void Transform::SendBeforeTransformParentChanged()
{
    SendMessageWithoutData(GetGameObject(), kOnBeforeTransformParentChanged);
    for (size_t i = 0; i < m_Children.Size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->SendBeforeTransformParentChanged();
}

void Transform::BroadcastMessageAny(const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessageAny(message, data);
    // The size is read anew at each step, so a handler that removes children cannot push the index
    // past the end.
    for (size_t i = 0; i < m_Children.Size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->BroadcastMessageAny(message, data);
}

// ---------------------------------------------------------------------------------------------
// Hierarchy

bool Transform::SetParent(Transform* newParent, int options)
{
    GameObject* gameObject = GetGameObject();
    GameObject* newParentGameObject = newParent != nullptr ? newParent->GetGameObject() : nullptr;
    if ((gameObject != nullptr && gameObject->IsDestroying()) ||
        (newParentGameObject != nullptr && newParentGameObject->IsDestroying()))
        return false;

    Transform* oldParent = GetParent();
    GameObject* oldParentGameObject = oldParent != nullptr ? oldParent->GetGameObject() : nullptr;
    if ((oldParentGameObject != nullptr && oldParentGameObject->IsActivating()) ||
        (newParentGameObject != nullptr && newParentGameObject->IsActivating()))
    {
        LogError("Cannot change GameObject hierarchy while activating or deactivating the parent.", GetInstanceID());
        return false;
    }

    // Meeting this transform on the way up from the new parent would close a loop, in which
    // GetRoot and GetDepth would never return. A transform is refused as its own parent too; a
    // null newParent skips the walk.
    for (Transform* ancestor = newParent; ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        if (ancestor == this)
            return false;
    }

    const bool linksOnly = (options & kLinksOnly) != 0;
    // Sent while the old links still stand, so handlers see the hierarchy as it was.
    if (!linksOnly)
        SendBeforeTransformParentChanged();

    const bool keepWorld = !linksOnly && (options & kWorldPositionStays) != 0;
    if (keepWorld)
        SaveForReparent();
    Vector3f worldPosition;
    Quaternionf worldRotation;
    // World values depend on the old parent, so they have to be read before the links change.
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();

    // With the same parent as before, the transform is taken out and appended, so it moves to the
    // end: moving A turns A, B, C into B, C, A.
    if (oldParent != nullptr)
    {
        const int index = oldParent->FindChild(*this);
        if (index != oldParent->GetChildrenCount())
            oldParent->m_Children.EraseAt(index);
    }
    if (newParent != nullptr)
        newParent->m_Children.PushBack(this);
    m_Father = newParent;

    if (!linksOnly)
    {
        if (keepWorld)
        {
            // m_Father already names the new parent, so the saved world values are applied
            // relative to it. They are set without notification so that one SendTransformChanged
            // reports the whole move.
            SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
            SetWorldRotationAndScale(worldRotationAndScale);
            RestoreAfterReparent();
            SendTransformChanged(kParentChanged);
        }
        else
        {
            SendTransformChanged(kPositionRotationScaleChanged | kParentChanged);
        }
        if (oldParent != nullptr)
            SendMessageWithoutData(oldParent->GetGameObject(), kOnTransformChildrenChanged);
        if (newParent != nullptr)
            SendMessageWithoutData(newParent->GetGameObject(), kOnTransformChildrenChanged);
    }

    // With kLinksOnly no SendTransformChanged has run, so this is what marks the subtree's cached
    // values stale.
    SetCacheDirtyRecursive();
    return true;
}

void Transform::RemoveFromParent(bool sendMessages)
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    const bool notify = sendMessages && GetGameObject() != nullptr;
    if (notify)
        SendBeforeTransformParentChanged();

    TransformChildArray& siblings = parent->m_Children;
    // Testing the last entry first spares the search when children are taken off from the back.
    // m_Father is not changed here.
    if (!siblings.Empty() && siblings[siblings.Size() - 1].Get() == this)
    {
        siblings.PopBack();
    }
    else
    {
        const int index = parent->FindChild(*this);
        if (index != parent->GetChildrenCount())
            siblings.EraseAt(index);
    }

    if (notify)
    {
        SendTransformChanged(kParentChanged);
        SendMessageWithoutData(parent->GetGameObject(), kOnTransformChildrenChanged);
    }
}

void Transform::SetAsFirstSibling()
{
    Transform* parent = GetParent();
    if (parent == nullptr || parent->GetChildrenCount() <= 1)
        return;
    const int index = parent->FindChild(*this);
    if (index == 0 || index == parent->GetChildrenCount())
        return;
    parent->m_Children.EraseAt(index);
    parent->m_Children.InsertAt(0, this);
    SendTransformChanged(kSiblingOrderChanged);
}

void Transform::RemoveChild(Transform& child)
{
    const int index = FindChild(child);
    if (index != GetChildrenCount())
        m_Children.EraseAt(index);
}

// Linear search in which the child count stands for "not found", so callers compare with
// GetChildrenCount() before using the index.
int Transform::FindChild(const Transform& child)
{
    const int count = GetChildrenCount();
    for (int i = 0; i < count; ++i)
    {
        if (m_Children[i].Get() == &child)
            return i;
    }
    return count;
}

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* parent = root->GetParent())
        root = parent;
    return *root;
}

// The walk begins at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other)
{
    for (Transform* t = this; t != nullptr; t = t->GetParent())
    {
        if (t == &other)
            return true;
    }
    return false;
}

int Transform::GetDepth()
{
    int depth = 0;
    for (Transform* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
        ++depth;
    return depth;
}

void Transform::HandOverHierarchyFrom(Transform& removed, bool copyLocalValues)
{
    SupportedMessagesDidChange(removed.m_HasChangeListener);

    if (Transform* parent = removed.GetParent())
    {
        removed.m_Father = nullptr;
        const int index = parent->FindChild(removed);
        // The slot itself is taken over, so the sibling order holds: in A, X, B only X is
        // replaced. If this transform already has a parent, it stays there and the removed one is
        // just taken off its parent's list.
        if (GetParent() == nullptr && index != parent->GetChildrenCount())
        {
            parent->m_Children[index] = this;
            m_Father = parent;
        }
        else
        {
            parent->RemoveChild(removed);
        }
    }

    for (size_t i = 0; i < removed.m_Children.Size(); ++i)
    {
        Transform* child = removed.m_Children[i].Get();
        if (child == nullptr || FindChild(*child) != GetChildrenCount())
            continue;
        child->m_Father = this;
        m_Children.PushBack(child);
    }
    removed.m_Children.Clear();

    if (copyLocalValues)
    {
        m_LocalRotation = removed.m_LocalRotation;
        m_LocalScale = removed.m_LocalScale;
        // Only recorded, not sent: listeners hear of the copied values once
        // SendPendingTransformChanged or another notification reaches this transform.
        m_PendingChangeMask |= kPositionRotationScaleChanged;
        RecalculateTransformType();
        TakeOverLocalPosition(removed.m_LocalPosition);
    }
}

void Transform::TakeOverLocalPosition(const Vector3f& position)
{
    SetLocalPositionDeferred(position);
}
