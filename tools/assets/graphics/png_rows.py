"""Writes the game's pictures as PNG files whose rows carry no filter.

The pictures are flat-coloured pixel art: unfiltered rows deflate smaller than the adaptive
filters of the usual writers, and the game reads them back without undoing a Paeth filter on
every byte, which was most of its start-up."""
import struct
import zlib

import numpy as np

SIGNATURE = b"\x89PNG\r\n\x1a\n"
TRUECOLOUR = 2
NO_FILTER = b"\x00"


def chunk(kind, data):
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def png_bytes(rgb):
    """An 8-bit RGB PNG of an h x w x 3 array, each row behind filter byte 0."""
    rgb = np.ascontiguousarray(rgb, dtype=np.uint8)
    height, width, channels = rgb.shape
    assert channels == 3
    rows = b"".join(NO_FILTER + rgb[y].tobytes() for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, TRUECOLOUR, 0, 0, 0)
    return (SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))
