/*
 * Runs the event system: it chooses an input module, lets it process input, and keeps track of the
 * selection and of what the pointer is over. Input modules and raycasters register when enabled
 * and withdraw when disabled, modules through EventSystem::UpdateModules and raycasters through
 * the shared list in RaycasterManager. Each Update of the current system ticks its modules, picks
 * the active one and calls Process on it unless it has just been switched in. RaycastAll collects
 * hits from the active raycasters and sorts them front first, which FindFirstRaycast relies on.
 * Changes of hover and selection reach handlers through ExecuteEvents.
 */
#include "ScriptEngine/EventSystems/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ScriptEngine/Debug.h"
#include "ScriptEngine/EventSystems/ExecuteEvents.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/TypedLookups.h"

namespace RevazErevav::EventSystems
{
namespace
{
// Passes a C string, so text after an embedded null character would be dropped.
ScriptString* Utf8(const std::string& text)
{
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

std::string TextOf(ScriptObject* object)
{
    return ScriptRuntime::ObjectToStringUTF8(object, "");
}

// Returns -1, 0 or 1 by comparison instead of subtracting, which could overflow for integers and
// would cut a float difference such as 0.5 down to 0.
template <class T>
int32_t CompareValues(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
}

bool UIBehaviour::IsActive()
{
    return get_enabled() && get_isActiveAndEnabled() && get_gameObject()->get_activeInHierarchy();
}

BaseInputModule* BaseEventData::get_currentInputModule()
{
    return m_EventSystem->get_currentInputModule();
}

GameObject* BaseEventData::get_selectedObject()
{
    return m_EventSystem->get_currentSelectedGameObject();
}

// Passes this record on, so the deselect and select handlers receive the same event data that
// caused the change.
void BaseEventData::set_selectedObject(GameObject* value)
{
    m_EventSystem->SetSelectedGameObject(value, this);
}

bool BaseInputModule::IsPointerOverGameObject(int32_t)
{
    return false;
}

bool BaseInputModule::ShouldActivateModule()
{
    return get_enabled() && get_gameObject()->get_activeInHierarchy();
}

// Returns the first entry that has an object, which is the front hit only if the list is already
// sorted as RaycastAll leaves it. With no such entry the result is a fresh, empty one.
RaycastResult BaseInputModule::FindFirstRaycast(System::Collections::Generic::List<RaycastResult>* candidates)
{
    for (int32_t i = 0; i < candidates->Count(); ++i)
    {
        if ((*candidates)[i].m_GameObject)
            return (*candidates)[i];
    }
    return RaycastResult{};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone)
{
    if (x * x + y * y < deadZone * deadZone)
        return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y))
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// Finds the nearest ancestor of g1 that is also an ancestor of g2, counting the objects
// themselves. If g1 contains g2 the answer is g1, and if either is missing or they share no parent
// it is null.
GameObject* BaseInputModule::FindCommonRoot(GameObject* g1, GameObject* g2)
{
    if (!Object::op_Implicit(g1) || !Object::op_Implicit(g2))
        return nullptr;
    for (Transform* t1 = g1->get_transform(); Object::op_Implicit(t1); t1 = t1->get_parent())
    {
        for (Transform* t2 = g2->get_transform(); Object::op_Implicit(t2); t2 = t2->get_parent())
        {
            if (Object::op_Equality(t1, t2))
                return t1->get_gameObject();
        }
    }
    return nullptr;
}

// Moves the hover from the old target to the new one. With A containing B and D, and B containing
// C, going from C to D sends exit to C and B, then enter to D; A hears nothing because it stays
// hovered. A null target sends exit all the way up to the root.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget)
{
    if (currentPointerData->pointerEnter == ObjectRef<GameObject>(newEnterTarget))
        return;
    GameObject* commonRoot = FindCommonRoot(currentPointerData->pointerEnter.Get(), newEnterTarget);
    if (currentPointerData->pointerEnter)
    {
        for (Transform* t = currentPointerData->pointerEnter->get_transform(); Object::op_Implicit(t); t = t->get_parent())
        {
            if (Object::op_Implicit(commonRoot) && Object::op_Equality(commonRoot->get_transform(), t))
                break;
            ExecuteEvents::Execute(t->get_gameObject(), currentPointerData, ExecuteEvents::pointerExitHandler());
        }
    }
    if (Object::op_Implicit(newEnterTarget))
    {
        // Without a common root the comparison does not stop the climb, so every ancestor of the
        // new target is entered.
        for (Transform* t = newEnterTarget->get_transform();
             Object::op_Implicit(t) && !Object::op_Equality(t->get_gameObject(), commonRoot); t = t->get_parent())
            ExecuteEvents::Execute(t->get_gameObject(), currentPointerData, ExecuteEvents::pointerEnterHandler());
    }
    // Stored last, because the exit loop starts from the old value.
    currentPointerData->pointerEnter = newEnterTarget;
}

// One record is created on first use and refilled on each call, so the next call overwrites what
// an earlier caller still holds.
AxisEventData* BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone)
{
    if (m_AxisEventData == nullptr)
        m_AxisEventData = ScriptNew<AxisEventData>(m_EventSystem.Get());
    m_AxisEventData->Reset();
    m_AxisEventData->moveVector = Vector2(x, y);
    m_AxisEventData->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return m_AxisEventData;
}

BaseEventData* BaseInputModule::GetBaseEventData()
{
    if (m_BaseEventData == nullptr)
        m_BaseEventData = ScriptNew<BaseEventData>(m_EventSystem.Get());
    m_BaseEventData->Reset();
    return m_BaseEventData;
}

// The event system is looked up on the module's own object, so the two must sit together for the
// module to be listed. The reference is set before UpdateModules is called through it.
void BaseInputModule::OnEnable()
{
    UIBehaviour::OnEnable();
    m_EventSystem = GetComponent<EventSystem>();
    if (m_EventSystem)
        m_EventSystem->UpdateModules();
}

void BaseInputModule::OnDisable()
{
    if (m_EventSystem)
        m_EventSystem->UpdateModules();
    UIBehaviour::OnDisable();
}

void BaseRaycaster::OnEnable()
{
    UIBehaviour::OnEnable();
    RaycasterManager::AddRaycaster(this);
}

void BaseRaycaster::OnDisable()
{
    RaycasterManager::RemoveRaycasters(this);
    UIBehaviour::OnDisable();
}

// A local static is built on first use, so a raycaster can register without depending on the order
// in which other files initialise their globals.
RaycasterManager::RaycasterList& RaycasterManager::Raycasters()
{
    static RaycasterList raycasters;
    return raycasters;
}

// Adding a raycaster twice keeps one entry, so RaycastAll does not query it twice and a single
// removal is enough.
void RaycasterManager::AddRaycaster(BaseRaycaster* baseRaycaster)
{
    RaycasterList& list = Raycasters();
    if (std::find(list.begin(), list.end(), baseRaycaster) == list.end())
        list.push_back(baseRaycaster);
}

void RaycasterManager::RemoveRaycasters(BaseRaycaster* baseRaycaster)
{
    RaycasterList& list = Raycasters();
    auto found = std::find(list.begin(), list.end(), baseRaycaster);
    if (found != list.end())
        list.erase(found);
}

// Created on first use and then shared. Unlike the input module's getters this one does not reset
// the used flag.
BaseEventData* EventSystem::get_baseEventDataCache()
{
    if (m_DummyData == nullptr)
        m_DummyData = ScriptNew<BaseEventData>(this);
    return m_DummyData;
}

// Rebuilds the list from the components on this object and then drops the modules that are not
// active. It walks backwards so that a removal shifts only entries already checked.
void EventSystem::UpdateModules()
{
    m_SystemInputModules->Clear();
    get_gameObject()->GetComponents<BaseInputModule>(m_SystemInputModules);
    for (int32_t i = m_SystemInputModules->Count() - 1; i >= 0; --i)
    {
        BaseInputModule* module = (*m_SystemInputModules)[i];
        const bool keep = Object::op_Implicit(module) && module->IsActive();
        if (!keep)
        {
            // Removes entry i by hand: from [A, B, C] with i = 1, C moves to slot 1, slot 2 is
            // cleared so it no longer holds a reference, and the size becomes 2. The version is
            // raised as List does on a change, so a running enumeration can notice it.
            for (int32_t j = i; j + 1 < m_SystemInputModules->Count(); ++j)
                (*m_SystemInputModules)[j] = (*m_SystemInputModules)[j + 1];
            (*m_SystemInputModules)[m_SystemInputModules->Count() - 1] = nullptr;
            --m_SystemInputModules->_size;
            ++m_SystemInputModules->_version;
        }
    }
}

// The guard stays set while handlers run, so a handler that tries to change the selection gets an
// error instead of nesting a second change inside the first.
void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer)
{
    if (m_SelectionGuard)
    {
        Debug::LogError(Utf8("Attempting to select " + TextOf(selected) + "while already selecting an object."));
        return;
    }
    m_SelectionGuard = true;
    // Selecting the object that is already selected sends no events, but the guard must still be
    // released before leaving.
    if (ObjectRef<GameObject>(selected) == m_CurrentSelected)
    {
        m_SelectionGuard = false;
        return;
    }
    // The order matters: the old object is told while it is still current, then the field changes,
    // then the new object is told when it is already current.
    ExecuteEvents::Execute(m_CurrentSelected.Get(), pointer, ExecuteEvents::deselectHandler());
    m_CurrentSelected = selected;
    ExecuteEvents::Execute(m_CurrentSelected.Get(), pointer, ExecuteEvents::selectHandler());
    m_SelectionGuard = false;
}

// A negative result puts lhs in front. Camera and module priorities count only between different
// raycasters; after that come sorting layer, sorting order, depth, distance and finally index.
int32_t EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs)
{
    if (!(lhs.module == rhs.module))
    {
        Camera* lhsCamera = lhs.module ? lhs.module->get_eventCamera() : nullptr;
        Camera* rhsCamera = rhs.module ? rhs.module->get_eventCamera() : nullptr;
        // Camera depth decides only when both raycasters have a camera. The higher depth comes
        // first: depths 1 and 0 give -1.
        if (Object::op_Implicit(lhsCamera) && Object::op_Implicit(rhsCamera) &&
            lhsCamera->get_depth() != rhsCamera->get_depth())
            return lhsCamera->get_depth() < rhsCamera->get_depth() ? 1 : -1;
        const int32_t lhsSort = lhs.module->get_sortOrderPriority();
        const int32_t rhsSort = rhs.module->get_sortOrderPriority();
        // The arguments are swapped to sort in descending order: priorities 5 and 2 compare 2 with
        // 5, giving -1, so the higher one comes first. The layer, order and depth checks below do
        // the same.
        if (lhsSort != rhsSort)
            return CompareValues(rhsSort, lhsSort);
        const int32_t lhsRender = lhs.module->get_renderOrderPriority();
        const int32_t rhsRender = rhs.module->get_renderOrderPriority();
        if (lhsRender != rhsRender)
            return CompareValues(rhsRender, lhsRender);
    }
    if (lhs.sortingLayer != rhs.sortingLayer)
        return CompareValues(rhs.sortingLayer, lhs.sortingLayer);
    if (lhs.sortingOrder != rhs.sortingOrder)
        return CompareValues(rhs.sortingOrder, lhs.sortingOrder);
    if (lhs.depth != rhs.depth)
        return CompareValues(rhs.depth, lhs.depth);
    // Distance is not swapped, so the nearer hit comes first.
    if (lhs.distance != rhs.distance)
        return CompareValues(lhs.distance, rhs.distance);
    return CompareValues(lhs.index, rhs.index);
}

// Replaces whatever the list held. Destroyed or inactive raycasters are skipped, and the rest
// append their hits in the order they registered before the whole list is sorted.
void EventSystem::RaycastAll(PointerEventData* eventData,
                             System::Collections::Generic::List<RaycastResult>* raycastResults)
{
    raycastResults->Clear();
    const RaycasterManager::RaycasterList& modules = RaycasterManager::GetRaycasters();
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        BaseRaycaster* module = modules[i];
        if (!Object::op_Implicit(module))
            continue;
        if (module->IsActive())
            module->Raycast(eventData, raycastResults);
    }
    SortRaycastResults(raycastResults);
}

// The comparison is no strict order once three raycasters mix cameras and priorities (a camera
// of depth 1 and the lowest priority, an overlay of priority 5, a camera of depth 0 and priority
// 10 each come before the next), which the standard sorts do not allow. An insertion sort only
// swaps neighbours it has compared, so it never reads outside the list, and every hit stays in
// it once even when the comparison raises (a result without a module); a consistent comparison
// gets the order it asks for.
void EventSystem::SortRaycastResults(System::Collections::Generic::List<RaycastResult>* results)
{
    for (int32_t i = 1; i < results->Count(); ++i)
    {
        // Swapping only on a strictly negative result keeps equal hits in the order they were
        // added.
        for (int32_t j = i; j > 0 && RaycastComparer((*results)[j], (*results)[j - 1]) < 0; --j)
            std::swap((*results)[j], (*results)[j - 1]);
    }
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId)
{
    if (!m_CurrentInputModule)
        return false;
    return m_CurrentInputModule->IsPointerOverGameObject(pointerId);
}

ScriptString* EventSystem::ToString()
{
    std::string text = "<b>Selected:</b>" + TextOf(m_CurrentSelected.Get()) + "\n\n\n";
    text += m_CurrentInputModule ? TextOf(m_CurrentInputModule.Get()) : std::string("No module");
    return Utf8(text);
}

// The first system enabled becomes the current one. Others enabled later leave it in place, and
// their Update returns at once.
void EventSystem::OnEnable()
{
    UIBehaviour::OnEnable();
    if (!s_Current)
        s_Current = this;
}

// The module is deactivated while the system is still enabled and the module reference still set.
// The current slot is cleared only if this system holds it, so disabling another system does not
// disturb the current one.
void EventSystem::OnDisable()
{
    if (m_CurrentInputModule)
    {
        m_CurrentInputModule->DeactivateModule();
        m_CurrentInputModule = nullptr;
    }
    if (s_Current == ObjectRef<EventSystem>(this))
        s_Current = nullptr;
    UIBehaviour::OnDisable();
}

void EventSystem::TickModules()
{
    for (int32_t i = 0; i < m_SystemInputModules->Count(); ++i)
    {
        BaseInputModule* module = (*m_SystemInputModules)[i];
        if (Object::op_Implicit(module))
            module->UpdateModule();
    }
}

// The old module is shut down before the new one starts, and the field changes last, so during
// both calls the system still reports the old module as current.
void EventSystem::ChangeEventModule(BaseInputModule* module)
{
    if (m_CurrentInputModule == ObjectRef<BaseInputModule>(module))
        return;
    if (m_CurrentInputModule)
        m_CurrentInputModule->DeactivateModule();
    if (Object::op_Implicit(module))
        module->ActivateModule();
    m_CurrentInputModule = module;
}

void EventSystem::Update()
{
    if (!(s_Current == ObjectRef<EventSystem>(this)))
        return;
    TickModules();
    bool changed = false;
    // List order is priority: the first supported module that wants to be active wins. The loop
    // stops there even if that module is already current, so a later one cannot take over.
    for (int32_t i = 0; i < m_SystemInputModules->Count(); ++i)
    {
        BaseInputModule* module = (*m_SystemInputModules)[i];
        if (module->IsModuleSupported() && module->ShouldActivateModule())
        {
            if (!(m_CurrentInputModule == ObjectRef<BaseInputModule>(module)))
            {
                ChangeEventModule(module);
                changed = true;
            }
            break;
        }
    }
    // With nothing current, the first supported module is taken even if it did not ask to be
    // activated.
    if (!m_CurrentInputModule)
    {
        for (int32_t i = 0; i < m_SystemInputModules->Count(); ++i)
        {
            BaseInputModule* module = (*m_SystemInputModules)[i];
            if (module->IsModuleSupported())
            {
                ChangeEventModule(module);
                changed = true;
                break;
            }
        }
    }
    // A module switched in during this pass does not process until the next Update. One that stays
    // current processes every time.
    if (!changed && m_CurrentInputModule)
        m_CurrentInputModule->Process();
}

bool RaycastResult::get_isValid()
{
    return module && m_GameObject;
}

// The normal resets to straight up, (0, 1, 0), rather than to a zero vector, so it keeps unit
// length.
void RaycastResult::Clear()
{
    m_GameObject = nullptr;
    module = nullptr;
    distance = 0;
    index = 0;
    depth = 0;
    sortingLayer = 0;
    sortingOrder = 0;
    worldNormal = Vector3(0, 1, 0);
    worldPosition = Vector3(0, 0, 0);
}

ScriptString* RaycastResult::ToString()
{
    // Without its module or its object a result has no camera or priorities to show: its text is
    // empty rather than a null reference.
    if (!get_isValid())
        return Utf8("");
    std::string text = "Name: " + TextOf(m_GameObject.Get());
    text += "\nmodule: " + TextOf(module->get_camera());
    text += "\ndistance: " + ScriptRuntime::FormatFloat(distance, "");
    text += "\nindex: " + ScriptRuntime::FormatFloat(index, "");
    text += "\ndepth: " + ScriptRuntime::FormatInt64(depth, "");
    text += "\nworldNormal: " + ScriptRuntime::StringToUTF8(worldNormal.ToString());
    text += "\nworldPosition: " + ScriptRuntime::StringToUTF8(worldPosition.ToString());
    text += "\nmodule.sortOrderPriority: " + ScriptRuntime::FormatInt64(module->get_sortOrderPriority(), "");
    text += "\nmodule.renderOrderPriority: " + ScriptRuntime::FormatInt64(module->get_renderOrderPriority(), "");
    text += "\nsortingLayer: " + ScriptRuntime::FormatInt64(sortingLayer, "");
    text += "\nsortingOrder: " + ScriptRuntime::FormatInt64(sortingOrder, "");
    return Utf8(text);
}

// Pressing A and then B leaves B pressed and A in lastPress; setting null afterwards moves B to
// lastPress. Setting B twice changes nothing, so A is not lost.
void PointerEventData::set_pointerPress(GameObject* value)
{
    if (m_PointerPress == ObjectRef<GameObject>(value))
        return;
    lastPress = m_PointerPress;
    m_PointerPress = value;
}

// Null when the current hit has no raycaster, as before any hit has been recorded, and also when
// that raycaster has no camera.
Camera* PointerEventData::get_enterEventCamera()
{
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->get_eventCamera() : nullptr;
}

Camera* PointerEventData::get_pressEventCamera()
{
    return pointerPressRaycast.module ? pointerPressRaycast.module->get_eventCamera() : nullptr;
}

ScriptString* PointerEventData::ToString()
{
    // Spelled with a capital letter, as .NET writes booleans.
    auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    std::string text = "<b>Position</b>: " + ScriptRuntime::StringToUTF8(position.ToString());
    text += "\n<b>delta</b>: " + ScriptRuntime::StringToUTF8(delta.ToString());
    text += "\n<b>eligibleForClick</b>: " + flag(eligibleForClick);
    text += "\n<b>pointerEnter</b>: " + TextOf(pointerEnter.Get());
    text += "\n<b>pointerPress</b>: " + TextOf(m_PointerPress.Get());
    text += "\n<b>lastPointerPress</b>: " + TextOf(lastPress.Get());
    text += "\n<b>pointerDrag</b>: " + TextOf(pointerDrag.Get());
    text += "\n<b>Use Drag Threshold</b>: " + flag(useDragThreshold);
    return Utf8(text);
}
}
