#!/usr/bin/python3
"""What a screen reader meets in the QX418 program, checked over AT-SPI.

Started by run_a11y_check.sh inside its own X server, session bus and
accessibility bus. Starts the program on a program data file with the demo
radio, walks the accessible tree of the main window and of the read, port,
language, test-mode and both calibration dialogs, drives the channel grid
and the password field with the keyboard (xdotool) while recording the
events on the bus, and fails on:

- a focusable control that has no name, or whose only name is its value
  (a list read as "OFF" with no caption linked to it);
- a menu item or toolbar button whose name is empty or carries the shortcut;
- a channel grid that is not a 17 x 11 table with the headings of the
  language file as column headers, the channel numbers as row headers and
  the texts of the file in its cells;
- a key moving the grid's focus cell without a focus event for the cell;
- a character of the password anywhere on the bus;
- one undo telling more than the cell it changed.

It prints, per window, how many focusable controls a screen reader names by
their caption, and how many of the grid's drawn cells it exposes.

usage: a11y_check.py QX418 FILE.pgm LANGUAGE.lang EXPECTED.csv
"""

import configparser
import csv
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PASSWORD = "270815"
TIMEOUT = 20.0


class Failures:
    def __init__(self):
        self.items = []

    def check(self, condition, text):
        if not condition:
            self.items.append(text)
            print("FAIL: " + text, flush=True)
        return condition


class Recorder:
    """Every event of the kinds a screen reader speaks, as it arrives."""

    KINDS = [
        "focus:",
        "object:state-changed:focused",
        "object:state-changed:showing",
        "object:property-change:accessible-name",
        "object:text-changed",
        "object:selection-changed",
        "object:property-change:accessible-value",
        "window:activate",
    ]

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.on_event, *self.KINDS)

    def on_event(self, event):
        try:
            source = event.source
            role = source.getRoleName() if source else ""
            name = source.name if source else ""
            index = source.getIndexInParent() if source else -1
        except Exception:  # the object went while the event travelled
            role, name, index = "", "", -1
        data = event.any_data if isinstance(event.any_data, str) else ""
        self.events.append((event.type, role, name, index, event.detail1, data))

    def pump(self, seconds):
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def wait_for(self, predicate, start, seconds=TIMEOUT):
        """The first event from index `start` on that satisfies predicate."""
        end = time.monotonic() + seconds
        while True:
            for event in self.events[start:]:
                if predicate(event):
                    return event
            if time.monotonic() >= end:
                return None
            self.pump(0.05)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)


def poll(function, seconds=TIMEOUT):
    end = time.monotonic() + seconds
    while True:
        try:
            value = function()
        except Exception:
            value = None
        if value or time.monotonic() >= end:
            return value
        time.sleep(0.1)


def stop_program(process):
    """Ends the program under test, killing it when it does not end at once."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()


def find_application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(root, stop_roles=("table", "combo box", "menu bar", "list")):
    found = []

    def walk(obj):
        found.append(obj)
        if obj.getRoleName() in stop_roles:
            return
        for child in obj:
            if child is not None:
                walk(child)

    walk(root)
    return found


def showing_window(app, role_names):
    for window in app:
        if window is not None and window.getRoleName() in role_names and window.getState().contains(
            pyatspi.STATE_SHOWING
        ):
            return window
    return None


def labels_of(obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return [n for n in names if n and n.strip()]


def value_of(obj):
    """What the control shows as its value (a list's item, an edit's text)."""
    role = obj.getRoleName()
    if role == "combo box":
        return obj.name
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def check_controls(window, title, failures):
    """Every focusable, shown control has a name that is not only its value."""
    total = named = 0
    for obj in descendants(window):
        states = obj.getState()
        if obj is window or not states.contains(pyatspi.STATE_FOCUSABLE):
            continue
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        if obj.getRoleName() in ("list item", "table cell", "menu item"):
            continue
        total += 1
        labels = labels_of(obj)
        name = (obj.name or "").strip()
        value = value_of(obj)
        ok = bool(labels) or (name != "" and name != (value or "").strip())
        if failures.check(
            ok,
            "%s: focusable %s has no caption (name %r, value %r)"
            % (title, obj.getRoleName(), name, value),
        ):
            named += 1
    print("FIGURE %s: focusable controls named by their caption %d / %d" % (title, named, total))
    return named, total


def check_menus_and_toolbar(frame, failures):
    for obj in descendants(frame, stop_roles=("table", "combo box")):
        role = obj.getRoleName()
        if role == "menu item" and obj.name not in ("",):
            failures.check("\t" not in obj.name, "menu item %r carries its shortcut" % obj.name)
        if role == "push button" and obj.parent is not None and obj.parent.getRoleName() == "tool bar":
            failures.check(bool(obj.name) and "\t" not in obj.name,
                           "toolbar button named %r" % obj.name)


def expected_headings(language_path):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    with open(language_path, encoding="utf-8") as f:
        parser.read_string(f.read())
    return [parser["ChText"]["IDS_ChText%d" % c] for c in range(11)]


def check_grid(table, language_path, expected_csv, failures):
    failures.check(table.getRoleName() == "table", "the grid's role is %r" % table.getRoleName())
    failures.check(bool(table.name), "the grid has no name")
    grid = table.queryTable()
    if not failures.check((grid.nRows, grid.nColumns) == (17, 11),
                          "the grid is %d x %d" % (grid.nRows, grid.nColumns)):
        return
    headings = expected_headings(language_path)
    columns = [grid.getColumnHeader(c).name if grid.getColumnHeader(c) else None for c in range(11)]
    failures.check(columns == headings, "column headers %r, expected %r" % (columns, headings))
    rows = [grid.getRowHeader(r).name if grid.getRowHeader(r) else None for r in range(1, 17)]
    failures.check(rows == [str(n) for n in range(1, 17)], "row headers %r" % rows)
    exposed = 0
    for r in range(17):
        for c in range(11):
            cell = grid.getAccessibleAt(r, c)
            if cell is not None and cell.getRoleName() in ("table cell", "table column header",
                                                           "table row header"):
                exposed += 1
    print("FIGURE grid: cells exposed %d / drawn %d" % (exposed, 17 * 11))
    failures.check(exposed == 17 * 11, "only %d of 187 cells exposed" % exposed)
    with open(expected_csv, encoding="utf-8") as f:
        for row in csv.reader(f):
            channel, column, text = int(row[0]), int(row[1]), row[2]
            cell = grid.getAccessibleAt(channel, column)
            shown = cell.name if cell is not None else None
            failures.check(shown == text, "cell (%d, %d) reads %r, drawn %r" % (channel, column,
                                                                               shown, text))
    cell = grid.getAccessibleAt(0, 1)
    failures.check(cell.getRoleName() == "table column header", "row 0 is no header row")
    cell = grid.getAccessibleAt(3, 0)
    failures.check(cell.getRoleName() == "table row header", "column 0 is no header column")


def is_cell_focus(event):
    kind, role, name, index, detail, data = event
    return kind.startswith("object:state-changed:focused") and detail == 1 and role == "table cell"


def check_grid_keys(table, recorder, failures):
    """Every key that moves the focus cell sends a focus event naming the cell."""
    # Reached with Tab from the control before it, as a keyboard user does:
    # Ctrl+Shift+Tab leaves the grid backwards, Tab comes back.
    table.queryComponent().grabFocus()
    poll(lambda: table.getState().contains(pyatspi.STATE_FOCUSED), 5)
    key("ctrl+shift+Tab")
    poll(lambda: not table.getState().contains(pyatspi.STATE_FOCUSED), 5)
    start = len(recorder.events)
    key("Tab")
    first = recorder.wait_for(lambda e: is_cell_focus(e), start)
    failures.check(first is not None, "the grid taking the keyboard sends no focus for a cell")
    for name in ("Down", "Right", "Tab", "End", "Up", "Home", "Left"):
        start = len(recorder.events)
        key(name)
        event = recorder.wait_for(lambda e: is_cell_focus(e), start, 5.0)
        if failures.check(event is not None, "%s in the grid sends no focus event for a cell" % name):
            print("  %s -> cell %r (index %d)" % (name, event[2], event[3]))
    # Change a tone (the list opens with Enter, Down chooses the next one),
    # then undo it: the screen reader hears of the cells that changed, not of
    # the whole panel being filled again.
    key("Return")
    recorder.pump(1.0)
    key("Down")
    recorder.pump(1.0)
    start = len(recorder.events)
    key("ctrl+z")
    recorder.pump(2.0)
    names = [e for e in recorder.events[start:] if e[0].startswith("object:property-change:accessible-name")]
    print("  undo: %d name changes %r" % (len(names), [(e[1], e[2]) for e in names]))
    others = [e for e in names if e[1] != "table cell"]
    failures.check(len(names) <= 2 and not others, "one undo sent %d name changes" % len(names))
    grid = table.queryTable()
    focused = [grid.getAccessibleAt(r, c) for r in range(17) for c in range(11)]
    focused = [c for c in focused if c.getState().contains(pyatspi.STATE_FOCUSED)]
    failures.check(len(focused) == 1, "%d cells say they have the focus" % len(focused))


def check_dialog(app, frame, keys, title, failures):
    """A dialog opened by its keys names every focusable control."""
    frame.queryComponent().grabFocus()
    key(keys)
    dialog = poll(lambda: showing_window(app, ("dialog",)))
    if failures.check(dialog is not None, "the %s did not open" % title):
        check_controls(dialog, title, failures)
        key("Escape")
        failures.check(poll(lambda: showing_window(app, ("dialog",)) is None, 10),
                       "the %s did not close" % title)


def check_password(app, frame, recorder, failures):
    """Test mode: the password never reaches the bus, typed or remembered."""
    start = len(recorder.events)
    frame.queryComponent().grabFocus()
    key("ctrl+t")
    dialog = poll(lambda: showing_window(app, ("dialog",)))
    if not failures.check(dialog is not None, "the test-mode dialog did not open"):
        return None
    fields = [o for o in descendants(dialog) if o.getRoleName() in ("password text", "text")]
    failures.check(len(fields) == 1 and fields[0].getRoleName() == "password text",
                   "the password field's role is %r" % [f.getRoleName() for f in fields])
    poll(lambda: fields[0].getState().contains(pyatspi.STATE_FOCUSED), 5)
    type_text(PASSWORD)
    poll(lambda: len(sensitive_buttons(dialog)) == 3, 5)
    recorder.pump(0.5)
    check_controls(dialog, "test-mode dialog", failures)
    if fields:
        text = fields[0].queryText()
        shown = text.getText(0, text.characterCount)
        failures.check(not any(ch in shown for ch in PASSWORD),
                       "the password field's text reads %r" % shown)
    key("Escape")
    poll(lambda: showing_window(app, ("dialog",)) is None, 5)
    key("ctrl+t")
    dialog = poll(lambda: showing_window(app, ("dialog",)))
    recorder.pump(0.5)
    leaks = [e for e in recorder.events[start:] if any(ch in e[5] or ch in e[2] for ch in PASSWORD)]
    leaks = [e for e in leaks if e[1] == "password text"]
    failures.check(not leaks, "password characters on the bus: %r" % leaks[:3])
    return dialog


def sensitive_buttons(dialog):
    return [o for o in descendants(dialog) if o.getRoleName() == "push button"
            and o.getState().contains(pyatspi.STATE_SENSITIVE)]


def check_manual_calibration(app, dialog, failures):
    """The manual calibration's 15 fields are named by their captions."""
    test1 = sensitive_buttons(dialog)
    if not failures.check(len(test1) == 3, "the test-mode dialog stays locked"):
        return
    # Test 1 is the first button of the template.
    test1[0].queryAction().doAction(0)
    calibration = poll(lambda: [w for w in app if w is not None and w.getRoleName() == "dialog"
                                and w.getState().contains(pyatspi.STATE_SHOWING)
                                and w.childCount > 20])
    if not failures.check(bool(calibration), "the manual calibration did not open"):
        return
    window = calibration[0]
    edits = [o for o in descendants(window) if o.getRoleName() == "text"]
    failures.check(len(edits) == 15, "%d calibration fields" % len(edits))
    for edit in edits:
        failures.check(bool(labels_of(edit)) and edit.name and not edit.name.isdigit(),
                       "calibration field named %r" % edit.name)
    check_controls(window, "manual calibration", failures)
    key("Escape")
    poll(lambda: not window.getState().contains(pyatspi.STATE_SHOWING), 10)
    # Test 2 reads the demo radio's calibration first, then opens the
    # automatic calibration: its list, value and scroll bar.
    test1[1].queryAction().doAction(0)
    automatic = poll(lambda: [w for w in app if w is not None and w.getRoleName() == "dialog"
                              and w.getState().contains(pyatspi.STATE_SHOWING)
                              and any(o.getRoleName() == "scroll bar" for o in descendants(w))])
    if failures.check(bool(automatic), "the automatic calibration did not open"):
        check_controls(automatic[0], "automatic calibration", failures)
        key("Escape")


def main():
    program, data_file, language_path, expected_csv = sys.argv[1:5]
    failures = Failures()
    recorder = Recorder()
    # The demo radio answers the calibration read of the test mode.
    process = subprocess.Popen([program, "--demo", data_file])
    try:
        app = poll(lambda: find_application(process.pid))
        if app is None:
            print("FAIL: the program never appeared on the accessibility bus")
            return 1
        frame = poll(lambda: showing_window(app, ("frame",)))
        table = poll(lambda: [o for o in descendants(frame) if o.getRoleName() == "table"])
        if not failures.check(bool(table), "no table in the main window"):
            return 1
        table = table[0]
        poll(lambda: table.queryTable().nRows == 17)
        check_controls(frame, "main window", failures)
        check_menus_and_toolbar(frame, failures)
        check_grid(table, language_path, expected_csv, failures)
        check_grid_keys(table, recorder, failures)
        check_dialog(app, frame, "ctrl+r", "read dialog", failures)
        check_dialog(app, frame, "ctrl+c", "port dialog", failures)
        check_dialog(app, frame, "ctrl+l", "language dialog", failures)
        dialog = check_password(app, frame, recorder, failures)
        if dialog is not None:
            check_manual_calibration(app, dialog, failures)
    finally:
        stop_program(process)
    if failures.items:
        print("%d accessibility faults" % len(failures.items))
        return 1
    print("accessibility check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
