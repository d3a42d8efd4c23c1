#pragma once

// The project's own test ActiveX control, SwatchControl.dll: a window filled with one colour. It
// is made through the DLL's DllGetClassObject, never registered. It starts with the colour its
// site's ambient background colour gives, answers ISwatch, and fires DSwatchEvents.

#include <windows.h>

#include <ole2.h>

inline const CLSID CLSID_SwatchControl = {0x5b0f2c41,
                                          0x7e3a,
                                          0x4c1d,
                                          {0x9a, 0x55, 0x3c, 0x8e, 0x2b, 0x6d, 0x1f, 0x01}};
inline const IID IID_ISwatch = {0x5b0f2c42, 0x7e3a, 0x4c1d, {0x9a, 0x55, 0x3c, 0x8e, 0x2b, 0x6d, 0x1f, 0x01}};
inline const IID DIID_DSwatchEvents = {0x5b0f2c43,
                                       0x7e3a,
                                       0x4c1d,
                                       {0x9a, 0x55, 0x3c, 0x8e, 0x2b, 0x6d, 0x1f, 0x01}};

// The colour shown before any site tells another.
constexpr COLORREF SWATCH_DEFAULT_COLOR = RGB(255, 0, 255);

// Events of DSwatchEvents.
enum : DISPID {
    // One VT_I4 argument: the new COLORREF.
    DISPID_SWATCH_COLORCHANGED = 1,
    // No arguments: the window was clicked.
    DISPID_SWATCH_CLICKED = 2,
};

struct ISwatch : public IUnknown {
    // Repaints and fires ColorChanged.
    virtual HRESULT STDMETHODCALLTYPE SetColor(COLORREF color) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColor(COLORREF* color) = 0;
};

// Exports beside DllGetClassObject, for tests: the references held on every swatch object and
// class factory of the process, and the number of swatch objects alive.
using SwatchCountFunction = LONG(WINAPI*)();
constexpr const char* kSwatchReferencesExport = "SwatchOutstandingReferences";
constexpr const char* kSwatchObjectsExport = "SwatchLiveObjects";
