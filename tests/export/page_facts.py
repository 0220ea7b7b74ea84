"""Checks a page as Chromium rendered it: the DOM it dumped and the screenshot it took.
Every in-page link must lead to an element of the page, and the labels under a chart's
bars, as the measuring copy of the page found them, neither overlap nor leave the chart.

page_facts.py DOM.html SHOT.png WIDTH MEASURED-DOM.html ID=COUNT...
"""
import re
import struct
import sys
import zlib
from html.parser import HTMLParser


class Counter(HTMLParser):
    """Body rows of every table and bars of every chart, by the element's id."""

    def __init__(self):
        super().__init__()
        self.counts = {}
        self.kinds = {}
        self.open = []  # ids of the tables and charts we are inside
        self.in_body = False
        self.problems = []
        self.ids = set()
        self.links = []  # in-page links: the ids they go to
        self.nav = None  # the id of the navigation bar we are inside

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and attrs.get("href", "").startswith("#"):
            self.links.append(attrs["href"][1:])
        if tag == "a" and self.nav is not None:
            self.counts[self.nav] += 1
        if tag == "nav":
            self.nav = attrs.get("id", "")
            self.counts[self.nav] = 0
            self.kinds[self.nav] = "nav"
        elif tag in ("table", "svg"):
            ident = attrs.get("id", "")
            self.counts[ident] = 0
            self.kinds[ident] = tag
            self.open.append(ident)
        elif tag == "tbody":
            self.in_body = True
        elif tag == "tr" and self.in_body and self.open:
            self.counts[self.open[-1]] += 1
        elif tag == "rect" and self.open and "bar" in attrs.get("class", "").split():
            self.counts[self.open[-1]] += 1
        elif tag == "th" and "scope" not in attrs:
            self.problems.append("a header cell without scope")
        elif tag == "script":
            self.problems.append("a script")

    def handle_endtag(self, tag):
        if tag == "nav":
            self.nav = None
        elif tag in ("table", "svg") and self.open:
            self.open.pop()
        elif tag == "tbody":
            self.in_body = False


def pixels(path):
    """Width, height and the set of distinct pixels of an 8-bit RGB(A) PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise SystemExit(f"{path}: not 8-bit RGB or RGBA")
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * size
    previous = bytearray(stride)
    seen = {}
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - size] if x >= size else 0
            up = previous[x]
            corner = previous[x - size] if x >= size else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + guess) & 255
        for x in range(0, stride, size * 4):  # every fourth pixel is enough
            key = bytes(line[x:x + 3])
            seen[key] = seen.get(key, 0) + 1
        previous = line
    return width, height, seen


def main():
    dom, shot, width, measured = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    counter = Counter()
    with open(dom, encoding="utf-8") as f:
        counter.feed(f.read())
    problems = list(counter.problems)
    problems += [f"a link to #{target}, which is nowhere on the page"
                 for target in counter.links if target not in counter.ids]
    with open(measured, encoding="utf-8") as f:
        labels = re.search(r'<body[^>]* data-labels="([^"]*)"', f.read())
    if labels is None:
        problems.append("the measuring copy of the page wrote no label facts")
    else:
        for fact in labels.group(1).split():
            ident, counts = fact.split("=")
            shown, overlaps, outside = (int(n) for n in counts.split("/"))
            if ident in ("minutes-chart", "percent-chart") or "trend" in ident:
                print(f"  {ident}: {shown} labels shown")
            if overlaps:
                problems.append(f"{ident}: {overlaps} labels run into the one before")
            if outside:
                problems.append(f"{ident}: {outside} labels reach out of the chart")
    for expectation in sys.argv[5:]:
        ident, count = expectation.split("=")
        found = counter.counts.get(ident)
        what = {"table": "rows", "nav": "links"}.get(counter.kinds.get(ident), "bars")
        if found != int(count):
            problems.append(f"{ident}: {found} {what}, expected {count}")
        else:
            print(f"  {ident}: {found} {what}")
    shot_width, shot_height, seen = pixels(shot)
    background = max(seen.values())
    drawn = sum(seen.values()) - background
    print(f"  screenshot {shot_width}x{shot_height}: {len(seen)} colours, "
          f"{100 * drawn / sum(seen.values()):.1f} % off the background")
    if shot_width != width:
        problems.append(f"screenshot is {shot_width} pixels wide, not {width}")
    if len(seen) < 16 or drawn < sum(seen.values()) // 20:
        problems.append("screenshot is blank")
    for problem in problems:
        print(f"  problem: {problem}")
    sys.exit(1 if problems else 0)


main()
