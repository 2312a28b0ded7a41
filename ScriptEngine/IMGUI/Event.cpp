/*
 * Gives scripts an input event whose properties are fetched from the engine at each call, and
 * builds type tests, hashing, equality and text on top of those getters. An event gets its engine
 * side from Init in the constructor and gives it up through Cleanup when it is finalized. One
 * master event, created on first need, is shared through static fields and can be made current for
 * both the script side and the engine. The text forms look up enum names in the member lists
 * registered near the end, so those lists affect what ToString prints.
 */
#include "ScriptEngine/IMGUI/Event.h"

#include "Platform/ScriptRuntime/InternalCalls/EventCalls.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
// Returns the first member whose value matches, so where two names share a value the earlier one
// in the list wins. A value without a member comes back as its decimal number, 99 as "99".
template <class E>
std::string MemberName(E value)
{
    for (const ScriptRuntime::ScriptEnumMember& member : ScriptRuntime::ClassGetEnumMembers(ScriptClassOf<E>()))
        if (member.value == static_cast<int64_t>(value))
            return member.name;
    return std::to_string(static_cast<int64_t>(value));
}

// Returns the string as a ScriptObject* so that it can sit in the argument arrays of the composite
// formatter.
ScriptObject* BoxedText(const std::string& text)
{
    return ScriptRuntime::StringNewUTF8(text.c_str());
}
} // namespace

std::string EventTypeName(EventType type)
{
    return MemberName(type);
}

// Joins the names of all members contained in the flags, or gives the plain number when some bit
// has no name. With members for 1 and 2 but none for 256, the value 3 yields both names, while 257
// yields "257" and not a partial list.
std::string EventModifiersName(EventModifiers modifiers)
{
    const auto bits = static_cast<int64_t>(modifiers);
    if (bits == 0)
        return "None";
    std::string text;
    int64_t named = 0;
    for (const ScriptRuntime::ScriptEnumMember& member : ScriptRuntime::ClassGetEnumMembers(ScriptClassOf<EventModifiers>()))
    {
        // Zero is contained in every value, so without the first test a zero member would be
        // listed each time. The second test demands all bits of a member, not just one of them.
        if (member.value == 0 || (bits & member.value) != member.value)
            continue;
        text += text.empty() ? "" : ", ";
        text += member.name;
        // Collects the bits that have been named, for the completeness check after the loop.
        named |= member.value;
    }
    return named == bits ? text : std::to_string(bits);
}

std::string KeyCodeName(KeyCode code)
{
    return MemberName(code);
}

// m_Ptr is null before the finalizer is registered, and the finalizer is registered before Init,
// so if Init raises, Cleanup later meets a null pointer and not an indeterminate one.
Event::Event() : m_Ptr(nullptr)
{
    ScriptRuntime::RegisterFinalizer(this, &Event::Finalize);
    Init();
}

void Event::Init()
{
    CallEngine<InternalCalls::Event::Init>(this);
}

void Event::Cleanup()
{
    CallEngine<InternalCalls::Event::Cleanup>(this);
}

// The cast holds because the constructor registers this function for Event objects.
void Event::Finalize(ScriptObject* object)
{
    static_cast<Event*>(object)->Cleanup();
}

EventType Event::get_rawType()
{
    return static_cast<EventType>(CallEngine<InternalCalls::Event::get_rawType>(this));
}

EventType Event::get_type()
{
    return static_cast<EventType>(CallEngine<InternalCalls::Event::get_type>(this));
}

EventType Event::GetTypeForControl(int32_t controlID)
{
    return static_cast<EventType>(CallEngine<InternalCalls::Event::GetTypeForControl>(this, controlID));
}

Vector2 Event::get_mousePosition()
{
    Vector2 value;
    CallEngine<InternalCalls::Event::Internal_GetMousePosition>(this, &value);
    return value;
}

Vector2 Event::get_delta()
{
    Vector2 value;
    CallEngine<InternalCalls::Event::Internal_GetMouseDelta>(this, &value);
    return value;
}

EventModifiers Event::get_modifiers()
{
    return static_cast<EventModifiers>(CallEngine<InternalCalls::Event::get_modifiers>(this));
}

char16_t Event::get_character()
{
    return CallEngine<InternalCalls::Event::get_character>(this);
}

ScriptString* Event::get_commandName()
{
    return CallEngine<InternalCalls::Event::get_commandName>(this);
}

KeyCode Event::get_keyCode()
{
    return static_cast<KeyCode>(CallEngine<InternalCalls::Event::get_keyCode>(this));
}

void Event::Use()
{
    CallEngine<InternalCalls::Event::Use>(this);
}

bool Event::get_isKey()
{
    const EventType type = get_type();
    return type == EventType::KeyDown || type == EventType::KeyUp;
}

// Relies on the numeric order of EventType: whatever lies below KeyDown is a mouse event. A new
// value placed there would also be treated as one by GetHashCode, Equals and ToString.
bool Event::get_isMouse()
{
    return static_cast<int32_t>(get_type()) < static_cast<int32_t>(EventType::KeyDown);
}

void Event::Internal_SetNativeEvent(void* ptr)
{
    CallEngine<InternalCalls::Event::Internal_SetNativeEvent>(ptr);
}

// The master event is created once and reused by later calls.
void Event::Internal_MakeMasterEventCurrent()
{
    if (s_MasterEvent == nullptr)
        s_MasterEvent = ScriptNew<Event>();
    // The script side and the engine each keep their own notion of the current event, so both are
    // switched together; changing only one would leave them pointing at different events.
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

// The caller supplies the event object that the engine call works on; none is created here.
bool Event::PopEvent(Event* outEvent)
{
    return CallEngine<InternalCalls::Event::PopEvent>(outEvent);
}

// Key events hash their key code, mouse events their position, and other events start from 1.
// Unsigned arithmetic lets the multiplication wrap on overflow without undefined behaviour.
int32_t Event::GetHashCode()
{
    uint32_t hash = 1;
    if (get_isKey())
        hash = static_cast<uint16_t>(get_keyCode());
    if (get_isMouse())
    {
        const Vector2 position = get_mousePosition();
        // The shift of the y hash makes the mix depend on which coordinate is which, so (a, b) and
        // (b, a) do not collide by symmetry.
        hash = static_cast<uint32_t>(ScriptFloatHash(position.x)) ^ (static_cast<uint32_t>(ScriptFloatHash(position.y)) << 2);
    }
    // The modifiers are merged with OR after the multiplication: an event that is neither key nor
    // mouse, with modifier bits 2, gives 37 | 2 = 39.
    return static_cast<int32_t>((hash * 37u) | static_cast<uint32_t>(get_modifiers()));
}

bool Event::Equals(ScriptObject* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    // Requires exactly the Event class, which makes the cast below valid. It has to follow the
    // null test, since the class is read from the object.
    if (ScriptRuntime::ObjectGetClass(other) != ScriptClassOf<Event>())
        return false;
    auto* event = static_cast<Event*>(other);
    if (get_type() != event->get_type() || get_modifiers() != event->get_modifiers())
        return false;
    if (get_isKey())
        return get_keyCode() == event->get_keyCode() && get_modifiers() == event->get_modifiers();
    // Compares the squared distance, so positions closer than about 0.00001 count as equal:
    // 0.000005 apart gives 2.5e-11 and passes, 0.00002 apart gives 4e-10 and does not.
    if (get_isMouse())
        return Vector2::SqrMagnitude(get_mousePosition() - event->get_mousePosition()) < 9.9999994e-11f;
    // Events of other types, such as Repaint or Layout, are equal only to themselves, through the
    // identity test above.
    return false;
}

ScriptString* Event::ToString()
{
    const EventType type = get_type();
    if (get_isKey())
    {
        const char16_t character = get_character();
        // A key event without a character shows a backslash and a zero in that place, as the
        // doubled backslash puts both into the text.
        if (character == 0)
        {
            ScriptObject* args[] = {BoxedText(EventTypeName(type)), BoxedText(EventModifiersName(get_modifiers())),
                                    BoxedText(KeyCodeName(get_keyCode()))};
            return ScriptRuntime::StringNewUTF8(
                ScriptRuntime::FormatCompositeUTF8("Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}", args, 3)
                    .c_str());
        }
        // The character is written as its decimal code, so 'a' appears as 97.
        const std::string text = "Event:" + EventTypeName(type) + "   Character:" + std::to_string(int32_t(character)) +
                                 "   Modifiers:" + EventModifiersName(get_modifiers()) +
                                 "   KeyCode:" + KeyCodeName(get_keyCode());
        return ScriptRuntime::StringNewUTF8(text.c_str());
    }
    if (get_isMouse())
    {
        // The position uses the text form of Vector2. The count given to the formatter must match
        // this array and the highest placeholder.
        ScriptObject* args[] = {BoxedText(EventTypeName(type)), get_mousePosition().ToString(),
                                BoxedText(EventModifiersName(get_modifiers()))};
        return ScriptRuntime::StringNewUTF8(
            ScriptRuntime::FormatCompositeUTF8("Event: {0}   Position: {1} Modifiers: {2}", args, 3).c_str());
    }
    // Command events are the ones whose command name is shown, in quotes after the type.
    if (type == EventType::ExecuteCommand || type == EventType::ValidateCommand)
    {
        ScriptObject* args[] = {BoxedText(EventTypeName(type)), get_commandName()};
        return ScriptRuntime::StringNewUTF8(ScriptRuntime::FormatCompositeUTF8("Event: {0}  \"{1}\"", args, 2).c_str());
    }
    return ScriptRuntime::StringNewUTF8(EventTypeName(type).c_str());
}

// MemberName takes the first match, so a lower-case spelling that shares its value with a
// capitalised one belongs after it if the capitalised name is to be printed.
SCRIPT_ENUM_MEMBERS_AT(EventType, DeclareMembersOfEventType)
{
    SCRIPT_ENUM_MEMBER(MouseDown);
    SCRIPT_ENUM_MEMBER(MouseUp);
    SCRIPT_ENUM_MEMBER(MouseMove);
    SCRIPT_ENUM_MEMBER(MouseDrag);
    SCRIPT_ENUM_MEMBER(KeyDown);
    SCRIPT_ENUM_MEMBER(KeyUp);
    SCRIPT_ENUM_MEMBER(ScrollWheel);
    SCRIPT_ENUM_MEMBER(Repaint);
    SCRIPT_ENUM_MEMBER(Layout);
    SCRIPT_ENUM_MEMBER(DragUpdated);
    SCRIPT_ENUM_MEMBER(DragPerform);
    SCRIPT_ENUM_MEMBER(Ignore);
    SCRIPT_ENUM_MEMBER(Used);
    SCRIPT_ENUM_MEMBER(ValidateCommand);
    SCRIPT_ENUM_MEMBER(ExecuteCommand);
    SCRIPT_ENUM_MEMBER(DragExited);
    SCRIPT_ENUM_MEMBER(ContextClick);
    SCRIPT_ENUM_MEMBER(mouseDown);
    SCRIPT_ENUM_MEMBER(mouseUp);
    SCRIPT_ENUM_MEMBER(mouseMove);
    SCRIPT_ENUM_MEMBER(mouseDrag);
    SCRIPT_ENUM_MEMBER(keyDown);
    SCRIPT_ENUM_MEMBER(keyUp);
    SCRIPT_ENUM_MEMBER(scrollWheel);
    SCRIPT_ENUM_MEMBER(repaint);
    SCRIPT_ENUM_MEMBER(layout);
    SCRIPT_ENUM_MEMBER(dragUpdated);
    SCRIPT_ENUM_MEMBER(dragPerform);
    SCRIPT_ENUM_MEMBER(ignore);
    SCRIPT_ENUM_MEMBER(used);
}

// EventModifiersName walks this enum's member list, so the order of the list is also the order of
// the names in a combined text.
SCRIPT_ENUM_MEMBERS_AT(EventModifiers, DeclareMembersOfEventModifiers)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Shift);
    SCRIPT_ENUM_MEMBER(Control);
    SCRIPT_ENUM_MEMBER(Alt);
    SCRIPT_ENUM_MEMBER(Command);
    SCRIPT_ENUM_MEMBER(Numeric);
    SCRIPT_ENUM_MEMBER(CapsLock);
    SCRIPT_ENUM_MEMBER(FunctionKey);
}

// Init and Cleanup are private to scripts because the constructor and the finalizer call them as a
// pair.
SCRIPT_MEMBERS(Event)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_STATIC_FIELD(s_Current).Private();
    SCRIPT_STATIC_FIELD(s_MasterEvent).Private();
    SCRIPT_METHOD(get_current);
    SCRIPT_METHOD(get_rawType);
    SCRIPT_METHOD(get_type);
    SCRIPT_METHOD(GetTypeForControl);
    SCRIPT_METHOD(get_mousePosition);
    SCRIPT_METHOD(get_delta);
    SCRIPT_METHOD(get_modifiers);
    SCRIPT_METHOD(get_character);
    SCRIPT_METHOD(get_commandName);
    SCRIPT_METHOD(get_keyCode);
    SCRIPT_METHOD(Use);
    SCRIPT_METHOD(get_isKey);
    SCRIPT_METHOD(get_isMouse);
    SCRIPT_METHOD(Internal_SetNativeEvent);
    SCRIPT_METHOD(Internal_MakeMasterEventCurrent);
    SCRIPT_METHOD(PopEvent);
    SCRIPT_METHOD(GetHashCode);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(ToString);
    SCRIPT_METHOD(Init).Private();
    SCRIPT_METHOD(Cleanup).Private();
}
}
