"""Stand-in for the signing engine module that sign.exe imports.

Without a scenario it is a demo software token: it lists the demo certificates of
democerts (a valid signer, an expired and a revoked one), and cades_sign writes a real
CMS signature with the chosen demo key (attached ".p7m", detached ".p7s", Base64 when
asked, ASiC-S when asked). The other signing and time-stamp functions write well-formed
placeholder outputs that say what they are. A scenario (see standin.py) reaches every
status and message the program handles.
"""

import base64
import datetime
import hashlib
import os
import re
import zipfile

import democerts
from standin import engine_function

try:
    import notifier  # the program's progress module, registered before this import
except ImportError:
    notifier = None

OK = 0
ERROR = 1
NO_CERTIFICATE = 5

TOKEN_LABEL = "Token software dimostrativo"
PLACEHOLDER = "Stand-in engine placeholder, not a real {what}."


def _progress(done, total=None):
    if notifier is None:
        return
    if total is not None:
        notifier.callback(total, 1)
    notifier.callback(done)


# The demo token ----------------------------------------------------------

class DemoKey:
    """The engine handle of a demo certificate: which key of the token signs."""

    def __init__(self, folder, name):
        self.folder = folder
        self.name = name

    def __repr__(self):
        return "<demo key %s>" % self.name


def _demo_entries(profile):
    """The token's listing: (handle, label, dictionary, second label, token label, PIN flag)."""
    entries = []
    for certificate in democerts.demo_certificates(profile):
        name = certificate.pop("demo_name")
        entries.append((DemoKey(profile, name), "%s?id=%s?" % (name, name), certificate, name, TOKEN_LABEL, 0))
    return entries


def _material(handle):
    """The demo key, its certificate and its chain, for a handle of the demo token."""
    if not isinstance(handle, DemoKey):
        raise ValueError("not a key of the demo token: %r" % (handle,))
    return (democerts.private_key(handle.folder, handle.name), democerts.certificate(handle.folder, handle.name),
            democerts.chain(handle.folder))


# CMS ---------------------------------------------------------------------

def _hash(algorithm):
    from cryptography.hazmat.primitives import hashes
    return {0: hashes.SHA256(), 1: hashes.SHA1(), 2: hashes.SHA512()}.get(int(algorithm), hashes.SHA256())


def _cms(handle, data, algorithm, detached):
    from cryptography.hazmat.primitives import serialization
    from cryptography.hazmat.primitives.serialization import pkcs7
    key, cert, issuers = _material(handle)
    options = [pkcs7.PKCS7Options.Binary]
    if detached:
        options.append(pkcs7.PKCS7Options.DetachedSignature)
    builder = pkcs7.PKCS7SignatureBuilder().set_data(data).add_signer(cert, key, _hash(algorithm))
    for issuer in issuers:
        builder = builder.add_certificate(issuer)
    return builder.sign(serialization.Encoding.DER, options)


def _read(path):
    with open(path, "rb") as f:
        return f.read()


def _write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def _der_header(data, pos):
    """Tag, start and end of the contents of the DER element at pos."""
    tag = data[pos]
    length = data[pos + 1]
    pos += 2
    if length & 0x80:
        count = length & 0x7F
        length = int.from_bytes(data[pos:pos + count], "big")
        pos += count
    return tag, pos, pos + length


def _der_children(data, start, end):
    while start < end:
        tag, content, next_start = _der_header(data, start)
        yield tag, content, next_start
        start = next_start


def _cms_content(der):
    """The content of an attached CMS signature, or None."""
    try:
        _, start, end = _der_header(der, 0)
        info = list(_der_children(der, start, end))
        _, signed_start, signed_end = _der_header(der, info[1][1])
        signed = list(_der_children(der, signed_start, signed_end))
        encapsulated = list(_der_children(der, signed[2][1], signed[2][2]))
        if len(encapsulated) < 2:
            return None
        tag, content, content_end = _der_header(der, encapsulated[1][1])
        if tag == 0x04:
            return der[content:content_end]
        if tag == 0x24:
            return b"".join(der[s:e] for _, s, e in _der_children(der, content, content_end))
    except (IndexError, ValueError):
        pass
    return None


def _envelope_bytes(path):
    """A signed file as DER, whether it was written raw or in Base64."""
    data = _read(path)
    if data[:1] == b"\x30":
        return data
    try:
        return base64.b64decode(data, validate=False)
    except ValueError:
        return data


def _cades_output(handle, data, output, algorithm, b64, detached=False):
    der = _cms(handle, data, algorithm, detached)
    _write(output, base64.encodebytes(der) if int(b64) == 1 else der)


def _timestamp_note(args):
    if len(args) > 4 and args[0]:
        return " (time stamp from %s not embedded by the stand-in engine)" % args[0]
    return ""


@engine_function
def cades_sign(handle, pin, input_path, output_path, hash_algorithm, legal, b64, resources, profile,
               detached, asics, policy_oid, policy_uri, policy_hash_algorithm, policy_hash, *timestamp):
    if not os.path.isfile(input_path):
        return (ERROR, 0, "File da firmare non trovato: %s" % input_path)
    data = _read(input_path)
    _progress(0, len(data))
    if asics:
        signature = _cms(handle, data, hash_algorithm, True)
        with zipfile.ZipFile(output_path, "w") as container:
            container.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.etsi.asic-s+zip",
                               compress_type=zipfile.ZIP_STORED)
            container.writestr(os.path.basename(input_path), data, compress_type=zipfile.ZIP_DEFLATED)
            container.writestr("META-INF/signature.p7s", signature)
    else:
        _cades_output(handle, data, output_path, hash_algorithm, b64, bool(detached))
    _progress(len(data))
    return (OK, 0, _timestamp_note(timestamp).strip())


def _nested(handle, input_path, output_path, hash_algorithm, b64, what):
    # Adding a SignerInfo to an existing envelope is beyond python3-cryptography: the
    # stand-in wraps the whole envelope in a new demo signature, so nothing is lost.
    if not os.path.isfile(input_path):
        return (ERROR, 0, "File firmato non trovato: %s" % input_path)
    _cades_output(handle, _read(input_path), output_path, hash_algorithm, b64)
    return (OK, 0, PLACEHOLDER.format(what=what) + " The envelope was wrapped in a new demo signature.")


@engine_function
def cades_add_sign(handle, pin, input_path, output_path, hash_algorithm, legal, b64, resources, profile,
                   policy_oid, policy_uri, policy_hash_algorithm, policy_hash, *timestamp):
    return _nested(handle, input_path, output_path, hash_algorithm, b64, "added signature")


@engine_function
def cades_add_countersign(handle, pin, input_path, output_path, target, hash_algorithm, legal, b64, resources,
                          profile, policy_oid, policy_uri, policy_hash_algorithm, policy_hash, *timestamp):
    return _nested(handle, input_path, output_path, hash_algorithm, b64, "countersignature of %s" % target)


def _signer_name(handle):
    try:
        return _material(handle)[1].subject.rfc4514_string()
    except Exception:
        return repr(handle)


def _xml_escape(text):
    return (str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


@engine_function
def xades_sign(handle, pin, input_path, output_path, hash_algorithm, mode, level, canonicalization, transforms,
               language, xpath, add, add_key_info_ref, resources, profile, asics, policy_oid, policy_uri,
               policy_hash_algorithm, policy_hash, *timestamp):
    if not os.path.isfile(input_path):
        return (ERROR, 0, "File da firmare non trovato: %s" % input_path)
    content = base64.encodebytes(_read(input_path)).decode("ascii")
    document = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<!-- %s -->\n"
        '<StandInSignature xmlns="urn:firma:standin" function="xades_sign" signer="%s" mode="%d" '
        'level="%d" hash="%d" xpath="%s">\n'
        '  <Content name="%s" encoding="base64">\n%s  </Content>\n'
        "</StandInSignature>\n"
    ) % (PLACEHOLDER.format(what="XAdES signature"), _xml_escape(_signer_name(handle)), int(mode), int(level),
         int(hash_algorithm), _xml_escape(xpath), _xml_escape(os.path.basename(input_path)), content)
    _write(output_path, document.encode("utf-8"))
    return (OK, 0, "")


# PDF ---------------------------------------------------------------------

FIELD_LINE = re.compile(rb"% standin-field page=(-?\d+) box=(-?\d+),(-?\d+),(-?\d+),(-?\d+) signed=(\d) "
                        rb"name=(\S+)")
MEDIA_BOX = re.compile(rb"/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\]")
PAGE_OBJECT = re.compile(rb"/Type\s*/Page(?![s\w])")


def _pdf(path):
    data = _read(path)
    if not data.startswith(b"%PDF-"):
        raise ValueError("not a PDF file: %s" % path)
    return data


@engine_function
def get_pdf_page_details(path, page):
    data = _pdf(path)
    pages = max(1, len(PAGE_OBJECT.findall(data)))
    resolved = int(page) if 1 <= int(page) <= pages else pages
    box = MEDIA_BOX.search(data)
    if box:
        x0, y0, x1, y1 = (float(v) for v in box.groups())
        size = (x1 - x0, y1 - y0)
    else:
        size = (595.0, 842.0)
    return (OK, size, resolved)


@engine_function
def pades_sign(handle, pin, input_path, output_path, page, box, field_text, stamp, stamp_size, locality,
               reason, language, hash_algorithm, legal, subfilter, existing_field, subject_format, flag,
               pades_level, resources, profile, policy_oid, policy_uri, policy_hash_algorithm, policy_hash,
               *timestamp):
    try:
        data = _pdf(input_path)
    except (OSError, ValueError) as error:
        return (ERROR, 0, str(error))
    count = len(FIELD_LINE.findall(data))
    x1, y1, x2, y2 = (int(round(v)) for v in box)
    note = ("\n%% %s Signer: %s\n%% standin-field page=%d box=%d,%d,%d,%d signed=1 name=Signature%d\n"
            % (PLACEHOLDER.format(what="PAdES signature"), _signer_name(handle), int(page), x1, y1,
               x2 - x1, y2 - y1, count + 1))
    # The engine writes the signed PDF under ".part" first, then gives it its name.
    partial = output_path + ".part"
    _write(partial, data + note.encode("utf-8"))
    os.replace(partial, output_path)
    return (OK, 0, "")


@engine_function
def get_pades_signatures(path):
    try:
        data = _pdf(path)
    except (OSError, ValueError):
        return (ERROR, [])
    fields = []
    for m in FIELD_LINE.finditer(data):
        page, x, y, w, h, signed = (int(v) for v in m.groups()[:6])
        fields.append((page, (x, y, w, h), signed, m.group(7).decode("utf-8", "replace")))
    return (OK, fields)


@engine_function
def close_pdf_file():
    return (OK,)


# Time stamps -------------------------------------------------------------

def _placeholder_timestamp(what, signed_file, service):
    data = _read(signed_file)
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    return ("%s\nfile: %s\nsha256: %s\ntime: %s\nservice: %s\n"
            % (PLACEHOLDER.format(what=what), os.path.basename(signed_file), hashlib.sha256(data).hexdigest(),
               now, service)).encode("utf-8")


def _signed_name(path):
    return os.path.basename(path[:-4] if path.endswith(".tmp") else path)


@engine_function
def create_timestamp_tsr(signed_file, output, address, username, password, oid, algorithm, resources, b64,
                         proxy_address, proxy_username, proxy_password, profile, handle, pin):
    if not os.path.isfile(signed_file):
        return (ERROR, 0, "File firmato non trovato: %s" % signed_file)
    _write(output, _placeholder_timestamp("time-stamp response", signed_file, address))
    return (OK, 0, "")


@engine_function
def create_timestamp_m7m(signed_file, output, address, username, password, oid, algorithm, resources, b64,
                         proxy_address, proxy_username, proxy_password, profile, handle, pin):
    if not os.path.isfile(signed_file):
        return (ERROR, 0, "File firmato non trovato: %s" % signed_file)
    name = _signed_name(signed_file)
    boundary = "standin-m7m-boundary"
    envelope = base64.encodebytes(_read(signed_file)).decode("ascii")
    stamp = _placeholder_timestamp("time stamp", signed_file, address).decode("utf-8")
    text = ("MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"%s\"\n\n%s\n\n"
            "--%s\nContent-Type: application/pkcs7-mime; smime-type=signed-data; name=\"%s\"\n"
            "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; filename=\"%s\"\n\n%s\n"
            "--%s\nContent-Type: text/plain; name=\"%s.tsr\"\n\n%s\n--%s--\n"
            % (boundary, PLACEHOLDER.format(what="m7m envelope: the signed file is real, its time stamp is not"),
               boundary, name, name, envelope, boundary, name, stamp, boundary))
    _write(output, text.encode("utf-8"))
    return (OK, 0, "")


@engine_function
def create_timestamp_rfc5544(signed_file, output, address, username, password, oid, algorithm, resources, b64,
                             proxy_address, proxy_username, proxy_password, profile, handle, pin):
    if not os.path.isfile(signed_file):
        return (ERROR, 0, "File firmato non trovato: %s" % signed_file)
    stamp = _placeholder_timestamp("RFC 5544 time-stamped data", signed_file, address)
    content = base64.encodebytes(_read(signed_file))
    _write(output, stamp + b"content (" + _signed_name(signed_file).encode("utf-8") + b", base64):\n" + content)
    return (OK, 0, "")


# Certificates, card, remote account -------------------------------------

@engine_function
def load_application(resources, resource_file):
    return (OK, {"profile_path": "$RESOURCEDIR/profile"})


@engine_function
def get_certificates(pkcs11, resources, language, profile, pin, filter_certificates, remote, address, port,
                     username, password, remote_pin, proxy_address, proxy_username, proxy_password):
    if int(remote):
        return (OK, 0, "Nessun account di firma remota nel motore dimostrativo", [])
    try:
        return (OK, 0, "", _demo_entries(profile))
    except ValueError as error:
        return (ERROR, 0, str(error))


@engine_function
def check_certificate(handle, resources, profile, chain, key_usages, crl, ocsp, proxy_address, proxy_username,
                      proxy_password):
    if not isinstance(handle, DemoKey):
        return ([-1],)
    return (democerts.problem_codes(handle.name),)


@engine_function
def get_card_info(pkcs11, profile):
    return (OK, 0, "", TOKEN_LABEL)


@engine_function
def ask_otp(handle):
    return (ERROR, 0, "Il token dimostrativo non usa codici OTP")


@engine_function
def get_pdf_stamp_from_smartcard(profile, handle):
    return (ERROR, "Il token dimostrativo non contiene un'immagine di firma")


@engine_function
def get_content(input_path, filename):
    try:
        content = _cms_content(_envelope_bytes(input_path))
    except OSError:
        return ""
    if content is None:
        return ""
    _write(filename, content)
    return filename


@engine_function
def secure_save(files, pin, tool):
    # Sealmoor is not part of the stand-in: nothing is saved.
    return ERROR


@engine_function
def encrypt_remote_signature_tollvane(settings_file, key, value):
    # The stand-in keeps no remote credentials: it stores nothing, and says so.
    return (ERROR, "Il motore dimostrativo non conserva credenziali remote")
