// Light probes: probe positions with nine spherical-harmonics coefficients each (r, g, b),
// cut into tetrahedra (inner cells, and outer cells on the hull's faces that reach out along
// the hull rays). Interpolate walks from a cached cell to the one holding a point and blends
// its probes. No stored form reads probes yet, so the scene's probes are set in code.
// Uses only math.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector3.h"

class Renderer;

struct ProbeTetrahedron
{
    int32_t indices[4] = {};    // the fourth negative for an outer cell: -1 cubic, others quadratic
    int32_t neighbours[4] = {}; // neighbour k lies across the face opposite probe k
    Vector3f columns[3];        // an inner cell's 3x3 matrix, or an outer cell's equation
    float constants[3] = {};
};

class LightProbes
{
public:
    std::vector<Vector3f> positions;
    std::vector<float> coefficients; // 27 per probe
    std::vector<ProbeTetrahedron> tetrahedra;
    std::vector<Vector3f> hullRays; // one per probe

    int GetProbeCount() const { return static_cast<int>(positions.size()); }

    // Blends the 27 coefficients at position; hint is the cell to start from and ends on the
    // cell found (-1 without cells). A renderer's cached cell seeds a negative hint and
    // receives the result.
    void Interpolate(const Vector3f& position, Renderer* renderer, float coefficients[27], int& hint,
                     float weights[4], float& sweep) const;
    // The weights of the point in cell index; false when the cell refers outside the arrays.
    bool GetWeights(int index, const Vector3f& position, float weights[4], float& sweep) const;
    int FindTetrahedron(const Vector3f& position, int hint, float weights[4], float& sweep) const;
};

// The scene's light probes, null when there are none.
LightProbes* GetLightProbes();
void SetLightProbes(LightProbes* probes);
