/*
 * Turns a request for one component into an ordered list of components to create, then creates
 * them. The collecting pass recurses through engine and script requirements and can refuse with a
 * message while nothing has been made yet. The producing pass then walks the finished list,
 * requirements before the classes that need them. Entry points taking names resolve each name to
 * an engine class or a script asset and end in the same two passes. Script code can run during
 * production, so objects are looked up again by id before their pointers are used further.
 */
#include "Runtime/core/gameobjects/AddComponent.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "Runtime/core/gameobjects/ComponentRequirements.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/strings/StringUtility.h"

namespace
{
constexpr uint32_t kHideFlagNotEditable = 8;
constexpr const char* kScriptNamespacePrefix = "RevazErevav.";

// A class waiting to be created. Required engine classes are entered with a null scriptClass;
// script components share the class id of ScriptBehaviour, so only scriptClass tells one script
// from another.
struct ComponentToAdd
{
    ClassID classID;
    ScriptClass* scriptClass;
};
using ComponentWorkList = std::vector<ComponentToAdd, LabelAllocator<ComponentToAdd>>;

// One add request: every class accepted for checking so far, and the creation order.
struct AddRequest
{
    GameObject& gameObject;
    std::string* error;
    // Grows as soon as a class passes its own checks, before its requirements are looked at. Later
    // conflict and requirement tests read it as if these classes were already attached.
    ComponentWorkList pending;
    // Grows only after the requirements of a class are settled. If A requires B and B requires C,
    // a request for A on an empty game object fills pending as A, B, C and this list as C, B, A.
    ComponentWorkList toAdd;

    // The result is false in every case, so a check can report and leave in one return statement.
    // The message replaces earlier text, and is dropped when the caller gave no error string.
    bool Fail(std::string message)
    {
        if (error != nullptr)
            *error = std::move(message);
        return false;
    }
};

bool IsRegisteredComponentClass(ClassID classID)
{
    // The range test comes first, so the registry lookup and the derivation test run only for ids
    // from 0 to kClassIDCount - 1.
    return classID >= 0 && classID < kClassIDCount && GetRegisteredClass(classID) != nullptr &&
           IsDerivedFrom(classID, Component::kClassID);
}

bool IsAbstractClass(ClassID classID)
{
    // An unregistered class counts as not abstract here; CollectComponentsToAdd has already
    // refused such a class by the time it asks.
    const ClassRecord* record = GetRegisteredClass(classID);
    return record != nullptr && record->isAbstract;
}

// "'A' or 'B'": every concrete class that would satisfy the requirement, in ascending id.
std::string ConcreteClassChoices(ClassID classID)
{
    std::vector<ClassID> derived;
    FindDerivedClassIDs(classID, derived, true);
    std::string choices;
    for (ClassID derivedClassID : derived)
    {
        if (!choices.empty())
            choices += " or ";
        choices += "'";
        choices += ClassIDToName(derivedClassID);
        choices += "'";
    }
    return choices;
}

// Declared ahead because the script rules and this function call each other: a script can require
// an engine class, which can have requirements of its own.
bool CollectComponentsToAdd(AddRequest& request, ClassID classID, ScriptClass* scriptClass);

// Chooses the message for a script whose typeCode is not 0. The order decides when several reasons
// apply: -3 wins over the editor flag, and the editor flag wins over the remaining codes. Codes
// not tested for get the last message. Each text must keep exactly one %s, since
// CollectScriptRules formats it with the asset name as the sole argument.
const char* ScriptTypeProblem(const ScriptAssetInfo& asset)
{
    if (asset.typeCode == -3)
        return "Can't add script behaviour %s. The scripts file name does not match the name of the class defined "
               "in the script!";
    if (asset.isEditorScript)
        return "Can't add script behaviour %s because it is an editor script. To attach a script it needs to be "
               "outside the 'Editor' folder.";
    if (asset.typeCode == -5)
        return "Can't add script behaviour %s. The script can't be an interface!";
    if (asset.typeCode == -4)
        return "Can't add script behaviour %s. The script class can't be abstract!";
    if (asset.typeCode == -1)
        return "Script %s has not finished compilation yet. Please wait until compilation of the script has "
               "finished and try again.";
    if (asset.typeCode == -6)
        return "Can't add script behaviour %s. Generic ScriptBehaviours are not supported!";
    return "Can't add script behaviour %s. The script needs to derive from ScriptBehaviour!";
}

// The script class of a component as the script rules compare it: a script component's own
// class, or the class bound to an engine component's class.
ScriptClass* ScriptClassOfComponent(GameObject& gameObject, int index)
{
    const ClassID classID = gameObject.GetComponentClassIDAtIndex(index);
    if (IsDerivedFrom(classID, ClassIDs::kScriptBehaviour))
    {
        // The class id is not enough for a script component, as different scripts share it, so the
        // instance itself is asked. An index without an instance gives null.
        Component* component = gameObject.GetComponentAtIndex(index);
        return component != nullptr ? ScriptComponents::GetScriptClass(*component) : nullptr;
    }
    return ScriptComponents::ClassIDToScriptingClass(classID);
}

// The checks a script component adds: a usable script, one instance per game object where the
// script asks for it, and the components the script declares it requires.
bool CollectScriptRules(AddRequest& request, ScriptClass* scriptClass)
{
    GameObject& gameObject = request.gameObject;
    ScriptAssetInfo asset;
    // A class for which no asset is found passes this check; only an asset that is found and has a
    // nonzero typeCode refuses the request.
    if (ScriptComponents::FindScriptForClass(scriptClass, asset) && asset.typeCode != 0)
        return request.Fail(FormatString(ScriptTypeProblem(asset), asset.name.c_str()));

    // The class returned here may differ from the one being added. If it is Base, and A and B both
    // derive from Base, then adding B to a game object that holds A is refused, although no B is
    // present yet.
    if (ScriptClass* single = ScriptComponents::GetParentTypeDisallowingMultipleInclusion(scriptClass))
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (!IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), ClassIDs::kScriptBehaviour))
                continue;
            ScriptClass* present = ScriptClassOfComponent(gameObject, i);
            if (!ScriptComponents::IsOfClass(present, single))
                continue;
            const std::string added = ScriptComponents::ClassName(scriptClass);
            const std::string presentName = ScriptComponents::ClassName(present);
            // When the component present is exactly the restricting class, naming it once is
            // enough. Otherwise the longer message also names the restricting class, because the
            // clash between the two names would not explain itself.
            if (present == single)
                return request.Fail(
                    FormatString("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                 added.c_str(), gameObject.GetName(), presentName.c_str()));
            return request.Fail(FormatString("Can't add '%s' to %s because a '%s' is already added to the game "
                                             "object!\nA GameObject can only contain one '%s' component",
                                             added.c_str(), gameObject.GetName(), presentName.c_str(),
                                             ScriptComponents::ClassName(single).c_str()));
        }
    }

    std::vector<ScriptClass*> requiredClasses;
    // A false result is taken as a script without requirements, which is a success and not a
    // refusal.
    if (!ScriptComponents::GetRequiredComponents(scriptClass, requiredClasses))
        return true;
    for (ScriptClass* required : requiredClasses)
    {
        if (required == nullptr)
            continue;
        bool satisfied = false;
        // Classes already accepted in this request count as present. This ends the recursion when
        // two scripts require each other: the second finds the first in pending and does not
        // collect it again. Engine entries are compared through the script class bound to their
        // id.
        for (const ComponentToAdd& pending : request.pending)
        {
            ScriptClass* pendingClass = pending.scriptClass != nullptr
                                               ? pending.scriptClass
                                               : ScriptComponents::ClassIDToScriptingClass(pending.classID);
            satisfied = satisfied || ScriptComponents::IsOfClass(pendingClass, required);
        }
        // Attached components are searched only if pending gave no match, and the search stops at
        // the first hit.
        for (int i = 0; i < gameObject.GetComponentCount() && !satisfied; ++i)
            satisfied = ScriptComponents::IsOfClass(ScriptClassOfComponent(gameObject, i), required);
        if (satisfied)
            continue;

        // An engine type is added as the engine class of that name; a script type through its asset.
        ClassID requiredClassID = kNoClassID;
        ScriptClass* requiredScript = nullptr;
        const std::string name = ScriptComponents::ClassName(required);
        const ClassID engineClassID = ClassNameToID(name);
        // All three conditions must hold for the engine route: the namespace, compared without
        // regard to case, a known engine class of that name, and descent from Component. A script
        // class that merely lives in that namespace fails the second or third test and goes
        // through its asset.
        if (StrICmp(ScriptComponents::ClassNamespace(required).c_str(), "RevazErevav") == 0 &&
            engineClassID != kNoClassID && IsDerivedFrom(engineClassID, Component::kClassID))
        {
            requiredClassID = engineClassID;
        }
        else
        {
            // Without a script asset the requirement cannot be added and is passed over quietly;
            // the component itself still is.
            ScriptAssetInfo requiredAsset;
            if (!ScriptComponents::FindScriptForClass(required, requiredAsset))
                continue;
            requiredClassID = ClassIDs::kScriptBehaviour;
            requiredScript = requiredAsset.scriptClass;
        }
        // Tested before the recursive call so that the message can list the concrete classes to
        // choose from; the abstract check inside CollectComponentsToAdd would only name the
        // abstract class itself.
        if (IsAbstractClass(requiredClassID))
            return request.Fail(FormatString(
                "Adding component failed. Add required component of type %s to the game object '%s' first.",
                ConcreteClassChoices(requiredClassID).c_str(), gameObject.GetName()));
        // The nested call has already stored its message, so the failure is passed up without
        // touching the error text.
        if (!CollectComponentsToAdd(request, requiredClassID, requiredScript))
            return false;
    }
    return true;
}

// Checks one class and then, depth first, everything it requires. Nothing is created here, which
// is what lets AddComponent refuse without changing the game object. After a false result both
// lists may be partly filled and the whole request has to be dropped.
bool CollectComponentsToAdd(AddRequest& request, ClassID classID, ScriptClass* scriptClass)
{
    GameObject& gameObject = request.gameObject;
    const char* className = ClassIDToName(classID);
    if (!IsRegisteredComponentClass(classID))
        return request.Fail(
            FormatString("Can't add component because '%s' is not derived from Component.", className));

    if (Component* conflict = gameObject.FindConflictingComponent(classID))
        return request.Fail(FormatString(
            "Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
            className, gameObject.GetName(), conflict->GetClassName()));

    // The test above looks at the game object; this one looks at the classes gathered earlier in
    // the same request, which are not attached yet. A pending subclass of a conflicting class is
    // refused as well, while the message names the class from the rule.
    const std::vector<ClassID>& conflicts = GetConflictingComponentClasses(classID);
    for (const ComponentToAdd& pending : request.pending)
    {
        for (ClassID conflict : conflicts)
        {
            if (IsDerivedFrom(pending.classID, conflict))
                return request.Fail(FormatString(
                    "Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                    className, gameObject.GetName(), ClassIDToName(conflict)));
        }
    }

    // An attached subclass counts as an instance too, while the permission for several is looked
    // up for the exact class. ScriptBehaviour has that permission, so scripts pass here and are
    // limited in CollectScriptRules instead.
    if (gameObject.CountDerivedComponents(classID) != 0 && !AllowsMultipleComponentInstances(classID))
        return request.Fail(FormatString(
            "Can't add component '%s' to %s because such a component is already added to the game object!",
            className, gameObject.GetName()));

    // Both conditions are needed: the flag alone does not block a game object that is not
    // persistent.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kHideFlagNotEditable))
        return request.Fail(FormatString("Can't add component '%s' to %s because the game object is a generated "
                                         "prefab and can only be modified through an AssetPostprocessor.",
                                         className, gameObject.GetName()));

    if (IsAbstractClass(classID))
        return request.Fail(FormatString("Cannot add component of type '%s' because it is abstract. Add component "
                                         "of type that is derived from '%s' instead.",
                                         className, className));

    // Entered before its requirements are followed, so that cycles and repeats stop here.
    request.pending.push_back({classID, scriptClass});

    // Any attached or pending class derived from the required one satisfies it. If a class
    // requires X and Y and the game object holds an X, only Y is followed.
    for (ClassID required : GetRequiredComponentClasses(classID))
    {
        if (gameObject.CountDerivedComponents(required) != 0)
            continue;
        // This has to be worked out anew for each requirement, since following the previous one
        // may have added entries to pending.
        bool alreadyPending = false;
        for (const ComponentToAdd& pending : request.pending)
            alreadyPending = alreadyPending || IsDerivedFrom(pending.classID, required);
        if (alreadyPending)
            continue;
        if (IsAbstractClass(required))
            return request.Fail(FormatString(
                "Adding component failed. Add required component of type %s to the game object '%s' first.",
                ConcreteClassChoices(required).c_str(), gameObject.GetName()));
        // Engine requirements name no script, hence the null script class.
        if (!CollectComponentsToAdd(request, required, nullptr))
            return false;
    }

    // Runs after the engine requirements and before the entry into toAdd, so that the components a
    // script declares it requires are created ahead of the script itself.
    if (classID == ClassIDs::kScriptBehaviour && !CollectScriptRules(request, scriptClass))
        return false;
    request.toAdd.push_back({classID, scriptClass});
    return true;
}

// Removes the prefix only where it matches exactly, including case: "RevazErevav.Camera" becomes
// "Camera", and a name with another prefix is returned whole. The name must not be null.
std::string StripScriptNamespace(const char* name)
{
    const size_t prefixLength = std::strlen(kScriptNamespacePrefix);
    if (std::strncmp(name, kScriptNamespacePrefix, prefixLength) == 0)
        return name + prefixLength;
    return name;
}

// Handles firstName and then reads further names until a null pointer, so a null firstName adds
// nothing and leaves the list unread. A refused name does not stop the ones after it.
void AddComponentsFromList(GameObject& gameObject, const char* firstName, va_list names)
{
    for (const char* name = firstName; name != nullptr; name = va_arg(names, const char*))
    {
        // A fresh string for each name keeps one refusal from being logged again with the next.
        std::string error;
        AddComponentByName(gameObject, name, &error);
        // The text decides, not the returned pointer: a component may be returned although a
        // required one could not be produced, and null may come back without text when a script
        // destroyed its component.
        if (!error.empty())
            LogError(error, gameObject.GetInstanceID());
    }
}

GameObject* CreateGameObject(const char* name, bool setHideFlags, uint32_t hideFlags, bool activate)
{
    Object* object = CreateObjectOfClass(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    GameObject* gameObject = DynamicCastGameObject(object);
    if (gameObject == nullptr)
        return nullptr;
    // The separate switch tells "leave the flags as created" from "set the flags to 0"; a value of
    // 0 alone could not express both.
    if (setHideFlags)
        gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kAwakeInstantiated);
    // Activation comes last, once the object has its name and has been woken.
    if (activate)
        gameObject->Activate();
    return gameObject;
}
}

Component* ProduceComponent(GameObject& gameObject, ClassID classID, ScriptClass* scriptClass,
                            std::string& error)
{
    // The asset id found here matters only for script components; the overload below does not use
    // it for other classes.
    ScriptAssetInfo asset;
    ScriptComponents::FindScriptForClass(scriptClass, asset);
    return ProduceComponent(gameObject, classID, scriptClass, asset.instanceID, error);
}

// Creates, attaches, binds the script, resets and wakes, in that order. Null with an error text
// means the component could not be made; null without one means that binding the script destroyed
// it. Callers therefore need both the result and the text.
Component* ProduceComponent(GameObject& gameObject, ClassID classID, ScriptClass* scriptClass,
                            InstanceID scriptAsset, std::string& error)
{
    // Checked here as well because this function can be called without the checks of AddComponent.
    // Only the exact Transform class is meant; a RectTransform request goes on to
    // EnsureUniqueTransform below.
    if (classID == ClassIDs::kTransform && gameObject.QueryComponentExactClassID(ClassIDs::kTransform) != nullptr)
    {
        error = FormatString("Can't add a %s component because one is already added.", "Transform");
        return nullptr;
    }
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr || !object->IsDerivedFromClass(Component::kClassID))
    {
        // An object of a class that is no component is not attached to anything, so it has to be
        // destroyed here or it would be left behind.
        if (object != nullptr)
            DestroySingleObject(object);
        error = FormatString("Can't add component because the component '%s' can't be produced.",
                             ClassIDToName(classID));
        return nullptr;
    }
    Component* component = static_cast<Component*>(object);
    component->Reset();
    // Attached before the script is bound, so that the component already belongs to its game
    // object when the script's Awake can run.
    gameObject.AddComponentInternal(component);
    if (component->IsDerivedFromClass(ClassIDs::kScriptBehaviour))
    {
        // The script's Awake may destroy the new component; that ends the work without a message.
        const InstanceID instanceID = component->GetInstanceID();
        ScriptComponents::SetScript(*component, scriptAsset, scriptClass);
        // The id was saved beforehand because the component may be gone by now. Until the lookup
        // confirms it, the pointer is only compared and not followed.
        if (FindObjectInMap(instanceID) != component)
            return nullptr;
    }
    // The first Reset ran on a component without a game object or script; this one runs with both
    // in place.
    component->Reset();
    component->SmartReset();
    if (classID == ClassIDs::kTransform || classID == ClassIDs::kRectTransform)
        gameObject.EnsureUniqueTransform(classID == ClassIDs::kTransform, true);
    component->AwakeFromLoad(kAwakeInstantiated);
    return component;
}

Component* AddComponent(GameObject& gameObject, ClassID classID, ScriptClass* scriptClass, std::string* error)
{
    AddRequest request{gameObject, error, ComponentWorkList(LabelAllocator<ComponentToAdd>(kMemTempAlloc)),
                       ComponentWorkList(LabelAllocator<ComponentToAdd>(kMemTempAlloc))};
    if (!CollectComponentsToAdd(request, classID, scriptClass))
        return nullptr;

    // Every check of the whole request has passed; a failure from here on keeps what was made.
    // A script's Awake may destroy the game object itself: then nothing further is made, since
    // it would be attached to freed memory.
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    // The requested class is the last entry of toAdd, so after the loop this holds the requested
    // component, or null if that one could not be produced.
    Component* produced = nullptr;
    for (const ComponentToAdd& entry : request.toAdd)
    {
        if (FindObjectInMap(gameObjectID) != &gameObject)
            return nullptr;
        std::string productionError;
        produced = ProduceComponent(gameObject, entry.classID, entry.scriptClass, productionError);
        // Messages are appended, since the loop goes on after a failure and several entries may
        // report one.
        if (!productionError.empty() && error != nullptr)
            *error += productionError;
    }
    return produced;
}

Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error)
{
    const std::string className = StripScriptNamespace(name);
    const ClassID classID = ClassNameToID(className);
    // Engine components take precedence over a script of the same name. An engine class that is
    // not a component does not end the search: a script asset with that name is still tried.
    if (classID != kNoClassID && IsDerivedFrom(classID, Component::kClassID))
        return AddComponent(gameObject, classID, nullptr, error);
    ScriptAssetInfo asset;
    if (ScriptComponents::FindScriptByClassName(className.c_str(), asset))
        return AddComponent(gameObject, ClassIDs::kScriptBehaviour, asset.scriptClass, error);
    if (error != nullptr)
    {
        // Both lookups have failed here; the class id tells an unknown name from an engine class
        // of the wrong kind.
        if (classID == kNoClassID)
            *error = FormatString("Can't add component because class '%s' doesn't exist!", className.c_str());
        else
            *error = FormatString("Can't add component because '%s' is not derived from Component.",
                                  className.c_str());
    }
    return nullptr;
}

void AddComponentsByName(GameObject& gameObject, const char* firstName, ...)
{
    va_list names;
    // The names after firstName are read as const char* pointers, so the terminator must be a null
    // pointer and not a plain 0.
    va_start(names, firstName);
    AddComponentsFromList(gameObject, firstName, names);
    va_end(names);
}

GameObject* CreateGameObjectWithComponents(const char* name, ...)
{
    // The game object is already active when the first component is added.
    GameObject* gameObject = CreateGameObject(name, false, 0, true);
    if (gameObject == nullptr)
        return nullptr;
    va_list names;
    va_start(names, name);
    AddComponentsFromList(*gameObject, va_arg(names, const char*), names);
    va_end(names);
    return gameObject;
}

GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags, ...)
{
    GameObject* gameObject = CreateGameObject(name, true, hideFlags, activate);
    if (gameObject == nullptr)
        return nullptr;
    va_list names;
    va_start(names, hideFlags);
    AddComponentsFromList(*gameObject, va_arg(names, const char*), names);
    va_end(names);
    return gameObject;
}

GameObject* CreateGameObjectWithTransform(const char* name)
{
    // Only a null name gets the default; an empty one is kept. The closing null pointer ends the
    // component list.
    return CreateGameObjectWithComponents(name != nullptr ? name : "New Game Object", "Transform", nullptr);
}

Component* AddComponentByClassName(GameObject* gameObject, const char* className)
{
    std::string error;
    // A null game object is accepted and gives null, with 0 as the id in the log entry.
    Component* component = gameObject != nullptr ? AddComponentByName(*gameObject, className, &error) : nullptr;
    if (component == nullptr)
        LogMessage(error, 0, "", 0, kLogNotice, gameObject != nullptr ? gameObject->GetInstanceID() : 0, 0);
    return component;
}
