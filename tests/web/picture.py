"""Reads the PNG screenshots Chromium takes (8-bit RGB or RGBA, not interlaced): no image library
is needed for the few pixels the tests look at."""
import struct
import zlib


class Picture:
    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        pos, idat, header = 8, b"", None
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        self.width, self.height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in (2, 6) or interlace:
            raise ValueError("only 8-bit RGB/RGBA, non-interlaced PNGs are read")
        self.channels = 3 if colour == 2 else 4
        raw = zlib.decompress(idat)
        stride = self.width * self.channels
        rows, previous, pos = [], bytearray(stride), 0
        for _ in range(self.height):
            kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
            pos += 1 + stride
            for i in range(stride):
                left = line[i - self.channels] if i >= self.channels else 0
                up = previous[i]
                corner = previous[i - self.channels] if i >= self.channels else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + up) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
            rows.append(bytes(line))
            previous = line
        self._rows = rows

    @staticmethod
    def load(path):
        with open(path, "rb") as f:
            return Picture(f.read())

    def pixel(self, x, y):
        row = self._rows[y]
        i = x * self.channels
        return tuple(row[i:i + 3])

    def distinct_colours(self, step=8):
        """How many different colours a grid of every `step`th pixel shows (a blank page shows 1)."""
        return len({self.pixel(x, y) for y in range(0, self.height, step) for x in range(0, self.width, step)})
