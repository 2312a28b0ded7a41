/*
 * Draws a terrain's trees as meshes near the camera and as billboards farther away. Render walks
 * the partition: far leaves become batch meshes that are kept between frames, while nearer leaves
 * are sorted tree by tree into mesh trees and single billboards. It then refreshes the atlas, sets
 * the shader values, queues the billboards and updates the mesh trees' renderers, which
 * CollectTreeRenderers hands out afterwards. The renderers are made in advance, in tree order, so
 * ReloadTrees or InjectTree has to follow a change of the database's instances.
 */
#include "Runtime/terrain/TreeRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/PerlinNoise.h"
#include "Runtime/core/modules/WindZoneList.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/textures/RenderTexture.h"

namespace tree_renderer
{
constexpr float kDegreesToRadians = 0.017453292f;
// 16-bit indices reach four vertices each of this many billboards.
constexpr size_t kMostBillboardsInOneMesh = 65536 / 4;

// Indexed by column + 3 * row as computed in CullPartition; each entry points from the leaf
// towards the camera's region. Column 0 is the -x side and row 0 the +z side, hence (-1, 0, 1) at
// index 0.
const Vector3f kRegionDirections[9] = {
    {-1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f},   {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
    {1.0f, 0.0f, 0.0f},  {-1.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -1.0f},
};

struct TreePropertyIDs
{
    int mainTex = InternPropertyName("_MainTex");
    int bendTree = InternPropertyName("_TerrainEngineBendTree");
    int color = InternPropertyName("_Color");
    int cutoff = InternPropertyName("_Cutoff");
    int scale = InternPropertyName("_Scale");
    int squashPlaneNormal = InternPropertyName("_SquashPlaneNormal");
    int squashAmount = InternPropertyName("_SquashAmount");
    int wind = InternPropertyName("_Wind");
    int cameraRight = InternPropertyName("_TreeBillboardCameraRight");
    int cameraUp = InternPropertyName("_TreeBillboardCameraUp");
    int cameraFront = InternPropertyName("_TreeBillboardCameraFront");
    int cameraPos = InternPropertyName("_TreeBillboardCameraPos");
    int distances = InternPropertyName("_TreeBillboardDistances");
    int lightDirections[4] = {
        InternPropertyName("_TerrainTreeLightDirections0"), InternPropertyName("_TerrainTreeLightDirections1"),
        InternPropertyName("_TerrainTreeLightDirections2"), InternPropertyName("_TerrainTreeLightDirections3")};
    int lightColors[4] = {InternPropertyName("_TerrainTreeLightColors0"), InternPropertyName("_TerrainTreeLightColors1"),
                          InternPropertyName("_TerrainTreeLightColors2"), InternPropertyName("_TerrainTreeLightColors3")};
};

// The names are interned once, on the first call, and not during static initialisation.
const TreePropertyIDs& TreeProperties()
{
    static const TreePropertyIDs ids;
    return ids;
}

// Looks the mesh up by ID on each call, so a mesh that is gone or an ID of another class gives
// null and not a stale pointer.
Mesh* ResolveTreeMesh(InstanceID id)
{
    Object* object = InstanceIDToObject(id);
    return object != nullptr && object->IsDerivedFromClass(Mesh::kClassID) ? static_cast<Mesh*>(object) : nullptr;
}

Transform* TransformOfObject(GameObject* gameObject)
{
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

bool AnyPrototypeHasMaterials(const TreeDatabase& database)
{
    for (const auto& prototype : database.GetPrototypeData())
    {
        if (!prototype->materials.empty())
            return true;
    }
    return false;
}

// Squared distance in x and z only from a point to the box's rectangle, 0 inside.
float SqrDistanceXZ(const Vector3f& point, const AABB& box)
{
    // With the centre at 0 and an extent of 4, a point at 10 is 6 outside and adds 36; a point at
    // 3 adds nothing.
    const auto axis = [](float p, float centre, float extent) {
        const float d = std::fabs(p - centre) - extent;
        return d > 0.0f ? d * d : 0.0f;
    };
    return axis(point.x, box.center.x, box.extents.x) + axis(point.z, box.center.z, box.extents.z);
}
}

// Without any prototype materials the constructor stops before it sets m_Database, and the public
// methods that draw or change trees test that pointer and do nothing. The terrain size is read
// once here, so tree positions do not follow a later change of it.
TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int lightmapIndex)
    : m_TerrainPosition(terrainPosition), m_LightmapIndex(lightmapIndex)
{
    using namespace tree_renderer;
    if (!AnyPrototypeHasMaterials(database))
        return;
    m_Database = &database;
    if (TerrainData* owner = database.GetOwner())
        m_TerrainSize = owner->GetHeightmap().GetSize();
    m_Atlas = std::make_unique<TreeImposterAtlas>(database);

    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/TerrainEngine/BillboardTree") : nullptr;
    if (shader == nullptr)
    {
        LogError("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
                 "Graphics settings.");
        // The fallback may lack the billboard properties, which is why HasProperty is asked before
        // the texture is set. With no shader at all there is no material, and QueueBillboards
        // returns at once.
        shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
    }
    if (shader != nullptr)
    {
        m_BillboardMaterial = Darev::Material::CreateMaterial(*shader, 13);
        if (m_BillboardMaterial->HasProperty(TreeProperties().mainTex))
            m_BillboardMaterial->SetTexture(TreeProperties().mainTex, m_Atlas->GetTexture());
    }

    const int trees = static_cast<int>(database.GetTreeInstances().size());
    if (trees > 0 && !database.GetTreePrototypes().empty())
    {
        m_Partition = TreePartition::Build(database, m_TerrainPosition, m_TerrainSize, kLeafSize);
        // Ascending order matters: CreateTreeRenderers appends to m_TreeRanges, and the position
        // there has to equal the tree's index.
        for (int tree = 0; tree < trees; ++tree)
            CreateTreeRenderers(tree);
    }
}

// m_VisibleBatches points into the partition, so it is used before the partition goes. The
// billboard material goes before the atlas whose texture it may hold.
TreeRenderer::~TreeRenderer()
{
    for (TreePartition* leaf : m_VisibleBatches)
        leaf->DestroyBatchMesh();
    DestroySingleObject(m_BillboardMesh);
    DestroySingleObject(m_BillboardMaterial);
    DestroyTreeRenderers();
    m_Atlas.reset();
    m_Partition.reset();
}

// The renderers were built with placement new in the allocator's memory, so their destructors are
// called by hand before ReleaseAll gives the memory back. The ranges and mesh trees hold indices
// into these arrays and are emptied with them.
void TreeRenderer::DestroyTreeRenderers()
{
    for (TreeMeshIntermediateRenderer* renderer : m_Renderers)
        renderer->~TreeMeshIntermediateRenderer();
    m_Renderers.clear();
    m_RendererAllocator.ReleaseAll();
    m_RendererNodes.resize_uninitialized(0);
    m_RendererBounds.resize_uninitialized(0);
    m_TreeRanges.clear();
    m_MeshTrees.clear();
}

// The instance's index has to name an existing prototype.
AABB TreeRenderer::ScaledLocalBounds(int tree) const
{
    const TreeInstance& instance = m_Database->GetTreeInstances()[static_cast<size_t>(tree)];
    const AABB& bounds = m_Database->GetPrototypeData()[static_cast<size_t>(instance.index)]->bounds;
    AABB scaled;
    // Extents stay positive for mirrored trees; the centre rises with the height so that the
    // foot stays on the ground.
    scaled.extents = Vector3f(bounds.extents.x * std::fabs(instance.widthScale),
                              bounds.extents.y * std::fabs(instance.heightScale),
                              bounds.extents.z * std::fabs(instance.widthScale));
    scaled.center = bounds.center;
    // With centre 4 and extent 5 the tree spans -1 to 9. At a height scale of 2 the extent is 10
    // and the centre 9, so it spans -1 to 19 and the foot stays at -1.
    scaled.center.y += bounds.extents.y * (instance.heightScale - 1.0f);
    return scaled;
}

// Appends one tree's renderers, one for each submesh that has a material slot. m_Renderers,
// m_RendererNodes and m_RendererBounds grow together, so one index serves all three. The tree has
// to be the next one without a range.
void TreeRenderer::CreateTreeRenderers(int tree)
{
    // Added before the early returns, so that a tree without a prototype or mesh still has its
    // entry and later trees keep their positions. Example: two submeshes, then no mesh, then three
    // submeshes give {0, 2}, {-1, 0}, {2, 3}.
    m_TreeRanges.emplace_back(-1, 0);
    const TreeInstance& instance = m_Database->GetTreeInstances()[static_cast<size_t>(tree)];
    const auto& prototypes = m_Database->GetPrototypeData();
    if (instance.index < 0 || static_cast<size_t>(instance.index) >= prototypes.size())
        return;
    const TreePrototypeData& prototype = *prototypes[static_cast<size_t>(instance.index)];
    Mesh* mesh = tree_renderer::ResolveTreeMesh(prototype.mesh);
    if (mesh == nullptr)
        return;
    const Vector3f position = Scale(instance.position, m_TerrainSize) + m_TerrainPosition;
    // No scale in the matrix: the tree's scale reaches its material as "_Scale".
    Matrix4x4f matrix;
    matrix.SetTranslate(position);
    const AABB bounds = ScaledLocalBounds(tree);
    // Surplus materials or submeshes get no renderer.
    const int count = std::min(static_cast<int>(prototype.materials.size()), static_cast<int>(mesh->GetSubMeshCount()));
    m_TreeRanges.back() = {static_cast<int>(m_Renderers.size()), count};
    for (int subMesh = 0; subMesh < count; ++subMesh)
    {
        void* memory =
            m_RendererAllocator.Allocate(sizeof(TreeMeshIntermediateRenderer), alignof(TreeMeshIntermediateRenderer));
        auto* renderer = new (memory) TreeMeshIntermediateRenderer();
        Darev::Material* material = prototype.materials[static_cast<size_t>(subMesh)];
        // A null material keeps its renderer, with material ID 0, so that the submesh number still
        // equals the offset in the tree's range.
        renderer->Initialize(matrix, mesh, bounds, material != nullptr ? material->GetInstanceID() : 0, 0, false,
                             false, subMesh);
        m_Renderers.push_back(renderer);
        SceneNode node;
        node.renderer = renderer;
        node.layer = 0;
        m_RendererNodes.push_back(node);
        // The bounds are taken once, at rest; the wind in SetupMeshTree does not change them.
        m_RendererBounds.push_back(renderer->GetTransformInfo().worldAABB);
    }
}

void TreeRenderer::RebuildPartition()
{
    // These pointers lead to leaves that die with the old partition. Their batch meshes go in the
    // leaves' destructors.
    m_VisibleBatches.clear();
    if (m_Database->GetTreeInstances().empty())
        m_Partition.reset();
    else
        m_Partition = TreePartition::Build(*m_Database, m_TerrainPosition, m_TerrainSize, kLeafSize);
}

// Needed when instances were removed, moved or reordered, as ranges and leaves refer to trees by
// index. Until the next Render there are no mesh trees to collect.
void TreeRenderer::ReloadTrees()
{
    if (m_Database == nullptr)
        return;
    RebuildPartition();
    DestroyTreeRenderers();
    const int trees = static_cast<int>(m_Database->GetTreeInstances().size());
    for (int tree = 0; tree < trees; ++tree)
        CreateTreeRenderers(tree);
}

// Takes up the last instance of the database, so it has to be called once after each appended
// tree; two appended trees and one call would leave m_TreeRanges one entry short.
void TreeRenderer::InjectTree()
{
    if (m_Database == nullptr || m_Database->GetTreeInstances().empty())
        return;
    const int last = static_cast<int>(m_Database->GetTreeInstances().size()) - 1;
    // A rebuild reads all instances and so includes the new tree. The partition is null when the
    // terrain had no trees before.
    if (m_Partition == nullptr || !m_Partition->Insert(last, kLeafSize))
        RebuildPartition();
    CreateTreeRenderers(last);
}

// Gives the mesh trees of the last Render, with the layer and properties SetupMeshTree gave them,
// so it belongs after Render in a frame. Bounds and nodes are added in pairs.
void TreeRenderer::CollectTreeRenderers(DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds) const
{
    for (int tree : m_MeshTrees)
    {
        const auto [first, count] = m_TreeRanges[static_cast<size_t>(tree)];
        // A first of -1 ends the loop at once, which skips trees without renderers.
        for (int k = first; k >= 0 && k < first + count; ++k)
        {
            nodes.push_back(m_RendererNodes[static_cast<size_t>(k)]);
            bounds.push_back(m_RendererBounds[static_cast<size_t>(k)]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A frame

void TreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, int layer, float billboardDistance,
                          float treeDistance, float crossFadeLength)
{
    if (m_Database == nullptr || m_Partition == nullptr)
        return;
    // Distances 50 and 2000 with a fade of 20 give full meshes up to 50, a blend from 50 to 70 and
    // billboards up to 2000. With a tree distance of 60 the fade shrinks to 10, so that no mesh is
    // drawn beyond the tree distance.
    const float billboard = std::min(billboardDistance, treeDistance);
    m_CrossFadeLength = crossFadeLength < 0.0f ? 0.0f : std::min(crossFadeLength, treeDistance - billboard);
    m_TreeDistanceSquared = treeDistance * treeDistance;
    m_FullMeshDistance = billboard + m_CrossFadeLength;
    m_FullMeshDistanceSquared = m_FullMeshDistance * m_FullMeshDistance;

    m_CameraPosition = camera.GetPosition();
    Transform* cameraTransform = tree_renderer::TransformOfObject(camera.GetGameObject());
    m_CameraForward = cameraTransform != nullptr ? cameraTransform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f))
                                                 : Vector3f(0.0f, 0.0f, 1.0f);
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), m_Planes);

    std::vector<TreePartition*> previous;
    // Last frame's leaves are marked -1, and AddBillboardBatch sets those seen again to 1 and
    // keeps their mesh. Whatever is still -1 after culling has its mesh destroyed. Leaves that
    // Insert reset to 0 are left alone and get a new mesh when next seen.
    previous.swap(m_VisibleBatches);
    for (TreePartition* leaf : previous)
    {
        if (leaf->used == 1)
            leaf->used = -1;
    }
    m_MeshTrees.clear();
    m_Billboards.clear();
    CullPartition(*m_Partition);
    for (TreePartition* leaf : previous)
    {
        if (leaf->used == -1)
        {
            leaf->DestroyBatchMesh();
            leaf->used = 0;
        }
    }

    // CullPartition has just written temporaryDistance for each tree in m_Billboards, as a squared
    // horizontal distance, which is enough for ordering. It is stored in the database's instances,
    // so another renderer of the same database would overwrite it.
    std::vector<TreeInstance>& instances = m_Database->GetTreeInstances();
    std::sort(m_Billboards.begin(), m_Billboards.end(), [&instances](int a, int b) {
        return instances[static_cast<size_t>(a)].temporaryDistance > instances[static_cast<size_t>(b)].temporaryDistance;
    });
    // The farthest go first: the mesh's 16-bit indices hold the nearest.
    if (m_Billboards.size() > tree_renderer::kMostBillboardsInOneMesh)
        m_Billboards.erase(m_Billboards.begin(),
                           m_Billboards.end() - static_cast<std::ptrdiff_t>(tree_renderer::kMostBillboardsInOneMesh));

    SetLightProperties(lights);
    if (const RenderSettings* settings = GetRenderSettingsPointer())
        settings->SetupAmbient();
    // The refresh comes before the factors and the camera axes are read, as both belong to the
    // last drawing. A replaced texture has to be bound again, because the material still refers to
    // the old one.
    if (m_Atlas->UpdateForCamera(camera) && m_BillboardMaterial != nullptr &&
        m_BillboardMaterial->HasProperty(tree_renderer::TreeProperties().mainTex))
        m_BillboardMaterial->SetTexture(tree_renderer::TreeProperties().mainTex, m_Atlas->GetTexture());
    float offsetFactor = 0.0f;
    float fadeFactor = 0.0f;
    m_Atlas->GetBillboardFactors(offsetFactor, fadeFactor);
    // Has to run before billboards are queued: QueueBillboards gives the block to each renderer as
    // it stands at that moment.
    SetBillboardCameraProperties(offsetFactor, fadeFactor);

    for (TreePartition* leaf : m_VisibleBatches)
    {
        if (leaf->batchMesh != nullptr)
            QueueBillboards(*leaf->batchMesh, layer, camera);
    }
    if (!m_Billboards.empty())
    {
        // Made once and kept, but marked dynamic, since it is refilled in each frame that has
        // single billboards.
        if (m_BillboardMesh == nullptr)
        {
            m_BillboardMesh = CreateObjectOfType<Mesh>();
            m_BillboardMesh->Reset();
            m_BillboardMesh->AwakeFromLoad(kAwakeInstantiated);
            m_BillboardMesh->SetHideFlags(4);
            m_BillboardMesh->MarkDynamic();
        }
        // Here the vertices are already in back to front order, so the indices simply follow them.
        FillBillboardMesh(*m_BillboardMesh, m_Billboards, true);
        QueueBillboards(*m_BillboardMesh, layer, camera);
    }

    // The fade factor serves as the squash factor too, so the flattening of mesh trees follows the
    // pitch as the billboards do.
    for (int tree : m_MeshTrees)
        SetupMeshTree(tree, layer, fadeFactor);
}

// Sorts the trees in reach into m_MeshTrees, m_Billboards or batch leaves. Distances ignore
// height, so a camera high above the ground still gets meshes below it. A node beyond the tree
// distance ends the walk for all its children, as its bounds contain theirs.
void TreeRenderer::CullPartition(TreePartition& node)
{
    using namespace tree_renderer;
    const float distanceSquared = SqrDistanceXZ(m_CameraPosition, node.bounds);
    if (distanceSquared > m_TreeDistanceSquared)
        return;
    if (!node.IsLeaf())
    {
        // The child on the camera's far side first.
        const bool positive = Dot(node.splitNormal, m_CameraPosition) + node.splitDistance > 0.0f;
        CullPartition(positive ? *node.second : *node.first);
        CullPartition(positive ? *node.first : *node.second);
        return;
    }
    // The leaf's nearest edge is within mesh distance, so its trees are decided one by one. No
    // batch is claimed here; a mesh left from the previous frame stays marked -1 and Render
    // destroys it.
    if (distanceSquared <= m_FullMeshDistanceSquared)
    {
        std::vector<TreeInstance>& instances = m_Database->GetTreeInstances();
        for (int tree : node.trees)
        {
            const Vector3f position = node.TreeWorldPosition(tree);
            const float dx = position.x - m_CameraPosition.x;
            const float dz = position.z - m_CameraPosition.z;
            TreeInstance& instance = instances[static_cast<size_t>(tree)];
            instance.temporaryDistance = dx * dx + dz * dz;
            if (instance.temporaryDistance >= m_TreeDistanceSquared)
                continue;
            // Mesh trees are taken without a frustum test, even behind the camera;
            // CollectTreeRenderers passes their bounds on.
            if (instance.temporaryDistance < m_FullMeshDistanceSquared)
            {
                m_MeshTrees.push_back(tree);
                continue;
            }
            AABB world = ScaledLocalBounds(tree);
            world.center += position;
            if (IntersectAABBFrustum(world, m_Planes))
                m_Billboards.push_back(tree);
        }
        return;
    }
    // A leaf out of view loses its batch mesh in this frame, and it is built again when the leaf
    // comes back.
    if (!IntersectAABBFrustum(node.bounds, m_Planes))
        return;
    const Vector3f& centre = node.bounds.center;
    const Vector3f& extent = node.bounds.extents;
    // Beyond the +x edge is column 2, beyond the +z edge row 0. A camera past +x and level with
    // the leaf in z gives 2 + 3 * 1 = 5, the direction (1, 0, 0).
    const int column = m_CameraPosition.x > centre.x + extent.x ? 2 : m_CameraPosition.x > centre.x - extent.x ? 1 : 0;
    const int row = m_CameraPosition.z > centre.z + extent.z ? 0 : m_CameraPosition.z > centre.z - extent.z ? 1 : 2;
    node.newSortOrder = column + 3 * row;
    // Has to precede the comparison: a new mesh comes without indices, and its sortOrder of -1
    // differs from any region, so the indices are written. A kept mesh is sorted again only when
    // the camera enters another region.
    AddBillboardBatch(node);
    if (node.sortOrder != node.newSortOrder)
    {
        node.sortOrder = node.newSortOrder;
        SortBatchIndices(node, node.sortOrder);
    }
}

// A leaf seen in the previous frame arrives with used at -1 and keeps its mesh as it is, so
// changed colours or scales of its trees do not show until the mesh is dropped.
void TreeRenderer::AddBillboardBatch(TreePartition& leaf)
{
    if (leaf.used == 0)
    {
        leaf.DestroyBatchMesh();
        leaf.batchMesh = CreateObjectOfType<Mesh>();
        leaf.batchMesh->Reset();
        leaf.batchMesh->AwakeFromLoad(kAwakeInstantiated);
        leaf.batchMesh->SetName("tree billboard");
        leaf.batchMesh->SetHideFlags(4);
        // Left without indices; SortBatchIndices writes them.
        FillBillboardMesh(*leaf.batchMesh, leaf.trees, false);
        leaf.sortOrder = -1;
    }
    leaf.used = 1;
    m_VisibleBatches.push_back(&leaf);
}

// Back to front for the camera's region: along the region's direction, the farthest first; from
// above the leaf (region 4) in leaf order.
void TreeRenderer::SortBatchIndices(TreePartition& leaf, int region)
{
    const std::vector<TreeInstance>& instances = m_Database->GetTreeInstances();
    std::vector<int> order(leaf.trees.size());
    for (size_t q = 0; q < order.size(); ++q)
        order[q] = static_cast<int>(q);
    if (region != 4)
    {
        const Vector3f& direction = tree_renderer::kRegionDirections[region];
        std::vector<float> keys(order.size());
        // The direction points to the camera, so a small product means far away, and ascending
        // order puts the far trees first.
        for (size_t q = 0; q < order.size(); ++q)
            keys[q] = Dot(direction, instances[static_cast<size_t>(leaf.trees[q])].position);
        std::sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    }
    std::vector<uint16_t> indices;
    indices.reserve(order.size() * 6);
    for (int q : order)
    {
        // Two triangles share the edge from the second to the third corner: quad 3 gives 12, 13,
        // 14 and 14, 13, 15.
        const auto base = static_cast<uint16_t>(q * 4);
        indices.insert(indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                       static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                       static_cast<uint16_t>(base + 3)});
    }
    leaf.batchMesh->SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles,
                               kIndices16Bit | kIndicesWholeMesh);
}

// Writes four vertices per tree, in the order of the list, and replaces whatever the mesh held.
// The list must not be empty: the first uv entries are read, and the box would stay inverted.
// Without indices the caller has to supply them before the mesh can draw.
void TreeRenderer::FillBillboardMesh(Mesh& mesh, const std::vector<int>& trees, bool withIndices) const
{
    const std::vector<TreeInstance>& instances = m_Database->GetTreeInstances();
    const auto& prototypes = m_Database->GetPrototypeData();
    const std::vector<Rectf>& areas = m_Atlas->GetAreas();
    const size_t vertexCount = trees.size() * 4;
    std::vector<Vector3f> positions(vertexCount);
    std::vector<ColorRGBA32> colors(vertexCount);
    std::vector<Vector2f> uv0(vertexCount);
    std::vector<Vector2f> uv1(vertexCount);
    MinMaxAABB bounds = MinMaxAABB::Empty();
    for (size_t q = 0; q < trees.size(); ++q)
    {
        const TreeInstance& instance = instances[static_cast<size_t>(trees[q])];
        const size_t prototypeIndex = static_cast<size_t>(instance.index);
        const TreePrototypeData& prototype = *prototypes[prototypeIndex];
        const Rectf area = prototypeIndex < areas.size() ? areas[prototypeIndex] : Rectf{};
        const Vector3f p = Scale(instance.position, m_TerrainSize) + m_TerrainPosition;
        const float ws = instance.widthScale;
        const float hs = instance.heightScale;
        const float H = prototype.treeHeight;
        const float V = prototype.treeVisibleHeight;
        const float W = prototype.treeWidth;
        // The atlas picture is max(height, width) units tall and centred on the tree, so a tree
        // wider than tall has an empty margin above and below. Height 4, visible height 4 and
        // width 6 give a margin of 1 and corners from -1 to 5. That is the same middle, 2, at
        // which the atlas camera was aimed.
        const float M = std::max(H, W);
        const float m = (M - H) * 0.5f;
        const ColorRGBAf tint{instance.color.r / 255.0f * (instance.lightmapColor.r / 255.0f),
                              instance.color.g / 255.0f * (instance.lightmapColor.g / 255.0f),
                              instance.color.b / 255.0f * (instance.lightmapColor.b / 255.0f),
                              instance.color.a / 255.0f * (instance.lightmapColor.a / 255.0f)};
        const ColorRGBA32 color = ToColorRGBA32(tint);
        const size_t v = q * 4;
        for (size_t k = 0; k < 4; ++k)
        {
            // All four corners sit at the foot; the offsets in uv1 spread them along the camera's
            // axes, which is why one mesh serves for any view direction.
            positions[v + k] = p;
            colors[v + k] = color;
        }
        // uv0: the area's side and the billboard's half size seen from above; uv1: the corner's
        // offset from the tree's foot.
        uv0[v + 0] = Vector2f{area.x, -0.5f * ws * M};
        uv0[v + 1] = Vector2f{area.x + area.width, -0.5f * ws * M};
        uv0[v + 2] = Vector2f{area.x, 0.5f * ws * M};
        uv0[v + 3] = Vector2f{area.x + area.width, 0.5f * ws * M};
        uv1[v + 0] = Vector2f{-0.5f * W * ws, -hs * (H - V + m)};
        uv1[v + 1] = Vector2f{0.5f * W * ws, -hs * (H - V + m)};
        uv1[v + 2] = Vector2f{-0.5f * W * ws, hs * (V + m)};
        uv1[v + 3] = Vector2f{0.5f * W * ws, hs * (V + m)};
        // The box spans the tree from visible height minus height up to visible height, scaled. It
        // is built by hand because the vertex positions alone would give a box as flat as the
        // ground.
        const Vector3f centre(p.x, p.y + hs * (V - H * 0.5f), p.z);
        const Vector3f extent(std::fabs(0.5f * W * ws), std::fabs(0.5f * H * hs), std::fabs(0.5f * W * ws));
        bounds.Encapsulate(centre - extent);
        bounds.Encapsulate(centre + extent);
    }
    const auto count = static_cast<uint32_t>(vertexCount);
    // Cleared first, as the number of trees may differ from the last filling.
    mesh.Clear(true);
    mesh.SetVertices(positions.data(), count);
    mesh.SetColors32(colors.data(), count);
    mesh.SetUv(0, &uv0[0].x, count);
    mesh.SetUv(1, &uv1[0].x, count);
    if (withIndices)
    {
        std::vector<uint16_t> indices;
        indices.reserve(trees.size() * 6);
        for (size_t q = 0; q < trees.size(); ++q)
        {
            const auto base = static_cast<uint16_t>(q * 4);
            indices.insert(indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                           static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                           static_cast<uint16_t>(base + 3)});
        }
        mesh.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles,
                        kIndices16Bit | kIndicesWholeMesh);
    }
    AABB box;
    box.center = (bounds.min + bounds.max) * 0.5f;
    box.extents = (bounds.max - bounds.min) * 0.5f;
    mesh.SetBounds(box);
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), withIndices);
}

// Writes up to four lights into the global properties, where the tree shaders share them. The
// pointers in the list must not be null.
void TreeRenderer::SetLightProperties(const std::vector<Light*>& lights) const
{
    const tree_renderer::TreePropertyIDs& ids = tree_renderer::TreeProperties();
    ShaderLab::PropertySheet& globals = ShaderLab::GetGlobalPropertySheet();
    const bool linear = GetActiveColorSpace() == 1;
    const size_t count = std::min<size_t>(lights.size(), 4);
    for (size_t j = 0; j < count; ++j)
    {
        Light& light = *lights[j];
        Transform* transform = tree_renderer::TransformOfObject(light.GetGameObject());
        // The light's forward axis negated, so it points towards the light. The value without a
        // transform equals that of an unrotated light.
        const Vector3f direction =
            transform != nullptr ? -RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 0.0f, 1.0f))
                                 : Vector3f(0.0f, 0.0f, -1.0f);
        globals.SetVectorComponents(ids.lightDirections[j], direction.x, direction.y, direction.z, 0.0f);
        const ColorRGBAf& colour = light.GetColor();
        const float intensity = light.GetIntensity();
        float r = colour.r * intensity;
        float g = colour.g * intensity;
        float b = colour.b * intensity;
        // Intensity is multiplied in before the conversion, so in linear space it acts as part of
        // the gamma colour. Alpha is not converted.
        if (linear)
        {
            r = GammaToLinearSpace(r);
            g = GammaToLinearSpace(g);
            b = GammaToLinearSpace(b);
        }
        globals.SetVectorComponents(ids.lightColors[j], r, g, b, colour.a * intensity);
    }
    // Unused slots are set to black, or lights from an earlier call would go on shining. Their
    // directions may stay, as black adds nothing.
    for (size_t j = count; j < 4; ++j)
        globals.SetVectorComponents(ids.lightColors[j], 0.0f, 0.0f, 0.0f, 0.0f);
}

// Fills the block that QueueBillboards hands to the billboard renderers. The axes come from the
// atlas camera and not from the viewer, so that the quads face the way the pictures were taken,
// without roll and up to 0.1 degree behind.
void TreeRenderer::SetBillboardCameraProperties(float offsetFactor, float fadeFactor)
{
    const tree_renderer::TreePropertyIDs& ids = tree_renderer::TreeProperties();
    const Matrix4x4f& cameraToWorld = m_Atlas->GetCameraToWorld();
    const Vector3f right = cameraToWorld.GetAxisX();
    const Vector3f up = cameraToWorld.GetAxisY();
    const Vector3f front = cameraToWorld.GetAxisZ();
    m_BillboardProperties.Clear();
    const float rightVector[4] = {right.x, right.y, right.z, 0.0f};
    // The spare fourth components carry scalars: the fade factor goes with the up vector, the
    // offset factor with the position below. The tree distance is passed squared.
    const float upVector[4] = {up.x, up.y, up.z, fadeFactor};
    const float frontVector[4] = {front.x, front.y, front.z, 0.0f};
    const float position[4] = {m_CameraPosition.x, m_CameraPosition.y, m_CameraPosition.z, offsetFactor};
    const float distances[4] = {m_TreeDistanceSquared, 0.0f, 0.0f, 0.0f};
    m_BillboardProperties.AddVector(ids.cameraRight, rightVector);
    m_BillboardProperties.AddVector(ids.cameraUp, upVector);
    m_BillboardProperties.AddVector(ids.cameraFront, frontVector);
    m_BillboardProperties.AddVector(ids.cameraPos, position);
    m_BillboardProperties.AddVector(ids.distances, distances);
}

void TreeRenderer::QueueBillboards(Mesh& mesh, int layer, Camera& camera)
{
    if (m_BillboardMaterial == nullptr)
        return;
    // The vertices are in world space already.
    Matrix4x4f identity;
    identity.SetIdentity();
    MeshIntermediateRenderer* renderer =
        AddMeshIntermediateRenderer(identity, &mesh, m_BillboardMaterial->GetInstanceID(), layer, true, true, 0, &camera);
    renderer->GetPropertyBlock() = m_BillboardProperties;
    // Comes after the block is assigned, so that the hash matches the new properties.
    renderer->UpdateCustomPropertiesHash();
}

// Gives one mesh tree its wind, tint and cross-fade values for this frame. It relies on
// temporaryDistance and on the distances that Render and CullPartition have set before.
void TreeRenderer::SetupMeshTree(int tree, int layer, float squash)
{
    using namespace tree_renderer;
    const TreePropertyIDs& ids = TreeProperties();
    const auto [first, rendererCount] = m_TreeRanges[static_cast<size_t>(tree)];
    // This also covers an instance with an invalid index, which never got a range, so the
    // prototype lookup below stays within bounds.
    if (first < 0 || rendererCount == 0)
        return;
    const TreeInstance& instance = m_Database->GetTreeInstances()[static_cast<size_t>(tree)];
    const TreePrototypeData& prototype = *m_Database->GetPrototypeData()[static_cast<size_t>(instance.index)];
    Mesh* mesh = ResolveTreeMesh(prototype.mesh);
    if (mesh == nullptr)
        return;

    // The weight runs from 0 at the mesh limit to 1 at the billboard distance. With a limit of 70
    // and a fade of 20, a tree at 60 gives f = 0.5 and weight 0.5, one at 65 gives f = 0.25 and
    // about 0.16. Without a fade the division is skipped and the tree is a full mesh.
    float weight = 1.0f;
    if (std::fabs(m_CrossFadeLength) >= 1e-6f)
    {
        const float f =
            std::clamp((m_FullMeshDistance - std::sqrt(instance.temporaryDistance)) / m_CrossFadeLength, 0.0f, 1.0f);
        weight = 3.0f * f * f - 2.0f * f * f * f;
    }

    const Vector3f position = Scale(instance.position, m_TerrainSize) + m_TerrainPosition;
    const Vector3f windExtent(instance.widthScale * prototype.bounds.extents.x,
                              instance.heightScale * prototype.bounds.extents.y,
                              instance.widthScale * prototype.bounds.extents.z);
    const WindForce wind = ComputeWindForce(GetWindZoneList(), position, windExtent);
    const float wx = wind.force.x;
    const float wy = wind.force.y;
    const float wz = wind.force.z;
    const float ww = wind.turbulence;
    const float horizontal = std::sqrt(wx * wx + wz * wz);

    const TimeManager* time = GetTimeManagerPointer();
    const float t = time != nullptr ? static_cast<float>(time->GetTimeSinceLevelLoad()) : 0.0f;
    // The position enters the noise, so that trees apart from each other do not sway in step; time
    // moves it on.
    const float noiseX = PerlinNoise2D(position.x * 0.22f - t * 4.7f, position.x * 9.005f);
    const float noiseZ = PerlinNoise2D(position.z * 0.22f - t * 4.3f, position.z * 9.005f);
    // The weight scales sway and bend alike: a tree straightens as it fades, and so meets its
    // atlas picture, which is drawn without bending.
    const float sway = weight * prototype.bendFactor * kDegreesToRadians * ww;
    // The noise is shifted and scaled to a share of the sway: -0.69 gives 0 and 0.793 gives 1. The
    // tree therefore sways mostly to one side of rest.
    const Quaternionf swayRotation = EulerToQuaternion(
        Vector3f(sway * (noiseX + 0.69f) / 1.483f * 0.7f, 0.0f, sway * (noiseZ + 0.69f) / 1.483f * 0.5f));
    Quaternionf bendRotation(0.0f, 0.0f, 0.0f, 1.0f);
    if (horizontal > 1e-5f)
    {
        // Horizontal and at right angles to the wind, so the tree leans downwind: wind along +x
        // gives the axis (0, 0, -1), which tips the top towards +x. The threshold keeps the
        // division away from zero, and below it the bend stays the identity.
        const Vector3f axis(wz / horizontal, 0.0f, -wx / horizontal);
        // Seven degrees per unit of horizontal wind at bend factor 1 and full weight. The vertical
        // part of the wind does not bend the tree; it only reaches the shader in the wind vector.
        const float angle = weight * prototype.bendFactor * 7.0f * kDegreesToRadians * horizontal;
        const float s = std::sin(angle / 2.0f);
        bendRotation = Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2.0f));
    }
    Matrix4x4f bend;
    // The sway is applied first, then the lean.
    QuaternionToMatrix4x4(bendRotation * swayRotation, bend);

    const auto tintChannel = [](uint8_t color, uint8_t lightmap) {
        // The added 1 lets a lightmap value of 255 leave the colour whole: 255 * 256 >> 8 is 255.
        // A value of 127 gives 127, and 0 gives 0.
        return static_cast<float>((static_cast<int>(color) * (static_cast<int>(lightmap) + 1)) >> 8) / 255.0f;
    };
    const ColorRGBAf tint{tintChannel(instance.color.r, instance.lightmapColor.r),
                          tintChannel(instance.color.g, instance.lightmapColor.g),
                          tintChannel(instance.color.b, instance.lightmapColor.b),
                          tintChannel(instance.color.a, instance.lightmapColor.a)};

    // The mesh or the materials may have changed since the renderers were made. Staying within
    // rendererCount keeps the loop out of the next tree's renderers.
    const int count = std::min({rendererCount, static_cast<int>(prototype.materials.size()),
                                static_cast<int>(mesh->GetSubMeshCount())});
    // Shadows are cast and received only at full weight, so a tree in the blend zone has none.
    const bool full = weight >= 1.0f;
    for (int s = 0; s < count; ++s)
    {
        RendererPropertyBlock block;
        block.AddMatrix(ids.bendTree, bend.m_Data);
        const ColorRGBAf base = static_cast<size_t>(s) < prototype.colors.size() ? prototype.colors[static_cast<size_t>(s)]
                                                                                 : ColorRGBAf{1, 1, 1, 1};
        block.AddColor(ids.color, ColorRGBAf{tint.r * base.r, tint.g * base.g, tint.b * base.b, tint.a * base.a});
        const float cutoffScale = static_cast<size_t>(s) < prototype.cutoffScales.size()
                                      ? prototype.cutoffScales[static_cast<size_t>(s)]
                                      : 1.0f;
        // A cutoff scale of 1 gives 0.5 and a scale of 2 gives 0.25. The atlas passes the scale
        // itself as "_HalfOverCutoff", which is 0.5 divided by this value.
        block.AddFloat(ids.cutoff, 0.5f / cutoffScale);
        // The width scale serves x and z, the height scale y, as in the bounds.
        const float scale[4] = {instance.widthScale, instance.heightScale, instance.widthScale, 1.0f};
        block.AddVector(ids.scale, scale);
        // The plane faces along the camera's view. Its fourth component is half the scaled width
        // times the squash factor: width 6 with a squash of 0.1 gives 0.3.
        const float plane[4] = {m_CameraForward.x, m_CameraForward.y, m_CameraForward.z,
                                prototype.treeWidth * instance.widthScale * 0.5f * squash};
        block.AddVector(ids.squashPlaneNormal, plane);
        // Falls from 1 at full weight to 0.04 at weight 0, so a fading tree is pressed nearly flat
        // but keeps a little depth; weight 0.5 gives 0.52.
        block.AddFloat(ids.squashAmount, weight + (1.0f - weight) * 0.04f);
        const float windVector[4] = {wx, wy, wz, ww};
        block.AddVector(ids.wind, windVector);

        const size_t index = static_cast<size_t>(first + s);
        TreeMeshIntermediateRenderer& renderer = *m_Renderers[index];
        renderer.SetLayer(layer);
        renderer.SetCastShadows(full);
        renderer.SetReceiveShadows(full);
        // Only whether the terrain has a lightmap index is passed on, not the index itself.
        renderer.SetLightmapIndex(m_LightmapIndex == -1 ? -1 : 254);
        renderer.GetPropertyBlock() = block;
        renderer.UpdateCustomPropertiesHash();
        // The node holds its own copy of the layer, and CollectTreeRenderers hands out the node,
        // so both have to be set.
        m_RendererNodes[index].layer = layer;
    }
}
