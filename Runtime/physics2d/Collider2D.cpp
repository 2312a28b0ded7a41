#include "Runtime/physics2d/Collider2D.h"

#include <cmath>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/PhysicsMaterial2D.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace collider2d
{
// The animation system wrote animated property values.
constexpr int32_t kAwakeFromAnimation = 16;

void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Collider2D*>(receiver)->TransformChanged(static_cast<uint32_t>(data.data));
}

void HandleLayersChanged(Object* receiver, int, MessageData&)
{
    static_cast<Collider2D*>(receiver)->LayersChanged();
}

float ZAngle(const Quaternionf& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}

// The rotation that takes out a body's turn about z.
Matrix4x4f InverseZRotation(float angle)
{
    Matrix4x4f rotation;
    rotation.SetTR(Vector3f::Zero(), Quaternionf(0.0f, 0.0f, -std::sin(angle * 0.5f), std::cos(angle * 0.5f)));
    return rotation;
}

// A rigid body that fixtures may go on: not the ignored one, active, with its body made.
Rigidbody2D* BodyOwner(GameObject& gameObject, const Rigidbody2D* ignored)
{
    auto* body = static_cast<Rigidbody2D*>(gameObject.QueryComponentExactClassID(Rigidbody2D::kClassID));
    if (body == nullptr || body == ignored || !gameObject.IsActive() || !body->GetBody())
        return nullptr;
    return body;
}

void ResetMassOfBody(Box2DBody body)
{
    if (Rigidbody2D* owner = RigidbodyOfBody(body))
        owner->ResetMassData();
}
}

Collider2D::~Collider2D()
{
    Cleanup(false);
    if (Physics2DManager* manager = GetPhysics2DManager())
    {
        manager->RemoveColliderContacts(*this);
        manager->RemoveIgnoredCollisions(*this);
    }
}

void Collider2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void Collider2D::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged, &collider2d::HandleTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnLayersChanged, &collider2d::HandleLayersChanged, kMessageParameterNone);
}

Transform* Collider2D::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

bool Collider2D::HasActiveGameObject() const
{
    return GetGameObject() != nullptr && IsActive();
}

void Collider2D::Reset()
{
    Super::Reset();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
}

// ---------------------------------------------------------------------------------------------
// Life

void Collider2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // The player's loading leaves the check to the class: data read or copied in is checked here.
    if ((mode & (kAwakeLoadedFromDisk | kAwakeInstantiated)) != 0)
        CheckConsistency();
    Super::AwakeFromLoad(mode);
    const int32_t plainMode = static_cast<int32_t>(mode);
    if (HasActiveGameObject() && (plainMode == kAwakeDefault || plainMode == kAwakeInstantiated || plainMode == collider2d::kAwakeFromAnimation))
        Recreate(plainMode == collider2d::kAwakeFromAnimation, nullptr);
}

void Collider2D::AddToManager()
{
    if (m_Fixtures.empty())
        Create(nullptr);
}

void Collider2D::RemoveFromManager()
{
    Cleanup(false);
}

void Collider2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup(false);
    if (Physics2DManager* manager = GetPhysics2DManager())
    {
        manager->RemoveColliderContacts(*this);
        manager->RemoveIgnoredCollisions(*this);
    }
}

void Collider2D::Cleanup(bool keepContacts)
{
    if (m_Fixtures.empty())
        return;
    // Marked first: the contacts that end while the fixtures go find their records so.
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->MarkColliderContacts(*this, keepContacts ? kCollisionPairRecreated : kCollisionPairDead);
    Box2DBody body = m_Fixtures[0].GetBody();
    for (Box2DFixture fixture : m_Fixtures)
        body.DestroyFixture(fixture);
    m_Fixtures.clear();
    collider2d::ResetMassOfBody(body);
}

void Collider2D::Recreate(bool keepContacts, const Rigidbody2D* ignored)
{
    if (!HasActiveGameObject())
    {
        Cleanup(false);
        return;
    }
    Cleanup(keepContacts && GetEnabled());
    if (GetEnabled())
        Create(ignored);
}

void Collider2D::SetIsTrigger(bool trigger)
{
    if (trigger == m_IsTrigger)
        return;
    m_IsTrigger = trigger;
    if (HasActiveGameObject() && GetEnabled())
        Recreate(true, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Shapes into fixtures

Box2DBody Collider2D::CalculateColliderTransformation(const Rigidbody2D* ignored, Matrix4x4f& matrix)
{
    using namespace collider2d;
    Transform* transform = GetTransform();
    GameObject* gameObject = GetGameObject();
    if (transform == nullptr || gameObject == nullptr)
    {
        matrix.SetIdentity();
        return GetPhysics2DGroundBody();
    }
    const Matrix4x4f localToWorld = transform->GetLocalToWorldMatrix();
    // Only the body's position and turn about z are taken out: every scale stays in the shape.
    if (Rigidbody2D* own = BodyOwner(*gameObject, ignored))
    {
        Matrix4x4f withoutTranslation = localToWorld;
        withoutTranslation.m_Data[12] = withoutTranslation.m_Data[13] = withoutTranslation.m_Data[14] = 0.0f;
        MultiplyMatrices4x4(InverseZRotation(ZAngle(transform->GetRotation())), withoutTranslation, matrix);
        return own->GetBody();
    }
    for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        GameObject* owner = parent->GetGameObject();
        Rigidbody2D* body = owner != nullptr ? BodyOwner(*owner, ignored) : nullptr;
        if (body == nullptr)
            continue;
        Matrix4x4f toBody = InverseZRotation(ZAngle(parent->GetRotation()));
        const Vector3f origin = toBody.MultiplyPoint3(parent->GetPosition());
        toBody.m_Data[12] = -origin.x;
        toBody.m_Data[13] = -origin.y;
        toBody.m_Data[14] = -origin.z;
        MultiplyMatrices4x4(toBody, localToWorld, matrix);
        return body->GetBody();
    }
    matrix = localToWorld;
    return GetPhysics2DGroundBody();
}

Vector2f Collider2D::MapPoint(const Matrix4x4f& matrix, const Vector2f& point)
{
    return Vector2f{matrix.Get(0, 0) * point.x + matrix.Get(0, 1) * point.y + matrix.Get(0, 3),
                    matrix.Get(1, 0) * point.x + matrix.Get(1, 1) * point.y + matrix.Get(1, 3)};
}

void Collider2D::CreateFixtures(Box2DBody body, const Box2DShape* shapes, int count)
{
    if (!HasActiveGameObject() || !GetEnabled() || !body || count <= 0)
        return;
    Box2DFixtureDef def;
    def.friction = 0.4f;
    def.restitution = 0.0f;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    if (const PhysicsMaterial2D* material = m_Material.Get())
    {
        def.friction = material->GetFriction();
        def.restitution = material->GetBounciness();
    }
    else if (const PhysicsMaterial2D* fallback = settings != nullptr ? settings->GetDefaultMaterial().Get() : nullptr)
    {
        def.friction = fallback->GetFriction();
        def.restitution = fallback->GetBounciness();
    }
    def.density = 1.0f;
    def.isSensor = m_IsTrigger;
    def.userData = this;
    m_Fixtures.resize_uninitialized(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        def.shape = shapes[i];
        m_Fixtures[static_cast<size_t>(i)] = body.CreateFixture(def);
    }
    collider2d::ResetMassOfBody(body);
}

// ---------------------------------------------------------------------------------------------
// Queries and reactions

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    if (m_Fixtures.empty())
        return nullptr;
    const Box2DBody body = m_Fixtures[0].GetBody();
    return body.GetType() == Box2DBodyType::kStatic ? nullptr : RigidbodyOfBody(body);
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    if (!HasActiveGameObject())
        return false;
    for (const Box2DFixture& fixture : m_Fixtures)
        if (fixture.TestPoint(point))
            return true;
    return false;
}

void Collider2D::TransformChanged(uint32_t mask)
{
    const Physics2DManager* manager = GetPhysics2DManager();
    if (!IsAddedToManager() || manager == nullptr || !manager->GetCollidersFollowTransforms())
        return;
    if ((mask & kParentChanged) != 0 && GetGameObject() != nullptr &&
        FindAttachedRigidbody2D(*GetGameObject(), nullptr) != GetAttachedRigidbody())
    {
        Recreate(true, nullptr);
        return;
    }
    if ((mask & (kPositionChanged | kRotationChanged | kScaleChanged)) != 0)
        Recreate(true, nullptr);
}

void Collider2D::LayersChanged()
{
    for (Box2DFixture fixture : m_Fixtures)
        fixture.Refilter();
}

template <class TransferFunction>
void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(Collider2D)
