// The GUI clip stack: the event's mouse in the top's coordinates, cutting a pushed rectangle to
// its parent, the refused pops, pushes and matrices, and the way back to absolute coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIClipState.h"
#include "Tests/Support/ConsoleCapture.h"

namespace gui_clip_state_tests
{
// The position is in absolute screen coordinates. Begin, Push, Pop, SetMatrix and End rewrite it
// in the event itself, so the tests read their results from the event they passed in.
InputEvent MouseEvent(int32_t type, Vector2f position, Vector2f delta)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = position;
    event.delta = delta;
    return event;
}

TEST(GUIClipStateTest, AGroupShowsTheMouseInItsOwnCoordinatesAndTheRootScreenCoordinates)
{
    GUIClipState clip;
    InputEvent event = MouseEvent(InputEvent::kMouseDown, Vector2f{100, 50}, Vector2f{5, 5});
    // Begin pushes the root record, whose coordinates are the screen's, so the mouse and its delta
    // come out unchanged.
    clip.Begin(event);
    EXPECT_EQ(event.mousePosition.x, 100.0f);
    EXPECT_EQ(event.mousePosition.y, 50.0f);
    EXPECT_EQ(event.delta.x, 5.0f);
    EXPECT_TRUE(clip.IsMouseInside());

    // The group's origin is subtracted from the mouse: 100 - 20 = 80 and 50 - 10 = 40.
    clip.Push(event, Rectf{20, 10, 200, 100}, Vector2f{0, 0}, false, Vector2f{0, 0});
    EXPECT_EQ(event.mousePosition.x, 80.0f);
    EXPECT_EQ(event.mousePosition.y, 40.0f);
    EXPECT_EQ(event.delta.x, 5.0f) << "a translation keeps the delta";
    EXPECT_TRUE(clip.IsMouseInside());
    EXPECT_EQ(clip.GetVisibleRect().width, 200.0f);
    // Unclip goes the other way, from the top's coordinates to absolute ones: 80 + 20 = 100 and 40
    // + 10 = 50.
    const Vector2f back = clip.Unclip(event.mousePosition);
    EXPECT_EQ(back.x, 100.0f);
    EXPECT_EQ(back.y, 50.0f);

    // A group inside it, entirely to the right of its parent: nothing of it shows.
    clip.Push(event, Rectf{300, 0, 50, 50}, Vector2f{0, 0}, false, Vector2f{0, 0});
    // The parent is 200 wide and the child starts at 300, so they share nothing. The width stops
    // at 0 instead of going negative, and the record is pushed all the same, so it needs its own
    // Pop.
    EXPECT_EQ(clip.GetTop()->physicalRect.width, 0.0f);
    EXPECT_FALSE(clip.IsMouseInside());
    clip.Pop(event);
    clip.Pop(event);
    // End takes the root off, so it comes after one Pop for each Push. That leaves the depth at 0.
    clip.End(event);
    EXPECT_EQ(event.mousePosition.x, 100.0f) << "the end puts the absolute mouse back";
    EXPECT_EQ(clip.GetDepth(), 0u);
}

TEST(GUIClipStateTest, ARectanglePartlyLeftOfItsParentKeepsItsContentWhereItWas)
{
    GUIClipState clip;
    InputEvent event = MouseEvent(InputEvent::kMouseMove, Vector2f{25, 35}, Vector2f{0, 0});
    clip.Begin(event);
    clip.Push(event, Rectf{20, 30, 100, 100}, Vector2f{0, 0}, false, Vector2f{0, 0});
    // The child starts at 20 - 10 = 10 on the screen and ends at 60. Cut to the parent, which
    // starts at 20, it keeps 20 to 60, hence a width of 40 and 10 units lost on the left.
    clip.Push(event, Rectf{-10, 0, 50, 50}, Vector2f{0, 0}, false, Vector2f{0, 0});
    const GUIClipRecord& top = *clip.GetTop();
    EXPECT_EQ(top.physicalRect.x, 20.0f) << "starts at the parent's edge";
    EXPECT_EQ(top.physicalRect.width, 40.0f);
    EXPECT_EQ(top.scrollOffset.x, -10.0f) << "negative by the part cut away";
    // The mouse 5 right of the parent's edge is 15 right of the cut rectangle's own origin.
    EXPECT_EQ(event.mousePosition.x, 15.0f);
    // In the child's own coordinates the first 10 units are cut away, so what can be seen starts
    // at 10.
    EXPECT_EQ(clip.GetVisibleRect().x, 10.0f);
}

TEST(GUIClipStateTest, MisuseIsLoggedAndIgnored)
{
    GUIClipState clip;
    InputEvent event = MouseEvent(InputEvent::kMouseDown, Vector2f{10, 10}, Vector2f{0, 0});
    // The capture gathers text over the whole test, so each step below looks for a message of its
    // own.
    ConsoleCapture console;
    // Outside OnGUI there is no clip: a point either way is the origin.
    for (const Vector2f outside : {clip.Unclip(Vector2f{3, 4}), clip.Clip(Vector2f{3, 4})})
    {
        EXPECT_EQ(outside.x, 0.0f);
        EXPECT_EQ(outside.y, 0.0f);
    }
    // Without Begin there is no parent to cut the rectangle to, so the push is refused and the
    // stack stays empty.
    clip.Push(event, Rectf{0, 0, 10, 10}, Vector2f{0, 0}, false, Vector2f{0, 0});
    EXPECT_NE(console.Text().find("GUIClip pushing empty stack not allowed."), std::string::npos);
    EXPECT_EQ(clip.GetDepth(), 0u);

    clip.Begin(event);
    // The root belongs to Begin and End; Pop refuses to take it.
    clip.Pop(event);
    EXPECT_NE(console.Text().find("Invalid GUIClip stack popping"), std::string::npos);
    EXPECT_EQ(clip.GetDepth(), 1u) << "the root stays";

    Matrix4x4f flat;
    flat.SetIdentity();
    // A zero scale on Z makes the determinant 0, so the matrix has no inverse with which to bring
    // the mouse into GUI coordinates.
    flat.Get(2, 2) = 0.0f;
    Matrix4x4f shifted;
    shifted.SetTranslate(Vector3f(5, 0, 0));
    // A valid shift goes in first, so that keeping the earlier matrix can be told apart from
    // falling back to the identity.
    clip.SetMatrix(event, shifted);
    clip.SetMatrix(event, flat);
    EXPECT_NE(console.Text().find("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be "
                                  "invertible. Did you scale by 0 on Z-axis?"),
              std::string::npos);
    EXPECT_EQ(clip.GetMatrix().Get(0, 3), 5.0f) << "the earlier matrix stays in force";
    // The shift of 5 puts the mouse at 10 - 5 = 5 in GUI coordinates, and Unclip adds it again to
    // give 10.
    EXPECT_EQ(event.mousePosition.x, 5.0f);
    EXPECT_EQ(clip.Unclip(event.mousePosition).x, 10.0f);

    // This group is left open on purpose, so End finds two records where it expects the root
    // alone.
    clip.Push(event, Rectf{0, 0, 10, 10}, Vector2f{0, 0}, false, Vector2f{0, 0});
    clip.End(event);
    EXPECT_NE(console.Text().find("GUI Error: You are pushing more GUIClips than you are popping. Make sure they "
                                  "are balanced)"),
              std::string::npos);
    EXPECT_EQ(clip.GetDepth(), 1u) << "one record goes, the next Begin clears the rest";
}

// Values that are not numbers would carry NaN into the mouse, the visible rectangle and the
// projection: a matrix of them is refused like a singular one, a rectangle of them clips all.
TEST(GUIClipStateTest, NonFiniteMatricesAndRectanglesAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    GUIClipState clip;
    InputEvent event = MouseEvent(InputEvent::kMouseDown, Vector2f{10, 10}, Vector2f{0, 0});
    clip.Begin(event);
    ConsoleCapture console;
    Matrix4x4f shifted;
    shifted.SetTranslate(Vector3f(5, 0, 0));
    // The shift serves as a marker: if a refused matrix had any effect, the mouse would no longer
    // read 5.
    clip.SetMatrix(event, shifted);
    for (const float bad : {nan, infinity})
    {
        Matrix4x4f matrix;
        matrix.SetIdentity();
        matrix.Get(0, 0) = bad;
        // Cleared on each round, so that the message found belongs to this matrix and not to the
        // one before.
        console.Clear();
        clip.SetMatrix(event, matrix);
        EXPECT_NE(console.Text().find("Ignoring invalid matrix assinged to GUI.matrix"), std::string::npos) << bad;
        EXPECT_EQ(clip.GetMatrix().Get(0, 0), 1.0f) << bad;
        EXPECT_EQ(event.mousePosition.x, 5.0f) << bad;
    }
    // Back to the identity, so that the rectangles below are tried without the shift.
    clip.SetMatrix(event, kIdentityMatrix4x4f);

    // Each case spoils a single component, so a check that leaves out one of the rectangle's or
    // offsets' values fails on its own row.
    const struct
    {
        Rectf rect;
        Vector2f scroll;
        Vector2f render;
    } cases[] = {
        {Rectf{nan, 0, 10, 10}, Vector2f{0, 0}, Vector2f{0, 0}},
        {Rectf{0, 0, nan, 10}, Vector2f{0, 0}, Vector2f{0, 0}},
        {Rectf{0, -infinity, 10, 10}, Vector2f{0, 0}, Vector2f{0, 0}},
        {Rectf{0, 0, 10, 10}, Vector2f{0, nan}, Vector2f{0, 0}},
        {Rectf{0, 0, 10, 10}, Vector2f{0, 0}, Vector2f{infinity, 0}},
    };
    for (const auto& c : cases)
    {
        console.Clear();
        clip.Push(event, c.rect, c.render, false, c.scroll);
        EXPECT_NE(console.Text().find("GUIClip pushed with a rectangle or offset that is not a finite number"),
                  std::string::npos);
        // An assertion that ends the test, because the top record is read right after it and would
        // otherwise be the root.
        ASSERT_EQ(clip.GetDepth(), 2u) << "still pushed, so that its pop stays balanced";
        const GUIClipRecord& top = *clip.GetTop();
        EXPECT_EQ(top.physicalRect.width, 0.0f);
        EXPECT_EQ(top.physicalRect.height, 0.0f);
        EXPECT_FALSE(clip.IsMouseInside());
        // The bad values must stop at the push: the mouse, the visible rectangle and the offsets
        // are all still finite while the record is on the stack.
        EXPECT_TRUE(std::isfinite(event.mousePosition.x) && std::isfinite(event.mousePosition.y));
        EXPECT_TRUE(std::isfinite(clip.GetVisibleRect().x) && std::isfinite(clip.GetVisibleRect().y));
        EXPECT_TRUE(std::isfinite(top.renderOffset.x) && std::isfinite(top.globalScrollOffset.y));
        // Brings the depth back to 1, which the next case's check for 2 relies on.
        clip.Pop(event);
    }
    // An endless width is only cut to the parent.
    console.Clear();
    // Infinity is accepted as a width, unlike as a position or an offset, because cutting to the
    // parent makes it finite. The 30000 is where the root's rectangle ends on the right, counted
    // from x 0.
    clip.Push(event, Rectf{0, 0, infinity, 20}, Vector2f{0, 0}, false, Vector2f{0, 0});
    EXPECT_EQ(console.Text(), "");
    EXPECT_EQ(clip.GetTop()->physicalRect.width, 30000.0f);
    EXPECT_TRUE(clip.IsMouseInside());
}

TEST(GUIClipStateTest, AScrollWheelKeepsItsDeltaThroughEveryPush)
{
    GUIClipState clip;
    InputEvent event = MouseEvent(InputEvent::kScrollWheel, Vector2f{50, 50}, Vector2f{0, 3});
    clip.Begin(event);
    // The scale of 2 halves the mouse to 25, and the group then takes off 10, which leaves 15. The
    // wheel's delta is an amount and not a distance on the screen, so it stays 3 where a scaled
    // one would read 1.5.
    Matrix4x4f scaled;
    scaled.SetScale(Vector3f(2, 2, 1));
    clip.SetMatrix(event, scaled);
    clip.Push(event, Rectf{10, 10, 100, 100}, Vector2f{0, 0}, false, Vector2f{0, 0});
    EXPECT_EQ(event.delta.y, 3.0f);
    EXPECT_EQ(event.mousePosition.x, 15.0f);
}
}
