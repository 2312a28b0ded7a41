#include "Tests/Runtime/scripting/ScriptArrayTestSupport.h"

using namespace SequencesTests;

SCRIPT_MEMBERS(SequencesProbeStyle)
{
    SCRIPT_METHOD(InternalOnAfterDeserialize);
}

SCRIPT_MEMBERS(SequencesFieldHolder)
{
    SCRIPT_FIELD(ints);
    SCRIPT_FIELD(bytes);
    SCRIPT_FIELD(flags);
    SCRIPT_FIELD(strings);
    SCRIPT_FIELD(points);
    SCRIPT_FIELD(matrices);
    SCRIPT_FIELD(references);
    SCRIPT_FIELD(styles);
    SCRIPT_FIELD(intList);
    SCRIPT_FIELD(shortList);
    SCRIPT_FIELD(curve);
    SCRIPT_FIELD(gradient);
    SCRIPT_FIELD(offset);
    SCRIPT_FIELD(style);
}
