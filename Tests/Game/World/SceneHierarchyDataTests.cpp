// The game's scene sources: every transform's parent and children name transforms of the same
// scene. A child entry naming its game object instead left that child out of its parent's list, so
// the parent went without it and the child kept pointing at freed memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Tests/Support/SceneFileDescription.h"
#include "Tests/Support/TestPaths.h"

namespace
{
using Json = SceneFileDescription::Json;

bool IsTransformClass(const std::string& name)
{
    return name == "Transform" || name == "RectTransform";
}
}

TEST(SceneHierarchyData, EveryTransformsParentAndChildrenInItsSceneAreTransforms)
{
    int transforms = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ProjectSourceDirectory() / "Assets/Demos/Game"))
    {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        const Json scene = Json::parse(in, nullptr, false);
        if (scene.is_discarded() || !scene.is_object() || !scene.contains("objects"))
            continue;
        std::map<int64_t, std::string> classes;
        for (const Json& object : scene["objects"])
            if (object.contains("localID") && object.contains("class"))
                classes[object["localID"].get<int64_t>()] = object["class"].get<std::string>();
        // A reference into this scene that it holds must name a transform; ids the builder makes
        // (prefab instances) are not in the source and are left to the builder.
        auto expectTransform = [&](const Json& reference, const Json& object, const char* what)
        {
            if (!reference.is_object() || reference.value("m_FileID", 0) != 0)
                return;
            const int64_t id = reference.value("m_PathID", int64_t{0});
            const auto found = classes.find(id);
            if (id == 0 || found == classes.end())
                return;
            EXPECT_TRUE(IsTransformClass(found->second))
                << entry.path().filename() << ": transform " << object["localID"] << "'s " << what << " " << id
                << " is a " << found->second;
        };
        for (const Json& object : scene["objects"])
        {
            if (!IsTransformClass(object.value("class", "")) || !object.contains("fields"))
                continue;
            ++transforms;
            const Json& fields = object["fields"];
            expectTransform(fields.value("m_Father", Json::object()), object, "parent");
            for (const Json& child : fields.value("m_Children", Json::array()))
                expectTransform(child, object, "child");
        }
    }
    EXPECT_GT(transforms, 100);
}
