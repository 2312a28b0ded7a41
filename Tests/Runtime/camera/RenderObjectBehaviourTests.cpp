// Script components with an "OnRenderObject" method: linked into the render manager's list
// while added to their managers, and called from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/camera/RenderManager.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace render_object_behaviour_tests
{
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

using RenderObjectBehaviourTest = BehaviourTests::ScriptBehaviourTest;

TEST_F(RenderObjectBehaviourTest, EnabledScriptsWithTheMethodAreCalledAfterACamera)
{
    RenderObjectLog().clear();
    List<Behaviour>& list = GetRenderManager().GetOnRenderObjectList();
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
    EXPECT_EQ(RenderObjectLog().size(), 1u);
}
}

SCRIPT_MEMBERS(render_object_behaviour_tests::RenderObjectProbe)
{
    SCRIPT_METHOD(OnRenderObject);
}
