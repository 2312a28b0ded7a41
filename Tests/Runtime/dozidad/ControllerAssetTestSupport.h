// The controller asset tests' fixture: controllers and avatars built from JSON by the animator
// data builder straight into the asset's own constant owner, written and read back through the
// object's real transfers; a user probe that records the asset messages it receives (and
// whether the sender still had its constant then); a stand-in clip-set binder that fills an
// animation set made by CreateAnimationSet; every object made is destroyed at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dozidad/AnimatorController.h"
#include "Runtime/dozidad/AnimatorOverrideController.h"
#include "Runtime/dozidad/Avatar.h"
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
    std::vector<bool> constantPresent;
    // Leaves the list at the first message, as an animator drops a dying asset.
    bool leaveOnMessage = false;
};

// What the stand-in binder builds: the animation set, with the clips it was handed.
struct StandInBindings
{
    dozidad::animation::AnimationSet* set = nullptr;
    int32_t clipInstanceIDs[8] = {};
};
const StandInBindings* AsStandIn(const ClipSetBindings* bindings);

class ControllerAssetTest : public testing::Test
{
public:
    // How often the stand-in binder ran since SetUp.
    static inline int sBuildCount = 0;

protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Make()
    {
        T* object = CreateObjectOfType<T>();
        m_Objects.push_back(object->GetInstanceID());
        return object;
    }
    // Destroyed now; the fixture forgets it.
    void Destroy(Object* object);
    AnimationClip* MakeClip(const char* name);
    AssetUserProbe* MakeUser(RuntimeAnimatorController* controller);
    AssetUserProbe* MakeUser(Avatar* avatar);

    // The builder's constant, the clip list given; not awake.
    AnimatorController* BuildController(const std::string& json, const std::vector<AnimationClip*>& clips);
    // Written by the object's write transfer, read into a new object of the same class.
    template <class T>
    T* RoundTrip(T& source);
    Avatar* BuildAvatar(const std::string& json);

private:
    std::vector<InstanceID> m_Objects;
    ClipSetBindingsFunctions m_SavedBinder;
};

extern const char* const kTwoStateController;
extern const char* const kThreeNodeAvatar;
}
