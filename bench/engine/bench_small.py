"""The smallest engine module: what the benchmark measures is everything around it."""


def empty():
    return (0,)


def pass_through(*args):
    return (0,) + args
