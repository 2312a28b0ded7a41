/*
 * Draws a particle system together with the renderer-less systems below it, as quads or as copies
 * of up to four meshes. A draw waits for the particle jobs, counts the hierarchy's particles, lets
 * the modules fill a shared buffer of working values, sorts if asked, and writes vertices into the
 * device's dynamic buffer. Render draws one renderer; RenderMultiple packs several into one chunk
 * and has DrawParticles write straight into it. Quad positions are computed in view space and
 * drawn with identity matrices, while mesh vertices stay in the model's space. The meshes are
 * cached on load, and a listener clears a slot when its mesh is deleted.
 */
#include "Runtime/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/mesh/MeshUtilities.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector4.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleRenderBuffer.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/particles/modules/ColorModules.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/core/math/SaturatingInt.h"

namespace particle_renderer
{
// Added to the particle's seed before the mesh is chosen, which gives this choice a random value
// of its own.
constexpr uint32_t kMeshChoiceRandomConstant = 0xBC524E5Fu;
// Mesh chunks keep their 16-bit indices: a chunk closes before its vertices would pass this.
constexpr uint32_t kMaxMeshChunkVertices = 65536;
constexpr uint32_t kMaxMeshChunkIndices = 31999;
constexpr float kSortKeyScale = 40000.0f;
// Sort keys of at most this many bytes live on the stack.
constexpr size_t kStackSortBytes = 1999;

Transform* TransformOf(const Component& component)
{
    // A component without a game object yields null here. The callers then leave out the transform
    // step and use the values untransformed.
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

ParticleSystem* SystemOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? gameObject->QueryComponent<ParticleSystem>() : nullptr;
}

// The draws' working values and a batch's particle counts, kept from draw to draw so that a
// steady frame asks the heap for neither: renderers draw on the main thread, one at a time.
ParticleRenderBuffer& DrawBuffer(size_t count)
{
    // There is a single buffer for all draws: a new call resets what the previous caller still
    // refers to, so a draw must finish with it before another begins.
    static ParticleRenderBuffer buffer(0);
    buffer.Reset(count);
    return buffer;
}

std::vector<size_t>& BatchTotals()
{
    // RenderMultiple holds this reference while it draws its groups, so nothing called from there
    // may refill the list.
    static std::vector<size_t> totals;
    return totals;
}

// The renderer-less systems below a transform, depth first in child order; a child with a
// renderer of its own is left out with everything below it.
template <class Visit>
void VisitChildSystems(Transform& transform, Visit& visit)
{
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        GameObject* gameObject = child.GetGameObject();
        // A child with a renderer draws its own particles and those below it; visiting it here
        // would draw them twice.
        if (gameObject == nullptr || gameObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
            continue;
        // A child without a particle system is still walked through, so systems further down are
        // found.
        if (ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>())
            visit(*system);
        VisitChildSystems(child, visit);
    }
}

template <class Visit>
void VisitHierarchy(ParticleSystem& system, Visit visit)
{
    // The given system comes first and is visited even though it has a renderer. The order is the
    // same in every walk of an unchanged hierarchy, so the particle count and the later gathering
    // cover the same systems.
    visit(system);
    if (Transform* transform = TransformOf(system))
        VisitChildSystems(*transform, visit);
}

// value x 40000 as a 32-bit key, saturating (and 0 for a value that is not a number).
int32_t SortKeyOf(float value)
{
    // Values closer together than 1/40000 can share a key, and values beyond about 53687 in either
    // direction all get the same extreme key. The order among equal keys is not defined, because
    // std::sort is not stable.
    return SaturatingInt32(value * kSortKeyScale);
}

struct SortPair
{
    // The particle's index in the store.
    int32_t index;
    // First the sort key; after sorting it is reused for the place the particle has to move to.
    int32_t key;
};

// Sorts the store (and the buffer with it, when given) by ascending key: a sorted list of (index,
// key) turned into each particle's target place, then cycles of swaps.
void SortParticles(ParticleSystemParticles& store, ParticleRenderBuffer* buffer, int32_t mode, const Matrix4x4f& matrix)
{
    const size_t count = store.GetParticleCount();
    if (count < 2)
        return;
    std::array<SortPair, kStackSortBytes / sizeof(SortPair)> stackPairs;
    std::vector<SortPair> heapPairs;
    SortPair* pairs = stackPairs.data();
    // A pair takes 8 bytes, so 248 particles give 1984 + 15 = 1999 and stay on the stack, while
    // 249 go to the heap. The stack array has 249 slots, enough for either side of the test.
    if (count * sizeof(SortPair) + 15 > kStackSortBytes)
    {
        heapPairs.resize(count);
        pairs = heapPairs.data();
    }
    // The matrix row that yields view-space z. Its translation is left out, since it would add the
    // same amount to every particle and not change their order. Depth in front of the camera is
    // negative, so ascending keys put the farthest particle first.
    const Vector3f row(matrix.Get(2, 0), matrix.Get(2, 1), matrix.Get(2, 2));
    for (size_t i = 0; i < count; ++i)
    {
        float value;
        if (mode == kParticleSortByDistance)
            value = Dot(row, store.position[i]);
        else
        {
            // Age in seconds, not divided by the lifetime. Any mode other than distance and
            // youngest first sorts by the negated age, which puts the oldest first.
            const float age = store.startLifetime[i] - store.lifetime[i];
            value = mode == kParticleSortYoungestFirst ? age : -age;
        }
        pairs[i] = SortPair{static_cast<int32_t>(i), SortKeyOf(value)};
    }
    std::sort(pairs, pairs + count, [](const SortPair& a, const SortPair& b) { return a.key < b.key; });
    // Turns the sorted list into a target place per particle. With ages 3, 1, 2 and youngest
    // first, the sorted indices are 1, 2, 0, so particle 0 goes to place 2, particle 1 to 0 and
    // particle 2 to 1. Only keys are overwritten, so the indices still to be read stay intact.
    for (size_t p = 0; p < count; ++p)
        pairs[pairs[p].index].key = static_cast<int32_t>(p);
    for (size_t i = 0; i < count; ++i)
    {
        // Each swap brings one particle to its final place, so the loop ends. With targets 2, 0,
        // 1, swapping places 0 and 2 leaves 1, 0, 2, and swapping 0 and 1 leaves 0, 1, 2.
        while (pairs[i].key != static_cast<int32_t>(i))
        {
            const size_t target = static_cast<size_t>(pairs[i].key);
            std::swap(pairs[i], pairs[target]);
            // The pairs, the store and the buffer must be swapped together, or sizes and colours
            // would end up on other particles.
            store.SwapParticles(i, target);
            if (buffer != nullptr)
                buffer->Swap(i, target);
        }
    }
}

// What every quad of one draw shares.
struct DrawConstants
{
    Matrix4x4f modelView;
    Matrix4x4f viewInverse;
    Vector3f cameraVelocity;
    // The largest particle size at view depth z is limitConst + limitSlope * z. MakeDrawConstants
    // sets one of the two and leaves the other 0.
    float limitConst = 0.0f;
    float limitSlope = 0.0f;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    float frames = 1.0f;
    float invTilesX = 1.0f;
    float invTilesY = 1.0f;
    // Camera space: the quad axes of the horizontal and vertical billboards.
    Vector3f axis1;
    Vector3f axis2;
    // World space: the normal's flat part, and the corner directions' images times their weight.
    Vector3f flatNormal;
    // The share of the corner direction in the normal, including the factor that brings that
    // direction to unit length.
    float cornerWeight = 0.0f;
    Vector3f worldRight;  // viewInverse x (1, 0, 0) x cornerWeight
    Vector3f worldUp;     // viewInverse x (0, 1, 0) x cornerWeight
    Vector3f worldAxis1;  // viewInverse x axis1 x cornerWeight
    Vector3f worldAxis2;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 0.0f;
};

Vector3f Normalized(const Vector3f& v, float threshold)
{
    // A vector at or below the threshold becomes zero instead of being divided by a length near 0.
    const float length = Magnitude(v);
    return length > threshold ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

DrawConstants MakeDrawConstants(const ParticleSystemRenderer& renderer, const ParticleSystem& system,
                                const Camera& camera, const Matrix4x4f& view, const Matrix4x4f& model)
{
    DrawConstants c;
    MultiplyMatrices4x4(view, model, c.modelView);
    view.InvertAffine(c.viewInverse);
    // Rotated into view space, where WriteStretched subtracts it from the particle's velocity.
    c.cameraVelocity = view.MultiplyVector3(camera.GetVelocity());
    const float width = camera.GetFarPlaneWorldWidth() * renderer.m_MaxParticleSize;
    if (camera.GetOrthographic())
        c.limitConst = width;
    else
        c.limitSlope = -width / camera.GetFar();
    system.GetNumTiles(c.tilesX, c.tilesY);
    // In floating point: stored tile counts may be large enough for their product to pass 32 bits.
    c.frames = static_cast<float>(c.tilesX) * static_cast<float>(c.tilesY);
    c.invTilesX = 1.0f / static_cast<float>(c.tilesX);
    c.invTilesY = 1.0f / static_cast<float>(c.tilesY);

    const int32_t mode = renderer.m_RenderMode;
    // View space z points towards the viewer, so billboards and stretched quads start with a
    // normal that faces the camera.
    Vector3f normal(0.0f, 0.0f, 1.0f);
    if (mode == kParticleRenderVerticalBillboard)
    {
        const Vector3f forward(view.Get(0, 2), view.Get(1, 2), view.Get(2, 2));
        c.axis1 = view.MultiplyVector3(Normalized(Vector3f(forward.z, 0.0f, -forward.x), 0.00001f));
        // The world's up direction, so vertical billboards stay upright when the camera tilts.
        c.axis2 = view.MultiplyVector3(Vector3f(0.0f, 1.0f, 0.0f));
    }
    else
    {
        // Two axes in the world's ground plane. The other modes get them as well, but
        // WriteBillboards and WriteStretched do not read them.
        c.axis1 = view.MultiplyVector3(Vector3f(-1.0f, 0.0f, 0.0f));
        c.axis2 = view.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    }
    if (mode == kParticleRenderHorizontalBillboard || mode == kParticleRenderVerticalBillboard)
        normal = view.MultiplyVector3(Normalized(Cross(c.axis1, c.axis2), 0.00001f));
    // Maps m_NormalDirection from 0..1 to 0..90 degrees, in radians. At 1 the sine is 1 and all
    // corners share the flat normal; at 0 the normals point outwards along the corners, which
    // shades the quad as if it were round; 0.5 weighs both by 0.707.
    const float phi = renderer.m_NormalDirection * 90.0f * 0.017453292f;
    c.flatNormal = c.viewInverse.MultiplyVector3(normal * std::sin(phi));
    // A billboard's corner directions, such as (1, 1), are 1.414 long, and the factor 0.7071
    // brings them back to 1. The directions of the other modes already have unit length.
    c.cornerWeight = std::cos(phi) * (mode == kParticleRenderBillboard ? 0.70710677f : 1.0f);
    c.worldRight = c.viewInverse.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f)) * c.cornerWeight;
    c.worldUp = c.viewInverse.MultiplyVector3(Vector3f(0.0f, 1.0f, 0.0f)) * c.cornerWeight;
    c.worldAxis1 = c.viewInverse.MultiplyVector3(c.axis1) * c.cornerWeight;
    c.worldAxis2 = c.viewInverse.MultiplyVector3(c.axis2) * c.cornerWeight;
    c.cameraVelocityScale = renderer.m_CameraVelocityScale;
    c.velocityScale = renderer.m_VelocityScale;
    c.lengthScale = renderer.m_LengthScale;
    return c;
}

// The texture rectangle of sheet tile i.
struct TileRect
{
    float uMin, vMin, uMax, vMax;
};

TileRect TileOf(uint64_t tile, const DrawConstants& c)
{
    // Tiles count from the top left, row by row, while v grows upwards. On a sheet of 4 by 2, tile
    // 5 is column 1, row 1: u runs from 0.25 to 0.5 and v from 0 to 0.5.
    const uint64_t column = tile % static_cast<uint64_t>(c.tilesX);
    const uint64_t row = tile / static_cast<uint64_t>(c.tilesX);
    TileRect rect;
    rect.uMin = static_cast<float>(column) * c.invTilesX;
    rect.vMin = 1.0f - c.invTilesY - static_cast<float>(row) * c.invTilesY;
    rect.uMax = rect.uMin + c.invTilesX;
    rect.vMax = rect.vMin + c.invTilesY;
    return rect;
}

// The per-particle values every quad mode writes the same way.
struct QuadLook
{
    ColorRGBA32 color;
    // Half the size after the screen limit is applied; the writers measure corners from the
    // particle's centre.
    float halfSize;
    TileRect tile;
    TileRect next;
    // How far the look has moved from tile towards next: 0 shows tile alone.
    float blend;
};

QuadLook LookOf(const ParticleRenderBuffer& buffer, size_t i, float depth, const DrawConstants& c)
{
    QuadLook look;
    look.color = buffer.color[i];
    // depth is the particle's view-space z, negative in front of the camera, which the negative
    // slope turns into a positive limit.
    const float limit = c.limitConst + c.limitSlope * depth;
    look.halfSize = std::min(limit, buffer.size[i]) * 0.5f;
    // Without frame values the quad shows the whole texture, and a blend of 0 between two equal
    // rectangles.
    if (!buffer.HasFrames())
    {
        look.tile = TileRect{0.0f, 0.0f, 1.0f, 1.0f};
        look.next = look.tile;
        look.blend = 0.0f;
        return look;
    }
    // A frame value that is not a number shows the first tile, and one at the sheet's end (a frame
    // of exactly 1) the last rather than one past it; the tile is chosen in floating point, so no
    // value beyond the integers is converted.
    float s = c.frames * buffer.frame[i];
    if (!(s > 0.0f))
        s = 0.0f;
    // With 8 frames, a frame value of 0.3 gives s = 2.4, so tile 2 is shown with a blend of 0.4
    // towards tile 3.
    const float tile = std::min(std::floor(s), c.frames - 1.0f);
    look.blend = s - tile;
    const uint64_t index = static_cast<uint64_t>(tile);
    look.tile = TileOf(index, c);
    // The next frame is the following tile without a wrap: the last tile's lies below the sheet.
    look.next = TileOf(index + 1, c);
    return look;
}

void WriteVertex(ParticleVertex& vertex, const Vector3f& position, const Vector3f& normal, const QuadLook& look,
                 int corner)
{
    // Corners 0 to 3: (uMin, vMax), (uMax, vMax), (uMax, vMin), (uMin, vMin).
    const bool right = corner == 1 || corner == 2;
    const bool top = corner < 2;
    vertex.position = position;
    vertex.normal = normal;
    vertex.color = look.color;
    vertex.uv[0] = right ? look.tile.uMax : look.tile.uMin;
    vertex.uv[1] = top ? look.tile.vMax : look.tile.vMin;
    // The tangent channel carries no tangent here: it holds the next tile's texture coordinates
    // and the blend factor, for a shader that fades between two frames.
    vertex.tangent[0] = right ? look.next.uMax : look.next.uMin;
    vertex.tangent[1] = top ? look.next.vMax : look.next.vMin;
    vertex.tangent[2] = look.blend;
    vertex.tangent[3] = 0.0f;
}

void WriteBillboards(const ParticleSystemParticles& store, const ParticleRenderBuffer& buffer, const DrawConstants& c,
                     size_t from, size_t to, ParticleVertex* out)
{
    // out belongs to the particle at from, not to the start of the store, so a chunk fills from
    // its beginning whichever range it covers.
    for (size_t i = from; i < to; ++i, out += 4)
    {
        const Vector3f p = c.modelView.MultiplyPoint3(store.position[i]);
        const QuadLook look = LookOf(buffer, i, p.z, c);
        const float s = std::sin(store.rotation[i]);
        const float k = std::cos(store.rotation[i]);
        // The corners (-1, 1), (1, 1), (1, -1), (-1, -1) turned by the particle's rotation. At
        // rotation 0 they are top left, top right, bottom right and bottom left, the order
        // WriteVertex expects; a positive rotation turns the quad clockwise on screen.
        const float directions[4][2] = {{s - k, s + k}, {s + k, k - s}, {k - s, -s - k}, {-s - k, s - k}};
        for (int corner = 0; corner < 4; ++corner)
        {
            const float dx = directions[corner][0];
            const float dy = directions[corner][1];
            const Vector3f position(p.x + look.halfSize * dx, p.y + look.halfSize * dy, p.z);
            // The position is in view space but the normal in world space, which is why the axes
            // were taken through viewInverse beforehand.
            const Vector3f normal = c.flatNormal + c.worldRight * dx + c.worldUp * dy;
            WriteVertex(out[corner], position, normal, look, corner);
        }
    }
}

void WriteStretched(const ParticleSystemParticles& store, const ParticleRenderBuffer& buffer, const DrawConstants& c,
                    size_t from, size_t to, ParticleVertex* out)
{
    for (size_t i = from; i < to; ++i, out += 4)
    {
        const Vector3f p = c.modelView.MultiplyPoint3(store.position[i]);
        const QuadLook look = LookOf(buffer, i, p.z, c);
        // The modules' velocity of this step counts too, and a share of the camera's own velocity
        // is taken off, so streaks can react to camera movement.
        const Vector3f v = c.modelView.MultiplyVector3(store.velocity[i] + store.animatedVelocity[i]) -
                           c.cameraVelocity * c.cameraVelocityScale;
        // Values for a particle that hardly moves: with the tail at the head the quad has no
        // length and covers no area. The test below compares the squared speed, so it takes effect
        // under a speed of about 0.003.
        Vector3f tail = p;
        float wx = 1.0f;
        float wy = 0.0f;
        const float speedSquared = SqrMagnitude(v);
        if (speedSquared > 0.00001f)
        {
            const float speed = std::sqrt(speedSquared);
            // A multiple of the velocity, not a distance. At speed 4, size 0.5, velocity scale 0.1
            // and length scale 2 it is 0.1 + 2 * 0.5 / 4 = 0.35, and the tail lies 0.35 * 4 = 1.4
            // behind: 0.4 from the speed and 1.0 from the size.
            const float length = c.velocityScale + c.lengthScale * buffer.size[i] / speed;
            tail = p - v * length;
            // The cross product of two points seen from the eye is perpendicular to the plane
            // through the eye and the streak. Its x and y therefore point across the streak on
            // screen.
            const Vector3f across = -Cross(p, tail);
            wx = across.x;
            wy = across.y;
            const float width = std::sqrt(wx * wx + wy * wy);
            // The width is 0 when the particle moves exactly along the line of sight. wx and wy
            // then stay 0 and the quad has no width, where a division would give NaN.
            if (width != 0.0f)
            {
                wx /= width;
                wy /= width;
            }
        }
        const float h = look.halfSize;
        const Vector3f side(h * wx, h * wy, 0.0f);
        const Vector3f normalSide = c.worldRight * wx + c.worldUp * wy;
        // Corners 0 and 3 sit at the particle and 1 and 2 at the tail, so the texture's u runs
        // from head to tail.
        WriteVertex(out[0], p + side, c.flatNormal + normalSide, look, 0);
        WriteVertex(out[1], tail + side, c.flatNormal + normalSide, look, 1);
        WriteVertex(out[2], tail - side, c.flatNormal - normalSide, look, 2);
        WriteVertex(out[3], p - side, c.flatNormal - normalSide, look, 3);
    }
}

void WriteFlatBillboards(const ParticleSystemParticles& store, const ParticleRenderBuffer& buffer,
                         const DrawConstants& c, size_t from, size_t to, ParticleVertex* out)
{
    for (size_t i = from; i < to; ++i, out += 4)
    {
        const Vector3f p = c.modelView.MultiplyPoint3(store.position[i]);
        const QuadLook look = LookOf(buffer, i, p.z, c);
        // The added 45 degrees (pi / 4) point the first corner between the two axes, so an
        // unrotated quad has its edges along them.
        const float psi = store.rotation[i] + 0.7853982f;
        const float s = std::sin(psi);
        const float k = std::cos(psi);
        // Two perpendicular directions of unit length; the other two corners are their negatives.
        // A corner lies halfSize from the centre, so the size spans the quad's diagonal here.
        const Vector3f d0 = c.axis2 * s + c.axis1 * k;
        const Vector3f d1 = c.axis2 * k - c.axis1 * s;
        const Vector3f n0 = c.worldAxis2 * s + c.worldAxis1 * k;
        const Vector3f n1 = c.worldAxis2 * k - c.worldAxis1 * s;
        const float h = look.halfSize;
        WriteVertex(out[0], p + d0 * h, c.flatNormal + n0, look, 0);
        WriteVertex(out[1], p + d1 * h, c.flatNormal + n1, look, 1);
        WriteVertex(out[2], p - d0 * h, c.flatNormal - n0, look, 2);
        WriteVertex(out[3], p - d1 * h, c.flatNormal - n1, look, 3);
    }
}

void WriteQuads(int32_t mode, const ParticleSystemParticles& store, const ParticleRenderBuffer& buffer,
                const DrawConstants& c, size_t from, size_t to, ParticleVertex* out)
{
    switch (mode)
    {
    case kParticleRenderBillboard:
        WriteBillboards(store, buffer, c, from, to, out);
        break;
    case kParticleRenderStretched:
        WriteStretched(store, buffer, c, from, to, out);
        break;
    // Serves both flat modes, which differ only in the axes MakeDrawConstants chose. DrawParticles
    // has already turned away values outside the range and handled mesh mode.
    default:
        WriteFlatBillboards(store, buffer, c, from, to, out);
        break;
    }
}

void HandOverCustomProperties(const BaseRenderer& renderer)
{
    if (const RendererPropertyBlock* block = renderer.GetCustomProperties())
        GetGfxDevice().SetMaterialProperties(block->GetView());
}

void HandleMeshDelete(Object* receiver, int, MessageData& data)
{
    // The message carries the deleted mesh's address as a plain number. It is compared with the
    // cached pointers and not followed.
    static_cast<ParticleSystemRenderer*>(receiver)->OnMeshDeleted(reinterpret_cast<Mesh*>(data.data));
}

// A mesh of mesh mode as one draw reads it: missing channels read zeros (white colours) in place.
struct MeshSource
{
    uint32_t vertexCount = 0;
    // Borrowed from the renderer's index cache, so a MeshSource is valid only while that cache is
    // left alone.
    const std::vector<uint16_t>* indices = nullptr;
    StrideIterator<Vector3f> positions;
    StrideIterator<Vector3f> normals;
    StrideIterator<Vector4f> tangents;
    StrideIterator<Vector2f> uvs;
    StrideIterator<ColorRGBA32> colors;
};

template <class T>
StrideIterator<T> ChannelOrDefault(const VertexData& data, int channel, const T& fallback)
{
    StrideIterator<T> iterator = data.GetChannelBegin<T>(channel);
    // A stride of 0 makes each vertex read the same fallback value. The iterator keeps the
    // fallback's address, so the caller must pass an object that outlives it; the const_cast only
    // fits the iterator's pointer type.
    if (iterator.IsNull())
        iterator = StrideIterator<T>{reinterpret_cast<uint8_t*>(const_cast<T*>(&fallback)), 0};
    return iterator;
}
}  // namespace particle_renderer

ParticleSystemRenderer* GetRendererOf(const ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObject();
    return gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
}

ParticleSystemRenderer::ParticleSystemRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, label, mode)
{
    // Each listener names this renderer as its owner, which is how a mesh's delete message reaches
    // HandleMeshDelete with the right receiver.
    for (ObjectUserNode& listener : m_MeshListeners)
        listener.SetOwner(this);
    // Stays off until SyncSceneNode finds a particle system on the same game object.
    SetRenderable(false);
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    // The listeners are members and vanish with the renderer, so they must leave the meshes' lists
    // first, or those lists would point to freed memory.
    for (ObjectUserNode& listener : m_MeshListeners)
        listener.RemoveFromList();
}

void ParticleSystemRenderer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void ParticleSystemRenderer::InitializeClass()
{
    // Listens to the delete message of meshes only, which is what lets the handler treat the data
    // as a Mesh pointer.
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &particle_renderer::HandleMeshDelete, Mesh::kClassID);
}

void ParticleSystemRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeFromLoad(mode);
    // Runs after the base class has finished loading, since the mesh references must be read
    // before they can be resolved.
    CacheMeshes();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    // With the constant as first argument, std::max also returns 0 for NaN, because the comparison
    // with NaN is false.
    m_MaxParticleSize = std::max(0.0f, m_MaxParticleSize);
    // Keeps the angle in MakeDrawConstants between 0 and 90 degrees.
    m_NormalDirection = std::clamp(m_NormalDirection, 0.0f, 1.0f);
}

void ParticleSystemRenderer::ResetSettings()
{
    m_RenderMode = kParticleRenderBillboard;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    m_SortMode = kParticleSortNone;
    m_Mesh = PPtr<Mesh>();
    m_Mesh1 = PPtr<Mesh>();
    m_Mesh2 = PPtr<Mesh>();
    m_Mesh3 = PPtr<Mesh>();
    m_LocalAABB = AABB{};
}

void ParticleSystemRenderer::Reset()
{
    Renderer::Reset();
    ResetSettings();
}

void ParticleSystemRenderer::RendererBecameVisible()
{
    Renderer::RendererBecameVisible();
    if (ParticleSystem* system = particle_renderer::SystemOf(*this))
        system->RendererVisible();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Renderer::RendererBecameInvisible();
    if (ParticleSystem* system = particle_renderer::SystemOf(*this))
        system->RendererInvisible();
}

void ParticleSystemRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    // The world matrix stays identity because the draw functions apply the particle system's own
    // transform themselves.
    info.worldMatrix.SetIdentity();
    info.transformType = 0;
    info.invScale = 1.0f;
    Transform* transform = GetRenderTransform();
    // The transform's scale is left out, as in the scale-free matrix the particles are drawn with.
    // Without a transform the local box already counts as the world box.
    info.worldAABB = transform != nullptr
                         ? TransformAABBByPositionRotation(m_LocalAABB, transform->GetPosition(), transform->GetRotation())
                         : m_LocalAABB;
    // In the space of the identity world matrix.
    info.localAABB = info.worldAABB;
}

void ParticleSystemRenderer::SyncSceneNode()
{
    if (particle_renderer::SystemOf(*this) != nullptr)
    {
        SetRenderable(true);
        BoundsChanged();
    }
    else
        SetPending(false);
    // Called last, so that the base class works with the renderable and pending state set above.
    Renderer::SyncSceneNode();
}

void ParticleSystemRenderer::SetLocalAABB(const AABB& aabb)
{
    m_LocalAABB = aabb;
    SetPending(true);
}

void ParticleSystemRenderer::CalculateHierarchyAABB(ParticleSystem& root, MinMaxAABB& box)
{
    // The result is expressed in this renderer's position and rotation, the space in which
    // UpdateTransformInfo reads m_LocalAABB. Without a transform, identity stands in.
    Transform* own = GetRenderTransform();
    const Vector3f ownPosition = own != nullptr ? own->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const Quaternionf ownRotation = own != nullptr ? own->GetRotation() : Quaternionf::Identity();
    // The first box replaces whatever the caller passed in instead of being merged with it. The
    // root is always visited, so box is always written.
    bool first = true;
    particle_renderer::VisitHierarchy(root, [&](ParticleSystem& system) {
        const MinMaxAABB& bounds = system.state->bounds;
        // From corners to centre and half extent: -1 to 3 on an axis becomes centre 1, extent 2.
        AABB local{(bounds.min + bounds.max) * 0.5f, (bounds.max - bounds.min) * 0.5f};
        // Bounds are in the system's simulation space. The root's box is already local when it
        // moves with its transform; a world-space system's box needs just the inverse step at the
        // end.
        if (system.readOnlyState->moveWithTransform)
        {
            // A child's local box goes through the world into this renderer's space.
            Transform* transform = particle_renderer::TransformOf(system);
            if (&system != &root && transform != nullptr)
                local = InverseTransformAABB(
                    TransformAABBByPositionRotation(local, transform->GetPosition(), transform->GetRotation()),
                    ownPosition, ownRotation);
        }
        else
            local = InverseTransformAABB(local, ownPosition, ownRotation);
        const MinMaxAABB widened{local.GetMin(), local.GetMax()};
        box = first ? widened : CombineMinMaxAABB(box, widened);
        first = false;
    });
}

size_t ParticleSystemRenderer::CountHierarchyParticles(ParticleSystem& system)
{
    // Sizes the draw buffer and the gathered store, so it has to be taken after SyncJobs and
    // before anything changes the particle counts.
    size_t total = 0;
    particle_renderer::VisitHierarchy(system, [&](ParticleSystem& each) { total += each.GetParticleCount(); });
    return total;
}

void ParticleSystemRenderer::EnsureHierarchyAxisOfRotation(ParticleSystem& system)
{
    // Mesh mode reads an axis for each particle, so every store that is drawn or gathered must
    // keep that array.
    particle_renderer::VisitHierarchy(system, [](ParticleSystem& each) { each.EnsureAxisOfRotation(); });
}

void ParticleSystemRenderer::Render(int, const ChannelBindings& channels)
{
    // Must come before the count: a worker could still be changing the stores.
    ParticleSystem::SyncJobs();
    ParticleSystem* system = particle_renderer::SystemOf(*this);
    if (system == nullptr || GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    const size_t total = CountHierarchyParticles(*system);
    if (total == 0)
        return;
    // Without a target, DrawParticles requests its own chunks and draws them.
    DrawParticles(*system, channels, nullptr, total);
}

void ParticleSystemRenderer::DrawParticles(ParticleSystem& system, const ChannelBindings& channels,
                                           ParticleVertex* target, size_t total)
{
    using namespace particle_renderer;
    GfxDevice& device = GetGfxDevice();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    // The mode is a stored number and can lie outside the known ones; such a renderer draws
    // nothing.
    if (camera == nullptr || total == 0 || m_RenderMode < kParticleRenderBillboard || m_RenderMode > kParticleRenderMesh)
        return;
    Matrix4x4f view;
    // A copy, because the device's view matrix is replaced during the draw and put back from here.
    view.SetFromFloats(device.GetViewMatrix());
    const bool meshMode = m_RenderMode == kParticleRenderMesh;
    if (meshMode)
        EnsureHierarchyAxisOfRotation(system);

    ParticleRenderBuffer& buffer = DrawBuffer(total);
    Matrix4x4f model = kIdentityMatrix4x4f;
    ParticleSystemParticles gathered;
    std::unique_ptr<uint32_t[]> block;
    ParticleSystemParticles* store = &system.particles;
    // True as soon as a system below contributes particles. When all of them are the root's own,
    // its store is drawn in place without copying.
    if (total > system.GetParticleCount())
    {
        // One world-space working store of the whole hierarchy, each system's modules on its range.
        if (meshMode)
            gathered.SetUsesAxisOfRotation();
        // The axis flag has to be set before the size is asked for. In mesh mode a particle takes
        // 72 bytes, so 1000 particles need 18000 words; an array of uint32_t also gives the
        // alignment the four-byte elements need.
        block.reset(new uint32_t[gathered.GetExternalStorageSize(total) / sizeof(uint32_t)]);
        gathered.SetExternalStorage(block.get(), total);
        size_t at = 0;
        VisitHierarchy(system, [&](ParticleSystem& each) {
            const ParticleSystemParticles& source = each.particles;
            const size_t count = std::min(source.GetParticleCount(), total - at);
            if (count == 0)
                return;
            gathered.AppendFrom(source, at, meshMode, false);
            // Systems may simulate in different spaces, so all are brought into world space and
            // model stays identity. MultiplyVector3 leaves out the translation, which is right for
            // velocities and axes but not for positions.
            if (each.readOnlyState->moveWithTransform)
                if (Transform* transform = TransformOf(each))
                {
                    const Matrix4x4f toWorld = transform->GetLocalToWorldMatrixNoScale();
                    for (size_t i = at; i < at + count; ++i)
                    {
                        gathered.position[i] = toWorld.MultiplyPoint3(gathered.position[i]);
                        gathered.velocity[i] = toWorld.MultiplyVector3(gathered.velocity[i]);
                        gathered.animatedVelocity[i] = toWorld.MultiplyVector3(gathered.animatedVelocity[i]);
                        if (meshMode)
                            gathered.axisOfRotation[i] = toWorld.MultiplyVector3(gathered.axisOfRotation[i]);
                    }
                }
            // Runs on the copied range, after the move to world space, and fills the buffer at the
            // same indices the gathered store uses.
            each.UpdateModulesNonIncremental(gathered, buffer, at, at + count);
            at += count;
        });
        store = &gathered;
        // The buffer is already filled, so it is sorted along with the store. The positions are in
        // world space, so the view matrix alone gives the depth.
        if (m_SortMode != kParticleSortNone)
            SortParticles(gathered, &buffer, m_SortMode, view);
    }
    else
    {
        if (system.readOnlyState->moveWithTransform)
            if (Transform* transform = TransformOf(system))
                model = transform->GetLocalToWorldMatrixNoScale();
        // This order is the reverse of the gathered case: the store is sorted before the modules
        // fill the buffer, so there is no buffer to swap yet. The sort reorders the system's own
        // particles, and they keep that order after the draw.
        if (m_SortMode != kParticleSortNone)
        {
            Matrix4x4f sortMatrix;
            MultiplyMatrices4x4(view, model, sortMatrix);
            SortParticles(system.particles, nullptr, m_SortMode, sortMatrix);
        }
        system.UpdateModulesNonIncremental(system.particles, buffer, 0, total);
    }

    if (meshMode)
    {
        DrawMeshParticles(*store, buffer, view, model, channels);
        return;
    }
    const DrawConstants constants = MakeDrawConstants(*this, system, *camera, view, model);
    if (target != nullptr)
    {
        // The caller owns the chunk that target points into, and it also releases and draws it.
        WriteQuads(m_RenderMode, *store, buffer, constants, 0, total, target);
        return;
    }
    DynamicVBO& vbo = device.GetDynamicVBO();
    for (size_t from = 0; from < total; from += kMaxParticlesPerChunk)
    {
        const size_t count = std::min(kMaxParticlesPerChunk, total - from);
        void* vertices = nullptr;
        void* indices = nullptr;
        // If no chunk is available the remaining particles are not drawn this time. No matrix has
        // been changed at this point, so none needs restoring.
        if (!vbo.GetChunk(kParticleVertexChannelMask, static_cast<uint32_t>(4 * count), 0, DynamicVBO::kDrawQuads,
                          &vertices, &indices) ||
            vertices == nullptr)
            return;
        WriteQuads(m_RenderMode, *store, buffer, constants, from, from + count, static_cast<ParticleVertex*>(vertices));
        vbo.ReleaseChunk(static_cast<uint32_t>(4 * count), 0);
        // The vertices are already in view space, so both matrices must be identity during the
        // draw, or the camera's transform would be applied twice.
        device.SetViewMatrix(kIdentityMatrix4x4f.GetPtr());
        device.SetWorldMatrix(kIdentityMatrix4x4f.GetPtr());
        vbo.DrawChunk(channels);
        // Put back after each chunk, so later draws find the camera's view again.
        device.SetViewMatrix(view.GetPtr());
    }
}

void ParticleSystemRenderer::DrawMeshParticles(const ParticleSystemParticles& store, const ParticleRenderBuffer& buffer,
                                               const Matrix4x4f& view, const Matrix4x4f& model,
                                               const ChannelBindings& channels)
{
    using namespace particle_renderer;
    // Static, because the iterators built from them keep their addresses.
    static const Vector3f kZero3(0.0f, 0.0f, 0.0f);
    static const Vector4f kZero4(0.0f, 0.0f, 0.0f, 0.0f);
    static const Vector2f kZero2{0.0f, 0.0f};
    static const ColorRGBA32 kWhite(255, 255, 255, 255);
    MeshSource meshes[kMaxMeshes];
    int meshCount = 0;
    // Stops at the first slot that cannot be drawn. CacheMeshes packs the slots without gaps, but
    // a deleted mesh leaves one: with slot 0 valid and slot 1 cleared, slot 2 is not used.
    for (; meshCount < kMaxMeshes; ++meshCount)
    {
        const Mesh* mesh = m_CachedMeshes[meshCount];
        // A mesh whose vertices do not fit 16-bit indices is never drawn.
        if (mesh == nullptr || m_CachedIndices[meshCount].empty() || !mesh->HasVertexData() ||
            mesh->GetVertexCount() > kMaxMeshChunkVertices)
            break;
        MeshSource& source = meshes[meshCount];
        const VertexData& data = mesh->GetVertexData();
        source.vertexCount = mesh->GetVertexCount();
        source.indices = &m_CachedIndices[meshCount];
        source.positions = ChannelOrDefault(data, kShaderChannelVertex, kZero3);
        source.normals = ChannelOrDefault(data, kShaderChannelNormal, kZero3);
        source.tangents = ChannelOrDefault(data, kShaderChannelTangent, kZero4);
        source.uvs = ChannelOrDefault(data, kShaderChannelTexCoord0, kZero2);
        source.colors = ChannelOrDefault(data, kShaderChannelColor, kWhite);
    }
    if (meshCount == 0)
        return;
    const float inverseCount = 1.0f / static_cast<float>(meshCount);
    const size_t count = store.GetParticleCount();
    std::vector<uint8_t> choices(count);
    for (size_t i = 0; i < count; ++i)
    {
        // Seeded from the particle alone, so a particle keeps its mesh from draw to draw and after
        // sorting, as long as the number of meshes is unchanged.
        ParticleRandom random;
        random.Seed(store.randomSeed[i] + kMeshChoiceRandomConstant);
        const float r = random.NextFloat();
        // The default covers rounding, where r can lie just above the last bound. With three
        // meshes the bounds are 1/3, 2/3 and 1, so r = 0.5 picks mesh 1.
        int choice = meshCount - 1;
        for (int j = 0; j < meshCount; ++j)
            if (r <= static_cast<float>(j + 1) * inverseCount)
            {
                choice = j;
                break;
            }
        choices[i] = static_cast<uint8_t>(choice);
    }

    const uint32_t requested = channels.sourceMask;
    // Bit 1 asks for normals and bit 5 for tangents. Tangents bring the normals with them, so
    // either bit switches them on.
    const bool writeNormals = (requested & 0x22u) != 0;
    const bool writeTangents = (requested & 0x20u) != 0;
    // Position, colour and texture coordinates (0x0D) are always present, and the shift turns the
    // tangent bit into the normal bit. A request of 0x20 gives 0x20 | 0x02 | 0x0D = 0x2F. The
    // vertex loop below must write exactly the channels named here.
    const uint32_t mask = (requested & 0x22u) | ((requested >> 4) & 2u) | 0x0Du;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    size_t first = 0;
    while (first < count)
    {
        // At least one particle; then while the vertices stay within 16-bit indices and the
        // indices gathered so far are at most kMaxMeshChunkIndices.
        uint32_t vertexTotal = 0;
        uint32_t indexTotal = 0;
        size_t end = first;
        while (end < count)
        {
            const MeshSource& source = meshes[choices[end]];
            // The check for end > first guarantees progress, or the outer loop would never end.
            // The index test looks at what is already gathered, so a chunk may pass the limit by
            // one mesh: at 30000 indices another 6000 are still added, and then the chunk closes
            // at 36000.
            if (end > first && (vertexTotal + source.vertexCount > kMaxMeshChunkVertices || indexTotal > kMaxMeshChunkIndices))
                break;
            vertexTotal += source.vertexCount;
            indexTotal += static_cast<uint32_t>(source.indices->size());
            ++end;
        }
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        if (!vbo.GetChunk(mask, vertexTotal, indexTotal, DynamicVBO::kDrawIndexedTriangles, &vertexMemory, &indexMemory) ||
            vertexMemory == nullptr || indexMemory == nullptr)
            return;
        auto* out = static_cast<uint8_t*>(vertexMemory);
        auto* outIndices = static_cast<uint16_t*>(indexMemory);
        // The number of the current mesh's first vertex within the chunk. It starts at 0 again for
        // each chunk, which keeps the sums within 16 bits.
        uint16_t base = 0;
        for (size_t i = first; i < end; ++i)
        {
            const MeshSource& source = meshes[choices[i]];
            const float theta = store.rotation[i];
            Vector3f axis = store.axisOfRotation[i];
            const float length = Magnitude(axis);
            // An axis too short to normalise is replaced by the y axis, so the quaternion below
            // stays a rotation.
            axis = length > 0.00001f ? axis / length : Vector3f(0.0f, 1.0f, 0.0f);
            const float halfSine = std::sin(theta * 0.5f);
            Matrix4x4f rotation;
            // A quaternion holds half the angle: 90 degrees about y give (0, 0.707, 0, 0.707).
            rotation.SetTR(store.position[i],
                           Quaternionf(axis.x * halfSine, axis.y * halfSine, axis.z * halfSine, std::cos(theta * 0.5f)));
            // Two matrices, because the size may scale positions only. Normals and tangents go
            // through the unscaled rotation and keep their length.
            Matrix4x4f scaled = rotation;
            const float size = buffer.size[i];
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    scaled.Get(row, column) *= size;
            const ColorRGBA32 particleColor = buffer.color[i];
            for (uint32_t v = 0; v < source.vertexCount; ++v)
            {
                const Vector3f position = scaled.MultiplyPoint3(source.positions[v]);
                // Vertices are packed without gaps in the order position, normal, colour, texture
                // coordinates, tangent. Skipped channels leave no hole, so the write order must
                // follow the mask.
                std::memcpy(out, &position, sizeof(position));
                out += sizeof(position);
                if (writeNormals)
                {
                    const Vector3f normal = rotation.MultiplyVector3(source.normals[v]);
                    std::memcpy(out, &normal, sizeof(normal));
                    out += sizeof(normal);
                }
                // The mesh's vertex colour tints the particle's colour; a mesh without colours
                // supplies white.
                const ColorRGBA32 color = MultiplyColorFixed(particleColor, source.colors[v]);
                std::memcpy(out, &color, sizeof(color));
                out += sizeof(color);
                const Vector2f uv = source.uvs[v];
                std::memcpy(out, &uv, sizeof(uv));
                out += sizeof(uv);
                if (writeTangents)
                {
                    const Vector4f& tangent = source.tangents[v];
                    const Vector3f direction = rotation.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z));
                    // Only the direction is turned. The fourth component is passed on unchanged.
                    const Vector4f turned(direction.x, direction.y, direction.z, tangent.w);
                    std::memcpy(out, &turned, sizeof(turned));
                    out += sizeof(turned);
                }
            }
            // Shifts the mesh's indices to its place in the chunk: after a first mesh of 24
            // vertices, index 3 of the second becomes 27.
            for (uint16_t index : *source.indices)
                *outIndices++ = static_cast<uint16_t>(index + base);
            base = static_cast<uint16_t>(base + source.vertexCount);
        }
        vbo.ReleaseChunk(vertexTotal, indexTotal);
        // Unlike the quads, these vertices are in model space, so the device gets the real view
        // and the model matrix. For a gathered hierarchy model is identity.
        device.SetViewMatrix(view.GetPtr());
        device.SetWorldMatrix(model.GetPtr());
        vbo.DrawChunk(channels);
        first = end;
    }
}

void ParticleSystemRenderer::RenderMultiple(const RendererBatchEntry* entries, int count,
                                            const ChannelBindings& channels)
{
    using namespace particle_renderer;
    ParticleSystem::SyncJobs();
    if (count <= 0 || GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    std::vector<size_t>& totals = BatchTotals();
    totals.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i)
    {
        // A renderer without a particle system gets a total of 0, which keeps drawGroup from
        // dereferencing the missing system.
        ParticleSystem* system = SystemOf(*static_cast<ParticleSystemRenderer*>(entries[i].renderer));
        totals[static_cast<size_t>(i)] = system != nullptr ? CountHierarchyParticles(*system) : 0;
    }
    GfxDevice& device = GetGfxDevice();
    // Draws entries [begin, end), which together hold `total` particles.
    auto drawGroup = [&](int begin, int end, size_t total) {
        if (total == 0)
            return;
        // The group is drawn in one go, so the first entry's property block applies to all of it.
        HandOverCustomProperties(*entries[begin].renderer);
        const float* saved = device.GetViewMatrix();
        Matrix4x4f view;
        view.SetFromFloats(saved);
        DynamicVBO& vbo = device.GetDynamicVBO();
        ParticleVertex* chunk = nullptr;
        // A group above the limit consists of a single renderer. chunk then stays null, and
        // DrawParticles splits the particles into chunks of its own.
        if (total <= kMaxParticlesPerChunk)
        {
            void* vertices = nullptr;
            void* indices = nullptr;
            if (!vbo.GetChunk(kParticleVertexChannelMask, static_cast<uint32_t>(4 * total), 0, DynamicVBO::kDrawQuads,
                              &vertices, &indices) ||
                vertices == nullptr)
                return;
            chunk = static_cast<ParticleVertex*>(vertices);
        }
        size_t written = 0;
        for (int i = begin; i < end; ++i)
        {
            const size_t particles = totals[static_cast<size_t>(i)];
            if (particles == 0)
                continue;
            auto& renderer = *static_cast<ParticleSystemRenderer*>(entries[i].renderer);
            // Each renderer writes behind the previous one. Entries with 10, 0 and 5 particles
            // start at vertex 0, not at all, and at vertex 40, and fill 60 vertices in total.
            renderer.DrawParticles(*SystemOf(renderer), channels, chunk != nullptr ? chunk + 4 * written : nullptr,
                                   particles);
            written += particles;
        }
        // Without a shared chunk everything has been drawn inside the loop.
        if (chunk == nullptr)
            return;
        vbo.ReleaseChunk(static_cast<uint32_t>(4 * total), 0);
        device.SetViewMatrix(kIdentityMatrix4x4f.GetPtr());
        device.SetWorldMatrix(kIdentityMatrix4x4f.GetPtr());
        vbo.DrawChunk(channels);
        // A quad counts as two triangles and four vertices. A group of one saved no draw call, so
        // it is not reported as a batch.
        if (end - begin > 1)
            device.AddBatchingStats(static_cast<int>(2 * total), static_cast<int>(4 * total), end - begin);
        device.SetViewMatrix(view.GetPtr());
    };
    int groupBegin = 0;
    size_t groupTotal = 0;
    for (int i = 0; i < count; ++i)
    {
        const size_t particles = totals[static_cast<size_t>(i)];
        // Closes the group before the entry that would overfill it. For shares of 0.6, 0.3 and 0.2
        // of the limit, the first two are drawn together and the third starts anew. The second
        // condition lets an oversized entry form a group of its own.
        if (groupTotal + particles > kMaxParticlesPerChunk && i > groupBegin)
        {
            drawGroup(groupBegin, i, groupTotal);
            groupBegin = i;
            groupTotal = 0;
        }
        groupTotal += particles;
    }
    // The loop draws a group only when the next one begins, so the last is still open here.
    drawGroup(groupBegin, count, groupTotal);
}

void ParticleSystemRenderer::CacheMeshes()
{
    const PPtr<Mesh>* references[kMaxMeshes] = {&m_Mesh, &m_Mesh1, &m_Mesh2, &m_Mesh3};
    for (int j = 0; j < kMaxMeshes; ++j)
    {
        // All slots are cleared and unlinked before any is refilled, so a listener is never linked
        // to two meshes at once.
        m_CachedMeshes[j] = nullptr;
        m_MeshListeners[j].RemoveFromList();
    }
    // Counts the filled slots. If just m_Mesh1 and m_Mesh3 are set they take slots 0 and 1, which
    // DrawMeshParticles needs because it stops at the first empty slot.
    int n = 0;
    for (int j = 0; j < kMaxMeshes; ++j)
    {
        Mesh* mesh = references[j]->Get();
        if (mesh == nullptr)
            continue;
        // Only meshes with exactly one submesh are taken. Slot j is never below n, so clearing its
        // indices cannot touch a slot that is already filled.
        if (mesh->GetSubMeshCount() != 1)
        {
            m_CachedIndices[j].clear();
            continue;
        }
        std::vector<uint16_t>& indices = m_CachedIndices[n];
        indices.clear();
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        const uint16_t* data = mesh->GetSubMeshIndexData(0);
        // Any other topology, or missing index data, leaves the list empty. The mesh still takes a
        // slot, and DrawMeshParticles stops there.
        if (data != nullptr && subMesh.topology == kPrimitiveTriangles)
            indices.assign(data, data + subMesh.indexCount);
        else if (data != nullptr && subMesh.topology == kPrimitiveTriangleStrip)
        {
            // Sized before the conversion, which writes through a raw pointer. A strip of 5
            // indices yields at most 3 triangles, or 9 indices.
            indices.resize(3 * static_cast<size_t>(CountTrianglesInStrip(data, subMesh.indexCount)));
            StripToTriangleList(data, subMesh.indexCount, indices.data());
        }
        m_CachedMeshes[n] = mesh;
        // Listener and mesh share the slot number, so OnMeshDeleted can clear both together.
        mesh->AddObjectUser(m_MeshListeners[n]);
        ++n;
    }
}

void ParticleSystemRenderer::OnMeshDeleted(Mesh* mesh)
{
    // Goes through all slots, because the same mesh may be assigned more than once. The slots are
    // not repacked here, so those behind the gap stay out of the draw until CacheMeshes runs
    // again.
    for (int j = 0; j < kMaxMeshes; ++j)
        if (m_CachedMeshes[j] == mesh)
        {
            m_CachedMeshes[j] = nullptr;
            m_MeshListeners[j].RemoveFromList();
        }
}

template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    // The calls run in the order in which the fields are read and written, the base class first,
    // so moving or inserting one changes the stored layout. The bounds and the mesh cache are not
    // part of it.
    Super::Transfer(transfer);
    TRANSFER(m_RenderMode);
    TRANSFER(m_MaxParticleSize);
    TRANSFER(m_CameraVelocityScale);
    TRANSFER(m_VelocityScale);
    TRANSFER(m_LengthScale);
    TRANSFER(m_SortingFudge);
    TRANSFER(m_NormalDirection);
    TRANSFER(m_SortMode);
    TRANSFER(m_Mesh);
    TRANSFER(m_Mesh1);
    TRANSFER(m_Mesh2);
    TRANSFER(m_Mesh3);
}

IMPLEMENT_OBJECT_SERIALIZE(ParticleSystemRenderer)
