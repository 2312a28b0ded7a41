/*
 * Finds the cell that holds a point and blends its probes' coefficients by the point's barycentric
 * weights. Interpolate picks a starting cell, FindTetrahedron steps across the face with the most
 * negative weight, and GetWeights computes the weights it steers by. For an outer cell GetWeights
 * solves for how far the hull triangle must slide along its rays to reach the point, then weighs
 * the point in the moved triangle. The cell found is cached on the renderer, so its next search
 * starts there.
 */
#include "Runtime/camera/LightProbes.h"

#include <cmath>

#include "Runtime/camera/renderers/Renderer.h"

namespace light_probes
{
// Stored by SetLightProbes and not freed here: whoever sets it keeps the object alive while it is
// set.
LightProbes* gLightProbes = nullptr;

// Barycentric weights of p in the triangle, in the coordinate plane where the triangle's
// normal is largest.
void TriangleWeights(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c, float out[3])
{
    const Vector3f normal = Cross(b - a, c - a);
    const float nx = std::fabs(normal.x), ny = std::fabs(normal.y), nz = std::fabs(normal.z);
    int u = 0, v = 1; // drop z
    if (nx >= ny && nx >= nz)
        u = 1, v = 2;
    else if (ny >= nz)
        u = 0, v = 2;
    auto get = [](const Vector3f& vector, int axis) { return axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z); };
    const float x0 = get(a, u) - get(c, u), y0 = get(a, v) - get(c, v);
    const float x1 = get(b, u) - get(c, u), y1 = get(b, v) - get(c, v);
    const float px = get(p, u) - get(c, u), py = get(p, v) - get(c, v);
    const float determinant = x0 * y1 - x1 * y0;
    // A triangle without area would divide by zero. Its all-zero weights pass the walk's inside
    // test, so the blend is zero.
    if (determinant == 0.0f)
    {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    out[0] = (px * y1 - x1 * py) / determinant;
    out[1] = (x0 * py - px * y0) / determinant;
    out[2] = 1.0f - out[0] - out[1];
}

// Solves t^3 + a t^2 + b t + c = 0. Substituting y = t + f leaves y^3 + 3 g y + 2 i = 0; a
// negative d means three distinct real roots, of which the largest is returned. For roots 1, 2 and
// 3 (a = -6, b = 11, c = -6): f = -2, g = -1/3, i = 0, theta is a right angle, and the result is 1
// + 2 = 3.
float SolveCubic(double a, double b, double c)
{
    const double f = a / 3.0;
    const double g = b / 3.0 - f * f;
    const double h = g * g * g;
    const double i = f * f * f - f * b / 2.0 + c / 2.0;
    const double d = h + i * i;
    if (d >= 0.0)
    {
        const double u = std::cbrt(std::sqrt(d) - i);
        // u is 0 only with g = 0, where the other cube root, -g / u, is the one of -i - sqrt(d):
        // taken directly rather than as 0 / 0.
        if (u == 0.0)
            return static_cast<float>(std::cbrt(-i - std::sqrt(d)) - f);
        return static_cast<float>(u - f - g / u);
    }
    const double m = std::sqrt(-h);
    const double theta = std::acos(-i / m);
    const double root = std::cbrt(m);
    return static_cast<float>((root - g / root) * std::cos(theta / 3.0) - f);
}

// The root with the plus sign, the larger one when a is positive: 1, -3, 2 gives (1 + 3) / 2 = 2.
// An a near zero is solved as a linear equation. Without a solution t is 0, which leaves the hull
// triangle in place.
float SolveQuadratic(float a, float b, float c)
{
    if (std::fabs(a) < 1e-5f)
        return std::fabs(b) > 1e-5f ? -c / b : 0.0f;
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return 0.0f;
    return (std::sqrt(discriminant) - b) / (2.0f * a);
}
}

LightProbes* GetLightProbes()
{
    return light_probes::gLightProbes;
}

void SetLightProbes(LightProbes* probes)
{
    light_probes::gLightProbes = probes;
}

bool LightProbes::GetWeights(int index, const Vector3f& p, float weights[4], float& sweep) const
{
    const ProbeTetrahedron& cell = tetrahedra[static_cast<size_t>(index)];
    const int probeCount = GetProbeCount();
    const bool outer = cell.indices[3] < 0;
    for (int k = 0; k < (outer ? 3 : 4); ++k)
        if (cell.indices[k] < 0 || cell.indices[k] >= probeCount)
            return false;
    const Vector3f* c = cell.columns;
    if (!outer)
    {
        // Measured from the fourth probe: at that probe d is zero and the weights are (0, 0, 0,
        // 1). An inner cell leaves sweep untouched.
        const Vector3f d = p - positions[static_cast<size_t>(cell.indices[3])];
        weights[0] = d.x * c[0].x + d.y * c[1].x + d.z * c[2].x;
        weights[1] = d.x * c[0].y + d.y * c[1].y + d.z * c[2].y;
        weights[2] = d.x * c[0].z + d.y * c[1].z + d.z * c[2].z;
        weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
        return true;
    }
    if (hullRays.size() < positions.size())
        return false;
    const Vector3f q[3] = {positions[static_cast<size_t>(cell.indices[0])],
                           positions[static_cast<size_t>(cell.indices[1])],
                           positions[static_cast<size_t>(cell.indices[2])]};
    // The signed side of the hull face. Below zero the point is on the inner side, and the -1
    // sends the walk to neighbour 3, back across that face.
    const float s = Dot(p - q[0], Cross(q[2] - q[0], q[1] - q[0]));
    if (s < 0.0f)
    {
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        sweep = s;
        return true;
    }
    const float a = cell.constants[0] + (c[0].x * p.x + c[1].x * p.y + c[2].x * p.z);
    const float b = cell.constants[1] + (c[0].y * p.x + c[1].y * p.y + c[2].y * p.z);
    const float cc = cell.constants[2] + (c[0].z * p.x + c[1].z * p.y + c[2].z * p.z);
    const float t = cell.indices[3] == -1 ? light_probes::SolveCubic(a, b, cc) : light_probes::SolveQuadratic(a, b, cc);
    Vector3f moved[3];
    for (int k = 0; k < 3; ++k)
        moved[k] = q[k] + hullRays[static_cast<size_t>(cell.indices[k])] * t;
    light_probes::TriangleWeights(p, moved[0], moved[1], moved[2], weights);
    weights[3] = 0.0f;
    sweep = t;
    return true;
}

int LightProbes::FindTetrahedron(const Vector3f& position, int hint, float weights[4], float& sweep) const
{
    const int count = static_cast<int>(tetrahedra.size());
    int current = hint < 0 || hint >= count ? 0 : hint;
    int previous = -1, beforePrevious = -1;
    for (int step = 0; step < count; ++step)
    {
        if (!GetWeights(current, position, weights, sweep))
            return -1;
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            break;
        // Two cells that keep sending the walk to each other end it here, with the current cell's
        // weights as they are, negative ones included.
        if (current == beforePrevious)
            break;
        int smallest = 3;
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            smallest = 0;
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            smallest = 1;
        else if (weights[2] < weights[3])
            smallest = 2;
        beforePrevious = previous;
        previous = current;
        // A neighbour index outside the cells ends the walk with zero coefficients.
        current = tetrahedra[static_cast<size_t>(current)].neighbours[smallest];
        if (current < 0 || current >= count)
            return -1;
        // The last step moved on without weighing the cell it reached: the weights blended are
        // that cell's own.
        if (step + 1 == count && !GetWeights(current, position, weights, sweep))
            return -1;
    }
    return current;
}

void LightProbes::Interpolate(const Vector3f& position, Renderer* renderer, float out[27], int& hint,
                              float weights[4], float& sweep) const
{
    // Cleared first, so the early returns below leave a zero blend.
    for (int i = 0; i < 27; ++i)
        out[i] = 0.0f;
    for (int k = 0; k < 4; ++k)
        weights[k] = 0.0f;
    const int count = static_cast<int>(tetrahedra.size());
    if (count == 0)
    {
        hint = -1;
        return;
    }
    if ((hint < 0 || hint >= count) && renderer != nullptr)
        hint = renderer->GetLastLightProbeTetIndex();
    hint = FindTetrahedron(position, hint, weights, sweep);
    // A failed walk returns before the renderer's cached cell is overwritten.
    if (hint < 0 || hint >= count)
        return;
    if (renderer != nullptr)
        renderer->SetLastLightProbeTetIndex(hint);
    const ProbeTetrahedron& cell = tetrahedra[static_cast<size_t>(hint)];
    const int probes = cell.indices[3] < 0 ? 3 : 4;
    for (int k = 0; k < probes; ++k)
    {
        // Each probe has 27 floats, so probe 2 starts at 54. A probe whose coefficients are
        // missing adds nothing, and the other weights are not rescaled.
        const size_t base = static_cast<size_t>(cell.indices[k]) * 27;
        if (base + 27 > coefficients.size())
            continue;
        for (int i = 0; i < 27; ++i)
            out[i] += weights[k] * coefficients[base + static_cast<size_t>(i)];
    }
}
