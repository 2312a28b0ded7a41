/*
 * Turns each "textAsset" entry into a TextAsset in place, with the text taken from a file under
 * the source folder. It stops at the first bad entry, leaving that one untouched and the earlier
 * ones converted.
 */
#include "Tools/DemoDataBuilder/DemoTextAssetSource.h"

#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

using SerializedTools::Json;

namespace DemoData
{
bool ExpandTextAssetSources(Json& objects, const std::string& sourceFolder, std::string& error)
{
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("textAsset"))
            continue;
        const Json& source = object["textAsset"];
        const std::string id = object.contains("localID") ? object["localID"].dump() : "?";
        if (!source.is_object() || !source.contains("name") || !source["name"].is_string() ||
            source["name"].get<std::string>().empty() || !source.contains("file") || !source["file"].is_string())
        {
            error = "text asset " + id + ": needs a \"name\" and a \"file\" beside the source";
            return false;
        }
        // The name is copied because `source` refers into the entry and dangles after the erase
        // below. The file is read before the erase too, so a failed read changes nothing.
        const std::string name = source["name"].get<std::string>();
        std::string contents;
        if (!ReadSourceFile(sourceFolder, source["file"].get<std::string>(), "file", contents, error))
        {
            error = "text asset " + id + ": " + error;
            return false;
        }
        object.erase("textAsset");
        object["class"] = "TextAsset";
        object["fields"]["m_Name"] = name;
        object["fields"]["m_Script"] = contents;
    }
    return true;
}
}
