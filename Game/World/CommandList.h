// The gameplay scene's command texts: one, which nothing reads yet.
#pragma once

namespace Corvane::Speck
{
struct CommandList
{
    static constexpr const char* ShowEquipment = "ShowEquipment";
};
}
