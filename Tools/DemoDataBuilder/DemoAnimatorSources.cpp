#include "Tools/DemoDataBuilder/DemoAnimatorSources.h"

#include <vector>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/animator/AnimatorController.h"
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

template <class Type>
struct ObjectScope
{
    Type* object = CreateObjectOfType<Type>();
    ~ObjectScope() { DestroySingleObject(object); }
};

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
    dozidad::animation::ClipMuscleConstant* muscle =
        animator_data::BuildMuscleClip(description.dump(), clip.object->GetClipAllocator(), bindings, error);
    if (muscle == nullptr)
        return false;
    clip.object->SetAnimationType(kGenericAnimationType);
    clip.object->GetBindingConstant().genericBindings = bindings;
    clip.object->SetMuscleClip(muscle, kMuscleClipSizeHint);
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
    std::vector<std::string> clipNames;
    if (!animator_data::BuildControllerConstant(source["controller"].dump(), controller.object->GetConstantOwner(),
                                                clipNames, error))
        return false;
    Json clipList = Json::array();
    for (const std::string& clipName : clipNames)
    {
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
    if (!SerializedTools::EngineClassType(AnimatorController::kClassID, type) ||
        !SerializedTools::ReadObjectData(type.root, bytes.data(), bytes.size(), fields, error))
    {
        error = "the animator controller does not match its type tree: " + error;
        return false;
    }
    fields["m_AnimationClips"] = std::move(clipList);
    return true;
}
}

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
            object["class"] = "AnimatorController";
            object["fields"] = std::move(fields);
        }
    }
    return true;
}
}
