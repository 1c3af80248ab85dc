#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Calls from any client of the accessibility bus cannot end the program,
and every legitimate call still gets its answer.

The real program runs under Xvfb with the AT-SPI bus; the secret-entry
dialog and the rules window have been opened and left, so that they are in
the tree, hidden. Qt's bridge picks its handler from the method name, or
from "Get"/"Set" and the property name of a Properties call, whatever its
introspection declares. So the cases come from the names the bridge
dispatches on (Qt 6.4 to 6.8), not from its introspection:

- Get and Set of every such name, on every interface, for every object;
- every such name called as a method of every interface with no argument
  and with one to seven arguments of a wrong type;
- GetAll with no argument and with every interface;
- children and table cells outside every bound;
- every property that the bridge declares for an object answers Get with a
  value, as it did without the guard.

Each call must get a reply or a D-Bus error within 3 s, and the program must
stay alive with nothing on its error output from Qt's accessibility.

Run inside its own session bus: dbus-run-session -- atspi_calls_test.py PROGRAM
"""

import signal
import sys
import tempfile

from support.a11ysession import A11ySession
from support.results import report
from support.atspibus import ACCESSIBLE, PROPERTIES, ROOT, Bus, GLib, declared, program_on_bus
from support.titles import DIALOG, MAIN, RULES
from support.xsession import type_keys, until

TABLE = "org.a11y.atspi.Table"
SELECTION = "org.a11y.atspi.Selection"

# The names each interface handler of the bridge dispatches on. The first
# rows are those seen to end the program through Properties.Get.
HANDLERS = {
    "org.a11y.atspi.Text": [
        "GetBoundedRanges", "GetRangeExtents", "AddSelection", "GetAttributeRun",
        "GetAttributeValue", "GetAttributes", "GetCaretOffset", "GetCharacterAtOffset",
        "GetCharacterCount", "GetCharacterExtents", "GetDefaultAttributeSet",
        "GetDefaultAttributes", "GetNSelections", "GetOffsetAtPoint", "GetSelection",
        "GetStringAtOffset", "GetText", "GetTextAfterOffset", "GetTextAtOffset",
        "GetTextBeforeOffset", "RemoveSelection", "ScrollSubstringTo", "SetCaretOffset",
        "SetSelection"],
    "org.a11y.atspi.Component": [
        "GetAccessibleAtPoint", "Contains", "GetAlpha", "GetExtents", "GetLayer",
        "GetMDIZOrder", "GetPosition", "GetSize", "GrabFocus", "SetExtents", "SetPosition",
        "SetSize"],
    TABLE: [
        "GetRowExtentAt", "GetColumnExtentAt", "GetRowColumnExtentsAtIndex",
        "AddColumnSelection", "AddRowSelection", "GetAccessibleAt", "GetCaption",
        "GetColumnAtIndex", "GetColumnDescription", "GetColumnHeader", "GetIndexAt",
        "GetNColumns", "GetNRows", "GetNSelectedColumns", "GetNSelectedRows", "GetRowAtIndex",
        "GetRowDescription", "GetRowHeader", "GetSelectedColumns", "GetSelectedRows",
        "GetSummary", "IsColumnSelected", "IsRowSelected", "IsSelected",
        "RemoveColumnSelection", "RemoveRowSelection"],
    "org.a11y.atspi.Application": ["SetId", "GetId", "GetLocale", "GetToolkitName",
                                   "GetVersion"],
    "org.a11y.atspi.Value": ["SetCurrentValue", "GetCurrentValue", "GetMaximumValue",
                             "GetMinimumIncrement", "GetMinimumValue"],
    ACCESSIBLE: [
        "GetAccessibleId", "GetApplication", "GetAttributes", "GetChildAtIndex",
        "GetChildCount", "GetChildren", "GetDescription", "GetHelpText", "GetIndexInParent",
        "GetInterfaces", "GetLocalizedRoleName", "GetName", "GetParent", "GetRelationSet",
        "GetRole", "GetRoleName", "GetState"],
    "org.a11y.atspi.Action": ["DoAction", "GetActions", "GetDescription", "GetKeyBinding",
                              "GetNActions", "GetName"],
    "org.a11y.atspi.EditableText": ["CopyText", "CutText", "DeleteText", "InsertText",
                                    "PasteText", "SetTextContents"],
    SELECTION: ["ClearSelection", "DeselectChild", "DeselectSelectedChild",
                "GetNSelectedChildren", "GetSelectedChild", "IsChildSelected", "SelectAll",
                "SelectChild"],
    "org.a11y.atspi.TableCell": ["GetColumnHeaderCells", "GetColumnSpan", "GetPosition",
                                 "GetRowColumnSpan", "GetRowHeaderCells", "GetRowSpan",
                                 "GetTable"],
}
# Wrong arguments: none, then one to seven strings (the bridge reads them
# as numbers), then a lone double where the bridge reads a variant.
WRONG = [("", ())] + [("s" * n, ("x",) * n) for n in range(1, 8)] + [("d", (1.5,))]
TOO_FAR = [-1, 2**31 - 1]
# Methods without arguments that act on the game.
ACTING = {"GrabFocus", "SelectAll", "ClearSelection"}
# Declared by the bridge, which has no answer for it, guard or not.
UNANSWERED = {"GetApplicationBusAddress"}
TEXT = "org.a11y.atspi.Text"
COMPONENT = "org.a11y.atspi.Component"
# Well-typed calls with values outside what the bridge expects.
EDGES = [
    (TEXT, "GetBoundedRanges", "iiiiuuu", (0, 0, 10, 10, 0, 0, 0)),
    (TEXT, "GetStringAtOffset", "iu", (0, 2**32 - 1)),
    (TEXT, "GetTextAtOffset", "iu", (-1, 99)),
    (TEXT, "GetOffsetAtPoint", "iiu", (0, 0, 1)),
    (TEXT, "GetOffsetAtPoint", "iiu", (0, 0, 2**32 - 1)),
    (TEXT, "GetText", "ii", (-2**31, 2**31 - 1)),
    (TEXT, "GetCharacterExtents", "iu", (2**31 - 1, 1)),
    (TEXT, "GetRangeExtents", "iiu", (-1, 2**31 - 1, 1)),
    (COMPONENT, "GetExtents", "u", (2**32 - 1,)),
    (COMPONENT, "GetAccessibleAtPoint", "iiu", (-2**31, 2**31 - 1, 1)),
]


def main():
    signal.alarm(280)
    program = sys.argv[1]
    session = A11ySession()
    errors = tempfile.TemporaryFile("w+")
    failures = []
    calls = 0
    try:
        game = session.start(program, stderr=errors)
        bus = Bus(session.bus_address)

        name = until("the program on the accessibility bus", lambda: program_on_bus(bus))
        main_window = until("the main window", lambda: session.window(MAIN))
        # The dialog and the rules window opened and left: hidden, in the tree.
        type_keys(session.display, main_window, "ctrl+p")
        type_keys(session.display, until("the dialog", lambda: session.window(DIALOG)),
                  "3", "1", "4", "0", "alt+o")
        until("the dialog to hide", lambda: not session.window(DIALOG))
        type_keys(session.display, main_window, "0", "1", "2", "3", "Return", "alt+r")
        type_keys(session.display, until("the rules", lambda: session.window(RULES)), "alt+r")
        until("the rules to hide", lambda: not session.window(RULES))

        paths, todo = [], [ROOT]
        while todo and len(paths) < 400:
            path = todo.pop()
            paths.append(path)
            children = bus.call(name, path, ACCESSIBLE, "GetChildren")
            if isinstance(children, tuple):
                todo += [child_path for child_name, child_path in children[0]
                         if child_name == name and child_path not in paths]
        shapes = {path: declared(bus, name, path) for path in paths}

        def call(path, interface, method, signature=None, values=()):
            nonlocal calls
            calls += 1
            reply = bus.call(name, path, interface, method, signature, values)
            if game.poll() is not None:
                raise AssertionError(f"the program ended (status {game.returncode}) on "
                                     f"{interface}.{method}({signature or ''}) at {path}")
            if reply in ("org.freedesktop.DBus.Error.NoReply", "Timeout was reached"):
                # A program that does not answer may be busy for good: stop.
                raise AssertionError(f"no reply within 3 s to {interface}.{method}"
                                     f"({signature}) {values} at {path}")
            return reply

        # Every name the bridge dispatches on, through Properties and as a
        # method with wrong arguments. The latter once per kind of object.
        seen_kinds = set()
        for path in paths:
            kind = tuple(sorted(shapes[path]))
            for interface, names in HANDLERS.items():
                for handler in names:
                    prefix, member = handler[:3], handler[3:]
                    if prefix in ("Get", "Set") and member:
                        call(path, PROPERTIES, "Get", "ss", (interface, member))
                        call(path, PROPERTIES, "Set", "ssv",
                             (interface, member, GLib.Variant("s", "x")))
                    if kind not in seen_kinds:
                        for signature, values in WRONG:
                            call(path, interface, handler, signature, values)
            seen_kinds.add(kind)
            call(path, PROPERTIES, "GetAll")
            for interface in list(HANDLERS) + [""]:
                call(path, PROPERTIES, "GetAll", "s", (interface,))

            # Children and cells outside every bound.
            count = call(path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "ChildCount"))
            count = count[0] if isinstance(count, tuple) else 0
            for index in TOO_FAR + [count]:
                call(path, ACCESSIBLE, "GetChildAtIndex", "i", (index,))
            if TABLE in shapes[path]:
                rows = call(path, PROPERTIES, "Get", "ss", (TABLE, "NRows"))[0]
                columns = call(path, PROPERTIES, "Get", "ss", (TABLE, "NColumns"))[0]
                for row, column in [(rows, 0), (0, columns), (-1, 0), (0, -1), (2**31 - 1, 0)]:
                    for method in ("GetAccessibleAt", "GetIndexAt", "IsSelected",
                                   "GetRowExtentAt", "GetColumnExtentAt"):
                        call(path, TABLE, method, "ii", (row, column))
                for index in TOO_FAR + [rows * columns, count]:
                    for method in ("GetRowColumnExtentsAtIndex", "GetRowAtIndex",
                                   "GetColumnAtIndex"):
                        call(path, TABLE, method, "i", (index,))
                for method in ("GetRowHeader", "GetRowDescription", "IsRowSelected"):
                    call(path, TABLE, method, "i", (rows,))
                for method in ("GetColumnHeader", "GetColumnDescription", "IsColumnSelected"):
                    call(path, TABLE, method, "i", (columns,))
            for interface, method, signature, values in EDGES:
                if interface in shapes[path]:
                    call(path, interface, method, signature, values)
            if SELECTION in shapes[path]:
                for index in TOO_FAR + [count]:
                    for method in ("GetSelectedChild", "IsChildSelected"):
                        call(path, SELECTION, method, "i", (index,))

        # Nothing legitimate is refused: every declared property answers Get,
        # every declared method that only reads answers, and so does
        # GetInterfaces, which screen readers ask of every object although
        # the bridge does not declare it.
        legitimate = 0
        for path in paths:
            shape = declared(bus, name, path)
            for interface, (methods, properties) in shape.items():
                asked = [(PROPERTIES, "Get", "ss", (interface, prop)) for prop in properties]
                asked += [(interface, method, None, ()) for method, signature in methods.items()
                          if not signature and method not in ACTING | UNANSWERED]
                if interface == ACCESSIBLE:
                    asked.append((ACCESSIBLE, "GetInterfaces", None, ()))
                for request in asked:
                    legitimate += 1
                    reply = call(path, *request)
                    if not isinstance(reply, tuple):
                        failures.append(f"{request[0]}.{request[1]} {request[3]} at {path}: "
                                        f"{reply}")

        # Properties that newer bridges serve without declaring them, and
        # screen readers ask for: the guard leaves them to the bridge.
        served = {(ACCESSIBLE, "AccessibleId"), ("org.a11y.atspi.Application", "AtspiVersion")}
        for interface, prop in served:
            for path in (ROOT, paths[-1]):
                if interface == ACCESSIBLE or path == ROOT:
                    reply = call(path, PROPERTIES, "Get", "ss", (interface, prop))
                    legitimate += 1
                    if reply == "org.freedesktop.DBus.Error.UnknownProperty":
                        failures.append(f"Get {interface}.{prop} at {path} refused")
                    print(f"Get {prop} at {path.rsplit('/', 1)[1]}: {reply}")

        reply = bus.call(name, ROOT, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))
        if reply != ("Cifrella6",):
            failures.append(f"Get Name after the calls: {reply}")
        print(f"{calls} calls on {len(paths)} objects, {legitimate} legitimate ones answered")
    except AssertionError as error:
        failures.append(str(error))
    finally:
        session.close()
    errors.seek(0)
    for line in errors.read().splitlines():
        if "accessib" in line.lower() or "Fix my children" in line:
            failures.append(f"the program printed: {line}")
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
