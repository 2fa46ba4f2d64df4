#!/usr/bin/env python3
"""The game's levels, drawn as text or carved as mazes, and the writer that turns them into map
files.

Legend: '#' wall, '.' floor, 'S' start, 'F' finish, 'L' light pick-up, 'B' blue portal
(a landing place). A red portal is one of RED_LETTERS, a yellow one one of YELLOW_LETTERS;
each letter stands on one tile, and the level's 'portals' table says where it leads
(column, row).

The levels make one curve: walking, the dark, pick-ups, portals one way and both ways,
portals that lead nowhere, light too short for the obvious way, and mazes bigger than the
view, each later one asking for more of what came before. Levels 13 to 24, in later_levels.py,
start from the level generator's output and go on from there. tessaly-map solve proves that
every one of them can be finished.

Level 1 is walked by the window test with held arrow keys: every straight run of its route
ends against a wall and the next turn opens right there, so a key held too long stops at the
turn and never carries the player past it.
"""
import collections
import os
import random
import sys

from later_levels import LATER_LEVELS

RED_LETTERS = "rRqQvVkK"
YELLOW_LETTERS = "yYzZwWuU"
TILE_CODES = {"#": 1, ".": 0, "S": 2, "F": 3, "L": 4, "B": 6}


def maze(width, height, seed, loops=0):
    """A width x height block (both odd) of wall with a maze carved into it by a depth-first
    walk over the cells at odd coordinates; loops extra walls knocked out make other ways."""
    rng = random.Random(seed)
    grid = [["#"] * width for _ in range(height)]
    cells_x, cells_y = (width - 1) // 2, (height - 1) // 2
    seen = {(0, 0)}
    stack = [(0, 0)]
    grid[1][1] = "."
    while stack:
        x, y = stack[-1]
        ahead = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                 if 0 <= x + dx < cells_x and 0 <= y + dy < cells_y
                 and (x + dx, y + dy) not in seen]
        if not ahead:
            stack.pop()
            continue
        nx, ny = ahead[rng.randrange(len(ahead))]
        grid[1 + y + ny][1 + x + nx] = "."
        grid[1 + 2 * ny][1 + 2 * nx] = "."
        seen.add((nx, ny))
        stack.append((nx, ny))
    knocked = 0
    while knocked < loops:
        x, y = rng.randrange(1, width - 1), rng.randrange(1, height - 1)
        if (x + y) % 2 == 1 and grid[y][x] == "#":
            grid[y][x] = "."
            knocked += 1
    return grid


def side_by_side(*blocks):
    """Blocks of equal height joined left to right, sharing their border walls."""
    rows = []
    for y in range(len(blocks[0])):
        row = list(blocks[0][y])
        for block in blocks[1:]:
            row += block[y][1:]
        rows.append(row)
    return rows


def stacked(*blocks):
    """Blocks of equal width joined top to bottom, sharing their border walls."""
    rows = [list(row) for row in blocks[0]]
    for block in blocks[1:]:
        rows += [list(row) for row in block[1:]]
    return rows


def place(grid, marks):
    """Text rows of grid with the tiles in marks ({(column, row): char}) set."""
    for (column, row), char in marks.items():
        grid[row][column] = char
    return ["".join(row) for row in grid]


def distances(grid, start):
    """Walking distances in tiles from start over the open tiles of grid (no portals)."""
    distance = {start: 0}
    queue = collections.deque([start])
    while queue:
        column, row = queue.popleft()
        for step in ((column + 1, row), (column - 1, row), (column, row + 1), (column, row - 1)):
            if 0 <= step[1] < len(grid) and 0 <= step[0] < len(grid[0]) \
                    and grid[step[1]][step[0]] != "#" and step not in distance:
                distance[step] = distance[(column, row)] + 1
                queue.append(step)
    return distance


def dead_ends(grid, near, low, high, columns=range(10000)):
    """Dead ends between low and high tiles' walk from near, nearest first, in the given
    columns."""
    distance = distances(grid, near)
    ends = []
    for (column, row), steps in distance.items():
        open_sides = sum(grid[row + dy][column + dx] != "#"
                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if open_sides == 1 and low <= steps <= high and column in columns:
            ends.append((steps, column, row))
    return [(column, row) for steps, column, row in sorted(ends)]


def blank(width, height):
    return [["#"] * width for _ in range(height)]


def paste(grid, block, left, top):
    for y, row in enumerate(block):
        for x, char in enumerate(row):
            grid[top + y][left + x] = char


def ring_with_hidden_shortcut():
    """Level 8: a ring corridor round two sealed mazes. The left maze opens onto the ring by
    the start and hides a red portal in a dead end; the portal lands by the right maze's door,
    which opens onto the ring by the finish. The ring alone is too long for the light."""
    grid = blank(25, 13)
    for column in range(1, 24):
        grid[1][column] = grid[11][column] = "."
    for row in range(1, 12):
        grid[row][1] = grid[row][23] = "."
    left, right = maze(11, 9, 81, loops=2), maze(11, 9, 82, loops=2)
    paste(grid, side_by_side(left, right), 2, 2)
    grid[5][2] = "."  # the left maze's door
    grid[7][22] = "."  # the right maze's door
    red = dead_ends(grid, (3, 5), 2, 40, range(3, 12))[0]
    landing = (21, 7)
    return place(grid, {(1, 7): "S", (23, 5): "F", red: "r", landing: "B"}), {"r": landing}


def big_maze():
    """Level 9: a maze twice as wide and twice as high as the view, the light in dead ends
    all over it and too little without some of it."""
    grid = maze(41, 31, 9, loops=40)
    marks = {(1, 1): "S", (39, 29): "F"}
    ends = dead_ends(grid, (1, 1), 6, 200)
    rng = random.Random(90)
    rng.shuffle(ends)
    for end in ends[:9]:
        marks[end] = "L"
    return place(grid, marks), {}


def three_halls():
    """Level 10: three sealed mazes side by side, each wider than the view. A red portal leads
    from the first to the second; there a red portal by the landing drops into a sealed room,
    and a yellow portal in a far dead end joins the third, where the finish is. The light
    runs short on the way: pick-ups in dead ends of the first two mazes must be fetched."""
    first, second, third = maze(19, 25, 101, loops=12), maze(19, 25, 102, loops=12), \
        maze(19, 25, 103, loops=12)
    grid = [list(row) for row in side_by_side(first, second, third)]
    # A sealed cell in the second maze's corner for the decoy to drop into.
    for column in range(19, 25):
        grid[19][column] = "#"
    for row in range(19, 24):
        grid[row][25] = "#"
    for column in range(19, 25):
        for row in range(20, 24):
            grid[row][column] = "#"
    grid[21][21] = grid[21][22] = grid[21][23] = "."
    marks = {(1, 1): "S", (23, 1): "B", (21, 21): "B"}
    red = dead_ends(grid, (1, 1), 14, 40)[-1]
    marks[red] = "r"
    decoy = dead_ends(grid, (23, 1), 6, 30)[0]
    marks[decoy] = "q"
    second_yellow = dead_ends(grid, (23, 1), 20, 60)[-1]
    marks[second_yellow] = "y"
    third_yellow = (37, 23)
    marks[third_yellow] = "Y"
    marks[(53, 1)] = "F"
    rng = random.Random(100)
    for start, low, count in (((1, 1), 4, 2), ((23, 1), 4, 2), ((37, 23), 4, 3)):
        ends = [end for end in dead_ends(grid, start, low, 60) if end not in marks]
        rng.shuffle(ends)
        for end in ends[:count]:
            marks[end] = "L"
    return place(grid, marks), {"r": (23, 1), "q": (21, 21), "y": third_yellow,
                                "Y": second_yellow}


def sealed_cell(grid, left, top):
    """A 3 x 1 room walled all round, its middle tile returned as the landing of a decoy."""
    for row in range(top, top + 3):
        for column in range(left, left + 5):
            grid[row][column] = "#"
    for column in range(left + 1, left + 4):
        grid[top + 1][column] = "."
    return (left + 2, top + 1)


def long_way_round():
    """Level 11: one wide maze from the bottom-left corner to the top-right one, too long to
    walk on the light it gives. A yellow pair near the start cuts across; a red portal beside
    it drops into a sealed room."""
    grid = maze(45, 31, 111, loops=25)
    trap = sealed_cell(grid, 20, 14)
    start, finish = (1, 29), (43, 1)
    marks = {start: "S", finish: "F", trap: "B"}
    near_start = dead_ends(grid, start, 3, 40)
    marks[near_start[0]] = "q"
    marks[near_start[1]] = "y"
    far = dead_ends(grid, finish, 8, 30)[0]
    marks[far] = "Y"
    rng = random.Random(110)
    ends = [end for end in dead_ends(grid, start, 3, 300) if end not in marks]
    rng.shuffle(ends)
    for end in ends[:6]:
        marks[end] = "L"
    return place(grid, marks), {"q": trap, "y": far, "Y": near_start[1]}


def four_quarters():
    """Level 12: four sealed mazes, everything at once. Red from the first quarter to the
    second; there a red decoy into a sealed room and a yellow pair to the third; from the
    third a red portal to the last, where the finish is. Light in dead ends everywhere, and
    not a tile of it to waste."""
    top = side_by_side(maze(31, 21, 121, loops=15), maze(31, 21, 122, loops=15))
    bottom = side_by_side(maze(31, 21, 123, loops=15), maze(31, 21, 124, loops=15))
    grid = [list(row) for row in stacked(top, bottom)]
    trap = sealed_cell(grid, 50, 3)
    start, finish = (1, 1), (59, 39)
    marks = {start: "S", finish: "F", trap: "B"}
    first_red = dead_ends(grid, start, 25, 60)[-1]
    second_landing = (31, 1)
    marks[first_red] = "r"
    marks[second_landing] = "B"
    marks[dead_ends(grid, second_landing, 6, 20)[0]] = "q"
    second_yellow = dead_ends(grid, second_landing, 20, 60)[-1]
    third_yellow = (29, 21)
    marks[second_yellow] = "y"
    marks[third_yellow] = "Y"
    third_red = dead_ends(grid, third_yellow, 20, 60)[-1]
    fourth_landing = (31, 21)
    marks[third_red] = "R"
    marks[fourth_landing] = "B"
    rng = random.Random(120)
    for origin in (start, second_landing, third_yellow, fourth_landing):
        ends = [end for end in dead_ends(grid, origin, 3, 60) if end not in marks]
        rng.shuffle(ends)
        for end in ends[:4]:
            marks[end] = "L"
    portals = {"r": second_landing, "q": trap, "y": third_yellow, "Y": second_yellow,
               "R": fourth_landing}
    return place(grid, marks), portals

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
        # Level 2: the dark. A hall of pillars with little light: the lit square is small, the
        # finish is in the far corner, and the bar drains while the player looks for it.
        "file": "world2.sav",
        "darkness": 1, "light": 90, "decay": 0.1, "worth": 10,
        "rows": [
            "######################",
            "#S...................#",
            "#..##....##....##....#",
            "#..##....##....##....#",
            "#....................#",
            "#....##....##....##..#",
            "#....##....##....##..#",
            "#....................#",
            "#..##....##....##....#",
            "#..##....##....##....#",
            "#....................#",
            "#....##....##....##..#",
            "#...................F#",
            "######################",
        ],
        "portals": {},
    },
    {
        # Level 3: a red portal and a blue landing. The start's room has no door; its red
        # portal, in the far corner, leads to the blue one in the finish's room.
        "file": "world3.sav",
        "darkness": 1, "light": 150, "decay": 0.1, "worth": 10,
        "rows": [
            "####################",
            "#S.......#.........#",
            "#.######.#.B.......#",
            "#......#.#.####.##.#",
            "#####..#.#....#..#.#",
            "#r.....#.#.##.#..#.#",
            "######...#..#....#F#",
            "####################",
        ],
        "portals": {"r": (11, 2)},
    },
    {
        # Level 4: pick-ups that are needed. A ring around a walled core; the core's only
        # door is on the far side and the finish is deep inside it. The light lasts only from
        # one pick-up on the ring to the next.
        "file": "world4.sav",
        "darkness": 1, "light": 40, "decay": 0.15, "worth": 25,
        "rows": [
            "#########################",
            "#S..........L...........#",
            "#.#####################.#",
            "#.#.........#.........#.#",
            "#.#.#######.#.#######.#.#",
            "#L#.#.....#...#.....#.#L#",
            "#.#.#.#.#.#####.###.#.#.#",
            "#.#...#F#.......#.....#.#",
            "#.#################.###.#",
            "#...........L...........#",
            "#########################",
        ],
        "portals": {},
    },
    {
        # Level 5: pick-ups on detours. A long hall with side passages; the light waits at
        # the ends of some of them, and the finish is far enough that a few must be fetched.
        "file": "world5.sav",
        "darkness": 1, "light": 28, "decay": 0.15, "worth": 35,
        "rows": [
            "######.#####.#.#.##.####.#.#.#",
            "#L#.....#L#....#L..#.....#..L#",
            "#.#.###.#.#.##.###.#.###.#.###",
            "#.#.#L#.#.#.#L.....#.#L#.#...#",
            "#.#.#.#.#.#.#####.##.#.#.###.#",
            "#............................#",
            "#S####.#####.####.####.#####.#",
            "######.#L....#L#..#...L#.....#",
            "######.#####.#.#.##.####.#.#.#",
            "#L...........#.....#.....#F#.#",
            "######.#####.#.#.##.####.#.#.#",
        ],
        "portals": {},
    },
    {
        # Level 6: yellow portals lead both ways. The finish is in the start's room, at the
        # end of a long fenced walk, and the start's light does not last it; the light is in
        # the next room, and the yellow pair carries the player there and back.
        "file": "world6.sav",
        "darkness": 1, "light": 18, "decay": 0.15, "worth": 25,
        "rows": [
            "#########################",
            "#S.y.....#L.....#......L#",
            "#.######.#.####.#.####..#",
            "#.#....#.#.#..#...#..#..#",
            "#.#.F..#.#.#..#####..#..#",
            "#.#....#.#.#.....Y...#..#",
            "#.####.#.#.#######.###..#",
            "#......#.#.........#....#",
            "#......#.#.#######.#.L..#",
            "#........#L..........####",
            "#########################",
        ],
        "portals": {"y": (17, 5), "Y": (3, 1)},
    },
    {
        # Level 7: portals that lead into dead ends. Three red portals wait in the first hall;
        # two drop the player into sealed rooms with no way on, where the light runs out. Only
        # one reaches the finish's side.
        "file": "world7.sav",
        "darkness": 1, "light": 50, "decay": 0.12, "worth": 30,
        "rows": [
            "##########################",
            "#S.......#.....#.........#",
            "#.######.#.B...#.#######.#",
            "#.#..r.#.#.....#.#..L..#.#",
            "#.#.####.###.###.#.###.#.#",
            "#.#......#.....#...#F#...#",
            "#.######.#######.###.#####",
            "#...R....#..B..#.....#...#",
            "######.###.....#.###.#.#.#",
            "#..q...#.#.....#.#L....#.#",
            "########.#######.#########",
            "#......B.#.......B.......#",
            "##########################",
        ],
        # r lands in a sealed cell, q in another; R reaches the finish's side.
        "portals": {"r": (12, 8), "q": (7, 11), "R": (17, 11)},
    },
]


def generated(file, darkness, light, decay, worth, build):
    rows, portals = build()
    return {"file": file, "darkness": darkness, "light": light, "decay": decay,
            "worth": worth, "rows": rows, "portals": portals}


LEVELS += [
    generated("world8.sav", 1, 25, 0.15, 20, ring_with_hidden_shortcut),
    generated("world9.sav", 1, 45, 0.1, 40, big_maze),
    generated("world10.sav", 1, 80, 0.1, 40, three_halls),
    generated("world11.sav", 1, 55, 0.1, 20, long_way_round),
    generated("world12.sav", 1, 150, 0.1, 40, four_quarters),
]

# Levels 13 to 24 are generated levels finished by hand, kept as their rows.
LEVELS += LATER_LEVELS


def portal_code(char):
    return 5 if char in RED_LETTERS else 7


def tile_entry(char, portals):
    if char in RED_LETTERS or char in YELLOW_LETTERS:
        column, row = portals[char]
        return f"{portal_code(char)} ({column};{row})"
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
