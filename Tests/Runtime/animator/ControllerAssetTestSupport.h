// The controller asset tests' fixture: controllers and avatars built from JSON by the animator
// data builder straight into the asset's own constant owner, written and read back through the
// object's real transfers; a user probe that records the asset messages it receives (and
// whether the sender still had its constant then); animator clips with one hip curve; every
// object made is destroyed at the end.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/animator/AnimatorOverrideController.h"
#include "Runtime/animator/Avatar.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"

namespace controller_asset_tests
{
// Receives "OnDidModifyAnimatorController" and "OnDidModifyAvatar" through its node.
class AssetUserProbe : public ObjectTestClasses::TestObject
{
    DECLARE_OBJECT_CLASS(AssetUserProbe, ObjectTestClasses::TestObject, 86, false)
public:
    AssetUserProbe(MemLabel label, ObjectCreationMode mode) : TestObject(label, mode), node(this) {}
    UserListNode node;
    // The asset it listens to, asked at each message whether its constant is still there.
    RuntimeAnimatorController* controller = nullptr;
    Avatar* avatar = nullptr;
    std::vector<std::string> received;
    // The same count, for a thread that watches while the main thread works.
    std::atomic<int> messageCount{0};
    std::vector<bool> constantPresent;
    // Leaves the list at the first message, as an animator drops a dying asset.
    bool leaveOnMessage = false;
};

// The animation set of a controller's bindings; null without bindings.
const dozidad::animation::AnimationSet* SetOf(RuntimeAnimatorController& controller);
// The muscle clips of the set's entries, in order.
std::vector<const dozidad::animation::ClipMuscleConstant*> SetClips(RuntimeAnimatorController& controller);

class ControllerAssetTest : public testing::Test
{
protected:
    void TearDown() override;

    // With an instance id of 0 the object gets the next run-time id.
    template <class T>
    T* Make(InstanceID instanceID = 0)
    {
        T* object = instanceID == 0 ? CreateObjectOfType<T>()
                                    : static_cast<T*>(CreateObjectOfClass(T::kClassID, instanceID, kMemBaseObject,
                                                                          kCreateObjectDefault));
        m_Objects.push_back(object->GetInstanceID());
        return object;
    }
    // Destroyed now; the fixture forgets it.
    void Destroy(Object* object);
    // An animator clip whose one curve moves "hip" (its muscle clip in the clip's allocator).
    AnimationClip* MakeClip(const char* name, InstanceID instanceID = 0);
    AssetUserProbe* MakeUser(RuntimeAnimatorController* controller);
    AssetUserProbe* MakeUser(Avatar* avatar);

    // The builder's constant, the clip list given; not awake.
    AnimatorController* BuildController(const std::string& json, const std::vector<AnimationClip*>& clips,
                                        InstanceID instanceID = 0);
    // Written by the object's write transfer, read into a new object of the same class.
    template <class T>
    T* RoundTrip(T& source);
    Avatar* BuildAvatar(const std::string& json);

private:
    std::vector<InstanceID> m_Objects;
};

extern const char* const kTwoStateController;
extern const char* const kThreeNodeAvatar;
}
