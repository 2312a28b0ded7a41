/*
 * Answers geometric questions about points, segments, triangles and convex polygons for the
 * navigation code. The functions keep no state and hand results back through return values and
 * output references. Apart from the closest point on a triangle, which works in full 3D, the tests
 * use x and z and ignore height. The polygon loops walk with j one vertex behind i, so an edge
 * runs from j to i and is numbered by j, the first one visited being the closing edge.
 */
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"

// Uses only dot products to find the region holding p, and returns at the first that matches. The
// later tests rely on the earlier regions having been ruled out.
void dtClosestPtPointTriangle(float* closest, const float* p, const float* a, const float* b, const float* c)
{
    // The Voronoi regions of the vertices, then of the edges, then the face.
    float ab[3], ac[3], ap[3];
    dtVsub(ab, b, a);
    dtVsub(ac, c, a);
    dtVsub(ap, p, a);
    const float d1 = dtVdot(ab, ap);
    const float d2 = dtVdot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        dtVcopy(closest, a);
        return;
    }

    float bp[3];
    dtVsub(bp, p, b);
    const float d3 = dtVdot(ab, bp);
    const float d4 = dtVdot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        dtVcopy(closest, b);
        return;
    }

    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        // The divisor d1 - d3 equals the squared length of ab, so v is the fraction along it. With
        // ab 4 long and p above the point 1 from a, d1 is 4, d3 is -12 and v is 0.25.
        const float v = d1 / (d1 - d3);
        dtVmad(closest, a, ab, v);
        return;
    }

    float cp[3];
    dtVsub(cp, p, c);
    const float d5 = dtVdot(ab, cp);
    const float d6 = dtVdot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        dtVcopy(closest, c);
        return;
    }

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        const float w = d2 / (d2 - d6);
        dtVmad(closest, a, ac, w);
        return;
    }

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        // The two differences are the projections of p on bc measured from b and from c; their sum
        // is the squared length of bc.
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        dtVlerp(closest, b, c, w);
        return;
    }

    // va, vb and vc are proportional to the weights of a, b and c, and dividing by their sum makes
    // the weights add up to 1.
    const float denom = 1.0f / (va + vb + vc);
    const float v = vb * denom;
    const float w = vc * denom;
    closest[0] = a[0] + ab[0] * v + ac[0] * w;
    closest[1] = a[1] + ab[1] * v + ac[1] * w;
    closest[2] = a[2] + ab[2] * v + ac[2] * w;
}

// Solves for p in x-z as a plus u times ac plus v times ab, then applies the same weights to the
// heights. When it returns false, h is left untouched.
bool dtClosestHeightPointTriangle(const float* p, const float* a, const float* b, const float* c, float& h)
{
    float v0[3], v1[3], v2[3];
    dtVsub(v0, c, a);
    dtVsub(v1, b, a);
    dtVsub(v2, p, a);

    const float dot00 = dtVdot2D(v0, v0);
    const float dot01 = dtVdot2D(v0, v1);
    const float dot02 = dtVdot2D(v0, v2);
    const float dot11 = dtVdot2D(v1, v1);
    const float dot12 = dtVdot2D(v1, v2);

    const float invDenom = 1.0f / (dot00 * dot11 - dot01 * dot01);
    const float u = (dot11 * dot02 - dot01 * dot12) * invDenom;
    const float v = (dot00 * dot12 - dot01 * dot02) * invDenom;

    // The tolerance lets points interpolated along an edge find their height.
    const float epsilon = 1e-4f;
    if (u >= -epsilon && v >= -epsilon && (u + v) <= 1.0f + epsilon)
    {
        // With heights 1, 3 and 5 at a, b and c, u 0.25 and v 0.5 give 1 + 4 * 0.25 + 2 * 0.5 = 3.
        h = a[1] + v0[1] * u + v1[1] * v;
        return true;
    }
    return false;
}

float dtDistancePtSegSqr2D(const float* pt, const float* p, const float* q, float& t)
{
    const float pqx = q[0] - p[0];
    const float pqz = q[2] - p[2];
    float dx = pt[0] - p[0];
    float dz = pt[2] - p[2];
    const float d = pqx * pqx + pqz * pqz;
    t = pqx * dx + pqz * dz;
    // For a segment of no length t is already 0, so the result is the distance to p.
    if (d > 0.0f)
        t /= d;
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    // For p (0, 0), q (4, 0) and pt (5, 3) in x-z, t is 20 / 16, clamped to 1, and the result is 1
    // + 9 = 10.
    dx = p[0] + t * pqx - pt[0];
    dz = p[2] + t * pqz - pt[2];
    return dx * dx + dz * dz;
}

bool dtPointInPolygon(const float* pt, const float* verts, int nverts)
{
    bool inside = false;
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        // Counts edges crossed by a ray from pt toward larger x. The strict comparison on one side
        // counts a vertex at the ray's z once, and edges of constant z fail it, so the division
        // never sees zero.
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
    }
    return inside;
}

bool dtDistancePtPolyEdgesSqr(const float* pt, const float* verts, int nverts, float* edgeDist, float* edgeT)
{
    bool inside = false;
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        // Indexed by the edge's first vertex: with four vertices the first pass fills entry 3.
        // Both arrays need nverts entries.
        edgeDist[j] = dtDistancePtSegSqr2D(pt, vj, vi, edgeT[j]);
    }
    return inside;
}

// Narrows the range tmin..tmax edge by edge. The vertices must be in the order for which
// dtTriArea2D is positive, since a negative n means p0 is outside the edge. After a false return
// the outputs may be partly narrowed.
bool dtIntersectSegmentPoly2D(const float* p0, const float* p1, const float* verts, int nverts, float& tmin,
                              float& tmax, int& segMin, int& segMax)
{
    const float epsilon = 0.00000001f;
    tmin = 0.0f;
    tmax = 1.0f;
    segMin = -1;
    segMax = -1;

    float dir[3];
    dtVsub(dir, p1, p0);
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
    {
        float edge[3], diff[3];
        dtVsub(edge, &verts[i * 3], &verts[j * 3]);
        dtVsub(diff, p0, &verts[j * 3]);
        const float n = dtVperp2D(edge, diff);
        const float d = dtVperp2D(dir, edge);
        if (std::fabs(d) < epsilon)
        {
            // Parallel to this edge: a miss when the start lies outside it.
            if (n < 0.0f)
                return false;
            continue;
        }
        // For the square (0, 0), (0, 2), (2, 2), (2, 0) and a segment from (-1, 1) to (3, 1), edge
        // 0 gives -2 / -8 = 0.25 as entry and edge 2 gives 6 / 8 = 0.75 as exit.
        const float t = n / d;
        if (d < 0.0f)
        {
            // Entering across this edge.
            if (t > tmin)
            {
                tmin = t;
                segMin = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else
        {
            // Leaving across this edge.
            if (t < tmax)
            {
                tmax = t;
                segMax = j;
                if (tmax < tmin)
                    return false;
            }
        }
    }
    return true;
}

namespace
{
void NavProjectPolygon(const float* axis, const float* polygon, int count, float& rmin, float& rmax)
{
    rmin = rmax = dtVdot2D(axis, &polygon[0]);
    for (int i = 1; i < count; ++i)
    {
        const float d = dtVdot2D(axis, &polygon[i * 3]);
        rmin = dtMin(rmin, d);
        rmax = dtMax(rmax, d);
    }
}

bool NavOverlapRange(float amin, float amax, float bmin, float bmax, float epsilon)
{
    // The epsilon makes ranges that merely touch count as apart: for 0..1 and 1..2, 0.9999 is
    // below 1.
    return !((amin + epsilon) > bmax || (amax - epsilon) < bmin);
}

bool NavSeparatedByEdgesOf(const float* polya, int npolya, const float* polyb, int npolyb)
{
    const float epsilon = 1e-4f;
    for (int i = 0, j = npolya - 1; i < npolya; j = i++)
    {
        const float* va = &polya[j * 3];
        const float* vb = &polya[i * 3];
        // Perpendicular to the edge in x-z and not normalised, so the projections, and with them
        // the weight of epsilon, scale with the edge's length.
        const float normal[3] = {vb[2] - va[2], 0.0f, -(vb[0] - va[0])};
        float amin, amax, bmin, bmax;
        NavProjectPolygon(normal, polya, npolya, amin, amax);
        NavProjectPolygon(normal, polyb, npolyb, bmin, bmax);
        if (!NavOverlapRange(amin, amax, bmin, bmax, epsilon))
            return true;
    }
    return false;
}
}

bool dtOverlapPolyPoly2D(const float* polya, int npolya, const float* polyb, int npolyb)
{
    // Both calls are needed, because the separating direction may belong to an edge of either
    // polygon.
    return !NavSeparatedByEdgesOf(polya, npolya, polyb, npolyb) && !NavSeparatedByEdgesOf(polyb, npolyb, polya, npolya);
}
