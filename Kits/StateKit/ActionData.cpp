/*
 * Rebuilds live actions from a state's stored lists, and copies those lists for another owner.
 * LoadActions snapshots the packed bytes and calls CreateAction for each stored name; that
 * resolves the class, constructs the action, compares the structure hash, then reads the fields by
 * position or hands over to recovery. The process-wide KitState() ties the steps together: it
 * holds the machine, state, action and parameter that reports refer to, and the flag by which
 * CreateAction asks LoadActions to rewrite the data and load once more. The context therefore has
 * to be set before anything is reported.
 */
#include "Kits/StateKit/ActionData.h"

#include <cstring>

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmUtility.h"
#include "Kits/StateKit/ReflectionUtils.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
namespace
{
// Ends with a dot so that a bare class name can be appended directly.
constexpr const char* kActionLibraryNamespace = "StateWorks.StateKit.Actions.";

// Action classes of the library whose names changed: stored name, class now.
constexpr const char* kRenamedActions[][2] = {
    {"ClampFloat", "FloatClamp"},
    {"ClampInt", "IntClamp"},
    {"AllTrue", "BoolAllTrue"},
    {"NoneTrue", "BoolNoneTrue"},
    {"AnyTrue", "BoolAnyTrue"},
    {"MouseCursor", "SetMouseCursor"},
    {"HasChildren", "GameObjectHasChildren"},
    {"HasTag", "GameObjectCompareTag"},
    {"IsChildOf", "GameObjectIsChildOf"},
    {"IsGameObjectNull", "GameObjectIsNull"},
    {"IsVisible", "GameObjectIsVisible"},
    {"OnGameObjectChange", "GameObjectChanged"},
    {"TagSwitch", "GameObjectTagSwitch"},
    {"Button", "GUIButton"},
    {"HorizontalSlider", "GUIHorizontalSlider"},
    {"Label", "GUILabel"},
    {"VerticalSlider", "GUIVerticalSlider"},
    {"GetGameObjectName", "GetName"},
};

// A null source gives an empty list, never null. Elements are copied by assignment, so pointer
// elements still refer to the same objects.
template <class T>
KitList<T>* CopyActionList(KitList<T>* source)
{
    auto* copy = ScriptNew<KitList<T>>();
    for (int32_t i = 0; source != nullptr && i < source->Count(); ++i)
        copy->Add((*source)[i]);
    return copy;
}

// Reads the list's backing storage directly to copy it in one block. A null list counts as zero,
// and the zero check then keeps its items from being touched.
ScriptArrayOf<uint8_t>* CopyBytes(const KitList<uint8_t>* list)
{
    const int32_t count = list != nullptr ? list->_size : 0;
    ScriptArrayOf<uint8_t>* array = ScriptNewArray<uint8_t>(count);
    if (count != 0)
        std::memcpy(array->begin(), list->_items->begin(), static_cast<size_t>(count));
    return array;
}

// Serves both to grow and to trim: count entries are copied into an array of the given length. The
// count must not exceed either array's length.
ScriptArrayOf<FsmStateAction*>* CopyActions(const ScriptArrayOf<FsmStateAction*>* actions, int32_t count,
                                            int32_t length)
{
    ScriptArrayOf<FsmStateAction*>* copy = ScriptNewArray<FsmStateAction*>(length);
    for (int32_t i = 0; i < count; ++i)
        (*copy)[i] = (*actions)[i];
    return copy;
}

// Takes the pointer by reference so that the member itself receives the new list.
template <class T>
void CreateWhenAbsent(KitList<T>*& list)
{
    if (list == nullptr)
        list = ScriptNew<KitList<T>>();
}

// Keeps null as null, unlike CopyActionList, because an absent typed list means that no value of
// its kind was stored.
template <class T>
KitList<T>* CopyOptionalList(KitList<T>* source)
{
    return source != nullptr ? CopyActionList(source) : nullptr;
}

// Each record by its copy constructor; absent entries stay absent.
template <class Record>
KitList<Record*>* CopyRecordList(KitList<Record*>* source)
{
    if (source == nullptr)
        return nullptr;
    auto* copy = ScriptNew<KitList<Record*>>();
    // Null records are appended and not skipped, so each later record keeps its index in the list.
    for (int32_t i = 0; i < source->Count(); ++i)
        copy->Add((*source)[i] != nullptr ? ScriptNew<Record>((*source)[i]) : nullptr);
    return copy;
}

constexpr const char* kParametersResetText =
    "Action has changed since FSM was saved. Could not recover parameters. Parameters reset to default values.";
}

namespace
{
// With no parameter set, the report gets a null name instead of a conversion from a null pointer.
ScriptString* CurrentParameterName(const StateKitProcessState& state)
{
    return state.currentParameter != nullptr ? KitString(state.currentParameter) : nullptr;
}
}

// Returns silently unless state, action and machine are all set. A caller that wants its error
// recorded must therefore fill the context first, as CreateAction does for a MissingAction.
void ActionData::LogError(const std::string& text)
{
    StateKitProcessState& state = KitState();
    if (state.currentState == nullptr || state.currentAction == nullptr || state.currentFsm == nullptr)
        return;
    RevazErevav::ObjectRef<RevazErevav::ScriptBehaviour> owner = state.currentFsm->owner;
    if (!owner)
        return;
    // The owner may be any script behaviour, so its class is checked before the cast. An owner of
    // another class still gets its error recorded, with a null component.
    StateKitFSM* component = ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(owner.Get()),
                                                              ScriptClassOf<StateKitFSM>(), false)
                                 ? static_cast<StateKitFSM*>(owner.Get())
                                 : nullptr;
    ActionReport::LogError(component, state.currentState, state.currentAction, state.currentActionIndex,
                           CurrentParameterName(state), KitString(text));
}

// Needs the same three context entries as LogError but goes on without a living owner, passing a
// null component.
void ActionData::LogInfo(const std::string& text)
{
    StateKitProcessState& state = KitState();
    if (state.currentState == nullptr || state.currentAction == nullptr || state.currentFsm == nullptr)
        return;
    RevazErevav::ScriptBehaviour* owner = state.currentFsm->owner.Get();
    StateKitFSM* component = owner != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(owner),
                                                                                  ScriptClassOf<StateKitFSM>(), false)
                                 ? static_cast<StateKitFSM*>(owner)
                                 : nullptr;
    ActionReport::Log(component, state.currentState, state.currentAction, state.currentActionIndex,
                      CurrentParameterName(state), KitString(text), false);
}

namespace
{
// On failure the entry is left untouched, so a caller presets its default and may ignore the
// result. Index 3 in a list of 3 returns false, which lets per-action lists be shorter than
// actionNames.
template <class T>
bool ActionListEntry(KitList<T>* list, int32_t index, T& entry)
{
    if (list == nullptr || index < 0 || index >= list->Count())
        return false;
    entry = (*list)[index];
    return true;
}
}

ActionData::ActionData()
{
    // Construction and clearing share one routine, so a new record and a cleared one start out the
    // same.
    ClearActionData();
}

ActionData* ActionData::Copy()
{
    // The new object's constructor has already run when its lists are replaced. byteDataAsArray
    // and nextParamIndex aren't copied, because a load sets them itself.
    ActionData* copy = ScriptNew<ActionData>();
    copy->actionNames = CopyActionList(actionNames);
    copy->customNames = CopyActionList(customNames);
    copy->actionEnabled = CopyActionList(actionEnabled);
    copy->actionIsOpen = CopyActionList(actionIsOpen);
    copy->actionStartIndex = CopyActionList(actionStartIndex);
    copy->actionHashCodes = CopyActionList(actionHashCodes);
    copy->byteData = CopyActionList(byteData);
    copy->paramName = CopyActionList(paramName);
    copy->paramDataPos = CopyActionList(paramDataPos);
    copy->paramByteDataSize = CopyActionList(paramByteDataSize);
    copy->paramDataType = CopyActionList(paramDataType);
    // Engine objects are shared; the typed records are new ones, so the copy shares no variable.
    copy->darevObjectParams = CopyOptionalList(darevObjectParams);
    copy->arrayParamSizes = CopyOptionalList(arrayParamSizes);
    copy->arrayParamTypes = CopyOptionalList(arrayParamTypes);
    copy->customTypeSizes = CopyOptionalList(customTypeSizes);
    copy->customTypeNames = CopyOptionalList(customTypeNames);
    copy->fsmStringParams = CopyRecordList(fsmStringParams);
    copy->fsmObjectParams = CopyRecordList(fsmObjectParams);
    copy->fsmGameObjectParams = CopyRecordList(fsmGameObjectParams);
    copy->fsmOwnerDefaultParams = CopyRecordList(fsmOwnerDefaultParams);
    copy->animationCurveParams = CopyRecordList(animationCurveParams);
    copy->fsmEventTargetParams = CopyRecordList(fsmEventTargetParams);
    copy->fsmVarParams = CopyRecordList(fsmVarParams);
    copy->fsmPropertyParams = CopyRecordList(fsmPropertyParams);
    copy->functionCallParams = CopyRecordList(functionCallParams);
    copy->fsmTemplateControlParams = CopyRecordList(fsmTemplateControlParams);
    copy->layoutOptionParams = CopyRecordList(layoutOptionParams);
    return copy;
}

ScriptArrayOf<FsmStateAction*>* ActionData::LoadActions(FsmState* state)
{
    // The public entry allows one rewrite; the repeated load inside passes false.
    return LoadActions(state, true);
}

ScriptArrayOf<FsmStateAction*>* ActionData::LoadActions(FsmState* state, bool allowResave)
{
    // Stored data always carries these; data that lacks one is read as if it were empty.
    CreateWhenAbsent(byteData);
    CreateWhenAbsent(paramDataType);
    CreateWhenAbsent(paramName);
    CreateWhenAbsent(paramDataPos);
    CreateWhenAbsent(paramByteDataSize);
    // Taken anew on each load, so the pass that follows a rewrite reads the new bytes and not the
    // earlier snapshot.
    byteDataAsArray = CopyBytes(byteData);
    // Cleared before the first action so that the check after the loop reflects this pass alone;
    // any one action can raise it.
    KitState().resaveActionData = false;
    // One slot per stored action: the array is the result unless an action is missing.
    ScriptArrayOf<FsmStateAction*>* loaded = ScriptNewArray<FsmStateAction*>(get_ActionCount());
    int32_t loadedCount = 0;
    for (int32_t i = 0; i < get_ActionCount(); ++i)
    {
        if (FsmStateAction* action = CreateAction(state, i))
        {
            // The count is read again on each turn, so this keeps the write in bounds should it
            // rise during loading. Doubling plus one also works from an empty array: lengths go 0,
            // 1, 3, 7.
            if (loadedCount == loaded->GetLength())
                loaded = CopyActions(loaded, loadedCount, loadedCount * 2 + 1);
            (*loaded)[loadedCount++] = action;
            // CreateAction returns a MissingAction before reaching its own Init call, so this is
            // where the placeholder is bound to the state.
            action->Init(state);
        }
    }
    // Trims unused slots, so the returned length equals the number of actions and no null is left
    // at the end.
    if (loadedCount != loaded->GetLength())
        loaded = CopyActions(loaded, loadedCount, loadedCount);
    if (KitState().resaveActionData && allowResave)
    {
        // Rewritten from the actions just made; the second load finds every hash equal, and
        // never asks for a third.
        SaveActions(loaded);
        return LoadActions(state, false);
    }
    return loaded;
}

// The index must lie within actionNames, which is read directly; flags, custom names, hashes and
// starts are looked up through ActionListEntry and may be absent.
FsmStateAction* ActionData::CreateAction(FsmState* state, int32_t actionIndex)
{
    StateKitProcessState& context = KitState();
    // The machine is asked for only once the state is initialised. Without one, loading continues,
    // but LogError and LogInfo drop their records, leaving just the engine log.
    Fsm* machine = state->get_IsInitialized() ? state->get_Fsm() : nullptr;
    context.currentFsm = machine;
    context.currentState = state;
    context.currentActionIndex = actionIndex;
    FsmUtility::set_CurrentFsm(machine);
    if (machine == nullptr)
        Engine::LogError("state.Fsm == null");

    ScriptString* storedName = (*actionNames)[actionIndex];
    ScriptClass* actionClass = GetActionType(storedName);
    if (actionClass == nullptr)
    {
        // A second lookup under the corrected name; the stored name always gets the first try, so
        // a class that still bears an old name wins over the rename table.
        ScriptString* fixedName = TryFixActionName(storedName);
        actionClass = GetActionType(fixedName);
        if (actionClass == nullptr)
        {
            // The placeholder fills the slot, so the actions after it keep their positions, and it
            // carries the short name of the class that wasn't found.
            auto* missing = ScriptNew<Actions::MissingAction>();
            std::string shortName = FsmUtility::StripNamespace(storedName);
            missing->actionName = KitString(shortName);
            // Must precede LogError, which would otherwise attribute the message to the action
            // before this one or drop it.
            context.currentAction = missing;
            LogError("Could Not Create Action: " + shortName + " (Maybe the script was removed?)");
            Engine::LogError("Could Not Create Action: " + FsmUtility::GetPath(state) + shortName +
                             " (Maybe the script was removed?)");
            return missing;
        }
        LogInfo("Action : " + KitText(storedName) + " Updated To: " + KitText(fixedName));
        // Asks for a rewrite so that the data names the current class and the next load finds it
        // at the first lookup.
        context.resaveActionData = true;
    }

    auto* action = static_cast<FsmStateAction*>(ScriptRuntime::ObjectNew(actionClass));
    // The constructor hands a script exception back through this pointer. It is raised again here,
    // and LoadActions doesn't catch it, so a failing constructor ends the whole load.
    ScriptObject* exception = nullptr;
    ScriptRuntime::ObjectRunConstructor(action, &exception);
    if (exception != nullptr)
        ScriptRuntime::Raise(exception);
    context.currentAction = action;
    // Init comes first so that Reset runs on an action already tied to its state. Reset has to
    // come before the parameters are read, or it could overwrite them.
    action->Init(state);
    action->Reset();

    // Kinds, names and positions are parallel lists, one entry per parameter. Unequal lengths ask
    // for a rewrite but don't stop the load by themselves.
    if (paramDataType->Count() != paramName->Count() || paramDataType->Count() != paramDataPos->Count())
        context.resaveActionData = true;

    ActionClassInfo& classInfo = GetClassInfo(actionClass);
    int32_t storedHash = 0;
    // A missing hash counts as a changed class. The test for it comes first, so storedHash is
    // compared only when it was really read.
    if (!ActionListEntry(actionHashCodes, actionIndex, storedHash) || storedHash != GetActionTypeHashCode(actionClass))
    {
        // The class changed since the data was written: its values are not read by position.
        context.resaveActionData = true;
        // Recovery pairs kinds with positions by index, so it is tried only when those two lists
        // are equally long.
        if (paramDataType->Count() == paramDataPos->Count())
        {
            // A script exception during recovery ends here, and the action is returned with
            // whatever had been filled in by then. Other C++ exceptions pass through.
            try
            {
                return TryRecoverAction(actionClass, action, actionIndex);
            }
            catch (const ScriptThrownException&)
            {
                LogError(kParametersResetText);
                return action;
            }
        }
        LogError(kParametersResetText);
        Engine::LogError("Action script has changed since Fsm was saved: " + FsmUtility::GetPath(state) +
                         FsmUtility::StripNamespace(ScriptRuntime::ClassGetFullName(actionClass)) +
                         ". Parameters reset to default values...");
        return action;
    }

    int32_t startIndex = 0;
    // A start past the parameters reads none of them, as a missing one does; counting on from the
    // largest index would overflow.
    if (!ActionListEntry(actionStartIndex, actionIndex, startIndex) || startIndex > paramDataType->Count())
        startIndex = paramDataType->Count();
    // With 5 stored parameters, a start of 9 has been cut to 5, one past the last index 4. The
    // position is a member and not a local, so code called for a field can move it on as well.
    nextParamIndex = startIndex;
    // Nothing is matched by name on this path: the n-th reader takes the next parameter in the
    // stream. The equal hash checked above is what makes this order usable.
    for (const ActionFieldReader& field : GetFieldReaders(classInfo))
    {
        // Set before the read so that a report made during it names this field.
        context.currentParameter = field.name;
        // Each field has its own try block, so a malformed parameter costs that field alone; it is
        // logged and the remaining fields are still read.
        try
        {
            LoadReadField(action, field, nextParamIndex);
        }
        catch (const ScriptThrownException& failure)
        {
            Engine::LogError("Error Loading Action: " + KitText(FsmState::GetFullStateLabel(state)) + " : " +
                             ScriptRuntime::ClassGetFullName(actionClass) + " : " + field.name);
            Engine::LogError(KitText(ScriptRuntime::ExceptionGetMessage(failure.GetException())));
        }
        // Runs after a failed read too; otherwise the next field would take the failed field's
        // parameter.
        ++nextParamIndex;
    }

    // An entry replaces the action's name even when it is null; without an entry the name stays as
    // the class set it.
    ScriptString* customName = nullptr;
    if (ActionListEntry(customNames, actionIndex, customName))
        action->name = customName;
    // Assigned only when an entry exists, so an absent flag leaves the value the action already
    // has.
    bool flag = true;
    if (ActionListEntry(actionEnabled, actionIndex, flag))
        action->enabled = flag;
    // Set back to true because the enabled flag may have left false in it. Here the result is
    // assigned regardless, so an action with no stored entry is open.
    flag = true;
    ActionListEntry(actionIsOpen, actionIndex, flag);
    action->isOpen = flag;
    // Comes last, so the action wakes with its parameters, name and flags in place.
    action->Awake();
    return action;
}

// The table is matched against the whole stored name: "StateWorks.StateKit.Actions.Label" becomes
// "StateWorks.StateKit.Actions.GUILabel". Any other name gets the prefix, so a bare "GUILabel"
// ends up the same. The result is only a candidate, and the caller still has to look it up.
ScriptString* ActionData::TryFixActionName(ScriptString* storedName)
{
    std::string stored = KitText(storedName);
    for (const auto& [oldName, newName] : kRenamedActions)
        if (stored == std::string(kActionLibraryNamespace) + oldName)
            return KitString(std::string(kActionLibraryNamespace) + newName);
    return KitString(kActionLibraryNamespace + stored);
}

ScriptClass* ActionData::GetActionType(ScriptString* fullName)
{
    // A one-entry cache of the last name and its class, which spares the lookup when the same
    // action follows itself.
    StateKitProcessState& context = KitState();
    if (context.lastActionTypeName != nullptr && KitStringEquals(fullName, context.lastActionTypeName))
        return context.lastActionType;
    ScriptClass* found = ReflectionUtils::GetGlobalType(KitText(fullName));
    // An unknown name returns before the cache is written, so it is looked up afresh the next time
    // and the previous entry stays valid.
    if (found == nullptr)
        return nullptr;
    // Stored data names the class to create: only concrete action classes qualify.
    if (ScriptRuntime::ClassIsAbstract(found) || ScriptRuntime::ClassIsValueType(found) ||
        !ScriptRuntime::ClassIsSubclassOf(found, ScriptClassOf<FsmStateAction>(), false))
        found = nullptr;
    // A class that was found but rejected is cached as null, so repeating its name gives null
    // without a second check.
    context.lastActionTypeName = fullName;
    context.lastActionType = found;
    return found;
}

SCRIPT_MEMBERS(ActionData)
{
    // The fields registered below form the stored record, except the two marked NotSerialized,
    // which a load sets again.
    builder.Serializable();
    SCRIPT_FIELD(actionNames);
    SCRIPT_FIELD(customNames);
    SCRIPT_FIELD(actionEnabled);
    SCRIPT_FIELD(actionIsOpen);
    SCRIPT_FIELD(actionStartIndex);
    SCRIPT_FIELD(actionHashCodes);
    SCRIPT_FIELD(darevObjectParams);
    SCRIPT_FIELD(fsmGameObjectParams);
    SCRIPT_FIELD(fsmOwnerDefaultParams);
    SCRIPT_FIELD(animationCurveParams);
    SCRIPT_FIELD(functionCallParams);
    SCRIPT_FIELD(fsmTemplateControlParams);
    SCRIPT_FIELD(fsmEventTargetParams);
    SCRIPT_FIELD(fsmPropertyParams);
    SCRIPT_FIELD(layoutOptionParams);
    SCRIPT_FIELD(fsmStringParams);
    SCRIPT_FIELD(fsmObjectParams);
    SCRIPT_FIELD(fsmVarParams);
    SCRIPT_FIELD(byteData);
    SCRIPT_FIELD(arrayParamSizes);
    SCRIPT_FIELD(arrayParamTypes);
    SCRIPT_FIELD(customTypeSizes);
    SCRIPT_FIELD(customTypeNames);
    SCRIPT_FIELD(paramDataType);
    SCRIPT_FIELD(paramName);
    SCRIPT_FIELD(paramDataPos);
    SCRIPT_FIELD(paramByteDataSize);
    SCRIPT_FIELD(byteDataAsArray).NotSerialized();
    SCRIPT_FIELD(nextParamIndex).NotSerialized();
    SCRIPT_METHOD(get_ActionCount);
    // Tools write the actions they make through the runtime.
    SCRIPT_METHOD(SaveActions);
}
}

// Members by name, for enumeration parameters and property writes.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::ParamDataType)
{
    // The members follow the enumeration's order, from Integer at 0 to CustomClass at 40. A new
    // kind needs an entry here as well as in the enumeration, or it can't be found by name.
    SCRIPT_ENUM_MEMBER(Integer);
    SCRIPT_ENUM_MEMBER(Boolean);
    SCRIPT_ENUM_MEMBER(Float);
    SCRIPT_ENUM_MEMBER(String);
    SCRIPT_ENUM_MEMBER(Color);
    SCRIPT_ENUM_MEMBER(ObjectReference);
    SCRIPT_ENUM_MEMBER(LayerMask);
    SCRIPT_ENUM_MEMBER(Enum);
    SCRIPT_ENUM_MEMBER(Vector2);
    SCRIPT_ENUM_MEMBER(Vector3);
    SCRIPT_ENUM_MEMBER(Vector4);
    SCRIPT_ENUM_MEMBER(Rect);
    SCRIPT_ENUM_MEMBER(Array);
    SCRIPT_ENUM_MEMBER(Character);
    SCRIPT_ENUM_MEMBER(AnimationCurve);
    SCRIPT_ENUM_MEMBER(FsmFloat);
    SCRIPT_ENUM_MEMBER(FsmInt);
    SCRIPT_ENUM_MEMBER(FsmBool);
    SCRIPT_ENUM_MEMBER(FsmString);
    SCRIPT_ENUM_MEMBER(FsmGameObject);
    SCRIPT_ENUM_MEMBER(FsmOwnerDefault);
    SCRIPT_ENUM_MEMBER(FunctionCall);
    SCRIPT_ENUM_MEMBER(FsmAnimationCurve);
    SCRIPT_ENUM_MEMBER(FsmEvent);
    SCRIPT_ENUM_MEMBER(FsmObject);
    SCRIPT_ENUM_MEMBER(FsmColor);
    SCRIPT_ENUM_MEMBER(Unsupported);
    SCRIPT_ENUM_MEMBER(GameObject);
    SCRIPT_ENUM_MEMBER(FsmVector3);
    SCRIPT_ENUM_MEMBER(LayoutOption);
    SCRIPT_ENUM_MEMBER(FsmRect);
    SCRIPT_ENUM_MEMBER(FsmEventTarget);
    SCRIPT_ENUM_MEMBER(FsmMaterial);
    SCRIPT_ENUM_MEMBER(FsmTexture);
    SCRIPT_ENUM_MEMBER(Quaternion);
    SCRIPT_ENUM_MEMBER(FsmQuaternion);
    SCRIPT_ENUM_MEMBER(FsmProperty);
    SCRIPT_ENUM_MEMBER(FsmVector2);
    SCRIPT_ENUM_MEMBER(FsmTemplateControl);
    SCRIPT_ENUM_MEMBER(FsmVar);
    SCRIPT_ENUM_MEMBER(CustomClass);
}
