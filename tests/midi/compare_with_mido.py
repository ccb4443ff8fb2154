#!/usr/bin/python3
"""Compares the notes our MIDI reader pairs with those of python3-mido.

For every .mid file under the corpus folder that mido reads, the notes
(track, absolute tick, key, channel, velocity, duration) that our reader
gives must equal those mido's messages give under the same pairing rule:
each note-on with a velocity takes the first later note-off (or velocity-0
note-on) of its channel and key that no earlier note took, and a note that
finds none lasts until the last event left in its track. Files mido rejects
must still be read by ours without a crash.

When the corpus has a MANIFEST.tsv, its `expect` column is checked too:
`accept` files must be read completely, `reject` files must be refused
(mido reads some of those leniently; then there is nothing to compare),
`lenient` files may go either way.

    compare_with_mido.py <midi_note_pairs executable> <corpus folder>

Exits 77 (skipped) when the corpus or mido is missing.
"""
import hashlib
import os
import subprocess
import sys


def mido_notes(mido, path):
    midi_file = mido.MidiFile(path)
    notes = []
    for number, track in enumerate(midi_file.tracks):
        events = []
        tick = 0
        for message in track:
            tick += message.time
            events.append((tick, message))
        taken = [False] * len(events)
        for i, (tick, message) in enumerate(events):
            if message.type != 'note_on' or message.velocity == 0:
                continue
            duration = None
            for j in range(i + 1, len(events)):
                other = events[j][1]
                if taken[j] or other.type not in ('note_on', 'note_off'):
                    continue
                if other.channel != message.channel or other.note != message.note:
                    continue
                if other.type == 'note_off' or other.velocity == 0:
                    duration = events[j][0] - tick
                    taken[j] = True
                    break
            if duration is None:
                last = max(j for j in range(len(events)) if not taken[j])
                duration = events[last][0] - tick
            events[i] = (tick, message, duration)
        for i, entry in enumerate(events):
            message = entry[1]
            if message.type == 'note_on' and not taken[i]:
                duration = entry[2] if len(entry) == 3 else 0
                notes.append((number, entry[0], message.note, message.channel, message.velocity, duration))
    return notes


def expectations(corpus):
    """The manifest's `expect` column, for the files that are still the ones it
    describes (same sha256); a file that differs gets no expectation."""
    manifest = os.path.join(corpus, 'MANIFEST.tsv')
    if not os.path.exists(manifest):
        return {}
    with open(manifest, encoding='utf-8') as lines:
        header = lines.readline().rstrip('\n').split('\t')
        column = header.index('expect')
        digest = header.index('sha256') if 'sha256' in header else None
        out = {}
        for row in (line.rstrip('\n').split('\t') for line in lines):
            if len(row) <= column:
                continue
            if digest is not None and len(row) > digest:
                with open(os.path.join(corpus, row[0]), 'rb') as f:
                    if hashlib.sha256(f.read()).hexdigest() != row[digest]:
                        print(f'note {row[0]}: differs from the manifest, its expectation is not checked')
                        continue
            out[row[0]] = row[column]
        return out


def our_notes(tool, path):
    result = subprocess.run([tool, path], capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise RuntimeError(f'exit status {result.returncode}: {result.stderr.strip()}')
    lines = result.stdout.splitlines()
    status = lines[0] if lines else 'no output'
    notes = [tuple(int(x) for x in line.split()) for line in lines[1:]]
    return status, notes


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    tool, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        print(f'SKIP: no MIDI corpus at {corpus}')
        return 77
    try:
        import mido
    except ImportError:
        print('SKIP: python3-mido is not installed (tools/packages.d/midi.txt lists it)')
        return 77

    expected = expectations(corpus)
    failures = 0
    compared = 0
    for folder, _, names in sorted(os.walk(corpus)):
        for name in sorted(names):
            if not name.lower().endswith(('.mid', '.midi', '.kar')):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, corpus)
            expect = expected.get(relative, 'lenient')
            try:
                status, ours = our_notes(tool, path)
            except Exception as error:  # a crash or a hang of our reader
                print(f'FAIL {relative}: our reader did not finish: {error}')
                failures += 1
                continue
            if expect == 'accept' and status != 'valid':
                print(f'FAIL {relative}: a file to accept, ours says {status}')
                failures += 1
                continue
            if expect == 'reject' and status == 'valid':
                print(f'FAIL {relative}: a file to reject, ours reads it')
                failures += 1
                continue
            try:
                theirs = mido_notes(mido, path)
            except Exception as error:
                print(f'ok   {relative}: mido rejects it ({type(error).__name__}); ours: {status}')
                continue
            if status != 'valid':
                if expect == 'reject':
                    print(f'ok   {relative}: mido reads it leniently, ours refuses it as expected: {status}')
                else:
                    print(f'FAIL {relative}: mido reads it, ours says {status}')
                    failures += 1
                continue
            compared += 1
            if ours != theirs:
                first = next((i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b), min(len(ours), len(theirs)))
                print(f'FAIL {relative}: {len(ours)} notes against mido\'s {len(theirs)}; first difference at note {first}: '
                      f'ours {ours[first] if first < len(ours) else None}, mido {theirs[first] if first < len(theirs) else None}')
                failures += 1
            else:
                print(f'ok   {relative}: {len(ours)} notes agree')
    print(f'{compared} files compared with mido, {failures} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
