#!/usr/bin/python3
# Prints the screen position ("X Y", the centre) of a row number of the
# record table (Channels or Contacts) that is shown in keltra-cps, found through the accessibility interface
# (AT-SPI): walk-keys drags a row by its number from there.
#
#   row-number-at.py PID ROW
import sys

import pyatspi

pid, row = int(sys.argv[1]), sys.argv[2]


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find(node, test, depth=0):
    if node is None or depth > 40:
        return None
    if test(node):
        return node
    for i in range(node.childCount):
        try:
            found = find(node.getChildAtIndex(i), test, depth + 1)
        except Exception:
            found = None
        if found is not None:
            return found
    return None


desktop = pyatspi.Registry.getDesktop(0)
app = next((a for a in desktop if a is not None and a.get_process_id() == pid), None)
table = app and find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and showing(n) and n.childCount > 100)
header = table and find(table, lambda n: n.getRole() == pyatspi.ROLE_TABLE_ROW_HEADER and n.name == row)
if header is None:
    sys.exit(f"row-number-at: no row number {row} shown")
box = header.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print(box.x + box.width // 2, box.y + box.height // 2)
