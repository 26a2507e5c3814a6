# The "_NET_ACTIVE_WINDOW" request of raiseWindow talks to Xlib.
target_link_libraries(commons PRIVATE X11::X11)
