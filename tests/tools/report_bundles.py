"""Builds the hostile bundles the report checks read, at test time, from the
sample bundles: python3 report_bundles.py <examples/bundles> <work folder>.
Nothing here is checked in as an archive."""
import io
import os
import shutil
import sys
import tarfile
import zipfile

source, work = sys.argv[1], sys.argv[2]
degraded = os.path.join(source, "degraded")
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)


def folder(name, drop=(), extra=None):
    """A copy of the degraded bundle without the files in `drop`, with `extra` files."""
    path = os.path.join(work, name)
    shutil.copytree(degraded, path)
    for f in drop:
        os.remove(os.path.join(path, f))
    for f, data in (extra or {}).items():
        with open(os.path.join(path, f), "wb") as out:
            out.write(data)
    return path


def read(name):
    with open(os.path.join(degraded, name), "rb") as f:
        return f.read()


def member(tar, name, data):
    info = tarfile.TarInfo(name)
    info.size = len(data)
    tar.addfile(info, io.BytesIO(data))


def tar_of(name, members, mode="w"):
    with tarfile.open(os.path.join(work, name), mode, format=tarfile.GNU_FORMAT) as tar:
        for n, data in members:
            member(tar, n, data)


files = sorted(os.listdir(degraded))
whole = [("degraded/" + f, read(f)) for f in files]

# Archives of the whole bundle: they read as the folder does.
tar_of("degraded.tar", whole)
tar_of("degraded.tar.gz", whole, "w:gz")
with zipfile.ZipFile(os.path.join(work, "degraded.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    for n, data in whole:
        z.writestr(n, data)

# A symbolic link out of the folder.
link = folder("symlink")
os.symlink(os.path.abspath(os.path.join(degraded, "pd_info.bin")), os.path.join(link, "outside.bin"))
# A manifest that is not JSON.
folder("manifest_not_json", extra={"bundle.json": b"{\"files\": [ not json"})
# A manifest whose view options are of the wrong type or out of range.
folder("bad_options", extra={"bundle.json": b'{"format_version": 1, "files": ['
                             b'{"file": "pd_info.bin", "kind": "pd", "status": "encl_status.bin", "stamp_offset": 99},'
                             b'{"file": "events.bin", "kind": "events", "critical_events": [{"class": 13, "cod": 2}]}]}'})
# A manifest that names a file the bundle does not hold.
folder("missing_file", drop=["ld_info.bin"])
# A truncated drive list: its header says more than the file holds.
folder("truncated", extra={"pd_info.bin": read("pd_info.bin")[:100]})
# A dump of another kind under the drive list's name.
folder("wrong_kind", drop=["bundle.json"], extra={"pd_info.bin": read("ld_info.bin")[:64] + b"\x01\x02\x03"})
# Two drive lists: a second file made a drive list by --kind.
folder("duplicate", extra={"more_drives.bin": read("pd_info.bin")})
# Archive members with absolute and ".." paths, and a name given twice.
tar_of("outside.tar", whole + [("/etc/pd_info.bin", b"x"), ("../escape.bin", b"x"), ("a/../../b.bin", b"x")])
tar_of("twice.tar", whole + [("again/pd_info.bin", read("pd_info.bin"))])
# More members than the limit.
tar_of("many.tar", whole + [("many/%05d.txt" % i, b"") for i in range(4100)])
# A compressed member past the limit of 64 MiB: 65 MiB of zero bytes.
with tarfile.open(os.path.join(work, "large.tar.gz"), "w:gz", compresslevel=1) as tar:
    for n, data in whole:
        member(tar, n, data)
    info = tarfile.TarInfo("degraded/huge.bin")
    info.size = 65 << 20

    class Zeros(io.RawIOBase):
        left = 65 << 20

        def readable(self):
            return True

        def readinto(self, b):
            n = min(len(b), self.left)
            b[:n] = bytes(n)
            self.left -= n
            return n

    tar.addfile(info, io.BufferedReader(Zeros()))
# Not an archive, for all its name.
with open(os.path.join(work, "not.tar"), "wb") as f:
    f.write(b"this is no archive\n" * 40)
# Texts a page must escape: a file name and the manifest's capture time
# with markup, an ampersand and both quotes.
folder("escaping", extra={
    "<script>alert(1)<&\"'>.bin": b"not a dump",
    "bundle.json": read("bundle.json").replace(b'"2027-01-04T10:15:00Z"', b'"<b onclick=\\"x\\">&\'</b>"')})
