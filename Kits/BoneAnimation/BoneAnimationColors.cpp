// Bone tints (mesh colour, base colour, the highest-layer clip's colour curves), colour
// flashes and material swaps; the late-frame colour pass uploads the colours once per pass.
#include "Kits/BoneAnimation/BoneAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "ScriptEngine/Time.h"


namespace ZiruvoZedez
{
using RevazErevav::Color;
using RevazErevav::Material;
using RevazErevav::WrapMode;

namespace
{
constexpr const char16_t kQueuedCloneSuffix[] = u" - Queued Clone";

// NaN clamps to 0, as the runtime's Mathf.Clamp01 gives it: a weight or factor that is not a
// number (a script's NaN, a flash of endless duration) then blends nothing in, instead of
// writing NaN into the vertex colours for good.
float Clamp01(float value)
{
    return value > 1.0f ? 1.0f : value >= 0.0f ? value : 0.0f;
}

float LerpClamped(float from, float to, float t)
{
    return from + (to - from) * Clamp01(t);
}

// Color.Lerp and the colour inequality, kept here where the colour pass can inline them.
Color LerpColor(const Color& from, const Color& to, float t)
{
    t = Clamp01(t);
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}

// The interpolation of LerpColor for a factor already in [0, 1].
Color LerpUnclamped(const Color& from, const Color& to, float t)
{
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}

// The squared distance summed channel by channel in order.
bool ColorsDiffer(const Color& a, const Color& b)
{
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return !(r * r + g * g + bl * bl + al * al < 9.99999944e-11f);
}

// std::clamp to [0, 1] of four curve values and of one; a NaN is kept.
Color ClampCurveColor(float r, float g, float b, float a)
{
    return Color(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                 std::clamp(a, 0.0f, 1.0f));
}

float ClampCurveValue(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

float CurveValueAt(RevazErevav::AnimationCurve* curve, float time)
{
    return curve != nullptr ? curve->Evaluate(time) : 0.0f;
}

// The name without any " - Queued Clone"; the name itself, with nothing allocated, when it has none.
ScriptString* WithoutQueuedCloneSuffix(ScriptString* name)
{
    const std::u16string_view suffix(kQueuedCloneSuffix);
    const std::u16string_view chars(name->GetChars(), static_cast<std::size_t>(name->GetLength()));
    if (chars.find(suffix) == std::u16string_view::npos)
        return name;
    std::u16string text(chars);
    for (std::size_t at = text.find(suffix); at != std::u16string::npos; at = text.find(suffix, at))
        text.erase(at, suffix.size());
    return ScriptRuntime::StringNewUTF16(text.data(), static_cast<int32_t>(text.size()));
}
}

// ---------------------------------------------------------------------------------------
// BoneColorAnimation

BoneColorAnimation::BoneColorAnimation()
    : _startingColor(0.0f, 0.0f, 0.0f, 0.0f), _startingBlendWeight(0.0f), _endingColor(0.0f, 0.0f, 0.0f, 0.0f),
      _endingBlendWeight(0.0f), _duration(0.0f), _iterations(0), _resetColorOnFinish(true),
      _colorResetTo(0.0f, 0.0f, 0.0f, 0.0f), _blendWeightResetTo(0.0f), _timeLeft(0.0f),
      boneColor(0.0f, 0.0f, 0.0f, 0.0f), blendWeight(0.0f)
{
}

void BoneColorAnimation::Reset(Color startingColor, float startingBlendWeight, Color endingColor,
                               float endingBlendWeight, float duration, int32_t iterations, bool resetColorOnFinish,
                               Color colorResetTo, float blendWeightResetTo)
{
    _startingColor = startingColor;
    _startingBlendWeight = startingBlendWeight;
    _endingColor = endingColor;
    _endingBlendWeight = endingBlendWeight;
    _duration = duration;
    _iterations = iterations;
    _resetColorOnFinish = resetColorOnFinish;
    _colorResetTo = colorResetTo;
    _blendWeightResetTo = blendWeightResetTo;
    if (iterations != 0)
        _timeLeft = duration;
    else
    {
        _timeLeft = 0.0f;
        _iterations = 0;
        Calculate();
    }
}

bool BoneColorAnimation::FrameUpdate(float deltaTime)
{
    _timeLeft -= deltaTime;
    if (_timeLeft <= 0.0f)
    {
        if (_iterations < 0)
            _timeLeft = _duration;
        else if (--_iterations <= 0)
        {
            _timeLeft = 0.0f;
            _iterations = 0;
        }
        else
            _timeLeft = _duration;
    }
    Calculate();
    return _timeLeft > 0.0f;
}

void BoneColorAnimation::Stop()
{
    _timeLeft = 0.0f;
    _iterations = 0;
    Calculate();
}

void BoneColorAnimation::Calculate()
{
    // Without a duration the factor is undefined: show the ending values.
    const float t = _duration > 0.0f ? (_duration - _timeLeft) / _duration : 1.0f;
    boneColor = Color::Lerp(_startingColor, _endingColor, t);
    blendWeight = LerpClamped(_startingBlendWeight, _endingBlendWeight, t);
}

// ---------------------------------------------------------------------------------------
// BoneAnimation

void BoneAnimation::LateFrameUpdate()
{
    if (updateColors)
        UpdateColors();
}

void BoneAnimation::GetHighestLayerPlayingAnimationClip(int32_t& highestClipIndex, float& highestTime)
{
    _colorBlendHighestLayer = -1;
    highestClipIndex = -1;
    highestTime = -1.0f;
    const int32_t states = mAnimationStates != nullptr ? mAnimationStates->GetLength() : 0;
    for (_colorBlendStateIndex = 0; _colorBlendStateIndex < states; ++_colorBlendStateIndex)
    {
        AnimationStateSM* wrapper = (*mAnimationStates)[_colorBlendStateIndex];
        if (wrapper == nullptr || wrapper->_realAnimationState == nullptr)
            continue;
        _colorBlendAnimationState = wrapper->_realAnimationState;
        if (!_colorBlendAnimationState->get_enabled())
            continue;
        _colorBlendAnimationName = WithoutQueuedCloneSuffix(_colorBlendAnimationState->get_name());
        _colorBlendClipIndex = GetAnimationClipIndex(_colorBlendAnimationName);
        if (_colorBlendClipIndex == -1)
        {
            BoneLogError(
                ("Could not find animation [" + BoneText(_colorBlendAnimationName) + "] to set bone color").c_str());
            return;
        }
        const int32_t layer = _colorBlendAnimationState->get_layer();
        if (layer <= _colorBlendHighestLayer)
            continue;
        _colorBlendHighestLayer = layer;
        highestClipIndex = _colorBlendClipIndex;
        const float time = _colorBlendAnimationState->get_time();
        const float length = _colorBlendAnimationState->get_length();
        switch (_colorBlendAnimationState->get_wrapMode())
        {
        case WrapMode::PingPong:
            highestTime = std::fmod(time, length);
            if (std::fmod(std::floor(_colorBlendAnimationState->get_normalizedTime()), 2.0f) != 0.0f)
                highestTime = length - highestTime;
            break;
        case WrapMode::ClampForever:
            highestTime = time < 0.0f ? 0.0f : time > length ? length : time;
            break;
        default:
            highestTime = std::fmod(time, length);
            break;
        }
        // A clip of no length (a one-frame pose) or a time that is not a number has no place
        // to wrap to: it colours at its first frame, not with the NaN of the remainder.
        if (std::isnan(highestTime))
            highestTime = 0.0f;
    }
}

namespace
{
template <class E>
bool HasEntry(const ScriptArrayOf<E>* array, int32_t index)
{
    return array != nullptr && index >= 0 && index < array->GetLength();
}
}

int32_t BoneAnimation::TintedNode(int32_t boneDataIndex)
{
    if (!HasEntry(_boneDataIndexToBoneNodeIndexArray, boneDataIndex) || !HasEntry(mLastBoneColor, boneDataIndex) ||
        !HasEntry(mLastFinalColor, boneDataIndex) || (*mLastBoneColor)[boneDataIndex] == nullptr)
        return -1;
    return (*_boneDataIndexToBoneNodeIndexArray)[boneDataIndex];
}

BoneColorAnimation* BoneAnimation::FlashOfBone(int32_t boneDataIndex, ScriptString* boneName, AnimationBone*& bone)
{
    bone = nullptr;
    const int32_t node = TintedNode(boneDataIndex);
    if (node < 0 || node >= BoneCount() || !HasEntry(mBoneColorAnimations, boneDataIndex) ||
        (*mBoneColorAnimations)[boneDataIndex] == nullptr)
    {
        BoneLogError(("Bone [" + BoneText(boneName) + "] has no colour at bone data index [" +
                      std::to_string(boneDataIndex) + "]")
                         .c_str());
        return nullptr;
    }
    bone = BoneAt(node);
    return (*mBoneColorAnimations)[boneDataIndex];
}

// The tint of one bone; true when its vertex colours changed (the caller uploads them).
bool BoneAnimation::TintBone(int32_t highestAnimationClipIndex, float highestTime, int32_t boneDataIndex,
                             const Color& color, float blendingWeight)
{
    const int32_t node = TintedNode(boneDataIndex);
    if (node == -1)
        return false;
    const float weight = Clamp01(blendingWeight);
    BoneColor* last = (*mLastBoneColor)[boneDataIndex];
    last->color = color;
    last->blendingWeight = weight;
    if (highestAnimationClipIndex == -1)
        return FinishTint(node, boneDataIndex, color, weight, nullptr);
    ClipBoneColor clipColor;
    clipColor.found = (*mAnimationClips)[highestAnimationClipIndex]->EvaluateAnimationBoneColor(
        boneDataIndex, highestTime, clipColor.color, clipColor.blendWeight);
    return FinishTint(node, boneDataIndex, color, weight, &clipColor);
}

// The colours are worked out in locals and the scratch members take them once: the members
// share their words with others, and reading a colour back from them right after a narrower
// store stalls the load on every bone.
bool BoneAnimation::FinishTint(int32_t node, int32_t boneDataIndex, const Color& color, float weight,
                               const ClipBoneColor* clipColor)
{
    const Color meshBoneColor = LerpColor(mMeshColor, color, weight);
    Color finalColor = meshBoneColor;
    if (clipColor != nullptr)
    {
        if (clipColor->found)
            finalColor = LerpColor(meshBoneColor, clipColor->color, clipColor->blendWeight);
        _colorBlendFoundBoneAnimationColor = clipColor->found;
        _colorBlendBoneAnimationColor = clipColor->color;
        _colorBlendBoneAnimationColorBlendWeight = clipColor->blendWeight;
    }
    _colorBlendMeshBoneColor = meshBoneColor;
    _colorBlendFinalColor = finalColor;
    Color& lastFinal = (*mLastFinalColor)[boneDataIndex];
    if (!ColorsDiffer(lastFinal, finalColor))
        return false;
    SetBoneColor(4 * node, finalColor);
    lastFinal = finalColor;
    return true;
}

void BoneAnimation::SetBoneColor(int32_t highestAnimationClipIndex, float highestTime, int32_t boneDataIndex,
                                 Color color, float blendingWeight)
{
    if (TintBone(highestAnimationClipIndex, highestTime, boneDataIndex, color, blendingWeight) && mMesh)
        mMesh->set_colors(mColors);
}

void BoneAnimation::SetBoneColor(int32_t boneOffset, Color c)
{
    if (!QuadInArray(mColors != nullptr ? mColors->GetLength() : 0, boneOffset, "mColors"))
        return;
    for (int32_t k = 0; k < 4; ++k)
        (*mColors)[boneOffset + k] = c;
}

void BoneAnimation::SetBoneColor(ScriptString* boneName, Color color, float blendingWeight)
{
    const int32_t boneDataIndex = GetBoneDataIndexFromBoneName(boneName);
    if (boneDataIndex == -1)
        return;
    GetHighestLayerPlayingAnimationClip(_colorBlendHighestClipIndex, _colorBlendHighestTime);
    SetBoneColor(_colorBlendHighestClipIndex, _colorBlendHighestTime, boneDataIndex, color, blendingWeight);
}

// EvaluateAnimationBoneColor of the bones first .. end - 1 (all below the clip's bone count)
// that have a node, into clipColors[0 ..]. The loop keeps little alive across its curve
// reads, and the clamps come after a bone's five reads, which then follow each other.
void BoneAnimation::EvaluateClipBoneColors(AnimationClipSM_Lite* clip, const int32_t* nodeOf, int32_t mappedBones,
                                           int32_t first, int32_t end, float time, ClipBoneColor* clipColors)
{
    AnimationClipBone_Lite* const* clipBones = clip->bones->_items->begin();
    const bool mix = clip->mix;
    for (int32_t i = first; i < end; ++i, ++clipColors)
    {
        if (i >= mappedBones || nodeOf[i] == -1)
            continue;
        AnimationClipBone_Lite* bone = clipBones[i];
        if ((mix && !bone->mixTransform) || !bone->animatesColor)
        {
            clipColors->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
            clipColors->blendWeight = 0.0f;
            clipColors->found = false;
            continue;
        }
        const float r = CurveValueAt(bone->_colorRCurve, time);
        const float g = CurveValueAt(bone->_colorGCurve, time);
        const float b = CurveValueAt(bone->_colorBCurve, time);
        const float a = CurveValueAt(bone->_colorACurve, time);
        const float weight = CurveValueAt(bone->_colorBlendWeightCurve, time);
        clipColors->color = ClampCurveColor(r, g, b, a);
        clipColors->blendWeight = ClampCurveValue(weight);
        clipColors->found = true;
    }
}

// The pass works bone by bone as the tint above does, with the arrays it walks held in locals
// and the tint's arithmetic inline. Per block of bones, the running flashes are advanced first
// and the clip colours evaluated next, one bone after another: the curve reads of neighbouring
// bones then overlap, and the tint loop makes no calls. Neither touches anything a tint reads
// or writes, so the results are those of tinting bone by bone. A bone the clip has no entry
// for ends the pass: the colours changed before it reach the mesh, its flash advances, its tint
// raises the clip's error, and the bones after it are left as they were. The scratch members take the values of the last bone tinted,
// once per block, where a bone-by-bone tint leaves them.
void BoneAnimation::UpdateColors()
{
    GetHighestLayerPlayingAnimationClip(_colorBlendHighestClipIndex, _colorBlendHighestTime);
    // Every stored colour array has one entry per bone; a shorter one ends the pass where it ends.
    const int32_t bones = std::min({mBoneColorAnimations != nullptr ? mBoneColorAnimations->GetLength() : 0,
                                    mLastBoneColor != nullptr ? mLastBoneColor->GetLength() : 0,
                                    mLastFinalColor != nullptr ? mLastFinalColor->GetLength() : 0});
    if (bones == 0)
        return;
    // The frame's time is asked for once, by the first running flash.
    float deltaTime = -1.0f;
    bool haveDeltaTime = false;
    const int32_t clipIndex = _colorBlendHighestClipIndex;
    const float clipTime = _colorBlendHighestTime;
    AnimationClipSM_Lite* clip = clipIndex != -1 ? (*mAnimationClips)[clipIndex] : nullptr;
    const int32_t clipBones = clip != nullptr ? BoneListCount(clip->bones) : bones;
    const int32_t mappedBones =
        _boneDataIndexToBoneNodeIndexArray != nullptr ? _boneDataIndexToBoneNodeIndexArray->GetLength() : 0;
    const int32_t* nodeOf = mappedBones != 0 ? _boneDataIndexToBoneNodeIndexArray->begin() : nullptr;
    BoneColorAnimation* const* flashes = mBoneColorAnimations->begin();
    BoneColor* const* lastColors = mLastBoneColor->begin();
    Color* lastFinals = mLastFinalColor->begin();
    const int32_t colorCount = mColors != nullptr ? mColors->GetLength() : 0;
    Color* colors = colorCount != 0 ? mColors->begin() : nullptr;
    const Color meshColor = mMeshColor;

    constexpr int32_t kBlock = 64;
    ClipBoneColor clipColors[kBlock];
    struct FlashInput
    {
        Color color;
        float weight;
    };
    FlashInput flashInputs[kBlock];
    bool changed = false;
    for (int32_t first = 0; first < bones; first += kBlock)
    {
        const int32_t end = std::min(first + kBlock, bones);
        // The bones a tint reaches: up to the first one with a node that the clip has no entry for.
        const int32_t evaluatedEnd = std::min(end, std::max(first, clipBones));
        int32_t reachedEnd = evaluatedEnd;
        while (reachedEnd < end && (reachedEnd >= mappedBones || nodeOf[reachedEnd] == -1))
            ++reachedEnd;
        const int32_t flashEnd = std::min(end, reachedEnd + 1);

        uint64_t flashing = 0;
        for (int32_t i = first; i < flashEnd; ++i)
        {
            BoneColorAnimation* flash = flashes[i];
            if (flash == nullptr || !flash->get_Flashing())
                continue;
            if (!haveDeltaTime)
            {
                deltaTime = RevazErevav::Time::get_deltaTime();
                haveDeltaTime = true;
            }
            FlashInput& input = flashInputs[i - first];
            if (flash->FrameUpdate(deltaTime) || !flash->_resetColorOnFinish)
                input = FlashInput{flash->boneColor, flash->blendWeight};
            else
                input = FlashInput{flash->_colorResetTo, flash->_blendWeightResetTo};
            flashing |= uint64_t{1} << (i - first);
        }
        if (clip != nullptr)
            EvaluateClipBoneColors(clip, nodeOf, mappedBones, first, evaluatedEnd, clipTime, clipColors);

        int32_t lastTinted = -1;
        for (int32_t i = first; i < reachedEnd; ++i)
        {
            const int32_t node = i < mappedBones ? nodeOf[i] : -1;
            if (node == -1)
                continue;
            BoneColor* last = lastColors[i];
            Color color;
            float weight;
            if ((flashing >> (i - first)) & 1)
            {
                color = flashInputs[i - first].color;
                weight = flashInputs[i - first].weight;
            }
            else
            {
                color = last->color;
                weight = last->blendingWeight;
            }
            const float clamped = Clamp01(weight);
            last->color = color;
            last->blendingWeight = clamped;
            Color finalColor = LerpUnclamped(meshColor, color, clamped);
            if (clip != nullptr && clipColors[i - first].found)
            {
                // Clamped again as the bone's own tint clamps it, which takes a NaN weight as 0.
                const ClipBoneColor& clipColor = clipColors[i - first];
                finalColor = LerpColor(finalColor, clipColor.color, clipColor.blendWeight);
            }
            lastTinted = i;
            Color& lastFinal = lastFinals[i];
            if (!ColorsDiffer(lastFinal, finalColor))
                continue;
            if (4 * node > colorCount - 4)
            {
                // Logs that the stored colours hold no quad for the node, and writes nothing.
                SetBoneColor(4 * node, finalColor);
                lastFinal = finalColor;
                continue;
            }
            Color* quad = colors + 4 * node;
            quad[0] = finalColor;
            quad[1] = finalColor;
            quad[2] = finalColor;
            quad[3] = finalColor;
            lastFinal = finalColor;
            changed = true;
        }
        if (lastTinted != -1)
        {
            // The last bone's scratch values, worked out again from what its tint stored.
            const BoneColor* last = lastColors[lastTinted];
            const Color meshBoneColor = LerpUnclamped(meshColor, last->color, last->blendingWeight);
            Color finalColor = meshBoneColor;
            if (clip != nullptr)
            {
                const ClipBoneColor& clipColor = clipColors[lastTinted - first];
                if (clipColor.found)
                    finalColor = LerpColor(meshBoneColor, clipColor.color, clipColor.blendWeight);
                _colorBlendFoundBoneAnimationColor = clipColor.found;
                _colorBlendBoneAnimationColor = clipColor.color;
                _colorBlendBoneAnimationColorBlendWeight = clipColor.blendWeight;
            }
            _colorBlendMeshBoneColor = meshBoneColor;
            _colorBlendFinalColor = finalColor;
        }
        if (reachedEnd < end)
        {
            // Raises the clip's error for the bone it has no entry for. Tinted one by one, the
            // bones before it would have reached the mesh already: they do so here.
            if (changed && mMesh)
                mMesh->set_colors(mColors);
            const int32_t i = reachedEnd;
            const bool flashed = (flashing >> (i - first)) & 1;
            TintBone(clipIndex, clipTime, i, flashed ? flashInputs[i - first].color : lastColors[i]->color,
                     flashed ? flashInputs[i - first].weight : lastColors[i]->blendingWeight);
            return;
        }
    }
    if (changed && mMesh)
        mMesh->set_colors(mColors);
}

void BoneAnimation::FlashBoneColor(ScriptString* boneName, Color startingColor, float startingBlendWeight,
                                   Color endingColor, float endingBlendWeight, float duration, int32_t iterations,
                                   bool resetColorOnFinish)
{
    const int32_t boneDataIndex = GetBoneDataIndexFromBoneName(boneName);
    if (boneDataIndex == -1)
        return;
    AnimationBone* bone = nullptr;
    BoneColorAnimation* flash = FlashOfBone(boneDataIndex, boneName, bone);
    if (flash == nullptr)
        return;
    // An interrupting flash goes back to the colour from before the first one.
    if (flash->get_Flashing())
    {
        bone->boneColor->color = flash->_colorResetTo;
        bone->boneColor->blendingWeight = flash->_blendWeightResetTo;
    }
    flash->Reset(startingColor, startingBlendWeight, endingColor, endingBlendWeight, duration, iterations,
                 resetColorOnFinish, bone->boneColor->color, bone->boneColor->blendingWeight);
    if (flash->get_Flashing())
        SetBoneColor(boneName, startingColor, startingBlendWeight);
}

void BoneAnimation::StopFlashingBoneColor(ScriptString* boneName)
{
    const int32_t boneDataIndex = GetBoneDataIndexFromBoneName(boneName);
    if (boneDataIndex == -1)
        return;
    AnimationBone* bone = nullptr;
    BoneColorAnimation* flash = FlashOfBone(boneDataIndex, boneName, bone);
    if (flash == nullptr)
        return;
    flash->Stop();
    if (flash->_resetColorOnFinish)
        SetBoneColor(boneName, flash->_colorResetTo, flash->_blendWeightResetTo);
    else
        SetBoneColor(boneName, flash->boneColor, flash->blendWeight);
}

void BoneAnimation::StopAllFlashingBoneColors()
{
    const int32_t bones = mBoneColorAnimations != nullptr ? mBoneColorAnimations->GetLength() : 0;
    for (int32_t i = 0; i < bones; ++i)
    {
        BoneColorAnimation* flash = (*mBoneColorAnimations)[i];
        const int32_t node =
            HasEntry(_boneDataIndexToBoneNodeIndexArray, i) ? (*_boneDataIndexToBoneNodeIndexArray)[i] : -1;
        if (flash != nullptr && flash->get_Flashing() && node >= 0 && node < BoneCount())
            StopFlashingBoneColor(BoneAt(node)->boneName);
    }
}

void BoneAnimation::RestoreOriginalBoneColor(ScriptString* boneName)
{
    const int32_t boneDataIndex = GetBoneDataIndexFromBoneName(boneName);
    if (boneDataIndex == -1)
        return;
    AnimationBone* bone = nullptr;
    BoneColorAnimation* flash = FlashOfBone(boneDataIndex, boneName, bone);
    if (flash == nullptr)
        return;
    flash->Stop();
    BoneColor* stored = bone->boneColor;
    SetBoneColor(boneName, stored->color, stored->blendingWeight);
}

// Every bone: stepping by two would leave every second bone tinted.
void BoneAnimation::RestoreAllOriginalBoneColors()
{
    const int32_t bones = mBoneColorAnimations != nullptr ? mBoneColorAnimations->GetLength() : 0;
    for (int32_t i = 0; i < bones; ++i)
    {
        const int32_t node =
            HasEntry(_boneDataIndexToBoneNodeIndexArray, i) ? (*_boneDataIndexToBoneNodeIndexArray)[i] : -1;
        if (node >= 0 && node < BoneCount())
            RestoreOriginalBoneColor(BoneAt(node)->boneName);
    }
}

void BoneAnimation::SwapMaterial(Material* originalMaterial, Material* newMaterial)
{
    const int32_t index = GetOriginalMaterialIndex(originalMaterial);
    if (index == -1)
    {
        std::string text = RevazErevav::Object::op_Implicit(originalMaterial)
                               ? BoneText(originalMaterial->get_name()) + " (RevazErevav.Material)"
                               : std::string("null");
        BoneLogError(("Could not find [" + text + "] in the original list of materials").c_str());
        return;
    }
    (*mMaterialSource)[index] = newMaterial;
    GenerateMesh();
}

void BoneAnimation::RestoreOriginalMaterials()
{
    for (int32_t i = 0; i < _originalMaterialArray->GetLength() && i < mMaterialSource->GetLength(); ++i)
        (*mMaterialSource)[i] = (*_originalMaterialArray)[i];
    GenerateMesh();
}
}
