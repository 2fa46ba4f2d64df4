#!/usr/bin/python3
"""Writes every Tessaly image source as SVG (plus the few images that are
plain pixel maths, written straight to PNG) into one output directory.

build.sh renders the SVGs with rsvg-convert. Everything here is fixed input:
no clock, no unseeded randomness, so a rebuild gives the same pictures.

Usage: gen.py OUTDIR
"""
import math
import os
import struct
import sys
import zlib

# One palette for the whole game: cold violet stone lit by warm lamp amber.
VOID = "#07060c"
DEEP = "#100d19"
FLOOR = "#17131f"
MORTAR = "#15111f"
STONE = ["#3a3452", "#34304b", "#413a5c", "#2f2b45", "#3d3756"]
STONE_HI = "#6a6290"
STONE_LO = "#1f1b30"
INK = "#0c0a14"           # outline: keeps shapes readable on the white floor
AMBER_CORE = "#fff6de"
AMBER_LIGHT = "#ffd98a"
AMBER = "#ffb13b"
AMBER_DEEP = "#d9731a"
EMBER = "#7a3408"
TEAL = "#3fdcaa"
TEAL_DEEP = "#11624d"
RED = "#ff4d3f"
RED_LIGHT = "#ffb3a0"
RED_DEEP = "#6e0d1c"
BLUE = "#4a9dff"
BLUE_LIGHT = "#bfe4ff"
BLUE_DEEP = "#0e2a66"
YELLOW = "#ffd83a"
YELLOW_LIGHT = "#fff6b8"
YELLOW_DEEP = "#8a5e00"
CLOAK = "#7b6fe0"
CLOAK_LIGHT = "#a99ff5"
CLOAK_DEEP = "#433a9a"
SKIN = "#f8ecd6"
SKIN_SHADE = "#e2cdb0"
TEXT_DIM = "#9b91bd"


class Lcg:
    """Tiny fixed generator so stone variation never depends on Python's RNG."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2**32

    def pick(self, seq):
        return seq[int(self.next() * len(seq))]


def svg(w, h, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" '
        f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n'
    )


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def poly(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def spiral_path(cx, cy, r0, r1, turns, start_deg=0, steps=60):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(start_deg) + t * turns * 2 * math.pi
        r = r0 + (r1 - r0) * t
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)


# ---------------------------------------------------------------- tiles

def bricks(x0, y0, w, h, seed, row_h=16, brick_w=24):
    """Stone courses whose joints line up across tile borders, so a run of
    walls reads as one mass instead of a grid of boxes."""
    rng = Lcg(seed)
    out = [f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" fill="{MORTAR}"/>']
    rows = (h + row_h - 1) // row_h
    for r in range(rows):
        y = y0 + r * row_h
        off = 0 if r % 2 == 0 else -brick_w // 2
        x = x0 + off
        while x < x0 + w:
            bx, bw = max(x, x0), min(x + brick_w, x0 + w) - max(x, x0)
            col = rng.pick(STONE)
            out.append(
                f'<rect x="{bx + 1}" y="{y + 1}" width="{bw - 2}" height="{row_h - 2}" '
                f'rx="2" fill="{col}"/>'
            )
            out.append(
                f'<rect x="{bx + 1}" y="{y + 1}" width="{bw - 2}" height="{row_h - 2}" '
                f'rx="2" fill="url(#brickshade)"/>'
            )
            out.append(
                f'<rect x="{bx + 2}" y="{y + 1}" width="{bw - 4}" height="1.2" '
                f'fill="{STONE_HI}" opacity="0.55"/>'
            )
            # a couple of pits per stone keep the wall from looking like plastic
            for _ in range(2):
                px = bx + 3 + rng.next() * (bw - 6)
                py = y + 4 + rng.next() * (row_h - 8)
                out.append(
                    f'<circle cx="{fmt(px)}" cy="{fmt(py)}" r="0.8" fill="{STONE_LO}" opacity="0.8"/>'
                )
            x += brick_w
    return "\n".join(out)


BRICK_DEFS = (
    '<linearGradient id="brickshade" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#ffffff" stop-opacity="0.10"/>'
    '<stop offset="0.6" stop-color="#000000" stop-opacity="0"/>'
    '<stop offset="1" stop-color="#000000" stop-opacity="0.35"/>'
    "</linearGradient>"
)


def tile_block():
    return svg(48, 48, bricks(0, 0, 48, 48, seed=7), BRICK_DEFS)


def tile_start():
    defs = (
        '<radialGradient id="pad" cx="0.5" cy="0.45" r="0.65">'
        f'<stop offset="0" stop-color="#8ff5d2"/><stop offset="0.55" stop-color="{TEAL}"/>'
        f'<stop offset="1" stop-color="{TEAL_DEEP}"/></radialGradient>'
    )
    body = f"""
<rect x="1.5" y="1.5" width="45" height="45" rx="9" fill="url(#pad)" stroke="{INK}" stroke-width="2"/>
<rect x="5.5" y="5.5" width="37" height="37" rx="6" fill="none" stroke="#d8fff0" stroke-width="1.3" opacity="0.6"/>
<polygon points="{poly([(18.5, 13), (18.5, 35), (36, 24)])}" fill="{TEAL_DEEP}" opacity="0.55" transform="translate(1.2 1.5)"/>
<polygon points="{poly([(18.5, 13), (18.5, 35), (36, 24)])}" fill="#f3fffa" stroke="{TEAL_DEEP}" stroke-width="1.6" stroke-linejoin="round"/>
"""
    return svg(48, 48, body, defs)


def tile_finish():
    cells = []
    for r in range(6):
        for c in range(6):
            if (r + c) % 2 == 0:
                cells.append(f'<rect x="{c * 8}" y="{r * 8}" width="8" height="8" fill="#efe6cf"/>')
    defs = (
        '<clipPath id="pad"><rect x="1.5" y="1.5" width="45" height="45" rx="9"/></clipPath>'
        '<radialGradient id="gleam" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0" stop-color="{INK}" stop-opacity="0.85"/>'
        f'<stop offset="0.75" stop-color="{INK}" stop-opacity="0.6"/>'
        f'<stop offset="1" stop-color="{INK}" stop-opacity="0"/></radialGradient>'
    )
    flag = f"""
<circle cx="24" cy="24" r="17" fill="url(#gleam)"/>
<rect x="15" y="11" width="2.6" height="27" rx="1.2" fill="{AMBER_LIGHT}" stroke="{INK}" stroke-width="1"/>
<path d="M17.6 12 C 22 9.5, 26 14.5, 34 11.5 L 34 23.5 C 26 26.5, 22 21.5, 17.6 24 Z"
      fill="{AMBER}" stroke="{INK}" stroke-width="1.3" stroke-linejoin="round"/>
<path d="M19 14.2 C 23 12.6, 26 16.4, 32 14.4" stroke="{AMBER_CORE}" stroke-width="1.2" fill="none" opacity="0.8"/>
"""
    body = f"""
<g clip-path="url(#pad)"><rect width="48" height="48" fill="#221d33"/>{''.join(cells)}</g>
<rect x="1.5" y="1.5" width="45" height="45" rx="9" fill="none" stroke="{INK}" stroke-width="2"/>
<rect x="4" y="4" width="40" height="40" rx="7" fill="none" stroke="{AMBER}" stroke-width="2"/>
{flag}
"""
    return svg(48, 48, body, defs)


def tile_light():
    defs = (
        '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0" stop-color="{AMBER}" stop-opacity="0.75"/>'
        f'<stop offset="0.5" stop-color="{AMBER}" stop-opacity="0.3"/>'
        f'<stop offset="1" stop-color="{AMBER}" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="flame" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{AMBER_LIGHT}"/><stop offset="0.55" stop-color="{AMBER}"/>'
        f'<stop offset="1" stop-color="{AMBER_DEEP}"/></linearGradient>'
    )
    outer = "M24 6 C 30 14, 36 20, 36 29 A 12 12 0 0 1 12 29 C 12 20, 18 14, 24 6 Z"
    inner = "M24 19 C 27 23, 30 26, 30 31 A 6 6 0 0 1 18 31 C 18 26, 21 23, 24 19 Z"
    spark = lambda x, y, s: (
        f'<path d="M{x} {y - s} Q {x} {y} {x + s} {y} Q {x} {y} {x} {y + s} '
        f'Q {x} {y} {x - s} {y} Q {x} {y} {x} {y - s} Z" fill="{AMBER_CORE}" '
        f'stroke="{EMBER}" stroke-width="0.6"/>'
    )
    body = f"""
<circle cx="24" cy="27" r="22" fill="url(#halo)"/>
<path d="{outer}" fill="url(#flame)" stroke="{EMBER}" stroke-width="1.8" stroke-linejoin="round"/>
<path d="{inner}" fill="{AMBER_CORE}"/>
{spark(39, 10, 4)}
{spark(9, 16, 3)}
"""
    return svg(48, 48, body, defs)


def glow_filter(fid, std):
    return (
        f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
        f'<feGaussianBlur stdDeviation="{std}"/></filter>'
    )


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def tile_redportal():
    # Diamond with a single inward swirl: the "go" portal, shaped unlike the others.
    outer = [(24, 2.5), (45.5, 24), (24, 45.5), (2.5, 24)]
    inner = [(24, 8), (40, 24), (24, 40), (8, 24)]
    defs = glow_filter("g", 2.2) + radial(
        "fill", [(0, RED_LIGHT), (0.35, RED), (1, RED_DEEP)], r=0.55
    )
    body = f"""
<polygon points="{poly(outer)}" fill="{RED}" opacity="0.7" filter="url(#g)"/>
<polygon points="{poly(outer)}" fill="url(#fill)" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>
<polygon points="{poly(inner)}" fill="none" stroke="{RED_LIGHT}" stroke-width="1.3" stroke-linejoin="round" opacity="0.8"/>
<path d="{spiral_path(24, 24, 1.5, 11, 1.6, start_deg=200)}" fill="none" stroke="#fff1ec" stroke-width="2.2" stroke-linecap="round"/>
<circle cx="24" cy="24" r="2.4" fill="#fff1ec" stroke="{RED_DEEP}" stroke-width="0.8"/>
"""
    return svg(48, 48, body, defs)


def tile_blueportal():
    # Round landing pad with ripples: arrivals only, so no swirl.
    defs = glow_filter("g", 2.2) + radial(
        "fill", [(0, BLUE_DEEP), (0.55, "#1d58c4"), (0.85, BLUE), (1, BLUE_LIGHT)]
    )
    body = f"""
<circle cx="24" cy="24" r="21.5" fill="{BLUE}" opacity="0.7" filter="url(#g)"/>
<circle cx="24" cy="24" r="21" fill="url(#fill)" stroke="{INK}" stroke-width="2"/>
<circle cx="24" cy="24" r="14" fill="none" stroke="{BLUE_LIGHT}" stroke-width="2"/>
<circle cx="24" cy="24" r="8" fill="none" stroke="{BLUE_LIGHT}" stroke-width="1.6" opacity="0.85"/>
<circle cx="24" cy="24" r="3" fill="{BLUE_LIGHT}"/>
"""
    return svg(48, 48, body, defs)


def tile_yellowportal():
    # Five-point star with a twin swirl: the second kind of "go" portal.
    outer = star_points(24, 25.5, 23, 11)
    inner = star_points(24, 25.5, 15, 7)
    defs = glow_filter("g", 2.2) + radial(
        "fill", [(0, YELLOW_LIGHT), (0.45, YELLOW), (1, YELLOW_DEEP)], cy=0.53, r=0.55
    )
    body = f"""
<polygon points="{poly(outer)}" fill="{YELLOW}" opacity="0.7" filter="url(#g)"/>
<polygon points="{poly(outer)}" fill="url(#fill)" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>
<polygon points="{poly(inner)}" fill="none" stroke="#fffbe0" stroke-width="1.2" stroke-linejoin="round" opacity="0.9"/>
<circle cx="24" cy="26" r="4.2" fill="#fffbe0" stroke="{YELLOW_DEEP}" stroke-width="1"/>
<circle cx="24" cy="26" r="1.6" fill="{YELLOW_DEEP}"/>
"""
    return svg(48, 48, body, defs)


def tile_missing():
    cells = []
    for r in range(4):
        for c in range(4):
            col = "#ff00ff" if (r + c) % 2 == 0 else "#000000"
            cells.append(f'<rect x="{c * 12}" y="{r * 12}" width="12" height="12" fill="{col}"/>')
    return svg(48, 48, "".join(cells))


# ---------------------------------------------------------------- player

DIRECTIONS = {
    "topleft": (-1, -1),
    "top": (0, -1),
    "topright": (1, -1),
    "left": (-1, 0),
    "standing": (0, 0),
    "right": (1, 0),
    "bottomleft": (-1, 1),
    "bottom": (0, 1),
    "bottomright": (1, 1),
}


def player(dx, dy, blink=False, ox=0.0, oy=0.0, scale=1.0, ids="p"):
    """A small hooded lamp-keeper seen from the front. The face slides toward
    where it looks and the pupils follow, and the hood tip swings the other
    way, so eight directions stay readable at 32 px. Returns an SVG group in
    a 32x32 frame plus its defs."""
    n = math.hypot(dx, dy) or 1.0
    ux, uy = dx / n, dy / n
    # Looking up tips the face away, so it shows a little smaller.
    fx, fy = 16 + ux * 4.2, 19.5 + uy * (4.2 if uy < 0 else 3.6)
    squash = 0.9 * max(0.0, -uy)
    tip = 16 - dx * 2.6
    hood = (
        f"M{fmt(tip)} 1.2 C {fmt(tip + 4)} 5.5, 27.6 11.5, 27.6 19.5 "
        f"C 27.6 26, 22.6 29.2, 16 29.2 C 9.4 29.2, 4.4 26, 4.4 19.5 "
        f"C 4.4 11.5, {fmt(tip - 4)} 5.5, {fmt(tip)} 1.2 Z"
    )
    defs = (
        f'<radialGradient id="{ids}cloak" cx="0.36" cy="0.3" r="0.8">'
        f'<stop offset="0" stop-color="{CLOAK_LIGHT}"/><stop offset="0.55" stop-color="{CLOAK}"/>'
        f'<stop offset="1" stop-color="{CLOAK_DEEP}"/></radialGradient>'
        f'<clipPath id="{ids}head"><path d="{hood}"/></clipPath>'
    )
    # Feet peek out under the cloak and step toward the walking side.
    feet = "".join(
        f'<ellipse cx="{fmt(x + dx * 1.6)}" cy="29.6" rx="3" ry="1.9" fill="{CLOAK_DEEP}" '
        f'stroke="{INK}" stroke-width="1"/>'
        for x in (11.3, 20.7)
    )
    body = (
        f'<path d="{hood}" fill="url(#{ids}cloak)" stroke="{INK}" stroke-width="1.4" '
        f'stroke-linejoin="round"/>'
    )
    face_rx, face_ry = 7.4, 6.3 - squash
    face = (
        f'<g clip-path="url(#{ids}head)">'
        f'<ellipse cx="{fmt(fx)}" cy="{fmt(fy)}" rx="{face_rx + 1.2}" ry="{face_ry + 1.1}" fill="{CLOAK_DEEP}" opacity="0.8"/>'
        f'<ellipse cx="{fmt(fx)}" cy="{fmt(fy)}" rx="{face_rx}" ry="{face_ry}" fill="{SKIN}"/>'
        f'<ellipse cx="{fmt(fx)}" cy="{fmt(fy + 3.4)}" rx="{face_rx - 1.6}" ry="2.3" fill="{SKIN_SHADE}" opacity="0.55"/>'
        "</g>"
    )
    eyes = []
    spread = 3.0
    for side in (-1, 1):
        ex = fx + side * spread + ux * 0.7
        ey = fy - 0.4 + uy * 0.6
        if blink:
            eyes.append(
                f'<path d="M{fmt(ex - 1.5)} {fmt(ey)} Q {fmt(ex)} {fmt(ey + 1.8)} {fmt(ex + 1.5)} {fmt(ey)}" '
                f'fill="none" stroke="{INK}" stroke-width="1.4" stroke-linecap="round"/>'
            )
        else:
            eyes.append(
                f'<ellipse cx="{fmt(ex)}" cy="{fmt(ey)}" rx="1.75" ry="2.3" fill="{INK}"/>'
                f'<circle cx="{fmt(ex + ux * 0.65 - 0.35)}" cy="{fmt(ey + uy * 0.8 - 0.8)}" r="0.75" fill="#ffffff"/>'
            )
    cheeks = "".join(
        f'<ellipse cx="{fmt(fx + side * 5)}" cy="{fmt(fy + 2)}" rx="1.3" ry="0.8" fill="#ff9a8a" opacity="0.55"/>'
        for side in (-1, 1)
    )
    g = (
        f'<g transform="translate({fmt(ox)} {fmt(oy)}) scale({fmt(scale)})">'
        f"{feet}{body}{face}{cheeks}{''.join(eyes)}</g>"
    )
    return g, defs


def player_svg(dx, dy, blink=False):
    g, defs = player(dx, dy, blink)
    return svg(32, 32, g, defs)


# ---------------------------------------------------------------- title art

def title_text(x, y, size, ids, glow=True, anchor="middle"):
    defs = (
        f'<linearGradient id="{ids}fill" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0.1" stop-color="{AMBER_CORE}"/><stop offset="0.55" stop-color="{AMBER_LIGHT}"/>'
        f'<stop offset="1" stop-color="{AMBER}"/></linearGradient>'
        f'<filter id="{ids}glow" x="-20%" y="-50%" width="140%" height="200%">'
        f'<feGaussianBlur stdDeviation="{fmt(size * 0.09)}"/></filter>'
    )
    common = (
        f'x="{x}" y="{y}" font-family="Comfortaa" font-weight="bold" '
        f'font-size="{size}" text-anchor="{anchor}" letter-spacing="{fmt(size * 0.02)}"'
    )
    parts = []
    if glow:
        parts.append(f'<text {common} fill="{AMBER}" opacity="0.55" filter="url(#{ids}glow)">Tessaly</text>')
    parts.append(
        f'<text {common} fill="none" stroke="{INK}" stroke-width="{fmt(size * 0.045)}" '
        f'stroke-linejoin="round">Tessaly</text>'
    )
    parts.append(f'<text {common} fill="url(#{ids}fill)">Tessaly</text>')
    return "".join(parts), defs


def ornament(cx, y, half, gap):
    """Thin rule with diamonds: echoes the red portal and the tile grid."""
    out = []
    for side in (-1, 1):
        x0 = cx + side * gap
        x1 = cx + side * half
        out.append(
            f'<line x1="{x0}" y1="{y}" x2="{x1}" y2="{y}" stroke="{AMBER}" stroke-width="2" '
            f'stroke-linecap="round" opacity="0.75"/>'
        )
        d = 6
        out.append(
            f'<polygon points="{poly([(x1 + side * d, y), (x1, y - d), (x1 - side * d, y), (x1, y + d)])}" '
            f'fill="{AMBER_LIGHT}" stroke="{INK}" stroke-width="1.2"/>'
        )
    d = 7
    out.append(
        f'<polygon points="{poly([(cx, y - d), (cx + d, y), (cx, y + d), (cx - d, y)])}" '
        f'fill="{AMBER_LIGHT}" stroke="{INK}" stroke-width="1.2"/>'
    )
    return "".join(out)


def logo():
    text, defs = title_text(512, 166, 164, "t")
    # No rule under the title here: the menu's "Play" sits right at the logo's bottom edge, and
    # a rule there runs through it. The splash keeps its rule.
    return svg(1024, 250, text, defs)


# The splash maze: '#' wall, '.' floor, S start, F finish, L light,
# R/B/Y portals, P where the player stands.
SPLASH_MAZE = [
    "################",
    "#..............#",
    "#.####.##.####.#",
    "#.#..........#.#",
    "#.#.##.####.##F#",
    "#.#R.#....#....#",
    "#.####.##.#.L#.#",
    "#......#.P..##.#",
    "###.##.#.####..#",
    "#Y#S.#...#...#.#",
    "#.##.###.#.B.#.#",
    "#........#.....#",
]


def splash():
    cell = 64
    scale = cell / 48
    defs = [BRICK_DEFS]
    layers = []
    layers.append(f'<rect width="1024" height="768" fill="{FLOOR}"/>')
    # floor seams, drawn faintly so the lit pool shows a tiled floor
    for i in range(17):
        layers.append(f'<line x1="{i * cell}" y1="0" x2="{i * cell}" y2="768" stroke="#221c30" stroke-width="2"/>')
    for j in range(13):
        layers.append(f'<line x1="0" y1="{j * cell}" x2="1024" y2="{j * cell}" stroke="#221c30" stroke-width="2"/>')
    seed = 11
    for r, row in enumerate(SPLASH_MAZE):
        for c, ch in enumerate(row):
            if ch == "#":
                seed += 1
                layers.append(
                    f'<g transform="translate({c * cell} {r * cell}) scale({fmt(scale)})">'
                    f"{bricks(0, 0, 48, 48, seed)}</g>"
                )
    # glowing things sit above the darkness so they shine through it
    glows = []
    colours = {"R": RED, "B": BLUE, "Y": YELLOW, "L": AMBER, "S": TEAL, "F": AMBER_LIGHT}
    mini = {
        "R": tile_redportal, "B": tile_blueportal, "Y": tile_yellowportal,
        "L": tile_light, "S": tile_start, "F": tile_finish,
    }
    pcx = pcy = 0
    for r, row in enumerate(SPLASH_MAZE):
        for c, ch in enumerate(row):
            cx, cy = c * cell + cell / 2, r * cell + cell / 2
            if ch in colours:
                defs.append(
                    f'<radialGradient id="glow{ch}" cx="0.5" cy="0.5" r="0.5">'
                    f'<stop offset="0" stop-color="{colours[ch]}" stop-opacity="0.45"/>'
                    f'<stop offset="1" stop-color="{colours[ch]}" stop-opacity="0"/></radialGradient>'
                )
                glows.append(f'<circle cx="{cx}" cy="{cy}" r="{cell * 1.3}" fill="url(#glow{ch})"/>')
                inner = mini[ch]()
                inner = inner[inner.index("<defs>"):inner.rindex("</svg>")]
                # keep ids unique per embedded tile
                inner = inner.replace('id="', f'id="{ch}').replace("url(#", f"url(#{ch}")
                glows.append(
                    f'<g transform="translate({c * cell + 4} {r * cell + 4}) scale({fmt(56 / 48)})">{inner}</g>'
                )
            if ch == "P":
                pcx, pcy = cx, cy
    defs.append(
        f'<radialGradient id="dark" cx="{fmt(pcx / 1024)}" cy="{fmt(pcy / 768)}" r="0.62" '
        f'gradientTransform="translate({fmt(pcx / 1024)} {fmt(pcy / 768)}) scale(0.75 1) translate({fmt(-pcx / 1024)} {fmt(-pcy / 768)})">'
        f'<stop offset="0" stop-color="{VOID}" stop-opacity="0"/>'
        f'<stop offset="0.14" stop-color="{VOID}" stop-opacity="0.05"/>'
        f'<stop offset="0.35" stop-color="{VOID}" stop-opacity="0.72"/>'
        f'<stop offset="0.6" stop-color="{VOID}" stop-opacity="0.93"/>'
        f'<stop offset="1" stop-color="{VOID}" stop-opacity="0.97"/></radialGradient>'
        f'<radialGradient id="warm" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0" stop-color="{AMBER}" stop-opacity="0.32"/>'
        f'<stop offset="0.5" stop-color="{AMBER}" stop-opacity="0.12"/>'
        f'<stop offset="1" stop-color="{AMBER}" stop-opacity="0"/></radialGradient>'
        f'<linearGradient id="topshade" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{VOID}" stop-opacity="0.9"/>'
        f'<stop offset="1" stop-color="{VOID}" stop-opacity="0"/></linearGradient>'
    )
    layers.append('<rect width="1024" height="768" fill="url(#dark)"/>')
    layers.append(f'<circle cx="{pcx}" cy="{pcy}" r="260" fill="url(#warm)"/>')
    layers.extend(glows)
    pg, pdefs = player(0, 0, ox=pcx - 40, oy=pcy - 44, scale=2.5, ids="hero")
    defs.append(pdefs)
    layers.append(pg)
    layers.append('<rect width="1024" height="300" fill="url(#topshade)"/>')
    text, tdefs = title_text(512, 190, 168, "t")
    defs.append(tdefs)
    layers.append(text)
    layers.append(ornament(512, 238, 215, 18))
    layers.append(
        f'<text x="512" y="735" font-family="Comfortaa" font-size="22" text-anchor="middle" '
        f'letter-spacing="6" fill="{TEXT_DIM}" opacity="0.9">find your way through the dark</text>'
    )
    return svg(1024, 768, "\n".join(layers), "".join(defs))


def background():
    """Menu backdrop: only blurred shapes and gradients, so stretching it to
    any window shape keeps it looking intended."""
    defs = (
        '<linearGradient id="base" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#0a0812"/><stop offset="0.6" stop-color="#141022"/>'
        f'<stop offset="1" stop-color="#1d1530"/></linearGradient>'
        '<radialGradient id="lamp" cx="0.5" cy="1.05" r="0.75">'
        f'<stop offset="0" stop-color="{AMBER}" stop-opacity="0.42"/>'
        f'<stop offset="0.35" stop-color="{AMBER_DEEP}" stop-opacity="0.16"/>'
        f'<stop offset="1" stop-color="{AMBER_DEEP}" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="cold" cx="0.15" cy="0.1" r="0.6">'
        f'<stop offset="0" stop-color="{CLOAK}" stop-opacity="0.18"/>'
        f'<stop offset="1" stop-color="{CLOAK}" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="cold2" cx="0.9" cy="0.35" r="0.5">'
        f'<stop offset="0" stop-color="{BLUE}" stop-opacity="0.08"/>'
        f'<stop offset="1" stop-color="{BLUE}" stop-opacity="0"/></radialGradient>'
        '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="10"/></filter>'
        '<filter id="softer" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="40"/></filter>'
        '<filter id="mote" x="-100%" y="-100%" width="300%" height="300%"><feGaussianBlur stdDeviation="5"/></filter>'
    )
    layers = [
        '<rect width="1024" height="768" fill="url(#base)"/>',
        '<rect width="1024" height="768" fill="url(#cold)"/>',
        '<rect width="1024" height="768" fill="url(#cold2)"/>',
    ]
    # big faint floating tiles, blurred so they stay shapes, not detail
    rng = Lcg(42)
    for x, y, s, a in [
        (150, 560, 170, 12), (880, 600, 210, -8), (820, 170, 120, 20),
        (210, 170, 90, -15), (40, 380, 110, 30), (990, 390, 90, 10),
    ]:
        # lit from the lamp below: a warm lower edge on each stone
        layers.append(
            f'<g transform="translate({x} {y}) rotate({a})" filter="url(#soft)">'
            f'<rect x="{-s / 2}" y="{-s / 2}" width="{s}" height="{s}" rx="{s * 0.12}" '
            f'fill="#2a2342" opacity="0.6"/>'
            f'<rect x="{-s / 2 + s * 0.1}" y="{s / 2 - s * 0.08}" width="{s * 0.8}" height="{s * 0.08}" '
            f'rx="{s * 0.04}" fill="{AMBER_DEEP}" opacity="{fmt(0.1 + 0.25 * y / 768)}"/></g>'
        )
    layers.append('<rect width="1024" height="768" fill="url(#lamp)"/>')
    for i in range(26):
        x = 40 + rng.next() * 944
        y = 260 + rng.next() * 500
        r = 2 + rng.next() * 5
        op = 0.25 + rng.next() * 0.5
        col = AMBER_LIGHT if rng.next() < 0.75 else BLUE_LIGHT
        layers.append(
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{col}" opacity="{fmt(op)}" filter="url(#mote)"/>'
        )
    # lamp-coloured floor haze along the bottom
    layers.append(
        f'<ellipse cx="512" cy="800" rx="520" ry="160" fill="{AMBER_DEEP}" opacity="0.22" filter="url(#softer)"/>'
    )
    return svg(1024, 768, "\n".join(layers), defs)


def light_bar():
    # Horizontal runs stay uniform: the bar is stretched and cut to any width.
    defs = (
        '<linearGradient id="bar" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{AMBER_CORE}"/>'
        f'<stop offset="0.22" stop-color="{AMBER_LIGHT}"/>'
        f'<stop offset="0.5" stop-color="{AMBER}"/>'
        f'<stop offset="0.82" stop-color="{AMBER_DEEP}"/>'
        f'<stop offset="1" stop-color="{EMBER}"/></linearGradient>'
    )
    return svg(256, 10, '<rect width="256" height="10" fill="url(#bar)"/>', defs)


def fade():
    return svg(64, 64, '<rect width="64" height="64" fill="#000000"/>')


# ---------------------------------------------------------------- raw PNG

def write_png(path, w, h, rows):
    """rows: list of bytes objects, each w*4 RGBA bytes."""
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def overlay(path, size=512):
    """Black with alpha rising from the middle to the rim. The distance is a
    rounded-square norm, so the light fills the lit square yet never shows its
    corners; ordered dither hides the 8-bit steps of a slow dark ramp."""
    p = 3.0
    inner, outer = 0.28, 1.0
    rows = []
    half = size / 2
    for y in range(size):
        row = bytearray()
        ny = abs((y + 0.5 - half) / half)
        for x in range(size):
            nx = abs((x + 0.5 - half) / half)
            d = (nx**p + ny**p) ** (1 / p)
            t = min(max((d - inner) / (outer - inner), 0.0), 1.0)
            # gentle first, closing fast at the rim, like light thinning out
            a = t ** 1.8
            v = a * 255 + (BAYER4[y % 4][x % 4] + 0.5) / 16 - 0.5
            av = 255 if t >= 1.0 else max(0, min(255, int(round(v))))
            row += bytes((0, 0, 0, av))
        rows.append(bytes(row))
    write_png(path, size, size, rows)


# ---------------------------------------------------------------- desktop icon

def icon():
    """The menu icon: the lamp-keeper in the square of light it carries, walled in
    by the game's own stone. Drawn on a 256 grid; the same SVG is the scalable
    icon, and build.sh renders the fixed sizes from it."""
    size = 256
    keeper, keeper_defs = player(0, 0, ox=52, oy=58, scale=4.75, ids="i")
    defs = (
        BRICK_DEFS
        + '<clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="44"/></clipPath>'
        + '<radialGradient id="lamp" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0" stop-color="{AMBER_CORE}"/>'
        f'<stop offset="0.45" stop-color="{AMBER_LIGHT}"/>'
        f'<stop offset="1" stop-color="{AMBER}"/></radialGradient>'
        + glow_filter("iglow", 9)
        + keeper_defs
    )
    # The lit square, as in a dark level, over a ring of wall that stays in the dark.
    body = f"""
<g clip-path="url(#tile)">
{bricks(0, 0, size, size, seed=11, row_h=32, brick_w=48)}
<rect x="44" y="44" width="168" height="168" rx="14" fill="{AMBER}" opacity="0.8" filter="url(#iglow)"/>
<rect x="48" y="48" width="160" height="160" rx="12" fill="url(#lamp)" stroke="{INK}" stroke-width="4"/>
</g>
<rect x="10" y="10" width="236" height="236" rx="42" fill="none" stroke="{INK}" stroke-width="4"/>
{keeper}
"""
    return svg(size, size, body, defs)


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "tiles"), exist_ok=True)
    os.makedirs(os.path.join(out, "player"), exist_ok=True)
    files = {
        "splash.svg": splash(),
        "transitions.svg": fade(),
        "logo.svg": logo(),
        "background.svg": background(),
        "darknesslevel.svg": light_bar(),
        "tiles/block.svg": tile_block(),
        "tiles/start.svg": tile_start(),
        "tiles/finish.svg": tile_finish(),
        "tiles/light.svg": tile_light(),
        "tiles/redportal.svg": tile_redportal(),
        "tiles/blueportal.svg": tile_blueportal(),
        "tiles/yellowportal.svg": tile_yellowportal(),
        "tiles/missingtexture.svg": tile_missing(),
        "icon.svg": icon(),
    }
    for name, (dx, dy) in DIRECTIONS.items():
        files[f"player/{name}.svg"] = player_svg(dx, dy)
    files["player/blink.svg"] = player_svg(0, 0, blink=True)
    for name, text in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)
    overlay(os.path.join(out, "overlay.png"))


if __name__ == "__main__":
    main()
