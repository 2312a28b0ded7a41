/*
 * Turns state machine descriptions into the stored fields of the script object that holds them,
 * either a component or a template asset. The machine is built as live script objects, placed in a
 * temporary holder and written out by the engine's own transfer code, so the layout is what the
 * engine would read. Objects the machine refers to are represented by temporary engine objects,
 * whose instance ids are exchanged for the file's local ids afterwards. This needs a running
 * script runtime with the kit's assembly loadable.
 */
#include "Tools/DemoDataBuilder/DemoFsmSource.h"

#include <map>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tools/MachineWriter/MachineWriter.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// Used both to look the classes up in the runtime while building and to name them in the written
// script source, so one change affects both.
constexpr const char* kMachineAssembly = "StateKit.dll";
constexpr const char* kMachineNamespace = "StateWorks.StateKit";
constexpr const char* kMachineComponent = "StateKitFSM";
constexpr const char* kMachineTemplate = "FsmTemplate";

// The script source of one of the kit's classes.
Json KitScript(const char* className)
{
    return {{"assembly", kMachineAssembly}, {"namespace", kMachineNamespace}, {"class", className}};
}

// Engine objects standing in for the file's objects while a machine is built: the transfer
// writes a reference as the stand-in's instance id, which is then turned into the local id.
class ObjectStandIns
{
public:
    // Keeps a reference, not a copy: the array has to outlive this object and must not be resized
    // while it is in use.
    explicit ObjectStandIns(const Json& objects) : m_Objects(objects) {}
    ~ObjectStandIns()
    {
        for (const auto& [instanceID, standIn] : m_ByInstance)
            DestroySingleObject(standIn.object);
    }
    ObjectStandIns(const ObjectStandIns&) = delete;
    ObjectStandIns& operator=(const ObjectStandIns&) = delete;

    ScriptObject* For(int64_t localID, std::string& error)
    {
        for (const auto& [instanceID, standIn] : m_ByInstance)
            if (standIn.localID == localID)
                return GetScriptingWrapper(standIn.object);
        const Json* described = nullptr;
        for (const Json& object : m_Objects)
            if (object.is_object() && object.value("localID", int64_t(0)) == localID)
                described = &object;
        if (described != nullptr && described->contains("script") && (*described)["script"].is_object())
            return ScriptComponentFor(localID, (*described)["script"], error);
        // A template not expanded yet is already the asset it becomes.
        if (described != nullptr && described->contains("fsmTemplate"))
            return ScriptComponentFor(localID, KitScript(kMachineTemplate), error);
        const std::string className = described != nullptr && described->contains("class") && (*described)["class"].is_string()
                                          ? (*described)["class"].get<std::string>()
                                          : std::string();
        ClassID classID = className.empty() ? kNoClassID : ClassNameToID(className);
        // An asset that an earlier source kind already wrote (a tone's clip) names its class by number.
        if (classID == kNoClassID && described != nullptr && described->contains("classID") &&
            (*described)["classID"].is_number_integer())
            classID = (*described)["classID"].get<ClassID>();
        if (classID == kNoClassID)
        {
            error = "a machine's parameter can name only an object of an engine class or a script component of this "
                    "file; " +
                    std::to_string(localID) + " is none";
            return nullptr;
        }
        return Keep(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault), localID);
    }

    // References to stand-ins become local ids of this file; none stays none.
    bool ToLocalIDs(Json& value, std::string& error) const
    {
        // A reference is recognised by its shape alone: exactly these two keys. Its path id holds
        // an instance id at this stage.
        if (value.is_object() && value.size() == 2 && value.contains("m_FileID") && value.contains("m_PathID"))
        {
            const int64_t instanceID = value["m_FileID"].get<int64_t>();
            if (instanceID == 0)
                return true;
            auto standIn = m_ByInstance.find(static_cast<InstanceID>(instanceID));
            if (standIn == m_ByInstance.end())
            {
                error = "the machine refers to an object outside this file";
                return false;
            }
            value = Json{{"m_FileID", 0}, {"m_PathID", standIn->second.localID}};
            return true;
        }
        // Walks down through arrays and nested objects, so references deep inside states and
        // actions are found as well.
        if (value.is_array() || value.is_object())
            for (Json& child : value)
                if (!ToLocalIDs(child, error))
                    return false;
        return true;
    }

private:
    ScriptObject* Keep(Object* standIn, int64_t localID)
    {
        m_ByInstance[standIn->GetInstanceID()] = {standIn, localID};
        return GetScriptingWrapper(standIn);
    }

    // A script component stands in as a behaviour bound to an instance of its class.
    ScriptObject* ScriptComponentFor(int64_t localID, const Json& script, std::string& error)
    {
        const std::string assembly = script.value("assembly", std::string());
        const std::string nameSpace = script.value("namespace", std::string());
        const std::string name = script.value("class", std::string());
        ScriptAssembly* opened = ScriptRuntime::OpenAssembly(ScriptRuntime::GetDomain(), assembly.c_str());
        ScriptClass* klass = opened != nullptr ? ScriptRuntime::ClassFromName(ScriptRuntime::GetAssemblyImage(opened),
                                                                             nameSpace.c_str(), name.c_str())
                                               : nullptr;
        if (klass == nullptr)
        {
            error = "a machine's parameter names " + std::to_string(localID) + ", of no script class " + nameSpace +
                    (nameSpace.empty() ? "" : ".") + name + " in " + assembly;
            return nullptr;
        }
        ScriptBehaviour* standIn = CreateObjectOfType<ScriptBehaviour>();
        standIn->SetScriptClass(klass);
        return Keep(standIn, localID);
    }

    // Ties a temporary engine object to the local id it represents. The map is keyed by instance
    // id because that is what the written data contains.
    struct StandIn
    {
        Object* object;
        int64_t localID;
    };
    const Json& m_Objects;
    std::map<InstanceID, StandIn> m_ByInstance;
};

// Null both when the assembly cannot be opened and when it has no such class; the caller reports
// either as the kit not being loaded.
ScriptClass* MachineKitClass(const char* name)
{
    ScriptAssembly* assembly = ScriptRuntime::OpenAssembly(ScriptRuntime::GetDomain(), kMachineAssembly);
    return assembly != nullptr
               ? ScriptRuntime::ClassFromName(ScriptRuntime::GetAssemblyImage(assembly), kMachineNamespace, name)
               : nullptr;
}

// The stored fields of a machine's holder (the component, or a template asset) as the transfer
// writes them, the machine in its "fsm" field.
bool StoredHolderFields(ScriptClass* holderClass, ScriptObject* machine, Json& fields, std::string& error)
{
    // The probe makes the holder the way the engine does (a template is an asset, not a component).
    ScriptBehaviour* probe = CreateObjectOfType<ScriptBehaviour>();
    probe->SetScriptClass(holderClass);
    // The class has to be set before this, as the instance is made from it. The machine is then
    // stored straight into its "fsm" field by offset.
    ScriptObject* instance = probe->GetInstance();
    ScriptField* fsmField = ScriptRuntime::ClassGetFieldFromName(holderClass, "fsm");
    if (instance == nullptr || fsmField == nullptr)
    {
        DestroySingleObject(probe);
        error = std::string("the machine's ") + ScriptRuntime::ClassGetName(holderClass) + " cannot be made";
        return false;
    }
    *reinterpret_cast<ScriptObject**>(reinterpret_cast<char*>(instance) + ScriptRuntime::FieldGetOffset(fsmField)) =
        machine;
    // The layout describes the holder's fields with the file flag on, while the bytes are written
    // with it off. The reader below walks those bytes by that layout, so both must come from the
    // same probe.
    TypeTree tree;
    BuildTypeTree(*probe, tree, kTransferReadWriteFromSerializedFile);
    // Without the file flag a reference is written as the object's instance id.
    DynamicArray<uint8_t> bytes;
    WriteObjectToMemory(*probe, bytes, 0);
    DestroySingleObject(probe);
    SerializedTools::TypeNode layout;
    return SerializedTools::TypeNodeFromTypeTree(tree, layout, error) &&
           SerializedTools::ReadObjectData(layout, bytes.data(), bytes.size(), fields, error);
}
}

bool ExpandFsmSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        const bool isTemplate = object.is_object() && object.contains("fsmTemplate");
        if (!object.is_object() || (!object.contains("fsm") && !isTemplate))
            continue;
        const std::string where = "object " + object.value("localID", Json()).dump();
        if (isTemplate && object.contains("fsm"))
        {
            error = where + ": an object holds either a machine (\"fsm\") or a template (\"fsmTemplate\")";
            return false;
        }
        const char* source = isTemplate ? "fsmTemplate" : "fsm";
        const char* holderName = isTemplate ? kMachineTemplate : kMachineComponent;
        ScriptClass* holderClass = MachineKitClass(holderName);
        if (holderClass == nullptr)
        {
            error = where + ": the state-machine kit is not loaded";
            return false;
        }
        // One set per machine, alive until the end of this pass. It must outlast the writing of
        // the fields and the id exchange, because the machine points at these objects throughout.
        ObjectStandIns standIns(objects);
        ScriptObject* machine = MachineWriter::BuildMachine(
            object[source], [&](int64_t localID, ScriptClass*, std::string& reason) { return standIns.For(localID, reason); },
            error);
        Json stored;
        if (machine == nullptr || !StoredHolderFields(holderClass, machine, stored, error) ||
            !standIns.ToLocalIDs(stored, error))
        {
            error = where + ": " + error;
            return false;
        }
        // The holder's own references come from the source, not from the probe.
        const Json given = object.value("fields", Json::object());
        // A key given in the source replaces the probe's value completely; keys it does not
        // mention keep what the transfer wrote.
        for (auto entry = given.begin(); entry != given.end(); ++entry)
            stored[entry.key()] = entry.value();
        // With the description gone and a script named, the object is an ordinary script source. A
        // later machine that refers to an expanded template finds it by that script and gets the
        // same class as before the expansion.
        object.erase(source);
        object["script"] = KitScript(holderName);
        object["fields"] = std::move(stored);
    }
    return true;
}
}
