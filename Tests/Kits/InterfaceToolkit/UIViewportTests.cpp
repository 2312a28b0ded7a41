/*
 * Calls the component callbacks by hand on a fixed 1024 x 768 screen and checks the camera rect,
 * size and enabled state that follow. Objects made through the fixture's helper are recorded there
 * and destroyed in TearDown. The window rectangle and the static UIRoot list are shared beyond a
 * single test, so they are saved before it and put back after it. Expected numbers come from the
 * screen size: half of the 768 rows, 384, is the orthographic size that maps one world unit to one
 * row.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Kits/InterfaceToolkit/UI/UIViewport.h"
#include "Runtime/camera/RenderManager.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
// A 1024 x 768 screen and window, both put back at the end.
class UIViewportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedRoots = UIRoot::list;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1024.0f, 768.0f});
    }
    void TearDown() override
    {
        GetRenderManager().SetWindowRect(m_SavedWindow);
        for (SE::GameObject* go : m_Objects)
        {
            // A child dies with its parent, so a later entry may already be gone: in the UIRoot
            // test, destroying Root takes Camera along.
            if (SE::Object::op_Implicit(go))
                SE::Object::DestroyImmediate(go);
        }
        // Restored after the objects are destroyed, so nothing their destruction does to the list
        // outlasts the test.
        UIRoot::list = m_SavedRoots;
    }
    SE::GameObject* NewObject(const char* name, SE::GameObject* parent = nullptr)
    {
        SE::GameObject* go = ScriptNew<SE::GameObject>(Text(name));
        m_Objects.push_back(go);
        if (parent != nullptr)
            go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    // An orthographic camera whose world units are screen vaders, the origin at the centre.
    SE::Camera* NewVaderCamera(const char* name)
    {
        SE::Camera* cam = NewObject(name)->AddComponent<SE::Camera>();
        cam->set_orthographic(true);
        cam->set_orthographicSize(384.0f);
        cam->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
        return cam;
    }

    ScopedScreenManager m_Screen{1024, 768};
    Rectf m_SavedWindow;
    BetterList<UIRoot*>* m_SavedRoots = nullptr;
    std::vector<SE::GameObject*> m_Objects;
};

TEST_F(UIViewportTest, TheViewportFollowsItsMarkers)
{
    SE::Camera* source = NewVaderCamera("Source");
    SE::Camera* cam = NewObject("View")->AddComponent<SE::Camera>();
    UIViewport* viewport = cam->get_gameObject()->AddComponent<UIViewport>();
    viewport->sourceCamera = source;
    viewport->topLeft = NewObject("TopLeft")->get_transform();
    viewport->bottomRight = NewObject("BottomRight")->get_transform();
    viewport->topLeft->set_position(SE::Vector3(-256.0f, 192.0f, 0.0f));
    viewport->bottomRight->set_position(SE::Vector3(256.0f, -192.0f, 0.0f));
    // Checks the setup first: the marker lies 512 - 256 = 256 columns from the left edge.
    ASSERT_EQ(source->WorldToScreenPoint(viewport->topLeft->get_position()).x, 256.0f);

    viewport->Start();
    viewport->LateUpdate();
    // Left edge 256 / 1024 = 0.25, bottom edge (384 - 192) / 768 = 0.25, and the 512 x 384 area is
    // half the screen both ways.
    EXPECT_EQ(cam->get_rect(), SE::Rect(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(cam->get_orthographicSize(), 0.5f);
}

TEST_F(UIViewportTest, TheOrthoCameraShowsOneUnitPerVaderRow)
{
    SE::Camera* cam = NewObject("Ortho")->AddComponent<SE::Camera>();
    UIOrthoCamera* ortho = cam->get_gameObject()->AddComponent<UIOrthoCamera>();
    ortho->Start();
    EXPECT_TRUE(cam->get_orthographic());
    ortho->Update();
    EXPECT_FLOAT_EQ(cam->get_orthographicSize(), 384.0f);
    // The size is also scaled by the transform's y scale: 384 * 2 / 768 = 1.
    cam->get_transform()->set_localScale(SE::Vector3(1.0f, 2.0f / 768.0f, 1.0f));
    ortho->Update();
    EXPECT_FLOAT_EQ(cam->get_orthographicSize(), 1.0f);
}

TEST_F(UIViewportTest, ARootSwitchesOffTheOrthoCameraBelowIt)
{
    SE::GameObject* rootObject = NewObject("Root");
    UIRoot* root = rootObject->AddComponent<UIRoot>();
    SE::Camera* cam = NewObject("Camera", rootObject)->AddComponent<SE::Camera>();
    // A size other than 1, so the check for 1 below proves that Start wrote it.
    cam->set_orthographicSize(5.0f);
    UIOrthoCamera* ortho = cam->get_gameObject()->AddComponent<UIOrthoCamera>();

    ScopedLogCapture log;
    root->Start();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "UIRoot should not be active at the same time as UIOrthoCamera. Disabling UIOrthoCamera.");
    EXPECT_FALSE(ortho->get_enabled());
    EXPECT_EQ(cam->get_orthographicSize(), 1.0f);
    EXPECT_EQ(rootObject->get_transform()->get_localScale(), SE::Vector3(1.0f, 1.0f, 1.0f)) << "scaled at its first update";
}
}
