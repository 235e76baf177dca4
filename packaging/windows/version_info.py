#!/usr/bin/env python3
"""Prints the version resource of a Windows executable: NAME=VALUE a line, the fixed file and
product versions (FIXED_FILE, FIXED_PRODUCT) first, then each string of its string tables.
Usage: version_info.py FILE.exe. Exits 1 when the file has no version resource."""
import struct
import sys


def nodes(data, start, end):
    """The version resource's nodes from start to end: (key, value bytes, children's range)."""
    while start + 6 <= end:
        length, value_length, kind = struct.unpack_from("<HHH", data, start)
        if length == 0:
            return
        key_end = data.index(b"\0\0", start + 6)
        while (key_end - start) % 2:  # a UTF-16 NUL starts on an even offset
            key_end = data.index(b"\0\0", key_end + 1)
        key = data[start + 6 : key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        # Strings count their value in characters, binary values in bytes.
        value_size = value_length * 2 if kind == 1 else value_length
        value = data[value_start : value_start + value_size]
        children = ((value_start + value_size + 3) & ~3, start + length)
        yield key, value, children
        start = (start + length + 3) & ~3


def main(path):
    data = open(path, "rb").read()
    start = data.find("VS_VERSION_INFO".encode("utf-16-le"))
    if start < 0:
        print(f"{path}: no version resource", file=sys.stderr)
        return 1
    start -= 6
    length = struct.unpack_from("<H", data, start)[0]
    for key, value, (first, last) in nodes(data, start, start + length):
        fixed = struct.unpack_from("<13I", value)
        for name, high, low in (("FIXED_FILE", fixed[2], fixed[3]), ("FIXED_PRODUCT", fixed[4], fixed[5])):
            print(f"{name}={high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}")
        for block, _, (table_first, table_last) in nodes(data, first, last):
            if block != "StringFileInfo":
                continue
            for _, _, (strings_first, strings_last) in nodes(data, table_first, table_last):
                for name, text, _ in nodes(data, strings_first, strings_last):
                    print(f"{name}={text.decode('utf-16-le').rstrip(chr(0))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
