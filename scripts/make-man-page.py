#!/usr/bin/env python3
"""Makes the man page orvantex.1 from the text `orvantex --help` prints (packaging/orvantex-help.txt),
so that the two never say different things.

The text's layout is the markup:
  - the first line, "usage: orvantex REST", is the synopsis;
  - a line at the left margin ending in ':' ("Options:") starts a section;
  - within a section, "  TERM   description" (two spaces in, two or more after the term) is an
    item, and a line indented further continues the description; an item whose term fills the line
    has its description on the following, further indented lines;
  - any other text is a paragraph (text before the first section is the description).

Usage: make-man-page.py HELP_TEXT OUTPUT --version VERSION --summary "ONE LINE"
"""

import argparse
import re
import sys

ITEM = re.compile(r"^  (\S.*?)(?:\s{2,}(\S.*))?$")
CONTINUATION = re.compile(r"^\s{4,}(\S.*)$")


def escape(text):
    """Roff-safe text: backslashes and minus signs escaped, no control character at a line start."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def term_markup(term):
    # Options and values in bold, everything else (paths, variables) in italics. Inline fonts, not
    # .B or .I: those would take the quotes of --clock "..." as argument quoting and drop them.
    font = "\\fB" if term.startswith("-") or term[0].isdigit() else "\\fI"
    return "\\&" + font + escape(term) + "\\fR"


def convert(lines, version, summary):
    if not lines or not lines[0].startswith("usage: orvantex"):
        sys.exit("make-man-page: the text must start with 'usage: orvantex'")
    out = [
        '.TH ORVANTEX 1 "" "Orvantex %s" "User Commands"' % escape(version),
        ".SH NAME",
        "orvantex \\- " + escape(summary),
        ".SH SYNOPSIS",
        ".B orvantex",
        escape(lines[0][len("usage: orvantex"):].strip()),
        ".SH DESCRIPTION",
    ]
    paragraph_open = False
    for line in lines[1:]:
        if not line.strip():
            paragraph_open = False
            continue
        if not line.startswith(" ") and line.endswith(":"):
            out.append(".SH " + escape(line[:-1].upper()))
            paragraph_open = False
            continue
        continuation = CONTINUATION.match(line)
        if continuation:
            out.append(escape(continuation.group(1)))
            continue
        item = ITEM.match(line)
        if item:
            out.append(".TP")
            out.append(term_markup(item.group(1)))
            if item.group(2):
                out.append(escape(item.group(2)))
            paragraph_open = False
            continue
        if not paragraph_open:
            out.append(".PP")
            paragraph_open = True
        out.append(escape(line))
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("help_text")
    parser.add_argument("output")
    parser.add_argument("--version", required=True)
    parser.add_argument("--summary", required=True)
    args = parser.parse_args()
    with open(args.help_text, encoding="utf-8") as f:
        lines = f.read().splitlines()
    page = convert(lines, args.version, args.summary)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
