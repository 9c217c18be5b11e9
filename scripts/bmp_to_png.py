#!/usr/bin/env python3
"""Converts the program's 32-bit BMP screenshots to PNG: bmp_to_png.py IN.bmp OUT.png"""
import struct
import sys
import zlib


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 32 or width <= 0 or height == 0:
        raise ValueError(f"{path}: only 32-bit BMP files are read")
    bottom_up = height > 0
    height = abs(height)
    if len(data) < offset + width * height * 4:
        raise ValueError(f"{path}: shorter than its pixels")
    rows = []
    for y in range(height):
        src = offset + (height - 1 - y if bottom_up else y) * width * 4
        row = bytearray(width * 3)
        row[0::3] = data[src + 2:src + width * 4:4]
        row[1::3] = data[src + 1:src + width * 4:4]
        row[2::3] = data[src:src + width * 4:4]
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: bmp_to_png.py IN.bmp OUT.png")
    write_png(sys.argv[2], *read_bmp(sys.argv[1]))
