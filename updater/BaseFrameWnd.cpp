#include "updater/BaseFrameWnd.h"

LRESULT CBaseFrameWnd::BuildFromSkin(SkinKit::CNameOrId skin,
                                     SkinKit::CNameOrId fallback,
                                     const wchar_t* fallbackType) {
    SetFallbackSkin(fallback, fallbackType);
    return CFrameWindowUI::BuildFromSkin(skin);
}
