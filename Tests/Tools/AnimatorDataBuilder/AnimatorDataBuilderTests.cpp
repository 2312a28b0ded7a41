// The animator data builder: controller and avatar constants from JSON through the owners'
// transfers, and compiled clips sampled through the muscle-clip sampler.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/dozidad/runtime/ClipSampling.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace animator_data_builder_tests
{
using namespace dozidad;
using namespace animator_data;
using Bytes = std::vector<uint8_t>;

// Order matters here, because the tests address parts by index: states Idle 0, Move 1, Air 2,
// layers Base 0 and Upper 1, parameters in the order listed. Both layers run state machine 0.
// Moving an entry means changing the numbers asserted below.
const char* const kController = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Jump", "type": "trigger"},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Mode", "type": "int", "default": 2}
  ],
  "layers": [
    {"name": "Base", "stateMachine": 0},
    {"name": "Upper", "stateMachine": 0, "motionSet": 0, "weight": 0.5, "blending": "additive",
     "ikPass": false, "skeletonMask": [{"path": "Hips/Spine", "weight": 1}]}
  ],
  "stateMachines": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "loop": true, "motion": {"clip": "idle"},
       "transitions": [{"to": "Move", "duration": 0.25,
                        "conditions": [{"mode": "greater", "parameter": "Speed", "threshold": 0.1},
                                       {"mode": "if", "parameter": "Grounded"}]}]},
      {"name": "Move", "tag": "Locomotion",
       "motion": {"blend1d": {"parameter": "Speed", "children": [
         {"threshold": 0, "motion": {"clip": "walk"}},
         {"threshold": 1, "motion": {"blend2d": {"type": "freeform", "parameters": ["Speed", "Speed"], "children": [
           {"position": [0, 1], "motion": {"clip": "run"}},
           {"position": [1, 0], "motion": {"clip": "strafe"}},
           {"position": [-1, 0], "motion": {"clip": "strafeLeft"}}]}}}]}}},
      {"name": "Air", "motion": {"clip": "jump"},
       "transitions": [{"to": "Idle", "conditions": [{"mode": "exitTime", "exitTime": 0.9}]}]}
    ],
    "anyStateTransitions": [{"to": "Air", "conditions": [{"mode": "if", "parameter": "Jump"}]}]
  }]
})";

// Each parent is given as an index into this same list, so Head with parent 2 hangs from Spine.
// LeftLeg is left out of the human map on purpose of coverage: it is still a skeleton node, at
// index 3.
const char* const kAvatar = R"({
  "nodes": [
    {"name": "Root"},
    {"name": "Hips", "parent": 0, "position": [0, 1, 0]},
    {"name": "Spine", "parent": 1, "position": [0, 0.2, 0]},
    {"name": "LeftLeg", "parent": 1, "position": [-0.1, -0.5, 0]},
    {"name": "Head", "parent": 2, "position": [0, 0.4, 0], "rotation": [0, 0.7071068, 0, 0.7071068]}
  ],
  "rootMotionBone": "Hips",
  "human": {"Hips": "Hips", "Spine": "Spine", "Head": "Head"}
})";

// The asset's fields under one root node, as an asset's own transfer puts them.
struct ControllerAsset
{
    // Held by reference, so the owner must outlive this wrapper, and whatever the transfer does to
    // the constant happens to the caller's owner.
    ControllerOwner& owner;
    static const char* GetTypeString() { return "AnimatorController"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The second name becomes the root of the paths looked up in the type tree test, such as
        // m_Controller.m_LayerArray.
        owner.Transfer(transfer, "m_ControllerSize", "m_Controller");
    }
};

// Runs one record through its own transfer into a byte array in memory. Comparing two such arrays
// compares everything the transfer writes, without a field-by-field equality for each type.
template <class T>
Bytes WriteRecord(T& record)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    writer.Transfer(record, "Base");
    // The cached write has to be finished before the array is copied out, or the copy could miss
    // its tail.
    writer.GetCachedWriter().Finish();
    return Bytes(array.begin(), array.end());
}

// Checks two properties of a constant that was just read: it sits in a single allocator block no
// larger than the stored size, and that block still works after a plain byte copy to another
// address. The owner must already hold a constant, as its pointer is dereferenced here.
template <class Owner>
void ExpectOneBlockThatRelocates(Owner& owner)
{
    memory::ChainedAllocator& allocator = owner.GetAllocator();
    ASSERT_NE(allocator.GetFirstBlock(), nullptr);
    EXPECT_EQ(allocator.GetFirstBlock(), allocator.GetLastBlock()) << "the read fills the one reserved block";
    const uint8_t* start = allocator.GetFirstBlock()->dataStart;
    // The distance from the block's start to the allocator's position is the part in use, which is
    // all that needs copying.
    const size_t used = static_cast<size_t>(allocator.GetPosition() - start);
    EXPECT_LE(used, owner.GetSize()) << "the stored size holds the whole constant";
    const Bytes original = WriteRecord(*owner.GetConstant());
    // Rounding the start up to a multiple of 16 skips at most 15 bytes, which the extra 16 leave
    // room for. A buffer at an address ending in 0x8 gives 0x8 + 0xF = 0x17, masked to 0x10, so 8
    // bytes are skipped.
    std::vector<uint8_t> raw(used + 16);
    uint8_t* copy = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(raw.data()) + 15) & ~uintptr_t(15));
    std::memcpy(copy, start, used);
    // The constant need not be the first thing in the block, so its distance from the start is
    // kept and applied to the copy.
    const size_t offset = static_cast<size_t>(reinterpret_cast<const uint8_t*>(owner.GetConstant()) - start);
    using Constant = std::remove_pointer_t<decltype(owner.GetConstant())>;
    EXPECT_EQ(WriteRecord(*reinterpret_cast<Constant*>(copy + offset)), original)
        << "the block copied elsewhere walks the same";
}

// Builds from JSON, writes, reads back and writes again. Equal bytes show that the read loses
// nothing the writer emits, and the checks on single fields that follow look at the constant that
// was read, not the one that was built.
TEST(AnimatorDataBuilder, ControllerConstantReadsIntoOneBlockAndRewritesByteForByte)
{
    ControllerOwner built;
    std::vector<std::string> clips;
    std::string error;
    ASSERT_TRUE(BuildControllerConstant(kController, built, clips, error)) << error;
    // Clips are listed in state order, and inside a blend tree a child's whole subtree comes
    // before the next state's clip. The leaf offsets checked further down count along this same
    // order.
    EXPECT_EQ(clips, (std::vector<std::string>{"idle", "walk", "run", "strafe", "strafeLeft", "jump"}));
    const Bytes bytes = WriteControllerConstant(built);

    ControllerOwner read;
    ASSERT_TRUE(ReadControllerConstant(bytes.data(), bytes.size(), read));
    EXPECT_EQ(WriteControllerConstant(read), bytes);
    ExpectOneBlockThatRelocates(read);

    const ControllerConstant& controller = *read.GetConstant();
    ASSERT_EQ(controller.m_LayerCount, 2u);
    EXPECT_EQ(controller.m_LayerArray[1]->m_LayerBlendingMode, 1);
    // The mask keeps a hash of the bone's path rather than the text, so it is compared with the
    // hash of the same path.
    EXPECT_EQ(controller.m_LayerArray[1]->m_SkeletonMask->m_Data[0].m_PathHash, StringToHash("Hips/Spine"));
    const auto& machine = *controller.m_StateMachineArray[0];
    ASSERT_EQ(machine.m_StateConstantCount, 3u);
    // States are looked up by a qualified name: the "Base." prefix is part of what is hashed, and
    // hashing "Air" alone would give another number.
    EXPECT_EQ(FindStateIndex(machine, StringToHash("Base.Air")), 2);
    EXPECT_EQ(machine.m_AnyStateTransitionConstantArray[0]->m_ID, 20000u);
    const auto& idle = *machine.m_StateConstantArray[0];
    EXPECT_EQ(idle.m_TransitionConstantArray[0]->m_ConditionConstantCount, 2u);
    EXPECT_EQ(idle.m_TransitionConstantArray[0]->m_ConditionConstantArray[0]->m_ConditionMode, 3u);
    const auto& move = *machine.m_StateConstantArray[1];
    const auto& tree = *move.m_BlendTreeConstantArray[0];
    ASSERT_EQ(tree.m_NodeCount, 6u) << "1D root, walk, 2D node and its three leaves";
    // Node 0 is the 1D root, and its second threshold belongs to the nested 2D tree, which sits at
    // node 2 after the walk leaf at node 1. The three 2D leaves take nodes 3 to 5.
    EXPECT_EQ(tree.m_NodeArray[0]->m_Blend1dData->m_ChildThresholdArray[1], 1.0f);
    EXPECT_EQ(tree.m_NodeArray[2]->m_Blend2dData->m_ChildPositionCount, 3u);
    // Four leaves: walk, run, strafe and strafeLeft. Idle's single clip takes leaf 0, so Move's
    // start at offset 1 and run to 4, which leaves 5 for Air's jump.
    EXPECT_EQ(move.m_LeafInfoArray[0].m_Count, 4u);
    EXPECT_EQ(move.m_LeafInfoArray[0].m_IndexOffset, 1u);
    EXPECT_EQ(move.m_TagID, StringToHash("Locomotion"));

    const ValueArrayConstant& values = *controller.m_Values;
    ASSERT_EQ(values.m_Count, 4u);
    const ValueArray& defaults = *controller.m_DefaultValues;
    // Default values are kept in one array for each kind, so four parameters become one float, one
    // int and two bools.
    EXPECT_EQ(defaults.m_BoolCount, 2u) << "the trigger and the bool";
    EXPECT_EQ(defaults.m_FloatValues[0], 0.5f);
    EXPECT_EQ(defaults.m_IntValues[0], 2);
    // Grounded is the third parameter but not the third bool. Its m_Index gives its place in the
    // bool array, so the lookup goes through the value table.
    EXPECT_TRUE(defaults.m_BoolValues[values.m_ValueArray[2].m_Index]);
    // The string table read back with the constant turns a hash into its name again.
    EXPECT_EQ(StringFromID(read.GetTOS(), StringToHash("Speed")), "Speed");
}

// Describes the controller's layout from an owner that holds nothing, then writes that empty
// owner, and last builds from a description with a wrong transition target.
TEST(AnimatorDataBuilder, ControllerTypeTreeAndDefaults)
{
    ControllerOwner owner;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    ControllerAsset asset{owner};
    // The tree has to come out complete although there is no constant to walk, since element types
    // must be described even for arrays without elements.
    transfer.Transfer(asset, "Base");
    const struct
    {
        const char* path;
        const char* type;
    } expected[] = {
        {"m_Controller.m_LayerArray.Array.data", "OffsetPtr"},
        {"m_Controller.m_LayerArray.Array.data.data", "LayerConstant"},
        {"m_Controller.m_LayerArray.Array.data.data.(int&)m_LayerBlendingMode", "int"},
        {"m_Controller.m_LayerArray.Array.data.data.m_BodyMask", "HumanPoseMask"},
        {"m_Controller.m_Values", "OffsetPtr"},
        {"m_Controller.m_Values.data", "ValueArrayConstant"},
        {"m_Controller.m_DefaultValues.data.m_PositionValues.Array.data", "float4"},
    };
    // Each path is asserted to exist before its type is read, so a missing node stops the test
    // with its path instead of dereferencing null.
    for (const auto& e : expected)
    {
        const TypeTree* node = TypeTree::FindChildByPath(tree, e.path);
        ASSERT_NE(node, nullptr) << e.path;
        EXPECT_EQ(node->m_Type, e.type) << e.path;
    }
    // The deep path is walked in two steps, first to the state and then from there to the blend
    // tree node. A failure then shows which half of the path is gone.
    const TypeTree* state = TypeTree::FindChildByPath(
        tree, "m_Controller.m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data");
    ASSERT_NE(state, nullptr);
    const TypeTree* node =
        TypeTree::FindChildByPath(*state, "m_BlendTreeConstantArray.Array.data.data.m_NodeArray.Array.data.data");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_Version, 2);
    EXPECT_EQ(TypeTree::FindChildByPath(*node, "m_Blend1dData.data")->m_Type, "Blend2dDataConstant")
        << "the 1D data is named by the 2D data's type";
    EXPECT_EQ(TypeTree::FindChildByPath(*node, "m_Blend1dData.data.m_ChildThresholdArray")->m_Type, "vector");
    EXPECT_EQ(TypeTree::FindChildByPath(*node, "m_Blend2dData.data.m_ChildPositionArray.Array.data")->m_Type,
              "Vector2f");
    // Describing the layout must not create a constant as a side effect; the write that follows is
    // what does.
    EXPECT_EQ(owner.GetConstant(), nullptr);

    // An empty owner writes a complete default constant and keeps it.
    const Bytes bytes = WriteControllerConstant(owner);
    ASSERT_NE(owner.GetConstant(), nullptr);
    EXPECT_FALSE(owner.GetConstant()->m_Values.IsNull());
    ControllerOwner read;
    ASSERT_TRUE(ReadControllerConstant(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.GetConstant()->m_LayerCount, 0u);

    std::vector<std::string> clips;
    std::string error;
    // The transition names a state that does not exist. The build has to return false, name the
    // missing state in the error and leave the owner without a constant.
    ControllerOwner bad;
    EXPECT_FALSE(BuildControllerConstant(R"({"stateMachines": [{"states": [{"name": "A",
        "transitions": [{"to": "Nowhere"}]}]}]})", bad, clips, error));
    EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
    EXPECT_EQ(bad.GetConstant(), nullptr);
}

// Takes the avatar through the same build, write, read and write steps, then checks how bones are
// indexed and how the fixed-size human tables are laid out in the bytes.
TEST(AnimatorDataBuilder, AvatarConstantWithHumanAndRootMotion)
{
    AvatarOwner built;
    std::string error;
    ASSERT_TRUE(BuildAvatarConstant(kAvatar, built, error)) << error;
    const Bytes bytes = WriteAvatarConstant(built);
    AvatarOwner read;
    ASSERT_TRUE(ReadAvatarConstant(bytes.data(), bytes.size(), read));
    EXPECT_EQ(WriteAvatarConstant(read), bytes);
    ExpectOneBlockThatRelocates(read);

    const AvatarConstant& avatar = *read.GetConstant();
    ASSERT_EQ(avatar.m_AvatarSkeleton->m_Count, 5u);
    // The path hash starts below the root node, so Head is "Hips/Spine/Head" without "Root", while
    // the name array beside it hashes the bare name.
    EXPECT_EQ(avatar.m_AvatarSkeleton->m_ID[4], StringToHash("Hips/Spine/Head"));
    EXPECT_EQ(avatar.m_SkeletonNameIDArray[4], StringToHash("Head"));
    EXPECT_EQ(avatar.m_RootMotionBoneIndex, 1);
    // The root motion skeleton holds just the chain down to the chosen bone: Root and Hips make
    // two nodes, and its node 1 maps to avatar node 1.
    EXPECT_EQ(avatar.m_RootMotionSkeleton->m_Count, 2u);
    EXPECT_EQ(avatar.m_RootMotionSkeletonIndexArray[1], 1);
    EXPECT_EQ(avatar.m_RootMotionBoneX.t.y, 1.0f);
    EXPECT_TRUE(IsHumanAvatar(avatar));
    // Human bone 10 is mapped to skeleton node 4, the place of Head in the JSON list.
    EXPECT_EQ(avatar.m_Human->m_HumanBoneIndex[10], 4) << "Head";
    // LeftLeg has no human role, yet it keeps a place in the human skeleton, at the same index as
    // in the avatar.
    EXPECT_EQ(avatar.m_HumanSkeletonIndexArray[3], 3);
    EXPECT_EQ(StringFromID(read.GetTOS(), StringToHash("Hips/Spine")), "Hips/Spine");

    // The fixed arrays always write their capacity: 15 for a hand, 24 for the human's tables.
    Hand hand;
    const Bytes handBytes = WriteRecord(hand);
    // A 4-byte count and 15 indices of 4 bytes: 4 + 60 = 64. The count's low byte comes first, so
    // byte 0 alone reads 15.
    ASSERT_EQ(handBytes.size(), 64u);
    EXPECT_EQ(handBytes[0], 15u);
    const Bytes humanBytes = WriteRecord(*avatar.m_Human);
    // Root 48, skeleton 12 + 5 * 8 + 5 * 4 (+ no axes), pose 4 + 5 * 48, two hands, no handles, no colliders.
    const size_t boneIndexAt = 48 + (12 + 40 + 20) + (4 + 240) + 64 + 64 + 4 + 4;
    // The sum above comes to 48 + 72 + 244 + 128 + 8 = 500, so byte 500 is the low byte of the
    // bone index table's count.
    ASSERT_GT(humanBytes.size(), boneIndexAt);
    EXPECT_EQ(humanBytes[boneIndexAt], 24u);
    // Past that count and its 24 entries of 4 bytes lies the next count: 500 + 4 + 96 = 600.
    EXPECT_EQ(humanBytes[boneIndexAt + 4 + 96], 24u) << "the masses";
}

// t and t squared keyed at 30 Hz with exact slopes, two dense curves at 10 Hz, two constants.
std::string ClipJson()
{
    std::string linear;
    std::string square;
    for (int i = 0; i <= 30; ++i)
    {
        const float t = static_cast<float>(i) / 30.0f;
        const std::string sep = i == 0 ? "" : ",";
        // A key is time, value, in slope and out slope. The line t has slope 1 everywhere, and the
        // square's slope at t is 2t.
        linear += sep + "[" + std::to_string(t) + "," + std::to_string(t) + ",1,1]";
        square += sep + "[" + std::to_string(t) + "," + std::to_string(t * t) + "," + std::to_string(2 * t) + "," +
                  std::to_string(2 * t) + "]";
    }
    // Curves are numbered in this order across the kinds: streamed 0 and 1, dense 2 and 3,
    // constants 4 and 5. The dense frames fall at 0.2, 0.3, 0.4 and 0.5 seconds.
    return R"({"streamed": [{"keys": [)" + linear + R"(]}, {"keys": [)" + square + R"(]}],
      "dense": {"sampleRate": 10, "beginTime": 0.2, "curves": [[1, 2, 3, 4], [10, 20, 30, 40]]},
      "constants": [7, 8]})";
}

// Samples one clip at rising, falling and far times through the same memory, because the sampler
// carries state from one call to the next.
TEST(AnimatorDataBuilder, CompiledClipsSample)
{
    memory::ChainedAllocator allocator(4096);
    std::string error;
    animation::Clip* clip = BuildClip(ClipJson(), allocator, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->m_StreamedClip.curveCount, 2u);
    const uint32_t total = animation::GetClipCurveCount(*clip);
    ASSERT_EQ(total, 6u);
    animation::ClipMemory* memory = animation::CreateClipMemory(*clip, total, allocator);
    float values[6];
    // At 0.25 the streamed curves lie between keys 7 and 8 and give 0.25 and 0.0625. The dense
    // position is (0.25 - 0.2) * 10 = 0.5 frames, half way from 1 to 2. The key texts are rounded
    // to six decimals, hence the tolerance.
    animation::SampleClip(*clip, 0.25f, *memory, values);
    EXPECT_NEAR(values[0], 0.25f, 1e-5f);
    EXPECT_NEAR(values[1], 0.0625f, 1e-5f);
    EXPECT_NEAR(values[2], 1.5f, 1e-5f) << "half way between the first two dense frames";
    EXPECT_EQ(values[4], 7.0f);
    EXPECT_EQ(values[5], 8.0f);

    // Back in time: the scan restarts and matches a fresh memory.
    float again[6];
    animation::SampleClip(*clip, 0.1f, *memory, again);
    animation::ClipMemory* fresh = animation::CreateClipMemory(*clip, total, allocator);
    float expected[6];
    animation::SampleClip(*clip, 0.1f, *fresh, expected);
    // Compared exactly, without a tolerance: a used memory must lead to the very same arithmetic
    // as a new one.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(again[i], expected[i]) << i;
    EXPECT_EQ(again[2], 1.0f) << "before the begin time: the first frame";
    EXPECT_EQ(again[3], 10.0f);
    animation::SampleClip(*clip, 5.0f, *memory, values);
    EXPECT_EQ(values[2], 4.0f) << "after the last frame: the last frame";
    EXPECT_NEAR(values[0], 1.0f, 1e-5f) << "past the last key the curve holds its last value";

    EXPECT_EQ(animation::SampleClipAtIndex(*clip, 0.3f, *memory, 2 + 2), 7.0f)
        << "streamed + dense addresses the first constant";
    // The last sample was at 5 seconds, so this call steps back in time again, now through the
    // single-curve path: 0.5 squared is 0.25.
    EXPECT_NEAR(animation::SampleClipAtIndex(*clip, 0.5f, *memory, 1), 0.25f, 1e-5f);
}
}

namespace animator_data_builder_tests
{
// Damaged constants either fail to read or read into something that writes and reads back alike.
TEST(AnimatorDataBuilder, DamagedConstantsReadSafely)
{
    ControllerOwner controller;
    std::vector<std::string> clips;
    std::string error;
    ASSERT_TRUE(BuildControllerConstant(kController, controller, clips, error)) << error;
    AvatarOwner avatar;
    ASSERT_TRUE(BuildAvatarConstant(kAvatar, avatar, error)) << error;
    // Both sources are intact to begin with. Every round damages its own copy, so damage does not
    // pile up.
    const Bytes sources[] = {WriteControllerConstant(controller), WriteAvatarConstant(avatar)};
    // A fixed seed damages the same bytes in each run, so a failing round can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few steps, the lowest simply alternating,
        // so the bottom eight are dropped.
        return seed >> 8;
    };
    int failures = 0;
    for (int round = 0; round < 300; ++round)
    {
        const bool isController = round % 2 == 0;
        Bytes bytes = sources[isController ? 0 : 1];
        // Four bytes are overwritten at random places. A place may be hit twice or get the value
        // it had, so a round can carry less damage than four bytes.
        for (int flips = 0; flips < 4; ++flips)
            bytes[next() % bytes.size()] = static_cast<uint8_t>(next());
        // Every seventh round is also cut short, to any length from 0 up to one byte less than the
        // whole. As 7 is odd, these rounds alternate between controllers and avatars.
        if (round % 7 == 0)
            bytes.resize(next() % bytes.size());
        if (isController)
        {
            ControllerOwner read;
            if (!ReadControllerConstant(bytes.data(), bytes.size(), read))
            {
                EXPECT_EQ(read.GetConstant(), nullptr) << "a failed read leaves no constant";
                ++failures;
                continue;
            }
            // Damage may land in a plain value and still read well, so the result is not compared
            // with the source. What must hold is that the constant's own bytes read back and write
            // out unchanged.
            const Bytes written = WriteControllerConstant(read);
            ControllerOwner again;
            ASSERT_TRUE(ReadControllerConstant(written.data(), written.size(), again));
            EXPECT_EQ(WriteControllerConstant(again), written);
        }
        else
        {
            AvatarOwner read;
            // Avatars follow the same two outcomes, a refused read that is counted or a stable
            // round trip.
            if (!ReadAvatarConstant(bytes.data(), bytes.size(), read))
            {
                ++failures;
                continue;
            }
            const Bytes written = WriteAvatarConstant(read);
            AvatarOwner again;
            ASSERT_TRUE(ReadAvatarConstant(written.data(), written.size(), again));
            EXPECT_EQ(WriteAvatarConstant(again), written);
        }
    }
    // Without this count the loop would also pass if no read were ever refused, and the failure
    // path would go untested.
    EXPECT_GT(failures, 0) << "some damage is caught";
}
}
