// The members blocks of the event system core and its event data.
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/EventSystems/EventSystem.h"
#include "ScriptEngine/Rendering.h"

using namespace RevazErevav;
using namespace RevazErevav::EventSystems;

// Everything here except IsDestroyed is marked Virtual, so derived script classes can override it.
// The class itself is abstract and only serves as a base.
SCRIPT_MEMBERS(UIBehaviour)
{
    builder.Abstract();
    SCRIPT_METHOD(Awake).Virtual();
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnDestroy).Virtual();
    SCRIPT_METHOD(IsActive).Virtual();
    SCRIPT_METHOD(OnRectTransformDimensionsChange).Virtual();
    SCRIPT_METHOD(OnBeforeTransformParentChanged).Virtual();
    SCRIPT_METHOD(OnTransformParentChanged).Virtual();
    SCRIPT_METHOD(OnDidApplyAnimationProperties).Virtual();
    SCRIPT_METHOD(OnCanvasGroupChanged).Virtual();
    SCRIPT_METHOD(OnCanvasHierarchyChanged).Virtual();
    SCRIPT_METHOD(IsDestroyed);
}

SCRIPT_ENUM_MEMBERS(MoveDirection)
{
    SCRIPT_ENUM_MEMBER(Left);
    SCRIPT_ENUM_MEMBER(Up);
    SCRIPT_ENUM_MEMBER(Right);
    SCRIPT_ENUM_MEMBER(Down);
    SCRIPT_ENUM_MEMBER(None);
}

SCRIPT_ENUM_MEMBERS(PointerInputButton)
{
    SCRIPT_ENUM_MEMBER(Left);
    SCRIPT_ENUM_MEMBER(Right);
    SCRIPT_ENUM_MEMBER(Middle);
}

SCRIPT_ENUM_MEMBERS(PointerFramePressState)
{
    SCRIPT_ENUM_MEMBER(Pressed);
    SCRIPT_ENUM_MEMBER(Released);
    SCRIPT_ENUM_MEMBER(PressedAndReleased);
    SCRIPT_ENUM_MEMBER(NotChanged);
}

SCRIPT_MEMBERS(BaseEventData)
{
    // Both fields are private to scripts, which go through the methods registered below instead.
    SCRIPT_FIELD(m_EventSystem).Private();
    SCRIPT_FIELD(m_Used).Private();
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Use);
    SCRIPT_METHOD(get_used);
    SCRIPT_METHOD(get_currentInputModule);
    SCRIPT_METHOD(get_selectedObject);
    SCRIPT_METHOD(set_selectedObject);
}

SCRIPT_MEMBERS(AxisEventData)
{
    SCRIPT_FIELD(moveVector);
    SCRIPT_FIELD(moveDir);
}

SCRIPT_MEMBERS(PointerEventData)
{
    // The one field of this class hidden from scripts: they read and write it through
    // get_pointerPress and set_pointerPress, while the fields after it are open.
    SCRIPT_FIELD(m_PointerPress).Private();
    SCRIPT_FIELD(pointerEnter);
    SCRIPT_FIELD(lastPress);
    SCRIPT_FIELD(rawPointerPress);
    SCRIPT_FIELD(pointerDrag);
    SCRIPT_FIELD(pointerCurrentRaycast);
    SCRIPT_FIELD(pointerPressRaycast);
    SCRIPT_FIELD(eligibleForClick);
    SCRIPT_FIELD(pointerId);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(delta);
    SCRIPT_FIELD(pressPosition);
    // This field and worldNormal stay registered so that scripts naming them still resolve, but
    // their use is flagged. The messages point to the fields of the same names in RaycastResult,
    // held once for the current raycast and once for the press.
    SCRIPT_FIELD(worldPosition)
        .Attribute<System::ObsoleteAttribute>(
            "Use either pointerCurrentRaycast.worldPosition or pointerPressRaycast.worldPosition");
    SCRIPT_FIELD(worldNormal)
        .Attribute<System::ObsoleteAttribute>("Use either pointerCurrentRaycast.worldNormal or pointerPressRaycast.worldNormal");
    SCRIPT_FIELD(clickTime);
    SCRIPT_FIELD(clickCount);
    SCRIPT_FIELD(scrollDelta);
    SCRIPT_FIELD(useDragThreshold);
    SCRIPT_FIELD(dragging);
    SCRIPT_FIELD(button);
    SCRIPT_METHOD(get_pointerPress);
    SCRIPT_METHOD(set_pointerPress);
    SCRIPT_METHOD(get_enterEventCamera);
    SCRIPT_METHOD(get_pressEventCamera);
    SCRIPT_METHOD(IsPointerMoving);
    SCRIPT_METHOD(IsScrolling);
    SCRIPT_METHOD(ToString).Virtual();
}

SCRIPT_MEMBERS(RaycastResult)
{
    // Private because the object is reached through get_gameObject and set_gameObject; the other
    // hit data are plain open fields.
    SCRIPT_FIELD(m_GameObject).Private();
    SCRIPT_FIELD(module);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(depth);
    SCRIPT_FIELD(sortingLayer);
    SCRIPT_FIELD(sortingOrder);
    SCRIPT_FIELD(worldPosition);
    SCRIPT_FIELD(worldNormal);
    SCRIPT_METHOD(get_gameObject);
    SCRIPT_METHOD(set_gameObject);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(ToString);
}

SCRIPT_MEMBERS(BaseInputModule)
{
    builder.Abstract();
    // A module needs an EventSystem on its own game object, because OnEnable looks for one beside
    // it and has it collect its modules again.
    builder.Attribute<RequireComponent>(ScriptTypeArgument<EventSystem>());
    // The cached list and the two cached event data objects are working state, so they are kept
    // out of saved scenes.
    SCRIPT_FIELD(m_RaycastResultCache).Protected().NotSerialized();
    SCRIPT_FIELD(m_AxisEventData).Private().NotSerialized();
    SCRIPT_FIELD(m_EventSystem).Private();
    SCRIPT_FIELD(m_BaseEventData).Private().NotSerialized();
    // Process has no body in the base, so it is registered by signature and name alone; a concrete
    // module has to supply it.
    builder.AbstractMethod<void()>("Process");
    SCRIPT_METHOD(GetAxisEventData).Virtual();
    SCRIPT_METHOD(GetBaseEventData).Virtual();
    SCRIPT_METHOD(IsPointerOverGameObject).Virtual();
    SCRIPT_METHOD(ShouldActivateModule).Virtual();
    SCRIPT_METHOD(DeactivateModule).Virtual();
    SCRIPT_METHOD(ActivateModule).Virtual();
    SCRIPT_METHOD(UpdateModule).Virtual();
    SCRIPT_METHOD(IsModuleSupported).Virtual();
    SCRIPT_METHOD(get_eventSystem);
    SCRIPT_METHOD(FindFirstRaycast);
    // Both overloads share one script name, and a bare address of the function would be ambiguous,
    // so each cast picks one by its signature. The two-float form calls the other with a dead zone
    // of 0.6.
    builder.Method<static_cast<MoveDirection (*)(float, float)>(&BaseInputModule::DetermineMoveDirection)>(
        "DetermineMoveDirection");
    builder.Method<static_cast<MoveDirection (*)(float, float, float)>(&BaseInputModule::DetermineMoveDirection)>(
        "DetermineMoveDirection");
    SCRIPT_METHOD(FindCommonRoot);
    SCRIPT_METHOD(HandlePointerExitAndEnter);
}

SCRIPT_MEMBERS(BaseRaycaster)
{
    builder.Abstract();
    // These two are pure virtual in C++, so they are registered by signature and each concrete
    // raycaster must provide them. The signature is written out by hand and has to follow the
    // declaration in the header.
    builder.AbstractMethod<void(PointerEventData*, System::Collections::Generic::List<RaycastResult>*)>("Raycast");
    builder.AbstractMethod<Camera*()>("get_eventCamera");
    // Still callable but flagged as obsolete in favour of the two order priorities below. The
    // defaults differ: this one returns 0, while the two below return INT32_MIN, the lowest
    // possible value, unless a raycaster overrides them.
    SCRIPT_METHOD(get_priority).Virtual().Attribute<System::ObsoleteAttribute>(
        "Please use sortOrderPriority and renderOrderPriority");
    SCRIPT_METHOD(get_sortOrderPriority).Virtual();
    SCRIPT_METHOD(get_renderOrderPriority).Virtual();
}

SCRIPT_MEMBERS(RaycasterManager)
{
    // Scripts can add and remove raycasters but get no access to the list, which is a native
    // std::vector that must not be changed from outside.
    SCRIPT_METHOD(AddRaycaster);
    SCRIPT_METHOD(RemoveRaycasters);
}

SCRIPT_MEMBERS(EventSystem)
{
    SCRIPT_FIELD(m_SystemInputModules).Private();
    SCRIPT_FIELD(m_CurrentInputModule).Private();
    // SerializeField makes a private field part of the saved scene. FormerlySerializedAs lets data
    // stored under the name m_Selected load into this field, so that string must stay as it is
    // even if the field is renamed.
    SCRIPT_FIELD(m_FirstSelected).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("m_Selected");
    // Saved with the scene like the field above and the one below; a new component starts with
    // navigation events on and a drag threshold of 5. The remaining private fields carry no
    // SerializeField, being state of the running system.
    SCRIPT_FIELD(m_sendNavigationEvents).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_DragThreshold).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CurrentSelected).Private();
    SCRIPT_FIELD(m_SelectionGuard).Private();
    SCRIPT_FIELD(m_DummyData).Private();
    // Static, so all event systems share the one current system behind get_current and
    // set_current.
    SCRIPT_STATIC_FIELD(s_Current).Private();
    SCRIPT_METHOD(get_current);
    SCRIPT_METHOD(set_current);
    SCRIPT_METHOD(get_sendNavigationEvents);
    SCRIPT_METHOD(set_sendNavigationEvents);
    SCRIPT_METHOD(get_vaderDragThreshold);
    SCRIPT_METHOD(set_vaderDragThreshold);
    SCRIPT_METHOD(get_currentInputModule);
    SCRIPT_METHOD(get_firstSelectedGameObject);
    SCRIPT_METHOD(set_firstSelectedGameObject);
    SCRIPT_METHOD(get_currentSelectedGameObject);
    // Kept resolvable for scripts that still call it, though it returns null whatever was selected
    // before.
    SCRIPT_METHOD(get_lastSelectedGameObject)
        .Attribute<System::ObsoleteAttribute>("lastSelectedGameObject is no longer supported");
    SCRIPT_METHOD(get_alreadySelecting);
    SCRIPT_METHOD(get_baseEventDataCache);
    SCRIPT_METHOD(UpdateModules);
    // The casts tell the two overloads apart. The one-argument form supplies the data from
    // get_baseEventDataCache and then calls this one, so both take the same path.
    builder.Method<static_cast<void (EventSystem::*)(GameObject*, BaseEventData*)>(&EventSystem::SetSelectedGameObject)>(
        "SetSelectedGameObject");
    builder.Method<static_cast<void (EventSystem::*)(GameObject*)>(&EventSystem::SetSelectedGameObject)>(
        "SetSelectedGameObject");
    SCRIPT_METHOD(RaycastAll);
    // The cast selects the overload taking a pointer id; the C++ form without arguments calls it
    // with -1.
    builder.Method<static_cast<bool (EventSystem::*)(int32_t)>(&EventSystem::IsPointerOverGameObject)>(
        "IsPointerOverGameObject");
    SCRIPT_METHOD(ToString).Virtual();
    SCRIPT_METHOD(Update).Virtual();
}
