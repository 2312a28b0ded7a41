// Blend trees: the weighted leaves and the blended duration of a state's tree under parameter
// values, per blend type, with controllers built by the data builder and read back through
// the transfers; the leaf-count sizing and the animation set built from it.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/BlendTree.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"

namespace blend_tree_tests
{
using namespace dozidad;
using namespace dozidad::statemachine;

// One state playing the given motion, with float parameters X and Y.
std::string Controller(const std::string& motion)
{
    // The motion text is pasted in unquoted and must be a complete JSON value. X is declared
    // before Y, and TreeFixture::Evaluate relies on that order when it writes the two values by
    // index.
    return R"({"parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"}],
      "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "S", "states": [{"name": "S", "motion": )" +
           motion + "}]}]}";
}

// Builds a 2D tree from positions written as "x, y" and separated by semicolons. "0, 1;1, 0" gives
// clip c0 at [0, 1] and clip c1 at [1, 0], so expected weights can be listed in child order.
std::string Directional(const char* type, const std::string& positions)
{
    std::string children;
    int i = 0;
    size_t start = 0;
    while (start < positions.size())
    {
        size_t end = positions.find(';', start);
        // The last position has no semicolon after it and runs to the end of the text.
        if (end == std::string::npos)
            end = positions.size();
        if (!children.empty())
            children += ",";
        children += R"({"position": [)" + positions.substr(start, end - start) + R"(], "motion": {"clip": "c)" +
                    std::to_string(i++) + "\"}}";
        // After the last position this steps past the end and stops the loop. A trailing semicolon
        // adds no empty child.
        start = end + 1;
    }
    return std::string(R"({"blend2d": {"type": ")") + type + R"(", "parameters": ["X", "Y"], "children": [)" +
           children + "]}}";
}

// A controller's first tree evaluated at (x, y); the clips have the given lengths.
class TreeFixture
{
public:
    TreeFixture(const std::string& motion, std::vector<float> clipLengths = {})
        : m_Allocator(4096), m_Controller(dozidad_test::LoadController(Controller(motion)))
    {
        // A failed load leaves m_Tree null, which Loaded reports. Tests must assert Loaded first,
        // because Evaluate dereferences the pointers that were never set.
        if (m_Controller == nullptr)
            return;
        const ControllerConstant& controller = m_Controller->Get();
        const StateConstant& state = *controller.m_StateMachineArray[0]->m_StateConstantArray[0];
        // Points into the constants held by m_Controller, which therefore has to stay alive as
        // long as the tree is used.
        m_Tree = state.m_BlendTreeConstantArray[0].Get();
        m_Values = CreateValueArray(*controller.m_Values, m_Allocator);
        m_Set = animation::CreateAnimationSet(controller, static_cast<uint32_t>(m_Controller->clipNames.size()),
                                              m_Allocator);
        // Lengths are matched to clips by index. Surplus lengths are ignored, and clips without a
        // length are given no clip constant here.
        for (size_t i = 0; i < clipLengths.size() && i < m_Set->m_ClipCount; ++i)
        {
            animation::ClipMuscleConstant* clip = animation::NewClipMuscleConstant(m_Allocator);
            // Only the stop time is set, so the expected durations treat it as the clip's whole
            // length.
            clip->m_StopTime = clipLengths[i];
            m_Set->m_ClipConstant[i].m_Clip = clip;
        }
        // The output is sized for the largest number of leaves the tree can blend at once, the
        // workspace for its node count. Both are reused by every Evaluate call.
        m_Output = CreateBlendTreeOutput(GetMaxBlendedLeafCount(*m_Tree), m_Allocator);
        m_Workspace = CreateBlendTreeWorkspace(m_Tree->m_NodeCount, m_Allocator);
    }

    bool Loaded() const { return m_Tree != nullptr; }

    // Weight per clip id (0 for clips without an entry).
    std::vector<float> Evaluate(float x, float y = 0.0f)
    {
        // Index 0 is X and index 1 is Y, in the order the controller text declares them.
        m_Values->m_FloatValues[0] = x;
        m_Values->m_FloatValues[1] = y;
        const BlendTreeInput input{m_Controller->Get().m_Values.Get(), m_Values};
        m_Count = EvaluateBlendTree(*m_Tree, input, *m_Output, *m_Workspace, m_Set, 0);
        std::vector<float> weights(m_Controller->clipNames.size(), 0.0f);
        // Only the first m_Count entries are read, since a cleared entry has clip id -1 and would
        // index outside the vector. Weights are assigned, not added, so a test tree must not use
        // one clip in two leaves.
        for (uint32_t i = 0; i < m_Count; ++i)
            weights[m_Output->m_Leaves[i].m_ClipID] = m_Output->m_Leaves[i].m_Weight;
        return weights;
    }

    // Declared first and so destroyed last, after the controller. The values, set, output and
    // workspace all live in it and are never freed one by one.
    memory::ChainedAllocator m_Allocator;
    std::unique_ptr<dozidad_test::ReadController> m_Controller;
    const BlendTreeConstant* m_Tree = nullptr;
    ValueArray* m_Values = nullptr;
    animation::AnimationSet* m_Set = nullptr;
    BlendTreeOutput* m_Output = nullptr;
    BlendTreeWorkspace* m_Workspace = nullptr;
    uint32_t m_Count = 0;
};

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    // A size mismatch leaves this helper before the loop could index past the shorter vector. The
    // calling test carries on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ": clip " << i;
}

TEST(BlendTree, OneDimensionalWeighsTheTwoThresholdsAroundTheInput)
{
    TreeFixture fixture(R"({"blend1d": {"parameter": "X", "children": [
        {"threshold": 0, "motion": {"clip": "walk"}}, {"threshold": 1, "motion": {"clip": "run"}},
        {"threshold": 2, "motion": {"clip": "sprint"}}]}})",
                        {1.0f, 1.0f, 3.0f});
    ASSERT_TRUE(fixture.Loaded());
    // At 1.25 the input is a quarter of the way from run to sprint, giving 0.75 and 0.25 and a
    // duration of 0.75 * 1 + 0.25 * 3 = 1.5. Inputs below the first or above the last threshold
    // give the end child the full weight.
    const struct
    {
        float x;
        std::vector<float> weights;
        float duration;
    } cases[] = {
        {0.5f, {0.5f, 0.5f, 0.0f}, 1.0f},
        {-1.0f, {1.0f, 0.0f, 0.0f}, 1.0f},
        {1.25f, {0.0f, 0.75f, 0.25f}, 1.5f},
        {5.0f, {0.0f, 0.0f, 1.0f}, 3.0f},
    };
    for (const auto& c : cases)
    {
        ExpectWeights(fixture.Evaluate(c.x), c.weights, "1D");
        EXPECT_NEAR(fixture.m_Output->m_Duration, c.duration, 1e-5f) << "x " << c.x;
    }
    // Leaves of weight 0 are left out but still count: the sprint leaf takes the third entry's
    // length, and a lone leaf yields a single entry.
    fixture.Evaluate(5.0f);
    EXPECT_EQ(fixture.m_Count, 1u);
    EXPECT_EQ(GetMaxBlendedLeafCount(*fixture.m_Tree), 2u) << "a 1D node blends two neighbours at most";
}

TEST(BlendTree, OneDimensionalEqualThresholdsKeepTheSumAtOne)
{
    TreeFixture fixture(R"({"blend1d": {"parameter": "X", "children": [
        {"threshold": 0, "motion": {"clip": "a"}}, {"threshold": 0, "motion": {"clip": "b"}},
        {"threshold": 1, "motion": {"clip": "c"}}]}})");
    ASSERT_TRUE(fixture.Loaded());
    // One input below the shared threshold, one on it and one above it. The two equal thresholds
    // span an interval of width 0, where a plain interpolation would divide by zero.
    for (float x : {-1.0f, 0.0f, 0.5f})
    {
        const std::vector<float> weights = fixture.Evaluate(x);
        for (float w : weights)
            EXPECT_TRUE(std::isfinite(w) && w >= 0.0f && w <= 1.0f) << "x " << x;
        EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0f), 1.0f, 1e-5f) << "x " << x;
    }
    // On the shared threshold the weight goes wholly to b and is not split between a and b.
    ExpectWeights(fixture.Evaluate(0.0f), {0.0f, 1.0f, 0.0f}, "on the shared threshold the later child carries it");
}

TEST(BlendTree, SimpleDirectional)
{
    TreeFixture noCentre(Directional("simple", "0, 1;1, 0;-1, 0;0, -1"));
    ASSERT_TRUE(noCentre.Loaded());
    // With no child at the origin to take the weight, the four directions share it equally, 1/4
    // each.
    ExpectWeights(noCentre.Evaluate(0.0f, 0.0f), {0.25f, 0.25f, 0.25f, 0.25f}, "origin without a centre child");
    ExpectWeights(noCentre.Evaluate(0.0f, 1.0f), {1.0f, 0.0f, 0.0f, 0.0f}, "on a child's direction");
    // The input points 45 degrees between the first two children, so each gets half and the two
    // opposite ones get nothing.
    ExpectWeights(noCentre.Evaluate(0.5f, 0.5f), {0.5f, 0.5f, 0.0f, 0.0f}, "between two directions");

    TreeFixture centre(Directional("simple", "0, 0;0, 1;1, 0"));
    ASSERT_TRUE(centre.Loaded());
    ExpectWeights(centre.Evaluate(0.0f, 0.0f), {1.0f, 0.0f, 0.0f}, "origin on the centre child");
    // The input has covered half the distance to the child at (0, 1). That child gets 0.5 and the
    // centre child takes the remaining 0.5.
    ExpectWeights(centre.Evaluate(0.0f, 0.5f), {0.5f, 0.5f, 0.0f}, "half way out");

    // With two children at the origin no child gets a weight, although the input lies exactly on
    // the third one. Code that uses the output has to cope with zero entries and weights that do
    // not add up to 1.
    TreeFixture twoCentres(Directional("simple", "0, 0;0, 0;1, 0"));
    ASSERT_TRUE(twoCentres.Loaded());
    ExpectWeights(twoCentres.Evaluate(1.0f, 0.0f), {0.0f, 0.0f, 0.0f}, "two centre children");
    EXPECT_EQ(twoCentres.m_Count, 0u);
    EXPECT_EQ(twoCentres.m_Output->m_Duration, 1.0f) << "no weighted leaf: duration 1";
}

// Gradient bands: on a child's own position that child carries everything; elsewhere the
// weights are finite and add up to 1.
TEST(BlendTree, FreeformTypesPassThroughEachChild)
{
    // Both types run over the same layout. It holds a child at the origin, which has no direction
    // of its own, and one at distance 2, so the magnitudes differ too.
    for (const char* type : {"freeform", "cartesian"})
    {
        // These numbers repeat the position text passed to Directional below, and the two have to
        // be changed together.
        const std::vector<std::vector<float>> positions = {{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -2}};
        TreeFixture fixture(Directional(type, "0, 0;0, 1;1, 0;-1, 0;0, -2"));
        ASSERT_TRUE(fixture.Loaded());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            std::vector<float> expected(positions.size(), 0.0f);
            expected[i] = 1.0f;
            ExpectWeights(fixture.Evaluate(positions[i][0], positions[i][1]), expected, type);
        }
        // The probes are a point between children, one in the quadrant where both inputs are
        // negative and one well outside the layout.
        for (const auto& p : std::vector<std::vector<float>>{{0.3f, 0.4f}, {-0.7f, -1.1f}, {3.0f, 3.0f}})
        {
            const std::vector<float> weights = fixture.Evaluate(p[0], p[1]);
            for (float w : weights)
                EXPECT_TRUE(std::isfinite(w) && w >= 0.0f) << type;
            EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0f), 1.0f, 1e-5f) << type;
        }
        EXPECT_EQ(GetMaxBlendedLeafCount(*fixture.m_Tree), 5u) << "a 2D node may weigh every child";
    }
}

// The authored constants of a 2D node of three children, every pair's entry at j + k * 3.
struct Blend2dFixture
{
    Vector2f positions[3];
    float magnitudes[3] = {1.0f, 1.0f, 1.0f};
    Vector2f pairs[9] = {};
    float inverse[9] = {};
    // A child with an empty list has no pair band to limit it. The directional test uses this for
    // its third child.
    std::vector<uint32_t> neighbours[3];
    MotionNeighborList lists[3];
    Blend2dDataConstant data;

    // A pair has a direction, so (0, 1) and (1, 0) are separate entries, at index 3 and index 1,
    // and both must be filled in when two children are each other's neighbours.
    void Pair(uint32_t j, uint32_t k, Vector2f vector, float averageMagnitudeInverse)
    {
        pairs[j + k * 3] = vector;
        inverse[j + k * 3] = averageMagnitudeInverse;
    }
    // Call this after the neighbour lists are complete, because growing a vector later can move
    // the storage that was handed out here. The returned constant refers to the fixture's own
    // arrays, so the fixture must outlive it and must not be copied.
    const Blend2dDataConstant& Data()
    {
        for (int j = 0; j < 3; ++j)
        {
            lists[j].m_Count = static_cast<uint32_t>(neighbours[j].size());
            lists[j].m_NeighborArray.Set(neighbours[j].data());
        }
        data.m_ChildPositionCount = 3;
        data.m_ChildPositionArray.Set(positions);
        data.m_ChildMagnitudeCount = 3;
        data.m_ChildMagnitudeArray.Set(magnitudes);
        data.m_ChildPairVectorCount = 9;
        data.m_ChildPairVectorArray.Set(pairs);
        data.m_ChildPairAvgMagInvCount = 9;
        data.m_ChildPairAvgMagInvArray.Set(inverse);
        data.m_ChildNeighborListCount = 3;
        data.m_ChildNeighborListArray.Set(lists);
        return data;
    }
};

// Freeform directional by its formula: children at 0, 90 and 180 degrees of unit magnitude, the
// first two neighbours with polar pair vectors (+-pi/2, 0), the third without neighbours. At 30
// degrees child 0 is bounded by its neighbour to 1 - 30/90, child 1 to 1 - 60/90, child 2 keeps
// its start 1 - 2/pi (its 150 degrees truncated to 2 radians); then all three are divided by
// their sum. At the origin every angle is 0 and the pair bound falls to 0.
TEST(BlendTree, FreeformDirectionalWeighsByAnglesAndPairBands)
{
    const float pi = 3.14159265358979f;
    Blend2dFixture fixture;
    fixture.positions[0] = Vector2f{1.0f, 0.0f};
    fixture.positions[1] = Vector2f{0.0f, 1.0f};
    fixture.positions[2] = Vector2f{-1.0f, 0.0f};
    // The angle from child 0 to child 1 is +pi/2 and the way back is -pi/2. The second component
    // is 0 because both magnitudes are 1, and their average of 1 has the inverse 1.
    fixture.Pair(0, 1, Vector2f{0.5f * pi, 0.0f}, 1.0f);
    fixture.Pair(1, 0, Vector2f{-0.5f * pi, 0.0f}, 1.0f);
    fixture.neighbours[0] = {1};
    fixture.neighbours[1] = {0};
    const Blend2dDataConstant& data = fixture.Data();
    // The weighting function needs room for polar coordinates. There is no tree here to size a
    // workspace from, so the test supplies one entry per child.
    Vector2f polar[3];
    BlendTreeWorkspace workspace;
    workspace.m_PolarCoordinates = polar;

    // The raw weights are about 0.667, 0.333 and 0.363 with a sum of 1.363, so the final shares
    // are about 0.489, 0.244 and 0.267.
    const float w0 = 1.0f - 30.0f / 90.0f;
    const float w1 = 1.0f - 60.0f / 90.0f;
    const float w2 = 1.0f - 2.0f / pi;
    const float sum = w0 + w1 + w2;
    // The first input is (cos 30, sin 30) in degrees. At the origin children 0 and 1 are bounded
    // to 0, and child 2, which has no neighbours, is left with everything.
    const struct
    {
        float x, y;
        std::vector<float> weights;
    } cases[] = {
        {0.8660254f, 0.5f, {w0 / sum, w1 / sum, w2 / sum}},
        {0.0f, 0.0f, {0.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        // No valid weight is negative, so an entry the function fails to write shows up as -1.
        std::vector<float> weights(3, -1.0f);
        GetWeightsFreeformDirectional(data, workspace, weights.data(), c.x, c.y);
        ExpectWeights(weights, c.weights, "freeform directional");
    }
}

// Freeform cartesian by its formula: children at (0, 0), (1, 0) and (0, 1), each the neighbour of
// the others, pair vectors P[k] - P[j] with inverses 1 / |P[k] - P[j]|^2. At (0.25, 0.25) the
// bands give 0.75, 0.25 and 0.25, divided by their sum; at (1.5, 0) only child 1 is inside its
// bands.
TEST(BlendTree, FreeformCartesianWeighsByPairBands)
{
    Blend2dFixture fixture;
    fixture.positions[0] = Vector2f{0.0f, 0.0f};
    fixture.positions[1] = Vector2f{1.0f, 0.0f};
    fixture.positions[2] = Vector2f{0.0f, 1.0f};
    for (uint32_t j = 0; j < 3; ++j)
        for (uint32_t k = 0; k < 3; ++k)
        {
            // A child is not its own neighbour, and its zero vector would make the inverse below
            // divide by zero.
            if (j == k)
                continue;
            const Vector2f v{fixture.positions[k].x - fixture.positions[j].x,
                             fixture.positions[k].y - fixture.positions[j].y};
            // With the inverse squared length, the dot product of the input's offset from child j
            // with this vector becomes the fraction of the way to child k. From (1, 0) to (0, 1)
            // the vector is (-1, 1) and the inverse 1/2.
            fixture.Pair(j, k, v, 1.0f / (v.x * v.x + v.y * v.y));
            fixture.neighbours[j].push_back(k);
        }
    const Blend2dDataConstant& data = fixture.Data();
    // At (0.25, 0.25) child 1 is 0.75 of the way to child 0 and 0.5 of the way to child 2. The
    // tighter band wins and leaves 1 - 0.75 = 0.25. At (1.5, 0) child 0 is past its neighbour, 1 -
    // 1.5 < 0, and drops out.
    const struct
    {
        float x, y;
        std::vector<float> weights;
    } cases[] = {
        {0.25f, 0.25f, {0.75f / 1.25f, 0.25f / 1.25f, 0.25f / 1.25f}},
        {1.5f, 0.0f, {0.0f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        std::vector<float> weights(3, -1.0f);
        GetWeightsFreeformCartesian(data, weights.data(), c.x, c.y);
        ExpectWeights(weights, c.weights, "freeform cartesian");
    }
}

// Hand-made bands that exclude every child: equal shares rather than a division by zero.
TEST(BlendTree, FreeformCartesianWithEveryChildExcludedSharesEqually)
{
    Vector2f positions[2] = {{0.0f, 0.0f}, {1.0f, 0.0f}};
    // The layout is j + k * 2, so index 2 holds the pair (0, 1) and index 1 the pair (1, 0). The
    // latter points away from child 0 on purpose, which lets one input lie beyond both bands.
    Vector2f pairs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    float inverse[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    uint32_t neighboursOf0[1] = {1};
    uint32_t neighboursOf1[1] = {0};
    MotionNeighborList lists[2];
    lists[0].m_Count = 1;
    lists[0].m_NeighborArray.Set(neighboursOf0);
    lists[1].m_Count = 1;
    lists[1].m_NeighborArray.Set(neighboursOf1);
    Blend2dDataConstant data;
    data.m_ChildPositionCount = 2;
    data.m_ChildPositionArray.Set(positions);
    data.m_ChildPairVectorCount = 4;
    data.m_ChildPairVectorArray.Set(pairs);
    data.m_ChildPairAvgMagInvCount = 4;
    data.m_ChildPairAvgMagInvArray.Set(inverse);
    data.m_ChildNeighborListCount = 2;
    data.m_ChildNeighborListArray.Set(lists);
    // Child 0's band ends at x = 1; child 1's, with its pair vector flipped, ends at x = 2: at
    // x = 5 neither holds.
    float weights[2] = {-1.0f, -1.0f};
    // At x = 5 child 0 gives 1 - 5 = -4 and child 1 gives 1 - 4 = -3, so both are excluded and the
    // sum of weights is 0.
    GetWeightsFreeformCartesian(data, weights, 5.0f, 0.0f);
    EXPECT_EQ(weights[0], 0.5f);
    EXPECT_EQ(weights[1], 0.5f);
}

TEST(BlendTree, NegativeDurationPlaysInReverseAndNestedTreesMultiply)
{
    TreeFixture fixture(R"({"blend1d": {"parameter": "X", "children": [
        {"threshold": 0, "motion": {"clip": "back", "duration": -1, "cycleOffset": 0.25, "mirror": true}},
        {"threshold": 1, "motion": {"blend1d": {"parameter": "Y", "children": [
          {"threshold": 0, "motion": {"clip": "a"}}, {"threshold": 1, "motion": {"clip": "b"}}]}}}]}})",
                        {2.0f, 1.0f, 4.0f});
    ASSERT_TRUE(fixture.Loaded());
    // X = 0.5 gives half to back and half to the inner tree. Y = 0.25 splits that half into 0.75 *
    // 0.5 = 0.375 for a and 0.25 * 0.5 = 0.125 for b.
    ExpectWeights(fixture.Evaluate(0.5f, 0.25f), {0.5f, 0.375f, 0.125f}, "nested weights multiply");
    // The reversed clip adds its length as a positive amount: 1 + 0.375 + 0.5 = 1.875.
    EXPECT_NEAR(fixture.m_Output->m_Duration, 0.5f * 2.0f + 0.375f * 1.0f + 0.125f * 4.0f, 1e-5f);
    // This refers into the shared output, which the next Evaluate overwrites, so its fields are
    // checked before that call.
    const BlendTreeLeaf& back = fixture.m_Output->m_Leaves[0];
    EXPECT_EQ(back.m_ClipID, 0);
    EXPECT_TRUE(back.m_Reverse);
    EXPECT_TRUE(back.m_Mirror);
    EXPECT_EQ(back.m_CycleOffset, 0.25f);
    EXPECT_FALSE(fixture.m_Output->m_Leaves[1].m_Reverse);
    fixture.Evaluate(0.0f, 0.25f);
    EXPECT_EQ(fixture.m_Count, 1u);
    // Entry 1 held clip a after the previous evaluation. Clearing it keeps a reader from picking
    // up a stale leaf.
    EXPECT_EQ(fixture.m_Output->m_Leaves[1].m_ClipID, -1) << "entries past the written ones are cleared";
    EXPECT_EQ(GetMaxBlendedLeafCount(*fixture.m_Tree), 3u) << "a leaf beside a two-leaf 1D child";
}

TEST(BlendTree, AnimationSetSizesForTheLargestBlendAndEvaluationSetSkipsMissingClips)
{
    TreeFixture single(R"({"clip": "idle"})");
    ASSERT_TRUE(single.Loaded());
    EXPECT_EQ(single.m_Set->m_MaxBlendedClipCount, 2u) << "single clips: both sides of a transition";
    EXPECT_EQ(single.m_Set->m_ParameterCount, 2u);
    // -1 means that no curve is mapped to the parameter.
    EXPECT_EQ(single.m_Set->m_ParameterToCurve[0], -1);
    EXPECT_EQ(single.m_Set->m_ClipConstant[0].m_ClipID, -1);

    TreeFixture wide(Directional("cartesian", "0, 0;0, 1;1, 0"));
    ASSERT_TRUE(wide.Loaded());
    // Three children can all carry weight, and a transition can have two such blends at once: 3 *
    // 2 = 6.
    EXPECT_EQ(wide.m_Set->m_MaxBlendedClipCount, 6u);

    // Used only for the sets under test, so a live count of 0 at the end shows that the destroy
    // functions released all they had allocated. The clip data comes from a separate allocator and
    // stays out of the count.
    dozidad_test::CountingAllocator counting;
    animation::AnimationSet* set = animation::CreateAnimationSet(wide.m_Controller->Get(), 3, counting);
    ASSERT_NE(set, nullptr);
    std::string error;
    memory::ChainedAllocator clipAllocator(4096);
    animation::Clip* curves = animator_data::BuildClip(
        R"({"dense": {"sampleRate": 10, "beginTime": 0, "curves": [[1, 2], [3, 4]]}, "constants": [7]})",
        clipAllocator, error);
    ASSERT_NE(curves, nullptr) << error;
    animation::ClipMuscleConstant* clip = animation::NewClipMuscleConstant(clipAllocator);
    clip->m_Clip.Set(curves);
    // Only the middle of the three slots gets a clip, so the empty slots on both sides of it are
    // covered.
    set->m_ClipConstant[1].m_Clip = clip;
    // The clip itself has two dense curves and one constant, 3 in all. Recording a different
    // number here shows which count the evaluation set was sized from.
    set->m_ClipConstant[1].m_TotalCurveCount = 2;
    animation::ClipEvaluationSet* evaluation = animation::CreateClipEvaluationSet(*set, false, counting);
    ASSERT_NE(evaluation, nullptr);
    EXPECT_EQ(evaluation->m_ClipMemory[0], nullptr);
    EXPECT_NE(evaluation->m_ClipMemory[1], nullptr);
    EXPECT_EQ(evaluation->m_ClipMemory[2], nullptr);
    EXPECT_EQ(evaluation->m_ClipOutput->m_Count, 3u) << "the clip's own count";
    animation::DestroyClipEvaluationSet(evaluation, counting);
    // The flag switches the sizing from the clip's own curves to the recorded total. The first
    // evaluation set has been destroyed already, so reusing the variable leaks nothing.
    evaluation = animation::CreateClipEvaluationSet(*set, true, counting);
    EXPECT_EQ(evaluation->m_ClipOutput->m_Count, 2u) << "the recorded count";
    animation::DestroyClipEvaluationSet(evaluation, counting);
    animation::DestroyAnimationSet(set, counting);
    EXPECT_EQ(counting.GetLiveCount(), 0);

    // A set whose only slot has no clip still gives a valid evaluation set, with no clip memory
    // and no output curves. The animation set belongs to the fixture's allocator, so only the
    // evaluation set is counted.
    animation::ClipEvaluationSet* empty =
        animation::CreateClipEvaluationSet(*single.m_Set, false, counting);
    EXPECT_EQ(empty->m_ClipMemory[0], nullptr);
    EXPECT_EQ(empty->m_ClipOutput->m_Count, 0u);
    animation::DestroyClipEvaluationSet(empty, counting);
    EXPECT_EQ(counting.GetLiveCount(), 0);
}
}
