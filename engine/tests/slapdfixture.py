"""A throw-away OpenLDAP server on 127.0.0.1 for the directory-search tests.

    with Directory(folder, entries) as directory:
        directory.url  ->  "ldap://127.0.0.1:<port>"

Each entry is (uid, given name, surname, mail, certificate DER or None); the people live
under BASE, and USER with PASSWORD may bind. The server runs in the foreground of its
own process, which the context ends.
"""

import base64
import os
import shutil
import socket
import subprocess
import time

SLAPD = "/usr/sbin/slapd"
BASE = "dc=firmademo,dc=invalid"
ADMIN = "cn=admin," + BASE
ADMIN_PASSWORD = "admin-demo"
USER = "uid=lettore,ou=persone," + BASE
PASSWORD = "lettore-demo"


def available():
    return os.path.exists(SLAPD) and shutil.which("ldapadd") is not None


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _ldif(entries):
    lines = ["dn: %s" % BASE, "objectClass: dcObject", "objectClass: organization", "o: Firma Demo",
             "dc: firmademo", "",
             "dn: ou=persone,%s" % BASE, "objectClass: organizationalUnit", "ou: persone", "",
             "dn: %s" % USER, "objectClass: inetOrgPerson", "uid: lettore", "cn: lettore", "sn: lettore",
             "userPassword: %s" % PASSWORD, ""]
    for uid, given, surname, mail, der in entries:
        lines += ["dn: uid=%s,ou=persone,%s" % (uid, BASE), "objectClass: inetOrgPerson", "uid: %s" % uid,
                  "cn: %s" % uid, "givenName: %s" % given, "sn: %s" % surname, "mail: %s" % mail]
        if der:
            lines.append("userCertificate;binary:: %s" % base64.b64encode(der).decode("ascii"))
        lines.append("")
    return "\n".join(lines) + "\n"


class Directory:
    def __init__(self, folder, entries):
        self.folder = os.path.join(folder, "slapd")
        self.entries = entries
        self.process = None

    def __enter__(self):
        os.makedirs(os.path.join(self.folder, "db"), exist_ok=True)
        conf = os.path.join(self.folder, "slapd.conf")
        with open(conf, "w") as f:
            f.write("\n".join([
                "include /etc/ldap/schema/core.schema",
                "include /etc/ldap/schema/cosine.schema",
                "include /etc/ldap/schema/inetorgperson.schema",
                "pidfile %s/slapd.pid" % self.folder,
                "modulepath /usr/lib/ldap", "moduleload back_mdb",
                "database mdb", 'suffix "%s"' % BASE, 'rootdn "%s"' % ADMIN,
                "rootpw %s" % ADMIN_PASSWORD, "directory %s/db" % self.folder,
                "access to attrs=userPassword by anonymous auth by * none",
                "access to * by * read", ""]))
        port = _free_port()
        self.url = "ldap://127.0.0.1:%d" % port
        self.process = subprocess.Popen([SLAPD, "-f", conf, "-h", self.url, "-d", "0"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self._wait(port)
            subprocess.run(["ldapadd", "-x", "-H", self.url, "-D", ADMIN, "-w", ADMIN_PASSWORD],
                           input=_ldif(self.entries).encode("utf-8"), check=True, capture_output=True,
                           timeout=30)
        except BaseException:
            self.__exit__()
            raise
        return self

    def _wait(self, port):
        for _ in range(200):
            if self.process.poll() is not None:
                raise RuntimeError("slapd ended at start")
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                    return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("slapd does not answer")

    def __exit__(self, *exc):
        if self.process is not None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process = None
        return False
