/*
 * Turns the readable clip and controller sources in an object list into the form the serialized
 * writer stores. ExpandAnimatorSources walks the list, picks a builder by the key it finds and
 * replaces that key in place, putting the object's local id in front of any error. Each builder
 * fills a temporary engine object and lets the engine serialize it, so the stored layout follows
 * the engine's own transfer code. Clips stay as those bytes, written as hex. A controller's bytes
 * are read back into named fields, because its clip list has to be filled with file references
 * afterwards.
 */
#include "Tools/DemoDataBuilder/DemoAnimatorSources.h"

#include <vector>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// The reader reserves this much for the muscle clip before reading it; it is only a hint, and a
// small clip fits it whole.
constexpr uint32_t kMuscleClipSizeHint = 4096;
// A clip's animation type: generic (1 legacy, 3 humanoid).
constexpr int32_t kGenericAnimationType = 2;

// Owns a temporary engine object for the length of a builder call, so each early return on an
// error destroys it as well. Keep it a plain local: a copy would destroy the same object a second
// time.
template <class Type>
struct ObjectScope
{
    Type* object = CreateObjectOfType<Type>();
    ~ObjectScope() { DestroySingleObject(object); }
};

// Also makes sure that the source is a JSON object. The builders call this first because the
// value() lookups they make later throw on any other kind of JSON.
bool ReadName(const Json& source, std::string& name, std::string& error)
{
    if (!source.is_object() || !source.contains("name") || !source["name"].is_string())
    {
        error = "the source needs a \"name\"";
        return false;
    }
    name = source["name"].get<std::string>();
    return true;
}

bool BuildAnimatorClip(const Json& source, DynamicArray<uint8_t>& bytes, std::string& error)
{
    std::string name;
    if (!ReadName(source, name, error))
        return false;
    Json description = source;
    description.erase("name");
    ObjectScope<AnimationClip> clip;
    clip.object->SetName(name.c_str());
    std::vector<GenericBinding> bindings;
    // The muscle clip is allocated through the clip object's own allocator, so it belongs with
    // this clip and is handed to it below. A null result is passed on as a failure, with the
    // reason expected in error.
    dozidad::animation::ClipMuscleConstant* muscle =
        animator_data::BuildMuscleClip(description.dump(), clip.object->GetClipAllocator(), bindings, error);
    if (muscle == nullptr)
        return false;
    clip.object->SetAnimationType(kGenericAnimationType);
    clip.object->GetBindingConstant().genericBindings = bindings;
    clip.object->SetMuscleClip(muscle, kMuscleClipSizeHint);
    // The write stores the clip as it stands now, so the name, type, bindings and muscle clip all
    // have to be set before it.
    WriteObjectToMemory(*clip.object, bytes, kTransferReadWriteFromSerializedFile);
    return true;
}

// One key [time, value, in slope, out slope].
bool ReadLegacyKey(const Json& source, Keyframe<float>& key)
{
    // All checks come before the first assignment, so a refused key leaves the output untouched.
    // The key [0.5, 3, 2, 2] becomes time 0.5, value 3 and a slope of 2 on both sides.
    if (!source.is_array() || source.size() != 4)
        return false;
    for (const Json& number : source)
        if (!number.is_number())
            return false;
    key = Keyframe<float>(source[0].get<float>(), source[1].get<float>());
    key.inSlope = source[2].get<float>();
    key.outSlope = source[3].get<float>();
    return true;
}

// A legacy clip's curves on the transforms below the animated object, by path and property
// ("localPosition.x"); a property left out of a position, rotation or scale holds 0.
bool BuildLegacyClip(const Json& source, DynamicArray<uint8_t>& bytes, std::string& error)
{
    std::string name;
    if (!ReadName(source, name, error))
        return false;
    // The defaults are Json values, so a member of the wrong type comes back as it is and is
    // refused by the test below, where a typed default would make the lookup throw.
    const Json wrapMode = source.value("wrapMode", Json(0));
    const Json curves = source.value("curves", Json::array());
    if (!wrapMode.is_number_integer() || !curves.is_array())
    {
        error = "a legacy clip's \"wrapMode\" is a number and its \"curves\" a list";
        return false;
    }
    ObjectScope<AnimationClip> clip;
    clip.object->SetName(name.c_str());
    clip.object->SetAnimationType(AnimationClip::kLegacy);
    clip.object->SetWrapMode(wrapMode.get<int32_t>());
    for (const Json& entry : curves)
    {
        // An entry that is not an object yields nulls here and fails the same test as a missing
        // member. Only the path may be left out; the property and at least one key are required.
        const Json property = entry.is_object() ? entry.value("property", Json()) : Json();
        const Json path = entry.is_object() ? entry.value("path", Json("")) : Json();
        const Json keys = entry.is_object() ? entry.value("keys", Json()) : Json();
        if (!property.is_string() || !path.is_string() || !keys.is_array() || keys.empty())
        {
            error = "each curve needs a \"property\", a text \"path\" and a list of \"keys\"";
            return false;
        }
        AnimationCurve<float> curve;
        // The slopes are taken as given and not worked out from neighbouring keys. For a straight
        // line they must equal the rise over the time: from [0, 2, 2, 2] to [0.5, 3, 2, 2] the
        // value grows by 1 in 0.5, which is the slope 2.
        for (const Json& keySource : keys)
        {
            Keyframe<float> key;
            if (!ReadLegacyKey(keySource, key))
            {
                error = "the curve of \"" + property.get<std::string>() +
                        "\" has a key that is not [time, value, in slope, out slope]";
                return false;
            }
            curve.AddKey(key);
        }
        // The property name is passed on unchecked. Each component is a curve of its own, so
        // moving in x and y takes two entries with the same path.
        clip.object->SetCurve(path.get<std::string>(), Transform::kClassID, 0, property.get<std::string>(), &curve);
    }
    WriteObjectToMemory(*clip.object, bytes, kTransferReadWriteFromSerializedFile);
    return true;
}

// The controller's field values: the constant as its transfer writes it, the clip list as the
// file's references to the clips the leaves name.
bool BuildAnimatorController(const Json& source, Json& fields, std::string& error)
{
    std::string name;
    if (!ReadName(source, name, error))
        return false;
    const Json clips = source.value("clips", Json::object());
    if (!source.contains("controller") || !source["controller"].is_object() || !clips.is_object())
    {
        error = "an animator controller source needs a \"controller\" and a \"clips\" object";
        return false;
    }
    ObjectScope<AnimatorController> controller;
    controller.object->SetName(name.c_str());
    // Filled by the constant's builder with the clip names in leaf order. The reference list below
    // is built in step with it, so its order must not change.
    std::vector<std::string> clipNames;
    if (!animator_data::BuildControllerConstant(source["controller"].dump(), controller.object->GetConstantOwner(),
                                                clipNames, error))
        return false;
    Json clipList = Json::array();
    for (const std::string& clipName : clipNames)
    {
        // Each name the controller uses must have a reference. Extra entries in "clips" are
        // ignored, and a name that comes up twice is listed twice, which keeps the places in the
        // list aligned with the names.
        if (!clips.contains(clipName) || !clips[clipName].is_object())
        {
            error = "the controller's clip \"" + clipName + "\" is not among its \"clips\"";
            return false;
        }
        clipList.push_back(clips[clipName]);
    }

    // Without the file flag the (empty) clip list writes no instance ids and no manager is asked.
    DynamicArray<uint8_t> bytes;
    WriteObjectToMemory(*controller.object, bytes, 0);
    SerializedTools::ClassType type;
    // Reads the bytes just written back through the class's type tree, which gives the constant as
    // named fields that can be edited as JSON.
    if (!SerializedTools::EngineClassType(AnimatorController::kClassID, type) ||
        !SerializedTools::ReadObjectData(type.root, bytes.data(), bytes.size(), fields, error))
    {
        error = "the animator controller does not match its type tree: " + error;
        return false;
    }
    // Replaces the empty list that came out of the object, so it has to follow the read that fills
    // the fields.
    fields["m_AnimationClips"] = std::move(clipList);
    return true;
}
}

// Works in place, so after a failure the objects before the bad one are already converted and the
// list should be dropped. An object is expanded by one key only, tested in the order below.
// Objects with none of the keys are left alone.
bool ExpandAnimatorSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object())
            continue;
        if (object.contains("animatorClip"))
        {
            DynamicArray<uint8_t> bytes;
            if (!BuildAnimatorClip(object["animatorClip"], bytes, error))
            {
                error = "animator clip " + object.value("localID", Json()).dump() + ": " + error;
                return false;
            }
            object.erase("animatorClip");
            // With its class id and data set, the clip counts as already stored, and the later
            // check for unregistered classes passes over it.
            object["classID"] = AnimationClip::kClassID;
            object["data"] = BytesAsHex(bytes);
        }
        else if (object.contains("legacyClip"))
        {
            DynamicArray<uint8_t> bytes;
            if (!BuildLegacyClip(object["legacyClip"], bytes, error))
            {
                error = "legacy clip " + object.value("localID", Json()).dump() + ": " + error;
                return false;
            }
            object.erase("legacyClip");
            object["classID"] = AnimationClip::kClassID;
            object["data"] = BytesAsHex(bytes);
        }
        else if (object.contains("animatorController"))
        {
            Json fields;
            if (!BuildAnimatorController(object["animatorController"], fields, error))
            {
                error = "animator controller " + object.value("localID", Json()).dump() + ": " + error;
                return false;
            }
            object.erase("animatorController");
            // Unlike the clips, the controller is described by class name and fields, so it still
            // goes through the check for unregistered classes. Any "fields" the source object had
            // are replaced.
            object["class"] = "AnimatorController";
            object["fields"] = std::move(fields);
        }
    }
    return true;
}
}
