#!/usr/bin/env python3
# Turns a picture (an uncompressed BMP, or an 8-bit RGBA PNG with unfiltered rows) into the raw
# form the program wraps in a QImage with no decoding: a 16-byte header (b"TRAW", then width,
# height and QImage::Format as little-endian 32-bit numbers) followed by the rows, 4 bytes a
# pixel, top row first. A BMP gives Format_RGB32 (0xffRRGGBB), as Qt's reader turned into 32-bit RGB would; a
# PNG gives Format_ARGB32 (0xAARRGGBB, not premultiplied), as Qt's reader does.
#
# Usage: raw_picture.py PICTURE RAW
import struct, sys, zlib

FORMAT_RGB32, FORMAT_ARGB32 = 4, 5


def fail(why):
    sys.exit(f"raw_picture.py: {sys.argv[1]}: {why}")


def from_bmp(data):
    if data[:2] != b"BM":
        fail("not a BMP")
    offset, = struct.unpack_from("<I", data, 10)
    header, width, height, _, bits, compression, _, _, _, used = struct.unpack_from(
        "<IiiHHIIiiI", data, 14)
    # What the picture generator writes: uncompressed, bottom row first, in 1, 8 or 24 bits.
    if compression != 0 or bits not in (1, 8, 24) or width <= 0 or height <= 0:
        fail(f"a BMP of {bits} bits, compression {compression}, height {height} is not handled")
    colours = []
    if bits <= 8:
        start = 14 + header
        for index in range(used or 1 << bits):
            blue, green, red = data[start + 4 * index:start + 4 * index + 3]
            colours.append(bytes((blue, green, red, 0xff)))
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(height):
        line = data[offset + stride * (height - 1 - y):][:stride]
        if bits == 24:
            rows.append(b"".join(line[x * 3:x * 3 + 3] + b"\xff" for x in range(width)))
        else:
            per_byte = 8 // bits
            mask = (1 << bits) - 1
            indices = (line[x // per_byte] >> (8 - bits * (x % per_byte + 1)) & mask
                       for x in range(width))
            rows.append(b"".join(colours[index] for index in indices))
    return width, height, FORMAT_RGB32, b"".join(rows)


def from_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG")
    position, chunks, compressed = 8, {}, b""
    while position < len(data):
        length, kind = struct.unpack_from(">I4s", data, position)
        body = data[position + 8:position + 8 + length]
        if kind == b"IDAT":
            compressed += body
        else:
            chunks.setdefault(kind, body)
        position += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    stride = width * 4
    raw = zlib.decompress(compressed)
    # What the picture generator writes: 8-bit RGBA, no interlacing, every row unfiltered.
    if depth != 8 or colour != 6 or interlace or any(raw[y * (stride + 1)] for y in range(height)):
        fail("only 8-bit RGBA PNGs without interlacing or row filters are handled")
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        rows.append(b"".join(bytes((line[x + 2], line[x + 1], line[x], line[x + 3]))
                             for x in range(0, stride, 4)))
    return width, height, FORMAT_ARGB32, b"".join(rows)


def main():
    source, target = sys.argv[1:3]
    data = open(source, "rb").read()
    width, height, form, pixels = from_png(data) if source.endswith(".png") else from_bmp(data)
    with open(target, "wb") as file:
        file.write(b"TRAW" + struct.pack("<III", width, height, form) + pixels)


main()
