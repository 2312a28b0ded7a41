// System.IO.Stream, as far as script code reads streams: the position, reading into a byte
// array and reading one byte. Concrete streams derive from it and override the reads; the base
// class holds no bytes of its own. Uses the core library's classes and arrays.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace System::IO
{
class Stream : public ScriptObject
{
    SCRIPT_CLASS(Stream, ScriptObject, kCoreLibraryName, "System.IO", "Stream")
public:
    virtual bool get_CanSeek() = 0;
    virtual int64_t get_Position() = 0;
    virtual void set_Position(int64_t value) = 0;
    // Up to count bytes into buffer from offset on; how many came, 0 at the end of the stream.
    virtual int32_t Read(ScriptArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) = 0;
    // The next byte, or -1 at the end of the stream; by default one Read of one byte.
    virtual int32_t ReadByte();
};
}
