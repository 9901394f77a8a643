#!/usr/bin/env python3
"""Writes data files built to cost far more to decode than they hold.

  decode_bombs.py text-png OUT COUNT  a 64x64 picture with COUNT compressed
                                      text chunks (zTXt and iTXt in turn),
                                      each inflating to 8 MB, just under
                                      libpng's own limit on a chunk
  decode_bombs.py zeros-png OUT MIB   a 64x64 picture whose compressed data
                                      goes on for MIB mebibytes of zeros
                                      after its last row
  decode_bombs.py wav OUT RATE        an 8-bit mono sound at RATE frames a
                                      second, just inside the 16 MiB a
                                      sound file may hold
"""
import struct
import sys
import zlib

SIDE = 64
MIB = 1 << 20


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def rows():
    out = bytearray()
    for y in range(SIDE):
        out.append(0)
        for x in range(SIDE):
            out += bytes((x * 4, y * 4, 0x80, 0xFF))
    return bytes(out)


def deflated(head, zeros):
    # Run-length matches only: as small for zeros as the best, and fast.
    z = zlib.compressobj(9, zlib.DEFLATED, 15, 8, zlib.Z_RLE)
    out = [z.compress(head)]
    block = bytes(MIB)
    for _ in range(zeros // MIB):
        out.append(z.compress(block))
    out.append(z.compress(bytes(zeros % MIB)))
    out.append(z.flush())
    return b"".join(out)


def picture(extra, data):
    header = struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0)
    out = [b"\x89PNG\r\n\x1a\n", chunk(b"IHDR", header)]
    out += [chunk(kind, body) for kind, body in extra]
    part = 1 << 16
    out += [chunk(b"IDAT", data[at:at + part]) for at in range(0, len(data), part)]
    out.append(chunk(b"IEND", b""))
    return b"".join(out)


def text_png(count):
    text = deflated(b"", 8000000 - 1000)
    ztxt = b"Comment\0\0" + text
    itxt = b"Comment\0\1\0\0\0" + text
    extra = [(b"zTXt", ztxt) if i % 2 == 0 else (b"iTXt", itxt) for i in range(count)]
    return picture(extra, deflated(rows(), 0))


def zeros_png(mib):
    return picture([], deflated(rows(), mib * MIB))


def wav(rate):
    samples = 16 * MIB - 64
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt
    body += b"data" + struct.pack("<I", samples) + bytes([0x80]) * samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    kind, out, amount = sys.argv[1], sys.argv[2], int(sys.argv[3])
    make = {"text-png": text_png, "zeros-png": zeros_png, "wav": wav}[kind]
    with open(out, "wb") as f:
        f.write(make(amount))


if __name__ == "__main__":
    main()
