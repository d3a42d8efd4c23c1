"""Fails when a notification type the toolkit sends is missing from docs/notifications.md.

    check_notifications.py <toolkit folder> <notifications.md>

A type is a string literal passed to RaiseNotification, or, where a helper hands its own
`const wchar_t* type` parameter on, a literal passed to that helper in the same file.
"""
import pathlib
import re
import sys

LITERAL = re.compile(r'L"([^"\\]*)"')


def arguments(text, open_paren):
    """The top-level arguments of the call whose `(` is at open_paren."""
    depth, start, parts = 0, open_paren + 1, []
    for i in range(open_paren, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                parts.append(text[start:i])
                return parts
        elif c == "," and depth == 1:
            parts.append(text[start:i])
            start = i + 1
    return parts


def calls(text, name):
    for match in re.finditer(r'(?<![\w:])' + name + r'\s*\(', text):
        yield match.end() - 1


def forwarding_helper(text, position, parameter):
    """The function around position that takes `const wchar_t* <parameter>`."""
    headers = list(re.finditer(r'(\w+)::(\w+)\(([^)]*)\)\s*(?:const\s*)?\{', text[:position]))
    if headers and re.search(r'const\s+wchar_t\s*\*\s*' + parameter + r'\b', headers[-1].group(3)):
        return headers[-1].group(2)
    return None


def sent_types(toolkit):
    types = {}
    for source in sorted(pathlib.Path(toolkit).rglob("*.cpp")):
        text = source.read_text(encoding="utf-8")
        for paren in calls(text, "RaiseNotification"):
            args = arguments(text, paren)
            if len(args) < 2:
                continue
            kind = args[1].strip()
            found = LITERAL.findall(kind)
            if not found and re.fullmatch(r'\w+', kind):
                helper = forwarding_helper(text, paren, kind)
                for call in calls(text, helper) if helper else []:
                    found += LITERAL.findall(",".join(arguments(text, call)))
            for name in found:
                types.setdefault(name, f"{source.name}")
    return types


def documented(reference):
    names = set()
    for line in pathlib.Path(reference).read_text(encoding="utf-8").splitlines():
        cells = line.split("|")
        if len(cells) > 2:
            names.update(re.findall(r'`(\w+)`', cells[1]))
    return names


def main(toolkit, reference):
    sent = sent_types(toolkit)
    missing = sorted(set(sent) - documented(reference))
    for name in missing:
        print(f"{reference}: error: notification '{name}' (sent in {sent[name]}) is not in the table")
    print(f"{len(sent) - len(missing)} passed, {len(missing)} failed")
    return 1 if missing or not sent else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
