/*
 * Owns the 2D physics world and drives it. Starting the module creates the manager, the contact
 * listener and the contact filter, then a world that points to the latter two; cleanup goes the
 * other way. A fixed update steps the world, copies the results to the bodies list by list, and
 * reports contacts last. InterpolateBodies places bodies between two steps. The filter asks the
 * manager for ignored pairs, so these take effect when the world checks a contact.
 */
#include "Runtime/physics2d/Physics2DManager.h"

#include <algorithm>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"

namespace physics2d_module
{
// Contacts by the layer matrix, the trigger rules and the ignored pairs; the library's own
// categories are not used.
class ContactFilter2D final : public Box2DContactFilter
{
public:
    bool ShouldCollide(Box2DFixture fixtureA, Box2DFixture fixtureB) override
    {
        // Static and kinematic bodies never touch each other, unless a trigger is involved.
        if (fixtureA.GetBody().GetType() != Box2DBodyType::kDynamic &&
            fixtureB.GetBody().GetType() != Box2DBodyType::kDynamic && !fixtureA.IsSensor() && !fixtureB.IsSensor())
            return false;
        const auto* colliderA = static_cast<const Collider2D*>(fixtureA.GetUserData());
        const auto* colliderB = static_cast<const Collider2D*>(fixtureB.GetUserData());
        // A fixture without a collider skips the enabled, layer and pair tests and collides.
        if (colliderA == nullptr || colliderB == nullptr)
            return true;
        if (!colliderA->GetEnabled() || !colliderB->GetEnabled())
            return false;
        const Physics2DSettings* settings = GetPhysics2DSettings();
        const GameObject* gameObjectA = colliderA->GetGameObject();
        const GameObject* gameObjectB = colliderB->GetGameObject();
        // When the settings or a game object are missing, the layer test is passed over and the
        // contact is not refused for it.
        if (settings != nullptr && gameObjectA != nullptr && gameObjectB != nullptr &&
            settings->GetIgnoreLayerCollision(static_cast<int>(gameObjectA->GetLayer()),
                                              static_cast<int>(gameObjectB->GetLayer())))
            return false;
        const Physics2DManager* manager = GetPhysics2DManager();
        return manager == nullptr || !manager->GetIgnoreCollision(colliderA, colliderB);
    }
};

// The module's one record: empty until the module starts.
struct Physics2DState
{
    Physics2DManager* manager = nullptr;
    Box2DWorld* world = nullptr;
    // Created and destroyed together with the world, and counted among its bodies.
    Box2DBody groundBody;
    CollisionListener2D* listener = nullptr;
    ContactFilter2D* filter = nullptr;
};
Physics2DState gState;

// A visit may unlink the body it is given but not the one after it, whose node is already held for
// the next round.
template <class Visit>
void ForEachNode(List<Rigidbody2D>& list, Visit&& visit)
{
    // The next node is taken first: a visit may re-file the body it is given.
    ListNode<Rigidbody2D>* node = list.First();
    while (node != nullptr && node != list.End())
    {
        ListNode<Rigidbody2D>* next = node->GetNext();
        visit(*node->GetOwner());
        node = next;
    }
}
}

void InitializePhysics2DModule()
{
    using namespace physics2d_module;
    // A second call changes nothing.
    if (gState.manager != nullptr)
        return;
    gState.manager = new Physics2DManager();
    SetIPhysics2D(gState.manager);
    // Both must exist before the world is created, since CreatePhysics2DWorld passes their
    // pointers on.
    gState.listener = new CollisionListener2D();
    gState.filter = new ContactFilter2D();
    // A starting gravity; ResetPhysics2DWorldIfEmpty later takes the value from the settings.
    CreatePhysics2DWorld(Vector2f{0.0f, -9.81f});
}

void CleanupPhysics2DModule()
{
    using namespace physics2d_module;
    if (gState.manager == nullptr)
        return;
    // The world goes first because it still points to the filter and the listener.
    DestroyPhysics2DWorld();
    delete gState.filter;
    delete gState.listener;
    // Cleared only if this manager is still the registered one; another implementation stays in
    // place.
    if (GetIPhysics2D() == gState.manager)
        SetIPhysics2D(nullptr);
    delete gState.manager;
    gState = Physics2DState();
}

// Overwrites the world pointer, so an earlier world has to be destroyed before the call. The
// listener and filter are reused from one world to the next.
void CreatePhysics2DWorld(const Vector2f& gravity)
{
    using namespace physics2d_module;
    gState.world = new Box2DWorld(gravity);
    gState.world->SetContactListener(gState.listener);
    gState.world->SetContactFilter(gState.filter);
    gState.groundBody = gState.world->CreateBody(Box2DBodyDef());
}

void DestroyPhysics2DWorld()
{
    using namespace physics2d_module;
    if (gState.world == nullptr)
        return;
    gState.world->DestroyBody(gState.groundBody);
    delete gState.world;
    gState.world = nullptr;
    // The handle refers to a body of the deleted world, so it is emptied along with the pointer.
    gState.groundBody = Box2DBody();
}

void ResetPhysics2DWorldIfEmpty()
{
    using namespace physics2d_module;
    Box2DWorld* world = gState.world;
    // The ground body counts as one, so a count of 1 means empty and 2 means a body is in use.
    // Joints or fixtures on the ground body also keep the world as it is.
    if (world == nullptr || world->GetBodyCount() > 1 || world->GetJointCount() != 0 ||
        gState.groundBody.GetFixtureCount() != 0 || gState.groundBody.GetJointCount() != 0)
        return;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // Read before the old world is destroyed, because without settings its own gravity is carried
    // over.
    const Vector2f gravity = settings != nullptr ? settings->GetGravity() : world->GetGravity();
    DestroyPhysics2DWorld();
    CreatePhysics2DWorld(gravity);
}

Physics2DManager* GetPhysics2DManager()
{
    return physics2d_module::gState.manager;
}

Box2DWorld* GetPhysics2DWorld()
{
    return physics2d_module::gState.world;
}

Box2DBody GetPhysics2DGroundBody()
{
    return physics2d_module::gState.groundBody;
}

CollisionListener2D* GetCollisionListener2D()
{
    return physics2d_module::gState.listener;
}

void Physics2DFixedUpdate()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->FixedUpdate();
}

void Physics2DInterpolateBodies()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->InterpolateBodies();
}

// ---------------------------------------------------------------------------------------------
// The manager

Physics2DManager::Physics2DManager()
{
    // The hash set reserves two keys for empty and deleted slots, and they must be set before it
    // is used. Both have equal halves, which PairOf cannot produce for two colliders with
    // different IDs.
    m_IgnoredPairs.set_empty_key(IgnoredPair{0, 0});
    m_IgnoredPairs.set_deleted_key(IgnoredPair{-1, -1});
    FindDerivedClassIDs(ClassIDs::kCollider2D, m_ColliderClassIDs, true);
}

Physics2DManager::~Physics2DManager()
{
    // The nodes belong to the bodies, so the lists are emptied before they go away.
    for (List<Rigidbody2D>& list : m_DepthLists)
        list.Clear();
    m_InterpolationList.Clear();
}

// Files the body by the depth of its transform, or in list 0 without one. Depths beyond the last
// list share that list. The interpolation list is not touched; the flag makes the next FixedUpdate
// fill it anew.
void Physics2DManager::AddRigidbody(Rigidbody2D& body)
{
    int depth = 0;
    if (GameObject* gameObject = body.GetGameObject())
        if (auto* transform = static_cast<Transform*>(gameObject->GetTransformComponent()))
            depth = std::min(transform->GetDepth(), kDepthListCount - 1);
    m_DepthLists[depth].PushBack(body.GetDepthNode());
    m_BodyListsChanged = 1;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& body)
{
    body.GetDepthNode().RemoveFromList();
    body.GetInterpolationNode().RemoveFromList();
    m_BodyListsChanged = 1;
}

// Switches the transform message for every collider class. Calls do not nest: the last one
// decides, so each false must be followed by true.
void Physics2DManager::SetColliderTransformMessages(bool enabled)
{
    MessageHandlerTable& table = GetMessageHandlerTable();
    for (ClassID classID : m_ColliderClassIDs)
        table.SetHandlerEnabled(classID, kOnTransformChanged.messageID, enabled);
    m_CollidersFollowTransforms = enabled ? 1 : 0;
}

void Physics2DManager::FixedUpdate()
{
    using physics2d_module::ForEachNode;
    Box2DWorld* world = GetPhysics2DWorld();
    TimeManager* time = GetTimeManagerPointer();
    if (world == nullptr || time == nullptr)
        return;

    // Must come before the step, or the start of the interpolated movement would be lost. A body
    // that enters the list during this update has its first pose saved here in the next one.
    ForEachNode(m_InterpolationList, [](Rigidbody2D& body) {
        if (body.IsBodyActive())
            body.SavePreviousPose();
    });

    const Physics2DSettings* settings = GetPhysics2DSettings();
    world->Step(time->GetFixedDeltaTime(), settings != nullptr ? settings->GetVelocityIterations() : 8,
                settings != nullptr ? settings->GetPositionIterations() : 3);

    // Colliders do not rebuild while their transforms follow the simulation.
    SetColliderTransformMessages(false);
    // The list is rebuilt only after bodies were added or removed. It is cleared before the walk
    // below, which puts back the active bodies that interpolate.
    const bool rebuildInterpolation = m_BodyListsChanged != 0;
    if (rebuildInterpolation)
        m_InterpolationList.Clear();
    // Parents sit in lower lists, so they are written before their children.
    for (List<Rigidbody2D>& list : m_DepthLists)
        ForEachNode(list, [&](Rigidbody2D& body) {
            if (!body.IsBodyActive())
                return;
            body.RestoreVelocityOverrides();
            if (rebuildInterpolation && body.GetInterpolation() != kInterpolation2DNone)
                m_InterpolationList.PushBack(body.GetInterpolationNode());
            body.WriteBackPose();
        });
    m_BodyListsChanged = 0;
    SetColliderTransformMessages(true);

    // Scripts answering the messages may destroy objects, but only in the deferred form.
    const bool wasForbidden = IsDestroyImmediateForbidden();
    // The former value is put back afterwards, so a ban set by a caller survives. Reporting comes
    // after the poses are written, so scripts see the transforms as the step left them.
    SetDestroyImmediateForbidden(true);
    GetCollisionListener2D()->ReportContacts();
    SetDestroyImmediateForbidden(wasForbidden);
}

void Physics2DManager::InterpolateBodies()
{
    TimeManager* time = GetTimeManagerPointer();
    if (m_InterpolationList.IsEmpty() || time == nullptr)
        return;
    SetColliderTransformMessages(false);
    MessageHandlerTable& table = GetMessageHandlerTable();
    // Here the bodies are muted as well, so the in-between poses do not come back to them as
    // transform changes.
    table.SetHandlerEnabled(ClassIDs::kRigidbody2D, kOnTransformChanged.messageID, false);

    const float elapsed =
        static_cast<float>(time->GetDynamicTime().m_CurFrameTime) - static_cast<float>(time->GetFixedTime().m_CurFrameTime);
    const float fixedDelta = time->GetFixedDeltaTime();
    // The share of the step that has passed: with fixed time 2.00, frame time 2.01 and a step of
    // 0.02, elapsed is 0.01 and t is 0.5. Beyond a full step it stays at 1, and a step of zero
    // also gives 1.
    float t = fixedDelta > 0.0f ? std::min(elapsed / fixedDelta, 1.0f) : 1.0f;
    // Written as a negated test so that NaN ends up at 0 too, not just a frame time behind the
    // fixed time.
    if (!(t >= 0.0f))
        t = 0.0f;
    physics2d_module::ForEachNode(m_InterpolationList, [&](Rigidbody2D& body) {
        // Bodies without a saved pose have nothing to start from, and sleeping ones are left where
        // they are.
        if (body.IsBodyActive() && body.GetInterpolation() != kInterpolation2DNone && body.HasPreviousPose() &&
            !body.IsSleeping())
            body.InterpolatePose(t, elapsed);
    });

    // Nothing between the muting and this point may return early, or the messages would stay off.
    table.SetHandlerEnabled(ClassIDs::kRigidbody2D, kOnTransformChanged.messageID, true);
    SetColliderTransformMessages(true);
}

ScriptObject* Physics2DManager::ConvertCollision2D(void* contactRecord)
{
    // The record must point to a CollisionPair2D, as the cast cannot check it. The leading ::
    // reaches the free function, which this member's name would otherwise hide.
    return contactRecord != nullptr ? ::ConvertCollision2D(*static_cast<const CollisionPair2D*>(contactRecord))
                                    : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Ignored pairs and the listener's records

size_t Physics2DManager::IgnoredPairHash::operator()(const IgnoredPair& pair) const
{
    return HashColliderPair(pair.first, pair.second);
}

// The smaller ID comes first, so the order of the arguments does not matter: IDs 12 and 7 give {7,
// 12} either way.
Physics2DManager::IgnoredPair Physics2DManager::PairOf(const Collider2D& a, const Collider2D& b)
{
    const int32_t idA = a.GetInstanceID();
    const int32_t idB = b.GetInstanceID();
    return idA < idB ? IgnoredPair{idA, idB} : IgnoredPair{idB, idA};
}

bool Physics2DManager::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const
{
    // The test for an empty set spares the hashing when no pair is ignored. A collider is never
    // ignored against itself.
    if (a == nullptr || b == nullptr || a == b || m_IgnoredPairs.empty())
        return false;
    return m_IgnoredPairs.find(PairOf(*a, *b)) != m_IgnoredPairs.end();
}

void Physics2DManager::SetIgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore)
{
    if (&a == &b)
        return;
    // Ignoring a pair twice stores it once, so a single call with false ends it.
    if (ignore)
        m_IgnoredPairs.insert(PairOf(a, b));
    else
        m_IgnoredPairs.erase(PairOf(a, b));
}

// Walks the whole set because the collider may be either half of a pair. Erasing only marks the
// slot with the deleted key, so the iterator stays usable for the next step.
void Physics2DManager::RemoveIgnoredCollisions(const Collider2D& collider)
{
    const int32_t id = collider.GetInstanceID();
    for (auto it = m_IgnoredPairs.begin(); it != m_IgnoredPairs.end(); ++it)
        if (it->first == id || it->second == id)
            m_IgnoredPairs.erase(it);
}

// Like the two methods below, this goes straight to the listener, so it may be called only while
// the module is running.
void Physics2DManager::MarkColliderContacts(const Collider2D& collider, CollisionPairState state)
{
    GetCollisionListener2D()->MarkColliderContacts(collider, state);
}

void Physics2DManager::RemoveColliderContacts(const Collider2D& collider)
{
    GetCollisionListener2D()->RemoveColliderContacts(collider);
}

void Physics2DManager::RemoveRigidbodyContacts(const Rigidbody2D& body)
{
    GetCollisionListener2D()->RemoveRigidbodyContacts(body);
}
