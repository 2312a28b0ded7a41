/*
 * Registers the fields, attributes, interfaces and methods of the test script classes, and starts
 * scripting with the game assembly in place. The field rules go by what these blocks state, not by
 * C++ access: a field counts as private or read-only because of the calls made here. Fields are
 * registered in the order in which the tests expect their bytes. SetUpFieldsScripting has to run
 * before a test builds command lists, or the serializable classes would not be accepted for
 * nesting.
 */
#include "Tests/Runtime/scripting/ScriptFieldTestClasses.h"

#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace FieldsTests
{
// The work is done once per process, in the initializer of a static, and later calls return the
// same manager, so every test can call this from its set-up.
ScriptClassManager& SetUpFieldsScripting()
{
    static ScriptClassManager* manager = [] {
        ScriptClassManager& scripting = BridgeTests::SetUpScripting();
        const ScriptImage* game = ScriptRuntime::ClassGetImage(ScriptClassOf<FieldsNested>());
        if (scripting.GetAssemblyIndexOfImage(game) == -1)
        {
            // The list of names is set as a whole, so the game assembly is appended to a copy of
            // the current names; the earlier assemblies keep their places.
            std::vector<std::string> names = scripting.GetAssemblyNames();
            names.push_back(kGameAssemblyName);
            scripting.SetAssemblyNames(names);
            scripting.LoadAssemblies();
        }
        return &scripting;
    }();
    return *manager;
}
}

using namespace FieldsTests;
using RevazErevav::ISerializationCallbackReceiver;
using RevazErevav::SerializeField;
using RevazErevav::SerializePrivateVariables;

SCRIPT_MEMBERS(FieldsNested)
{
    builder.Serializable();
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(label);
}

SCRIPT_MEMBERS(FieldsSmall)
{
    SCRIPT_FIELD(flag);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(target);
}

SCRIPT_MEMBERS(FieldsBaseBehaviour)
{
    SCRIPT_FIELD(baseValue);
    // Public in C++ so that tests can set it, but private to the field rules, which leave it out.
    // m_Secret in FieldsBehaviour is private too and is kept because of its SerializeField
    // attribute.
    SCRIPT_FIELD(m_BaseHidden).Private();
}

SCRIPT_MEMBERS(FieldsBehaviour)
{
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(title);
    SCRIPT_FIELD(flag);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(tint);
    SCRIPT_FIELD(matrix);
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(level);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(nested);
    SCRIPT_FIELD(m_Secret).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(big);
}

SCRIPT_MEMBERS(FieldsRulesBehaviour)
{
    SCRIPT_FIELD(kept);
    SCRIPT_STATIC_FIELD(s_Static);
    SCRIPT_FIELD(readOnly).ReadOnly();
    SCRIPT_FIELD(notSerialized).NotSerialized();
    SCRIPT_FIELD(letter);
    SCRIPT_FIELD(shortValue);
    SCRIPT_FIELD(ushortValue);
    SCRIPT_FIELD(uintValue);
    SCRIPT_FIELD(longValue);
    SCRIPT_FIELD(ulongValue);
    SCRIPT_FIELD(shorts);
    SCRIPT_FIELD(ulongs);
    SCRIPT_FIELD(callback);
    SCRIPT_FIELD(self);
    // The name contains characters that a C++ identifier cannot hold, so it is given as a string
    // beside the member dotted.
    builder.Field("<dotted>k__Backing.Field", &ScriptSelf::dotted);
    SCRIPT_FIELD(m_Private).Private();
    SCRIPT_FIELD(wide);
    SCRIPT_FIELD(narrow);
    SCRIPT_FIELD(anything);
    SCRIPT_FIELD(shortList);
}

SCRIPT_MEMBERS(FieldsPrivateBehaviour)
{
    // The attribute sits on the class, so m_Own is kept without one of its own.
    builder.Attribute<SerializePrivateVariables>();
    SCRIPT_FIELD(m_Own).Private();
}

SCRIPT_MEMBERS(FieldsSelfNested)
{
    builder.Serializable();
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(next);
}

SCRIPT_MEMBERS(FieldsPlainClass)
{
    SCRIPT_FIELD(value);
}

SCRIPT_MEMBERS(FieldsLinkNested)
{
    builder.Serializable();
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(link);
}

SCRIPT_MEMBERS(FieldsNestingBehaviour)
{
    SCRIPT_FIELD(chain);
    SCRIPT_FIELD(plain);
    SCRIPT_FIELD(box);
    SCRIPT_FIELD(shade);
    SCRIPT_FIELD(withoutReference);
    SCRIPT_FIELD(withReference);
}

SCRIPT_MEMBERS(FieldsInner)
{
    builder.Serializable();
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(label);
}

SCRIPT_MEMBERS(FieldsPoint)
{
    builder.Serializable();
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(inner);
}

SCRIPT_MEMBERS(FieldsStructBehaviour)
{
    SCRIPT_FIELD(before);
    SCRIPT_FIELD(point);
    SCRIPT_FIELD(after);
}

SCRIPT_MEMBERS(FieldsCycleA)
{
    builder.Serializable();
    SCRIPT_FIELD(a);
    SCRIPT_FIELD(b);
}

SCRIPT_MEMBERS(FieldsCycleB)
{
    builder.Serializable();
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
}

SCRIPT_MEMBERS(FieldsDeepBehaviour)
{
    SCRIPT_FIELD(root);
}

SCRIPT_MEMBERS(FieldsCallbackNested)
{
    builder.Serializable();
    builder.Interface<ISerializationCallbackReceiver>();
    SCRIPT_FIELD(value);
    SCRIPT_METHOD(OnBeforeSerialize);
    SCRIPT_METHOD(OnAfterDeserialize);
}

SCRIPT_MEMBERS(FieldsCallbackStruct)
{
    builder.Serializable();
    builder.Interface<ISerializationCallbackReceiver>();
    SCRIPT_FIELD(value);
    SCRIPT_METHOD(OnBeforeSerialize);
    SCRIPT_METHOD(OnAfterDeserialize);
}

SCRIPT_MEMBERS(FieldsCallbackBehaviour)
{
    builder.Interface<ISerializationCallbackReceiver>();
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(inner);
    SCRIPT_FIELD(counted);
    SCRIPT_METHOD(OnBeforeSerialize);
    SCRIPT_METHOD(OnAfterDeserialize);
}
