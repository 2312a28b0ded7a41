// Small vector and geometry helpers of the navigation core, on float triples as the tile
// blobs store them (x, y up, z). "2D" means the x-z plane.
#pragma once

#include <cmath>
#include <cstdint>

template <typename T>
inline T dtMin(T a, T b)
{
    return a < b ? a : b;
}

template <typename T>
inline T dtMax(T a, T b)
{
    return a > b ? a : b;
}

template <typename T>
inline T dtClamp(T value, T low, T high)
{
    return value < low ? low : (value > high ? high : value);
}

inline float dtSqr(float a)
{
    return a * a;
}

inline void dtVcopy(float* dest, const float* a)
{
    dest[0] = a[0];
    dest[1] = a[1];
    dest[2] = a[2];
}

inline void dtVset(float* dest, float x, float y, float z)
{
    dest[0] = x;
    dest[1] = y;
    dest[2] = z;
}

inline void dtVadd(float* dest, const float* a, const float* b)
{
    dest[0] = a[0] + b[0];
    dest[1] = a[1] + b[1];
    dest[2] = a[2] + b[2];
}

inline void dtVsub(float* dest, const float* a, const float* b)
{
    dest[0] = a[0] - b[0];
    dest[1] = a[1] - b[1];
    dest[2] = a[2] - b[2];
}

inline void dtVscale(float* dest, const float* a, float s)
{
    dest[0] = a[0] * s;
    dest[1] = a[1] * s;
    dest[2] = a[2] * s;
}

// dest = a + b * s
inline void dtVmad(float* dest, const float* a, const float* b, float s)
{
    dest[0] = a[0] + b[0] * s;
    dest[1] = a[1] + b[1] * s;
    dest[2] = a[2] + b[2] * s;
}

inline void dtVlerp(float* dest, const float* a, const float* b, float t)
{
    dest[0] = a[0] + (b[0] - a[0]) * t;
    dest[1] = a[1] + (b[1] - a[1]) * t;
    dest[2] = a[2] + (b[2] - a[2]) * t;
}

inline float dtVdot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline float dtVdot2D(const float* a, const float* b)
{
    return a[0] * b[0] + a[2] * b[2];
}

inline float dtVperp2D(const float* u, const float* v)
{
    return u[2] * v[0] - u[0] * v[2];
}

inline float dtVlenSqr(const float* v)
{
    return dtVdot(v, v);
}

inline float dtVlen(const float* v)
{
    return std::sqrt(dtVlenSqr(v));
}

inline float dtVdistSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}

inline float dtVdist(const float* a, const float* b)
{
    return std::sqrt(dtVdistSqr(a, b));
}

inline float dtVdist2DSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}

inline float dtVdist2D(const float* a, const float* b)
{
    return std::sqrt(dtVdist2DSqr(a, b));
}

// A zero vector stays zero.
inline void dtVnormalize(float* v)
{
    const float length = dtVlen(v);
    if (length > 0.0f)
        dtVscale(v, v, 1.0f / length);
}

// Points closer than 1/16384 are the same point.
inline bool dtVequal(const float* a, const float* b)
{
    const float threshold = dtSqr(1.0f / 16384.0f);
    return dtVdistSqr(a, b) < threshold;
}

// Twice the signed area of the triangle in x-z; positive when c lies to the right of a->b
// seen from above (clockwise).
inline float dtTriArea2D(const float* a, const float* b, const float* c)
{
    const float abx = b[0] - a[0], abz = b[2] - a[2];
    const float acx = c[0] - a[0], acz = c[2] - a[2];
    return acx * abz - abx * acz;
}

inline uint32_t dtNextPow2(uint32_t v)
{
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v++;
    return v;
}

inline uint32_t dtIlog2(uint32_t v)
{
    uint32_t result = 0;
    while (v > 1)
    {
        v >>= 1;
        ++result;
    }
    return result;
}

// A float turned into an integer within [low, high]; NaN becomes low. Blob contents and
// caller positions reach these conversions, and an out-of-range conversion is undefined.
inline int dtClampToInt(float value, int low, int high)
{
    if (!(value > static_cast<float>(low)))
        return low;
    if (value >= static_cast<float>(high))
        return high;
    return static_cast<int>(value);
}

// A fraction clamped to 0..1 (NaN as 0).
inline float dtClampUnit(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

// The point of triangle abc nearest to p.
void dtClosestPtPointTriangle(float* closest, const float* p, const float* a, const float* b, const float* c);
// The height of triangle abc above p when p lies inside it in x-z (with a small tolerance).
bool dtClosestHeightPointTriangle(const float* p, const float* a, const float* b, const float* c, float& h);
// Squared x-z distance from pt to the segment p-q; t receives the segment parameter.
float dtDistancePtSegSqr2D(const float* pt, const float* p, const float* q, float& t);
// The crossing test in x-z.
bool dtPointInPolygon(const float* pt, const float* verts, int nverts);
// The crossing test, and per edge i (vertex i to i + 1) the squared distance and parameter.
bool dtDistancePtPolyEdgesSqr(const float* pt, const float* verts, int nverts, float* edgeDist, float* edgeT);
// Clips the segment p0-p1 by a convex polygon in x-z: false when it misses; segMin and segMax
// are the edges it enters and leaves by (-1 when it starts or ends inside).
bool dtIntersectSegmentPoly2D(const float* p0, const float* p1, const float* verts, int nverts, float& tmin,
                              float& tmax, int& segMin, int& segMax);
// Separating-axis test of two convex polygons in x-z, touching edges not counted.
bool dtOverlapPolyPoly2D(const float* polya, int npolya, const float* polyb, int npolyb);

inline bool dtOverlapQuantBounds(const uint16_t* amin, const uint16_t* amax, const uint16_t* bmin,
                                 const uint16_t* bmax)
{
    return !(amin[0] > bmax[0] || amax[0] < bmin[0] || amin[1] > bmax[1] || amax[1] < bmin[1] ||
             amin[2] > bmax[2] || amax[2] < bmin[2]);
}

inline bool dtOverlapBounds(const float* amin, const float* amax, const float* bmin, const float* bmax)
{
    return !(amin[0] > bmax[0] || amax[0] < bmin[0] || amin[1] > bmax[1] || amax[1] < bmin[1] ||
             amin[2] > bmax[2] || amax[2] < bmin[2]);
}
