#!/bin/sh
# Fetches the QR code library the network page draws its "Deel" code with:
# qrcode-generator at a pinned version, from npm, into OUTDIR as qrcode.js and
# LICENSE. Installs nothing; does nothing when OUTDIR already holds that version.

#   tools/fetch_web_deps.sh OUTDIR
set -eu

PACKAGE=qrcode-generator
VERSION=2.0.4
# npm's own integrity value for that tarball: a changed package is refused.
INTEGRITY=sha512-mZSiP6RnbHl4xL2Ap5HfkjLnmxfKcPWpWe/c+5XxCuetEenqmNFf1FH/ftXPCtFG5/TDobjsjz6sSNL0Sr8Z9g==

[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
out=$1
stamp="$out/.$PACKAGE-$VERSION"
if [ -f "$stamp" ] && [ -s "$out/qrcode.js" ] && [ -s "$out/LICENSE" ]; then
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# npm pack checks the tarball against the registry's integrity value.
(cd "$work" && npm pack --silent --cache "$work/cache" "$PACKAGE@$VERSION" >/dev/null)
tarball="$work/$PACKAGE-$VERSION.tgz"
got=$(node -e 'const data = require("fs").readFileSync(process.argv[1]);
    console.log("sha512-" + require("crypto").createHash("sha512").update(data).digest("base64"))' "$tarball")
if [ "$got" != "$INTEGRITY" ]; then
    echo "$0: $PACKAGE $VERSION is not the tarball expected ($got)" >&2
    exit 1
fi
tar -xzf "$tarball" -C "$work"

mkdir -p "$out"
cp "$work/package/dist/qrcode.js" "$out/qrcode.js"
if [ -f "$work/package/LICENSE" ]; then
    cp "$work/package/LICENSE" "$out/LICENSE"
else
    # The package states its licence in package.json and in the head of
    # qrcode.js but ships no licence file: write the MIT text with its holder.
    holder=$(sed -n 's|^// *Copyright (c) *||p' "$out/qrcode.js" | head -n 1)
    license=$(sed -n 's|^ *"license": *"\(.*\)",*$|\1|p' "$work/package/package.json")
    [ "$license" = MIT ] && [ -n "$holder" ] || { echo "$0: unexpected licence '$license'" >&2; exit 1; }
    cat >"$out/LICENSE" <<LICENSE
$PACKAGE $VERSION (https://www.npmjs.com/package/$PACKAGE)

The MIT License (MIT)

Copyright (c) $holder

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN
THE SOFTWARE.
LICENSE
fi
touch "$stamp"
