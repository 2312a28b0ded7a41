/*
 * Builds a folder of serialized data files from the JSON sources in an assets folder.
 * BuildDemoData parses the sources in sorted order and hands each to WriteDemoDataFile, which has
 * ExpandDemoDataFile turn it into a full description and then writes that. Expansion makes the
 * managers, runs the file's own objects through the source expanders in a fixed order, leaves out
 * unregistered classes and puts the managers in front. The default resources file also gets the
 * start-up built-ins, and is made from them alone if no source names it. An error ends the build,
 * while notices are only collected for the caller.
 */
#include "Tools/DemoDataBuilder/DemoDataFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Tools/DemoDataBuilder/DemoAnimatorSources.h"
#include "Tools/DemoDataBuilder/DemoBoneCharacterSource.h"
#include "Tools/DemoDataBuilder/DemoFontSources.h"
#include "Tools/DemoDataBuilder/DemoFsmSource.h"
#include "Tools/DemoDataBuilder/DemoGUISkinSource.h"
#include "Tools/DemoDataBuilder/DemoImageSource.h"
#include "Tools/DemoDataBuilder/DemoMeshSource.h"
#include "Tools/DemoDataBuilder/DemoNavMeshSource.h"
#include "Tools/DemoDataBuilder/DemoPrefabSource.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"
#include "Tools/DemoDataBuilder/DemoSpriteSheetSource.h"
#include "Tools/DemoDataBuilder/DemoSpriteSources.h"
#include "Tools/DemoDataBuilder/DemoTerrainSource.h"
#include "Tools/DemoDataBuilder/DemoTableSource.h"
#include "Tools/DemoDataBuilder/DemoTextAssetSource.h"
#include "Tools/DemoDataBuilder/DemoTileMapSource.h"
#include "Tools/DemoDataBuilder/DemoToneSource.h"
#include "Tools/DemoDataBuilder/DemoUIAtlasSource.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// A shader's text comes from the .shader file its source names, in the source's folder or below.
bool ExpandShaderSources(Json& objects, const std::string& sourceFolder, std::string& error)
{
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("shader"))
            continue;
        const std::string fileName = object["shader"].is_string() ? object["shader"].get<std::string>() : "";
        std::string text;
        if (!ReadSourceFile(sourceFolder, fileName, "shader", text, error))
            return false;
        object.erase("shader");
        // Adds to the fields the source already has, or creates them if there are none, so a name
        // given there is kept.
        object["fields"]["m_Script"] = text;
    }
    return true;
}

// Appends a manager object for each slot from firstSlot up to, but not including, endSlot, and
// marks in used the slots it wrote. The caller needs those marks to tell which entries of
// managerFields had an effect.
void AddManagers(int firstSlot, int endSlot, const Json& managerFields, Json& objects, std::vector<bool>& used,
                 std::vector<std::string>& notices)
{
    const ManagerContext& context = GetManagerContext();
    for (int slot = firstSlot; slot < endSlot; ++slot)
    {
        // A slot with no class id has no manager to write and is passed over without a notice.
        const ClassID classID = context.m_ManagerClassIDs[slot];
        if (classID == kNoClassID)
            continue;
        // A manager the data cannot describe is created from code by the player: the build goes on.
        SerializedTools::ClassType type;
        if (!SerializedTools::EngineClassType(classID, type))
        {
            notices.push_back(std::string("the manager ") + kManagerSlotClassNames[slot] +
                              " has fields the data tools cannot write; it is left out");
            continue;
        }
        Json manager = Json::object();
        // Ids follow the slot and not the order of writing: slot 0 is object 1 and slot 4 is
        // object 5, even if a slot between them is left out. The file's own objects have to keep
        // clear of the ids its managers take.
        manager["localID"] = slot + 1;
        manager["class"] = kManagerSlotClassNames[slot];
        if (managerFields.contains(kManagerSlotClassNames[slot]))
            manager["fields"] = managerFields[kManagerSlotClassNames[slot]];
        objects.push_back(std::move(manager));
        used[slot] = true;
    }
}

// Objects of engine classes this player does not register yet are left out, and so are the
// component entries of game objects that point at them, so the scene still loads.
void LeaveOutUnregisteredClasses(Json& objects, std::vector<std::string>& notices)
{
    std::set<int64_t> leftOut;
    Json kept = Json::array();
    for (Json& object : objects)
    {
        // Only objects described by class name are looked up. One that brings its data or a
        // numeric class id is kept whatever its class.
        const bool engineClass = object.is_object() && object.contains("class") && object["class"].is_string() &&
                                 !object.contains("data") && !object.contains("classID");
        if (engineClass && ClassNameToID(object["class"].get<std::string>()) == kNoClassID)
        {
            leftOut.insert(object.value("localID", int64_t(0)));
            notices.push_back("the class " + object["class"].get<std::string>() +
                              " is not registered here; object " + object.value("localID", Json()).dump() +
                              " is left out");
            continue;
        }
        kept.push_back(std::move(object));
    }
    // A second pass, because a game object may come before the component it lists, and the set of
    // left-out ids is complete only now.
    for (Json& object : kept)
    {
        if (!object.contains("fields") || !object["fields"].contains("m_Component"))
            continue;
        Json& components = object["fields"]["m_Component"];
        if (!components.is_array())
            continue;
        Json remaining = Json::array();
        for (Json& component : components)
        {
            const Json reference = component.is_object() ? component.value("second", Json()) : Json();
            // File id 0 means this same file, so only such references can point at a left-out
            // object. If object 12 was left out, an entry with file 0 and path 12 is dropped,
            // while file 1 and path 12 names something else and stays. A missing file id reads as
            // -1 and is kept.
            const bool pointsAtLeftOut = reference.is_object() && reference.value("m_FileID", -1) == 0 &&
                                         leftOut.count(reference.value("m_PathID", int64_t(0))) != 0;
            if (!pointsAtLeftOut)
                remaining.push_back(std::move(component));
        }
        components = std::move(remaining);
    }
    objects = std::move(kept);
}
}

// The description is complete only when this returns true. Notices may have been added even when
// it fails, so a caller that wants none from a failed file has to collect them apart, as
// WriteDemoDataFile does.
bool ExpandDemoDataFile(const Json& source, Json& description, std::vector<std::string>& notices, std::string& error,
                        const std::string& sourceFolder)
{
    if (!source.is_object())
    {
        error = "a data file source must be a JSON object";
        return false;
    }
    const Json managerFields = source.value("managerFields", Json::object());
    if (!managerFields.is_object())
    {
        error = "\"managerFields\" must map class names to fields";
        return false;
    }

    // The other keys of the source are carried over into the description; these four steer only
    // this step and are taken out.
    description = source;
    for (const char* key : {"file", "globalManagers", "levelManagers", "managerFields"})
        description.erase(key);
    Json managers = Json::array();
    // One flag per slot, filled by both calls below. The two ranges meet at
    // kGlobalManagerSlotCount, so a level manager gets the same id whether or not the global ones
    // are written.
    std::vector<bool> used(kManagerSlotCount, false);
    if (source.value("globalManagers", false))
        AddManagers(0, kGlobalManagerSlotCount, managerFields, managers, used, notices);
    if (source.value("levelManagers", false))
        AddManagers(kGlobalManagerSlotCount, kManagerSlotCount, managerFields, managers, used, notices);
    for (auto entry = managerFields.begin(); entry != managerFields.end(); ++entry)
    {
        // The place of the name in the table is its slot. A name that is not there is an error, so
        // a misspelt manager does not pass unnoticed; a known manager that this file does not
        // write only gives a notice.
        const char* const* name =
            std::find(std::begin(kManagerSlotClassNames), std::end(kManagerSlotClassNames), entry.key());
        if (name == std::end(kManagerSlotClassNames))
        {
            error = "\"" + entry.key() + "\" is not a manager";
            return false;
        }
        if (!used[name - std::begin(kManagerSlotClassNames)])
            notices.push_back("the manager " + entry.key() + " is not written here; its fields are left out");
    }

    // Managers first, in slot order, then the file's own objects.
    Json objects = description.value("objects", Json::array());
    if (!objects.is_array())
    {
        error = "\"objects\" must be a list";
        return false;
    }
    // The order matters, since an expander can leave sources for a later one. Bone characters
    // produce image and script sources, so they must come before ExpandImageSources here and
    // ExpandScriptSources below. The first expander that fails ends the chain, and its error is
    // the one reported.
    if (!ExpandSpriteSheetFrames(objects, sourceFolder, error) || !ExpandPrefabSources(objects, error) || !ExpandGUISkinSources(objects, error) ||
        !ExpandBoneCharacterSources(objects, error) ||
        !ExpandMeshSources(objects, error) ||
        !ExpandShaderSources(objects, sourceFolder, error) || !ExpandImageSources(objects, sourceFolder, error) ||
        !ExpandTextAssetSources(objects, sourceFolder, error) || !ExpandTableSources(objects, sourceFolder, error) ||
        !ExpandTileMapSources(objects, sourceFolder, error) ||
        !ExpandToneSources(objects, error) || !ExpandAnimatorSources(objects, error) ||
        !ExpandTerrainSources(objects, error) || !ExpandNavMeshSources(objects, error))
        return false;
    // Script expansion also works on the type list, so the list is taken out here and put back
    // afterwards. A file that ends up with no types gets no "types" key added.
    Json types = description.value("types", Json::array());
    if (!ExpandBitmapFontSources(objects, error) || !ExpandUIAtlasSources(objects, error) || !ExpandAtlasSources(objects, error) || !ExpandBlockFontSources(objects, error) ||
        !ExpandDynamicFontSources(objects, error) || !ExpandFsmSources(objects, error) ||
        !ExpandScriptSources(objects, types, error))
        return false;
    if (!types.empty())
        description["types"] = std::move(types);
    // Has to follow the expanders, because some objects get their class name only there, as an
    // animator controller does. The managers are still in their own list and are not part of this
    // check.
    LeaveOutUnregisteredClasses(objects, notices);
    managers.insert(managers.end(), objects.begin(), objects.end());
    description["objects"] = std::move(managers);
    return SerializedTools::ExpandEngineObjects(description, error);
}

// An entry with a shader file is a shader whose text is read from it. The entry without one is a
// material that draws with the shader at index 1, so that shader has to keep its place in the
// table.
const StartupBuiltin kStartupBuiltins[3] = {
    {17, "Shader", "Internal-ErrorShader", "Internal-ErrorShader.shader"},
    {10753, "Shader", "Sprites-Default", "Sprites-Default.shader"},
    {10754, "Material", "Sprites-Default", nullptr},
};

// Completes a source in place, adding only what it does not define itself. A source without
// "objects" gets the list created.
bool AddStartupBuiltins(Json& source, const std::string& builtinFolder, std::string& error)
{
    if (!source.contains("objects"))
        source["objects"] = Json::array();
    Json& objects = source["objects"];
    if (!objects.is_array())
    {
        error = "\"objects\" must be a list";
        return false;
    }
    std::set<int64_t> defined;
    for (const Json& object : objects)
        if (object.is_object() && object.value("localID", Json()).is_number_integer())
            defined.insert(object["localID"].get<int64_t>());
    for (const StartupBuiltin& builtin : kStartupBuiltins)
    {
        // Only the local id is compared, so a source can put its own object in a built-in's place.
        // If it defines 10754, just 17 and 10753 are added.
        if (defined.count(builtin.localID) != 0)
            continue;
        Json fields = {{"m_Name", builtin.name}};
        if (builtin.shaderFile != nullptr)
        {
            std::string text;
            if (!ReadSourceFile(builtinFolder, builtin.shaderFile, "shader", text, error))
                return false;
            fields["m_Script"] = text;
        }
        else
            fields["m_Shader"] = {{"m_FileID", 0}, {"m_PathID", kStartupBuiltins[1].localID}};
        objects.push_back({{"localID", builtin.localID}, {"class", builtin.className}, {"fields", std::move(fields)}});
    }
    return true;
}

namespace
{
// Expands and writes one data file. The text in where names the source in front of errors and
// notices, since the steps below do not know which file they work on.
bool WriteDemoDataFile(const Json& source, const std::string& where, const std::string& assetsFolder,
                       const std::string& dataFolder, const std::string& fileName, std::vector<std::string>& notices,
                       std::string& error)
{
    namespace fs = std::filesystem;
    Json description;
    // Kept apart until the file is written, so a file that fails adds no notices to the caller's
    // list.
    std::vector<std::string> fileNotices;
    if (!ExpandDemoDataFile(source, description, fileNotices, error, assetsFolder) ||
        !SerializedTools::WriteSerializedFile(description, (fs::path(dataFolder) / fileName).string(), error))
    {
        error = where + ": " + error;
        return false;
    }
    for (const std::string& notice : fileNotices)
        notices.push_back(where + ": " + notice);
    return true;
}
}

bool BuildDemoData(const std::string& assetsFolder, const std::string& dataFolder, const std::string& builtinFolder,
                   std::vector<std::string>& notices, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code fileError;
    std::vector<fs::path> sources;
    // A folder that cannot be opened gives an iterator already at its end, so the loop is skipped
    // and the test after it reports the reason. Subfolders are not searched for sources.
    for (const fs::directory_entry& entry : fs::directory_iterator(assetsFolder, fileError))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            sources.push_back(entry.path());
    }
    if (fileError)
    {
        error = "cannot list '" + assetsFolder + "': " + fileError.message();
        return false;
    }
    // The order of a directory listing is unspecified. Sorting makes the files, the notices and
    // the first error come in the same order on each run.
    std::sort(sources.begin(), sources.end());
    // A folder that already exists is not an error here.
    fs::create_directories(dataFolder, fileError);
    if (fileError)
    {
        error = "cannot make '" + dataFolder + "': " + fileError.message();
        return false;
    }

    bool wroteDefaultResources = false;
    for (const fs::path& path : sources)
    {
        const std::string where = path.filename().string();
        std::ifstream input(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        const Json source = Json::parse(text, nullptr, false);
        // The iterators read the stream's buffer directly, so reaching the end does not set its
        // failed state; a failed state here means that the file did not open.
        if (!input || source.is_discarded() || !source.is_object())
        {
            error = where + ": not a JSON object";
            return false;
        }
        // The name is joined to dataFolder when the file is written, which is why it must be a
        // bare name without a folder. It is independent of the source's own file name.
        const std::string fileName = source.value("file", std::string());
        if (!IsPlainFileName(fileName))
        {
            error = where + ": \"file\" must be a plain file name";
            return false;
        }
        Json complete = source;
        if (fileName == kDefaultResourcesFileName)
        {
            if (!AddStartupBuiltins(complete, builtinFolder, error))
            {
                error = where + ": " + error;
                return false;
            }
            wroteDefaultResources = true;
        }
        if (!WriteDemoDataFile(complete, where, assetsFolder, dataFolder, fileName, notices, error))
            return false;
    }
    // With no source for the default resources, an empty object list is completed instead, so all
    // three built-ins are added and the file is still written.
    if (!wroteDefaultResources)
    {
        Json builtins = {{"file", kDefaultResourcesFileName}, {"objects", Json::array()}};
        if (!AddStartupBuiltins(builtins, builtinFolder, error) ||
            !WriteDemoDataFile(builtins, "the start-up built-ins", assetsFolder, dataFolder, kDefaultResourcesFileName,
                               notices, error))
            return false;
    }
    return true;
}
}
