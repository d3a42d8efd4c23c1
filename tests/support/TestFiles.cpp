/*
 * Builds PNG, BMP and ZIP files in memory and writes test files to a temporary folder. Small
 * helpers append numbers to a growing byte vector, big-endian for PNG and little-endian for BMP
 * and ZIP. The image encoders take rows from the top and reorder each pixel's channels for their
 * format.
 */
#include "TestFiles.h"

#include <stdio.h>
#include <zlib.h>

namespace SkinKitTest {

namespace {

// High byte first: 0x0102 becomes 00 00 01 02.
void PutU32BE(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutU16LE(Bytes& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutU32LE(Bytes& out, uint32_t v) {
    PutU16LE(out, v & 0xFFFF);
    PutU16LE(out, v >> 16);
}

// The length counts only the data, while the checksum covers type and data, so those two are
// joined first. Empty data still gives a full chunk of 12 bytes, as IEND needs.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutU32BE(out, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32BE(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

uint32_t Crc(const Bytes& data) {
    return static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
}

}  // namespace

Bytes EncodePng(int width, int height, const std::vector<DWORD>& pixels) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        // Each row opens with its filter type; 0 leaves the bytes as they are. A row 2 pixels wide
        // is 1 + 2 * 4 = 9 bytes.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const DWORD p = pixels[y * width + x];
            raw.insert(raw.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
        }
    }
    // The bound is the worst case; compress then replaces packedSize with the real length, and the
    // buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutU32BE(header, width);
    PutU32BE(header, height);
    // 8 bits a channel, colour type 6 (RGBA), standard compression and filtering, no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", Bytes());
    return png;
}

Bytes EncodeBmp24(int width, int height, const std::vector<DWORD>& pixels) {
    // Rows are padded to a multiple of 4 bytes: width 3 needs 9 and takes 12, width 4 needs 12 and
    // takes 12.
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t imageSize = stride * height;
    Bytes bmp = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels.
    PutU32LE(bmp, 54 + imageSize);
    PutU32LE(bmp, 0);
    PutU32LE(bmp, 54);
    PutU32LE(bmp, 40);
    PutU32LE(bmp, width);
    PutU32LE(bmp, height);
    PutU16LE(bmp, 1);
    PutU16LE(bmp, 24);
    PutU32LE(bmp, 0);
    PutU32LE(bmp, imageSize);
    PutU32LE(bmp, 2835);
    PutU32LE(bmp, 2835);
    PutU32LE(bmp, 0);
    PutU32LE(bmp, 0);
    // A positive height in the header means the bottom row is stored first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const DWORD p = pixels[y * width + x];
            bmp.insert(bmp.end(), {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p >> 16)});
        }
        bmp.resize(bmp.size() + (stride - width * 3), 0);
    }
    return bmp;
}

Bytes EncodeStoredZip(const std::vector<std::pair<std::string, Bytes>>& items) {
    Bytes zip, directory;
    for (const auto& [name, data] : items) {
        // Taken before the local header is appended, because the directory entry must point at
        // that header's start.
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        const uint32_t crc = Crc(data);
        const uint32_t size = static_cast<uint32_t>(data.size());
        // Both headers share this run of fields, from the version needed to the extra field's
        // length.
        auto common = [&](Bytes& out) {
            PutU16LE(out, 20);  // version needed
            PutU16LE(out, 0);   // flags
            PutU16LE(out, 0);   // stored
            PutU16LE(out, 0);   // time
            // A packed DOS date with day 1 and month 1, as zero is valid for neither.
            PutU16LE(out, 0x21);
            PutU32LE(out, crc);
            // Compressed and uncompressed size, equal because the data is stored.
            PutU32LE(out, size);
            PutU32LE(out, size);
            PutU16LE(out, static_cast<uint32_t>(name.size()));
            PutU16LE(out, 0);
        };
        PutU32LE(zip, 0x04034b50);
        common(zip);
        zip.insert(zip.end(), name.begin(), name.end());
        zip.insert(zip.end(), data.begin(), data.end());

        PutU32LE(directory, 0x02014b50);
        PutU16LE(directory, 20);
        common(directory);
        PutU16LE(directory, 0);  // comment
        PutU16LE(directory, 0);  // disk
        PutU16LE(directory, 0);  // internal attributes
        PutU32LE(directory, 0);  // external attributes
        PutU32LE(directory, offset);
        directory.insert(directory.end(), name.begin(), name.end());
    }
    // The directory follows all the items, which is why its entries were gathered in a buffer of
    // their own.
    const uint32_t directoryOffset = static_cast<uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    PutU32LE(zip, 0x06054b50);
    PutU16LE(zip, 0);
    PutU16LE(zip, 0);
    PutU16LE(zip, static_cast<uint32_t>(items.size()));
    PutU16LE(zip, static_cast<uint32_t>(items.size()));
    PutU32LE(zip, static_cast<uint32_t>(directory.size()));
    PutU32LE(zip, directoryOffset);
    PutU16LE(zip, 0);
    return zip;
}

CTempFolder::CTempFolder() {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    static int counter = 0;
    wchar_t name[64];
    // The process id separates test programs running at once, the counter separates folders within
    // one process.
    swprintf(name, 64, L"skinkit-draw-%lu-%d\\", GetCurrentProcessId(), ++counter);
    path_ = std::wstring(base) + name;
    CreateDirectoryW(path_.c_str(), nullptr);
}

CTempFolder::~CTempFolder() {
    for (const std::wstring& file : files_)
        DeleteFileW(file.c_str());
    // Only an empty folder can be removed, so the files go first; one not created through Write
    // would keep the folder in place.
    RemoveDirectoryW(path_.c_str());
}

std::wstring CTempFolder::Write(const std::wstring& name, const Bytes& bytes) {
    const std::wstring path = path_ + name;
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    files_.push_back(path);
    return path;
}

}  // namespace SkinKitTest
