// The event system: the one current system of the scene runs its input modules once a frame,
// keeps the selection (changed through select and deselect events) and raycasts every enabled
// raycaster at a pointer, ordering the hits by one comparison. Also the raycaster registry,
// the raycaster base and the members of the input module base the system calls.
#pragma once

#include <cstdint>
#include <vector>

#include <gc/gc_allocator.h>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/EventData.h"
#include "ScriptEngine/EventSystems/RaycastResult.h"
#include "ScriptEngine/EventSystems/UIBehaviour.h"

namespace RevazErevav
{
class Camera;
}

namespace RevazErevav::EventSystems
{
class EventSystem;

// The base of the input modules; the event system chooses among them and lets the chosen one
// process.
class BaseInputModule : public UIBehaviour
{
    SCRIPT_CLASS(BaseInputModule, UIBehaviour, kEngineAssemblyName, "RevazErevav.EventSystems", "BaseInputModule")
public:
    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int32_t pointerId);
    virtual bool ShouldActivateModule();
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }

    // Finds the event system beside it and makes it collect its modules again.
    void OnEnable() override;
    void OnDisable() override;

    EventSystem* get_eventSystem() { return m_EventSystem.Get(); }

    // The first candidate with a game object; an empty result when there is none.
    static RaycastResult FindFirstRaycast(System::Collections::Generic::List<RaycastResult>* candidates);
    // None inside the dead zone; otherwise the larger component's direction, ties vertical.
    static MoveDirection DetermineMoveDirection(float x, float y) { return DetermineMoveDirection(x, y, 0.6f); }
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    // The nearest transform both sit under (either one itself included), none without one.
    static GameObject* FindCommonRoot(GameObject* g1, GameObject* g2);
    // Exit up from the old entered object to the common root, enter up from the new one; the
    // data's entered object changes only afterwards.
    void HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget);
    virtual AxisEventData* GetAxisEventData(float x, float y, float moveDeadZone);
    virtual BaseEventData* GetBaseEventData();

    System::Collections::Generic::List<RaycastResult>* m_RaycastResultCache =
        ScriptNew<System::Collections::Generic::List<RaycastResult>>();
    AxisEventData* m_AxisEventData = nullptr;
    ObjectRef<EventSystem> m_EventSystem;
    BaseEventData* m_BaseEventData = nullptr;
};

class BaseRaycaster : public UIBehaviour
{
    SCRIPT_CLASS(BaseRaycaster, UIBehaviour, kEngineAssemblyName, "RevazErevav.EventSystems", "BaseRaycaster")
public:
    // Appends the hits at the pointer to the list.
    virtual void Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList) = 0;
    virtual Camera* get_eventCamera() = 0;
    virtual int32_t get_priority() { return 0; }
    virtual int32_t get_sortOrderPriority() { return INT32_MIN; }
    virtual int32_t get_renderOrderPriority() { return INT32_MIN; }

    void OnEnable() override;
    void OnDisable() override;
};

// Every enabled raycaster, in the order it was enabled, each once.
class RaycasterManager : public ScriptObject
{
    SCRIPT_CLASS(RaycasterManager, ScriptObject, kEngineAssemblyName, "RevazErevav.EventSystems", "RaycasterManager")
public:
    using RaycasterList = std::vector<BaseRaycaster*, gc_allocator<BaseRaycaster*>>;

    static void AddRaycaster(BaseRaycaster* baseRaycaster);
    static void RemoveRaycasters(BaseRaycaster* baseRaycaster);
    // The list itself: read it, never change it.
    static const RaycasterList& GetRaycasters() { return Raycasters(); }

private:
    static RaycasterList& Raycasters();
};

class EventSystem : public UIBehaviour
{
    SCRIPT_CLASS(EventSystem, UIBehaviour, kEngineAssemblyName, "RevazErevav.EventSystems", "EventSystem")
public:
    static EventSystem* get_current() { return s_Current.Get(); }
    static void set_current(EventSystem* value) { s_Current = value; }

    bool get_sendNavigationEvents() { return m_sendNavigationEvents; }
    void set_sendNavigationEvents(bool value) { m_sendNavigationEvents = value; }
    int32_t get_vaderDragThreshold() { return m_DragThreshold; }
    void set_vaderDragThreshold(int32_t value) { m_DragThreshold = value; }
    BaseInputModule* get_currentInputModule() { return m_CurrentInputModule.Get(); }
    GameObject* get_firstSelectedGameObject() { return m_FirstSelected.Get(); }
    void set_firstSelectedGameObject(GameObject* value) { m_FirstSelected = value; }
    GameObject* get_currentSelectedGameObject() { return m_CurrentSelected.Get(); }
    // No longer kept: always none.
    GameObject* get_lastSelectedGameObject() { return nullptr; }
    bool get_alreadySelecting() { return m_SelectionGuard; }
    BaseEventData* get_baseEventDataCache();

    void UpdateModules();
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);
    void SetSelectedGameObject(GameObject* selected) { SetSelectedGameObject(selected, get_baseEventDataCache()); }
    void RaycastAll(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* raycastResults);
    bool IsPointerOverGameObject(int32_t pointerId);
    bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }

    // Negative: lhs first.
    static int32_t RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    ScriptString* ToString();
    void OnEnable() override;
    void OnDisable() override;
    virtual void Update();

    System::Collections::Generic::List<BaseInputModule*>* m_SystemInputModules =
        ScriptNew<System::Collections::Generic::List<BaseInputModule*>>();
    ObjectRef<BaseInputModule> m_CurrentInputModule;
    ObjectRef<GameObject> m_FirstSelected;
    bool m_sendNavigationEvents = true;
    int32_t m_DragThreshold = 5;
    ObjectRef<GameObject> m_CurrentSelected;
    bool m_SelectionGuard = false;
    BaseEventData* m_DummyData = nullptr;

    static inline ObjectRef<EventSystem> s_Current;

private:
    void TickModules();
    void ChangeEventModule(BaseInputModule* module);
    static void SortRaycastResults(System::Collections::Generic::List<RaycastResult>* results);
};
}
