/*
 * Carries out one component operation on a target object when a state is entered: adding,
 * destroying, looking up, testing or switching. OnEnter resolves the target, a Do method does the
 * work, and Finish ends the action unless everyFrame keeps it running through OnUpdate. Actions
 * that act again at exit hold their component in a private reference, which OnEnter empties before
 * the work and OnExit reads, so an exit touches only what the current visit found or added. The
 * SCRIPT_MEMBERS blocks at the end list the fields that are public in the header.
 */
#include "Kits/StateActions/Objects/ComponentActions.h"

#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
using ComponentRef = SE::ObjectRef<SE::Component>;

// The flag is read at exit, not on entry, so a variable changed during the state decides by its
// latest value. An empty reference, as left by a visit without a target, destroys nothing.
void DestroyWhenAsked(FsmBool* removeOnExit, const ComponentRef& component)
{
    if (ReadValue(removeOnExit) && component)
        SE::Object::Destroy(component.Get());
}
}

void AddComponent::Reset()
{
    gameObject = nullptr;
    component = nullptr;
    storeComponent = nullptr;
}

void AddComponent::OnEnter()
{
    // What an earlier visit added is never removed at the exit of a visit that added nothing.
    addedComponent = ComponentRef();
    DoAddComponent();
    Finish();
}

// Without a target storeComponent keeps its old value; a failed add writes null to it before the
// error is logged, so a component from an earlier visit can't be mistaken for the new one.
void AddComponent::DoAddComponent()
{
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    ScriptString* className = ReadValue(component);
    addedComponent = target->AddComponent(className);
    WriteValue(storeComponent, addedComponent ? addedComponent.Get() : nullptr);
    if (!addedComponent)
        LogError(Message("Can't add component: ", className));
}

void AddComponent::OnExit()
{
    DestroyWhenAsked(removeOnExit, addedComponent);
}

void AddScript::Reset()
{
    gameObject = nullptr;
    script = nullptr;
}

void AddScript::OnEnter()
{
    // Emptied first because DoAddComponent returns early without a target, and OnExit would then
    // still hold the component of an earlier visit.
    addedComponent = ComponentRef();
    DoAddComponent(OwnerOptionTarget(this, gameObject).Get());
    Finish();
}

void AddScript::DoAddComponent(SE::GameObject* go)
{
    // The raw pointer is wrapped again so that an empty target is caught by the same test the
    // other actions use.
    if (!GameObjectRef(go))
        return;
    ScriptString* className = ReadValue(script);
    addedComponent = go->AddComponent(className);
    if (!addedComponent)
        LogError(Message("Can't add script: ", className));
}

void AddScript::OnExit()
{
    DestroyWhenAsked(removeOnExit, addedComponent);
}

void DestroyComponent::Reset()
{
    gameObject = nullptr;
    component = nullptr;
}

void DestroyComponent::OnEnter()
{
    DoDestroyComponent(OwnerOptionTarget(this, gameObject).Get());
    Finish();
}

void DestroyComponent::DoDestroyComponent(SE::GameObject* go)
{
    if (!GameObjectRef(go))
        return;
    ScriptString* className = ReadValue(component);
    // GetComponent yields a single component, so when the object carries two of the class, one
    // visit removes one and leaves the other.
    aComponent = go->GetComponent(className);
    if (aComponent)
        SE::Object::Destroy(aComponent.Get());
    else
        LogError(Message("No such component: ", className));
}

void EnableBehaviour::Reset()
{
    gameObject = nullptr;
    behaviour = nullptr;
    component = nullptr;
    // By default the behaviour is on while the state lasts and off after it.
    enable = FsmBool::op_Implicit(true);
    resetOnExit = FsmBool::op_Implicit(true);
}

void EnableBehaviour::OnEnter()
{
    componentTarget = SE::ObjectRef<SE::Behaviour>();
    DoEnableBehaviour(OwnerDefaultTarget(this, gameObject).Get());
    Finish();
}

void EnableBehaviour::DoEnableBehaviour(SE::GameObject* go)
{
    if (!GameObjectRef(go))
        return;
    // A direct reference wins over the name, which is then not looked up. The target must still
    // exist, although the referenced component need not sit on it.
    SE::Component* found = component ? component.Get() : go->GetComponent(ReadValue(behaviour));
    // The component also has to be a Behaviour, the class that has the enabled switch. Otherwise
    // componentTarget stays empty, the warning is logged and OnExit changes nothing.
    componentTarget = LiveAs<SE::Behaviour>(found);
    if (componentTarget)
        componentTarget->set_enabled(ReadValue(enable));
    else
        LogWarning(KitString(" " + KitText(go->get_name()) + " missing behaviour: " + KitText(ReadValue(behaviour))));
}

void EnableBehaviour::OnExit()
{
    // enable is read again here. If its variable went from true to false during the state, the
    // exit writes true, the opposite of the latest value.
    if (componentTarget && ReadValue(resetOnExit))
        componentTarget->set_enabled(!ReadValue(enable));
}

ScriptString* EnableBehaviour::ErrorCheck()
{
    // A missing name is reported only when it would be used: there is a target, no direct
    // reference and a name that is not empty. A missing target gives no error.
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (target && !component && !IsNone(behaviour) && !KitText(ReadValue(behaviour)).empty() &&
        LiveAs<SE::Behaviour>(target->GetComponent(ReadValue(behaviour))) == nullptr)
        return KitString("Behaviour missing");
    return KitEmptyString();
}

void GetComponent::Reset()
{
    gameObject = nullptr;
    storeComponent = nullptr;
    everyFrame = false;
}

void GetComponent::OnEnter()
{
    DoGetComponent();
    if (!everyFrame)
        Finish();
}

void GetComponent::DoGetComponent()
{
    if (storeComponent == nullptr)
        return;
    GameObjectRef target = OwnerDefaultTarget(this, gameObject);
    if (!target)
        return;
    // The variable's declared class decides what is searched for, so the runtime class is turned
    // into the System::Type that GetComponent takes. A variable without a declared class gets
    // null.
    ScriptClass* declared = storeComponent->GetObjectType();
    SE::Component* found = nullptr;
    if (declared != nullptr)
        found = target->GetComponent(
            static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(declared))));
    storeComponent->set_Value(found);
}

void HasComponent::Reset()
{
    gameObject = nullptr;
    component = nullptr;
    trueEvent = nullptr;
    falseEvent = nullptr;
    store = nullptr;
    everyFrame = false;
}

void HasComponent::OnEnter()
{
    // The test leaves this reference alone when there is no target, so it is emptied here to keep
    // OnExit from using the result of an earlier visit.
    aComponent = ComponentRef();
    DoHasComponent(OwnerOptionTarget(this, gameObject).Get());
    if (!everyFrame)
        Finish();
}

void HasComponent::OnUpdate()
{
    DoHasComponent(OwnerOptionTarget(this, gameObject).Get());
}

// Each test replaces the kept component, so OnExit works on the result of the last one. Without a
// target there is no result at all: store is not written and neither event is sent.
void HasComponent::DoHasComponent(SE::GameObject* go)
{
    if (!GameObjectRef(go))
        return;
    aComponent = go->GetComponent(ReadValue(component));
    const bool found = static_cast<bool>(aComponent);
    if (!IsNone(store) && store != nullptr)
        WriteValue(store, found);
    // With everyFrame set, an event goes out on every update, not only when the result changes.
    SendToOwnMachine(this, found ? trueEvent : falseEvent);
}

void HasComponent::OnExit()
{
    DestroyWhenAsked(removeOnExit, aComponent);
}

void GetTransform::Reset()
{
    gameObject = NoneParameter<FsmGameObject>();
    storeTransform = nullptr;
    everyFrame = false;
}

void GetTransform::OnEnter()
{
    DoGetTransform();
    if (!everyFrame)
        Finish();
}

void GetTransform::DoGetTransform()
{
    // The object comes straight from the parameter, with no owner to fall back on. Without one,
    // null is stored, so an old transform does not linger.
    GameObjectRef target = ReadValue(gameObject);
    WriteValue(storeTransform, target ? static_cast<SE::Object*>(target->get_transform()) : nullptr);
}

SCRIPT_MEMBERS(AddComponent)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(component);
    SCRIPT_FIELD(storeComponent);
    SCRIPT_FIELD(removeOnExit);
}

SCRIPT_MEMBERS(AddScript)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(script);
    SCRIPT_FIELD(removeOnExit);
}

SCRIPT_MEMBERS(DestroyComponent)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(component);
}

SCRIPT_MEMBERS(EnableBehaviour)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(behaviour);
    SCRIPT_FIELD(component);
    SCRIPT_FIELD(enable);
    SCRIPT_FIELD(resetOnExit);
}

SCRIPT_MEMBERS(GetComponent)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeComponent);
    SCRIPT_FIELD(everyFrame);
}

// The private aComponent is not listed, as it belongs to a single visit.
SCRIPT_MEMBERS(HasComponent)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(component);
    SCRIPT_FIELD(removeOnExit);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(store);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetTransform)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeTransform);
    SCRIPT_FIELD(everyFrame);
}
}
