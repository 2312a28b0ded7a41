/*
 * Sends each GUI event through the registered behaviours. DispatchEvent lends keyboard focus and
 * the window list to the GUI state, calls behaviours without layout first, and gathers the others
 * into a list. A layout pass then finds their depths, the list is sorted, and the real event walks
 * it front to back for input or back to front for repaint. The lent state is taken back before
 * every return. The hooks tie each script call to the clip and GUI state and are installed only
 * between CreateGUIManager and DestroyGUIManager.
 */
#include "Runtime/imgui/gui/GUIManager.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/pools/MemoryPool.h"

#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/imgui/gui/GUIWindow.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/UserAuthorization.h"

namespace gui_manager
{
GUIManager* gManager = nullptr;

constexpr uint16_t kTabCharacter = 9;
constexpr uint16_t kBackTabCharacter = 25;

// A behaviour of the walk may have destroyed another: entries name them by id.
ScriptBehaviour* LiveBehaviour(InstanceID id)
{
    Object* object = FindObjectInMap(id);
    // The class is checked before the cast, so an id that now belongs to some other kind of object
    // gives null.
    return object != nullptr && object->IsDerivedFromClass(ClassIDs::kScriptBehaviour) ? static_cast<ScriptBehaviour*>(object)
                                                                                      : nullptr;
}

bool CallBehaviour(InstanceID id, bool useGUILayout)
{
    ScriptBehaviour* behaviour = LiveBehaviour(id);
    // A behaviour destroyed earlier in the walk counts as not having used the event, so the walk
    // goes on.
    return behaviour != nullptr && behaviour->CallOnGUI(useGUILayout ? 1 : 0, 0);
}

void BeginOnGUIHook(GUIControlIDList& idList)
{
    GUIState& state = GetGUIState();
    // The clip state is begun before the script's GUI call and ended after it, so EndOnGUIHook
    // undoes these two steps in reverse order.
    state.GetClipState().Begin(state.GetCurrentEvent());
    state.BeginOnGUI(idList);
}

void EndOnGUIHook()
{
    GUIState& state = GetGUIState();
    state.EndOnGUI();
    state.GetClipState().End(state.GetCurrentEvent());
}

void EndOnGUIAfterExceptionHook()
{
    GUIState& state = GetGUIState();
    // An exception can leave groups or scroll views pushed, so the clip stack is emptied outright
    // instead of being ended like a balanced one.
    state.GetClipState().Reset();
    state.EndOnGUI();
}

bool IsEventUsedHook()
{
    return GetGUIState().GetCurrentEvent().type == InputEvent::kUsed;
}

constexpr int kDispatchEntryBubbleBytes = 32768;

// Stable merge sort of the `count` entries chained from `head` by ascending depth; the sorted
// chain ends in null and its previous links are left for the caller.
GUIDispatchEntry* SortByDepth(GUIDispatchEntry* head, size_t count)
{
    if (count < 2)
    {
        if (head != nullptr)
            head->next = nullptr;
        return head;
    }
    // Finds the start of the right half: with 5 entries the left half has 2 and the right half 3.
    GUIDispatchEntry* middle = head;
    for (size_t i = 0; i < count / 2; ++i)
        middle = middle->next;
    // The right half first: the left half's count still reaches only its own entries.
    GUIDispatchEntry* right = SortByDepth(middle, count - count / 2);
    GUIDispatchEntry* left = SortByDepth(head, count / 2);
    GUIDispatchEntry* first = nullptr;
    GUIDispatchEntry** tail = &first;
    while (left != nullptr && right != nullptr)
    {
        // On equal depths the left entry is taken, which keeps the sort stable. The name is a
        // reference to left or right itself, so assigning to it below advances that half.
        GUIDispatchEntry*& taken = right->depth < left->depth ? right : left;
        *tail = taken;
        taken = taken->next;
        tail = &(*tail)->next;
    }
    *tail = left != nullptr ? left : right;
    return first;
}
}

// Made on first use and registered with the program's pools, which are released at shutdown.
MemoryPool& GetGUIDispatchEntryPool()
{
    static MemoryPool* const pool = [] {
        void* memory = NewWithLabel(sizeof(MemoryPool), kMemPoolAlloc, alignof(MemoryPool), __FILE__, __LINE__);
        auto* made = new (memory) MemoryPool(true, "mempoolalloc", static_cast<int>(sizeof(GUIDispatchEntry)),
                                             gui_manager::kDispatchEntryBubbleBytes, kMemPoolAlloc);
        RegisterMemoryPool(made);
        return made;
    }();
    return *pool;
}

// The constructor and destructor are defined here because the header only declares GUIWindowList,
// and the unique_ptr needs the full type to delete it.
GUIKeyboardState::GUIKeyboardState() = default;

GUIKeyboardState::~GUIKeyboardState() = default;

void GUIKeyboardState::LendTo(GUIState& state)
{
    state.keyboardControl = keyboardControl;
    state.showKeyboardControl = showKeyboardControl;
    // The list is moved, so this record holds no windows until TakeBack; a path that skipped
    // TakeBack would leave them with the GUI state.
    state.windowList = std::move(windowList);
}

void GUIKeyboardState::TakeBack(GUIState& state)
{
    keyboardControl = state.keyboardControl;
    showKeyboardControl = state.showKeyboardControl;
    windowList = std::move(state.windowList);
}

GUIManager::GUIManager() = default;

GUIManager::~GUIManager()
{
    m_Behaviours.Clear();
    ClearDispatchList();
}

void GUIManager::ClearDispatchList()
{
    // Returning here also keeps an empty list from creating the pool.
    if (m_DispatchFirst == nullptr)
        return;
    MemoryPool& pool = GetGUIDispatchEntryPool();
    for (GUIDispatchEntry* entry = m_DispatchFirst; entry != nullptr;)
    {
        // The link is read first, because the entry's memory goes back to the pool before the loop
        // moves on.
        GUIDispatchEntry* next = entry->next;
        entry->~GUIDispatchEntry();
        pool.Deallocate(entry);
        entry = next;
    }
    m_DispatchFirst = m_DispatchLast = nullptr;
    m_DispatchCount = 0;
}

GUIDispatchEntry* GUIManager::AppendDispatchEntry(InstanceID behaviour)
{
    void* block = GetGUIDispatchEntryPool().Allocate();
    // Without a block the list stays as it was, and this behaviour is left out of the event.
    if (block == nullptr)
        return nullptr;
    auto* entry = new (block) GUIDispatchEntry{1, behaviour, m_DispatchLast, nullptr};
    (m_DispatchLast != nullptr ? m_DispatchLast->next : m_DispatchFirst) = entry;
    m_DispatchLast = entry;
    ++m_DispatchCount;
    return entry;
}

void GUIManager::SortDispatchListByDepth()
{
    // The merge sort maintains only the next links, so the loop below rebuilds the previous links
    // and the last pointer, which the repaint walk needs to go backwards.
    m_DispatchFirst = gui_manager::SortByDepth(m_DispatchFirst, m_DispatchCount);
    GUIDispatchEntry* previous = nullptr;
    for (GUIDispatchEntry* entry = m_DispatchFirst; entry != nullptr; entry = entry->next)
    {
        entry->previous = previous;
        previous = entry;
    }
    m_DispatchLast = previous;
}

void GUIManager::ProcessInputEvents()
{
    InputEventQueue* queue = GetInputEventQueuePointer();
    if (queue == nullptr)
        return;
    // The newest event is kept whatever its type, mouse moves included, so that Repaint works with
    // the latest mouse position even though moves are not dispatched.
    if (queue->GetCount() != 0)
        m_LastInputEvent = queue->GetEvent(queue->GetCount() - 1);
    std::vector<size_t> used;
    // The count is read again after every event: scripts may take events out meanwhile.
    for (size_t i = 0; i < queue->GetCount(); ++i)
    {
        if (queue->GetEvent(i).type == InputEvent::kMouseMove)
            continue;
        // Scripts work on a copy; the queued event stays unchanged, and the copy's type tells
        // whether it was used.
        InputEvent event(queue->GetEvent(i));
        DispatchEvent(event, true);
        if (event.type == InputEvent::kUsed)
            used.push_back(i);
    }
    // Removal runs from the back so that the smaller indices stay valid: with 1 and 3 used, taking
    // out 3 first leaves 1 in place.
    for (size_t i = used.size(); i-- > 0;)
        if (used[i] < queue->GetCount())
            queue->RemoveEvent(used[i]);
}

void GUIManager::Repaint()
{
    InputEvent event(m_LastInputEvent);
    event.type = InputEvent::kRepaint;
    DispatchEvent(event, false);
}

void GUIManager::DispatchEvent(InputEvent& callerEvent, bool inputPass)
{
    using gui_manager::CallBehaviour;
    // While a permission request is pending its dialog is the only receiver of GUI events.
    ScriptBehaviour* dialog = UpdateUserAuthorizationDialog();
    // The destructor clears the flag on every way out, including the early return for an empty
    // behaviour list.
    struct DialogReceives
    {
        explicit DialogReceives(bool receives) { GetUserAuthorizationState().dialogReceivesEvents = receives; }
        ~DialogReceives() { GetUserAuthorizationState().dialogReceivesEvents = false; }
    } dialogReceives(dialog != nullptr);
    GUIState& state = GetGUIState();
    state.SetEvent(callerEvent);
    m_KeyboardState.LendTo(state);
    if (m_Behaviours.IsEmpty())
    {
        m_KeyboardState.TakeBack(state);
        m_MouseUsed = false;
        return;
    }
    InputEvent& event = state.GetCurrentEvent();
    // Kept because a behaviour that uses the event changes its type to kUsed, while the mouse
    // rules after the walk need to know what it was.
    const int32_t originalType = event.type;

    int32_t tabDirection = 0;
    if (event.type == InputEvent::kKeyDown &&
        (event.character == gui_manager::kTabCharacter || event.character == gui_manager::kBackTabCharacter))
        tabDirection = (event.modifiers & InputEvent::kShift) != 0 ? -1 : 1;

    // The walk takes each node off a detached copy of the list and puts it back before calling
    // it, so behaviours may join or leave the list from inside their OnGUI. The layout users
    // become the new dispatch list at once; the last event's list goes back to the pool here.
    ClearDispatchList();
    bool usedBeforeLayout = false;
    List<Behaviour> pending;
    pending.AppendAll(m_Behaviours);
    while (ListNode<Behaviour>* node = pending.First())
    {
        // The node goes back before the dialog test, so behaviours skipped for the dialog remain
        // registered.
        m_Behaviours.PushBack(*node);
        auto* behaviour = static_cast<ScriptBehaviour*>(node->GetOwner());
        if (dialog != nullptr && behaviour != dialog)
            continue;
        // Layout users are only noted here and called later by depth. The others have no depth
        // pass and get the event now in list order, until one of them uses it; in an input pass
        // that also keeps the event from the layout users.
        if (behaviour->GetUseGUILayout())
            AppendDispatchEntry(behaviour->GetInstanceID());
        else if (!usedBeforeLayout)
            usedBeforeLayout = behaviour->CallOnGUI(0, 0);
    }

    if (m_DispatchFirst != nullptr)
    {
        // The type is swapped for the layout pass and restored afterwards, so the same event can
        // then be delivered as what it really is.
        const int32_t type = event.type;
        event.type = InputEvent::kLayout;
        if (state.windowList != nullptr)
            state.windowList->BeginWindowPass(state, true);
        for (GUIDispatchEntry* entry = m_DispatchFirst; entry != nullptr; entry = entry->next)
        {
            CallBehaviour(entry->behaviour, true);
            // The depth the call left in the GUI state becomes the entry's sort key.
            entry->depth = state.depth;
        }
        if (state.windowList != nullptr)
        {
            state.GetClipState().Begin(event);
            state.windowList->EndWindowPass(state);
            state.GetClipState().End(event);
        }
        SortDispatchListByDepth();
        event.type = type;
    }

    if (inputPass)
    {
        // The flag is carried over from the previous event, so a press that the GUI took still
        // counts as taken during the events that follow, until a repaint clears it.
        state.mouseUsed = m_MouseUsed ? 1 : 0;
        bool used = usedBeforeLayout;
        if (!usedBeforeLayout)
        {
            bool windowsDone = false;
            for (GUIDispatchEntry* entry = m_DispatchFirst; entry != nullptr; entry = entry->next)
            {
                // The windows share the turn of the first entry with depth 1 or more, or of the
                // last entry if there is none. Depths -2, 0, 1, 5 put them at the entry with 1;
                // depths -2, 0 put them at 0.
                const bool windowLayer = !windowsDone && (entry->next == nullptr || entry->depth >= 1);
                if (windowLayer && state.windowList != nullptr)
                    state.windowList->BeginWindowPass(state, true);
                windowsDone = windowsDone || windowLayer;
                used = CallBehaviour(entry->behaviour, true);
                if (windowLayer && state.windowList != nullptr)
                    state.windowList->EndWindowPass(state);
                if (used)
                    break;
            }
        }
        if (originalType == InputEvent::kMouseDown && !used)
            state.keyboardControl = 0;
        if ((originalType == InputEvent::kMouseDown || originalType == InputEvent::kMouseUp) && used)
            state.mouseUsed = 1;
    }
    else
    {
        state.mouseUsed = 0;
        m_MouseUsed = false;
        if (state.windowList != nullptr)
            state.windowList->BeginWindowPass(state, true);
        bool windowsPainted = false;
        // Starts at the highest depth, so entries with lower depths are painted later and end up
        // on top.
        for (GUIDispatchEntry* entry = m_DispatchLast; entry != nullptr; entry = entry->previous)
        {
            CallBehaviour(entry->behaviour, true);
            // The mirror of the input rule: depths -2, 0, 1, 5 paint 5, 1, the windows, 0, -2.
            // With no depth below 1 the windows come after the front entry, on top of everything
            // in the list.
            if (!windowsPainted && (entry->previous == nullptr || entry->previous->depth < 1))
            {
                windowsPainted = true;
                if (state.windowList != nullptr)
                {
                    state.GetClipState().Begin(event);
                    state.windowList->EndWindowPass(state);
                    state.GetClipState().End(event);
                }
            }
        }
    }

    // Tab moves the focus only if no script took the key, so a control that uses tabs itself keeps
    // them.
    if (tabDirection != 0 && event.type != InputEvent::kUsed && m_DispatchFirst != nullptr)
    {
        std::vector<GUIControlIDList*> lists;
        GUIWindow* focused = state.windowList != nullptr ? state.windowList->FindFocusedWindow() : nullptr;
        // A focused window confines Tab to its own controls; otherwise the controls of the listed
        // behaviours are joined front to back.
        if (focused != nullptr)
            lists.push_back(&focused->idList);
        else
            for (const GUIDispatchEntry* entry = m_DispatchFirst; entry != nullptr; entry = entry->next)
                if (ScriptBehaviour* behaviour = gui_manager::LiveBehaviour(entry->behaviour))
                    lists.push_back(&behaviour->GetGUIControlIDList());
        if (!lists.empty())
            state.keyboardControl = SelectKeyboardControlForTab(lists, tabDirection == 1);
    }

    // Focus changes made by scripts or by Tab are saved here for the next event, and the window
    // list returns to its owner.
    m_KeyboardState.TakeBack(state);
    if (m_KeyboardState.windowList != nullptr)
        m_KeyboardState.windowList->ReleaseAllHandles();
    m_MouseUsed = state.mouseUsed != 0;
    // Only the type goes back to the caller; ProcessInputEvents reads it to decide whether the
    // event leaves the queue.
    callerEvent.type = event.type;
}

GUIManager* GetGUIManagerPointer()
{
    return gui_manager::gManager;
}

GUIManager& GetGUIManager()
{
    // Does not check for null, so call it only while the manager exists; GetGUIManagerPointer is
    // the one to test.
    return *gui_manager::gManager;
}

void CreateGUIManager()
{
    using namespace gui_manager;
    if (gManager != nullptr)
        return;
    gManager = new GUIManager();
    // The state must exist before the hooks are set, since each hook fetches it as soon as a
    // script's GUI call runs.
    CreateGUIState();
    ScriptBehaviour::SetGUIBehaviourList(&gManager->GetBehaviours());
    ScriptBehaviour::OnGUIHooks hooks;
    hooks.begin = &BeginOnGUIHook;
    hooks.end = &EndOnGUIHook;
    hooks.endAfterException = &EndOnGUIAfterExceptionHook;
    hooks.isEventUsed = &IsEventUsedHook;
    ScriptBehaviour::SetOnGUIHooks(hooks);
}

void DestroyGUIManager()
{
    using namespace gui_manager;
    if (gManager == nullptr)
        return;
    // Empty hooks and a null list come first, so that script behaviours no longer point at the
    // state and the list destroyed below.
    ScriptBehaviour::SetOnGUIHooks(ScriptBehaviour::OnGUIHooks());
    ScriptBehaviour::SetGUIBehaviourList(nullptr);
    DestroyGUIState();
    delete gManager;
    gManager = nullptr;
}
