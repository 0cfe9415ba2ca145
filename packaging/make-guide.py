#!/usr/bin/python3
"""Writes the user guide as one HTML file: the part of README.md between the markers
<!-- guide:begin --> and <!-- guide:end -->, in the template guide.html.in, with every
picture it shows embedded as a data URI.

Usage: make-guide.py README.md guide.html.in VERSION OUTPUT.html
"""
import base64
import mimetypes
import pathlib
import re
import sys

import markdown

BEGIN, END = "<!-- guide:begin -->", "<!-- guide:end -->"


def guide_markdown(readme: str) -> str:
    start, end = readme.find(BEGIN), readme.find(END)
    if start < 0 or end < start:
        raise SystemExit(f"make-guide: README lacks the markers {BEGIN} ... {END}")
    return readme[start + len(BEGIN):end]


def embed_pictures(html: str, base: pathlib.Path) -> str:
    def data_uri(match: re.Match) -> str:
        path = base / match.group(2)
        if not path.is_file():
            raise SystemExit(f"make-guide: picture {path} not found")
        kind = mimetypes.guess_type(path.name)[0] or "application/octet-stream"
        payload = base64.b64encode(path.read_bytes()).decode("ascii")
        return f'{match.group(1)}"data:{kind};base64,{payload}"'

    return re.sub(r'(<img[^>]*\ssrc=)"(?!data:|https?:)([^"]+)"', data_uri, html)


def main() -> None:
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    readme_path, template_path, version, output_path = sys.argv[1:]
    readme = pathlib.Path(readme_path)
    body = markdown.markdown(guide_markdown(readme.read_text(encoding="utf-8")),
                             extensions=["tables", "fenced_code"])
    body = embed_pictures(body, readme.parent)
    # The guide belongs to one release: its package names carry that version.
    body = body.replace("Kestrelview-&lt;version&gt;", f"Kestrelview-{version}")
    page = pathlib.Path(template_path).read_text(encoding="utf-8")
    page = page.replace("@VERSION@", version).replace("@BODY@", body)
    pathlib.Path(output_path).write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
