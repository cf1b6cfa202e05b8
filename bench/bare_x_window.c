/* The physical floor of a window's start-up: a C program that opens the display, maps one
 * window of the editor's size with Xlib alone and fills it on its first expose; no toolkit. It
 * names its process in _NET_WM_PID, as a toolkit's window does, so the start-up timer finds it.
 * It runs until it is ended. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) return 1;
    const int screen = DefaultScreen(display);
    const unsigned width = 780;
    const unsigned height = 546;
    XSetWindowAttributes attributes;
    /* No background: the server clears nothing, so only the program's own fill paints it. */
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
    const unsigned long pid = (unsigned long)getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, (const unsigned char*)&pid, 1);
    XStoreName(display, window, "bare X window");
    const GC gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, gc, 0xc0c0c0);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) {
            XFillRectangle(display, window, gc, 0, 0, width, height);
            XFlush(display);
        }
    }
}
