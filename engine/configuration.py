"""The programs' configurations as the stand-in answers them.

Two kinds: the built-in demo configuration of a program whose engine reads its compiled
resources (sign's family: a test merges a JSON object over it), and a group of the
installation's "configuration.conf" over built-in keys (the small tools).
"""

from __future__ import annotations

import json
import os

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Mapping

RESOURCES_CORRUPTED = 55

# The demo installation's checks of the signer's certificate before signing, which the
# signing program applies and the settings program shows: its chain (a warning) and the
# CA's revocation list (blocking).
SIGNING_CHECKS = {"sign_check_certificate_chain": "1",
                  "sign_check_certificate_crl_revocation": "2"}


def demo_configuration(defaults: Mapping[str, str], resource_file: str,
                       override_variable: str) -> tuple[int, dict[str, str]]:
    """(0, the defaults with the JSON object of the file `override_variable` names merged
    over them), or (55, {}) for a resource file that is no compiled resource collection."""
    if os.path.isfile(resource_file):
        with open(resource_file, "rb") as f:
            if f.read(4) != b"qres":
                return (RESOURCES_CORRUPTED, {})
    configuration = dict(defaults)
    override = os.environ.get(override_variable)
    if override:
        with open(override, encoding="utf-8") as f:
            configuration.update({str(k): str(v) for k, v in json.load(f).items()})
    return (0, configuration)


def read_group(conf_path: str, group: str, defaults: Mapping[str, str]) -> dict[str, str] | None:
    """The keys of `group` in the INI file `conf_path` over `defaults`, kept as written;
    the defaults alone when there is no such file, None when it cannot be parsed."""
    values = dict(defaults)
    if not os.path.isfile(conf_path):
        return values
    import configparser

    class KeysAsWritten(configparser.ConfigParser):
        def optionxform(self, optionstr: str) -> str:
            return optionstr

    parser = KeysAsWritten(interpolation=None)
    try:
        parser.read(conf_path, encoding="utf-8")
    except (configparser.Error, UnicodeDecodeError):
        return None
    if parser.has_section(group):
        values.update(parser.items(group))
    return values
