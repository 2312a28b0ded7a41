// Bone tints and flashes: the mix of mesh colour, base colour and the highest-layer clip's colour
// curves, the flash timing, interrupted flashes, the once-per-pass upload, the restores and the
// material swaps.
#include <gtest/gtest.h>

#include <limits>

#include "ScriptEngine/Time.h"
#include "Tests/Kits/BoneAnimation/CharacterTestSupport.h"

using namespace BoneAnimationTests;
namespace ZZ = ZiruvoZedez;
namespace SE = RevazErevav;

namespace
{
const SE::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const SE::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const SE::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

// The engine mesh's colour of vertex i.
ColorRGBA32 UploadedColor(ZZ::BoneAnimation* character, int i)
{
    const VertexData& vertices = EngineMesh(character->mMesh.Get()).GetVertexData();
    auto it = vertices.GetChannelBegin<ColorRGBA32>(kShaderChannelColor);
    for (int k = 0; k < i; ++k)
        ++it;
    return *it;
}

ZZ::AnimationCurveSerializable* Curve(std::initializer_list<std::pair<float, float>> keys)
{
    auto* curve = ScriptNew<ZZ::AnimationCurveSerializable>();
    std::vector<std::pair<float, float>> list(keys);
    for (size_t i = 0; i < list.size(); ++i)
    {
        float slope = 0.0f;
        if (list.size() > 1)
        {
            const size_t a = i + 1 < list.size() ? i : i - 1;
            slope = (list[a + 1].second - list[a].second) / (list[a + 1].first - list[a].first);
        }
        curve->AddKeyframe(list[i].first, list[i].second, slope, slope);
    }
    return curve;
}

// The first clip colours bone A by its red curve alone, opaque and fully weighted.
void ColourBoneAByRed(ZZ::BoneAnimation* character, ZZ::AnimationCurveSerializable* red)
{
    ZZ::AnimationClipBone_Lite* bone = (*(*character->mAnimationClips)[0]->bones)[1];
    bone->colorRCurveSerialized = red;
    bone->colorGCurveSerialized = Curve({{0.0f, 0.0f}});
    bone->colorBCurveSerialized = Curve({{0.0f, 0.0f}});
    bone->colorACurveSerialized = Curve({{0.0f, 1.0f}});
    bone->colorBlendWeightCurveSerialized = Curve({{0.0f, 1.0f}});
}

class CharacterColorTest : public CharacterTest
{
protected:
    SE::Color MeshColorOfNode(int node) { return (*m_Character->mColors)[4 * node]; }
    // One frame of the given length through the time manager.
    void Frame(double seconds)
    {
        m_Clock.Advance(seconds);
        m_Time->Update();
    }
};
}

TEST_F(CharacterColorTest, ABoneColourMixesMeshAndBaseColourAndUploadsAtOnce)
{
    ZZ::BoneAnimation* character = MakeCharacter(RootACBSpec());
    character->mMeshColor = kRed;
    character->SetBoneColor(Text("B"), kGreen, 1.0f);
    EXPECT_EQ(MeshColorOfNode(3), kGreen);
    const ColorRGBA32 uploaded = UploadedColor(character, 12);
    EXPECT_EQ(int(uploaded.r), 0);
    EXPECT_EQ(int(uploaded.g), 255);
    EXPECT_EQ(int(uploaded.b), 0);

    character->SetBoneColor(Text("B"), kGreen, 0.0f);
    EXPECT_EQ(MeshColorOfNode(3), kRed);
    character->SetBoneColor(Text("B"), kGreen, 3.0f);
    EXPECT_EQ(MeshColorOfNode(3), kGreen);
    EXPECT_FLOAT_EQ((*character->mLastBoneColor)[2]->blendingWeight, 1.0f);
    character->SetBoneColor(Text("Tail"), kGreen, 1.0f);
    EXPECT_TRUE(Console('E').empty());
}

// A weight that is not a number clamps to 0, as the runtime's Clamp01 gives it, so no NaN
// reaches the vertex colours: directly, through the colour pass, or from a flash of endless
// duration (whose factor is inf / inf) which then shows its starting colour.
TEST_F(CharacterColorTest, NotANumberWeightsAndEndlessFlashesTintWithFiniteColours)
{
    ZZ::BoneAnimation* character = MakeCharacter(RootACBSpec());
    character->mMeshColor = kRed;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    character->SetBoneColor(Text("B"), kGreen, nan);
    EXPECT_EQ(MeshColorOfNode(3), kRed);
    EXPECT_EQ((*character->mLastBoneColor)[2]->blendingWeight, 0.0f);

    character->FlashBoneColor(Text("A"), kGreen, 1.0f, kWhite, 1.0f, std::numeric_limits<float>::infinity(), 1,
                              true);
    EXPECT_EQ(MeshColorOfNode(1), kGreen);
    Frame(0.1);
    character->UpdateColors();
    EXPECT_EQ(MeshColorOfNode(1), kGreen);
    EXPECT_EQ(MeshColorOfNode(3), kRed);
}

TEST_F(CharacterColorTest, TheColourPassUploadsOnlyWhenABoneChanged)
{
    ZZ::BoneAnimation* character = MakeCharacter(RootACBSpec());
    character->SetBoneColor(Text("A"), kGreen, 0.5f);
    character->UpdateColors();
    // Overwrite the uploaded colours: an unchanged pass must not upload again.
    auto* black = ScriptNewArray<SE::Color>(16);
    for (SE::Color& color : *black)
        color = SE::Color(0.0f, 0.0f, 0.0f, 1.0f);
    character->mMesh->set_colors(black);
    character->UpdateColors();
    character->UpdateColors();
    EXPECT_EQ(int(UploadedColor(character, 4).g), 0);
    character->mMeshColor = kRed;
    character->UpdateColors();
    EXPECT_EQ(int(UploadedColor(character, 0).r), 255);
    EXPECT_EQ(int(UploadedColor(character, 0).g), 0);
}

TEST_F(CharacterColorTest, TheManagersLateUpdateRunsThePassOfEveryEnabledCharacter)
{
    ZZ::BoneAnimation* character = MakeCharacter(RootACBSpec());
    ASSERT_TRUE(ZZ::AnimationManager::get_Exists());
    character->mMeshColor = kRed;
    ZZ::AnimationManager::get_Instance()->LateUpdate();
    EXPECT_EQ(MeshColorOfNode(0), kRed);
    character->set_enabled(false);
    character->mMeshColor = kGreen;
    ZZ::AnimationManager::get_Instance()->LateUpdate();
    EXPECT_EQ(MeshColorOfNode(0), kRed);
}

TEST_F(CharacterColorTest, AFlashOfTwoIterationsRestartsInItsFourthUpdateAndEndsInItsEighth)
{
    auto* flash = ScriptNew<ZZ::BoneColorAnimation>();
    flash->Reset(kRed, 1.0f, kGreen, 0.0f, 0.5f, 2, true, kWhite, 0.0f);
    std::vector<bool> running;
    std::vector<float> weights;
    for (int update = 1; update <= 8; ++update)
    {
        running.push_back(flash->FrameUpdate(0.125f));
        weights.push_back(flash->blendWeight);
    }
    EXPECT_EQ(running, (std::vector<bool>{true, true, true, true, true, true, true, false}));
    EXPECT_FLOAT_EQ(weights[2], 0.25f);
    EXPECT_FLOAT_EQ(weights[3], 1.0f); // the second iteration starts again at t = 0
    EXPECT_FLOAT_EQ(weights[7], 0.0f); // the update that ends it shows the ending values
    EXPECT_EQ(flash->boneColor, kGreen);

    // No iterations: nothing starts and the outputs show the ending values.
    flash->Reset(kRed, 1.0f, kGreen, 0.25f, 0.5f, 0, true, kWhite, 0.0f);
    EXPECT_FALSE(flash->get_Flashing());
    EXPECT_FLOAT_EQ(flash->blendWeight, 0.25f);
    // No duration: the factor would divide by zero; the flash shows its ending values.
    flash->Reset(kRed, 1.0f, kGreen, 0.75f, 0.0f, 1, true, kWhite, 0.0f);
    flash->Calculate();
    EXPECT_FLOAT_EQ(flash->blendWeight, 0.75f);
    EXPECT_EQ(flash->boneColor, kGreen);
}

TEST_F(CharacterColorTest, AFlashRunsInTheColourPassAndEndsOnItsResetColour)
{
    ZZ::BoneAnimation* character = MakeCharacter(RootACBSpec());
    character->FlashBoneColor(Text("C"), kRed, 1.0f, kGreen, 1.0f, 0.5f, 2, true);
    EXPECT_EQ(MeshColorOfNode(2), kRed);
    for (int update = 1; update <= 7; ++update)
    {
        Frame(0.125);
        character->LateFrameUpdate();
    }
    EXPECT_NE(MeshColorOfNode(2), kWhite);
    Frame(0.125);
    character->LateFrameUpdate();
    EXPECT_EQ(MeshColorOfNode(2), kWhite);
    EXPECT_FALSE((*character->mBoneColorAnimations)[3]->get_Flashing());

    // Two quick flashes go back to the colour from before the first one.
    character->SetBoneColor(Text("C"), kGreen, 1.0f);
    (*character->mBoneSource)[2]->boneColor->color = kGreen;
    (*character->mBoneSource)[2]->boneColor->blendingWeight = 1.0f;
    character->FlashBoneColor(Text("C"), kRed, 1.0f, kWhite, 1.0f, 0.5f, 1, true);
    Frame(0.125);
    character->LateFrameUpdate();
    character->FlashBoneColor(Text("C"), kRed, 1.0f, kWhite, 1.0f, 0.5f, 1, true);
    for (int update = 0; update < 4; ++update)
    {
        Frame(0.125);
        character->LateFrameUpdate();
    }
    EXPECT_EQ(MeshColorOfNode(2), kGreen);

    // With the pass switched off flashes do not advance.
    character->FlashBoneColor(Text("C"), kRed, 1.0f, kWhite, 1.0f, 0.5f, 1, true);
    character->updateColors = false;
    Frame(1.0);
    character->LateFrameUpdate();
    EXPECT_TRUE((*character->mBoneColorAnimations)[3]->get_Flashing());
    character->StopAllFlashingBoneColors();
    EXPECT_EQ(MeshColorOfNode(2), kGreen);
}

TEST_F(CharacterColorTest, APingPongClipColoursAtItsMirroredTime)
{
    CharacterSpec spec = RootACBSpec();
    spec.clips = {{"glow", 10.0f, 0, 10.0f}};
    ZZ::BoneAnimation* character = BuildCharacter(spec);
    // Bone A's red channel runs from 0 at frame 0 to 1 at frame 10, fully weighted.
    ColourBoneAByRed(character, Curve({{0.0f, 0.0f}, {10.0f, 1.0f}}));
    Activate();
    ASSERT_TRUE(character->Play(0));
    SE::AnimationState* state = m_Animation->GetState(Text("glow"));
    state->set_wrapMode(SE::WrapMode::PingPong);
    state->set_time(12.5f);

    int32_t clip = -2;
    float time = -2.0f;
    character->GetHighestLayerPlayingAnimationClip(clip, time);
    EXPECT_EQ(clip, 0);
    EXPECT_FLOAT_EQ(time, 7.5f);
    character->UpdateColors();
    EXPECT_NEAR(MeshColorOfNode(1).r, 0.75f, 1e-4f);
    EXPECT_EQ(MeshColorOfNode(2), kWhite);
}

// A one-frame pose has no length: whatever its wrap mode and time, it colours at frame 0
// instead of at the remainder of a division by zero, which would write NaN colours.
TEST_F(CharacterColorTest, AClipOfNoLengthColoursAtItsFirstFrame)
{
    CharacterSpec spec = RootACBSpec();
    spec.clips = {{"pose", 10.0f, 0, 0.0f}};
    ZZ::BoneAnimation* character = BuildCharacter(spec);
    ColourBoneAByRed(character, Curve({{0.0f, 0.25f}, {10.0f, 1.0f}}));
    Activate();
    ASSERT_TRUE(character->Play(0));
    SE::AnimationState* state = m_Animation->GetState(Text("pose"));
    ASSERT_EQ(state->get_length(), 0.0f);

    for (const SE::WrapMode mode : {SE::WrapMode::Loop, SE::WrapMode::PingPong, SE::WrapMode::ClampForever})
    {
        state->set_wrapMode(mode);
        state->set_time(3.0f);
        int32_t clip = -2;
        float time = -2.0f;
        character->GetHighestLayerPlayingAnimationClip(clip, time);
        EXPECT_EQ(clip, 0);
        EXPECT_EQ(time, 0.0f) << static_cast<int>(mode);
        character->UpdateColors();
        EXPECT_NEAR(MeshColorOfNode(1).r, 0.25f, 1e-4f) << static_cast<int>(mode);
    }
}

// Stored colours one quad short of the bones: tinting the last bone, directly or in the pass,
// writes nothing past the array's end and says so; the other bones still take their tints.
TEST_F(CharacterColorTest, ATintOfABoneWithoutStoredColoursWritesNothingAndLogs)
{
    ZZ::BoneAnimation* character = MakeCharacter(RootACBSpec());
    auto* colors = ScriptNewArray<SE::Color>(12);
    for (int32_t i = 0; i < 12; ++i)
        (*colors)[i] = (*character->mColors)[i];
    character->mColors = colors;

    // The mesh also refuses the short array when it is uploaded; only this component's own
    // message is counted.
    const auto shortColours = [this] {
        size_t count = 0;
        for (const ConsoleLine& line : Console('E'))
            count += line.text == "Vertex [12] is outside the range [0..12] of mColors";
        return count;
    };
    character->SetBoneColor(Text("B"), kRed, 1.0f);
    EXPECT_EQ(shortColours(), 1u);

    for (int32_t i = 0; i < 4; ++i)
    {
        (*character->mLastBoneColor)[i]->color = kGreen;
        (*character->mLastBoneColor)[i]->blendingWeight = 1.0f;
    }
    character->UpdateColors();
    EXPECT_EQ(MeshColorOfNode(1), kGreen);
    EXPECT_EQ(MeshColorOfNode(2), kGreen);
    EXPECT_EQ(shortColours(), 2u);
}

// A bone whose data index has no entry in the look-up table (a data index past the bones) or in
// the stored flashes (an array one short): the colour operations by its name log and change
// nothing, and the operations over every bone pass it over, instead of reading past the arrays.
TEST_F(CharacterColorTest, ColourOperationsOnABoneWithoutColourEntriesLogAndChangeNothing)
{
    const struct
    {
        const char* bone;
        int32_t dataIndex; // -1: keep it, shorten the flashes instead
        const char* error;
    } cases[] = {{"B", 9, "Bone [B] has no colour at bone data index [9]"},
                 {"C", -1, "Bone [C] has no colour at bone data index [3]"}};
    for (const auto& c : cases)
    {
        SE::GameObject* previous = CharacterObject();
        ZZ::BoneAnimation* character = BuildCharacter(RootACBSpec());
        if (previous != nullptr)
            SE::Object::DestroyImmediate(previous);
        if (c.dataIndex != -1)
            (*character->mBoneSource)[character->GetBoneNodeIndexFromBoneName(Text(c.bone))]->boneDataIndex =
                c.dataIndex;
        else
        {
            auto* flashes = ScriptNewArray<ZZ::BoneColorAnimation*>(3);
            for (int32_t i = 0; i < 3; ++i)
                (*flashes)[i] = (*character->mBoneColorAnimations)[i];
            character->mBoneColorAnimations = flashes;
        }
        Activate();
        const size_t before = Console('E').size();

        character->FlashBoneColor(Text(c.bone), kRed, 1.0f, kGreen, 1.0f, 0.5f, 2, true);
        character->StopFlashingBoneColor(Text(c.bone));
        character->RestoreOriginalBoneColor(Text(c.bone));
        character->StopAllFlashingBoneColors();
        character->RestoreAllOriginalBoneColors();
        character->UpdateColors();
        const std::vector<ConsoleLine> errors = Console('E');
        ASSERT_EQ(errors.size(), before + 3) << c.bone;
        for (size_t i = before; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].text, c.error);
        EXPECT_EQ(MeshColorOfNode(character->GetBoneNodeIndexFromBoneName(Text(c.bone))), kWhite) << c.bone;
    }
}

TEST_F(CharacterColorTest, RestoringAllColoursRestoresEveryBone)
{
    ZZ::BoneAnimation* character = MakeCharacter(RootACBSpec());
    for (const char* name : {"Root", "A", "B", "C"})
        character->SetBoneColor(Text(name), kRed, 1.0f);
    character->RestoreAllOriginalBoneColors();
    for (int node = 0; node < 4; ++node)
        EXPECT_EQ(MeshColorOfNode(node), kWhite) << node;
}

TEST_F(CharacterColorTest, SwappedMaterialsShowInTheSubmeshesAndRestore)
{
    CharacterSpec spec = RootACBSpec();
    spec.materialCount = 2;
    spec.bones[3].materialIndex = 1;
    ZZ::BoneAnimation* character = MakeCharacter(spec);
    ASSERT_EQ(character->mMaterials->GetLength(), 2);
    character->SwapMaterial(MaterialAt(1), MaterialAt(0));
    EXPECT_EQ((*character->mMaterials)[1], MaterialAt(0));
    character->RestoreOriginalMaterials();
    EXPECT_EQ((*character->mMaterials)[1], MaterialAt(1));
    character->SwapMaterial(nullptr, MaterialAt(0));
    ASSERT_EQ(Console('E').size(), 1u);
    EXPECT_EQ(Console('E')[0].text, "Could not find [null] in the original list of materials");
}

namespace
{
struct ColourPassState
{
    std::vector<SE::Color> vertexColours;
    std::vector<SE::Color> finalColours;
    std::vector<SE::Color> baseColours;
    std::vector<float> baseWeights;
};

ColourPassState PassState(ZZ::BoneAnimation* character)
{
    ColourPassState state;
    for (const SE::Color& color : *character->mColors)
        state.vertexColours.push_back(color);
    for (const SE::Color& color : *character->mLastFinalColor)
        state.finalColours.push_back(color);
    for (ZZ::BoneColor* last : *character->mLastBoneColor)
    {
        state.baseColours.push_back(last->color);
        state.baseWeights.push_back(last->blendingWeight);
    }
    return state;
}

// Forgets what the last pass showed, so that every bone's tint writes its quad again.
void ForgetShownColours(ZZ::BoneAnimation* character)
{
    for (SE::Color& color : *character->mLastFinalColor)
        color = SE::Color(9.0f, 9.0f, 9.0f, 9.0f);
    for (SE::Color& color : *character->mColors)
        color = SE::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void ExpectSameColours(const std::vector<SE::Color>& actual, const std::vector<SE::Color>& expected, float time)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_EQ(actual[i].r, expected[i].r) << "entry " << i << " at frame " << time;
        EXPECT_EQ(actual[i].g, expected[i].g) << "entry " << i << " at frame " << time;
        EXPECT_EQ(actual[i].b, expected[i].b) << "entry " << i << " at frame " << time;
        EXPECT_EQ(actual[i].a, expected[i].a) << "entry " << i << " at frame " << time;
    }
}

// A copy of a flash, to advance as the pass would without touching the bone's own.
ZZ::BoneColorAnimation* CopyOfFlash(const ZZ::BoneColorAnimation* flash)
{
    auto* copy = ScriptNew<ZZ::BoneColorAnimation>();
    copy->Reset(flash->_startingColor, flash->_startingBlendWeight, flash->_endingColor, flash->_endingBlendWeight,
                flash->_duration, flash->_iterations, flash->_resetColorOnFinish, flash->_colorResetTo,
                flash->_blendWeightResetTo);
    copy->_timeLeft = flash->_timeLeft;
    copy->boneColor = flash->boneColor;
    copy->blendWeight = flash->blendWeight;
    return copy;
}
}

// The pass against the same bones tinted one by one: curve values outside [0, 1] and a missing
// curve, a bone the mixing clip leaves alone, a bone without colour animation, weights above 1,
// a running flash and one that ends on its reset colour.
TEST_F(CharacterColorTest, TheColourPassTintsEveryBoneAsItsOwnTintDoes)
{
    CharacterSpec spec = RootACBSpec();
    spec.clips = {{"glow", 10.0f, 0, 10.0f}};
    ZZ::BoneAnimation* character = MakeCharacter(spec);
    ZZ::AnimationClipSM_Lite* clip = (*character->mAnimationClips)[0];
    clip->mix = true;
    for (int d = 0; d < 4; ++d)
    {
        ZZ::AnimationClipBone_Lite* bone = (*clip->bones)[d];
        bone->mixTransform = d != 1;
        bone->animatesColor = d != 2;
        bone->_colorRCurve = SE::AnimationCurve::Linear(0.0f, -0.5f, 10.0f, 1.5f);
        bone->_colorGCurve = SE::AnimationCurve::Linear(0.0f, 1.25f, 10.0f, 0.25f);
        bone->_colorBCurve = d == 3 ? nullptr : SE::AnimationCurve::Linear(0.0f, 0.5f, 10.0f, 0.5f);
        bone->_colorACurve = SE::AnimationCurve::Linear(0.0f, 1.0f, 10.0f, 0.0f);
        bone->_colorBlendWeightCurve = SE::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 2.0f);
    }
    character->mMeshColor = SE::Color(0.2f, 0.4f, 0.6f, 0.8f);
    character->SetBoneColor(Text("A"), kGreen, 0.5f);
    character->SetBoneColor(Text("C"), kRed, 3.0f);
    character->FlashBoneColor(Text("B"), kRed, 1.0f, kGreen, 0.5f, 1.0f, -1, true);
    character->FlashBoneColor(Text("C"), kGreen, 1.0f, kRed, 0.0f, 0.25f, 1, true);
    ASSERT_TRUE(character->Play(0));
    SE::AnimationState* state = m_Animation->GetState(Text("glow"));

    for (float time : {0.0f, 2.0f, 5.0f, 8.5f})
    {
        SCOPED_TRACE(time);
        Frame(0.125);
        const float deltaTime = SE::Time::get_deltaTime();
        state->set_time(time);
        int32_t clipIndex = -2;
        float clipTime = -2.0f;
        character->GetHighestLayerPlayingAnimationClip(clipIndex, clipTime);
        ASSERT_EQ(clipIndex, 0);

        ForgetShownColours(character);
        const ColourPassState before = PassState(character);
        std::vector<ZZ::BoneColorAnimation*, traceable_allocator<ZZ::BoneColorAnimation*>> flashes;
        for (int d = 0; d < 4; ++d)
        {
            ZZ::BoneColorAnimation* flash = CopyOfFlash((*character->mBoneColorAnimations)[d]);
            flashes.push_back(flash);
            SE::Color color = before.baseColours[d];
            float weight = before.baseWeights[d];
            if (flash->get_Flashing())
            {
                const bool stillFlashing = flash->FrameUpdate(deltaTime);
                color = stillFlashing || !flash->_resetColorOnFinish ? flash->boneColor : flash->_colorResetTo;
                weight = stillFlashing || !flash->_resetColorOnFinish ? flash->blendWeight
                                                                      : flash->_blendWeightResetTo;
            }
            character->SetBoneColor(clipIndex, clipTime, d, color, weight);
        }
        const ColourPassState expected = PassState(character);

        ForgetShownColours(character);
        for (int d = 0; d < 4; ++d)
        {
            (*character->mLastBoneColor)[d]->color = before.baseColours[d];
            (*character->mLastBoneColor)[d]->blendingWeight = before.baseWeights[d];
        }
        character->UpdateColors();
        const ColourPassState actual = PassState(character);
        ExpectSameColours(actual.vertexColours, expected.vertexColours, time);
        ExpectSameColours(actual.finalColours, expected.finalColours, time);
        ExpectSameColours(actual.baseColours, expected.baseColours, time);
        EXPECT_EQ(actual.baseWeights, expected.baseWeights);
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ((*character->mBoneColorAnimations)[d]->_timeLeft, flashes[d]->_timeLeft) << "bone " << d;
    }
    // The short flash ended in the second pass, the endless one still runs.
    EXPECT_FALSE((*character->mBoneColorAnimations)[3]->get_Flashing());
    EXPECT_TRUE((*character->mBoneColorAnimations)[2]->get_Flashing());
    EXPECT_TRUE(Console('E').empty());
}

// A clip without an entry for a bone raises the list's range error at that bone's tint: the
// bones before it are tinted and shown on the mesh, its flash advances; the bones after it are
// left as they were.
TEST_F(CharacterColorTest, TheColourPassStopsAtABoneTheClipHasNoEntryFor)
{
    CharacterSpec spec = RootACBSpec();
    spec.clips = {{"glow", 10.0f, 0, 10.0f}};
    ZZ::BoneAnimation* character = MakeCharacter(spec);
    character->FlashBoneColor(Text("B"), kGreen, 1.0f, kRed, 1.0f, 1.0f, 1, true);
    character->FlashBoneColor(Text("C"), kGreen, 1.0f, kRed, 1.0f, 1.0f, 1, true);
    ZZ::AnimationClipSM_Lite* clip = (*character->mAnimationClips)[0];
    ZZ::BoneListRemoveAt(clip->bones, 3);
    ZZ::BoneListRemoveAt(clip->bones, 2);
    ASSERT_TRUE(character->Play(0));
    character->mMeshColor = kRed;
    ForgetShownColours(character);
    Frame(0.25);

    std::string raised;
    try
    {
        character->UpdateColors();
    }
    catch (const ScriptThrownException& thrown)
    {
        raised = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown.GetException()));
    }
    EXPECT_EQ(raised, "ArgumentOutOfRangeException");
    for (int d = 0; d < 2; ++d)
        EXPECT_EQ((*character->mLastFinalColor)[d], kRed) << "bone " << d;
    // Bones 0 and 1 on nodes 0 and 1: their vertices, not only the recorded colours.
    for (int vertex = 0; vertex < 8; ++vertex)
    {
        const ColorRGBA32 shown = UploadedColor(character, vertex);
        EXPECT_EQ(int(shown.r), 255) << "vertex " << vertex;
        EXPECT_EQ(int(shown.g), 0) << "vertex " << vertex;
    }
    for (int d = 2; d < 4; ++d)
        EXPECT_EQ((*character->mLastFinalColor)[d].r, 9.0f) << "bone " << d;
    EXPECT_FLOAT_EQ((*character->mBoneColorAnimations)[2]->_timeLeft, 0.75f);
    EXPECT_FLOAT_EQ((*character->mBoneColorAnimations)[3]->_timeLeft, 1.0f);
}
