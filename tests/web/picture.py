"""Pictures as plain RGB bytes: decoded by ImageMagick, compared and searched here."""

import subprocess


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    @staticmethod
    def decode(data):
        """Any picture file's bytes (PNG, BMP...), through ImageMagick."""
        size = subprocess.run(["identify", "-format", "%w %h\n", "-"], input=data,
                              capture_output=True, check=True).stdout.split()
        rgb = subprocess.run(["convert", "-", "-alpha", "off", "-depth", "8", "rgb:-"],
                             input=data, capture_output=True, check=True).stdout
        return Picture(int(size[0]), int(size[1]), rgb)

    @staticmethod
    def load(path):
        with open(path, "rb") as file:
            return Picture.decode(file.read())

    def save(self, path):
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8",
                        "rgb:-", path], input=self.rgb, check=True)

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return self.rgb[at:at + 3]

    def row(self, y, x=0, width=None):
        width = self.width - x if width is None else width
        at = 3 * (y * self.width + x)
        return self.rgb[at:at + 3 * width]

    def crop(self, x, y, width, height):
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise ValueError(f"{width}x{height}+{x}+{y} is outside {self.width}x{self.height}")
        return Picture(width, height, b"".join(self.row(y + r, x, width) for r in range(height)))

    def scaled(self, factor):
        """Each pixel as a FACTOR x FACTOR block: what a picture drawn pixel for pixel looks
        like on a denser screen."""
        rows = []
        for y in range(self.height):
            row = self.row(y)
            wide = b"".join(row[i:i + 3] * factor for i in range(0, len(row), 3))
            rows.extend([wide] * factor)
        return Picture(self.width * factor, self.height * factor, b"".join(rows))

    def find(self, other, key_row=0):
        """Where OTHER lies in this picture: the top-left corners at which its KEY_ROW's pixels
        are found."""
        key = other.row(key_row)
        places = []
        for y in range(key_row, self.height - other.height + key_row + 1):
            row = self.row(y)
            at = row.find(key)
            while at >= 0:
                if at % 3 == 0:
                    places.append((at // 3, y - key_row))
                at = row.find(key, at + 1)
        return places

    def differences(self, other, masks=()):
        """The pixels where the two differ, outside the rectangles MASKS (x0, y0, x1, y1,
        exclusive ends): their count and their bounding box."""
        assert (self.width, self.height) == (other.width, other.height), "sizes differ"
        count, box = 0, None
        for y in range(self.height):
            a, b = self.row(y), other.row(y)
            if a == b:
                continue
            for x in range(self.width):
                if a[3 * x:3 * x + 3] == b[3 * x:3 * x + 3]:
                    continue
                if any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in masks):
                    continue
                count += 1
                box = (x, y, x + 1, y + 1) if box is None else (
                    min(box[0], x), min(box[1], y), max(box[2], x + 1), max(box[3], y + 1))
        return count, box
