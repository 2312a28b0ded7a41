// GUIManager: which script behaviours receive OnGUI, in what order and with which event. Once a
// frame the player hands it the queued input events and asks it for one repaint after the
// cameras. For each event a layout pass finds every behaviour's GUI depth, then the event goes
// front to back (input: until a behaviour uses it) or back to front (repaint), with the windows
// at their depth layer. It also moves keyboard focus with Tab, clears it on clicks nobody takes,
// removes used input events from the queue and says whether the GUI took the mouse. While a
// permission request is pending, only its dialog receives the events. Uses the GUI state, the
// windows, the event queue, the script behaviours' OnGUI and the user-authorization record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/imgui/InputEvent.h"

class GUIState;
class GUIWindowList;
class MemoryPool;

// Lent to the GUI state for one event and taken back afterwards.
struct GUIKeyboardState
{
    int32_t keyboardControl = 0;
    int32_t showKeyboardControl = 1;
    std::unique_ptr<GUIWindowList> windowList;

    GUIKeyboardState();
    ~GUIKeyboardState();
    void LendTo(GUIState& state);
    void TakeBack(GUIState& state);
};

// One layout-using behaviour of the current event, a node of the dispatch list.
struct GUIDispatchEntry
{
    int32_t depth = 1;
    InstanceID behaviour = 0;
    GUIDispatchEntry* previous = nullptr;
    GUIDispatchEntry* next = nullptr;
};

// The dispatch list's nodes: blocks of one entry from a pool ("mempoolalloc", 32768-byte bubbles)
// made on first use and registered with the pools released at shutdown, so the list rebuilt for
// every event costs no general allocation.
MemoryPool& GetGUIDispatchEntryPool();

class GUIManager
{
public:
    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // The queued input events, once a frame: every one but MouseMove is dispatched; the used ones
    // leave the queue.
    void ProcessInputEvents();
    // The newest input event as a repaint.
    void Repaint();
    // The event's type is what it became (Used when a behaviour or window used it).
    void DispatchEvent(InputEvent& event, bool inputPass);

    bool GetMouseUsed() const { return m_MouseUsed; }
    // The last dispatched event's entries, front (lowest depth) first.
    const GUIDispatchEntry* GetDispatchList() const { return m_DispatchFirst; }
    List<Behaviour>& GetBehaviours() { return m_Behaviours; }
    GUIKeyboardState& GetKeyboardState() { return m_KeyboardState; }

private:
    void ClearDispatchList();
    GUIDispatchEntry* AppendDispatchEntry(InstanceID behaviour);
    // Stable: equal depths keep the order of the behaviour list.
    void SortDispatchListByDepth();

    List<Behaviour> m_Behaviours;
    bool m_MouseUsed = false;
    GUIDispatchEntry* m_DispatchFirst = nullptr;
    GUIDispatchEntry* m_DispatchLast = nullptr;
    size_t m_DispatchCount = 0;
    InputEvent m_LastInputEvent;
    GUIKeyboardState m_KeyboardState;
};

// Null outside the engine's lifetime.
GUIManager* GetGUIManagerPointer();
GUIManager& GetGUIManager();
// At engine start: the manager, the GUI state and the script behaviours' hooks into them.
void CreateGUIManager();
// At shutdown: the state first, then the behaviour links (the behaviours stay) and the windows.
void DestroyGUIManager();
