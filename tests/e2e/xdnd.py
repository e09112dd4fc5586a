"""Drops files on a window as a file manager does, through the X server's
drag-and-drop protocol (XDND, version 5), with Debian's python3-xlib.

The source is a window of our own: it offers text/uri-list, tells the target
where the drop is, drops, hands over the file list when the target asks for
the selection, and waits until the target says it has finished."""

import time
import urllib.parse

from Xlib import X, Xatom, display
from Xlib.protocol import event

XDND_VERSION = 5


class DropRefused(AssertionError):
    pass


def drop_files(display_name, target, paths, timeout=20):
    """Drops paths (absolute) on window target (an id) at its middle."""
    connection = display.Display(display_name)
    try:
        atom = lambda name: connection.intern_atom(name)  # noqa: E731
        uri_list = atom("text/uri-list")
        selection = atom("XdndSelection")
        screen = connection.screen()
        source = screen.root.create_window(0, 0, 1, 1, 0, screen.root_depth)
        target_window = connection.create_resource_object("window", int(target))
        source.set_selection_owner(selection, X.CurrentTime)
        geometry = target_window.get_geometry()
        # The drop's place, in the root window's coordinates.
        at = screen.root.translate_coords(target_window, geometry.width // 2, geometry.height // 2)
        x, y = at.x, at.y

        def send(name, data):
            message = event.ClientMessage(window=target_window, client_type=atom(name),
                                          data=(32, (source.id, *data)))
            target_window.send_event(message, event_mask=X.NoEventMask)
            connection.flush()

        files = "".join("file://" + urllib.parse.quote(path) + "\r\n" for path in paths).encode()
        send("XdndEnter", [XDND_VERSION << 24, uri_list, 0, 0])
        send("XdndPosition", [0, (x << 16) | y, X.CurrentTime, atom("XdndActionCopy")])
        deadline = time.monotonic() + timeout
        dropped = False
        while time.monotonic() < deadline:
            if not connection.pending_events():
                time.sleep(0.01)
                continue
            received = connection.next_event()
            if received.type == X.ClientMessage and received.client_type == atom("XdndStatus"):
                if not received.data[1][1] & 1:
                    raise DropRefused("the window does not take the files")
                if not dropped:
                    send("XdndDrop", [0, X.CurrentTime, 0, 0])
                    dropped = True
            elif received.type == X.SelectionRequest:
                requestor = received.requestor
                requestor.change_property(received.property, received.target, 8, files)
                notify = event.SelectionNotify(time=received.time, requestor=requestor,
                                               selection=received.selection, target=received.target,
                                               property=received.property)
                requestor.send_event(notify)
                connection.flush()
            elif received.type == X.ClientMessage and received.client_type == atom("XdndFinished"):
                return
        raise AssertionError("the window did not finish the drop")
    finally:
        connection.close()


__all__ = ["drop_files", "DropRefused", "Xatom"]
