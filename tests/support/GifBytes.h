#pragma once

#include <windows.h>

#include <vector>

namespace SkinKitTest {

// One frame of a test GIF: a solid colour (0x00RRGGBB) over the whole logical screen.
struct TGifFrame {
    DWORD rgb;
    // In hundredths of a second, as the file stores it.
    int delay;
    // The frame's colour is its transparent colour: nothing of it shows.
    bool transparent = false;
};

// An animated GIF of solid frames. loops < 0 writes no NETSCAPE2.0 block; otherwise its repeat
// count (0 for ever).
std::vector<unsigned char> SolidGif(int width,
                                    int height,
                                    const std::vector<TGifFrame>& frames,
                                    int loops = 0);

// Where the LZW data of frame index begins (its code size byte) in a SolidGif file.
size_t GifFrameDataOffset(const std::vector<unsigned char>& gif, int index);

}  // namespace SkinKitTest
