// The shared record a value struct crosses to the engine as: `ValueRecord<Vector3>::Type` is
// `ScriptRecords::Vector3`. Each value struct that internal calls take or give specialises it
// beside its definition; the call sites (InternalCalls.h) convert only through it.
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace RevazErevav
{
template <class Value>
struct ValueRecord;
}

#define SCRIPT_VALUE_RECORD(Value, Record)                                                                         \
    template <>                                                                                                    \
    struct ValueRecord<Value>                                                                                      \
    {                                                                                                              \
        using Type = Record;                                                                                       \
    }
