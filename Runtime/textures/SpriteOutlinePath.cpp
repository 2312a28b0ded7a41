/*
 * Turns one traced contour into a simplified closed polygon whose vertices move away from the
 * solid side. Construction straightens the grid steps into long edges, offsets them along the
 * vertex normals, records the bounds and keeps the result in m_Saved. Simplify restarts from that
 * copy, so it can run repeatedly with different tolerances. Mode 1 loops over re-evaluating the
 * vertices listed in m_Queue and removing the cheapest one, and it clips outer paths to the
 * recorded bounds at the end. Other modes keep a subset of the saved vertices, chosen by repeated
 * splitting, and move none of them.
 */
#include "Runtime/textures/SpriteOutlinePath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <queue>

namespace sprite_outline
{
float Cross(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

// Within maxUlps representable floats of each other (signs compared as one ordered line).
bool AlmostEqualUlps(float a, float b, int maxUlps)
{
    // The bits are copied out with memcpy because reading a float through an integer pointer would
    // break the aliasing rules.
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // Negative floats are stored as sign and magnitude, so their integer order runs backwards.
    // Subtracting from 0x80000000 puts them on one line with the positives: -0.0 becomes 0, equal
    // to +0.0, and the smallest negative denormal becomes -1.
    if (ia < 0)
        ia = static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(ia));
    if (ib < 0)
        ib = static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(ib));
    // The difference is taken in 64 bits because two values of opposite sign can lie further apart
    // than 32 bits can hold.
    return std::llabs(static_cast<int64_t>(ia) - ib) <= maxUlps;
}

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // t is the projection of P onto AB as a fraction of its length. A zero-length segment uses t =
    // 0, which gives the distance to A and avoids dividing by zero.
    float t = lengthSquared > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0f;
    // Clamping makes the ends count: for P (5,1), A (0,0), B (4,0), t is 20/16 = 1.25 and becomes
    // 1, so the distance is measured to B and is sqrt(2).
    t = std::clamp(t, 0.0f, 1.0f);
    const float cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

OutlinePath::OutlinePath(const std::vector<GridPoint>& traced, int width, int height, char sign, float area,
                         float offsetDistance)
    : m_Width(width), m_Height(height), m_Sign(sign), m_Area(area)
{
    m_Points.resize(traced.size());
    for (size_t i = 0; i < traced.size(); ++i)
    {
        m_Points[i].x = static_cast<float>(traced[i].x);
        m_Points[i].y = static_cast<float>(traced[i].y);
    }
    // The order matters: the bounds must include the offset, and m_Saved must hold the
    // straightened, offset points that Simplify starts from. Simplify does not refresh the bounds,
    // so GetBounds keeps describing this state.
    ReduceToStraightRuns(offsetDistance);
    UpdateBounds();
    m_Saved = m_Points;
}

// Cuts the closed contour wherever the steps stop looking like one straight line, reduces each
// piece separately, then offsets the surviving vertices. A digital line uses at most two
// directions that are 45 degrees apart, and that is the test for a cut.
void OutlinePath::ReduceToStraightRuns(float offsetDistance)
{
    const size_t n = m_Points.size();
    if (n < 3)
        return;
    std::vector<size_t> splits{0};
    bool seen[8] = {};
    int seenCount = 0;
    int runClass = -1;
    for (size_t i = 0; i < n; ++i)
    {
        const OutlinePoint& current = m_Points[i];
        const OutlinePoint& next = m_Points[(i + 1) % n];
        // A repeated point has no direction: its table entry is -1, which would index seen out of
        // range.
        if (current.x == next.x && current.y == next.y)
            continue;
        // The resulting numbers go round in 45 degree steps: a step in +x gives 1, +x+y gives 2,
        // +y gives 3. Directions one apart modulo 8 are therefore neighbours.
        const int direction = kDirectionAfter[DirectionCode(current.x - next.x, current.y - next.y)];
        if (!seen[direction])
        {
            seen[direction] = true;
            ++seenCount;
        }
        if (runClass < 0)
        {
            runClass = direction;
            continue;
        }
        // Steps are compared with the first direction of the run. For +x, +x, +y the directions
        // are 1, 1, 3; 3 is no neighbour of 1, so the run is cut at the point where the +y step
        // starts.
        const bool neighbour = direction == runClass || direction == (runClass + 7) % 8 || direction == (runClass + 1) % 8;
        if (!neighbour || seenCount >= 3)
        {
            if (splits.back() != i)
                splits.push_back(i);
            // The step that caused the cut is not entered into the new run; the following step
            // sets its first direction.
            std::fill(std::begin(seen), std::end(seen), false);
            seenCount = 0;
            runClass = -1;
        }
    }

    // Consecutive cuts form the ranges and the last one wraps to index 0. Each range contributes
    // its end but not its start, so shared cuts appear once and point 0 comes last in the rebuilt
    // cycle.
    std::vector<size_t> retained;
    for (size_t s = 0; s < splits.size(); ++s)
        SplitByFarthestPoint(splits[s], splits[(s + 1) % splits.size()], retained);
    std::vector<OutlinePoint> rebuilt;
    rebuilt.reserve(retained.size());
    for (size_t index : retained)
        rebuilt.push_back(m_Points[index]);
    // The swap has to come first because UpdateNormal finds neighbours through m_Points.
    m_Points.swap(rebuilt);
    for (size_t i = 0; i < m_Points.size(); ++i)
        UpdateNormal(i);
    // The offset waits until every normal is known; moving points in the loop above would bend the
    // normals of later neighbours. Because a vertex travels along its bisector, a right-angled
    // corner with offset 1 moves about 0.707 along each axis.
    for (OutlinePoint& point : m_Points)
    {
        point.x += offsetDistance * point.normalX;
        point.y += offsetDistance * point.normalY;
    }
}

// Douglas-Peucker over the index range, with an explicit stack: contours of large images are
// long enough to make deep recursion a risk.
void OutlinePath::SplitByFarthestPoint(size_t from, size_t to, std::vector<size_t>& retained) const
{
    const size_t n = m_Points.size();
    std::vector<std::pair<size_t, size_t>> ranges{{from, to}};
    while (!ranges.empty())
    {
        const auto [a, b] = ranges.back();
        ranges.pop_back();
        if (b == a || b == (a + 1) % n)
        {
            // Only the end is stored; the start was stored by the range before it. This keeps the
            // output free of duplicates and in path order.
            retained.push_back(b);
            continue;
        }
        const OutlinePoint& pa = m_Points[a];
        const OutlinePoint& pb = m_Points[b];
        float largest = -1.0f;
        size_t farthest = a;
        for (size_t i = a;; i = (i + 1) % n)
        {
            const OutlinePoint& p = m_Points[i];
            // This is twice the area of the triangle A, B, P, that is, the distance from line AB
            // times the length of AB. No square root or division is needed.
            const float measure = std::fabs((pa.y - pb.y) * (p.x - pa.x) + (pb.x - pa.x) * (p.y - pa.y));
            if (measure > largest)
            {
                largest = measure;
                farthest = i;
            }
            if (i == b)
                break;
        }
        // Dividing by the longer axis extent gives the deviation along the other axis, so up to
        // half a pixel passes. For A (0,0) and B (4,1) the limit is 2: point (2,1) measures 2 and
        // is dropped, (1,1) measures 3 and splits the range. The ends measure 0, so a split point
        // is never an end and the ranges keep shrinking.
        if (largest <= 0.5f * std::max(std::fabs(pb.x - pa.x), std::fabs(pb.y - pa.y)))
        {
            retained.push_back(b);
            continue;
        }
        // (a, e) first, then (e, b).
        ranges.emplace_back(farthest, b);
        // Pushed last so that it is popped first; the reverse order would scramble the retained
        // indices.
        ranges.emplace_back(a, farthest);
    }
}

// Adds the unit normals of the two adjacent edges and normalises the sum. Each normal points to
// the right of travel, which leads away from the solid for counter-clockwise outer paths and for
// clockwise holes alike. An edge along +x followed by one along +y gives (0,-1) + (1,0), so about
// (0.707,-0.707).
void OutlinePath::UpdateNormal(size_t index)
{
    OutlinePoint& c = m_Points[index];
    const OutlinePoint& p = m_Points[Wrap(static_cast<ptrdiff_t>(index) - 1)];
    const OutlinePoint& n = m_Points[Wrap(static_cast<ptrdiff_t>(index) + 1)];
    float sumX = 0.0f, sumY = 0.0f;
    const float lengthIn = std::sqrt((c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y));
    // Edges shorter than this have no dependable direction and are left out. If both are skipped,
    // or the two normals cancel at a reversal, the normal is zero and the vertex does not move.
    if (lengthIn >= 1e-5f)
    {
        sumX += (c.y - p.y) / lengthIn;
        sumY += (p.x - c.x) / lengthIn;
    }
    const float lengthOut = std::sqrt((n.x - c.x) * (n.x - c.x) + (n.y - c.y) * (n.y - c.y));
    if (lengthOut >= 1e-5f)
    {
        sumX += (n.y - c.y) / lengthOut;
        sumY += (c.x - n.x) / lengthOut;
    }
    const float length = std::sqrt(sumX * sumX + sumY * sumY);
    c.normalX = length >= 1e-5f ? sumX / length : 0.0f;
    c.normalY = length >= 1e-5f ? sumY / length : 0.0f;
}

// Twice the signed area of the triangle P, C, N: positive when C lies left of the line from P to
// N, where cutting the corner adds area. P (0,0), C (4,0), N (4,4) gives -16, a convex corner.
float OutlinePath::ConvexitySign(size_t index) const
{
    const OutlinePoint& c = m_Points[index];
    const OutlinePoint& p = m_Points[Wrap(static_cast<ptrdiff_t>(index) - 1)];
    const OutlinePoint& n = m_Points[Wrap(static_cast<ptrdiff_t>(index) + 1)];
    return (n.x - p.x) * (c.y - p.y) - (n.y - p.y) * (c.x - p.x);
}

void OutlinePath::UpdateConvexity(size_t index)
{
    const OutlinePoint& p = m_Points[Wrap(static_cast<ptrdiff_t>(index) - 1)];
    const OutlinePoint& n = m_Points[Wrap(static_cast<ptrdiff_t>(index) + 1)];
    const float s = ConvexitySign(index);
    // Exactly collinear vertices need a class too: travel towards +y, or towards -x when level,
    // counts as reflex, and the rest as convex.
    const bool reflex = s > 0.0f || (s == 0.0f && (p.y == n.y ? n.x < p.x : p.y < n.y));
    m_Points[index].convexity = reflex ? 1 : -1;
}

void OutlinePath::UpdateBounds()
{
    if (m_Points.empty())
        return;
    m_MinX = m_MaxX = m_Points[0].x;
    m_MinY = m_MaxY = m_Points[0].y;
    for (const OutlinePoint& point : m_Points)
    {
        m_MinX = std::min(m_MinX, point.x);
        m_MaxX = std::max(m_MaxX, point.x);
        m_MinY = std::min(m_MinY, point.y);
        m_MaxY = std::max(m_MaxY, point.y);
    }
    const float width = static_cast<float>(m_Width), height = static_cast<float>(m_Height);
    // The offset can carry points past the image, so the bounds are limited to it. ClipToBounds
    // relies on these values to bring outer paths back inside.
    m_MinX = std::clamp(m_MinX, 0.0f, width);
    m_MaxX = std::clamp(m_MaxX, 0.0f, width);
    m_MinY = std::clamp(m_MinY, 0.0f, height);
    m_MaxY = std::clamp(m_MaxY, 0.0f, height);
}

void OutlinePath::EvaluateReflexRemoval(size_t index)
{
    OutlinePoint& c = m_Points[index];
    // Replacing P->C->N by P->N only adds area here.
    const float s = ConvexitySign(index);
    if (s >= 0.0f || AlmostEqualUlps(s, 0.0f, 10))
    {
        // A negative cost marks a vertex that cannot be removed. The doubled area is kept as it
        // is, since the convex case uses the same unit and the two are compared directly.
        c.cost = std::max(s, 0.0f);
        c.push = 0.0f;
    }
    else
        c.cost = -1.0f;
}

// Dropping a convex vertex would cut into the shape, so its neighbours are moved out by a common
// distance t until the new edge passes through C. The cost is the area this adds; the vertex keeps
// cost -1 when no usable t exists.
void OutlinePath::EvaluateConvexRemoval(size_t index)
{
    OutlinePoint& c = m_Points[index];
    const OutlinePoint& p = m_Points[Wrap(static_cast<ptrdiff_t>(index) - 1)];
    const OutlinePoint& n = m_Points[Wrap(static_cast<ptrdiff_t>(index) + 1)];
    const OutlinePoint& p2 = m_Points[Wrap(static_cast<ptrdiff_t>(index) - 2)];
    const OutlinePoint& n2 = m_Points[Wrap(static_cast<ptrdiff_t>(index) + 2)];
    c.cost = -1.0f;
    const float d = p.normalX * n.normalX + p.normalY * n.normalY;
    // Neighbours whose normals are at right angles or wider, or practically the same, are not used
    // for pushing.
    if (d < 0.0f || AlmostEqualUlps(d, 0.0f, 10) || AlmostEqualUlps(d, 1.0f, 10))
        return;

    // Push P and N outward along their normals until C lies on the line between them.
    const float e = p.normalY * n.normalX - n.normalY * p.normalX;
    // Collinearity of the moved P, C and the moved N gives e*t*t - f*t + g = 0. With P (-1,0), C
    // (0,-1), N (1,0) and normals (-0.6,-0.8) and (0.6,-0.8), e = -0.96, f = 0.4 and g = 2. The
    // roots are about -1.67 and 1.25, and t = 1.25 lowers both neighbours to y = -1.
    const float f = p.normalY * (p.x - n.x) - (p.y - n.y) * p.normalX + (n.normalX - p.normalX) * (c.y - p.y) -
                    (n.normalY - p.normalY) * (c.x - p.x);
    const float g = (p.x - n.x) * (c.y - p.y) - (p.y - n.y) * (c.x - p.x);
    float t;
    if (std::fabs(e) < 1e-5f)
    {
        if (std::fabs(f) <= 1e-5f)
            return;
        t = g / f > -1.0f ? g / f : -1.0f;
    }
    else
    {
        const float discriminant = f * f - 4.0f * e * g;
        if (discriminant < 0.0f)
            return;
        const float root = std::sqrt(discriminant);
        const float r1 = (f + root) / (2.0f * e);
        const float r2 = (f - root) / (2.0f * e);
        // With two positive roots the smaller push adds less; otherwise the larger root is the
        // only one that can be non-negative.
        t = r1 > 0.0f && r2 > 0.0f ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (t < 0.0f && !AlmostEqualUlps(t, 0.0f, 10))
        return;

    const float px = p.x + t * p.normalX, py = p.y + t * p.normalY;
    const float nx = n.x + t * n.normalX, ny = n.y + t * n.normalY;
    // Sums the doubled areas of the four triangles gained: one on each side of C and one along
    // each edge leading to P2 and N2.
    c.cost = Cross(c.x - n.x, c.y - n.y, nx - c.x, ny - c.y) + Cross(c.x - px, c.y - py, p.x - px, p.y - py) +
             Cross(px - p2.x, py - p2.y, p.x - p2.x, p.y - p2.y) + Cross(n2.x - nx, n2.y - ny, n.x - nx, n.y - ny);
    c.push = t;
}

// Tests a proposed edge against the current path, touching included. Edges that share an end point
// with it, compared by exact coordinates, are skipped because they would otherwise count as hits;
// nearly parallel pairs are skipped before the division.
bool OutlinePath::SegmentIntersects(float ax, float ay, float bx, float by) const
{
    const size_t n = m_Points.size();
    for (size_t i = 0; i < n; ++i)
    {
        const OutlinePoint& q = m_Points[i];
        const OutlinePoint& r = m_Points[(i + 1) % n];
        const bool sharesEnd = (q.x == ax && q.y == ay) || (q.x == bx && q.y == by) || (r.x == ax && r.y == ay) ||
                               (r.x == bx && r.y == by);
        if (sharesEnd)
            continue;
        const double d1x = double(bx) - ax, d1y = double(by) - ay;
        const double d2x = double(r.x) - q.x, d2y = double(r.y) - q.y;
        const double denominator = d1x * d2y - d1y * d2x;
        if (std::fabs(denominator) < 1e-5)
            continue;
        const double ox = double(q.x) - ax, oy = double(q.y) - ay;
        const double alongSegment = (ox * d2y - oy * d2x) / denominator;
        const double alongEdge = (ox * d1y - oy * d1x) / denominator;
        if (alongSegment >= 0.0 && alongSegment <= 1.0 && alongEdge >= 0.0 && alongEdge <= 1.0)
            return true;
    }
    return false;
}

bool OutlinePath::RemoveCheapestVertex()
{
    const size_t n = m_Points.size();
    // The convex case handles two vertices on each side of the candidate, and with five points
    // these are all distinct.
    if (n < 5)
        return false;
    for (size_t attempt = 0; attempt < n; ++attempt)
    {
        size_t candidate = n;
        float best = 0.0f;
        for (size_t i = 0; i < n; ++i)
        {
            const OutlinePoint& point = m_Points[i];
            if (point.cost < 0.0f)
                continue;
            // The accumulated part carries the cost of earlier removals next to this vertex, which
            // steers later removals away from a region that has already grown. Equal totals go to
            // the lowest index.
            const float total = point.cost + point.accumulatedCost;
            if (candidate == n || total < best)
            {
                candidate = i;
                best = total;
            }
        }
        if (candidate == n)
            return false;

        OutlinePoint& c = m_Points[candidate];
        const size_t previous = Wrap(static_cast<ptrdiff_t>(candidate) - 1);
        const size_t next = Wrap(static_cast<ptrdiff_t>(candidate) + 1);
        OutlinePoint& p = m_Points[previous];
        OutlinePoint& nx = m_Points[next];
        if (c.convexity < 1)
        {
            const size_t beforePrevious = Wrap(static_cast<ptrdiff_t>(candidate) - 2);
            const size_t afterNext = Wrap(static_cast<ptrdiff_t>(candidate) + 2);
            const OutlinePoint& p2 = m_Points[beforePrevious];
            const OutlinePoint& n2 = m_Points[afterNext];
            const float movedPX = p.x + c.push * p.normalX, movedPY = p.y + c.push * p.normalY;
            const float movedNX = nx.x + c.push * nx.normalX, movedNY = nx.y + c.push * nx.normalY;
            if (SegmentIntersects(p2.x, p2.y, movedPX, movedPY) || SegmentIntersects(movedPX, movedPY, movedNX, movedNY) ||
                SegmentIntersects(movedNX, movedNY, n2.x, n2.y))
            {
                // A rejected vertex leaves the search, so the next attempt picks another one. It
                // returns only if a removal nearby queues it for a new evaluation.
                c.cost = -1.0f;
                continue;
            }
            p.x = movedPX;
            p.y = movedPY;
            nx.x = movedNX;
            nx.y = movedNY;
            p.accumulatedCost += c.cost;
            nx.accumulatedCost += c.cost;
            // Moving P and N changes the edges at four vertices, so all four need new normals and
            // costs. In the reflex branch nothing moves and only the two direct neighbours are
            // affected.
            m_Queue.insert(m_Queue.end(), {beforePrevious, previous, next, afterNext});
        }
        else
        {
            if (SegmentIntersects(p.x, p.y, nx.x, nx.y))
            {
                c.cost = -1.0f;
                continue;
            }
            p.accumulatedCost += c.cost;
            nx.accumulatedCost += c.cost;
            m_Queue.insert(m_Queue.end(), {previous, next});
        }
        m_Points.erase(m_Points.begin() + static_cast<ptrdiff_t>(candidate));
        // The queued indices were taken before the erase, so those beyond the removed vertex shift
        // down by one. The references into m_Points must not be used after the erase either.
        for (size_t& queued : m_Queue)
        {
            if (queued > candidate)
                --queued;
        }
        return true;
    }
    return false;
}

// Sutherland-Hodgman clipping: each boundary reads the polygon left by the one before and writes a
// new one. An edge emits its end point if that is inside, preceded by the crossing when the edge
// enters; a leaving edge emits just the crossing.
void OutlinePath::ClipToBounds()
{
    struct Boundary
    {
        bool vertical; // against x
        bool keepAbove;
        float value;
    };
    const Boundary boundaries[4] = {
        {true, true, m_MinX}, {true, false, m_MaxX}, {false, true, m_MinY}, {false, false, m_MaxY}};
    std::vector<OutlinePoint> input;
    for (const Boundary& boundary : boundaries)
    {
        input.swap(m_Points);
        m_Points.clear();
        const auto inside = [&](const OutlinePoint& point) {
            const float value = boundary.vertical ? point.x : point.y;
            return boundary.keepAbove ? value >= boundary.value : value <= boundary.value;
        };
        const auto intersection = [&](const OutlinePoint& a, const OutlinePoint& b) {
            OutlinePoint point = a;
            if (boundary.vertical)
            {
                point.x = boundary.value;
                // The two ends lie on opposite sides of the boundary, so b.x - a.x is not zero.
                // From (-1,2) to (3,6) against x = 0 this gives y = 2 + 4 * 1 / 4 = 3.
                point.y = b.y == a.y ? a.y : a.y + (b.y - a.y) * (boundary.value - a.x) / (b.x - a.x);
            }
            else
            {
                point.y = boundary.value;
                point.x = b.x == a.x ? a.x : a.x + (b.x - a.x) * (boundary.value - a.y) / (b.y - a.y);
            }
            return point;
        };
        for (size_t i = 0; i < input.size(); ++i)
        {
            const OutlinePoint& current = input[i];
            const OutlinePoint& next = input[(i + 1) % input.size()];
            const bool currentInside = inside(current), nextInside = inside(next);
            if (currentInside && nextInside)
                m_Points.push_back(next);
            else if (currentInside)
                m_Points.push_back(intersection(current, next));
            else if (nextInside)
            {
                m_Points.push_back(intersection(current, next));
                m_Points.push_back(next);
            }
        }
    }
}

// Starts from two far-apart vertices and keeps splitting the span that holds the most points, not
// the one that deviates most, at its farthest point. Kept vertices retain their positions, so
// unlike mode 1 the shape may lose area.
void OutlinePath::RefineByFarthestPoints(float target)
{
    const size_t n = m_Points.size();
    const auto distance = [&](size_t a, size_t b) {
        const float dx = m_Points[a].x - m_Points[b].x, dy = m_Points[a].y - m_Points[b].y;
        return std::sqrt(dx * dx + dy * dy);
    };
    const auto farthestFrom = [&](size_t from) {
        size_t best = 0;
        float bestDistance = -1.0f;
        for (size_t i = 0; i < n; ++i)
        {
            if (distance(from, i) >= bestDistance)
            {
                bestDistance = distance(from, i);
                best = i;
            }
        }
        return best;
    };
    struct Span
    {
        size_t start, end, farthest, length, order;
        bool operator<(const Span& other) const
        {
            // The priority queue returns the largest element: the span with the most points, and
            // among equals the one created first.
            return length != other.length ? length < other.length : order > other.order;
        }
    };
    size_t order = 0;
    // The span's farthest point from the segment joining its ends; none for an empty span.
    const auto evaluate = [&](size_t start, size_t end, Span& span) {
        if (start == end)
            return false;
        span = Span{start, end, start, 0, order++};
        float best = -1.0f;
        const OutlinePoint& a = m_Points[start];
        const OutlinePoint& b = m_Points[end];
        // The start is included and the end is not, so length counts the edges of the span. A span
        // of one edge yields its own start, which is already retained and adds no vertex.
        for (size_t i = start; i != end; i = (i + 1) % n)
        {
            const float d = DistanceToSegment(m_Points[i].x, m_Points[i].y, a.x, a.y, b.x, b.y);
            if (d >= best)
            {
                best = d;
                span.farthest = i;
            }
            ++span.length;
        }
        return true;
    };

    std::vector<bool> retained(n, false);
    const size_t b = farthestFrom(0);
    const size_t c = farthestFrom(b);
    retained[b] = retained[c] = true;
    std::priority_queue<Span> spans;
    Span span;
    if (evaluate(b, c, span))
        spans.push(span);
    if (evaluate(c, b, span))
        spans.push(span);
    // The two starting vertices count towards the target: 7.9 allows 5 splits and so at most 7
    // vertices, while anything below 5 allows 2 splits and at most 4.
    const int steps = target < 5.0f ? 2 : static_cast<int>(target) - 2;
    for (int step = 0; step < steps && !spans.empty(); ++step)
    {
        const Span longest = spans.top();
        spans.pop();
        retained[longest.farthest] = true;
        if (step + 1 == steps)
            break;
        if (evaluate(longest.start, longest.farthest, span))
            spans.push(span);
        if (evaluate(longest.farthest, longest.end, span))
            spans.push(span);
    }
    std::vector<OutlinePoint> kept;
    // Collecting by index restores path order, whatever order the splits happened in.
    for (size_t i = 0; i < n; ++i)
    {
        if (retained[i])
            kept.push_back(m_Points[i]);
    }
    m_Points.swap(kept);
}

void OutlinePath::Simplify(int mode, float tolerance)
{
    m_Points = m_Saved;
    const size_t n = m_Points.size();
    if (n > 4)
    {
        // The tolerance is the share of vertices to give up: 40 points at 0.75 give a target of
        // 10.
        const float target = static_cast<float>(n) * (1.0f - std::clamp(tolerance, 0.0f, 1.0f));
        if (mode == 1)
        {
            m_Queue.clear();
            for (size_t i = 0; i < n; ++i)
                m_Queue.push_back(i);
            const size_t floor = std::max<size_t>(5, static_cast<size_t>(target));
            bool removed;
            size_t countBefore;
            do
            {
                // Normals are finished for the whole queue before any cost is computed, because
                // the convex cost reads the normals of both neighbours. The first round covers
                // every vertex, later rounds just those the last removal queued.
                for (size_t index : m_Queue)
                {
                    UpdateNormal(index);
                    UpdateConvexity(index);
                }
                for (size_t index : m_Queue)
                {
                    if (m_Points[index].convexity < 1)
                        EvaluateConvexRemoval(index);
                    else
                        EvaluateReflexRemoval(index);
                }
                m_Queue.clear();
                countBefore = m_Points.size();
                // The loop compares the count from before the removal, so the path can end one
                // below the limit: with a limit of 5, the removal that starts at 5 still happens
                // and leaves 4.
                removed = RemoveCheapestVertex();
            } while (removed && countBefore > floor);
            m_Queue.clear();
        }
        else
            RefineByFarthestPoints(target);
    }
    // Clipping also applies to paths of four or fewer points, which skip simplification but may
    // already reach past the image through their offset.
    if (mode == 1 && m_Sign == '+')
        ClipToBounds();
}
}
