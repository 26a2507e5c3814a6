"""An engine module for the callback bridge tests: scenarios make its function call
back into the program's built-in module "interface" in the middle of a call."""

from standin import engine_function


@engine_function
def ask(*args):
    return (0,)


def kind(value):
    """The Python type of a callback answer, tuples item by item."""
    if isinstance(value, tuple):
        return "tuple(" + ",".join(kind(v) for v in value) + ")"
    return type(value).__name__
