// Canvases: the render mode (a camera canvas without a live camera is an overlay), the root's
// rect transform following the screen or the camera, the scale factor and reference pixels per
// unit of the root, parent canvases and the filing in the manager's list or the parent's nested
// list, the manager's orders, and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/ui/CanvasManager.h"
#include "Tests/Runtime/ui/UITestSupport.h"

namespace canvas_tests
{
using namespace ui_test_support;
using Strings = std::vector<std::string>;

// Fixture for the canvas tests. It saves the render manager's window rectangle, which outlives a
// test, and puts it back afterwards, so a test may resize the window freely. Canvases stand on
// game objects with rect transforms, cameras on plain transforms, and the canvas manager is read
// through the names of its listed canvases.
class CanvasTest : public UITest
{
protected:
    // The window is saved after the base's set-up and restored after the base's tear-down, so what
    // comes back is the rectangle in force when the test body began.
    void SetUp() override
    {
        UITest::SetUp();
        m_SavedWindow = GetRenderManager().GetWindowRect();
    }
    void TearDown() override
    {
        UITest::TearDown();
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }

    // A root canvas of that mode on its own game object.
    UI::Canvas& MakeCanvas(const char* name, int mode, GameObject* parent = nullptr)
    {
        GameObject& gameObject = MakeRect(name, parent);
        return AddCanvas(gameObject, mode);
    }
    // The camera's game object is recorded in m_Roots by instance ID and not by pointer, so the
    // entry does not dangle when a test destroys the camera itself.
    Camera& MakeCamera(const char* name)
    {
        // The component names form a variable argument list that ends at nullptr; leaving the
        // terminator out would read past the arguments.
        GameObject* gameObject = CreateGameObjectWithComponents(name, "Transform", "Camera", nullptr);
        m_Roots.push_back(gameObject->GetInstanceID());
        return *static_cast<Camera*>(gameObject->QueryComponentExactClassID(Camera::kClassID));
    }
    // Names come in list order, so comparing them checks the order as well as the membership. A
    // canvas filed in its parent's nested list does not appear here.
    static Strings ListedNames()
    {
        Strings names;
        for (UI::Canvas* canvas : UI::GetCanvasManager().GetCanvases())
            names.emplace_back(canvas->GetGameObject()->GetName());
        return names;
    }

    Rectf m_SavedWindow;
};

TEST_F(CanvasTest, ANewCanvasIsInTheWorldAndLeavesItsRectTransformAlone)
{
    GameObject& gameObject = MakeRect("World");
    RectOf(gameObject).SetSizeDelta(Vector2f{30, 20});
    UI::Canvas& canvas = AddCanvas(gameObject, UI::kWorldSpace);
    EXPECT_EQ(canvas.GetRenderMode(), UI::kWorldSpace);
    // The screen differs from the 30 x 20 of the canvas, so an update that drove a world canvas
    // would show in the size.
    SetScreenSize(1024, 768);
    UI::GetCanvasManager().UpdateCanvasRectTransforms();
    EXPECT_EQ(RectOf(gameObject).GetSizeDelta(), (Vector2f{30, 20}));
    EXPECT_EQ(RectOf(gameObject).GetLocalScale(), Vector3f(1, 1, 1));
}

TEST_F(CanvasTest, AnOverlayCanvasCoversTheScreenAtItsScaleFactor)
{
    SetScreenSize(1024, 768);
    UI::Canvas& canvas = MakeCanvas("Overlay", UI::kScreenSpaceOverlay);
    UI::RectTransform& rect = RectOf(*canvas.GetGameObject());
    // A turn is put on the transform first, so the identity rotation checked below shows that the
    // overlay resets it.
    rect.SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 0.5f)));
    canvas.SetScaleFactor(2.0f);
    // The size is the screen over the factor, 1024 / 2 by 768 / 2, and the local scale of 2 brings
    // it back to the full screen.
    EXPECT_EQ(rect.GetSizeDelta(), (Vector2f{512, 384}));
    EXPECT_EQ(rect.GetLocalScale(), Vector3f(2, 2, 2));
    // The position is the middle of the screen in unscaled screen units, 1024 / 2 and 768 / 2. It
    // equals the size here only because the factor is 2 as well.
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2f{512, 384}));
    EXPECT_EQ(rect.GetLocalPosition(), Vector3f(512, 384, 0));
    const Quaternionf rotation = rect.GetRotation();
    EXPECT_EQ(rotation.w, 1.0f);
    EXPECT_EQ(rotation.z, 0.0f);
    // The rectangle is relative to the pivot in the middle and is not scaled: x is -512 / 2 and y
    // is -384 / 2.
    const Rectf r = rect.GetRect();
    EXPECT_EQ(r.x, -256.0f);
    EXPECT_EQ(r.y, -192.0f);
    EXPECT_EQ(r.width, 512.0f);
    EXPECT_EQ(r.height, 384.0f);

    // The frame's first step follows a resized screen.
    SetScreenSize(640, 480);
    UI::GetCanvasManager().UpdateCanvasRectTransforms();
    // 640 / 2 by 480 / 2: the factor of 2 set earlier is kept when the screen changes.
    EXPECT_EQ(rect.GetSizeDelta(), (Vector2f{320, 240}));
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2f{320, 240}));
}

TEST_F(CanvasTest, TheRootHoldsTheScaleFactorAndReferencePixelsPerUnit)
{
    UI::Canvas& root = MakeCanvas("Root", UI::kScreenSpaceOverlay);
    UI::Canvas& nested = MakeCanvas("Nested", UI::kWorldSpace, root.GetGameObject());
    // The nested canvas has to be filed under the root first, since its setters and getters below
    // work on the root's values.
    ASSERT_EQ(nested.GetParentCanvas(), &root);
    nested.SetScaleFactor(3.0f);
    EXPECT_EQ(root.GetScaleFactor(), 3.0f);
    EXPECT_EQ(nested.GetScaleFactor(), 3.0f);

    // One input goes to both setters; the two results are kept apart because the setters treat
    // positive infinity differently.
    struct Case
    {
        float set;
        float scaleFactor;
        float pixelsPerUnit;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // 0 is raised to 1e-4; NaN is ignored by both, and an infinite scale factor (which would
    // scale the canvas's rect transform to infinity and its vertices to NaN) like NaN.
    const Case cases[] = {{0.0f, 1e-4f, 1e-4f},     {nan, 1e-4f, 1e-4f},           {-5.0f, 1e-4f, 1e-4f},
                          {250.0f, 250.0f, 250.0f}, {infinity, 250.0f, infinity}, {-infinity, 1e-4f, 1e-4f}};
    // The rows depend on their order, because an ignored input leaves the value of the row before.
    // NaN expects the 1e-4 left by 0, and the infinite scale factor expects the 250 left by its
    // predecessor. Negative infinity is below the floor and is raised like -5.
    for (const Case& c : cases)
    {
        nested.SetScaleFactor(c.set);
        nested.SetReferencePixelsPerUnit(c.set);
        EXPECT_EQ(root.GetScaleFactor(), c.scaleFactor) << c.set;
        EXPECT_EQ(nested.GetReferencePixelsPerUnit(), c.pixelsPerUnit) << c.set;
        // The scale factor is written into the root's local scale, so this catches a value that is
        // not finite after it has reached the transform.
        EXPECT_TRUE(std::isfinite(RectOf(*root.GetGameObject()).GetLocalScale().x)) << c.set;
    }

    // A checked canvas has a scale factor of at least 0.001.
    root.SetScaleFactor(1e-4f);
    // The setter accepts 1e-4, its own floor, but the check has a higher floor and raises the
    // value tenfold to 0.001.
    root.CheckConsistency();
    EXPECT_EQ(root.GetScaleFactor(), 0.001f);
}

TEST_F(CanvasTest, ChangingTheScaleFactorTellsTheWholeHierarchy)
{
    UI::Canvas& root = MakeCanvas("Root", UI::kScreenSpaceOverlay);
    GameObject& child = MakeRect("Child", root.GetGameObject());
    AddRecorder(*root.GetGameObject());
    AddRecorder(child);
    // Building the hierarchy may already have sent messages; from here on only those caused by the
    // scale factor count.
    Messages().clear();
    root.SetScaleFactor(1.0f);
    EXPECT_TRUE(Messages().empty()) << "unchanged";
    root.SetScaleFactor(2.0f);
    // The child's anchors coincide by default, so its rectangle keeps its size when the root's
    // shrinks. It is told all the same, because the scale above it changed, and it is told last,
    // while a plain resize reports the deepest first.
    EXPECT_EQ(Messages().back(), "Child:OnRectTransformDimensionsChange");
    EXPECT_NE(std::find(Messages().begin(), Messages().end(), "Root:OnRectTransformDimensionsChange"), Messages().end());
}

TEST_F(CanvasTest, ACameraCanvasSitsOnItsPlaneInFrontOfItsLiveCamera)
{
    // The window sets the size of the camera's picture, so the expected 400 x 300 rests on this
    // line.
    GetRenderManager().SetWindowRect(Rectf{0, 0, 400, 300});
    Camera& camera = MakeCamera("Camera");
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3.0f);
    Transform& cameraTransform = *GetHierarchyTransform(*camera.GetGameObject());
    cameraTransform.SetPosition(Vector3f(1, 2, -10));
    cameraTransform.SetRotation(EulerToQuaternion(Vector3f(0, 0.5f, 0)));

    GameObject& gameObject = MakeRect("CameraCanvas");
    UI::Canvas& canvas = AddCanvas(gameObject, UI::kWorldSpace);
    // The reference is assigned in place, while the canvas is still in the world, so the camera is
    // known before the mode that needs it is set.
    canvas.GetCameraReference() = PPtr<Camera>(&camera);
    canvas.SetPlaneDistance(20.0f);
    // The mode is switched while the canvas is disabled, so enabling it finds the mode, the camera
    // and the plane distance already together.
    canvas.SetEnabled(false);
    canvas.SetRenderMode(UI::kScreenSpaceCamera);
    canvas.SetEnabled(true);
    EXPECT_EQ(canvas.GetRenderMode(), UI::kScreenSpaceCamera);

    canvas.UpdateCanvasRectTransform(true);
    UI::RectTransform& rect = RectOf(gameObject);
    // 6 world units over 300 vaders: 0.02 a vader.
    EXPECT_EQ(rect.GetSizeDelta(), (Vector2f{400, 300}));
    EXPECT_FLOAT_EQ(rect.GetLocalScale().x, 0.02f);
    // The plane lies 20 along the camera's own z axis, turned with the camera. Without the turn
    // the point would be (1, 2, 10).
    const Vector3f expected = Vector3f(1, 2, -10) + RotateVectorByQuat(cameraTransform.GetRotation(), Vector3f(0, 0, 20));
    EXPECT_NEAR(rect.GetPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(rect.GetPosition().z, expected.z, 1e-4f);

    // A camera below the canvas does not pull its ancestor along.
    cameraTransform.SetParent(&rect, kWorldPositionStays);
    rect.SetPosition(Vector3f(5, 5, 5));
    // Following a camera below itself would never settle: moving the canvas to 20 in front of the
    // camera moves the camera too, and the next update would push both on again.
    canvas.UpdateCameraPlacement();
    EXPECT_EQ(rect.GetPosition(), Vector3f(5, 5, 5));
}

TEST_F(CanvasTest, ACameraCanvasWhoseCameraDiedIsAnOverlay)
{
    Camera& camera = MakeCamera("Camera");
    GameObject* cameraObject = camera.GetGameObject();
    GameObject& gameObject = MakeRect("CameraCanvas");
    UI::Canvas& canvas = AddCanvas(gameObject, UI::kWorldSpace);
    canvas.GetCameraReference() = PPtr<Camera>(&camera);
    // The camera is set before the mode, because a camera canvas without a live camera reports
    // itself as an overlay.
    canvas.SetRenderMode(UI::kScreenSpaceCamera);
    EXPECT_EQ(canvas.GetRenderMode(), UI::kScreenSpaceCamera);
    DestroyObjectImmediate(cameraObject, true);
    // Nothing was called on the canvas since the last reading. The mode is worked out from the
    // camera reference, which no longer finds an object, so the answer changes by itself.
    EXPECT_EQ(canvas.GetRenderMode(), UI::kScreenSpaceOverlay);
    EXPECT_EQ(canvas.GetRootCamera(), nullptr);
}

TEST_F(CanvasTest, NestedCanvasesFileUnderTheirParentUnlessTheyOverrideSorting)
{
    UI::Canvas& root = MakeCanvas("Root", UI::kScreenSpaceOverlay);
    UI::Canvas& nested = MakeCanvas("Nested", UI::kWorldSpace, root.GetGameObject());
    // This game object has no canvas; the search for a parent canvas has to pass through it to
    // reach the root.
    GameObject& between = MakeRect("Between", root.GetGameObject());
    UI::Canvas& overriding = MakeCanvas("Overriding", UI::kWorldSpace, &between);
    EXPECT_EQ(ListedNames(), (Strings{"Root"}));
    // Both are filed directly under the root in the order they were made, however deep they stand
    // in the hierarchy.
    EXPECT_EQ(root.GetNestedCanvases(), (std::vector<UI::Canvas*>{&nested, &overriding}));
    EXPECT_EQ(UI::GetCanvasManager().IndexOf(nested), 1) << "the list's length";

    // Switching the override on is brought in line by the consistency check.
    overriding.SetOverrideSorting(true);
    // The setter alone is not relied on for the filing: the check moves the canvas from its
    // parent's nested list to the manager's list.
    overriding.CheckConsistency();
    EXPECT_EQ(root.GetNestedCanvases(), (std::vector<UI::Canvas*>{&nested}));
    // Here 1 is a real place, after the root at 0, and no longer the length that stands for a
    // canvas that is not listed.
    EXPECT_EQ(UI::GetCanvasManager().IndexOf(overriding), 1);
    // Overriding the sorting changes where the canvas is filed but not which canvas is its parent.
    EXPECT_EQ(overriding.GetParentCanvas(), &root);

    // A disabled parent is looked through; when the root goes, the nested canvas is a root.
    root.SetEnabled(false);
    EXPECT_EQ(nested.GetParentCanvas(), nullptr);
    EXPECT_TRUE(nested.IsRootCanvas());
    // Overriding was listed already; Nested joins it because no enabled canvas is left above it.
    EXPECT_EQ(ListedNames(), (Strings{"Nested", "Overriding"}));
    root.SetEnabled(true);
    EXPECT_EQ(nested.GetParentCanvas(), &root);
    EXPECT_EQ(ListedNames(), (Strings{"Root", "Overriding"}));
}

TEST_F(CanvasTest, AReparentedCanvasReFilesItself)
{
    UI::Canvas& a = MakeCanvas("A", UI::kScreenSpaceOverlay);
    UI::Canvas& b = MakeCanvas("B", UI::kScreenSpaceOverlay);
    EXPECT_EQ(ListedNames(), (Strings{"A", "B"}));
    // Only the transform is moved. The canvas has to notice the change of parent by itself, leave
    // the manager's list and take A as its parent.
    RectOf(*b.GetGameObject()).SetParent(&RectOf(*a.GetGameObject()), 0);
    EXPECT_EQ(b.GetParentCanvas(), &a);
    EXPECT_EQ(ListedNames(), (Strings{"A"}));
    RectOf(*b.GetGameObject()).SetParent(nullptr, 0);
    EXPECT_EQ(b.GetParentCanvas(), nullptr);
    EXPECT_EQ(ListedNames(), (Strings{"A", "B"}));
}

TEST_F(CanvasTest, ACanvasDestroyedWithoutLeavingTheManagersLeavesNoPointerBehind)
{
    UI::Canvas& root = MakeCanvas("Root", UI::kScreenSpaceOverlay);
    UI::Canvas& nested = MakeCanvas("Nested", UI::kWorldSpace, root.GetGameObject());
    // Taken before the canvas is destroyed, since the game object can no longer be reached through
    // the canvas afterwards.
    GameObject& gameObject = *root.GetGameObject();
    ASSERT_EQ(nested.GetParentCanvas(), &root);
    // Taken off its game object and destroyed as the object model destroys at shut-down.
    gameObject.RemoveComponentAtIndex(gameObject.GetComponentIndex(&root));
    // The canvas is still listed and still the parent of Nested at this point. Destroying it has
    // to clear both, or the manager and the nested canvas would hold a pointer to freed memory.
    DestroySingleObject(&root);
    // Nested has lost its parent, but it is not filed as a root by this, so the list is empty.
    EXPECT_TRUE(ListedNames().empty());
    EXPECT_EQ(nested.GetParentCanvas(), nullptr);
}

// Stored data may put a canvas on a plain transform (the requirement of a rect transform is
// kept only when components are added): the canvas says so and works without a rectangle.
TEST_F(CanvasTest, ACanvasOnAPlainTransformSaysSoAndDrivesNoRectangle)
{
    SetScreenSize(1024, 768);
    UI::Canvas& parent = MakeCanvas("Parent", UI::kScreenSpaceOverlay);
    GameObject* gameObject = CreateGameObjectWithComponents("Plain", "Transform", nullptr);
    m_Roots.push_back(gameObject->GetInstanceID());
    GameObject& child = MakeRect("Child");
    RectOf(child).SetParent(GetHierarchyTransform(*gameObject), 0);
    // A renderer with a quad gives the canvas something to draw, so the preparation below can be
    // seen in the renderer's canvas and depth.
    UI::CanvasRenderer& renderer = AddRenderer(child);
    const std::vector<UI::UIVertex> quad = Quad(0, 0, 10, 10);
    renderer.SetVertices(quad.data(), 4);
    auto* canvas = static_cast<UI::Canvas*>(
        CreateObjectOfClass(UI::Canvas::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    canvas->SetRenderMode(UI::kScreenSpaceOverlay);
    // The canvas is created on its own and attached here without the step that would put a rect
    // transform on the game object, as loading stored data can do.
    gameObject->AddComponentInternal(canvas);
    EXPECT_NE(m_Console.Text().find("The Canvas on \"Plain\" stands on a plain Transform"), std::string::npos)
        << m_Console.Text();
    EXPECT_EQ(canvas->GetRectTransform(), nullptr);
    EXPECT_EQ(ListedNames(), (Strings{"Parent", "Plain"}));

    canvas->SetScaleFactor(2.0f);
    UI::GetCanvasManager().UpdateCanvasRectTransforms();
    // With a rect transform the factor of 2 would have become the local scale; the plain transform
    // keeps 1.
    EXPECT_EQ(GetHierarchyTransform(*gameObject)->GetLocalScale(), Vector3f(1, 1, 1));
    canvas->PrepareForRendering();
    // Preparing still walks the hierarchy: the renderer below is assigned to this canvas and, as
    // the first one, gets depth 0.
    EXPECT_EQ(renderer.GetCanvas(), canvas);
    EXPECT_EQ(renderer.GetAbsoluteDepth(), 0);

    // Nested below another canvas it stands in its parent's list with an empty rectangle.
    GetHierarchyTransform(*gameObject)->SetParent(&RectOf(*parent.GetGameObject()), 0);
    EXPECT_EQ(canvas->GetParentCanvas(), &parent);
    // The parent's preparation now meets a nested canvas whose rect transform is null and has to
    // get past it.
    EXPECT_TRUE(parent.PrepareForRendering());
}

TEST_F(CanvasTest, VaderPerfectComesFromTheFirstCanvasThatDecides)
{
    UI::Canvas& root = MakeCanvas("Root", UI::kScreenSpaceOverlay);
    UI::Canvas& middle = MakeCanvas("Middle", UI::kWorldSpace, root.GetGameObject());
    UI::Canvas& inner = MakeCanvas("Inner", UI::kWorldSpace, middle.GetGameObject());
    root.SetVaderPerfect(true);
    EXPECT_TRUE(inner.GetVaderPerfect());
    middle.SetOverrideVaderPerfect(true);
    // Middle now decides for everything below it, and its own value was not set, so Inner gets
    // false although the root still says true.
    EXPECT_FALSE(inner.GetVaderPerfect());
    middle.SetVaderPerfect(true);
    root.SetVaderPerfect(false);
    // The root was switched the other way, so this true can only come from Middle.
    EXPECT_TRUE(inner.GetVaderPerfect());
}

TEST_F(CanvasTest, TheManagersListOrdersOverlaysBySortingOrder)
{
    Camera& camera = MakeCamera("Camera");
    // Enabled as stored data would enable them: mode, camera and orders set first.
    auto make = [&](const char* name, int mode, int16_t order, float distance = 100.0f) {
        GameObject& gameObject = MakeRect(name);
        UI::Canvas& canvas = AddCanvas(gameObject, UI::kWorldSpace);
        // Each canvas is switched off while its values change and so files itself once, on
        // enabling, with its final mode and order.
        canvas.SetEnabled(false);
        // Overlays get the camera as well; it has no effect on them, because their mode does not
        // ask for one.
        canvas.GetCameraReference() = PPtr<Camera>(&camera);
        canvas.SetRenderMode(mode);
        canvas.SetSortingOrder(order);
        canvas.SetPlaneDistance(distance);
        canvas.SetEnabled(true);
    };
    // Camera and world canvases are appended as they come.
    make("Near", UI::kScreenSpaceCamera, 3, 10.0f);
    make("Far", UI::kScreenSpaceCamera, 3, 50.0f);
    make("Five", UI::kScreenSpaceOverlay, 5);
    EXPECT_EQ(ListedNames(), (Strings{"Near", "Far", "Five"}));
    // An overlay goes before the first canvas of a greater order, whatever that one's mode.
    make("One", UI::kScreenSpaceOverlay, 1);
    make("AlsoOne", UI::kScreenSpaceOverlay, 1);
    // One goes before Near, the first canvas with an order above 1. AlsoOne passes One, whose
    // order is equal and not greater, so overlays of equal order stay in the order they came.
    EXPECT_EQ(ListedNames(), (Strings{"One", "AlsoOne", "Near", "Far", "Five"}));

    // Sorting puts the farther of adjacent camera canvases first and keeps the modes apart.
    UI::GetCanvasManager().SortCanvases();
    // Near and Far share the order 3, so the distance decides and 50 comes before 10. The overlays
    // keep their places around the pair.
    EXPECT_EQ(ListedNames(), (Strings{"One", "AlsoOne", "Far", "Near", "Five"}));
}

TEST_F(CanvasTest, TheStoredFormNamesTheFieldsInOrder)
{
    UI::Canvas& canvas = MakeCanvas("Stored", UI::kWorldSpace);
    TypeTree tree;
    BuildTypeTree(canvas, tree, 0);
    EXPECT_EQ(tree.m_Type, "Canvas");
    EXPECT_EQ(tree.m_Version, 2);
    Strings fields;
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    // Names, types and order together make up the stored layout; renaming or moving a field
    // changes what existing data is matched against.
    EXPECT_EQ(fields, (Strings{"m_GameObject PPtr<GameObject>", "m_Enabled UInt8", "m_RenderMode int",
                               "m_Camera PPtr<Camera>", "m_PlaneDistance float", "m_VaderPerfect bool",
                               "m_ReceivesEvents bool", "m_OverrideSorting bool", "m_OverrideVaderPerfect bool",
                               "m_SortingLayerID unsigned int", "m_SortingOrder SInt16"}));
    const TypeTree* camera = TypeTree::FindChildByPath(tree, "m_Camera");
    ASSERT_NE(camera, nullptr);
    // Masking tests this one flag and leaves the other flags of the field open.
    EXPECT_EQ(camera->m_MetaFlag & 0x800u, 0x800u);
    const TypeTree* last = TypeTree::FindChildByPath(tree, "m_OverrideVaderPerfect");
    ASSERT_NE(last, nullptr);
    // The four bools from m_VaderPerfect on take a byte each. The flag stands on the last of them,
    // in front of the four-byte sorting layer ID.
    EXPECT_EQ(last->m_MetaFlag & 0x4000u, 0x4000u) << "aligned after the four bools";
}
} // namespace canvas_tests
