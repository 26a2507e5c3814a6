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

    def test_secret_variable_arguments_and_prompt_answers_are_hidden(self):
        def stamp(handle, pin, *service):
            return (0,)
        stamp.__module__ = "probe_engine"
        guarded = standin.engine_function(secret=("pin", "*1"))(stamp)
        interface = types.ModuleType("interface")
        interface.ask_otp = lambda *args: (0, "424242")
        sys.modules["interface"] = interface
        self.addCleanup(sys.modules.pop, "interface")
        self.steer({"stamp": {"callbacks": [{"module": "interface", "function": "ask_otp"}],
                              "result": [0]}})
        guarded("h", "9999", "https://tsa", "s3cret", "oid")
        with open(self.log) as f:
            text = f.read()
        for secret in ("9999", "s3cret", "424242"):
            self.assertNotIn(secret, text)
        entries = [json.loads(line) for line in text.splitlines()]
        self.assertEqual(entries[0]["args"], ["h", "<hidden>", "https://tsa", "<hidden>", "oid"])
        self.assertEqual(entries[1]["answer"], {"$tuple": [0, "<hidden>"]})

    def test_a_secret_that_names_no_argument_is_an_error(self):
        def login(user, password):
            return (0,)
        with self.assertRaises(ValueError):
            standin.engine_function(secret=("passwd",))(login)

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


class EngineSecrets(unittest.TestCase):
    """Every argument of the stand-in engine that carries a PIN, PUK, password or one-time
    password is declared secret, so the call log never shows it."""

    MODULES = ["_signModule_", "verify_module", "_optionsModule_", "_encryptModule_", "cmsdecrypt",
               "_tsModule_", "_updater_", "_listkeeper_", "_utility_", "pin_management"]
    SECRET = ("pin", "puk", "password", "otp")

    def test_every_secret_parameter_is_declared(self):
        for builtin in ("progress_controller", "notifier", "interface"):
            sys.modules.setdefault(builtin, types.ModuleType(builtin))
        import importlib
        import inspect
        checked = 0
        for name in self.MODULES:
            module = importlib.import_module(name)
            for function_name, function in vars(module).items():
                # type(), not getattr(): a lazily imported module would load on a look.
                if type(function) is not types.FunctionType or function.__module__ != name:
                    continue
                positions = getattr(function, "secret_positions", None)
                if positions is None:
                    continue
                parameters = list(inspect.signature(function.__wrapped__).parameters)
                for index, parameter in enumerate(parameters):
                    if any(word in parameter for word in self.SECRET):
                        checked += 1
                        with self.subTest(function="%s.%s" % (name, function_name), argument=parameter):
                            self.assertIn(index, positions)
        self.assertGreater(checked, 20)


if __name__ == "__main__":
    unittest.main()
