// Blend trees: the leaves of a state's blend tree that carry weight under the current parameter
// values, each with its weight, and the state's blended duration; the four child-weight rules
// (1D, simple directional, freeform directional, freeform cartesian) and the sizing of leaf
// lists. Evaluation allocates nothing: its buffers come from the workspace made beforehand.
// Uses the controller constant, value arrays, the animation set and the runtime allocators.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/dozidad/runtime/ControllerConstant.h"

namespace dozidad
{
namespace animation
{
struct AnimationSet;
}

namespace statemachine
{
// Scratch of one tree of m_NodeCount nodes; only the node weights are read back by callers.
struct BlendTreeWorkspace
{
    uint32_t m_NodeCount = 0;
    float* m_NodeWeights = nullptr;
    // One node's child weights at a time.
    float* m_ChildWeights = nullptr;
    // Per child (angle, magnitude difference) of the freeform directional rule.
    Vector2f* m_PolarCoordinates = nullptr;
};

struct BlendTreeLeaf
{
    float m_Weight = 0.0f;
    int32_t m_ClipID = -1;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
};

struct BlendTreeOutput
{
    uint32_t m_LeafCount = 0;
    BlendTreeLeaf* m_Leaves = nullptr;
    float m_Duration = 0.0f;
};

// Kept for the record layout; the evaluation does not use it.
struct BlendTreeMemory
{
    uint32_t m_Reserved0 = 0;
    uint32_t m_Reserved1 = 0;
    uint32_t m_Reserved2 = 0;
    uint32_t m_Reserved3 = 0;
};
static_assert(sizeof(BlendTreeMemory) == 16);

// The parameters the inner nodes read: their description and their current values.
struct BlendTreeInput
{
    const ValueArrayConstant* m_Values = nullptr;
    const ValueArray* m_ValueArray = nullptr;
};

// Null when the allocator gives nothing.
BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCount, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCount, memory::Allocator& allocator);
BlendTreeMemory* CreateBlendTreeMemory(memory::Allocator& allocator);
// Null records are ignored.
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);
void DestroyBlendTreeMemory(BlendTreeMemory* memory, memory::Allocator& allocator);

// Writes the weighted leaves into the output (which holds at least GetMaxBlendedLeafCount
// entries) and returns their count. Leaf j of the tree, in node order and counting leaves of
// weight 0, takes the clip length of animation set entry leafOffset + j.
uint32_t EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                           BlendTreeWorkspace& workspace, const animation::AnimationSet* animationSet,
                           uint32_t leafOffset);

void GetChildWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights, float x,
                     float y);
void GetWeights1d(const Blend1dDataConstant& data, float* weights, float x);
void GetWeightsSimpleDirectional(const Blend2dDataConstant& data, float* weights, float x, float y);
void GetWeightsFreeformDirectional(const Blend2dDataConstant& data, BlendTreeWorkspace& workspace, float* weights,
                                   float x, float y);
void GetWeightsFreeformCartesian(const Blend2dDataConstant& data, float* weights, float x, float y);

// The most leaves that can carry weight at once; 0 for a tree without nodes.
uint32_t GetMaxBlendedLeafCount(const BlendTreeConstant& tree);
}
}
