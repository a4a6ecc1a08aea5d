#!/usr/bin/python3
"""The installed copy's first start beside a portable copy's records, as an
owner meets it: over AT-SPI, finds the question, reads its words, presses
"Copy them" and waits for the window. Run by first_start.sh under Xvfb with
a session bus and an AT-SPI registry of its own. Exit 0 when the question
read as it should and was answered, 1 otherwise."""
import sys
import time

import pyatspi

QUESTION = ("You have records from a copy of Tavimor in {folder}. Use them here? They will "
            "be copied, and the old folder is left as it is.")


def walk(node, out, depth=0):
    if node is None or depth > 40:
        return
    out.append(node)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), out, depth + 1)


def find(predicate, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name.lower() != "tavimor":
                continue
            out = []
            try:
                walk(app, out)
            except Exception:  # an object went away while it was read
                continue
            for node in out:
                try:
                    if predicate(node):
                        return node
                except Exception:
                    pass
        time.sleep(0.3)
    return None


def main():
    folder = sys.argv[1]
    text = QUESTION.format(folder=folder)
    label = find(lambda n: n.name == text)
    if label is None:
        print("first_start: the question was not found, or not in its words: " + text)
        return 1
    button = find(lambda n: n.getRoleName() == "push button" and n.name == "Copy them")
    if button is None:
        print("first_start: no \"Copy them\" button")
        return 1
    button.queryAction().doAction(0)
    # The window comes after the copy: its sidebar reads "Home".
    if find(lambda n: n.getRoleName() == "list item" and n.name == "Home") is None:
        print("first_start: the window did not open after the copy")
        return 1
    return 0


sys.exit(main())
