// TreePartition: the space partition of a terrain's trees for the tree renderer. Nodes split
// their trees by a vertical plane across the longer horizontal side of their positions until a
// leaf holds at most the leaf size; every node keeps the world bounds of its trees' scaled mesh
// bounds. A leaf drawn far away keeps its trees' billboards in one batch mesh, with indices
// ordered back to front for the camera's region around the leaf. Uses the tree database.
#pragma once

#include <memory>
#include <vector>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

class Mesh;
class TreeDatabase;

// used: 1 drawn as a batch this frame, -1 in the previous frame and not yet in this one, 0 no
// batch mesh.
class TreePartition
{
public:
    TreePartition(const TreeDatabase& database, const Vector3f& terrainPosition, const Vector3f& terrainSize)
        : database(database), terrainPosition(terrainPosition), terrainSize(terrainSize)
    {
    }
    ~TreePartition();
    TreePartition(const TreePartition&) = delete;
    TreePartition& operator=(const TreePartition&) = delete;

    // A root holding every tree in order, split down to leaves of at most leafSize trees.
    static std::unique_ptr<TreePartition> Build(const TreeDatabase& database, const Vector3f& terrainPosition,
                                                const Vector3f& terrainSize, int leafSize);
    // Places the database's tree of that index; false (the caller rebuilds) when its leaf
    // already holds twice the leaf size. A leaf that takes a tree drops its batch mesh.
    bool Insert(int tree, int leafSize);

    bool IsLeaf() const { return first == nullptr; }
    // The tree's world position and its scaled mesh bounds around it.
    Vector3f TreeWorldPosition(int tree) const;
    AABB TreeWorldBounds(int tree) const;
    void DestroyBatchMesh();

    const TreeDatabase& database;
    Vector3f terrainPosition;
    Vector3f terrainSize;
    std::vector<int> trees;
    AABB bounds;
    Mesh* batchMesh = nullptr;
    int sortOrder = -1;
    int newSortOrder = -1;
    int used = 0;
    Vector3f splitNormal;
    float splitDistance = 0.0f;
    std::unique_ptr<TreePartition> first;  // the positive side of the plane
    std::unique_ptr<TreePartition> second;

private:
    void Split(int leafSize);
    void RecomputeBounds();
    void EncapsulateTree(int tree);
    bool OnPositiveSide(const Vector3f& position) const
    {
        return Dot(splitNormal, position) + splitDistance > 0.0f;
    }
};
