// RIRITools over the toolkit's classes: an interface root made on demand (for a widget without a
// panel too), depths renumbered, trigger boxes fitted to widgets, trees switched on with their
// widgets finding panels, draw calls made at once, and the clipboard.
#include <cstdint>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "ScriptEngine/Audio.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/IMGUI/GUIUtility.h"
#include "ScriptEngine/ScriptableObject.h"
#include "ScriptEngine/LayerMask.h"
#include "Tests/Kits/InterfaceToolkit/PanelTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace ToolsCases
{
const SE::Color kGreen(0, 1, 0, 1);

class RIRIToolsWidgetsTest : public PanelTest
{
protected:
    // The recording device goes in before the base's set-up and comes out after its tear-down, so
    // whatever PanelTest makes and releases meets the same device.
    void SetUp() override
    {
        m_Previous = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        PanelTest::SetUp();
    }
    void TearDown() override
    {
        // Objects the tools made: the roots with their cameras.
        if (UIRoot::list != nullptr)
            for (int32_t i = UIRoot::list->size; i > 0;)
                m_ObjectIDs.push_back((*UIRoot::list->buffer)[--i]->get_gameObject()->GetInstanceID());
        PanelTest::TearDown();
        // Restored last, and necessarily: m_Device is a member and ends with the fixture, so a
        // global left pointing at it would dangle in the next test.
        SetGfxDevice(m_Previous);
    }
    static std::string Name(SE::Object* obj) { return ScriptRuntime::StringToUTF8(obj->get_name()); }

    RecordingGfxDevice m_Device;
    GfxDevice* m_Previous = nullptr;
};

TEST_F(RIRIToolsWidgetsTest, CreateUIMakesARootWithItsCameraAndPanel)
{
    // These tests run without the project's layer names: the root goes on the default layer.
    ASSERT_EQ(SE::LayerMask::NameToLayer(Text("UI")), -1);
    // Called without a layer, CreateUI looks for one by name. Neither name exists here, so it
    // settles for layer 0 and says so in the log.
    UIPanel* unnamed = RIRITools::CreateUI(false);
    ASSERT_TRUE(SE::Object::op_Implicit(unnamed));
    EXPECT_EQ(unnamed->get_gameObject()->get_layer(), 0);
    EXPECT_EQ(m_Log.Lines().back(), "No layer is named \"UI\" or \"2D UI\": the new interface root is placed on layer 0");

    // Passing a layer avoids the lookup by name. Since the first root sits on layer 0, it does not
    // serve layer 5 and a second root is made.
    const int32_t ui = 5;
    UIPanel* panel = RIRITools::CreateUI(false, ui);
    ASSERT_TRUE(SE::Object::op_Implicit(panel));
    EXPECT_NE(panel, unnamed);
    SE::GameObject* rootObject = panel->get_gameObject();
    EXPECT_EQ(Name(rootObject), "UI Root");
    EXPECT_EQ(rootObject->get_layer(), ui);
    UIRoot* root = rootObject->GetComponent<UIRoot>();
    ASSERT_TRUE(SE::Object::op_Implicit(root));
    EXPECT_EQ(root->scalingStyle, UIRoot::Scaling::Flexible);

    SE::Camera* cam = rootObject->GetComponentInChildren<SE::Camera>();
    ASSERT_TRUE(SE::Object::op_Implicit(cam));
    EXPECT_EQ(Name(cam->get_gameObject()), "Camera");
    EXPECT_TRUE(cam->get_orthographic());
    EXPECT_EQ(cam->get_orthographicSize(), 1.0f);
    // An orthographic camera may have its near plane behind it. The range -10 to 10 keeps widgets
    // in the camera's own plane visible.
    EXPECT_EQ(cam->get_nearClipPlane(), -10.0f);
    EXPECT_EQ(cam->get_farClipPlane(), 10.0f);
    EXPECT_EQ(cam->get_depth(), 1.0f) << "in front of the first root's camera";
    // Clearing depth alone leaves the picture of the camera drawn before this one in place; a
    // colour clear would wipe out the first interface.
    EXPECT_EQ(cam->get_clearFlags(), SE::CameraClearFlags::Depth) << "which clears to a colour";
    // The colour is read from the runtime's own camera, found through the instance ID that the
    // script object shares with it.
    const ColorRGBAf background =
        static_cast<::Camera*>(FindObjectInMap(cam->GetInstanceID()))->GetBackgroundColor();
    EXPECT_EQ(background.r, 0.5f);
    EXPECT_EQ(background.a, 1.0f);
    EXPECT_EQ(cam->get_cullingMask(), 1 << ui);
    EXPECT_TRUE(SE::Object::op_Implicit(cam->GetComponent<UICamera>()));
    EXPECT_FALSE(SE::Object::op_Implicit(cam->GetComponent<SE::AudioListener>())) << "the first root has one";
    SE::Camera* first = unnamed->get_gameObject()->GetComponentInChildren<SE::Camera>();
    EXPECT_EQ(first->get_depth(), 0.0f);
    EXPECT_EQ(first->get_cullingMask(), 1) << "it no longer draws the second root's layer, only its own";
    EXPECT_TRUE(SE::Object::op_Implicit(first->GetComponent<SE::AudioListener>()));

    // Asked again for that layer, the root is reused.
    EXPECT_EQ(RIRITools::CreateUI(false, ui), panel);
}

TEST_F(RIRIToolsWidgetsTest, AWidgetWithoutAPanelGetsARootMadeForItsLayer)
{
    // No panel stands above this object, so the quad's search in the coming frame ends without one
    // and a root is made for layer 5.
    SE::GameObject* loose = NewObject("Loose");
    loose->set_layer(5);
    ToolkitTestQuad* quad = NewQuad("Quad", loose, NewMaterial(), kGreen, 10.0f, 0.0f, 0);
    RunFrame();
    ASSERT_TRUE(quad->panel);
    EXPECT_EQ(Name(quad->panel->get_gameObject()), "UI Root");
    // It is the topmost object above the quad that is moved, not the quad alone.
    EXPECT_EQ(loose->get_transform()->get_parent(), quad->panel->get_transform()) << "moved below the new panel";
    EXPECT_EQ(DrawCalls(quad->panel.Get()).size(), 1u);
}

TEST_F(RIRIToolsWidgetsTest, DepthsAreRenumberedInDrawingOrderKeepingEqualNeighbours)
{
    UIPanel* panel = NewPanel("Panel");
    SE::Material* material = NewMaterial();
    std::vector<ToolkitTestQuad*> quads;
    for (int32_t depth : {12, 5, 9, 5})
        quads.push_back(NewQuad("Quad", panel->get_gameObject(), material, kGreen, 0.0f, 0.0f, depth));
    // The frame lets the widgets join their panel before their depths are worked on.
    RunFrame();
    RIRITools::NormalizeWidgetDepths(panel->get_gameObject());
    std::vector<int32_t> depths;
    for (ToolkitTestQuad* q : quads)
        depths.push_back(q->get_depth());
    // Sorted, 12, 5, 9, 5 is 5, 5, 9, 12. Equal depths share a number, giving 0, 0, 1, 2, which
    // reads 2, 0, 1, 0 in the order the quads were made.
    EXPECT_EQ(depths, (std::vector<int32_t>{2, 0, 1, 0}));
    // One more than the highest depth in use, here 2.
    EXPECT_EQ(RIRITools::CalculateNextDepth(panel->get_gameObject()), 3);

    // Brought forward, a widget goes in front of the others and all are renumbered.
    RIRITools::BringForward(quads[1]->get_gameObject());
    depths.clear();
    for (ToolkitTestQuad* q : quads)
        depths.push_back(q->get_depth());
    // The second quad leaves the pair that shared depth 0 and goes above the old top, 2. The
    // others keep their order, so the four now hold four different depths.
    EXPECT_EQ(depths, (std::vector<int32_t>{2, 3, 1, 0}));
    EXPECT_EQ(RIRITools::AdjustDepth(NewObject("Lone"), 5), 0) << "no panel above";

    // Depths at the ends of the int range move no further than the end, never round to the other.
    UIPanel* edges = NewPanel("Edges");
    ToolkitTestQuad* front = NewQuad("Front", edges->get_gameObject(), material, kGreen, 0.0f, 0.0f, INT32_MAX - 10);
    ToolkitTestQuad* back = NewQuad("Back", edges->get_gameObject(), material, kGreen, 0.0f, 0.0f, INT32_MIN + 10);
    ToolkitTestQuad* middle = NewQuad("Middle", edges->get_gameObject(), material, kGreen, 0.0f, 0.0f, 0);
    RunFrame();
    // INT32_MAX - 10 + 1000 would pass the end by 990, so the depth stops at the end. The result
    // is 2 where a widget was moved, against 0 for the object without a panel.
    EXPECT_EQ(RIRITools::AdjustDepth(front->get_gameObject(), 1000), 2);
    EXPECT_EQ(front->get_depth(), INT32_MAX);
    EXPECT_EQ(RIRITools::AdjustDepth(back->get_gameObject(), -1000), 2);
    EXPECT_EQ(back->get_depth(), INT32_MIN);
    // The distance from INT32_MIN to INT32_MAX does not fit an int32_t, so this order cannot be
    // had by subtracting one depth from the other.
    RIRITools::NormalizeWidgetDepths(edges->get_gameObject());
    EXPECT_EQ(back->get_depth(), 0);
    EXPECT_EQ(middle->get_depth(), 1);
    EXPECT_EQ(front->get_depth(), 2);

    // A caller's list with an empty slot is refused whole.
    ScriptArrayOf<UIWidget*>* holed = ScriptNewArray<UIWidget*>(3);
    (*holed)[0] = front;
    (*holed)[2] = back;
    EXPECT_EQ(Raised([holed] { RIRITools::NormalizeWidgetDepths(holed); }),
              "NullReferenceException: Object reference not set to an instance of an object");
    // Read again to show that nothing was written before the hole was met: with the middle widget
    // absent from the list, a renumbering would have turned this 2 into 1.
    EXPECT_EQ(front->get_depth(), 2);
    EXPECT_EQ(back->get_depth(), 0);
}

// A widget not yet in a panel sorts after the placed ones, so the widgets' order stays a strict
// one: by depth alone it would come before the first panel's widget and after the second's.
TEST_F(RIRIToolsWidgetsTest, WidgetsWithoutAPanelRenumberAfterThePlacedOnesInAStrictOrder)
{
    UIPanel* back = NewPanel("Back");
    UIPanel* front = NewPanel("Front");
    back->set_depth(0);
    front->set_depth(1);
    SE::Material* material = NewMaterial();
    // The depths are chosen to make a circle if panels were ignored for the loose widget alone:
    // deep comes before shallow by panel, shallow (1) before loose (3) by depth, and loose (3)
    // before deep (5) by depth.
    ToolkitTestQuad* deep = NewQuad("Deep", back->get_gameObject(), material, kGreen, 0.0f, 0.0f, 5);
    ToolkitTestQuad* shallow = NewQuad("Shallow", front->get_gameObject(), material, kGreen, 0.0f, 0.0f, 1);
    RunFrame();
    // Made after the frame and followed by no other, because a frame would give it a panel of its
    // own.
    ToolkitTestQuad* loose = NewQuad("Loose", NewObject("Loose"), material, kGreen, 0.0f, 0.0f, 3);
    ASSERT_FALSE(loose->panel);
    const std::vector<UIWidget*> widgets = {deep, shallow, loose};
    for (UIWidget* x : widgets)
        for (UIWidget* y : widgets)
        {
            // Swapping the arguments must flip the sign. Where x and y are the same widget this
            // also demands 0, the one value equal to its own negative.
            EXPECT_EQ(UIWidget::FullCompareFunc(x, y), -UIWidget::FullCompareFunc(y, x));
            for (UIWidget* z : widgets)
            {
                // Together the loops try all 27 triples: if x comes before y and y before z, x
                // must come before z, or a sort could give any order.
                if (UIWidget::FullCompareFunc(x, y) < 0 && UIWidget::FullCompareFunc(y, z) < 0)
                {
                    EXPECT_LT(UIWidget::FullCompareFunc(x, z), 0) << Name(x->get_gameObject()) << " "
                                                                  << Name(y->get_gameObject()) << " "
                                                                  << Name(z->get_gameObject());
                }
            }
        }
    // Filled in the reverse of the expected order, so the result has to come from sorting. Deep,
    // shallow and loose end at 0, 1 and 2 although their depths were 5, 1 and 3.
    ScriptArrayOf<UIWidget*>* list = ScriptNewArray<UIWidget*>(3);
    (*list)[0] = loose;
    (*list)[1] = shallow;
    (*list)[2] = deep;
    RIRITools::NormalizeWidgetDepths(list);
    EXPECT_EQ(deep->get_depth(), 0);
    EXPECT_EQ(shallow->get_depth(), 1);
    EXPECT_EQ(loose->get_depth(), 2);
}

TEST_F(RIRIToolsWidgetsTest, WidgetCollidersAreTriggerBoxesFittedToTheDrawnPart)
{
    UIPanel* panel = NewPanel("Panel");
    ToolkitTestQuad* quad = NewQuad("Quad", panel->get_gameObject(), NewMaterial(), kGreen, 0.0f, 0.0f, 0, 100, 50);
    RIRITools::AddWidgetCollider(quad->get_gameObject());
    auto* box = quad->GetComponent<SE::BoxCollider>();
    ASSERT_TRUE(SE::Object::op_Implicit(box));
    EXPECT_TRUE(box->get_isTrigger());
    EXPECT_EQ(box->get_center(), SE::Vector3(0, 0, 0));
    EXPECT_EQ(box->get_size(), SE::Vector3(100, 50, 0));
    EXPECT_TRUE(quad->autoResizeBoxCollider);

    // The box follows the widget: half of it drawn, then a new size.
    quad->set_drawRegion(SE::Vector4(0, 0, 0.5f, 1));
    // The quad spans -50 to 50. Its left half spans -50 to 0, which is 50 wide with its centre at
    // -25.
    EXPECT_EQ(box->get_center(), SE::Vector3(-25, 0, 0));
    EXPECT_EQ(box->get_size(), SE::Vector3(50, 50, 0));
    // The full region comes back first, so that the next size is the widget's whole 60 x 20 and
    // not a drawn part of it.
    quad->set_drawRegion(SE::Vector4(0, 0, 1, 1));
    quad->SetDimensions(60, 20);
    EXPECT_EQ(box->get_size(), SE::Vector3(60, 20, 0));

    // An object's own collider of another shape is kept.
    SE::GameObject* round = NewObject("Round");
    // This collider is what stops the tool from adding a box.
    round->AddComponent<SE::SphereCollider>();
    RIRITools::AddWidgetCollider(round);
    EXPECT_FALSE(SE::Object::op_Implicit(round->GetComponent<SE::BoxCollider>()));
}

TEST_F(RIRIToolsWidgetsTest, ATreeSwitchedOnLetsItsWidgetsFindTheirPanel)
{
    UIPanel* panel = NewPanel("Panel");
    SE::GameObject* group = NewObject("Group", panel->get_gameObject());
    ToolkitTestQuad* quad = NewQuad("Quad", group, NewMaterial(), kGreen, 0.0f, 0.0f, 0);
    RunFrame();
    ASSERT_EQ(quad->panel.Get(), panel);
    SE::GameObject* child = quad->get_gameObject();
    RIRITools::SetActive(group, false);
    // Switched off by hand as well, so that no child of the group has its own flag set when the
    // group comes back on.
    child->SetActive(false);
    EXPECT_FALSE(quad->panel) << "a disabled widget leaves its panel";

    // Every child was off: the whole tree comes on, and the widget joins at once.
    RIRITools::SetActive(group, true);
    EXPECT_TRUE(child->get_activeSelf());
    // No frame has run since the switch, so the panel was found within the call.
    EXPECT_EQ(quad->panel.Get(), panel);

    child->SetActive(false);
    // A second child whose own flag is set. That alone changes what switching the group on does:
    // the first child is now left as it was.
    SE::GameObject* other = NewObject("Other", group);
    RIRITools::SetActive(group, false);
    RIRITools::SetActive(group, true);
    EXPECT_TRUE(other->get_activeSelf());
    EXPECT_FALSE(child->get_activeSelf()) << "one child was on: only the group is switched on";
}

TEST_F(RIRIToolsWidgetsTest, DrawCallsCanBeMadeWithinTheFrame)
{
    UIPanel* panel = NewPanel("Panel");
    NewQuad("Quad", panel->get_gameObject(), NewMaterial(), kGreen, 0.0f, 0.0f, 0);
    // No frame has run since the quad was made, so the panel has nothing to draw with yet.
    EXPECT_EQ(panel->drawCalls->size, 0);
    RIRITools::ImmediatelyCreateDrawCalls(panel->get_gameObject());
    EXPECT_EQ(panel->drawCalls->size, 1);
}

TEST_F(RIRIToolsWidgetsTest, TheClipboardGoesThroughTheSystemCopyBuffer)
{
    // The text editor measures its text with the immediate-mode interface's current skin.
    const bool madeManager = GetGUIManagerPointer() == nullptr;
    // Called whether or not a manager exists; the flag taken before it makes sure that the
    // clean-up destroys only a manager made here.
    CreateGUIManager();
    SE::GUISkin* skin = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
    skin->Apply();
    // The copy buffer belongs to the whole system, so its content is kept and put back at the end.
    ScriptString* saved = SE::GUIUtility::get_systemCopyBuffer();
    RIRITools::set_clipboard(Text("copied"));
    EXPECT_EQ(UTF8(RIRITools::get_clipboard()), "copied");
    RIRITools::set_clipboard(Text(""));
    EXPECT_EQ(UTF8(RIRITools::get_clipboard()), "copied") << "an empty value copies nothing";
    SE::GUIUtility::set_systemCopyBuffer(saved);
    // Cleared before the skin is destroyed, since the static would otherwise go on pointing at a
    // dead object.
    SE::GUISkin::current = nullptr;
    SE::Object::DestroyImmediate(skin);
    if (madeManager)
        DestroyGUIManager();
}
}
