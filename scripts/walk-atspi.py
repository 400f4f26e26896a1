#!/usr/bin/python3
# Walks keltra-cps through the accessibility interface (AT-SPI), as a screen
# reader sees it; started by scripts/walk-atspi, which sets up the display,
# the accessibility bus, the program and a simulated radio.
#
#   walk-atspi.py LANGUAGE
#
# 1. Expands the tree (* on its root) and walks it with Down through every
#    node. For each node it checks that the page shown names itself by its
#    title and that the title is the first thing read on the page, and counts
#    the controls a user can reach (focusable, enabled, showing) and those
#    without a name.
# 2. Types 125 into the TOT box of General Settings and expects the reason
#    of the refusal as an event (a name change of the status bar).
# 3. Ctrl+W writes to the radio and expects "Write complete" as an event.
#
# Prints one line per node and a summary; exits 1 when a check fails.
import functools
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

print = functools.partial(print, flush=True)
LANGUAGE = sys.argv[1] if len(sys.argv) > 1 else "en"
TEXTS = {
    "en": {"tot": "TOT (sec): 10 to 600 in steps of 10, or \u221e", "written": "Write complete",
           "general": "General Settings"},
    "zh": {"tot": "\u6a21\u62df TOT (sec)\uff1a10 \u5230 600\uff0c\u6b65\u957f 10\uff0c\u6216 \u221e",
           "written": "\u5199\u5165\u5b8c\u6210", "general": "\u5e38\u89c4\u8bbe\u7f6e"},
}[LANGUAGE]

failures = []
heard = []   # names the status bar took, in order


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def states(node):
    try:
        return node.getState()
    except Exception:
        return None


def showing(node):
    st = states(node)
    return st is not None and st.contains(pyatspi.STATE_SHOWING)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def find(node, test):
    """The first node below `node`, depth first, that passes `test`."""
    for child in children(node):
        if child is None:
            continue
        if test(child):
            return child
        found = find(child, test)
        if found is not None:
            return found
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(150):
        for app in desktop:
            if app is not None and app.name.startswith("Keltra"):
                return app
        time.sleep(0.2)
    raise SystemExit("FAIL: keltra-cps did not show on the accessibility bus")


def reachable(node, out):
    """Focusable, enabled, showing controls below `node` (no menus)."""
    for child in children(node):
        if child is None or not showing(child):
            continue
        st = states(child)
        role = child.getRoleName()
        if role in ("menu bar", "menu", "tool bar"):
            continue
        if st.contains(pyatspi.STATE_FOCUSABLE) and st.contains(pyatspi.STATE_ENABLED):
            out.append(child)
        reachable(child, out)
    return out


def label_of(node):
    """What a screen reader reads as the control's name: its name, else the
    label that points at it."""
    if node.name.strip():
        return node.name.strip()
    try:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                target = relation.getTarget(0)
                if target is not None and target.name.strip():
                    return target.name.strip()
    except Exception:
        pass
    return ""


def first_text(node):
    """The first name read below `node`, depth first."""
    for child in children(node):
        if child is None or not showing(child):
            continue
        if child.name.strip():
            return child.name.strip()
        text = first_text(child)
        if text:
            return text
    return ""


def selected_name(tree):
    for item in children(tree):
        st = states(item) if item is not None else None
        if st is not None and (st.contains(pyatspi.STATE_SELECTED) or st.contains(pyatspi.STATE_FOCUSED)):
            return item.name
    return "?"


def shown_page(frame):
    """The page in the window's page stack that is shown, when it has a name."""
    split = find(frame, lambda n: n.getRoleName() == "split pane")
    stack = next((c for c in children(split) if c is not None and c.getRoleName() == "layered pane"), None)
    pages = [c for c in children(stack) if c is not None]
    for page in pages:
        page.clear_cache()   # a page hidden or shown since it was last asked
    return next((c for c in pages if showing(c) and c.name.strip()), None)


def on_name(event):
    try:
        if event.source.getRoleName() == "status bar":
            heard.append(event.source.name)
    except Exception:
        pass


def walk():
    app = application()
    frame = find(app, lambda n: n.getRoleName() == "frame")
    tree = find(frame, lambda n: n.getRoleName() in ("tree", "tree table") and showing(n))
    if tree is None:
        failures.append("no tree on the accessibility bus")
        return
    if not tree.name.strip():
        failures.append("the tree has no name")
    yield 1.0
    key("Home")
    key("asterisk")   # expand every group under the root
    yield 1.0
    seen = set()
    nodes = reached = unnamed = 0
    for _ in range(int(os.environ.get("KELTRA_ATSPI_MAX_NODES", "400"))):
        app.clear_cache()   # the states of the pages and nodes changed
        name = selected_name(tree)
        if name in seen:
            break
        seen.add(name)
        nodes += 1
        page = shown_page(frame)
        if page is None:
            failures.append(f"{name}: no page named by its title is shown")
        else:
            title = page.name.strip()
            first = first_text(page)
            if first != title:
                failures.append(f"{name}: the page reads '{first}' before its title '{title}'")
            controls = reachable(page, [])
            nameless = [c.getRoleName() for c in controls if not label_of(c)]
            reached += len(controls)
            unnamed += len(nameless)
            print(f"node {name}: page '{title}', {len(controls)} controls, {len(nameless)} without a name"
                  + (f" ({', '.join(nameless)})" if nameless else ""))
            if nameless:
                failures.append(f"{name}: {len(nameless)} controls without a name")
        key("Down")
        yield 0.4
    print(f"tree: {nodes} nodes, {reached} reachable controls on their pages, {unnamed} without a name")

    # A refused value: the reason reaches the interface.
    key("Home")
    yield 0.5
    key("Down")   # General Settings
    yield 0.8
    key("F6")     # its first field
    for _ in range(10):
        key("Tab")
    key("ctrl+a")
    typed("125")
    key("Return")
    yield 1.5
    if TEXTS["tot"] not in heard:
        failures.append(f"the refused TOT was not heard: {heard}")
    else:
        print(f"heard: {TEXTS['tot']}")

    key("ctrl+w")
    for _ in range(120):
        if TEXTS["written"] in heard:
            break
        yield 0.5
    if TEXTS["written"] not in heard:
        failures.append(f"'{TEXTS['written']}' was not heard: {heard}")
    else:
        print(f"heard: {TEXTS['written']}")


def main():
    steps = walk()
    loop = GLib.MainLoop()

    def advance():
        try:
            wait = next(steps)
        except StopIteration:
            pyatspi.Registry.stop()
            return False
        GLib.timeout_add(int(wait * 1000), advance)
        return False

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    GLib.timeout_add(500, advance)
    pyatspi.Registry.start()
    del loop
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
