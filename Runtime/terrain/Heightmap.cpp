/*
 * Turns a square grid of 16-bit samples into world heights, normals, patch errors and ranges, and
 * a physics height field. Samples come in through Transfer, which empties inconsistent data after
 * a read, or through SetHeights, which marks the patches as not yet computed.
 * RecomputeDirtyPatches must then run before the patch errors and bounds hold real values. The
 * height field is built from the same samples, on first request or in AwakeFromLoad, which
 * afterwards makes the linked colliders recreate their shapes. The destructor goes the other way:
 * colliders first, then the field.
 */
#include "Runtime/terrain/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/dynamics/Collider.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/terrain/TerrainData.h"

namespace
{
// Far beyond any terrain (16 * 2^14 + 1 samples a side); keeps the patch arithmetic in range.
constexpr int kHeightmapMaxLevels = 14;
// Marks a patch as not computed. Infinity equals itself, so a plain comparison finds it, which NaN
// would not allow.
constexpr float kHeightmapDirtyPatch = std::numeric_limits<float>::infinity();

// Neighbouring patches share their border samples, hence one extra sample for the whole side: 2
// levels give 16 * 4 + 1 = 65. The 64-bit result lets callers square it without overflow.
int64_t HeightmapSideForLevels(int levels)
{
    return static_cast<int64_t>(kHeightmapPatchQuads) * (int64_t(1) << levels) + 1;
}

// Sum of the patches of all levels, 4^levels + ... + 4 + 1: for 2 levels 16 + 4 + 1 = (64 - 1) / 3
// = 21.
int64_t HeightmapPatchCountForLevels(int levels)
{
    return ((int64_t(1) << (2 * (levels + 1))) - 1) / 3;
}

// A normalised coordinate brought into 0..1, NaN to 0: samples beyond the edges read the edge
// anyway, and positions from data may lie anywhere.
float HeightmapUnitCoordinate(float t)
{
    // The comparison is false for NaN, so NaN takes the 0 branch and never reaches std::min or the
    // later cast to int.
    return t > 0.0f ? std::min(t, 1.0f) : 0.0f;
}
}

Heightmap::Heightmap(TerrainData* owner) : m_Owner(owner) {}

Heightmap::~Heightmap()
{
    // Colliders built on the field let go of it first: one whose game object is no user of the
    // asset hears of its end from nothing else.
    while (ListNode<Collider>* node = m_Colliders.First())
    {
        if (node == m_Colliders.End())
            break;
        node->GetOwner()->Cleanup();
        // The loop takes the first node each time, so a node still linked after Cleanup has to be
        // unlinked here or the loop would not advance.
        node->RemoveFromList();
    }
    ReleaseHeightField();
}

template <class TransferFunction>
void Heightmap::Transfer(TransferFunction& transfer)
{
    // One function serves writing and reading, so the order of these lines is the order of the
    // stored fields. The owner, the collider list and the height field exist only at run time and
    // are left out.
    TRANSFER(m_Heights);
    TRANSFER(m_PrecomputedError);
    TRANSFER(m_MinMaxPatchHeights);
    TRANSFER(m_DefaultPhysicMaterial);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_Levels);
    TRANSFER(m_Scale);
    if constexpr (TransferFunction::IsReading())
        CheckReadSizes();
}

// The template's body is visible only in this source file, so a further transfer type needs its
// own instantiation here to link.
template void Heightmap::Transfer(BinaryWriteTransfer&);
template void Heightmap::Transfer(BinaryReadTransfer&);
template void Heightmap::Transfer(RemapPPtrTransfer&);
template void Heightmap::Transfer(TypeTreeTransfer&);

void Heightmap::CheckReadSizes()
{
    // Runs before the early return below, so a map without samples gets a finite scale too.
    CheckReadScale();
    // A map that was never filled is valid and passes without a log entry.
    if (m_Heights.empty() && m_Width == 0 && m_Height == 0 && m_PrecomputedError.empty() &&
        m_MinMaxPatchHeights.empty())
        return;
    // The level range is tested before the size formulas run, because they shift by the level
    // count and a negative or huge shift is undefined.
    bool valid = m_Levels >= 0 && m_Levels <= kHeightmapMaxLevels && m_Width == m_Height;
    if (valid)
    {
        const int64_t side = HeightmapSideForLevels(m_Levels);
        const int64_t patches = HeightmapPatchCountForLevels(m_Levels);
        // With 0 levels this asks for 17 samples a side, 289 in all, at least 1 error and at least
        // 2 range values. Longer patch arrays are accepted, since lookups stop at the patch count.
        valid = m_Width == side && static_cast<int64_t>(m_Heights.size()) == side * side &&
                static_cast<int64_t>(m_PrecomputedError.size()) >= patches &&
                static_cast<int64_t>(m_MinMaxPatchHeights.size()) >= 2 * patches;
    }
    if (valid)
        return;
    const char* name = m_Owner != nullptr ? m_Owner->GetName() : "";
    LogError(FormatString("The heightmap of terrain data '%s' has %d x %d samples and %d levels, which do not "
                          "match its %d samples and patch data (each side must be 16 * 2^levels + 1); it is "
                          "left empty.",
                          name, m_Width, m_Height, m_Levels, static_cast<int>(m_Heights.size())),
             m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    // Cleared after the log call, which reports the sizes as they were read. Samples, patch arrays
    // and dimensions go together, so no later lookup meets a half-valid map.
    m_Heights.clear();
    m_PrecomputedError.clear();
    m_MinMaxPatchHeights.clear();
    m_Width = m_Height = m_Levels = 0;
}

void Heightmap::CheckReadScale()
{
    // Every bound, normal and height is a product of the scale: an axis that is not finite
    // takes the default of 1, the finite ones stay.
    if (IsFinite(m_Scale))
        return;
    const char* name = m_Owner != nullptr ? m_Owner->GetName() : "";
    LogError(FormatString("The heightmap of terrain data '%s' has a scale of (%g, %g, %g), which is not finite; "
                          "an axis that is not finite is set to 1.",
                          name, m_Scale.x, m_Scale.y, m_Scale.z),
             m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    // Works through pointers so that the member itself changes: (infinity, 600, 2) becomes (1,
    // 600, 2).
    for (float* axis : {&m_Scale.x, &m_Scale.y, &m_Scale.z})
    {
        if (!IsFinite(*axis))
            *axis = 1.0f;
    }
}

bool Heightmap::SetHeights(int levels, const std::vector<int16_t>& heights)
{
    // Both checks come before the first assignment, so a refused call leaves the old map whole.
    // The level check also keeps the shift in the side formula defined.
    if (levels < 0 || levels > kHeightmapMaxLevels)
        return false;
    const int64_t side = HeightmapSideForLevels(levels);
    if (static_cast<int64_t>(heights.size()) != side * side)
        return false;
    m_Heights = heights;
    m_Width = m_Height = static_cast<int>(side);
    m_Levels = levels;
    const auto patches = static_cast<size_t>(HeightmapPatchCountForLevels(levels));
    // Until RecomputeDirtyPatches runs, GetPatchError returns infinity for these patches and their
    // bounds are flat at height 0. An existing height field is not touched here and keeps the
    // earlier samples until it is reloaded.
    m_PrecomputedError.assign(patches, kHeightmapDirtyPatch);
    m_MinMaxPatchHeights.assign(patches * 2, 0.0f);
    return true;
}

// Samples

int16_t Heightmap::GetRawHeight(int x, int y) const
{
    // Must precede the clamps: with a width of 0 the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (m_Heights.empty())
        return 0;
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    // The y coordinate runs fastest. On a 17-sample side, (2, 3) is at 3 + 2 * 17 = 37.
    return m_Heights[static_cast<size_t>(y) + static_cast<size_t>(x) * static_cast<size_t>(m_Height)];
}

float Heightmap::GetHeight(int x, int y) const
{
    // With a height scale of 600, raw 16383 is half of 32766 and gives 300; negative samples give
    // negative heights.
    return (m_Scale.y / kHeightmapFullHeight) * static_cast<float>(GetRawHeight(x, y));
}

Vector3f Heightmap::GetSize() const
{
    // The samples span one interval fewer than their count: 33 samples spaced 2 apart cover 64.
    // The y scale is already the full height, not a spacing.
    return Vector3f(m_Scale.x * static_cast<float>(m_Width - 1), m_Scale.y, m_Scale.z * static_cast<float>(m_Height - 1));
}

Vector3f Heightmap::GetNormal(int x, int y) const
{
    const auto h = [this](int a, int b) { return GetHeight(a, b); };
    // Each row's (column's) difference first: level ground gives exactly zero.
    return SobelNormal((h(x + 1, y - 1) - h(x - 1, y - 1)) + 2.0f * (h(x + 1, y) - h(x - 1, y)) +
                           (h(x + 1, y + 1) - h(x - 1, y + 1)),
                       (h(x - 1, y + 1) - h(x - 1, y - 1)) + 2.0f * (h(x, y + 1) - h(x, y - 1)) +
                           (h(x + 1, y + 1) - h(x + 1, y - 1)));
}

Vector3f Heightmap::SobelNormal(float differenceX, float differenceZ) const
{
    // Samples no distance apart along an axis leave no slope to measure along it: the difference
    // over a spacing of 0 would make the normal NaN.
    const float gx = m_Scale.x != 0.0f ? differenceX / m_Scale.x : 0.0f;
    const float gz = m_Scale.z != 0.0f ? differenceZ / m_Scale.z : 0.0f;
    // The Sobel weights 1 + 2 + 1 across two spacings add up to 8 times the slope, so the vertical
    // part is 8 and its square 64. A slope of 1 along x gives gx = 8, length sqrt(128) and a
    // normal of about (-0.71, 0.71, 0). The length is at least 8 for finite input, so the division
    // never meets 0.
    const float length = std::sqrt(gx * gx + 64.0f + gz * gz);
    return Vector3f(-gx / length, 8.0f / length, -gz / length);
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    const float fx = static_cast<float>(m_Width - 1) * HeightmapUnitCoordinate(u);
    const float fy = static_cast<float>(m_Height - 1) * HeightmapUnitCoordinate(v);
    // At u = 1 this is the last sample with a fraction of 0; the read at x + 1 is clamped by
    // GetRawHeight.
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x);
    const float ty = fy - static_cast<float>(y);
    const float h00 = GetHeight(x, y);
    const float h10 = GetHeight(x + 1, y);
    const float h01 = GetHeight(x, y + 1);
    const float h11 = GetHeight(x + 1, y + 1);
    // Each quad is split from (x, y) to (x + 1, y + 1), as the physics height field splits it.
    if (tx > ty)
        return h00 + tx * (h10 - h00) + ty * (h11 - h10);
    // The other triangle, walking from h00 to h01 and then to h11. With corners h00 = 0, h10 = 10,
    // h01 = 20, h11 = 40, the point (0.25, 0.75) gives 15 + 5 = 20, and (0.75, 0.25) in the first
    // triangle gives 7.5 + 7.5 = 15. On the diagonal both formulas agree, so the surface has no
    // step there.
    return h00 + ty * (h01 - h00) + tx * (h11 - h01);
}

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    const float fx = static_cast<float>(m_Width - 1) * HeightmapUnitCoordinate(u);
    const float fy = static_cast<float>(m_Height - 1) * HeightmapUnitCoordinate(v);
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x);
    const float ty = fy - static_cast<float>(y);
    const Vector3f a = GetNormal(x, y);
    const Vector3f b = GetNormal(x + 1, y);
    const Vector3f c = GetNormal(x, y + 1);
    const Vector3f d = GetNormal(x + 1, y + 1);
    // Blends all four corners bilinearly, unlike the height, which follows the two triangles. A
    // blend of differing unit vectors is shorter than 1, so it is normalised below.
    const Vector3f normal = (a * (1.0f - tx) + b * tx) * (1.0f - ty) + (c * (1.0f - tx) + d * tx) * ty;
    const float length = Magnitude(normal);
    return length > 0.0f ? normal / length : normal;
}

// Patches

int Heightmap::GetTotalPatchCount() const
{
    // The formula gives 1 even for 0 levels, so emptiness is decided by the samples. At the
    // maximum of 14 levels the count is 357913941, which still fits an int.
    return m_Heights.empty() ? 0 : static_cast<int>(HeightmapPatchCountForLevels(m_Levels));
}

int Heightmap::GetPatchIndex(int px, int py, int level) const
{
    // The position within the level, then the sizes of all finer levels added in front. With 2
    // levels, patch (1, 0) of level 1 is 1 + 16 = 17, and the single patch of level 2 is 16 + 4 =
    // 20, the last. The coordinates are not checked: px equal to the row length would name the
    // next row's first patch.
    int index = px + py * GetPatchCountAtLevel(level);
    for (int l = 0; l < level; ++l)
        index += 1 << (2 * (m_Levels - l));
    return index;
}

float Heightmap::GetPatchError(int px, int py, int level) const
{
    const int index = GetPatchIndex(px, py, level);
    if (index < 0 || index >= GetTotalPatchCount())
        return 0.0f;
    return m_PrecomputedError[static_cast<size_t>(index)];
}

AABB Heightmap::GetPatchBounds(int px, int py, int level) const
{
    const int index = GetPatchIndex(px, py, level);
    if (index < 0 || index >= GetTotalPatchCount())
        return AABB{};
    const float side = static_cast<float>(kHeightmapPatchQuads << level);
    const float x0 = static_cast<float>(px) * side * m_Scale.x;
    const float x1 = static_cast<float>(px + 1) * side * m_Scale.x;
    const float z0 = static_cast<float>(py) * side * m_Scale.z;
    const float z1 = static_cast<float>(py + 1) * side * m_Scale.z;
    // The stored range is a fraction of the height scale, so the bounds follow SetScale without a
    // recompute. Patch errors are stored as world heights instead.
    const float low = m_MinMaxPatchHeights[static_cast<size_t>(index) * 2] * m_Scale.y;
    const float high = m_MinMaxPatchHeights[static_cast<size_t>(index) * 2 + 1] * m_Scale.y;
    AABB bounds;
    bounds.center = Vector3f((x0 + x1) * 0.5f, (low + high) * 0.5f, (z0 + z1) * 0.5f);
    bounds.extents = Vector3f((x1 - x0) * 0.5f, (high - low) * 0.5f, (z1 - z0) * 0.5f);
    return bounds;
}

void Heightmap::BuildLevelGrid(int px, int py, int level, float* grid) const
{
    const float scale = m_Scale.y / kHeightmapFullHeight;
    for (int i = 0; i < kHeightmapPatchSamples; ++i)
    {
        // Steps in the level's own grid, then widens to full-resolution samples: px = 1, i = 16 at
        // level 1 is 32 << 1 = 64. Nothing is clamped, so the patch must lie inside the map.
        const size_t x = static_cast<size_t>((px * kHeightmapPatchQuads + i) << level);
        for (int j = 0; j < kHeightmapPatchSamples; ++j)
        {
            const size_t y = static_cast<size_t>((py * kHeightmapPatchQuads + j) << level);
            grid[i * kHeightmapPatchSamples + j] =
                scale * static_cast<float>(m_Heights[y + x * static_cast<size_t>(m_Height)]);
        }
    }
}

float Heightmap::ComputePatchError(int px, int py, int level) const
{
    // Level 0 uses every sample, so it cannot differ from the full map.
    if (level == 0)
        return 0.0f;
    float grid[kHeightmapPatchSamples * kHeightmapPatchSamples];
    BuildLevelGrid(px, py, level, grid);
    const int step = 1 << level;
    const int fineSide = kHeightmapPatchQuads * step;
    const int originX = px * fineSide;
    const int originY = py * fineSide;
    const float scale = m_Scale.y / kHeightmapFullHeight;
    // A power of two is exact in a float, so samples the level keeps fall exactly on grid points
    // and give an error of 0.
    const float inverseStep = 1.0f / static_cast<float>(step);
    float largest = 0.0f;
    for (int i = 0; i <= fineSide; ++i)
    {
        const float r = static_cast<float>(i) * inverseStep;
        const int r0 = static_cast<int>(std::floor(r));
        // On the last row r is 16 and r0 + 1 would leave the grid; the fraction is 0 there, so the
        // repeated row adds nothing.
        const int r1 = std::min(r0 + 1, kHeightmapPatchQuads);
        const float fr = r - static_cast<float>(r0);
        const size_t x = static_cast<size_t>(originX + i);
        for (int j = 0; j <= fineSide; ++j)
        {
            const float c = static_cast<float>(j) * inverseStep;
            const int c0 = static_cast<int>(std::floor(c));
            const int c1 = std::min(c0 + 1, kHeightmapPatchQuads);
            const float fc = c - static_cast<float>(c0);
            const float coarse =
                (1.0f - fc) * ((1.0f - fr) * grid[r0 * kHeightmapPatchSamples + c0] +
                               fr * grid[r1 * kHeightmapPatchSamples + c0]) +
                fc * ((1.0f - fr) * grid[r0 * kHeightmapPatchSamples + c1] + fr * grid[r1 * kHeightmapPatchSamples + c1]);
            const size_t y = static_cast<size_t>(originY + j);
            const float fine = scale * static_cast<float>(m_Heights[y + x * static_cast<size_t>(m_Height)]);
            // Keeps the largest vertical gap between a full-resolution sample and the coarse
            // surface: if kept heights 10 and 14 surround a skipped 15, the surface gives 12 and
            // the error is 3.
            largest = std::max(largest, std::fabs(fine - coarse));
        }
    }
    return largest;
}

void Heightmap::ComputePatchMinMax(int px, int py, int level)
{
    float grid[kHeightmapPatchSamples * kHeightmapPatchSamples];
    BuildLevelGrid(px, py, level, grid);
    // Covers the 289 samples this level takes; those it skips do not widen the range.
    const auto [low, high] = std::minmax_element(std::begin(grid), std::end(grid));
    const size_t index = static_cast<size_t>(GetPatchIndex(px, py, level));
    // A height scale of 0 makes every world height 0: the range is 0 rather than 0 / 0.
    m_MinMaxPatchHeights[index * 2] = m_Scale.y != 0.0f ? *low / m_Scale.y : 0.0f;
    m_MinMaxPatchHeights[index * 2 + 1] = m_Scale.y != 0.0f ? *high / m_Scale.y : 0.0f;
}

void Heightmap::RecomputeDirtyPatches(std::vector<int>& recomputed)
{
    recomputed.clear();
    if (m_Heights.empty())
        return;
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int count = GetPatchCountAtLevel(level);
        for (int py = 0; py < count; ++py)
        {
            for (int px = 0; px < count; ++px)
            {
                const int index = GetPatchIndex(px, py, level);
                float& error = m_PrecomputedError[static_cast<size_t>(index)];
                // The error alone marks a patch dirty, for its height range as well. Both are
                // therefore computed together below, as writing the error removes the mark.
                if (error != kHeightmapDirtyPatch)
                    continue;
                error = ComputePatchError(px, py, level);
                ComputePatchMinMax(px, py, level);
                // The loops follow the index layout, so the list comes out in ascending order.
                recomputed.push_back(index);
            }
        }
    }
}

// Physics

int Heightmap::GetPhysicMaterialIndex() const
{
    const PhysicMaterial* material = m_DefaultPhysicMaterial;
    // A negative index from the material also falls back to 0.
    return material != nullptr ? std::max(material->GetMaterialIndex(), 0) : 0;
}

void* Heightmap::GetHeightField()
{
    // Nothing is cached on failure: without physics or samples the result stays null and the next
    // call tries again.
    if (m_HeightField == nullptr)
        CreateOrUpdateHeightField();
    return m_HeightField;
}

void Heightmap::AwakeFromLoad()
{
    // The field is brought up to date before the colliders recreate their shapes below.
    if (GetIPhysics() != nullptr)
        CreateOrUpdateHeightField();
    // A collider may leave the list while it recreates: the next node is taken first.
    for (ListNode<Collider>* node = m_Colliders.First(); node != nullptr && node != m_Colliders.End();)
    {
        ListNode<Collider>* next = node->GetNext();
        node->GetOwner()->Create(nullptr);
        node = next;
    }
}

void Heightmap::CreateOrUpdateHeightField()
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || m_Heights.empty())
        return;
    // Both triangles of every cell take the default material; every cell is split from its
    // (x, z) corner, as GetInterpolatedHeight splits it. Freed once the physics copied it.
    const uint32_t material = static_cast<uint32_t>(GetPhysicMaterialIndex()) & 0x7F;
    std::vector<uint32_t> samples(m_Heights.size());
    // The height passes through uint16_t so that a negative sample does not extend its sign into
    // the material bits: -2 with material 3 packs to 0x0303FFFE, plus the tessellation bit. The
    // 7-bit mask turns a material index of 130 into 2.
    for (size_t k = 0; k < m_Heights.size(); ++k)
        samples[k] = static_cast<uint16_t>(m_Heights[k]) | material << 16 | kHeightFieldTessellationBit |
                     material << 24;
    HeightFieldDescription description;
    // Rows run along x and columns along z, which matches the y-fastest order of m_Heights, so the
    // samples need no reordering.
    description.rows = static_cast<uint32_t>(m_Width);
    description.columns = static_cast<uint32_t>(m_Height);
    description.sampleFormat = kHeightFieldSamplesS16TM;
    description.sampleStride = 4;
    description.samples = samples.data();
    description.convexEdgeThreshold = 4.0f;
    // Reloading keeps the same handle in m_HeightField; a new one is stored only when none exists.
    if (m_HeightField != nullptr)
        physics->ReloadHeightField(m_HeightField, description);
    else
        m_HeightField = physics->CreateHeightField(description);
}

void Heightmap::ReleaseHeightField()
{
    if (m_HeightField == nullptr)
        return;
    if (IPhysics* physics = GetIPhysics())
        physics->ReleaseHeightField(m_HeightField);
    // Cleared even when the physics module is gone, so a second release does nothing.
    m_HeightField = nullptr;
}
