/*
 * Turns a readable JSON description of a state machine into a live script object of the kit's Fsm
 * class. BuildMachine checks the description and rewrites it as a second JSON value whose keys are
 * the kit's own field names; FieldWriter walks that value and creates the objects, finding each
 * field by name on the script classes. Actions take another path: BuildActionData makes real
 * action instances, has the kit's SaveActions record them, and the records are attached to the
 * finished states by index. The script modules must be loaded beforehand, and the first failure
 * ends the build with null and a message.
 */
#include "Tools/MachineWriter/MachineWriter.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include <gc/gc_allocator.h>

using SerializedTools::Json;

namespace MachineWriter
{
namespace
{
constexpr const char* kKitImage = "StateKit.dll";
constexpr const char* kKitNamespace = "StateWorks.StateKit";
constexpr const char* kLibraryNamespace = "StateWorks.StateKit.Actions";
// Where action classes are looked for: the game's module, then the kit's.
constexpr const char* kActionImages[] = {"Assembly-CSharp.dll", kKitImage};

// One row ties the type word a source uses to the kit's names for that kind of variable.
struct VariableKind
{
    const char* name;
    const char* className;
    // VariablesOf uses this as a key and SetFields later looks it up on the kit's object, so it
    // must be spelled exactly like a public field there or the build fails.
    const char* arrayField;
};

// The type words are repeated in the error text of VariablesOf; a new row needs its word added
// there too.
constexpr VariableKind kVariableKinds[] = {
    {"float", "FsmFloat", "floatVariables"},       {"int", "FsmInt", "intVariables"},
    {"bool", "FsmBool", "boolVariables"},          {"string", "FsmString", "stringVariables"},
    {"vector2", "FsmVector2", "vector2Variables"}, {"vector3", "FsmVector3", "vector3Variables"},
    {"color", "FsmColor", "colorVariables"},       {"rect", "FsmRect", "rectVariables"},
    {"quaternion", "FsmQuaternion", "quaternionVariables"},
    {"gameObject", "FsmGameObject", "gameObjectVariables"},
    {"object", "FsmObject", "objectVariables"},    {"material", "FsmMaterial", "materialVariables"},
    {"texture", "FsmTexture", "textureVariables"},
};

// Gives null when the module cannot be opened, so callers test the class rather than the assembly.
ScriptClass* ClassIn(const char* image, const std::string& nameSpace, const std::string& name)
{
    ScriptAssembly* assembly = ScriptRuntime::OpenAssembly(ScriptRuntime::GetDomain(), image);
    return assembly != nullptr
               ? ScriptRuntime::ClassFromName(ScriptRuntime::GetAssemblyImage(assembly), nameSpace.c_str(), name.c_str())
               : nullptr;
}

ScriptClass* KitClass(const char* name)
{
    return ClassIn(kKitImage, kKitNamespace, name);
}

// Declared ahead because FieldWriter::SetCurve calls both, while their bodies follow the class.
ScriptMethod* MethodNamed(ScriptClass* klass, const char* name, int parameterCount);
bool Call(ScriptMethod* method, ScriptObject* target, void** arguments, const std::string& where, std::string& error);

// Sets fields of kit objects and actions from their readable values; the first failure stops
// the build with the path to the value.
class FieldWriter
{
public:
    // The classes are looked up once here and may come out null; Ready has to be asked before
    // anything is written. The resolver is kept by reference, so it must outlive the writer.
    explicit FieldWriter(const ObjectResolver& objects)
        : m_Objects(objects), m_NamedVariable(KitClass("NamedVariable")), m_FsmEvent(KitClass("FsmEvent")),
          m_EngineObject(ClassIn("RevazErevav.dll", "RevazErevav", "Object")),
          m_AnimationCurve(ClassIn("RevazErevav.dll", "RevazErevav", "AnimationCurve"))
    {
    }

    // The curve class is left out of this test: SetReference checks it for null itself, so a
    // machine can be built without it.
    bool Ready(std::string& error) const
    {
        if (m_NamedVariable != nullptr && m_FsmEvent != nullptr && m_EngineObject != nullptr)
            return true;
        error = "the state-machine kit's classes are not loaded";
        return false;
    }

    // A new object of the class with its constructor run; null when it throws.
    ScriptObject* New(ScriptClass* klass, std::string& error)
    {
        // ObjectNew only allocates; the constructor is what gives the fields their defaults, and
        // those stay in place for every field the source does not mention.
        ScriptObject* object = ScriptRuntime::ObjectNew(klass);
        ScriptObject* exception = nullptr;
        ScriptRuntime::ObjectRunConstructor(object, &exception);
        if (exception == nullptr)
            return object;
        error = "the constructor of " + ScriptRuntime::ClassGetFullName(klass) + " failed";
        return nullptr;
    }

    // Every key of `fields` names a public instance field of the object's class or a base.
    bool SetFields(ScriptObject* object, const Json& fields, const std::string& where, std::string& error,
                   const std::set<std::string>& skipped = {})
    {
        ScriptClass* klass = ScriptRuntime::ObjectGetClass(object);
        // Only the keys present are written, so what a constructor or Reset put into the other
        // fields survives. Keys in `skipped` belong to the source format and are not looked up as
        // fields.
        for (auto entry = fields.begin(); entry != fields.end(); ++entry)
        {
            if (skipped.count(entry.key()) != 0)
                continue;
            ScriptField* field = ScriptRuntime::ClassGetFieldFromName(klass, entry.key().c_str());
            const uint32_t flags = field != nullptr ? ScriptRuntime::FieldGetFlags(field) : 0;
            if (field == nullptr || (flags & kScriptFieldStatic) != 0 ||
                (flags & kScriptFieldAccessMask) != kScriptFieldPublic)
            {
                error = where + ": " + ScriptRuntime::ClassGetFullName(klass) + " has no public field \"" +
                        entry.key() + "\"";
                return false;
            }
            // For an object the field offset counts from the start of the object, header included,
            // so it is added to the object pointer as it is. SetStruct has to treat its offsets
            // differently.
            void* slot = reinterpret_cast<char*>(object) + ScriptRuntime::FieldGetOffset(field);
            // The path grows with each level, so a message can point at something like "the
            // machine.states[2].transitions[0].toState".
            if (!SetValue(slot, ScriptRuntime::FieldGetType(field), entry.value(), where + "." + entry.key(), error))
                return false;
        }
        return true;
    }

    // Writes one value into raw storage, which may be a field inside an object or an element of an
    // array. The declared type alone picks the branch, and the JSON value must fit it: a float
    // field takes 3 as well as 3.5, an int field refuses 3.5. Arrays, structs and references come
    // back here for their parts, so nesting needs no code of its own.
    bool SetValue(void* slot, ScriptType* type, const Json& value, const std::string& where, std::string& error)
    {
        ScriptClass* klass = ScriptRuntime::TypeGetClass(type);
        switch (ScriptRuntime::TypeGetKind(type))
        {
        case kScriptTypeBoolean:
            if (!value.is_boolean())
                return Fail(where, "a bool", error);
            *static_cast<bool*>(slot) = value.get<bool>();
            return true;
        case kScriptTypeInt32:
            if (!value.is_number_integer())
                return Fail(where, "an integer", error);
            *static_cast<int32_t*>(slot) = value.get<int32_t>();
            return true;
        case kScriptTypeSingle:
            if (!value.is_number())
                return Fail(where, "a number", error);
            *static_cast<float*>(slot) = value.get<float>();
            return true;
        case kScriptTypeString:
            // Null is accepted beside a text because a string field is a reference: null stores no
            // string, while "" stores an empty one.
            if (!value.is_string() && !value.is_null())
                return Fail(where, "a text", error);
            *static_cast<ScriptString**>(slot) =
                value.is_null() ? nullptr : ScriptRuntime::StringNewUTF8(value.get<std::string>().c_str());
            return true;
        case kScriptTypeArray:
            return SetArray(slot, klass, value, where, error);
        case kScriptTypeValueType:
            return ScriptRuntime::ClassIsEnum(klass) ? SetEnum(slot, klass, value, where, error)
                                                     : SetStruct(slot, klass, value, where, error);
        case kScriptTypeClass:
        case kScriptTypeObject:
            return SetReference(static_cast<ScriptObject**>(slot), klass, value, where, error);
        default:
            error = where + ": fields of type " + ScriptRuntime::TypeGetName(type) + " cannot be written";
            return false;
        }
    }

private:
    static bool Fail(const std::string& where, const char* wanted, std::string& error)
    {
        error = where + ": " + wanted + " is expected";
        return false;
    }

    bool SetEnum(void* slot, ScriptClass* klass, const Json& value, const std::string& where, std::string& error)
    {
        int32_t alignment = 0;
        // The store below writes exactly four bytes, so an enum of any other size is refused; a
        // smaller one would have its neighbours overwritten.
        if (!value.is_number_integer() || ScriptRuntime::ClassGetValueSize(klass, &alignment) != 4)
            return Fail(where, "an integer", error);
        *static_cast<int32_t*>(slot) = value.get<int32_t>();
        return true;
    }

    // Vectors, colours, rectangles and quaternions: the struct's float fields in their order.
    bool SetStruct(void* slot, ScriptClass* klass, const Json& value, const std::string& where, std::string& error)
    {
        std::vector<ScriptField*> fields;
        // The struct's shape is checked before the value is: a static field is passed over, and
        // one instance field that is not a float rules the whole struct out. A struct with three
        // float fields then takes a list such as [1, 2.5, 0], of exactly three numbers.
        for (int i = 0; i < ScriptRuntime::ClassGetFieldCount(klass); ++i)
        {
            ScriptField* field = ScriptRuntime::ClassGetField(klass, i);
            if ((ScriptRuntime::FieldGetFlags(field) & kScriptFieldStatic) != 0)
                continue;
            if (ScriptRuntime::TypeGetKind(ScriptRuntime::FieldGetType(field)) != kScriptTypeSingle)
            {
                error = where + ": values of " + ScriptRuntime::ClassGetFullName(klass) + " cannot be written";
                return false;
            }
            fields.push_back(field);
        }
        if (!value.is_array() || value.size() != fields.size())
        {
            error = where + ": a list of " + std::to_string(fields.size()) + " numbers is expected";
            return false;
        }
        for (size_t i = 0; i < fields.size(); ++i)
        {
            if (!value[i].is_number())
                return Fail(where, "a list of numbers", error);
            // A struct's field offsets count the header of its boxed form.
            const int32_t offset = ScriptRuntime::FieldGetOffset(fields[i]) - static_cast<int32_t>(kScriptObjectHeaderSize);
            // The slot is the bare value without a header, in an object or an array alike, which
            // is why the header size was taken off. Fields lying 0, 4 and 8 bytes past the header
            // land at slot + 0, + 4 and + 8.
            const float number = value[i].get<float>();
            std::memcpy(static_cast<char*>(slot) + offset, &number, sizeof number);
        }
        return true;
    }

    bool SetArray(void* slot, ScriptClass* arrayClass, const Json& value, const std::string& where, std::string& error)
    {
        if (value.is_null())
        {
            *static_cast<ScriptArray**>(slot) = nullptr;
            return true;
        }
        if (!value.is_array())
            return Fail(where, "a list", error);
        // Elements are written straight into the new array, and the field receives it only once
        // all of them succeeded; a failure leaves the field as it was. An empty list gives an
        // array of length 0, which is different from null.
        ScriptClass* elementClass = ScriptRuntime::ClassGetElementClass(arrayClass);
        ScriptArray* array = ScriptRuntime::ArrayNew(elementClass, static_cast<int32_t>(value.size()));
        for (size_t i = 0; i < value.size(); ++i)
            if (!SetValue(ScriptRuntime::ArrayElementAddress(array, static_cast<int32_t>(i)),
                          ScriptRuntime::ClassGetType(elementClass), value[i], where + "[" + std::to_string(i) + "]",
                          error))
                return false;
        *static_cast<ScriptArray**>(slot) = array;
        return true;
    }

    // Chooses how a reference is made from its declared class. The order counts: engine objects
    // are looked up and never constructed here, curves and events have forms of their own, and
    // only what remains is created and filled. The new object has exactly the declared class, as
    // the source has no way to ask for a derived one.
    bool SetReference(ScriptObject** slot, ScriptClass* klass, const Json& value, const std::string& where,
                      std::string& error)
    {
        if (value.is_null())
        {
            *slot = nullptr;
            return true;
        }
        if (ScriptRuntime::ClassIsSubclassOf(klass, m_EngineObject, false))
            return SetEngineObject(slot, klass, value, where, error);
        if (klass == m_AnimationCurve && m_AnimationCurve != nullptr)
            return SetCurve(slot, klass, value, where, error);
        if (klass == m_FsmEvent)
        {
            if (!value.is_string())
                return Fail(where, "an event name", error);
            // A stored event is a plain record of its name; the machine resolves it when it starts.
            *slot = nullptr;
            // An empty name means no event and leaves the null written above; "GO" becomes a new
            // event whose name field is "GO".
            if (value.get<std::string>().empty())
                return true;
            *slot = New(klass, error);
            return *slot != nullptr && SetFields(*slot, Json{{"name", value}}, where, error);
        }
        ScriptObject* object = New(klass, error);
        if (object == nullptr)
            return false;
        *slot = object;
        // Variables are told apart after creation because they also accept short forms, where
        // other classes take nothing but an object of fields.
        if (ScriptRuntime::ClassIsSubclassOf(klass, m_NamedVariable, false))
            return SetVariable(object, klass, value, where, error);
        if (!value.is_object())
            return Fail(where, "an object of fields", error);
        return SetFields(object, value, where, error);
    }

    bool SetEngineObject(ScriptObject** slot, ScriptClass* klass, const Json& value, const std::string& where,
                         std::string& error)
    {
        if (!value.is_number_integer())
            return Fail(where, "an object's number", error);
        std::string reason;
        // The resolver receives the declared class along with the number, and its own reason is
        // preferred in the message. Without a resolver, the number 12 fails with "no object 12".
        ScriptObject* object = m_Objects ? m_Objects(value.get<int64_t>(), klass, reason) : nullptr;
        if (object == nullptr)
        {
            error = where + ": " + (reason.empty() ? "no object " + value.dump() : reason);
            return false;
        }
        *slot = object;
        return true;
    }

    // An engine curve: {"keys": [[time, value, inTangent, outTangent], ...], "postWrapMode": n}.
    bool SetCurve(ScriptObject** slot, ScriptClass* klass, const Json& value, const std::string& where,
                  std::string& error)
    {
        constexpr const char* kForm = "{\"keys\": [[time, value, inTangent, outTangent], ...], \"postWrapMode\": n}";
        // The object test comes first because value() throws on any other kind of JSON. Keys other
        // than the two known ones are refused, so a misspelt "postWrapMode" cannot pass unnoticed.
        if (!value.is_object() || !value.value("keys", Json()).is_array())
            return Fail(where, kForm, error);
        for (auto entry = value.begin(); entry != value.end(); ++entry)
            if (entry.key() != "keys" && entry.key() != "postWrapMode")
                return Fail(where, kForm, error);
        // The curve is filled through its property setters, not its fields, so SetFields is not
        // used for it.
        ScriptMethod* setKeys = MethodNamed(klass, "set_keys", 1);
        ScriptMethod* setWrapMode = MethodNamed(klass, "set_postWrapMode", 1);
        ScriptObject* curve = New(klass, error);
        if (setKeys == nullptr || setWrapMode == nullptr || curve == nullptr)
            return Fail(where, "an engine curve class", error);
        ScriptArray* keys = nullptr;
        // The setter's parameter type supplies the array class, so no name for the key struct is
        // needed. SetArray and SetStruct do the rest: [[0, 0, 0, 1], [1, 1, 1, 0]] becomes two
        // keys of four floats each.
        if (!SetArray(&keys, ScriptRuntime::TypeGetClass(ScriptRuntime::MethodGetParamType(setKeys, 0)),
                      value["keys"], where + ".keys", error))
            return false;
        void* keyArguments[] = {keys};
        if (!Call(setKeys, curve, keyArguments, where, error))
            return false;
        if (value.contains("postWrapMode"))
        {
            if (!value["postWrapMode"].is_number_integer())
                return Fail(where + ".postWrapMode", "an integer", error);
            // Invoke takes a value type by the address of a local, whereas the array above was
            // passed as the reference itself.
            int32_t wrapMode = value["postWrapMode"].get<int32_t>();
            void* wrapArguments[] = {&wrapMode};
            if (!Call(setWrapMode, curve, wrapArguments, where, error))
                return false;
        }
        *slot = curve;
        return true;
    }

    // A variable parameter: bound by name, None, a constant, or its fields given one by one.
    bool SetVariable(ScriptObject* variable, ScriptClass* klass, const Json& value, const std::string& where,
                     std::string& error)
    {
        // {"var": "speed"} sets useVariable and the name "speed". The size test refuses a binding
        // that also carries other keys, such as a constant.
        if (value.is_object() && value.contains("var"))
        {
            if (!value["var"].is_string() || value["var"].get<std::string>().empty() || value.size() != 1)
                return Fail(where, "{\"var\": a variable's name}", error);
            return SetFields(variable, Json{{"useVariable", true}, {"name", value["var"]}}, where, error);
        }
        if (value.is_object() && value.contains("none"))
        {
            if (value["none"] != true || value.size() != 1)
                return Fail(where, "{\"none\": true}", error);
            // Here None is a variable in use that was given no name, so the name stays as the
            // constructor left it.
            return SetFields(variable, Json{{"useVariable", true}}, where, error);
        }
        // Reached only without "var" or "none". VariablesOf relies on this form for the machine's
        // own variables, which give useVariable, name and perhaps value.
        if (value.is_object())
            return SetFields(variable, value, where, error);
        // What is left is a constant: 2.5 for a float variable goes into its "value" field, by
        // that field's own type, and useVariable and name are not touched.
        ScriptField* held = ScriptRuntime::ClassGetFieldFromName(klass, "value");
        if (held == nullptr)
        {
            error = where + ": " + ScriptRuntime::ClassGetFullName(klass) + " holds no value";
            return false;
        }
        return SetValue(reinterpret_cast<char*>(variable) + ScriptRuntime::FieldGetOffset(held),
                        ScriptRuntime::FieldGetType(held), value, where, error);
    }

    const ObjectResolver& m_Objects;
    ScriptClass* m_NamedVariable;
    ScriptClass* m_FsmEvent;
    ScriptClass* m_EngineObject;
    ScriptClass* m_AnimationCurve;
};

// Searches the class and then its bases, so a method of the derived class is found before one it
// replaces. Only name and parameter count are compared; between overloads of equal count, the
// first one listed wins. A null class gives null, which lets callers pass a failed lookup straight
// in.
ScriptMethod* MethodNamed(ScriptClass* klass, const char* name, int parameterCount)
{
    for (ScriptClass* at = klass; at != nullptr; at = ScriptRuntime::ClassGetParent(at))
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(at); ++i)
        {
            ScriptMethod* method = ScriptRuntime::ClassGetMethod(at, i);
            if (std::strcmp(ScriptRuntime::MethodGetName(method), name) == 0 &&
                ScriptRuntime::MethodGetParamCount(method) == parameterCount)
                return method;
        }
    return nullptr;
}

// Turns an exception raised by the script method into false and a message with its class and text.
// The method's return value is dropped, so this suits setters and other calls made for their
// effect.
bool Call(ScriptMethod* method, ScriptObject* target, void** arguments, const std::string& where, std::string& error)
{
    ScriptObject* exception = nullptr;
    ScriptRuntime::Invoke(method, target, arguments, &exception);
    if (exception == nullptr)
        return true;
    error = where + ": " + ScriptRuntime::MethodGetName(method) + " raised " +
            ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(exception)) + ": " +
            ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(exception));
    return false;
}

// A full name, or a name of the library's namespace; only classes derived from FsmStateAction.
ScriptClass* ActionClass(const std::string& typeName)
{
    // For "Wait" the tries are: "Wait" without a namespace in the game's module, then in the
    // kit's, then the library's "Wait" in the same two modules. A game class therefore wins over a
    // library action of the same short name.
    ScriptClass* actionBase = KitClass("FsmStateAction");
    for (const std::string& fullName : {typeName, std::string(kLibraryNamespace) + "." + typeName})
    {
        // The last dot divides namespace from class: "StateWorks.StateKit.Actions.Wait" is split
        // into "StateWorks.StateKit.Actions" and "Wait".
        const size_t dot = fullName.rfind('.');
        const std::string nameSpace = dot == std::string::npos ? "" : fullName.substr(0, dot);
        const std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
        for (const char* image : kActionImages)
            if (ScriptClass* klass = ClassIn(image, nameSpace, name);
                klass != nullptr && ScriptRuntime::ClassIsSubclassOf(klass, actionBase, false) &&
                !ScriptRuntime::ClassIsAbstract(klass))
                return klass;
    }
    return nullptr;
}

// Gives the stored record of one state's actions, or null with the reason. An empty list still
// yields a record, so each state gets one.
ScriptObject* BuildActionData(FieldWriter& writer, const Json& actions, const std::string& where, std::string& error)
{
    ScriptClass* actionDataClass = KitClass("ActionData");
    ScriptMethod* reset = MethodNamed(KitClass("FsmStateAction"), "Reset", 0);
    ScriptMethod* saveActions = MethodNamed(actionDataClass, "SaveActions", 1);
    if (reset == nullptr || saveActions == nullptr)
    {
        error = "the state-machine kit does not declare Reset and SaveActions";
        return nullptr;
    }
    if (!actions.is_array())
    {
        error = where + ": \"actions\" must be a list";
        return nullptr;
    }
    // The array keeps every finished action reachable for the collector while the next ones are
    // being made, and it is also the argument SaveActions takes.
    ScriptArray* live = ScriptRuntime::ArrayNew(KitClass("FsmStateAction"), static_cast<int32_t>(actions.size()));
    for (size_t i = 0; i < actions.size(); ++i)
    {
        const Json& action = actions[i];
        const std::string at = where + " action " + std::to_string(i);
        const std::string typeName = action.is_object() ? action.value("type", std::string()) : std::string();
        ScriptClass* klass = ActionClass(typeName);
        if (klass == nullptr)
        {
            error = at + ": no action class \"" + typeName + "\"";
            return nullptr;
        }
        // Reset's defaults first, as the loader makes them before it reads what was stored.
        ScriptObject* created = writer.New(klass, error);
        // "type" chose the class and is no field of the action, so it is skipped; every other key
        // has to be a public field.
        if (created == nullptr || !Call(reset, created, nullptr, at, error) ||
            !writer.SetFields(created, action, at + " (" + typeName + ")", error, {"type"}))
            return nullptr;
        *static_cast<ScriptObject**>(ScriptRuntime::ArrayElementAddress(live, static_cast<int32_t>(i))) = created;
    }
    ScriptObject* actionData = writer.New(actionDataClass, error);
    void* arguments[] = {live};
    if (actionData == nullptr || !Call(saveActions, actionData, arguments, where, error))
        return nullptr;
    return actionData;
}

// Rewrites one list of transitions into the kit's field names. `stored` is started afresh, while
// `eventNames` is added to, so one list gathers the events of all states and of the global
// transitions. A missing key counts as an empty list.
bool TransitionsOf(const Json& source, const char* key, const std::string& where, Json& stored,
                   std::vector<std::string>& eventNames, std::string& error)
{
    stored = Json::array();
    const Json transitions = source.value(key, Json::array());
    if (!transitions.is_array())
    {
        error = where + ": \"" + key + "\" must be a list";
        return false;
    }
    for (const Json& transition : transitions)
    {
        if (!transition.is_object() || !transition.value("event", Json()).is_string() ||
            !transition.value("to", Json()).is_string())
        {
            error = where + ": a transition needs an \"event\" and a \"to\" state";
            return false;
        }
        const std::string eventName = transition["event"].get<std::string>();
        // The event is stored as a plain name; SetReference makes the event object when it meets a
        // field of that class.
        stored.push_back({{"fsmEvent", eventName}, {"toState", transition["to"]}});
        // Each event is listed once, in order of first use: two transitions on "GO" are both
        // stored but add a single name.
        if (std::find(eventNames.begin(), eventNames.end(), eventName) == eventNames.end())
            eventNames.push_back(eventName);
    }
    return true;
}

// Sorts the flat list of variables into one array per type, keeping source order within each. A
// float "speed" and an int "lives" end up in floatVariables and intVariables, and a type that does
// not occur gets no key, so its field keeps the constructor's content.
bool VariablesOf(const Json& source, Json& stored, std::string& error)
{
    stored = Json::object();
    const Json variables = source.value("variables", Json::array());
    if (!variables.is_array())
    {
        error = "\"variables\" must be a list";
        return false;
    }
    for (const Json& variable : variables)
    {
        const std::string type = variable.is_object() ? variable.value("type", std::string()) : std::string();
        const VariableKind* kind = nullptr;
        for (const VariableKind& candidate : kVariableKinds)
            if (type == candidate.name)
                kind = &candidate;
        if (kind == nullptr || !variable.value("name", Json()).is_string())
        {
            error = "a variable needs a \"name\" and a \"type\" (float, int, bool, string, vector2, vector3, color, "
                    "rect, quaternion, gameObject, object, material or texture)";
            return false;
        }
        Json fields = {{"useVariable", true}, {"name", variable["name"]}};
        // Without a "value" the key is left out altogether, so the variable keeps its
        // constructor's default and is not set to null.
        if (variable.contains("value"))
            fields["value"] = variable["value"];
        if (!stored.contains(kind->arrayField))
            stored[kind->arrayField] = Json::array();
        stored[kind->arrayField].push_back(std::move(fields));
    }
    return true;
}
}

ScriptObject* BuildMachine(const Json& source, const ObjectResolver& objects, std::string& error)
{
    error.clear();
    FieldWriter writer(objects);
    if (!writer.Ready(error))
        return nullptr;
    if (!source.is_object() || !source.value("name", Json()).is_string() || !source.value("states", Json()).is_array() ||
        source["states"].empty())
    {
        error = "a machine needs a \"name\" and at least one state in \"states\"";
        return nullptr;
    }
    // An unknown key stops the build, so a misspelt "globalTransitions" is reported and not
    // silently dropped.
    for (auto entry = source.begin(); entry != source.end(); ++entry)
        if (entry.key() != "name" && entry.key() != "variables" && entry.key() != "states" &&
            entry.key() != "globalTransitions")
        {
            error = "a machine has no \"" + entry.key() + "\"";
            return nullptr;
        }

    // Everything but the actions is plain stored data; the actions need their classes.
    std::vector<std::string> eventNames;
    // From here on the keys are the field names of the kit's classes, because SetFields will look
    // up each one.
    Json stored = {{"name", source["name"]}, {"states", Json::array()}};
    // Held where the collector looks: the records are not in any script object yet.
    std::vector<ScriptObject*, traceable_allocator<ScriptObject*>> actionData;
    for (const Json& state : source["states"])
    {
        if (!state.is_object() || !state.value("name", Json()).is_string())
        {
            error = "a state needs a \"name\"";
            return nullptr;
        }
        const std::string where = "state \"" + state["name"].get<std::string>() + "\"";
        Json transitions;
        if (!TransitionsOf(state, "transitions", where, transitions, eventNames, error))
            return nullptr;
        ScriptObject* data = BuildActionData(writer, state.value("actions", Json::array()), where, error);
        if (data == nullptr)
            return nullptr;
        // Pushed together with the state's entry below, so both lists share an index; the loop at
        // the end depends on it.
        actionData.push_back(data);
        stored["states"].push_back({{"name", state["name"]}, {"transitions", transitions}});
    }
    Json globalTransitions;
    Json variables;
    // This runs before the event names are copied, since global transitions can add events that no
    // state uses.
    if (!TransitionsOf(source, "globalTransitions", "the machine", globalTransitions, eventNames, error) ||
        !VariablesOf(source, variables, error))
        return nullptr;
    // The machine starts in the state listed first, which exists because an empty "states" was
    // refused above.
    stored["startState"] = source["states"][0]["name"];
    stored["globalTransitions"] = std::move(globalTransitions);
    stored["events"] = Json::array();
    for (const std::string& eventName : eventNames)
        stored["events"].push_back(eventName);
    stored["variables"] = std::move(variables);

    ScriptObject* machine = writer.New(KitClass("Fsm"), error);
    // This one call creates the whole graph beneath the machine: states, transitions, events and
    // variables.
    if (machine == nullptr || !writer.SetFields(machine, stored, "the machine", error))
        return nullptr;
    // The action records are live script objects that JSON cannot carry, so they are put in by
    // pointer once the states exist.
    ScriptField* statesField = ScriptRuntime::ClassGetFieldFromName(KitClass("Fsm"), "states");
    auto* states = *reinterpret_cast<ScriptArray**>(reinterpret_cast<char*>(machine) +
                                                    ScriptRuntime::FieldGetOffset(statesField));
    ScriptField* actionDataField = ScriptRuntime::ClassGetFieldFromName(KitClass("FsmState"), "actionData");
    for (size_t i = 0; i < actionData.size(); ++i)
    {
        // The index stays in range and the element is not null: SetArray made one state for each
        // stored entry, and there are as many records as entries.
        auto* state = *static_cast<ScriptObject**>(ScriptRuntime::ArrayElementAddress(states, static_cast<int32_t>(i)));
        *reinterpret_cast<ScriptObject**>(reinterpret_cast<char*>(state) +
                                          ScriptRuntime::FieldGetOffset(actionDataField)) = actionData[i];
    }
    return machine;
}
}
