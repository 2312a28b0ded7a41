/*
 * Checks the input manager directly, without script calls: the table of key names, the default
 * axes, the way axes move, the key states and the stored form. Raw state goes in through
 * SetKeyState, SetJoystickAxis and the mouse delta; ProcessInput or InputAxis::Update turns it
 * into axis values, and named queries read those. ClearFrameState ends a frame, so tests that need
 * a key to count as released call it before going on. The key name tables are shared by the whole
 * process, while each fixture test gets its own manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/handheld/InputManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"

namespace
{
class InputManagerTest : public testing::Test
{
protected:
    ScopedManager<InputManager> m_Input{kInputManagerSlot};

    // Uses at(), so a wrong index throws instead of reading past the rows. The reference points
    // into the vector and must not be used after a push_back or resize, which may move the rows.
    InputAxis& Axis(size_t index) { return m_Input->GetAxes().at(index); }
};

// A frame of a tenth of a second: at the "Horizontal" key axis's sensitivity of 3, one update
// moves the value by 0.3.
constexpr float kInputFrame = 0.1f;
}

TEST(KeyNamesTest, NamesAndCodesAreInverse)
{
    struct Case
    {
        const char* name;
        int key;
    };
    // Numbered joysticks take 20 codes each from 350 on: joystick 11 button 19 is 350 + 10 * 20 +
    // 19 = 569, the last code. Joystick 12 is past the end, and unknown, wrongly cased or empty
    // names give 0.
    const Case cases[] = {{"space", 32},   {"Space", 0},    {"joystick button 0", 330}, {"joystick 1 button 0", 350},
                          {"joystick 11 button 19", 569},  {"joystick 12 button 0", 0}, {"mouse 2", 325},
                          {"[+]", 270},    {"down", 274},   {"a", 97},  {"A", 0}, {"%", 0}, {"f15", 296},
                          {"world 95", 255}, {"undo", 322}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StringToKey(c.name), c.key) << c.name;
    EXPECT_EQ(KeyToString(274), "down");
    EXPECT_EQ(KeyToString(65), "");
    EXPECT_EQ(KeyToString(350), "joystick 1 button 0");

    // The lookups above already answer before this call, so filling the tables again must leave
    // the names intact.
    InitKeyNameTables();
    int named = 0;
    // Codes without a name give an empty string and are skipped. Each named code must lead back to
    // itself, which would fail if two codes shared a name. The total catches names that are lost
    // or added.
    for (int key = 0; key < kKeyCodeCount; ++key)
        if (!KeyToString(key).empty())
        {
            ++named;
            EXPECT_EQ(StringToKey(KeyToString(key)), key);
        }
    EXPECT_EQ(named, 478);
}

TEST(KeyNamesTest, TablesFilledAgainAfterACleanUpHoldEveryName)
{
    // After the clean-up the lookups answer 0 and empty; they do not fill the tables themselves.
    // The tables are shared, so the InitKeyNameTables call below also restores them for the tests
    // that follow.
    CleanupKeyNameTables();
    EXPECT_EQ(StringToKey("space"), 0);
    EXPECT_EQ(KeyToString(274), "");
    InitKeyNameTables();
    EXPECT_EQ(StringToKey("space"), 32);
    EXPECT_EQ(StringToKey("joystick 11 button 19"), 569);
    EXPECT_EQ(KeyToString(274), "down");
}

TEST_F(InputManagerTest, DefaultAxesAndSlot)
{
    EXPECT_TRUE(m_Input->GetSimulateMouseWithTouches());
    EXPECT_EQ(GetInputManagerPointer(), m_Input.Get());
    const std::vector<InputAxis>& axes = m_Input->GetAxes();
    ASSERT_EQ(axes.size(), 18u);
    // Several names occur more than once because one named input can have several rows, such as
    // keys in row 0 and a joystick in row 9 for "Horizontal". Tests address rows by index, so the
    // order matters.
    const char* names[] = {"Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump", "Mouse X", "Mouse Y",
                           "Mouse ScrollWheel", "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump",
                           "Submit", "Submit", "Cancel"};
    for (size_t i = 0; i < axes.size(); ++i)
        EXPECT_EQ(axes[i].m_Name, names[i]) << i;
    EXPECT_EQ(axes[0].positiveButton, StringToKey("right"));
    EXPECT_EQ(axes[0].altNegativeButton, StringToKey("a"));
    EXPECT_TRUE(axes[0].snap);
    // 323 is mouse button 0, two below "mouse 2" at 325. In the same way, 331 further down is
    // joystick button 1, one above "joystick button 0" at 330.
    EXPECT_EQ(axes[2].altPositiveButton, 323);
    EXPECT_EQ(axes[4].positiveButton, 310);
    EXPECT_EQ(axes[8].axis, 2);
    EXPECT_EQ(axes[10].type, InputAxis::kJoystickAxis);
    EXPECT_TRUE(axes[10].invert);
    EXPECT_EQ(axes[16].altPositiveButton, 32);
    EXPECT_EQ(axes[17].altPositiveButton, 331);

    // Both the rows and the composition text are changed first, so the checks show that Reset
    // rebuilds the 18 defaults and drops the text.
    m_Input->GetAxes().clear();
    m_Input->m_CompositionString = "x";
    m_Input->Reset();
    EXPECT_EQ(m_Input->GetAxes().size(), 18u);
    EXPECT_TRUE(m_Input->m_CompositionString.empty());
}

TEST_F(InputManagerTest, KeyAxisSnapsRisesAndFallsBack)
{
    InputAxis& horizontal = Axis(0);
    // The value starts on the side opposite to the pressed key. Snap puts it to 0 and this update
    // adds nothing more, while the raw value is already 1.
    horizontal.value = -0.5f;
    m_Input->SetKeyState(StringToKey("right"), true);
    horizontal.Update(*m_Input, kInputFrame);
    EXPECT_EQ(horizontal.value, 0.0f);
    EXPECT_EQ(horizontal.rawValue, 1.0f);
    // The value climbs 0.3, 0.6, 0.9 and is then held at 1.0 instead of reaching 1.2.
    for (int frame = 1; frame <= 4; ++frame)
    {
        horizontal.Update(*m_Input, kInputFrame);
        EXPECT_FLOAT_EQ(horizontal.value, std::min(0.3f * frame, 1.0f));
    }
    // With both directions held the raw value cancels to 0, but the smoothed value stays at 1: it
    // falls back when no key is held, not when two keys oppose each other.
    m_Input->SetKeyState(StringToKey("left"), true);
    horizontal.Update(*m_Input, kInputFrame);
    EXPECT_EQ(horizontal.value, 1.0f);
    EXPECT_EQ(horizontal.rawValue, 0.0f);

    m_Input->SetKeyState(StringToKey("right"), false);
    m_Input->SetKeyState(StringToKey("left"), false);
    // A key pressed during the frame still counts as held after its release until the frame state
    // is cleared. Without this call the axis would not fall back in the updates below.
    m_Input->ClearFrameState();
    // Four updates are enough to come down from 1, and the fall must stop at exactly 0 instead of
    // swinging to the negative side.
    for (int frame = 0; frame < 4; ++frame)
        horizontal.Update(*m_Input, kInputFrame);
    EXPECT_EQ(horizontal.value, 0.0f);
    EXPECT_EQ(horizontal.rawValue, 0.0f);
}

TEST_F(InputManagerTest, JoystickAxesDeadZoneInversionAndTheMergedRow)
{
    struct Case
    {
        float input, horizontal, vertical;
    };
    // The dead zone is 0.19 and the rest is stretched to the full range: 0.5 gives (0.5 - 0.19) /
    // (1 - 0.19) = 0.31 / 0.81. 0.1 lies inside the zone and gives 0, and 2.0 is cut to 1. The
    // vertical axis is inverted, so its sign flips.
    const Case cases[] = {{0.1f, 0.0f, 0.0f}, {0.5f, 0.31f / 0.81f, -0.31f / 0.81f}, {1.0f, 1.0f, -1.0f},
                          {-0.5f, -0.31f / 0.81f, 0.31f / 0.81f}, {2.0f, 1.0f, -1.0f}};
    for (const Case& c : cases)
    {
        m_Input->SetJoystickAxis(1, 0, c.input);
        m_Input->SetJoystickAxis(1, 1, c.input);
        m_Input->ProcessInput();
        EXPECT_NEAR(Axis(9).value, c.horizontal, 1e-5f) << c.input;
        EXPECT_NEAR(Axis(10).value, c.vertical, 1e-5f) << c.input;
    }

    // Joystick 0 is the merged row and takes the strongest tilt with its sign. On axis 0, -0.7
    // beats 0.4; on axis 1, 0.5 and -0.5 are equally strong and the lower joystick number wins.
    m_Input->SetJoystickAxis(1, 0, 0.4f);
    m_Input->SetJoystickAxis(1, 1, 0.0f);
    m_Input->SetJoystickAxis(2, 0, -0.7f);
    m_Input->SetJoystickAxis(3, 1, 0.5f);
    m_Input->SetJoystickAxis(4, 1, -0.5f);
    // Joystick 12 and axis 20 are out of range and their writes are dropped. If joystick 12 had
    // counted, its 1.0 would have beaten -0.7 in the merged row.
    m_Input->SetJoystickAxis(12, 0, 1.0f);
    m_Input->SetJoystickAxis(1, 20, 1.0f);
    m_Input->ProcessInput();
    EXPECT_EQ(m_Input->GetJoystickAxis(0, 0), -0.7f);
    EXPECT_EQ(m_Input->GetJoystickAxis(0, 1), 0.5f);
    EXPECT_EQ(m_Input->GetJoystickAxis(12, 0), 0.0f);
    EXPECT_EQ(m_Input->GetJoystickAxis(-1, 0), 0.0f);
}

TEST_F(InputManagerTest, AJoystickAxisWithADeadZoneOfOneReadsFullTiltAsFull)
{
    // Stored data may give the whole range as dead zone: only full tilt lies outside it.
    Axis(9).dead = 1.0f;
    // Stretching the range would mean dividing by 1 - dead, which is 0 here, so full tilt has to
    // give 1 or -1 without that division. 0.99 is still inside the zone, and 2.0 counts as full
    // tilt.
    const float cases[][2] = {{1.0f, 1.0f}, {-1.0f, -1.0f}, {0.99f, 0.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases)
    {
        m_Input->SetJoystickAxis(1, 0, c[0]);
        m_Input->ProcessInput();
        EXPECT_EQ(Axis(9).value, c[1]) << c[0];
    }
}

TEST_F(InputManagerTest, StoredAxisRatesThatAreNotFiniteTakeANewAxisValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Axis(0).sensitivity = nan;
    Axis(0).gravity = inf;
    Axis(9).dead = nan;
    // CheckConsistency also drops the held keys and joystick values, so input for the checks
    // further down has to be set after it.
    m_Input->CheckConsistency();
    const InputAxis fresh;
    EXPECT_EQ(Axis(0).sensitivity, fresh.sensitivity);
    EXPECT_EQ(Axis(0).gravity, fresh.gravity);
    EXPECT_EQ(Axis(9).dead, fresh.dead);

    // A held key moves the axis at the new rate; released in a paused frame it stays a number.
    m_Input->SetKeyState(StringToKey("right"), true);
    Axis(0).Update(*m_Input, kInputFrame);
    EXPECT_FLOAT_EQ(Axis(0).value, fresh.sensitivity * kInputFrame);
    m_Input->SetKeyState(StringToKey("right"), false);
    // A step of zero seconds must leave the value alone. A rate left at NaN or infinity would
    // spoil it here, since either one times 0 is NaN.
    Axis(0).Update(*m_Input, 0.0f);
    EXPECT_FLOAT_EQ(Axis(0).value, fresh.sensitivity * kInputFrame);
    m_Input->SetJoystickAxis(1, 0, 0.5f);
    Axis(9).Update(*m_Input, kInputFrame);
    EXPECT_TRUE(std::isfinite(Axis(9).value));
}

TEST_F(InputManagerTest, NamedQueriesTakeTheLargestAxis)
{
    // Row 0 reads 0 and row 9 reads -1, so the query picks by magnitude and keeps the sign. A
    // plain maximum would have answered 0.
    m_Input->SetJoystickAxis(1, 0, -1.0f);
    m_Input->ProcessInput();
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), -1.0f);
    // Axis names are case sensitive, and an unknown name answers 0 without an error.
    EXPECT_EQ(m_Input->GetAxis("horizontal"), 0.0f);

    // Equal magnitudes: the earlier (key) axis wins.
    Axis(0).value = 0.5f;
    Axis(9).value = -0.5f;
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 0.5f);

    m_Input->m_MouseDelta[0] = 10.0f;
    m_Input->m_MouseDelta[3] = 2.0f;
    // The new row has to be in the list before ProcessInput, which computes the values. Axis
    // number 5 reads slot 3 of the delta here: 2.0 times 0.1 gives 0.2.
    InputAxis scroll("Scroll");
    scroll.InitMouseAxis(5);
    m_Input->GetAxes().push_back(scroll);
    m_Input->ProcessInput();
    EXPECT_FLOAT_EQ(m_Input->GetAxisRaw("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Scroll"), 0.2f);
}

TEST_F(InputManagerTest, KeyStatesAndButtons)
{
    const int space = StringToKey("space");
    // A tap shorter than a frame must not get lost: held, down and up are all true together until
    // ClearFrameState.
    m_Input->SetKeyState(space, true);
    m_Input->SetKeyState(space, false);
    EXPECT_TRUE(m_Input->GetKey(space));
    EXPECT_TRUE(m_Input->GetKeyDown(space));
    EXPECT_TRUE(m_Input->GetKeyUp(space));
    EXPECT_TRUE(m_Input->GetAnyKeyDown());
    // Space serves two names, "Jump" and "Submit", so one key answers both queries.
    EXPECT_TRUE(m_Input->GetButtonDown("Jump"));
    EXPECT_TRUE(m_Input->GetButtonUp("Submit"));
    m_Input->ClearFrameState();
    EXPECT_FALSE(m_Input->GetKey(space));
    EXPECT_FALSE(m_Input->GetKeyDown(space));
    EXPECT_FALSE(m_Input->GetKeyUp(space));
    EXPECT_FALSE(m_Input->GetAnyKeyDown());

    // A repeated down is not a new press.
    m_Input->SetKeyState(space, true);
    // Clearing ends the press but not the hold. The second down below then finds the key already
    // held and reports no new press.
    m_Input->ClearFrameState();
    m_Input->SetKeyState(space, true);
    EXPECT_TRUE(m_Input->GetKey(space));
    EXPECT_FALSE(m_Input->GetKeyDown(space));

    // Codes outside the range are ignored altogether; they must not set the any-key flag either.
    m_Input->SetKeyState(570, true);
    m_Input->SetKeyState(-1, true);
    EXPECT_FALSE(m_Input->GetKey(570));
    EXPECT_FALSE(m_Input->GetAnyKeyDown());

    // Button-down queries skip axes that are not key axes; the held query does not.
    InputAxis stick("Fire1");
    // InitJoystickAxis makes this a joystick row, and the button is added afterwards. That gives a
    // row with a button that is not a key axis, the case in which the two queries differ.
    stick.InitJoystickAxis(0, false);
    stick.positiveButton = StringToKey("joystick button 7");
    m_Input->GetAxes().push_back(stick);
    m_Input->SetKeyState(stick.positiveButton, true);
    EXPECT_TRUE(m_Input->GetButton("Fire1"));
    EXPECT_FALSE(m_Input->GetButtonDown("Fire1"));

    // Each kind of state is filled first, and space is still held from above. CheckConsistency
    // drops keys, joystick values, deltas and axis values but keeps the pointer position.
    m_Input->SetJoystickAxis(1, 0, 1.0f);
    m_Input->m_MouseDelta[1] = 3.0f;
    Axis(0).value = 0.5f;
    m_Input->m_MousePosition[0] = 12.0f;
    m_Input->CheckConsistency();
    EXPECT_FALSE(m_Input->GetKey(space));
    EXPECT_EQ(m_Input->GetJoystickAxis(1, 0), 0.0f);
    EXPECT_EQ(m_Input->m_MouseDelta[1], 0.0f);
    EXPECT_EQ(Axis(0).value, 0.0f);
    EXPECT_EQ(m_Input->m_MousePosition[0], 12.0f);
}

TEST_F(InputManagerTest, AxesAreStoredWithKeyNames)
{
    // One default row is left, "Horizontal". The reference taken next is last used before the
    // push_back, which may move the row.
    m_Input->GetAxes().resize(1);
    InputAxis& axis = Axis(0);
    axis.negativeButton = 65; // no name: stored empty, read back as no key
    axis.invert = true;
    axis.joyNum = 3;
    m_Input->GetAxes().push_back(InputAxis("Extra"));

    Bytes bytes;
    {
        DynamicArray<uint8_t> array;
        MemoryCacheWriter cacher(array);
        BinaryWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(cacher);
        m_Input->VirtualTransferWrite(writer);
        // Finish has to run before the bytes are copied out, so that what the cached writer still
        // holds reaches the array.
        writer.GetCachedWriter().Finish();
        bytes = ToBytes(array);
    }
    // Count, then "Horizontal": a 4-byte length and 10 characters padded to 12.
    ASSERT_GE(bytes.size(), 20u);
    // The count 2 fills bytes 0 to 3 and the name length 10 bytes 4 to 7, low byte first. The
    // characters are bytes 8 to 17, followed by two bytes of padding up to 20.
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4], 10);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 18), "Horizontal");

    // The second manager starts with its own 18 default rows, so ending up with two shows that
    // reading replaces the list instead of adding to it.
    ScopedManager<InputManager> loaded{kInputManagerSlot};
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    loaded->VirtualTransferRead(reader);
    EXPECT_FALSE(reader.HasFailed());
    // Reading must stop exactly at the end of the data; a field read in another size or order than
    // it was written would normally end elsewhere.
    EXPECT_EQ(reader.GetCachedReader().End(), bytes.size());
    ASSERT_EQ(loaded->GetAxes().size(), 2u);
    const InputAxis& read = loaded->GetAxes()[0];
    EXPECT_EQ(read.m_Name, "Horizontal");
    EXPECT_EQ(read.positiveButton, StringToKey("right"));
    EXPECT_EQ(read.negativeButton, 0);
    EXPECT_EQ(read.altNegativeButton, StringToKey("a"));
    EXPECT_EQ(read.sensitivity, 3.0f);
    EXPECT_TRUE(read.snap);
    EXPECT_TRUE(read.invert);
    EXPECT_EQ(read.joyNum, 3);
    EXPECT_EQ(loaded->GetAxes()[1].m_Name, "Extra");
    EXPECT_EQ(loaded->GetAxes()[1].dead, 0.001f);

    TypeTree root;
    TypeTreeTransfer typeTree(root, 0);
    m_Input->VirtualTransferTypeTree(typeTree);
    EXPECT_EQ(root.m_Version, 2);
    ASSERT_EQ(root.m_Children.size(), 1u);
    const TypeTree& axes = root.m_Children.front();
    EXPECT_EQ(axes.m_Name, "m_Axes");
    EXPECT_EQ(axes.m_Type, "vector");
    EXPECT_EQ(axes.m_MetaFlag & 0x800u, 0x800u);
    ASSERT_FALSE(axes.m_Children.empty());
    ASSERT_FALSE(axes.m_Children.front().m_Children.empty());
    // The array node holds the size first and the element last, so back() is the description of
    // one InputAxis.
    const TypeTree& element = axes.m_Children.front().m_Children.back();
    EXPECT_EQ(element.m_Type, "InputAxis");
    EXPECT_EQ(element.m_Version, 3);
    std::vector<std::string> fields;
    for (const TypeTree& field : element.m_Children)
        fields.push_back(std::string(field.m_Name.c_str()) + ":" + field.m_Type.c_str());
    // The order of the fields is the order in the stored bytes, so moving one changes the format.
    // Key codes appear as strings because they are stored by name.
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name:string", "descriptiveName:string",
                                                "descriptiveNegativeName:string", "negativeButton:string",
                                                "positiveButton:string", "altNegativeButton:string",
                                                "altPositiveButton:string", "gravity:float", "dead:float",
                                                "sensitivity:float", "snap:bool", "invert:bool", "type:int",
                                                "axis:int", "joyNum:int"}));
    // Field 11 is invert, the second of two one-byte bools. The alignment after it brings the int
    // that follows back to a 4-byte boundary.
    EXPECT_NE(std::next(element.m_Children.begin(), 11)->m_MetaFlag & kAlignAfterMetaFlag, 0u);
}
