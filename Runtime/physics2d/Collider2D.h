// Collider2D (class 53, abstract): gives its game object a shape in the 2D world. A concrete
// collider turns its serialized shape into checked fixtures on one body: its own game object's
// Rigidbody2D, else the nearest ancestor's, else the world's ground body, with its position,
// rotation and every scale relative to that body baked into the geometry. Any change of shape,
// trigger flag, transform or attachment destroys the fixtures and builds them again; the
// collision listener keeps the pair records over such a rebuild. Every fixture carries the
// collider as user data and the material's friction and bounciness.
#pragma once

#include <cstdint>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/physics2d/box2d/Box2DBody.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeMacros.h"

class PhysicsMaterial2D;
class Rigidbody2D;
class Transform;

class Collider2D : public Behaviour
{
    DECLARE_OBJECT_CLASS(Collider2D, Behaviour, 53, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    Collider2D(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    // Takes away what deactivation would have, when the collider was not deactivated first.
    ~Collider2D() override;
    // Registers the class; its initialisation registers "OnTransformChanged" and
    // "OnLayersChanged".
    static void RegisterClassCallbacks();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Builds the shapes and fixtures; nothing while the game object is inactive. The ignored
    // rigid body (or null) is passed over in the search for a body.
    virtual void Create(const Rigidbody2D* ignored) = 0;
    // Destroys the fixtures; with keepContacts the collision listener carries touching pairs
    // over to the next build, else it drops them without an exit message.
    void Cleanup(bool keepContacts);
    void Recreate(bool keepContacts, const Rigidbody2D* ignored);

    bool GetIsTrigger() const { return m_IsTrigger; }
    // A change rebuilds while the game object is active and the collider enabled.
    void SetIsTrigger(bool trigger);
    PPtr<PhysicsMaterial2D> GetMaterial() const { return m_Material; }
    // Only stored: fixtures take it at their next build.
    void SetMaterial(PPtr<PhysicsMaterial2D> material) { m_Material = material; }

    // The rigid body of the body holding the fixtures; null without fixtures or on the ground.
    Rigidbody2D* GetAttachedRigidbody() const;
    // Whether a fixture contains the world point; false while the game object is inactive.
    bool OverlapPoint(const Vector2f& point) const;
    const DynamicArray<Box2DFixture>& GetFixtures() const { return m_Fixtures; }

    void TransformChanged(uint32_t mask);
    // Every fixture is filtered again at the next step.
    void LayersChanged();

protected:
    // The body the fixtures go on and the matrix from collider space into that body's space.
    Box2DBody CalculateColliderTransformation(const Rigidbody2D* ignored, Matrix4x4f& matrix);
    static Vector2f MapPoint(const Matrix4x4f& matrix, const Vector2f& point);
    // One fixture per shape, with the material, density 1, the trigger flag and this collider
    // as user data; nothing while the game object is inactive or the collider disabled.
    void CreateFixtures(Box2DBody body, const Box2DShape* shapes, int count);
    Transform* GetTransform() const;
    bool HasActiveGameObject() const;

private:
    static void InitializeClass();

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;
    DynamicArray<Box2DFixture> m_Fixtures{kMemPhysics};
};
