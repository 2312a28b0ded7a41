/*
 * Puts a texture on the object's UITexture widget, looked up on each call, then marks the widget
 * as changed so that it is redrawn.
 */
#include "Game/Framework/RIRI/CvRIRITexture.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"

void CvRIRITexture::UpdateTexture(RevazErevav::Texture* t)
{
    ::UITexture* widget = CvUtils::GetComponent<::UITexture>(get_gameObject());
    widget->set_mainTexture(t);
    widget->MarkAsChanged();
}

SCRIPT_MEMBERS(CvRIRITexture) {}
