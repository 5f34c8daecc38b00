#!/usr/bin/env python3
"""tersa-clean --mail --tasks none against Python's email package.

For each fixture message the decoded body must equal
get_body(preferencelist=('plain',)).get_content() (line breaks as LF), and the
Subject and From headers their decoded values. The same fixtures are then read
as one mbox and as a Maildir folder, which must give the same messages in order.
Usage: compare_with_python.py TERSA_CLEAN FIXTURE_DIR
"""
import email
import email.policy
import os
import subprocess
import sys
import tempfile

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def python_view(data):
    message = email.message_from_bytes(data, policy=email.policy.default)
    body = message.get_body(preferencelist=('plain',))
    text = body.get_content().replace('\r\n', '\n') if body is not None else None
    if text and not text.endswith('\n'):
        text += '\n'  # tersa-clean ends every body with a line break
    return str(message['subject']), str(message['from']), text


def run_tersa(tersa, *args):
    result = subprocess.run([tersa, '--defaults', '--mail', '--tasks', 'none', *args],
                            capture_output=True, check=False)
    expect(result.returncode == 0, f'{args}: exit {result.returncode}, {result.stderr!r}')
    return result.stdout.decode('utf-8')


def split_message(text):
    header, _, body = text.partition('\n\n')
    fields = dict(line.split(': ', 1) for line in header.splitlines() if ': ' in line)
    return fields, body


def compare(name, data, output):
    subject, sender, body = python_view(data)
    fields, our_body = split_message(output)
    expect(fields.get('Subject') == subject, f'{name}: Subject {fields.get("Subject")!r} != {subject!r}')
    expect(fields.get('From') == sender, f'{name}: From {fields.get("From")!r} != {sender!r}')
    if body is None:
        # HTML only: Python offers no plain body; ours is the HTML's text, without markup.
        expect(our_body.strip() != '' and '<' not in our_body.replace('<again>', ''),
               f'{name}: HTML body not turned into text: {our_body!r}')
    else:
        expect(our_body == body, f'{name}: body\n  ours   {our_body!r}\n  python {body!r}')


def main():
    tersa, fixtures = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(fixtures) if n.endswith('.eml'))
    messages = [(n, open(os.path.join(fixtures, n), 'rb').read()) for n in names]
    for name, data in messages:
        compare(name, data, run_tersa(tersa, os.path.join(fixtures, name)))

    with tempfile.TemporaryDirectory() as scratch:
        mbox = os.path.join(scratch, 'all.mbox')
        with open(mbox, 'wb') as out:
            for name, data in messages:
                out.write(b'From sender@example.com Mon Mar  3 10:00:00 2025\n')
                out.write(data.rstrip(b'\r\n') + b'\n\n')
        parts = run_tersa(tersa, '-j', '2', mbox).split('\f\n')
        expect(len(parts) == len(messages), f'mbox: {len(parts)} messages, not {len(messages)}')
        for (name, data), part in zip(messages, parts):
            compare('mbox ' + name, data.rstrip(b'\r\n') + b'\n', part)

        maildir = os.path.join(scratch, 'Maildir')
        for sub in ('cur', 'new', 'tmp'):
            os.makedirs(os.path.join(maildir, sub))
        for index, (name, data) in enumerate(messages):
            sub = 'cur' if index % 2 else 'new'
            with open(os.path.join(maildir, sub, f'{1700000000 + index}.{index}.host:2,S'), 'wb') as out:
                out.write(data)
        parts = run_tersa(tersa, maildir).split('\f\n')
        order = [m for i, m in enumerate(messages) if i % 2] + [m for i, m in enumerate(messages) if not i % 2]
        expect(len(parts) == len(messages), f'Maildir: {len(parts)} messages, not {len(messages)}')
        for (name, data), part in zip(order, parts):
            compare('Maildir ' + name, data, part)

    for failure in failures:
        print('FAIL', failure)
    print(f'{len(messages)} fixtures, {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
