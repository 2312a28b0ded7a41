/*
 * Builds the colliders of a tile map chunk by chunk, in a 3D and a 2D variant that share their
 * helpers. Build picks the chunks through VisitColliderChunks, and BuildForChunk gathers the
 * shapes of the chunk's tiles through VisitColliderCells into one vertex list and one index list.
 * Welding then gives touching corners the same index, which the removal of shared faces or edges
 * relies on, so the two steps must stay in that order. The 3D variant puts the rest into a mesh,
 * while the 2D variant first joins the edges into chains. Either one clears away the collider
 * components the other kind left on the chunk.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "Kits/Sk2d/Sk2dUtil.h"
#include "Kits/Sk2d/TileMap/BuilderUtil.h"
#include "Kits/Sk2d/TileMap/ColliderBuilder3D.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;

namespace
{
// Applies to each axis on its own, in the map's local units.
constexpr float kWeldTolerance = 0.01f;
// A cosine: directions less than about 2.6 degrees apart count as one straight line.
constexpr float kCollinearLimit = 0.999f;
// Counts of indices, not of shapes. Up to two edges (4 indices) or two triangles (6 indices) skip
// the weld, while a single box, with 8 or 24 indices, goes through it.
constexpr int32_t kWeldThreshold2D = 5;
constexpr int32_t kWeldThreshold3D = 7;
// Pairs of corner numbers that run once around the box, matching the order in which the 2D builder
// adds its corners. The mirrored table walks the same four edges the other way, because a mirrored
// tile turns its corner order around.
constexpr int32_t kBoxEdges[] = {0, 1, 1, 2, 2, 3, 3, 0};
constexpr int32_t kBoxEdgesMirrored[] = {0, 3, 3, 2, 2, 1, 1, 0};
// Eight triangles for the four walls at low y, high y, high x and low x; the faces towards low and
// high z are left out. The numbers depend on the order in which the 3D builder adds its corners.
constexpr int32_t kBoxTriangles[] = {2, 1, 0, 3, 1, 2, 4, 5, 6, 6, 5, 7, 6, 7, 3, 6, 3, 2, 1, 5, 4, 0, 1, 4};

// Within the tolerance two values are equal; NaN equals only NaN and comes after every number.
int32_t CompareAxis(float a, float b)
{
    // A difference with NaN fails every comparison and would make NaN equal to any number, so it
    // is settled beforehand.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) == std::isnan(b) ? 0 : (std::isnan(a) ? 1 : -1);
    const float difference = a - b;
    if (std::fabs(difference) > kWeldTolerance)
        return difference < 0.0f ? -1 : 1;
    return 0;
}

// The two overloads let Weld read the axes of 2D and 3D points by number.
float AxisOf(const SE::Vector2& point, int axis)
{
    return axis == 0 ? point.x : point.y;
}

float AxisOf(const SE::Vector3& point, int axis)
{
    return axis == 0 ? point.x : (axis == 1 ? point.y : point.z);
}

// The rank of each value among its axis's values in ascending order, a value within the
// tolerance of the one before it sharing that one's rank (NaN last, sharing one rank).
std::vector<int32_t> AxisRanks(const std::vector<float>& values)
{
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const float x = values[a];
        const float y = values[b];
        // std::sort needs a consistent order, which a bare < does not give once NaN is among the
        // values.
        if (std::isnan(x) || std::isnan(y))
            return !std::isnan(x) && std::isnan(y);
        return x < y;
    });
    std::vector<int32_t> ranks(values.size(), 0);
    int32_t rank = 0;
    for (size_t i = 1; i < order.size(); ++i)
    {
        // Compares with the direct neighbour, so close values link up: 0, 0.008, 0.016 and 1 get
        // the ranks 0, 0, 0 and 1, although 0 and 0.016 are further apart than the tolerance. The
        // first value in order keeps the rank 0 set above.
        if (CompareAxis(values[order[i]], values[order[i - 1]]) != 0)
            ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

// Welds points that compare equal: each run of equal points in sorted order maps to its first.
// The tolerance comparison is no order to sort by (x 0, 0.008 and 0.016 make a = b and b = c but
// a < c, and a sort fed that may split identical points apart), so the points are sorted by the
// ranks of their axes instead, ties in stored order: where the points of each axis fall in
// groups further apart than the tolerance, as a tile map's corners do, that is the comparison's
// own order.
template <int Axes, class V, class Compare>
std::vector<V> Weld(const std::vector<V>& vertices, std::vector<int32_t>& indices, Compare compare)
{
    std::vector<std::array<int32_t, Axes>> keys(vertices.size());
    for (int axis = 0; axis < Axes; ++axis)
    {
        std::vector<float> values(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            values[i] = AxisOf(vertices[i], axis);
        const std::vector<int32_t> ranks = AxisRanks(values);
        for (size_t i = 0; i < vertices.size(); ++i)
            keys[i][static_cast<size_t>(axis)] = ranks[i];
    }
    std::vector<int32_t> order(vertices.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const auto& ka = keys[static_cast<size_t>(a)];
        const auto& kb = keys[static_cast<size_t>(b)];
        // Falling back to the stored position leaves no ties, so equal input always welds to the
        // same result and the earliest point stands for its group.
        return ka != kb ? ka < kb : a < b;
    });
    std::vector<V> welded;
    std::vector<int32_t> map(vertices.size(), 0);
    for (size_t i = 0; i < order.size(); ++i)
    {
        const V& point = vertices[static_cast<size_t>(order[i])];
        // Measured against the point that was kept, not the one before, so no point moves further
        // than the tolerance on an axis. At equal y, x values of 0, 0.008 and 0.016 in that stored
        // order give two points: 0.008 joins 0, and 0.016 starts anew.
        if (welded.empty() || compare(point, welded.back()) != 0)
            welded.push_back(point);
        map[static_cast<size_t>(order[i])] = static_cast<int32_t>(welded.size()) - 1;
    }
    // Rewrites the caller's indices in place, so from here on they fit the returned points and no
    // longer the old ones. An index outside the old points throws through at().
    for (int32_t& index : indices)
        index = map.at(static_cast<size_t>(index));
    return welded;
}

// Drops tuples that occur twice (in any order of their entries); the rest keep their stored order.
std::vector<int32_t> RemoveDuplicates(const std::vector<int32_t>& indices, size_t width)
{
    // width is the number of indices per shape, 2 for edges and 3 for triangles; a rest too short
    // for a whole shape is ignored.
    const size_t count = indices.size() / width;
    std::vector<std::vector<int32_t>> sorted(count);
    for (size_t t = 0; t < count; ++t)
    {
        sorted[t].assign(indices.begin() + static_cast<std::ptrdiff_t>(t * width),
                         indices.begin() + static_cast<std::ptrdiff_t>((t + 1) * width));
        // The sorted copy serves as the key: neighbouring tiles run along their shared edge in
        // opposite directions, such as 2-3 and 3-2, and both become 2, 3.
        std::sort(sorted[t].begin(), sorted[t].end());
    }
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Brings equal shapes next to each other. The result follows this order of keys, not the order
    // in which the shapes came in.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sorted[a] < sorted[b]; });
    std::vector<int32_t> kept;
    for (size_t i = 0; i < order.size(); ++i)
    {
        // Equal shapes cancel in pairs: of two none is left, of three one.
        if (i + 1 < order.size() && sorted[order[i]] == sorted[order[i + 1]])
        {
            ++i;
            continue;
        }
        // Copied from the original indices, not the sorted key, so the direction of the edge or
        // the winding of the face survives.
        for (size_t k = 0; k < width; ++k)
            kept.push_back(indices[order[i] * width + k]);
    }
    return kept;
}

// Visits the cells that draw a collider shape: not empty, inside the collection, not a prefab.
template <class Visit>
void VisitColliderCells(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseY, Visit visit)
{
    sk2dTileMapData* data = tileMap->data.operator->();
    ScriptArrayOf<sk2dSpriteDefinition*>* definitions =
        Required(tileMap->get_SpriteCollectionInst())->spriteDefinitions;
    const float shift = TileRowShift(tileMap);
    for (int32_t y = 0; y < tileMap->partitionSizeY; ++y)
        for (int32_t x = 0; x < tileMap->partitionSizeX; ++x)
        {
            const int32_t raw = At(chunk->spriteIds, y * tileMap->partitionSizeX + x);
            const int32_t id = BuilderUtil::GetTileFromRawTile(raw);
            // Emptiness is tested on the raw value. The id needs no lower bound, since masking a
            // raw tile other than -1 never gives a negative number.
            if (raw == -1 || id >= Length(definitions))
                continue;
            if (id < Length(data->tilePrefabs) && SE::Object::op_Implicit((*data->tilePrefabs)[id]))
                continue;
            // The same shift by map row as for prefab instances, so colliders and prefabs of
            // isometric maps line up. The origin is relative to the chunk, as the collider sits on
            // the chunk's object.
            const float s = ((baseY + y) & 1) != 0 ? shift : 0.0f;
            const SE::Vector3 origin(data->tileSize.x * (static_cast<float>(x) + s), data->tileSize.y * static_cast<float>(y),
                                     0.0f);
            visit(Required((*definitions)[id]), origin, BuilderUtil::IsRawTileFlagSet(raw, sk2dTileFlags::FlipX),
                  BuilderUtil::IsRawTileFlagSet(raw, sk2dTileFlags::FlipY),
                  BuilderUtil::IsRawTileFlagSet(raw, sk2dTileFlags::Rot90));
        }
}

// The chunks a collider pass rebuilds: of layers that collide, those with tiles that changed.
template <class Visit>
void VisitColliderChunks(sk2dTileMap* tileMap, bool forceBuild, Visit visit)
{
    sk2dTileMapData* data = tileMap->data.operator->();
    for (int32_t i = 0; i < Length(tileMap->layers); ++i)
    {
        Layer* layer = Required((*tileMap->layers)[i]);
        LayerInfo* info = Required((*data->tileMapLayers)[i]);
        // The layers and their settings are read with the same index, so both arrays must already
        // be in the same order.
        if (layer->get_IsEmpty() || !info->generateCollider)
            continue;
        for (int32_t cy = 0; cy < layer->numRows; ++cy)
            for (int32_t cx = 0; cx < layer->numColumns; ++cx)
            {
                SpriteChunk* chunk = Required(layer->GetChunk(cx, cy));
                // An empty chunk is passed over even in a forced build.
                if (!chunk->get_IsEmpty() && (forceBuild || chunk->dirty))
                    visit(chunk, cx * layer->divX, cy * layer->divY, info);
            }
    }
}
}

// The first axis that differs decides: (0, 5, 0) comes before (1, 0, 0), while (0, 5, 0) comes
// after (0.005, 0, 0), because those x values count as equal.
int32_t ColliderBuilder3D::CompareWeldVertices(SE::Vector3 a, SE::Vector3 b)
{
    if (int32_t c = CompareAxis(a.x, b.x))
        return c;
    if (int32_t c = CompareAxis(a.y, b.y))
        return c;
    return CompareAxis(a.z, b.z);
}

int32_t ColliderBuilder2D::CompareWeldVertices(SE::Vector2 a, SE::Vector2 b)
{
    if (int32_t c = CompareAxis(a.x, b.x))
        return c;
    return CompareAxis(a.y, b.y);
}

// Changes indices to match the returned points, so the caller must replace its vertices with the
// result.
std::vector<SE::Vector3> ColliderBuilder3D::WeldVertices(const std::vector<SE::Vector3>& vertices,
                                                         std::vector<int32_t>& indices)
{
    return Weld<3>(vertices, indices, &ColliderBuilder3D::CompareWeldVertices);
}

std::vector<SE::Vector2> ColliderBuilder2D::WeldVertices(const std::vector<SE::Vector2>& vertices,
                                                         std::vector<int32_t>& indices)
{
    return Weld<2>(vertices, indices, &ColliderBuilder2D::CompareWeldVertices);
}

// Two boxes side by side both bring the wall between them. It disappears when both cut it along
// the same diagonal, since triangles match by their three corners.
std::vector<int32_t> ColliderBuilder3D::RemoveDuplicateFaces(const std::vector<int32_t>& indices)
{
    return RemoveDuplicates(indices, 3);
}

std::vector<int32_t> ColliderBuilder2D::RemoveDuplicateEdges(const std::vector<int32_t>& indices)
{
    return RemoveDuplicates(indices, 2);
}

void ColliderBuilder3D::BuildLocalMeshForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t, int32_t baseY,
                                               std::vector<SE::Vector3>& vertices, std::vector<int32_t>& indices)
{
    VisitColliderCells(tileMap, chunk, baseY,
                       [&](sk2dSpriteDefinition* definition, SE::Vector3 origin, bool flipH, bool flipV, bool rot90) {
                           // One flip reverses the winding; two flips amount to a half turn and
                           // keep it, as does the rotation, which is why rot90 plays no part here.
                           const bool mirrored = flipH != flipV;
                           // The lists gather the shapes of many tiles, so a tile's own corner
                           // numbers are offset by the vertices already there.
                           const int32_t base = static_cast<int32_t>(vertices.size());
                           auto add = [&](SE::Vector3 point) {
                               vertices.push_back(origin + BuilderUtil::ApplySpriteVertexTileFlags(
                                                               tileMap, definition, point, flipH, flipV, rot90));
                           };
                           // Reading the list backwards reverses each triangle: 2, 1, 0 becomes 0,
                           // 1, 2. That makes up for the mirrored corners and keeps the faces
                           // pointing outwards.
                           auto addTriangles = [&](const int32_t* list, int32_t count) {
                               for (int32_t k = 0; k < count; ++k)
                                   indices.push_back(base + list[mirrored ? count - 1 - k : k]);
                           };
                           if (definition->colliderType == ColliderType::Box)
                           {
                               // A box is stored as its centre and its half size: centre 0.5 and
                               // half size 0.5 span 0 to 1 on that axis.
                               const SE::Vector3 o = At(definition->colliderVertices, 0);
                               const SE::Vector3 e = At(definition->colliderVertices, 1);
                               const SE::Vector3 lo = o - e;
                               const SE::Vector3 hi = o + e;
                               // In the corner number, 1 stands for high z, 2 for high x and 4 for
                               // high y, so corner 6 is high x, high y and low z. kBoxTriangles
                               // relies on this order.
                               add(SE::Vector3(lo.x, lo.y, lo.z));
                               add(SE::Vector3(lo.x, lo.y, hi.z));
                               add(SE::Vector3(hi.x, lo.y, lo.z));
                               add(SE::Vector3(hi.x, lo.y, hi.z));
                               add(SE::Vector3(lo.x, hi.y, lo.z));
                               add(SE::Vector3(lo.x, hi.y, hi.z));
                               add(SE::Vector3(hi.x, hi.y, lo.z));
                               add(SE::Vector3(hi.x, hi.y, hi.z));
                               addTriangles(kBoxTriangles, 24);
                           }
                           else if (definition->colliderType == ColliderType::Mesh)
                           {
                               for (const SE::Vector3& point : *Required(definition->colliderVertices))
                                   add(point);
                               ScriptArrayOf<int32_t>* fwd = Required(definition->colliderIndicesFwd);
                               // Indices are checked against this tile's own points before the
                               // offset is added; afterwards a wrong one could land on another
                               // tile's vertex and go unnoticed.
                               const int32_t points = static_cast<int32_t>(vertices.size()) - base;
                               for (int32_t index : *fwd)
                                   if (index < 0 || index >= points)
                                       ScriptRuntime::RaiseIndexOutOfRange();
                               addTriangles(fwd->begin(), fwd->GetLength());
                           }
                       });
}

void ColliderBuilder3D::BuildForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseX, int32_t baseY)
{
    std::vector<SE::Vector3> vertices;
    std::vector<int32_t> indices;
    BuildLocalMeshForChunk(tileMap, chunk, baseX, baseY, vertices, indices);
    // Without the weld, touching tiles would have separate copies of their corners and no shared
    // face would be recognised.
    if (indices.size() >= static_cast<size_t>(kWeldThreshold3D))
    {
        vertices = WeldVertices(vertices, indices);
        indices = RemoveDuplicateFaces(indices);
    }
    // Removes edge colliders from an earlier 2D build, so a map switched to 3D does not keep both
    // kinds. The list itself must not be null.
    for (int32_t i = 0; i < chunk->edgeColliders->Count(); ++i)
        sk2dUtil::DestroyImmediate((*chunk->edgeColliders)[i]);
    chunk->edgeColliders = ScriptNew<System::Collections::Generic::List<SE::EdgeCollider2D*>>();
    // No tile of the chunk has a collider shape, so what an earlier build made goes too.
    if (vertices.empty())
    {
        chunk->DestroyColliderData(tileMap);
        return;
    }
    // The mesh belongs to the map, so it is destroyed through it and the reference cleared before
    // a new mesh takes its place.
    if (chunk->colliderMesh)
    {
        tileMap->DestroyMesh(chunk->colliderMesh.Get());
        chunk->colliderMesh = nullptr;
    }
    if (!chunk->meshCollider)
    {
        // The chunk's object must exist by now. A mesh collider already on it is taken over, so
        // that no second one is added.
        SE::GameObject* chunkObject = Required(chunk->gameObject.operator->());
        chunk->meshCollider = chunkObject->GetComponent<SE::MeshCollider>();
        if (!chunk->meshCollider)
            chunk->meshCollider = sk2dUtil::AddComponent<SE::MeshCollider>(chunkObject);
    }
    SE::Mesh* mesh = sk2dUtil::CreateMesh();
    auto* points = Sk2d::NewArray<SE::Vector3>(static_cast<int32_t>(vertices.size()));
    std::copy(vertices.begin(), vertices.end(), points->begin());
    auto* triangles = Sk2d::NewArray<int32_t>(static_cast<int32_t>(indices.size()));
    std::copy(indices.begin(), indices.end(), triangles->begin());
    // Vertices go in before the triangles, whose indices refer to them.
    mesh->set_vertices(points);
    mesh->set_triangles(triangles);
    mesh->RecalculateBounds();
    chunk->colliderMesh = mesh;
    // Assigned last, so the collider receives a mesh that is already filled.
    chunk->meshCollider->set_sharedMesh(mesh);
}

void ColliderBuilder3D::Build(sk2dTileMap* tileMap, bool forceBuild)
{
    VisitColliderChunks(tileMap, forceBuild, [&](SpriteChunk* chunk, int32_t baseX, int32_t baseY, LayerInfo* info) {
        BuildForChunk(tileMap, chunk, baseX, baseY);
        // Set after the build, which may have just made the collider or may have left the chunk
        // without one.
        if (chunk->meshCollider)
            chunk->meshCollider->set_sharedMaterial(info->physicMaterial.Get());
    });
}

void ColliderBuilder2D::BuildLocalMeshForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t, int32_t baseY,
                                               std::vector<SE::Vector2>& vertices, std::vector<int32_t>& indices)
{
    VisitColliderCells(tileMap, chunk, baseY,
                       [&](sk2dSpriteDefinition* definition, SE::Vector3 origin, bool flipH, bool flipV, bool rot90) {
                           const bool mirrored = flipH != flipV;
                           auto add = [&](SE::Vector2 point) {
                               const SE::Vector2 moved = BuilderUtil::ApplySpriteVertexTileFlags(
                                   tileMap, definition, point, flipH, flipV, rot90);
                               vertices.push_back(SE::Vector2(moved.x + origin.x, moved.y + origin.y));
                           };
                           if (definition->colliderType == ColliderType::Box)
                           {
                               const int32_t base = static_cast<int32_t>(vertices.size());
                               const SE::Vector3 o = At(definition->colliderVertices, 0);
                               const SE::Vector3 e = At(definition->colliderVertices, 1);
                               // Corners run counterclockwise from the lower left, the order
                               // kBoxEdges expects.
                               add(SE::Vector2(o.x - e.x, o.y - e.y));
                               add(SE::Vector2(o.x + e.x, o.y - e.y));
                               add(SE::Vector2(o.x + e.x, o.y + e.y));
                               add(SE::Vector2(o.x - e.x, o.y + e.y));
                               // Both tables need the same length: just then is the choice between
                               // them still an array that the loop can walk.
                               for (int32_t index : mirrored ? kBoxEdgesMirrored : kBoxEdges)
                                   indices.push_back(base + index);
                           }
                           else if (definition->colliderType == ColliderType::Mesh)
                           {
                               for (sk2dCollider2DData* edge : *Required(definition->edgeCollider2D))
                               {
                                   // Taken anew for each shape, because a tile can have several
                                   // and their point numbers start at 0.
                                   const int32_t base = static_cast<int32_t>(vertices.size());
                                   ScriptArrayOf<SE::Vector2>* points = Required(Required(edge)->points);
                                   const int32_t n = points->GetLength();
                                   for (const SE::Vector2& point : *points)
                                       add(point);
                                   // An open line of n points gives n - 1 edges: three points give
                                   // 0-1 and 1-2, or mirrored 2-1 and 1-0. The direction matters
                                   // because MergeEdges joins the end of one edge to the start of
                                   // another.
                                   if (!mirrored)
                                       for (int32_t i = 0; i + 1 < n; ++i)
                                           indices.insert(indices.end(), {base + i, base + i + 1});
                                   else
                                       for (int32_t i = n - 1; i >= 1; --i)
                                           indices.insert(indices.end(), {base + i, base + i - 1});
                               }
                               for (sk2dCollider2DData* polygon : *Required(definition->polygonCollider2D))
                               {
                                   const int32_t base = static_cast<int32_t>(vertices.size());
                                   ScriptArrayOf<SE::Vector2>* points = Required(Required(polygon)->points);
                                   const int32_t n = points->GetLength();
                                   for (const SE::Vector2& point : *points)
                                       add(point);
                                   // A polygon is closed by the remainder: three points give 0-1,
                                   // 1-2 and 2-0, or mirrored 0-2, 2-1 and 1-0.
                                   if (!mirrored)
                                       for (int32_t i = 0; i < n; ++i)
                                           indices.insert(indices.end(), {base + i, base + (i + 1) % n});
                                   else
                                       for (int32_t i = n; i >= 1; --i)
                                           indices.insert(indices.end(), {base + i % n, base + i - 1});
                               }
                           }
                       });
}

// Starts a chain at each edge not yet used and extends it at its end as long as another edge
// starts there. Two unit boxes side by side leave six outline edges, which become one chain of
// five points: (0, 1), (0, 0), (2, 0), (2, 1) and (0, 1) again. A closed outline thus repeats its
// first point, which closes the collider. The search takes quadratic time in the number of edges.
std::vector<std::vector<SE::Vector2>> ColliderBuilder2D::MergeEdges(const std::vector<SE::Vector2>& verts,
                                                                    const std::vector<int32_t>& indices)
{
    std::vector<std::vector<SE::Vector2>> chains;
    const size_t edges = indices.size() / 2;
    std::vector<bool> used(edges, false);
    auto direction = [&](int32_t from, int32_t to) {
        return (verts.at(static_cast<size_t>(to)) - verts.at(static_cast<size_t>(from))).get_normalized();
    };
    for (size_t i = 0; i < edges; ++i)
    {
        if (used[i])
            continue;
        used[i] = true;
        std::vector<int32_t> chain = {indices[2 * i], indices[2 * i + 1]};
        SE::Vector2 d = direction(chain[0], chain[1]);
        int32_t end = chain[1];
        for (bool extended = true; extended;)
        {
            extended = false;
            // Edges before i are all used by now, so the search can begin after it.
            for (size_t j = i + 1; j < edges; ++j)
            {
                // Edges join by index, not by position, so points that merely coincide connect
                // only after the weld. An edge that ends here instead of starting here is not
                // turned around.
                if (used[j] || indices[2 * j] != end)
                    continue;
                const SE::Vector2 next = direction(indices[2 * j], indices[2 * j + 1]);
                // A straight continuation makes the joint needless: (0, 0), (1, 0), (2, 0) becomes
                // (0, 0), (2, 0). At a right angle the dot product is 0 and the corner stays. The
                // comparison is with the last edge, not with the whole chain.
                if (SE::Vector2::Dot(next, d) > kCollinearLimit)
                    chain.pop_back();
                chain.push_back(indices[2 * j + 1]);
                used[j] = true;
                d = next;
                end = indices[2 * j + 1];
                extended = true;
                // The end has moved, so the scan starts over: the next edge may lie before this
                // one in the list.
                break;
            }
        }
        std::vector<SE::Vector2> points;
        for (int32_t index : chain)
            points.push_back(verts.at(static_cast<size_t>(index)));
        chains.push_back(std::move(points));
    }
    return chains;
}

void ColliderBuilder2D::BuildForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseX, int32_t baseY)
{
    std::vector<SE::Vector2> vertices;
    std::vector<int32_t> indices;
    BuildLocalMeshForChunk(tileMap, chunk, baseX, baseY, vertices, indices);
    if (indices.size() >= static_cast<size_t>(kWeldThreshold2D))
    {
        vertices = WeldVertices(vertices, indices);
        indices = RemoveDuplicateEdges(indices);
    }
    const std::vector<std::vector<SE::Vector2>> chains = MergeEdges(vertices, indices);
    // Removes the mesh collider of an earlier 3D build, the counterpart of what the 3D builder
    // does with edge colliders.
    if (chunk->meshCollider)
    {
        sk2dUtil::DestroyImmediate(chunk->meshCollider.Get());
        chunk->meshCollider = nullptr;
    }
    auto* colliders = chunk->edgeColliders;
    int32_t n = static_cast<int32_t>(chains.size());
    // Colliders are reused by position and only the surplus is destroyed: with five colliders and
    // three chains, numbers 4 and 3 go. Without chains all of them go.
    for (int32_t i = colliders->Count() - 1; i >= n; --i)
        sk2dUtil::DestroyImmediate((*colliders)[i]);
    auto* kept = ScriptNew<System::Collections::Generic::List<SE::EdgeCollider2D*>>();
    for (int32_t i = 0; i < std::min(n, colliders->Count()); ++i)
        kept->Add((*colliders)[i]);
    SE::GameObject* chunkObject = Required(chunk->gameObject.operator->());
    // A collider that was destroyed elsewhere is replaced in its slot, so chain k still belongs to
    // entry k.
    for (int32_t i = 0; i < kept->Count(); ++i)
        if (!SE::Object::op_Implicit((*kept)[i]))
            (*kept)[i] = chunkObject->AddComponent<SE::EdgeCollider2D>();
    while (kept->Count() < n)
    {
        SE::EdgeCollider2D* added = chunkObject->AddComponent<SE::EdgeCollider2D>();
        // Stops when the object yields no collider; otherwise the loop would never end.
        if (!SE::Object::op_Implicit(added))
            break;
        kept->Add(added);
    }
    // There may be fewer colliders than chains after a failed add; the chains beyond that get
    // none.
    n = std::min(n, kept->Count());
    for (int32_t k = 0; k < n; ++k)
    {
        auto* points = Sk2d::NewArray<SE::Vector2>(static_cast<int32_t>(chains[static_cast<size_t>(k)].size()));
        std::copy(chains[static_cast<size_t>(k)].begin(), chains[static_cast<size_t>(k)].end(), points->begin());
        // Tested again because the replacement of a lost collider above can itself have yielded
        // nothing.
        if (SE::Object::op_Implicit((*kept)[k]))
            (*kept)[k]->set_points(points);
    }
    chunk->edgeColliders = kept;
}

void ColliderBuilder2D::Build(sk2dTileMap* tileMap, bool forceBuild)
{
    // The material goes to reused colliders as well as new ones, so a change in the layer's
    // settings reaches the chunks rebuilt here.
    VisitColliderChunks(tileMap, forceBuild, [&](SpriteChunk* chunk, int32_t baseX, int32_t baseY, LayerInfo* info) {
        BuildForChunk(tileMap, chunk, baseX, baseY);
        for (int32_t i = 0; i < chunk->edgeColliders->Count(); ++i)
            if (SE::Object::op_Implicit((*chunk->edgeColliders)[i]))
                (*chunk->edgeColliders)[i]->set_sharedMaterial(info->physicsMaterial2D.Get());
    });
}

SCRIPT_MEMBERS(ColliderBuilder3D)
{
}

SCRIPT_MEMBERS(ColliderBuilder2D)
{
}
