/*
 * Plays and times a character's bone animation clips for callers that know only the Anim
 * interface. get_anim builds the SMAnim on first request, and the component's Update and
 * LateUpdate hand it each frame. Play with a clip name arms a timer with the clip's length, and
 * Update runs it until ClipCompleted is raised; Play without a name, PlayIfNotPlaying, Queue and
 * the crossfades leave that timer alone. Pause holds both the clip states and the timer. Alpha is
 * only stored when set and reaches the materials in the next LateUpdate.
 */
#include "Game/Presentation/CvSMAnim.h"

#include <cmath>
#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
using ZiruvoZedez::AnimationStateSM;
using ZiruvoZedez::BoneAnimation;

namespace
{
bool IsNullOrEmpty(ScriptString* text)
{
    return text == nullptr || Framework::Utf8(text).empty();
}

int32_t TintName()
{
    // Looked up on first use and kept, so the per-frame material loop does not repeat the lookup
    // by name.
    static const int32_t id = RevazErevav::Shader::PropertyToID(Framework::Text(CvSMAnim::SMAnim::_tintPropertyName));
    return id;
}
}

// The starting colour comes from the mesh colour. The null check sits in the initializer because
// the pointer is read there, before the body runs.
CvSMAnim::SMAnim::SMAnim(BoneAnimation* boneAnimation)
    : m_color(Framework::Required(boneAnimation)->mMeshColor), m_boneAnimation(boneAnimation)
{
}

// The result may be null, so callers test it before walking the list; single entries may be null
// as well.
ScriptArrayOf<AnimationStateSM*>* CvSMAnim::SMAnim::States()
{
    return Framework::Required(m_boneAnimation)->mAnimationStates;
}

RevazErevav::Transform* CvSMAnim::SMAnim::get_transform()
{
    return Framework::Required(m_boneAnimation)->get_transform();
}

RevazErevav::GameObject* CvSMAnim::SMAnim::get_gameObject()
{
    return AnimSupport::LiveGameObjectOf(m_boneAnimation);
}

void CvSMAnim::SMAnim::set_color(RevazErevav::Color value)
{
    // Stored first, so get_color answers with the new value even when there are no bones to tint.
    // The colour's alpha does not change m_alpha, which LateUpdate writes separately.
    m_color = value;
    ScriptArrayOf<RevazErevav::Transform*>* bones = Framework::Required(m_boneAnimation)->mBoneTransforms;
    if (bones == nullptr)
        return;
    for (int32_t i = 0; i < bones->GetLength(); ++i)
        if (RevazErevav::Transform* bone = (*bones)[i]; Framework::IsAlive(bone))
            m_boneAnimation->SetBoneColor(bone->get_name(), value, 1.0f);
}

bool CvSMAnim::SMAnim::get_isHidden()
{
    return !Framework::Required(m_boneAnimation->get_gameObject()->GetComponent<RevazErevav::Renderer>())->get_enabled();
}

void CvSMAnim::SMAnim::set_isHidden(bool value)
{
    Framework::Required(m_boneAnimation->get_gameObject()->GetComponent<RevazErevav::Renderer>())->set_enabled(!value);
}

ScriptString* CvSMAnim::SMAnim::get_currentClip()
{
    if (!get_isPlaying())
        return nullptr;
    // The first playing state in list order wins, so when two clips play at once the answer is the
    // one listed earlier, not the one started later.
    if (ScriptArrayOf<AnimationStateSM*>* states = States())
        for (int32_t i = 0; i < states->GetLength(); ++i)
            if (AnimationStateSM* state = (*states)[i]; state != nullptr && m_boneAnimation->IsPlaying(state->get_name()))
                return state->get_name();
    // Reached when the animation reports that it is playing but none of its listed states does.
    // The null returned makes get_normalizedTime answer 0.
    Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                        " How is a bone animation playing, but not playing any of its clips?");
    return nullptr;
}

ScriptArrayOf<ScriptString*>* CvSMAnim::SMAnim::get_clipNames()
{
    // Names are gathered first because null and unnamed states are dropped, and the array needs
    // its exact size: five states with one null and one unnamed give three names.
    ScriptVector<ScriptString*> names;
    if (ScriptArrayOf<AnimationStateSM*>* states = States())
        for (int32_t i = 0; i < states->GetLength(); ++i)
            if (AnimationStateSM* state = (*states)[i]; state != nullptr && !IsNullOrEmpty(state->get_name()))
                names.push_back(state->get_name());
    auto* result = ScriptNewArray<ScriptString*>(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        (*result)[static_cast<int32_t>(i)] = names[i];
    return result;
}

bool CvSMAnim::SMAnim::get_isPlaying()
{
    return Framework::Required(m_boneAnimation)->get_isPlaying();
}

bool CvSMAnim::SMAnim::OnCamera(RevazErevav::Camera*)
{
    return BoundsUtility::Intersect2D(get_bounds(), GameCameraBounds());
}

RevazErevav::Bounds CvSMAnim::SMAnim::get_bounds()
{
    return Framework::Required(m_boneAnimation->get_gameObject()->GetComponent<RevazErevav::Renderer>())->get_bounds();
}

void CvSMAnim::SMAnim::set_speed(float value)
{
    m_speed = value;
    // A state's exit may reset the speed while the scene is torn down, after the art went first.
    if (!Framework::IsAlive(m_boneAnimation))
        return;
    if (ScriptArrayOf<AnimationStateSM*>* states = States())
        for (int32_t i = 0; i < states->GetLength(); ++i)
            if (AnimationStateSM* state = (*states)[i])
                state->set_speed(value);
}

float CvSMAnim::SMAnim::get_normalizedTime()
{
    // Both an idle animation and one whose playing clip cannot be named answer 0, which also keeps
    // an empty name from reaching get_Item.
    if (!get_isPlaying())
        return 0.0f;
    ScriptString* clip = get_currentClip();
    if (IsNullOrEmpty(clip))
        return 0.0f;
    return Framework::Required(m_boneAnimation->get_Item(clip))->get_normalizedTime();
}

void CvSMAnim::SMAnim::Pause(bool tf)
{
    ScriptArrayOf<AnimationStateSM*>* states = States();
    // The flag makes repeated calls harmless. Without it a second Pause(true) would save the zeros
    // written by the first, and resuming would leave the clips frozen. Speeds of 1.0 and 0.5 are
    // saved, both states go to 0, and Pause(false) puts 1.0 and 0.5 back.
    if (tf && !m_animationPaused)
    {
        m_prePauseSpeeds = ScriptVector<float>();
        for (int32_t i = 0; states != nullptr && i < states->GetLength(); ++i)
        {
            AnimationStateSM* state = Framework::Required((*states)[i]);
            m_prePauseSpeeds.push_back(state->get_speed());
            state->set_speed(0.0f);
        }
        m_animationPaused = true;
    }
    else if (!tf && m_animationPaused)
    {
        // Speeds are matched to states by index, so the state list must keep its order, and at
        // least its length, between pausing and resuming.
        for (size_t i = 0; i < m_prePauseSpeeds.size(); ++i)
            Framework::Required((*Framework::Required(states))[static_cast<int32_t>(i)])->set_speed(m_prePauseSpeeds[i]);
        m_animationPaused = false;
    }
}

void CvSMAnim::SMAnim::StopPlayingAutomatically()
{
    // An object may carry both a bone animation and an Animation component, each with its own
    // automatic start. Both are switched off so that neither starts a default clip over the one
    // the caller chose.
    if (m_boneAnimation->get_playAutomatically())
        m_boneAnimation->set_playAutomatically(false);
    if (auto* legacy = m_boneAnimation->get_gameObject()->GetComponent<RevazErevav::Animation>();
        legacy != nullptr && legacy->get_playAutomatically())
        legacy->set_playAutomatically(false);
}

void CvSMAnim::SMAnim::Play()
{
    // Checked here because StopPlayingAutomatically uses the pointer without a check of its own.
    // The named Play gets the same check through HasClip.
    Framework::Required(m_boneAnimation);
    StopPlayingAutomatically();
    m_boneAnimation->Play();
}

void CvSMAnim::SMAnim::Play(ScriptString* clipName)
{
    // An unknown or empty name is ignored without a message, and the current clip and its timer
    // carry on.
    if (IsNullOrEmpty(clipName) || !HasClip(clipName))
        return;
    StopPlayingAutomatically();
    // Playing a clip that is already running would let it continue from where it is. Rewinding
    // first makes it start over, in step with the timer reset below.
    if (m_boneAnimation->IsPlaying(clipName))
        m_boneAnimation->Rewind(clipName);
    m_boneAnimation->Play(clipName);
    // A length of 0 from GetLength leaves the timer disarmed, so such a clip raises no
    // ClipCompleted. Any clip timed before is forgotten, because there is one timer for the whole
    // SMAnim.
    m_totalTime = GetLength(clipName);
    m_elapsedTime = 0.0f;
}

void CvSMAnim::SMAnim::Queue(ScriptString* clipName)
{
    if (!HasClip(clipName))
        return;
    // The timer still measures the clip last started by the named Play, not the queued one.
    m_boneAnimation->PlayQueued(clipName);
}

void CvSMAnim::SMAnim::PlayIfNotPlaying(ScriptString* clipName)
{
    // A clip already running is neither rewound nor timed again, so this can be called every
    // frame.
    if (!HasClip(clipName) || IsPlaying(clipName))
        return;
    m_boneAnimation->Play(clipName);
}

void CvSMAnim::SMAnim::Stop()
{
    Framework::Required(m_boneAnimation)->Stop();
}

bool CvSMAnim::SMAnim::HasClip(ScriptString* clipName)
{
    return Framework::Required(m_boneAnimation)->AnimationClipExists(clipName);
}

bool CvSMAnim::SMAnim::IsPlaying(ScriptString* clipName)
{
    return Framework::Required(m_boneAnimation)->IsPlaying(clipName);
}

float CvSMAnim::SMAnim::GetLength(ScriptString* clipName)
{
    // Tested first so that get_Item is asked only for clips that exist; an unknown clip has length
    // 0.
    if (!HasClip(clipName))
        return 0.0f;
    // A clip stored without a frame rate (0, or no number) stands still and never ends: its
    // length is 0 rather than an infinite or NaN one that a caller would wait on for ever.
    const float length = Framework::Required(m_boneAnimation->get_Item(clipName))->get_length();
    return std::isfinite(length) ? length : 0.0f;
}

void CvSMAnim::SMAnim::SetNormalizedTime(ScriptString* clipName, float normalizedTime)
{
    if (IsNullOrEmpty(clipName) || !HasClip(clipName))
        return;
    StopPlayingAutomatically();
    AnimationStateSM* state = Framework::Required(m_boneAnimation->get_Item(clipName));
    // A state affects the pose only while it is enabled and has weight, so both are set along with
    // the time. A value of 0.5 then shows the clip at its midpoint, without arming the completion
    // timer.
    state->set_enabled(true);
    state->set_weight(1.0f);
    state->set_normalizedTime(normalizedTime);
}

void CvSMAnim::SMAnim::PlayRandomClip(ScriptString* containedClipName)
{
    AnimSupport::PlayRandomClip(*this, containedClipName);
}

void CvSMAnim::SMAnim::CrossFade(ScriptString* clipName, float fadeTime)
{
    Framework::Required(m_boneAnimation)->CrossFade(clipName, fadeTime);
}

void CvSMAnim::SMAnim::QueueCrossFade(ScriptString* clipName, float fadeTime)
{
    Framework::Required(m_boneAnimation)->CrossFadeQueued(clipName, fadeTime);
}

void CvSMAnim::SMAnim::Update()
{
    // Time spent paused is not counted, so a clip paused halfway still has the other half to run
    // before completion. A total of zero or less means that no clip is being timed.
    if (m_animationPaused || m_totalTime <= 0.0f)
        return;
    m_elapsedTime += RevazErevav::Time::get_deltaTime();
    // The test is strict: a 0.5 second clip with frames of 0.2 passes 0.2 and 0.4 and completes at
    // 0.6, on the third frame.
    if (m_elapsedTime > m_totalTime)
    {
        RaiseEvent(ClipCompleted);
        m_totalTime = -1.0f;
    }
}

void CvSMAnim::SMAnim::LateUpdate()
{
    ScriptArrayOf<RevazErevav::Material*>* materials = Framework::Required(m_boneAnimation)->mMaterialSource;
    if (materials == nullptr)
        return;
    for (int32_t i = 0; i < materials->GetLength(); ++i)
    {
        RevazErevav::Material* material = (*materials)[i];
        // Materials without the tint property are passed over, so a character may mix shaders.
        if (!Framework::IsAlive(material) || !material->HasProperty(TintName()))
            continue;
        // The tint is read back each time so that only its alpha is replaced and the material's
        // own red, green and blue remain.
        RevazErevav::Color tint = material->GetColor(TintName());
        tint.a = m_alpha;
        material->SetColor(TintName(), tint);
    }
}

Anim* CvSMAnim::get_anim()
{
    // Only a successful lookup is kept. While the BoneAnimation is missing each call searches and
    // warns again, and one added later is picked up by the next call.
    if (m_anim != nullptr)
        return m_anim;
    auto* boneAnimation = get_gameObject()->GetComponent<BoneAnimation>();
    if (boneAnimation == nullptr)
    {
        Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                              " Cannot find a BoneAnimation on " + Framework::Utf8(get_gameObject()->get_name()) + ".");
        return nullptr;
    }
    m_anim = ScriptNew<SMAnim>(boneAnimation);
    return m_anim;
}

void CvSMAnim::Update()
{
    // Going through get_anim builds the SMAnim on the first frame even if no caller has asked for
    // it yet.
    if (get_anim() != nullptr)
        m_anim->Update();
}

void CvSMAnim::LateUpdate()
{
    // Tests the field instead of calling get_anim, so a missing BoneAnimation is not looked up and
    // warned about a second time in the same frame.
    if (m_anim != nullptr)
        m_anim->LateUpdate();
}

ScriptArrayOf<RevazErevav::Material*>* CvSMAnim::ReplaceMaterials(CvAnim* anim)
{
    auto* boneAnimation = Framework::Required(anim)->get_gameObject()->GetComponent<BoneAnimation>();
    return boneAnimation == nullptr ? nullptr : ReplaceMaterials(boneAnimation);
}

ScriptArrayOf<RevazErevav::Material*>* CvSMAnim::ReplaceMaterials(BoneAnimation* boneAnimation)
{
    if (!Framework::IsAlive(boneAnimation))
        return nullptr;
    ScriptArrayOf<RevazErevav::Material*>* sources = Framework::Required(boneAnimation->mMaterialSource);
    // The result runs parallel to the source list: the copy of source 2 is at index 2, so a caller
    // can pair them by position.
    auto* copies = ScriptNewArray<RevazErevav::Material*>(sources->GetLength());
    for (int32_t i = 0; i < sources->GetLength(); ++i)
    {
        // A missing entry of the stored list has nothing to copy; its place in the result stays
        // empty and the others still get their own copies.
        RevazErevav::Material* source = (*sources)[i];
        if (!Framework::IsAlive(source))
            continue;
        auto* copy = ScriptNew<RevazErevav::Material>(source);
        // The instance ID tells copies of one material apart: a copy named Body with ID -42
        // becomes Body(CvSMAnim, -42).
        copy->set_name(Framework::Text(Framework::Utf8(copy->get_name()) + "(CvSMAnim, " +
                                       std::to_string(copy->GetInstanceID()) + ")"));
        (*copies)[i] = copy;
        boneAnimation->SwapMaterial(source, copy);
    }
    return copies;
}

RevazErevav::Transform* CvSMAnim::GetBoneTransform(Anim* anim, ScriptString* boneName)
{
    // A live object without a BoneAnimation gives null quietly; the warning below is for a missing
    // facade, a dead object or an empty bone name.
    if (anim != nullptr && Framework::IsAlive(anim->get_gameObject()) && !IsNullOrEmpty(boneName))
    {
        auto* boneAnimation = anim->get_gameObject()->GetComponent<BoneAnimation>();
        return boneAnimation == nullptr ? nullptr : boneAnimation->GetBoneTransform(boneName);
    }
    std::string text = "null";
    // Describes the facade for the warning: an engine object by its own text, another object by
    // its type name, and no object as null.
    if (ScriptObject* object = FrameworkObjectOf(anim))
    {
        auto* engineObject = FrameworkViewAs<RevazErevav::Object>(object);
        text = engineObject != nullptr ? Framework::Utf8(engineObject->ToString()) : Framework::TypeNameOf(object);
    }
    Framework::LogWarning(Framework::RealTimeStamp() + " CvSMAnim.GetBoneTransformation(" + text + ", " +
                          (boneName == nullptr ? std::string() : Framework::Utf8(boneName)) +
                          ") had a problem. Returning null.");
    return nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvSMAnim::SMAnim)
{
    builder.Interface<Corvane::Speck::Anim>();
    SCRIPT_FIELD(m_alpha);
    SCRIPT_FIELD(m_color);
    SCRIPT_FIELD(m_speed);
    SCRIPT_FIELD(m_boneAnimation);
    SCRIPT_FIELD(m_totalTime);
    SCRIPT_FIELD(m_elapsedTime);
    SCRIPT_FIELD(m_animationPaused);
}

SCRIPT_MEMBERS(Corvane::Speck::CvSMAnim)
{
    // Left out of serialization because get_anim rebuilds it from the game object when needed.
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
}
