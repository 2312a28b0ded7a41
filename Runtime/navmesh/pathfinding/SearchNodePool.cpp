/*
 * Keeps the bookkeeping of a graph search in arrays sized once by init. The pool finds a polygon's
 * node through hash chains made of 16-bit indices, and the queue orders pointers to such nodes by
 * their total. The queue doesn't own the nodes, so its pointers are good only until the pool is
 * cleared or initialised again.
 */
#include "Runtime/navmesh/pathfinding/SearchNodePool.h"

#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

uint32_t dtHashRef(dtPolyRef ref)
{
    uint32_t a = ref;
    a += ~(a << 15);
    a ^= (a >> 10);
    a += (a << 3);
    a ^= (a >> 6);
    a += ~(a << 11);
    a ^= (a >> 16);
    return a;
}

dtSearchNodePool::~dtSearchNodePool()
{
    dtFree(m_nodes);
    dtFree(m_next);
    dtFree(m_first);
}

bool dtSearchNodePool::init(int maxNodes, int hashSize)
{
    // 0xffff is the end mark of a chain, so the highest usable index is 65534. The mask test
    // accepts 64 (64 & 63 is 0) and refuses 48 (48 & 47 is 32). A refusal here leaves the existing
    // arrays untouched.
    if (maxNodes <= 0 || maxNodes > 0xffff || hashSize <= 0 || (hashSize & (hashSize - 1)) != 0)
        return false;
    dtFree(m_nodes);
    dtFree(m_next);
    dtFree(m_first);
    m_nodes = dtAllocArray<dtSearchNode>(static_cast<size_t>(maxNodes));
    m_next = dtAllocArray<uint16_t>(static_cast<size_t>(maxNodes));
    m_first = dtAllocArray<uint16_t>(static_cast<size_t>(hashSize));
    // If one array is missing both sizes become 0, and lookups then return null before touching an
    // array.
    m_maxNodes = m_nodes != nullptr && m_next != nullptr && m_first != nullptr ? maxNodes : 0;
    m_hashSize = m_maxNodes > 0 ? hashSize : 0;
    m_nodeCount = 0;
    if (m_maxNodes == 0)
        return false;
    for (int i = 0; i < m_hashSize; ++i)
        m_first[i] = DT_NULL_IDX;
    for (int i = 0; i < m_maxNodes; ++i)
        m_next[i] = DT_NULL_IDX;
    return true;
}

void dtSearchNodePool::clear()
{
    // Emptying the buckets is enough: getNode writes a node's m_next entry before linking it in
    // again.
    for (int i = 0; i < m_hashSize; ++i)
        m_first[i] = DT_NULL_IDX;
    m_nodeCount = 0;
}

dtSearchNode* dtSearchNodePool::findNode(dtPolyRef id) const
{
    if (m_hashSize == 0)
        return nullptr;
    const uint32_t bucket = dtHashRef(id) & static_cast<uint32_t>(m_hashSize - 1);
    for (uint16_t i = m_first[bucket]; i != DT_NULL_IDX; i = m_next[i])
    {
        if (m_nodes[i].id == id)
            return &m_nodes[i];
    }
    return nullptr;
}

dtSearchNode* dtSearchNodePool::getNode(dtPolyRef id)
{
    if (m_hashSize == 0)
        return nullptr;
    const uint32_t bucket = dtHashRef(id) & static_cast<uint32_t>(m_hashSize - 1);
    for (uint16_t i = m_first[bucket]; i != DT_NULL_IDX; i = m_next[i])
    {
        if (m_nodes[i].id == id)
            return &m_nodes[i];
    }
    if (m_nodeCount >= m_maxNodes)
        return nullptr;

    const uint16_t index = static_cast<uint16_t>(m_nodeCount++);
    dtSearchNode* node = &m_nodes[index];
    // Zero means no parent and neither open nor closed. The position is left for the caller to
    // fill in.
    node->parentAndState = 0;
    node->cost = 0.0f;
    node->total = 0.0f;
    node->id = id;
    // The new node goes to the front of its chain: with 2 at the head, node 5 gets 2 as its next
    // and becomes the head.
    m_next[index] = m_first[bucket];
    m_first[bucket] = index;
    return node;
}

dtSearchQueue::~dtSearchQueue()
{
    dtFree(m_heap);
}

bool dtSearchQueue::init(int capacity)
{
    dtFree(m_heap);
    m_heap = capacity > 0 ? dtAllocArray<dtSearchNode*>(static_cast<size_t>(capacity) + 1) : nullptr;
    m_capacity = m_heap != nullptr ? capacity : 0;
    m_size = 0;
    return m_heap != nullptr;
}

void dtSearchQueue::bubbleUp(int i, dtSearchNode* node)
{
    int parent = (i - 1) / 2;
    while (i > 0 && m_heap[parent]->total > node->total)
    {
        m_heap[i] = m_heap[parent];
        i = parent;
        parent = (i - 1) / 2;
    }
    m_heap[i] = node;
}

void dtSearchQueue::trickleDown(int i, dtSearchNode* node)
{
    // Moves the gap down to a leaf along the cheaper children, then lets bubbleUp raise the node
    // from there to its place.
    int child = i * 2 + 1;
    while (child < m_size)
    {
        if (child + 1 < m_size && m_heap[child]->total > m_heap[child + 1]->total)
            child++;
        m_heap[i] = m_heap[child];
        i = child;
        child = i * 2 + 1;
    }
    bubbleUp(i, node);
}

void dtSearchQueue::push(dtSearchNode* node)
{
    if (m_size >= m_capacity)
        return;
    m_size++;
    bubbleUp(m_size - 1, node);
}

dtSearchNode* dtSearchQueue::pop()
{
    // The queue must not be empty. The last node is taken out of its slot and sorted in again from
    // the root.
    dtSearchNode* result = m_heap[0];
    m_size--;
    trickleDown(0, m_heap[m_size]);
    return result;
}

void dtSearchQueue::modify(dtSearchNode* node)
{
    // The node is found by a linear scan and can only move up, so a raised total would not be put
    // right.
    for (int i = 0; i < m_size; ++i)
    {
        if (m_heap[i] == node)
        {
            bubbleUp(i, node);
            return;
        }
    }
}
