/*
 * Turns a terrain data's heightmap into physics shapes: one height field for the ground and, in
 * play, one actor with one capsule per tree that has a capsule prefab. Create starts with Cleanup,
 * so a rebuild never stacks shapes on old ones, then makes the ground shape, joins the heightmap's
 * collider list and adds the trees. Cleanup undoes all three and also runs when the terrain data
 * announces its end, because the shape is built on a height field that the data owns. The terrain
 * data is held by id and looked up at each use.
 */
#include "Runtime/terrain/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/terrain/TerrainData.h"

namespace terrain_collider
{
// Lower limit for a capsule's radius and for its straight part, so that neither reaches the kit as
// zero or negative.
constexpr float kSmallestCapsulePart = 0.00001f;

Transform* TransformOfCollider(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}
}

TerrainCollider::TerrainCollider(MemLabel label, ObjectCreationMode mode) : Collider(label, mode), m_HeightmapLink(this)
{
}

TerrainCollider::~TerrainCollider()
{
    // The qualified call runs this class's Cleanup while the tree list and the heightmap link
    // still exist; the base destructor could no longer reach them.
    TerrainCollider::Cleanup();
}

void TerrainCollider::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void TerrainCollider::InitializeClass()
{
    // The value is compared whole, not tested as a bit: TerrainData's destructor sends exactly
    // this one flag. Other changes pass without effect here.
    RegisterMessageHandler(
        kClassID, kOnTerrainChanged,
        [](Object* receiver, int, MessageData& data) {
            // Only a terrain data that goes matters: its height field goes with it.
            if (static_cast<uint32_t>(data.data) == kTerrainChangedWillBeDestroyed)
                static_cast<TerrainCollider*>(receiver)->Cleanup();
        },
        kMessageParameterInt);
}

TerrainData* TerrainCollider::GetTerrainData() const
{
    // The id is resolved at each call and the class checked before the cast, so an id that finds
    // no object, or one of another class, gives null.
    Object* object = InstanceIDToObject(m_TerrainData.GetInstanceID());
    return object != nullptr && object->IsDerivedFromClass(TerrainData::kClassID) ? static_cast<TerrainData*>(object)
                                                                                  : nullptr;
}

void TerrainCollider::SetTerrainData(InstanceID terrainData)
{
    if (terrainData == m_TerrainData.GetInstanceID())
        return;
    m_TerrainData.SetInstanceID(terrainData);
    // Cleanup is called here and not left to Create, since an inactive collider creates nothing
    // and would otherwise keep the shapes of the old terrain data.
    Cleanup();
    CreateIfActive(nullptr);
}

void TerrainCollider::Create(Rigidbody* excluded)
{
    Cleanup();
    TerrainData* terrainData = GetTerrainData();
    if (terrainData == nullptr)
        return;
    Heightmap& heightmap = terrainData->GetHeightmap();
    auto* heightField = static_cast<KitHeightField*>(heightmap.GetHeightField());
    if (heightField == nullptr)
        return;
    const Vector3f size = heightmap.GetSize();
    // Kept for CalculateRaycastTexCoord, which turns a distance in world units into a fraction of
    // the terrain by one multiplication.
    m_InverseSize = Vector3f(1.0f / size.x, 1.0f / size.y, 1.0f / size.z);

    // Every cell carries the heightmap's own material: no cell is a hole.
    KitShapeDesc description;
    description.type = kKitShapeHeightField;
    description.heightField = heightField;
    // A stored height times this factor gives world units: a sample of kHeightmapFullHeight comes
    // out as the full scale.y. Rows run along x and columns along z.
    description.heightScale = heightmap.GetScale().y / kHeightmapFullHeight;
    description.rowScale = heightmap.GetScale().x;
    description.columnScale = heightmap.GetScale().z;
    CreateShapeFromDescription(description, false, excluded);
    if (m_Shape == nullptr)
        return;
    // The link joins only once a shape exists, so a failed creation leaves the collider out of the
    // heightmap's list.
    heightmap.AddCollider(m_HeightmapLink);
    if (m_CreateTreeColliders && IsPlayModeActive())
        CreateTreeColliders(*terrainData);
}

void TerrainCollider::CreateTreeColliders(TerrainData& terrainData)
{
    KitScene* scene = GetActiveScene();
    GameObject* gameObject = GetGameObject();
    Transform* transform = terrain_collider::TransformOfCollider(*this);
    if (scene == nullptr || gameObject == nullptr || transform == nullptr)
        return;
    const TreeDatabase& trees = terrainData.GetTreeDatabase();
    const Vector3f terrainPosition = transform->GetPosition();
    const Vector3f size = terrainData.GetHeightmap().GetSize();
    const uint32_t messages = gameObject->GetSupportedMessages();
    // Bit 1 wins over bit 2: messages 1 and 3 give group 2, messages 2 gives group 1, and neither
    // bit gives 0.
    const uint16_t reportGroup = (messages & 1) != 0 ? 2 : (messages & 2) != 0 ? 1 : 0;
    for (const TreeInstance& tree : trees.GetTreeInstances())
    {
        // A tree naming no prototype gets no capsule.
        if (tree.index < 0 || static_cast<size_t>(tree.index) >= trees.GetTreePrototypes().size())
            continue;
        GameObject* prefab = trees.GetTreePrototypes()[static_cast<size_t>(tree.index)].prefab;
        auto* capsule = prefab != nullptr ? static_cast<CapsuleCollider*>(
                                                prefab->QueryComponentDerivedFrom(CapsuleCollider::kClassID))
                                          : nullptr;
        if (capsule == nullptr)
            continue;
        // With radius 0.5, height 2, width scale 2 and height scale 1.5, the radius is 1 and the
        // straight part 3 - 2 = 1. At height scale 1 nothing is left, and the lower limit makes it
        // nearly a sphere. The computed value stands first in each max because std::max then hands
        // a NaN on to the finite check below.
        const float radius = std::fabs(tree.widthScale) * capsule->GetRadius();
        const float straight = std::max(
            std::max(std::fabs(capsule->GetHeight() * tree.heightScale), terrain_collider::kSmallestCapsulePart) -
                2.0f * radius,
            terrain_collider::kSmallestCapsulePart);
        const Vector3f& centre = capsule->GetCenter();
        // The capsule stands along y, whatever its own direction.
        KitActorDesc actor;
        // Tree positions are fractions of the terrain's size: 0.5 along x on a terrain 100 wide
        // lies 50 from its origin. The capsule's centre is scaled like the tree, by width in x and
        // z and by height in y.
        actor.globalPose.position = terrainPosition + Scale(size, tree.position) +
                                    Vector3f(centre.x * tree.widthScale, centre.y * tree.heightScale,
                                             centre.z * tree.widthScale);
        // The kit refuses a capsule sized or placed by no finite number, and its refusal would
        // take every other tree's capsule along: this tree alone goes without.
        const Vector3f& p = actor.globalPose.position;
        // One sum tests all five numbers, since an infinity or a NaN in any of them keeps the sum
        // from being finite.
        if (!std::isfinite(radius + straight + p.x + p.y + p.z))
        {
            LogError(FormatString("Tree %d of the terrain data '%s' has a scale or position that is not a finite "
                                  "number; it gets no collider.",
                                  static_cast<int>(&tree - trees.GetTreeInstances().data()),
                                  terrainData.GetName()),
                     GetInstanceID());
            continue;
        }
        actor.globalPose.rotation = Quaternionf();
        actor.group = reportGroup;
        KitShapeDesc shape;
        shape.type = kKitShapeCapsule;
        shape.radius = std::max(radius, terrain_collider::kSmallestCapsulePart);
        shape.height = straight;
        shape.materialIndex = 0;
        // A hit on a tree leads back to the terrain's collider, not to the prefab's capsule; only
        // the layer below comes from the prefab.
        shape.userData = this;
        shape.group = static_cast<uint16_t>(prefab->GetLayer());
        actor.shapes.push_back(shape);
        KitActor* created = scene->CreateActor(actor);
        if (created == nullptr || created->GetShapes().empty())
        {
            // An actor without a shape is not in m_TreeShapes yet, so ReleaseTreeColliders would
            // miss it.
            if (created != nullptr)
                scene->ReleaseActor(*created);
            LogError("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?",
                     GetInstanceID());
            // Trees are all or nothing here: the capsules made so far go too, while the ground
            // shape stays.
            ReleaseTreeColliders();
            return;
        }
        m_TreeShapes.push_back(created->GetShapes().front());
    }
}

void TerrainCollider::ReleaseTreeColliders()
{
    for (KitShape* shape : m_TreeShapes)
    {
        // Each tree shape is the only one of its actor, so releasing the actor frees both. The
        // scene comes from the actor, which works even when there is no active scene. The list is
        // emptied afterwards, which makes a second call harmless.
        KitActor& actor = shape->GetActor();
        actor.GetScene().ReleaseActor(actor);
    }
    m_TreeShapes.clear();
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseTreeColliders();
    m_HeightmapLink.RemoveFromList();
}

void TerrainCollider::TransformChanged(uint32_t mask)
{
    Collider::TransformChanged(mask);
    if (m_Shape != nullptr)
        PlaceStaticShape();
}

void TerrainCollider::PlaceStaticShape()
{
    Transform* transform = terrain_collider::TransformOfCollider(*this);
    if (m_Shape == nullptr || transform == nullptr)
        return;
    // Only the position is set; the pose keeps its default rotation, so turning the game object
    // does not turn the ground.
    KitPose pose;
    pose.position = transform->GetPosition();
    m_Shape->SetGlobalPose(pose);
}

bool TerrainCollider::CalculateRaycastTexCoord(const Vector3f& point, Vector2f& coordinate) const
{
    Transform* transform = terrain_collider::TransformOfCollider(*this);
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    // With the terrain at x 100 and 200 wide, a hit at x 150 gives 50 / 200 = 0.25. Height plays
    // no part, and a point outside the terrain gives values outside 0 to 1.
    coordinate = Vector2f{(point.x - position.x) * m_InverseSize.x, (point.z - position.z) * m_InverseSize.z};
    return true;
}

// The order of the calls, the alignment included, is the order of the stored data. The shapes, the
// link and the inverse size are not stored, as Create makes them again.
template <class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    TRANSFER(m_TerrainData);
    TRANSFER(m_CreateTreeColliders);
}

IMPLEMENT_OBJECT_SERIALIZE(TerrainCollider)
