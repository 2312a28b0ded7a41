// GUI's groups, scroll views and windows.
#include "Platform/ScriptRuntime/InternalCalls/GUICalls.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUILayoutUtility.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
// Made on the first call and kept in an untyped static of GUI, hence the cast back.
// BeginScrollView pushes onto it and EndScrollView pops, so nested views find their own state.
RevazErevavInternal::GenericStack* ScrollViewStates()
{
    if (GUI::s_ScrollViewStates == nullptr)
        GUI::s_ScrollViewStates = ScriptNew<RevazErevavInternal::GenericStack>();
    return static_cast<RevazErevavInternal::GenericStack*>(GUI::s_ScrollViewStates);
}

float ClampScroll(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// A style the scroll view reads: null raises the script's null-reference error, as reading a
// member of null does in script code, instead of reading through null.
GUIStyle& Used(GUIStyle* style)
{
    if (style == nullptr)
        ScriptRuntime::RaiseNullReference();
    return *style;
}

// The three ids a scrollbar takes, for a bar that is not shown.
void TakeScrollbarIDs()
{
    // Control ids depend on the sequence of requests, so a hidden bar still asks for them.
    // Dropping or reordering one would shift the ids of the controls after it from one event to
    // the next.
    GUIUtility::GetControlID(GUI::sliderHash, FocusType::Passive);
    GUIUtility::GetControlID(GUI::repeatButtonHash, FocusType::Passive);
    GUIUtility::GetControlID(GUI::repeatButtonHash, FocusType::Passive);
}
} // namespace

void GUI::BeginGroup(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    EnsureInitialized();
    const int32_t id = GUIUtility::GetControlID(beginGroupHash, FocusType::Passive);
    if (content != GUIContent::GetNone() || style != GUIStyle::get_none())
    {
        Event* current = Event::get_current();
        if (current->get_type() == EventType::Repaint)
            style->Draw(position, content, id, false);
        else if (position.Contains(current->get_mousePosition()))
            GUIUtility::set_mouseUsed(true);
    }
    // Pushed for a plain group too, so that the Pop in EndGroup has its match.
    GUIClip::Push(position, Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), false);
}

void GUI::EndGroup()
{
    GUIClip::Pop();
}

// Opens a scrolled clip and returns the position as the bars leave it. Bars take room from the
// clip, so which ones show is settled before they are drawn. EndScrollView must follow to pop the
// clip and the state.
Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                             GUIStyle* background)
{
    GUIUtility::CheckOnGUI();
    EnsureInitialized();
    const int32_t id = GUIUtility::GetControlID(scrollviewHash, FocusType::Passive);
    ScrollViewState* state = GUIStateObjects::Get<ScrollViewState>(id);
    // A wheel turn is handled in EndScrollView, too late for this function to return it. It is
    // left in the state and replaces the caller's position here, once.
    if (state->apply)
    {
        scrollPosition = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->scrollPosition = scrollPosition;
    state->viewRect = viewRect;
    state->visibleRect = Rect(viewRect.m_XMin, viewRect.m_YMin, position.m_Width, position.m_Height);
    ScrollViewStates()->Push(state);

    Rect clip = position;
    Event* current = Event::get_current();
    const EventType type = current->get_type();
    // A used event enters neither branch: no bar ids are taken and the position goes through
    // unchanged.
    if (type == EventType::Layout)
    {
        // The ids the two bars take in the other events.
        for (int32_t bar = 0; bar < 2; ++bar)
            TakeScrollbarIDs();
    }
    else if (type != EventType::Used)
    {
        GUIStyle* none = GUIStyle::get_none();
        bool showH = alwaysShowHorizontal;
        bool showV = alwaysShowVertical;
        // Captures by reference, so a call changes clip and showH for the tests that follow. With
        // a clip 100 high, a bar 15 high and a top margin of 1, 84 remain.
        const auto addHorizontal = [&] {
            GUIStyle& bar = Used(horizontalScrollbar);
            clip.m_Height = clip.m_Height - (bar.get_fixedHeight() + static_cast<float>(bar.get_margin()->get_top()));
            state->visibleRect.m_Height = clip.m_Height;
            showH = true;
        };
        if (showH || viewRect.m_Width > clip.m_Width)
            addHorizontal();
        // Tested against a height the horizontal bar may already have cut: content 90 high fits a
        // clip of 100 but not one of 84.
        if (showV || viewRect.m_Height > clip.m_Height)
        {
            GUIStyle& bar = Used(verticalScrollbar);
            clip.m_Width = clip.m_Width - (bar.get_fixedWidth() + static_cast<float>(bar.get_margin()->get_left()));
            state->visibleRect.m_Width = clip.m_Width;
            showV = true;
            // The narrower clip may now need the horizontal bar.
            if (!showH && viewRect.m_Width > clip.m_Width)
                addHorizontal();
        }
        if (type == EventType::Repaint && background != none)
            Used(background).Draw(position, position.Contains(current->get_mousePosition()), false, showH && showV,
                                  false);
        if (showH && horizontalScrollbar != none)
        {
            const float height = Used(horizontalScrollbar).get_fixedHeight();
            scrollPosition.x = HorizontalScrollbar(
                Rect(position.m_XMin, position.m_YMin + position.m_Height - height, clip.m_Width, height),
                scrollPosition.x, clip.m_Width, 0.0f, viewRect.m_Width, horizontalScrollbar);
        }
        else
        {
            TakeScrollbarIDs();
            // With the none style there is no bar, but the view still scrolls over the part that
            // sticks out: content 500 wide in a position 200 wide gives 0 to 300. std::max keeps
            // the limit at 0 when the content fits. With another style, a hidden bar means no
            // overflow, so the offset is 0.
            scrollPosition.x = horizontalScrollbar == none
                                   ? ClampScroll(scrollPosition.x, 0.0f,
                                                 std::max(viewRect.m_Width - position.m_Width, 0.0f))
                                   : 0.0f;
        }
        if (showV && verticalScrollbar != none)
        {
            GUIStyle& bar = Used(verticalScrollbar);
            // Placed past the reduced clip by the left margin already taken from the width, and as
            // high as the clip, so it stops above the horizontal bar.
            scrollPosition.y = VerticalScrollbar(
                Rect(clip.m_XMin + clip.m_Width + static_cast<float>(bar.get_margin()->get_left()), clip.m_YMin,
                     bar.get_fixedWidth(), clip.m_Height),
                scrollPosition.y, clip.m_Height, 0.0f, viewRect.m_Height, verticalScrollbar);
        }
        else
        {
            TakeScrollbarIDs();
            scrollPosition.y = verticalScrollbar == none
                                   ? ClampScroll(scrollPosition.y, 0.0f,
                                                 std::max(viewRect.m_Height - position.m_Height, 0.0f))
                                   : 0.0f;
        }
    }
    // The offset is negated because content moves against the scroll: at scroll 30 with viewRect
    // starting at 10 it is -40, which puts content coordinate 40 at the clip's left edge.
    GUIClip::Push(clip,
                  Vector2(LayoutRound(-scrollPosition.x - viewRect.m_XMin), LayoutRound(-scrollPosition.y - viewRect.m_YMin)),
                  Vector2(0.0f, 0.0f), false);
    return scrollPosition;
}

void GUI::EndScrollView(bool handleScrollWheel)
{
    // Peeked before the pop because the wheel handling below still needs the state.
    auto* state = static_cast<ScrollViewState*>(ScrollViewStates()->Peek());
    GUIUtility::CheckOnGUI();
    GUIClip::Pop();
    ScrollViewStates()->Pop();
    Event* current = Event::get_current();
    if (!handleScrollWheel || current->get_type() != EventType::ScrollWheel ||
        !state->position.Contains(current->get_mousePosition()))
        return;
    const Vector2 delta = current->get_delta();
    // A wheel step is 20 units per delta: from 40 a delta of 3 leads to 100, and with content 300
    // wide and 250 visible the limit cuts that to 50.
    state->scrollPosition.x = ClampScroll(state->scrollPosition.x + delta.x * 20.0f, 0.0f,
                                          state->viewRect.m_Width - state->visibleRect.m_Width);
    state->scrollPosition.y = ClampScroll(state->scrollPosition.y + delta.y * 20.0f, 0.0f,
                                          state->viewRect.m_Height - state->visibleRect.m_Height);
    state->apply = true;
    // Once used, the event is no longer a ScrollWheel, so an enclosing scroll view does not scroll
    // as well.
    current->Use();
}

Rect GUI::Window(int32_t id, Rect clientRect, WindowFunction* func, ScriptString* text)
{
    GUISkin* skin = CheckedSkin();
    return DoWindow(id, clientRect, func, GUIContent::Temp(text), skin->get_window(), skin, true);
}

Rect GUI::Window(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* title, GUIStyle* style)
{
    return DoWindow(id, clientRect, func, title, style, get_skin(), true);
}

Rect GUI::DoWindow(int32_t id, Rect clientRect, WindowFunction* func, GUIContent* title, GUIStyle* style,
                   GUISkin* skin, bool forceRectOnLayout)
{
    return CallEngine<InternalCalls::GUI::INTERNAL_CALL_DoWindow, Rect>(id, clientRect, func, title, style, skin,
                                                                       forceRectOnLayout);
}

void GUI::CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* _skin, int32_t forceRect, float width,
                             float height, GUIStyle* style)
{
    // Selects the layout data of this window's id, so its controls are not laid out with those
    // outside.
    GUILayoutUtility::SelectIDList(id, true);
    GUISkin* skin = get_skin();
    const bool layout = Event::get_current()->get_type() == EventType::Layout;
    if (layout)
    {
        // Null options leave the size to the layout; with forceRect the given width and height are
        // fixed.
        GUILayoutOptions* options = nullptr;
        if (forceRect != 0)
        {
            options = ScriptNewArray<GUILayoutOption*>(2);
            (*options)[0] = ScriptNew<GUILayoutOption>(GUILayoutOption::Type::fixedWidth, width);
            (*options)[1] = ScriptNew<GUILayoutOption>(GUILayoutOption::Type::fixedHeight, height);
        }
        GUILayoutUtility::BeginWindow(id, style, options);
    }
    set_skin(_skin);
    func->Invoke(id);
    // Comes after func, since the layout needs the entries that the window's controls have added.
    if (layout)
        GUILayoutUtility::Layout();
    set_skin(skin);
}
}
