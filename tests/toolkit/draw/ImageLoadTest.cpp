/*
 * Checks what CSkinImageFiles::Load returns for the sources it knows: files in the skin folder,
 * archive items, absolute paths, module resources and colour names. A success is a record of
 * premultiplied 32-bit pixels that the caller must release; a failure is null. The tests write
 * their images to a temporary folder and point the loader there with a location scope, which has
 * to stay alive during the load. For resources, a copy of the test program is given images and set
 * as the toolkit's module.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/SkinImageFiles.h"
#include "toolkit/window/WindowManagerUI.h"

using namespace SkinKit;
using namespace SkinKitTest;

namespace {

DWORD PixelOf(const TImageData* image, int x, int y) {
    // Rows lie one after another without padding, 4 bytes per pixel. Read as one little-endian
    // number, blue, green, red, alpha becomes 0xAARRGGBB. The position is not checked against the
    // image.
    return reinterpret_cast<const DWORD*>(image->bits)[y * image->width + x];
}

struct ImageDeleter {
    void operator()(TImageData* image) const { CDrawEngine::ReleaseSkinImage(image, true); }
};
using ImagePtr = std::unique_ptr<TImageData, ImageDeleter>;

class ImageLoadTest : public ::testing::Test {
protected:
    CTempFolder folder_;
};

TEST_F(ImageLoadTest, PngIsPremultipliedInBlueGreenRedOrder) {
    // The first pixel is half transparent and the second opaque, so one image shows both that
    // colours are scaled by alpha and that full alpha leaves them as they are.
    folder_.Write(L"alpha.png", EncodePng(2, 1, {0x80C86432, 0xFF0A141E}));
    CSkinLocationScope skin(folder_.Path(), L"");
    ImagePtr image(CSkinImageFiles::Load(L"alpha.png", nullptr, 0));
    ASSERT_TRUE(image);
    EXPECT_EQ(2, image->width);
    EXPECT_EQ(1, image->height);
    EXPECT_TRUE(image->hasAlpha);
    // red 200, green 100, blue 50 at alpha 128: 200*128/255 = 100, 100*128/255 = 50, 50*128/255 = 25.
    const BYTE* first = image->bits;
    EXPECT_EQ(25, first[0]);
    EXPECT_EQ(50, first[1]);
    EXPECT_EQ(100, first[2]);
    EXPECT_EQ(128, first[3]);
    EXPECT_EQ(0xFF0A141Eu, PixelOf(image.get(), 1, 0));
    EXPECT_EQ(nullptr, image->loadedPixels);
    EXPECT_FALSE(image->recolourable);
}

TEST_F(ImageLoadTest, OpaqueImageHasNoAlphaUnlessTheMaskMatches) {
    // A 24-bit file carries no alpha, so the loader supplies 0xFF. The magenta pixels are the left
    // column, 0, 0 and 0, 1.
    folder_.Write(L"opaque.bmp", EncodeBmp24(2, 2, {0xFFFF00FF, 0xFF102030, 0xFFFF00FF, 0xFF405060}));
    CSkinLocationScope skin(folder_.Path(), L"");

    ImagePtr plain(CSkinImageFiles::Load(L"opaque.bmp", nullptr, 0));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->hasAlpha);
    EXPECT_EQ(0xFFFF00FFu, PixelOf(plain.get(), 0, 0));

    ImagePtr masked(CSkinImageFiles::Load(L"opaque.bmp", nullptr, 0xFFFF00FF));
    ASSERT_TRUE(masked);
    // A matching pixel becomes 0, transparent and without colour, and that alone gives an opaque
    // image alpha.
    EXPECT_TRUE(masked->hasAlpha);
    EXPECT_EQ(0u, PixelOf(masked.get(), 0, 0));
    EXPECT_EQ(0u, PixelOf(masked.get(), 0, 1));
    EXPECT_EQ(0xFF102030u, PixelOf(masked.get(), 1, 0));

    // Without its alpha byte the mask cannot match an opaque pixel.
    ImagePtr sixDigits(CSkinImageFiles::Load(L"opaque.bmp", nullptr, 0xFF00FF));
    ASSERT_TRUE(sixDigits);
    EXPECT_FALSE(sixDigits->hasAlpha);
}

TEST(ColorImageTest, ColorNamesGiveOnePremultipliedPixel) {
    const struct {
        const wchar_t* name;
        DWORD pixel;
        bool hasAlpha;
    } cases[] = {
        {L"#80FF0000", 0x80800000, true},
        {L"80FF0000", 0x80800000, true},
        {L"#FF0000FF", 0xFF0000FF, false},
        // Six digits leave the alpha at 0: fully transparent.
        {L"#00FF00", 0x00000000, true},
    };
    for (const auto& c : cases) {
        ImagePtr image(CSkinImageFiles::Load(c.name, L"*COLOR*", 0));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(1, image->width);
        EXPECT_EQ(1, image->height);
        EXPECT_EQ(c.pixel, PixelOf(image.get(), 0, 0)) << c.name;
        EXPECT_EQ(c.hasAlpha, image->hasAlpha) << c.name;
    }
}

TEST_F(ImageLoadTest, ArchiveItemsAndThePlainPathFallback) {
    const Bytes inArchive = EncodePng(1, 1, {0xFF112233});
    folder_.Write(L"skin.zip", EncodeStoredZip({{"img/inside.png", inArchive}}));
    // Write gives back the full path of the file, which serves below as the absolute path.
    const std::wstring outside = folder_.Write(L"outside.png", EncodePng(1, 1, {0xFF445566}));

    // Both ways of opening the archive, for each read or kept open, must give the same results.
    // The scope ends with each round.
    for (bool keep : {false, true}) {
        CSkinLocationScope skin(folder_.Path(), L"skin.zip", keep);
        // Item names ignore letter case and take `\` as `/`.
        ImagePtr archived(CSkinImageFiles::Load(L"IMG\\Inside.png", nullptr, 0));
        ASSERT_TRUE(archived) << keep;
        EXPECT_EQ(0xFF112233u, PixelOf(archived.get(), 0, 0));

        // Not in the archive, and the skin folder itself is not searched ...
        EXPECT_EQ(nullptr, CSkinImageFiles::Load(L"outside.png", nullptr, 0));
        // ... but an absolute path is read from disk.
        ImagePtr fromDisk(CSkinImageFiles::Load(outside.c_str(), nullptr, 0));
        ASSERT_TRUE(fromDisk) << keep;
        EXPECT_EQ(0xFF445566u, PixelOf(fromDisk.get(), 0, 0));
    }
}

TEST_F(ImageLoadTest, FailuresGiveNull) {
    folder_.Write(L"empty.png", Bytes());
    // Besides a missing file, an empty one, bytes no decoder accepts and a resource that does not
    // exist must give null too.
    folder_.Write(L"garbage.png", Bytes(100, 0x5A));
    CSkinLocationScope skin(folder_.Path(), L"");
    EXPECT_EQ(nullptr, CSkinImageFiles::Load(L"missing.png", nullptr, 0));
    EXPECT_EQ(nullptr, CSkinImageFiles::Load(L"empty.png", nullptr, 0));
    EXPECT_EQ(nullptr, CSkinImageFiles::Load(L"garbage.png", nullptr, 0));
    EXPECT_EQ(nullptr, CSkinImageFiles::Load(L"missing.png", L"PNG", 0));
}

TEST_F(ImageLoadTest, ResourceNumbersAreNeverTriedAsPaths) {
    // A file named like the number, in the current folder, must not be picked up.
    wchar_t previous[MAX_PATH] = {};
    // The current folder belongs to the whole process, so it is saved and put back. The checks in
    // between are EXPECT, which do not leave the test before that is done.
    GetCurrentDirectoryW(MAX_PATH, previous);
    folder_.Write(L"101", EncodePng(1, 1, {0xFF000000}));
    SetCurrentDirectoryW(folder_.Path().c_str());
    EXPECT_EQ(nullptr, CSkinImageFiles::Load(CNameOrId(101u), L"PNG", 0));
    // The same digits passed as text are a name, and a name that is no resource may still be found
    // as a file.
    EXPECT_NE(nullptr, ImagePtr(CSkinImageFiles::Load(L"101", L"PNG", 0)).get());
    SetCurrentDirectoryW(previous);
}

// A copy of this test program with image resources added, loaded as a data file and used as the
// toolkit's resource module for the test.
class ResourceImageTest : public ImageLoadTest {
protected:
    void SetUp() override {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring copy = folder_.Path() + L"resources.exe";
        ASSERT_TRUE(CopyFileW(self, copy.c_str(), FALSE));
        // Not const, because UpdateResourceW takes its data through a plain pointer.
        Bytes byId = EncodePng(1, 1, {0xFF0000FF});
        Bytes byName = EncodePng(1, 1, {0xFF00FF00});
        // FALSE keeps the resources the copy already has.
        HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
        ASSERT_TRUE(update);
        const WORD language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
        UpdateResourceW(update, L"PNG", MAKEINTRESOURCEW(101), language, byId.data(),
                        static_cast<DWORD>(byId.size()));
        UpdateResourceW(update, L"PNG", L"FACE", language, byName.data(), static_cast<DWORD>(byName.size()));
        // The changes are written to the file here, so the module can be loaded only after this
        // call.
        ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
        module_ = LoadLibraryExW(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(module_);
        CWindowManagerUI::SetModuleInstance(module_);
    }
    void TearDown() override {
        // The toolkit must let go of the module before it is freed, and the file can be deleted
        // only once it is no longer loaded. A setup that stopped early also ends up here, hence
        // the test for null.
        CWindowManagerUI::SetModuleInstance(nullptr);
        if (module_)
            FreeLibrary(module_);
        DeleteFileW((folder_.Path() + L"resources.exe").c_str());
    }

    HMODULE module_ = nullptr;
};

TEST_F(ResourceImageTest, ImagesComeFromTheResourceModule) {
    ImagePtr byId(CSkinImageFiles::Load(CNameOrId(101u), L"PNG", 0));
    ASSERT_TRUE(byId);
    EXPECT_EQ(0xFF0000FFu, PixelOf(byId.get(), 0, 0));
    ImagePtr byName(CSkinImageFiles::Load(L"FACE", L"PNG", 0));
    ASSERT_TRUE(byName);
    EXPECT_EQ(0xFF00FF00u, PixelOf(byName.get(), 0, 0));
    // Number and type have to match together: there is no 102, and 101 exists as PNG but not as
    // BMP.
    EXPECT_EQ(nullptr, CSkinImageFiles::Load(CNameOrId(102u), L"PNG", 0));
    EXPECT_EQ(nullptr, CSkinImageFiles::Load(CNameOrId(101u), L"BMP", 0));

    // The window manager takes a name that starts with a digit as a resource number.
    CWindowManagerUI manager;
    TImageData* numbered = manager.AddImage(L"101", L"PNG");
    ASSERT_TRUE(numbered);
    EXPECT_EQ(CUIString(L"PNG"), numbered->resourceType);
    EXPECT_EQ(0xFF0000FFu, PixelOf(numbered, 0, 0));
}

TEST(ReleaseSkinImageTest, ClearsTheRecordItKeeps) {
    TImageData* image = CSkinImageFiles::Load(L"#FF000000", L"*COLOR*", 0);
    ASSERT_TRUE(image);
    // Allocated with new[] because the release takes over this buffer and frees it.
    image->loadedPixels = new BYTE[4];
    // With false the pixels go but the record stays, so its fields can be read. They must be null
    // by then, or the second release would free the same things again.
    CDrawEngine::ReleaseSkinImage(image, false);
    EXPECT_EQ(nullptr, image->bitmap);
    EXPECT_EQ(nullptr, image->bits);
    EXPECT_EQ(nullptr, image->loadedPixels);
    CDrawEngine::ReleaseSkinImage(image, true);
    // Releasing null is allowed and does nothing.
    CDrawEngine::ReleaseSkinImage(nullptr, true);
}

}  // namespace
