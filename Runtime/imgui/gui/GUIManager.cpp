#include "Runtime/imgui/gui/GUIManager.h"

#include <algorithm>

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
    return object != nullptr && object->IsDerivedFromClass(ClassIDs::kScriptBehaviour) ? static_cast<ScriptBehaviour*>(object)
                                                                                      : nullptr;
}

bool CallBehaviour(InstanceID id, bool useGUILayout)
{
    ScriptBehaviour* behaviour = LiveBehaviour(id);
    return behaviour != nullptr && behaviour->CallOnGUI(useGUILayout ? 1 : 0, 0);
}

void BeginOnGUIHook(GUIControlIDList& idList)
{
    GUIState& state = GetGUIState();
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
    state.GetClipState().Reset();
    state.EndOnGUI();
}

bool IsEventUsedHook()
{
    return GetGUIState().GetCurrentEvent().type == InputEvent::kUsed;
}
}

GUIKeyboardState::GUIKeyboardState() = default;

GUIKeyboardState::~GUIKeyboardState() = default;

void GUIKeyboardState::LendTo(GUIState& state)
{
    state.keyboardControl = keyboardControl;
    state.showKeyboardControl = showKeyboardControl;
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
}

void GUIManager::ProcessInputEvents()
{
    InputEventQueue* queue = GetInputEventQueuePointer();
    if (queue == nullptr)
        return;
    if (queue->GetCount() != 0)
        m_LastInputEvent = queue->GetEvent(queue->GetCount() - 1);
    std::vector<size_t> used;
    // The count is read again after every event: scripts may take events out meanwhile.
    for (size_t i = 0; i < queue->GetCount(); ++i)
    {
        if (queue->GetEvent(i).type == InputEvent::kMouseMove)
            continue;
        InputEvent event(queue->GetEvent(i));
        DispatchEvent(event, true);
        if (event.type == InputEvent::kUsed)
            used.push_back(i);
    }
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
    const int32_t originalType = event.type;

    int32_t tabDirection = 0;
    if (event.type == InputEvent::kKeyDown &&
        (event.character == gui_manager::kTabCharacter || event.character == gui_manager::kBackTabCharacter))
        tabDirection = (event.modifiers & InputEvent::kShift) != 0 ? -1 : 1;

    // The walk takes each node off a detached copy of the list and puts it back before calling
    // it, so behaviours may join or leave the list from inside their OnGUI.
    std::vector<InstanceID> participants;
    bool usedBeforeLayout = false;
    List<Behaviour> pending;
    pending.AppendAll(m_Behaviours);
    while (ListNode<Behaviour>* node = pending.First())
    {
        m_Behaviours.PushBack(*node);
        auto* behaviour = static_cast<ScriptBehaviour*>(node->GetOwner());
        if (dialog != nullptr && behaviour != dialog)
            continue;
        if (behaviour->GetUseGUILayout())
            participants.push_back(behaviour->GetInstanceID());
        else if (!usedBeforeLayout)
            usedBeforeLayout = behaviour->CallOnGUI(0, 0);
    }

    m_DispatchList.clear();
    if (!participants.empty())
    {
        const int32_t type = event.type;
        event.type = InputEvent::kLayout;
        if (state.windowList != nullptr)
            state.windowList->BeginWindowPass(state, true);
        for (InstanceID id : participants)
        {
            CallBehaviour(id, true);
            m_DispatchList.push_back(GUIDispatchEntry{state.depth, id});
        }
        if (state.windowList != nullptr)
        {
            state.GetClipState().Begin(event);
            state.windowList->EndWindowPass(state);
            state.GetClipState().End(event);
        }
        std::stable_sort(m_DispatchList.begin(), m_DispatchList.end(),
                         [](const GUIDispatchEntry& a, const GUIDispatchEntry& b) { return a.depth < b.depth; });
        event.type = type;
    }

    const size_t count = m_DispatchList.size();
    if (inputPass)
    {
        state.mouseUsed = m_MouseUsed ? 1 : 0;
        bool used = usedBeforeLayout;
        if (count != 0 && !usedBeforeLayout)
        {
            bool windowsDone = false;
            for (size_t i = 0; i < count; ++i)
            {
                const bool windowLayer = !windowsDone && (i + 1 == count || m_DispatchList[i].depth >= 1);
                if (windowLayer && state.windowList != nullptr)
                    state.windowList->BeginWindowPass(state, true);
                windowsDone = windowsDone || windowLayer;
                used = CallBehaviour(m_DispatchList[i].behaviour, true);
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
        for (size_t i = count; i-- > 0;)
        {
            CallBehaviour(m_DispatchList[i].behaviour, true);
            if (!windowsPainted && (i == 0 || m_DispatchList[i - 1].depth < 1))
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

    if (tabDirection != 0 && event.type != InputEvent::kUsed && count != 0)
    {
        std::vector<GUIControlIDList*> lists;
        GUIWindow* focused = state.windowList != nullptr ? state.windowList->FindFocusedWindow() : nullptr;
        if (focused != nullptr)
            lists.push_back(&focused->idList);
        else
            for (const GUIDispatchEntry& entry : m_DispatchList)
                if (ScriptBehaviour* behaviour = gui_manager::LiveBehaviour(entry.behaviour))
                    lists.push_back(&behaviour->GetGUIControlIDList());
        if (!lists.empty())
            state.keyboardControl = SelectKeyboardControlForTab(lists, tabDirection == 1);
    }

    m_KeyboardState.TakeBack(state);
    if (m_KeyboardState.windowList != nullptr)
        m_KeyboardState.windowList->ReleaseAllHandles();
    m_MouseUsed = state.mouseUsed != 0;
    callerEvent.type = event.type;
}

GUIManager* GetGUIManagerPointer()
{
    return gui_manager::gManager;
}

GUIManager& GetGUIManager()
{
    return *gui_manager::gManager;
}

void CreateGUIManager()
{
    using namespace gui_manager;
    if (gManager != nullptr)
        return;
    gManager = new GUIManager();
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
    ScriptBehaviour::SetOnGUIHooks(ScriptBehaviour::OnGUIHooks());
    ScriptBehaviour::SetGUIBehaviourList(nullptr);
    DestroyGUIState();
    delete gManager;
    gManager = nullptr;
}
