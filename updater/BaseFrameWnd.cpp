#include "updater/BaseFrameWnd.h"

LRESULT CBaseFrameWnd::BuildFromSkin(SkinKit::CNameOrId skin,
                                     SkinKit::CNameOrId fallback,
                                     const wchar_t* fallbackType) {
    // The updater's skin is data: it may name nothing outside itself and run no code.
    manager_.RestrictedMode().Enable();
    SetFallbackSkin(fallback, fallbackType);
    return CFrameWindowUI::BuildFromSkin(skin);
}
