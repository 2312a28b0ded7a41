// Transform: the component that places a game object relative to its parent and links it
// into the scene hierarchy. Owns local position, rotation and scale, the parent and ordered
// children, change notification, world-space values and the cached local-to-world matrix.
// Uses the math library, GameObject (messages, activation) and the object references.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/transform/TransformChildArray.h"
#include "Runtime/serialize/SerializeMacros.h"

class GameObject;

// Bits of a change notification's mask. Callers may add bits of their own; they are carried.
enum TransformChangeMask : uint32_t
{
    kPositionChanged = 1,
    kRotationChanged = 2,
    kScaleChanged = 8,
    kParentChanged = 32,
    kAwakeChanged = 64,
    kSiblingOrderChanged = 128,
    kAncestorChanged = 256,
    kPositionRotationScaleChanged = kPositionChanged | kRotationChanged | kScaleChanged,
};

// Scale classes of a transform and, combined, of a transform with its ancestors.
enum TransformType : uint8_t
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
    kOddNegativeScaleTransform = 4,
};

// Flags of SetParent; any other value keeps the local values.
enum SetParentOption : int
{
    kWorldPositionStays = 1,
    kLocalPositionStays = 2,
    kLinksOnly = 8, // no messages, no notification, no adjustment
};

// The awake and change-notification setters keep rotations at unit length this way.
Quaternionf NormalizeSafe(const Quaternionf& q);

class Transform : public Component
{
    DECLARE_OBJECT_CLASS(Transform, Component, 4, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Transform(MemLabel label, ObjectCreationMode mode);
    ~Transform() override;
    // Idempotent. Initialisation gives the game objects their view of the hierarchy.
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetSupportedMessages() override;
    void SupportedMessagesDidChange(uint32_t mask) override;

    // Added after Component's operations, in this order. A re-parenting that keeps the world
    // position calls the first before the links change and the second after the world values
    // were restored; a transform whose placement derives from more than its local values (a
    // rect transform) keeps that in step. Empty here.
    virtual void SaveForReparent() {}
    virtual void RestoreAfterReparent() {}
    // When this transform replaces another transform component of its game object: the
    // replaced one's local position. A plain transform takes it as it is.
    virtual void TakeOverLocalPosition(const Vector3f& position);

    // Local values. The plain setters notify; the rest of the hierarchy learns of it.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    void SetLocalScale(const Vector3f& scale);

    // For animation: these only record what changed, ignoring changes below 1e-5; the owner
    // notifies once per root afterwards with SendPendingTransformChanged.
    void SetLocalPositionWithoutNotification(const Vector3f& position);
    void SetLocalRotationWithoutNotification(const Quaternionf& rotation);
    void SetLocalScaleWithoutNotification(const Vector3f& scale);
    // The three above in one call, for a writer that sets all of a transform's values at once.
    void SetLocalValuesWithoutNotification(const Vector3f& position, const Quaternionf& rotation,
                                           const Vector3f& scale);
    void SendPendingTransformChanged();
    uint32_t GetPendingChangeMask() const { return m_PendingChangeMask; }
    // Store the value exactly and record the change for the next SendTransformChanged, for
    // writers that notify once with a mask of their own (the UI's rect transforms, canvases).
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalScaleDeferred(const Vector3f& scale);

    bool GetHasChanged() const { return m_HasChanged != 0; }
    void SetHasChanged(bool changed) { m_HasChanged = changed ? 1 : 0; }

    // Clears the caches of the whole subtree and tells listening components.
    void SendTransformChanged(uint32_t mask);

    // Hierarchy.
    Transform* GetParent() { return m_Father.Get(); }
    int GetChildrenCount() const { return static_cast<int>(m_Children.Size()); }
    Transform& GetChild(int index) { return *m_Children[index].Get(); }
    // False, changing nothing, when either game object is being destroyed, when a parent is
    // being activated, or when the new parent is this transform or below it.
    bool SetParent(Transform* newParent, int options = kWorldPositionStays);
    // Leaves the parent's child list before destruction; the parent link itself stays.
    void RemoveFromParent(bool sendMessages);
    void SetAsFirstSibling();
    // Removes the child's entry without messages.
    void RemoveChild(Transform& child);
    // The index of the child's entry, or GetChildrenCount() when absent.
    int FindChild(const Transform& child);
    Transform& GetRoot();
    // True when other is this transform or one of its ancestors.
    bool IsChildOf(const Transform& other);
    int GetDepth();
    // "a/b", ".." and "../x" relative to this transform; a path starting with "/" is absolute.
    Transform* FindRelativeTransformWithPath(const char* path);
    void BroadcastMessageAny(const MessageIdentifier& message, MessageData& data);
    void SendBeforeTransformParentChanged();
    void SetCacheDirtyRecursive();

    // Merging two transforms of one game object: this one takes the removed one's place in its
    // parent, its children, its change-listener flag and, with copying, its local rotation and
    // scale, and its local position through TakeOverLocalPosition.
    void HandOverHierarchyFrom(Transform& removed, bool copyLocalValues);

    // World values, walking up the parents.
    Vector3f GetPosition();
    Quaternionf GetRotation();
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation);
    // Also combines the scale classes of every level; reads and writes no cache.
    uint8_t CalculatePositionRotationAndType(Vector3f& position, Quaternionf& rotation);
    Matrix3x3f GetWorldRotationAndScale();
    Matrix3x3f GetWorldScale();
    Vector3f GetWorldScaleLossy();

    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    Vector3f CalculatePositionOfLocalPoint(const Vector3f& worldTarget, const Vector3f& localPoint);
    void SetPositionOfLocalPoint(const Vector3f& worldTarget, const Vector3f& localPoint);
    // Sets the local scale so that the world rotation-and-scale comes as close to m as a local
    // scale can bring it. Does not notify.
    void SetWorldRotationAndScale(const Matrix3x3f& m);
    void RotateAround(const Vector3f& worldAxis, float radians);

    Vector3f TransformPoint(const Vector3f& point);
    Vector3f InverseTransformPoint(const Vector3f& point);
    Vector3f TransformDirection(const Vector3f& direction);
    Vector3f InverseTransformDirection(const Vector3f& direction);

    // The local-to-world matrix through the per-transform cache; returns the combined type.
    uint8_t CalculateTransformMatrix(Matrix4x4f& matrix);
    Matrix4x4f GetLocalToWorldMatrix();
    Matrix4x4f GetWorldToLocalMatrix();
    Matrix4x4f GetLocalToWorldMatrixNoScale();
    Matrix4x4f GetWorldToLocalMatrixNoScale();
    uint8_t GetWorldScaleMatrix(Matrix4x4f& matrix);
    // Without the cache. Non-uniform scale is split off into scalePart, leaving world free of it.
    uint8_t CalculateTransformMatrixWithScale(Matrix4x4f& world, Matrix4x4f& scalePart, float& uniformScale);

    // Inline: every animated scale write classifies the scale again.
    void RecalculateTransformType();
    uint8_t GetTransformType() const { return m_TransformType; }
    bool IsCacheValid() const { return m_CacheValid != 0; }

    // After a read from a file, before anything walks the hierarchy (TransformLoadRepair.cpp):
    // the links that both ends agree on stay, the rest go, each with an error line naming the
    // file, the object and the field. A transform that is not its game object's transform keeps
    // no link; a parent must be a game object's transform of the same kind of file; a child entry
    // must name a transform of a game object whose parent is this one, once.
    void RepairLoadedLinks();
    // The local values as the consistency check leaves them: what is not finite becomes 0 (with an
    // error line naming the fields), the rotation is normalised, the scale class follows.
    void RepairLoadedLocalValues();
    void RepairLoadedChildren();
    // Cuts the parent link that closes a chain of parents coming back on itself above this
    // transform. `reachesRoot` (may be null) holds transforms whose chain is known to end; the
    // walk adds the ones it proves so.
    void BreakParentCycle(std::unordered_set<Transform*>* reachesRoot);
    // Listed by its parent, at the end, when the parent does not list it yet.
    void EnsureListedByParent();
    // Whether this is the transform of a game object (the first transform in its list).
    bool IsGameObjectTransform() const;

    // The loading side and the serializer: stored as they are, resolved on first use.
    TransformChildArray& GetChildrenInternal() { return m_Children; }
    void SetParentInternal(InstanceID instanceID) { m_Father.SetInstanceID(instanceID); }
    bool HasChangeListener() const { return m_HasChangeListener != 0; }

private:
    static void InitializeClass();
    static void CleanupClass();
    void GetLocalMatrix(Matrix4x4f& matrix) const;
    uint8_t NormalizeTypeBits(uint32_t bits);
    // Fills this transform's cache alone, walking up to the first valid cache.
    void CalculateTransformMatrixIterative();
    GameObject* GetOwnerGameObject() const { return GetGameObject(); }

    // What every animated write and change notification touches (the local values, the flags,
    // the children) lies together, ahead of the cached matrix that only world-space reads use:
    // a transform moved each frame spans two cache lines instead of three.
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    uint8_t m_CachedCombinedType = 0;
    uint8_t m_CacheValid = 0;
    uint8_t m_HasChanged = 0;
    uint8_t m_PendingChangeMask = kPositionRotationScaleChanged;
    uint8_t m_TransformType = kNoScaleTransform;
    uint8_t m_HasChangeListener = 0;
    TransformChildArray m_Children;
    ImmediatePtr<Transform> m_Father;
    Matrix4x4f m_CachedTransformMatrix;
};

inline void Transform::RecalculateTransformType()
{
    const float x = m_LocalScale.x;
    const float y = m_LocalScale.y;
    const float z = m_LocalScale.z;
    constexpr float eps = 1e-4f;
    if (std::fabs(x - y) < eps && std::fabs(y - z) < eps)
    {
        if (std::fabs(x - 1.0f) < eps)
            m_TransformType = kNoScaleTransform;
        else
            m_TransformType =
                x < 0.0f ? kNonUniformScaleTransform | kOddNegativeScaleTransform : kUniformScaleTransform;
    }
    else
    {
        m_TransformType = x * y * z < 0.0f ? kNonUniformScaleTransform | kOddNegativeScaleTransform
                                           : kNonUniformScaleTransform;
    }
}

// Searches the active game objects for a path of names; "/" at the start means roots only.
Transform* FindGameObjectByPath(const char* path);

class AwakeQueue;
// The load repairs over the objects of one file before any of them wakes: game objects' component
// lists first, then every transform's links, then cycles of parents, then the children's entries,
// each parent's listing of its children, and last one transform for each scene game object.
// Installed into the awake queue by the class.
void RepairLoadedHierarchy(const AwakeQueue& queue);
