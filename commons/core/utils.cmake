# The "_NET_ACTIVE_WINDOW" request of raiseWindow talks to Xlib.
target_link_libraries(commons_core PRIVATE X11::X11)
