// The colour pass of 20 characters of 32 bones whose colour curves animate against a plain loop
// evaluating the same curves and lerps into 20 colour arrays; GenerateMesh of 64 bones with a
// depth change each frame against sorting 64 records and copying their indices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <gc/gc_allocator.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/TypedLookups.h"

namespace ZZ = ZiruvoZedez;
namespace SE = RevazErevav;

namespace BoneAnimationBenchmarks
{
constexpr int kCharacters = 20;
constexpr int kColourBones = 32;
constexpr int kMeshBones = 64;
// The length of the clip in frames. The colour curves are keyed and evaluated in frames, not
// seconds, and at the clip's 30 frames a second this is one second.
constexpr float kClipFrames = 30.0f;

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// The script-side type object for Transform, in the form SetCurve takes to name the component it
// animates.
System::Type* TransformType()
{
    return static_cast<System::Type*>(
        ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(ScriptClassOf<SE::Transform>())));
}

// A stored curve through (0, from) and (kClipFrames, to).
ZZ::AnimationCurveSerializable* Ramp(float from, float to)
{
    auto* curve = ScriptNew<ZZ::AnimationCurveSerializable>();
    // Both keys use the slope of the line between them as their tangents, which makes the curve
    // straight. Ramp(0, 1) has a slope of 1/30 and reads 0.5 at frame 15.
    const float slope = (to - from) / kClipFrames;
    curve->AddKeyframe(0.0f, from, slope, slope);
    curve->AddKeyframe(kClipFrames, to, slope, slope);
    return curve;
}

void StartOnce()
{
    // Runs once however many benchmarks ask for it. The script assemblies are named before
    // AwakeFromLoad is called on the class manager.
    static bool started = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kBoneAnimationAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        return true;
    }();
    (void)started;
}

// A character of `bones` visible bones on one material, depths 0 .. bones - 1, one looping clip
// "glow" whose five colour curves animate every bone when `coloured`.
ZZ::BoneAnimation* MakeCharacter(int bones, bool coloured)
{
    auto* object = ScriptNew<SE::GameObject>(Text("Character"));
    // The object stays inactive while its components and arrays are filled, so activation does not
    // run on a half-built character. It is switched on once the clips are in place.
    object->SetActive(false);
    auto* renderer = object->AddComponent<SE::SkinnedMeshRenderer>();
    auto* animation = object->AddComponent<SE::Animation>();
    // Keeps the activation from starting a clip, so only the explicit Play below does.
    animation->set_playAutomatically(false);
    auto* character = object->AddComponent<ZZ::BoneAnimation>();
    character->mRenderer = renderer;
    character->mAnimation = animation;
    character->mMeshColor = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
    character->updateColors = true;
    character->mBoneSource = ScriptNewArray<ZZ::AnimationBone*>(bones);
    // Four vertices per bone, one for each corner of its quad. Bone 5 owns entries 20 to 23, and
    // 32 bones need 128. The UV and colour arrays are laid out the same way.
    character->mVertices = ScriptNewArray<SE::Vector3>(4 * bones);
    character->mUVs = ScriptNewArray<SE::Vector2>(4 * bones);
    character->mColors = ScriptNewArray<SE::Color>(4 * bones);
    character->mLastBoneColor = ScriptNewArray<ZZ::BoneColor*>(bones);
    character->mLastFinalColor = ScriptNewArray<SE::Color>(bones);
    character->mBoneColorAnimations = ScriptNewArray<ZZ::BoneColorAnimation*>(bones);
    character->mCurrentTriggerFrameBones = ScriptNewArray<ZZ::TriggerFrameBoneCurrent*>(bones);
    character->mMaterialSource = ScriptNewArray<SE::Material*>(1);
    // An empty array and not null, as the character has no trigger frames.
    character->triggerFrames = ScriptNewArray<ZZ::TriggerFrame*>(0);
    for (int n = 0; n < bones; ++n)
    {
        // The bone's own number n goes in twice, and its starting colour is white with a blend
        // weight of 0.
        auto* bone = ScriptNew<ZZ::AnimationBone>(character, n, n, Text(("Bone" + std::to_string(n)).c_str()),
                                                  object->get_transform(), 1, true,
                                                  ScriptNew<ZZ::BoneColor>(0.0f, SE::Color(1.0f, 1.0f, 1.0f, 1.0f)));
        bone->visible = true;
        bone->materialIndex = 0;
        // Depths start out distinct, so the first mesh has an unambiguous order.
        bone->depth = n;
        (*character->mBoneSource)[n] = bone;
        (*character->mLastBoneColor)[n] = ScriptNew<ZZ::BoneColor>(0.0f, SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
        (*character->mBoneColorAnimations)[n] = ScriptNew<ZZ::BoneColorAnimation>();
        (*character->mCurrentTriggerFrameBones)[n] = ScriptNew<ZZ::TriggerFrameBoneCurrent>(n);
    }
    // An uncoloured character gets an array of length zero and skips the clip, the engine
    // animation and Play.
    character->mAnimationClips = ScriptNewArray<ZZ::AnimationClipSM_Lite*>(coloured ? 1 : 0);
    if (coloured)
    {
        auto* clip = ScriptNew<ZZ::AnimationClipSM_Lite>();
        clip->animationName = Text("glow");
        clip->fps = 30.0f;
        clip->blendWeight = 1.0f;
        clip->bones = ZZ::NewBoneList<ZZ::AnimationClipBone_Lite*>();
        for (int n = 0; n < bones; ++n)
        {
            auto* clipBone = ScriptNew<ZZ::AnimationClipBone_Lite>();
            clipBone->boneDataIndex = n;
            // Spreads the colours over the bones so that their curves differ. For bone 8 of 32 the
            // phase is 0.25: red runs from 0.25 to 0.75, green from 0.75 to 0.25 and blue from 0.5
            // to 0.25. Alpha stays at 1 and the blend weight rises from 0.25 to 1.
            const float phase = static_cast<float>(n) / bones;
            clipBone->colorRCurveSerialized = Ramp(phase, 1.0f - phase);
            clipBone->colorGCurveSerialized = Ramp(1.0f - phase, phase);
            clipBone->colorBCurveSerialized = Ramp(0.5f, phase);
            clipBone->colorACurveSerialized = Ramp(1.0f, 1.0f);
            clipBone->colorBlendWeightCurveSerialized = Ramp(0.25f, 1.0f);
            clip->bones->Add(clipBone);
        }
        (*character->mAnimationClips)[0] = clip;
        // The engine's side of the clip. Its one curve is zero from start to end, so it gives the
        // clip a length without moving anything. It is added under the same name as the colour
        // clip, and GetState below looks it up by that name.
        auto* engineClip = ScriptNew<SE::AnimationClip>();
        engineClip->SetCurve(Text("Bone0"), TransformType(), Text("localPosition.x"),
                             SE::AnimationCurve::Linear(0.0f, 0.0f, kClipFrames, 0.0f));
        animation->AddClip(engineClip, Text("glow"));
    }
    object->SetActive(true);
    if (coloured)
    {
        // Play comes after activation, and the state is then set to loop so that it does not
        // finish at the end of the clip.
        character->Play(0);
        animation->GetState(Text("glow"))->set_wrapMode(SE::WrapMode::Loop);
    }
    return character;
}

using CharacterList = std::vector<ZZ::BoneAnimation*, traceable_allocator<ZZ::BoneAnimation*>>;

CharacterList& ColouredCharacters()
{
    // Built on the first call and shared by the colour pass and its baseline, so both evaluate the
    // same curves.
    static CharacterList characters = [] {
        StartOnce();
        CharacterList made;
        for (int i = 0; i < kCharacters; ++i)
            made.push_back(MakeCharacter(kColourBones, true));
        return made;
    }();
    return characters;
}

ZZ::BoneAnimation* MeshCharacter()
{
    // A separate character with 64 bones and no colour clip, so that the depth changes do not
    // affect the coloured ones.
    static ZZ::BoneAnimation* character = [] {
        StartOnce();
        return MakeCharacter(kMeshBones, false);
    }();
    return character;
}

SE::Color Lerp(const SE::Color& from, const SE::Color& to, float t)
{
    // The weight is clamped to 0 to 1, so a value of 1.5 returns to and a negative one returns
    // from. Between them, 0.2 to 0.6 at 0.5 gives 0.4.
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return SE::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                     from.a + (to.a - from.a) * t);
}

float NextTime(float time)
{
    // A step of 0.37 does not divide 30 evenly, so successive laps land on different points of the
    // curves. One subtraction is enough to wrap because the input is below 30: 29.8 becomes 30.17
    // and then 0.17.
    time += 0.37f;
    return time >= kClipFrames ? time - kClipFrames : time;
}
}

using namespace BoneAnimationBenchmarks;

void BM_BoneColorPass20x32(benchmark::State& state)
{
    CharacterList& characters = ColouredCharacters();
    float time = 0.0f;
    for (auto _ : state)
    {
        // The time changes with each iteration, so the curves have to be evaluated at a new point.
        // The 20 characters share the same time.
        time = NextTime(time);
        for (ZZ::BoneAnimation* character : characters)
        {
            (*character->mAnimationStates)[0]->set_frame(time);
            // Called directly after the state's frame is set, so the pass reads the new time
            // without a player loop advancing the animation.
            character->UpdateColors();
        }
    }
}
BENCHMARK(BM_BoneColorPass20x32);

// The same curves evaluated and the same two lerps per bone into plain colour arrays.
void BM_PlainColorCurveLoop20x32(benchmark::State& state)
{
    CharacterList& characters = ColouredCharacters();
    // One array per character with 128 colours each, allocated before the timing starts.
    std::vector<std::vector<SE::Color>> colours(kCharacters, std::vector<SE::Color>(4 * kColourBones));
    const SE::Color mesh(1.0f, 1.0f, 1.0f, 1.0f);
    float time = 0.0f;
    for (auto _ : state)
    {
        time = NextTime(time);
        for (int c = 0; c < kCharacters; ++c)
        {
            ZZ::AnimationClipSM_Lite* clip = (*characters[c]->mAnimationClips)[0];
            for (int n = 0; n < kColourBones; ++n)
            {
                ZZ::AnimationClipBone_Lite* bone = (*clip->bones)[n];
                // These are the runtime curves and not the serialized ones that MakeCharacter
                // assigns. The loop therefore needs characters that MakeCharacter has already
                // activated and started.
                const SE::Color curve(bone->_colorRCurve->Evaluate(time), bone->_colorGCurve->Evaluate(time),
                                      bone->_colorBCurve->Evaluate(time), bone->_colorACurve->Evaluate(time));
                const float weight = bone->_colorBlendWeightCurve->Evaluate(time);
                // The inner lerp goes from white to white with weight 0 and changes nothing. It is
                // there so that the loop does two lerps per bone. At frame 0 bone 0 has red 0 and
                // weight 0.25, so its final red is 1 + (0 - 1) * 0.25 = 0.75.
                const SE::Color final = Lerp(Lerp(mesh, mesh, 0.0f), curve, weight);
                // The four corners of a bone take the same colour.
                for (int k = 0; k < 4; ++k)
                    colours[c][4 * n + k] = final;
            }
        }
        // Makes the colours count as used, so the compiler cannot remove the work that fills them.
        benchmark::DoNotOptimize(colours.data());
    }
}
BENCHMARK(BM_PlainColorCurveLoop20x32);

void BM_GenerateMesh64Bones(benchmark::State& state)
{
    ZZ::BoneAnimation* character = MeshCharacter();
    int frame = 0;
    for (auto _ : state)
    {
        // One bone changes per iteration, in turn, so a given bone changes again after 64
        // iterations.
        ZZ::AnimationBone* bone = (*character->mBoneSource)[frame % kMeshBones];
        // Moves the bone through the depth order and keeps it within 0 to 127: 63 becomes 80, and
        // 120 becomes 9. As 17 and 128 share no factor, a bone passes through 128 different depths
        // before one repeats. Two bones can share a depth on the way.
        bone->depth = (bone->depth + 17) % 128;
        character->GenerateMesh();
        ++frame;
    }
}
BENCHMARK(BM_GenerateMesh64Bones);

// 64 records sorted by depth, their six indices copied into one array.
void BM_SortAndCopy64Records(benchmark::State& state)
{
    // The least that the sort needs: the key and the six triangle indices that travel with it.
    struct Record
    {
        int depth;
        int indices[6];
    };
    std::vector<Record> records(kMeshBones);
    // Two triangles per quad, sharing the edge between corners 3 and 1. Record 1 holds 4, 7, 5 and
    // 7, 6, 5.
    for (int n = 0; n < kMeshBones; ++n)
        records[n] = Record{n, {4 * n, 4 * n + 3, 4 * n + 1, 4 * n + 3, 4 * n + 2, 4 * n + 1}};
    std::vector<Record> sorted(kMeshBones);
    std::vector<int> triangles(6 * kMeshBones);
    int frame = 0;
    for (auto _ : state)
    {
        Record& changed = records[frame % kMeshBones];
        // The same depth step as in BM_GenerateMesh64Bones, so both sides sort the same sequence
        // of depths.
        changed.depth = (changed.depth + 17) % 128;
        // Sorting a copy keeps records in bone order, so that the index above goes on naming the
        // same bone. The sizes match, so the copy reuses the storage it already has.
        sorted = records;
        // The greatest depth comes first. The sort is not stable, so records of equal depth may
        // come out in either order.
        std::sort(sorted.begin(), sorted.end(), [](const Record& a, const Record& b) { return a.depth > b.depth; });
        // Runs up to 6 * 64 = 384, which is exactly the size of triangles.
        int at = 0;
        for (const Record& record : sorted)
            for (int index : record.indices)
                triangles[at++] = index;
        benchmark::DoNotOptimize(triangles.data());
        ++frame;
    }
}
BENCHMARK(BM_SortAndCopy64Records);
