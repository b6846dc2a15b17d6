#!/usr/bin/env python3
"""Finishes the browser build's folder once the game and the page are in it:

- stamps the page with tiltyard.wasm's size (the loading bar's total when the download is
  compressed and its Content-Length counts the compressed bytes);
- writes sw.js, the service worker, with the list of files to keep offline, each with its
  SHA-256 digest, and the build's version (a hash over all of them) that names their cache;
- writes a .br (Debian's brotli) and a .gz copy beside each text or wasm file, which
  tools/serve-web hands to browsers that accept them.

    tools/finish-site.py SITE WORKER      # WORKER: web/service-worker.js
"""
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

COMPRESSED = (".br", ".gz")
COMPRESSIBLE = {".html", ".js", ".css", ".wasm", ".webmanifest", ".json", ".svg", ".txt"}
WORKER = "sw.js"
PAGE = "index.html"
WASM = "tiltyard.wasm"


def site_files(site):
    """Every file the page may ask for, as paths relative to the site ("icons/icon-192.png")."""
    names = []
    for folder, _, files in os.walk(site):
        for f in files:
            rel = os.path.relpath(os.path.join(folder, f), site).replace(os.sep, "/")
            if rel == WORKER or rel.endswith(COMPRESSED):
                continue
            names.append(rel)
    return sorted(names)


def stamp_wasm_size(site):
    path = os.path.join(site, PAGE)
    with open(path, encoding="utf-8") as f:
        page = f.read()
    size = os.path.getsize(os.path.join(site, WASM))
    stamped = re.sub(r'(<meta name="tiltyard:wasm-bytes" content=")\d*(")',
                     r"\g<1>%d\g<2>" % size, page)
    if stamped != page:
        with open(path, "w", encoding="utf-8") as f:
            f.write(stamped)


def write_worker(site, source):
    digests = {}
    version = hashlib.sha256()
    for rel in site_files(site):
        with open(os.path.join(site, rel), "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        digests[rel] = "sha256-" + base64.b64encode(digest).decode()
        version.update(rel.encode() + b"\0" + digest)
    build = {"version": version.hexdigest()[:16], "files": digests}
    with open(source, encoding="utf-8") as f:
        body = f.read()
    text = ("// Written by tools/finish-site.py: this build's files and their digests.\n"
            "var BUILD = %s;\n\n%s" % (json.dumps(build, indent=1, sort_keys=True), body))
    write_if_changed(os.path.join(site, WORKER), text.encode())
    return build["version"]


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def compress(site, brotli):
    for rel in site_files(site) + [WORKER]:
        path = os.path.join(site, rel)
        if os.path.splitext(rel)[1] not in COMPRESSIBLE:
            continue
        with open(path, "rb") as f:
            raw = f.read()
        write_if_changed(path + ".gz", gzip.compress(raw, compresslevel=9, mtime=0))
        subprocess.run([brotli, "--quality=11", "--force", "--output=" + path + ".br", path],
                       check=True)
    # A copy whose original is gone would be served for a file that no longer exists.
    for folder, _, files in os.walk(site):
        for f in files:
            if f.endswith(COMPRESSED) and not os.path.isfile(os.path.join(folder, f[:-3])):
                os.remove(os.path.join(folder, f))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: finish-site.py SITE WORKER")
    site, source = sys.argv[1], sys.argv[2]
    for needed in (os.path.join(site, PAGE), os.path.join(site, WASM), source):
        if not os.path.isfile(needed):
            sys.exit("finish-site: %s is missing" % needed)
    brotli = shutil.which("brotli")
    if not brotli:
        sys.exit("finish-site: the brotli command is missing (apt-get install brotli)")
    stamp_wasm_size(site)
    version = write_worker(site, source)
    compress(site, brotli)
    print("finish-site: build %s" % version)


if __name__ == "__main__":
    main()
