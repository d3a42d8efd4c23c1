/*
 * Paints a label's text with GDI+ as up to four layers: a blurred glow, a one-pixel outline, a
 * shifted shadow and the text on top. PaintEffectsText turns the label's fields into one font,
 * format, pair of rectangles and set of gradient brushes, and the helpers above it draw the single
 * layers from these. The order of the passes is the stacking order, so the text comes last. GDI+
 * must be running before any of its objects is made, so a failed start means that nothing is
 * drawn.
 */
#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <memory>

#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// GDI+ is started once per process, by the first label that draws with effects, and shut down
// when the process ends. Starting it in every label would cost a startup per control.
class CGdiplusSession {
public:
    CGdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        // The result is kept because a shutdown may only follow a startup that succeeded.
        ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~CGdiplusSession() {
        if (ok_)
            Gdiplus::GdiplusShutdown(token_);
    }
    // A copy would hold the same token and shut GDI+ down a second time.
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;

    bool Ok() const { return ok_; }

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};

bool EnsureGdiplus() {
    // The static is built on the first call, so a process without effects labels does not start
    // GDI+. A failed start is remembered too and is not tried again.
    static CGdiplusSession session;
    return session.Ok();
}

// The value is read as 0xAARRGGBB: 0xFF000000 is opaque black, while a top byte of 0 paints
// nothing visible.
Gdiplus::Color ToColor(DWORD argb) {
    return Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb));
}

// A gradient from (startX, 0) to (0, length). GDI+ rejects a gradient whose two points coincide,
// so that case gets the smallest usable length.
std::unique_ptr<Gdiplus::LinearGradientBrush> MakeGradient(int startX,
                                                           int length,
                                                           DWORD first,
                                                           DWORD second) {
    // With startX 0 and length 20 the colours run straight down; with startX 30 they run
    // diagonally from (30, 0) to (0, 20). The points are in the coordinates of the surface painted
    // on, and beyond them the brush repeats.
    if (startX == 0 && length == 0)
        length = 1;
    return std::make_unique<Gdiplus::LinearGradientBrush>(
        Gdiplus::PointF(static_cast<Gdiplus::REAL>(startX), 0),
        Gdiplus::PointF(0, static_cast<Gdiplus::REAL>(length)), ToColor(first), ToColor(second));
}

// Translates DrawText flags. DT_TOP and DT_LEFT are zero and cannot be tested for, so they are
// what remains when no other flag is set. Centring wins if two flags of one axis are set.
void SetAlignment(Gdiplus::StringFormat& format, UINT style) {
    if (style & DT_VCENTER)
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    else if (style & DT_BOTTOM)
        format.SetLineAlignment(Gdiplus::StringAlignmentFar);
    else
        format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    if (style & DT_CENTER)
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
    else if (style & DT_RIGHT)
        format.SetAlignment(Gdiplus::StringAlignmentFar);
    else
        format.SetAlignment(Gdiplus::StringAlignmentNear);
}

// What every pass of one effects drawing shares.
struct TEffectsText {
    // The pointers are borrowed: text, font and format must outlive the passes that use them.
    const wchar_t* text;
    const Gdiplus::Font* font;
    const Gdiplus::StringFormat* format;
};

void DrawEffectText(Gdiplus::Graphics& graphics,
                    const TEffectsText& what,
                    const Gdiplus::RectF& box,
                    const Gdiplus::Brush& brush) {
    // A length of -1 makes GDI+ read up to the terminating null.
    graphics.DrawString(what.text, -1, what.font, box, what.format, &brush);
}

Gdiplus::RectF ToRectF(const CUIRect& rect) {
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                          static_cast<Gdiplus::REAL>(rect.Width()),
                          static_cast<Gdiplus::REAL>(rect.Height()));
}

void UseSmoothScaling(Gdiplus::Graphics& graphics) {
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
}

// A blurred copy of the text: drawn into a bitmap of the text rectangle, shrunk by blur and
// stretched back at the shadow shift.
void DrawGlow(Gdiplus::Graphics& graphics,
              const TEffectsText& what,
              const CUIRect& rect,
              const Gdiplus::Brush& brush,
              float blur,
              const TShadowShift& shift) {
    const int width = rect.Width();
    const int height = rect.Height();
    // GDI+ cannot make a bitmap without area, so an empty text rectangle gets no glow.
    if (width <= 0 || height <= 0)
        return;
    const Gdiplus::RectF whole(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
    Gdiplus::Bitmap full(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics fullGraphics(&full);
    // Plain antialiasing writes usable alpha into the transparent bitmap, which ClearType would
    // not.
    fullGraphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    fullGraphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    fullGraphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    DrawEffectText(fullGraphics, what, whole, brush);

    // A 200 by 20 text with blur 4 shrinks to 50 by 5, and the lost detail becomes the blur. With
    // blur 30 the height would come to 0, hence the floor of 1.
    const int smallWidth = std::max(1, static_cast<int>(width / blur));
    const int smallHeight = std::max(1, static_cast<int>(height / blur));
    Gdiplus::Bitmap small(smallWidth, smallHeight, PixelFormat32bppARGB);
    Gdiplus::Graphics smallGraphics(&small);
    UseSmoothScaling(smallGraphics);
    smallGraphics.DrawImage(&full, 0, 0, smallWidth, smallHeight);

    // The bitmap is reused for the stretched copy. Without clearing it, the sharp text would stay
    // visible beneath the blur.
    fullGraphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    UseSmoothScaling(fullGraphics);
    // The shift is applied inside the bitmap, so what it pushes past the edge is cut off: at width
    // 200 a shift of 3 loses the last three columns.
    fullGraphics.DrawImage(&small, Gdiplus::RectF(shift.x, shift.y, whole.Width, whole.Height));
    graphics.DrawImage(&full, static_cast<INT>(rect.left), static_cast<INT>(rect.top));
}

// The outline: the text drawn one pixel off in each of four directions.
void DrawStroke(Gdiplus::Graphics& graphics,
                const TEffectsText& what,
                const Gdiplus::RectF& box,
                const Gdiplus::Brush& brush) {
    static const int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& offset : kOffsets) {
        Gdiplus::RectF moved = box;
        moved.Offset(static_cast<Gdiplus::REAL>(offset[0]), static_cast<Gdiplus::REAL>(offset[1]));
        DrawEffectText(graphics, what, moved, brush);
    }
}

}  // namespace

void CLabelUI::PaintEffectsText(HDC dc) {
    if (!manager_ || !EnsureGdiplus())
        return;
    FillDefaultColors();
    const CUIRect rect = TextRect();
    Gdiplus::Font font(dc, manager_->GetFont(fontIndex_));
    Gdiplus::Graphics graphics(dc);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::StringFormat format;
    SetAlignment(format, textStyle_);
    // Each pass draws glowText_ with this one font and format, so the layers break and align
    // alike.
    const TEffectsText what{glowText_.Data(), &font, &format};

    const Gdiplus::RectF box = ToRectF(rect);
    Gdiplus::RectF shadowBox = box;
    shadowBox.X += shadowShift_.x;
    shadowBox.Y += shadowShift_.y;

    // A gradient length of 0 stands for the height of the text rectangle.
    const int length = gradientLength_ != 0 ? gradientLength_ : rect.Height();
    // 0xFFFFFFFF marks an end colour as not given. Both ends then share the start colour and the
    // brush paints flat.
    const DWORD textEnd = gradientEndColor_ == 0xFFFFFFFF ? textColor_ : gradientEndColor_;
    const DWORD shadowEnd = shadowColorEnd_ == 0xFFFFFFFF ? shadowColorStart_ : shadowColorEnd_;
    const auto textBrush = MakeGradient(gradientStartX_, length, textColor_, textEnd);
    const auto shadowBrush = MakeGradient(gradientStartX_, length, shadowColorStart_, shadowEnd);

    // Pass 1: the glow.
    if (glowOn_)
        DrawGlow(graphics, what, rect, *textBrush, glowBlur_, shadowShift_);
    // Pass 2: the outline.
    if (strokeOn_ && textStrokeColor_ != 0) {
        // Both ends have the same colour, so the outline is flat whatever the length.
        const auto strokeBrush =
            MakeGradient(gradientStartX_, rect.Height() + 2, textStrokeColor_, textStrokeColor_);
        DrawStroke(graphics, what, box, *strokeBrush);
    }
    // Pass 3: the shadow.
    if (shadowOn_ && (shadowColorStart_ != 0 || shadowColorEnd_ != 0))
        DrawEffectText(graphics, what, shadowBox, *shadowBrush);
    // Pass 4: the text itself.
    DrawEffectText(graphics, what, box, *textBrush);
}

}  // namespace SkinKit
