/*
 * Holds a set of named variables in one array per kind and finds, copies and overwrites them.
 * Lookups go through the set's own arrays first, and the general and GetFsm forms then fall back
 * to the global set, so an own variable hides a global one of the same name. Values move between
 * two sets either by name or by position, and in both cases the variable objects stay and only
 * their values change. The kind arrays may be null, which the templates at the top absorb so that
 * the methods can simply run through the kinds.
 */
#include "Kits/StateKit/FsmVariables.h"

#include <string>

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/StateKitGlobals.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
namespace
{
// The empty array is only returned, not stored, so the field stays null and the methods that read
// the fields directly still see null.
template <class T>
ScriptArrayOf<T*>* VariablesOrEmpty(ScriptArrayOf<T*>* array)
{
    return array != nullptr ? array : Arrays<T*>::get_Empty();
}

template <class T>
T* FindNamedIn(ScriptArrayOf<T*>* array, ScriptString* name)
{
    if (array == nullptr)
        return nullptr;
    // Null entries are skipped, and with duplicate names the first in array order wins.
    for (T* variable : *array)
        if (variable != nullptr && KitStringEquals(variable->name, name))
            return variable;
    return nullptr;
}

template <class T>
ScriptArrayOf<T*>* CopyVariables(ScriptArrayOf<T*>* source)
{
    // A null array stays null in the copy and is not turned into an empty one.
    if (source == nullptr)
        return nullptr;
    ScriptArrayOf<T*>* copy = ScriptNewArray<T*>(source->GetLength());
    // Each element is built anew from its counterpart, so the copy shares no variable objects with
    // the source and later value changes in one set do not reach the other. Positions are kept,
    // which ApplyVariableValues relies on when it pairs two sets.
    for (int32_t i = 0; i < source->GetLength(); ++i)
        (*copy)[i] = ScriptNew<T>((*source)[i]);
    return copy;
}

// What moves from one variable to another: the value, read through the source's own accessor
// so materials and textures pass only objects of their kind.
template <class T>
void CopyVariableValue(T* target, T* source)
{
    // Only the value is assigned. The target keeps its name and flags and remains the same object,
    // so code that already holds it sees the new value.
    target->value = source->get_Value();
}

template <class T>
void OverrideByName(ScriptArrayOf<T*>* own, ScriptArrayOf<T*>* source)
{
    if (own == nullptr || source == nullptr)
        return;
    // There is no stop at the first match: every own variable with the name is written, and if the
    // source has the name twice the later value stays. An own variable speed of 1 with
    // showInInspector set becomes 5 from a source speed of 5; with the flag clear it stays 1.
    // Source names without a match are ignored.
    for (T* from : *source)
        for (T* to : *own)
            if (to->showInInspector && KitStringEquals(to->name, from->name))
                CopyVariableValue(to, from);
}

template <class T>
void ApplyByPosition(ScriptArrayOf<T*>* own, ScriptArrayOf<T*>* source)
{
    // Pairs by index and does not compare names. The own array must be at least as long as the
    // source, which ApplyVariableValues checks beforehand. With 3 own and 2 source variables the
    // first two are written and the third keeps its value; an empty or null source never touches
    // the own array.
    for (int32_t i = 0; source != nullptr && i < source->GetLength(); ++i)
        CopyVariableValue((*own)[i], (*source)[i]);
}

// The position is passed by reference so that it carries on from one kind to the next. The array
// must already have room for everything, and null entries are copied too, so they take up a slot
// just as they do in the length.
template <class T>
void AppendVariables(ScriptArrayOf<NamedVariable*>* all, int32_t& next, ScriptArrayOf<T*>* array)
{
    if (array != nullptr)
        for (T* variable : *array)
            (*all)[next++] = variable;
}

// The member pointer names the same kind's array in the global set, so one template serves all the
// kinds. The global set is asked for only when the own array has no match.
template <class T>
T* TypedLookup(ScriptArrayOf<T*>* ownArray, ScriptArrayOf<T*>* FsmVariables::*member, ScriptString* name)
{
    if (T* found = FindNamedIn(ownArray, name))
        return found;
    if (T* global = FindNamedIn(FsmVariables::get_GlobalVariables()->*member, name))
        return global;
    // The result is never null for a missing name, but the new variable is not added to either
    // set. Two lookups of the same unknown name give two separate objects, and a value written to
    // one is not found by a later lookup.
    return ScriptNew<T>(name);
}
}

FsmVariables::FsmVariables(FsmVariables* source)
{
    // A null source is allowed and leaves the arrays as they were before this body ran.
    if (source == nullptr)
        return;
    // The variables are copied and not just the arrays, so the new set can change its values
    // without altering the source's.
    floatVariables = CopyVariables(source->floatVariables);
    intVariables = CopyVariables(source->intVariables);
    boolVariables = CopyVariables(source->boolVariables);
    stringVariables = CopyVariables(source->stringVariables);
    vector2Variables = CopyVariables(source->vector2Variables);
    vector3Variables = CopyVariables(source->vector3Variables);
    colorVariables = CopyVariables(source->colorVariables);
    rectVariables = CopyVariables(source->rectVariables);
    quaternionVariables = CopyVariables(source->quaternionVariables);
    gameObjectVariables = CopyVariables(source->gameObjectVariables);
    objectVariables = CopyVariables(source->objectVariables);
    materialVariables = CopyVariables(source->materialVariables);
    textureVariables = CopyVariables(source->textureVariables);
}

// These getters never hand out null for an unset array, so their callers can loop without a check.
// The result may not be the set's own array, so adding variables goes through the fields or the
// setters.
ScriptArrayOf<FsmFloat*>* FsmVariables::get_FloatVariables() { return VariablesOrEmpty(floatVariables); }
ScriptArrayOf<FsmInt*>* FsmVariables::get_IntVariables() { return VariablesOrEmpty(intVariables); }
ScriptArrayOf<FsmBool*>* FsmVariables::get_BoolVariables() { return VariablesOrEmpty(boolVariables); }
ScriptArrayOf<FsmString*>* FsmVariables::get_StringVariables() { return VariablesOrEmpty(stringVariables); }
ScriptArrayOf<FsmVector2*>* FsmVariables::get_Vector2Variables() { return VariablesOrEmpty(vector2Variables); }
ScriptArrayOf<FsmVector3*>* FsmVariables::get_Vector3Variables() { return VariablesOrEmpty(vector3Variables); }
ScriptArrayOf<FsmColor*>* FsmVariables::get_ColorVariables() { return VariablesOrEmpty(colorVariables); }
ScriptArrayOf<FsmRect*>* FsmVariables::get_RectVariables() { return VariablesOrEmpty(rectVariables); }
ScriptArrayOf<FsmQuaternion*>* FsmVariables::get_QuaternionVariables()
{
    return VariablesOrEmpty(quaternionVariables);
}
ScriptArrayOf<FsmGameObject*>* FsmVariables::get_GameObjectVariables()
{
    return VariablesOrEmpty(gameObjectVariables);
}
ScriptArrayOf<FsmObject*>* FsmVariables::get_ObjectVariables() { return VariablesOrEmpty(objectVariables); }
ScriptArrayOf<FsmMaterial*>* FsmVariables::get_MaterialVariables() { return VariablesOrEmpty(materialVariables); }
ScriptArrayOf<FsmTexture*>* FsmVariables::get_TextureVariables() { return VariablesOrEmpty(textureVariables); }

// Looks only in this set and returns null when the name is not there; GetVariable adds the global
// set.
NamedVariable* FsmVariables::FindVariable(ScriptString* name)
{
    // The chain stops at the first hit, so its order decides when a name exists in several kinds:
    // a name held by both a string and a game object gives the string variable. A miss sets found
    // back to null, so it ends as null when all thirteen searches fail.
    NamedVariable* found = nullptr;
    (found = FindNamedIn(floatVariables, name)) || (found = FindNamedIn(intVariables, name)) ||
        (found = FindNamedIn(boolVariables, name)) || (found = FindNamedIn(vector2Variables, name)) ||
        (found = FindNamedIn(vector3Variables, name)) || (found = FindNamedIn(stringVariables, name)) ||
        (found = FindNamedIn(rectVariables, name)) || (found = FindNamedIn(colorVariables, name)) ||
        (found = FindNamedIn(materialVariables, name)) || (found = FindNamedIn(textureVariables, name)) ||
        (found = FindNamedIn(objectVariables, name)) || (found = FindNamedIn(gameObjectVariables, name)) ||
        (found = FindNamedIn(quaternionVariables, name));
    return found;
}

NamedVariable* FsmVariables::GetVariable(ScriptString* name)
{
    // The own set comes first, so a local variable hides a global one even when their kinds
    // differ. Unlike the typed GetFsm lookups, a name in neither set gives null and not a new
    // variable.
    if (NamedVariable* own = FindVariable(name))
        return own;
    return get_GlobalVariables()->FindVariable(name);
}

// Makes a pair of lookups for each kind. The Get form goes on to the global set and then to a new
// unattached variable, so its result needs no null check; the Find form looks only in this set and
// returns null on a miss, which makes it the one for testing whether a variable exists.
#define STATEKIT_TYPED_LOOKUPS(Kind, member)                                                                     \
    Fsm##Kind* FsmVariables::GetFsm##Kind(ScriptString* name)                                                    \
    {                                                                                                            \
        return TypedLookup(member, &FsmVariables::member, name);                                           \
    }                                                                                                            \
    Fsm##Kind* FsmVariables::FindFsm##Kind(ScriptString* name) { return FindNamedIn(member, name); }
// This line, for example, defines GetFsmFloat and FindFsmFloat over floatVariables. The array
// given must hold the kind named, or the templates do not compile.
STATEKIT_TYPED_LOOKUPS(Float, floatVariables)
STATEKIT_TYPED_LOOKUPS(Int, intVariables)
STATEKIT_TYPED_LOOKUPS(Bool, boolVariables)
STATEKIT_TYPED_LOOKUPS(String, stringVariables)
STATEKIT_TYPED_LOOKUPS(Vector2, vector2Variables)
STATEKIT_TYPED_LOOKUPS(Vector3, vector3Variables)
STATEKIT_TYPED_LOOKUPS(Rect, rectVariables)
STATEKIT_TYPED_LOOKUPS(Quaternion, quaternionVariables)
STATEKIT_TYPED_LOOKUPS(Color, colorVariables)
STATEKIT_TYPED_LOOKUPS(GameObject, gameObjectVariables)
STATEKIT_TYPED_LOOKUPS(Object, objectVariables)
STATEKIT_TYPED_LOOKUPS(Material, materialVariables)
STATEKIT_TYPED_LOOKUPS(Texture, textureVariables)
#undef STATEKIT_TYPED_LOOKUPS

ScriptArrayOf<NamedVariable*>* FsmVariables::GetAllNamedVariables()
{
    // The sum must cover the same arrays as the appends below: a kind left out here would run past
    // the end of the result, and one left out there would leave null slots at its end.
    int32_t count = KitArrayLength(floatVariables) + KitArrayLength(intVariables) + KitArrayLength(boolVariables) +
                    KitArrayLength(stringVariables) + KitArrayLength(vector2Variables) +
                    KitArrayLength(vector3Variables) + KitArrayLength(rectVariables) +
                    KitArrayLength(quaternionVariables) + KitArrayLength(gameObjectVariables) +
                    KitArrayLength(objectVariables) + KitArrayLength(materialVariables) +
                    KitArrayLength(textureVariables) + KitArrayLength(colorVariables);
    ScriptArrayOf<NamedVariable*>* all = ScriptNewArray<NamedVariable*>(count);
    int32_t next = 0;
    // This sequence fixes the order of the result, whatever the order of the sum above. With 2
    // floats, 3 bools and 1 string the floats take slots 0 and 1, the bools 2 to 4 and the string
    // 5. It differs from the search order in FindVariable.
    AppendVariables(all, next, floatVariables);
    AppendVariables(all, next, intVariables);
    AppendVariables(all, next, boolVariables);
    AppendVariables(all, next, stringVariables);
    AppendVariables(all, next, vector2Variables);
    AppendVariables(all, next, vector3Variables);
    AppendVariables(all, next, rectVariables);
    AppendVariables(all, next, quaternionVariables);
    AppendVariables(all, next, gameObjectVariables);
    AppendVariables(all, next, objectVariables);
    AppendVariables(all, next, materialVariables);
    AppendVariables(all, next, textureVariables);
    AppendVariables(all, next, colorVariables);
    return all;
}

bool FsmVariables::Contains(NamedVariable* variable)
{
    // Compares objects, not names: a copy made by the copying constructor is not contained, even
    // with an equal name and value. Each call builds the whole combined array first, so it is
    // costly inside a loop.
    for (NamedVariable* own : *GetAllNamedVariables())
        if (own == variable)
            return true;
    return false;
}

// Returns the variables of one kind as an untyped array, not strings. Where the set has an array
// for the kind it is that very array and not a copy, so writing to its slots changes the set.
ScriptArray* FsmVariables::GetNames(ScriptClass* variableClass)
{
    const std::pair<ScriptClass*, ScriptArray*> kinds[] = {
        {ScriptClassOf<FsmFloat>(), get_FloatVariables()->AsArray()},
        {ScriptClassOf<FsmInt>(), get_IntVariables()->AsArray()},
        {ScriptClassOf<FsmBool>(), get_BoolVariables()->AsArray()},
        {ScriptClassOf<FsmString>(), get_StringVariables()->AsArray()},
        {ScriptClassOf<FsmVector2>(), get_Vector2Variables()->AsArray()},
        {ScriptClassOf<FsmVector3>(), get_Vector3Variables()->AsArray()},
        {ScriptClassOf<FsmRect>(), get_RectVariables()->AsArray()},
        {ScriptClassOf<FsmQuaternion>(), get_QuaternionVariables()->AsArray()},
        {ScriptClassOf<FsmObject>(), get_ObjectVariables()->AsArray()},
        {ScriptClassOf<FsmMaterial>(), get_MaterialVariables()->AsArray()},
        {ScriptClassOf<FsmTexture>(), get_TextureVariables()->AsArray()},
        {ScriptClassOf<FsmColor>(), get_ColorVariables()->AsArray()},
        {ScriptClassOf<FsmGameObject>(), get_GameObjectVariables()->AsArray()},
    };
    // The class must match exactly. Asking for FsmObject gives only the object array, without the
    // materials and textures, although their classes derive from it.
    for (const auto& [kindClass, array] : kinds)
        if (kindClass == variableClass)
            return array;
    // A class outside the table, the common base class included, gives a new empty array and not
    // null.
    return ScriptNewArray<NamedVariable*>(0)->AsArray();
}

void FsmVariables::OverrideVariableValues(FsmVariables* source)
{
    // Null raises here, while ApplyVariableValues quietly returns for it.
    if (source == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Each kind is matched only against itself, so a float named speed in the source does not
    // touch an int of that name here. The two sets may differ in size and order, and an array
    // missing on either side is passed over.
    OverrideByName(floatVariables, source->floatVariables);
    OverrideByName(intVariables, source->intVariables);
    OverrideByName(boolVariables, source->boolVariables);
    OverrideByName(gameObjectVariables, source->gameObjectVariables);
    OverrideByName(colorVariables, source->colorVariables);
    OverrideByName(vector2Variables, source->vector2Variables);
    OverrideByName(vector3Variables, source->vector3Variables);
    OverrideByName(rectVariables, source->rectVariables);
    OverrideByName(quaternionVariables, source->quaternionVariables);
    OverrideByName(objectVariables, source->objectVariables);
    OverrideByName(materialVariables, source->materialVariables);
    OverrideByName(textureVariables, source->textureVariables);
    OverrideByName(stringVariables, source->stringVariables);
}

void FsmVariables::ApplyVariableValues(FsmVariables* source)
{
    if (source == nullptr)
        return;
    // The lengths of all the kinds are gathered before anything is written, so the check below can
    // refuse the whole set and no part of it is left half applied.
    const struct
    {
        const char* kind;
        int32_t own;
        int32_t given;
    } counts[] = {
        {"Float", KitArrayLength(floatVariables), KitArrayLength(source->floatVariables)},
        {"Int", KitArrayLength(intVariables), KitArrayLength(source->intVariables)},
        {"Bool", KitArrayLength(boolVariables), KitArrayLength(source->boolVariables)},
        {"GameObject", KitArrayLength(gameObjectVariables), KitArrayLength(source->gameObjectVariables)},
        {"Color", KitArrayLength(colorVariables), KitArrayLength(source->colorVariables)},
        {"Vector2", KitArrayLength(vector2Variables), KitArrayLength(source->vector2Variables)},
        {"Vector3", KitArrayLength(vector3Variables), KitArrayLength(source->vector3Variables)},
        {"Rect", KitArrayLength(rectVariables), KitArrayLength(source->rectVariables)},
        {"Quaternion", KitArrayLength(quaternionVariables), KitArrayLength(source->quaternionVariables)},
        {"Object", KitArrayLength(objectVariables), KitArrayLength(source->objectVariables)},
        {"Material", KitArrayLength(materialVariables), KitArrayLength(source->materialVariables)},
        {"Texture", KitArrayLength(textureVariables), KitArrayLength(source->textureVariables)},
        {"String", KitArrayLength(stringVariables), KitArrayLength(source->stringVariables)},
    };
    // Having more variables than the source is fine; having fewer in any one kind stops
    // everything. With 2 own Int variables against 3 given, not even the floats are applied,
    // although they may fit. Only the first kind that falls short is reported.
    for (const auto& count : counts)
        if (count.own < count.given)
        {
            Engine::LogError(std::string("ApplyVariableValues: the target holds ") + std::to_string(count.own) + " " +
                             count.kind + " variables, the source " + std::to_string(count.given) +
                             "; no values applied.");
            return;
        }
    // Reached only when each own array is at least as long as its source, which ApplyByPosition
    // needs for its indexing. Since names are not compared, both sets must list their variables in
    // the same order, as a set and its copy do.
    ApplyByPosition(floatVariables, source->floatVariables);
    ApplyByPosition(intVariables, source->intVariables);
    ApplyByPosition(boolVariables, source->boolVariables);
    ApplyByPosition(gameObjectVariables, source->gameObjectVariables);
    ApplyByPosition(colorVariables, source->colorVariables);
    ApplyByPosition(vector2Variables, source->vector2Variables);
    ApplyByPosition(vector3Variables, source->vector3Variables);
    ApplyByPosition(rectVariables, source->rectVariables);
    ApplyByPosition(quaternionVariables, source->quaternionVariables);
    ApplyByPosition(objectVariables, source->objectVariables);
    ApplyByPosition(materialVariables, source->materialVariables);
    ApplyByPosition(textureVariables, source->textureVariables);
    ApplyByPosition(stringVariables, source->stringVariables);
}

// The set that GetVariable and the GetFsm lookups fall back to. It is read from the globals
// instance on each call and not kept here, so a replaced set is picked up at once.
FsmVariables* FsmVariables::get_GlobalVariables()
{
    return StateKitGlobals::Instance()->variables;
}

StateKitGlobals* FsmVariables::get_GlobalsComponent()
{
    return StateKitGlobals::Instance();
}

bool FsmVariables::get_GlobalVariablesSynced()
{
    // The flag is kept in the process state and not in a set, so it is one value for all of them.
    return KitState().globalVariablesSynced;
}

void FsmVariables::set_GlobalVariablesSynced(bool value)
{
    KitState().globalVariablesSynced = value;
}

SCRIPT_MEMBERS(FsmVariables)
{
    builder.Serializable();
    SCRIPT_FIELD(floatVariables);
    SCRIPT_FIELD(intVariables);
    SCRIPT_FIELD(boolVariables);
    SCRIPT_FIELD(stringVariables);
    SCRIPT_FIELD(vector2Variables);
    SCRIPT_FIELD(vector3Variables);
    SCRIPT_FIELD(colorVariables);
    SCRIPT_FIELD(rectVariables);
    SCRIPT_FIELD(quaternionVariables);
    SCRIPT_FIELD(gameObjectVariables);
    SCRIPT_FIELD(objectVariables);
    SCRIPT_FIELD(materialVariables);
    SCRIPT_FIELD(textureVariables);
    SCRIPT_METHOD(GetVariable);
    SCRIPT_METHOD(FindVariable);
    SCRIPT_METHOD(GetFsmFloat);
    SCRIPT_METHOD(GetFsmInt);
    SCRIPT_METHOD(GetFsmBool);
    SCRIPT_METHOD(GetFsmString);
    SCRIPT_METHOD(GetFsmVector2);
    SCRIPT_METHOD(GetFsmVector3);
    SCRIPT_METHOD(GetFsmRect);
    SCRIPT_METHOD(GetFsmQuaternion);
    SCRIPT_METHOD(GetFsmColor);
    SCRIPT_METHOD(GetFsmGameObject);
    SCRIPT_METHOD(GetFsmObject);
    SCRIPT_METHOD(GetFsmMaterial);
    SCRIPT_METHOD(GetFsmTexture);
    SCRIPT_METHOD(GetAllNamedVariables);
    SCRIPT_METHOD(OverrideVariableValues);
    SCRIPT_METHOD(ApplyVariableValues);
    SCRIPT_METHOD(get_GlobalVariables);
    SCRIPT_METHOD(get_GlobalsComponent);
    // Scripts see the flag as a static field placed directly on the process state, so their reads
    // and writes go to that storage without passing through the two accessors above.
    builder.StaticField("GlobalVariablesSynced", &g_StateKitProcessState.globalVariablesSynced);
    // Scripts that read an array through its getter get an empty one where the field registered
    // above would show null.
    SCRIPT_METHOD(get_FloatVariables);
    SCRIPT_METHOD(set_FloatVariables);
    SCRIPT_METHOD(get_IntVariables);
    SCRIPT_METHOD(set_IntVariables);
    SCRIPT_METHOD(get_BoolVariables);
    SCRIPT_METHOD(set_BoolVariables);
    SCRIPT_METHOD(get_StringVariables);
    SCRIPT_METHOD(set_StringVariables);
    SCRIPT_METHOD(get_Vector2Variables);
    SCRIPT_METHOD(set_Vector2Variables);
    SCRIPT_METHOD(get_Vector3Variables);
    SCRIPT_METHOD(set_Vector3Variables);
    SCRIPT_METHOD(get_ColorVariables);
    SCRIPT_METHOD(set_ColorVariables);
    SCRIPT_METHOD(get_RectVariables);
    SCRIPT_METHOD(set_RectVariables);
    SCRIPT_METHOD(get_QuaternionVariables);
    SCRIPT_METHOD(set_QuaternionVariables);
    SCRIPT_METHOD(get_GameObjectVariables);
    SCRIPT_METHOD(set_GameObjectVariables);
    SCRIPT_METHOD(get_ObjectVariables);
    SCRIPT_METHOD(set_ObjectVariables);
    SCRIPT_METHOD(get_MaterialVariables);
    SCRIPT_METHOD(set_MaterialVariables);
    SCRIPT_METHOD(get_TextureVariables);
    SCRIPT_METHOD(set_TextureVariables);
}
}
