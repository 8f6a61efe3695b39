#!/usr/bin/env python3
"""Tells whether a window of the X display shows a BMP picture at a place.

usage: picture_on_screen.py WINDOW_ID PICTURE.bmp LEFT TOP Y_FROM Y_TO

Compares the window's pixels with the picture's opaque pixels (magenta is the
colour key) on the rows Y_FROM..Y_TO of the picture; exits 0 when at least 95 %
of the compared pixels match, 1 otherwise.
"""
import ctypes
import struct
import sys


def read_bmp(path):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 24:
        sys.exit(f"{path}: {bits}-bit pictures are not handled")
    row_bytes = (width * 3 + 3) & ~3
    bottom_up = height > 0
    height = abs(height)

    def pixel(x, y):
        row = height - 1 - y if bottom_up else y
        b, g, r = data[offset + row * row_bytes + x * 3: offset + row * row_bytes + x * 3 + 3]
        return r, g, b

    return width, height, pixel


def main():
    window, path, left, top, y_from, y_to = sys.argv[1:7]
    window, left, top, y_from, y_to = int(window, 0), int(left), int(top), int(y_from), int(y_to)
    width, height, picture = read_bmp(path)

    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    all_planes, z_pixmap = 0xFFFFFFFF, 2
    image = x11.XGetImage(display, window, left, top + y_from, width, y_to - y_from,
                          all_planes, z_pixmap)
    if not image:
        sys.exit("the window could not be read")

    compared = matched = 0
    for y in range(y_from, y_to, 3):
        for x in range(0, width, 3):
            expected = picture(x, y)
            if expected == (255, 0, 255):
                continue
            value = x11.XGetPixel(image, x, y - y_from)
            shown = ((value >> 16) & 255, (value >> 8) & 255, value & 255)
            compared += 1
            if all(abs(a - b) <= 8 for a, b in zip(shown, expected)):
                matched += 1
    share = matched / compared if compared else 0.0
    print(f"{matched} of {compared} picture pixels on screen ({share:.0%})")
    sys.exit(0 if compared and share >= 0.95 else 1)


main()
