"""Stand-in for the encryption program's engine module.

Configuration: load_application answers the demo configuration below; the JSON object in
the file named by ENCRYPT_CONFIGURATION (when set) is merged over it. A resource file that
exists but is no compiled resource collection answers 55.

Recipients: the certificates of the demo token (tag "pkcs11"; the signing identities,
which carry non-repudiation, and the encryption identity) and the personal contacts, the
certificates of "otherpeople/" in the profile (owner-only, shared with the verifier's
"add to contacts"). The contacts cache of a run is "encrypt_contacts.json" in the profile.

Directory search: a real LDAP search (python3-ldap) of the address given, "ldap://" or
"ldaps://", whose path part, when present, is the search base (else the server's naming
contexts); the certificates are the entries' "userCertificate;binary" values.

encrypt writes a CMS EnvelopedData (DER, or PEM with the "CMS" armour) for the
recipients: 0 DES-EDE3-CBC, 1 AES-256-CBC, 2 AES-128-CBC; any other value gives 19. The
output is written under a temporary name beside it and renamed into place on success.
"""

from __future__ import annotations

import base64
import json
import os
import configuration
import envelope
import notifying
import outputfile
import softhsm
from standin import engine_function, lazy_import

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Sequence
    import certdict
    import demofiles
    import demotoken
    from standin import Answer
else:
    # The first window waits for load_application: the demo material loads with the first
    # call that needs it.
    certdict = lazy_import("certdict")
    demofiles = lazy_import("demofiles")
    demotoken = lazy_import("demotoken")

OK = 0
ERROR = 1
NO_RESULT = 5
UNSUPPORTED_ALGORITHM = 19
# The output's folder refused the envelope: not writable, full, or another write error.
OUTPUT_NOT_WRITABLE = outputfile.NOT_WRITABLE
OUTPUT_NO_SPACE = outputfile.NO_SPACE
OUTPUT_WRITE_FAILED = outputfile.WRITE_FAILED
# The output's file system is read-only.
OUTPUT_READ_ONLY = outputfile.READ_ONLY
# The input is gone (moved or deleted since it was chosen), or cannot be read.
INPUT_MISSING = 24
INPUT_UNREADABLE = 25
# The program answered a progress report "stop": nothing of the output is left.
CANCELLED = notifying.CANCELLED

ALGORITHMS = {0: "des-ede3-cbc", 1: "aes-256-cbc", 2: "aes-128-cbc"}
CONTACTS_FOLDER = "otherpeople"
CACHE_FILE = "encrypt_contacts.json"
CARD_SOURCE = "smartcard"
CONTACT_SOURCE = "contatti"
LDAP_TIMEOUT = 10

DEFAULT_CONFIGURATION = {
    "profile_path": "$RESOURCEDIR/profile",
    # The installation's card module is the demo token's.
    "sign_pkcs11": softhsm.DEFAULT_MODULE,
    "sign_pkcs11_path": "absolute",
    "encrypt_use_smartcard_cert": "1",
    "encrypt_default_certs": "",
    "encrypt_show_certificate_source": "1",
    "encrypt_show_certificate_ckalabel": "1",
    "encrypt_cache_contacts_list": "0",
    "encrypt_ldapaddress": "",
    "encrypt_enable_aes_128": "1",
    "sign_pkcs11_custom": "0",
    "sign_end_report": "0",
}


@engine_function
def load_application(resources: str, resource_file: str) -> Answer:
    return configuration.demo_configuration(DEFAULT_CONFIGURATION, resource_file, "ENCRYPT_CONFIGURATION")


# Certificates ---------------------------------------------------------------

def _entry(der, tags, issuers=()):
    data = certdict.certificate_dict(der, issuers)
    data["tags"] = list(tags)
    return data


def _write_aside(path, data):
    """Writes owner-only under a temporary name in the same folder, then renames into place."""
    outputfile.write(path, data, 0o600)


def _contacts_folder(profile, create=False):
    folder = os.path.join(profile, CONTACTS_FOLDER)
    if create:
        os.makedirs(folder, mode=0o700, exist_ok=True)
    return folder


def _contacts(profile):
    folder = _contacts_folder(profile)
    try:
        names = sorted(n for n in os.listdir(folder) if n.endswith(".cer"))
    except OSError:
        return []
    found = []
    for name in names:
        try:
            with open(os.path.join(folder, name), "rb") as f:
                found.append(certdict.certificate_der(f.read()))
        except (OSError, ValueError):
            continue  # an unreadable file is no contact
    return found


def _token_certificates(profile, pkcs11):
    if not pkcs11:
        return []
    with demotoken.Token(profile, pkcs11) as token:
        listed = token.certificates(signing_only=False)
        token_label = token.info()["label"]
    # The key's label, then the token's: what a label option shows is the part before "_".
    return [(der, "%s_%s" % (label, token_label)) for _, label, der in listed]


@engine_function
def get_encryption_certificates(resources: str, profile: str, pkcs11: str) -> Answer:
    """The card's certificates and the personal contacts: (status, [(dict, label)], sources)."""
    entries, sources = [], []
    try:
        card = _token_certificates(profile, pkcs11)
    except (softhsm.ModuleError, softhsm.NoToken, softhsm.TokenError):
        card = []  # no card: the contacts are still there
    except ValueError as error:
        return (ERROR, [], str(error))
    issuers = demofiles.chain_der(profile) if card else ()
    for der, label in card:
        entries.append((_entry(der, ["pkcs11"], issuers), label))
        sources.append(CARD_SOURCE)
    for der in _contacts(profile):
        entries.append((_entry(der, ["other_people"]), ""))
        sources.append(CONTACT_SOURCE)
    return (OK, entries, ":".join(sources))


@engine_function
def get_cached_contacts(resources: str, profile: str) -> Answer:
    try:
        with open(os.path.join(profile, CACHE_FILE), encoding="utf-8") as f:
            cached = json.load(f)
    except FileNotFoundError:
        return (OK, [])
    except (OSError, ValueError):
        return (ERROR, [])
    entries = []
    for text in cached if isinstance(cached, list) else []:
        try:
            entries.append((_entry(certdict.certificate_der(base64.b64decode(text)), ["cached"]), ""))
        except (ValueError, TypeError):
            continue
    return (OK, entries)


@engine_function
def cache_contacts_list(certificates_b64: Sequence[str], profile: str) -> int:
    try:
        ders = [certdict.certificate_der(base64.b64decode(text)) for text in certificates_b64]
        _write_aside(os.path.join(profile, CACHE_FILE),
                     json.dumps([base64.b64encode(d).decode("ascii") for d in ders]).encode("utf-8"))
    except (OSError, ValueError, TypeError):
        return ERROR
    return OK


def _contact_path(profile, der, create=False):
    import hashlib  # OpenSSL's library: not needed at start-up
    return os.path.join(_contacts_folder(profile, create), hashlib.sha1(der).hexdigest() + ".cer")


@engine_function
def add_certificate_to_store(certificate_b64: str, resources: str, profile: str) -> int:
    try:
        der = certdict.certificate_der(base64.b64decode(certificate_b64))
        _write_aside(_contact_path(profile, der, create=True), der)
    except (OSError, ValueError, TypeError):
        return ERROR
    return OK


@engine_function
def remove_certificate_from_store(certificate_b64: str, resources: str, profile: str) -> int:
    try:
        os.unlink(_contact_path(profile, certdict.certificate_der(base64.b64decode(certificate_b64))))
    except (OSError, ValueError, TypeError):
        return ERROR
    return OK


@engine_function
def get_certificate_from_file(path: str, resources: str, profile: str) -> Answer:
    try:
        with open(path, "rb") as f:
            der = certdict.certificate_der(f.read())
    except (OSError, ValueError) as error:
        return (ERROR, str(error))
    return (OK, _entry(der, ["file"]))


# Directory search -------------------------------------------------------------

def _ldap_base(connection, address):
    import ldap
    import ldap.dn
    from urllib.parse import unquote, urlsplit
    path = unquote(urlsplit(address).path.lstrip("/"))
    if path:
        return [path]
    found = connection.search_s("", ldap.SCOPE_BASE, "(objectClass=*)", ["namingContexts"])
    contexts = found[0][1].get("namingContexts", []) if found else []
    return [c.decode("utf-8") for c in contexts]


@engine_function(secret=("password",))
def get_certificates_from_ldap(address: str, search_filter: str, username: str, password: str,
                               resources: str, profile: str) -> Answer:
    """The certificates of the entries matching the filter: (status, [dict])."""
    import ldap
    from urllib.parse import urlsplit
    if not (address.startswith("ldap://") or address.startswith("ldaps://")):
        return (ERROR, [])
    parts = urlsplit(address)
    server = "%s://%s" % (parts.scheme, parts.netloc)
    connection = None
    try:
        connection = ldap.initialize(server)
        connection.set_option(ldap.OPT_NETWORK_TIMEOUT, LDAP_TIMEOUT)
        connection.set_option(ldap.OPT_TIMEOUT, LDAP_TIMEOUT)
        connection.set_option(ldap.OPT_REFERRALS, 0)
        connection.protocol_version = 3
        # The password is used for this bind only: never kept, never logged.
        connection.simple_bind_s(username or "", password or "")
        ders = []
        for base in _ldap_base(connection, address):
            found = connection.search_s(base, ldap.SCOPE_SUBTREE, search_filter or "(objectClass=*)",
                                        ["userCertificate;binary", "userCertificate"])
            for _, attributes in found:
                if not isinstance(attributes, dict):
                    continue  # a referral
                for key in ("userCertificate;binary", "userCertificate"):
                    ders.extend(attributes.get(key, []))
    except ldap.NO_SUCH_OBJECT:
        return (NO_RESULT, [])
    except ldap.LDAPError:
        return (ERROR, [])
    finally:
        if connection is not None:
            try:
                connection.unbind_s()
            except ldap.LDAPError:
                pass
    entries, seen = [], set()
    for der in ders:
        try:
            der = certdict.certificate_der(der)
        except ValueError:
            continue
        if der not in seen:
            seen.add(der)
            entries.append(_entry(der, ["ldap"]))
    return (OK, entries)


# Encryption -------------------------------------------------------------------

@engine_function
def encrypt(input_path: str, output_path: str, recipients_b64: Sequence[str], algorithm: int,
            pem: int) -> int:
    """Envelopes the input for the recipients into output_path; 0 on success."""
    cipher = ALGORITHMS.get(int(algorithm)) if isinstance(algorithm, int) else None
    if cipher is None:
        return UNSUPPORTED_ALGORITHM
    try:
        recipients = [base64.b64decode(text, validate=True) for text in recipients_b64]
    except (ValueError, TypeError):
        return ERROR
    try:
        source = open(input_path, "rb")
    except (FileNotFoundError, NotADirectoryError):
        return INPUT_MISSING
    except OSError:
        return INPUT_UNREADABLE
    try:
        with source, outputfile.replacing(output_path) as target:
            envelope.write_envelope(source, target, recipients, cipher, bool(pem))
    except envelope.EnvelopeError:
        return ERROR
    except OSError as error:
        return outputfile.failure_status(error)
    except notifying.Stopped:
        return CANCELLED
    return OK


from cmsdecrypt import *  # noqa: F401,F403
