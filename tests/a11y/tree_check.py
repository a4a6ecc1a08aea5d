#!/usr/bin/python3
"""Reads the running program's accessibility tree over AT-SPI, as a screen
reader would, and checks that every control on every section is named, that
the dose chart describes itself, that a food finder row reads everything it
paints, and that the import window (opened on the file in $TAVIMOR_IMPORT_FILE
through the file dialog) reads its controls and preview. Exit 0 when all is
well, 1 with a list of what is missing otherwise."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

CONTROLS = {"combo box", "spin button", "text", "slider", "check box", "push button",
            "toggle button", "radio button", "list", "page tab list"}
DOWN = 0xff54  # the Down arrow key


def walk(node, out, depth=0):
    if node is None or depth > 60:
        return
    out.append(node)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), out, depth + 1)


def nodes(node):
    """Every node under `node`. The window builds a section's page when the
    section is first opened, and windows come and go, so an object can go
    away while it is read (a page's stand-in replaced by the page, a closed
    dialog): the walk is then made again."""
    for attempt in range(10):
        out = []
        try:
            walk(node, out)
            return out
        except GLib.GError:
            time.sleep(0.5)
    out = []
    walk(node, out)
    return out


def settle(app, seconds=60):
    """Waits until two walks a second apart find the same number of nodes:
    the window has settled."""
    end = time.time() + seconds
    last = -1
    while time.time() < end:
        count = len(nodes(app))
        if count == last:
            return
        last = count
        time.sleep(1.0)


def find_app(name, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower() == name:
                return app
        time.sleep(0.2)
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def labelled_by(node):
    for rel in node.getRelationSet():
        if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names = [rel.getTarget(i).name for i in range(rel.getNTargets())]
            if any(n.strip() for n in names):
                return names
    return None


# Content labels by what they say on a fresh start, per section: a reader
# must reach the words themselves, not a name put over them. Qt 6.4 reads a
# label's text as its name and gives labels no Text interface; where one is
# there, it must hold the words too.
CONTENT = {
    "Insulin & doses": ["No dose set yet."],
    "Monitoring / Glucose curve": ["Add readings to see the summary."],
    "Reports": ["Care sheet for a sitter",
                "Anything else the sitter should know (walks, habits, where things are)"],
}


def label_text(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def unread_content(app, section):
    wanted = CONTENT.get(section, [])
    found = set()
    for node in nodes(app):
        if node.getRoleName() != "label" or not showing(node):
            continue
        text = label_text(node)
        for words in wanted:
            if words in node.name and (text is None or words in text):
                found.add(words)
    return ["%s: no label reads %r" % (section, w) for w in wanted if w not in found]


def closed_headings(app, section):
    """A card heading that opens and closes says so: the finder starts
    closed."""
    if section != "Diet & weight":
        return []
    for node in nodes(app):
        if node.getRoleName() == "push button" and node.name.startswith("Food finder") \
                and showing(node):
            state = node.getState()
            if state.contains(pyatspi.STATE_EXPANDABLE) and \
                    state.contains(pyatspi.STATE_COLLAPSED) and \
                    not state.contains(pyatspi.STATE_EXPANDED):
                return []
            return ["%s: the finder's heading does not say it is closed" % section]
    return ["%s: no 'Food finder' heading" % section]


def open_tab(app, title):
    """Selects the page tab of that title, as a reader's user would; False
    when there is none."""
    for node in nodes(app):
        if node.getRoleName() != "page tab list" or not showing(node):
            continue
        for i in range(node.childCount):
            tab = node.getChildAtIndex(i)
            if tab.name == title:
                # Qt's tab bar offers no selection, but each tab presses.
                tab.queryAction().doAction(0)
                time.sleep(0.8)
                return True
    return False
def unlabelled_notes(app):
    """The sitter's notes box is read with the label above it."""
    for node in nodes(app):
        if node.getRoleName() == "text" and showing(node) and \
                node.getState().contains(pyatspi.STATE_EDITABLE):
            names = labelled_by(node) or []
            if any(n.startswith("Anything else the sitter should know") for n in names) or \
                    node.name.startswith("Anything else the sitter should know"):
                return []
    return ["Reports: the sitter's notes box is not read with its label"]


def press(node):
    """Presses a button as a reader's user would (Qt clicks it later, so
    the call returns even when the press opens a modal window)."""
    node.queryAction().doAction(0)


def button(root, name):
    for node in nodes(root):
        if node.getRoleName() == "push button" and node.name == name and showing(node):
            return node
    return None


def window_with_button(app, name, seconds=20):
    """The program's window that holds a button called `name`."""
    end = time.time() + seconds
    while time.time() < end:
        for i in range(app.childCount):
            try:
                window = app.getChildAtIndex(i)
                if window is not None and button(window, name) is not None:
                    return window
            except GLib.GError:
                # A window that closes while it is looked through (the file
                # dialog once "Open" is pressed) is gone: look again.
                pass
        time.sleep(0.3)
    return None


def finder_rows(app):
    """Opens the food finder and reads its rows: each reads what it paints
    (the name, the calories and the rest), not the name alone."""
    heading = None
    for node in nodes(app):
        if node.getRoleName() == "push button" and node.name.startswith("Food finder") \
                and showing(node):
            heading = node
    if heading is None:
        return ["Diet & weight: no 'Food finder' heading to open"]
    press(heading)
    time.sleep(1.5)
    rows = [n for n in nodes(app) if n.getRoleName() in ("list item", "table cell")
            and showing(n) and n.name]
    painted = [r.name for r in rows if "kcal" in r.name]
    press(heading)
    time.sleep(0.5)
    if not painted:
        return ["Diet & weight: no finder row reads its calories (rows: %r)"
                % [r.name for r in rows[:5]]]
    print("read: %d finder rows, the first %r" % (len(painted), painted[0]))
    return []


def import_window(app):
    """Import readings…, the file typed into the file dialog, then the
    import window read as a reader would, and cancelled."""
    path = os.environ.get("TAVIMOR_IMPORT_FILE")
    if not path:
        return ["Monitoring: no sample file to import"]
    start = button(app, "Import readings\u2026")
    if start is None:
        return ["Monitoring: no 'Import readings\u2026' button"]
    press(start)
    chooser = window_with_button(app, "Open")
    if chooser is None:
        return ["Monitoring: no file dialog after 'Import readings\u2026'"]
    typed = False
    for node in nodes(chooser):
        if node.getRoleName() == "text" and showing(node) and \
                node.getState().contains(pyatspi.STATE_EDITABLE):
            names = labelled_by(node) or []
            if any(n.startswith("File name") for n in names) or node.name.startswith("File name"):
                node.queryEditableText().setTextContents(path)
                typed = True
                break
    if not typed:
        return ["Monitoring: the file dialog has no 'File name' box"]
    time.sleep(0.3)
    press(button(chooser, "Open"))
    window = window_with_button(app, "Import")
    if window is None:
        return ["Monitoring: no import window for %s" % path]
    settle(window, 20)
    problems = unnamed_controls(window, "Import window")
    labels = [n.name for n in nodes(window) if n.getRoleName() == "label" and showing(n)]
    preview = [t for t in labels if "reading" in t and any(c.isdigit() for c in t)]
    if not preview:
        problems.append("Import window: no label reads the readings to add (labels: %r)" % labels)
    charts = [n for n in nodes(window) if n.name == "Chart of the readings to be added"]
    if not charts or "readings from" not in charts[0].description:
        problems.append("Import window: the chart does not describe the readings")
    print("read: the import window's preview %r" % preview[:1])
    press(button(window, "Cancel"))
    time.sleep(0.8)
    return problems


def unnamed_controls(app, section):
    missing = []
    for node in nodes(app):
        role = node.getRoleName()
        if role not in CONTROLS or not showing(node):
            continue
        if role == "text" and not node.getState().contains(pyatspi.STATE_EDITABLE):
            continue
        if role == "combo box":
            # A drop-down's name is its current line; readers take the
            # label from the relation.
            ok = labelled_by(node) is not None
        else:
            ok = bool(node.name.strip()) or labelled_by(node) is not None
        if not ok:
            parent = node.parent
            missing.append("%s: %s %r (in %s %r)" % (section, role, node.name,
                                                      parent.getRoleName() if parent else "-",
                                                      parent.name if parent else ""))
    return missing


def main():
    app = find_app("tavimor")
    if app is None:
        print("the program did not appear on the accessibility bus")
        return 1
    settle(app)
    problems = []
    sections = [n for n in nodes(app) if n.getRoleName() == "list" and n.name == "Sections"]
    if not sections:
        print("no list named 'Sections'")
        return 1
    nav = sections[0]
    if nav.childCount != 10:
        problems.append("Sections has %d rows, not 10" % nav.childCount)
    emergency = [n for n in nodes(app) if n.getRoleName() == "push button" and n.name == "Emergency"]
    if not emergency or not emergency[0].description:
        problems.append("the Emergency button has no name and description")
    dose_chart = None
    # Walk the sections with the arrow keys, as an owner without a mouse.
    nav.queryComponent().grabFocus()
    time.sleep(0.3)
    for row in range(nav.childCount):
        item = nav.getChildAtIndex(row)
        if row > 0:
            pyatspi.Registry.generateKeyboardEvent(DOWN, None, pyatspi.KEY_SYM)
            time.sleep(0.8)
        if not item.getState().contains(pyatspi.STATE_SELECTED):
            problems.append("the Down key did not reach %r" % item.name)
        problems += unnamed_controls(app, item.name)
        problems += unread_content(app, item.name)
        problems += closed_headings(app, item.name)
        if item.name == "Diet & weight":
            problems += finder_rows(app)
        if item.name == "Monitoring":
            # The curve tab: its drop-downs and the summary card's words.
            tab = "Monitoring / Glucose curve"
            if open_tab(app, "Glucose curve"):
                problems += unnamed_controls(app, tab)
                problems += unread_content(app, tab)
                open_tab(app, "Spot check")
            else:
                problems.append("%s: no 'Glucose curve' tab" % tab)
            problems += import_window(app)
        if item.name == "Reports":
            problems += unlabelled_notes(app)
        for node in nodes(app):
            if node.name == "Dose share chart" and showing(node):
                dose_chart = node
            if node.name in ("Weight chart", "Glucose curve chart") and showing(node) \
                    and not node.description:
                # Reported, not failed: the pages that draw these hand the
                # summary to the chart.
                print("note: %s shown without a description" % node.name)
    if dose_chart is None:
        problems.append("no 'Dose share chart' on the Insulin & doses section")
    elif "Marked:" not in dose_chart.description:
        problems.append("the dose chart's description does not give its point: %r"
                        % dose_chart.description)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
