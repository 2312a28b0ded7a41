// BigEndianCursor: reads the web archive's big-endian words and NUL-terminated strings (its
// header and its file directory), each read checked against the end of the bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

class BigEndianCursor
{
public:
    BigEndianCursor(const uint8_t* begin, const uint8_t* end) : m_Position(begin), m_End(end) {}

    bool ReadWord(uint32_t& value)
    {
        if (m_End - m_Position < 4)
            return false;
        value = (uint32_t(m_Position[0]) << 24) | (uint32_t(m_Position[1]) << 16) | (uint32_t(m_Position[2]) << 8) |
                uint32_t(m_Position[3]);
        m_Position += 4;
        return true;
    }

    bool ReadString(std::string& value)
    {
        const void* terminator = std::memchr(m_Position, 0, static_cast<size_t>(m_End - m_Position));
        if (terminator == nullptr)
            return false;
        const auto* stop = static_cast<const uint8_t*>(terminator);
        value.assign(reinterpret_cast<const char*>(m_Position), static_cast<size_t>(stop - m_Position));
        m_Position = stop + 1;
        return true;
    }

private:
    const uint8_t* m_Position;
    const uint8_t* m_End;
};
