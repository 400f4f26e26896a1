#!/usr/bin/python3
# Prints the screen position ("X Y", the centre) of a row number or a cell
# of the record table (Channels or Contacts) that is shown in keltra-cps,
# found through the accessibility interface (AT-SPI), as a screen reader
# finds it: the walks click cells and drag rows by their numbers from there.
#
#   table-place-at.py PID row ROW       the row number ROW
#   table-place-at.py PID cell NAME     the cell a screen reader names NAME
#                                       ("TX / Frequency (MHz) 9: ")
import sys

import pyatspi

pid, kind, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]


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


def wanted(node):
    if kind == "row":
        return node.getRole() == pyatspi.ROLE_TABLE_ROW_HEADER and node.name == name
    return node.getRole() == pyatspi.ROLE_TABLE_CELL and node.name.startswith(name) and showing(node)


desktop = pyatspi.Registry.getDesktop(0)
app = next((a for a in desktop if a is not None and a.get_process_id() == pid), None)
table = app and find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE and showing(n) and n.childCount > 100)
place = table and find(table, wanted, 1)
if place is None:
    sys.exit(f"table-place-at: no {kind} {name} shown")
box = place.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print(box.x + box.width // 2, box.y + box.height // 2)
