// What the HUD's displays read of their models. The displays never know the model's class: the
// hearts read ILifeModel, the coin counter ICurrencyHudModel, the villager count
// IVillagerHudModel; IAlwaysDisplay marks the models of screens that show their display always
// (the pause menu, the world map). The gameplay HUD's model implements all four.
//
// Holds IAlwaysDisplay, ICurrencyHudModel, IVillagerHudModel and ILifeModel.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Model.h"

namespace Corvane::Speck
{
struct IAlwaysDisplay : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(IAlwaysDisplay, kGameAssemblyName, "Corvane.Speck", "IAlwaysDisplay")
public:
    virtual bool get_alwaysDisplay() = 0;
};

struct ICurrencyHudModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(ICurrencyHudModel, kGameAssemblyName, "Corvane.Speck", "ICurrencyHudModel")
public:
    virtual int32_t get_currentVaderQuantity() = 0;
};

// RescuedVillagerCountChanged callbacks are void(const CvCallback&, int32_t count).
struct IVillagerHudModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(IVillagerHudModel, kGameAssemblyName, "Corvane.Speck", "IVillagerHudModel")
public:
    virtual void add_RescuedVillagerCountChanged(CvCallback* callback) = 0;
    virtual void remove_RescuedVillagerCountChanged(CvCallback* callback) = 0;
    virtual int32_t get_rescuedVillagers() = 0;
    virtual int32_t get_totalVillagers() = 0;
    virtual bool get_showVillagers() = 0;
};

// HealthChangedEvent callbacks are void(const CvCallback&, float health, float maxHealth).
struct ILifeModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(ILifeModel, kGameAssemblyName, "Corvane.Speck", "ILifeModel")
public:
    virtual void add_HealthChangedEvent(CvCallback* callback) = 0;
    virtual void remove_HealthChangedEvent(CvCallback* callback) = 0;
    virtual float get_currentHealth() = 0;
    virtual float get_maxHealth() = 0;
};
}
