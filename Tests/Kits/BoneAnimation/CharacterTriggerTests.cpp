// Trigger frames as the legacy animation fires them: user triggers with their times, texture
// changes without a rebuild, the layer that owns a bone, collider frames and the bone collider's
// messages, forced firing and listener registration.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/animation/Animation.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/BoneAnimation/CharacterTestSupport.h"

using namespace BoneAnimationTests;
namespace ZZ = ZiruvoZedez;
namespace SE = RevazErevav;

namespace BoneAnimationTests
{
// Keeps copies of what the character's listeners hear.
class TriggerListener : public ScriptObject
{
    // Makes the class known to the script runtime, so that delegates can be bound to its methods.
    // The methods themselves are listed in the SCRIPT_MEMBERS block at the end.
    SCRIPT_CLASS(TriggerListener, ScriptObject, kGameAssemblyName, "BoneAnimationTests", "TriggerListener")
public:
    // Stores a copy, so the values stay as they were heard even if the character's event object
    // changes afterwards.
    void HearUser(ZZ::UserTriggerEvent* event) { Users().push_back(ScriptNew<ZZ::UserTriggerEvent>(event)); }
    void HearCollider(ZZ::ColliderTriggerEvent* event)
    {
        Colliders().push_back(ScriptNew<ZZ::ColliderTriggerEvent>(event));
    }

    // The list is static and outlives a test, so the fixture clears it before and after each one.
    // Its traceable allocator keeps the stored events visible to the collector.
    static std::vector<ZZ::UserTriggerEvent*, traceable_allocator<ZZ::UserTriggerEvent*>>& Users()
    {
        static std::vector<ZZ::UserTriggerEvent*, traceable_allocator<ZZ::UserTriggerEvent*>> heard;
        return heard;
    }
    static std::vector<ZZ::ColliderTriggerEvent*, traceable_allocator<ZZ::ColliderTriggerEvent*>>& Colliders()
    {
        static std::vector<ZZ::ColliderTriggerEvent*, traceable_allocator<ZZ::ColliderTriggerEvent*>> heard;
        return heard;
    }
};
}

namespace
{
// Searches the registered methods one by one and returns the first with this name, or null if none
// matches. The name must be spelled as in the SCRIPT_MEMBERS block.
const ScriptMethod* ListenerMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<TriggerListener>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

class CharacterTriggerTest : public CharacterTest
{
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        // Both lists are shared by all tests of the fixture, and the tests count events from zero.
        TriggerListener::Users().clear();
        TriggerListener::Colliders().clear();
        m_Listener = ScriptNew<TriggerListener>();
    }
    void TearDown() override
    {
        // Drops the references to events, which point at bones and the character, before the base
        // class destroys those objects.
        TriggerListener::Users().clear();
        TriggerListener::Colliders().clear();
        CharacterTest::TearDown();
    }

    // idle (12 fps, layer 0, 24 frames) and attack (24 fps, layer 1, 24 frames).
    ZZ::BoneAnimation* IdleAndAttack()
    {
        CharacterSpec spec = RootACBSpec();
        // At their own rates idle lasts 24 / 12 = 2 s and attack 24 / 24 = 1 s. The character
        // comes back inactive, so tests can still add trigger frames.
        spec.clips = {{"idle", 12.0f, 0, 24.0f}, {"attack", 24.0f, 1, 24.0f}};
        return BuildCharacter(spec);
    }

    ZZ::UserTriggerDelegate* UserListener()
    {
        // Every call makes a new delegate, but script delegates are equal when target and method
        // are equal. A second call can therefore name the listener registered by the first, also
        // for removing it.
        return ScriptDelegateCreate<ZZ::UserTriggerDelegate>(m_Listener, ListenerMethod("HearUser"));
    }

    TriggerListener* m_Listener = nullptr;
};
}

TEST_F(CharacterTriggerTest, AUserTriggerFiresWhenThePlayingClipPassesItsFrame)
{
    ZZ::BoneAnimation* character = IdleAndAttack();
    // Node 3 is B, whose data index is 2. Frame 12 at 24 frames a second is due 0.5 s into the
    // clip.
    AddTriggerFrame(1, 12)->AddTriggerFrameBoneUserTrigger(3, Text("swing"));
    Activate();
    character->RegisterUserTriggerDelegate(UserListener());
    // The same listener again: the single event expected below shows that a repeated registration
    // does not make it hear twice.
    character->RegisterUserTriggerDelegate(UserListener());

    ASSERT_TRUE(character->Play(Text("attack")));
    // 27 steps of 1/60 s bring attack to about frame 10.8, just short of the trigger.
    AdvanceAnimation(0.45);
    EXPECT_TRUE(TriggerListener::Users().empty());
    // Six more steps reach about frame 13.2, so frame 12 is passed once.
    AdvanceAnimation(0.1);
    ASSERT_EQ(TriggerListener::Users().size(), 1u);
    ZZ::UserTriggerEvent* heard = TriggerListener::Users()[0];
    EXPECT_EQ(ZZ::BoneText(heard->boneName), "B");
    EXPECT_EQ(heard->boneNodeIndex, 3);
    EXPECT_EQ(ZZ::BoneText(heard->animationName), "attack");
    EXPECT_EQ(heard->clipIndex, 1);
    EXPECT_EQ(heard->frame, 12);
    // The event gives seconds, 12 / 24 = 0.5, although the engine clip is timed in frames.
    EXPECT_FLOAT_EQ(heard->time, 0.5f);
    EXPECT_FLOAT_EQ(heard->normalizedTime, 12.0f / 24.0f);
    EXPECT_EQ(ZZ::BoneText(heard->tag), "swing");
    EXPECT_EQ(heard->boneTransform.Get(), character->GetBoneTransform(Text("B")));
    EXPECT_EQ(heard->boneAnimation, character);

    // Removes the listener with a fresh but equal delegate. The forced event that follows would
    // raise the count to 2 if the removal had not worked.
    character->UnregisterUserTriggerDelegate(UserListener());
    character->ForceAnimationEvent(Text("attack"), 12);
    EXPECT_EQ(TriggerListener::Users().size(), 1u);
}

// A one-frame pose has no length: its trigger's normalized time is its frame over a length
// of 1, as a speed of 0 counts as 1 for the time, never the NaN of 0 / 0.
TEST_F(CharacterTriggerTest, AUserTriggerOfAClipOfNoLengthHasAFiniteNormalizedTime)
{
    CharacterSpec spec = RootACBSpec();
    spec.clips = {{"pose", 12.0f, 0, 0.0f}};
    ZZ::BoneAnimation* character = BuildCharacter(spec);
    AddTriggerFrame(0, 0)->AddTriggerFrameBoneUserTrigger(1, Text("hold"));
    Activate();
    // Makes sure of the premise: with both curve keys at time 0 the state really has no length.
    ASSERT_EQ(m_Animation->GetState(Text("pose"))->get_length(), 0.0f);
    character->RegisterUserTriggerDelegate(UserListener());

    character->ForceAnimationEvent(0, 0);
    ASSERT_EQ(TriggerListener::Users().size(), 1u);
    // Frame 0 over a length of 1 gives 0. A NaN would fail here, because it compares unequal to
    // everything.
    EXPECT_EQ(TriggerListener::Users()[0]->normalizedTime, 0.0f);
    EXPECT_EQ(TriggerListener::Users()[0]->time, 0.0f);
}

// Stored data without the per-bone trigger state (absent, or one entry short): the bone's
// trigger still reaches the listeners, with an error naming the bone, instead of a crash.
TEST_F(CharacterTriggerTest, ATriggerOfABoneWithoutTriggerStateStillAppliesAndLogs)
{
    // -1 stands for an absent array. With 3 entries, nodes 0 to 2 have a state and node 3, the
    // bone fired below, is the first without one.
    for (const int32_t stateCount : {-1, 3})
    {
        TriggerListener::Users().clear();
        // Null in the first round. In the second it is the first round's character, which must be
        // destroyed here because BuildCharacter overwrites the only pointer TearDown uses.
        SE::GameObject* previous = CharacterObject();
        ZZ::BoneAnimation* character = IdleAndAttack();
        if (previous != nullptr)
            SE::Object::DestroyImmediate(previous);
        AddTriggerFrame(1, 4)->AddTriggerFrameBoneUserTrigger(3, Text("kick"));
        if (stateCount == -1)
            character->mCurrentTriggerFrameBones = nullptr;
        else
        {
            // Keeps the states of the first nodes and drops the last one. The array is exchanged
            // before activation, so the component wakes with it.
            auto* states = ScriptNewArray<ZZ::TriggerFrameBoneCurrent*>(stateCount);
            for (int32_t i = 0; i < stateCount; ++i)
                (*states)[i] = (*character->mCurrentTriggerFrameBones)[i];
            character->mCurrentTriggerFrameBones = states;
        }
        Activate();
        character->RegisterUserTriggerDelegate(UserListener());
        // Counted after waking, so that errors from the earlier round or from activation do not
        // count as errors of the forced event.
        const size_t before = Console('E').size();

        character->ForceAnimationEvent(1, 4);
        ASSERT_EQ(TriggerListener::Users().size(), 1u) << stateCount;
        EXPECT_EQ(ZZ::BoneText(TriggerListener::Users()[0]->tag), "kick");
        ASSERT_EQ(Console('E').size(), before + 1) << stateCount;
        EXPECT_EQ(Console('E').back().text, "Bone [B] has no entry in mCurrentTriggerFrameBones");
    }
}

// A hole in the stored trigger frames is passed over by the forced firing, as the event entry
// passes over it, and the frame after it still fires.
TEST_F(CharacterTriggerTest, ForcedFiringPassesOverAMissingTriggerFrame)
{
    ZZ::BoneAnimation* character = IdleAndAttack();
    AddTriggerFrame(1, 5);
    // Both frames have the same clip and frame number. Once slot 0 is set to null, only slot 1 can
    // answer the call.
    AddTriggerFrame(1, 5)->AddTriggerFrameBoneUserTrigger(3, Text("late"));
    (*character->triggerFrames)[0] = nullptr;
    Activate();
    character->RegisterUserTriggerDelegate(UserListener());

    // The search has to go on past the null slot to reach "late"; stopping there would leave the
    // list empty.
    character->ForceAnimationEvent(1, 5);
    ASSERT_EQ(TriggerListener::Users().size(), 1u);
    EXPECT_EQ(ZZ::BoneText(TriggerListener::Users()[0]->tag), "late");
    EXPECT_TRUE(Console('E').empty());
}

TEST_F(CharacterTriggerTest, ATextureFrameRewritesCornersAndUVsWithoutARebuild)
{
    ZZ::BoneAnimation* character = IdleAndAttack();
    // The rectangle starts at (0.25, 0.5) and is 0.25 wide and 0.5 high, so u runs from 0.25 to
    // 0.5 and v from 0.5 to 1.
    ZZ::TextureAtlas* atlas = NewAtlas({{"cell", {64.0f, 32.0f}, {0.25f, 0.5f, 0.25f, 0.5f}}});
    atlas->material = MaterialAt(0);
    ZZ::TriggerFrame* frame = AddTriggerFrame(0, 0);
    // Node 2 is C, whose quad occupies vertices and UVs 8 to 11.
    frame->AddTriggerFrameBoneTextureChangeOriginal(2, atlas, Text("cell"), SE::Vector2(0.0f, 0.0f), 0);
    Activate();
    ::Mesh& mesh = EngineMesh(character->mMesh.Get());
    std::vector<uint32_t> before;
    // The triangle list before the event; finding it equal afterwards shows that the texture
    // change left the triangles alone.
    mesh.GetIndices(before, 0);

    character->ForceAnimationEvent(0, 0);
    ZZ::TriggerFrameBone* applied = frame->GetTriggerFrameBone(2);
    // Corner 0 of the quad is the upper left and corner 2 the bottom right, so these are entries 4
    // * 2 and 4 * 2 + 2.
    EXPECT_EQ((*character->mVertices)[8], applied->upperLeft);
    EXPECT_EQ((*character->mVertices)[10], applied->bottomRight);
    // The four UVs follow the corner order: upper left, bottom left, bottom right, upper right.
    EXPECT_EQ((*character->mUVs)[8], SE::Vector2(0.25f, 1.0f));
    EXPECT_EQ((*character->mUVs)[9], SE::Vector2(0.25f, 0.5f));
    EXPECT_EQ((*character->mUVs)[10], SE::Vector2(0.5f, 0.5f));
    EXPECT_EQ((*character->mUVs)[11], SE::Vector2(0.5f, 1.0f));
    // The uploaded vertex is the new corner; the triangles are the same arrays as before.
    const VertexData& vertices = mesh.GetVertexData();
    auto corner = vertices.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    // Eight steps take the iterator from vertex 0 to vertex 8, the first corner of C's quad.
    for (int k = 0; k < 8; ++k)
        ++corner;
    EXPECT_FLOAT_EQ((*corner).x, applied->upperLeft.x);
    std::vector<uint32_t> after;
    mesh.GetIndices(after, 0);
    EXPECT_EQ(after, before);
    // Forcing a frame without trigger frames does nothing and says nothing.
    character->ForceAnimationEvent(0, 7);
    character->ForceAnimationEvent(Text("run"), 0);
    character->ForceAnimationEvent(4, 0);
    const std::vector<ConsoleLine> errors = Console('E');
    // The valid clip index without a matching frame adds nothing, the unknown name adds one error
    // and the index 4 adds two: one from the range check and one from the failed search. The upper
    // end in the range text is the number of clips, not the last valid index.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].text, "ForceAnimationEvent: Could not find an animation clip with name [run]");
    EXPECT_EQ(errors[1].text, "Clip Index [4] is outside the range [0..2]");
    EXPECT_EQ(errors[2].text, "ForceAnimationEvent: Could not find an animation clip at index [4]");
}

// Stored vertex arrays one quad short of the bones: a texture frame of the last bone writes
// neither corners nor UVs past their ends, says so, and leaves the other quads as they were.
TEST_F(CharacterTriggerTest, ATextureFrameOfABoneWithoutStoredVerticesWritesNothingAndLogs)
{
    ZZ::BoneAnimation* character = IdleAndAttack();
    ZZ::TextureAtlas* atlas = NewAtlas({{"cell", {64.0f, 32.0f}, {0.25f, 0.5f, 0.25f, 0.5f}}});
    atlas->material = MaterialAt(0);
    // Node 3 needs entries 12 to 15, which the shortened arrays below do not have.
    AddTriggerFrame(0, 0)->AddTriggerFrameBoneTextureChangeOriginal(3, atlas, Text("cell"), SE::Vector2(0.0f, 0.0f),
                                                                     0);
    Activate();
    // Twelve entries cover nodes 0 to 2, four for each.
    auto* vertices = ScriptNewArray<SE::Vector3>(12);
    auto* uvs = ScriptNewArray<SE::Vector2>(12);
    for (int32_t i = 0; i < 12; ++i)
    {
        (*vertices)[i] = (*character->mVertices)[i];
        (*uvs)[i] = (*character->mUVs)[i];
    }
    // Exchanged only after activation, so the component has already woken on complete arrays.
    character->mVertices = vertices;
    character->mUVs = uvs;

    character->ForceAnimationEvent(0, 0);
    for (int32_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ((*vertices)[i], (*character->mVertices)[i]);
        EXPECT_EQ((*uvs)[i], (*character->mUVs)[i]);
    }
    std::vector<std::string> errors;
    for (const ConsoleLine& line : Console('E'))
        errors.push_back(line.text);
    // Looked up by text, so neither the order of the errors nor others beside them matter. Vertex
    // 12 is the quad's first corner, 4 * 3, and the 12 in the range is the array's length.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Vertex [12] is outside the range [0..12] of mVertices"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Vertex [12] is outside the range [0..12] of mUVs"),
              errors.end());
}

TEST_F(CharacterTriggerTest, AHigherLayerClipOwnsItsBonesUntilItStops)
{
    ZZ::BoneAnimation* character = IdleAndAttack();
    // Both clips change the depth of A: attack on layer 1 to 9, idle on layer 0 to 5. The
    // resulting depth tells which clip had its way.
    AddTriggerFrame(1, 0)->AddTriggerFrameBoneDepthChange(1, 9);
    AddTriggerFrame(0, 0)->AddTriggerFrameBoneDepthChange(1, 5);
    Activate();
    character->RegisterUserTriggerDelegate(UserListener());

    // Attack has to be playing, since its claim on the bone lasts only until it stops.
    ASSERT_TRUE(character->Play(Text("attack")));
    character->ForceAnimationEvent(1, 0);
    EXPECT_EQ((*character->mBoneSource)[1]->depth, 9);
    // The lower layer's event is passed over while attack owns the bone, so the depth stays at 9.
    character->ForceAnimationEvent(0, 0);
    EXPECT_EQ((*character->mBoneSource)[1]->depth, 9);
    // Stopping attack frees the bone, and the very same idle event now takes effect.
    character->Stop(Text("attack"));
    character->ForceAnimationEvent(0, 0);
    EXPECT_EQ((*character->mBoneSource)[1]->depth, 5);
    // The bone's trigger state names the clip that last took it over.
    EXPECT_EQ(ZZ::BoneText((*character->mCurrentTriggerFrameBones)[1]->animationName), "idle");
}

TEST_F(CharacterTriggerTest, HidingAndShowingATextureRebuildsOnlyWhenVisibilityChanges)
{
    ZZ::BoneAnimation* character = IdleAndAttack();
    // Hides node 0, the Root bone, in frame 0.
    AddTriggerFrame(0, 0)->AddTriggerFrameBoneHideTexture(0);
    AddTriggerFrame(0, 1)->AddTriggerFrameBoneDepthChange(2, 7);
    Activate();
    ::Mesh& mesh = EngineMesh(character->mMesh.Get());
    character->ForceAnimationEvent(0, 0);
    std::vector<uint32_t> indices;
    mesh.GetIndices(indices, 0);
    // Each visible quad takes two triangles or 6 indices: three bones give 18, where all four
    // would give 24.
    EXPECT_EQ(indices.size(), 18u);
    ZZ::TriggerFrameBone* hide = (*character->triggerFrames)[0]->GetTriggerFrameBone(0);
    // Root is hidden already, so firing the same entry again reports that no rebuild is needed.
    EXPECT_FALSE(character->FireTextureTrigger(hide));
    // The bone's next frame without HideTexture shows it again.
    (*character->triggerFrames)[1]->AddTriggerFrameBoneMaterialChangeOriginal(0, 0);
    // Root's new entry in frame 1 has no hide flag, so its quad returns and the count goes back to
    // 4 * 6 = 24.
    character->ForceAnimationEvent(0, 1);
    mesh.GetIndices(indices, 0);
    EXPECT_EQ(indices.size(), 24u);
}

TEST_F(CharacterTriggerTest, AColliderFrameSwitchesTheBonesBoxAndItsTriggerReachesTheListeners)
{
    ZZ::BoneAnimation* character = IdleAndAttack();
    // An import scale other than 1 shows that it is applied: the centre x of 0.5 becomes 1 and the
    // box size of 1 becomes 2.
    character->mFinalImportScale = 2.0f;
    ZZ::AnimationBone* bone = (*character->mBoneSource)[3];
    bone->CreateBoxCollider();
    auto* collider = ScriptNew<ZZ::ColliderSM>();
    collider->type = ZZ::COLLIDER_TYPE::Box;
    collider->center = SE::Vector3(0.5f, 0.0f, 0.0f);
    collider->boxSize = SE::Vector3(1.0f, 1.0f, 1.0f);
    collider->tag = Text("fist");
    collider->isTrigger = true;
    // With the animation's layer turned off, the collider's own layer, 12, goes to the bone's game
    // object.
    collider->useAnimationLayer = false;
    collider->layer = 12;
    AddTriggerFrame(1, 2)->AddTriggerFrameBoneColliderChange(3, collider);
    // A null collider makes a frame that switches the box off.
    AddTriggerFrame(1, 3)->AddTriggerFrameBoneColliderChange(3, nullptr);
    Activate();
    character->RegisterColliderTriggerDelegate(ScriptDelegateCreate<ZZ::ColliderTriggerDelegate>(
        m_Listener, ListenerMethod("HearCollider")));

    auto* box = bone->gameObject->GetComponent<SE::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The box exists but stays disabled until a collider frame switches it on.
    EXPECT_FALSE(box->get_enabled());
    ASSERT_TRUE(character->Play(1));
    character->ForceAnimationEvent(1, 2);
    EXPECT_TRUE(box->get_enabled());
    EXPECT_EQ(box->get_center(), SE::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(box->get_size(), SE::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(bone->gameObject->get_layer(), 12);

    // Another collider 3 units to the right touches the bone: the message arrives by name.
    auto* other = ScriptNew<SE::GameObject>(Text("Other"));
    auto* otherBox = other->AddComponent<SE::BoxCollider>();
    other->get_transform()->set_position(SE::Vector3(3.0f, 0.0f, 0.0f));
    // Sending the message directly needs no physics step. RequireReceiver makes a missing handler
    // show up as an error instead of passing in silence.
    bone->gameObject->SendMessage(Text("OnTriggerEnter"), otherBox, SE::SendMessageOptions::RequireReceiver);
    ASSERT_EQ(TriggerListener::Colliders().size(), 1u);
    ZZ::ColliderTriggerEvent* heard = TriggerListener::Colliders()[0];
    EXPECT_EQ(heard->triggerType, ZZ::TRIGGER_TYPE::Enter);
    EXPECT_EQ(ZZ::BoneText(heard->tag), "fist");
    EXPECT_EQ(ZZ::BoneText(heard->boneName), "B");
    EXPECT_EQ(heard->otherCollider.Get(), otherBox);
    // The expected point is worked out with the same query from the bone's position, so the test
    // holds no fixed coordinates.
    EXPECT_EQ(heard->otherColliderClosestPointToBone,
              otherBox->ClosestPointOnBounds(bone->boneTransform->get_position()));

    // Switched off again, the tag of the last switch-on stays.
    character->ForceAnimationEvent(1, 3);
    EXPECT_FALSE(box->get_enabled());
    // Switching off also sets the size to zero and puts the bone back on the character object's
    // layer.
    EXPECT_EQ(box->get_size(), SE::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bone->gameObject->get_layer(), CharacterObject()->get_layer());
    // The message is delivered by name, so it arrives even though the box is disabled.
    bone->gameObject->SendMessage(Text("OnTriggerExit"), otherBox, SE::SendMessageOptions::RequireReceiver);
    ASSERT_EQ(TriggerListener::Colliders().size(), 2u);
    EXPECT_EQ(ZZ::BoneText(TriggerListener::Colliders()[1]->tag), "fist");
    // Made by the test itself and unknown to the fixture's lists, so it has to be destroyed here.
    SE::Object::DestroyImmediate(other);
}

// A bone record whose node index lies outside the bones (damaged stored data) still reports its
// collider messages, under its own name, instead of reading past the bone array.
TEST_F(CharacterTriggerTest, AColliderMessageOfABoneWithADamagedNodeIndexCarriesItsOwnName)
{
    ZZ::BoneAnimation* character = IdleAndAttack();
    Activate();
    character->RegisterColliderTriggerDelegate(ScriptDelegateCreate<ZZ::ColliderTriggerDelegate>(
        m_Listener, ListenerMethod("HearCollider")));
    ZZ::AnimationBone* bone = (*character->mBoneSource)[3];
    // One value far past the end of the four bones and one below zero, so both bounds are covered.
    for (const int32_t node : {1 << 20, -1})
    {
        bone->boneNodeIndex = node;
        // Called directly and without another collider, so the event must also cope with a null
        // one.
        character->ColliderTrigger(ZZ::TRIGGER_TYPE::Stay, bone, nullptr, Text("fist"));
        ASSERT_FALSE(TriggerListener::Colliders().empty());
        EXPECT_EQ(ZZ::BoneText(TriggerListener::Colliders().back()->boneName), "B") << node;
        // The index is reported as stored, not corrected; only the name comes from the bone
        // record.
        EXPECT_EQ(TriggerListener::Colliders().back()->boneNodeIndex, node);
    }
    // The index is still -1 from the loop. Collisions take a separate path, and their last event
    // can be read back without a registered listener.
    character->Collision(ZZ::COLLISION_TYPE::Enter, bone, nullptr, Text("fist"));
    EXPECT_EQ(ZZ::BoneText(character->get_LastCollisionEvent()->boneName), "B");
}

// ListenerMethod can find only the methods listed here, so each new Hear method needs a line of
// its own.
SCRIPT_MEMBERS(TriggerListener)
{
    SCRIPT_METHOD(HearUser);
    SCRIPT_METHOD(HearCollider);
}
