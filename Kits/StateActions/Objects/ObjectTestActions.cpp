/*
 * Tests game objects for state-machine actions, stores the answer and sends an event for its side,
 * and also reads or writes their names, tags and layers. Work starts in OnEnter; the actions with
 * an everyFrame flag finish there only when it is off, and otherwise repeat the same step in
 * OnUpdate. The tests with a true and a false side end in StoreAndSend, so the stored result is in
 * place before the event goes out. Objects are looked up anew for each step, and the actions
 * differ in what a missing object means: some take it as false or empty, others leave everything
 * untouched.
 */
#include "Kits/StateActions/Objects/ObjectTestActions.h"

#include "Kits/StateKit/ReflectionUtils.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// The result where there is a place for it, then the event of its side.
void StoreAndSend(FsmStateAction* action, bool result, FsmBool* storeResult, FsmEvent* trueEvent,
                  FsmEvent* falseEvent)
{
    // Storing is optional: an action set up only to branch may leave storeResult null.
    if (storeResult != nullptr)
        WriteValue(storeResult, result);
    // Sent last, so whatever reacts to the event already finds the new result. The event of the
    // side not taken is ignored.
    SendToOwnMachine(action, result ? trueEvent : falseEvent);
}
}

void GameObjectChanged::Reset()
{
    gameObjectVariable = nullptr;
    changedEvent = nullptr;
    storeResult = nullptr;
}

// With a variable the action does not finish by itself: it goes on watching in OnUpdate for as
// long as it runs.
void GameObjectChanged::OnEnter()
{
    if (IsNone(gameObjectVariable))
    {
        Finish();
        return;
    }
    // The baseline is taken here alone and OnUpdate never moves it. Entered with A and later set
    // to B, the variable counts as changed in each update until it holds A again.
    previousValue = ReadValue(gameObjectVariable);
}

void GameObjectChanged::OnUpdate()
{
    // Cleared first, so a true from an earlier update does not outlast the difference. After the
    // test below it is true just when the value differs now.
    WriteValue(storeResult, false);
    if (!(ReadValue(gameObjectVariable) == previousValue))
    {
        WriteValue(storeResult, true);
        SendToOwnMachine(this, changedEvent);
    }
}

void GameObjectCompare::Reset()
{
    gameObjectVariable = nullptr;
    compareTo = nullptr;
    equalEvent = nullptr;
    notEqualEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GameObjectCompare::OnEnter()
{
    // The first test belongs to the entry itself, so an action without everyFrame has its answer
    // before it finishes.
    DoGameObjectCompare();
    if (!everyFrame)
        Finish();
}

void GameObjectCompare::DoGameObjectCompare()
{
    // The first side is an owner option and may resolve to the machine's owner, while compareTo is
    // a plain object value. Neither side is tested for none, so a result is stored in every case.
    const bool equal = OwnerDefaultTarget(this, gameObjectVariable) == ReadValue(compareTo);
    StoreAndSend(this, equal, storeResult, equalEvent, notEqualEvent);
}

void GameObjectCompareTag::Reset()
{
    gameObject = nullptr;
    // Here "Untagged" is compared like any other tag; it does not switch the test off.
    tag = FsmString::op_Implicit(KitString("Untagged"));
    trueEvent = nullptr;
    falseEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GameObjectCompareTag::OnEnter()
{
    DoCompareTag();
    if (!everyFrame)
        Finish();
}

void GameObjectCompareTag::DoCompareTag()
{
    GameObjectRef target = ReadValue(gameObject);
    // A missing object counts as not tagged: false is stored and falseEvent is sent. The order of
    // the two conditions keeps CompareTag from being called without an object.
    const bool tagged = target && target->CompareTag(ReadValue(tag));
    StoreAndSend(this, tagged, storeResult, trueEvent, falseEvent);
}

void GameObjectHasChildren::Reset()
{
    gameObject = nullptr;
    trueEvent = nullptr;
    falseEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GameObjectHasChildren::OnEnter()
{
    DoHasChildren();
    if (!everyFrame)
        Finish();
}

void GameObjectHasChildren::DoHasChildren()
{
    // Without a target neither side is taken: the stored result keeps its old value and no event
    // is sent, unlike the tag test above. With one, a single direct child is enough for true.
    if (GameObjectRef target = OwnerDefaultTarget(this, gameObject))
        StoreAndSend(this, target->get_transform()->get_childCount() > 0, storeResult, trueEvent, falseEvent);
}

void GameObjectIsChildOf::Reset()
{
    gameObject = nullptr;
    isChildOf = nullptr;
    trueEvent = nullptr;
    falseEvent = nullptr;
    storeResult = nullptr;
}

void GameObjectIsChildOf::OnEnter()
{
    // The raw pointer may be null or name a destroyed object; DoIsChildOf makes that test itself.
    // The action finishes whether or not there was anything to compare.
    DoIsChildOf(OwnerDefaultTarget(this, gameObject).Get());
    Finish();
}

void GameObjectIsChildOf::DoIsChildOf(SE::GameObject* go)
{
    // Wrapping the pointer in a reference makes a destroyed object count as none, which a plain
    // null test would miss. isChildOf is checked here too, before its value is read below.
    if (!GameObjectRef(go) || isChildOf == nullptr)
        return;
    // Naming no object leaves nothing to test against: nothing is stored or sent.
    GameObjectRef parent = ReadValue(isChildOf);
    if (!parent)
        return;
    StoreAndSend(this, go->get_transform()->IsChildOf(parent->get_transform()), storeResult, trueEvent, falseEvent);
}

void GameObjectIsNull::Reset()
{
    gameObject = nullptr;
    isNull = nullptr;
    isNotNull = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GameObjectIsNull::OnEnter()
{
    DoIsGameObjectNull();
    if (!everyFrame)
        Finish();
}

void GameObjectIsNull::DoIsGameObjectNull()
{
    // Having no object is the true side, so it stores true and sends isNull; a live object stores
    // false and sends isNotNull.
    StoreAndSend(this, !ReadValue(gameObject), storeResult, isNull, isNotNull);
}

void GameObjectTagSwitch::Reset()
{
    gameObject = nullptr;
    // Both arrays start with one empty slot. They are paired by index, so entry i of compareTo
    // belongs to entry i of sendEvent.
    compareTo = ScriptNewArray<FsmString*>(1);
    sendEvent = ScriptNewArray<FsmEvent*>(1);
    everyFrame = false;
}

void GameObjectTagSwitch::OnEnter()
{
    DoTagSwitch();
    if (!everyFrame)
        Finish();
}

void GameObjectTagSwitch::DoTagSwitch()
{
    GameObjectRef target = ReadValue(gameObject);
    // Without an object nothing is compared, so not even an entry for an empty tag can match.
    if (!target)
        return;
    ScriptString* objectTag = target->get_tag();
    // compareTo is required once there is an object, whereas sendEvent may be null.
    const int32_t count = Required(compareTo)->GetLength();
    for (int32_t i = 0; i < count; ++i)
    {
        FsmString* entry = (*compareTo)[i];
        // Empty slots are skipped but keep their index. With compareTo holding null and "Enemy",
        // an object tagged "Enemy" matches at i = 1 and sends sendEvent[1].
        if (entry == nullptr || !KitStringEquals(ReadValue(entry), objectTag))
            continue;
        // sendEvent may be shorter than compareTo. A match beyond its end still ends the search,
        // it just has no event to send.
        if (sendEvent != nullptr && i < sendEvent->GetLength())
            SendToOwnMachine(this, (*sendEvent)[i]);
        // Stopping here limits a pass to one event: if the same tag is listed twice, the second
        // entry is never reached.
        return;
    }
}

void GetLayer::Reset()
{
    gameObject = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GetLayer::OnEnter()
{
    DoGetLayer();
    if (!everyFrame)
        Finish();
}

void GetLayer::DoGetLayer()
{
    // A missing object leaves the last stored layer in place.
    if (GameObjectRef target = ReadValue(gameObject))
        WriteValue(storeResult, target->get_layer());
}

void GetName::Reset()
{
    gameObject = NoneParameter<FsmGameObject>();
    storeName = nullptr;
    everyFrame = false;
}

void GetName::OnEnter()
{
    DoGetGameObjectName();
    if (!everyFrame)
        Finish();
}

void GetName::DoGetGameObjectName()
{
    GameObjectRef target = ReadValue(gameObject);
    // A missing object overwrites the stored name with the empty text, so an old name does not
    // linger. GetLayer and GetTag keep their last value instead.
    WriteValue(storeName, target ? target->get_name() : KitEmptyString());
}

void GetTag::Reset()
{
    gameObject = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GetTag::OnEnter()
{
    DoGetTag();
    if (!everyFrame)
        Finish();
}

void GetTag::DoGetTag()
{
    if (GameObjectRef target = ReadValue(gameObject))
        WriteValue(storeResult, target->get_tag());
}

void GetTagCount::Reset()
{
    tag = FsmString::op_Implicit(KitString("Untagged"));
    storeResult = nullptr;
}

void GetTagCount::OnEnter()
{
    // The search is skipped when there is nowhere to put its count, as counting has no other
    // effect here.
    if (storeResult != nullptr)
    {
        ScriptArrayOf<SE::GameObject*>* tagged = SE::GameObject::FindGameObjectsWithTag(ReadValue(tag));
        // No array at all counts as 0, so an old count is replaced in that case too.
        WriteValue(storeResult, tagged != nullptr ? tagged->GetLength() : 0);
    }
    Finish();
}

void SetGameObject::Reset()
{
    variable = nullptr;
    gameObject = nullptr;
    everyFrame = false;
}

void SetGameObject::OnEnter()
{
    // The value is copied without a test, so a source holding no object passes that on to the
    // variable.
    WriteValue(variable, ReadValue(gameObject));
    if (!everyFrame)
        Finish();
}

void SetLayer::Reset()
{
    gameObject = nullptr;
    // A plain number and not a machine parameter, so no variable can supply it.
    layer = 0;
}

void SetLayer::OnEnter()
{
    DoSetLayer();
    Finish();
}

void SetLayer::DoSetLayer()
{
    if (GameObjectRef target = OwnerDefaultTarget(this, gameObject))
        target->set_layer(layer);
}

void SetName::Reset()
{
    gameObject = nullptr;
    name = nullptr;
}

void SetName::OnEnter()
{
    if (GameObjectRef target = OwnerDefaultTarget(this, gameObject))
        target->set_name(ReadValue(name));
    Finish();
}

void SetTag::Reset()
{
    gameObject = nullptr;
    tag = FsmString::op_Implicit(KitString("Untagged"));
}

void SetTag::OnEnter()
{
    if (GameObjectRef target = OwnerDefaultTarget(this, gameObject))
        target->set_tag(ReadValue(tag));
    Finish();
}

void SetTagsOnChildren::Reset()
{
    gameObject = nullptr;
    tag = nullptr;
    filterByComponent = nullptr;
}

void SetTagsOnChildren::OnEnter()
{
    SetTag(OwnerDefaultTarget(this, gameObject).Get());
    Finish();
}

// Gives the tag in one of two ways, depending on whether filterByComponent holds any text. The tag
// is read once, so all objects of a run get the same one.
void SetTagsOnChildren::SetTag(SE::GameObject* parent)
{
    if (!GameObjectRef(parent))
        return;
    ScriptString* newTag = ReadValue(tag);
    // An empty filter means direct children only: the parent itself and its grandchildren keep
    // their tags.
    if (KitText(ReadValue(filterByComponent)).empty())
    {
        SE::Transform* transform = parent->get_transform();
        const int32_t count = transform->get_childCount();
        for (int32_t i = 0; i < count; ++i)
            transform->GetChild(i)->get_gameObject()->set_tag(newTag);
        return;
    }
    // Looked up on each filtered run, so a changed filter text takes effect at the next entry.
    UpdateComponentFilter();
    // An unknown class has been logged by now, and no object is tagged.
    if (componentFilter == nullptr)
        return;
    // The lookup gives a runtime class, but the component search takes a type object, so the class
    // is converted to its type and then to the System::Type of that.
    auto* type = static_cast<System::Type*>(
        ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(componentFilter)));
    ScriptArrayOf<SE::Component*>* components = parent->GetComponentsInChildren(type);
    const int32_t count = components != nullptr ? components->GetLength() : 0;
    // The array holds components, not objects, so an object with two matching components is
    // visited twice and simply gets the same tag again.
    for (int32_t i = 0; i < count; ++i)
        (*components)[i]->get_gameObject()->set_tag(newTag);
}

void SetTagsOnChildren::UpdateComponentFilter()
{
    const std::string typeName = KitText(ReadValue(filterByComponent));
    // The name is tried as written first, then with the engine's namespace in front: "BoxCollider"
    // is looked up a second time as "RevazErevav.BoxCollider". Each call overwrites
    // componentFilter, so a failed lookup leaves null and not the class of an earlier run.
    componentFilter = ReflectionUtils::GetGlobalType(typeName);
    if (componentFilter == nullptr)
        componentFilter = ReflectionUtils::GetGlobalType("RevazErevav." + typeName);
    // Logs the name as it was entered, without the namespace added for the second try.
    if (componentFilter == nullptr)
        SE::Debug::LogWarning(KitString("Couldn't get type: " + typeName));
}

// previousValue is not listed, being working state that OnEnter sets and not a parameter.
SCRIPT_MEMBERS(GameObjectChanged)
{
    SCRIPT_FIELD(gameObjectVariable);
    SCRIPT_FIELD(changedEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GameObjectCompare)
{
    SCRIPT_FIELD(gameObjectVariable);
    SCRIPT_FIELD(compareTo);
    SCRIPT_FIELD(equalEvent);
    SCRIPT_FIELD(notEqualEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GameObjectCompareTag)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(tag);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GameObjectHasChildren)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GameObjectIsChildOf)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(isChildOf);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GameObjectIsNull)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(isNull);
    SCRIPT_FIELD(isNotNull);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GameObjectTagSwitch)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(compareTo);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetLayer)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetName)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeName);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetTag)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetTagCount)
{
    SCRIPT_FIELD(tag);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(SetGameObject)
{
    SCRIPT_FIELD(variable);
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetLayer)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(layer);
}

SCRIPT_MEMBERS(SetName)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(name);
}

SCRIPT_MEMBERS(SetTag)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(tag);
}

// componentFilter is left out because it is worked out again from filterByComponent whenever it is
// needed.
SCRIPT_MEMBERS(SetTagsOnChildren)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(tag);
    SCRIPT_FIELD(filterByComponent);
}
}
