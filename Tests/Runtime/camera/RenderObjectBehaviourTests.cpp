// Script components that render: with "OnRenderObject" linked into the render manager's list
// while added to their managers and called from it; with "OnRenderImage" on a camera's game
// object, an image filter of that camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/ImageFilters.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/RenderManager.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace render_object_behaviour_tests
{
// Shared by the probe and the tests, since the test only names the script class and has no way to
// pass the instance a log. It lives as long as the process, so a test has to clear it before
// counting.
std::vector<std::string>& RenderObjectLog()
{
    static std::vector<std::string> log;
    return log;
}

class RenderObjectProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RenderObjectProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "CameraTests",
                 "RenderObjectProbe")
public:
    void OnRenderObject();
};

void RenderObjectProbe::OnRenderObject()
{
    RenderObjectLog().push_back("OnRenderObject");
}

class RenderImageProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RenderImageProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "CameraTests",
                 "RenderImageProbe")
public:
    void OnRenderImage(RevazErevav::Object* source, RevazErevav::Object* destination);
};

// Left empty on purpose: having the method is what turns the script into an image filter, and no
// image is rendered here.
void RenderImageProbe::OnRenderImage(RevazErevav::Object*, RevazErevav::Object*) {}

using RenderObjectBehaviourTest = BehaviourTests::ScriptBehaviourTest;

// The filter list follows the script's enabled state: one final filter while enabled, none while
// disabled, and again exactly one, not two, after it is enabled a second time.
TEST_F(RenderObjectBehaviourTest, RenderImageScriptsBecomeImageFiltersOfTheirCamera)
{
    GameObject& gameObject = MakeGameObject("camera");
    Camera& camera = GameObjectTestClasses::AttachComponent<Camera>(gameObject);
    // Held by reference, so each check below sees the camera's current list and not a copy from
    // before the script was added.
    const ImageFilters& filters = camera.GetRenderLoop().GetImageFilters();
    ::ScriptBehaviour* behaviour = AddScript(gameObject, ScriptClassOf<RenderImageProbe>());
    ASSERT_NE(behaviour, nullptr);
    ASSERT_EQ(filters.GetFinalFilters().size(), 1u);
    EXPECT_EQ(filters.GetFinalFilters()[0].behaviour, behaviour);
    EXPECT_FALSE(filters.HasAfterOpaqueFilters()) << "the method has no after-opaque attribute";

    behaviour->SetEnabled(false);
    EXPECT_FALSE(filters.HasFilters());
    behaviour->SetEnabled(true);
    EXPECT_EQ(filters.GetFinalFilters().size(), 1u);
    behaviour->SetEnabled(false);
    camera.SetEnabled(false);
}

// The render manager's list is checked together with the calls: enabling links the script and one
// invocation logs once; disabling unlinks it, and a further invocation logs nothing.
TEST_F(RenderObjectBehaviourTest, EnabledScriptsWithTheMethodAreCalledAfterACamera)
{
    RenderObjectLog().clear();
    List<Behaviour>& list = GetRenderManager().GetOnRenderObjectList();
    // Other behaviours may already be in the manager's list, so the test compares with this count
    // and does not expect absolute numbers.
    const size_t before = list.Count();
    GameObject& gameObject = MakeGameObject("renders");
    ::ScriptBehaviour* behaviour = AddScript(gameObject, ScriptClassOf<RenderObjectProbe>());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(list.Count(), before + 1);

    GetRenderManager().InvokeOnRenderObject();
    EXPECT_EQ(RenderObjectLog(), std::vector<std::string>{"OnRenderObject"});
    EXPECT_EQ(list.Count(), before + 1) << "each node goes back into the list";

    behaviour->SetEnabled(false);
    EXPECT_EQ(list.Count(), before);
    GetRenderManager().InvokeOnRenderObject();
    // Still the one entry from the first invocation, as the log was not cleared in between.
    EXPECT_EQ(RenderObjectLog().size(), 1u);
}
}

// Stands outside the test namespace and therefore names the class in full. The method is listed
// here in addition to its C++ declaration, under the name by which the engine looks for it.
SCRIPT_MEMBERS(render_object_behaviour_tests::RenderObjectProbe)
{
    SCRIPT_METHOD(OnRenderObject);
}

SCRIPT_MEMBERS(render_object_behaviour_tests::RenderImageProbe)
{
    SCRIPT_METHOD(OnRenderImage);
}
