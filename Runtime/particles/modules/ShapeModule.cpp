/*
 * Places newly emitted particles on or inside an emitter shape and turns their velocities to the
 * shape's direction. AwakeFromLoad resolves the mesh, copies it into sampling tables and seeds the
 * generator. Start then draws one local offset and direction per particle, which PlaceParticle
 * scales, rotates and adds to the position already in the store, so the start values must be
 * written first. All draws share m_Random, so changing their number or order changes every later
 * placement for a given seed. CalculateBounds describes the same shapes as boxes and has to change
 * along with Start.
 */
#include "Runtime/particles/modules/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshUtilities.h"
#include "Runtime/particles/ParticleSystemParticles.h"
#include "Runtime/particles/ParticleSystemState.h"
#include "Runtime/particles/modules/InitialModule.h"

namespace shape_module
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kOneThird = 0.33333334f;
// Vectors no longer than this count as having no direction, which avoids dividing by a length near
// zero.
constexpr float kSmallestLength = 0.00001f;

// An azimuth 2 pi (1 - u).
float Azimuth(ParticleRandom& random)
{
    return kTwoPi * (1.0f - random.NextFloat());
}

// A disc radius fraction sqrt(1 - u), uniform over the disc's area.
float DiscRadius(ParticleRandom& random)
{
    // A draw of 0.75 gives 0.5: a quarter of the draws land within half the radius, which holds a
    // quarter of the area.
    return std::sqrt(1.0f - random.NextFloat());
}

// A zero vector stays zero, and one with a NaN length becomes zero because the comparison fails. A
// particle given such a direction ends up with no velocity.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kSmallestLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// (cos, sin) of an azimuth, made unit length or zero.
void UnitCircle(float azimuth, float& c, float& s)
{
    c = std::cos(azimuth);
    s = std::sin(azimuth);
    const float length = std::sqrt(c * c + s * s);
    if (length > kSmallestLength)
    {
        c /= length;
        s /= length;
    }
    else
        c = s = 0.0f;
}

// A point of the sphere of radius 1: z = 1 - 2 u1 and an azimuth from u2.
Vector3f SphereSurfacePoint(ParticleRandom& random, float& s, float& cosine, float& sine)
{
    // Slices of equal height have equal area on a sphere, so a uniform z spreads the points evenly
    // instead of crowding them at the poles. The ring radius s and the azimuth's cosine and sine
    // are handed back so that a caller can rebuild the point at another radius.
    const float z = 1.0f - 2.0f * random.NextFloat();
    const float azimuth = Azimuth(random);
    s = std::sqrt(1.0f - z * z);
    cosine = std::cos(azimuth);
    sine = std::sin(azimuth);
    return Vector3f(s * cosine, s * sine, z);
}

// Fewer than three components, or another format, could not be read as a Vector3f for each vertex.
bool IsFloatChannel(const VertexData& data, int channel)
{
    const ChannelInfo& info = data.GetChannel(channel);
    return info.dimension >= 3 && info.format == kChannelFormatFloat;
}

// Adding 1 to the modulator makes 255 an exact identity, since c * 256 >> 8 is c, while 0 still
// gives 0. For c = 200 and m = 127 the result is 200 * 128 >> 8 = 100.
uint8_t ModulateChannel(uint8_t c, uint8_t m)
{
    return static_cast<uint8_t>((static_cast<uint32_t>(c) * (static_cast<uint32_t>(m) + 1u)) >> 8);
}
}  // namespace shape_module

void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, 0, 9);
    placementMode = std::clamp(placementMode, 0, 2);
    // A size or angle that is not finite takes its lower bound: kept, it would place every
    // particle at infinity or NaN. A size is held to the largest start value, as the start
    // values are: past it the bounds over a lifetime leave the float range.
    constexpr float kLargest = InitialModule::kLargestStartValue;
    angle = std::isfinite(angle) ? std::clamp(angle, 0.0f, 90.0f) : 0.0f;
    // NaN fails the comparison and infinity the finite test, so both give 0.01 and not the upper
    // limit.
    radius = radius > 0.01f && std::isfinite(radius) ? std::min(radius, kLargest) : 0.01f;
    // Unlike the radius, these may be 0: a box with boxY at 0 emits from a flat sheet.
    for (float* value : {&length, &boxX, &boxY, &boxZ})
        *value = *value > 0.0f && std::isfinite(*value) ? std::min(*value, kLargest) : 0.0f;
}

// A non-zero stored seed makes the placements repeat after each reset. This generator is separate
// from InitialModule's, so the number of draws a shape needs does not shift the particles' other
// start values.
void ShapeModule::ResetSeed(const ParticleSystemReadOnlyState& readOnly)
{
    m_Random.Seed(readOnly.randomSeed != 0 ? readOnly.randomSeed : NextGlobalRandomSeed());
}

void ShapeModule::AwakeFromLoad(Object& owner, const ParticleSystemReadOnlyState& readOnly)
{
    // Unlinks first, since a repeated load may resolve another mesh and the node must not stay in
    // the old one's user list.
    m_MeshUser.RemoveFromList();
    m_MeshUser.SetOwner(&owner);
    m_ResolvedMesh = m_Mesh.Get();
    if (m_ResolvedMesh != nullptr)
        m_ResolvedMesh->AddObjectUser(m_MeshUser);
    // Needs m_ResolvedMesh set, and may clear it again when the mesh's topology cannot be sampled.
    BuildMeshData();
    ResetSeed(readOnly);
}

// The total area belongs to the triangle list, because picks are scaled by it, so both are emptied
// together.
void ShapeModule::ClearMeshData()
{
    m_MeshVertices.clear();
    m_MeshTriangles.clear();
    m_TotalTriangleArea = 0.0f;
}

// Copies vertices and the triangles of submesh 0 into the module's own tables, so that sampling
// reads only those. Each early return leaves the tables empty, and StartOnMesh then moves nothing.
void ShapeModule::BuildMeshData()
{
    ClearMeshData();
    if (m_ResolvedMesh == nullptr)
        return;
    const Mesh& mesh = *m_ResolvedMesh;
    const VertexData& vertexData = mesh.GetVertexData();
    const uint32_t vertexCount = mesh.GetVertexCount();
    // Positions are read as three floats; a mesh that keeps them otherwise has nothing to sample.
    if (!shape_module::IsFloatChannel(vertexData, kVertexChannelPosition))
        return;

    std::vector<uint16_t> indices;
    // Without a submesh the triangle list stays empty, and StartOnMesh then skips the mesh even
    // for vertex placement.
    if (mesh.GetSubMeshCount() > 0)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(0);
        const uint16_t* data = mesh.GetSubMeshIndexData(0);
        if (subMesh.topology == kPrimitiveTriangles)
        {
            // Rounds down to whole triangles: 8 indices give 6.
            if (data != nullptr)
                indices.assign(data, data + subMesh.indexCount / 3 * 3);
        }
        else if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            if (data != nullptr)
            {
                // The list must have its full size before the conversion, which writes through a
                // bare pointer.
                indices.resize(3 * static_cast<size_t>(CountTrianglesInStrip(data, subMesh.indexCount)));
                StripToTriangleList(data, subMesh.indexCount, indices.data());
            }
        }
        else
        {
            // Dropping the mesh also makes CalculateBounds treat the shape as a point at the
            // emitter, in line with nothing being placed on it.
            m_ResolvedMesh = nullptr;
            return;
        }
    }

    const StrideIterator<Vector3f> positions = vertexData.GetChannelBegin<Vector3f>(kVertexChannelPosition);
    const bool hasNormals = shape_module::IsFloatChannel(vertexData, kVertexChannelNormal);
    // The normal and colour iterators are made even when the mesh lacks the channel; they may be
    // read only behind hasNormals and hasColors.
    const StrideIterator<Vector3f> normals = vertexData.GetChannelBegin<Vector3f>(kVertexChannelNormal);
    const bool hasColors = vertexData.HasChannel(kVertexChannelColor) &&
                           vertexData.GetChannel(kVertexChannelColor).format == kChannelFormatColor;
    const StrideIterator<ColorRGBA32> colors = vertexData.GetChannelBegin<ColorRGBA32>(kVertexChannelColor);

    // Stored indices are trusted nowhere: a triangle naming a vertex the mesh lacks is dropped.
    // So is one without a finite area (a corner not a number, or so far out that the area
    // overflows): it cannot be weighed against the others, would make the total and so every
    // pick not a number, and would leave the sort below without an order.
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
    {
        MeshSampleTriangle triangle;
        bool valid = true;
        for (int corner = 0; corner < 3; ++corner)
        {
            triangle.indices[corner] = indices[k + static_cast<size_t>(corner)];
            // The index test has to come before the area, which reads the positions through these
            // indices.
            valid = valid && triangle.indices[corner] < vertexCount;
        }
        if (!valid)
            continue;
        triangle.area = TriangleArea(positions[triangle.indices[0]], positions[triangle.indices[1]],
                                     positions[triangle.indices[2]]);
        if (!std::isfinite(triangle.area))
            continue;
        // Only kept triangles count, so the total matches the list that picks walk through.
        m_TotalTriangleArea += triangle.area;
        m_MeshTriangles.push_back(triangle);
    }
    // Largest first, so the linear walk in SampleMeshTriangle usually stops after few steps.
    std::sort(m_MeshTriangles.begin(), m_MeshTriangles.end(),
              [](const MeshSampleTriangle& a, const MeshSampleTriangle& b) { return a.area > b.area; });

    // Copies every vertex, including those no triangle uses: triangle indices address this table
    // directly, and vertex placement draws from all of it.
    m_MeshVertices.resize(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        MeshSampleVertex& sample = m_MeshVertices[v];
        sample.position = positions[v];
        // Without normals the direction is zero, so these particles get no velocity unless
        // randomDirection replaces it.
        sample.normal = hasNormals ? normals[v] : Vector3f(0.0f, 0.0f, 0.0f);
        // White leaves the particle's start colour unchanged in ModulateChannel.
        sample.color = hasColors ? colors[v] : ColorRGBA32(255, 255, 255, 255);
    }
}

// Turns one local sample into the particle's final position, velocity and, when the store keeps
// one, rotation axis. The particle must already hold its start position and a velocity, whose
// length is kept as the speed.
void ShapeModule::PlaceParticle(const Matrix4x4f& matrix, const Vector3f& scale, ParticleSystemParticles& particles,
                                size_t i, Vector3f offset, Vector3f direction, bool randomize)
{
    if (randomize)
    {
        float s;
        float cosine;
        float sine;
        // Replaces the shape's direction with one from the whole sphere. This takes two more
        // draws, after those of the shape itself.
        direction = shape_module::SphereSurfacePoint(m_Random, s, cosine, sine);
    }
    direction = shape_module::NormalizedOrZero(direction);
    // The emitter scale stretches the offset but not the direction, so a larger emitter does not
    // throw particles faster.
    offset = Scale(offset, scale);
    // The rotation part of the matrix on the offset, as the point minus the translation.
    const Vector3f worldOffset = matrix.MultiplyPoint3(offset) - matrix.GetPosition();
    particles.position[i] = particles.position[i] + worldOffset;
    // Only the length of the old velocity is used: speed 3 in any direction becomes speed 3 along
    // the shape's direction before the matrix is applied.
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = matrix.MultiplyVector3(direction * speed);
    if (particles.usesAxisOfRotation)
    {
        auto squaredLength = [](const Vector3f& v) {
            return static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y + static_cast<double>(v.z) * v.z;
        };
        // This is the z axis crossed with the direction, hence perpendicular to both: (0.6, 0,
        // 0.8) gives (0, 0.6, 0), normalised to the y axis. A direction nearly along z, like the
        // box's, leaves too short a vector, so the offset is tried next and then plain y.
        Vector3f axis(-direction.y, direction.x, 0.0f);
        if (squaredLength(axis) <= 0.01)
            axis = Vector3f(-worldOffset.y, worldOffset.x, 0.0f);
        if (squaredLength(axis) <= 0.01)
            axis = Vector3f(0.0f, 1.0f, 0.0f);
        // The axis is either longer than 0.1 or the unit y axis here, so the length cannot be
        // zero.
        particles.axisOfRotation[i] = axis / Magnitude(axis);
    }
}

// Calls draw once per particle in store order, before PlaceParticle takes any draws of its own.
// With from at or past the count it does nothing.
template <class Draw>
void ShapeModule::PlaceAll(const Matrix4x4f& matrix, const Vector3f& scale, ParticleSystemParticles& particles,
                           size_t from, Draw draw)
{
    const size_t count = particles.GetParticleCount();
    for (size_t i = from; i < count; ++i)
    {
        const ShapeSample sample = draw();
        PlaceParticle(matrix, scale, particles, i, sample.offset, sample.direction, sample.randomize);
    }
}

// Gives each particle from `from` to the end a sample of the current shape. The lambdas capture
// the angle's sine and cosine, computed once for the whole batch.
void ShapeModule::Start(const ParticleSystemState& state, ParticleSystemParticles& particles,
                        const Matrix4x4f& matrix, size_t from)
{
    const Vector3f& scale = state.emitterScale;
    // Converts degrees to radians, measured from the cone's axis to its side: 45 gives about
    // 0.785, so the full opening is twice the angle.
    const float halfAngle = ((angle / 360.0f) * 2.0f) * shape_module::kPi;
    const float sinA = std::sin(halfAngle);
    const float cosA = std::cos(halfAngle);
    const bool hemisphere = type == kHemiSphere || type == kHemiSphereShell;
    // The outward direction of the sphere types: the offset itself, after the hemisphere's fold.
    auto sphereSample = [&](Vector3f offset) {
        // Mirrors the lower half upwards instead of drawing again, which keeps the spread even and
        // the number of draws fixed.
        if (hemisphere)
            offset.z = std::fabs(offset.z);
        return ShapeSample{offset, offset, randomDirection};
    };
    // A direction anywhere inside the cone.
    auto inCone = [&] {
        const float azimuth = shape_module::Azimuth(m_Random);
        const float rho = shape_module::DiscRadius(m_Random);
        // Not unit length for rho below 1; PlaceParticle normalises it.
        return Vector3f(sinA * rho * std::cos(azimuth), sinA * rho * std::sin(azimuth), cosA);
    };
    // The shape is chosen once; each loop draws in the shape's own order.
    switch (type)
    {
    case kSphere:
    case kHemiSphere:
        PlaceAll(matrix, scale, particles, from, [&] {
            float s;
            float cosine;
            float sine;
            const Vector3f unit = shape_module::SphereSurfacePoint(m_Random, s, cosine, sine);
            // The cube root spreads points evenly through the volume: a draw of 0.125 gives 0.5,
            // so an eighth of the draws fall within half the radius, which holds an eighth of the
            // volume.
            const float c = std::pow(m_Random.NextFloat(), shape_module::kOneThird);
            return sphereSample(Vector3f(s * cosine * c, s * sine * c, c * unit.z) * radius);
        });
        break;
    case kSphereShell:
    case kHemiSphereShell:
        PlaceAll(matrix, scale, particles, from, [&] {
            float s;
            float cosine;
            float sine;
            return sphereSample(shape_module::SphereSurfacePoint(m_Random, s, cosine, sine) * radius);
        });
        break;
    case kBox:
        PlaceAll(matrix, scale, particles, from, [&] {
            const float u1 = m_Random.NextFloat();
            const float u2 = m_Random.NextFloat();
            const float u3 = m_Random.NextFloat();
            // Each axis runs from plus half the size at a draw of 0 to minus half at 1: boxX = 4
            // with u1 = 0.25 gives 1.5 - 0.5 = 1.
            const Vector3f offset((boxX / 2.0f) * (1.0f - u1) - (boxX / 2.0f) * u1,
                                  (boxY / 2.0f) * (1.0f - u2) - (boxY / 2.0f) * u2,
                                  (boxZ / 2.0f) * (1.0f - u3) - (boxZ / 2.0f) * u3);
            return ShapeSample{offset, Vector3f(0.0f, 0.0f, 1.0f), randomDirection};
        });
        break;
    case kMesh:
        // The mesh has its own loop because it also tints the particles' colours.
        StartOnMesh(matrix, scale, particles, from);
        break;
    case kCone:
    case kConeVolume:
        // The same disc point sets both base and direction, so the cone fans out: straight ahead
        // at the centre, tilted by the full angle at the rim. At 45 degrees and rho 0.5 the tilt
        // is about 26.6 degrees.
        PlaceAll(matrix, scale, particles, from, [&] {
            const float azimuth = shape_module::Azimuth(m_Random);
            const float rho = shape_module::DiscRadius(m_Random);
            const float bx = rho * std::cos(azimuth);
            const float by = rho * std::sin(azimuth);
            const Vector3f base(radius * bx, radius * by, 0.0f);
            // A random direction stays inside the cone here, so the sample passes false to keep
            // PlaceParticle from replacing it with one from the whole sphere.
            if (type == kCone)
                return ShapeSample{base, randomDirection ? inCone() : Vector3f(sinA * bx, sinA * by, cosA), false};
            const Vector3f direction(sinA * bx, sinA * by, cosA);
            // Moves the base point along its own cone line, so the volume widens with distance:
            // length 5 and a draw of 0.4 put it 2 units out. The direction is normalised first, as
            // it is shorter than 1 away from the rim.
            const Vector3f offset =
                base + (length * m_Random.NextFloat()) * shape_module::NormalizedOrZero(direction);
            return ShapeSample{offset, direction, randomDirection};
        });
        break;
    // Takes kConeShell and kConeVolumeShell, which start from the rim only and so need one azimuth
    // and no disc radius.
    default:
        PlaceAll(matrix, scale, particles, from, [&] {
            float c;
            float s;
            shape_module::UnitCircle(shape_module::Azimuth(m_Random), c, s);
            const Vector3f rim(radius * c, radius * s, 0.0f);
            if (type == kConeShell)
                return ShapeSample{rim, randomDirection ? inCone() : Vector3f(sinA * c, sinA * s, cosA), false};
            const Vector3f direction(sinA * c, sinA * s, cosA);
            const Vector3f offset = rim + (length * m_Random.NextFloat()) * shape_module::NormalizedOrZero(direction);
            return ShapeSample{offset, direction, randomDirection};
        });
        break;
    }
}

// Picks a triangle with a chance proportional to its area, then blends its corners with random
// weights. The triangle list must not be empty, which StartOnMesh checks.
void ShapeModule::SampleMeshTriangle(Vector3f& position, Vector3f& normal, ColorRGBA32& color)
{
    const float target = (1.0f - m_Random.NextFloat()) * m_TotalTriangleArea;
    // The total was summed in another order than this walk, so rounding can leave the sum just
    // below the target; the largest triangle then stands in.
    const MeshSampleTriangle* chosen = &m_MeshTriangles.front();
    float sum = 0.0f;
    for (const MeshSampleTriangle& triangle : m_MeshTriangles)
    {
        sum += triangle.area;
        // With areas 6, 3 and 1 and a draw of 0.2 the target is 8: the sum passes 6, reaches 9 and
        // picks the second triangle.
        if (sum >= target)
        {
            chosen = &triangle;
            break;
        }
    }
    float weights[3];
    weights[0] = m_Random.NextFloat();
    weights[1] = m_Random.NextFloat();
    // Two free weights cover a square, half of it outside the triangle. That half is mirrored back
    // in, which keeps the spread even: 0.8 and 0.6 become 0.2 and 0.4, leaving 0.4 for the third.
    if (weights[0] + weights[1] > 1.0f)
    {
        weights[0] = 1.0f - weights[0];
        weights[1] = 1.0f - weights[1];
    }
    weights[2] = 1.0f - weights[0] - weights[1];
    if (placementMode == kEdge)
    {
        // Every edge can be chosen: the weight of the corner opposite the edge goes, half of it
        // to each of the other two.
        const uint32_t dropped = m_Random.Next() % 3u;
        // Weights 0.2, 0.3 and 0.5 with the third dropped become 0.45, 0.55 and 0, so they still
        // sum to 1.
        const float half = weights[dropped] * 0.5f;
        weights[dropped] = 0.0f;
        weights[(dropped + 1) % 3] += half;
        weights[(dropped + 2) % 3] += half;
    }
    const MeshSampleVertex& a = m_MeshVertices[chosen->indices[0]];
    const MeshSampleVertex& b = m_MeshVertices[chosen->indices[1]];
    const MeshSampleVertex& c = m_MeshVertices[chosen->indices[2]];
    position = a.position * weights[0] + b.position * weights[1] + c.position * weights[2];
    // The blended normal is generally shorter than 1; PlaceParticle normalises it.
    normal = a.normal * weights[0] + b.normal * weights[1] + c.normal * weights[2];
    auto channel = [&](uint8_t ca, uint8_t cb, uint8_t cc) {
        return (ca / 255.0f) * weights[0] + (cb / 255.0f) * weights[1] + (cc / 255.0f) * weights[2];
    };
    color = ToColorRGBA32(ColorRGBAf{channel(a.color.r, b.color.r, c.color.r), channel(a.color.g, b.color.g, c.color.g),
                                     channel(a.color.b, b.color.b, c.color.b), channel(a.color.a, b.color.a, c.color.a)});
}

// Places particles on the mesh tables and multiplies their start colours by the mesh's. With no
// usable mesh they keep the position, velocity and colour they already have.
void ShapeModule::StartOnMesh(const Matrix4x4f& matrix, const Vector3f& scale, ParticleSystemParticles& particles,
                              size_t from)
{
    if (m_ResolvedMesh == nullptr || m_MeshVertices.empty() || m_MeshTriangles.empty())
        return;
    const size_t count = particles.GetParticleCount();
    for (size_t i = from; i < count; ++i)
    {
        Vector3f offset;
        Vector3f direction;
        ColorRGBA32 modulation;
        if (placementMode == kVertex)
        {
            // The emptiness test above also keeps this modulo from dividing by zero.
            const MeshSampleVertex& vertex = m_MeshVertices[m_Random.Next() % m_MeshVertices.size()];
            offset = vertex.position;
            direction = vertex.normal;
            modulation = vertex.color;
        }
        else
            SampleMeshTriangle(offset, direction, modulation);
        PlaceParticle(matrix, scale, particles, i, offset, direction, randomDirection);
        ColorRGBA32& color = particles.color[i];
        // Scales the colour already in the store, so the start colour must be written before this
        // runs.
        color = ColorRGBA32(shape_module::ModulateChannel(color.r, modulation.r), shape_module::ModulateChannel(color.g, modulation.g),
                            shape_module::ModulateChannel(color.b, modulation.b), shape_module::ModulateChannel(color.a, modulation.a));
    }
}

// Computes a box in the emitter's space from the shape's extent, the range of its directions and
// the distances travelled along them. The result overwrites bounds instead of growing it.
void ShapeModule::CalculateBounds(MinMaxAABB& bounds, const Vector3f& emitterScale, float nearDistance,
                                  float farDistance) const
{
    const float halfAngle = ((angle / 360.0f) * 2.0f) * shape_module::kPi;
    const float sinA = std::sin(halfAngle);
    const float cosA = std::cos(halfAngle);
    const float r = radius;
    Vector3f lo(0.0f, 0.0f, 0.0f);
    Vector3f hi(0.0f, 0.0f, 0.0f);
    Vector3f directionMin(-1.0f, -1.0f, -1.0f);
    Vector3f directionMax(1.0f, 1.0f, 1.0f);
    switch (type)
    {
    case kSphere:
    case kSphereShell:
        lo = Vector3f(-r, -r, -r);
        hi = Vector3f(r, r, r);
        break;
    case kHemiSphere:
    case kHemiSphereShell:
        lo = Vector3f(-r, -r, 0.0f);
        hi = Vector3f(r, r, r);
        // The fold in Start leaves no direction pointing below the emitter's plane.
        directionMin.z = 0.0f;
        break;
    case kBox:
        hi = Vector3f(boxX, boxY, boxZ) * 0.5f;
        lo = -hi;
        // Box particles move only along z, so travel lengthens the bounds on that axis alone.
        directionMin = Vector3f(0.0f, 0.0f, 0.0f);
        directionMax = Vector3f(0.0f, 0.0f, 1.0f);
        break;
    case kMesh:
        if (m_ResolvedMesh != nullptr && m_ResolvedMesh->GetSubMeshCount() > 0)
        {
            // Uses submesh 0, the one BuildMeshData takes its triangles from. Directions keep the
            // full range, as normals can point anywhere.
            const AABB& local = m_ResolvedMesh->GetSubMesh(0).localAABB;
            lo = local.center - local.extents;
            hi = local.center + local.extents;
        }
        break;
    case kCone:
    case kConeShell:
        lo = Vector3f(-r, -r, 0.0f);
        hi = Vector3f(r, r, 0.0f);
        break;
    default:
    {
        // The widest points start on the rim and move outwards for the full length: radius 1,
        // length 5 and 30 degrees give 1 + 2.5 = 3.5, at a height of about 4.33.
        const float e = r + length * sinA;
        lo = Vector3f(-e, -e, 0.0f);
        hi = Vector3f(e, e, length * cosA);
        break;
    }
    }
    // Only the shape's extent is scaled, before any travel is added, just as PlaceParticle scales
    // offsets but not directions.
    lo = Scale(lo, emitterScale);
    hi = Scale(hi, emitterScale);
    const bool cone = type == kCone || type == kConeShell || type == kConeVolume || type == kConeVolumeShell;
    if (cone)
    {
        // No cone direction leans out further than its side, so x and y stay within the sine of
        // the angle.
        directionMin = Vector3f(-sinA, -sinA, 0.0f);
        directionMax = Vector3f(sinA, sinA, 1.0f);
    }
    float a = nearDistance;
    float b = farDistance;
    if (randomDirection)
    {
        // These two draw their random directions inside the cone, so the cone's range still holds;
        // the other shapes can now send particles anywhere.
        if (type != kCone && type != kConeShell)
        {
            directionMin = Vector3f(-1.0f, -1.0f, -1.0f);
            directionMax = Vector3f(1.0f, 1.0f, 1.0f);
        }
        a = std::fabs(a);
        b = std::fabs(b);
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        // For a sphere of radius 1 with near 0 and far 10 the minimum is -1 - 10 = -11 and the
        // maximum 11. The plain lo and hi terms keep the shape itself inside the box when the
        // travel points away from that side.
        bounds.min[axis] = std::min({a * directionMin[axis], a * directionMax[axis], lo[axis] + b * directionMin[axis], lo[axis]});
        bounds.max[axis] = std::max({a * directionMin[axis], a * directionMax[axis], hi[axis] + b * directionMax[axis], hi[axis]});
    }
}
