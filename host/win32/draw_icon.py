#!/usr/bin/env python3
"""Draws the program icon, lumatrace.ico: one 256 x 256 PNG image in an icon file.

A rounded tile in deep blue with a light trace curving across it and a pen dot at its end.
Run it from this folder after changing the drawing; only the standard library is needed.
"""
import math
import struct
import zlib

SIZE = 256


def coverage(distance):
    """Anti-aliased coverage of a pixel whose centre is `distance` inside an edge."""
    return max(0.0, min(1.0, distance + 0.5))


def tile(x, y):
    radius = 56
    inset = 8
    qx = max(abs(x - SIZE / 2) - (SIZE / 2 - inset - radius), 0)
    qy = max(abs(y - SIZE / 2) - (SIZE / 2 - inset - radius), 0)
    return coverage(radius - math.hypot(qx, qy))


def trace_distance(x, y):
    best = float("inf")
    for i in range(201):
        t = i / 200
        px = 48 + 160 * t
        py = 176 - 112 * math.sin(math.pi * t)
        best = min(best, math.hypot(x - px, y - py))
    return best


def pixel(x, y):
    cx, cy = x + 0.5, y + 0.5
    alpha = tile(cx, cy)
    if alpha == 0:
        return (0, 0, 0, 0)
    top = (40, 70, 160)
    bottom = (20, 40, 110)
    t = cy / SIZE
    colour = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
    stroke = coverage(9 - trace_distance(cx, cy))
    dot = coverage(18 - math.hypot(cx - 208, cy - 176))
    ink = max(stroke, dot)
    light = (250, 210, 90) if dot > stroke else (235, 240, 255)
    colour = [colour[i] * (1 - ink) + light[i] * ink for i in range(3)]
    return tuple(round(c) for c in colour) + (round(255 * alpha),)


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(image):
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
with open("lumatrace.ico", "wb") as out:
    out.write(icon(png(rows)))
