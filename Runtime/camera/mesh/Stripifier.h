// The triangle stripifier: an indexed triangle list into strips, grown greedily from the
// faces with fewest neighbours (the longest of three candidates that keeps the winding), then
// joined into one strip with degenerate triangles. The terrain builds its patch index buffers
// with it through Stripify.
#pragma once

#include <cstdint>
#include <vector>

struct AdjTriangle
{
    uint32_t vertexRefs[3];
    // Across {r0, r1}, {r0, r2}, {r1, r2}: the neighbour face in bits 0-29, its own edge in
    // bits 30-31; 0xFFFFFFFF on a border.
    uint32_t links[3];

    uint8_t FindEdge(uint32_t a, uint32_t b) const;
    uint8_t FindDirectedEdge(uint32_t a, uint32_t b, bool reversed) const;
    uint32_t OppositeVertex(uint32_t a, uint32_t b) const;
};

struct AdjEdge
{
    uint32_t smaller;
    uint32_t larger;
    uint32_t face;
};

// Ranks of 32-bit keys in ascending order; the ranks of one call are the starting order of the
// next, so chained calls sort by several keys (the last the most significant).
class RadixSort
{
public:
    const uint32_t* Sort(const uint32_t* keys, uint32_t count, bool isSigned);

private:
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Ranks2;
};

class StripAdjacency
{
public:
    bool Init(uint32_t faceCount, const uint16_t* indices16, const uint32_t* indices32);
    void AddTriangle(uint32_t r0, uint32_t r1, uint32_t r2);
    bool CreateDatabase();

    std::vector<AdjTriangle> faces;
    std::vector<AdjEdge> edges;

private:
    bool UpdateLink(uint32_t firstFace, uint32_t secondFace, uint32_t a, uint32_t b);
};

struct StripifierResult
{
    uint32_t stripCount = 0;
    const uint32_t* lengths = nullptr;
    const uint32_t* vertices = nullptr;
};

class Stripifier
{
public:
    Stripifier() = default;
    ~Stripifier() { Release(); }
    Stripifier(const Stripifier&) = delete;
    Stripifier& operator=(const Stripifier&) = delete;

    bool Init(uint32_t faceCount, const uint16_t* indices16, const uint32_t* indices32);
    bool Compute(StripifierResult& result);
    void Release();

private:
    uint32_t ComputeBestStrip(uint32_t face);
    uint32_t TrackStrip(uint32_t face, uint32_t oldest, uint32_t middle, bool startFlag, uint32_t* vertices,
                        uint32_t* faces, std::vector<uint8_t>& tags) const;
    void ConnectAllStrips();

    StripAdjacency* m_Adjacency = nullptr;
    std::vector<uint8_t> m_Tags;
    std::vector<uint32_t> m_StripLengths;
    std::vector<uint32_t> m_StripVertices;
    std::vector<uint32_t> m_ConnectedStrip;
    uint32_t m_ConnectedLength = 0;
};

// One strip of a 32-bit triangle list; false unless exactly one strip results.
bool Stripify(const uint32_t* indices, uint32_t indexCount, std::vector<uint32_t>& outStrip);
