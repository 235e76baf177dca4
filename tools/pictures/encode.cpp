// Writes pictures as the bytes of Windows BMP and ICO files, and of PNG files.
#include "encode.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace pictures {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PixelsPerMetre = 3780; // 96 dots per inch

void Put16(Bytes& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

// Rows are filled up to a multiple of four bytes.
int RowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

void PutInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, uint32_t imageSize,
                   int pixelsPerMetre) {
    Put32(out, InfoHeaderSize);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height)); // positive: the rows run from the bottom up
    Put16(out, 1);                // planes
    Put16(out, uint32_t(bitsPerPixel));
    Put32(out, 0); // no compression
    Put32(out, imageSize);
    Put32(out, uint32_t(pixelsPerMetre));
    Put32(out, uint32_t(pixelsPerMetre));
    Put32(out, 0); // colours used: 0 means the full table for the depth
    Put32(out, 0); // colours important: all
}

void PutColour(Bytes& out, Rgb colour) {
    out.push_back(colour.b);
    out.push_back(colour.g);
    out.push_back(colour.r);
    out.push_back(0);
}

// Appends the rows bottom first, each packed by `packRow` and then padded.
void PutRows(Bytes& out, int height, int rowBytes,
             const std::function<void(Bytes&, int)>& packRow) {
    for (int y = height - 1; y >= 0; --y) {
        const size_t start = out.size();
        packRow(out, y);
        out.resize(start + std::size_t(rowBytes), 0);
    }
}

// A complete BMP file: file header, information header, colour table, rows.
Bytes EncodeBmp(int width, int height, int bitsPerPixel, const std::vector<Rgb>& colourTable,
                const std::function<void(Bytes&, int)>& packRow) {
    const int rowBytes = RowBytes(width, bitsPerPixel);
    const uint32_t imageSize = uint32_t(rowBytes * height);
    const uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize + 4 * uint32_t(colourTable.size());
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, pixelOffset + imageSize);
    Put32(out, 0); // reserved
    Put32(out, pixelOffset);
    PutInfoHeader(out, width, height, bitsPerPixel, imageSize, PixelsPerMetre);
    for (const Rgb colour : colourTable)
        PutColour(out, colour);
    PutRows(out, height, rowBytes, packRow);
    return out;
}

// Packs one row of 1- or 4-bit values, the leftmost pixel in the highest bits of each byte.
void PackBits(Bytes& out, int width, int bitsPerPixel, const std::function<uint8_t(int)>& value) {
    const int perByte = 8 / bitsPerPixel;
    for (int x = 0; x < width; x += perByte) {
        uint8_t byte = 0;
        for (int i = 0; i < perByte; ++i) {
            const uint8_t bits = x + i < width ? value(x + i) : 0;
            byte = uint8_t(byte | bits << (8 - bitsPerPixel * (i + 1)));
        }
        out.push_back(byte);
    }
}

// PNG stores its numbers most significant byte first.
void PutBig32(Bytes& out, uint32_t value) {
    for (const int shift : {24, 16, 8, 0})
        out.push_back(uint8_t(value >> shift));
}

uint32_t Crc32(const uint8_t* data, std::size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

uint32_t Adler32(const Bytes& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// A chunk: its length, its type and data, and the checksum over those two.
void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
    PutBig32(out, uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks, each holding up to 65535 bytes as they are.
Bytes StoredZlib(const Bytes& data) {
    Bytes out = {0x78, 0x01}; // deflate with a 32 KiB window, no dictionary, check bits
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + length == data.size();
        out.push_back(last ? 1 : 0); // the final-block bit, block type 0: stored
        Put16(out, uint32_t(length));
        Put16(out, uint32_t(~length & 0xFFFFu));
        out.insert(out.end(), data.begin() + std::ptrdiff_t(at),
                   data.begin() + std::ptrdiff_t(at + length));
        at += length;
    } while (at < data.size());
    PutBig32(out, Adler32(data));
    return out;
}

} // namespace

Bytes EncodeIndexedBmp(const IndexedImage& image) {
    std::vector<Rgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(PaletteColour(i));
    return EncodeBmp(image.width, image.height, 8, palette, [&](Bytes& out, int y) {
        for (int x = 0; x < image.width; ++x)
            out.push_back(image.At(x, y));
    });
}

Bytes EncodeMonoBmp(const MonoImage& image) {
    return EncodeBmp(image.width, image.height, 1, {Black, White}, [&](Bytes& out, int y) {
        PackBits(out, image.width, 1, [&](int x) { return image.At(x, y) ? 1 : 0; });
    });
}

Bytes EncodeRgbBmp(const RgbImage& image) {
    return EncodeBmp(image.width, image.height, 24, {}, [&](Bytes& out, int y) {
        for (int x = 0; x < image.width; ++x) {
            out.push_back(image.At(x, y).b);
            out.push_back(image.At(x, y).g);
            out.push_back(image.At(x, y).r);
        }
    });
}

// An icon file is a directory of images; each image is a BMP without file header whose
// height counts twice, for the colour rows and the AND mask rows that follow them. A mask bit
// of 1 leaves the desktop visible, and the colour there is black so that nothing is XORed in.
Bytes EncodeIcon(const IndexedImage& image) {
    const int colourBytes = RowBytes(image.width, 4) * image.height;
    const int maskBytes = RowBytes(image.width, 1) * image.height;
    const uint32_t imageSize = InfoHeaderSize + 16 * 4 + uint32_t(colourBytes + maskBytes);
    constexpr uint32_t DirectorySize = 6 + 16;
    Bytes out;
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon, not a cursor
    Put16(out, 1); // one image
    out.push_back(uint8_t(image.width));
    out.push_back(uint8_t(image.height));
    out.push_back(16); // colours
    out.push_back(0);  // reserved
    Put16(out, 1);     // planes
    Put16(out, 4);     // bits per pixel
    Put32(out, imageSize);
    Put32(out, DirectorySize);
    PutInfoHeader(out, image.width, 2 * image.height, 4, uint32_t(colourBytes + maskBytes), 0);
    for (const Rgb colour : Vga16)
        PutColour(out, colour);
    PutRows(out, image.height, RowBytes(image.width, 4), [&](Bytes& row, int y) {
        PackBits(row, image.width, 4, [&](int x) {
            const uint8_t index = image.At(x, y);
            return index == Transparent ? uint8_t(0) : index;
        });
    });
    PutRows(out, image.height, RowBytes(image.width, 1), [&](Bytes& row, int y) {
        PackBits(row, image.width, 1,
                 [&](int x) { return image.At(x, y) == Transparent ? uint8_t(1) : uint8_t(0); });
    });
    return out;
}

RgbaImage IconColours(const IndexedImage& image) {
    RgbaImage colours(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t index = image.At(x, y);
            if (index != Transparent)
                colours.At(x, y) = {Vga16[index].r, Vga16[index].g, Vga16[index].b, 255};
        }
    return colours;
}

Bytes EncodePng(const RgbaImage& image) {
    Bytes header;
    PutBig32(header, uint32_t(image.width));
    PutBig32(header, uint32_t(image.height));
    header.push_back(8); // bits per channel
    header.push_back(6); // colour type: RGB with alpha
    header.push_back(0); // compression: deflate
    header.push_back(0); // filtering: the adaptive method
    header.push_back(0); // not interlaced
    Bytes rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0); // the row's filter: none
        for (int x = 0; x < image.width; ++x) {
            const Rgba pixel = image.At(x, y);
            rows.insert(rows.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", StoredZlib(rows));
    PutChunk(out, "IEND", {});
    return out;
}

} // namespace pictures
