#!/usr/bin/env python3
"""Prints a map file as the text rows of levels.py, with its settings and portal table, so that
a level from the editor or from `tessaly-map generate` can be finished by hand there.

Usage: rows.py MAP.sav
"""
import sys

from levels import RED_LETTERS, YELLOW_LETTERS

CHARS = {0: ".", 1: "#", 2: "S", 3: "F", 4: "L", 6: "B"}


def read_map(path):
    with open(path) as source:
        lines = source.read().split("\n")
    width, height = (int(word) for word in lines[1].split())
    darkness, light, decay, worth = lines[2].split()
    rows, portals = [], {}
    letters = {5: iter(RED_LETTERS), 7: iter(YELLOW_LETTERS)}
    for line in lines[3:3 + height]:
        row = ""
        entries = line.replace(" (", "(").split()
        assert len(entries) == width, f"{path}: a row of {len(entries)} tiles, not {width}"
        for entry in entries:
            code = int(entry.split("(")[0])
            if code in letters:
                column, target_row = entry.split("(")[1].rstrip(")").split(";")
                letter = next(letters[code])
                portals[letter] = (int(column), int(target_row))
                row += letter
            else:
                row += CHARS[code]
        rows.append(row)
    return {"darkness": int(darkness), "light": float(light), "decay": float(decay),
            "worth": float(worth), "rows": rows, "portals": portals}


def main():
    level = read_map(sys.argv[1])
    print(f'"darkness": {level["darkness"]}, "light": {level["light"]:g}, '
          f'"decay": {level["decay"]:g}, "worth": {level["worth"]:g},')
    print('"rows": [')
    for row in level["rows"]:
        print(f'    "{row}",')
    print("],")
    print(f'"portals": {level["portals"]},')


if __name__ == "__main__":
    main()
