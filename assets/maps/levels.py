#!/usr/bin/env python3
"""The game's levels, drawn as text, and the writer that turns them into map files.

Legend: '#' wall, '.' floor, 'S' start, 'F' finish, 'L' light pick-up, 'B' blue portal
(a landing place). A red or yellow portal is a letter from PORTAL_LETTERS; the level's
'portals' table says where each one leads (column, row).

Walking routes are laid out so that every straight run ends against a wall and the next turn
opens right there: a player who holds an arrow key too long is stopped at the turn, never
carried past it.
"""
import collections
import os
import sys

PORTAL_LETTERS = {"r": 5, "R": 5, "y": 7, "Y": 7}
TILE_CODES = {"#": 1, ".": 0, "S": 2, "F": 3, "L": 4, "B": 6}

LEVELS = [
    {
        # Level 1: walk to the finish in the dark. Plenty of light, a few quiet nooks to peek
        # into, and a route that winds back and forth.
        "file": "world1.sav",
        "darkness": 1, "light": 400, "decay": 0.05, "worth": 10,
        "rows": [
            "####################",
            "#S................##",
            "###.#####.#######.##",
            "#...#...#...#.....##",
            "#.###.#.#.#.#.###.##",
            "#.................##",
            "#.##################",
            "#.#.....#.......####",
            "#.#.###.#.#####.####",
            "#.................##",
            "#################.##",
            "#F................##",
            "####################",
        ],
        "portals": {},
    },
    {
        # Level 2: a long way down through the dark, and not enough light to walk it. Each
        # pick-up on the way buys the next stretch; the ones in side pockets are worth the
        # detour.
        "file": "world2.sav",
        "darkness": 1, "light": 150, "decay": 0.2, "worth": 60,
        "rows": [
            "##########################",
            "#S............L..........#",
            "########L###############.#",
            "#################.######.#",
            "#.......L................#",
            "#.#########.##############",
            "#.##################L#####",
            "#.................L......#",
            "####.###################.#",
            "#############.##########.#",
            "#.....L..................#",
            "#.###################.####",
            "#.#############L##########",
            "#.......................F#",
            "##########################",
        ],
        "portals": {},
    },
    {
        # Level 3: portals. Four rooms without doors between them: stand inside a red or
        # yellow portal and press G to reach the blue portal of the next room.
        "file": "world3.sav",
        "darkness": 1, "light": 220, "decay": 0.1, "worth": 40,
        "rows": [
            "########################",
            "#S.........#.B.......L.#",
            "#..#####...#..#...#.#..#",
            "#...L..#...#..#y....#..#",
            "#..###.#...#..#.####...#",
            "#..........#...........#",
            "#........r.#..........L#",
            "########################",
            "#.........B#..........B#",
            "#..#...#.#.#......#....#",
            "#..#...#.#.#.####.#.##.#",
            "#..#.###...#......#....#",
            "#.....L....#......#....#",
            "#.F..#.....#.L.....Y...#",
            "########################",
        ],
        # r leads from the start room to the next one, y to the third, Y to the last, where
        # the finish is.
        "portals": {"r": (13, 1), "y": (22, 8), "Y": (10, 8)},
    },
]


def tile_entry(char, portals):
    if char in PORTAL_LETTERS:
        column, row = portals[char]
        return f"{PORTAL_LETTERS[char]} ({column};{row})"
    return str(TILE_CODES[char])


def map_text(level):
    rows = level["rows"]
    width = len(rows[0])
    assert all(len(row) == width for row in rows), f"{level['file']}: ragged rows"
    lines = [
        "0 0 2",
        f"{width} {len(rows)}",
        f"{level['darkness']} {level['light']:g} {level['decay']:g} {level['worth']:g}",
    ]
    for row in rows:
        lines.append(" ".join(tile_entry(char, level["portals"]) for char in row))
    # The game's own writer ends every row but the last with a line end.
    return "\n".join(lines)


def walking_distance(level, use_portals=True):
    """Tiles from the start to the finish, or None when the finish cannot be reached."""
    rows = level["rows"]
    cells = {(c, r): ch for r, row in enumerate(rows) for c, ch in enumerate(row)}
    start = next(cell for cell, ch in cells.items() if ch == "S")
    finish = next(cell for cell, ch in cells.items() if ch == "F")
    distance = {start: 0}
    queue = collections.deque([start])
    while queue:
        column, row = queue.popleft()
        steps = [(column + 1, row), (column - 1, row), (column, row + 1), (column, row - 1)]
        if use_portals and cells[(column, row)] in level["portals"]:
            steps.append(tuple(level["portals"][cells[(column, row)]]))
        for step in steps:
            if cells.get(step, "#") != "#" and step not in distance:
                distance[step] = distance[(column, row)] + 1
                queue.append(step)
    return distance.get(finish)


def main():
    destination = sys.argv[1]
    os.makedirs(destination, exist_ok=True)
    for level in LEVELS:
        assert walking_distance(level) is not None, f"{level['file']}: the finish is unreachable"
        with open(os.path.join(destination, level["file"]), "w", newline="\n") as out:
            out.write(map_text(level))


if __name__ == "__main__":
    main()
