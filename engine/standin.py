"""Steering and call log shared by the stand-in engine modules.

Every engine function is declared with @engine_function. Without steering it runs
its demo body. A test steers it through a scenario file, a JSON object named by the
environment variable ENGINE_SCENARIO:

    {
      "get_certificates": {"result": [0, []]},
      "_signModule_.cades_sign": [
        {"delay": 0.2, "callbacks": [{"module": "interface", "function": "ask_otp",
                                      "args": [1]}],
         "result": [0, {"$answer": 0}]},
        {"raise": "no more signatures"}
      ]
    }

A key names a function, optionally led by its module. Its value is one step or a list
of steps taken call after call, the last one repeating. A step may hold:
  "delay"      seconds to sleep first (the interpreter lock is released meanwhile);
  "hold"       a path: the demo body's first report of an amount written waits until
               that file exists, calling back meanwhile, so a test holds a call half
               way through its output and releases it (or the program stops it);
  "stall"      a path: as "hold", but the wait makes no callback, as a call stuck
               half way through its output (only the quit's bound ends it);
  "callbacks"  calls into the program's built-in modules, made in order;
  "raise"      the text of a RuntimeError raised after the callbacks;
  "result"     a list returned as the result tuple;
  "raw"        a value returned as it is, for answers that are not tuples.
A step with none of "raise", "result" and "raw" runs the demo body after its delay
and callbacks.
Values are JSON, with these forms for what JSON lacks:
  {"$bytes": "<base64>"}, {"$tuple": [...]}, {"$object": "<name>"} (an opaque object),
  {"$deep": N} (N nested lists), {"$repeat": "text", "times": N},
  {"$answer": i} (what callback i returned), {"$arg": i} (positional argument i).

A key that names no engine function of a loaded module (a module of another program
is named with its module: "verify_module.verify"), and a step field other than those
above, make the call raise: a misspelt scenario never lets the demo body run unnoticed.
A steered call checks its argument count as the demo body would.

When ENGINE_CALL_LOG names a file, every call and callback is appended to it as one
JSON line: {"module", "function", "args"} and {"callback", "args", "answer"}.
The log is a test aid: it holds the arguments as they were passed, with the forms above
for what JSON lacks ({"$tuple": [...]}, {"$bytes": ...}) and {"$float": x} for a float,
so that 1.0 and 1, or a tuple and a list, never read alike. Secrets never reach it: the
arguments a function declares secret, and the texts in the answers of the prompts that
ask for one (SECRET_ANSWERS), are logged as "<hidden>" (an empty one stays empty).
"""

from __future__ import annotations

import base64
import functools
import importlib
import importlib.util
import json
import math
import os
import sys
import threading
import time
import types

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Callable, overload, Sequence, TypeVar

    # What an engine function answers: a tuple, the status first, shaped as the program's
    # table for that function says.
    Answer = tuple[Any, ...]
    F = TypeVar("F", bound=Callable[..., Any])
else:
    def overload(function):
        # typing's, which the programs need not import at start-up
        return function

SCENARIO_ENV = "ENGINE_SCENARIO"
CALL_LOG_ENV = "ENGINE_CALL_LOG"

_lock = threading.Lock()
_counters: dict[str, int] = {}
_scenario_cache: dict[str, Any] = {"path": None, "stamp": None, "data": {}}
# The engine functions declared so far, by module.
_declared: dict[str, set[str]] = {}
STEP_FIELDS = {"delay", "hold", "stall", "callbacks", "raise", "result", "raw"}
# The program's prompts whose answers are secrets: one-time passwords, proxy credentials.
SECRET_ANSWERS = {"interface.ask_otp", "interface.ask_proxy_credentials"}
HIDDEN = "<hidden>"


class Opaque:
    """An object the programs cannot convert, standing for an engine handle."""

    def __init__(self, name: str) -> None:
        self.name = name

    def __repr__(self):
        return "<opaque %s>" % self.name


def _scenario():
    path = os.environ.get(SCENARIO_ENV)
    if not path:
        return {}
    try:
        with open(path, "rb") as f:
            raw = f.read()
            mtime = os.fstat(f.fileno()).st_mtime_ns
    except OSError:
        return {}
    # File times are coarse: two scenarios written within one tick share a time, so the
    # content tells them apart.
    stamp = (mtime, raw)
    cache = _scenario_cache
    if cache["path"] != path or cache["stamp"] != stamp:
        data = json.loads(raw.decode("utf-8"))
        cache.update(path=path, stamp=stamp, data=data)
        _counters.clear()
    return cache["data"]


def _known(key):
    module, _, name = key.rpartition(".")
    if not module:
        return any(name in names for names in _declared.values())
    if module in _declared:
        return name in _declared[module]
    # A module of another program, not loaded here: it must at least exist.
    try:
        return importlib.util.find_spec(module) is not None
    except (ImportError, ValueError):
        return False


def _check(data):
    if not isinstance(data, dict):
        raise ValueError("an engine scenario is a JSON object, not %s" % type(data).__name__)
    for key, steps in data.items():
        if not _known(key):
            raise ValueError("unknown engine function in the scenario: %r" % key)
        for step in steps if isinstance(steps, list) else [steps]:
            if not isinstance(step, dict):
                raise ValueError("scenario step of %r is not an object" % key)
            unknown = sorted(set(step) - STEP_FIELDS)
            if unknown:
                raise ValueError("unknown field %s in the scenario step of %r" % (", ".join(unknown), key))


def _next_step(module, name):
    data = _scenario()
    _check(data)
    key = module + "." + name if module + "." + name in data else name
    if key not in data:
        return None
    steps = data[key]
    if not isinstance(steps, list):
        return steps
    if not steps:
        return None
    with _lock:
        index = _counters.get(key, 0)
        _counters[key] = index + 1
    return steps[min(index, len(steps) - 1)]


def decode(value: Any, args: Sequence[Any] = (), answers: Sequence[Any] = ()) -> Any:
    """Turns a scenario value into the Python value it describes."""
    if isinstance(value, list):
        return [decode(v, args, answers) for v in value]
    if not isinstance(value, dict):
        return value
    if "$bytes" in value:
        return base64.b64decode(value["$bytes"])
    if "$tuple" in value:
        return tuple(decode(v, args, answers) for v in value["$tuple"])
    if "$object" in value:
        return Opaque(value["$object"])
    if "$deep" in value:
        nested: Any = 0
        for _ in range(int(value["$deep"])):
            nested = [nested]
        return nested
    if "$repeat" in value:
        return value["$repeat"] * int(value.get("times", 1))
    if "$answer" in value:
        return answers[int(value["$answer"])]
    if "$arg" in value:
        return args[int(value["$arg"])]
    return {k: decode(v, args, answers) for k, v in value.items()}


def _jsonable(value):
    if isinstance(value, (bytes, bytearray)):
        return {"$bytes": base64.b64encode(bytes(value)).decode("ascii")}
    if isinstance(value, tuple):
        return {"$tuple": [_jsonable(v) for v in value]}
    if isinstance(value, list):
        return [_jsonable(v) for v in value]
    if isinstance(value, float):
        return {"$float": value if math.isfinite(value) else repr(value)}
    if isinstance(value, dict):
        return {str(k): _jsonable(v) for k, v in value.items()}
    if isinstance(value, str):
        return value.encode("utf-8", "surrogateescape").decode("utf-8", "replace")
    if value is None or isinstance(value, (bool, int, float)):
        return value
    return repr(value)


def log(entry: dict[str, Any]) -> None:
    path = os.environ.get(CALL_LOG_ENV)
    if not path:
        return
    line = json.dumps(_jsonable(entry), ensure_ascii=False) + "\n"
    with _lock:
        fd = os.open(path, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o600)
        with os.fdopen(fd, "a", encoding="utf-8") as f:
            f.write(line)


def _hidden_texts(value):
    """The value with every non-empty text in it, however nested, as "<hidden>"."""
    if isinstance(value, (str, bytes, bytearray)):
        return HIDDEN if value else value
    if isinstance(value, (list, tuple)):
        return type(value)(_hidden_texts(v) for v in value)
    if isinstance(value, dict):
        return {k: _hidden_texts(v) for k, v in value.items()}
    return value


def _callback(call, args, answers):
    return call_back(call["module"], call["function"], *decode(call.get("args", []), args, answers))


def call_back(module_name: str, function_name: str, *args: Any) -> Any:
    """Calls a function of the program's built-in modules (`interface`, `notifier`) and logs
    the call with its answer; ImportError when the program has no such module."""
    function = getattr(importlib.import_module(module_name), function_name)
    answer = function(*args)
    name = module_name + "." + function_name
    log({"callback": name, "args": list(args),
         "answer": _hidden_texts(answer) if name in SECRET_ANSWERS else answer})
    return answer


def lazy_import(name: str) -> types.ModuleType:
    """The module, its code run at the first use of one of its names: what a module needs
    only for some of its functions stays out of the program's start-up.

    The one way the stand-in defers a module of its own: bound under TYPE_CHECKING by a
    plain import, so that the type check reads every call through it. A thread that
    uses it while another runs its code waits for the whole module (defer_module)."""
    defer_module(name)
    if name not in sys.modules:
        raise ModuleNotFoundError("no module named %r" % name, name=name)
    return sys.modules[name]


_deferred_lock = threading.RLock()


class _DeferredModule(types.ModuleType):
    """A module whose own code runs at the first use of a name it was not given.

    It stays deferred while its code runs, so another thread waits for the whole module
    instead of finding it half made; its own thread meanwhile sees it as any module being
    imported."""

    def __getattr__(self, name):
        with _deferred_lock:
            if type(self) is _DeferredModule:
                if self.__dict__.get("__deferred_running__"):
                    raise AttributeError("partially initialized module %r has no attribute %r"
                                         % (self.__name__, name))
                loader = self.__spec__.loader if self.__spec__ is not None else None
                # defer_module registered it with the loader that runs its code.
                assert loader is not None
                self.__deferred_running__ = True
                try:
                    loader.exec_module(self)
                finally:
                    del self.__deferred_running__
                self.__class__ = types.ModuleType  # type: ignore[assignment]
        return getattr(self, name)


def defer_module(name: str, submodules: Sequence[str] = ()) -> None:
    """Registers module `name` without running it; for a package, each of `submodules` a
    lazy module in it.

    Importing it then costs nothing, nor does `from name import sub`, until a name is used.
    Nothing happens when the module is loaded already or not installed.
    """
    if name in sys.modules:
        return
    import importlib.machinery
    parent_name, _, last = name.rpartition(".")
    parent = importlib.import_module(parent_name) if parent_name else None
    finder = importlib.machinery.PathFinder
    found = finder.find_spec(name, getattr(parent, "__path__", None))
    if found is None or found.loader is None:
        return
    module = importlib.util.module_from_spec(found)
    for sub in submodules:
        sub_found = finder.find_spec(name + "." + sub, found.submodule_search_locations)
        if sub_found is None or sub_found.loader is None:
            raise ModuleNotFoundError("no module named %r" % (name + "." + sub), name=name + "." + sub)
        loader = importlib.util.LazyLoader(sub_found.loader)
        sub_found.loader = loader
        sub_module = importlib.util.module_from_spec(sub_found)
        sys.modules[sub_found.name] = sub_module
        loader.exec_module(sub_module)
        setattr(module, sub, sub_module)
    module.__class__ = _DeferredModule
    sys.modules[name] = module
    if parent is not None:
        setattr(parent, last, module)


@functools.lru_cache(maxsize=None)
def _signature(body):
    # inspect is slow to import: only steered runs need it.
    import inspect
    return inspect.signature(body)


def _secret_positions(body, secret):
    """The argument positions `secret` names: parameter names, and "*N" for item N of the
    variable arguments (the service and proxy groups some calls append)."""
    code = body.__code__
    named = code.co_varnames[:code.co_argcount]
    positions = set()
    for entry in secret:
        if entry.startswith("*"):
            positions.add(code.co_argcount + int(entry[1:]))
        elif entry in named:
            positions.add(named.index(entry))
        else:
            raise ValueError("%s has no argument %r to hide" % (body.__name__, entry))
    return positions


@overload
def engine_function(body: F) -> F: ...
@overload
def engine_function(body: None = None, *, secret: Sequence[str] = ()) -> Callable[[F], F]: ...


def engine_function(body: Any = None, *, secret: Sequence[str] = ()) -> Any:
    """Declares an engine function: logged, steerable, else its demo body runs.

    Arguments named in `secret` (PINs, PUKs, passwords; "*N" for item N of the variable
    arguments) are logged as "<hidden>", never in clear.
    """
    if body is None:
        return functools.partial(engine_function, secret=secret)
    module = body.__module__
    name = body.__name__
    _declared.setdefault(module, set()).add(name)
    hidden = _secret_positions(body, secret)

    @functools.wraps(body)
    def function(*args):
        shown = [HIDDEN if i in hidden and a else a for i, a in enumerate(args)]
        log({"module": module, "function": name, "args": shown})
        # A steered call takes the arguments the demo body takes, no more and no fewer
        # (an unsteered one is checked by the body itself).
        if os.environ.get(SCENARIO_ENV):
            _signature(body).bind(*args)
        step = _next_step(module, name)
        if step is None:
            return body(*args)
        if "delay" in step:
            time.sleep(float(step["delay"]))
        answers: list[Any] = []
        for call in step.get("callbacks", []):
            answers.append(_callback(call, args, answers))
        if "raise" in step:
            raise RuntimeError(step["raise"])
        if "raw" in step:
            return decode(step["raw"], args, answers)
        if "result" in step:
            return tuple(decode(step["result"], args, answers))
        held = "hold" if "hold" in step else "stall" if "stall" in step else None
        if held is None:
            return body(*args)
        import notifying
        notifying.hold_until(str(step[held]), calling_back=held == "hold")
        try:
            return body(*args)
        finally:
            notifying.hold_until(None)

    setattr(function, "secret_positions", frozenset(hidden))  # read by the secrets' test
    return function
