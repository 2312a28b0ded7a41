/*
 * Replaces each object that has a "boneCharacter" by the objects built from it, at the same place
 * in the list, and passes the others through in order. The ids in use are gathered before anything
 * is built, so a clash is found even with an object further down. Elements are moved into a new
 * list that replaces the old one only on success, so after a failure the caller must not go on
 * using the list.
 */
#include "Tools/DemoDataBuilder/DemoBoneCharacterSource.h"

#include <set>

#include "Tools/BoneCharacterBuilder/BoneCharacterBuilder.h"
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

using SerializedTools::Json;

namespace DemoData
{
bool ExpandBoneCharacterSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    Json expanded = Json::array();
    std::set<int64_t> ids;
    for (const Json& object : objects)
        if (object.is_object() && object.value("localID", Json()).is_number_integer())
            ids.insert(object["localID"].get<int64_t>());
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("boneCharacter"))
        {
            expanded.push_back(std::move(object));
            continue;
        }
        const Json id = object.value("localID", Json());
        BoneCharacter::BuiltCharacter built;
        if (!id.is_number_integer() || id.get<int64_t>() < 1 ||
            !BoneCharacter::BuildBoneCharacter(object["boneCharacter"], id.get<int64_t>(), built, error))
        {
            // A bad id stops the test before the builder runs, so an empty error here means the id
            // was at fault.
            error = "bone character " + id.dump() + ": " + (error.empty() ? "needs a positive \"localID\"" : error);
            return false;
        }
        for (Json& made : built.objects)
        {
            const int64_t madeID = made["localID"].get<int64_t>();
            // The character's own id is in the set already, from its source object, and is let
            // through. With a character at 100 and another object at 103, the fourth object made
            // is refused.
            if (madeID != id.get<int64_t>() && ids.count(madeID) != 0)
            {
                error = "bone character " + id.dump() + ": its object " + std::to_string(madeID) +
                        " takes a local id already in use";
                return false;
            }
            // Recorded so that a later character in the same list cannot take these ids either.
            ids.insert(madeID);
            if (made.contains("image"))
            {
                DynamicArray<uint8_t> png;
                png.assign(built.atlasPNG.data(), built.atlasPNG.data() + built.atlasPNG.size());
                made["image"].erase("file");
                made["image"]["hex"] = BytesAsHex(png);
            }
            expanded.push_back(std::move(made));
        }
    }
    objects = std::move(expanded);
    return true;
}
}
