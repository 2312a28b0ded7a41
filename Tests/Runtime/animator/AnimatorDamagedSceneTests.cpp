// The Animator over a damaged scene, as the title scene of a damaged bundle gave it: the hip lists
// beside its leg an empty child entry (the writer stores a reference to an absent object so) and a
// transform of no game object. The animator walks every child below its game object as it builds its bindings, so the
// load must leave it a tree of game objects' transforms: the two entries go with a line each, and
// the walk plays the leg.
#include <gtest/gtest.h>

#include <memory>

#include "Tests/Runtime/animator/AnimatorTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace animator_test
{
namespace
{
constexpr LocalIdentifierInFile kAbsent = 99;
constexpr LocalIdentifierInFile kStrayTransform = 7;

class AnimatorOnADamagedScene : public AnimatorTest
{
protected:
    void SetUp() override
    {
        m_Console = std::make_unique<ConsoleCapture>();
        AnimatorTest::SetUp();
    }

    void TearDown() override
    {
        // No game object takes the stray transform along.
        if (Object* stray = Loaded(kStrayTransform))
            DestroySingleObject(stray);
        AnimatorTest::TearDown();
        m_Console.reset();
    }

    Json Scene() const override
    {
        Json scene = MoverScene();
        for (Json& object : scene["objects"])
            if (object["localID"] == kHipTransform)
                object["fields"]["m_Children"] = Json::array({SceneFileDescription::Reference(kLegTransform),
                                                              SceneFileDescription::Reference(kAbsent),
                                                              SceneFileDescription::Reference(kStrayTransform)});
        scene["objects"].push_back(SceneFileDescription::TransformObject(kStrayTransform, 0, {}, kHipTransform));
        return scene;
    }

    std::unique_ptr<ConsoleCapture> m_Console;
};
} // namespace

TEST_F(AnimatorOnADamagedScene, ChildrenWithoutAGameObjectGoBeforeTheAnimatorWalksThem)
{
    ASSERT_EQ(m_HipTransform->GetChildrenCount(), 1);
    EXPECT_EQ(&m_HipTransform->GetChild(0), m_LegTransform);
    const std::string text = m_Console->Text();
    EXPECT_NE(text.find(m_Path + ": Transform 'hip' (path id 4), m_Children[1]: the entry names nothing; the entry is "
                                 "dropped"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(m_Path + ": Transform 'Transform' (path id 7), m_GameObject: the transform is not its game "
                                 "object's transform; its parent and child links are dropped"),
              std::string::npos)
        << text;

    AnimationClip& walk = MakeAnimatorClip("walk", {Ramp(1.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding());
    AnimatorController& controller = MakeController(WalkController(), {&walk});
    AddAnimator(&controller);
    RunFrames(0.5);
    EXPECT_NEAR(m_LegTransform->GetLocalPosition().x, 0.5f, 1e-5f);
}
} // namespace animator_test
