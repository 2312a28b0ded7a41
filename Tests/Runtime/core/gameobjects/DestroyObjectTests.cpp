#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/serialize/AssetBundle.h"
#include "Runtime/ui/RectTransform.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"

using namespace GameObjectTestClasses;
using Strings = std::vector<std::string>;

namespace
{
std::vector<std::string> gDeleted;
std::vector<std::string> gLabels;

// Records the object's deletion under a label that outlives the object.
void OnDeleted(void* userData, Object*, int eventKind)
{
    if (eventKind == kObjectEventWillDestroy)
        gDeleted.push_back(gLabels[reinterpret_cast<size_t>(userData)]);
}

void WatchDeletion(Object& object, const std::string& label)
{
    gLabels.push_back(label);
    object.AddEvent(OnDeleted, reinterpret_cast<void*>(gLabels.size() - 1));
}

void WatchGameObject(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        WatchDeletion(*component, std::string(gameObject.GetName()) + "." + component->GetClassName());
    }
    WatchDeletion(gameObject, gameObject.GetName());
}
}

class DestroyObjectTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        gDeleted.clear();
        gLabels.clear();
    }
    void TearDown() override
    {
        SetDestroyImmediateForbidden(false);
        GameObjectTest::TearDown();
    }

    GameObject& MakeWithRecorder(const char* name)
    {
        return Track(CreateGameObjectWithComponents(name, "Transform", "RecordingComponent", nullptr));
    }
};

TEST_F(DestroyObjectTest, DestroyingAParentDestroysTheHierarchyInOrder)
{
    GameObject& parent = MakeWithRecorder("Parent");
    GameObject& left = MakeWithRecorder("Left");
    GameObject& right = MakeWithRecorder("Right");
    SetParent(left, &parent);
    SetParent(right, &parent);
    for (GameObject* gameObject : {&parent, &left, &right})
        WatchGameObject(*gameObject);
    Events().clear();

    DestroyObjectImmediate(&parent, false);
    EXPECT_EQ(Events(), (Strings{"deactivate3:Left", "deactivate3:Right", "deactivate3:Parent", "will-destroy:Parent",
                                 "will-destroy:Left", "will-destroy:Right"}));
    EXPECT_EQ(gDeleted, (Strings{"Left.Transform", "Left.RecordingComponent", "Left", "Right.Transform",
                                 "Right.RecordingComponent", "Right", "Parent.Transform",
                                 "Parent.RecordingComponent", "Parent"}));
    EXPECT_TRUE(m_Console.Text().empty());
}

TEST_F(DestroyObjectTest, DestroyingAComponentTakesItOutOfItsGameObject)
{
    GameObject& gameObject = MakeWithRecorder("Owner");
    Component& recorder = *gameObject.GetComponentAtIndex(1);
    WatchDeletion(recorder, "recorder");
    Events().clear();

    DestroyObjectImmediate(&recorder, false);
    EXPECT_EQ(Events(), (Strings{"deactivate2:Owner", "will-destroy:Owner"}));
    EXPECT_EQ(gDeleted, (Strings{"recorder"}));
    EXPECT_EQ(gameObject.GetComponentCount(), 1);

    // Inactive: no deactivation notice.
    gameObject.SetActive(false);
    RecordingComponent& second = AttachComponent<RecordingComponent>(gameObject);
    Events().clear();
    DestroyObjectImmediate(&second, false);
    EXPECT_EQ(Events(), (Strings{"will-destroy:Owner"}));

    // A component without a game object is told and deleted.
    RecordingComponent& loose = *CreateObjectOfType<RecordingComponent>();
    WatchDeletion(loose, "loose");
    Events().clear();
    DestroyObjectImmediate(&loose, false);
    EXPECT_EQ(Events(), (Strings{"will-destroy:RecordingComponent"}));
    EXPECT_EQ(gDeleted.back(), "loose");
}

TEST_F(DestroyObjectTest, RemovalChecks)
{
    struct Case
    {
        std::vector<const char*> components; // after the Transform; the first of them is destroyed
        bool force;
        const char* message;                 // none: destroyed
    };
    const Case cases[] = {
        {{}, false,
         "Can't destroy Transform component of 'Subject'. If you want to destroy the game object, please call "
         "'Destroy' on the game object instead. Destroying the transform component is not allowed."},
        {{"Rigidbody", "FixedJoint"}, false, "Can't remove Rigidbody because FixedJoint depends on it"},
        {{"Rigidbody", "FixedJoint"}, true, nullptr},
        {{"Rigidbody", "FixedJoint", "FixedJoint"}, false,
         "Can't remove Rigidbody because FixedJoint, FixedJoint depends on it"},
        {{"AudioSource", "AudioLowPassFilter"}, false, nullptr},
        {{"MeshRenderer", "TextMesh"}, false, "Can't remove MeshRenderer because TextMesh depends on it"},
    };
    for (const Case& c : cases)
    {
        GameObject& subject = Make("Subject");
        for (const char* name : c.components)
            AddComponentByName(subject, name, nullptr);
        const int count = subject.GetComponentCount();
        Component* target = subject.GetComponentAtIndex(c.components.empty() ? 0 : 1);
        m_Console.Clear();
        DestroyObjectImmediate(target, c.force);
        if (c.message == nullptr)
        {
            EXPECT_EQ(subject.GetComponentCount(), count - 1) << c.components[0];
            EXPECT_TRUE(m_Console.Text().empty()) << m_Console.Text();
            continue;
        }
        EXPECT_EQ(subject.GetComponentCount(), count);
        EXPECT_TRUE(Logged(c.message)) << m_Console.Text();
    }

    // A second component of the same class stands in for the first.
    GameObject& doubled = Make("Doubled");
    AddComponentByName(doubled, "FixedJoint", nullptr);
    Rigidbody& extra = AttachComponent<Rigidbody>(doubled);
    std::string error = "stale";
    EXPECT_TRUE(CanRemoveComponent(extra, &error));
    EXPECT_EQ(error, "");

    // A RectTransform is refused even with force.
    GameObject& panel = Make("Panel");
    UI::RectTransform& rect = AttachComponent<UI::RectTransform>(panel);
    m_Console.Clear();
    DestroyObjectImmediate(&rect, true);
    EXPECT_TRUE(Logged("Can't destroy RectTransform component of 'Panel'. If you want to destroy the game object, "
                       "please call 'Destroy' on the game object instead. Destroying the RectTransform component "
                       "is not allowed."));
    EXPECT_EQ(panel.GetComponentIndex(&rect), 1);
}

TEST_F(DestroyObjectTest, ForbiddenAndRepeatedDestructionIsRefused)
{
    GameObject& gameObject = MakeWithRecorder("Guarded");
    Component& recorder = *gameObject.GetComponentAtIndex(1);

    SetDestroyImmediateForbidden(true);
    DestroyObjectImmediate(&recorder, false);
    DestroyObjectImmediate(&gameObject, false);
    EXPECT_TRUE(Logged("Destroying components immediately is not permitted during physics trigger/contact, "
                       "animation event callbacks or OnValidate. You must use Destroy instead."));
    EXPECT_TRUE(Logged("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                       "animation event callbacks or OnValidate. You must use Destroy instead."));
    EXPECT_EQ(gameObject.GetComponentCount(), 2);
    SetDestroyImmediateForbidden(false);

    // Destroying the game object again from a destroy notice is refused; the first destruction ends.
    const InstanceID instanceID = gameObject.GetInstanceID();
    static_cast<RecordingComponent&>(recorder).onWillDestroy = [](RecordingComponent& self) {
        DestroyObjectImmediate(self.GetGameObject(), false);
        DestroyObjectImmediate(&self, false);
    };
    m_Console.Clear();
    DestroyObjectImmediate(&gameObject, false);
    EXPECT_EQ(FindObjectInMap(instanceID), nullptr);
    const std::string again = "Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                              "OnDisable or OnDestroy.";
    const std::string& text = m_Console.Text();
    ASSERT_NE(text.find(again), std::string::npos);
    EXPECT_NE(text.find(again, text.find(again) + 1), std::string::npos);
}

TEST_F(DestroyObjectTest, AGameObjectBeingActivatedSurvivesDetached)
{
    GameObject& parent = MakeWithRecorder("Parent");
    GameObject& child = MakeWithRecorder("Child");
    SetParent(child, &parent);
    const InstanceID parentID = parent.GetInstanceID();
    static_cast<RecordingComponent*>(child.GetComponentAtIndex(1))->onDeactivate = [&](RecordingComponent&) {
        // The child is being deactivated: destroying it, or the whole hierarchy, leaves it alone.
        DestroyObjectImmediate(&child, false);
        DestroyObjectImmediate(&parent, false);
    };
    child.SetActive(false);

    EXPECT_TRUE(Logged("Cannot destroy GameObject while it is being activated or deactivated."));
    EXPECT_EQ(FindObjectInMap(parentID), nullptr);
    EXPECT_EQ(FindObjectInMap(child.GetInstanceID()), &child);
    EXPECT_EQ(child.GetComponentCount(), 2);
    EXPECT_EQ(TransformOf(child).GetParent(), nullptr);
    EXPECT_TRUE(child.IsActive() == false && child.IsSelfActive() == false);
}

TEST_F(DestroyObjectTest, ADestroyNoticeThatDestroysAnAncestorLeavesTheFirstTeardownToFinish)
{
    GameObject& parent = MakeWithRecorder("Parent");
    GameObject& child = MakeWithRecorder("Child");
    GameObject& grandchild = MakeWithRecorder("Grandchild");
    GameObject& sibling = MakeWithRecorder("Sibling");
    SetParent(child, &parent);
    SetParent(sibling, &parent);
    SetParent(grandchild, &child);
    for (GameObject* gameObject : {&parent, &child, &grandchild, &sibling})
        WatchGameObject(*gameObject);
    static_cast<RecordingComponent*>(child.GetComponentAtIndex(1))->onWillDestroy = [&](RecordingComponent&) {
        DestroyObjectImmediate(&parent, false);
    };
    Events().clear();

    // The parent's teardown finds the child already being destroyed: it leaves the child and
    // what hangs below it to the teardown that began there, which then ends as usual.
    DestroyObjectImmediate(&child, false);
    EXPECT_EQ(Events(), (Strings{"deactivate3:Grandchild", "deactivate3:Child", "will-destroy:Child",
                                 "deactivate3:Sibling", "deactivate3:Parent", "will-destroy:Parent",
                                 "will-destroy:Sibling", "will-destroy:Grandchild"}));
    EXPECT_EQ(gDeleted, (Strings{"Sibling.Transform", "Sibling.RecordingComponent", "Sibling", "Parent.Transform",
                                 "Parent.RecordingComponent", "Parent", "Grandchild.Transform",
                                 "Grandchild.RecordingComponent", "Grandchild", "Child.Transform",
                                 "Child.RecordingComponent", "Child"}));
    EXPECT_TRUE(m_Console.Text().empty()) << m_Console.Text();
}

TEST_F(DestroyObjectTest, OtherObjectsAndBatches)
{
    Object& bundle = *CreateObjectOfType<AssetBundle>();
    DestroyObjectImmediate(&bundle, false);
    EXPECT_TRUE(Logged("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy "
                       "an asset bundle."));
    EXPECT_EQ(FindObjectInMap(bundle.GetInstanceID()), &bundle);
    DestroySingleObject(&bundle);

    Object& texture = *CreateObjectOfClass(ObjectTestClasses::Texture2D::kClassID, 0, kMemBaseObject,
                                           kCreateObjectDefault);
    const InstanceID textureID = texture.GetInstanceID();
    DestroyObjectImmediate(&texture, false);
    EXPECT_EQ(FindObjectInMap(textureID), nullptr);
    DestroyObjectImmediate(nullptr, false);

    Object& first = *CreateObjectOfType<ObjectTestClasses::TestObject>();
    Object& second = *CreateObjectOfType<ObjectTestClasses::TestObject>();
    WatchDeletion(first, "first");
    WatchDeletion(second, "second");
    // A repeated id deletes its object once.
    const InstanceID ids[] = {second.GetInstanceID(), -999990, first.GetInstanceID(), second.GetInstanceID()};
    DeleteObjectsByInstanceID(ids, 4);
    EXPECT_EQ(gDeleted, (Strings{"second", "first"}));
}
