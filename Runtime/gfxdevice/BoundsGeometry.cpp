/*
 * Geometry helpers for bounding boxes, frustums, planes and rays, used for culling and for fitting
 * shadow volumes. Boxes come in two forms: AABB holds a center and half sizes, which suits
 * transforms, while MinMaxAABB holds two corners, which suits growing from an empty start. Planes
 * satisfy Dot(normal, p) + distance = 0, and clipping keeps the side where that sum is not
 * negative. Frustum corners come as two rings of four, with corner i joined to corner i + 4;
 * GetFrustumPoints produces that order, and the slicing, clipping and sphere functions depend on
 * it. The functions keep no state between calls.
 */
#include "Runtime/gfxdevice/BoundsGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/core/math/Matrix3x3.h"

namespace
{
constexpr float kBoundsInfinity = std::numeric_limits<float>::infinity();

// The argument order matters for NaN: a NaN component in b loses the comparison, so the component
// of a is kept. BoundsMaxVector behaves the same way.
Vector3f BoundsMinVector(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

Vector3f BoundsMaxVector(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

// Extents through the absolute 3x3 part of a matrix given as m(row, column).
template <class Matrix>
Vector3f AbsTransformExtents(const Matrix& m, const Vector3f& extents)
{
    Vector3f out;
    // Absolute values make the three axis contributions add up instead of cancelling, which gives
    // the half size of the rotated box. A quarter turn about z takes extents (1, 2, 3) to (2, 1,
    // 3).
    for (int row = 0; row < 3; ++row)
        out[row] = std::fabs(m.Get(row, 0)) * extents.x + std::fabs(m.Get(row, 1)) * extents.y +
                   std::fabs(m.Get(row, 2)) * extents.z;
    return out;
}

// Projects with division by w; a w within 1e-7 of zero gives the origin.
Vector3f ProjectPointDividingByW(const Matrix4x4f& m, const Vector3f& p)
{
    // The elements lie column by column: d[0] to d[3] is the first column, and the translation
    // sits in d[12] to d[14].
    const float* d = m.GetPtr();
    const float x = d[0] * p.x + d[4] * p.y + d[8] * p.z + d[12];
    const float y = d[1] * p.x + d[5] * p.y + d[9] * p.z + d[13];
    const float z = d[2] * p.x + d[6] * p.y + d[10] * p.z + d[14];
    const float w = d[3] * p.x + d[7] * p.y + d[11] * p.z + d[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return Vector3f(x / w, y / w, z / w);
}

// The fraction is not clamped, so a t outside 0 to 1 extrapolates beyond a or b.
Vector3f BoundsLerpVector(const Vector3f& a, const Vector3f& b, float t)
{
    return a + (b - a) * t;
}

// Expands along row 0: each minor drops that row and one column, and the signs alternate from
// plus. Doubles limit the cancellation between products of squared lengths and plain coordinates.
double CircumsphereDeterminant4x4(const double m[4][4])
{
    double result = 0.0;
    for (int column = 0; column < 4; ++column)
    {
        double minor[3][3];
        for (int row = 1; row < 4; ++row)
        {
            int target = 0;
            for (int c = 0; c < 4; ++c)
            {
                if (c != column)
                    minor[row - 1][target++] = m[row][c];
            }
        }
        const double minorDeterminant = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                                        minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                                        minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
        result += (column % 2 == 0 ? 1.0 : -1.0) * m[0][column] * minorDeterminant;
    }
    return result;
}
} // namespace

// Goes through the corners, since growing one side moves the center too. With center 0 and extents
// 1 on an axis, adding 3 gives the range -1 to 3, so center 1 and extents 2. A zero-sized box
// still counts as a point at its center, not as empty.
void AABB::Encapsulate(const Vector3f& point)
{
    const Vector3f minimum = BoundsMinVector(GetMin(), point);
    const Vector3f maximum = BoundsMaxVector(GetMax(), point);
    center = (minimum + maximum) * 0.5f;
    extents = (maximum - minimum) * 0.5f;
}

// The corners are inverted on purpose: the first finite point passed to Encapsulate wins both
// comparisons and becomes min and max at once.
MinMaxAABB MinMaxAABB::Empty()
{
    return {Vector3f(kBoundsInfinity, kBoundsInfinity, kBoundsInfinity),
            Vector3f(-kBoundsInfinity, -kBoundsInfinity, -kBoundsInfinity)};
}

// One corner still at its starting infinities is enough. A box that is merely inverted, such as
// min 1 and max 0, does not count as empty.
bool MinMaxAABB::IsEmpty() const
{
    const bool minAllInfinite = min.x == kBoundsInfinity && min.y == kBoundsInfinity && min.z == kBoundsInfinity;
    const bool maxAllInfinite = max.x == -kBoundsInfinity && max.y == -kBoundsInfinity && max.z == -kBoundsInfinity;
    return minAllInfinite || maxAllInfinite;
}

void MinMaxAABB::Encapsulate(const Vector3f& point)
{
    min = BoundsMinVector(min, point);
    max = BoundsMaxVector(max, point);
}

// Sums the squared overshoot per axis and gives 0 inside or on the box. For center 0 and extents
// 1, the point (3, 2, 0) overshoots by 2 and 1, giving 5.
float SqrDistancePointAABB(const Vector3f& point, const AABB& box)
{
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float offset = point[axis] - box.center[axis];
        float outside = 0.0f;
        if (offset < -box.extents[axis])
            outside = offset + box.extents[axis];
        else if (offset > box.extents[axis])
            outside = offset - box.extents[axis];
        sum += outside * outside;
    }
    return sum;
}

void ClosestPointAABB(const Vector3f& point, const AABB& box, Vector3f& closest, float& sqrDistance)
{
    sqrDistance = SqrDistancePointAABB(point, box);
    if (sqrDistance != 0.0f)
    {
        // Clamps each component to the box: with corners at -1 and 1, the point (3, 0.5, 0)
        // becomes (1, 0.5, 0) at squared distance 4.
        closest = BoundsMaxVector(box.GetMin(), BoundsMinVector(box.GetMax(), point));
    }
    else
    {
        closest = point;
        sqrDistance = 0.0f;
    }
}

// Points exactly on a face count as inside.
bool IsInsideAABB(const AABB& box, const Vector3f& point)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (point[axis] < box.center[axis] - box.extents[axis] || point[axis] > box.center[axis] + box.extents[axis])
            return false;
    }
    return true;
}

// Empty operands have to be skipped: encapsulating an empty box's infinite corners would stretch
// the result to infinity. Two empty boxes give an empty one.
MinMaxAABB CombineMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b)
{
    MinMaxAABB result = MinMaxAABB::Empty();
    if (!a.IsEmpty())
        result = a;
    if (!b.IsEmpty())
    {
        result.Encapsulate(b.min);
        result.Encapsulate(b.max);
    }
    return result;
}

// The index bits choose the corner: bit 0 picks high x, bit 1 high y, bit 2 high z. Index 5 is
// therefore (hi.x, lo.y, hi.z).
void GetAABBCorners(const AABB& box, Vector3f out[8])
{
    const Vector3f lo = box.GetMin();
    const Vector3f hi = box.GetMax();
    out[0] = Vector3f(lo.x, lo.y, lo.z);
    out[1] = Vector3f(hi.x, lo.y, lo.z);
    out[2] = Vector3f(lo.x, hi.y, lo.z);
    out[3] = Vector3f(hi.x, hi.y, lo.z);
    out[4] = Vector3f(lo.x, lo.y, hi.z);
    out[5] = Vector3f(hi.x, lo.y, hi.z);
    out[6] = Vector3f(lo.x, hi.y, hi.z);
    out[7] = Vector3f(hi.x, hi.y, hi.z);
}

// Walks around each z face instead, so entries 2 and 3, and 6 and 7, are swapped compared with
// GetAABBCorners. This is the ring order of GetFrustumPoints; the two corner functions are not
// interchangeable where indices matter.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f out[8])
{
    const Vector3f& lo = box.min;
    const Vector3f& hi = box.max;
    out[0] = Vector3f(lo.x, lo.y, lo.z);
    out[1] = Vector3f(hi.x, lo.y, lo.z);
    out[2] = Vector3f(hi.x, hi.y, lo.z);
    out[3] = Vector3f(lo.x, hi.y, lo.z);
    out[4] = Vector3f(lo.x, lo.y, hi.z);
    out[5] = Vector3f(hi.x, lo.y, hi.z);
    out[6] = Vector3f(hi.x, hi.y, hi.z);
    out[7] = Vector3f(lo.x, hi.y, hi.z);
}

// The extents use just the upper 3x3 part, so the result bounds the transformed box for affine
// matrices, not for perspective ones.
AABB TransformAABB(const AABB& box, const Matrix4x4f& matrix)
{
    return {matrix.MultiplyPoint3(box.center), AbsTransformExtents(matrix, box.extents)};
}

AABB TransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(rotation, m);
    return {m.MultiplyVector3(box.center) + position, AbsTransformExtents(m, box.extents)};
}

// Undoes the translation before the rotation, the reverse of TransformAABBByPositionRotation. The
// conjugate is the inverse only for a unit quaternion. A round trip can grow the box: at 45
// degrees about z, x and y extents of 1 become about 1.41, and then 2 on the way back.
AABB InverseTransformAABB(const AABB& worldBox, const Vector3f& position, const Quaternionf& rotation)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(Conjugate(rotation), m);
    return {m.MultiplyVector3(worldBox.center - position), AbsTransformExtents(m, worldBox.extents)};
}

// Bounds the eight transformed corners one by one instead of using the absolute matrix.
AABB TransformAABBByCorners(const AABB& box, const Matrix4x4f& matrix)
{
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    MinMaxAABB bounds = MinMaxAABB::Empty();
    for (const Vector3f& corner : corners)
        bounds.Encapsulate(matrix.MultiplyPoint3(corner));
    return {(bounds.min + bounds.max) * 0.5f, (bounds.max - bounds.min) * 0.5f};
}

// Maps the corners of the -1 to 1 clip cube through the matrix; an inverse view-projection gives
// the frustum in world space. The z = -1 ring comes first, and each corner sits four entries
// before its z = 1 partner.
void GetFrustumPoints(const Matrix4x4f& matrix, Vector3f out[8])
{
    static const Vector3f kClipCorners[8] = {
        Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
        Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1),
    };
    for (int i = 0; i < 8; ++i)
        out[i] = ProjectPointDividingByW(matrix, kClipCorners[i]);
}

// Cuts the four long edges at two fractions; 0 and 1 return the frustum unchanged. The out array
// must not be the corners array, because out[i] is written before corners[i] is read for the far
// point.
void GetFrustumSlice(const Vector3f corners[8], Vector3f out[8], float nearFraction, float farFraction)
{
    for (int i = 0; i < 4; ++i)
    {
        out[i] = BoundsLerpVector(corners[i], corners[i + 4], nearFraction);
        out[i + 4] = BoundsLerpVector(corners[i], corners[i + 4], farFraction);
    }
}

void GetSpotLightPyramidPoints(const Matrix4x4f& lightMatrix, Vector3f out[5], float range, float cotHalfAngle)
{
    // Dividing by the cotangent multiplies by the tangent: range 10 with cotangent 1, a 45 degree
    // half angle, gives a base reaching 10 to each side. The cotangent must not be zero.
    const float s = range / cotHalfAngle;
    out[0] = lightMatrix.GetPosition();
    out[1] = lightMatrix.MultiplyPoint3(Vector3f(-s, -s, range));
    out[2] = lightMatrix.MultiplyPoint3(Vector3f(s, -s, range));
    out[3] = lightMatrix.MultiplyPoint3(Vector3f(s, s, range));
    out[4] = lightMatrix.MultiplyPoint3(Vector3f(-s, s, range));
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& out)
{
    const Vector3f direction = p1 - p0;
    const float denominator = Dot(direction, plane.normal);
    // The denominator scales with segment length, so a very short segment is rejected like a
    // parallel one. On either false return, out is left unwritten.
    if (std::fabs(denominator) < 1e-6f)
        return false;
    // Solves the plane equation for the fraction along the segment. From y = 2 to y = -2 against
    // the plane y = 0, this is -2 / -4 = 0.5, the midpoint.
    const float t = (-Dot(p0, plane.normal) - plane.distance) / denominator;
    if (t < 0.0f || t > 1.0f)
        return false;
    out = p0 + direction * t;
    return true;
}

// Clips a polygon edge by edge, keeping the side the normal points to. Each edge writes up to two
// points, so outPoints needs room for twice count and must not overlap points. Crossing points are
// also appended to intersections, which is not cleared, so that one list can gather the cuts of
// several faces. A triangle with one corner outside becomes four points.
bool ClipPolygonByPlane(int count, const Vector3f* points, const Plane& plane, int& outCount, Vector3f* outPoints,
                        std::vector<Vector3f>& intersections)
{
    outCount = 0;
    if (count < 3)
        return false;
    for (int k = 0; k < count; ++k)
    {
        const Vector3f& current = points[k];
        const Vector3f& next = points[(k + 1) % count];
        const bool currentInside = plane.GetDistanceToPoint(current) >= 0.0f;
        const bool nextInside = plane.GetDistanceToPoint(next) >= 0.0f;
        if (currentInside && nextInside)
        {
            outPoints[outCount++] = next;
        }
        else if (currentInside != nextInside)
        {
            Vector3f hit;
            if (IntersectSegmentPlane(current, next, plane, hit))
            {
                outPoints[outCount++] = hit;
                intersections.push_back(hit);
            }
            // An edge coming in writes its crossing first and then its end point, which keeps the
            // winding; an edge going out writes just the crossing.
            if (nextInside)
                outPoints[outCount++] = next;
        }
    }
    return outCount > 0;
}

// Clips each face, projects what remains and adds it to bounds, which the caller must have
// initialised. Faces lie back to back in points. Clipping precedes projection because dividing by
// a w that changes sign would throw points to the wrong side.
void CalculateProjectedClippedBounds(const Vector3f* points, const int* faceVertexCounts, int faceCount,
                                     const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& bounds)
{
    // Room for the 64 vertices taken from a face at most, times the two points an edge can write.
    Vector3f clipped[128];
    std::vector<Vector3f> intersections;
    const Vector3f* face = points;
    for (int f = 0; f < faceCount; ++f)
    {
        int clippedCount = 0;
        ClipPolygonByPlane(std::min(faceVertexCounts[f], 64), face, plane, clippedCount, clipped, intersections);
        for (int i = 0; i < clippedCount; ++i)
            bounds.Encapsulate(ProjectPointDividingByW(matrix, clipped[i]));
        // Advances by the face's full count, not the capped one, so the next face starts at its
        // own first vertex.
        face += faceVertexCounts[f];
    }
    // Limits x and y to the clip square and leaves z as it is. A box still empty stays empty,
    // since the larger of infinity and -1 is infinity.
    bounds.min.x = std::max(bounds.min.x, -1.0f);
    bounds.min.y = std::max(bounds.min.y, -1.0f);
    bounds.max.x = std::min(bounds.max.x, 1.0f);
    bounds.max.y = std::min(bounds.max.y, 1.0f);
}

// Collects the vertices of the part of the frustum inside bounds, plus the point where a ray from
// each towards the light leaves bounds, so that casters between the two are covered. Results are
// appended to points; nothing is added when the frustum misses the box.
void ClipFrustumToBounds(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& bounds,
                         std::vector<Vector3f>& points)
{
    static const int kFrustumFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                            {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    // The normals point into the box, so the side ClipPolygonByPlane keeps is the inside: for the
    // first plane, y - min.y >= 0.
    const Plane boxPlanes[6] = {
        {Vector3f(0, 1, 0), -bounds.min.y}, {Vector3f(0, -1, 0), bounds.max.y},
        {Vector3f(1, 0, 0), -bounds.min.x}, {Vector3f(-1, 0, 0), bounds.max.x},
        {Vector3f(0, 0, 1), -bounds.min.z}, {Vector3f(0, 0, -1), bounds.max.z},
    };

    std::vector<std::vector<Vector3f>> polygons;
    for (const int* face : kFrustumFaces)
        polygons.push_back({corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]});

    for (int planeIndex = 0; planeIndex < 6; ++planeIndex)
    {
        std::vector<Vector3f> cut;
        std::vector<std::vector<Vector3f>> kept;
        for (const std::vector<Vector3f>& polygon : polygons)
        {
            // Each edge adds at most two points.
            std::vector<Vector3f> clipped(polygon.size() * 2 + 2);
            int clippedCount = 0;
            if (ClipPolygonByPlane(static_cast<int>(polygon.size()), polygon.data(), boxPlanes[planeIndex],
                                   clippedCount, clipped.data(), cut))
            {
                clipped.resize(clippedCount);
                kept.push_back(std::move(clipped));
            }
        }
        // The crossing points form a face over the opening this plane made, so that later planes
        // cut the solid there too. After the last plane no face is needed: its crossing points are
        // already vertices of the clipped polygons.
        if (planeIndex < 5 && !cut.empty())
            kept.push_back(std::move(cut));
        polygons = std::move(kept);
    }
    if (polygons.empty())
        return;

    size_t total = 0;
    for (const std::vector<Vector3f>& polygon : polygons)
        total += polygon.size();
    // Each vertex adds itself and at most one exit point.
    points.reserve(points.size() + total * 2);

    // The ray leaves P towards the light: P - s * lightDirection, s >= 0.
    const Vector3f rayDirection = -lightDirection;
    for (const std::vector<Vector3f>& polygon : polygons)
    {
        for (const Vector3f& point : polygon)
        {
            points.push_back(point);
            // Starting at 0 restricts the slab test to the part of the ray ahead of the point.
            float tNear = 0.0f;
            float tFar = 1e30f;
            bool hit = true;
            for (int axis = 2; axis >= 0 && hit; --axis)
            {
                const float direction = rayDirection[axis];
                // A ray parallel to this pair of faces cannot be divided by its direction; it can
                // hit only if the point already lies between them. A miss ends the loop through
                // its condition.
                if (direction > -1e-10f && direction < 1e-10f)
                {
                    hit = point[axis] >= bounds.min[axis] && point[axis] <= bounds.max[axis];
                    continue;
                }
                // With bounds 0 to 10 and the point at 4, direction 1 gives -4 and 6, and the exit
                // is at 6. Direction -1 gives 4 and -6, which the swap puts in order.
                float t0 = (bounds.min[axis] - point[axis]) / direction;
                float t1 = (bounds.max[axis] - point[axis]) / direction;
                if (t0 > t1)
                    std::swap(t0, t1);
                tNear = std::max(tNear, t0);
                tFar = std::min(tFar, t1);
                hit = tNear <= tFar;
            }
            if (hit && tFar >= 0.0f)
                points.push_back(point + rayDirection * tFar);
        }
    }
}

// Returns how deep the point lies behind the plane it is farthest behind, or 0 if it is behind
// none. Signed distances 2, -1 and -3 give 3.
float GetFarthestPlaneDistance(const Vector3f& point, const Plane* planes, int count)
{
    float farthest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float d = planes[i].GetDistanceToPoint(point);
        if (d < 0.0f && -d > farthest)
            farthest = -d;
    }
    return farthest;
}

void BoundingSphereOfFrustumCorners(const Vector3f corners[8], Vector3f& center, float& radius)
{
    // Four corners not in one plane fix a sphere, and for a symmetric frustum that sphere passes
    // through all eight. Corners 5 and 7 are opposite on the second ring.
    const Vector3f& p0 = corners[0];
    const Vector3f& p1 = corners[3];
    const Vector3f& p2 = corners[5];
    const Vector3f& p3 = corners[7];

    // The two cheap candidates come first: a sphere across one pair is taken if it also holds the
    // other pair, and it can be smaller than the circumsphere.
    center = (p2 + p3) * 0.5f;
    float radiusSquared = SqrMagnitude(p2 - center);
    if (SqrMagnitude(p0 - center) <= radiusSquared && SqrMagnitude(p1 - center) <= radiusSquared)
    {
        radius = std::sqrt(radiusSquared);
        return;
    }
    center = (p0 + p1) * 0.5f;
    radiusSquared = SqrMagnitude(p0 - center);
    if (SqrMagnitude(p2 - center) <= radiusSquared && SqrMagnitude(p3 - center) <= radiusSquared)
    {
        radius = std::sqrt(radiusSquared);
        return;
    }

    // Circumsphere by determinants: the center is (detX, detY, detZ) / (2 detA), and the squared
    // radius is the center's squared length minus detC / detA. For (1,0,0), (-1,0,0), (0,1,0) and
    // (0,0,1) the first three vanish and detC = -detA, giving the origin and radius 1.
    const Vector3f* p[4] = {&p0, &p1, &p2, &p3};
    double a[4][4], dx[4][4], dy[4][4], dz[4][4], c[4][4];
    for (int i = 0; i < 4; ++i)
    {
        const double x = p[i]->x, y = p[i]->y, z = p[i]->z;
        const double lengthSquared = x * x + y * y + z * z;
        const double rowA[4] = {x, y, z, 1.0};
        const double rowX[4] = {lengthSquared, y, z, 1.0};
        const double rowY[4] = {lengthSquared, x, z, 1.0};
        const double rowZ[4] = {lengthSquared, x, y, 1.0};
        const double rowC[4] = {lengthSquared, x, y, z};
        for (int j = 0; j < 4; ++j)
        {
            a[i][j] = rowA[j];
            dx[i][j] = rowX[j];
            dy[i][j] = rowY[j];
            dz[i][j] = rowZ[j];
            c[i][j] = rowC[j];
        }
    }
    const double detA = CircumsphereDeterminant4x4(a);
    const double detX = CircumsphereDeterminant4x4(dx);
    const double detY = -CircumsphereDeterminant4x4(dy);
    const double detZ = CircumsphereDeterminant4x4(dz);
    const double detC = CircumsphereDeterminant4x4(c);
    center = Vector3f(static_cast<float>(detX * 0.5 / detA), static_cast<float>(detY * 0.5 / detA),
                      static_cast<float>(detZ * 0.5 / detA));
    radiusSquared = SqrMagnitude(center) - static_cast<float>(detC / detA);
    // Checked after the division, so a nearly flat set whose quotients overflow float is turned
    // away along with a zero determinant.
    if (detA != 0.0 && IsFinite(center) && std::isfinite(radiusSquared))
    {
        // Rounding can push a tiny squared radius just below zero, where the root would be NaN.
        radius = std::sqrt(std::max(radiusSquared, 0.0f));
        return;
    }
    // Four points in one plane (a flat or collapsed slice) have no circumsphere: the division
    // by a zero determinant would give the shadow code a NaN sphere. The sphere around their
    // mean through the farthest of them still holds all four.
    center = (p0 + p1 + p2 + p3) * 0.25f;
    radiusSquared = 0.0f;
    for (const Vector3f* point : p)
        radiusSquared = std::max(radiusSquared, SqrMagnitude(*point - center));
    radius = std::sqrt(radiusSquared);
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}

// The comparison is strict: a sphere that only touches the box does not intersect it, and radius 0
// gives false even inside.
bool IntersectAABBSphere(const AABB& box, const Vector3f& center, float radius)
{
    return SqrDistancePointAABB(center, box) < radius * radius;
}

bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, unsigned mask)
{
    // Bit i selects planes[i], so mask 5 tests planes 0 and 2, and mask 0 returns true. The limit
    // on i is needed when bit 31 is set: the next shift makes bit 0, which would stay at or below
    // the mask forever.
    for (unsigned i = 0, bit = 1; bit <= mask && i < 32; ++i, bit <<= 1)
    {
        if ((mask & bit) != 0 && !IntersectAABBPlanes(box, planes + i, 1))
            return false;
    }
    return true;
}

bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t)
{
    const float denominator = Dot(direction, plane.normal);
    if (std::fabs(denominator) < 1e-6f)
        return false;
    t = (-Dot(origin, plane.normal) - plane.distance) / denominator;
    // A plane behind the origin or through it gives false, yet t has been written by then. It
    // counts in lengths of direction, which need not be normalised.
    return t > 0.0f;
}

// Intersects the ray's intervals between the three pairs of faces. A box spanning 4 to 6 ahead
// along a unit direction gives tNear 4 and tFar 6; from inside, tNear is negative. After a false
// return both hold partial results.
bool IntersectRayAABB(const Vector3f& origin, const Vector3f& direction, const AABB& box, float& tNear, float& tFar)
{
    tNear = -std::numeric_limits<float>::infinity();
    tFar = std::numeric_limits<float>::infinity();
    const Vector3f offset = box.center - origin;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A zero direction component gives infinities here: of opposite signs between the faces,
        // which limits nothing, and of the same sign outside them, which empties the interval.
        float t0 = (offset[axis] - box.extents[axis]) / direction[axis];
        float t1 = (offset[axis] + box.extents[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tFar < tNear || tFar < 0.0f)
            return false;
    }
    return true;
}

// Solves for the hit as a + u * edge1 + v * edge2 without building the triangle's plane. Both
// faces can be hit, edges count as hits, and t is written only on success.
bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b,
                          const Vector3f& c, float& t)
{
    const Vector3f edge1 = b - a;
    const Vector3f edge2 = c - a;
    const Vector3f p = Cross(direction, edge2);
    const float determinant = Dot(edge1, p);
    // A determinant near zero means a ray parallel to the triangle or a triangle without area. It
    // scales with the edges and the direction, so very small triangles are rejected too.
    if (std::fabs(determinant) < 1e-6f)
        return false;
    const float inverse = 1.0f / determinant;
    const Vector3f s = origin - a;
    const float u = Dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3f q = Cross(s, edge1);
    const float v = Dot(direction, q) * inverse;
    // With u already in range, these two tests keep the point within the triangle and not merely
    // within the parallelogram of the two edges.
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float distance = Dot(edge2, q) * inverse;
    // A hit at the origin itself, distance 0, is accepted, unlike in IntersectRayPlane.
    if (distance < 0.0f)
        return false;
    t = distance;
    return true;
}

bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b,
                          const Vector3f& c)
{
    float t = 0.0f;
    return IntersectRayTriangle(origin, direction, a, b, c, t);
}
