/*
 * Resolves a symbol's sprite in an atlas and caches the texture rectangle, offsets, size and
 * advance that the getters return. Those values describe the sprite only once Validate has
 * succeeded, and MarkAsChanged makes the next Validate look the sprite up again.
 */
#include "Kits/InterfaceToolkit/Internal/BMSymbol.h"

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/UI/UIAtlas.h"

using RevazErevav::Object;

int32_t BMSymbol::get_length()
{
    // 0 stands for not yet measured, so a null or empty sequence is looked at again on each call.
    // MarkAsChanged does not reset the length.
    if (mLength == 0)
        mLength = sequence != nullptr ? sequence->GetLength() : 0;
    return mLength;
}

bool BMSymbol::Validate(UIAtlas* atlas)
{
    if (!Object::op_Implicit(atlas))
        return false;
    // The cache does not record which atlas it came from, so switching to another atlas needs
    // MarkAsChanged first.
    if (mIsValid)
        return mSprite != nullptr;
    if (spriteName == nullptr || spriteName->GetLength() == 0)
        return false;
    mSprite = atlas->GetSprite(spriteName);
    if (mSprite == nullptr)
        return false;
    RevazErevav::Texture* tex = atlas->get_texture();
    if (!Object::op_Implicit(tex))
    {
        // mIsValid is still false here, so the next call tries again.
        mSprite = nullptr;
        return false;
    }
    mUV = RIRIMath::ConvertToTexCoords(RevazErevav::Rect(static_cast<float>(mSprite->x), static_cast<float>(mSprite->y),
                                                         static_cast<float>(mSprite->width),
                                                         static_cast<float>(mSprite->height)),
                                       tex->get_width(), tex->get_height());
    mOffsetX = mSprite->paddingLeft;
    mOffsetY = mSprite->paddingTop;
    mWidth = mSprite->width;
    mHeight = mSprite->height;
    // Padding counts towards the advance: left 2, width 20 and right 1 give 23.
    mAdvance = mSprite->paddingLeft + mSprite->width + mSprite->paddingRight;
    mIsValid = true;
    return true;
}

SCRIPT_MEMBERS(BMSymbol)
{
    builder.Serializable();
    SCRIPT_FIELD(sequence);
    SCRIPT_FIELD(spriteName);
    // None of the cache is stored, so a loaded symbol starts invalid until Validate fills it.
    SCRIPT_FIELD(mSprite).Private().NotSerialized();
    SCRIPT_FIELD(mIsValid).Private().NotSerialized();
    SCRIPT_FIELD(mLength).Private().NotSerialized();
    SCRIPT_FIELD(mOffsetX).Private().NotSerialized();
    SCRIPT_FIELD(mOffsetY).Private().NotSerialized();
    SCRIPT_FIELD(mWidth).Private().NotSerialized();
    SCRIPT_FIELD(mHeight).Private().NotSerialized();
    SCRIPT_FIELD(mAdvance).Private().NotSerialized();
    SCRIPT_FIELD(mUV).Private().NotSerialized();
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(get_offsetX);
    SCRIPT_METHOD(get_offsetY);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(get_advance);
    SCRIPT_METHOD(get_uvRect);
    SCRIPT_METHOD(MarkAsChanged);
    SCRIPT_METHOD(Validate);
}
