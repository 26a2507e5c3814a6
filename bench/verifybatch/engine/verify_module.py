"""A verification engine that answers at once, for the batch benchmark: every file has
one valid signer. It counts the time spent inside its functions and writes the sum, in
seconds, to the file BENCH_ENGINE_TIME names when the handles are closed."""

import os
import time

_inside = [0.0]


def _timed(function):
    def timed(*arguments):
        start = time.perf_counter()
        try:
            return function(*arguments)
        finally:
            _inside[0] += time.perf_counter() - start
    timed.__name__ = function.__name__
    return timed


@_timed
def initialize_module(resources):
    return (0, {"verify_tsl_check": "0", "verify_massive_verification": "1"})


@_timed
def verify(path, detached, date, file_type, index, handle, full, content_index):
    return (0, [], index + 1, ["%d|1" % index], 0, "UTC:" + date)


@_timed
def get_signer_details(handle, key):
    return (0, {"subject": "Rossi Mario", "name": "Mario", "surname": "Rossi"}, 0, 0,
            {"signing_time": "20261227100000"})


@_timed
def verify_signer(handle, key):
    return (0, [], [1, "sha256"], [3, []])


@_timed
def verify_certificate_validity(handle, key):
    return (0, [], 0)


@_timed
def verify_revocation(handle, key):
    return (0, {"type": "crl", "errors": [], "last_update": "20261226000000",
                "next_update": "20291226000000"})


def close_handles(handles):
    with open(os.environ["BENCH_ENGINE_TIME"], "w") as f:
        f.write("%.6f\n" % _inside[0])
    return (0,)
