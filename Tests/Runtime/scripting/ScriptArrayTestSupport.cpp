/*
 * Registers the script classes of the sequence tests, naming the fields and the one method that
 * the scripting runtime should know. The setup function then brings their assembly into the class
 * manager, after the shared bridge setup has run.
 */
#include "Tests/Runtime/scripting/ScriptArrayTestSupport.h"

#include "Runtime/scripting/ScriptClassManager.h"

namespace SequencesTests
{
void SetUpSequencesScripting()
{
    BridgeTests::SetUpScripting();
    ScriptClassManager& manager = GetScriptClassManager();
    // A repeated call stops here once the manager knows the image of SequencesBehaviour, so the
    // game assembly is not listed twice.
    if (manager.GetAssemblyIndexOfImage(ScriptRuntime::ClassGetImage(ScriptClassOf<SequencesBehaviour>())) != -1)
        return;
    // The names are copied, extended and set as a whole, which keeps the assemblies that were
    // listed before.
    std::vector<std::string> names = manager.GetAssemblyNames();
    names.push_back(kGameAssemblyName);
    manager.SetAssemblyNames(names);
    manager.LoadAssemblies();
}
}

using namespace SequencesTests;

SCRIPT_MEMBERS(SequencesPoint)
{
    builder.Serializable();
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
}

SCRIPT_MEMBERS(SequencesItem)
{
    builder.Serializable();
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(label);
}

SCRIPT_MEMBERS(SequencesMarker)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(SequencesMarkerBehaviour)
{
    SCRIPT_FIELD(markers);
    SCRIPT_FIELD(tail);
}

SCRIPT_MEMBERS(SequencesBehaviour)
{
    SCRIPT_FIELD(items);
    SCRIPT_FIELD(points);
    SCRIPT_FIELD(jagged);
    SCRIPT_FIELD(nestedLists);
    SCRIPT_FIELD(switches);
    SCRIPT_FIELD(tail);
}

SCRIPT_MEMBERS(SequencesProbeStyle)
{
    SCRIPT_METHOD(InternalOnAfterDeserialize);
}

SCRIPT_MEMBERS(SequencesFieldHolder)
{
    SCRIPT_FIELD(ints);
    SCRIPT_FIELD(bytes);
    SCRIPT_FIELD(flags);
    SCRIPT_FIELD(strings);
    SCRIPT_FIELD(points);
    SCRIPT_FIELD(matrices);
    SCRIPT_FIELD(references);
    SCRIPT_FIELD(styles);
    SCRIPT_FIELD(intList);
    SCRIPT_FIELD(shortList);
    SCRIPT_FIELD(curve);
    SCRIPT_FIELD(gradient);
    SCRIPT_FIELD(offset);
    SCRIPT_FIELD(style);
}
