// The dispatcher of UI events: the handlers of an interface on a game object (enabled
// behaviours and any other component, in component order), on the first object up the
// hierarchy that has one, and the event function of each interface, which checks the data's
// type where the event needs pointer or axis data. Handler errors are logged, never passed on.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/EventInterfaces.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/UI/ComponentQueries.h"
#include "ScriptEngine/UI/ObjectPool.h"

namespace RevazErevav::EventSystems
{
template <class T>
using EventFunction = void (*)(T* handler, BaseEventData* eventData);

class ExecuteEvents : public ScriptObject
{
    SCRIPT_CLASS(ExecuteEvents, ScriptObject, kEngineAssemblyName, "RevazErevav.EventSystems", "ExecuteEvents")
public:
    // The data as T; data of another type raises System.ArgumentException.
    template <class T>
    static T* ValidateEventData(BaseEventData* data)
    {
        if (auto* typed = dynamic_cast<T*>(data))
            return typed;
        RaiseInvalidData(data, ScriptClassOf<T>());
    }

    static EventFunction<IPointerEnterHandler> pointerEnterHandler() { return &ExecuteOnPointerEnter; }
    static EventFunction<IPointerExitHandler> pointerExitHandler() { return &ExecuteOnPointerExit; }
    static EventFunction<IPointerDownHandler> pointerDownHandler() { return &ExecuteOnPointerDown; }
    static EventFunction<IPointerUpHandler> pointerUpHandler() { return &ExecuteOnPointerUp; }
    static EventFunction<IPointerClickHandler> pointerClickHandler() { return &ExecuteOnPointerClick; }
    static EventFunction<IInitializePotentialDragHandler> initializePotentialDrag() { return &ExecuteOnInitializePotentialDrag; }
    static EventFunction<IBeginDragHandler> beginDragHandler() { return &ExecuteOnBeginDrag; }
    static EventFunction<IDragHandler> dragHandler() { return &ExecuteOnDrag; }
    static EventFunction<IEndDragHandler> endDragHandler() { return &ExecuteOnEndDrag; }
    static EventFunction<IDropHandler> dropHandler() { return &ExecuteOnDrop; }
    static EventFunction<IScrollHandler> scrollHandler() { return &ExecuteOnScroll; }
    static EventFunction<IUpdateSelectedHandler> updateSelectedHandler() { return &ExecuteOnUpdateSelected; }
    static EventFunction<ISelectHandler> selectHandler() { return &ExecuteOnSelect; }
    static EventFunction<IDeselectHandler> deselectHandler() { return &ExecuteOnDeselect; }
    static EventFunction<IMoveHandler> moveHandler() { return &ExecuteOnMove; }
    static EventFunction<ISubmitHandler> submitHandler() { return &ExecuteOnSubmit; }
    static EventFunction<ICancelHandler> cancelHandler() { return &ExecuteOnCancel; }

    // Calls the function on every handler of T on the target; true when there was one (a
    // handler that threw, or was destroyed by an earlier one, counts).
    template <class T>
    static bool Execute(GameObject* target, BaseEventData* eventData, EventFunction<T> functor)
    {
        UI::PooledList<Component*> handlers;
        GetEventList<T>(target, handlers.Get());
        for (int32_t i = 0; i < handlers.Count(); ++i)
        {
            // A handler destroyed by an earlier one of this dispatch is none: it gets nothing.
            if (!Object::op_Implicit(handlers[i]))
                continue;
            T* handler = dynamic_cast<T*>(handlers[i]);
            if (handler == nullptr)
            {
                LogFailedConversion(ScriptClassOf<T>(), handlers[i]);
                continue;
            }
            try
            {
                functor(handler, eventData);
            }
            catch (const ScriptThrownException& thrown)
            {
                Debug::LogException(static_cast<System::Exception*>(thrown.GetException()));
            }
        }
        return handlers.Count() > 0;
    }

    // The first object from the root up whose Execute returned true; none when there is none.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData* eventData, EventFunction<T> callbackFunction)
    {
        GetEventChain(root, InternalTransformList());
        auto* chain = InternalTransformList();
        for (int32_t i = 0; i < chain->Count(); ++i)
        {
            GameObject* transform = (*chain)[i]->get_gameObject();
            if (Execute<T>(transform, eventData, callbackFunction))
                return transform;
        }
        return nullptr;
    }

    template <class T>
    static bool CanHandleEvent(GameObject* go)
    {
        UI::PooledList<Component*> handlers;
        GetEventList<T>(go, handlers.Get());
        return handlers.Count() != 0;
    }

    template <class T>
    static GameObject* GetEventHandler(GameObject* root)
    {
        if (!Object::op_Implicit(root))
            return nullptr;
        for (Transform* t = root->get_transform(); t != nullptr; t = t->get_parent())
            if (CanHandleEvent<T>(t->get_gameObject()))
                return t->get_gameObject();
        return nullptr;
    }

    // Appends the components of the game object that should get T; none or an inactive object
    // gives nothing, a null list raises System.ArgumentNullException.
    template <class T>
    static void GetEventList(GameObject* go, System::Collections::Generic::List<Component*>* results)
    {
        if (results == nullptr)
            ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Results array is null\nParameter name: results");
        if (!Object::op_Implicit(go) || !go->get_activeInHierarchy())
            return;
        UI::PooledList<Component*> components;
        go->GetComponents<Component>(components.Get());
        for (int32_t i = 0; i < components.Count(); ++i)
            if (ShouldSendToComponent<T>(components[i]))
                results->Add(components[i]);
    }

    template <class T>
    static bool ShouldSendToComponent(Component* component)
    {
        if (!UI::Implements<T>(component))
            return false;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component))
            return behaviour->get_enabled() && behaviour->get_isActiveAndEnabled();
        return true;
    }

    // The root's transform, then its parent and so on up; empty for none.
    static void GetEventChain(GameObject* root, System::Collections::Generic::List<Transform*>* eventChain);

    // A listed handler that is not of the handler type: logs "Type {T} expected {handler's type}
    // received." with the cast's InvalidCastException inside, and the walk goes on without it.
    static void LogFailedConversion(ScriptClass* expected, Component* handler);

private:
    [[noreturn]] static void RaiseInvalidData(BaseEventData* data, ScriptClass* expected);
    static System::Collections::Generic::List<Transform*>* InternalTransformList();

    static void ExecuteOnPointerEnter(IPointerEnterHandler* handler, BaseEventData* eventData)
    {
        handler->OnPointerEnter(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnPointerExit(IPointerExitHandler* handler, BaseEventData* eventData)
    {
        handler->OnPointerExit(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnPointerDown(IPointerDownHandler* handler, BaseEventData* eventData)
    {
        handler->OnPointerDown(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnPointerUp(IPointerUpHandler* handler, BaseEventData* eventData)
    {
        handler->OnPointerUp(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnPointerClick(IPointerClickHandler* handler, BaseEventData* eventData)
    {
        handler->OnPointerClick(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnInitializePotentialDrag(IInitializePotentialDragHandler* handler, BaseEventData* eventData)
    {
        handler->OnInitializePotentialDrag(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnBeginDrag(IBeginDragHandler* handler, BaseEventData* eventData)
    {
        handler->OnBeginDrag(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnDrag(IDragHandler* handler, BaseEventData* eventData)
    {
        handler->OnDrag(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnEndDrag(IEndDragHandler* handler, BaseEventData* eventData)
    {
        handler->OnEndDrag(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnDrop(IDropHandler* handler, BaseEventData* eventData)
    {
        handler->OnDrop(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnScroll(IScrollHandler* handler, BaseEventData* eventData)
    {
        handler->OnScroll(ValidateEventData<PointerEventData>(eventData));
    }
    static void ExecuteOnUpdateSelected(IUpdateSelectedHandler* handler, BaseEventData* eventData) { handler->OnUpdateSelected(eventData); }
    static void ExecuteOnSelect(ISelectHandler* handler, BaseEventData* eventData) { handler->OnSelect(eventData); }
    static void ExecuteOnDeselect(IDeselectHandler* handler, BaseEventData* eventData) { handler->OnDeselect(eventData); }
    static void ExecuteOnMove(IMoveHandler* handler, BaseEventData* eventData)
    {
        handler->OnMove(ValidateEventData<AxisEventData>(eventData));
    }
    static void ExecuteOnSubmit(ISubmitHandler* handler, BaseEventData* eventData) { handler->OnSubmit(eventData); }
    static void ExecuteOnCancel(ICancelHandler* handler, BaseEventData* eventData) { handler->OnCancel(eventData); }
};
}
