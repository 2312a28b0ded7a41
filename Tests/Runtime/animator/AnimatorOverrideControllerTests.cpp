// The override controller over a controller playing walk and run: clip substitution for play
// and for the clip links, the bindings built for the substituted list and dropped on every
// change, a wrapped controller that dies, the stored form, and overrides wrapping each other.
#include <gtest/gtest.h>

#include <functional>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/animator/ControllerAssetTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace controller_asset_tests
{
namespace
{
// Compares references by instance ID, so an entry whose clip does not exist can still be checked.
std::vector<InstanceID> IDs(const AnimationClipReferences& clips)
{
    std::vector<InstanceID> ids;
    for (const PPtr<AnimationClip>& clip : clips)
        ids.push_back(clip.GetInstanceID());
    return ids;
}

// Wraps a controller whose clip list is walk, walk, run. The repeated walk shows that substitution
// works on each slot of the list. The overrider itself is not awakened here, so tests choose when
// it joins the controller's users.
class OverrideTest : public ControllerAssetTest
{
protected:
    void SetUp() override
    {
        ControllerAssetTest::SetUp();
        walk = MakeClip("walk");
        run = MakeClip("run");
        jog = MakeClip("jog");
        controller = BuildController(kTwoStateController, {walk, walk, run});
        controller->AwakeFromLoad(kAwakeDefault);
        overrider = Make<AnimatorOverrideController>();
        overrider->SetController(controller);
    }

public:
    // Public because the case table's lambdas reach the fixture through an OverrideTest reference,
    // which a derived test class may not use for protected members. The pair is appended as it is:
    // duplicates stay, and nobody is notified, so tests add pairs before they ask for bindings.
    void Pair(AnimationClip* original, PPtr<AnimationClip> replacement)
    {
        overrider->GetClipOverrides().push_back(AnimationClipOverride{PPtr<AnimationClip>(original), replacement});
    }
    InstanceID W() const { return walk->GetInstanceID(); }
    InstanceID R() const { return run->GetInstanceID(); }

    AnimationClip* walk = nullptr;
    AnimationClip* run = nullptr;
    AnimationClip* jog = nullptr;
    AnimatorController* controller = nullptr;
    AnimatorOverrideController* overrider = nullptr;
};
}

TEST_F(OverrideTest, TheClassRegistersUnderTheControllerBase)
{
    const ClassRecord* record = GetRegisteredClass(221);
    // Fatal, since the record is dereferenced in the next lines.
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "AnimatorOverrideController");
    EXPECT_EQ(record->base->classID, 93);
    EXPECT_FALSE(record->isAbstract);
}

TEST_F(OverrideTest, PairedClipsAreSubstitutedByTheFirstPairOfTheirOriginal)
{
    // One set of pairs with two expected lists: played is what GetAnimationClips returns,
    // registered is what GetClipsToRegister returns. They are functions because the clips' IDs are
    // known only once the fixture has made them.
    struct Case
    {
        const char* name;
        std::function<void(OverrideTest&)> pairs;
        std::vector<std::function<InstanceID(OverrideTest&)>> played;
        std::vector<std::function<InstanceID(OverrideTest&)>> registered;
    };
    auto walkID = [](OverrideTest& t) { return t.W(); };
    auto runID = [](OverrideTest& t) { return t.R(); };
    auto jogID = [](OverrideTest& t) { return t.jog->GetInstanceID(); };
    // An ID no clip has. The played list falls back to the original for it, while the registered
    // list keeps the missing ID: walk, walk, run against 424242, 424242, run.
    auto missingID = [](OverrideTest&) { return InstanceID{424242}; };
    const Case cases[] = {
        {"walk to run", [](OverrideTest& t) { t.Pair(t.walk, t.run); }, {runID, runID, runID}, {runID, runID, runID}},
        {"an unresolved override",
         [](OverrideTest& t) { t.Pair(t.walk, PPtr<AnimationClip>(424242)); },
         {walkID, walkID, runID},
         {missingID, missingID, runID}},
        {"two pairs for walk",
         [](OverrideTest& t) {
             // The order matters: the first pair found for walk wins, so both walk slots become
             // jog and the later pair has no effect.
             t.Pair(t.walk, t.jog);
             t.Pair(t.walk, t.run);
         },
         {jogID, jogID, runID},
         {jogID, jogID, runID}},
        {"an unused original",
         [](OverrideTest& t) { t.Pair(t.jog, t.run); },
         {walkID, walkID, runID},
         {walkID, walkID, runID}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The cases share one overrider, so the pairs of the case before have to go first.
        overrider->GetClipOverrides().clear();
        test.pairs(*this);
        std::vector<InstanceID> played;
        std::vector<InstanceID> registered;
        for (const auto& id : test.played)
            played.push_back(id(*this));
        for (const auto& id : test.registered)
            registered.push_back(id(*this));
        EXPECT_EQ(IDs(overrider->GetAnimationClips()), played);
        EXPECT_EQ(IDs(overrider->GetClipsToRegister()), registered);
    }
}

TEST_F(OverrideTest, TheBindingsAreBuiltOnceForTheSubstitutedListWithTheWrappedConstant)
{
    Pair(walk, run);
    // The same pointer, not an equal copy: an override changes clips and leaves the state machines
    // to the controller it wraps.
    EXPECT_EQ(overrider->GetControllerConstant(), controller->GetControllerConstant());
    EXPECT_EQ(overrider->StringFromID(dozidad::StringToHash("Speed")), "Speed");
    const ClipSetBindings* bindings = overrider->GetAnimationSetBindings();
    ASSERT_NE(bindings, nullptr);
    EXPECT_NE(bindings, controller->GetAnimationSetBindings()) << "its own";
    // The wrapped list walk, walk, run turns into run three times; the slots keep their number and
    // order even when they hold the same clip.
    EXPECT_EQ(SetClips(*overrider), (std::vector<const dozidad::animation::ClipMuscleConstant*>{
                                        run->GetMuscleClip(), run->GetMuscleClip(), run->GetMuscleClip()}));
    EXPECT_EQ(overrider->GetAnimationSetBindings(), bindings) << "cached";
    // Users are counted by slot. The override's run, run, run makes three links and the single run
    // in the controller's own list makes one.
    EXPECT_EQ(run->GetUsers().GetSize(), 3 + 1) << "the override follows run three times, the controller once";
    EXPECT_EQ(walk->GetUsers().GetSize(), 2) << "only the wrapped controller follows the replaced walk";
}

TEST_F(OverrideTest, AChangedOverrideClipDropsTheBindingsAndTellsTheUsersFirst)
{
    Pair(walk, jog);
    overrider->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(overrider->GetControllerUserNode().GetList(), &controller->GetUsers());
    // Made after the awake, which sends the same message, so the list of received messages starts
    // empty.
    AssetUserProbe* user = MakeUser(overrider);
    // Bindings must exist before the change: without them there is nothing to drop and no message
    // goes out, as the last check shows.
    ASSERT_NE(overrider->GetAnimationSetBindings(), nullptr);

    jog->MarkChanged(false);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyAnimatorController"}))
        << "users holding the bindings let go before they are freed";
    // This request also builds new bindings, which the next step needs in order to have something
    // to drop.
    EXPECT_EQ(SetClips(*overrider)[0], jog->GetMuscleClip()) << "rebuilt at the next request";

    controller->OnDidModifyMotion();
    EXPECT_EQ(user->received.size(), 2u) << "a change of the wrapped controller drops them too";
    // The bindings went with the previous call and nobody has asked for them since, so the count
    // stays at 2.
    controller->OnDidModifyMotion();
    EXPECT_EQ(user->received.size(), 2u) << "nothing to drop, nothing to tell";
}

TEST_F(OverrideTest, AwakeJoinsTheWrappedControllerAndTellsItsOwnUsers)
{
    // Joins before the awake, so that it hears the message the awake sends.
    AssetUserProbe* user = MakeUser(overrider);
    overrider->AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyAnimatorController"}));
    EXPECT_TRUE(overrider->GetControllerUserNode().IsInList());
    // A second awake must not add a second link, or the override would hear the controller's
    // messages twice.
    overrider->AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(controller->GetUsers().GetSize(), 1) << "joined once";
}

TEST_F(OverrideTest, ADyingWrappedControllerLeavesNoControllerAndTheNextRequestEmptiesTheClips)
{
    Pair(walk, run);
    overrider->AwakeFromLoad(kAwakeDefault);
    AssetUserProbe* user = MakeUser(overrider);
    // Built up front, so the controller's death finds bindings to drop.
    ASSERT_NE(overrider->GetAnimationSetBindings(), nullptr);

    Destroy(controller);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyAnimatorController"}));
    EXPECT_FALSE(overrider->GetControllerUserNode().IsInList());
    EXPECT_EQ(overrider->GetControllerConstant(), nullptr);
    EXPECT_EQ(overrider->StringFromID(dozidad::StringToHash("Speed")), "");
    EXPECT_TRUE(overrider->GetAnimationClips().empty());
    // The getters above leave the pairs alone. The request for bindings in the next line is what
    // clears them, so the order of these three checks matters.
    EXPECT_EQ(overrider->GetClipOverrides().size(), 1u);
    EXPECT_EQ(overrider->GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(overrider->GetClipOverrides().empty());
}

TEST_F(OverrideTest, TheStoredFormReadsBackUnchanged)
{
    Pair(walk, run);
    // An override that does not resolve has to survive storage by its ID rather than be written as
    // empty.
    Pair(jog, PPtr<AnimationClip>(424242));
    overrider->SetName("Faster");
    AnimatorOverrideController* read = RoundTrip(*overrider);
    EXPECT_STREQ(read->GetName(), "Faster");
    EXPECT_EQ(read->GetController().GetInstanceID(), controller->GetInstanceID());
    ASSERT_EQ(read->GetClipOverrides().size(), 2u);
    EXPECT_EQ(read->GetClipOverrides()[0].m_OriginalClip, PPtr<AnimationClip>(walk));
    EXPECT_EQ(read->GetClipOverrides()[0].m_OverrideClip, PPtr<AnimationClip>(run));
    EXPECT_EQ(read->GetClipOverrides()[1].m_OverrideClip.GetInstanceID(), 424242);
    EXPECT_FALSE(read->GetControllerUserNode().IsInList()) << "joins at its awake";

    DynamicArray<uint8_t> first;
    DynamicArray<uint8_t> second;
    // Writing both objects again and comparing the bytes also covers stored state that has no
    // getter checked above.
    WriteObjectToMemory(*overrider, first, 0);
    WriteObjectToMemory(*read, second, 0);
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.end()), std::vector<uint8_t>(second.begin(), second.end()));

    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    read->VirtualTransferTypeTree(transfer);
    EXPECT_STREQ(tree.m_Type.c_str(), "AnimatorOverrideController");
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.emplace_back(child.m_Name.c_str());
    // The stored order of the fields is part of the expectation, not just their names.
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_Controller", "m_Clips"}));
    const TypeTree* pair = TypeTree::FindChildByPath(tree, "m_Clips.Array.data");
    ASSERT_NE(pair, nullptr);
    EXPECT_STREQ(pair->m_Type.c_str(), "AnimationClipOverride");
    EXPECT_STREQ(TypeTree::FindChildByPath(tree, "m_Clips.Array.data.m_OverrideClip")->m_Type.c_str(),
                 "PPtr<AnimationClip>");
}

TEST_F(OverrideTest, ADyingOverrideTellsItsUsersAndLeavesTheWrappedController)
{
    Pair(walk, run);
    overrider->AwakeFromLoad(kAwakeDefault);
    ASSERT_NE(overrider->GetAnimationSetBindings(), nullptr);
    AssetUserProbe* user = MakeUser(overrider);
    // Set before Destroy, because the message arrives while the override is being destroyed.
    user->leaveOnMessage = true;
    Destroy(overrider);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyAnimatorController"}));
    // The controller constant was still there when the message came, so users are told before the
    // override lets go of it.
    EXPECT_EQ(user->constantPresent, (std::vector<bool>{true}));
    EXPECT_EQ(controller->GetUsers().GetSize(), 0);
    // The override had linked to run once for each of its three slots; those links are gone and
    // the controller's one is left.
    EXPECT_EQ(run->GetUsers().GetSize(), 1) << "only the wrapped controller's link stays";
}

TEST_F(OverrideTest, OverridesThatWrapEachOtherPlayNothingAndSaySo)
{
    AnimatorOverrideController* other = Make<AnimatorOverrideController>();
    // A chain of two overrides that ends at a real controller. It is checked first, so the failure
    // below comes from the loop and not from the nesting.
    other->SetController(overrider);
    AnimatorOverrideController* self = Make<AnimatorOverrideController>();
    // The shortest loop, an override that wraps itself.
    self->SetController(self);
    EXPECT_EQ(IDs(other->GetAnimationClips()), (std::vector<InstanceID>{W(), W(), R()})) << "a chain is fine";
    // Closes the loop: overrider wraps other, which wraps overrider, and neither leads to the
    // controller any more.
    overrider->SetController(other);
    for (AnimatorOverrideController* looped : {overrider, other, self})
    {
        // A new capture for each override, so one message cannot satisfy the check for the next.
        ConsoleCapture console;
        looped->AwakeFromLoad(kAwakeDefault);
        EXPECT_TRUE(looped->GetAnimationClips().empty());
        EXPECT_EQ(looped->GetControllerConstant(), nullptr);
        EXPECT_EQ(looped->GetAnimationSetBindings(), nullptr);
        EXPECT_NE(console.Text().find("wrap it in turn"), std::string::npos) << console.Text();
    }
}
}
