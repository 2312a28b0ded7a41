/*
 * Registers the stopwatch's static calls and its nested record type with the script runtime; the
 * record's fields are private there and reached through accessors.
 */
#include "Game/Diagnostics/DebugStopwatch.h"

SCRIPT_MEMBERS(Corvane::Speck::DebugStopwatch)
{
    SCRIPT_METHOD(Mark);
    SCRIPT_METHOD(Report);
    SCRIPT_METHOD(Clear);
}

SCRIPT_MEMBERS(Corvane::Speck::DebugStopwatch::TimestampedString)
{
    SCRIPT_FIELD(m_description).Private();
    SCRIPT_FIELD(m_timestamp).Private();
    SCRIPT_METHOD(get_timestamp);
    SCRIPT_METHOD(set_timestamp);
    SCRIPT_METHOD(get_description);
    SCRIPT_METHOD(set_description);
}
