/*
 * Completes the engine-class objects of a description so it can be built like one that spells out
 * its types and fields. ExpandEngineObjects walks the objects, takes a class's layout from
 * EngineClassType and its values from EngineClassDefaultValues, keeps both per class name, and
 * lays the object's own fields over a copy. The description is changed in place, so after a
 * failure the objects before the bad one are already expanded.
 */
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

#include <map>
#include <utility>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"

namespace SerializedTools
{
namespace
{
// Entries that are not objects are passed over here; ParseClassTypes is where the list gets
// checked.
bool DescribesClass(const Json& types, const std::string& className)
{
    for (const Json& type : types)
    {
        if (type.is_object() && type.value("class", std::string()) == className)
            return true;
    }
    return false;
}

// Writes the root's children only. The root stands for the class itself, which the name and id
// already give.
Json ClassTypeToJson(const ClassType& type)
{
    Json fields = Json::array();
    for (const TypeNode& field : type.root.children)
        fields.push_back(TypeNodeToJson(field));
    Json json = Json::object();
    json["class"] = type.className;
    json["classID"] = type.classID;
    json["fields"] = std::move(fields);
    return json;
}
}

// Gets the defaults by a round trip: a new object writes itself to memory, and the bytes are read
// back through the type. Since ReadObjectData rejects missing and leftover bytes, this also checks
// that the class's binary transfer agrees with its type tree.
bool EngineClassDefaultValues(const ClassType& type, Json& values, std::string& error)
{
    Object* object = CreateObjectOfClass(type.classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
    {
        error = "cannot create an object of the class '" + type.className + "'";
        return false;
    }
    // Managers set their defaults in Reset, as when the player creates one from code.
    object->Reset();
    DynamicArray<uint8_t> data(kMemTempAlloc);
    MemoryCacheWriter cacher(data);
    // Without the file flag a null reference writes (0, 0), its file form, and no
    // persistent manager is asked.
    BinaryWriteTransfer transfer(0);
    transfer.GetCachedWriter().InitWrite(cacher);
    object->VirtualTransferWrite(transfer);
    const bool written = transfer.GetCachedWriter().Finish();
    // Destroyed before the result is tested, so the failure path releases it as well.
    DestroySingleObject(object);
    if (!written)
    {
        error = "the class '" + type.className + "' could not write a new object";
        return false;
    }
    if (!ReadObjectData(type.root, data.data(), data.size(), values, error))
    {
        error = "a new '" + type.className + "' does not match its type tree: " + error;
        return false;
    }
    return true;
}

// Recurses while both sides are objects. {"a": {"x": 5}} over {"a": {"x": 1, "y": 2}} gives x 5
// and keeps y 2, whereas a list replaces the old list entirely. Changes made before an unknown key
// is met stay in values.
bool ApplyFieldChanges(Json& values, const Json& changes, const std::string& path, std::string& error)
{
    if (!changes.is_object() || !values.is_object())
    {
        values = changes;
        return true;
    }
    for (auto change = changes.begin(); change != changes.end(); ++change)
    {
        const std::string fieldPath = path.empty() ? change.key() : path + "." + change.key();
        if (!values.contains(change.key()))
        {
            error = "no field '" + fieldPath + "'";
            return false;
        }
        if (!ApplyFieldChanges(values[change.key()], change.value(), fieldPath, error))
            return false;
    }
    return true;
}

bool ExpandEngineObjects(Json& description, std::string& error)
{
    if (!description.is_object() || !description.contains("objects"))
        return true;
    if (!description.contains("types"))
        description["types"] = Json::array();
    // Taken once the key exists; types pushed through this reference land in the description
    // itself.
    Json& types = description["types"];
    if (!types.is_array() || !description["objects"].is_array())
    {
        error = "\"types\" and \"objects\" must be lists";
        return false;
    }
    // The description's own types win; engine types are added once per class.
    const Json describedTypes = types;
    // Filled on the first object of a class, so a temporary engine object is not created again for
    // the next one.
    std::map<std::string, std::pair<ClassType, Json>> engineClasses;  // type and default values by name
    for (Json& object : description["objects"])
    {
        if (!object.is_object() || !object.contains("class") || !object["class"].is_string() ||
            object.contains("data"))
            continue;
        const std::string className = object["class"].get<std::string>();
        // Compares with the copy taken before the loop. The live list gains engine types as it
        // goes, and testing it would skip the second object of a class and leave it without
        // defaults.
        if (DescribesClass(describedTypes, className))
            continue;
        auto found = engineClasses.find(className);
        if (found == engineClasses.end())
        {
            const ClassID classID = ClassNameToID(className);
            ClassType type;
            // An unknown or unusable class is no error here; the object stays as written and is
            // judged when the file is built.
            if (classID == kNoClassID || !EngineClassType(classID, type))
                continue;
            Json defaults;
            if (!EngineClassDefaultValues(type, defaults, error))
                return false;
            types.push_back(ClassTypeToJson(type));
            found = engineClasses.emplace(className, std::make_pair(std::move(type), std::move(defaults))).first;
        }

        // A copy, so one object's changes do not leak into the defaults of the next.
        Json values = found->second.second;
        if (!ApplyFieldChanges(values, object.value("fields", Json::object()), std::string(), error))
        {
            error = "object " + object.value("localID", Json()).dump() + " (" + className + "): " + error;
            return false;
        }
        object["fields"] = std::move(values);
    }
    return true;
}
}
