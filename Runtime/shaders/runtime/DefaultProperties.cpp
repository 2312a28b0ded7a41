/*
 * Turns parsed property declarations into one property sheet, interning the names to ids and
 * storing the defaults by kind. Textures go through a helper that either adds a slot or swaps the
 * slot of an earlier declaration. Declarations are applied in order, which is why a later one of
 * the same kind wins.
 */
#include "Runtime/shaders/runtime/DefaultProperties.h"

#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/parser/ParserRecords.h"

namespace ShaderLab
{
namespace
{
void SetDefaultTexture(PropertySheet& sheet, int id, const ParserProperty& property)
{
    const TexEnv declared(property.textureDimension, property.defaultTextureName.c_str(),
                          property.textureMatrixName.c_str(), property.texGenMode);
    if (PropertySheet::TexEnvEntry* existing = sheet.FindTexEnvByName(id))
    {
        // A second declaration of the name replaces the first slot; its vectors stay linked.
        delete existing->texEnv;
        existing->texEnv = new TexEnv(declared);
        // This path does not go through AddTexEnv, so the new slot is given its owner here.
        existing->texEnv->SetOwnerSheet(&sheet);
        return;
    }
    sheet.AddTexEnv(id, declared);
}
} // namespace

PropertySheet* BuildDefaultProperties(const std::vector<ParserProperty>& properties)
{
    PropertySheet* sheet = new PropertySheet();
    for (const ParserProperty& property : properties)
    {
        const int id = InternPropertyName(property.name.c_str());
        switch (property.kind)
        {
        case kParserPropertyColor:
            sheet->AddColorProperty(id);
            sheet->SetVector(id, property.defaultValue);
            break;
        case kParserPropertyVector:
            sheet->SetVector(id, property.defaultValue);
            break;
        case kParserPropertyFloat:
        case kParserPropertyRange:
            // Floats and ranges both keep their default in component 0; the other components are
            // not read.
            sheet->SetFloat(id, property.defaultValue[0]);
            break;
        case kParserPropertyTexture:
            SetDefaultTexture(*sheet, id, property);
            break;
        default:
            // An unknown kind adds no value to the sheet, though its name has been interned by
            // then.
            break;
        }
    }
    return sheet;
}
} // namespace ShaderLab
