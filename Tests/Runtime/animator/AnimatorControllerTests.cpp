// The controller assets: class registration, the stored form through the real transfers, the
// clip links and clip-set bindings built once at load, and the messages their users receive
// (also while a controller dies, and while a level loads in the background).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/animator/ControllerAssetTestSupport.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Support/ConsoleCapture.h"

namespace controller_asset_tests
{
namespace
{
// Lists the direct children only, in tree order, so one comparison pins both the set of stored
// fields and their sequence. Fields nested deeper do not show up here. The copy into std::string
// makes the names compare by content.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.emplace_back(child.m_Name.c_str());
    return names;
}

// Gives one id per entry, duplicates included, so comparing two results checks order and
// repetition as well as membership.
std::vector<InstanceID> ClipIDs(const AnimationClipReferences& clips)
{
    std::vector<InstanceID> ids;
    for (const PPtr<AnimationClip>& clip : clips)
        ids.push_back(clip.GetInstanceID());
    return ids;
}

// The instance ids the dependency list is linked with, in order.
std::vector<const Object*> DependencyOwners(RuntimeAnimatorController& controller)
{
    std::vector<const Object*> owners;
    // An entry's target is the list at the other end of the link, here the one inside the clip, so
    // its owner is the clip itself. A clip linked twice therefore appears twice in the result.
    UserList& list = controller.GetDependencies();
    for (int i = 0; i < list.GetSize(); ++i)
        owners.push_back(static_cast<UserList*>(list.GetEntry(i).target)->GetOwner());
    return owners;
}
}

TEST_F(ControllerAssetTest, ClassesRegisterUnderTheirIdsAndBases)
{
    struct Expected
    {
        ClassID id;
        const char* name;
        ClassID base;
        bool isAbstract;
    };
    // Each row gives the id, the name, the id of the direct base and whether the class is
    // abstract. Row 91 names 93 as its base, which is the row above it.
    const Expected table[] = {
        {93, "RuntimeAnimatorController", 130, true},
        {91, "AnimatorController", 93, false},
        {90, "Avatar", 130, false},
    };
    for (const Expected& expected : table)
    {
        const ClassRecord* record = GetRegisteredClass(expected.id);
        // Stops the test on a missing record, since the checks below read through the pointer.
        ASSERT_NE(record, nullptr) << expected.name;
        EXPECT_STREQ(record->name, expected.name);
        ASSERT_NE(record->base, nullptr);
        EXPECT_EQ(record->base->classID, expected.base) << expected.name;
        EXPECT_EQ(record->isAbstract, expected.isAbstract) << expected.name;
        // A factory is absent exactly when the class is abstract: for 93 both sides are true, for
        // 91 and 90 both are false.
        EXPECT_EQ(record->factory == nullptr, expected.isAbstract) << expected.name;
    }
}

TEST_F(ControllerAssetTest, TheStoredFormReadsBackWithItsClipsAndStringsAndWritesTheSameBytes)
{
    AnimationClip* walk = MakeClip("walk");
    AnimationClip* run = MakeClip("run");
    // The same clip stands in the list twice, so a stored form that merged duplicates would show
    // up in the ids below.
    AnimatorController* source = BuildController(kTwoStateController, {walk, walk, run});
    source->SetName("Mover");

    // The copy is read but not awoken, which is why it has a constant, clips and strings but no
    // bindings yet.
    AnimatorController* read = RoundTrip(*source);
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_STREQ(read->GetName(), "Mover");
    EXPECT_EQ(read->GetControllerConstant()->m_LayerCount, 1u);
    EXPECT_EQ(read->GetControllerConstant()->m_StateMachineArray[0]->m_StateConstantCount, 2u);
    EXPECT_EQ(ClipIDs(read->GetAnimationClips()),
              (std::vector<InstanceID>{walk->GetInstanceID(), walk->GetInstanceID(), run->GetInstanceID()}));
    EXPECT_EQ(ClipIDs(read->GetClipsToRegister()), ClipIDs(read->GetAnimationClips()));
    EXPECT_EQ(read->StringFromID(dozidad::StringToHash("Speed")), "Speed");
    EXPECT_EQ(read->StringFromID(12345u), "") << "an id without a string";
    EXPECT_EQ(read->GetAnimationSetBindings(), nullptr) << "bindings come with the awake, not the read";

    // Both objects are written with the same flags and compared byte for byte, which also covers
    // stored fields that no check above looks at. The copies into std::vector are there for the
    // comparison.
    DynamicArray<uint8_t> first;
    DynamicArray<uint8_t> second;
    WriteObjectToMemory(*source, first, 0);
    WriteObjectToMemory(*read, second, 0);
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.end()), std::vector<uint8_t>(second.begin(), second.end()));
}

TEST_F(ControllerAssetTest, TypeTreesNameTheStoredFieldsInOrder)
{
    // A fresh controller is enough, as the tree describes the fields and not their values. It has
    // no constant before the transfer, and the last check on it makes sure that describing did not
    // create one.
    AnimatorController* controller = Make<AnimatorController>();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    controller->VirtualTransferTypeTree(transfer);
    EXPECT_STREQ(tree.m_Type.c_str(), "AnimatorController");
    EXPECT_EQ(tree.m_Version, 2);
    EXPECT_EQ(ChildNames(tree),
              (std::vector<std::string>{"m_Name", "m_ControllerSize", "m_Controller", "m_TOS", "m_AnimationClips"}));
    // The path goes from the list through its array node to the element, whose type must be a
    // reference to a clip and not the clip itself.
    const TypeTree* data = TypeTree::FindChildByPath(tree, "m_AnimationClips.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->m_Type.c_str(), "PPtr<AnimationClip>");
    EXPECT_EQ(controller->GetControllerConstant(), nullptr) << "describing leaves the asset without a constant";

    Avatar* avatar = Make<Avatar>();
    TypeTree avatarTree;
    TypeTreeTransfer avatarTransfer(avatarTree, 0);
    avatar->VirtualTransferTypeTree(avatarTransfer);
    EXPECT_STREQ(avatarTree.m_Type.c_str(), "Avatar");
    EXPECT_EQ(ChildNames(avatarTree), (std::vector<std::string>{"m_Name", "m_AvatarSize", "m_Avatar", "m_TOS"}));
}

TEST_F(ControllerAssetTest, ANeverReadControllerWritesADefaultConstantAndKeepsIt)
{
    AnimatorController* controller = Make<AnimatorController>();
    EXPECT_EQ(controller->GetControllerConstant(), nullptr);
    // Awaking without a constant must be harmless. This has to come before the round trip, because
    // writing gives the controller a constant and the case would then be gone.
    controller->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(controller->GetAnimationSetBindings(), nullptr) << "no constant, no bindings";

    // The write creates the default constant inside the source object, so the source changes here
    // too, not just the copy. The default has zero layers and the clip list stays empty.
    AnimatorController* read = RoundTrip(*controller);
    EXPECT_NE(controller->GetControllerConstant(), nullptr) << "the written default is kept";
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_EQ(read->GetControllerConstant()->m_LayerCount, 0u);
    EXPECT_TRUE(read->GetAnimationClips().empty());
}

TEST_F(ControllerAssetTest, AwakeLinksEveryListedClipAndBuildsTheBindingsOnce)
{
    AnimationClip* walk = MakeClip("walk");
    AnimationClip* run = MakeClip("run");
    // Only the copy read back is awoken. The source never links itself to the clips, so the two
    // users counted on walk below both come from this one controller.
    AnimatorController* controller = RoundTrip(*BuildController(kTwoStateController, {walk, walk, run}));

    controller->AwakeFromLoad(kAwakeLoadedFromDisk);
    // The pointer is kept to be compared after the second awake: the same address then shows that
    // the bindings were not built again.
    const ClipSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(bindings, nullptr);
    const dozidad::animation::AnimationSet* set = SetOf(*controller);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(SetClips(*controller), (std::vector<const dozidad::animation::ClipMuscleConstant*>{
                                         walk->GetMuscleClip(), walk->GetMuscleClip(), run->GetMuscleClip()}))
        << "a clip listed twice gives two entries";
    EXPECT_EQ(set->m_LayerCount, 1u);
    EXPECT_EQ(set->m_ParameterCount, 2u);
    EXPECT_EQ(DependencyOwners(*controller), (std::vector<const Object*>{walk, walk, run})) << "and two links";
    EXPECT_EQ(walk->GetUsers().GetSize(), 2);

    // Were the links added again, the dependency list would hold six entries here instead of
    // three.
    controller->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(controller->GetAnimationSetBindings(), bindings) << "a second awake keeps the bindings";
    EXPECT_EQ(SetOf(*controller), set);
    EXPECT_EQ(DependencyOwners(*controller).size(), 3u);
}

TEST_F(ControllerAssetTest, EmptyOrMissingClipsStillGiveOneEntryEach)
{
    ConsoleCapture console; // the leaves of an empty list are dropped, logged
    // With no clips there is still a set, with a clip count of 0, so users can tell an empty
    // controller from one without bindings.
    AnimatorController* empty = RoundTrip(*BuildController(kTwoStateController, {}));
    empty->AwakeFromLoad(kAwakeDefault);
    ASSERT_NE(SetOf(*empty), nullptr);
    EXPECT_EQ(SetOf(*empty)->m_ClipCount, 0u);
    EXPECT_EQ(empty->GetDependencies().GetSize(), 0);

    AnimationClip* walk = MakeClip("walk");
    AnimatorController* controller = BuildController(kTwoStateController, {walk});
    // One entry is null and the next names an id that no object here has. Both are added before
    // the awake, because that is when the list is read.
    controller->GetClipList().emplace_back(static_cast<AnimationClip*>(nullptr));
    controller->GetClipList().push_back(PPtr<AnimationClip>(987654));
    controller->AwakeFromLoad(kAwakeDefault);
    // Entry i of the set belongs to entry i of the clip list. Dropping the two empty entries would
    // shift any clip listed after them, so they stay as null while the dependency list leaves them
    // out.
    EXPECT_EQ(SetClips(*controller),
              (std::vector<const dozidad::animation::ClipMuscleConstant*>{walk->GetMuscleClip(), nullptr, nullptr}))
        << "null and missing clips give entries without clip data";
    EXPECT_EQ(DependencyOwners(*controller), (std::vector<const Object*>{walk})) << "missing clips are skipped";
}

TEST_F(ControllerAssetTest, AChangedClipReachesTheUsersAsAControllerChange)
{
    AnimationClip* walk = MakeClip("walk");
    AnimationClip* run = MakeClip("run");
    AnimationClip* unused = MakeClip("unused");
    AnimatorController* controller = BuildController(kTwoStateController, {walk, run});
    controller->AwakeFromLoad(kAwakeDefault);
    AssetUserProbe* first = MakeUser(controller);
    AssetUserProbe* second = MakeUser(controller);

    // The message travels from the clip to the controller that follows it, and from there to each
    // user under the controller's own message name.
    run->MarkChanged(false);
    EXPECT_EQ(first->received, (std::vector<std::string>{"OnDidModifyAnimatorController"}));
    EXPECT_EQ(second->received, first->received);

    unused->MarkChanged(false);
    EXPECT_EQ(first->received.size(), 1u) << "a clip the controller does not follow";

    // The second probe is gone from here on, so only the first is looked at. Its count of 2 is one
    // message for run and one for walk.
    Destroy(second);
    walk->MarkChanged(false);
    EXPECT_EQ(first->received.size(), 2u) << "a user that left hears nothing and breaks nothing";
}

TEST_F(ControllerAssetTest, AClipThatDropsItsAnimatorDataLeavesNoBindingPointingIntoIt)
{
    AnimationClip* walk = MakeClip("walk");
    AnimationClip* run = MakeClip("run");
    AnimatorController* controller = BuildController(kTwoStateController, {walk, run});
    controller->AwakeFromLoad(kAwakeDefault);
    AssetUserProbe* user = MakeUser(controller);

    // With true the clip drops its animator data, to which the set built at the awake still
    // points. By the time the users have been told, the set must be free of that pointer.
    run->MarkChanged(true);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyAnimatorController"}));
    // The set is fetched anew after each change, since a rebuild may replace it; a pointer taken
    // before the change must not be used after it.
    ASSERT_NE(SetOf(*controller), nullptr);
    EXPECT_EQ(SetClips(*controller),
              (std::vector<const dozidad::animation::ClipMuscleConstant*>{walk->GetMuscleClip(), nullptr}))
        << "the bindings are built again over the clips as they are now";

    // The count stays at two entries: run's was already null and walk's becomes null as it dies.
    Destroy(walk);
    ASSERT_NE(SetOf(*controller), nullptr);
    EXPECT_EQ(SetClips(*controller), (std::vector<const dozidad::animation::ClipMuscleConstant*>{nullptr, nullptr}))
        << "a dying clip's data is not kept";
}

TEST_F(ControllerAssetTest, ADyingControllerTellsItsUsersBeforeItsMemoryGoesAndLeavesItsClips)
{
    AnimationClip* walk = MakeClip("walk");
    AnimatorController* controller = BuildController(kTwoStateController, {walk, walk});
    controller->AwakeFromLoad(kAwakeDefault);
    AssetUserProbe* leaving = MakeUser(controller);
    // This probe takes itself off the user list while the message is being delivered, so the list
    // changes during the walk over it. It must hear the message once and no more.
    leaving->leaveOnMessage = true;
    AssetUserProbe* staying = MakeUser(controller);
    // Without a controller pointer the probe asks the controller nothing when told. It stays
    // linked until the base class goes, when the controller's own part is already destroyed.
    staying->controller = nullptr;
    ASSERT_EQ(walk->GetUsers().GetSize(), 2);

    Destroy(controller);
    EXPECT_EQ(leaving->received, (std::vector<std::string>{"OnDidModifyAnimatorController"}));
    EXPECT_EQ(leaving->constantPresent, (std::vector<bool>{true})) << "told while the constant was still there";
    EXPECT_EQ(staying->received.size(), 2u) << "a user that stays is told again by the base as it goes";
    EXPECT_FALSE(staying->node.IsInList());
    EXPECT_EQ(walk->GetUsers().GetSize(), 0) << "the clip keeps no link to a dead controller";
    // A link left behind in the clip would be followed into freed memory here; the call has no
    // result to check and must simply get through.
    walk->MarkChanged(false);
}

TEST_F(ControllerAssetTest, ADyingClipLeavesTheControllersDependencies)
{
    AnimationClip* walk = MakeClip("walk");
    AnimationClip* run = MakeClip("run");
    AnimatorController* controller = BuildController(kTwoStateController, {walk, run});
    controller->AwakeFromLoad(kAwakeDefault);
    AssetUserProbe* user = MakeUser(controller);

    // The clip's end must remove its link from the controller's list and leave run's in place, or
    // a later walk over the dependencies would meet a dead object.
    Destroy(walk);
    EXPECT_EQ(DependencyOwners(*controller), (std::vector<const Object*>{run}));
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyAnimatorController"}))
        << "the clip's last change message still reaches the users";
}

// A level read on the loading thread holds the persistent manager's lock for the whole read
// and takes the object map's inside it. A collection meanwhile deletes a controller with its
// clip, the clip first: the controller hears of it inside the deletion batch, under the map's
// lock, and reading its clips there, through the persistent manager, would leave each thread
// waiting for the other's lock.
TEST_F(ControllerAssetTest, CollectingAClipWithItsControllerDuringABackgroundLoadWaitsForNoLoaderLock)
{
    // The running test's name makes up the folder part, which keeps the path apart from those of
    // other tests.
    const std::string path = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "/level";
    PersistentTests::TestFile level({{1, 10}, {2, 20}});
    PersistentManager& manager = GetPersistentManager();
    // The manager is handed the address of a local object, so the file has to be released before
    // that object goes out of scope.
    manager.AddFile(path, &level);
    // The level's objects note their awakes in the persistence tests' record: it is put back as it was.
    struct Attached
    {
        std::string path;
        // Copied as the guard is created, before the level is read, so the record holds nothing of
        // this test yet.
        std::vector<InstanceID> awakeOrder = PersistentTests::PersistentTestAsset::sAwakeOrder;
        // Runs on an early return from a failed assertion as well. Being declared after the test
        // file, the guard is destroyed before it, so the manager lets go of the file while it
        // still exists.
        ~Attached()
        {
            PersistentTests::ReleaseTestFile(path);
            PersistentTests::PersistentTestAsset::sAwakeOrder = awakeOrder;
        }
    } attached{path};
    const InstanceID levelIDs[] = {manager.InstanceIDForPathAndLocalID(path, 1),
                                   manager.InstanceIDForPathAndLocalID(path, 2)};

    // Ids as a file gives them (positive, so a missing one is asked of the persistent manager),
    // two of one group of the map's slots with the clip's first: the collection meets it first.
    AnimationClip* walk = MakeClip("walk", 52000);
    AnimatorController* controller = BuildController(kTwoStateController, {walk}, 52002);
    controller->AwakeFromLoad(kAwakeDefault);
    ASSERT_NE(SetOf(*controller), nullptr);
    // Kept by its hide flags: hears the controller change as the clip goes, then go itself.
    AssetUserProbe* user = MakeUser(controller);
    user->controller = nullptr; // it stays as the controller goes: nothing to ask it then
    user->SetHideFlags(4);

    std::atomic<bool> reading{false};
    // A plain bool is enough: the loader writes it and this thread reads it only after the join.
    bool controllerWentDuringTheLoad = false;
    std::thread loader([&] {
        // The lock is taken before the read and held until the wait below has ended, so the whole
        // collection falls within the time the loader owns it.
        manager.Lock();
        manager.ReadObjectsThreaded(levelIDs, 2, nullptr);
        // Set last, once the lock is held and the objects are read; the main thread starts
        // collecting only when it sees this.
        reading = true;
        // The bound keeps the test from hanging when the collection waits for this lock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Two messages are expected: one as the clip goes and one as the controller goes. The
        // counter is atomic because the deletion raises it on the main thread.
        while (user->messageCount.load() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Noted before the unlock. A collection that had been waiting for the lock would go on
        // right after it and bring the count to 2 anyway, hiding the wait.
        controllerWentDuringTheLoad = user->messageCount.load() >= 2;
        manager.Unlock();
    });
    // No assertion may return between the thread's creation and its join, as destroying a joinable
    // std::thread ends the program. The checks therefore come after the join.
    while (!reading.load())
        std::this_thread::yield();
    {
        ConsoleCapture console; // the collection's summary
        CollectUnusedAssets();
    }
    loader.join();
    EXPECT_TRUE(controllerWentDuringTheLoad) << "the deletion waited for the loading thread's lock";
    EXPECT_EQ(FindObjectInMap(52000), nullptr);
    EXPECT_EQ(FindObjectInMap(52002), nullptr);

    // The level comes in afterwards, as its integration on the main thread would bring it.
    for (InstanceID id : levelIDs)
        EXPECT_NE(DereferencePPtr(id), nullptr);
}
}
