// A channel of the sound effects: its number and how many sounds it may play at once.
#pragma once

#include <string>

namespace Corvane::Audio
{
// A value: equal, hashed and written by its id alone. Constructing one registers it.
class AudioChannel
{
public:
    // Throws on an id or (lower-cased) alias already registered.
    AudioChannel(int32_t id, const std::string& alias, int32_t maxInstances);

    static const AudioChannel& DEFAULT();
    // Throw when nothing matches (the alias is lower-cased first).
    static AudioChannel GetById(int32_t id);
    static AudioChannel GetByAlias(const std::string& alias);

    bool operator==(const AudioChannel& other) const { return id == other.id; }
    bool operator!=(const AudioChannel& other) const { return id != other.id; }
    int32_t GetHashCode() const { return id; }
    std::string ToString() const { return std::to_string(id); }

    int32_t maxInstances;
    int32_t id;
    std::string alias;
};
}
