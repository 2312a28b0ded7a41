/*
 * Converts between a JSON description and the bytes of a serialized file. To build, BuildFile
 * parses the settings and types, starts the file, then adds externals and objects; the public
 * entry points differ in where the description comes from and where the bytes go. The dump runs
 * the other way: header, byte order mark, metadata, then one JSON item per object entry. Field
 * values pass through WriteObjectData and ReadObjectData, guided by the root node of a ClassType.
 * Functions return false with a message in error, and what they have filled in by then is
 * incomplete.
 */
#include "Tools/SerializedWriter/SerializedDescription.h"

#include <map>
#include <set>

#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/persistence/SerializedFileMetadata.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"

namespace SerializedTools
{
namespace
{
// An object of this class may disagree with the engine's own type without failing the dump; see
// the fallback in DumpSerializedFile.
constexpr int32_t kScriptBehaviourClassID = 114;

// An absent key succeeds and leaves value as the caller set it, so the caller's initial value is
// the default. The JSON library throws when the value cannot convert, as with a string given for a
// number, and the catch turns that into a message quoting the value.
template <class T>
bool ReadOptional(const Json& description, const char* key, T& value, std::string& error)
{
    if (!description.contains(key))
        return true;
    try
    {
        value = description[key].get<T>();
        return true;
    }
    catch (const Json::exception&)
    {
        error = std::string("\"") + key + "\" has the wrong kind of value: " + description[key].dump();
        return false;
    }
}

// Defaults come from the settings object as constructed. The chain stops at the first bad value,
// so error describes that one.
bool ParseSettings(const Json& description, SerializedFileWriteSettings& settings, std::string& error)
{
    if (!ReadOptional(description, "version", settings.version, error) ||
        !ReadOptional(description, "engineVersion", settings.engineVersion, error) ||
        !ReadOptional(description, "targetPlatform", settings.targetPlatform, error) ||
        !ReadOptional(description, "typeCount", settings.typeCount, error) ||
        !ReadOptional(description, "wideIDs", settings.wideIDs, error) ||
        !ReadOptional(description, "bigEndian", settings.bigEndian, error))
        return false;
    if (settings.version < 2 || settings.version > kSerializedFileCurrentVersion)
    {
        error = "the format version must be 2 to 9";
        return false;
    }
    return true;
}

// References are added in list order, and a bad entry ends the parse with the earlier ones already
// in the file.
bool ParseExternals(const Json& description, SerializedFile& file, std::string& error)
{
    if (!description.contains("externals"))
        return true;
    const Json& externals = description["externals"];
    if (!externals.is_array())
    {
        error = "\"externals\" must be a list";
        return false;
    }
    for (const Json& item : externals)
    {
        ExternalReference reference;
        if (!item.is_object() || !item.contains("path") || !item["path"].is_string())
        {
            error = "an external reference needs a \"path\": " + item.dump();
            return false;
        }
        reference.pathName = item["path"].get<std::string>();
        std::string guid;
        if (!ReadOptional(item, "type", reference.type, error) || !ReadOptional(item, "guid", guid, error))
            return false;
        // Without a guid the reference keeps the one it was constructed with.
        if (!guid.empty() && !HexToGUID(guid, reference.guid.data))
        {
            error = "the GUID '" + guid + "' is not 32 hex digits";
            return false;
        }
        file.AddExternalReference(reference);
    }
    return true;
}

// Looks up by name when one is given and by class id otherwise, never by both. The first match
// wins, so a later type with the same name or id is not found. The result points into types, which
// must not grow while it is in use.
const ClassType* FindType(const std::vector<ClassType>& types, const std::string& className, int32_t classID)
{
    for (const ClassType& type : types)
    {
        if (!className.empty() ? type.className == className : type.classID == classID)
            return &type;
    }
    return nullptr;
}

// Settles the object's class, then its bytes, then hands both to the file. localIDs is shared by
// the calls for one file and is what catches a repeated id.
bool AddObject(const Json& item, const std::vector<ClassType>& types, SerializedFile& file,
               std::set<int32_t>& localIDs, std::string& error)
{
    if (!item.is_object() || !item.contains("localID") || !item["localID"].is_number_integer())
    {
        error = "an object needs an integer \"localID\": " + item.dump();
        return false;
    }
    const int32_t localID = item["localID"].get<int32_t>();
    const std::string where = "object " + std::to_string(localID);
    if (!localIDs.insert(localID).second)
    {
        error = where + ": the local id is used twice";
        return false;
    }

    std::string className;
    // -1 stands for "not given"; the type found below may then supply the id.
    int32_t classID = -1;
    bool destroyed = false;
    if (!ReadOptional(item, "class", className, error) || !ReadOptional(item, "classID", classID, error) ||
        !ReadOptional(item, "destroyed", destroyed, error))
        return false;
    // The name is tried first, then the id. With a type Holder of id 200, an object of class
    // "Other" and classID 200 misses by name, matches by id and is laid out as a Holder.
    const ClassType* type = FindType(types, className, classID);
    if (type == nullptr && classID >= 0)
        type = FindType(types, std::string(), classID);
    // With raw data and a class id the class name is only a label.
    if (!className.empty() && type == nullptr && (classID < 0 || !item.contains("data")))
    {
        error = where + ": no type describes the class '" + className + "'";
        return false;
    }
    // An explicit classID is kept even when the type was found by name and has another id; the
    // type then decides only the layout.
    if (type != nullptr && classID < 0)
        classID = type->classID;
    if (classID < 0 || classID > INT16_MAX)
    {
        error = where + ": needs a class id (0 to 32767) from \"classID\" or its type";
        return false;
    }
    // The type id follows the class id unless given, which matches the dump: it prints typeID only
    // where the two differ.
    int32_t typeID = classID;
    if (!ReadOptional(item, "typeID", typeID, error))
        return false;

    ObjectDataWriter writer;
    // Raw data takes precedence: when "data" is present, "fields" is not looked at and no type is
    // needed.
    if (item.contains("data"))
    {
        std::string hex;
        if (!ReadOptional(item, "data", hex, error))
            return false;
        if (!HexToBytes(hex, writer.Bytes()))
        {
            error = where + ": \"data\" is not hex digits";
            return false;
        }
    }
    else if (type != nullptr)
    {
        // Missing "fields" counts as an empty object, which works only for a class without fields,
        // since WriteObjectData wants a value for each one.
        const Json fields = item.contains("fields") ? item["fields"] : Json::object();
        if (!WriteObjectData(type->root, fields, writer, error))
        {
            error = where + ": " + error;
            return false;
        }
    }
    else
    {
        error = where + ": needs \"fields\" of a described class or raw \"data\"";
        return false;
    }

    if (!file.AddObjectData(localID, classID, typeID, writer.Bytes().data(), writer.Bytes().size(), destroyed))
    {
        error = where + ": cannot be added to the file";
        return false;
    }
    return true;
}

// Shared by the entry points that return bytes and the one that writes to a path. The caller still
// has to finish or write the file, because this only fills it.
bool BuildFile(const Json& description, SerializedFile& file, std::string& error)
{
    if (!description.is_object())
    {
        error = "a file description must be a JSON object";
        return false;
    }
    SerializedFileWriteSettings settings;
    std::vector<ClassType> types;
    if (!ParseSettings(description, settings, error) || !ParseClassTypes(description, types, error))
        return false;
    // Comes after the settings are parsed and before the first external or object, as the file is
    // set up for writing with them.
    file.InitializeWrite(settings);
    if (!ParseExternals(description, file, error))
        return false;

    // A description without "objects" is accepted and gives a file with no objects.
    if (description.contains("objects"))
    {
        const Json& objects = description["objects"];
        if (!objects.is_array())
        {
            error = "\"objects\" must be a list";
            return false;
        }
        std::set<int32_t> localIDs;
        for (const Json& item : objects)
        {
            if (!AddObject(item, types, file, localIDs, error))
                return false;
        }
    }
    return true;
}

// Writes the settings under the keys ParseSettings reads, so a dump can be built again. Engine
// version and platform are left out for format versions that do not store them; a rebuild then
// uses the defaults.
Json DumpSettings(const SerializedFileLayout& layout, const SerializedFileMetadata& metadata, bool bigEndian)
{
    Json description = Json::object();
    description["version"] = layout.version;
    if (layout.version >= kSerializedFileFirstVersionWithEngineVersion)
        description["engineVersion"] = metadata.engineVersion;
    if (layout.version >= kSerializedFileFirstVersionWithPlatform)
        description["targetPlatform"] = metadata.targetPlatform;
    description["typeCount"] = metadata.typeCount;
    description["wideIDs"] = metadata.wideIDs;
    description["bigEndian"] = bigEndian;
    return description;
}
}

// Appends to types rather than replacing its content. When an entry is bad, the types parsed
// before it stay in the vector, so a caller should use the list only after success.
bool ParseClassTypes(const Json& description, std::vector<ClassType>& types, std::string& error)
{
    if (!description.is_object() || !description.contains("types"))
        return true;
    const Json& list = description["types"];
    if (!list.is_array())
    {
        error = "\"types\" must be a list";
        return false;
    }
    for (const Json& item : list)
    {
        ClassType type;
        if (!ParseClassType(item, type, error))
            return false;
        types.push_back(std::move(type));
    }
    return true;
}

bool BuildSerializedFile(const Json& description, std::vector<uint8_t>& bytes, std::string& error)
{
    SerializedFile file;
    if (!BuildFile(description, file, error))
        return false;
    // Field and id errors were reported while building; what can still fail here is laying out the
    // file as a whole.
    if (!file.FinishWriting(bytes))
    {
        error = "the objects do not fit into one serialized file";
        return false;
    }
    return true;
}

// Parses without exceptions, so malformed text comes back as an ordinary error message.
bool BuildSerializedFileFromText(const std::string& jsonText, std::vector<uint8_t>& bytes, std::string& error)
{
    const Json description = Json::parse(jsonText, nullptr, false);
    if (description.is_discarded())
    {
        error = "the description is not valid JSON";
        return false;
    }
    return BuildSerializedFile(description, bytes, error);
}

bool WriteSerializedFile(const Json& description, const std::string& path, std::string& error)
{
    SerializedFile file;
    if (!BuildFile(description, file, error))
        return false;
    if (!file.WriteToFile(path))
    {
        error = "could not write '" + path + "'";
        return false;
    }
    return true;
}

// Checks go from the outside in: size, header layout, byte order mark, metadata. Each step relies
// on the one before it for its offsets. description is replaced once the metadata has been read,
// so the earlier failures leave it untouched.
bool DumpSerializedFile(const std::vector<uint8_t>& bytes, const std::string& name,
                        const std::vector<ClassType>& types, Json& description, std::string& error,
                        bool useEngineTypes)
{
    SerializedFileLayout layout;
    // The size test must come first: it stops the header parser from reading past the end of a
    // short buffer.
    if (bytes.size() < kSerializedFileHeaderSize ||
        !ComputeSerializedFileLayout(ParseSerializedFileHeader(bytes.data()), bytes.size(), 0, layout))
    {
        error = name + ": not a serialized file (bad header)";
        return false;
    }
    const uint8_t endianness = bytes[layout.endiannessOffset];
    // This mark decides how the metadata is read, so an unknown value ends the dump instead of
    // being taken for one of the two orders.
    if (endianness > kSerializedFileBigEndian)
    {
        error = name + ": bad byte order mark " + std::to_string(endianness);
        return false;
    }
    const bool bigEndian = endianness == kSerializedFileBigEndian;

    // The dump shows files of any engine version; the platform is still checked.
    const SerializedFileMetadataContext context = {layout.version, layout.dataOffset, layout.dataEnd,
                                                   kSerializedFileOptionBuiltinResources, name};
    SerializedFileMetadata metadata;
    if (!ReadSerializedFileMetadata(bytes.data() + layout.metadataOffset, layout.metadataSize, bigEndian, context,
                                    metadata))
    {
        error = name + ": the metadata is corrupted";
        return false;
    }

    description = DumpSettings(layout, metadata, bigEndian);
    // Listed in the order of the metadata, so a position in this list is the position in the
    // file's own table.
    Json externals = Json::array();
    for (size_t index = 0; index < metadata.externals.size(); ++index)
    {
        const ExternalReference& reference = metadata.externals[index];
        Json item = Json::object();
        item["path"] = reference.pathName;
        item["guid"] = GUIDToHex(reference.guid.data);
        item["type"] = reference.type;
        externals.push_back(std::move(item));
    }
    description["externals"] = std::move(externals);

    Json objects = Json::array();
    std::map<int32_t, ClassType> engineTypes;  // by class id; a class without one maps to an empty root
    for (const ObjectEntry& entry : metadata.objects)
    {
        Json item = Json::object();
        item["localID"] = entry.localID;
        // An object entry carries ids and no class name, hence the search by id alone. Types from
        // the caller come before the engine's.
        const ClassType* type = FindType(types, std::string(), entry.classID);
        // Remembered because a mismatch is judged differently later: a layout given by the caller
        // must fit, while the engine's layout may fall short for a script component.
        const bool givenType = type != nullptr;
        if (type == nullptr && useEngineTypes)
        {
            // Inserts an empty slot on the first meeting with a class id, so the engine type is
            // built at most once per class however many objects share it. A map keeps its elements
            // in place, so the pointer taken below stays good.
            auto [found, inserted] = engineTypes.try_emplace(entry.classID);
            // EngineClassType can fail after it has set the class name. The reset clears that
            // name, and the empty name is what marks the slot as "no usable type" for later
            // objects of the class.
            if (inserted && !EngineClassType(entry.classID, found->second))
                found->second = ClassType();
            if (!found->second.className.empty())
                type = &found->second;
        }
        // A registered class can still have a name without a usable type, for example an abstract
        // one. Its name is printed as a label beside the hex data. The range test has to precede
        // the registry lookup.
        if (type != nullptr)
            item["class"] = type->className;
        else if (useEngineTypes && entry.classID >= 0 && entry.classID < kClassIDCount &&
                 GetRegisteredClass(entry.classID) != nullptr)
            item["class"] = ClassIDToName(entry.classID);
        item["classID"] = entry.classID;
        // Left out when equal to the class id, since AddObject fills in the same value.
        if (entry.typeID != entry.classID)
            item["typeID"] = entry.typeID;
        if (entry.destroyed != 0)
            item["destroyed"] = true;

        const uint8_t* data = bytes.data() + entry.byteStart;
        // Object data of a big-endian file is in its byte order, and a destroyed entry's
        // data is not an object: only their bytes are shown.
        if (type != nullptr && !bigEndian && entry.destroyed == 0)
        {
            // Kept apart from item until the read succeeds, so a half-read object does not show up
            // next to its hex bytes.
            Json fields;
            if (ReadObjectData(type->root, data, entry.byteSize, fields, error))
            {
                item["fields"] = std::move(fields);
            }
            else if (!givenType && entry.classID == kScriptBehaviourClassID)
            {
                // A script component's own stored fields follow the engine's, in its script's
                // layout: without that layout given, its bytes are shown.
                error.clear();
                // Clearing error matters: the dump goes on and may succeed, and the message of
                // this failed attempt would otherwise remain.
                item["data"] = BytesToHex(data, entry.byteSize);
            }
            else
            {
                // Any other mismatch ends the whole dump, even though earlier objects were read,
                // because the layout used does not describe this data.
                error = name + ": object " + std::to_string(entry.localID) + ": " + error;
                return false;
            }
        }
        else
        {
            item["data"] = BytesToHex(data, entry.byteSize);
        }
        objects.push_back(std::move(item));
    }
    description["objects"] = std::move(objects);
    return true;
}

// Splits each word by shifts, so the text does not depend on the machine's byte order: the word
// 0x0123ABCD prints as "0123abcd".
std::string GUIDToHex(const uint32_t words[4])
{
    std::string hex;
    for (int word = 0; word < 4; ++word)
    {
        const uint8_t bytes[4] = {uint8_t(words[word] >> 24), uint8_t(words[word] >> 16), uint8_t(words[word] >> 8),
                                  uint8_t(words[word])};
        hex += BytesToHex(bytes, 4);
    }
    return hex;
}

// The inverse of GUIDToHex, accepting upper case digits too. On failure words keeps its content.
bool HexToGUID(const std::string& hex, uint32_t words[4])
{
    std::vector<uint8_t> bytes;
    // Exactly 32 digits give 16 bytes, which is what the four 4-byte reads below need.
    if (hex.size() != 32 || !HexToBytes(hex, bytes))
        return false;
    for (int word = 0; word < 4; ++word)
        words[word] = ReadBigEndian32(bytes.data() + word * 4);
    return true;
}
}
