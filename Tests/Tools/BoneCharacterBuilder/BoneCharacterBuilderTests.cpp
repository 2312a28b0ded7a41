/*
 * Checks that a JSON description of a boned 2D character becomes the engine objects a scene needs:
 * transforms, mesh data, clips, trigger frames and colliders. Many tests start from one small
 * fixture, build it in memory with a first local id of 40, index the resulting objects by id and
 * follow references from one object to the next. The later tests run the command line tools in a
 * temporary folder and read back the files they write. One test takes its descriptions from the
 * demo game's own source data instead. Expected ids, node numbers and frames depend on the order
 * of bones, clips and triggers in the fixture, so a change there moves many numbers here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/BoneCharacterBuilder/BoneCharacterBuilder.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
// Root 0, A 1, B 2 under the root, C 3 under A: node order Root, A, C, B.
Json RootACBCharacter()
{
    // The lists are out of order on purpose of the checks: C is listed last but comes before B in
    // depth-first order, and the attack triggers stand at frames 12, 3 and 12 with B ahead of C.
    // Builder output that merely kept the listed order would fail the node and trigger tests. The
    // two cells of 4 pixels make an atlas 8 wide and 4 high.
    return Json::parse(R"({
      "name": "Imp", "shader": {"m_FileID": 0, "m_PathID": 5},
      "atlas": {"name": "ImpAtlas", "cellSize": 4, "cells": [
        {"name": "red", "color": [255, 0, 0, 255]}, {"name": "white", "color": [255, 255, 255, 255]}]},
      "materials": ["M0", "M1"],
      "bones": [
        {"name": "Root"},
        {"name": "A", "parent": "Root", "position": [1, 2], "cell": "red", "size": [2, 1], "pivot": [0.5, 0],
         "material": 1, "depth": 3},
        {"name": "B", "parent": "Root", "cell": "white", "size": [1, 1], "depth": 1},
        {"name": "C", "parent": "A", "cell": "white", "size": [1, 1], "depth": 2}],
      "clips": [
        {"name": "idle", "fps": 12, "frames": 10},
        {"name": "attack", "fps": 24, "layer": 1,
         "keyframes": [{"bone": "C", "frame": 0, "position": [0, 0]}, {"bone": "C", "frame": 6, "position": [3, 0],
                        "rotation": 180}],
         "colors": [{"bone": "B", "keys": [{"frame": 0, "color": [1, 0, 0, 1], "weight": 0},
                                           {"frame": 8, "color": [0, 1, 0, 1], "weight": 1}]}],
         "triggers": [{"bone": "B", "frame": 12, "user": "hit"}, {"bone": "A", "frame": 3, "cell": "white"},
                      {"bone": "C", "frame": 12, "depth": 9}]}]})");
}

std::map<int64_t, Json> ByID(const Json& objects)
{
    // The objects are copied, so the map doesn't depend on the array it was made from. It is
    // ordered by id, which lets a test take the highest id from its end. An id that occurs twice
    // keeps the later object.
    std::map<int64_t, Json> found;
    for (const Json& object : objects)
        found[object["localID"].get<int64_t>()] = object;
    return found;
}

int64_t PathID(const Json& reference)
{
    return reference["m_PathID"].get<int64_t>();
}

// Returns the first object whose own "class" is the name, or whose sub-object under the key, such
// as "script", has that class. The reference points into the array passed in, so the built
// character has to outlive it.
const Json& ObjectOfClass(const Json& objects, const char* key, const std::string& name)
{
    for (const Json& object : objects)
        if ((object.contains("class") && object["class"] == name) ||
            (object.contains(key) && object[key].value("class", std::string()) == name))
            return object;
    // The function returns a reference, so a failed search needs an object that outlives the call.
    // ADD_FAILURE marks the test as failed but doesn't stop it.
    static const Json none;
    ADD_FAILURE() << "no " << name;
    return none;
}

// Mesh corners lie in the plane z = 0, and the records hold all three coordinates, so z has to be
// there for the comparison to succeed.
Json Corner(float x, float y)
{
    return Json{{"x", x}, {"y", y}, {"z", 0.0f}};
}
}

// The character's transform takes the next id; a "parent" becomes its father, none leaves it at
// the scene top; "children" of the caller's follow its root bone.
TEST(BoneCharacterBuilder, TheCharacterHangsUnderItsParentWhenOneIsGiven)
{
    for (const bool parented : {false, true})
    {
        Json character = RootACBCharacter();
        if (parented)
        {
            // Ids 7 and 9 name objects that the character itself doesn't contain. Only the
            // references to them can be checked, not the objects.
            character["parent"] = Json{{"m_FileID", 0}, {"m_PathID", 7}};
            character["children"] = Json::array({Json{{"m_FileID", 0}, {"m_PathID", 9}}});
        }
        BoneCharacter::BuiltCharacter built;
        std::string error;
        ASSERT_TRUE(BoneCharacter::BuildBoneCharacter(character, 40, built, error)) << error;
        const std::map<int64_t, Json> objects = ByID(built.objects);
        // The game object takes the given id 40 and its transform the one after it.
        const Json& transform = objects.at(41);
        ASSERT_EQ(transform["class"], "Transform");
        EXPECT_EQ(PathID(transform["fields"]["m_GameObject"]), 40);
        EXPECT_EQ(transform["fields"].contains("m_Father"), parented);
        const Json& children = transform["fields"]["m_Children"];
        // The caller's children are appended, so the root bone stays at index 0 with or without
        // them.
        ASSERT_EQ(children.size(), parented ? 2u : 1u) << "the root bone, then the caller's";
        if (parented)
        {
            EXPECT_EQ(PathID(transform["fields"]["m_Father"]), 7);
            EXPECT_EQ(PathID(children[1]), 9);
        }
    }
}

// Bones in depth-first node order, four vertices, UVs and colours per node, a bone and a "_Sprite"
// object per node and two renderer entries per node (the bone, then its sprite).
TEST(BoneCharacterBuilder, BonesFollowTheMeshLayoutInNodeOrder)
{
    BoneCharacter::BuiltCharacter built;
    std::string error;
    ASSERT_TRUE(BoneCharacter::BuildBoneCharacter(RootACBCharacter(), 40, built, error)) << error;
    const std::map<int64_t, Json> objects = ByID(built.objects);
    ASSERT_EQ(objects.at(40)["class"], "GameObject");
    EXPECT_EQ(objects.at(40)["fields"]["m_Name"], "Imp");

    const Json& component = ObjectOfClass(built.objects, "script", "BoneAnimation")["fields"];
    const Json& bones = component["mBoneSource"];
    ASSERT_EQ(bones.size(), 4u);
    const char* names[] = {"Root", "A", "C", "B"};
    // The node index is the place in the depth-first walk, the data index the place in the
    // description's bone list. C is the third node but the fourth bone listed, hence 2 against 3.
    const int dataIndices[] = {0, 1, 3, 2};
    const Json& rendererBones = ObjectOfClass(built.objects, "script", "SkinnedMeshRenderer")["fields"]["m_Bones"];
    ASSERT_EQ(rendererBones.size(), 8u);
    for (int n = 0; n < 4; ++n)
    {
        SCOPED_TRACE(names[n]);
        EXPECT_EQ(bones[n]["boneName"], names[n]);
        EXPECT_EQ(bones[n]["boneNodeIndex"], n);
        EXPECT_EQ(bones[n]["boneDataIndex"], dataIndices[n]);
        // Two triangles over the node's own four vertices. For A, node 1, the indices are 4, 7, 5
        // and 7, 6, 5: upper left, upper right, lower left, then upper right, lower right, lower
        // left. Both turn the same way, so a change of corner order has to be made here and in
        // mVertices together.
        EXPECT_EQ(bones[n]["boneQuad"]["vertexIndices"],
                  Json::array({4 * n, 4 * n + 3, 4 * n + 1, 4 * n + 3, 4 * n + 2, 4 * n + 1}));
        EXPECT_EQ(PathID(rendererBones[2 * n]), PathID(bones[n]["boneTransform"]));
        EXPECT_EQ(PathID(rendererBones[2 * n + 1]), PathID(bones[n]["spriteTransform"]));
        // The references are followed through the objects: the sprite's transform hangs under the
        // bone's transform, and the sprite's game object carries the bone's name with the suffix.
        const Json& sprite = objects.at(PathID(bones[n]["spriteTransform"]));
        EXPECT_EQ(PathID(sprite["fields"]["m_Father"]), PathID(bones[n]["boneTransform"]));
        EXPECT_EQ(objects.at(PathID(sprite["fields"]["m_GameObject"]))["fields"]["m_Name"],
                  std::string(names[n]) + "_Sprite");
        EXPECT_EQ(objects.at(PathID(bones[n]["gameObject"]))["fields"]["m_Name"], names[n]);
    }
    // C hangs under A; the root bone draws nothing.
    EXPECT_EQ(PathID(objects.at(PathID(bones[2]["boneTransform"]))["fields"]["m_Father"]),
              PathID(bones[1]["boneTransform"]));
    // The root has no "cell" in the fixture, while A has one. The root still keeps its place in
    // the node order and its four vertices.
    EXPECT_EQ(bones[0]["visible"], false);
    EXPECT_EQ(bones[1]["visible"], true);
    EXPECT_EQ(bones[1]["materialIndex"], 1);
    EXPECT_EQ(bones[1]["depth"], 3);

    // A: 2 x 1 centred at its pivot (0.5, 0), the red cell's UVs (left half of the atlas).
    ASSERT_EQ(component["mVertices"].size(), 16u);
    // The width of 2 around x = 0.5 spans -0.5 to 1.5, and the height of 1 around y = 0 spans -0.5
    // to 0.5. A is node 1, so its corners begin at vertex 4 and run upper left, lower left, lower
    // right, upper right.
    EXPECT_EQ(component["mVertices"][4], Corner(-0.5f, 0.5f));
    EXPECT_EQ(component["mVertices"][5], Corner(-0.5f, -0.5f));
    EXPECT_EQ(component["mVertices"][6], Corner(1.5f, -0.5f));
    EXPECT_EQ(component["mVertices"][7], Corner(1.5f, 0.5f));
    // Listed in the same corner order as the vertices, with y = 1 at the top. Red is the first of
    // two equally wide cells, so its x runs from 0 to 0.5.
    const Json uvs = Json::array({{{"x", 0}, {"y", 1}}, {{"x", 0}, {"y", 0}}, {{"x", 0.5}, {"y", 0}},
                                  {{"x", 0.5}, {"y", 1}}});
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(component["mUVs"][4 + k], uvs[k]);
    // The array lengths follow different counts: colours go by vertex (4 nodes x 4), materials by
    // the description's list of two, and the last two arrays by node.
    EXPECT_EQ(component["mColors"].size(), 16u);
    EXPECT_EQ(component["mMaterialSource"].size(), 2u);
    EXPECT_EQ(component["mLastBoneColor"].size(), 4u);
    EXPECT_EQ(component["mCurrentTriggerFrameBones"].size(), 4u);
}

// Engine clips are keyed in frames; trigger frames are sorted by clip, frame and bone node, bones
// of one frame share one, and each is fired by one event carrying its index.
TEST(BoneCharacterBuilder, ClipsAreKeyedInFramesWithOneEventPerTriggerFrame)
{
    BoneCharacter::BuiltCharacter built;
    std::string error;
    ASSERT_TRUE(BoneCharacter::BuildBoneCharacter(RootACBCharacter(), 40, built, error)) << error;
    // Clips are looked up by name so that the test doesn't depend on where the builder puts them
    // among the objects.
    std::map<std::string, Json> clips;
    for (const Json& object : built.objects)
        if (object.value("class", std::string()) == "AnimationClip")
            clips[object["fields"]["m_Name"].get<std::string>()] = object["fields"];
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips["attack"]["m_SampleRate"], 24.0f);
    const Json& position = clips["attack"]["m_PositionCurves"];
    // Only C has position keys in the attack clip, so there is a single curve. Its path starts at
    // the root bone and leaves out the character's own name.
    ASSERT_EQ(position.size(), 1u);
    EXPECT_EQ(position[0]["path"], "Root/A/C");
    // The key's time is the frame number 6 itself, not the 0.25 seconds that 6 frames last at 24
    // frames a second.
    EXPECT_EQ(position[0]["curve"]["m_Curve"][1]["time"], 6.0f);
    EXPECT_EQ(position[0]["curve"]["m_Curve"][1]["value"]["x"], 3.0f);
    // The slope is per frame as well: x goes from 0 to 3 over 6 frames, which is 0.5.
    EXPECT_EQ(position[0]["curve"]["m_Curve"][0]["outSlope"]["x"], 0.5f);
    // Half a turn about z has the quaternion z = sin(90 degrees) = 1. The first rotation key
    // already holds it, although the description gives the rotation only at frame 6: the keyframe
    // at frame 0 names none, and it must not count as a rotation of 0.
    EXPECT_NEAR(clips["attack"]["m_RotationCurves"][0]["curve"]["m_Curve"][0]["value"]["z"].get<float>(), 1.0f, 1e-6);
    // A clip without keys still lasts its frames.
    EXPECT_EQ(clips["idle"]["m_PositionCurves"][0]["curve"]["m_Curve"][1]["time"], 10.0f);
    // The idle clip has no triggers, and so its event list is there but empty.
    EXPECT_TRUE(clips["idle"]["m_Events"].empty());

    const Json& events = clips["attack"]["m_Events"];
    // Three triggers on two different frames give two events. The integer parameter is the index
    // into the component's triggerFrames, so the events and that array must stay in the same
    // order.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["time"], 3.0f);
    EXPECT_EQ(events[0]["intParameter"], 0);
    EXPECT_EQ(events[1]["time"], 12.0f);
    EXPECT_EQ(events[1]["intParameter"], 1);
    EXPECT_EQ(events[1]["functionName"], "AnimationEvent_Triggered");

    const Json& component = ObjectOfClass(built.objects, "script", "BoneAnimation")["fields"];
    const Json& frames = component["triggerFrames"];
    ASSERT_EQ(frames.size(), 2u);
    // The clip index is the place in the description's clip list, where attack comes second after
    // idle.
    EXPECT_EQ(frames[0]["clipIndex"], 1);
    EXPECT_EQ(frames[0]["frame"], 3);
    const Json& texture = frames[0]["triggerFrameBones"][0];
    EXPECT_EQ(texture["boneNodeIndex"], 1);
    // The trigger's content decides the type number: a new cell gives 4 here, and further down a
    // new depth gives 3, a user text 0 and a collider 6.
    EXPECT_EQ(texture["triggerEventTypes"], Json::array({4}));
    EXPECT_EQ(texture["textureGUID"], "white");
    // The white cell is the right half of the atlas, so the rectangle starts at x = 0.5 and is 0.5
    // wide. The quad keeps A's own size and pivot: its upper right corner is the same as the
    // mesh's vertex 7.
    EXPECT_EQ(texture["uv"], (Json{{"x", 0.5f}, {"y", 0.0f}, {"width", 0.5f}, {"height", 1.0f}}));
    EXPECT_EQ(texture["upperRight"], Corner(1.5f, 0.5f));
    // Frame 12: C (node 2, a new depth) before B (node 3, a user trigger).
    const Json& shared = frames[1]["triggerFrameBones"];
    // The description lists B's trigger before C's. Within the shared frame the order follows the
    // node index instead, 2 before 3.
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0]["boneNodeIndex"], 2);
    EXPECT_EQ(shared[0]["triggerEventTypes"], Json::array({3}));
    EXPECT_EQ(shared[0]["depth"], 9);
    EXPECT_EQ(shared[1]["boneNodeIndex"], 3);
    EXPECT_EQ(shared[1]["triggerEventTypes"], Json::array({0}));
    EXPECT_EQ(shared[1]["userTriggerTag"], "hit");

    // Run-time clips: one entry per bone data index; B's colour as five curves over frames.
    const Json& attack = component["mAnimationClips"][1];
    EXPECT_EQ(attack["animationName"], "attack");
    EXPECT_EQ(attack["fps"], 24.0f);
    EXPECT_EQ(attack["layer"], 1);
    // Bones without keys in this clip have an entry too, so the array can be indexed by bone data
    // index throughout.
    ASSERT_EQ(attack["bones"].size(), 4u);
    // Index 2 is B's data index, its place in the description. As a node, B is number 3.
    const Json& b = attack["bones"][2];
    EXPECT_EQ(b["boneDataIndex"], 2);
    // Green rises from 0 at frame 0 to 1 at frame 8, and the key's time is again in frames.
    EXPECT_EQ(b["colorGCurveSerialized"]["keyframes"][1]["time"], 8.0f);
    EXPECT_EQ(b["colorGCurveSerialized"]["keyframes"][1]["value"], 1.0f);
    // The blend weight climbs from 0 to 1 in 8 frames, which is 1 / 8 = 0.125 per frame.
    EXPECT_EQ(b["colorBlendWeightCurveSerialized"]["keyframes"][0]["outTangent"], 0.125f);
    // Entry 0 is the root, which has no colour keys. The colour curves are then left out rather
    // than stored empty.
    EXPECT_FALSE(attack["bones"][0].contains("colorRCurveSerialized"));
}

// A weapon box switched on over frames 2 to 4 of the attack clip: the two trigger frames carry the
// kit's collider records, and the bone alone gets the collider component, a switched-off trigger
// box and a kinematic body, all after the clips' ids, so the other ids stay where they were.
TEST(BoneCharacterBuilder, AnAttackClipSwitchesItsWeaponColliderOverTheFramesGiven)
{
    Json character = RootACBCharacter();
    // The frames are given as 4 before 2, so the expected order below also shows the sorting. A
    // "collider" of false means switching off, an object means a box to switch on.
    character["clips"][1]["triggers"] = Json::parse(R"([
      {"bone": "C", "frame": 4, "collider": false},
      {"bone": "C", "frame": 2, "collider": {"center": [0.75, 0], "size": [0.6, 0.5], "tag": "attack", "layer": 22}}])");
    BoneCharacter::BuiltCharacter built, plain;
    std::string error;
    ASSERT_TRUE(BoneCharacter::BuildBoneCharacter(character, 40, built, error)) << error;
    // The baseline is the same character from the same first id without any triggers. Its ids show
    // which numbers were taken before a collider came into play.
    Json noTriggers = RootACBCharacter();
    noTriggers["clips"][1].erase("triggers");
    ASSERT_TRUE(BoneCharacter::BuildBoneCharacter(noTriggers, 40, plain, error)) << error;
    const std::map<int64_t, Json> objects = ByID(built.objects);
    const std::map<int64_t, Json> plainObjects = ByID(plain.objects);
    // The map is sorted by id, so its last entry holds the highest one.
    const int64_t lastPlainID = plainObjects.rbegin()->first;

    const Json& component = ObjectOfClass(built.objects, "script", "BoneAnimation")["fields"];
    const Json& frames = component["triggerFrames"];
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]["clipIndex"], 1);
    EXPECT_EQ(frames[0]["frame"], 2);
    EXPECT_EQ(frames[1]["frame"], 4);
    const Json& on = frames[0]["triggerFrameBones"][0];
    EXPECT_EQ(on["boneNodeIndex"], 2);
    EXPECT_EQ(on["triggerEventTypes"], Json::array({6}));
    // Type 2 is the record for a box, and the switching-off record at frame 4 has type 0.
    EXPECT_EQ(on["collider"]["type"], 2);
    EXPECT_EQ(on["collider"]["center"], Json({{"x", 0.75f}, {"y", 0.0f}, {"z", 0.0f}}));
    // The description gives two sizes and the box gets a depth of 1. The numbers are written as
    // floats because 0.6 has no exact binary value: the record must equal 0.6 rounded to float.
    EXPECT_EQ(on["collider"]["boxSize"], Json({{"x", 0.6f}, {"y", 0.5f}, {"z", 1.0f}}));
    EXPECT_EQ(on["collider"]["tag"], "attack");
    EXPECT_EQ(on["collider"]["layer"], 22);
    EXPECT_EQ(on["collider"]["useAnimationLayer"], false);
    EXPECT_EQ(on["collider"]["isTrigger"], true);
    const Json& off = frames[1]["triggerFrameBones"][0];
    EXPECT_EQ(off["triggerEventTypes"], Json::array({6}));
    EXPECT_EQ(off["collider"]["type"], 0);

    // Only C (node 2) has a collider; its record points at the component on C's object.
    const Json& bones = component["mBoneSource"];
    for (size_t n = 0; n < bones.size(); ++n)
    {
        SCOPED_TRACE(n);
        // Each bone record has the reference, and a path id of 0 marks a bone without a collider.
        const int64_t colliderID = PathID(bones[n]["boneCollider"]);
        if (n != 2)
        {
            EXPECT_EQ(colliderID, 0);
            continue;
        }
        ASSERT_TRUE(objects.count(colliderID));
        const Json& collider = objects.at(colliderID);
        // An id above the baseline's highest shows that the collider objects were numbered last.
        EXPECT_GT(colliderID, lastPlainID);
        EXPECT_EQ(collider["script"]["class"], "AnimationBoneCollider");
        const int64_t boneObject = PathID(bones[n]["gameObject"]);
        EXPECT_EQ(PathID(collider["fields"]["m_GameObject"]), boneObject);
        // The component's script reference leads to a script object among the built ones, so the
        // character brings along what its collider component needs.
        const Json& script = objects.at(PathID(collider["fields"]["m_Script"]));
        EXPECT_EQ(script["class"], "ScriptAsset");
        EXPECT_EQ(script["fields"]["m_ClassName"], "AnimationBoneCollider");
        // The game object lists its components as pairs of class number and reference. Keying them
        // by number lets the test pick the script component (114), the box (65) and the body (54)
        // whatever their order in the list.
        std::map<int, int64_t> components;
        for (const Json& entry : objects.at(boneObject)["fields"]["m_Component"])
            components[entry["first"].get<int>()] = PathID(entry["second"]);
        ASSERT_EQ(components.size(), 4u);
        EXPECT_EQ(components[114], colliderID);
        const Json& box = objects.at(components[65]);
        EXPECT_EQ(box["class"], "BoxCollider");
        EXPECT_EQ(box["fields"]["m_Enabled"], false);
        EXPECT_EQ(box["fields"]["m_IsTrigger"], true);
        const Json& body = objects.at(components[54]);
        EXPECT_EQ(body["class"], "Rigidbody");
        EXPECT_EQ(body["fields"]["m_IsKinematic"], true);
        EXPECT_EQ(body["fields"]["m_UseGravity"], false);
    }
    // Every id the plain character uses keeps its object.
    for (const auto& [id, object] : plainObjects)
        EXPECT_EQ(objects.at(id).value("class", std::string()), object.value("class", std::string())) << id;
}

// The game's hero, as the bundle describes him: in every form the attack clip switches a box
// tagged "attack" on the friendly attack colliders' layer 22 on and off again before the
// standing attack can be cancelled, and the box starts beyond the form's own body, so a swing
// reaches what stands in front of him and never his own hit box.
TEST(BoneCharacterBuilder, EachHeroFormSwingsAWeaponBoxInFrontOfItsBody)
{
    // With exceptions turned off, a missing or malformed file parses to a discarded value. That
    // isn't an object, so the assertion below stops the test before anything is indexed.
    std::ifstream in(ProjectSourceDirectory() / "Assets/Demos/Game/sharedassets0.json");
    const Json shared = Json::parse(in, nullptr, false);
    ASSERT_TRUE(shared.is_object());
    std::map<int64_t, Json> characters; // by the script the form controller names
    std::vector<Json> forms;
    float cancelTime = 0.0f;
    for (const Json& object : shared["objects"])
    {
        // One character can list several scripts, and each of those ids then leads to the same
        // object. The lookup further down relies on this, because a form refers to a script's id
        // and not to the character's local id.
        if (object.contains("boneCharacter"))
            for (const Json& script : object["boneCharacter"].value("scripts", Json::array()))
                characters[script.get<int64_t>()] = object;
        // Objects differ in which keys they have. The value calls supply an empty default, so an
        // object without a script is passed over.
        if (object.value("script", Json::object()).value("class", std::string()) == "TobbinAnimationController")
            forms.push_back(object["fields"]);
        if (object.contains("fsm") && object["fsm"]["name"] == "TobbinMovement")
            for (const Json& state : object["fsm"]["states"])
                if (state["name"] == "StandingAttack")
                    cancelTime = state["actions"][0]["m_cancelTime"].get<float>();
    }
    // The scan alone can't tell that something was absent. These two assertions make sure that the
    // forms were found and that the state gave a cancel time other than its initial 0.
    ASSERT_EQ(forms.size(), 3u);
    ASSERT_GT(cancelTime, 0.0f);
    for (const Json& form : forms)
    {
        ASSERT_TRUE(characters.count(PathID(form["m_characterAnimationPrefab"])));
        const Json& source = characters[PathID(form["m_characterAnimationPrefab"])];
        SCOPED_TRACE(source["boneCharacter"]["name"].get<std::string>());
        // The cells' pixel art comes from the bundle's sprite sheets; plain cells keep the names.
        Json description = source["boneCharacter"];
        // The names have to stay, because a bone's "cell" must name a cell of the atlas.
        for (Json& cell : description["atlas"]["cells"])
            cell = Json{{"name", cell["name"]}, {"color", {0, 0, 0, 255}}};
        BoneCharacter::BuiltCharacter built;
        std::string error;
        ASSERT_TRUE(BoneCharacter::BuildBoneCharacter(description, source["localID"].get<int64_t>(), built, error))
            << error;
        const Json& component = ObjectOfClass(built.objects, "script", "BoneAnimation")["fields"];
        // The clip's position is needed as a number, since trigger frames refer to their clip by
        // index. It stays -1 if no clip is called attack.
        int attack = -1;
        for (size_t c = 0; c < component["mAnimationClips"].size(); ++c)
            if (component["mAnimationClips"][c]["animationName"] == "attack")
                attack = static_cast<int>(c);
        ASSERT_GE(attack, 0);
        const float fps = component["mAnimationClips"][static_cast<size_t>(attack)]["fps"].get<float>();
        // Trigger frames are sorted by frame within a clip, so the first entry collected is the
        // earlier switch and the second the later one.
        std::vector<std::pair<int, Json>> switches; // frame, collider record
        for (const Json& frame : component["triggerFrames"])
            for (const Json& bone : frame["triggerFrameBones"])
                if (frame["clipIndex"] == attack && bone.contains("collider"))
                    switches.emplace_back(frame["frame"].get<int>(), bone["collider"]);
        ASSERT_EQ(switches.size(), 2u);
        const Json& on = switches[0].second;
        EXPECT_EQ(on["type"], 2);
        EXPECT_EQ(on["tag"], "attack");
        EXPECT_EQ(on["layer"], 22);
        EXPECT_EQ(on["useAnimationLayer"], false);
        EXPECT_EQ(on["isTrigger"], true);
        EXPECT_EQ(switches[1].second["type"], 0);
        EXPECT_LT(switches[0].first, switches[1].first);
        // Dividing the frame by the clip's rate turns it into seconds, the unit it is compared in:
        // frame 6 at 24 frames a second would be 0.25.
        EXPECT_LE(static_cast<float>(switches[1].first) / fps, cancelTime);
        // The centre less half the width is the side nearest the body. A box centred at 0.75 and
        // 0.6 wide, as in the test above, starts at 0.45, and it passes only if the controller's
        // radius is smaller than that.
        const float nearEdge = on["center"]["x"].get<float>() - 0.5f * on["boxSize"]["x"].get<float>();
        EXPECT_GT(nearEdge, form["m_controllerRadius"].get<float>());
    }
}

TEST(BoneCharacterBuilder, BadDescriptionsAreRefusedWithTheReason)
{
    // Each case makes one change to the good fixture: the path is a JSON pointer to the place, the
    // value goes there, and the reason is a part of the message expected.
    struct Case
    {
        const char* path;
        Json value;
        const char* reason;
    };
    // Several values sit just past a limit: material 2 with two materials, layer 32 where 31 is
    // the last, one row for a cell of 4. Making C the root's parent closes the ring Root, C, A,
    // Root.
    const Case cases[] = {
        {"/name", "../Imp", "plain \"name\""},
        {"/atlas/name", "a/b", "plain \"name\""},
        {"/bones/2/parent", "Nobody", "\"parent\" must name another bone"},
        {"/bones/0/parent", "C", "form a cycle"},
        {"/bones/1/cell", "blue", "\"cell\" must name a cell"},
        {"/bones/3/name", "A", "named twice"},
        {"/bones/1/material", 2, "\"material\" must index"},
        {"/clips/1/keyframes/0/bone", "D", "known \"bone\""},
        {"/clips/1/triggers/0/depth", 200, "\"depth\" must lie"},
        {"/clips/1/triggers/0/collider", true, "\"collider\" must be false or a box"},
        {"/clips/1/triggers/0/collider", Json({{"center", {0, 0}}, {"size", {0, 1}}}), "positive \"size\""},
        {"/clips/1/triggers/0/collider", Json({{"center", {0, 0}}, {"size", {1, 1}}, {"layer", 32}}),
         "\"layer\" of 0 to 31"},
        {"/clips/0/fps", 0, "positive \"fps\""},
        {"/atlas/cellSize", Json::array({4, 0}), "1 to 256 pixels on a side"},
        {"/atlas/cellSize", "4", "1 to 256 pixels on a side"},
        {"/atlas/cells/0/rows", Json::array({"RRRR"}), "atlas cell 0 needs 4 \"rows\""},
        {"/children", Json::array({7}), "\"children\" must list references"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Json character = RootACBCharacter();
        // Indexing by pointer replaces an existing value and creates a missing last key. Cases
        // such as "/bones/0/parent" and "/children" rely on the second, as the fixture has
        // neither.
        character[Json::json_pointer(c.path)] = c.value;
        BoneCharacter::BuiltCharacter built;
        std::string error;
        EXPECT_FALSE(BoneCharacter::BuildBoneCharacter(character, 40, built, error));
        // Only a part is searched for, so the rest of the message may change. A refusal for some
        // other reason still fails.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Through the demo data builder: the character's atlas is written as a PNG the image source
// decodes cell by cell, and its engine clip keeps its events.
TEST(BoneCharacterBuilder, TheDemoDataBuilderWritesTheCharacter)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    // Local id 5 is the one that the fixture's "shader" reference points at.
    const Json shader = {{"localID", 5}, {"class", "Shader"}, {"fields", {{"m_Name", "S"}}}};
    const Json source = {{"file", "character.assets"},
                         {"objects", {shader, {{"localID", 40}, {"boneCharacter", RootACBCharacter()}}}}};
    // The stream is a temporary that is destroyed at the end of the statement. That flushes and
    // closes the file before the tool is started.
    std::ofstream(folder / "Assets/character.json") << source.dump();
    // Errors are merged into the output here so that a failed build shows its reason.
    const CommandResult build = RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" +
                                           (folder / "Data") + "' 2>&1");
    ASSERT_EQ(build.status, 0) << build.output;
    // The dump is parsed as JSON, so its error stream is dropped rather than mixed in.
    const CommandResult dump = RunCommand(SerializedDumpTool() + " '" +
                                          (folder / "Data/character.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object());
    // The checks sit inside a loop and would pass unnoticed if the object weren't there. The two
    // flags turn its absence into a failure.
    bool sawAtlas = false;
    bool sawAttack = false;
    for (const Json& object : file["objects"])
    {
        if (!object.contains("fields"))
            continue;
        const Json& fields = object["fields"];
        // The name is tested together with a field that belongs to the wanted kind of object, so
        // another object of the same name isn't taken for it.
        if (fields.value("m_Name", std::string()) == "ImpAtlas" && fields.contains("image data"))
        {
            sawAtlas = true;
            EXPECT_EQ(fields["m_Width"], 8);
            EXPECT_EQ(fields["m_Height"], 4);
            // Each row: four red texels, then four white ones.
            const std::string row = "ff0000ffff0000ffff0000ffff0000ffffffffffffffffffffffffffffffffff";
            // Each texel is four bytes, red, green, blue and alpha, written as eight hex digits. A
            // row of 8 texels thus has 64 digits, and the 4 rows are alike.
            EXPECT_EQ(fields["image data"], row + row + row + row);
        }
        if (fields.value("m_Name", std::string()) == "attack" && fields.contains("m_Events"))
        {
            sawAttack = true;
            ASSERT_EQ(fields["m_Events"].size(), 2u);
            EXPECT_EQ(fields["m_Events"][1]["intParameter"], 1);
            EXPECT_EQ(fields["m_SampleRate"], 24.0f);
        }
    }
    EXPECT_TRUE(sawAtlas);
    EXPECT_TRUE(sawAttack);
}

TEST(BoneCharacterBuilder, TheToolWritesTheObjectsAndTheAtlasBesideThem)
{
    TemporaryFolder folder;
    std::ofstream(folder / "imp.json") << RootACBCharacter().dump();
    // The tool takes the description, the first local id and the folder to write to. The results
    // are named after the character and its atlas, Imp.json and ImpAtlas.png.
    const CommandResult run = RunCommand(BoneCharacterBuilderTool() + " '" + (folder / "imp.json") +
                                         "' 40 '" + folder.Path() + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream objects(folder / "Imp.json");
    const Json written = Json::parse(objects, nullptr, false);
    ASSERT_TRUE(written.is_array());
    EXPECT_EQ(ByID(written).at(40)["fields"]["m_Name"], "Imp");
    std::ifstream png(folder / "ImpAtlas.png", std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    // A PNG begins with a byte that isn't text, followed by the three letters, so the comparison
    // starts at the second byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // The same description with a first id of 0 has to end with exit status 1 and the reason.
    const CommandResult refused = RunCommand(BoneCharacterBuilderTool() + " '" + (folder / "imp.json") +
                                             "' 0 '" + folder.Path() + "' 2>&1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("not a positive local id"), std::string::npos) << refused.output;
}

TEST(BoneCharacterBuilder, TheDemoDataBuilderRefusesACharacterOverObjectsOfItsOwn)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    // The character's transform takes id 41, which the shader holds.
    const Json shader = {{"localID", 41}, {"class", "Shader"}, {"fields", {{"m_Name", "S"}}}};
    Json character = RootACBCharacter();
    // The reference moves along with the shader, so it still names an object that exists. The
    // clash of ids is then the one thing wrong with this source.
    character["shader"]["m_PathID"] = 41;
    const Json source = {{"file", "character.assets"},
                         {"objects", {shader, {{"localID", 40}, {"boneCharacter", character}}}}};
    std::ofstream(folder / "Assets/character.json") << source.dump();
    const CommandResult build = RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" +
                                           (folder / "Data") + "' 2>&1");
    EXPECT_EQ(build.status, 1);
    EXPECT_NE(build.output.find("its object 41 takes a local id already in use"), std::string::npos) << build.output;
}
