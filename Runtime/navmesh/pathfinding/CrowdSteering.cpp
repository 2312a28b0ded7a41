/*
 * Gives a moving agent its local view and its steering: a hashed x-z grid finds nearby items, a
 * boundary keeps the closest walls, and a sampler picks a velocity that trades the wished one
 * against collisions. The grid is cleared with a cell size, filled, then queried with that same
 * size. The sampler works the same way: reset it, add circles and segments, then sample, which
 * first prepares them against the agent's position and scores candidates by penalty. The
 * structures have fixed capacities, and what doesn't fit is dropped instead of reported. The last
 * function measures the distance left along the corners found.
 */
#include "Runtime/navmesh/pathfinding/CrowdSteering.h"

#include <cfloat>
#include <cstring>
#include <limits>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

namespace
{
// These two bound the stack buffers in dtWallBoundary::update and are passed to the queries as
// their limits.
constexpr int kNavBoundaryPolys = 16;
constexpr int kNavBoundaryPolySegments = 18;
// The sampler clamps its divisions and rings to these, because its pattern buffer is sized from
// them.
constexpr int kNavMaxPatternDivisions = 32;
constexpr int kNavMaxPatternRings = 4;
constexpr float kNavPi = 3.14159265f;

// Cell coordinates are stored in 16 bits.
int NavGridCell(float coordinate, float invCellSize)
{
    // Floor, not truncation, keeps cells equally wide across zero: with an inverse size of 0.5,
    // 7.5 lands in cell 3 and -0.1 in cell -1. Coordinates beyond the 16-bit range share the
    // outermost cell.
    return dtClampToInt(std::floor(coordinate * invCellSize), -32768, 32767);
}

// Where the ray p + u t meets the segment p0-q0 in x-z, t >= 0.
bool NavRaySegment(const float* p, const float* u, const float* p0, const float* q0, float& t)
{
    // Solves p + u t = p0 + v s. t is in units of u, so passing a velocity as u makes it a time.
    // Nearly parallel lines count as a miss, which also avoids dividing by almost zero.
    float v[3], w[3];
    dtVsub(v, q0, p0);
    dtVsub(w, p, p0);
    float d = dtVperp2D(u, v);
    if (std::fabs(d) < 1e-6f)
        return false;
    d = 1.0f / d;
    t = dtVperp2D(v, w) * d;
    if (t < 0.0f)
        return false;
    const float s = dtVperp2D(u, w) * d;
    return s >= 0.0f && s <= 1.0f;
}

float NavLength2D(float x, float z)
{
    return std::sqrt(x * x + z * z);
}
}

dtNeighbourGrid::~dtNeighbourGrid()
{
    dtFree(m_pool);
    dtFree(m_buckets);
}

// Returns to the empty state. The pointers must be nulled because the destructor frees them again
// and clear() tests m_buckets.
void dtNeighbourGrid::release()
{
    dtFree(m_pool);
    dtFree(m_buckets);
    m_pool = nullptr;
    m_buckets = nullptr;
    m_poolSize = 0;
    m_bucketCount = 0;
}

// Pool indices are 16 bits and 0xffff ends a chain, so a pool of 65535 items, whose last index is
// 65534, is the largest possible. If an allocation fails, m_poolSize stays 0 and queries return
// nothing.
bool dtNeighbourGrid::init(int poolSize)
{
    release();
    if (poolSize <= 0 || poolSize > 0xffff)
        return false;
    // A power of two, since bucketOf masks with the count minus one: a pool of 100 gets 128
    // buckets.
    const int bucketCount = static_cast<int>(dtNextPow2(static_cast<uint32_t>(poolSize)));
    m_pool = dtAllocArray<Item>(static_cast<size_t>(poolSize));
    m_buckets = dtAllocArray<uint16_t>(static_cast<size_t>(bucketCount));
    if (m_pool == nullptr || m_buckets == nullptr)
        return false;
    m_poolSize = poolSize;
    m_bucketCount = bucketCount;
    clear(1.0f, 1.0f);
    return true;
}

// Different cells can share a bucket, so readers must compare the x and y stored in each item.
int dtNeighbourGrid::bucketOf(int x, int y) const
{
    const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
    return static_cast<int>(h & static_cast<uint32_t>(m_bucketCount - 1));
}

// Starts a new fill; the cell sizes must not be 0. Pool items need no wiping because they are
// reachable only through the buckets.
void dtNeighbourGrid::clear(float cellSizeX, float cellSizeZ)
{
    m_invCellSizeX = 1.0f / cellSizeX;
    m_invCellSizeZ = 1.0f / cellSizeZ;
    // Filling with 0xff bytes sets each 16-bit head to 0xffff, the end of a chain.
    if (m_buckets != nullptr)
        std::memset(m_buckets, 0xff, sizeof(uint16_t) * static_cast<size_t>(m_bucketCount));
    m_poolHead = 0;
    // The bounds start inverted so that the first item sets them. Until then a query's clamped
    // minimum exceeds its maximum and its loops don't run.
    m_bounds[0] = 65535;
    m_bounds[1] = 65535;
    m_bounds[2] = -65535;
    m_bounds[3] = -65535;
}

// Records the id once per cell its box covers, so a box spanning 2 by 3 cells uses 6 pool items.
void dtNeighbourGrid::addItem(uint16_t id, float minx, float minz, float maxx, float maxz)
{
    const int iminx = NavGridCell(minx, m_invCellSizeX);
    const int iminy = NavGridCell(minz, m_invCellSizeZ);
    const int imaxx = NavGridCell(maxx, m_invCellSizeX);
    const int imaxy = NavGridCell(maxz, m_invCellSizeZ);
    m_bounds[0] = dtMin(m_bounds[0], iminx);
    m_bounds[1] = dtMin(m_bounds[1], iminy);
    m_bounds[2] = dtMax(m_bounds[2], imaxx);
    m_bounds[3] = dtMax(m_bounds[3], imaxy);

    for (int y = iminy; y <= imaxy; ++y)
    {
        for (int x = iminx; x <= imaxx; ++x)
        {
            // Once the pool is full the rest of the cells go unrecorded.
            if (m_poolHead >= m_poolSize)
                return;
            const int bucket = bucketOf(x, y);
            const uint16_t index = static_cast<uint16_t>(m_poolHead++);
            // The new item goes in front of the bucket's chain: it takes the old head as its next
            // and becomes the head.
            m_pool[index] = {id, m_buckets[bucket], static_cast<int16_t>(x), static_cast<int16_t>(y)};
            m_buckets[bucket] = index;
        }
    }
}

// Collects the distinct ids in the cells the box touches, up to maxIds. The test is by cell, so an
// id may lie outside the box itself. Bit 0 of order walks the columns from high to low and bit 1
// the rows, which decides which ids are kept when there are more than maxIds.
int dtNeighbourGrid::queryItems(float minx, float minz, float maxx, float maxz, uint16_t* ids, int maxIds,
                                int order) const
{
    if (m_poolSize == 0)
        return 0;
    // Clamping to the filled bounds spares visiting empty cells when the box is large.
    const int iminx = dtMax(NavGridCell(minx, m_invCellSizeX), m_bounds[0]);
    const int iminy = dtMax(NavGridCell(minz, m_invCellSizeZ), m_bounds[1]);
    const int imaxx = dtMin(NavGridCell(maxx, m_invCellSizeX), m_bounds[2]);
    const int imaxy = dtMin(NavGridCell(maxz, m_invCellSizeZ), m_bounds[3]);
    int count = 0;
    // Within one cell an id that was added once appears once, so the duplicate search is skipped.
    if (iminx == imaxx && iminy == imaxy)
    {
        for (uint16_t i = m_buckets[bucketOf(iminx, iminy)]; i != 0xffff && count < maxIds; i = m_pool[i].next)
        {
            if (m_pool[i].x == iminx && m_pool[i].y == iminy)
                ids[count++] = m_pool[i].id;
        }
        return count;
    }

    const bool columnsDown = (order & 1) != 0;
    const bool rowsDown = (order & 2) != 0;
    for (int row = 0; row <= imaxy - iminy; ++row)
    {
        const int y = rowsDown ? imaxy - row : iminy + row;
        for (int column = 0; column <= imaxx - iminx; ++column)
        {
            const int x = columnsDown ? imaxx - column : iminx + column;
            for (uint16_t i = m_buckets[bucketOf(x, y)]; i != 0xffff; i = m_pool[i].next)
            {
                if (m_pool[i].x != x || m_pool[i].y != y)
                    continue;
                // An item covering several cells is met in each of them, so ids already collected
                // are passed over.
                bool seen = false;
                for (int k = 0; k < count && !seen; ++k)
                    seen = ids[k] == m_pool[i].id;
                if (seen)
                    continue;
                if (count >= maxIds)
                    return count;
                ids[count++] = m_pool[i].id;
            }
        }
    }
    return count;
}

void dtWallBoundary::reset()
{
    dtVset(m_center, FLT_MAX, FLT_MAX, FLT_MAX);
    m_segmentCount = 0;
}

// Keeps the segments sorted by ascending squared distance. When full, a farther segment is ignored
// and a nearer one pushes out the last.
void dtWallBoundary::addSegment(float distSqr, const float* segment)
{
    Segment* slot = nullptr;
    if (m_segmentCount == 0)
        slot = &m_segments[0];
    else if (distSqr >= m_segments[m_segmentCount - 1].d)
    {
        if (m_segmentCount >= kMaxSegments)
            return;
        slot = &m_segments[m_segmentCount];
    }
    else
    {
        int i = 0;
        while (i < m_segmentCount && m_segments[i].d < distSqr)
            i++;
        // With distances 1, 4, 9 and a new 5, i is 2 and the 9 moves up one slot. In a full array
        // the limit leaves the last entry out of the move, so it is overwritten.
        const int moved = dtMin(m_segmentCount - i, kMaxSegments - (i + 1));
        if (moved > 0)
            std::memmove(&m_segments[i + 1], &m_segments[i], sizeof(Segment) * static_cast<size_t>(moved));
        slot = &m_segments[i];
    }
    slot->d = distSqr;
    std::memcpy(slot->s, segment, sizeof(slot->s));
    if (m_segmentCount < kMaxSegments)
        m_segmentCount++;
}

// Rebuilds the walls around pos from the polygons near ref. A ref of 0 means there is no polygon
// to search from, so the boundary is emptied.
void dtWallBoundary::update(dtPolyRef ref, const float* pos, float range, dtNavMeshQuery* query,
                            const dtQueryFilter* filter)
{
    if (ref == 0)
    {
        reset();
        return;
    }
    dtVcopy(m_center, pos);
    m_segmentCount = 0;

    dtPolyRef polys[kNavBoundaryPolys];
    int polyCount = 0;
    query->findLocalNeighbourhood(ref, pos, range, filter, polys, nullptr, &polyCount, kNavBoundaryPolys);
    const float rangeSqr = dtSqr(range);
    float segments[kNavBoundaryPolySegments * 6];
    dtPolyRef refs[kNavBoundaryPolySegments];
    for (int i = 0; i < polyCount; ++i)
    {
        int segmentCount = 0;
        query->getPolyWallSegments(polys[i], filter, segments, refs, &segmentCount, kNavBoundaryPolySegments);
        for (int k = 0; k < segmentCount; ++k)
        {
            // A portal into a polygon the agent may enter is no wall.
            if (refs[k] != 0 && query->passFilter(refs[k], filter))
                continue;
            // Six floats per segment: its two end points.
            const float* s = &segments[k * 6];
            float tseg;
            const float distSqr = dtDistancePtSegSqr2D(pos, s, s + 3, tseg);
            if (distSqr <= rangeSqr)
                addSegment(distSqr, s);
        }
    }
}

void dtAvoidanceSampler::reset()
{
    m_circleCount = 0;
    m_segmentCount = 0;
}

// A weight of 0 makes penalty() treat the neighbour as moving with the agent's own velocity, and 1
// as keeping its full velocity.
void dtAvoidanceSampler::addCircle(const float* pos, const float* vel, const float* dvel, float radius, float weight)
{
    if (m_circleCount >= kMaxCircles)
        return;
    Circle& circle = m_circles[m_circleCount++];
    dtVcopy(circle.p, pos);
    dtVcopy(circle.vel, vel);
    dtVcopy(circle.dvel, dvel);
    circle.radius = radius;
    circle.weight = weight;
}

void dtAvoidanceSampler::addSegment(const float* p, const float* q)
{
    if (m_segmentCount >= kMaxSegments)
        return;
    Segment& segment = m_segments[m_segmentCount++];
    dtVcopy(segment.p, p);
    dtVcopy(segment.q, q);
}

// Computes what doesn't depend on the candidate once, before penalty() runs for each sample.
void dtAvoidanceSampler::prepare(const float* pos, const float* dvel)
{
    for (int i = 0; i < m_circleCount; ++i)
    {
        Circle& circle = m_circles[i];
        dtVsub(circle.dp, circle.p, pos);
        // Centres that coincide give no direction, so one along x is chosen to keep the
        // normalization from dividing by zero.
        if (dtVlenSqr(circle.dp) < 0.00001f)
            circle.dp[0] = 1.0f;
        dtVnormalize(circle.dp);
        float dv[3];
        dtVsub(dv, circle.dvel, dvel);
        // The side to pass on: the one the neighbour's own wish already leans to.
        if (dv[0] * circle.dp[2] - dv[2] * circle.dp[0] < 0.01f)
            dtVset(circle.np, -circle.dp[2], 0.0f, circle.dp[0]);
        else
            dtVset(circle.np, circle.dp[2], 0.0f, -circle.dp[0]);
    }
    for (int i = 0; i < m_segmentCount; ++i)
    {
        Segment& segment = m_segments[i];
        float t;
        segment.touch = dtDistancePtSegSqr2D(pos, segment.p, segment.q, t) < dtSqr(0.01f);
    }
}

// Scores a candidate velocity, lower being better, from its distance to the wished and current
// velocities, the side it passes on and the time to the first collision.
float dtAvoidanceSampler::penalty(const float* vcand, const float* pos, float radius, const float* vel,
                                  const float* dvel) const
{
    const float horizon = m_params.horizonTime;
    float side = 0.0f;
    float circleTime = horizon;
    for (int i = 0; i < m_circleCount; ++i)
    {
        const Circle& circle = m_circles[i];
        // Velocity relative to the share of the neighbour's motion it is trusted to keep.
        float vab[3];
        vab[0] = vcand[0] - (vel[0] + circle.weight * (circle.vel[0] - vel[0]));
        vab[1] = 0.0f;
        vab[2] = vcand[2] - (vel[2] + circle.weight * (circle.vel[2] - vel[2]));
        // Added before the skips below, so each circle counts towards the average even when no
        // collision is possible.
        side += dtClamp(dtMin(dtVdot2D(circle.dp, vab) * 0.5f + 0.5f, dtVdot2D(circle.np, vab) * 2.0f), 0.0f, 1.0f);

        const float a = dtVdot2D(vab, vab);
        if (a < 0.0001f)
            continue;
        float s[3];
        dtVsub(s, circle.p, pos);
        // Contact is where a t² - 2 b t + c = 0. With a neighbour 5 ahead, radii summing to 1 and
        // a closing speed of 2, a = 4, b = 10 and c = 24, so the root is 2 and tc = (10 - 2) / 4 =
        // 2.
        const float b = dtVdot2D(vab, s);
        const float c = dtVdot2D(s, s) - dtSqr(circle.radius + radius);
        const float disc = b * b - a * c;
        if (disc < 0.0f)
            continue;
        const float root = std::sqrt(disc);
        float tc = (b - root) / a;
        // Already overlapping: the sooner it separates the better.
        if (tc < 0.0f && (b + root) / a > 0.0f)
            tc = -tc * 0.5f;
        if (tc >= 0.0f && tc < circleTime)
            circleTime = tc;
    }
    if (m_circleCount > 0)
        side /= static_cast<float>(m_circleCount);

    float segmentTime = horizon;
    for (int i = 0; i < m_segmentCount; ++i)
    {
        const Segment& segment = m_segments[i];
        if (segment.touch)
        {
            // Right at the wall: moving away from it is free, anything else collides now.
            if ((segment.q[2] - segment.p[2]) * vcand[0] - (segment.q[0] - segment.p[0]) * vcand[2] > 0.0f)
                continue;
            segmentTime = 0.0f;
            break;
        }
        float t;
        if (NavRaySegment(pos, vcand, segment.p, segment.q, t) && t < segmentTime)
            segmentTime = t;
    }
    // Walls are avoided less than agents: their time counts double.
    const float time = dtMin(2.0f * segmentTime, circleTime);

    const float desired = NavLength2D(vcand[0] - dvel[0], vcand[2] - dvel[2]) * m_invVmax;
    const float current = NavLength2D(vcand[0] - vel[0], vcand[2] - vel[2]) * m_invVmax;
    // The time is at most the horizon, so the impact term runs from weight / 1.1 with nothing in
    // the way to weight / 0.1, ten times the weight, for an immediate collision. The 0.1 keeps the
    // divisor above zero.
    return m_params.desiredVelocityWeight * desired + m_params.currentVelocityWeight * current +
           m_params.sideWeight * side + m_params.impactTimeWeight / (time * m_invHorizonTime + 0.1f);
}

// Writes the chosen velocity to nvel and returns how many candidates were scored. With nothing to
// avoid, the wish is taken unchanged and 0 returned. The horizon time must not be 0.
int dtAvoidanceSampler::sampleVelocityAdaptive(const float* pos, const float* vel, const float* dvel, float* nvel,
                                               const dtAvoidanceParams* params, float radius, float vmax)
{
    if (m_circleCount == 0 && m_segmentCount == 0)
    {
        dtVcopy(nvel, dvel);
        return 0;
    }
    dtVset(nvel, 0.0f, 0.0f, 0.0f);
    if (vmax < 0.00001f)
        return 0;

    m_params = *params;
    m_invHorizonTime = 1.0f / m_params.horizonTime;
    m_invVmax = 1.0f / vmax;
    prepare(pos, dvel);

    const int divisions = dtClamp<int>(params->divisions, 1, kNavMaxPatternDivisions);
    const int rings = dtClamp<int>(params->rings, 1, kNavMaxPatternRings);
    float pattern[(1 + kNavMaxPatternDivisions * kNavMaxPatternRings) * 2];
    int patternCount = 0;
    // The pattern is a centre point plus rings in a unit disc, the outermost first and beginning
    // along the wished heading. Odd rings are turned by half a step to fill the gaps: 2 rings of 4
    // give radii 1 and 0.5, the second turned by 45 degrees, 9 points in all.
    pattern[patternCount * 2 + 0] = 0.0f;
    pattern[patternCount * 2 + 1] = 0.0f;
    patternCount++;
    const float step = 2.0f * kNavPi / static_cast<float>(divisions);
    const float heading = std::atan2(dvel[2], dvel[0]);
    for (int j = 0; j < rings; ++j)
    {
        const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
        const float first = heading + ((j & 1) ? 0.5f : 0.0f) * step;
        for (int k = 0; k < divisions; ++k)
        {
            const float angle = first + static_cast<float>(k) * step;
            pattern[patternCount * 2 + 0] = std::cos(angle) * r;
            pattern[patternCount * 2 + 1] = std::sin(angle) * r;
            patternCount++;
        }
    }

    // The search starts at a fraction of the wish and reaches the remaining speed. With a bias of
    // 0.4, vmax 2 and a wish of speed 2, the centre has speed 0.8 and the reach is 1.2, so the
    // first ring point is the wish itself.
    float result[3] = {dvel[0] * m_params.velocityBias, 0.0f, dvel[2] * m_params.velocityBias};
    float reach = vmax * (1.0f - m_params.velocityBias);
    int samples = 0;
    for (int level = 0; level < params->depth; ++level)
    {
        float best[3] = {0.0f, 0.0f, 0.0f};
        float bestPenalty = FLT_MAX;
        for (int i = 0; i < patternCount; ++i)
        {
            const float candidate[3] = {result[0] + pattern[i * 2] * reach, 0.0f,
                                        result[2] + pattern[i * 2 + 1] * reach};
            // The small margin keeps candidates that exceed vmax only by rounding.
            if (dtSqr(candidate[0]) + dtSqr(candidate[2]) > dtSqr(vmax + 0.001f))
                continue;
            const float p = penalty(candidate, pos, radius, vel, dvel);
            samples++;
            // A strict comparison, so on a tie the earlier pattern point wins.
            if (p < bestPenalty)
            {
                bestPenalty = p;
                dtVcopy(best, candidate);
            }
        }
        // Each level searches again around the best candidate with half the reach, for example
        // 1.2, 0.6, 0.3.
        dtVcopy(result, best);
        reach *= 0.5f;
    }
    dtVcopy(nvel, result);
    return samples;
}

// Distance left from npos to the target, or infinity when the corners don't show the whole way.
float dtPathLength(const float* npos, int ncorners, const uint8_t* cornerFlags, const float* cornerVerts,
                   const dtAgentCorridor& corridor)
{
    if (ncorners > 0)
    {
        // Without the end flag the last corner is only a point along the way, so a sum would come
        // out too short.
        if (!(cornerFlags[ncorners - 1] & DT_STRAIGHTPATH_END))
            return std::numeric_limits<float>::infinity();
        float length = dtVdist(npos, &cornerVerts[0]);
        for (int i = 1; i < ncorners; ++i)
            length += dtVdist(&cornerVerts[(i - 1) * 3], &cornerVerts[i * 3]);
        return length;
    }
    // No corners, but a single polygon in the corridor: the straight distance to the target is
    // used.
    if (corridor.getPathCount() == 1)
        return dtVdist(npos, corridor.getTarget());
    return std::numeric_limits<float>::infinity();
}
