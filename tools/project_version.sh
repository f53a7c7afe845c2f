#!/bin/sh
# Prints the project version, as written once in project() of CMakeLists.txt.
root=$(cd "$(dirname "$0")/.." && pwd)
sed -n 's/^project(Tafeltempo VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
