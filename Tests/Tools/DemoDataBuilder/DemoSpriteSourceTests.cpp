/*
 * Feeds JSON sources to the demo data builder and checks the stored result of painted atlases and
 * of objects laid out by their script class. BuildSprites writes the source and runs the builder,
 * and Dumped turns the built file back into JSON, so it has to come after a successful build in
 * the same folder. Script objects are compared as hex strings of their stored bytes. The two tests
 * over many classes number their objects from 100 and read them back by counting the same way, so
 * their writing and reading loops must stay in step.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
// Takes the objects as a JSON array and returns the builder's exit status with its normal and
// error output together, so a refusal's message can be searched for.
CommandResult BuildSprites(TemporaryFolder& folder, const Json& objects)
{
    std::filesystem::create_directories(folder / "Assets");
    // The temporary stream closes with this statement, which puts the whole source on disk before
    // the builder reads it.
    std::ofstream(folder / "Assets/sprites.json") << Json{{"file", "sprites.assets"}, {"objects", objects}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

// Gives a value that is no object when the dump is not valid JSON, as exceptions are turned off. A
// failed dump is recorded but does not stop the calling test.
Json Dumped(TemporaryFolder& folder)
{
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/sprites.assets") + "' 2>/dev/null");
    EXPECT_EQ(dump.status, 0);
    return Json::parse(dump.output, nullptr, false);
}

// Its id 1 is what the settings object's m_Script points to in the first test.
const Json kTileMapDataScript = {
    {"localID", 1}, {"class", "ScriptAsset"},
    {"fields", {{"m_Name", "sk2dTileMapData"}, {"m_ClassName", "sk2dTileMapData"}, {"m_Namespace", ""},
                {"m_AssemblyName", "Sk2d.dll"}}}};

// An atlas is painted region by region, bottom row first, and transparent elsewhere; a kit
// object is stored with its script class's own layout, the fields it leaves out empty.
TEST(DemoSpriteSource, AtlasesArePaintedAndKitObjectsTakeTheirClassesLayout)
{
    TemporaryFolder folder;
    // The two regions leave one pixel unpainted, at x 0, y 0, which shows the transparent ground.
    const Json atlas = {{"localID", 3},
                        {"atlas", {{"name", "A"}, {"width", 2}, {"height", 2}, {"filterMode", 0},
                                   {"regions", {{{"rect", {1, 0, 1, 1}}, {"color", {10, 20, 30, 40}}},
                                                {{"rect", {0, 1, 2, 1}}, {"color", {255, 0, 0, 255}}}}}}}};
    // Only the name and tileSize are given, besides the script reference; the rest of the class's
    // fields are left to the builder.
    const Json settings = {{"localID", 2},
                           {"script", {{"assembly", "Sk2d.dll"}, {"namespace", ""}, {"class", "sk2dTileMapData"}}},
                           {"fields", {{"m_Script", {{"m_FileID", 0}, {"m_PathID", 1}}}, {"m_Name", "Room"},
                                       {"tileSize", {{"x", 2}, {"y", 3}, {"z", 0}}}}}};
    const CommandResult build = BuildSprites(folder, {kTileMapDataScript, settings, atlas});
    ASSERT_EQ(build.status, 0) << build.output;
    const Json file = Dumped(folder);
    ASSERT_TRUE(file.is_object());
    // Without these flags an object absent from the dump would skip its checks and the test would
    // pass.
    bool sawAtlas = false;
    bool sawSettings = false;
    for (const Json& object : file["objects"])
    {
        if (object["localID"] == 3)
        {
            sawAtlas = true;
            // Bottom row: the clear pixel, then 10, 20, 30, 40 as 0a141e28. Top row: two opaque
            // red pixels from the region 2 wide at y 1.
            EXPECT_EQ(object["fields"]["image data"], "000000000a141e28ff0000ffff0000ff");
            EXPECT_EQ(object["fields"]["m_TextureSettings"]["m_FilterMode"], 0);
        }
        if (object["localID"] == 2)
        {
            // "Room" is 526f6f6d and, being four bytes long, needs no padding before the next
            // field. The floats follow with their low byte first: 2 is 00000040, 3 is 00004040 and
            // 0 is 00000000.
            sawSettings = true;
            EXPECT_EQ(object["classID"], 114);
            // The name, then tileSize (2, 3, 0) as the class's first field.
            EXPECT_NE(object["data"].get<std::string>().find("526f6f6d000000400000404000000000"),
                      std::string::npos)
                << object["data"];
        }
    }
    EXPECT_TRUE(sawAtlas);
    EXPECT_TRUE(sawSettings);
}

// Stored data from before a script field was renamed names it by its former name; the builder
// writes it into the field, byte for byte as the current name does, where it was dropped before.
TEST(DemoSpriteSource, ScriptFieldsGivenUnderTheirFormerNamesLandInTheirFields)
{
    // The ids referred to in this test belong to no object of the file, whose own ids start at
    // 100. The build is still expected to succeed and store them.
    const Json reference = {{"m_FileID", 0}, {"m_PathID", 9}};
    const Json call = {{"m_Target", reference}, {"m_MethodName", "Go"}, {"m_Mode", 3},
                       {"m_Arguments", {{"m_ObjectArgument", reference}, {"m_ObjectArgumentAssemblyTypeName", "T"},
                                        {"m_IntArgument", 7}, {"m_FloatArgument", 1.5}, {"m_StringArgument", "s"}}},
                       {"m_CallState", 1}};
    // The same call as above with former names at both levels, the record and its arguments. The
    // values must stay equal to those in `call`, or the byte comparison fails for the wrong
    // reason.
    const Json oldCall = {{"instance", reference}, {"methodName", "Go"}, {"mode", 3},
                          {"arguments", {{"objectArgument", reference}, {"objectArgumentAssemblyTypeName", "T"},
                                         {"intArgument", 7}, {"floatArgument", 1.5}, {"stringArgument", "s"}}},
                          {"enabled", 1}};
    // The call state has two former names, "enabled" and "m_Enabled". This copy swaps one for the
    // other, so that each is tried without the other beside it.
    Json otherOldCall = oldCall;
    otherOldCall.erase("enabled");
    otherOldCall["m_Enabled"] = 1;
    // Distinct values per field, so a value landing in a sibling field shows as well as a lost one.
    auto ref = [](int pathID) { return Json{{"m_FileID", 0}, {"m_PathID", pathID}}; };
    // Only red differs between the colours, which is enough to tell which entry a stored colour
    // came from.
    auto colour = [](double red) { return Json{{"r", red}, {"g", 0.25}, {"b", 0.5}, {"a", 1}}; };
    const Json selectable = {
        {"m_Navigation", {{"m_Mode", 4}, {"m_SelectOnUp", ref(11)}, {"m_SelectOnDown", ref(12)},
                          {"m_SelectOnLeft", ref(13)}, {"m_SelectOnRight", ref(14)}}},
        {"m_Transition", 2},
        {"m_Colors", {{"m_NormalColor", colour(0.1)}, {"m_HighlightedColor", colour(0.2)},
                      {"m_PressedColor", colour(0.3)}, {"m_DisabledColor", colour(0.4)},
                      {"m_ColorMultiplier", 2}, {"m_FadeDuration", 0.5}}},
        {"m_SpriteState", {{"m_HighlightedSprite", ref(21)}, {"m_PressedSprite", ref(22)},
                           {"m_DisabledSprite", ref(23)}}},
        {"m_AnimationTriggers", {{"m_NormalTrigger", "Rest"}, {"m_HighlightedTrigger", "Over"},
                                 {"m_PressedTrigger", "Down"}, {"m_DisabledTrigger", "Off"}}}};
    // m_ColorMultiplier keeps its current name inside the former "colors" record, so one record
    // holding both kinds of names is covered too.
    const Json oldSelectable = {
        {"navigation", {{"mode", 4}, {"selectOnUp", ref(11)}, {"selectOnDown", ref(12)},
                        {"selectOnLeft", ref(13)}, {"selectOnRight", ref(14)}}},
        {"transition", 2},
        {"colors", {{"normalColor", colour(0.1)}, {"highlightedColor", colour(0.2)},
                    {"pressedColor", colour(0.3)}, {"disabledColor", colour(0.4)},
                    {"m_ColorMultiplier", 2}, {"fadeDuration", 0.5}}},
        {"spriteState", {{"highlightedSprite", ref(21)}, {"pressedSprite", ref(22)},
                         {"disabledSprite", ref(23)}}},
        {"animationTriggers", {{"normalTrigger", "Rest"}, {"highlightedTrigger", "Over"},
                               {"pressedTrigger", "Down"}, {"disabledTrigger", "Off"}}}};
    // The second former name of the highlighted entries, inside records given under current names.
    const Json highlighted = {{"m_Colors", {{"m_HighlightedColor", colour(0.2)}}},
                              {"m_SpriteState", {{"m_HighlightedSprite", ref(21)}}},
                              {"m_AnimationTriggers", {{"m_HighlightedTrigger", "Over"}}}};
    const Json otherHighlighted = {{"m_Colors", {{"m_SelectedColor", colour(0.2)}}},
                                   {"m_SpriteState", {{"m_SelectedSprite", ref(21)}}},
                                   {"m_AnimationTriggers", {{"m_SelectedTrigger", "Over"}}}};
    // Three shapes of one event: current names throughout, former names from the outer record down
    // to the call, and current outer names around a call with mostly former ones. All three must
    // store the same bytes.
    const Json onClick = {{"m_PersistentCalls", {{"m_Calls", Json::array({call})}}}};
    const Json oldOnClick = {{"m_PersistentListeners", {{"m_Listeners", Json::array({oldCall})}}}};
    const Json otherOldOnClick = {{"m_PersistentCalls", {{"m_Calls", Json::array({otherOldCall})}}}};
    // The asterisk is a char, a kind of field the stores leave out.
    const Json inputField = {{"m_TextComponent", ref(31)}, {"m_InputType", 2}, {"m_KeyboardType", 4},
                             {"m_HideMobileInput", true}, {"m_CharacterValidation", 3}, {"m_CharacterLimit", 8},
                             {"m_EndEdit", onClick}, {"m_OnValueChange", onClick},
                             {"m_SelectionColor", colour(0.6)}, {"m_Text", "typed"}};
    // "text" is the former name of m_TextComponent, while m_Text was "mValue". Matching names by
    // merely adding "m_" would therefore send the reference 31 to the wrong field.
    const Json oldInputField = {{"text", ref(31)}, {"inputType", 2}, {"keyboardType", 4},
                                {"hideMobileInput", true}, {"validation", 3}, {"characterLimit", 8},
                                {"onSubmit", onClick}, {"onValueChange", onClick},
                                {"selectionColor", colour(0.6)}, {"mValue", "typed"}};
    // Takes `fields` by value, so the shared selectable records stay unchanged; a key present in
    // both takes its value from `more`.
    auto with = [](Json fields, const Json& more) {
        fields.update(more);
        return fields;
    };
    struct Case
    {
        const char* className;
        Json current;
        Json former;
        // Cases that leave this out get the namespace of the controls; EventSystem, the last one,
        // gives its own.
        const char* nameSpace = "RevazErevav.UI";
    };
    // Button and InputField come up more than once because some of their fields have several
    // former names. For example m_TargetGraphic is given as "highlightGraphic" in one case and as
    // "m_HighlightGraphic" in another.
    const Case cases[] = {
        {"HorizontalLayoutGroup", {{"m_ChildAlignment", 4}}, {{"m_Alignment", 4}}},
        {"Image", {{"m_Sprite", reference}, {"m_Material", reference}}, {{"m_Frame", reference}, {"m_Mat", reference}}},
        {"RawImage", {{"m_Texture", reference}}, {{"m_Tex", reference}}},
        {"Mask", {{"m_ShowMaskGraphic", true}}, {{"m_ShowGraphic", true}}},
        {"Text",
         {{"m_FontData", {{"m_Font", reference}, {"m_FontSize", 20}, {"m_FontStyle", 1}, {"m_Alignment", 4},
                          {"m_RichText", true}}}},
         {{"m_FontData", {{"font", reference}, {"fontSize", 20}, {"fontStyle", 1}, {"alignment", 4},
                          {"richText", true}}}}},
        {"Button", with(selectable, {{"m_TargetGraphic", reference}, {"m_OnClick", onClick}}),
         with(oldSelectable, {{"highlightGraphic", reference}, {"onClick", oldOnClick}})},
        {"Button", {{"m_TargetGraphic", reference}, {"m_OnClick", onClick}},
         {{"m_HighlightGraphic", reference}, {"m_OnClick", otherOldOnClick}}},
        {"Button", highlighted, otherHighlighted},
        {"Toggle", {{"m_IsOn", true}}, {{"m_IsActive", true}}},
        {"InputField", inputField, oldInputField},
        {"InputField", {{"m_EndEdit", onClick}}, {{"m_OnSubmit", onClick}}},
        {"GraphicRaycaster", {{"m_IgnoreReversedGraphics", true}, {"m_BlockingObjects", 3}},
         {{"ignoreReversedGraphics", true}, {"blockingObjects", 3}}},
        {"EventSystem", {{"m_FirstSelected", reference}}, {{"m_Selected", reference}}, "RevazErevav.EventSystems"},
    };
    // Per case three objects: the fields under their names, under their former names, none.
    Json objects = Json::array();
    // Case i gets the ids 100 + 3i to 102 + 3i. RawImage, at index 2, has 106 for its current
    // names, 107 for its former ones and 108 for no fields.
    int localID = 100;
    for (const Case& c : cases)
    {
        const Json script = {{"assembly", "RevazErevav.dll"}, {"namespace", c.nameSpace}, {"class", c.className}};
        // The order current, former, none is what the reading loop below relies on.
        for (const Json& fields : {c.current, c.former, Json::object()})
            objects.push_back({{"localID", localID++}, {"script", script}, {"fields", fields}});
    }
    TemporaryFolder folder;
    const CommandResult build = BuildSprites(folder, objects);
    ASSERT_EQ(build.status, 0) << build.output;
    const Json file = Dumped(folder);
    // Objects are found by id, so the order in which the dump lists them does not matter. One
    // without "data" is entered as an empty string.
    std::map<int, std::string> data;
    for (const Json& object : file["objects"])
        data[object["localID"].get<int>()] = object.value("data", std::string());
    // Counting starts over to walk the same ids as the loop that made the objects.
    localID = 100;
    for (const Case& c : cases)
    {
        // References into a std::map stay valid when later lookups add entries, so the three can
        // be held side by side.
        const std::string& current = data[localID++];
        const std::string& former = data[localID++];
        const std::string& empty = data[localID++];
        // Equality of former and current proves nothing if both are missing or both lost their
        // values. This check rules out the first and the comparison with the object without fields
        // rules out the second.
        EXPECT_FALSE(current.empty()) << c.className;
        EXPECT_NE(current, empty) << c.className << ": the current names store something";
        EXPECT_EQ(former, current) << c.className << " " << c.former.dump();
    }
}

// Every control's event is a stored field: its persistent calls are written with the control,
// where the event classes were left out of the layout and the calls lost.
TEST(DemoSpriteSource, TheControlsEventsStoreTheirPersistentCalls)
{
    // The call gives nothing but its method name, which is the mark searched for in the stored
    // bytes.
    const Json calls = {{"m_PersistentCalls", {{"m_Calls", Json::array({{{"m_MethodName", "Go"}}})}}}};
    const std::string storedName = "02000000476f"; // "Go" with its length
    // The names are the fields' own, and Toggle's has no "m_" in front. InputField has two events
    // and so two entries.
    const std::pair<const char*, const char*> events[] = {
        {"Button", "m_OnClick"},         {"Toggle", "onValueChanged"},     {"Slider", "m_OnValueChanged"},
        {"Scrollbar", "m_OnValueChanged"}, {"ScrollRect", "m_OnValueChanged"}, {"InputField", "m_EndEdit"},
        {"InputField", "m_OnValueChange"},
    };
    Json objects = Json::array();
    int localID = 100;
    for (const auto& [className, field] : events)
    {
        const Json script = {{"assembly", "RevazErevav.dll"}, {"namespace", "RevazErevav.UI"}, {"class", className}};
        // An object sets a single event, so finding the method name in its data can only be due to
        // that field.
        objects.push_back({{"localID", localID++}, {"script", script}, {"fields", {{field, calls}}}});
    }
    TemporaryFolder folder;
    const CommandResult build = BuildSprites(folder, objects);
    ASSERT_EQ(build.status, 0) << build.output;
    const Json file = Dumped(folder);
    std::map<int, std::string> data;
    for (const Json& object : file["objects"])
        data[object["localID"].get<int>()] = object.value("data", std::string());
    // The ids run in the order of `events`, one per entry: Button is 100 and the second InputField
    // 106.
    localID = 100;
    // The position is not checked, only that the length and the name occur somewhere in the
    // object's bytes.
    for (const auto& [className, field] : events)
        EXPECT_NE(data[localID++].find(storedName), std::string::npos) << className << "." << field;
}

// For each faulty source the builder must both exit with a failure and say why. The messages are
// fragments, so text after them may change without breaking the test.
TEST(DemoSpriteSource, SourcesItCannotWriteAreRefused)
{
    struct Case
    {
        Json object;
        const char* message;
    };
    // The first region starts at x 1 and is 2 wide, which ends at 3 in an atlas only 2 wide. The
    // second atlas has no width at all, and the last object names a class its assembly does not
    // have.
    const Case cases[] = {
        {{{"localID", 3}, {"atlas", {{"name", "A"}, {"width", 2}, {"height", 2},
                                     {"regions", {{{"rect", {1, 1, 2, 1}}, {"color", {0, 0, 0, 0}}}}}}}},
         "atlas 3: an atlas region needs a \"rect\""},
        {{{"localID", 3}, {"atlas", {{"name", "A"}, {"width", 0}, {"height", 2}}}}, "atlas 3: an atlas must be"},
        {{{"localID", 2}, {"script", {{"assembly", "Sk2d.dll"}, {"namespace", ""}, {"class", "sk2dNothing"}}}},
         "object 2: no script class sk2dNothing in Sk2d.dll"},
    };
    for (const Case& c : cases)
    {
        // A new folder per case keeps the files of one build from reaching the next.
        TemporaryFolder folder;
        // The script object is valid and goes along in every case, so the refusal comes from the
        // object beside it.
        const CommandResult build = BuildSprites(folder, {kTileMapDataScript, c.object});
        EXPECT_NE(build.status, 0) << c.message;
        EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
    }
}
}
