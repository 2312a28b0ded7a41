// Playback over the legacy animation: the frame-based state wrappers, lookups by name and index
// with their range message, the speed copied onto queued clones and the state enumerator.
#include <gtest/gtest.h>

#include "Tests/Kits/BoneAnimation/CharacterTestSupport.h"

using namespace BoneAnimationTests;
using namespace ZiruvoZedez;
namespace SE = RevazErevav;

namespace
{
// Fixture for tests that read and drive clips by name, by index and through their wrappers.
class CharacterPlaybackTest : public CharacterTest
{
protected:
    // "walk" becomes clip 0 with 12 frames a second, layer 0 and 30 frames; "attack" becomes clip
    // 1 with 24 frames a second, layer 1 and 24 frames. The expected numbers in the tests below
    // follow from these.
    BoneAnimation* TwoClips()
    {
        CharacterSpec spec = RootACBSpec();
        spec.clips = {{"walk", 12.0f, 0, 30.0f}, {"attack", 24.0f, 1, 24.0f}};
        return MakeCharacter(spec);
    }
};

// True when reading the current item throws a script exception whose class name is
// InvalidOperationException, false when the read returns normally or another script exception
// comes.
bool RaisesInvalidOperation(AnimationState_Enumerator* enumerator)
{
    try
    {
        enumerator->get_Current();
    }
    catch (const ScriptThrownException& thrown)
    {
        return std::string(ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown.GetException()))) ==
               "InvalidOperationException";
    }
    return false;
}
}

TEST_F(CharacterPlaybackTest, TheWrapperReadsAndWritesTheEngineStateInSecondsAndClipRelativeSpeed)
{
    BoneAnimation* character = TwoClips();
    AnimationStateSM* walk = character->get_Item(Text("walk"));
    ASSERT_NE(walk, nullptr);
    SE::AnimationState* engine = m_Animation->GetState(Text("walk"));

    // The engine state counts time in frames, the wrapper in seconds: frame 18 at 12 frames a
    // second is 1.5 s, and setting 2 s puts the engine at frame 24.
    engine->set_time(18.0f);
    EXPECT_FLOAT_EQ(walk->get_frame(), 18.0f);
    EXPECT_EQ(walk->get_frameInt(), 18);
    EXPECT_FLOAT_EQ(walk->get_time(), 1.5f);
    walk->set_time(2.0f);
    EXPECT_FLOAT_EQ(engine->get_time(), 24.0f);
    engine->set_time(7.9f);
    EXPECT_EQ(walk->get_frameInt(), 7);
    // Whole frames round down, not towards zero, so -0.5 gives -1 where a plain cast would give 0.
    engine->set_time(-0.5f);
    EXPECT_EQ(walk->get_frameInt(), -1);

    // Wrapper speed is a factor on the clip's own rate: 0.5 * 12 = 6 on the engine state, which
    // get_fps then reports.
    walk->set_speed(0.5f);
    EXPECT_FLOAT_EQ(engine->get_speed(), 6.0f);
    EXPECT_FLOAT_EQ(walk->get_fps(), 6.0f);
    EXPECT_FLOAT_EQ(walk->get_speed(), 0.5f);

    EXPECT_FLOAT_EQ(walk->get_length(), 30.0f / 12.0f);
    EXPECT_EQ(walk->get_totalFrames(), 30);
    EXPECT_EQ(character->get_Item(1)->get_layer(), 1);
}

// A script may move a state to any time: whole frames past the integer range are held at its
// ends (the greatest integer not above the time, as near as an int goes), never a wrapped value.
TEST_F(CharacterPlaybackTest, WholeFramesBeyondTheIntegerRangeAreHeldAtItsEnds)
{
    BoneAnimation* character = TwoClips();
    AnimationStateSM* walk = character->get_Item(Text("walk"));
    ASSERT_NE(walk, nullptr);
    const struct
    {
        float time;
        int32_t frameInt;
    } cases[] = {{3.0e9f, INT32_MAX}, {-3.0e9f, INT32_MIN}, {2147483520.0f, 2147483520}};
    // 2147483520 is the greatest float below 2^31, so it fits an int and must come back exact
    // rather than be held at INT32_MAX.
    for (const auto& c : cases)
    {
        walk->set_frame(c.time);
        EXPECT_EQ(walk->get_frameInt(), c.frameInt) << c.time;
    }
}

TEST_F(CharacterPlaybackTest, QueuedClonesTakeTheClipStatesSpeedAtTheTimeOfTheCall)
{
    BoneAnimation* character = TwoClips();
    ASSERT_TRUE(character->Play(0));
    // Half of attack's 24 frames a second is 12, which the clone copies when it is queued. The
    // later change to 2.0 leaves that clone at 12, while the clone queued after it takes 48.
    character->get_Item(1)->set_speed(0.5f);
    SE::AnimationState* clone = character->PlayQueued(Text("attack"));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(BoneText(clone->get_name()), "attack - Queued Clone");
    EXPECT_FLOAT_EQ(clone->get_speed(), 12.0f);
    character->get_Item(1)->set_speed(2.0f);
    EXPECT_FLOAT_EQ(clone->get_speed(), 12.0f);

    SE::AnimationState* faded = character->CrossFadeQueued(1, 0.2f);
    ASSERT_NE(faded, nullptr);
    EXPECT_FLOAT_EQ(faded->get_speed(), 48.0f);
    EXPECT_EQ(character->PlayQueued(Text("run")), nullptr);
}

TEST_F(CharacterPlaybackTest, ClipIndicesAreCheckedWithTheClipCountInTheMessage)
{
    BoneAnimation* character = TwoClips();
    EXPECT_FALSE(character->Play(-1));
    EXPECT_FALSE(character->IsPlaying(2));
    EXPECT_EQ(character->get_Item(5), nullptr);
    EXPECT_FALSE(character->AnimationClipExists(-1));
    EXPECT_TRUE(character->AnimationClipExists(1));
    EXPECT_EQ(BoneText(character->GetAnimationClipName(2)), "");
    EXPECT_EQ(character->get_Item(Text("run")), nullptr);
    // Four calls log: Play, IsPlaying and the two failed get_Item lookups. AnimationClipExists and
    // GetAnimationClipName answer false and an empty string silently. The upper number in the
    // range message is the clip count, so index 2 is refused although the text reads [0..2].
    const std::vector<ConsoleLine> errors = Console('E');
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].text, "Clip Index [-1] is outside the range [0..2]");
    EXPECT_EQ(errors[1].text, "Clip Index [2] is outside the range [0..2]");
    EXPECT_EQ(errors[2].text, "Clip Index [5] is outside the range [0..2]");
    EXPECT_EQ(errors[3].text, "The animation named [run] does not exist");

    ASSERT_TRUE(character->Play(1, SE::PlayMode::StopAll));
    EXPECT_TRUE(character->IsPlaying(Text("attack")));
    EXPECT_TRUE(character->IsPlaying(1));
    character->Stop(1);
    EXPECT_FALSE(character->get_isPlaying());
}

TEST_F(CharacterPlaybackTest, TheEnumeratorVisitsEveryWrapperInClipOrder)
{
    BoneAnimation* character = TwoClips();
    AnimationState_Enumerator* enumerator = character->GetEnumerator();
    // There is no current item before the first MoveNext, nor once the loop below has run past the
    // last wrapper; reading it throws in both places. Reset goes back to the start.
    EXPECT_TRUE(RaisesInvalidOperation(enumerator));
    std::vector<std::string> names;
    while (enumerator->MoveNext())
        names.push_back(BoneText(enumerator->get_Current()->get_name()));
    EXPECT_EQ(names, (std::vector<std::string>{"walk", "attack"}));
    EXPECT_TRUE(RaisesInvalidOperation(enumerator));
    enumerator->Reset();
    EXPECT_TRUE(enumerator->MoveNext());
}
