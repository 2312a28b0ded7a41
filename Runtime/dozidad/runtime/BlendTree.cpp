/*
 * Turns a blend tree and its float parameters into a list of weighted clips and their blended
 * duration. EvaluateBlendTree gives the root weight 1 and walks the node array once: an inner node
 * reads its parameters, has GetChildWeights pick one of four weighting rules, and passes its own
 * weight times each child's share down. Clip nodes with a positive weight become leaves of the
 * output. The workspace is scratch shared by the nodes, its child weights and polar coordinates
 * being overwritten from one node to the next, so one workspace serves one evaluation at a time.
 * The creation functions return null on failure and keep nothing allocated.
 */
#include "Runtime/dozidad/runtime/BlendTree.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"

namespace dozidad
{
namespace statemachine
{
namespace
{
// The comparison is exact, so a position counts as the centre only at precisely (0, 0). Callers
// use it to keep such positions out of divisions by their length.
bool IsZero(const Vector2f& v)
{
    return v.x == 0.0f && v.y == 0.0f;
}

float Length(const Vector2f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The parameter's float value; false when the controller has no such float.
bool FindParameter(const BlendTreeInput& input, uint32_t id, float& value)
{
    // The lookup takes two steps: the id finds an entry in the value table, and that entry's
    // m_Index finds the float. On failure value keeps what the caller put there.
    const int32_t entry = FindValueIndex(input.m_Values, id);
    if (entry < 0 || input.m_ValueArray == nullptr)
        return false;
    const uint32_t index = input.m_Values->m_ValueArray[entry].m_Index;
    if (index >= input.m_ValueArray->m_FloatCount)
        return false;
    value = input.m_ValueArray->m_FloatValues[index];
    return true;
}

float LeafClipLength(const animation::AnimationSet* set, uint32_t entry)
{
    // A missing set or entry gives length 0: the leaf can still be written with its weight, but it
    // adds nothing to the duration.
    if (set == nullptr || entry >= set->m_ClipCount)
        return 0.0f;
    return animation::GetClipLength(set->m_ClipConstant[entry]);
}

// Upper bound on the leaves that can carry weight at once below a node, found by recursion. It
// ends only at nodes without children, so the child indices must not form a cycle.
uint32_t MaxLeafCount(const BlendTreeConstant& tree, uint32_t index)
{
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[index];
    const uint32_t own = node.m_ClipID != 0xFFFFFFFFu ? 1u : 0u;
    if (node.m_BlendType != 0)
    {
        uint32_t sum = own;
        for (uint32_t i = 0; i < node.m_ChildCount; ++i)
            sum += MaxLeafCount(tree, node.m_ChildIndices[i]);
        return sum;
    }
    // A 1D node weighs at most two neighbouring children.
    uint32_t best = own;
    // Starts at 0 so that the first child is also tried alone. Child bounds of 1, 3 and 2 give
    // pairs 1, 4 and 5, so the result is 5.
    uint32_t previous = 0;
    for (uint32_t i = 0; i < node.m_ChildCount; ++i)
    {
        const uint32_t count = MaxLeafCount(tree, node.m_ChildIndices[i]);
        best = std::max(best, count + previous);
        previous = count;
    }
    return best;
}
}

BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCount, memory::Allocator& allocator)
{
    BlendTreeOutput* output = NewRecord<BlendTreeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_LeafCount = leafCount;
    output->m_Leaves = NewRecordArray<BlendTreeLeaf>(allocator, leafCount);
    // A null array is a failure only when leaves were asked for. The record is freed here because
    // the caller gets null and could not free it.
    if (leafCount != 0 && output->m_Leaves == nullptr)
    {
        allocator.Deallocate(output);
        return nullptr;
    }
    for (uint32_t i = 0; i < leafCount; ++i)
        output->m_Leaves[i] = BlendTreeLeaf{0.0f, 0, false, false, 0.0f};
    return output;
}

BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCount, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = NewRecord<BlendTreeWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    workspace->m_NodeCount = nodeCount;
    // Node weights are indexed by node, the other two arrays by child position within one node.
    // The node count is enough for those too, as long as a node lists no child twice.
    workspace->m_NodeWeights = NewRecordArray<float>(allocator, nodeCount);
    workspace->m_ChildWeights = NewRecordArray<float>(allocator, nodeCount);
    workspace->m_PolarCoordinates = NewRecordArray<Vector2f>(allocator, nodeCount);
    if (nodeCount != 0 && (workspace->m_NodeWeights == nullptr || workspace->m_ChildWeights == nullptr ||
                           workspace->m_PolarCoordinates == nullptr))
    {
        DestroyBlendTreeWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

BlendTreeMemory* CreateBlendTreeMemory(memory::Allocator& allocator)
{
    return NewRecord<BlendTreeMemory>(allocator);
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    allocator.Deallocate(output->m_Leaves);
    allocator.Deallocate(output);
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // Also reached from a failed CreateBlendTreeWorkspace, when some of these arrays may be null.
    // The record goes last because it holds the pointers to the others.
    allocator.Deallocate(workspace->m_PolarCoordinates);
    allocator.Deallocate(workspace->m_ChildWeights);
    allocator.Deallocate(workspace->m_NodeWeights);
    allocator.Deallocate(workspace);
}

void DestroyBlendTreeMemory(BlendTreeMemory* memory, memory::Allocator& allocator)
{
    if (memory != nullptr)
        allocator.Deallocate(memory);
}

// Each child looks only at the neighbour on the input's side and falls linearly from 1 at its own
// threshold to 0 at that neighbour's. Thresholds 0, 1, 3 with x = 1.5 give 0, (1.5 - 3) / (1 - 3)
// = 0.75 and (1.5 - 1) / (3 - 1) = 0.25.
void GetWeights1d(const Blend1dDataConstant& data, float* weights, float x)
{
    const uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    const float* t = data.m_ChildThresholdArray.Get();
    // Thresholds must be in ascending order, since std::clamp needs its low bound not above its
    // high one. Input beyond either end gets the end child's weight.
    x = std::clamp(x, t[0], t[n - 1]);
    for (uint32_t i = 0; i < n; ++i)
    {
        const float v = t[i];
        if (x >= v)
        {
            if (i == n - 1)
            {
                weights[i] = 1.0f;
                continue;
            }
            const float b = t[i + 1];
            // A zero span (the input on two equal thresholds) gives this child 0: the
            // neighbour's own rule gives it 1, so the weights still add up to 1.
            weights[i] = b < x || b == v ? 0.0f : (x - b) / (v - b);
        }
        else
        {
            if (i == 0)
            {
                weights[i] = 1.0f;
                continue;
            }
            const float b = t[i - 1];
            weights[i] = b > x || b == v ? 0.0f : (x - b) / (v - b);
        }
    }
}

// Finds the nearest child direction on either side of the input, writes the input as a weighted
// sum of those two positions, and gives what is left of 1 to the child at the origin, or to all
// children equally if there is none.
void GetWeightsSimpleDirectional(const Blend2dDataConstant& data, float* weights, float x, float y)
{
    const uint32_t n = data.m_ChildPositionCount;
    if (n == 0)
        return;
    // The later steps set just the chosen children, so the rest must already be 0.
    std::fill(weights, weights + n, 0.0f);
    if (n <= 1)
    {
        weights[0] = 1.0f;
        return;
    }
    const Vector2f* positions = data.m_ChildPositionArray.Get();
    // An input at the origin has no direction to compare. The first child there takes the full
    // weight; without one, the children share equally.
    if (x == 0.0f && y == 0.0f)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            if (IsZero(positions[i]))
            {
                weights[i] = 1.0f;
                return;
            }
        }
        std::fill(weights, weights + n, 1.0f / static_cast<float>(n));
        return;
    }
    int32_t centre = -1;
    int32_t a = -1;
    int32_t b = -1;
    float bestA = -100000.0f;
    float bestB = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        const Vector2f& position = positions[i];
        if (IsZero(position))
        {
            // A second child at the origin clears the weights of the whole node, unlike the
            // zero-input case above, where the first one wins.
            if (centre >= 0)
            {
                std::fill(weights, weights + n, 0.0f);
                return;
            }
            centre = static_cast<int32_t>(i);
            continue;
        }
        const float length = Length(position);
        const Vector2f d{position.x / length, position.y / length};
        // Only the child's direction is normalised. The input's length scales every dot product
        // alike, so the largest still marks the smallest angle, while the sign of the cross
        // product tells the side.
        const float dot = d.x * x + d.y * y;
        const float cross = d.x * y - d.y * x;
        if (cross > 0.0f)
        {
            if (dot > bestA)
            {
                bestA = dot;
                a = static_cast<int32_t>(i);
            }
        }
        else if (dot > bestB)
        {
            bestB = dot;
            b = static_cast<int32_t>(i);
        }
    }
    // Stays 1 when no child lies on one of the two sides, and then the origin child or the equal
    // share takes everything.
    float w0 = 1.0f;
    if (a >= 0 && b >= 0)
    {
        const Vector2f& pa = positions[a];
        const Vector2f& pb = positions[b];
        const float det = pa.x * pb.y - pa.y * pb.x;
        // Cramer's rule for wa * pa + wb * pb = (x, y). With pa = (1, 0), pb = (0, 1) and input
        // (0.25, 0.5) the weights are 0.25 and 0.5, leaving w0 = 0.25.
        float wa = (pb.y * x - pb.x * y) / det;
        float wb = (pa.x * y - pa.y * x) / det;
        w0 = 1.0f - wa - wb;
        // The input lies beyond the line through the two positions, so they are scaled to sum 1:
        // input (1, 1) in the same example gives 1 and 1, then 0.5 each.
        if (w0 < 0.0f)
        {
            w0 = 0.0f;
            const float sum = wa + wb;
            wa /= sum;
            wb /= sum;
        }
        else if (w0 > 1.0f)
        {
            w0 = 1.0f;
            wa = 0.0f;
            wb = 0.0f;
        }
        weights[a] = wa;
        weights[b] = wb;
    }
    if (centre >= 0)
        weights[centre] = w0;
    else
    {
        const float share = w0 / static_cast<float>(n);
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += share;
    }
}

namespace
{
// How far the input still belongs to child j against child k, measured in angle and scaled
// distance. It is 1 when the input sits on j's polar point, where a and m are 0, and 0 when a and
// m equal the pair vector.
float FreeformDirectionalInfluence(const Blend2dDataConstant& data, const BlendTreeWorkspace& workspace, uint32_t j,
                                   uint32_t k, bool inputAtOrigin)
{
    const uint32_t n = data.m_ChildPositionCount;
    const uint32_t d = j + k * n;
    const Vector2f* positions = data.m_ChildPositionArray.Get();
    float vx = data.m_ChildPairVectorArray[d].x;
    const float vy = data.m_ChildPairVectorArray[d].y;
    const float s = data.m_ChildPairAvgMagInvArray[d];
    float a = workspace.m_PolarCoordinates[j].x;
    const float m = s * workspace.m_PolarCoordinates[j].y;
    // A child at the origin has no angle, so the pair's angle is replaced by the one between the
    // input and the other child. With the input itself at the origin, a takes the pair's whole
    // angle instead.
    if (IsZero(positions[j]))
        vx = workspace.m_PolarCoordinates[k].x;
    else if (IsZero(positions[k]))
        vx = workspace.m_PolarCoordinates[j].x;
    else if (vx == 0.0f || inputAtOrigin)
        a = vx;
    const float lengthSquared = vx * vx + vy * vy;
    // Two children on one polar point span no band: the pair sets no bound instead of a NaN.
    if (lengthSquared == 0.0f)
        return 1.0f;
    return 1.0f - (vx * a + vy * m) / lengthSquared;
}
}

// Each child's weight is its smallest influence against its listed neighbours, normalised at the
// end. The polar coordinates must be filled for every child first, because the influence of j
// against k may read k's as well.
void GetWeightsFreeformDirectional(const Blend2dDataConstant& data, BlendTreeWorkspace& workspace, float* weights,
                                   float x, float y)
{
    const uint32_t n = data.m_ChildPositionCount;
    if (n == 0)
        return;
    const Vector2f* positions = data.m_ChildPositionArray.Get();
    const Vector2f p{x, y};
    const float inputLength = Length(p);
    const bool inputAtOrigin = IsZero(p);
    for (uint32_t j = 0; j < n; ++j)
    {
        float angle = 0.0f;
        if (!inputAtOrigin && !IsZero(positions[j]))
        {
            const float cosine = (positions[j].x * x + positions[j].y * y) / (inputLength * Length(positions[j]));
            // Rounding can push the cosine slightly past 1, where acos would return NaN. The cross
            // product then supplies the sign: positive when the input is counter-clockwise from
            // the child.
            angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
            if (positions[j].x * y - positions[j].y * x < 0.0f)
                angle = -angle;
        }
        workspace.m_PolarCoordinates[j] = Vector2f{angle, inputLength - data.m_ChildMagnitudeArray[j]};
    }
    const float pi = 3.14159265358979f;
    float sum = 0.0f;
    for (uint32_t j = 0; j < n; ++j)
    {
        // Starting cap by angle, cut to whole radians first: below 1 radian it stays 1, and at 2.5
        // radians it is 1 - 2 / pi, about 0.36.
        float h = 1.0f - std::fabs(std::trunc(workspace.m_PolarCoordinates[j].x)) / pi;
        const MotionNeighborList& neighbours = data.m_ChildNeighborListArray[j];
        for (uint32_t i = 0; i < neighbours.m_Count; ++i)
        {
            const float f = FreeformDirectionalInfluence(data, workspace, j, neighbours.m_NeighborArray[i],
                                                         inputAtOrigin);
            // One neighbour at or below 0 decides the child's weight, so the others need not be
            // looked at.
            if (f <= 0.0f)
            {
                h = 0.0f;
                break;
            }
            h = std::min(h, f);
        }
        weights[j] = h;
        sum += h;
    }
    if (sum > 0.0f)
    {
        for (uint32_t j = 0; j < n; ++j)
            weights[j] /= sum;
    }
    else
        std::fill(weights, weights + n, 1.0f / static_cast<float>(n));
}

void GetWeightsFreeformCartesian(const Blend2dDataConstant& data, float* weights, float x, float y)
{
    const uint32_t n = data.m_ChildPositionCount;
    if (n == 0)
        return;
    const Vector2f* positions = data.m_ChildPositionArray.Get();
    float sum = 0.0f;
    for (uint32_t j = 0; j < n; ++j)
    {
        const Vector2f q{x - positions[j].x, y - positions[j].y};
        float h = 1.0f;
        const MotionNeighborList& neighbours = data.m_ChildNeighborListArray[j];
        for (uint32_t i = 0; i < neighbours.m_Count; ++i)
        {
            const uint32_t k = neighbours.m_NeighborArray[i];
            if (k == j)
                continue;
            const uint32_t d = j + k * n;
            const Vector2f& v = data.m_ChildPairVectorArray[d];
            // Projects the input's offset from child j onto the pair vector. With vector (2, 0),
            // factor 0.25 and offset (0.5, 0) this gives 1 - 0.25 * 1 = 0.75. Offsets pointing
            // away from k give more than 1, which the minimum with h ignores.
            const float f = 1.0f - data.m_ChildPairAvgMagInvArray[d] * (q.x * v.x + q.y * v.y);
            if (f < 0.0f)
            {
                h = 0.0f;
                break;
            }
            h = std::min(h, f);
        }
        weights[j] = h;
        sum += h;
    }
    // Every child out of its band leaves nothing to normalise: share equally, as the
    // directional rule does.
    if (sum > 0.0f)
    {
        for (uint32_t j = 0; j < n; ++j)
            weights[j] /= sum;
    }
    else
        std::fill(weights, weights + n, 1.0f / static_cast<float>(n));
}

void GetChildWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights, float x,
                     float y)
{
    // Type 0 uses x alone. Type 2 also writes the workspace's polar coordinates, so childWeights
    // must not overlap them; m_ChildWeights, which EvaluateBlendTree passes, is a separate array.
    switch (node.m_BlendType)
    {
    case 0:
        if (!node.m_Blend1dData.IsNull())
            GetWeights1d(*node.m_Blend1dData, childWeights, x);
        break;
    case 1:
        if (!node.m_Blend2dData.IsNull())
            GetWeightsSimpleDirectional(*node.m_Blend2dData, childWeights, x, y);
        break;
    case 2:
        if (!node.m_Blend2dData.IsNull())
            GetWeightsFreeformDirectional(*node.m_Blend2dData, workspace, childWeights, x, y);
        break;
    case 3:
        if (!node.m_Blend2dData.IsNull())
            GetWeightsFreeformCartesian(*node.m_Blend2dData, childWeights, x, y);
        break;
    default:
        break;
    }
}

uint32_t EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                           BlendTreeWorkspace& workspace, const animation::AnimationSet* animationSet,
                           uint32_t leafOffset)
{
    // Marks every leaf unused, so entries past the returned count show -1 rather than a clip from
    // an earlier evaluation. Their other fields keep their old values.
    for (uint32_t i = 0; i < output.m_LeafCount; ++i)
        output.m_Leaves[i].m_ClipID = -1;
    output.m_Duration = 0.0f;
    uint32_t written = 0;
    const uint32_t nodeCount = std::min(tree.m_NodeCount, workspace.m_NodeCount);
    if (nodeCount != 0)
    {
        std::fill(workspace.m_NodeWeights, workspace.m_NodeWeights + nodeCount, 0.0f);
        workspace.m_NodeWeights[0] = 1.0f;
        uint32_t leafOrdinal = 0;
        // A single forward pass works only if children stand after their parent in the node array:
        // a node's weight has to be set before its turn comes.
        for (uint32_t index = 0; index < nodeCount; ++index)
        {
            const BlendTreeNodeConstant& node = *tree.m_NodeArray[index];
            const float weight = workspace.m_NodeWeights[index];
            if (node.m_ClipID != 0xFFFFFFFFu)
            {
                const float length = LeafClipLength(animationSet, leafOffset + leafOrdinal) * node.m_Duration;
                // Counts every clip node, weighted or not, because the animation set is indexed by
                // clip node order from leafOffset. Counting only written leaves would pair later
                // nodes with the wrong clip.
                ++leafOrdinal;
                // Leaves that no longer fit the output are dropped together with their share of
                // the duration.
                if (weight > 0.0f && written < output.m_LeafCount)
                {
                    output.m_Leaves[written++] = BlendTreeLeaf{weight, static_cast<int32_t>(node.m_ClipID),
                                                               length < 0.0f, node.m_Mirror, node.m_CycleOffset};
                    // A negative length marks the leaf through its sign test but counts here by
                    // its size. Lengths 2 and 1 at weights 0.25 and 0.75 add up to 1.25.
                    output.m_Duration += std::fabs(length) * weight;
                }
                continue;
            }
            if (node.m_ChildCount == 0)
                continue;
            float x = 0.0f;
            float y = 0.0f;
            // A 1D node needs no second parameter, so a missing one matters only to the 2D types.
            const bool found =
                FindParameter(input, node.m_BlendEventID, x) &&
                (node.m_BlendType == 0 || FindParameter(input, node.m_BlendEventYID, y));
            if (found)
                GetChildWeights(node, workspace, workspace.m_ChildWeights, x, y);
            for (uint32_t l = 0; l < node.m_ChildCount; ++l)
            {
                const uint32_t child = node.m_ChildIndices[l];
                // Weights multiply down the tree: a share of 0.5 under a node of weight 0.5 gives
                // 0.25. The value is assigned, not added, so a node listed under two parents keeps
                // the later one's.
                if (child < nodeCount)
                    workspace.m_NodeWeights[child] = workspace.m_ChildWeights[l] * weight;
            }
        }
    }
    // With no leaf written the sum would be 0; a duration of 1 keeps a division by it finite.
    if (written == 0)
        output.m_Duration = 1.0f;
    return written;
}

uint32_t GetMaxBlendedLeafCount(const BlendTreeConstant& tree)
{
    // Node 0 is the root, as in EvaluateBlendTree. An output created with fewer leaves than this
    // bound may lose some there.
    return tree.m_NodeCount == 0 ? 0u : MaxLeafCount(tree, 0);
}
}
}
