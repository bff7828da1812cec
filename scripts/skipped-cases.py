#!/usr/bin/env python3
"""Lists the cases a CTest run skipped, with the reason each gave.

    scripts/skipped-cases.py <junit.xml> [<junit.xml> ...]

Reads the JUnit files that `ctest --output-junit` wrote. A GoogleTest case
that called GTEST_SKIP gives the message it printed; a whole CTest test that
did not run (disabled, or its program missing) gives CTest's own reason. A
program that runs all its cases in one CTest test names each case it skipped
inside. Prints nothing when nothing was skipped.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

# GoogleTest prints "<file>:<line>: Skipped", the message, then
# "[  SKIPPED ] <case> (<n> ms)" for each case it skips.
SKIP_START = re.compile(r'^\S.*:\d+: Skipped$')
SKIP_END = re.compile(r'^\[  SKIPPED \] (\S+) \(\d+ ms\)$')


def skipped_in_output(output):
    """(case, reason) for every case the GoogleTest output shows skipped."""
    found = []
    reason = None
    for line in output.splitlines():
        if SKIP_START.match(line):
            reason = []
            continue
        end = SKIP_END.match(line)
        if end:
            text = ' '.join(part.strip() for part in (reason or []) if part.strip())
            found.append((end.group(1), text or 'no reason given'))
            reason = None
            continue
        if reason is not None:
            reason.append(line)
    return found


def gtest_name(ctest_name):
    """The GoogleTest name of a CTest name: a parameterised case's CTest
    name ends in "  # GetParam() = ...", which GoogleTest does not print."""
    return ctest_name.split('  # ', 1)[0].strip()


def skipped_cases(path):
    cases = []
    for case in ElementTree.parse(path).getroot().iter('testcase'):
        name = gtest_name(case.get('name', '?'))
        inner = skipped_in_output(case.findtext('system-out') or '')
        skipped = case.find('skipped')
        if skipped is None and case.get('status') not in ('notrun', 'disabled'):
            # A program run whole: the cases it skipped inside, by their own names.
            cases.extend((f'{name}: {inner_name}', reason) for inner_name, reason in inner if inner_name != name)
            continue
        own = [reason for inner_name, reason in inner if inner_name == name]
        if own:
            cases.append((name, own[0]))
            continue
        message = skipped.get('message') if skipped is not None else None
        if not message or message == 'SKIP_REGULAR_EXPRESSION_MATCHED':
            message = 'not run (' + (case.get('status') or 'skipped') + ')'
        cases.append((name, message))
    return cases


def main(paths):
    cases = []
    for path in paths:
        try:
            cases.extend(skipped_cases(path))
        except (OSError, ElementTree.ParseError) as error:
            print(f'  (could not read {path}: {error})')
    if not cases:
        return 0
    print(f'test: {len(cases)} skipped case(s) and why')
    for name, reason in sorted(cases):
        print(f'  {name}: {reason}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
