#!/usr/bin/env python3
"""Draws the drop-down chevron and the number boxes' plus and minus signs
(assets/*.png, at 1x and 2x) in the chart-line blue, antialiased by
supersampling. Run from assets/ to redraw them; nothing but the standard
library is needed, so the images need no drawing program."""
import zlib, struct, math
def png(path, w, h, alpha):
    raw = b''
    for y in range(h):
        raw += b'\x00' + b''.join(struct.pack('BBBB', 0x1f, 0x5f, 0xa6, alpha[y][x]) for x in range(w))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx-ax, by-ay
    t = max(0, min(1, ((px-ax)*dx + (py-ay)*dy) / (dx*dx + dy*dy)))
    return math.hypot(px-ax-t*dx, py-ay-t*dy)
def render(w, h, segs, width, ss=8):
    a = [[0]*w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            hit = 0
            for sy in range(ss):
                for sx in range(ss):
                    px = x + (sx+0.5)/ss; py = y + (sy+0.5)/ss
                    if any(seg_dist(px, py, *s) <= width/2 for s in segs): hit += 1
            a[y][x] = round(255*hit/(ss*ss))
    return a
for scale, suffix in ((1, ''), (2, '@2x')):  # 12 px signs, 2 px strokes
    s = scale
    # chevron 12 x 8
    png('chevron_down%s.png' % suffix, 12*s, 8*s, render(12*s, 8*s, [(1.5*s, 2*s, 6*s, 6.5*s), (6*s, 6.5*s, 10.5*s, 2*s)], 2*s))
    png('plus%s.png' % suffix, 12*s, 12*s, render(12*s, 12*s, [(1.5*s, 6*s, 10.5*s, 6*s), (6*s, 1.5*s, 6*s, 10.5*s)], 2*s))
    png('minus%s.png' % suffix, 12*s, 12*s, render(12*s, 12*s, [(1.5*s, 6*s, 10.5*s, 6*s)], 2*s))
