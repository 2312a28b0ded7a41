/*
 * Expands each "prefab" tree into a flat run of game objects, transforms and components that refer
 * to each other by local id. ExpandPrefabSources first gathers the ids already used, then lets one
 * PrefabBuilder walk every prefab, so ids, component owners and bone character parents are checked
 * across the whole list. While the trees are built the original list is only read: changes to
 * existing objects are recorded by position and applied once all prefabs have succeeded. Last, the
 * list is rebuilt with each prefab's objects in the place of its source.
 */
#include "Tools/DemoDataBuilder/DemoPrefabSource.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/core/objects/ClassRegistry.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
constexpr int kTransformClassID = 4;
constexpr int kScriptClassID = 114;

// A file id of 0 with a local id names an object of the same list; local id 0 stands for no
// object, as for a root's father.
Json Reference(int64_t id)
{
    return Json{{"m_FileID", 0}, {"m_PathID", id}};
}

// A component entry's class: behaviours for script and machine sources, else the engine class
// by name (an unregistered one is left out later with its entry).
bool ComponentClassID(const Json& object, int& classID)
{
    // Tested before "class", so an entry with a script or machine source counts as a behaviour
    // whatever class it also names.
    if (object.contains("script") || object.contains("fsm"))
    {
        classID = kScriptClassID;
        return true;
    }
    if (object.contains("class") && object["class"].is_string())
    {
        classID = ClassNameToID(object["class"].get<std::string>());
        return true;
    }
    return false;
}

// The game object `gameObject` owns the component; behaviours start enabled.
void Attach(Json& component, int64_t gameObject)
{
    // Fields that are missing or not an object are replaced, so the writes below have somewhere to
    // go. An owner given in the source is overwritten, while an "m_Enabled" given there is kept.
    if (!component.contains("fields") || !component["fields"].is_object())
        component["fields"] = Json::object();
    component["fields"]["m_GameObject"] = Reference(gameObject);
    if ((component.contains("script") || component.contains("fsm")) && !component["fields"].contains("m_Enabled"))
        component["fields"]["m_Enabled"] = true;
}

// The key must exist, since a const lookup cannot add it; Build tests for it first.
bool ReadVector(const Json& node, const char* key, Json& vector, std::string& error)
{
    const Json& value = node[key];
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
    {
        error = std::string("\"") + key + "\" must be [x, y, z]";
        return false;
    }
    vector = Json{{"x", value[0]}, {"y", value[1]}, {"z", value[2]}};
    return true;
}

// Keeps its claims and records from one prefab to the next; only the made objects are handed over
// after each. The object list must keep its order while the builder is in use, because the index,
// patches and adoptions all store positions in it.
class PrefabBuilder
{
public:
    PrefabBuilder(const Json& objects, std::set<int64_t>& ids) : m_Objects(objects), m_Ids(ids)
    {
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].is_object() && objects[i].value("localID", Json()).is_number_integer())
                m_Index[objects[i]["localID"].get<int64_t>()] = i;
    }

    // The node's objects, then its children's; `transform` is the node's transform id.
    bool Build(const Json& node, int64_t id, int64_t parentTransform, int64_t& transform, std::string& error)
    {
        if (!node.is_object())
        {
            error = "a node must be an object";
            return false;
        }
        const std::string name = node.value("name", std::string());
        const std::string where = name.empty() ? "node " + std::to_string(id) : "\"" + name + "\"";
        // Each node takes two ids, n for the game object and n + 1 for its transform, so a child
        // numbered right after its parent collides: 500 and 501 cannot both be nodes.
        transform = id + 1;
        if (!Claim(id, where, error) || !Claim(transform, where, error))
            return false;
        // The transform's entry is put in before any component, which keeps it first in the game
        // object's list.
        Json entries = Json::array({Json{{"first", kTransformClassID}, {"second", Reference(transform)}}});
        Json made = Json::array();

        const Json components = node.value("components", Json::array());
        if (!components.is_array())
        {
            error = where + ": \"components\" must be a list";
            return false;
        }
        // Only components without an id use up a number. Under node 500, the list [script,
        // {"localID": 520}, 530, script] gets the ids 502, 520, 530 and 503.
        int64_t next = id + 2;
        for (const Json& component : components)
        {
            int classID = 0;
            if (component.is_number_integer())
            {
                const int64_t named = component.get<int64_t>();
                auto found = m_Index.find(named);
                if (found == m_Index.end() || !ComponentClassID(m_Objects[found->second], classID))
                {
                    error = where + ": " + std::to_string(named) + " names no component of the file";
                    return false;
                }
                // The set spans all prefabs, so a component of the file can belong to one node
                // only.
                if (!m_Attached.insert(named).second)
                {
                    error = where + ": the component " + std::to_string(named) + " is taken twice";
                    return false;
                }
                // The component stays where it is in the file; its owner is written later, because
                // the list is read-only during the walk.
                m_Patches.push_back({found->second, id});
                entries.push_back(Json{{"first", classID}, {"second", Reference(named)}});
                continue;
            }
            Json written = component;
            if (!written.is_object() || !ComponentClassID(written, classID))
            {
                error = where + ": a component must be a number, or an object with \"class\", \"script\" or \"fsm\"";
                return false;
            }
            if (!written.contains("localID"))
                written["localID"] = next++;
            // Automatic ids are claimed like given ones, so a number that runs into an id already
            // in use stops the build instead of being skipped.
            if (!written["localID"].is_number_integer() || !Claim(written["localID"].get<int64_t>(), where, error))
            {
                // Claim has already written its own message if the id was a number; the text here
                // is for an id of another type.
                if (error.empty())
                    error = where + ": a component's \"localID\" must be a number";
                return false;
            }
            Attach(written, id);
            entries.push_back(Json{{"first", classID}, {"second", Reference(written["localID"].get<int64_t>())}});
            made.push_back(std::move(written));
        }

        Json transformFields = {{"m_GameObject", Reference(id)}, {"m_Father", Reference(parentTransform)}};
        // A key that is left out writes no field at all, so no default position or scale is set
        // here.
        for (const char* key : {"position", "scale"})
        {
            if (!node.contains(key))
                continue;
            Json vector;
            if (!ReadVector(node, key, vector, error))
            {
                error = where + ": " + error;
                return false;
            }
            transformFields[std::string(key) == "position" ? "m_LocalPosition" : "m_LocalScale"] = vector;
        }
        // Read as Json first, so a wrong type gives this message; asking for an int or bool
        // directly would throw on it.
        if (!node.value("layer", Json(0)).is_number_integer() || !node.value("active", Json(true)).is_boolean())
        {
            error = where + ": \"layer\" must be a number and \"active\" true or false";
            return false;
        }
        m_Made.push_back(Json{{"localID", id},
                              {"class", "GameObject"},
                              {"fields",
                               {{"m_Name", name},
                                {"m_Layer", node.value("layer", 0)},
                                {"m_IsActive", node.value("active", true)},
                                {"m_Component", std::move(entries)}}}});
        // Holds the transform's place right behind its game object, since its child list is known
        // only after the recursion. A position is kept because the array grows meanwhile, which
        // could leave a reference dangling.
        const size_t transformAt = m_Made.size();
        m_Made.push_back(Json());
        for (Json& component : made)
            m_Made.push_back(std::move(component));

        const Json children = node.value("children", Json::array());
        if (!children.is_array())
        {
            error = where + ": \"children\" must be a list";
            return false;
        }
        Json childTransforms = Json::array();
        for (const Json& child : children)
        {
            if (child.is_number_integer())
            {
                // A bone character of the file hangs under the node: its root's transform is n + 1,
                // and its source gets the node as its parent before it is expanded.
                const int64_t named = child.get<int64_t>();
                auto found = m_Index.find(named);
                if (found == m_Index.end() || !m_Objects[found->second].contains("boneCharacter"))
                {
                    error = where + ": the child " + std::to_string(named) + " names no bone character of the file";
                    return false;
                }
                // A parent written in the source and an adoption by an earlier node both count, so
                // a bone character hangs in one place only.
                if (m_Objects[found->second]["boneCharacter"].contains("parent") || !m_Adopted.insert(named).second)
                {
                    error = where + ": the bone character " + std::to_string(named) + " already has a parent";
                    return false;
                }
                m_Adoptions.push_back({found->second, transform});
                childTransforms.push_back(Reference(named + 1));
                continue;
            }
            if (!child.is_object() || !child.value("localID", Json()).is_number_integer())
            {
                error = where + ": every child needs its own \"localID\" (or is a bone character's number)";
                return false;
            }
            int64_t childTransform = 0;
            // The child claims its ids and appends its objects behind this node's, so the order is
            // depth first: 500, 501, 502, 520, then 540, 541.
            if (!Build(child, child["localID"].get<int64_t>(), transform, childTransform, error))
                return false;
            childTransforms.push_back(Reference(childTransform));
        }
        transformFields["m_Children"] = std::move(childTransforms);
        m_Made[transformAt] = Json{{"localID", transform}, {"class", "Transform"}, {"fields", std::move(transformFields)}};
        return true;
    }

    // Leaves an empty array behind, so the next prefab starts fresh and positions such as
    // transformAt count from 0 again.
    Json TakeMade() { return std::exchange(m_Made, Json::array()); }

    // An existing component, by its position in the list, and the game object that will own it.
    struct Patch
    {
        size_t index;
        int64_t gameObject;
    };
    const std::vector<Patch>& Patches() const { return m_Patches; }
    // A bone character named as a child, with the transform it hangs under.
    struct Adoption
    {
        size_t index;
        int64_t transform;
    };
    const std::vector<Adoption>& Adoptions() const { return m_Adoptions; }

private:
    // The one gate for new ids: they must be positive and unused in the file and in the prefabs
    // built so far. A successful call also reserves the id.
    bool Claim(int64_t id, const std::string& where, std::string& error)
    {
        if (id >= 1 && m_Ids.insert(id).second)
            return true;
        error = where + ": the local id " + std::to_string(id) + (id < 1 ? " is not positive" : " is already in use");
        return false;
    }

    const Json& m_Objects;
    // Owned by the caller and already holding the ids of the ordinary objects when the walk
    // begins.
    std::set<int64_t>& m_Ids;
    // From local id to position in m_Objects, for the components and bone characters named by
    // number.
    std::map<int64_t, size_t> m_Index;
    std::set<int64_t> m_Attached;
    std::vector<Patch> m_Patches;
    std::set<int64_t> m_Adopted;
    std::vector<Adoption> m_Adoptions;
    Json m_Made = Json::array();
};
}

bool ExpandPrefabSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    std::set<int64_t> ids;
    // Prefab ids are left out because Build claims them itself; listed here, each root would be
    // refused as already in use.
    for (const Json& object : objects)
        if (object.is_object() && !object.contains("prefab") && object.value("localID", Json()).is_number_integer())
            ids.insert(object["localID"].get<int64_t>());
    PrefabBuilder builder(objects, ids);
    // An entry stays null for an ordinary object; a built prefab always yields at least its game
    // object and transform, so null tells the two apart below.
    std::vector<Json> expansions(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const Json& object = objects[i];
        if (!object.is_object() || !object.contains("prefab"))
            continue;
        const Json id = object.value("localID", Json());
        int64_t transform = 0;
        if (!id.is_number_integer() || !builder.Build(object["prefab"], id.get<int64_t>(), 0, transform, error))
        {
            error = "prefab " + id.dump() + ": " + (error.empty() ? "needs a positive \"localID\"" : error);
            return false;
        }
        expansions[i] = builder.TakeMade();
    }
    // Both loops must run before the list is rebuilt, as the stored positions refer to the old
    // order. Reaching them means every prefab was built, so a failure leaves the objects
    // unchanged.
    for (const PrefabBuilder::Patch& patch : builder.Patches())
        Attach(objects[patch.index], patch.gameObject);
    for (const PrefabBuilder::Adoption& adoption : builder.Adoptions())
        objects[adoption.index]["boneCharacter"]["parent"] = Reference(adoption.transform);
    // One prefab can become many objects, so a new list is filled instead of inserting into the
    // old one, and the order around each prefab is kept.
    Json expanded = Json::array();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        if (expansions[i].is_null())
            expanded.push_back(std::move(objects[i]));
        else
            for (Json& made : expansions[i])
                expanded.push_back(std::move(made));
    }
    objects = std::move(expanded);
    return true;
}
}
