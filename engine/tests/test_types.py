"""The stand-in's modules are type-checked: every public function annotated, mypy clean."""

import ast
import glob
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ENGINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONFIG = os.path.join(ENGINE, "mypy.ini")


def unannotated(source):
    """The public functions and methods of public classes whose parameters or return
    have no annotation, as "name" or "Class.name"."""
    missing = []

    def check(node, prefix):
        arguments = node.args.posonlyargs + node.args.args + node.args.kwonlyargs
        if prefix and arguments and arguments[0].arg in ("self", "cls"):
            arguments = arguments[1:]
        extra = [a for a in (node.args.vararg, node.args.kwarg) if a is not None]
        if node.returns is None or any(a.annotation is None for a in arguments + extra):
            missing.append(prefix + node.name)

    for node in ast.parse(source).body:
        if isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef)) and not node.name.startswith("_"):
            check(node, "")
        elif isinstance(node, ast.ClassDef) and not node.name.startswith("_"):
            for item in node.body:
                public = not item.name.startswith("_") or item.name == "__init__" \
                    if isinstance(item, (ast.FunctionDef, ast.AsyncFunctionDef)) else False
                if public:
                    check(item, node.name + ".")
    return missing


def mypy(*paths):
    cache = os.path.join(tempfile.gettempdir(), "engine-mypy-cache")
    # The engine's modules are found wherever the checked file lies.
    return subprocess.run([sys.executable, "-m", "mypy", "--config-file", CONFIG, "--cache-dir", cache]
                          + list(paths), capture_output=True, text=True, timeout=300,
                          env=dict(os.environ, MYPYPATH=ENGINE))


class Annotations(unittest.TestCase):
    def test_what_counts_as_annotated(self):
        cases = [
            ("def f(a: int) -> int: ...", []),
            ("def f(a) -> int: ...", ["f"]),
            ("def f(a: int): ...", ["f"]),
            ("def f(*args, **kw: int) -> None: ...", ["f"]),
            ("def _private(a): ...", []),
            ("class C:\n    def m(self, a: int) -> None: ...\n    def _p(self, a): ...", []),
            ("class C:\n    def __init__(self, a): ...\n    def m(self): ...", ["C.__init__", "C.m"]),
            ("class _Hidden:\n    def m(self, a): ...", []),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(unannotated(source), expected)

    def test_every_public_function_is_annotated(self):
        missing = []
        for path in sorted(glob.glob(os.path.join(ENGINE, "*.py"))):
            with open(path, encoding="utf-8") as f:
                missing += ["%s: %s" % (os.path.basename(path), name) for name in unannotated(f.read())]
        self.assertEqual(missing, [])


class Mypy(unittest.TestCase):
    def test_the_engine_type_checks(self):
        done = mypy(*sorted(glob.glob(os.path.join(ENGINE, "*.py"))))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_a_type_error_fails(self):
        cases = [
            ("def size(data: bytes) -> int:\n    return data.decode()\n", "Incompatible return value type"),
            # The body of a function without annotations is checked too.
            ("def _size(data):\n    count: int = 'none'\n    return count\n", "Incompatible types in assignment"),
            # A call through a module bound as the stand-in defers one is checked.
            (textwrap.dedent("""\
                TYPE_CHECKING = False
                if TYPE_CHECKING:
                    import demofiles
                else:
                    from standin import lazy_import
                    demofiles = lazy_import("demofiles")

                def path(profile: str) -> str:
                    return demofiles.certificate_path(profile)
                """), "Missing positional argument"),
        ]
        for source, error in cases:
            with self.subTest(error), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "wrong.py")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(source)
                done = mypy(path)
                self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                self.assertIn(error, done.stdout)


if __name__ == "__main__":
    unittest.main()
