// The search nodes of graph searches over polygons: a fixed pool handing out one node per
// polygon reference through a small hash, and the open list, a binary min-heap on a node's
// total cost. Neither allocates after construction.
#pragma once

#include <cstdint>

#include "Runtime/navmesh/pathfinding/NavMeshTileFormat.h"

constexpr uint32_t DT_NODE_PARENT_MASK = 0x3fffffff;
constexpr uint32_t DT_NODE_OPEN = 1u << 30;
constexpr uint32_t DT_NODE_CLOSED = 1u << 31;
constexpr uint16_t DT_NULL_IDX = 0xffff;

struct dtSearchNode
{
    // Where the search enters the polygon.
    float pos[3];
    float cost;
    // Cost plus heuristic: the heap key.
    float total;
    // Index + 1 of the parent in the same pool (0 none), and the open and closed bits.
    uint32_t parentAndState;
    dtPolyRef id;

    uint32_t parent() const { return parentAndState & DT_NODE_PARENT_MASK; }
    void setParent(uint32_t parentIndex)
    {
        parentAndState = (parentAndState & ~DT_NODE_PARENT_MASK) | (parentIndex & DT_NODE_PARENT_MASK);
    }
    bool isOpen() const { return (parentAndState & DT_NODE_OPEN) != 0; }
    bool isClosed() const { return (parentAndState & DT_NODE_CLOSED) != 0; }
};

class dtSearchNodePool
{
public:
    dtSearchNodePool() = default;
    ~dtSearchNodePool();
    dtSearchNodePool(const dtSearchNodePool&) = delete;
    dtSearchNodePool& operator=(const dtSearchNodePool&) = delete;

    // maxNodes at most 65535; hashSize a power of two. False when memory runs out.
    bool init(int maxNodes, int hashSize);
    // Forgets every node; their contents stay as they were.
    void clear();
    dtSearchNode* findNode(dtPolyRef id) const;
    // The node of id, a fresh one, or null when the pool is full.
    dtSearchNode* getNode(dtPolyRef id);

    uint32_t getNodeIdx(const dtSearchNode* node) const
    {
        return node == nullptr ? 0 : static_cast<uint32_t>(node - m_nodes) + 1;
    }
    dtSearchNode* getNodeAtIdx(uint32_t index) const { return index == 0 ? nullptr : &m_nodes[index - 1]; }
    int getMaxNodes() const { return m_maxNodes; }
    int getNodeCount() const { return m_nodeCount; }
    int getHashSize() const { return m_hashSize; }

private:
    dtSearchNode* m_nodes = nullptr;
    uint16_t* m_first = nullptr;
    uint16_t* m_next = nullptr;
    int m_maxNodes = 0;
    int m_hashSize = 0;
    int m_nodeCount = 0;
};

class dtSearchQueue
{
public:
    dtSearchQueue() = default;
    ~dtSearchQueue();
    dtSearchQueue(const dtSearchQueue&) = delete;
    dtSearchQueue& operator=(const dtSearchQueue&) = delete;

    bool init(int capacity);
    void clear() { m_size = 0; }
    bool empty() const { return m_size == 0; }
    int size() const { return m_size; }
    dtSearchNode* top() const { return m_heap[0]; }
    // Pushing into a full queue is refused: the queue holds at most its pool's nodes.
    void push(dtSearchNode* node);
    dtSearchNode* pop();
    // Re-sorts a node whose total decreased.
    void modify(dtSearchNode* node);

private:
    void bubbleUp(int i, dtSearchNode* node);
    void trickleDown(int i, dtSearchNode* node);

    dtSearchNode** m_heap = nullptr;
    int m_capacity = 0;
    int m_size = 0;
};

// The bucket hash of a polygon reference.
uint32_t dtHashRef(dtPolyRef ref);
