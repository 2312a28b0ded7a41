/*
 * Builds controllers, avatars and clips for the asset tests and cleans them up again. Objects come
 * from the fixture's Make, which notes their instance ids, so TearDown can destroy whatever is
 * still alive. BuildController and BuildAvatar fill an asset's constant from JSON, and RoundTrip
 * sends it through memory into a new object, which the caller has to awaken itself. A probe added
 * by MakeUser sits in the asset's user list and notes each message the asset sends, with the state
 * of the constant at that time.
 */
#include "Tests/Runtime/animator/ControllerAssetTestSupport.h"

#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"
#include "Tests/Runtime/animator/AnimatorBindingTestSupport.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace controller_asset_tests
{
// The motions have three leaves in this order: Walk's walk, then walk and run of Run's blend tree.
// A clip list for this controller therefore needs three entries, with walk given twice. State 0 is
// Walk and state 1 Run; Speed is parameter 0 and Go parameter 1.
const char* const kTwoStateController = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": 0}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk", "states": [
    {"name": "Walk", "motion": {"clip": "walk"},
     "transitions": [{"to": "Run", "duration": 0.25, "conditions": [{"mode": "if", "parameter": "Go"}]}]},
    {"name": "Run", "motion": {"blend1d": {"parameter": "Speed", "children": [
      {"threshold": 0, "motion": {"clip": "walk"}}, {"threshold": 1, "motion": {"clip": "run"}}]}}}]}]})";

// A parent is given as an index into the node list: hip hangs below node 0, leg below node 1.
const char* const kThreeNodeAvatar = R"({
  "nodes": [{"name": "root"}, {"name": "hip", "parent": 0}, {"name": "leg", "parent": 1}],
  "human": {"Hips": "hip"}})";

namespace
{
// The cast holds because the handler is registered for the probe's class id only. It serves both
// messages, which are told apart by the name looked up from the id.
void RecordAssetMessage(Object* receiver, int messageID, MessageData&)
{
    AssetUserProbe& probe = *static_cast<AssetUserProbe*>(receiver);
    probe.received.push_back(GetMessageHandlerTable().GetMessage(messageID).messageName);
    // Raised after the name has been stored but before constantPresent gets its entry, so a thread
    // watching the count cannot take it as a sign that this entry exists.
    probe.messageCount.fetch_add(1);
    // A probe with neither asset set adds nothing here, so constantPresent can be shorter than
    // received.
    if (probe.controller != nullptr)
        probe.constantPresent.push_back(probe.controller->GetControllerConstant() != nullptr);
    else if (probe.avatar != nullptr)
        probe.constantPresent.push_back(probe.avatar->GetConstant() != nullptr);
    // Leaves the list while the asset is still sending. Both pointers are dropped too, so a later
    // message would not ask an asset that may be gone.
    if (probe.leaveOnMessage)
    {
        probe.node.Clear();
        probe.controller = nullptr;
        probe.avatar = nullptr;
    }
}

// The variable exists to have the registration handed over during static initialization; its value
// is not read.
const bool gProbeRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(
        AssetUserProbe::kClassID, &AssetUserProbe::RegisterClass,
        [] {
            RegisterMessageHandler(AssetUserProbe::kClassID, kOnDidModifyAnimatorController, &RecordAssetMessage, 0);
            RegisterMessageHandler(AssetUserProbe::kClassID, kOnDidModifyAvatar, &RecordAssetMessage, 0);
        },
        nullptr, nullptr);
});

}

const dozidad::animation::AnimationSet* SetOf(RuntimeAnimatorController& controller)
{
    const ClipSetBindings* bindings = controller.GetAnimationSetBindings();
    return bindings != nullptr ? bindings->m_AnimationSet : nullptr;
}

// Null muscle clips stay in the result, so its positions match the controller's clip list. A
// controller without bindings gives an empty list.
std::vector<const dozidad::animation::ClipMuscleConstant*> SetClips(RuntimeAnimatorController& controller)
{
    std::vector<const dozidad::animation::ClipMuscleConstant*> clips;
    if (const dozidad::animation::AnimationSet* set = SetOf(controller))
    {
        for (uint32_t i = 0; i < set->m_ClipCount; ++i)
            clips.push_back(set->m_ClipConstant[i].m_Clip);
    }
    return clips;
}

void ControllerAssetTest::TearDown()
{
    // Users and controllers first, then the clips they follow: each order must hold, this one
    // is the common one.
    for (auto id = m_Objects.rbegin(); id != m_Objects.rend(); ++id)
    {
        // Looking the object up by id skips those that were destroyed in the meantime without the
        // fixture being told.
        if (Object* object = FindObjectInMap(*id))
            DestroySingleObject(object);
    }
    m_Objects.clear();
}

void ControllerAssetTest::Destroy(Object* object)
{
    // The id has to be taken from the object while it is still alive, so the list is cleaned
    // before the object is destroyed.
    std::erase(m_Objects, object->GetInstanceID());
    DestroySingleObject(object);
}

AnimationClip* ControllerAssetTest::MakeClip(const char* name, InstanceID instanceID)
{
    AnimationClip* clip = Make<AnimationClip>(instanceID);
    clip->SetName(name);
    dozidad_test::SetAnimatorClip(
        *clip, dozidad_test::AnimatorClipJson(R"([{"path": "hip", "attribute": "position"}])", {1, 2, 3}));
    return clip;
}

AssetUserProbe* ControllerAssetTest::MakeUser(RuntimeAnimatorController* controller)
{
    AssetUserProbe* probe = Make<AssetUserProbe>();
    probe->controller = controller;
    controller->GetUsers().AddUser(probe->node);
    return probe;
}

AssetUserProbe* ControllerAssetTest::MakeUser(Avatar* avatar)
{
    AssetUserProbe* probe = Make<AssetUserProbe>();
    probe->avatar = avatar;
    avatar->GetUsers().AddUser(probe->node);
    return probe;
}

// The clip names returned by the builder are not compared with the clips, so the caller must list
// the clips in the order of the JSON's motion leaves.
AnimatorController* ControllerAssetTest::BuildController(const std::string& json,
                                                         const std::vector<AnimationClip*>& clips,
                                                         InstanceID instanceID)
{
    AnimatorController* controller = Make<AnimatorController>(instanceID);
    std::vector<std::string> clipNames;
    std::string error;
    // A gtest ASSERT returns without a value and would not compile in a function that returns a
    // pointer, hence EXPECT.
    EXPECT_TRUE(animator_data::BuildControllerConstant(json, controller->GetConstantOwner(), clipNames, error))
        << error;
    for (AnimationClip* clip : clips)
        controller->GetClipList().emplace_back(clip);
    return controller;
}

Avatar* ControllerAssetTest::BuildAvatar(const std::string& json)
{
    Avatar* avatar = Make<Avatar>();
    std::string error;
    EXPECT_TRUE(animator_data::BuildAvatarConstant(json, avatar->GetConstantOwner(), error)) << error;
    return avatar;
}

// The constant is read into the new object by its normal transfer, so the index checks made on
// reading run here too.
template <class T>
T* ControllerAssetTest::RoundTrip(T& source)
{
    DynamicArray<uint8_t> bytes;
    WriteObjectToMemory(source, bytes, 0);
    T* read = Make<T>();
    ReadObjectFromMemory(*read, bytes, 0);
    return read;
}

// The template's body is in this source file alone, so each type used by a test needs a line here;
// without it the test would not link.
template AnimatorController* ControllerAssetTest::RoundTrip(AnimatorController&);
template Avatar* ControllerAssetTest::RoundTrip(Avatar&);
template AnimatorOverrideController* ControllerAssetTest::RoundTrip(AnimatorOverrideController&);
}
