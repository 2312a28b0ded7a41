// Base bodies that draw or compute through the device's own slots: the immediate
// shapes, the fixed-function light vectors, the device projection matrix and binding a
// texture unit from a prepared texture record.
#include <cmath>

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace
{
// Corner signs of the cube's six faces, in drawing order.
const signed char kImmediateCubeCorners[24][3] = {
    {+1, -1, -1}, {-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}, // z-
    {-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1}, // z+
    {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1}, // x-
    {+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1}, // x+
    {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, // y-
    {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}, {+1, +1, +1}, // y+
};

// Unit directions of the dodecahedron's 20 vertices, ring by ring.
const float kImmediateDodecahedronVertices[20][3] = {
    {0.607f, 0.0f, 0.795f},     {0.188f, 0.577f, 0.795f},   {-0.491f, 0.357f, 0.795f},
    {-0.491f, -0.357f, 0.795f}, {0.188f, -0.577f, 0.795f},  {0.982f, 0.0f, 0.188f},
    {0.304f, 0.934f, 0.188f},   {-0.795f, 0.577f, 0.188f},  {-0.795f, -0.577f, 0.188f},
    {0.304f, -0.934f, 0.188f},  {0.795f, 0.577f, -0.188f},  {-0.304f, 0.934f, -0.188f},
    {-0.982f, 0.0f, -0.188f},   {-0.304f, -0.934f, -0.188f}, {0.795f, -0.577f, -0.188f},
    {0.491f, 0.357f, -0.795f},  {-0.188f, 0.577f, -0.795f}, {-0.607f, 0.0f, -0.795f},
    {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
};

// The 12 pentagonal faces by vertex index, each wound counter-clockwise seen from outside.
const unsigned char kImmediateDodecahedronFaces[12][5] = {
    {0, 1, 2, 3, 4},
    {0, 5, 10, 6, 1},
    {1, 6, 11, 7, 2},
    {2, 7, 12, 8, 3},
    {3, 8, 13, 9, 4},
    {4, 9, 14, 5, 0},
    {16, 11, 6, 10, 15},
    {17, 12, 7, 11, 16},
    {18, 13, 8, 12, 17},
    {19, 14, 9, 13, 18},
    {15, 10, 5, 14, 19},
    {19, 18, 17, 16, 15},
};

// Ratio of the dodecahedron's outer to inner radius: its faces touch the sphere of radius scale.
constexpr float kDodecahedronOuterToInner = 1.258408f;
constexpr float kLightDegreesToRadians = 3.14159265358979f / 180.0f;

// Applies the column-major view matrix. With w 1 the input is a point and is translated; with w 0
// it is a direction and only the upper 3x3 part counts.
void TransformByLightView(const float* view, const float* v, float w, float out[3])
{
    for (int row = 0; row < 3; ++row)
        out[row] = view[row] * v[0] + view[row + 4] * v[1] + view[row + 8] * v[2] + view[row + 12] * w;
}
} // namespace

// Sends a cube or a dodecahedron standing in for a sphere through the device's immediate calls,
// centred on x, y, z. The normal is set to zero once and holds for all the vertices.
void GfxDevice::ImmediateShape(float x, float y, float z, float scale, int shape)
{
    if (shape == kImmediateShapeCube)
    {
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        // The corner signs make scale half the edge length: a scale of 0.5 gives a cube of edge 1.
        for (const signed char* corner : kImmediateCubeCorners)
            ImmediateVertex(x + corner[0] * scale, y + corner[1] * scale, z + corner[2] * scale);
        ImmediateEnd();
    }
    else if (shape == kImmediateShapeSphere)
    {
        const float radius = scale * kDodecahedronOuterToInner;
        ImmediateBegin(kPrimitiveTriangles);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        for (const unsigned char* face : kImmediateDodecahedronFaces)
        {
            // Cuts each pentagon into a fan of three triangles around its first corner: 0 1 2, 0 2
            // 3 and 0 3 4. The 12 faces give 36 triangles, or 108 vertices.
            for (int fan = 1; fan <= 3; ++fan)
            {
                for (int corner : {0, fan, fan + 1})
                {
                    const float* direction = kImmediateDodecahedronVertices[face[corner]];
                    ImmediateVertex(x + direction[0] * radius, y + direction[1] * radius, z + direction[2] * radius);
                }
            }
        }
        ImmediateEnd();
    }
    else
    {
        LogMessage("Unknown ImmediateShape", 0, "", 0, kLogModeFatal, 0, 0);
    }
}

// Converts an OpenGL-style projection in place for devices with other conventions. As it modifies
// its input, it must be applied just once to a given matrix.
void CalculateDeviceProjectionMatrix(float matrix[16], bool usesOpenGLTextureCoords, bool invertY)
{
    // Here the matrix already fits, and invertY has no effect.
    if (usesOpenGLTextureCoords)
        return;
    // Negating the second row flips clip-space y.
    if (invertY)
    {
        for (int column = 0; column < 4; ++column)
            matrix[1 + column * 4] = -matrix[1 + column * 4];
    }
    // Replaces the z row with half of z plus half of w, which maps depth from -w..w to 0..w: z =
    // -w gives 0 and z = w gives w.
    for (int column = 0; column < 4; ++column)
        matrix[2 + column * 4] = 0.5f * matrix[2 + column * 4] + 0.5f * matrix[3 + column * 4];
}

// Writes one light's colour, position, spot direction and attenuation into the built-in values, in
// view space. The view matrix is read from the same values, so it must be set beforehand. Each
// parameter lies at its first light's slot plus index.
void SetupVertexLightParams(BuiltinParamValues& values, int index, const GfxVertexLight& light)
{
    const float* view = values.GetMatrix(kBuiltinMatrixView);
    values.SetVector(kBuiltinLightColor0 + index, light.color[0], light.color[1], light.color[2], light.color[3]);

    float position[3];
    if (light.type == kLightDirectional)
    {
        // For a directional light the position field holds a direction. It is negated to point
        // back towards the light, and the stored w of 0 tells it apart from a positioned light,
        // stored with 1.
        TransformByLightView(view, light.position, 0.0f, position);
        values.SetVector(kBuiltinLightPosition0 + index, -position[0], -position[1], -position[2], 0.0f);
    }
    else
    {
        TransformByLightView(view, light.position, 1.0f, position);
        values.SetVector(kBuiltinLightPosition0 + index, position[0], position[1], position[2], 1.0f);
    }

    const float rangeSquared = light.range * light.range;
    if (light.spotAngle > 0.0f)
    {
        float direction[3];
        TransformByLightView(view, light.spotDirection, 0.0f, direction);
        values.SetVector(kBuiltinSpotDirection0 + index, -direction[0], -direction[1], -direction[2], 0.0f);
        const float angle = light.spotAngle * kLightDegreesToRadians;
        const float cosQuarter = std::cos(angle / 4.0f);
        const float cosHalf = std::cos(angle / 2.0f);
        // Scales the cosine range between the half and quarter angle to length 1. For 60 degrees,
        // cos 15 is about 0.966 and cos 30 about 0.866, giving roughly 10. A very narrow angle can
        // round both cosines to the same value, and the test then avoids dividing by zero.
        const float falloff = cosQuarter == cosHalf ? 1.0f : 1.0f / (cosQuarter - cosHalf);
        values.SetVector(kBuiltinLightAtten0 + index, cosHalf, falloff, light.quadAtten, rangeSquared);
    }
    else
    {
        // Without a spot angle the cosine limit is -1, the lowest a cosine can be, so no direction
        // falls outside the cone.
        values.SetVector(kBuiltinSpotDirection0 + index, 0.0f, 0.0f, 1.0f, 0.0f);
        values.SetVector(kBuiltinLightAtten0 + index, -1.0f, 1.0f, light.quadAtten, rangeSquared);
    }
}

// Binds a prepared texture record for the fragment stage. It goes to the real device, which
// GetRealGfxDevice replaces with the main one when none is set.
void ApplyTexEnvToDevice(int unit, int samplerUnit, const TexEnvBinding& binding)
{
    GfxDevice& device = GetRealGfxDevice();
    const int dimension = binding.GetDimension();
    device.SetTexture(kShaderFragment, unit, samplerUnit, static_cast<TextureID>(binding.textureID), dimension,
                      binding.mipBias);
    // Only units 0 to 7 are given a texture transform; higher units get just the texture.
    if (unit < 8)
        device.SetTextureTransform(unit, dimension, binding.GetTexGen(), binding.IsIdentityMatrix(), binding.matrix);
}
