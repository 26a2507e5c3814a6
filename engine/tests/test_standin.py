"""The stand-in's steering and call log."""

import json
import os
import sys
import tempfile
import types
import unittest

import standin


def _module():
    module = types.ModuleType("probe_engine")
    sys.modules["probe_engine"] = module

    def sign(handle, pin, box):
        return (0, "demo", box)
    sign.__module__ = "probe_engine"
    module.sign = standin.engine_function(sign)
    return module


class Steering(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.module = _module()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.scenario = os.path.join(self.folder.name, "scenario.json")
        self.log = os.path.join(self.folder.name, "calls.jsonl")
        os.environ["ENGINE_SCENARIO"] = self.scenario
        os.environ["ENGINE_CALL_LOG"] = self.log

    def tearDown(self):
        os.environ.pop("ENGINE_SCENARIO", None)
        os.environ.pop("ENGINE_CALL_LOG", None)
        self.folder.cleanup()

    def steer(self, scenario):
        with open(self.scenario, "w") as f:
            json.dump(scenario, f)

    def test_call_log_keeps_python_types(self):
        self.steer({})
        self.module.sign(("a", 1.0), b"\x00pin", [2.5, (3, 4.0), float("nan")])
        with open(self.log) as f:
            entry = json.loads(f.readline())
        self.assertEqual(entry["args"], [
            {"$tuple": ["a", {"$float": 1.0}]}, {"$bytes": "AHBpbg=="},
            [{"$float": 2.5}, {"$tuple": [3, {"$float": 4.0}]}, {"$float": "nan"}]])
        self.assertEqual(os.stat(self.log).st_mode & 0o777, 0o600)

    def test_secret_arguments_never_reach_the_log(self):
        def login(user, password):
            return (0,)
        login.__module__ = "probe_engine"
        guarded = standin.engine_function(secret=("password",))(login)
        self.steer({})
        guarded("root", "s3cret")
        guarded("root", "")
        with open(self.log) as f:
            text = f.read()
        self.assertNotIn("s3cret", text)
        self.assertEqual([json.loads(line)["args"] for line in text.splitlines()],
                         [["root", "<hidden>"], ["root", ""]])

    def test_steered_call_checks_its_arguments(self):
        self.steer({"sign": {"result": [7]}})
        self.assertEqual(self.module.sign(1, 2, 3), (7,))
        for arguments in ((1, 2), (1, 2, 3, 4)):
            with self.subTest(count=len(arguments)):
                with self.assertRaises(TypeError):
                    self.module.sign(*arguments)

    def test_unknown_scenario_keys_are_errors(self):
        cases = [
            ("misspelt function", {"sing": {"result": [0]}}, True),
            ("function of a loaded module", {"probe_engine.sign": {"result": [0]}}, False),
            ("function missing from a loaded module", {"probe_engine.verify": {"result": [0]}}, True),
            ("module that does not exist", {"no_such_module.sign": {"result": [0]}}, True),
            ("module of another program", {"standin.anything": {"result": [0]}}, False),
            ("misspelt step field", {"sign": {"reslt": [0]}}, True),
            ("step that is no object", {"sign": [1]}, True),
        ]
        for name, scenario, fails in cases:
            with self.subTest(name):
                self.steer(scenario)
                if fails:
                    with self.assertRaises(ValueError):
                        self.module.sign(1, 2, 3)
                else:
                    self.module.sign(1, 2, 3)


if __name__ == "__main__":
    unittest.main()
