/*
 * Turns a canvas's element list into meshes ready to draw. BuildBatches gives the elements sort
 * keys, sorts the drawn ones by key, cuts the sorted list into runs of one material and texture,
 * and spreads the runs over as many meshes as the vertex limit asks for. The keys come from
 * comparing canvas rectangles with groups of earlier elements, so an element can move forward past
 * others that it does not overlap. The sorted list points into the caller's element array, which
 * must stay in place until BuildBatches returns. Sub-meshes and batch records share one numbering,
 * in which nested canvases keep a slot without geometry.
 */
#include "Runtime/ui/CanvasBatchBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/logging/Assert.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/textures/Texture.h"

namespace UI
{
namespace
{
// A group that met another material or texture takes no more members than this.
constexpr size_t kMaxClosedGroupMembers = 8;

// What the key computation keeps of the runs of elements, group by group: the union of the
// members' rectangles and the largest order index lie apart from the members, so the backwards
// search over many groups reads little. A group's members are consecutive in `members`.
// `reach[g]` is the union of the rectangles of groups 0 to g: an element outside it overlaps no
// member of those groups, so the search ends there.
struct BatchGroups
{
    // The arrays from here to `closed` hold one entry per group and grow together in Begin;
    // `members` holds one entry per element.
    std::vector<Rectf> rects;
    std::vector<Rectf> reach;
    std::vector<int32_t> largestOrderIndex;
    std::vector<int32_t> firstMember;
    // 0 while all members share the first one's material and texture. Meeting a different element
    // sets it to 1, even when that element is not drawn and so does not join.
    std::vector<uint8_t> closed;
    std::vector<int32_t> members;

    size_t Count() const { return rects.size(); }
    // One past the group's last position in `members`. With firstMember {0, 3} and five members,
    // group 0 spans 0 to 3 and group 1 spans 3 to 5; the last group has no successor and ends with
    // the list.
    int32_t MemberEnd(size_t group) const
    {
        return group + 1 < Count() ? firstMember[group + 1] : static_cast<int32_t>(members.size());
    }
    void Begin(const CanvasElement& element, int32_t index)
    {
        rects.push_back(element.canvasRect);
        reach.push_back(element.canvasRect);
        // Count reads the size of `rects`, so the new entries of both `rects` and `reach` must be
        // pushed before this call. It replaces the plain rectangle with the union over all groups
        // so far.
        UpdateReach();
        largestOrderIndex.push_back(element.orderIndex);
        firstMember.push_back(static_cast<int32_t>(members.size()));
        closed.push_back(0);
        members.push_back(index);
    }
    // To the most recent group.
    void Add(const CanvasElement& element, int32_t index);
    // The most recent group's reach after its rectangle changed.
    void UpdateReach();
};

// Touching counts as overlapping.
bool RectsOverlap(const Rectf& a, const Rectf& b)
{
    return a.GetRight() >= b.x && b.GetRight() >= a.x && a.GetTop() >= b.y && b.GetTop() >= a.y;
}

// The last two fields of a Rectf are sizes, not corners, so the union is found on edges and turned
// back into width and height.
Rectf UnionRect(const Rectf& a, const Rectf& b)
{
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.GetRight(), b.GetRight());
    const float top = std::max(a.GetTop(), b.GetTop());
    return Rectf{left, bottom, right - left, top - bottom};
}

void BatchGroups::Add(const CanvasElement& element, int32_t index)
{
    members.push_back(index);
    largestOrderIndex.back() = std::max(largestOrderIndex.back(), element.orderIndex);
    rects.back() = UnionRect(rects.back(), element.canvasRect);
    UpdateReach();
}

// Updating the last entry is enough because members join the most recent group, which leaves the
// rectangles of older groups as they were.
void BatchGroups::UpdateReach()
{
    const size_t last = Count() - 1;
    reach[last] = last == 0 ? rects[last] : UnionRect(reach[last - 1], rects[last]);
}

// Compares identities, not contents: two material objects with equal settings still count as
// different and split a batch.
bool SameMaterialAndTexture(const CanvasElement& a, const CanvasElement& b)
{
    return a.material == b.material && a.texture == b.texture;
}

// The largest order index of the group's members, or -1 ("none") when element i need not be
// drawn after this group.
int32_t TestGroup(const BatchGroups& groups, size_t g, const CanvasElement* elements, int32_t i)
{
    const CanvasElement& element = elements[i];
    // Rejects a whole group on its stored index and union rectangle before any member is read.
    if (groups.largestOrderIndex[g] > i || !RectsOverlap(groups.rects[g], element.canvasRect))
        return -1;
    const int32_t first = groups.members[groups.firstMember[g]];
    if (!groups.closed[g] &&
        (first == i || (SameMaterialAndTexture(elements[first], element) && !element.nestedCanvas)))
        return -1;
    // The union rectangle can cover gaps between members, so a hit on it is confirmed member by
    // member. The result is the group's largest order index, not that of the member hit: for
    // members with order indices 3, 4 and 5, overlapping the first one alone still returns 5.
    for (int32_t m = groups.firstMember[g]; m < groups.MemberEnd(g); ++m)
    {
        if (RectsOverlap(elements[groups.members[m]].canvasRect, element.canvasRect))
            return groups.largestOrderIndex[g];
    }
    return -1;
}

// Finds the place in the draw order that element i may take. The key is one more than the largest
// order index of the group it must follow, so a returned 5 gives key 6; keys therefore have gaps
// and are not batch numbers.
int32_t SortKey(const BatchGroups& groups, const CanvasElement* elements, int32_t i)
{
    if (!IsCanvasElementDrawn(elements[i]))
        return -1;
    const Rectf& rect = elements[i].canvasRect;
    // Searches from the newest group back. The first group that must come before the element
    // decides the key, and older ones are not read.
    for (size_t g = groups.Count(); g-- > 0;)
    {
        if (!RectsOverlap(groups.reach[g], rect))
            break;
        if (g == groups.Count() - 1 && !groups.closed[g])
            continue;
        const int32_t value = TestGroup(groups, g, elements, i);
        if (value >= 0)
            return value + 1;
    }
    // Nothing found has to come first, so the element gets the lowest key of a drawn element.
    return 0;
}

// A run of sorted elements drawn as one sub-mesh.
struct Batch
{
    int32_t vertexCount = 0;
    int32_t firstElement = 0;
    int32_t elementCount = 0;
    // False for a nested canvas, whose batch has no vertices but keeps its position between the
    // batches around it.
    bool draws = true;
};

// Splits the sorted list into consecutive runs without reordering it. Sorted elements with
// materials A, A, B, A give three batches, since the last A is not next to the first two.
void CutIntoBatches(const std::vector<const CanvasElement*>& sorted, std::vector<Batch>& batches)
{
    const int32_t count = static_cast<int32_t>(sorted.size());
    for (int32_t i = 0; i < count;)
    {
        Batch batch;
        batch.firstElement = i;
        if (sorted[i]->nestedCanvas)
        {
            batch.elementCount = 1;
            batch.draws = false;
            batches.push_back(batch);
            ++i;
            continue;
        }
        // Starts at i itself, which matches its own material and texture, so a batch has at least
        // one element and the outer loop moves on.
        int32_t k = i;
        while (k < count && !sorted[k]->nestedCanvas && SameMaterialAndTexture(*sorted[k], *sorted[i]))
        {
            batch.vertexCount += sorted[k]->vertexCount;
            ++k;
        }
        batch.elementCount = k - i;
        batches.push_back(batch);
        i = k;
    }
}

// The record keeps the mesh's instance ID instead of a pointer, so users look it up through
// GetMesh and must handle null.
Mesh* CreateBatchedMesh(CanvasBatchedMesh& record)
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->Reset();
    mesh->SetHideFlags(kHiddenEngineObjectFlags);
    mesh->SetName("BatchedMesh");
    mesh->AwakeFromLoad(kAwakeInstantiated);
    mesh->MarkDynamic();
    record.mesh = mesh->GetInstanceID();
    return mesh;
}

// Indexing the map adds a missing record, and adding to a std::map leaves references to its other
// records valid.
CanvasBatchedMesh& RecordWithMesh(CanvasBatchedMeshes& meshes, int index)
{
    CanvasBatchedMesh& record = meshes[index];
    if (record.GetMesh() == nullptr)
        CreateBatchedMesh(record);
    return record;
}

float ToLinear(float value, bool linear)
{
    return linear ? GammaToLinearSpace(value) : value;
}

// A channel that is not a number is 0, as in ToColorRGBA32: converting NaN to a byte is
// undefined.
uint8_t ChannelByte(float value)
{
    // The added half rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    const float clamped = value > 0.0f ? (value > 1.0f ? 1.0f : value) : 0.0f;
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

// The canvas alpha as the bytes can hold it.
float QuantizeAlpha(float alpha)
{
    // For alpha from 0 to 1 this rounds to the nearest byte step: 0.5 gives 128, returned as
    // 128/255, about 0.502. For a negative value the subtraction turns the cast's truncation into
    // rounding down, so -0.3 becomes -1.
    float scaled = alpha * 255.0f + 0.5f;
    if (scaled < 0.0f)
        scaled -= 0.99999994f;
    return static_cast<float>(static_cast<int32_t>(scaled) & 255) / 255.0f;
}

// Writes one element's vertices, transformed into canvas space, at `out`, and grows the bounds
// by their positions.
void WriteElementVertices(const CanvasElement& element, float alpha, bool linear, UIVertex* out, Vector3f& min,
                          Vector3f& max)
{
    // The element's colour over 255: each vertex byte times it is the channel.
    const float kByteScale = 1.0f / 255.0f;
    const float red = ToLinear(element.color.r, linear);
    const float green = ToLinear(element.color.g, linear);
    const float blue = ToLinear(element.color.b, linear);
    // Alpha is a coverage factor and is not converted to linear. Element, canvas and group alpha
    // are multiplied once here, with the byte scale folded in: an element alpha of 0.5, the others
    // being 1, turns a vertex alpha of 200 into 100.
    const float alphaScale = element.color.a * alpha * element.groupAlpha * kByteScale;

    const Matrix4x4f& m = element.elementToCanvas;
    // Normals and tangents turn with the matrix but keep their length under uniform scale.
    Matrix4x4f n = m;
    n.m_Data[12] = n.m_Data[13] = n.m_Data[14] = 0.0f;
    // The length of the first column is the scale along x and stands for all three axes: with a
    // uniform scale of 2 the columns are multiplied by 0.5. A scale near zero skips the division
    // and leaves the columns as they are.
    const float columnLength = std::sqrt(m.m_Data[0] * m.m_Data[0] + m.m_Data[1] * m.m_Data[1] + m.m_Data[2] * m.m_Data[2]);
    if (columnLength > 1e-6f)
    {
        const float inverse = 1.0f / columnLength;
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                n.m_Data[row + column * 4] *= inverse;
    }

    for (int32_t v = 0; v < element.vertexCount; ++v)
    {
        const UIVertex& in = element.vertices[v];
        UIVertex& vertex = out[v];
        const Vector3f position = m.MultiplyPoint3(in.position);
        vertex.position = position;
        min = Vector3f(std::min(min.x, position.x), std::min(min.y, position.y), std::min(min.z, position.z));
        max = Vector3f(std::max(max.x, position.x), std::max(max.y, position.y), std::max(max.z, position.z));
        vertex.normal = n.MultiplyVector3(in.normal);
        // In linear space the vertex colour is converted before the multiplication, because
        // multiplying gamma values and converting afterwards would give a different colour. The
        // product is stored as a linear byte.
        if (linear)
            vertex.color = ColorRGBA32(ChannelByte(red * GammaToLinearSpace(in.color.r * kByteScale)),
                                       ChannelByte(green * GammaToLinearSpace(in.color.g * kByteScale)),
                                       ChannelByte(blue * GammaToLinearSpace(in.color.b * kByteScale)),
                                       ChannelByte(alphaScale * in.color.a));
        else
            vertex.color = ColorRGBA32(ChannelByte(red * kByteScale * in.color.r),
                                       ChannelByte(green * kByteScale * in.color.g),
                                       ChannelByte(blue * kByteScale * in.color.b), ChannelByte(alphaScale * in.color.a));
        vertex.uv0 = in.uv0;
        vertex.uv1 = in.uv1;
        // The matrix turns the direction alone; w is a sign for the bitangent by the usual
        // convention and is copied unchanged.
        const Vector3f tangent = n.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z));
        vertex.tangent = Vector4f(tangent.x, tangent.y, tangent.z, in.tangent.w);
    }
}

// The mesh's vertex data is one interleaved stream laid out exactly as a UI vertex.
bool MeshHoldsUIVertices(const Mesh& mesh)
{
    const VertexData& data = mesh.GetVertexData();
    if (data.GetChannelStride(kVertexChannelPosition) != sizeof(UIVertex))
        return false;
    // Indexed by channel number, so the entries must stay in the order of the vertex channel
    // constants.
    const size_t offsets[kVertexChannelCount] = {offsetof(UIVertex, position), offsetof(UIVertex, normal),
                                                 offsetof(UIVertex, color),    offsetof(UIVertex, uv0),
                                                 offsetof(UIVertex, uv1),      offsetof(UIVertex, tangent)};
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        const ChannelInfo& info = data.GetChannel(channel);
        if (info.stream != 0 || info.offset != offsets[channel])
            return false;
    }
    return true;
}

// Writes the batches as consecutive vertices and one index list, then gives each batch its part as
// a sub-mesh. The caller has already checked the vertex limit, on which the 16-bit indices depend.
void FillMesh(Mesh& mesh, const std::vector<const CanvasElement*>& sorted, const Batch* batches, int batchCount,
              float canvasAlpha)
{
    int32_t vertexCount = 0;
    for (int b = 0; b < batchCount; ++b)
        vertexCount += batches[b].vertexCount;
    mesh.ResizeVertices(static_cast<uint32_t>(vertexCount), kVertexAllChannelsMask, kSingleStreamLayout,
                        kDefaultChannelsLayout);
    // Placeholders are counted too, so sub-mesh b belongs to batch record b. Leaving them out
    // would shift the materials of the batches behind them.
    mesh.SetSubMeshCount(static_cast<uint32_t>(batchCount), false);

    const float alpha = QuantizeAlpha(canvasAlpha);
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    UIVertex* out = reinterpret_cast<UIVertex*>(mesh.GetVertexDataForWriting().GetDataPtr());
    // The vertices are written through a UIVertex pointer, so a mesh layout that differs in stride
    // or in one offset would scramble the data.
    Assert(vertexCount == 0 || MeshHoldsUIVertices(mesh));

    // Quads, four vertices each: a partial quad at an element's end gets no index.
    std::vector<uint16_t> indices;
    // An upper bound, as whole quads per element cannot exceed whole quads of the total: two
    // elements of 6 vertices reserve 18 indices and use 12.
    indices.reserve(static_cast<size_t>(vertexCount) / 4 * 6);
    std::vector<uint32_t> indexCounts(static_cast<size_t>(batchCount), 0);
    MinMaxAABB meshBounds = MinMaxAABB::Empty();
    int32_t next = 0;
    for (int b = 0; b < batchCount; ++b)
    {
        const Batch& batch = batches[b];
        if (!batch.draws)
            continue;
        for (int32_t e = batch.firstElement; e < batch.firstElement + batch.elementCount; ++e)
        {
            const CanvasElement& element = *sorted[e];
            WriteElementVertices(element, alpha, linear, out + next, meshBounds.min, meshBounds.max);
            for (int32_t q = 0; q + 4 <= element.vertexCount; q += 4)
            {
                // Indices count from the start of the mesh, not of the element. With `next` at 8
                // the first quad is 8, 9, 10 and 10, 11, 8. At the limit of 65535 vertices the
                // highest index is 65534, which fits 16 bits.
                const uint16_t first = static_cast<uint16_t>(next + q);
                const uint16_t quad[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                          static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3), first};
                indices.insert(indices.end(), quad, quad + 6);
                indexCounts[static_cast<size_t>(b)] += 6;
            }
            // Advances by all the element's vertices, including those of a partial quad, because
            // they were written and counted in the mesh size.
            next += element.vertexCount;
        }
    }

    // Each sub-mesh takes its run of the index list; its vertex range and box come from it.
    size_t firstIndex = 0;
    for (int b = 0; b < batchCount; ++b)
    {
        const uint32_t count = indexCounts[static_cast<size_t>(b)];
        // A placeholder passes no indices and does not advance `firstIndex`, so the next drawn
        // batch starts where the last one ended.
        mesh.SetIndices(count != 0 ? indices.data() + firstIndex : nullptr, count, static_cast<uint32_t>(b),
                        kPrimitiveTriangles, kIndices16Bit);
        firstIndex += count;
    }
    // Keeps its default value when no vertex was written, as the empty minimum and maximum have no
    // meaningful centre.
    AABB bounds;
    if (!meshBounds.IsEmpty())
        bounds = AABB{(meshBounds.min + meshBounds.max) * 0.5f, (meshBounds.max - meshBounds.min) * 0.5f};
    mesh.SetBounds(bounds);
    mesh.SetChannelsDirty(kVertexAllChannelsMask, true);
}

// The per-batch records of a mesh: material, texture block and placeholder flag.
void RecordBatches(CanvasBatchedMesh& record, const std::vector<const CanvasElement*>& sorted, const Batch* batches,
                   int batchCount)
{
    record.batches.resize(static_cast<size_t>(batchCount));
    const int32_t mainTexture = InternPropertyName("_MainTex");
    for (int b = 0; b < batchCount; ++b)
    {
        CanvasBatchRecord& out = record.batches[static_cast<size_t>(b)];
        const Batch& batch = batches[b];
        // One element can speak for the batch, since the cut put elements of a single material and
        // texture into it.
        const CanvasElement& first = *sorted[batch.firstElement];
        out.placeholder = !batch.draws;
        out.material = batch.draws ? first.material : 0;
        out.textureBlock.reset();
        // The ID may resolve to nothing or to an object of another class; the batch then keeps its
        // material and has no texture block.
        Object* texture = FindObjectInMap(first.texture);
        if (texture != nullptr && texture->IsDerivedFromClass(Texture::kClassID))
        {
            const Texture& resolved = static_cast<const Texture&>(*texture);
            out.textureBlock = std::make_unique<RendererPropertyBlock>();
            out.textureBlock->AddTexture(mainTexture, resolved.GetDimension(), resolved.GetTextureID());
        }
    }
}

void FillMeshRecord(CanvasBatchedMesh& record, const std::vector<const CanvasElement*>& sorted,
                    const Batch* batches, int batchCount, float canvasAlpha)
{
    if (batchCount > 0)
    {
        // Summed in 64 bits so that the total cannot overflow before it is compared with the
        // limit.
        int64_t vertexCount = 0;
        for (int b = 0; b < batchCount; ++b)
            vertexCount += batches[b].vertexCount;
        if (vertexCount > kMaxCanvasMeshVertices)
        {
            LogError(FormatString("Canvas element contains more than %d vertices. This is not supported",
                                  kMaxCanvasMeshVertices));
            record.overLimit = true;
        }
        else if (Mesh* mesh = record.GetMesh())
        {
            FillMesh(*mesh, sorted, batches, batchCount, canvasAlpha);
        }
    }
    // Runs for an over-limit mesh as well, so its records still exist and `overLimit` is what
    // tells users to leave them out.
    RecordBatches(record, sorted, batches, batchCount);
}
} // namespace

Mesh* CanvasBatchedMesh::GetMesh() const
{
    // The class check keeps the cast valid if the ID leads to an object that is not a mesh.
    Object* object = FindObjectInMap(mesh);
    return object != nullptr && object->IsDerivedFromClass(Mesh::kClassID) ? static_cast<Mesh*>(object) : nullptr;
}

// Walks the list once and builds the groups as it goes. An element's key is computed before it
// joins a group, so the search sees the elements ahead of it.
void CanvasBatchBuilder::ComputeSortKeys(const CanvasElement* elements, int count, std::vector<int32_t>& keys)
{
    keys.assign(static_cast<size_t>(count), -1);
    BatchGroups groups;
    for (int32_t i = 0; i < count;)
    {
        keys[static_cast<size_t>(i)] = SortKey(groups, elements, i);
        const CanvasElement& first = elements[i];
        if (!IsCanvasElementDrawn(first))
        {
            ++i;
            continue;
        }
        groups.Begin(first, i);
        if (first.nestedCanvas)
        {
            // A nested canvas may draw anywhere: everything after it that it could cover waits.
            groups.rects.back() = Rectf{-1.7014117e38f, -1.7014117e38f, 3.4028235e38f, 3.4028235e38f};
            // Begin computed the reach from the element's own rectangle, so it must be renewed
            // after the replacement. The new one runs from minus to plus half the largest float,
            // which keeps x plus width finite.
            groups.UpdateReach();
            ++i;
            continue;
        }
        const size_t current = groups.Count() - 1;
        int32_t k = i + 1;
        for (; k < count; ++k)
        {
            const size_t memberCount = groups.members.size() - static_cast<size_t>(groups.firstMember[current]);
            // A closed group is full at eight members, while an open one may grow without limit as
            // long as the material and texture stay the same.
            if (groups.closed[current] && memberCount >= kMaxClosedGroupMembers)
                break;
            const CanvasElement& element = elements[k];
            if (!SameMaterialAndTexture(element, first) || element.nestedCanvas)
            {
                // Seven matching members and a different element make a closed group of eight.
                // With eight or more matching members the group ends instead, and the different
                // element starts the next one.
                if (memberCount > kMaxClosedGroupMembers - 1)
                    break;
                groups.closed[current] = 1;
            }
            keys[static_cast<size_t>(k)] = SortKey(groups, elements, k);
            if (IsCanvasElementDrawn(element))
                groups.Add(element, k);
        }
        // The element that ended the group has no key yet; the next pass computes it and opens a
        // group with it.
        i = k;
    }
}

void CanvasBatchBuilder::SortForBatching(const CanvasElement* elements, int count, std::vector<CanvasDepthPair>& order)
{
    std::vector<int32_t> keys;
    ComputeSortKeys(elements, count, keys);
    order.clear();
    for (int32_t i = 0; i < count; ++i)
    {
        if (keys[static_cast<size_t>(i)] >= 0)
            order.push_back(CanvasDepthPair{i, keys[static_cast<size_t>(i)]});
    }
    // std::sort does not keep equal entries in order, so the index breaks ties. Elements with the
    // same key thus stay in list order, and their materials play no part.
    std::sort(order.begin(), order.end(), [](const CanvasDepthPair& a, const CanvasDepthPair& b) {
        return a.key != b.key ? a.key < b.key : a.elementIndex < b.elementIndex;
    });
}

// Clears `overLimit` along with the contents, so that one oversized build does not keep later ones
// from drawing.
void CanvasBatchBuilder::ClearMeshes(CanvasBatchedMeshes& meshes)
{
    for (auto& [index, record] : meshes)
    {
        if (Mesh* mesh = record.GetMesh())
            DestroySingleObject(mesh);
        record.mesh = 0;
        record.batches.clear();
        record.overLimit = false;
    }
}

void CanvasBatchBuilder::BuildBatches(const CanvasElement* elements, int count, CanvasBatchedMeshes& meshes,
                                      float canvasAlpha)
{
    std::vector<CanvasDepthPair> order;
    SortForBatching(elements, count, order);
    std::vector<const CanvasElement*> sorted;
    sorted.reserve(order.size());
    for (const CanvasDepthPair& pair : order)
        sorted.push_back(&elements[pair.elementIndex]);
    std::vector<Batch> batches;
    CutIntoBatches(sorted, batches);

    // Destroying the old meshes first means RecordWithMesh makes new ones below. Records of an
    // earlier, larger build stay behind empty.
    ClearMeshes(meshes);
    int meshIndex = 0;
    // Mesh 0 is made even when there is nothing to draw; it then has no batches.
    RecordWithMesh(meshes, meshIndex);
    int64_t total = 0;
    size_t firstBatch = 0;
    for (size_t b = 0; b < batches.size(); ++b)
    {
        total += batches[b].vertexCount;
        // A batch is not split between meshes. With batches of 40000, 20000 and 10000 vertices the
        // sum reaches 70000 at the third, so mesh 0 takes the first two and the third opens mesh
        // 1.
        if (total <= kMaxCanvasMeshVertices)
            continue;
        FillMeshRecord(meshes[meshIndex], sorted, batches.data() + firstBatch, static_cast<int>(b - firstBatch),
                       canvasAlpha);
        ++meshIndex;
        RecordWithMesh(meshes, meshIndex);
        // The sum restarts with the batch that did not fit. If that batch alone is above the
        // limit, the following one moves on to another mesh, so the oversized batch ends up by
        // itself and FillMeshRecord rejects it without losing its neighbours.
        total = batches[b].vertexCount;
        firstBatch = b;
    }
    // The loop writes a mesh when a later batch overflows it, so the last range is still open
    // here.
    FillMeshRecord(meshes[meshIndex], sorted, batches.data() + firstBatch,
                   static_cast<int>(batches.size() - firstBatch), canvasAlpha);
}
} // namespace UI
