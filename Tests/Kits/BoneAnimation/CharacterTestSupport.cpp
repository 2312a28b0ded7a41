/*
 * Builds a character in memory, steps its engine animation by hand and destroys what was made. The
 * calls run in one order: BuildCharacter, then AddTriggerFrame as often as needed, then Activate.
 * Two numberings run through the arrays: the node index picks a bone, its transform, its quad and
 * its trigger state, while the data index picks its last colours, its colour animation and its
 * entry in a clip. Clip times are counted in frames, so trigger events need no conversion to
 * seconds.
 */
#include "Tests/Kits/BoneAnimation/CharacterTestSupport.h"

#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/TypedLookups.h"

using namespace ZiruvoZedez;
namespace SE = RevazErevav;

namespace BoneAnimationTests
{
namespace
{
// Goes from the script class through its runtime type to the System::Type object, the form in
// which SetCurve takes the animated component's type.
template <class T>
System::Type* TypeOf()
{
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(ScriptClassOf<T>())));
}

::AnimationClip& EngineClip(SE::AnimationClip* clip)
{
    // The cast is unchecked, so the clip must be non-null and still have its engine object.
    return *static_cast<::AnimationClip*>(clip->m_DarevRuntimeReferenceData.cachedPtr);
}
}

CharacterSpec RootACBSpec()
{
    CharacterSpec spec;
    // Each row holds name, data index, parent node, material index, depth and visibility, and its
    // position is the node index: C is node 2 with data index 3. A parent must come before its
    // children, because BuildCharacter looks it up among the bones already made.
    spec.bones = {
        {"Root", 0, -1, 0, 4, true},
        {"A", 1, 0, 0, 3, true},
        {"C", 3, 1, 0, 2, true},
        {"B", 2, 0, 0, 1, true},
    };
    return spec;
}

void CharacterTest::SetUp()
{
    BoneAnimationTest::SetUp();
    // The hand-moved clock stands at 100.0 through both updates, since nothing here advances it.
    m_Time->Update();
    m_Time->Update();
}

void CharacterTest::TearDown()
{
    // Delayed calls queued during the test are dropped first, so none of them outlives the object
    // it was meant for.
    m_Calls->ClearAll();
    if (m_Object != nullptr)
        SE::Object::DestroyImmediate(m_Object);
    // Clips and materials go only after the character that uses them.
    for (SE::Object* made : m_Made)
        SE::Object::DestroyImmediate(made);
    for (SE::Material* material : m_Materials)
        SE::Object::DestroyImmediate(material);
    // This object is not in the fixture's own lists, so it is found by name and removed before the
    // next test; the lookup gives null if there is none.
    if (SE::GameObject* manager = SE::GameObject::Find(Text("_ZiruvoZedez_Manager")))
        SE::Object::DestroyImmediate(manager);
    m_Made.clear();
    m_Materials.clear();
    // These are raw engine pointers to clips destroyed above through m_Made, so they must not be
    // kept.
    m_EngineClips.clear();
    m_Object = nullptr;
    m_Character = nullptr;
    BoneAnimationTest::TearDown();
}

// Overwrites m_Object without destroying the former one, so a test that builds twice must destroy
// the first character itself. Clips and materials of both builds stay listed until TearDown.
BoneAnimation* CharacterTest::BuildCharacter(const CharacterSpec& spec)
{
    m_Object = ScriptNew<SE::GameObject>(Text("Character"));
    // Deactivated before any component is added, otherwise BoneAnimation would wake on empty
    // arrays.
    m_Object->SetActive(false);
    auto* renderer = m_Object->AddComponent<SE::SkinnedMeshRenderer>();
    m_Animation = m_Object->AddComponent<SE::Animation>();
    // No clip starts by itself on waking; tests call Play or force events.
    m_Animation->set_playAutomatically(false);
    m_Character = m_Object->AddComponent<BoneAnimation>();
    m_Character->mRenderer = renderer;
    m_Character->mAnimation = m_Animation;
    m_Character->mMeshColor = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
    m_Character->updateColors = true;
    m_Character->mFinalImportScale = 1.0f;

    const int32_t bones = static_cast<int32_t>(spec.bones.size());
    m_Character->mBoneSource = ScriptNewArray<AnimationBone*>(bones);
    m_Character->mBoneTransforms = ScriptNewArray<SE::Transform*>(bones);
    // Node n owns entries 4n to 4n+3 of the vertices, UVs and colours, so four bones need 16.
    m_Character->mVertices = ScriptNewArray<SE::Vector3>(4 * bones);
    m_Character->mUVs = ScriptNewArray<SE::Vector2>(4 * bones);
    m_Character->mColors = ScriptNewArray<SE::Color>(4 * bones);
    m_Character->mLastBoneColor = ScriptNewArray<BoneColor*>(bones);
    m_Character->mLastFinalColor = ScriptNewArray<SE::Color>(bones);
    m_Character->mBoneColorAnimations = ScriptNewArray<BoneColorAnimation*>(bones);
    m_Character->mCurrentTriggerFrameBones = ScriptNewArray<TriggerFrameBoneCurrent*>(bones);
    for (int32_t n = 0; n < bones; ++n)
    {
        const BoneSpec& b = spec.bones[n];
        // Only nodes below n are filled at this point: C, node 2, finds A at node 1, while a later
        // parent would be an empty entry.
        SE::Transform* parent = b.parentNode < 0 ? m_Object->get_transform()
                                                 : (*m_Character->mBoneSource)[b.parentNode]->boneTransform.Get();
        auto* color = ScriptNew<BoneColor>(0.0f, SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
        auto* bone = ScriptNew<AnimationBone>(m_Character, n, b.dataIndex, Text(b.name), parent, 0, true, color);
        bone->visible = b.visible;
        bone->materialIndex = b.materialIndex;
        bone->depth = b.depth;
        (*m_Character->mBoneSource)[n] = bone;
        (*m_Character->mBoneTransforms)[n] = bone->boneTransform.Get();
        (*m_Character->mCurrentTriggerFrameBones)[n] = ScriptNew<TriggerFrameBoneCurrent>(n);
        (*m_Character->mLastBoneColor)[b.dataIndex] = ScriptNew<BoneColor>(0.0f, SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
        (*m_Character->mLastFinalColor)[b.dataIndex] = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
        (*m_Character->mBoneColorAnimations)[b.dataIndex] = ScriptNew<BoneColorAnimation>();
        // A unit quad one unit to the right per node, white.
        const float x = static_cast<float>(n);
        // The order is upper left, bottom left, bottom right, upper right, and tests index corners
        // by it. Node 2 spans x from 1.5 to 2.5 in vertices 8 to 11.
        const SE::Vector3 corners[4] = {{x - 0.5f, 0.5f, 0.0f},
                                        {x - 0.5f, -0.5f, 0.0f},
                                        {x + 0.5f, -0.5f, 0.0f},
                                        {x + 0.5f, 0.5f, 0.0f}};
        for (int32_t k = 0; k < 4; ++k)
        {
            (*m_Character->mVertices)[4 * n + k] = corners[k];
            (*m_Character->mColors)[4 * n + k] = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }

    // Names run from "A" upwards. On the first build the same indices also work in MaterialAt,
    // because NewMaterial appends to m_Materials.
    m_Character->mMaterialSource = ScriptNewArray<SE::Material*>(spec.materialCount);
    for (int32_t i = 0; i < spec.materialCount; ++i)
        (*m_Character->mMaterialSource)[i] = NewMaterial(std::string(1, static_cast<char>('A' + i)).c_str());

    const int32_t clips = static_cast<int32_t>(spec.clips.size());
    m_Character->mAnimationClips = ScriptNewArray<AnimationClipSM_Lite*>(clips);
    for (int32_t c = 0; c < clips; ++c)
    {
        const ClipSpec& clipSpec = spec.clips[c];
        auto* clip = ScriptNew<AnimationClipSM_Lite>();
        clip->animationName = Text(clipSpec.name);
        clip->fps = clipSpec.fps;
        clip->layer = clipSpec.layer;
        clip->blendWeight = 1.0f;
        clip->wrapMode = SE::WrapMode::Loop;
        clip->bones = NewBoneList<AnimationClipBone_Lite*>();
        // Each clip gets an entry for every bone, so the position in the list equals the data
        // index.
        for (int32_t d = 0; d < bones; ++d)
        {
            auto* clipBone = ScriptNew<AnimationClipBone_Lite>();
            clipBone->boneDataIndex = d;
            clip->bones->Add(clipBone);
        }
        (*m_Character->mAnimationClips)[c] = clip;

        // The engine clip, keyed in frames: the root bone's x from frame 0 to the last frame.
        auto* engineClip = ScriptNew<SE::AnimationClip>();
        // Besides marking the clip for TearDown, the list's traceable allocator lets the collector
        // see the reference.
        m_Made.push_back(engineClip);
        EngineClip(engineClip).SetName(clipSpec.name);
        // The curve stays at 0 and moves nothing; its last key gives the clip its length. A
        // lengthInFrames of 24 puts that key at time 24, and 0 puts both keys at time 0.
        engineClip->SetCurve(Text("Root"), TypeOf<SE::Transform>(), Text("localPosition.x"),
                             SE::AnimationCurve::Linear(0.0f, 0.0f, clipSpec.lengthInFrames, 0.0f));
        m_Animation->AddClip(engineClip, Text(clipSpec.name));
        m_EngineClips.push_back(&EngineClip(engineClip));
    }
    // Empty rather than null, because AddTriggerFrame reads its length.
    m_Character->triggerFrames = ScriptNewArray<TriggerFrame*>(0);
    return m_Character;
}

SE::Material* CharacterTest::NewMaterial(const char* name)
{
    // A copy, so that renaming it leaves the shared default material alone.
    Darev::Material* engine = Darev::Material::CreateMaterialCopy(*Darev::Material::GetDefaultMaterial(), 0);
    engine->SetName(name);
    auto* material = static_cast<SE::Material*>(GetScriptingWrapper(engine));
    m_Materials.push_back(material);
    return material;
}

void CharacterTest::Activate()
{
    m_Object->SetActive(true);
}

TriggerFrame* CharacterTest::AddTriggerFrame(int32_t clipIndex, int32_t frame)
{
    // Script arrays have a fixed length, so the frames are copied into one a slot longer. Earlier
    // frames keep their index, which the events already added refer to.
    ScriptArrayOf<TriggerFrame*>* old = m_Character->triggerFrames;
    const int32_t count = old->GetLength();
    auto* grown = ScriptNewArray<TriggerFrame*>(count + 1);
    for (int32_t i = 0; i < count; ++i)
        (*grown)[i] = (*old)[i];
    auto* triggerFrame = ScriptNew<TriggerFrame>(clipIndex, frame);
    (*grown)[count] = triggerFrame;
    m_Character->triggerFrames = grown;

    ::AnimationEvent event;
    event.time = static_cast<float>(frame);
    event.functionName = "AnimationEvent_Triggered";
    // The event carries the new frame's index in triggerFrames: 0 for the first frame added, 1 for
    // the second.
    event.intParameter = count;
    m_EngineClips[clipIndex]->AddEvent(event);
    m_EngineClips[clipIndex]->MarkChanged(false);
    return triggerFrame;
}

void CharacterTest::AdvanceAnimation(double seconds, double step)
{
    // Rounds to the nearest whole step: 0.45 s at 1/60 gives 27 steps, and less than half a step
    // gives none.
    const int steps = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < steps; ++i)
    {
        // The time is absolute and carries over between calls, so a second call continues where
        // the first ended. m_Clock is not moved.
        m_AnimationTime += step;
        EngineAnimation().UpdateAnimation(m_AnimationTime);
    }
}

::Animation& CharacterTest::EngineAnimation()
{
    return *static_cast<::Animation*>(m_Animation->m_DarevRuntimeReferenceData.cachedPtr);
}
}
