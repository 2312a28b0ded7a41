// ParticleSystemModule: the base of the sixteen particle modules, whose only data is the switch
// every stored module begins with ("enabled", then alignment to 4). The component calls each
// module's operations directly, by name, in a fixed order; nothing is dispatched virtually.
#pragma once

#include <cstdint>

// The meta flag the by-speed modules' speed ranges carry on their type-tree node.
constexpr uint32_t kSpeedRangeMetaFlag = 0x200000;

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;

    bool enabled;

protected:
    template <class TransferFunction>
    void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
};
