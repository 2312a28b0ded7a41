// Action data: the byte encodings, the structure hash, the layout the writer produces, loading
// every parameter kind back (bound to the machine's variables), and malformed or mismatched
// data failing one field only.
#include <cmath>
#include <cstring>
#include <limits>

#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/BitConverter.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmUtility.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Tests/Kits/StateKit/ParameterTestActions.h"
#include "Tests/Kits/StateKit/StateKitTestActions.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

namespace
{
namespace SK = StateWorks::StateKit;
using StateKitTests::Text;
using StateKitTests::UTF8;

using StateKitActionDataTest = StateKitTests::StateKitTest;

// Copies the filled part of a list so that two lists can be compared by content. A null list gives
// no bytes, the same as an empty one.
std::vector<uint8_t> ListBytes(const SK::KitList<uint8_t>* list)
{
    std::vector<uint8_t> bytes;
    for (int32_t i = 0; list != nullptr && i < list->Count(); ++i)
        bytes.push_back((*list)[i]);
    return bytes;
}

// Makes the script array the readers take. Its length is exactly the number of bytes given, which
// the range checks in the tests depend on.
ScriptArrayOf<uint8_t>* ByteArray(std::initializer_list<uint8_t> bytes)
{
    auto* array = ScriptNewArray<uint8_t>(static_cast<int32_t>(bytes.size()));
    int32_t i = 0;
    for (uint8_t byte : bytes)
        (*array)[i++] = byte;
    return array;
}

// Reset runs as part of making the action, so a test sets the fields it is about and leaves the
// rest at whatever Reset gives.
template <class T>
T* NewAction()
{
    T* action = ScriptNew<T>();
    action->Reset();
    return action;
}

// A one-state machine whose state stores the given actions as the writer writes them.
SK::Fsm* MachineStoring(std::initializer_list<SK::FsmStateAction*> actions)
{
    SK::Fsm* machine = StateKitTests::BuildMachine("FSM", {{"A", {}, {}}});
    SK::FsmState* state = (*machine->states)[0];
    auto* array = ScriptNewArray<SK::FsmStateAction*>(static_cast<int32_t>(actions.size()));
    int32_t i = 0;
    for (SK::FsmStateAction* action : actions)
        (*array)[i++] = action;
    // Saving is separate from loading: the data is read back when AddMachine starts the machine.
    // Tests use the gap between the two to change or damage the stored lists.
    state->actionData->SaveActions(array);
    return machine;
}

// Returns the state's own data and not a copy, so a change made through it is what the next load
// reads.
SK::ActionData* StoredData(SK::Fsm* machine)
{
    return (*machine->states)[0]->actionData;
}

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    // With position 0, rfind can match only at the front, so comparing its result with 0 tests for
    // a prefix without searching the rest of the line.
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

TEST_F(StateKitActionDataTest, NumbersAreLittleEndianAndReadsStayInsideTheArray)
{
    // 1.0f is 0x3F800000 and -2 is 0xFFFFFFFE; both are written low byte first.
    EXPECT_EQ(BitConverter::GetBytes(1.0f), (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(BitConverter::GetBytes(int32_t(-2)), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(BitConverter::GetBytes(true), (std::vector<uint8_t>{1}));
    // One byte followed by a float. The 2 reads as true although the writer stores 1, and the
    // float starts at offset 1, so the reader cannot rely on alignment.
    ScriptArrayOf<uint8_t>* bytes = ByteArray({0x02, 0x00, 0x00, 0x80, 0x3F});
    EXPECT_TRUE(BitConverter::ToBoolean(bytes, 0));
    EXPECT_EQ(BitConverter::ToSingle(bytes, 1), 1.0f);
    EXPECT_EQ(BitConverter::ToInt32(ByteArray({0xFE, 0xFF, 0xFF, 0xFF}), 0), -2);
    // An int needs 4 of the 5 bytes, so 1 is the last start that fits, and -1 and 2 lie just
    // outside. 0x7FFFFFFE + 4 does not fit in 32 signed bits and would pass a range check that
    // lets the sum wrap around.
    for (int32_t start : {-1, 2, 5, 0x7FFFFFFE})
        EXPECT_THROW(BitConverter::ToInt32(bytes, start), ScriptThrownException) << start;
    EXPECT_THROW(SK::FsmUtility::ByteArrayToString(bytes, 3, 3), ScriptThrownException);

    // Text: size 0 is the empty string, malformed UTF-8 the replacement character.
    ScriptString* empty = SK::FsmUtility::ByteArrayToString(bytes, 5, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(UTF8(empty), "");
    EXPECT_EQ(UTF8(SK::FsmUtility::ByteArrayToString(ByteArray({0x41, 0xFF}))), "A\xEF\xBF\xBD");
    // A text of size 0 is the empty string, but an event of size 0 is no event at all.
    EXPECT_EQ(SK::FsmUtility::ByteArrayToFsmEvent(bytes, 0, 0), nullptr);

    // Plain ASCII, text past any short-text buffer, and multi-byte sequences read the same way.
    for (const std::string& text : {std::string("step"), std::string(64, 'x'), std::string(65, 'y') + "\xC3\xA9",
                                    std::string("gr\xC3\xB6\xC3\x9F") + "e", std::string(300, 'z')})
    {
        // The text has one extra byte on each side. A read that starts one early or runs one too
        // far takes in a byte that does not belong, and the comparison fails.
        auto* stored = ScriptNewArray<uint8_t>(static_cast<int32_t>(text.size()) + 2);
        std::memcpy(stored->begin() + 1, text.data(), text.size());
        ScriptString* read = SK::FsmUtility::ByteArrayToString(stored, 1, static_cast<int32_t>(text.size()));
        EXPECT_EQ(UTF8(read), text);
        EXPECT_TRUE(SK::KitStringEquals(read, Text(text.c_str()))) << text;
    }
}

TEST_F(StateKitActionDataTest, StructureHashWrapsAroundThirtyTwoBits)
{
    // The values agree with h = h * 31 + character, starting from 0. For "abc" that is 97 * 31 +
    // 98 = 3105, then 3105 * 31 + 99 = 96354.
    EXPECT_EQ(SK::ActionData::GetStringHashCode(u""), 0);
    EXPECT_EQ(SK::ActionData::GetStringHashCode(u"abc"), 96354);
    // Twelve characters are enough to pass 32 bits, so the result wraps and comes out negative
    // here.
    EXPECT_EQ(SK::ActionData::GetStringHashCode(u"System.Int32"), -1622769137);
    // Field names do not enter it, the declared types in field order do.
    EXPECT_EQ(SK::ActionData::GetActionTypeHashCode(ScriptClassOf<StateKitTests::LayoutExampleAction>()),
              SK::ActionData::GetStringHashCode(u"StateWorks.StateKit.FsmFloatStateWorks.StateKit.FsmEvent"
                                                u"RevazErevav.GameObjectSystem.Int32[]"));
    EXPECT_EQ(SK::ActionData::GetActionTypeHashCode(ScriptClassOf<StateKitTests::ThrowingAction>()), 0);
}

TEST_F(StateKitActionDataTest, VariableBytesBindNamedVariablesToTheCurrentMachine)
{
    SK::Fsm* machine = StateKitTests::BuildMachine("FSM", {{"A", {}, {}}});
    machine->variables->boolVariables = ScriptNewArray<SK::FsmBool*>(1);
    SK::FsmBool* named = ScriptNew<SK::FsmBool>(Text("A"));
    (*machine->variables->boolVariables)[0] = named;
    // The readers take no machine as an argument. They look names up in the current machine, so it
    // has to be set before any bytes are read.
    SK::FsmUtility::set_CurrentFsm(machine);

    // The bytes are the value, the flag and then the name, here 1, 0 and "A". The name decides the
    // binding, so the machine's own object comes back.
    EXPECT_EQ(SK::FsmUtility::ByteArrayToFsmBool(ByteArray({0x01, 0x00, 0x41}), 0, 3), named);
    // Two bytes leave no room for a name. The result is a variable of its own, with the first byte
    // as its value and the second as useVariable.
    SK::FsmBool* literal = SK::FsmUtility::ByteArrayToFsmBool(ByteArray({0x01, 0x01}), 0, 2);
    EXPECT_NE(literal, named);
    EXPECT_TRUE(literal->value);
    EXPECT_TRUE(literal->useVariable);
    // Shorter than the value and its flag: malformed.
    EXPECT_THROW(SK::FsmUtility::ByteArrayToFsmBool(ByteArray({0x01}), 0, 1), ScriptThrownException);

    // Only an exact name binds; any other name gets a variable of its own carrying that name.
    // The third slot stays empty: an empty slot is passed over.
    machine->variables->intVariables = ScriptNewArray<SK::FsmInt*>(3);
    // The literal is split because a hex escape takes in every hex digit that follows it, so an e
    // written directly after 9F would become part of the escape.
    const std::string nonAscii = "gr\xC3\xB6\xC3\x9F"
                                 "e";
    (*machine->variables->intVariables)[0] = ScriptNew<SK::FsmInt>(Text("score"));
    (*machine->variables->intVariables)[1] = ScriptNew<SK::FsmInt>(Text(nonAscii.c_str()));
    // bound is the variable the name must find, or null for a near miss: one letter short, one too
    // long, another case, or the front part of the non-ASCII name.
    const struct
    {
        std::string name;
        SK::FsmInt* bound;
    } rows[] = {{"score", (*machine->variables->intVariables)[0]},
                {nonAscii, (*machine->variables->intVariables)[1]},
                {"scor", nullptr},
                {"scores", nullptr},
                {"Score", nullptr},
                {"gr\xC3\xB6", nullptr}};
    for (const auto& row : rows)
    {
        // The value 7 comes low byte first, then the flag. The name fills the rest of the given
        // size, with no terminator and no length of its own.
        std::vector<uint8_t> stored = {0x07, 0x00, 0x00, 0x00, 0x01};
        stored.insert(stored.end(), row.name.begin(), row.name.end());
        auto* array = ScriptNewArray<uint8_t>(static_cast<int32_t>(stored.size()));
        std::memcpy(array->begin(), stored.data(), stored.size());
        SK::FsmInt* read = SK::FsmUtility::ByteArrayToFsmInt(array, 0, array->GetLength());
        ASSERT_NE(read, nullptr) << row.name;
        if (row.bound != nullptr)
            EXPECT_EQ(read, row.bound) << row.name;
        else
        {
            EXPECT_NE(read, (*machine->variables->intVariables)[0]) << row.name;
            EXPECT_NE(read, (*machine->variables->intVariables)[1]) << row.name;
            EXPECT_EQ(UTF8(read->name), row.name);
        }
    }

    SK::FsmFloat* source = ScriptNew<SK::FsmFloat>(Text("hp"));
    source->value = 2.5f;
    // 2.5f is 0x40200000, written low byte first, then the flag of a named variable, then the
    // letters of the name.
    EXPECT_EQ(SK::FsmUtility::FsmFloatToByteArray(source),
              (std::vector<uint8_t>{0x00, 0x00, 0x20, 0x40, 0x01, 'h', 'p'}));
    // A null colour is still written in full, as four floats and the flag: 4 * 4 + 1 = 17.
    EXPECT_EQ(SK::FsmUtility::FsmColorToByteArray(nullptr).size(), 17u);
}

TEST_F(StateKitActionDataTest, WriterLaysOutTheExampleActionAndItLoadsBackEqual)
{
    auto* action = NewAction<StateKitTests::LayoutExampleAction>();
    action->a = ScriptNew<SK::FsmFloat>();
    action->a->value = 1.0f;
    action->b = SK::FsmEvent::GetFsmEvent("FINISHED");
    action->d = ScriptNewArray<int32_t>(2);
    (*action->d)[0] = 4;
    (*action->d)[1] = -2;
    SK::Fsm* machine = MachineStoring({action});
    SK::ActionData* data = StoredData(machine);

    // The lists are parallel: index p describes the same parameter in each of them. An array is
    // followed directly by its elements, so four fields give six entries, the last two without a
    // name.
    std::vector<int32_t> kinds, positions, sizes;
    std::vector<std::string> names;
    for (int32_t p = 0; p < data->paramDataType->Count(); ++p)
    {
        kinds.push_back(static_cast<int32_t>((*data->paramDataType)[p]));
        positions.push_back((*data->paramDataPos)[p]);
        sizes.push_back((*data->paramByteDataSize)[p]);
        names.push_back(UTF8((*data->paramName)[p]));
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{15, 23, 27, 12, 0, 0}));
    // a takes 5 bytes (float and flag) and b takes 8 (the letters of FINISHED), so the elements of
    // d start at 13 and 17. c and d have size 0 and add nothing to the byte data, which ends at 5
    // + 8 + 4 + 4 = 21.
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 5, 0, 0, 13, 17}));
    EXPECT_EQ(sizes, (std::vector<int32_t>{5, 8, 0, 0, 4, 4}));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "", ""}));
    ASSERT_NE(data->arrayParamTypes, nullptr);
    EXPECT_EQ(UTF8((*data->arrayParamTypes)[0]), "System.Int32");
    EXPECT_EQ((*data->arrayParamSizes)[0], 2);
    EXPECT_EQ(data->byteData->Count(), 21);
    EXPECT_EQ((*data->actionStartIndex)[0], 0);
    // Lists for kinds of parameters that the action does not have are not created, so code that
    // touches them has to expect null.
    EXPECT_EQ(data->fsmStringParams, nullptr);
    EXPECT_EQ(data->customTypeNames, nullptr);

    AddMachine(NewGameObject("Hero"), machine);
    auto* loaded = ActionOf<StateKitTests::LayoutExampleAction>(machine, "A", 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, action);
    EXPECT_EQ(loaded->a->value, 1.0f);
    EXPECT_EQ(loaded->b, SK::FsmEvent::GetFsmEvent("FINISHED"));
    EXPECT_FALSE(loaded->c);
    ASSERT_EQ(SK::KitArrayLength(loaded->d), 2);
    EXPECT_EQ((*loaded->d)[0], 4);
    EXPECT_EQ((*loaded->d)[1], -2);
    EXPECT_TRUE(ConsoleTexts('E').empty());
}

// A start index past the parameters, up to the largest, reads none of them, as a start at their
// end does: every field keeps its default, with the same reports.
TEST_F(StateKitActionDataTest, AStartIndexPastTheParametersReadsNoneOfThem)
{
    // Runs one load and returns the errors it added together with the value of a, or -1 when there
    // is no a to read.
    const auto load = [this](bool largest) {
        auto* action = NewAction<StateKitTests::LayoutExampleAction>();
        action->a = ScriptNew<SK::FsmFloat>();
        action->a->value = 1.0f;
        SK::Fsm* machine = MachineStoring({action});
        SK::ActionData* data = StoredData(machine);
        (*data->actionStartIndex)[0] = largest ? std::numeric_limits<int32_t>::max() : data->paramDataType->Count();
        // The console still holds the lines of the first load, so the second has to skip them or
        // the two results would differ.
        const size_t errorsBefore = ConsoleTexts('E').size();
        AddMachine(NewGameObject("Hero"), machine);
        auto* loaded = ActionOf<StateKitTests::LayoutExampleAction>(machine, "A", 0);
        EXPECT_NE(loaded, nullptr);
        const std::vector<std::string> errors = ConsoleTexts('E');
        return std::make_pair(std::vector<std::string>(errors.begin() + errorsBefore, errors.end()),
                              loaded != nullptr && loaded->a != nullptr ? loaded->a->value : -1.0f);
    };
    const auto atEnd = load(false);
    EXPECT_NE(atEnd.second, 1.0f);
    // The largest int overflows as soon as a count is added to it. It must behave like the index
    // at the end, in its reports as well as in the value.
    EXPECT_EQ(load(true), atEnd);
}

TEST_F(StateKitActionDataTest, EveryKindRoundTripsAndNamedVariablesAreTheMachines)
{
    RevazErevav::GameObject* target =
        AddMachine(NewGameObject("Target"), StateKitTests::BuildMachine("T", {{"S", {}, {}}}))->get_gameObject();
    auto* action = NewAction<StateKitTests::EveryKindAction>();
    action->integer = -7;
    action->flag = true;
    action->number = 0.25f;
    action->text = Text("h\xC3\xA9llo");
    action->color = RevazErevav::Color(0.1f, 0.2f, 0.3f, 0.4f);
    action->option = SK::OwnerDefaultOption::SpecifyGameObject;
    action->vector2 = RevazErevav::Vector2(1, 2);
    action->vector3 = RevazErevav::Vector3(3, 4, 5);
    action->vector4 = RevazErevav::Vector4(6, 7, 8, 9);
    action->rect = RevazErevav::Rect(1, 2, 30, 40);
    action->transform = target->get_transform();
    // The named variables given to this action are separate objects that share a name with the
    // machine's. The writer needs the name alone; loading replaces them with the machine's own
    // variables.
    action->fsmInt = ScriptNew<SK::FsmInt>(Text("count"));
    action->fsmBool = ScriptNew<SK::FsmBool>();
    action->fsmBool->value = true;
    action->fsmString = ScriptNew<SK::FsmString>();
    action->fsmString->value = Text("literal");
    action->fsmGameObject = ScriptNew<SK::FsmGameObject>();
    action->fsmGameObject->value = target;
    action->owner = ScriptNew<SK::FsmOwnerDefault>();
    action->owner->ownerOption = SK::OwnerDefaultOption::SpecifyGameObject;
    action->owner->gameObject = ScriptNew<SK::FsmGameObject>(Text("other"));
    action->fsmColor = ScriptNew<SK::FsmColor>();
    action->fsmColor->value = RevazErevav::Color(1, 0, 0, 1);
    action->fsmVector3 = ScriptNew<SK::FsmVector3>();
    action->fsmVector3->value = RevazErevav::Vector3(7, 8, 9);
    action->settings = ScriptNew<StateKitTests::ParameterSettings>();
    action->settings->count = 9;
    action->settings->speed = ScriptNew<SK::FsmFloat>(Text("hp"));
    action->settingsList = ScriptNewArray<StateKitTests::ParameterSettings*>(2);
    (*action->settingsList)[1] = ScriptNew<StateKitTests::ParameterSettings>();
    (*action->settingsList)[1]->count = 11;
    action->floats = ScriptNewArray<SK::FsmFloat*>(1);
    (*action->floats)[0] = ScriptNew<SK::FsmFloat>(Text("hp"));
    action->namedValue = ScriptNew<SK::FsmVar>(ScriptNew<SK::FsmInt>(Text("count")));
    action->literalValue = ScriptNew<SK::FsmVar>();
    action->literalValue->set_Type(SK::VariableType::Vector3);
    action->literalValue->set_vector3Value(RevazErevav::Vector3(1, 2, 3));
    action->call = ScriptNew<SK::FunctionCall>();
    action->call->FunctionName = Text("Jump");
    action->call->IntParameter = ScriptNew<SK::FsmInt>(Text("count"));
    action->layout = ScriptNew<SK::LayoutOption>();
    action->layout->option = SK::LayoutOptionType::ExpandWidth;
    action->layout->boolParam->value = true;
    action->curve = ScriptNew<SK::FsmAnimationCurve>();
    auto* keys = ScriptNewArray<RevazErevav::Keyframe>(2);
    (*keys)[0] = RevazErevav::Keyframe(0.0f, 1.0f, 0.0f, 0.0f);
    (*keys)[1] = RevazErevav::Keyframe(2.0f, 5.0f, 0.0f, 0.0f);
    action->curve->curve->set_keys(keys);
    action->name = Text("every");
    action->enabled = false;

    // The action is saved before the machine's variable arrays are filled, which is enough for
    // writing. They must be filled before AddMachine, because loading binds the stored names to
    // them.
    SK::Fsm* machine = MachineStoring({action});
    machine->variables->intVariables = ScriptNewArray<SK::FsmInt*>(1);
    (*machine->variables->intVariables)[0] = ScriptNew<SK::FsmInt>(Text("count"));
    machine->variables->floatVariables = ScriptNewArray<SK::FsmFloat*>(1);
    (*machine->variables->floatVariables)[0] = ScriptNew<SK::FsmFloat>(Text("hp"));
    machine->variables->gameObjectVariables = ScriptNewArray<SK::FsmGameObject*>(1);
    (*machine->variables->gameObjectVariables)[0] = ScriptNew<SK::FsmGameObject>(Text("other"));
    AddMachine(NewGameObject("Hero"), machine);

    auto* loaded = ActionOf<StateKitTests::EveryKindAction>(machine, "A", 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->integer, -7);
    EXPECT_TRUE(loaded->flag);
    EXPECT_EQ(loaded->number, 0.25f);
    EXPECT_EQ(UTF8(loaded->text), "h\xC3\xA9llo");
    EXPECT_EQ(loaded->color.b, 0.3f);
    EXPECT_EQ(loaded->option, SK::OwnerDefaultOption::SpecifyGameObject);
    EXPECT_EQ(loaded->vector2.y, 2.0f);
    EXPECT_EQ(loaded->vector3.z, 5.0f);
    EXPECT_EQ(loaded->vector4.w, 9.0f);
    EXPECT_EQ(loaded->rect.m_Height, 40.0f);
    EXPECT_EQ(loaded->transform.Get(), target->get_transform());
    // This compares pointers: an equal name or value is not enough, the action has to use the
    // machine's variable itself.
    EXPECT_EQ(loaded->fsmInt, machine->GetFsmInt(Text("count")));
    EXPECT_TRUE(loaded->fsmBool->value);
    EXPECT_EQ(UTF8(loaded->fsmString->value), "literal");
    EXPECT_EQ(loaded->fsmGameObject->value.Get(), target);
    EXPECT_EQ(loaded->owner->ownerOption, SK::OwnerDefaultOption::SpecifyGameObject);
    EXPECT_EQ(loaded->owner->gameObject, machine->GetFsmGameObject(Text("other")));
    EXPECT_EQ(loaded->fsmColor->value.r, 1.0f);
    EXPECT_EQ(loaded->fsmVector3->value.y, 8.0f);
    // Absent records come back as fresh ones.
    EXPECT_NE(loaded->fsmObject, nullptr);
    EXPECT_NE(loaded->fsmMaterial, nullptr);
    EXPECT_NE(loaded->eventTarget, nullptr);
    ASSERT_NE(loaded->settings, nullptr);
    EXPECT_EQ(loaded->settings->count, 9);
    EXPECT_EQ(loaded->settings->speed, machine->GetFsmFloat(Text("hp")));
    ASSERT_EQ(SK::KitArrayLength(loaded->settingsList), 2);
    EXPECT_EQ((*loaded->settingsList)[0]->count, 3); // absent: written as a default instance
    EXPECT_EQ((*loaded->settingsList)[1]->count, 11);
    ASSERT_EQ(SK::KitArrayLength(loaded->floats), 1);
    EXPECT_EQ((*loaded->floats)[0], machine->GetFsmFloat(Text("hp")));
    ASSERT_NE(loaded->namedValue, nullptr);
    EXPECT_EQ(loaded->namedValue->get_NamedVar(), machine->GetFsmInt(Text("count")));
    EXPECT_EQ(loaded->namedValue->get_Type(), SK::VariableType::Int);
    EXPECT_EQ(loaded->literalValue->get_Type(), SK::VariableType::Vector3);
    EXPECT_EQ(loaded->literalValue->get_vector3Value().z, 3.0f);
    EXPECT_EQ(UTF8(loaded->call->FunctionName), "Jump");
    EXPECT_EQ(loaded->call->IntParameter, machine->GetFsmInt(Text("count")));
    EXPECT_EQ(loaded->layout->option, SK::LayoutOptionType::ExpandWidth);
    EXPECT_TRUE(loaded->layout->boolParam->value);
    ASSERT_NE(loaded->curve, nullptr);
    EXPECT_EQ(loaded->curve->curve->get_length(), 2);
    EXPECT_EQ(loaded->curve->curve->Evaluate(2.0f), 5.0f);
    // absentCurve was not set before saving, yet it loads as a curve with no keys, so the loaded
    // action has an object here and not null.
    ASSERT_NE(loaded->absentCurve, nullptr);
    EXPECT_EQ(loaded->absentCurve->curve->get_length(), 0);
    EXPECT_EQ(UTF8(loaded->name), "every");
    EXPECT_FALSE(loaded->enabled);
    EXPECT_TRUE(ConsoleTexts('E').empty());

    // A copy shares no typed record with its source.
    SK::ActionData* source = StoredData(machine);
    SK::ActionData* copy = source->Copy();
    ASSERT_NE(copy->fsmGameObjectParams, nullptr);
    // A change to a record in one copy must not reach the other, while the game object both
    // records refer to stays the same one.
    EXPECT_NE((*copy->fsmGameObjectParams)[0], (*source->fsmGameObjectParams)[0]);
    EXPECT_EQ((*copy->fsmGameObjectParams)[0]->value.Get(), target);
    EXPECT_EQ(ListBytes(copy->byteData), ListBytes(source->byteData));
    EXPECT_EQ(copy->paramDataType->Count(), source->paramDataType->Count());
    // A copied curve holds the same keys in a curve of its own.
    ASSERT_NE(copy->animationCurveParams, nullptr);
    // The two entries are the curve that was set and a null for the absent one, which the copy
    // keeps as null.
    ASSERT_EQ(copy->animationCurveParams->Count(), 2);
    EXPECT_EQ((*copy->animationCurveParams)[1], nullptr);
    RevazErevav::AnimationCurve* sourceCurve = (*source->animationCurveParams)[0]->curve;
    RevazErevav::AnimationCurve* copiedCurve = (*copy->animationCurveParams)[0]->curve;
    EXPECT_NE(copiedCurve, sourceCurve);
    // The curve objects and the pointers they hold must both differ, since two objects around one
    // pointer would still share their keys.
    EXPECT_NE(copiedCurve->m_Ptr, sourceCurve->m_Ptr);
    EXPECT_EQ(copiedCurve->Evaluate(2.0f), 5.0f);
    // A copied call shares its object parameter and nothing else.
    SK::FunctionCall* sourceCall = (*source->functionCallParams)[0];
    // The source is changed by hand to cover two cases the saved action did not have: an object
    // parameter that is set and a string parameter that is null.
    sourceCall->ObjectParameter = ScriptNew<SK::FsmObject>();
    sourceCall->StringParameter = nullptr;
    auto* callCopy = ScriptNew<SK::FunctionCall>(sourceCall);
    EXPECT_EQ(callCopy->ObjectParameter, sourceCall->ObjectParameter);
    EXPECT_NE(callCopy->FloatParameter, sourceCall->FloatParameter);
    // An absent parameter is copied as a fresh constant, as a variable's copy of none is.
    ASSERT_NE(callCopy->StringParameter, nullptr);
    EXPECT_EQ(UTF8(callCopy->StringParameter->value), "");
    EXPECT_FALSE(callCopy->StringParameter->useVariable);
    callCopy->ResetParameters();
    EXPECT_EQ(callCopy->ObjectParameter, nullptr);
    EXPECT_EQ(UTF8(callCopy->FunctionName), "Jump");
}

// One corruption per row: the named field fails with the two console errors, the fields around
// it still load.
TEST_F(StateKitActionDataTest, MalformedDataFailsOnlyTheFieldItMeets)
{
    struct Corruption
    {
        const char* field;
        void (*apply)(SK::ActionData* data);
        // A failed array or class leaves its elements unread, so the fields after it read
        // misplaced (but type-checked) parameters.
        bool laterFieldsLoad;
    };
    // The indices follow the order of the stored parameters: number is parameter 2 and fsmInt is
    // parameter 11, so adding or moving a field before them means changing these rows. A size of 2
    // is less than the 5 bytes an int variable needs (4 and the flag), and 0x7FFFFFFF reaches far
    // past the data and can overflow when a position is added.
    const Corruption corruptions[] = {
        {"number", [](SK::ActionData* data) { (*data->paramDataPos)[2] = 1000; }, true},
        {"number", [](SK::ActionData* data) { (*data->paramDataPos)[2] = -4; }, true},
        {"fsmString", [](SK::ActionData* data) { data->fsmStringParams = nullptr; }, true},
        {"fsmInt", [](SK::ActionData* data) { (*data->paramByteDataSize)[11] = 2; }, true},
        {"fsmInt", [](SK::ActionData* data) { (*data->paramByteDataSize)[11] = 0x7FFFFFFF; }, true},
        {"settingsList", [](SK::ActionData* data) { (*data->arrayParamSizes)[0] = 0x7FFFFFFF; }, false},
        {"settingsList", [](SK::ActionData* data) { (*data->arrayParamTypes)[0] = Text("System.Int32"); }, false},
        {"settings", [](SK::ActionData* data) { (*data->customTypeNames)[0] = Text("RevazErevav.GameObject"); },
         false},
        {"settings",
         [](SK::ActionData* data) { (*data->customTypeNames)[0] = Text("StateKitTests.EveryKindAction"); }, false},
        {"settings", [](SK::ActionData* data) { (*data->customTypeNames)[0] = Text("No.Such.Class"); }, false},
        {"settings", [](SK::ActionData* data) { (*data->customTypeSizes)[0] = -1; }, false},
    };
    for (const Corruption& corruption : corruptions)
    {
        SCOPED_TRACE(corruption.field);
        auto* action = NewAction<StateKitTests::EveryKindAction>();
        action->integer = 42;
        action->fsmInt = ScriptNew<SK::FsmInt>();
        action->fsmInt->value = 5;
        // The rows that damage entry 0 of the array lists expect settingsList as the failing
        // field, so the entry of this array has to stay the first one.
        action->settingsList = ScriptNewArray<StateKitTests::ParameterSettings*>(1);
        action->floats = ScriptNewArray<SK::FsmFloat*>(1);
        (*action->floats)[0] = ScriptNew<SK::FsmFloat>();
        (*action->floats)[0]->value = 8.0f;
        SK::Fsm* machine = MachineStoring({action});
        corruption.apply(StoredData(machine));
        // Taken before AddMachine, which does the loading, so the first error after this mark
        // belongs to the current row.
        size_t errorsBefore = ConsoleTexts('E').size();
        AddMachine(NewGameObject("Hero"), machine);

        auto* loaded = ActionOf<StateKitTests::EveryKindAction>(machine, "A", 0);
        ASSERT_NE(loaded, nullptr);
        // integer is stored ahead of the fields that the rows damage, so it must load in each of
        // them.
        EXPECT_EQ(loaded->integer, 42);
        if (corruption.laterFieldsLoad)
        {
            ASSERT_EQ(SK::KitArrayLength(loaded->floats), 1);
            EXPECT_EQ((*loaded->floats)[0]->value, 8.0f);
        }
        std::vector<std::string> errors = ConsoleTexts('E');
        ASSERT_GE(errors.size(), errorsBefore + 2);
        EXPECT_EQ(errors[errorsBefore],
                  "Error Loading Action: " + UTF8(SK::FsmState::GetFullStateLabel((*machine->states)[0])) +
                      " : StateKitTests.EveryKindAction : " + corruption.field);
    }
}

TEST_F(StateKitActionDataTest, StoredClassesMustFitTheField)
{
    auto* action = NewAction<StateKitTests::PlainObjectAction>();
    action->settings = ScriptNew<StateKitTests::ParameterSettings>();
    action->settings->count = 4;
    action->last = 99;
    SK::Fsm* machine = MachineStoring({action});
    SK::ActionData* data = StoredData(machine);
    // "anything" (any script object) is stored as a class with no fields, "settings" as its class.
    ASSERT_EQ(data->customTypeNames->Count(), 2);
    EXPECT_EQ(UTF8((*data->customTypeNames)[0]), "System.Object");
    // A derived class the data names is made; an engine object class never is.
    (*data->customTypeNames)[0] = Text("RevazErevav.GameObject");
    (*data->customTypeNames)[1] = Text("StateKitTests.DerivedParameterSettings");
    AddMachine(NewGameObject("Hero"), machine);

    auto* loaded = ActionOf<StateKitTests::PlainObjectAction>(machine, "A", 0);
    ASSERT_NE(loaded, nullptr);
    // The data names an engine object class for this field. It is refused and the field stays
    // null, even though the field can hold any script object.
    EXPECT_EQ(loaded->anything, nullptr);
    ASSERT_NE(loaded->settings, nullptr);
    // The exact class is checked: the derived name in the data wins over the class declared by the
    // field, and the count written from the base class still fills the inherited field.
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(loaded->settings),
              ScriptClassOf<StateKitTests::DerivedParameterSettings>());
    EXPECT_EQ(loaded->settings->count, 4);
    EXPECT_EQ(loaded->last, 99);
    EXPECT_TRUE(HasLineStartingWith(ConsoleTexts('E'), "Error Loading Action: "));
}

TEST_F(StateKitActionDataTest, ValueTypeWithoutRuleIsUnsupportedBothWays)
{
    auto* action = NewAction<StateKitTests::QuaternionAction>();
    action->before = 1.0f;
    action->rotation = RevazErevav::Quaternion(0, 0, 0, 1);
    action->after = 2.0f;
    SK::Fsm* machine = MachineStoring({action});
    SK::ActionData* data = StoredData(machine);
    EXPECT_EQ((*data->paramDataType)[1], SK::ParamDataType::Unsupported);
    // before takes 4 bytes, so rotation is placed at 4 with size 0. It uses up no bytes, but keeps
    // its entry so that the lists stay parallel.
    EXPECT_EQ((*data->paramDataPos)[1], 4);
    EXPECT_EQ((*data->paramByteDataSize)[1], 0);
    EXPECT_EQ(ConsoleTexts('E'),
              std::vector<std::string>{"Save Action: Unsupported parameter type: RevazErevav.Quaternion"});

    AddMachine(NewGameObject("Hero"), machine);
    auto* loaded = ActionOf<StateKitTests::QuaternionAction>(machine, "A", 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->before, 1.0f);
    // w was 1 when saved, so 0 shows that nothing was read into the field. after still gets its 2,
    // which means the skipped parameter does not shift the one behind it.
    EXPECT_EQ(loaded->rotation.w, 0.0f);
    EXPECT_EQ(loaded->after, 2.0f);
    EXPECT_TRUE(HasLineStartingWith(ConsoleTexts('E'),
                                    "ActionData: Missing LoadActionField for type: RevazErevav.Quaternion"));
}

// The data written from the old class, loaded into the class of today.
TEST_F(StateKitActionDataTest, ChangedClassRecoversByNameUpgradesAndIsResavedOnce)
{
    RevazErevav::GameObject* target =
        AddMachine(NewGameObject("Target"), StateKitTests::BuildMachine("T", {{"S", {}, {}}}))->get_gameObject();
    auto* old = NewAction<StateKitTests::OldHealthAction>();
    old->health = 12.5f;
    old->target = target;
    old->counts = ScriptNewArray<int32_t>(2);
    (*old->counts)[0] = 3;
    (*old->counts)[1] = 4;
    old->labels = ScriptNewArray<ScriptString*>(1);
    (*old->labels)[0] = Text("x");
    old->kept = 77;
    old->twice = 5;
    SK::Fsm* machine = MachineStoring({old});
    // The class name is exchanged next, while the stored hash stays that of the old class. This
    // mismatch is what sends the load to the recovery by name.
    SK::ActionData* data = StoredData(machine);
    (*data->actionNames)[0] = Text("StateKitTests.UpgradedHealthAction");
    // A second stored parameter of the same name finds no unfilled field.
    data->paramName->_items->begin()[data->paramName->Count() - 1] = Text("kept");
    AddMachine(NewGameObject("Hero"), machine);

    auto* loaded = ActionOf<StateKitTests::UpgradedHealthAction>(machine, "A", 0);
    ASSERT_NE(loaded, nullptr);
    // The last parameter was renamed to kept as well. The first one has already filled the field,
    // so its 77 stands and the 5 stored for twice goes nowhere.
    EXPECT_EQ(loaded->kept, 77);
    ASSERT_NE(loaded->health, nullptr);
    EXPECT_EQ(loaded->health->value, 12.5f);
    EXPECT_EQ(UTF8(loaded->health->name), "");
    EXPECT_EQ(loaded->speed->value, 0.0f);
    ASSERT_NE(loaded->target, nullptr);
    // The old field was a plain game object. Its upgrade is an owner choice with the option
    // SpecifyGameObject and the stored object inside it.
    EXPECT_EQ(loaded->target->ownerOption, SK::OwnerDefaultOption::SpecifyGameObject);
    EXPECT_EQ(loaded->target->gameObject->value.Get(), target);
    ASSERT_EQ(SK::KitArrayLength(loaded->counts), 2);
    EXPECT_EQ((*loaded->counts)[1]->value, 4);
    // Left untouched, so re-saved as no array and read back empty.
    EXPECT_EQ(SK::KitArrayLength(loaded->labels), 0);
    // No stored parameter carries this name any more, so the field keeps its default.
    EXPECT_EQ(loaded->twice, 0);
    // This is the one error of the whole load: text has no conversion to an int variable, while
    // the renamed parameter is dropped without a line.
    EXPECT_EQ(ConsoleTexts('E'),
              std::vector<std::string>{"Hero: FSM: A: UpgradedHealthAction: Failed to convert Array: labels From: "
                                       "String To: FsmInt"});

    // Re-saved from the recovered action: the next load takes the fast path, with no report.
    EXPECT_EQ((*data->actionHashCodes)[0],
              SK::ActionData::GetActionTypeHashCode(ScriptClassOf<StateKitTests::UpgradedHealthAction>()));
    // The same data is loaded a second time directly, without a new machine. Had it not been saved
    // again, the hash would still differ and the recovery would repeat its report.
    size_t errorsBefore = ConsoleTexts('E').size();
    ScriptArrayOf<SK::FsmStateAction*>* again = data->LoadActions((*machine->states)[0]);
    ASSERT_EQ(again->GetLength(), 1);
    EXPECT_EQ(static_cast<StateKitTests::UpgradedHealthAction*>((*again)[0])->health->value, 12.5f);
    EXPECT_EQ(ConsoleTexts('E').size(), errorsBefore);
    // The request to save again is kept in state shared by the whole kit, so it must be cleared
    // after use or a later load could act on it.
    EXPECT_FALSE(SK::KitState().resaveActionData);
}

// A plain value whose field became an array has no upgrade: it is not read as an array from the
// position of another, and the rest of the action recovers.
TEST_F(StateKitActionDataTest, PlainValueIsNotRecoveredAsAnArray)
{
    auto* old = NewAction<StateKitTests::OldCountAction>();
    old->count = 5;
    old->others = ScriptNewArray<int32_t>(2);
    (*old->others)[0] = 10;
    (*old->others)[1] = 20;
    old->kept = 77;
    SK::Fsm* machine = MachineStoring({old});
    (*StoredData(machine)->actionNames)[0] = Text("StateKitTests.ArrayCountAction");
    AddMachine(NewGameObject("Hero"), machine);

    auto* loaded = ActionOf<StateKitTests::ArrayCountAction>(machine, "A", 0);
    ASSERT_NE(loaded, nullptr);
    // The two elements of others would show up here if the stored position of count were taken for
    // the position of an array.
    EXPECT_EQ(SK::KitArrayLength(loaded->count), 0);
    ASSERT_EQ(SK::KitArrayLength(loaded->others), 2);
    EXPECT_EQ((*loaded->others)[1], 20);
    EXPECT_EQ(loaded->kept, 77);
    EXPECT_TRUE(ConsoleTexts('E').empty());
}

TEST_F(StateKitActionDataTest, RecoveryThatMeetsMalformedDataResetsTheAction)
{
    struct Case
    {
        const char* what;
        void (*apply)(SK::ActionData* data);
        // Whether the line saying that the parameters could not be recovered is expected. With the
        // shorter names nothing matches, which is not reported as a failure.
        bool reported;
        // Kinds and positions no longer parallel: not even tried, and said so on the console.
        const char* console = nullptr;
    };
    const Case cases[] = {
        {"byte position outside", [](SK::ActionData* data) { (*data->paramDataPos)[0] = 999; }, true},
        {"start index outside", [](SK::ActionData* data) { (*data->actionStartIndex)[0] = -3; }, true},
        {"array type unknown", [](SK::ActionData* data) { (*data->arrayParamTypes)[0] = Text("No.Such"); }, true},
        // Names no longer parallel to positions: nothing is matched, every field keeps its default.
        {"names shorter", [](SK::ActionData* data) { SK::KitListRemoveAt(data->paramName, 0); }, false},
        {"positions shorter", [](SK::ActionData* data) { SK::KitListRemoveAt(data->paramDataPos, 0); }, true,
         "Action script has changed since Fsm was saved: Hero: FSM: A: UpgradedHealthAction. Parameters reset to "
         "default values..."},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.what);
        auto* old = NewAction<StateKitTests::OldHealthAction>();
        // A value other than the default 0, so that a reset can be told from a recovered field.
        old->kept = 77;
        // The row for an unknown array type overwrites entry 0 of the stored element types, so the
        // action needs an array.
        old->counts = ScriptNewArray<int32_t>(1);
        SK::Fsm* machine = MachineStoring({old});
        SK::ActionData* data = StoredData(machine);
        (*data->actionNames)[0] = Text("StateKitTests.UpgradedHealthAction");
        // The damage has to come before AddMachine loads the data. The renamed class causes the
        // hash mismatch, without which the recovery under test would not run.
        testCase.apply(data);
        size_t errorsBefore = ConsoleTexts('E').size();
        AddMachine(NewGameObject("Hero"), machine);

        auto* loaded = ActionOf<StateKitTests::UpgradedHealthAction>(machine, "A", 0);
        ASSERT_NE(loaded, nullptr);
        std::vector<std::string> errors = ConsoleTexts('E');
        const size_t consoleLines = testCase.console != nullptr ? 1 : 0;
        // The count is exact, so an extra report fails the row too: no error for the shorter
        // names, two for the shorter positions and one for the other three rows.
        ASSERT_EQ(errors.size(), errorsBefore + (testCase.reported ? 1 : 0) + consoleLines);
        if (testCase.console != nullptr)
        {
            EXPECT_EQ(errors.back(), testCase.console);
        }
        if (testCase.reported)
        {
            // The report stands just before the console line when there is one, at size - 2, and
            // is otherwise the last error, at size - 1.
            EXPECT_EQ(errors[errors.size() - 1 - consoleLines],
                      "Hero: FSM: A: UpgradedHealthAction: Action has changed since FSM was saved. "
                      "Could not recover parameters. Parameters reset to default values.");
        }
        // Nothing was matched: every field keeps its default.
        if (!testCase.reported || testCase.console != nullptr)
        {
            EXPECT_EQ(loaded->kept, 0);
        }
    }
}

// A class holding its own type (absent, or in a loop) is written to a bounded depth and loads back;
// stored data nested deeper than that fails its field instead of exhausting the stack.
TEST_F(StateKitActionDataTest, SelfReferenceAndDeepNestingStayBounded)
{
    // The chain points at itself, so a writer that followed it without a depth limit would not
    // come to an end.
    auto* looped = NewAction<StateKitTests::ChainAction>();
    looped->chain = ScriptNew<StateKitTests::ParameterChain>();
    looped->chain->value = 4;
    looped->chain->next = looped->chain;
    looped->after = 6;
    auto* absent = NewAction<StateKitTests::ChainAction>();
    SK::Fsm* machine = MachineStoring({looped, absent});
    AddMachine(NewGameObject("Hero"), machine);
    auto* loaded = ActionOf<StateKitTests::ChainAction>(machine, "A", 0);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->chain, nullptr);
    EXPECT_EQ(loaded->chain->value, 4);
    ASSERT_NE(loaded->chain->next, nullptr);
    // The next link holds the same 4, since the looped object was written again one level further
    // down.
    EXPECT_EQ(loaded->chain->next->value, 4);
    // after is stored behind the whole chain, so reading it correctly shows that the load used up
    // exactly the chain's parameters.
    EXPECT_EQ(loaded->after, 6);
    EXPECT_TRUE(ConsoleTexts('E').empty());

    // One class inside the next, far deeper than any writer makes.
    SK::Fsm* deep = StateKitTests::BuildMachine("Deep", {{"A", {}, {}}});
    SK::ActionData* data = (*deep->states)[0]->actionData;
    data->actionNames->Add(Text("StateKitTests.ChainAction"));
    data->actionStartIndex->Add(0);
    // The hash of the current class keeps the load on the direct path; a different one would start
    // the recovery by name.
    data->actionHashCodes->Add(
        SK::ActionData::GetActionTypeHashCode(ScriptClassOf<StateKitTests::ChainAction>()));
    // These two lists do not exist until a class parameter is stored, so they have to be made
    // before anything is added.
    data->customTypeSizes = ScriptNew<SK::KitList<int32_t>>();
    data->customTypeNames = ScriptNew<SK::KitList<ScriptString*>>();
    // One class entry serves all the levels, because each parameter added below has position 0 and
    // so refers to this entry.
    data->customTypeSizes->Add(1);
    data->customTypeNames->Add(Text("StateKitTests.ParameterChain"));
    constexpr int32_t kLevels = 5000;
    for (int32_t level = 0; level < kLevels; ++level)
    {
        data->paramDataType->Add(SK::ParamDataType::CustomClass);
        // The names follow the fields: the action's own field is chain, and inside each link the
        // field is next.
        data->paramName->Add(Text(level == 0 ? "chain" : "next"));
        data->paramDataPos->Add(0);
        data->paramByteDataSize->Add(0);
    }
    size_t errorsBefore = ConsoleTexts('E').size();
    AddMachine(NewGameObject("Deep"), deep);
    std::vector<std::string> errors = ConsoleTexts('E');
    ASSERT_GE(errors.size(), errorsBefore + 2);
    // The first new error is the line that names the field, as in the test with malformed data,
    // and the reason follows as the second.
    EXPECT_EQ(errors[errorsBefore + 1], "Stored parameters are nested too deeply.");
}
}
