// The path corridor an agent follows: its position on the first polygon, its target on the
// last and the polygons between. Surface moves trim and extend it instead of new searches;
// it gives the next corners, shortens itself by ray casts and small searches, and steps over
// off-mesh connections. Its stamp is the mesh timestamp its path was built against.
#pragma once

#include <cstdint>

#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"

// Corridor flags.
constexpr uint8_t DT_CORRIDOR_VALID = 1;
constexpr uint8_t DT_CORRIDOR_PARTIAL = 2;

// A plain record: copying it copies the path pointer, and release frees the path.
class dtAgentCorridor
{
public:
    bool init(const dtNavMesh* nav, int maxPath);
    void reset(dtPolyRef ref, const float* pos);
    void release();
    // Refused (and the corridor invalid) without a polygon.
    void setCorridor(const float* target, const dtNavMeshQuery* query, const dtPolyRef* path, int npath,
                     bool partial);
    void collapseToEnd();

    dtStatus findCorners(float* cornerVerts, uint8_t* cornerFlags, dtPolyRef* cornerPolys, int* ncorners,
                         int maxCorners, const dtNavMeshQuery* query) const;
    bool optimizePathVisibility(const float* next, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool optimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool moveOverOffMeshConnection(dtPolyRef offMeshRef, float* startPos, float* endPos,
                                   const dtNavMeshQuery* query);
    void movePosition(const float* npos, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void moveTargetPosition(const float* npos, dtNavMeshQuery* query, const dtQueryFilter* filter);

    bool isStale() const { return m_stamp == 0 || m_stamp != m_nav->getTimestamp(); }
    void markStale(bool stale) { m_stamp = stale ? 0 : m_nav->getTimestamp(); }
    uint32_t getStamp() const { return m_stamp; }
    void setStamp(uint32_t stamp) { m_stamp = stamp; }
    bool isValid() const { return (m_flags & DT_CORRIDOR_VALID) != 0; }
    void setValid(bool valid) { setFlag(DT_CORRIDOR_VALID, valid); }
    bool isPartial() const { return (m_flags & DT_CORRIDOR_PARTIAL) != 0; }
    void setPartial(bool partial) { setFlag(DT_CORRIDOR_PARTIAL, partial); }

    const float* getPos() const { return m_pos; }
    const float* getTarget() const { return m_target; }
    dtPolyRef getFirstPoly() const { return m_npath > 0 ? m_path[0] : 0; }
    dtPolyRef getLastPoly() const { return m_npath > 0 ? m_path[m_npath - 1] : 0; }
    const dtPolyRef* getPath() const { return m_path; }
    int getPathCount() const { return m_npath; }
    int getMaxPath() const { return m_maxPath; }

private:
    void setFlag(uint8_t flag, bool on) { m_flags = static_cast<uint8_t>(on ? m_flags | flag : m_flags & ~flag); }

    float m_pos[3] = {};
    float m_target[3] = {};
    const dtNavMesh* m_nav = nullptr;
    dtPolyRef* m_path = nullptr;
    int m_npath = 0;
    int m_maxPath = 0;
    uint8_t m_flags = 0;
    uint32_t m_stamp = 0;
};

// Path merges after a surface move or a shortcut: each returns the new polygon count.
int dtMergeCorridorStartMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited);
int dtMergeCorridorEndMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited);
int dtMergeCorridorStartShortcut(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited);
