"""Progress reports through the program's "notifier" module: a total, then amounts."""

try:
    import notifier  # the program's progress module, registered before any engine module
except ImportError:
    notifier = None


def progress(done: int, total: int | None = None) -> None:
    """Reports `done`, announcing `total` first when given; nothing without a notifier."""
    if notifier is None:
        return
    if total is not None:
        notifier.callback(total, 1)
    notifier.callback(done)
