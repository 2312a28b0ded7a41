/*
 * Turns a triangle list into one strip in three stages: it links faces across shared edges, walks
 * those links into strips, and joins the strips. Init must succeed before Compute, because the
 * walks read the links that StripAdjacency builds by sorting the edges until equal ones lie side
 * by side. Used faces are marked in m_Tags, and finished strips collect in m_StripVertices and
 * m_StripLengths until ConnectAllStrips reads them. The result points into the Stripifier's own
 * members, so Stripify copies it out before its local object is destroyed.
 */
#include "Runtime/camera/mesh/Stripifier.h"

#include <algorithm>

namespace
{
// OppositeVertex also returns this when the pair is no edge. A real link cannot equal it, since
// bits 30-31 of a link hold an edge number from 0 to 2.
constexpr uint32_t kNoNeighbour = 0xFFFFFFFFu;
constexpr uint32_t kFaceMask = 0x3FFFFFFFu;
}

// Ignores direction. The number returned indexes links; 255 means the pair is not an edge of this
// face.
uint8_t AdjTriangle::FindEdge(uint32_t a, uint32_t b) const
{
    const uint32_t r0 = vertexRefs[0], r1 = vertexRefs[1], r2 = vertexRefs[2];
    if ((r0 == a && r1 == b) || (r0 == b && r1 == a))
        return 0;
    if ((r0 == a && r2 == b) || (r0 == b && r2 == a))
        return 1;
    if ((r1 == a && r2 == b) || (r1 == b && r2 == a))
        return 2;
    return 255;
}

// The face runs r0, r1, r2, r0, so edge 1 is matched as r2 to r0 while the numbering stays that of
// FindEdge. For face (4, 7, 9), the pair (7, 4) gives 0 when reversed and 255 when not.
uint8_t AdjTriangle::FindDirectedEdge(uint32_t a, uint32_t b, bool reversed) const
{
    if (reversed)
        std::swap(a, b);
    const uint32_t r0 = vertexRefs[0], r1 = vertexRefs[1], r2 = vertexRefs[2];
    if (r0 == a && r1 == b)
        return 0;
    if (r2 == a && r0 == b)
        return 1;
    if (r1 == a && r2 == b)
        return 2;
    return 255;
}

uint32_t AdjTriangle::OppositeVertex(uint32_t a, uint32_t b) const
{
    switch (FindEdge(a, b))
    {
    case 0: return vertexRefs[2];
    case 1: return vertexRefs[1];
    case 2: return vertexRefs[0];
    default: return kNoNeighbour;
    }
}

// Sorts ranks, not keys, byte by byte from the lowest. The returned pointer refers to m_Ranks and
// holds until the next call. Chained calls must keep the same count; a larger one grows the arrays
// and restarts from the identity order.
const uint32_t* RadixSort::Sort(const uint32_t* keys, uint32_t count, bool isSigned)
{
    if (count > m_Ranks.size())
    {
        m_Ranks.resize(count);
        m_Ranks2.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_Ranks[i] = i;
    }
    // One read fills the histograms of all four passes: byte counts do not depend on order, so
    // they stay right while the ranks move.
    uint32_t histograms[4][256] = {};
    bool sorted = true;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t key = keys[m_Ranks[i]];
        for (int b = 0; b < 4; ++b)
            ++histograms[b][(key >> (b * 8)) & 0xFF];
        if (i > 0)
        {
            const uint32_t previous = keys[m_Ranks[i - 1]];
            const bool descending = isSigned ? static_cast<int32_t>(key) < static_cast<int32_t>(previous)
                                             : key < previous;
            sorted = sorted && !descending;
        }
    }
    // A count of zero also leaves here, before the passes read the first key.
    if (sorted)
        return m_Ranks.data();

    for (int pass = 0; pass < 4; ++pass)
    {
        const uint32_t* histogram = histograms[pass];
        const uint32_t firstBucket = static_cast<uint32_t>((keys[m_Ranks[0]] >> (pass * 8)) & 0xFF);
        // All keys share this byte, so the pass would change nothing. Neighbour counts of 0 to 3
        // need at most the first pass.
        if (histogram[firstBucket] == count)
            continue;
        uint32_t offsets[256];
        if (isSigned && pass == 3)
        {
            // Negative keys (top bit set) come first.
            uint32_t negatives = 0;
            for (int i = 128; i < 256; ++i)
                negatives += histogram[i];
            // With top bytes 0x80, 0xFF and 0x00, bucket 128 starts at 0, bucket 255 at 1 and
            // bucket 0 at 2, after both negatives.
            offsets[128] = 0;
            for (int i = 129; i < 256; ++i)
                offsets[i] = offsets[i - 1] + histogram[i - 1];
            offsets[0] = negatives;
            for (int i = 1; i < 128; ++i)
                offsets[i] = offsets[i - 1] + histogram[i - 1];
        }
        else
        {
            offsets[0] = 0;
            for (int i = 1; i < 256; ++i)
                offsets[i] = offsets[i - 1] + histogram[i - 1];
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t rank = m_Ranks[i];
            // Taking the ranks in their current order keeps equal bytes in sequence. Later passes
            // and chained sorts depend on that stability.
            m_Ranks2[offsets[(keys[rank] >> (pass * 8)) & 0xFF]++] = rank;
        }
        m_Ranks.swap(m_Ranks2);
    }
    return m_Ranks.data();
}

// The 16-bit indices win when both pointers are set; the 32-bit ones are read only when the first
// pointer is null.
bool StripAdjacency::Init(uint32_t faceCount, const uint16_t* indices16, const uint32_t* indices32)
{
    faces.clear();
    edges.clear();
    faces.reserve(faceCount);
    edges.reserve(static_cast<size_t>(faceCount) * 3);
    for (uint32_t f = 0; f < faceCount; ++f)
    {
        if (indices16 != nullptr)
            AddTriangle(indices16[f * 3], indices16[f * 3 + 1], indices16[f * 3 + 2]);
        else
            AddTriangle(indices32[f * 3], indices32[f * 3 + 1], indices32[f * 3 + 2]);
    }
    return CreateDatabase();
}

void StripAdjacency::AddTriangle(uint32_t r0, uint32_t r1, uint32_t r2)
{
    const uint32_t face = static_cast<uint32_t>(faces.size());
    faces.push_back(AdjTriangle{{r0, r1, r2}, {kNoNeighbour, kNoNeighbour, kNoNeighbour}});
    // Ordering the two ends gives both faces of an edge the same key, whichever way each face runs
    // along it.
    edges.push_back(AdjEdge{std::min(r0, r1), std::max(r0, r1), face});
    edges.push_back(AdjEdge{std::min(r0, r2), std::max(r0, r2), face});
    edges.push_back(AdjEdge{std::min(r1, r2), std::max(r1, r2), face});
}

bool StripAdjacency::CreateDatabase()
{
    const uint32_t count = static_cast<uint32_t>(edges.size());
    std::vector<uint32_t> keys(count);
    RadixSort sorter;
    const uint32_t* ranks = nullptr;
    for (int key = 0; key < 3; ++key)
    {
        // Sorting by face, then smaller, then larger makes the larger vertex the main key and the
        // face the last tie-break, so equal edges end up adjacent.
        for (uint32_t i = 0; i < count; ++i)
            keys[i] = key == 0 ? edges[i].face : key == 1 ? edges[i].smaller : edges[i].larger;
        ranks = sorter.Sort(keys.data(), count, true);
    }
    uint32_t i = 0;
    while (i < count)
    {
        const AdjEdge& first = edges[ranks[i]];
        uint32_t j = i + 1;
        while (j < count && edges[ranks[j]].smaller == first.smaller && edges[ranks[j]].larger == first.larger)
            ++j;
        // A link has room for one neighbour, so an edge used more than twice fails the whole
        // build.
        if (j - i > 2)
            return false;
        if (j - i == 2 && !UpdateLink(first.face, edges[ranks[i + 1]].face, first.smaller, first.larger))
            return false;
        i = j;
    }
    // Swapping with an empty vector gives the memory back, which clear() would not; only the faces
    // are needed from here on.
    std::vector<AdjEdge>().swap(edges);
    return true;
}

bool StripAdjacency::UpdateLink(uint32_t firstFace, uint32_t secondFace, uint32_t a, uint32_t b)
{
    const uint8_t e = faces[firstFace].FindEdge(a, b);
    const uint8_t h = faces[secondFace].FindEdge(a, b);
    if (e == 255 || h == 255)
        return false;
    // If face 5 meets face 9 with its edge 1 against edge 2 of face 9, face 5 stores 0x80000009
    // and face 9 stores 0x40000005.
    faces[firstFace].links[e] = secondFace | (static_cast<uint32_t>(h) << 30);
    faces[secondFace].links[h] = firstFace | (static_cast<uint32_t>(e) << 30);
    return true;
}

bool Stripifier::Init(uint32_t faceCount, const uint16_t* indices16, const uint32_t* indices32)
{
    Release();
    // Face indices share their word with an edge number.
    if (faceCount > kFaceMask)
        return false;
    m_Adjacency = new StripAdjacency();
    if (!m_Adjacency->Init(faceCount, indices16, indices32))
    {
        // Leaves m_Adjacency null, which makes a later Compute return false.
        Release();
        return false;
    }
    return true;
}

// Pointers handed out through a StripifierResult are invalid after this.
void Stripifier::Release()
{
    delete m_Adjacency;
    m_Adjacency = nullptr;
    m_Tags.clear();
    m_StripLengths.clear();
    m_StripVertices.clear();
    m_ConnectedStrip.clear();
    m_ConnectedLength = 0;
}

bool Stripifier::Compute(StripifierResult& result)
{
    if (m_Adjacency == nullptr)
        return false;
    const uint32_t faceCount = static_cast<uint32_t>(m_Adjacency->faces.size());
    m_Tags.assign(faceCount, 0);
    m_StripLengths.clear();
    m_StripVertices.clear();

    std::vector<uint32_t> neighbourCounts(faceCount);
    for (uint32_t f = 0; f < faceCount; ++f)
    {
        const AdjTriangle& face = m_Adjacency->faces[f];
        // Counted once; the order is not updated as strips use up neighbours.
        neighbourCounts[f] = (face.links[0] != kNoNeighbour) + (face.links[1] != kNoNeighbour) +
                             (face.links[2] != kNoNeighbour);
    }
    RadixSort sorter;
    const uint32_t* ranks = sorter.Sort(neighbourCounts.data(), faceCount, true);
    std::vector<uint32_t> order(ranks, ranks + faceCount);

    uint32_t total = 0;
    uint32_t cursor = 0;
    while (total < faceCount && cursor < faceCount)
    {
        const uint32_t face = order[cursor];
        if (m_Tags[face] != 0)
        {
            ++cursor;
            continue;
        }
        // The cursor stays put: the strip always includes and tags its starting face, so the next
        // round steps past it.
        total += ComputeBestStrip(face);
    }
    ConnectAllStrips();
    // An empty list also reports one strip, of length zero.
    result.stripCount = 1;
    result.lengths = &m_ConnectedLength;
    result.vertices = m_ConnectedStrip.data();
    return true;
}

uint32_t Stripifier::ComputeBestStrip(uint32_t face)
{
    const uint32_t faceCount = static_cast<uint32_t>(m_Adjacency->faces.size());
    const AdjTriangle& start = m_Adjacency->faces[face];
    const uint32_t starts[3][2] = {{start.vertexRefs[0], start.vertexRefs[1]},
                                   {start.vertexRefs[2], start.vertexRefs[0]},
                                   {start.vertexRefs[1], start.vertexRefs[2]}};
    std::vector<uint32_t> vertices[3];
    std::vector<uint32_t> faces[3];
    uint32_t lengths[3];
    uint32_t forwardLengths[3];
    for (int c = 0; c < 3; ++c)
    {
        // Each candidate walks on its own copy of the tags, so a losing one leaves no faces
        // marked.
        std::vector<uint8_t> tags = m_Tags;
        vertices[c].assign(faceCount + 5, 0);
        faces[c].assign(faceCount + 2, 0);
        const uint32_t forward =
            TrackStrip(face, starts[c][0], starts[c][1], false, vertices[c].data(), faces[c].data(), tags);
        // After the reversal the starting face comes last, so the second walk can extend the same
        // arrays from the opposite side of that face.
        std::reverse(vertices[c].begin(), vertices[c].begin() + forward);
        std::reverse(faces[c].begin(), faces[c].begin() + (forward - 2));
        const uint32_t backward = TrackStrip(face, vertices[c][forward - 3], vertices[c][forward - 2], true,
                                             vertices[c].data() + (forward - 3), faces[c].data() + (forward - 3), tags);
        // Both walks contain the starting triangle. Walks of 5 and 4 vertices give 5 + 4 - 3 = 6
        // vertices, or 4 faces.
        lengths[c] = forward + backward - 3;
        forwardLengths[c] = forward;
    }
    int best = 0;
    for (int c = 1; c < 3; ++c)
    {
        if (lengths[c] > lengths[best])
            best = c;
    }
    const uint32_t length = lengths[best];
    for (uint32_t f = 0; f < length - 2; ++f)
        m_Tags[faces[best][f]] = 1;

    std::vector<uint32_t> strip(vertices[best].begin(), vertices[best].begin() + length);
    const uint32_t forward = forwardLengths[best];
    // An odd forward length leaves the starting triangle reversed at an even position, so the
    // winding is wrong throughout.
    if ((forward & 1u) != 0)
    {
        // With one or two triangles, swapping the middle vertices keeps the same triangles and
        // corrects the winding.
        if (length == 3 || length == 4)
            std::swap(strip[1], strip[2]);
        else
        {
            std::reverse(strip.begin(), strip.end());
            // Reversed as a whole, the strip has its starting triangle at position length -
            // forward. If that is odd, a repeated first vertex moves it to an even one.
            if (((length - forward) & 1u) != 0)
                strip.insert(strip.begin(), strip.front());
        }
    }
    m_StripVertices.insert(m_StripVertices.end(), strip.begin(), strip.end());
    m_StripLengths.push_back(static_cast<uint32_t>(strip.size()));
    // Counts faces, so the vertex that may have been repeated above is left out.
    return length - 2;
}

// Each face adds one vertex, so the arrays need room for the faces walked plus two vertices.
// Tagging ends the walk even on a closed ring.
uint32_t Stripifier::TrackStrip(uint32_t face, uint32_t oldest, uint32_t middle, bool startFlag, uint32_t* vertices,
                                uint32_t* faces, std::vector<uint8_t>& tags) const
{
    uint32_t length = 2;
    uint32_t faceCount = 0;
    vertices[0] = oldest;
    vertices[1] = middle;
    bool flag = startFlag;
    for (;;)
    {
        flag = !flag;
        const AdjTriangle& current = m_Adjacency->faces[face];
        const uint32_t newest = current.OppositeVertex(oldest, middle);
        vertices[length++] = newest;
        faces[faceCount++] = face;
        tags[face] = 1;
        const uint8_t edge = current.FindEdge(middle, newest);
        if (edge == 255 || current.links[edge] == kNoNeighbour)
            break;
        const uint32_t next = current.links[edge] & kFaceMask;
        // The flag flips with each triangle, as strip winding does. A neighbour that runs along
        // the shared edge the wrong way ends the strip.
        if (tags[next] != 0 || m_Adjacency->faces[next].FindDirectedEdge(middle, newest, flag) == 255)
            break;
        oldest = middle;
        middle = newest;
        face = next;
    }
    return length;
}

void Stripifier::ConnectAllStrips()
{
    m_ConnectedStrip.clear();
    uint32_t total = 0;
    size_t position = 0;
    for (size_t i = 0; i < m_StripLengths.size(); ++i)
    {
        uint32_t length = m_StripLengths[i];
        const uint32_t* strip = m_StripVertices.data() + position;
        position += length;
        if (i > 0)
        {
            const uint32_t first = strip[0];
            const bool wasOdd = (total & 1u) != 0;
            // Repeating the last vertex and the next strip's first one makes only degenerate
            // triangles. Strips a b c d and e f g join as a b c d d e e f g, with the second
            // starting at even position 6.
            m_ConnectedStrip.push_back(m_ConnectedStrip.back());
            m_ConnectedStrip.push_back(first);
            total += 2;
            if (wasOdd)
            {
                // At an odd position, a strip that already opens with a repeated vertex can drop
                // it and keep its winding; another strip needs one more copy of its first vertex.
                if (length > 1 && strip[1] == first)
                {
                    ++strip;
                    --length;
                }
                else
                {
                    m_ConnectedStrip.push_back(first);
                    ++total;
                }
            }
        }
        m_ConnectedStrip.insert(m_ConnectedStrip.end(), strip, strip + length);
        total += length;
    }
    m_ConnectedLength = total;
}

bool Stripify(const uint32_t* indices, uint32_t indexCount, std::vector<uint32_t>& outStrip)
{
    Stripifier stripifier;
    // Leftover indices beyond a multiple of three are ignored. On failure outStrip is left
    // untouched.
    if (!stripifier.Init(indexCount / 3, nullptr, indices))
        return false;
    StripifierResult result;
    if (!stripifier.Compute(result) || result.stripCount != 1)
        return false;
    outStrip.assign(result.vertices, result.vertices + *result.lengths);
    return true;
}
