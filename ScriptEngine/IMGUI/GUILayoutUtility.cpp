/*
 * Builds a tree of groups and entries during a Layout event, sizes it, and hands the stored
 * rectangles back in later events. Trees are kept by id, and one shared cache object, current,
 * points at the tree in use. Begin or BeginWindow selects the tree, the group and GetRect calls
 * fill or walk it, and Layout or LayoutFromEditorWindow gives it positions. Entries are matched by
 * a cursor alone, so a script must make the same layout calls in the same order in both passes.
 * Areas hang off a separate list, laid out after the main tree.
 */
#include "ScriptEngine/IMGUI/GUILayoutUtility.h"

#include <algorithm>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/GUILayoutUtilityCalls.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Screen.h"

namespace RevazErevavInternal
{
GenericStack::GenericStack() : items(ScriptNew<System::Collections::Generic::List<ScriptObject*>>()) {}

// Peek raises on an empty stack, so the size never drops below 0. The slot is cleared first so
// that the list's spare storage does not keep the object reachable, and the new version lets a
// running enumeration notice the change.
ScriptObject* GenericStack::Pop()
{
    ScriptObject* top = Peek();
    (*items)[items->_size - 1] = nullptr;
    --items->_size;
    ++items->_version;
    return top;
}

ScriptObject* GenericStack::Peek()
{
    if (items->Count() == 0)
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "Stack empty.");
    return (*items)[items->Count() - 1];
}

SCRIPT_MEMBERS(GenericStack)
{
    SCRIPT_FIELD(items).Private();
    SCRIPT_METHOD(get_Count);
    SCRIPT_METHOD(Push);
    SCRIPT_METHOD(Pop);
    SCRIPT_METHOD(Peek);
    SCRIPT_METHOD(Clear);
}
}

namespace RevazErevav
{
namespace
{
// The low limit is tested first and the limits may cross: with low 10 and high 8, a value of 5
// gives 10 and a value of 12 gives 8.
float ClampToLimits(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

EventType CurrentEventType()
{
    return Event::get_current()->get_type();
}

// Layout and Used events record; every other event replays.
bool RecordsInEvent(EventType type)
{
    return type == EventType::Layout || type == EventType::Used;
}
} // namespace

GUILayoutUtility::LayoutCache::LayoutCache()
    : topLevel(ScriptNew<GUILayoutGroup>()), layoutGroups(ScriptNew<RevazErevavInternal::GenericStack>()),
      windows(ScriptNew<GUILayoutGroup>())
{
    // The root group sits at the bottom of the stack, so the Peek after the last matching Pop in
    // EndLayoutGroup still finds a group.
    layoutGroups->Push(topLevel);
}

GUILayoutUtility::LayoutedWindow::LayoutedWindow(GUI::WindowFunction* func, Rect screenRect, GUIContent*,
                                                 GUILayoutOptions* options, GUIStyle* style)
    : func(func), screenRect(screenRect), options(options), style(style)
{
}

void GUILayoutUtility::LayoutedWindow::DoWindow(int32_t windowID)
{
    GUILayoutGroup* g = GetCurrent()->topLevel;
    if (CurrentEventType() == EventType::Layout)
    {
        g->resetCoords = true;
        g->rect = screenRect;
        if (options != nullptr)
            g->ApplyOptions(options);
        // The window flag and id steer the later layout: Layout passes a top group whose id is not
        // -1 to LayoutSingleGroup, which then asks the engine for the window's rectangle instead
        // of using g->rect.
        g->isWindow = true;
        g->windowID = windowID;
        // Set after the options, so the style's stretch settings replace stretch weights the
        // options gave. BeginWindow and BeginLayoutGroup use the opposite order.
        g->set_style(style);
    }
    else
    {
        g->ResetCursor();
    }
    func->Invoke(windowID);
}

void GUILayoutUtility::EnsureInitialized()
{
    // current is made last and in the same call as both dictionaries, so this one test covers all
    // three.
    if (current != nullptr)
        return;
    storedLayouts = ScriptNew<System::Collections::Generic::Dictionary<int32_t, ScriptObject*>>();
    storedWindows = ScriptNew<System::Collections::Generic::Dictionary<int32_t, ScriptObject*>>();
    current = ScriptNew<LayoutCache>();
}

GUILayoutUtility::LayoutCache* GUILayoutUtility::GetCurrent()
{
    EnsureInitialized();
    return current;
}

// Copies the stored cache's three pointers into current, which stays a separate object. A new
// group assigned to current alone would be lost at the next selection, so callers must write it to
// the returned cache too. Layouts and windows have their own dictionaries, so id 5 can name one of
// each.
GUILayoutUtility::LayoutCache* GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow)
{
    EnsureInitialized();
    auto* stored = isWindow ? storedWindows : storedLayouts;
    ScriptObject* found = nullptr;
    LayoutCache* cache = nullptr;
    if (stored->TryGetValue(instanceID, &found) && found != nullptr)
    {
        cache = static_cast<LayoutCache*>(found);
    }
    else
    {
        cache = ScriptNew<LayoutCache>();
        stored->set_Item(instanceID, cache);
    }
    current->topLevel = cache->topLevel;
    current->layoutGroups = cache->layoutGroups;
    current->windows = cache->windows;
    return cache;
}

void GUILayoutUtility::Begin(int32_t instanceID)
{
    LayoutCache* cache = SelectIDList(instanceID, false);
    if (CurrentEventType() == EventType::Layout)
    {
        cache->topLevel = current->topLevel = ScriptNew<GUILayoutGroup>();
        // The stack object is shared by cache and current, so it is emptied in place. This also
        // drops groups left open by an earlier event, and the new root must go back in before any
        // group is begun.
        current->layoutGroups->Clear();
        current->layoutGroups->Push(current->topLevel);
        cache->windows = current->windows = ScriptNew<GUILayoutGroup>();
        return;
    }
    current->topLevel = cache->topLevel;
    current->layoutGroups = cache->layoutGroups;
    current->windows = cache->windows;
}

void GUILayoutUtility::BeginWindow(int32_t windowID, GUIStyle* style, GUILayoutOptions* options)
{
    LayoutCache* cache = SelectIDList(windowID, true);
    if (CurrentEventType() == EventType::Layout)
    {
        cache->topLevel = current->topLevel = ScriptNew<GUILayoutGroup>();
        // The style goes on before the options, so that stretch weights from the options are the
        // ones that last.
        current->topLevel->set_style(style);
        current->topLevel->windowID = windowID;
        if (options != nullptr)
            current->topLevel->ApplyOptions(options);
        current->layoutGroups->Clear();
        current->layoutGroups->Push(current->topLevel);
        cache->windows = current->windows = ScriptNew<GUILayoutGroup>();
        return;
    }
    current->topLevel = cache->topLevel;
    current->layoutGroups = cache->layoutGroups;
    current->windows = cache->windows;
}

void GUILayoutUtility::Layout()
{
    GUILayoutGroup* t = GetCurrent()->topLevel;
    if (t->windowID == -1)
    {
        // Widths are settled before heights because a word-wrapped entry can only work out its
        // height from the width it was given.
        t->CalcWidth();
        // The top group starts at 0 and takes the smaller of the screen and its own maximum: on a
        // screen 1920 wide, a maximum of 300 gives 300.
        t->SetHorizontal(0.0f, std::min(static_cast<float>(Screen::get_width()), t->maxWidth));
        t->CalcHeight();
        t->SetVertical(0.0f, std::min(static_cast<float>(Screen::get_height()), t->maxHeight));
    }
    else
    {
        LayoutSingleGroup(t);
    }
    LayoutFreeGroup(current->windows);
}

void GUILayoutUtility::LayoutFromEditorWindow()
{
    GUILayoutGroup* t = GetCurrent()->topLevel;
    t->CalcWidth();
    // Unlike Layout, this gives the group the full screen size whatever its maximum is, and does
    // not look at windowID.
    t->SetHorizontal(0.0f, static_cast<float>(Screen::get_width()));
    t->CalcHeight();
    t->SetVertical(0.0f, static_cast<float>(Screen::get_height()));
    LayoutFreeGroup(current->windows);
}

void GUILayoutUtility::LayoutFreeGroup(GUILayoutGroup* toplevel)
{
    for (int32_t i = 0; i < toplevel->entries->Count(); ++i)
        LayoutSingleGroup(ScriptCastTo<GUILayoutGroup>((*toplevel->entries)[i]));
    // Rewinds the list so that the next replaying event meets the first area again.
    toplevel->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(GUILayoutGroup* i)
{
    if (!i->isWindow)
    {
        // The limits are read before CalcWidth because measuring can replace them. If they were
        // 100 to 200 and the content measures a maximum of 350, the group gets 200. Heights follow
        // the same pattern below.
        const float oldMinWidth = i->minWidth;
        const float oldMaxWidth = i->maxWidth;
        i->CalcWidth();
        i->SetHorizontal(i->rect.m_XMin, ClampToLimits(i->maxWidth, oldMinWidth, oldMaxWidth));
        const float oldMinHeight = i->minHeight;
        const float oldMaxHeight = i->maxHeight;
        i->CalcHeight();
        i->SetVertical(i->rect.m_YMin, ClampToLimits(i->maxHeight, oldMinHeight, oldMaxHeight));
        return;
    }
    i->CalcWidth();
    // A window keeps the engine's position and size, held within the measured limits: a width of
    // 50 with a minimum of 120 becomes 120. The result is sent back at the end so that the
    // engine's window matches the layout.
    const Rect r = Internal_GetWindowRect(i->windowID);
    i->SetHorizontal(r.m_XMin, ClampToLimits(r.m_Width, i->minWidth, i->maxWidth));
    i->CalcHeight();
    i->SetVertical(r.m_YMin, ClampToLimits(r.m_Height, i->minHeight, i->maxHeight));
    Internal_MoveWindow(i->windowID, i->rect);
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    return CallEngine<InternalCalls::GUILayoutUtility::Internal_GetWindowRect, Rect>(windowID);
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect r)
{
    CallEngine<InternalCalls::GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow>(windowID, r);
}

GUILayoutGroup* GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(System::Type* layoutType)
{
    ScriptClass* klass = layoutType != nullptr ? ScriptRuntime::SystemTypeGetClass(layoutType) : nullptr;
    ScriptClass* group = ScriptClassOf<GUILayoutGroup>();
    // A null type ends up here as a null class and raises too. Passing this test is what makes the
    // static_cast at the end valid.
    if (klass == nullptr || (klass != group && !ScriptRuntime::ClassIsSubclassOf(klass, group, false)))
        ScriptRuntime::RaiseNew("System", "ArgumentException", "LayoutType needs to be of type GUILayoutGroup");
    ScriptObject* made = ScriptRuntime::ObjectNew(klass);
    ScriptObject* exception = nullptr;
    // An exception from the script constructor is collected first and then raised to the caller,
    // so a half-built group is never returned.
    ScriptRuntime::ObjectRunConstructor(made, &exception);
    if (exception != nullptr)
        ScriptRuntime::Raise(exception);
    return static_cast<GUILayoutGroup*>(made);
}

void GUILayoutUtility::RaiseMismatchedGroup()
{
    const std::string message = "GUILayout: Mismatched LayoutGroup." + EventTypeName(CurrentEventType());
    ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
}

// Recording adds a new group to the open one; replaying takes the next recorded child. Either way
// the group becomes topLevel, so the calls that follow land inside it until EndLayoutGroup.
GUILayoutGroup* GUILayoutUtility::BeginLayoutGroup(GUIStyle* style, GUILayoutOptions* options, System::Type* layoutType)
{
    LayoutCache* cache = GetCurrent();
    GUILayoutGroup* g = nullptr;
    if (RecordsInEvent(CurrentEventType()))
    {
        g = CreateGUILayoutGroupInstanceOfType(layoutType);
        g->set_style(style);
        if (options != nullptr)
            g->ApplyOptions(options);
        cache->topLevel->Add(g);
    }
    else
    {
        // GetNext raises past the last child. A child that is a plain control, not a group, gives
        // null here and is reported as a mismatch.
        g = ScriptViewAs<GUILayoutGroup>(cache->topLevel->GetNext());
        if (g == nullptr)
            RaiseMismatchedGroup();
        // The same tree is replayed by several events, so each visit has to start from the group's
        // first child.
        g->ResetCursor();
    }
    cache->layoutGroups->Push(g);
    cache->topLevel = g;
    return g;
}

void GUILayoutUtility::EndLayoutGroup()
{
    LayoutCache* cache = GetCurrent();
    cache->layoutGroups->Pop();
    // With root, A and B on the stack, ending B makes A current again. One End too many removes
    // the root, and Peek raises InvalidOperationException.
    cache->topLevel = static_cast<GUILayoutGroup*>(cache->layoutGroups->Peek());
}

GUILayoutGroup* GUILayoutUtility::BeginLayoutArea(GUIStyle* style, System::Type* layoutType)
{
    LayoutCache* cache = GetCurrent();
    GUILayoutGroup* g = nullptr;
    if (RecordsInEvent(CurrentEventType()))
    {
        g = CreateGUILayoutGroupInstanceOfType(layoutType);
        g->set_style(style);
        // The area joins the windows list and not the open group, so it takes no space from its
        // neighbours and is later placed at its own rect. It still goes on the shared stack, so it
        // must be ended like a group.
        cache->windows->Add(g);
    }
    else
    {
        g = ScriptViewAs<GUILayoutGroup>(cache->windows->GetNext());
        if (g == nullptr)
            RaiseMismatchedGroup();
        g->ResetCursor();
    }
    cache->layoutGroups->Push(g);
    cache->topLevel = g;
    return g;
}

Rect GUILayoutUtility::GetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    return DoGetRect(content, style, options);
}

// Each size serves as both minimum and maximum, so 80 by 20 starts out fixed until the options
// change it.
Rect GUILayoutUtility::GetRect(float width, float height, GUIStyle* style, GUILayoutOptions* options)
{
    return DoGetRect(width, width, height, height, style, options);
}

Rect GUILayoutUtility::DoGetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options)
{
    GUIUtility::CheckOnGUI();
    LayoutCache* cache = GetCurrent();
    switch (CurrentEventType())
    {
    case EventType::Layout:
        // A wrapping style has no height until its width is known, so the content itself is
        // recorded and measured later. Otherwise the size is final now and serves as both limits.
        if (style->get_isHeightDependantOnWidth())
        {
            cache->topLevel->Add(ScriptNew<GUIWordWrapSizer>(style, content, options));
        }
        else
        {
            const Vector2 size = style->CalcSize(content);
            cache->topLevel->Add(ScriptNew<GUILayoutEntry>(size.x, size.x, size.y, size.y, style, options));
        }
        // The real rectangle does not exist until the whole tree is laid out, so callers must not
        // rely on this one for placing anything.
        return kDummyRect;
    case EventType::Used:
        // Nothing is recorded and the cursor does not move, although BeginLayoutGroup still makes
        // groups in a Used event.
        return kDummyRect;
    default:
        return cache->topLevel->GetNext()->rect;
    }
}

Rect GUILayoutUtility::DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                                 GUILayoutOptions* options)
{
    LayoutCache* cache = GetCurrent();
    switch (CurrentEventType())
    {
    case EventType::Layout:
        cache->topLevel->Add(ScriptNew<GUILayoutEntry>(minWidth, maxWidth, minHeight, maxHeight, style, options));
        return kDummyRect;
    case EventType::Used:
        return kDummyRect;
    default:
        return cache->topLevel->GetNext()->rect;
    }
}

GUIStyle* GUILayoutUtility::get_spaceStyle()
{
    if (s_SpaceStyle == nullptr)
        s_SpaceStyle = ScriptNew<GUIStyle>();
    // The style object is shared by all callers, so the setting is put back on each call in case
    // one of them changed it.
    s_SpaceStyle->set_stretchWidth(false);
    return s_SpaceStyle;
}

SCRIPT_MEMBERS(GUILayoutUtility::LayoutCache)
{
    SCRIPT_FIELD(topLevel);
    SCRIPT_FIELD(layoutGroups);
    SCRIPT_FIELD(windows);
}

SCRIPT_MEMBERS(GUILayoutUtility::LayoutedWindow)
{
    SCRIPT_FIELD(func).Private();
    SCRIPT_FIELD(screenRect).Private();
    SCRIPT_FIELD(options).Private();
    SCRIPT_FIELD(style).Private();
    SCRIPT_METHOD(DoWindow);
}

SCRIPT_MEMBERS(GUILayoutUtility)
{
    using GetRectContent = Rect (*)(GUIContent*, GUIStyle*, GUILayoutOptions*);
    using GetRectSize = Rect (*)(float, float, GUIStyle*, GUILayoutOptions*);
    using DoGetRectContent = Rect (*)(GUIContent*, GUIStyle*, GUILayoutOptions*);
    using DoGetRectLimits = Rect (*)(float, float, float, float, GUIStyle*, GUILayoutOptions*);
    builder.Sealed();
    SCRIPT_STATIC_FIELD(storedLayouts).Private();
    SCRIPT_STATIC_FIELD(storedWindows).Private();
    SCRIPT_STATIC_FIELD(current).Private();
    SCRIPT_STATIC_FIELD(kDummyRect).Private();
    SCRIPT_STATIC_FIELD(s_SpaceStyle).Private();
    SCRIPT_METHOD(SelectIDList).Private();
    SCRIPT_METHOD(Begin).Private();
    SCRIPT_METHOD(BeginWindow).Private();
    SCRIPT_METHOD(Layout).Private();
    SCRIPT_METHOD(LayoutFromEditorWindow).Private();
    SCRIPT_METHOD(LayoutFreeGroup).Private();
    SCRIPT_METHOD(LayoutSingleGroup).Private();
    SCRIPT_METHOD(Internal_GetWindowRect).Private();
    SCRIPT_METHOD(Internal_MoveWindow).Private();
    SCRIPT_METHOD(CreateGUILayoutGroupInstanceOfType).Private();
    SCRIPT_METHOD(BeginLayoutGroup);
    SCRIPT_METHOD(EndLayoutGroup);
    SCRIPT_METHOD(EndGroup);
    SCRIPT_METHOD(BeginLayoutArea);
    // The name covers two overloads, so the cast picks one by its parameter list; both are then
    // registered under the same script name.
    builder.Method<static_cast<GetRectContent>(&GUILayoutUtility::GetRect)>("GetRect");
    builder.Method<static_cast<GetRectSize>(&GUILayoutUtility::GetRect)>("GetRect");
    builder.Method<static_cast<DoGetRectContent>(&GUILayoutUtility::DoGetRect)>("DoGetRect").Private();
    builder.Method<static_cast<DoGetRectLimits>(&GUILayoutUtility::DoGetRect)>("DoGetRect").Private();
    SCRIPT_METHOD(get_spaceStyle);
}
}
