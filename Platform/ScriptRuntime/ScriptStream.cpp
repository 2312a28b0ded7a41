/*
 * Implements the default single-byte read on top of the derived stream's Read, and registers
 * Stream as an abstract class with virtual members.
 */
#include "Platform/ScriptRuntime/ScriptStream.h"

namespace System::IO
{
int32_t Stream::ReadByte()
{
    ScriptArrayOf<uint8_t>* one = ScriptNewArray<uint8_t>(1);
    return Read(one, 0, 1) == 1 ? (*one)[0] : -1;
}

SCRIPT_MEMBERS(Stream)
{
    builder.Abstract();
    SCRIPT_METHOD(get_CanSeek).Virtual();
    SCRIPT_METHOD(get_Position).Virtual();
    SCRIPT_METHOD(set_Position).Virtual();
    SCRIPT_METHOD(Read).Virtual();
    SCRIPT_METHOD(ReadByte).Virtual();
}
}
