// The stored form of AnimationClip: one transfer body for the binary reader and writer, the
// reference remapping and the type tree, with the curve, binding and event records it is made
// of, the compressed rotation curves and the muscle clip in the clip allocator.
#include <algorithm>
#include <limits>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/camera/mesh/SerializeAABB.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/CompressedAnimationCurve.h"
#include "Runtime/dozidad/runtime/ClipMuscleConstant.h"
#include "Runtime/serialize/AnimationCurveTransfer.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// A meta flag of the clip's two compression switches.
constexpr uint32_t kClipSwitchMetaFlag = 0x10;

// Object references the clip keeps as bare instance ids, transferred as "PPtr<...>".
struct ClipObjectReference
{
    // The accessors give this wrapper the shape of a reference, so a bare id can be transferred as
    // one.
    InstanceID id = 0;
    static const char* GetTypeString() { return "PPtr<Object>"; }
    InstanceID GetInstanceID() const { return id; }
    void SetInstanceID(InstanceID value) { id = value; }
};
// Same layout as ClipObjectReference; it is a type of its own because the type string belongs to
// the type, and script fields are named as ScriptAsset references.
struct ClipScriptReference
{
    InstanceID id = 0;
    static const char* GetTypeString() { return "PPtr<ScriptAsset>"; }
    InstanceID GetInstanceID() const { return id; }
    void SetInstanceID(InstanceID value) { id = value; }
};

// Wraps the id for the length of one transfer and then copies it back. The copy back is what
// delivers a read or remapped id to the caller; after a write it stores the same value again. The
// Reference type has to be named by the caller, as it decides the type string.
template <class Reference, class TransferFunction>
void TransferInstanceID(TransferFunction& transfer, InstanceID& id, const char* name)
{
    Reference reference{id};
    transfer.Transfer(reference, name);
    id = reference.id;
}

template <class T>
struct ClipRecordTraits
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kAllowBulkCopy = false;
};
}

template <>
struct SerializeTraits<ClipObjectReference> : ReferenceSerializeTraits<ClipObjectReference>
{
};
template <>
struct SerializeTraits<ClipScriptReference> : ReferenceSerializeTraits<ClipScriptReference>
{
};

// Vector3f and quaternion keys: their memory is their stream form, so key arrays move as blocks.
template <class T>
struct ClipKeyframeTraits
{
    // Bulk copying is allowed because a key holds nothing but floats, with no reference to
    // translate. A key type with an instance id in it could not use these traits.
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = true;
    static constexpr size_t kMinimumBinarySize = sizeof(Keyframe<T>);
    static const char* GetTypeString() { return "Keyframe"; }

    template <class TransferFunction>
    static void Transfer(Keyframe<T>& data, TransferFunction& transfer)
    {
        // The fields go in the order they have in memory, so that keys moved one by one and keys
        // moved as a block give the same bytes.
        transfer.Transfer(data.time, "time");
        transfer.Transfer(data.value, "value");
        transfer.Transfer(data.inSlope, "inSlope");
        transfer.Transfer(data.outSlope, "outSlope");
    }
};
// The block copy depends on this size: 4 bytes of time plus 3 times 16 for value and slopes make
// 52. Padding or an added member would go straight into the stream, so it stops the build here
// instead.
static_assert(sizeof(Keyframe<Quaternionf>) == 52, "time and three quaternions, packed");
// Likewise 4 plus 3 times 12 make 40.
static_assert(sizeof(Keyframe<Vector3f>) == 40, "time and three vectors, packed");
template <>
struct SerializeTraits<Keyframe<Vector3f>> : ClipKeyframeTraits<Vector3f>
{
};
template <>
struct SerializeTraits<Keyframe<Quaternionf>> : ClipKeyframeTraits<Quaternionf>
{
};

// The keys inside these curves use the Keyframe specializations above, which have to be declared
// before anything instantiates them.
template <>
struct SerializeTraits<AnimationCurve<Vector3f>> : AnimationCurveSerializeTraits<Vector3f>
{
};
template <>
struct SerializeTraits<AnimationCurve<Quaternionf>> : AnimationCurveSerializeTraits<Quaternionf>
{
};

// A curve read again names a path that may differ: the binder's hash is recomputed.
template <class Record, const char* Name>
struct ClipTransformCurveTraits
{
    static constexpr bool kIsBasicType = false;
    // A transform curve holds keys and a path but no object reference, which is why the clip's
    // transfer can leave the rotation curves out of reference remapping.
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 16;
    static const char* GetTypeString() { return Name; }

    template <class TransferFunction>
    static void Transfer(Record& data, TransferFunction& transfer)
    {
        // The curve goes before the path although the struct declares them the other way round:
        // the stream follows this order, not the members'.
        transfer.Transfer(data.curve, "curve");
        transfer.Transfer(data.path, "path");
        if constexpr (TransferFunction::IsReading())
            data.hash = 0;
    }
};
// The names are arrays with linkage because a string literal cannot be passed as a template
// argument.
inline constexpr char kQuaternionCurveName[] = "QuaternionCurve";
inline constexpr char kVector3CurveName[] = "Vector3Curve";
template <>
struct SerializeTraits<QuaternionCurve> : ClipTransformCurveTraits<QuaternionCurve, kQuaternionCurveName>
{
};
template <>
struct SerializeTraits<Vector3Curve> : ClipTransformCurveTraits<Vector3Curve, kVector3CurveName>
{
};

template <>
struct SerializeTraits<FloatCurve>
{
    static constexpr bool kIsBasicType = false;
    // The script field is a reference, so these curves have to be visited when references are
    // remapped, unlike the transform curves.
    static constexpr bool kMightContainPPtr = true;
    static constexpr bool kAllowBulkCopy = false;
    // An empty transform curve's 16 bytes, plus 4 for the attribute's length, 4 for classID and 8
    // for the script reference, make 32.
    static constexpr size_t kMinimumBinarySize = 32;
    static const char* GetTypeString() { return "FloatCurve"; }

    template <class TransferFunction>
    static void Transfer(FloatCurve& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.curve, "curve");
        transfer.Transfer(data.attribute, "attribute");
        transfer.Transfer(data.path, "path");
        transfer.Transfer(data.classID, "classID");
        TransferInstanceID<ClipScriptReference>(transfer, data.script, "script");
        // The hash is not part of the stream. Setting it to 0 marks it as not computed, so a
        // record read over an old one does not keep the old key.
        if constexpr (TransferFunction::IsReading())
            data.hash = 0;
    }
};

// 12 bytes in the stream: the time and the reference's file and path ids.
template <>
struct SerializeTraits<PPtrKeyframe>
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    // In memory the value is an instance id, in the stream a file and path id, so each key has to
    // be converted and an array cannot move as one block.
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 12;
    static const char* GetTypeString() { return "PPtrKeyframe"; }

    template <class TransferFunction>
    static void Transfer(PPtrKeyframe& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.time, "time");
        TransferInstanceID<ClipObjectReference>(transfer, data.value, "value");
    }
};

template <>
struct SerializeTraits<PPtrCurve>
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 28;
    static const char* GetTypeString() { return "PPtrCurve"; }

    template <class TransferFunction>
    static void Transfer(PPtrCurve& data, TransferFunction& transfer)
    {
        // The keys are a plain vector here, without the wrap modes of an AnimationCurve, and the
        // record has no hash to reset after reading.
        transfer.Transfer(data.curve, "curve");
        transfer.Transfer(data.attribute, "attribute");
        transfer.Transfer(data.path, "path");
        transfer.Transfer(data.classID, "classID");
        TransferInstanceID<ClipScriptReference>(transfer, data.script, "script");
    }
};

// Field by field (the script is a reference): 20 bytes in the stream, no padding between.
template <>
struct SerializeTraits<GenericBinding>
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 20;
    static const char* GetTypeString() { return "GenericBinding"; }

    template <class TransferFunction>
    static void Transfer(GenericBinding& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.path, "path");
        transfer.Transfer(data.attribute, "attribute");
        // Named as a reference to Object here, while the curve records name theirs as a
        // ScriptAsset; the type strings are part of the type tree, so the two wrappers are not
        // interchangeable.
        TransferInstanceID<ClipObjectReference>(transfer, data.script, "script");
        transfer.Transfer(data.classID, "classID");
        transfer.Transfer(data.customType, "customType");
        transfer.Transfer(data.isPPtrCurve, "isPPtrCurve");
    }
};

template <>
struct SerializeTraits<AnimationClipBindingConstant>
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr bool kAllowBulkCopy = false;
    // Two empty arrays, each with a 4 byte count.
    static constexpr size_t kMinimumBinarySize = 8;
    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }

    template <class TransferFunction>
    static void Transfer(AnimationClipBindingConstant& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.genericBindings, "genericBindings");
        // The ids are bare instance ids in the clip, so they pass through a temporary list of
        // references; transferred directly they would not be treated as references at all.
        std::vector<ClipObjectReference> mapping;
        // When reading, the list starts empty and the transfer fills it; otherwise it has to hold
        // the clip's ids beforehand.
        if constexpr (!TransferFunction::IsReading())
        {
            mapping.reserve(data.pptrCurveMapping.size());
            for (InstanceID id : data.pptrCurveMapping)
                mapping.push_back({id});
        }
        transfer.Transfer(mapping, "pptrCurveMapping");
        // Reading and remapping are the two cases that can change the ids, so only they copy the
        // list back. A writer leaves the clip's table as it was.
        if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
        {
            // Reading may shrink or grow the table to the stored count; when remapping, the list
            // was built from this table.
            data.pptrCurveMapping.resize(mapping.size());
            for (size_t i = 0; i < mapping.size(); ++i)
                data.pptrCurveMapping[i] = mapping[i].id;
        }
    }
};

template <>
struct SerializeTraits<AnimationEvent>
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr bool kAllowBulkCopy = false;
    // Eight fields' worth of 4 bytes: five numbers and the two string lengths take 4 each except
    // that the object reference takes 8, so 4 numbers, 2 lengths and the reference make 16 + 8 + 8
    // = 32.
    static constexpr size_t kMinimumBinarySize = 32;
    static const char* GetTypeString() { return "AnimationEvent"; }

    template <class TransferFunction>
    static void Transfer(AnimationEvent& data, TransferFunction& transfer)
    {
        // The state pointer is left out on purpose of the format: it has a meaning only while the
        // event's function runs and stays null in an event just constructed.
        transfer.Transfer(data.time, "time");
        transfer.Transfer(data.functionName, "functionName");
        transfer.Transfer(data.data, "data");
        TransferInstanceID<ClipObjectReference>(transfer, data.objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(data.floatParameter, "floatParameter");
        transfer.Transfer(data.intParameter, "intParameter");
        transfer.Transfer(data.messageOptions, "messageOptions");
    }
};

std::vector<CompressedAnimationCurve> AnimationClip::CompressRotationCurves()
{
    // Sized up front, so entry i belongs to rotation curve i, and an empty curve still takes its
    // place in the list.
    std::vector<CompressedAnimationCurve> compressed(m_RotationCurves.size());
    bool warned = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& record = m_RotationCurves[i];
        // Testing the first key is enough as long as the keys are sorted by time. The small
        // tolerance lets rounding noise through: a first key at -0.000005 passes, one at -0.5
        // logs. The flag keeps a clip with many such curves to one message.
        if (!warned && !record.curve.m_Curve.empty() && record.curve.m_Curve.front().time < -0.00001f)
        {
            LogMessage(std::string("Animation Clip ") + GetName() +
                           " contains negative time keys. This may cause your animation to look wrong, as negative "
                           "time keys are not supported in compressed animation clips!",
                       0, "", 0, kLogNotice, GetInstanceID(), 0);
            warned = true;
        }
        // The curve is compressed whether or not the message was logged, and the clip's own curve
        // is only read.
        compressed[i].CompressQuatCurve(record.curve, record.path);
    }
    return compressed;
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed)
{
    // The old curves go first, so the result holds nothing but what the compressed list gives.
    m_RotationCurves.clear();
    m_RotationCurves.reserve(compressed.size());
    for (const CompressedAnimationCurve& source : compressed)
    {
        QuaternionCurve record;
        // A curve that fails is skipped without leaving a gap: if the second of three is
        // inconsistent, two remain and the third moves to index 1. Indices into the compressed
        // list therefore do not always match the result.
        if (!source.DecompressQuatCurve(record.curve, record.path))
        {
            LogError("The compressed rotation curve '" + source.m_Path + "' of animation clip '" + GetName() +
                         "' is inconsistent and was dropped",
                     GetInstanceID());
            continue;
        }
        // The record's hash is still 0 here, so the binder will compute it from the restored path.
        m_RotationCurves.push_back(std::move(record));
    }
}

template <class TransferFunction>
void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    // Takes the place of the uncompressed list when the clip is compressed, so the stream still
    // has both fields and its layout does not depend on the switch.
    QuaternionCurves plain;
    std::vector<CompressedAnimationCurve> compressed;
    if constexpr (TransferFunction::IsReading())
    {
        // Both lists are always consumed; the switch read just before says which one counts.
        transfer.Transfer(m_Compressed ? plain : m_RotationCurves, "m_RotationCurves", kHideInEditorMetaFlag);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMetaFlag);
        // For a compressed clip the transfer above went into the empty list, so m_RotationCurves
        // changes only here. Otherwise the compressed list is read and thrown away.
        if (m_Compressed)
            DecompressRotationCurves(compressed);
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        // The compressed list is built for this one write and not kept; the clip goes on holding
        // the full curves.
        if (m_Compressed)
            compressed = CompressRotationCurves();
        transfer.Transfer(m_Compressed ? plain : m_RotationCurves, "m_RotationCurves", kHideInEditorMetaFlag);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMetaFlag);
    }
    else
    {
        // Here the fields are described rather than moved, so the switch plays no part; the names,
        // flags and order have to match the two branches above.
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", kHideInEditorMetaFlag);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMetaFlag);
    }
}

template <class TransferFunction>
void AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    using dozidad::animation::ClipMuscleConstant;
    // The user data belongs to the caller, so it is saved now and put back at the end; each path
    // through the function has to reach that line.
    void* const savedUserData = transfer.GetUserData();
    // The constant's records and arrays come from the clip allocator.
    transfer.SetUserData(static_cast<dozidad::memory::Allocator*>(&m_ClipAllocator));
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // The type tree needs only the shape, so a default constant serves and the clip allocator
        // is not used.
        ClipMuscleConstant defaults;
        transfer.Transfer(defaults, "m_MuscleClip");
    }
    else
    {
        // A constant the clip already has is transferred in place; a new one is made only when
        // there is none.
        if (m_MuscleClip == nullptr)
        {
            if constexpr (TransferFunction::IsReading())
            {
                // The stored size is a hint; a corrupt one never reserves more than the rest
                // of the data could fill.
                const size_t remaining = transfer.GetCachedReader().GetRemainingBytes();
                // For example, a stored size of 1000000 with 500 bytes left reserves at most 500 +
                // sizeof(ClipMuscleConstant) + 1024 bytes. The additions leave room for the
                // constant itself.
                m_ClipAllocator.Reserve(std::min<size_t>(m_MuscleClipSize, remaining + sizeof(ClipMuscleConstant) + 1024));
            }
            // A writer comes here too, for a clip without animator data, and leaves a default
            // constant in it. GetMuscleClip still returns null, since it goes by m_MuscleClipSize,
            // which stays 0.
            m_MuscleClip = dozidad::animation::NewClipMuscleConstant(m_ClipAllocator);
        }
        if (m_MuscleClip == nullptr)
        {
            if constexpr (TransferFunction::IsReading())
            {
                LogError("Out of memory while reading the muscle clip of animation clip '" + std::string(GetName()) +
                             "'",
                         GetInstanceID());
                // The constant's bytes have not been consumed, so the fields after it could not be
                // read from the right place.
                transfer.Fail();
            }
            else
            {
                // When writing, a default constant on the stack fills in, so the fields that
                // follow keep their place in the stream.
                ClipMuscleConstant defaults;
                transfer.Transfer(defaults, "m_MuscleClip");
            }
        }
        else
        {
            // Remembers whether the reader had failed earlier, so the cleanup below reacts only to
            // a failure that starts in this constant. The other transfers take the constant false
            // and never need a HasFailed of their own.
            const bool failedBefore = [&] {
                if constexpr (TransferFunction::IsReading())
                    return transfer.HasFailed();
                else
                    return false;
            }();
            transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
            if constexpr (TransferFunction::IsReading())
            {
                // A constant whose storage could not be had is not kept half read.
                if (!failedBefore && transfer.HasFailed())
                {
                    // The pointer and size are cleared along with the reset, because the constant
                    // lives in the allocator's memory and must not be reachable once that is given
                    // back.
                    m_MuscleClip = nullptr;
                    m_MuscleClipSize = 0;
                    m_ClipAllocator.Reset();
                }
            }
        }
    }
    transfer.SetUserData(savedUserData);
}

template <class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    // The order of the calls from here on is the stream's layout: moving, adding or removing one
    // changes what stored clips mean.
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    // Has to come before the rotation curves, whose transfer chooses the list to use by this
    // switch.
    transfer.Transfer(m_Compressed, "m_Compressed", kClipSwitchMetaFlag);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kClipSwitchMetaFlag);
    // The two bools can leave the stream between alignment boundaries; the padding puts the curve
    // lists that follow back on one.
    transfer.Align();
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        TransferRotationCurves(transfer);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kHideInEditorMetaFlag);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kHideInEditorMetaFlag);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kHideInEditorMetaFlag);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kHideInEditorMetaFlag);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    // The stream holds one AABB where the clip keeps two vectors, so a local box is filled first
    // and copied back after. For a writer the copy back changes nothing.
    AABB bounds{m_BoundsCenter, m_BoundsExtent};
    transfer.Transfer(bounds, "m_Bounds");
    m_BoundsCenter = bounds.center;
    m_BoundsExtent = bounds.extents;
    // Goes before the muscle clip because reading uses it to decide how much to reserve.
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    // Reference remapping skips the muscle clip, but not the binding table below it, whose scripts
    // and mapped objects are references.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        TransferMuscleClip(transfer);
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", kHideInEditorMetaFlag);
    // Begin above end is a range no content can have, so the range computed for the clip's earlier
    // content does not survive the read.
    if constexpr (TransferFunction::IsReading())
        m_CachedRange = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
}

// The header only declares the transfer templates, so this belongs in the file that has their
// bodies, after the traits they use.
IMPLEMENT_OBJECT_SERIALIZE(AnimationClip)
