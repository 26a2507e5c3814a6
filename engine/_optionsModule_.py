"""Stand-in for the settings program's engine module.

Configuration: load_application returns the demo configuration below; the JSON object in
the file named by OPTIONS_CONFIGURATION (when set) is merged over it, so a test can turn a
switch or a path without rewriting the whole answer. A resource file that exists but is
no compiled resource collection answers 55 (corrupted resources).

Certificate store: the shared demo material, read-only (the root and the qualified CA
tagged "trusted", "chain"; the time-stamp authority also "tsa") plus the user's own
entries in the owner-only file "optionsstore.json" of the profile. An entry's identifier
is its serial number as the certificate's "serialNumber" field shows it.

Directory search: a canned directory, never the network. The built-in one answers for
the host "ldap.firmademo.invalid" with the demo signers; the JSON file named by
OPTIONS_LDAP_DIRECTORY replaces it ({"host": [{"cn":..., "mail":..., "b64":...}]}). The
search text is escaped as a filter value (RFC 4515) with "*" kept as the wildcard, and
the filter "(|(cn=TEXT)(mail=TEXT))" is evaluated over the entries.

encrypt_string/decrypt_string: AES-256-GCM under a per-user key kept owner-only in
~/.local/share/firmasuite/options.key; a text the module did not make gives status 1.
"""

from __future__ import annotations

import base64
import json
import os
import re
import certdict
import configuration
import demofiles
import outputfile
from standin import engine_function, lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Sequence
    from standin import Answer
    import sealing
else:
    # Loaded with the first call that needs it, not at start-up.
    sealing = lazy_import("sealing")

OK = 0
ERROR = 1

STORE_FILE = "optionsstore.json"
DEMO_HOST = "ldap.firmademo.invalid"

DEFAULT_CONFIGURATION = {
    "profile_path": "$RESOURCEDIR/profile",
    # Every tab, as an installation that ships them all; the proxy, PDF signature,
    # encryption and time-stamp tabs are on unless switched off.
    "options_enable_general": "1",
    "options_enable_sign": "1",
    "options_enable_certificates": "1",
    "language": "it",
    "options_languages": "it_IT,en_US",
    "encrypt_enable_aes_128": "1",
    "enable_remote_signature": "1",
    "sign_legal": "date",
    "sign_algorithm": "date",
    "options_show_input_folder": "1",
    "sign_pkcs11_custom": "1",
    "options_pkcs11_custom": "1",
    "options_show_certificate_revocation_check_option": "1",
    "options_show_certificate_chain_check_option": "1",
    "options_show_delete_file_after_sign_check_option": "1",
    "sign_pades_subject_format": "$RDN_USER_DEFINED$",
    "options_pdf_datapath": "",
    "proxy_enable_generic": "1",
    "proxy_enable_ldap": "1",
    # The signing program's own checks, which the "Firma" tab shows where the profile
    # holds none.
    **configuration.SIGNING_CHECKS,
}


# Configuration ------------------------------------------------------------

@engine_function
def load_application(resources: str, resource_file: str) -> Answer:
    return configuration.demo_configuration(DEFAULT_CONFIGURATION, resource_file, "OPTIONS_CONFIGURATION")


# Certificates -------------------------------------------------------------

@engine_function
def get_certificate_from_file(path: str, resources: str, profile: str) -> Answer:
    try:
        with open(path, "rb") as f:
            der = certdict.certificate_der(f.read())
    except (OSError, ValueError) as error:
        return (ERROR, str(error))
    return (OK, certdict.certificate_dict(der))


class StoreHandle:
    """The engine's handle of one store entry."""

    def __init__(self, entry_id: str, der: bytes, read_only: bool) -> None:
        self.entry_id = entry_id
        self.der = der
        self.read_only = read_only

    def __repr__(self):
        return "<store entry %s>" % self.entry_id


def _store_path(profile):
    return os.path.join(profile, STORE_FILE)


def _read_store(profile):
    try:
        with open(_store_path(profile), encoding="utf-8") as f:
            entries = json.load(f)
    except (OSError, ValueError):
        return []
    return [e for e in entries if isinstance(e, dict) and "b64" in e and "stores" in e]


def _write_store(profile, entries):
    # Written aside, owner-only, and moved into place: a reader never sees half a store.
    with outputfile.replacing(_store_path(profile), 0o600, text=True) as f:
        json.dump(entries, f)


def _shared_material(profile):
    """(id, der, tags) of the demo material every profile sees, read-only: the root and the
    qualified CA as trusted certificates, and the time-stamp authority."""
    ca, root = demofiles.chain_der(profile)
    tsa = demofiles.certificate_der(profile, "tsa")
    return [("demo-root", root, ["trusted", "chain", "read_only"]),
            ("demo-ca", ca, ["trusted", "chain", "read_only"]),
            ("demo-tsa", tsa, ["trusted", "chain", "tsa", "read_only"])]


def _subject(der):
    return certdict.certificate_dict(der)["subject"]


def _entry_id(der):
    import hashlib
    return hashlib.sha1(der).hexdigest()


def _serial_label(der):
    """The identifier the store shows: the serial number as the certificate's fields show it."""
    return certdict.certificate_dict(der)["fields"]["serialNumber"][0]


@engine_function
def get_certificate_store(resources: str, profile: str) -> Answer:
    if not profile or not os.path.isdir(profile):
        return (ERROR, [])
    result = []
    for entry_id, der, tags in _shared_material(profile):
        result.append((StoreHandle(entry_id, der, True), tags, _serial_label(der), _subject(der)))
    for entry in _read_store(profile):
        der = base64.b64decode(entry["b64"])
        result.append((StoreHandle(_entry_id(der), der, False), list(entry["stores"]),
                       _serial_label(der), _subject(der)))
    return (OK, result)


@engine_function
def add_certificate_to_store(b64: str, stores: Sequence[Any], resources: str, profile: str) -> int:
    try:
        der = certdict.certificate_der(base64.b64decode(b64, validate=True))
    except (ValueError, TypeError):
        return ERROR
    if not profile or not os.path.isdir(profile):
        return ERROR
    entries = _read_store(profile)
    for entry in entries:
        if _entry_id(base64.b64decode(entry["b64"])) == _entry_id(der):
            entry["stores"] = sorted(set(entry["stores"]) | set(stores))
            break
    else:
        entries.append({"b64": base64.b64encode(der).decode("ascii"), "stores": list(stores)})
    _write_store(profile, entries)
    return OK


@engine_function
def remove_certificate_from_store(handle: Any, stores: Sequence[Any], resources: str, profile: str) -> int:
    if not isinstance(handle, StoreHandle) or handle.read_only:
        return ERROR
    entries = _read_store(profile)
    kept = []
    removed = False
    for entry in entries:
        if _entry_id(base64.b64decode(entry["b64"])) == handle.entry_id:
            left = [s for s in entry["stores"] if s not in stores]
            removed = True
            if left:
                kept.append(dict(entry, stores=left))
        else:
            kept.append(entry)
    if not removed:
        return ERROR
    _write_store(profile, kept)
    return OK


@engine_function
def get_certificate_data(handle: Any, resources: str, profile: str, language: str) -> Answer:
    if not isinstance(handle, StoreHandle):
        return (ERROR, {})
    return (OK, certdict.certificate_dict(handle.der, language=language))


# Directory search -----------------------------------------------------------

_SPECIAL = {"\\": "\\5c", "(": "\\28", ")": "\\29", "\0": "\\00"}


def escape_filter_value(text: str) -> str:
    """A filter value for `text`: the specials of RFC 4515 escaped, "*" kept."""
    return "".join(_SPECIAL.get(c, c) for c in text)


def _unescape(value):
    return re.sub(r"\\([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), value)


def _matches(pattern, value):
    """Whether an assertion value with "*" wildcards matches, ignoring case."""
    parts = [re.escape(_unescape(p)) for p in pattern.split("*")]
    return re.fullmatch(".*".join(parts), value or "", re.IGNORECASE | re.DOTALL) is not None


def _parse_filter(text, at=0):
    """Parses one filter from text[at]; returns (predicate, next position)."""
    if text[at] != "(":
        raise ValueError("filter expected at %d" % at)
    at += 1
    if text[at] in "|&!":
        op = text[at]
        at += 1
        parts = []
        while text[at] == "(":
            part, at = _parse_filter(text, at)
            parts.append(part)
        if text[at] != ")":
            raise ValueError("unclosed filter")
        if op == "|":
            return (lambda e: any(p(e) for p in parts)), at + 1
        if op == "&":
            return (lambda e: all(p(e) for p in parts)), at + 1
        return (lambda e: not parts[0](e)), at + 1
    end = text.index(")", at)
    attribute, _, value = text[at:end].partition("=")
    if "(" in value:
        raise ValueError("unescaped parenthesis in a value")
    return (lambda e: _matches(value, e.get(attribute.lower(), ""))), end + 1


def search_filter(text: str) -> str:
    value = escape_filter_value(text)
    return "(|(cn=%s)(mail=%s))" % (value, value)


def _directory(profile):
    path = os.environ.get("OPTIONS_LDAP_DIRECTORY")
    if path:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    entries = []
    for cert in demofiles.demo_certificates(profile):
        entries.append({"cn": cert["subject"],
                        "mail": cert["demo_name"] + "@firmademo.invalid",
                        "b64": cert["b64"]})
    return {DEMO_HOST: entries}


@engine_function
def get_certificates_from_ldap(address: str, search: str, resources: str, profile: str) -> Answer:
    match = re.fullmatch(r"(ldaps?)://([^/:]+)(:\d+)?(/.*)?", address, re.IGNORECASE)
    if not match:
        return (ERROR, [])
    host = match.group(2).lower()
    directory = _directory(profile)
    if host not in directory:
        return (ERROR, [])
    predicate, end = _parse_filter(search_filter(search))
    result = []
    for entry in directory[host]:
        flat = {k.lower(): v for k, v in entry.items() if isinstance(v, str)}
        if predicate(flat):
            result.append(certdict.certificate_dict(base64.b64decode(entry["b64"])))
    return (OK, result)


# Proxy detection ------------------------------------------------------------

@engine_function
def get_proxy_configuration(profile: str) -> Answer:
    # No network: the demo finds no automatic configuration.
    return (ERROR, "")


# Protected settings -----------------------------------------------------------

@engine_function(secret=("value",))
def encrypt_string(value: str) -> Answer:
    return (OK, sealing.seal(value))


@engine_function
def decrypt_string(value: str) -> Answer:
    clear = sealing.unseal(value)
    return (ERROR, "") if clear is None else (OK, clear)
