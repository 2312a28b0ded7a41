/*
 * Reads a JSON feed of input events into a checked, frame-ordered list and later replays that list
 * as SDL input. ParseScriptedInput drives a FeedReader through the JSON library's events: fields
 * gather until an event's closing brace, then the event is judged as a whole and appended. The
 * first failure stops the parse with a file-and-line reason and leaves the feed empty. A
 * ScriptedInput owns the finished feed and walks it once, front to back, as PushFrame is called
 * with rising frame numbers. Keys, text, mouse and fingers go into SDL's event queue, while
 * controllers become virtual joysticks whose state is set directly.
 */
#include "Platform/Host/ScriptedInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace scripted_input
{
// The feed is read through the library's event interface so that every value keeps the line it
// stood on: the library reports no positions, so the input iterator counts what it hands over.
class CountingIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The begin and end iterators and the copies the library makes share one mark through this
    // pointer, so the mark outlives whichever copy did the reading. Construction alone does not
    // move it.
    CountingIterator(const char* at, const char** furthest) : m_At(at), m_Furthest(furthest) {}
    reference operator*() const { return *m_At; }
    CountingIterator& operator++()
    {
        // The mark ends up one past the character just handed over, so its distance from the
        // text's start is the number of characters consumed.
        ++m_At;
        *m_Furthest = m_At;
        return *this;
    }
    // Only the position counts: the mark is shared bookkeeping and says nothing about whether the
    // end is reached.
    bool operator==(const CountingIterator& other) const { return m_At == other.m_At; }

private:
    const char* m_At;
    const char** m_Furthest;
};

// Writes up to six significant digits without trailing zeros, so a reason says "1.5" and not
// "1.500000" as std::to_string would.
std::string FormatNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// One scalar of an event, with its line.
struct FieldValue
{
    enum Type
    {
        kNull,
        kBool,
        kNumber,
        kString,
    };
    Type type = kNull;
    double number = 0;
    // True only for numbers written without a fraction or exponent that fit int64_t. A 3.0 arrives
    // as a float and leaves this false, so it does not pass for a frame number.
    bool integral = false;
    int64_t integer = 0;
    std::string text;
    int line = 0;
};

// An event's fields may come in any order, so they are kept here until the closing brace tells
// which kind they make up. The map is sorted by name, so of several misplaced fields the
// alphabetically first is the one reported.
struct EventFields
{
    int line = 0;
    std::map<std::string, FieldValue> fields;

    // The pointer leads into the map and holds only until m_Event is replaced at the next event's
    // opening brace. Null means the field was not given.
    const FieldValue* Find(const char* name) const
    {
        const auto found = fields.find(name);
        return found != fields.end() ? &found->second : nullptr;
    }
};

// The fields an event may have, and what each holds.
struct FieldRule
{
    const char* name;
    FieldValue::Type type;
    // Asks for FieldValue::integral on top of the type; it has a meaning only for kNumber.
    bool whole;
    // Completes the sentence "'name' must be ..." in the reasons.
    const char* expected;
};
// Types are checked against this table as each value arrives, which is why the Finish methods read
// text, number or integer without looking at the type again.
constexpr FieldRule kEventFields[] = {
    {"frame", FieldValue::kNumber, true, "a whole number"},   {"key", FieldValue::kString, false, "a string"},
    {"text", FieldValue::kString, false, "a string"},         {"mouse", FieldValue::kString, false, "a string"},
    {"finger", FieldValue::kNumber, true, "a whole number"},  {"controller", FieldValue::kString, false, "a string"},
    {"action", FieldValue::kString, false, "a string"},       {"button", FieldValue::kString, false, "a string"},
    {"axis", FieldValue::kString, false, "a string"},         {"value", FieldValue::kNumber, false, "a number"},
    {"x", FieldValue::kNumber, false, "a number"},            {"y", FieldValue::kNumber, false, "a number"},
};
// The field that names an event's kind, and the others each kind takes.
struct KindRule
{
    const char* name;
    std::vector<std::string> fields;
};
// These lists say what is allowed, not what is required: FinishEvent demands the frame, and the
// Finish methods demand the rest. A new kind needs a row here, a row in kEventFields for its
// naming field, and a branch in FinishEvent, whose last branch takes whatever is left as a
// controller.
const KindRule kKinds[] = {
    {"key", {"frame", "key", "action"}},
    {"text", {"frame", "text"}},
    {"mouse", {"frame", "mouse", "action", "x", "y"}},
    {"finger", {"frame", "finger", "action", "x", "y"}},
    {"controller", {"frame", "controller", "action", "button", "axis", "value"}},
};

// Null for an unknown name. key() refuses such names before it stores m_FieldName, so the later
// lookups by m_FieldName dereference the result without a test.
const FieldRule* FindFieldRule(const std::string& name)
{
    for (const FieldRule& rule : kEventFields)
        if (name == rule.name)
            return &rule;
    return nullptr;
}

struct MouseButtonName
{
    const char* name;
    int button;
};
// Matched exactly, in lower case, unlike key names, which SDL compares without regard to case.
constexpr MouseButtonName kMouseButtons[] = {
    {"left", SDL_BUTTON_LEFT}, {"middle", SDL_BUTTON_MIDDLE}, {"right", SDL_BUTTON_RIGHT},
    {"x1", SDL_BUTTON_X1},     {"x2", SDL_BUTTON_X2},
};

class FeedReader
{
public:
    // The reader keeps a view of the text and references to the name and the feed, so all three
    // must outlive it.
    FeedReader(std::string_view text, const std::string& fileName, ScriptedInputFeed& feed)
        : m_Text(text), m_FileName(fileName), m_Feed(feed), m_Furthest(text.data())
    {
    }

    // Good for one call: the parse state, the sets of what is down or attached and the error are
    // never reset. The library's own result is not needed, since an empty m_Error already means
    // success.
    bool Read(std::string& error)
    {
        const char* begin = m_Text.data();
        const char* end = begin + m_Text.size();
        // Every way the parse stops early leaves its reason in m_Error.
        nlohmann::json::sax_parse(CountingIterator(begin, &m_Furthest), CountingIterator(end, &m_Furthest), this);
        error = m_Error;
        return m_Error.empty();
    }

    // The library's event interface.
    bool null() { return Scalar(FieldValue{}); }
    // No field takes true or false, so outside "checks" this value ends in a type error from
    // Scalar.
    bool boolean(bool value)
    {
        FieldValue field;
        field.type = FieldValue::kBool;
        field.number = value;
        return Scalar(field);
    }
    // The library reports integers with a minus sign here and the others through number_unsigned,
    // so a finger of -1 comes this way and is refused later by its sign.
    bool number_integer(int64_t value)
    {
        FieldValue field;
        field.type = FieldValue::kNumber;
        field.number = static_cast<double>(value);
        field.integral = true;
        field.integer = value;
        return Scalar(field);
    }
    bool number_unsigned(uint64_t value)
    {
        FieldValue field;
        field.type = FieldValue::kNumber;
        field.number = static_cast<double>(value);
        // Past the signed range no frame or finger number is meant.
        field.integral = value <= static_cast<uint64_t>(INT64_MAX);
        // The cast happens only for values that fit. 9223372036854775808 is one too many: it stays
        // non-integral, and a frame or finger given so is told it must be a whole number.
        field.integer = field.integral ? static_cast<int64_t>(value) : 0;
        return Scalar(field);
    }
    bool number_float(double value, const std::string&)
    {
        FieldValue field;
        field.type = FieldValue::kNumber;
        field.number = value;
        return Scalar(field);
    }
    bool string(std::string& value)
    {
        FieldValue field;
        field.type = FieldValue::kString;
        field.text = value;
        return Scalar(field);
    }
    // JSON text has no binary values, but the event interface demands the method.
    bool binary(nlohmann::json::binary_t&) { return Fail(LineOfLastValue(), "binary values have no meaning here"); }
    // The size is ignored because the library cannot know it in advance for JSON text. As with the
    // other events, returning false stops the parse.
    bool start_object(size_t);
    bool end_object();
    bool start_array(size_t);
    bool end_array();
    bool key(std::string& name);
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& exception);

private:
    // Where the next event of the parse belongs. The path is kRoot, kRootObject, then kEvents and
    // kEvent in turn for each event, and back to kRootObject when the list closes; "checks" is a
    // side trip from kRootObject. After the root's closing brace the state stays kRootObject.
    enum State
    {
        kRoot,
        kRootObject,
        kEvents,
        kEvent,
        // Inside the replay's "checks", which the run does not read.
        kChecks,
    };

    // The line of the character at offset (1-based), counted on from the last answer.
    int LineAt(size_t offset)
    {
        offset = std::min(offset, m_Text.size());
        // The count only runs forward, so an earlier offset starts again from the top. Offsets
        // mostly grow during a parse, which keeps the whole job near one pass over the text
        // instead of one pass per value.
        if (offset < m_CountedTo)
        {
            m_CountedTo = 0;
            m_CountedLines = 1;
        }
        m_CountedLines += static_cast<int>(std::count(m_Text.begin() + m_CountedTo, m_Text.begin() + offset, '\n'));
        m_CountedTo = offset;
        return m_CountedLines;
    }
    // The last character read belongs to the value just reported, or follows a number.
    int LineOfLastValue()
    {
        const size_t consumed = static_cast<size_t>(m_Furthest - m_Text.data());
        return LineAt(consumed > 0 ? consumed - 1 : 0);
    }
    // Keeps the first reason and ignores later ones. Returning false lets callers write "return
    // Fail(...)", and that false travels back to the library and ends the parse.
    bool Fail(int line, const std::string& reason)
    {
        if (m_Error.empty())
            m_Error = m_FileName + ":" + std::to_string(line) + ": " + reason;
        return false;
    }

    // Takes its own copy, because it stamps the line on the value and may then move it into
    // m_Event.
    bool Scalar(FieldValue value);
    // Why a top-level field's value does not do.
    std::string RootTypeError() const;
    bool FinishEvent();
    // The Finish methods are called only by FinishEvent, after it has found the naming field and
    // refused foreign ones. Each sets the kind and what belongs to it in out, whose frame and line
    // are filled already.
    bool FinishKey(const EventFields& event, ScriptedInputEvent& out);
    bool FinishText(const EventFields& event, ScriptedInputEvent& out);
    bool FinishMouse(const EventFields& event, ScriptedInputEvent& out);
    bool FinishFinger(const EventFields& event, ScriptedInputEvent& out);
    bool FinishController(const EventFields& event, ScriptedInputEvent& out);
    // The event's action among the names given (in the order the reason lists them).
    bool ReadAction(const EventFields& event, const char* what, const std::vector<std::string>& actions,
                    std::string& action);
    bool ReadPosition(const EventFields& event, const char* what, bool required, ScriptedInputEvent& out);

    std::string_view m_Text;
    const std::string& m_FileName;
    ScriptedInputFeed& m_Feed;
    const char* m_Furthest;
    // Goes together with m_CountedLines: that is 1 plus the newlines before this offset. Change
    // both or neither.
    size_t m_CountedTo = 0;
    int m_CountedLines = 1;
    std::string m_Error;
    State m_State = kRoot;
    // The top-level field whose value is being read; start_object, start_array and Scalar decide
    // by it what may follow.
    std::string m_RootKey;
    std::set<std::string> m_RootKeysSeen;
    // Set only to names found in kEventFields.
    std::string m_FieldName;
    // How deep inside "checks" the reader is.
    int m_ChecksDepth = 0;
    EventFields m_Event;
    // Starting at 0 lets the first event have any permitted frame.
    int m_LastFrame = 0;
    // What the events so far leave down and attached, to catch a feed that would be ignored.
    std::set<int64_t> m_FingersDown;
    std::set<std::string> m_ControllersAttached;
};

bool FeedReader::start_object(size_t)
{
    const int line = LineOfLastValue();
    switch (m_State)
    {
    case kRoot: m_State = kRootObject; return true;
    case kChecks: ++m_ChecksDepth; return true;
    case kEvents:
        // Drops the fields of the event before; otherwise its names would count as given twice.
        m_Event = EventFields();
        m_Event.line = line;
        m_State = kEvent;
        return true;
    case kEvent: return Fail(line, "'" + m_FieldName + "' must be " + FindFieldRule(m_FieldName)->expected);
    case kRootObject: break;
    }
    // Of the four top-level fields only "checks" takes an object. For the others the brace is a
    // wrong type.
    if (m_RootKey != "checks")
        return Fail(line, RootTypeError());
    m_State = kChecks;
    // The opening brace of "checks" itself counts as 1. For {"a": [1]} the depth goes 1, 2, 1, 0,
    // and at 0 the reader is back among the top-level fields.
    m_ChecksDepth = 1;
    return true;
}

bool FeedReader::start_array(size_t)
{
    const int line = LineOfLastValue();
    switch (m_State)
    {
    case kRoot: return Fail(line, "the feed must be a JSON object");
    case kEvents: return Fail(line, "an event must be an object");
    case kEvent: return Fail(line, "'" + m_FieldName + "' must be " + FindFieldRule(m_FieldName)->expected);
    case kChecks: ++m_ChecksDepth; return true;
    case kRootObject: break;
    }
    // A list is accepted at the top level only as the value of "events".
    if (m_RootKey != "events")
        return Fail(line, RootTypeError());
    m_State = kEvents;
    return true;
}

// The last sentence can only concern "description", since key() lets no other names through. The
// frameTime sentence serves both a wrong type and a number out of range.
std::string FeedReader::RootTypeError() const
{
    if (m_RootKey == "events")
        return "'events' must be a list of events";
    if (m_RootKey == "frameTime")
        return "'frameTime' must be a number of seconds above 0 and at most 1";
    if (m_RootKey == "checks")
        return "'checks' must be an object";
    return "'" + m_RootKey + "' must be a string";
}

bool FeedReader::end_array()
{
    if (m_State == kChecks)
    {
        if (--m_ChecksDepth == 0)
            m_State = kRootObject;
        return true;
    }
    // Other arrays are entered only as the event list.
    m_State = kRootObject;
    return true;
}

bool FeedReader::end_object()
{
    if (m_State == kChecks)
    {
        if (--m_ChecksDepth == 0)
            m_State = kRootObject;
        return true;
    }
    // The root's end needs nothing: the parser itself refuses anything after it.
    if (m_State != kEvent)
        return true;
    // Back in the list before the event is judged, so the next brace opens a new event.
    // FinishEvent's result decides whether the parse goes on.
    m_State = kEvents;
    return FinishEvent();
}

bool FeedReader::key(std::string& name)
{
    const int line = LineOfLastValue();
    // Names inside "checks" are not looked at, so neither unknown nor repeated ones matter there.
    if (m_State == kChecks)
        return true;
    if (m_State == kRootObject)
    {
        if (name != "frameTime" && name != "events" && name != "description" && name != "checks")
            return Fail(line, "unknown field '" + name + "' (frameTime, events, description or checks)");
        // The library reports repeated names without complaint. Without this test a second
        // "events" list would add to the first, and a second frameTime would replace the first.
        if (!m_RootKeysSeen.insert(name).second)
            return Fail(line, "'" + name + "' is given twice");
        m_RootKey = name;
        return true;
    }
    if (FindFieldRule(name) == nullptr)
        return Fail(line, "unknown field '" + name + "'");
    // The later emplace keeps an existing entry, so without this test a repeated field's second
    // value would vanish silently.
    if (m_Event.fields.contains(name))
        return Fail(line, "'" + name + "' is given twice");
    m_FieldName = name;
    return true;
}

bool FeedReader::Scalar(FieldValue value)
{
    value.line = LineOfLastValue();
    switch (m_State)
    {
    case kRoot: return Fail(value.line, "the feed must be a JSON object");
    case kRootObject: break;
    case kChecks: return true;
    case kEvents: return Fail(value.line, "an event must be an object");
    case kEvent:
    {
        const FieldRule& rule = *FindFieldRule(m_FieldName);
        // "frame": "3" fails by its type, "frame": 3.5 by the whole-number rule. A null fails as
        // well, as no rule has that type.
        if (value.type != rule.type || (rule.whole && !value.integral))
            return Fail(value.line, "'" + m_FieldName + "' must be " + rule.expected);
        m_Event.fields.emplace(m_FieldName, std::move(value));
        return true;
    }
    }
    if (m_RootKey == "description" && value.type == FieldValue::kString)
        return true;
    // A step longer than a second is no frame, and would run thousands of fixed steps in one.
    if (m_RootKey == "frameTime" && value.type == FieldValue::kNumber && value.number > 0.0 && value.number <= 1.0)
    {
        // Written straight into the feed; if something further on fails, ParseScriptedInput clears
        // it again.
        m_Feed.frameTime = value.number;
        return true;
    }
    // Reached by a scalar given for "events" or "checks", by a description that is no string, and
    // by a frameTime that is no number or out of range.
    return Fail(value.line, RootTypeError());
}

bool FeedReader::ReadAction(const EventFields& event, const char* what, const std::vector<std::string>& actions,
                            std::string& action)
{
    // Built for both reasons below. For began, moved and ended the separators are nothing, ", "
    // and " or ", which gives "began, moved or ended".
    std::string choices;
    for (size_t i = 0; i < actions.size(); ++i)
        choices += (i == 0 ? "" : i + 1 == actions.size() ? " or " : ", ") + actions[i];
    const FieldValue* field = event.Find("action");
    if (field == nullptr)
        return Fail(event.line, std::string("a ") + what + " needs an action: " + choices);
    if (std::find(actions.begin(), actions.end(), field->text) == actions.end())
        return Fail(field->line, std::string("unknown ") + what + " action '" + field->text + "' (" + choices + ")");
    action = field->text;
    return true;
}

bool FeedReader::ReadPosition(const EventFields& event, const char* what, bool required, ScriptedInputEvent& out)
{
    const FieldValue* x = event.Find("x");
    const FieldValue* y = event.Find("y");
    // Only a mouse button may leave its position out. hasPosition then stays unset, and Push uses
    // the last mouse position.
    if (x == nullptr && y == nullptr && !required)
        return true;
    // One coordinate alone is refused even where the position is optional.
    if (x == nullptr || y == nullptr)
        return Fail(event.line, std::string("a ") + what + " needs both x and y");
    for (const FieldValue* coordinate : {x, y})
        if (!std::isfinite(coordinate->number))
            return Fail(coordinate->line, "a position must be a finite number of pixels");
    // Kept in pixels of the main view as the feed gives them; Push converts them once it knows the
    // view's scale and size.
    out.x = x->number;
    out.y = y->number;
    out.hasPosition = true;
    return true;
}

bool FeedReader::FinishKey(const EventFields& event, ScriptedInputEvent& out)
{
    // FinishEvent chose this method because the field is there, so Find cannot give null. The same
    // holds for the naming field in the other Finish methods.
    const FieldValue& name = *event.Find("key");
    // SDL's own names, any case ("space", "Return", "a", "Left Shift").
    const SDL_Keycode code = SDL_GetKeyFromName(name.text.c_str());
    if (code == SDLK_UNKNOWN)
        return Fail(name.line, "unknown key name '" + name.text + "'");
    std::string action;
    if (!ReadAction(event, "key event", {"down", "up"}, action))
        return false;
    out.kind = action == "down" ? ScriptedInputKind::kKeyDown : ScriptedInputKind::kKeyUp;
    out.code = code;
    // Looked up separately by the same name. A name SDL knows as a key but not as a scancode gives
    // the unknown scancode, which is not an error here.
    out.scancode = SDL_GetScancodeFromName(name.text.c_str());
    return true;
}

bool FeedReader::FinishText(const EventFields& event, ScriptedInputEvent& out)
{
    // An empty text is accepted; Push then queues nothing for it.
    out.kind = ScriptedInputKind::kText;
    out.text = event.Find("text")->text;
    return true;
}

bool FeedReader::FinishMouse(const EventFields& event, ScriptedInputEvent& out)
{
    const FieldValue& name = *event.Find("mouse");
    if (name.text == "move")
    {
        if (const FieldValue* action = event.Find("action"))
            return Fail(action->line, "a mouse move takes no action");
        out.kind = ScriptedInputKind::kMouseMove;
        return ReadPosition(event, "mouse move", true, out);
    }
    const auto button = std::find_if(std::begin(kMouseButtons), std::end(kMouseButtons),
                                     [&](const MouseButtonName& entry) { return name.text == entry.name; });
    if (button == std::end(kMouseButtons))
        return Fail(name.line, "unknown mouse button '" + name.text + "' (move, left, middle, right, x1 or x2)");
    std::string action;
    if (!ReadAction(event, "mouse button", {"down", "up"}, action))
        return false;
    out.kind = action == "down" ? ScriptedInputKind::kMouseButtonDown : ScriptedInputKind::kMouseButtonUp;
    // The meaning of code depends on the kind: a keycode for keys, SDL's button number for the
    // mouse, and a button or axis number for controllers.
    out.code = button->button;
    return ReadPosition(event, "mouse button", false, out);
}

bool FeedReader::FinishFinger(const EventFields& event, ScriptedInputEvent& out)
{
    const FieldValue& finger = *event.Find("finger");
    // The rule for "finger" demands a whole number, so integer is filled in and can be tested
    // directly.
    if (finger.integer < 0)
        return Fail(finger.line, "a finger's id must not be negative");
    std::string action;
    if (!ReadAction(event, "finger", {"began", "moved", "ended"}, action) ||
        !ReadPosition(event, "finger", true, out))
        return false;
    // ReadAction has let only three actions through, so what is neither began nor moved is ended.
    out.kind = action == "began"   ? ScriptedInputKind::kFingerBegan
               : action == "moved" ? ScriptedInputKind::kFingerMoved
                                   : ScriptedInputKind::kFingerEnded;
    out.finger = finger.integer;
    return true;
}

bool FeedReader::FinishController(const EventFields& event, ScriptedInputEvent& out)
{
    const FieldValue& name = *event.Find("controller");
    if (name.text.empty())
        return Fail(name.line, "a controller needs a name");
    // The name goes into SDL's controller mapping, whose fields commas part.
    if (name.text.find(',') != std::string::npos)
        return Fail(name.line, "a controller's name must not hold a comma");
    // For controller events the text field carries the controller's name. It is the key for
    // m_ControllersAttached during the parse and for m_Controllers during the replay.
    out.text = name.text;
    const FieldValue* button = event.Find("button");
    const FieldValue* axis = event.Find("axis");
    const FieldValue* value = event.Find("value");
    if (button != nullptr && axis != nullptr)
        return Fail(event.line, "a controller event has a button or an axis, not both");
    // Tested before the branches, so the button branch and the attach branch need not look for a
    // stray value.
    if (value != nullptr && axis == nullptr)
        return Fail(value->line, "'value' belongs to an axis");
    std::string action;
    if (button != nullptr)
    {
        // SDL's game-controller names: "a", "b", "x", "y", "start", "dpup", "leftshoulder" ...
        out.code = SDL_GameControllerGetButtonFromString(button->text.c_str());
        if (out.code == SDL_CONTROLLER_BUTTON_INVALID)
            return Fail(button->line, "unknown controller button name '" + button->text + "'");
        if (!ReadAction(event, "controller button", {"down", "up"}, action))
            return false;
        out.kind = action == "down" ? ScriptedInputKind::kControllerButtonDown : ScriptedInputKind::kControllerButtonUp;
    }
    else if (axis != nullptr)
    {
        // "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
        out.code = SDL_GameControllerGetAxisFromString(axis->text.c_str());
        if (out.code == SDL_CONTROLLER_AXIS_INVALID)
            return Fail(axis->line, "unknown controller axis name '" + axis->text + "'");
        // The table allows an action for the whole controller kind, so an axis has to refuse it
        // here.
        if (const FieldValue* stray = event.Find("action"))
            return Fail(stray->line, "a controller axis takes a value, not an action");
        if (value == nullptr)
            return Fail(event.line, "a controller axis needs a value from -1 to 1");
        const bool trigger = out.code == SDL_CONTROLLER_AXIS_TRIGGERLEFT || out.code == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const double lowest = trigger ? 0.0 : -1.0;
        // Written as "not inside the range" so that a value which compares false with everything
        // is refused too. A lefttrigger of -0.5 gives "trigger value -0.5 is outside 0 to 1",
        // while a leftx of -0.5 passes.
        if (!(value->number >= lowest && value->number <= 1.0))
            return Fail(value->line, std::string(trigger ? "trigger" : "axis") + " value " +
                                         FormatNumber(value->number) + " is outside " + (trigger ? "0" : "-1") +
                                         " to 1");
        out.kind = ScriptedInputKind::kControllerAxis;
        out.value = value->number;
    }
    else
    {
        // With neither a button nor an axis the event is about the controller itself.
        if (!ReadAction(event, "controller", {"attached", "detached"}, action))
            return false;
        out.kind = action == "attached" ? ScriptedInputKind::kControllerAttached
                                        : ScriptedInputKind::kControllerDetached;
    }
    return true;
}

bool FeedReader::FinishEvent()
{
    const EventFields& event = m_Event;
    const KindRule* kind = nullptr;
    // Runs through all kinds even after a match, since a second match means the event names two
    // kinds and cannot be read as either.
    for (const KindRule& rule : kKinds)
    {
        if (event.Find(rule.name) == nullptr)
            continue;
        if (kind != nullptr)
            return Fail(event.line, std::string("an event is one of key, text, mouse, finger or controller, not both '") +
                                        kind->name + "' and '" + rule.name + "'");
        kind = &rule;
    }
    if (kind == nullptr)
        return Fail(event.line, "an event needs one of key, text, mouse, finger or controller");
    // Catches fields that are known but belong to another kind, such as x and y on a key event,
    // which key() could not judge because the kind was still open.
    for (const auto& [name, value] : event.fields)
        if (std::find(kind->fields.begin(), kind->fields.end(), name) == kind->fields.end())
            return Fail(value.line, "'" + name + "' does not belong to a " + kind->name + " event");
    const FieldValue* frame = event.Find("frame");
    if (frame == nullptr)
        return Fail(event.line, "an event needs a frame");
    if (frame->integer < kFirstScriptedInputFrame)
        return Fail(frame->line, "frame " + std::to_string(frame->integer) +
                                     " takes no input: the start-up runs frames 1 and 2 in one go, so events start at " +
                                     std::to_string(kFirstScriptedInputFrame));
    // Must come before the cast to int below: a frame of 3000000000 fits int64_t but not int.
    if (frame->integer > INT32_MAX)
        return Fail(frame->line, "frame " + std::to_string(frame->integer) + " is beyond any run");

    ScriptedInputEvent out;
    out.frame = static_cast<int>(frame->integer);
    out.line = event.line;
    // A std::string, so that the comparisons below compare characters; on the table's char
    // pointers == would compare addresses.
    const std::string kindName = kind->name;
    const bool read = kindName == "key"      ? FinishKey(event, out)
                      : kindName == "text"   ? FinishText(event, out)
                      : kindName == "mouse"  ? FinishMouse(event, out)
                      : kindName == "finger" ? FinishFinger(event, out)
                                             : FinishController(event, out);
    if (!read)
        return false;
    // Equal frames are fine and keep the order of the feed. PushFrame depends on this order,
    // because it stops at the first event with a later frame.
    if (out.frame < m_LastFrame)
        return Fail(frame->line, "frame " + std::to_string(out.frame) + " goes backwards (after frame " +
                                     std::to_string(m_LastFrame) + ")");
    m_LastFrame = out.frame;

    // Events the host would ignore make a replay silently wrong: refuse them here.
    const std::string fingerName = "finger " + std::to_string(out.finger);
    // Follows the feed as the replay would: began and attached add, ended and detached remove, and
    // anything between needs its finger or controller present. The same finger id or controller
    // name may therefore be used again after it is released.
    switch (out.kind)
    {
    case ScriptedInputKind::kFingerBegan:
        if (!m_FingersDown.insert(out.finger).second)
            return Fail(event.line, fingerName + " is down already");
        break;
    case ScriptedInputKind::kFingerMoved:
    case ScriptedInputKind::kFingerEnded:
        if (!m_FingersDown.contains(out.finger))
            return Fail(event.line, fingerName + " is not down");
        if (out.kind == ScriptedInputKind::kFingerEnded)
            m_FingersDown.erase(out.finger);
        break;
    case ScriptedInputKind::kControllerAttached:
        if (!m_ControllersAttached.insert(out.text).second)
            return Fail(event.line, "controller '" + out.text + "' is attached already");
        break;
    case ScriptedInputKind::kControllerDetached:
    case ScriptedInputKind::kControllerAxis:
    case ScriptedInputKind::kControllerButtonDown:
    case ScriptedInputKind::kControllerButtonUp:
        if (!m_ControllersAttached.contains(out.text))
            return Fail(event.line, "controller '" + out.text + "' is not attached");
        if (out.kind == ScriptedInputKind::kControllerDetached)
            m_ControllersAttached.erase(out.text);
        break;
    default: break;
    }
    // Appended only after every check has passed. The event is moved from, so nothing may read it
    // after this.
    m_Feed.events.push_back(std::move(out));
    return true;
}

bool FeedReader::parse_error(size_t position, const std::string&, const nlohmann::detail::exception& exception)
{
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." loses
    // its prefix: the line is ours.
    std::string reason = exception.what();
    const size_t column = reason.find("column ");
    const size_t colon = column != std::string::npos ? reason.find(": ", column) : std::string::npos;
    if (colon != std::string::npos)
        reason.erase(0, colon + 2);
    // The position counts characters read, so the last one lies one lower. At the end of the input
    // LineAt limits the offset to the text's size.
    return Fail(LineAt(position > 0 ? position - 1 : 0), reason);
}
} // namespace scripted_input

bool ParseScriptedInput(std::string_view text, const std::string& fileName, ScriptedInputFeed& feed,
                        std::string& error)
{
    // Events are appended, so whatever the caller's feed held has to go first.
    feed = ScriptedInputFeed();
    scripted_input::FeedReader reader(text, fileName, feed);
    if (reader.Read(error))
        return true;
    // Events before the faulty one are in the feed already; clearing it keeps a caller from
    // replaying half a feed.
    feed = ScriptedInputFeed();
    return false;
}

bool ReadScriptedInputFile(const std::string& path, ScriptedInputFeed& feed, std::string& error)
{
    // Binary mode keeps the bytes as they are. A failure to open or read returns with the caller's
    // feed untouched, whereas a failed parse empties it.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        error = path + ": cannot be read: " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buffer[65536];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, count);
    // A count of 0 ends the loop both at the end of the file and on an error; only ferror tells
    // them apart.
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may set errno itself.
    const int readError = errno;
    std::fclose(file);
    if (failed)
    {
        error = path + ": cannot be read: " + std::strerror(readError);
        return false;
    }
    return ParseScriptedInput(text, path, feed, error);
}

namespace scripted_input
{
// The touch device SDL's finger events name for the feed's fingers.
constexpr SDL_TouchID kScriptedTouchDevice = 1;

// Goes around SDL's event filters and watchers as well, which SDL_PushEvent would call; the event
// is seen only by whoever takes it from the queue.
void PushEvent(SDL_Event& event)
{
    // Added as they are: SDL's own push would stamp them with the real time.
    SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0);
}

// -1 .. 1 as SDL's axis range (a trigger's 0 .. 1 is the upper half its mapping reads).
Sint16 AxisValue(double value)
{
    // Full deflection is 32767 either way, so -1 gives -32767 and not -32768. A value of 0.5 gives
    // 16383.5, which rounds away from zero to 16384.
    return static_cast<Sint16>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

// The virtual controllers' USB ids: the shared open-hardware vendor, which SDL's controller
// database leaves alone, and a product number per attachment, so that each controller finds its
// own mapping (SDL matches mappings by these ids before names, and takes any name holding "Xbox"
// for its XInput layout otherwise).
constexpr Uint16 kVirtualControllerVendor = 0x1209;
// Raised before use, so the first attachment gets 1. It is shared by the whole process and not
// reset with a ScriptedInput, so a later one does not meet the mappings an earlier one left in
// SDL.
Uint16 gLastVirtualControllerProduct = 0;

// Buttons and axes in SDL's game-controller order, as the virtual joystick numbers them; the
// triggers rest at 0 and read the upper half of their axis.
std::string VirtualControllerMapping(Uint16 product, const std::string& name)
{
    // 32 hex digits and the terminating zero. Both ids stand low byte first: vendor 0x1209 becomes
    // "0912" and product 1 becomes "0100". They must agree with the ids ApplyController puts in
    // the description, or SDL would not find the mapping.
    char guid[33];
    std::snprintf(guid, sizeof(guid), "ff000000%02x%02x0000%02x%02x000000007601", kVirtualControllerVendor & 0xFF,
                  kVirtualControllerVendor >> 8, product & 0xFF, product >> 8);
    std::string mapping = std::string(guid) + "," + name;
    // Gives ",a:b0,b:b1" and so on: the number in SDL's enumeration is also the joystick's button
    // number, which lets ApplyController pass the parsed code on unchanged.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        mapping += std::string(",") + SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button)) +
                   ":b" + std::to_string(button);
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
    {
        const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // A stick gives ",leftx:a0" and a trigger ",lefttrigger:+a4", where the plus sign means
        // the upper half of the axis.
        mapping += std::string(",") + SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis)) +
                   (trigger ? ":+a" : ":a") + std::to_string(axis);
    }
    return mapping + ",";
}

// Looking for attachments is enough, because the parser refuses other controller events without
// one before them.
bool FeedHasControllers(const ScriptedInputFeed& feed)
{
    return std::any_of(feed.events.begin(), feed.events.end(), [](const ScriptedInputEvent& event)
                       { return event.kind == ScriptedInputKind::kControllerAttached; });
}
} // namespace scripted_input

ScriptedInput::ScriptedInput(ScriptedInputFeed feed, double frameTime)
    : m_Feed(std::move(feed)), m_FrameTime(frameTime)
{
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Started only for feeds that need it. If it fails, the flag stays false: attachments are then
    // reported as failed, and the destructor does not quit what was never started.
    if (scripted_input::FeedHasControllers(m_Feed))
        m_ControllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

ScriptedInput::~ScriptedInput()
{
    for (const auto& [name, controller] : m_Controllers)
    {
        // The id has to be read before the close, which gives up the joystick behind it. Detaching
        // wants a device index, and those shift as devices come and go, so it is looked up by id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        SDL_GameControllerClose(controller);
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id)
                SDL_JoystickDetachVirtual(index);
    }
    m_Controllers.clear();
    // Only after the controllers are closed and detached, and only if the start succeeded, since
    // SDL counts starts and quits per subsystem.
    if (m_ControllersStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Gives 0 once all events have been pushed.
int ScriptedInput::GetNextFrame() const
{
    return m_Next < m_Feed.events.size() ? m_Feed.events[m_Next].frame : 0;
}

// Queues every event due by this frame, those of skipped frames included, in the feed's order.
// m_Next only moves forward, so no event is pushed twice.
void ScriptedInput::PushFrame(int frame, const HostView& mainView)
{
    // Limits the warning to one per late frame: with two events at frame 5 and one at 6, a call
    // for frame 8 prints two lines and still pushes all three events.
    int lateFrame = 0;
    while (m_Next < m_Feed.events.size() && m_Feed.events[m_Next].frame <= frame)
    {
        const ScriptedInputEvent& event = m_Feed.events[m_Next++];
        // A frame that ran in the same turn as the one before it (a longer start-up) had no turn to
        // take its input: a replay that drifts must say so.
        if (event.frame < frame && event.frame != lateFrame)
        {
            lateFrame = event.frame;
            std::fprintf(stderr, "Scripted input: the events of frame %d (line %d) come late, at frame %d\n",
                         event.frame, event.line, frame);
        }
        Push(event, mainView);
    }
}

// The first frame is time 0: with a step of 0.02 seconds, frame 3 gives (3 - 1) * 0.02 * 1000 = 40
// milliseconds. A late event still gets the time of its own frame. Without a positive step SDL's
// running clock is used.
uint32_t ScriptedInput::Timestamp(int frame) const
{
    // With exact frame steps an event's time is its frame's, so tap counts and touch times
    // repeat from run to run.
    if (m_FrameTime > 0.0)
        return static_cast<uint32_t>(std::lround((frame - 1) * m_FrameTime * 1000.0));
    return SDL_GetTicks();
}

void ScriptedInput::Push(const ScriptedInputEvent& scripted, const HostView& mainView)
{
    const uint32_t timestamp = Timestamp(scripted.frame);
    // A view that reports no scale counts as one pixel per point.
    const double scale = mainView.contentScaleFactor > 0 ? mainView.contentScaleFactor : 1.0;
    // At least one pixel, because finger positions are divided by these sizes and a view may still
    // be empty.
    const double pixelWidth = std::max(mainView.bounds.width * scale, 1.0);
    const double pixelHeight = std::max(mainView.bounds.height * scale, 1.0);
    SDL_Event event = {};
    switch (scripted.kind)
    {
    case ScriptedInputKind::kKeyDown:
    case ScriptedInputKind::kKeyUp:
    {
        const bool down = scripted.kind == ScriptedInputKind::kKeyDown;
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.timestamp = timestamp;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        // The modifiers and the repeat flag stay 0 from the cleared event; a held Shift is its own
        // key event and does not mark the others.
        event.key.keysym.sym = scripted.code;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(scripted.scancode);
        scripted_input::PushEvent(event);
        break;
    }
    case ScriptedInputKind::kText:
    {
        // In pieces that fit SDL's event, never splitting a character.
        const std::string& text = scripted.text;
        // One byte is left for the terminating zero the receiver reads up to.
        const size_t room = sizeof(event.text.text) - 1;
        for (size_t start = 0; start < text.size();)
        {
            // Steps back while the piece would end before a continuation byte (10xxxxxx). With
            // room for 31 bytes, 30 letters and then a three-byte character, the end moves from 31
            // to 30 and the character opens the next piece. The bound of start + 1 makes each
            // piece take at least one byte, so the loop ends even on malformed text.
            size_t end = std::min(start + room, text.size());
            while (end < text.size() && end > start + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                --end;
            // Cleared for each piece, or a shorter one would be followed by the rest of the piece
            // before it.
            event = {};
            event.type = SDL_TEXTINPUT;
            event.text.timestamp = timestamp;
            std::memcpy(event.text.text, text.data() + start, end - start);
            scripted_input::PushEvent(event);
            start = end;
        }
        break;
    }
    case ScriptedInputKind::kMouseMove:
    case ScriptedInputKind::kMouseButtonDown:
    case ScriptedInputKind::kMouseButtonUp:
    {
        // Window points: the main view fills the window from its top-left corner.
        const int32_t x = scripted.hasPosition ? static_cast<int32_t>(std::lround(scripted.x / scale)) : m_MouseX;
        const int32_t y = scripted.hasPosition ? static_cast<int32_t>(std::lround(scripted.y / scale)) : m_MouseY;
        if (scripted.kind == ScriptedInputKind::kMouseMove)
        {
            event.type = SDL_MOUSEMOTION;
            event.motion.timestamp = timestamp;
            event.motion.state = m_MouseButtons;
            event.motion.x = x;
            event.motion.y = y;
            // Measured from the previous position, which is why m_MouseX and m_MouseY are updated
            // only after the event is filled in.
            event.motion.xrel = x - m_MouseX;
            event.motion.yrel = y - m_MouseY;
        }
        else
        {
            const bool down = scripted.kind == ScriptedInputKind::kMouseButtonDown;
            const uint32_t mask = SDL_BUTTON(scripted.code);
            // One bit per held button, kept between events because a later move reports the held
            // buttons in its state. Left is bit 0 and right is bit 2, so both together give 5.
            m_MouseButtons = down ? (m_MouseButtons | mask) : (m_MouseButtons & ~mask);
            event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.timestamp = timestamp;
            event.button.button = static_cast<Uint8>(scripted.code);
            event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            // Each press counts as a single click; no double click is worked out from the times.
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        m_MouseX = x;
        m_MouseY = y;
        scripted_input::PushEvent(event);
        break;
    }
    case ScriptedInputKind::kFingerBegan:
    case ScriptedInputKind::kFingerMoved:
    case ScriptedInputKind::kFingerEnded:
    {
        // SDL gives fingers as fractions of the window.
        const HostPoint at{scripted.x / pixelWidth, scripted.y / pixelHeight};
        const auto last = m_Fingers.find(scripted.finger);
        // A finger not yet known moves from its own position, so its first event has a delta of 0.
        // At a width of 200 pixels, going from x 50 to x 100 is 0.25 to 0.5, a dx of 0.25.
        const HostPoint from = last != m_Fingers.end() ? last->second : at;
        event.type = scripted.kind == ScriptedInputKind::kFingerBegan   ? SDL_FINGERDOWN
                     : scripted.kind == ScriptedInputKind::kFingerMoved ? SDL_FINGERMOTION
                                                                        : SDL_FINGERUP;
        event.tfinger.timestamp = timestamp;
        event.tfinger.touchId = scripted_input::kScriptedTouchDevice;
        event.tfinger.fingerId = scripted.finger;
        event.tfinger.x = static_cast<float>(at.x);
        event.tfinger.y = static_cast<float>(at.y);
        event.tfinger.dx = static_cast<float>(at.x - from.x);
        event.tfinger.dy = static_cast<float>(at.y - from.y);
        event.tfinger.pressure = scripted.kind == ScriptedInputKind::kFingerEnded ? 0.0f : 1.0f;
        // Forgetting the finger when it lifts keeps a later touch with the same id from starting
        // with a jump from the old place.
        if (scripted.kind == ScriptedInputKind::kFingerEnded)
            m_Fingers.erase(scripted.finger);
        else
            m_Fingers[scripted.finger] = at;
        scripted_input::PushEvent(event);
        break;
    }
    // What remains are the controller kinds, which queue no event here: SDL makes its own from the
    // virtual joystick's state.
    default: ApplyController(scripted); break;
    }
}

void ScriptedInput::ApplyController(const ScriptedInputEvent& scripted)
{
    if (scripted.kind == ScriptedInputKind::kControllerAttached)
    {
        const Uint16 product = ++scripted_input::gLastVirtualControllerProduct;
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // As many axes and buttons as SDL's game-controller enumerations have, so each number the
        // mapping mentions exists on the joystick.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = scripted_input::kVirtualControllerVendor;
        desc.product_id = product;
        desc.name = scripted.text.c_str();
        // The mapping first: the attachment already announces the controller with it.
        const bool mapped =
            m_ControllersStarted &&
            SDL_GameControllerAddMapping(scripted_input::VirtualControllerMapping(product, scripted.text).c_str()) >= 0;
        // A device index, or -1 when there is no mapping; the joystick is not attached without
        // one. The description borrows the name's characters, which stay put for the length of
        // this call.
        const int index = mapped ? SDL_JoystickAttachVirtualEx(&desc) : -1;
        // Opened here as a game controller as well: opening one zeroes its triggers, which would
        // lose values set in the frame of the attachment if the stand-in opened it first.
        SDL_GameController* controller = index >= 0 ? SDL_GameControllerOpen(index) : nullptr;
        // A failed attachment is reported and the replay goes on. The name is then missing from
        // m_Controllers, so its later events are dropped at the lookup below.
        if (controller == nullptr)
        {
            std::fprintf(stderr, "Scripted input: the controller '%s' of frame %d could not be attached: %s\n",
                         scripted.text.c_str(), scripted.frame, SDL_GetError());
            return;
        }
        m_Controllers[scripted.text] = controller;
        return;
    }
    const auto found = m_Controllers.find(scripted.text);
    if (found == m_Controllers.end())
        return;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(found->second);
    switch (scripted.kind)
    {
    case ScriptedInputKind::kControllerDetached:
    {
        // Taken before the close for the same reason as in the destructor. The entry is erased at
        // once, so the name can be attached again as a new device with its own product number.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_GameControllerClose(found->second);
        m_Controllers.erase(found);
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id)
                SDL_JoystickDetachVirtual(index);
        break;
    }
    case ScriptedInputKind::kControllerAxis:
        // Sets the state of the joystick, which SDL turns into events when it next updates its
        // joysticks. Such events therefore do not carry the time worked out by Timestamp.
        SDL_JoystickSetVirtualAxis(joystick, scripted.code, scripted_input::AxisValue(scripted.value));
        break;
    case ScriptedInputKind::kControllerButtonDown:
    case ScriptedInputKind::kControllerButtonUp:
        SDL_JoystickSetVirtualButton(joystick, scripted.code,
                                     scripted.kind == ScriptedInputKind::kControllerButtonDown ? 1 : 0);
        break;
    default: break;
    }
}
