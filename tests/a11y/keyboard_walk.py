#!/usr/bin/python3
"""The main job done with the keyboard alone, and what the bus says meanwhile.

Started by run_a11y_check.sh (mode "walk") in its own X server and buses.
With the demo radio: read the radio (Ctrl+R, Enter), go into the channel grid,
move to channel 3's RX tone, open its list, choose the next tone, write the
radio (Ctrl+W, Enter) and wait for the end of the write. Prints every focus
change and announcement the way a screen reader would put them, and fails
when the read or the write is not announced or the cell is never reached.

usage: keyboard_walk.py QX418
"""

import subprocess
import sys

import pyatspi

from a11y_check import Recorder, find_application, key, poll, showing_window, stop_program


def describe(obj):
    """Role, name, caption and, for a cell, its headers, as a reader says them."""
    role = obj.getRoleName()
    parts = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            parts += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    parts.append(obj.name or "")
    if role == "table cell":
        table = obj.parent.queryTable()
        index = obj.getIndexInParent()
        row, column = table.getRowAtIndex(index), table.getColumnAtIndex(index)
        return "%s, %s, %s %s" % (table.getColumnHeader(column).name,
                                  table.getRowHeader(row).name, role, obj.name or "blank")
    return "%s %s" % (", ".join(p for p in parts if p), role)


class Walk:
    def __init__(self, recorder):
        self.recorder = recorder
        self.said = 0
        self.lines = []

    def listen(self, seconds):
        self.recorder.pump(seconds)
        self.flush()

    def flush(self):
        for event in self.recorder.events[self.said:]:
            kind, role, name, index, detail, data = event
            if kind.startswith("object:state-changed:showing") and detail == 1 and role in (
                "notification", "alert"
            ):
                self.say("[announcement] " + name)
            elif kind.startswith("object:state-changed:focused") and detail == 1:
                self.say("[focus] " + self.recorder.described.get(id(event), "%s %s" % (name, role)))
        self.said = len(self.recorder.events)

    def say(self, line):
        self.lines.append(line)
        print(line, flush=True)

    def until(self, predicate, seconds=30):
        start = self.said
        found = self.recorder.wait_for(predicate, start, seconds)
        self.flush()
        return found

    def press(self, *keys):
        self.say("<key %s>" % " ".join(keys))
        key(*keys)
        self.listen(0.6)


class DescribingRecorder(Recorder):
    """Describes the focused object while it still exists."""

    def __init__(self):
        self.described = {}
        super().__init__()

    def on_event(self, event):
        super().on_event(event)
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            try:
                self.described[id(self.events[-1])] = describe(event.source)
            except Exception:
                pass


def announced(event):
    kind, role, name, index, detail, data = event
    return kind.startswith("object:state-changed:showing") and detail == 1 and role == "notification"


def main():
    program = sys.argv[1]
    recorder = DescribingRecorder()
    walk = Walk(recorder)
    process = subprocess.Popen([program, "--demo"])
    failed = []
    try:
        app = poll(lambda: find_application(process.pid))
        frame = poll(lambda: showing_window(app, ("frame",)))
        frame.queryComponent().grabFocus()
        walk.listen(1.0)

        walk.press("ctrl+r")
        walk.press("Return")
        if not walk.until(announced):
            failed.append("the end of the read was not announced")
        walk.listen(1.0)

        # Into the grid from the control before it, then to channel 3, RX tone.
        walk.press("ctrl+shift+Tab")
        walk.press("Tab")
        walk.press("Down")
        walk.press("Down")
        walk.press("Right")
        walk.press("Return")
        walk.press("Down")
        walk.listen(1.0)

        walk.press("ctrl+w")
        walk.press("Return")
        if not walk.until(announced, 60):
            failed.append("the end of the write was not announced")
        walk.listen(1.0)
    finally:
        stop_program(process)
    if not any("3" in line and "[focus]" in line for line in walk.lines):
        failed.append("channel 3 was never reached")
    for fault in failed:
        print("FAIL: " + fault)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
