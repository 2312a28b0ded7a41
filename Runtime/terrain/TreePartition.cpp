/*
 * Sorts a terrain's trees into a binary tree of nodes, each with world bounds, so that whole
 * groups can be culled or batched together. Build puts all tree indices into a root and Split
 * hands them down, so only leaves hold indices. Insert follows the same planes for one more tree
 * and widens the bounds on its way. Positions come from the database on each use, so the nodes
 * have to be rebuilt when trees move or change index.
 */
#include "Runtime/terrain/TreePartition.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/terrain/TreeDatabase.h"

TreePartition::~TreePartition()
{
    DestroyBatchMesh();
}

void TreePartition::DestroyBatchMesh()
{
    DestroySingleObject(batchMesh);
    batchMesh = nullptr;
}

Vector3f TreePartition::TreeWorldPosition(int tree) const
{
    // Instance positions are fractions of the terrain: x = 0.5 on a terrain 2000 wide that starts
    // at 100 is 1100.
    const TreeInstance& instance = database.GetTreeInstances()[static_cast<size_t>(tree)];
    return Vector3f(instance.position.x * terrainSize.x, instance.position.y * terrainSize.y,
                    instance.position.z * terrainSize.z) +
           terrainPosition;
}

AABB TreePartition::TreeWorldBounds(int tree) const
{
    const TreeInstance& instance = database.GetTreeInstances()[static_cast<size_t>(tree)];
    const auto& prototypes = database.GetPrototypeData();
    // A negative index turns into a huge one here, so the size test catches it too.
    const size_t index = static_cast<size_t>(instance.index);
    const AABB local = index < prototypes.size() ? prototypes[index]->bounds : AABB{};
    const Vector3f scale(instance.widthScale, instance.heightScale, instance.widthScale);
    AABB world;
    world.center = TreeWorldPosition(tree) + Scale(local.center, scale);
    world.extents = Scale(local.extents, Vector3f(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)));
    return world;
}

void TreePartition::EncapsulateTree(int tree)
{
    const AABB world = TreeWorldBounds(tree);
    bounds.Encapsulate(world.GetMin());
    bounds.Encapsulate(world.GetMax());
}

void TreePartition::RecomputeBounds()
{
    bounds = AABB{};
    if (trees.empty())
        return;
    // Starts at a tree, as a box grown from the origin would take in the origin as well.
    bounds.center = TreeWorldPosition(trees.front());
    for (int tree : trees)
        EncapsulateTree(tree);
}

std::unique_ptr<TreePartition> TreePartition::Build(const TreeDatabase& database, const Vector3f& terrainPosition,
                                                    const Vector3f& terrainSize, int leafSize)
{
    auto root = std::make_unique<TreePartition>(database, terrainPosition, terrainSize);
    const int count = static_cast<int>(database.GetTreeInstances().size());
    root->trees.reserve(static_cast<size_t>(count));
    for (int tree = 0; tree < count; ++tree)
        root->trees.push_back(tree);
    root->Split(leafSize);
    return root;
}

void TreePartition::Split(int leafSize)
{
    RecomputeBounds();
    if (static_cast<int>(trees.size()) <= leafSize)
        return;
    MinMaxAABB positions = MinMaxAABB::Empty();
    for (int tree : trees)
        positions.Encapsulate(TreeWorldPosition(tree));
    const Vector3f extent = (positions.max - positions.min) * 0.5f;
    // Trees all in one place cannot be told apart.
    if (extent.x < 1e-6f && extent.z < 1e-6f)
        return;
    splitNormal = extent.x > extent.z ? Vector3f(1.0f, 0.0f, 0.0f) : Vector3f(0.0f, 0.0f, 1.0f);
    // For positions from 0 to 100 in x the plane is at 50 and the distance is -50. A tree at 70
    // gives 20 and goes to first; one exactly at 50 gives 0 and goes to second.
    splitDistance = -Dot(splitNormal, (positions.min + positions.max) * 0.5f);
    std::vector<int> positive;
    std::vector<int> negative;
    for (int tree : trees)
        (OnPositiveSide(TreeWorldPosition(tree)) ? positive : negative).push_back(tree);
    // The node is still a complete leaf here, because trees is cleared only after this test.
    if (positive.empty() || negative.empty())
        return;
    trees.clear();
    first = std::make_unique<TreePartition>(database, terrainPosition, terrainSize);
    second = std::make_unique<TreePartition>(database, terrainPosition, terrainSize);
    first->trees = std::move(positive);
    second->trees = std::move(negative);
    first->Split(leafSize);
    second->Split(leafSize);
}

bool TreePartition::Insert(int tree, int leafSize)
{
    EncapsulateTree(tree);
    if (!IsLeaf())
        return (OnPositiveSide(TreeWorldPosition(tree)) ? first : second)->Insert(tree, leafSize);
    // With used at 0 the renderer builds a new batch mesh, and with sortOrder at -1 it writes the
    // indices again.
    sortOrder = -1;
    DestroyBatchMesh();
    used = 0;
    if (trees.empty())
    {
        trees.push_back(tree);
        RecomputeBounds();
        return true;
    }
    // Leaves are not split on insertion: with a leaf size of 50 a leaf grows to 100 trees and
    // refuses the next.
    if (static_cast<int>(trees.size()) >= 2 * leafSize)
        return false;
    trees.push_back(tree);
    EncapsulateTree(tree);
    return true;
}
