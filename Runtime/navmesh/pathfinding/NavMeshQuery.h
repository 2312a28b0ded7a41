// Read-only questions asked of a tiled navigation mesh: the nearest polygon, closest points
// and heights, sliced A* path searches over polygons and run-time off-mesh links, corner
// paths through a polygon path, moves along the surface, ray casts, the polygons around a
// point and their walls. Each query object owns its search nodes, so separate objects may
// search one mesh at once; one object serves one thread at a time. Nothing here allocates
// after init.
#pragma once

#include <cstdint>

#include "Runtime/navmesh/pathfinding/NavMesh.h"
#include "Runtime/navmesh/pathfinding/SearchNodePool.h"

// Flags of the points of a straight path.
constexpr uint8_t DT_STRAIGHTPATH_START = 1;
constexpr uint8_t DT_STRAIGHTPATH_END = 2;
constexpr uint8_t DT_STRAIGHTPATH_OFFMESH_CONNECTION = 4;

// The search heuristic is scaled just below the true distance, so it never overestimates.
constexpr float DT_HEURISTIC_SCALE = 0.999f;

// Which polygons a query may use (flags against the include mask) and what crossing each
// area costs per unit length.
class dtQueryFilter
{
public:
    dtQueryFilter();

    float getAreaCost(int area) const { return m_areaCost[area]; }
    void setAreaCost(int area, float cost) { m_areaCost[area] = cost; }
    uint32_t getIncludeFlags() const { return m_includeFlags; }
    void setIncludeFlags(uint32_t flags) { m_includeFlags = flags; }
    bool passFlags(uint32_t flags) const { return (flags & m_includeFlags) != 0; }

private:
    float m_areaCost[DT_MAX_AREAS];
    uint32_t m_includeFlags;
};

// Heights from another source than the tiles' detail triangles (the scene's height mesh).
class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() = default;
    // Success means height was written.
    virtual dtStatus getHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* pos,
                               float* height) const = 0;
};

class dtNavMeshQuery
{
public:
    dtNavMeshQuery() = default;
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    // maxNodes 0 gives no pool for path searches (local searches keep their small pool).
    dtStatus init(const dtNavMesh* nav, int maxNodes);
    void setHeightQuery(const dtHeightQuery* heightQuery) { m_heightQuery = heightQuery; }
    const dtNavMesh* getAttachedNavMesh() const { return m_nav; }
    const dtSearchNodePool* getNodePool() const { return m_maxNodes > 0 ? &m_nodePool : nullptr; }

    // Reference 0 and point (0, 0, 0) when nothing passing the filter meets the box.
    dtStatus findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                             dtPolyRef* nearestRef, float* nearestPt) const;
    dtStatus closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest) const;
    dtStatus closestPointOnPolyBoundary(dtPolyRef ref, const float* pos, float* closest) const;
    dtStatus getPolyHeight(dtPolyRef ref, const float* pos, float* height) const;

    // A path search run in slices: init, update until it is no longer in progress, finalize.
    dtStatus initSlicedFindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                                const dtQueryFilter* filter);
    dtStatus updateSlicedFindPath(int maxIter, int* doneIters);
    dtStatus finalizeSlicedFindPath(dtPolyRef* path, int* pathCount, int maxPath);
    // Ends the path at the last polygon of existing that the search reached.
    dtStatus finalizeSlicedFindPathPartial(const dtPolyRef* existing, int existingSize, dtPolyRef* path,
                                           int* pathCount, int maxPath);

    // The corners of the funnel through path (flags and refs optional; maxStraightPath >= 1).
    dtStatus findStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                              float* straightPath, uint8_t* straightPathFlags, dtPolyRef* straightPathRefs,
                              int* straightPathCount, int maxStraightPath) const;

    dtStatus moveAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                              const dtQueryFilter* filter, float* resultPos, dtPolyRef* visited, int* visitedCount,
                              int maxVisited);
    dtStatus raycast(dtPolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                     float* t, float* hitPos, float* hitNormal, dtPolyRef* path, int* pathCount, int maxPath) const;
    // The cost of the straight line by the areas it crosses; hitNormal, cost and hitHeight optional.
    dtStatus raycastWithCost(dtPolyRef startRef, const float* startPos, const float* endPos,
                             const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* hitMask, float* cost,
                             float* hitHeight) const;
    dtStatus findLocalNeighbourhood(dtPolyRef startRef, const float* centerPos, float radius,
                                    const dtQueryFilter* filter, dtPolyRef* resultRef, dtPolyRef* resultParent,
                                    int* resultCount, int maxResult);
    // Segments are 6 floats each; with segmentRefs the portals come too, with their neighbours.
    dtStatus getPolyWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                 dtPolyRef* segmentRefs, int* segmentCount, int maxSegments) const;

    dtStatus getPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right, uint8_t* fromType,
                             uint8_t* toType) const;
    bool passFilter(dtPolyRef ref, const dtQueryFilter* filter) const;
    float getCost(dtPolyRef ref, const dtQueryFilter* filter) const;

private:
    struct SlicedSearch
    {
        dtStatus status = 0;
        dtSearchNode* lastBestNode = nullptr;
        float lastBestNodeCost = 0.0f;
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        float startPos[3] = {};
        float endPos[3] = {};
        dtQueryFilter filter;
    };

    bool expandToNeighbour(const dtSearchNode* best, dtPolyRef parentRef, dtPolyRef neighbourRef);
    // Writes the parent chain ending at node, from the start; the status gains buffer too small.
    int writePathFromNode(dtSearchNode* node, dtPolyRef* path, int maxPath, dtStatus& status);
    int ringVertices(const dtMeshTile* tile, const dtPolygon* poly, float* verts) const;

    const dtNavMesh* m_nav = nullptr;
    const dtHeightQuery* m_heightQuery = nullptr;
    SlicedSearch m_query;
    dtSearchNodePool m_tinyNodePool;
    dtSearchNodePool m_nodePool;
    dtSearchQueue m_openList;
    int m_maxNodes = 0;
};

// Query objects in navigation memory.
dtNavMeshQuery* dtAllocNavMeshQuery();
void dtFreeNavMeshQuery(dtNavMeshQuery* query);
