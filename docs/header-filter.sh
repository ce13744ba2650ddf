#!/bin/sh
# Hands a public header to Doxygen with a file comment in front of its first
# line (line numbers unchanged), so its declarations are always checked.
printf '/** @file */ '
exec cat "$1"
