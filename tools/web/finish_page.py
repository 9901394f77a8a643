#!/usr/bin/env python3
"""Finishes the page folder once the program is linked: the home-screen
icons (192 and 512 pixels, the window's icon scaled by whole texels), the
list of the page's files with their sizes (files.json, which the loading
bar counts against) and the service worker (sw.js), which caches exactly
those files under a name made from their contents, so that a new build
is a new cache and never a mix of two.

    finish_page.py PAGE_FOLDER WINDOW_ICON_PNG SERVICE_WORKER_TEMPLATE
"""

import hashlib
import json
import os
import struct
import sys
import zlib

ICON_SIZES = (192, 512)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA = 6
# Made by this script, or not needed to play.
NOT_LISTED = {"files.json", "sw.js"}


def unfiltered_rows(data, height, stride):
    """The rows of a PNG's inflated image data, their filters undone (RGBA, 8 bits)."""
    step = 4
    prior = bytearray(stride)
    rows = []
    for y in range(height):
        at = y * (stride + 1)
        kind, row = data[at], bytearray(data[at + 1 : at + 1 + stride])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = prior[i]
            corner = prior[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                pa, pb, pc = abs(up - corner), abs(left - corner), abs(left + up - 2 * corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        prior = row
    return rows


def read_rgba_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_SIGNATURE:
        sys.exit(f"finish_page: {path} is not a PNG")
    at, packed = 8, []
    while at < len(data):
        size, name = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + size]
        at += size + 12
        if name == b"IHDR":
            width, height, depth, kind, _, _, interlaced = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind != RGBA or interlaced:
                sys.exit(f"finish_page: {path} is not a plain 8-bit RGBA PNG")
        elif name == b"IDAT":
            packed.append(body)
    return width, height, unfiltered_rows(zlib.decompress(b"".join(packed)), height, 4 * width)


def png_chunk(name, body):
    return struct.pack(">I", len(body)) + name + body + struct.pack(">I", zlib.crc32(name + body))


def write_rgba_png(path, width, rows):
    header = struct.pack(">IIBBBBB", width, len(rows), 8, RGBA, 0, 0, 0)
    image = zlib.compress(b"".join(b"\0" + bytes(row) for row in rows), 9)
    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", image) + png_chunk(b"IEND", b""))


def scaled(width, height, rows, size):
    """The picture at size x size, each pixel the nearest texel, so that the
    pixel art stays sharp."""
    out = []
    for y in range(size):
        source = rows[y * height // size]
        row = bytearray()
        for x in range(size):
            at = 4 * (x * width // size)
            row += source[at : at + 4]
        out.append(row)
    return out


def make_icons(folder, icon):
    width, height, rows = read_rgba_png(icon)
    for size in ICON_SIZES:
        write_rgba_png(os.path.join(folder, f"icon-{size}.png"), size, scaled(width, height, rows, size))


def page_files(folder):
    names = sorted(n for n in os.listdir(folder) if n not in NOT_LISTED and os.path.isfile(os.path.join(folder, n)))
    return {name: os.path.getsize(os.path.join(folder, name)) for name in names}


def version_of(folder, files):
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(folder, name), "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()[:16]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, icon, template = sys.argv[1:]
    make_icons(folder, icon)
    files = page_files(folder)
    version = version_of(folder, files)
    with open(os.path.join(folder, "files.json"), "w") as f:
        json.dump({"version": version, "files": files}, f, indent=1)
        f.write("\n")
    with open(template) as f:
        worker = f.read()
    with open(os.path.join(folder, "sw.js"), "w") as f:
        f.write(f"// Made by tools/web/finish_page.py for build {version}.\n")
        f.write(f"const VERSION = {json.dumps(version)};\n")
        # The page's address itself, and the list the page reads first.
        f.write(f"const FILES = {json.dumps(['./', 'files.json'] + list(files))};\n")
        f.write(worker)


if __name__ == "__main__":
    main()
