#include "Kits/InterfaceToolkit/UI/UISpriteData.h"

UISpriteData::UISpriteData()
    : name(ScriptRuntime::StringNewUTF8("Sprite")), x(0), y(0), width(0), height(0), borderLeft(0), borderRight(0),
      borderTop(0), borderBottom(0), paddingLeft(0), paddingRight(0), paddingTop(0), paddingBottom(0)
{
}

void UISpriteData::SetRect(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void UISpriteData::SetPadding(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
    paddingTop = top;
}

void UISpriteData::SetBorder(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
}

void UISpriteData::CopyFrom(UISpriteData* sd)
{
    if (sd == nullptr)
        ScriptRuntime::RaiseNullReference();
    name = sd->name;
    x = sd->x;
    y = sd->y;
    width = sd->width;
    height = sd->height;
    CopyBorderFrom(sd);
    paddingLeft = sd->paddingLeft;
    paddingRight = sd->paddingRight;
    paddingTop = sd->paddingTop;
    paddingBottom = sd->paddingBottom;
}

void UISpriteData::CopyBorderFrom(UISpriteData* sd)
{
    if (sd == nullptr)
        ScriptRuntime::RaiseNullReference();
    borderLeft = sd->borderLeft;
    borderRight = sd->borderRight;
    borderTop = sd->borderTop;
    borderBottom = sd->borderBottom;
}

SCRIPT_MEMBERS(UISpriteData)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(borderLeft);
    SCRIPT_FIELD(borderRight);
    SCRIPT_FIELD(borderTop);
    SCRIPT_FIELD(borderBottom);
    SCRIPT_FIELD(paddingLeft);
    SCRIPT_FIELD(paddingRight);
    SCRIPT_FIELD(paddingTop);
    SCRIPT_FIELD(paddingBottom);
    SCRIPT_METHOD(get_hasBorder);
    SCRIPT_METHOD(get_hasPadding);
    SCRIPT_METHOD(SetRect);
    SCRIPT_METHOD(SetPadding);
    SCRIPT_METHOD(SetBorder);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(CopyBorderFrom);
}
