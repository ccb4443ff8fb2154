"""Waits for what the program's recording shows, as SDL's disk audio driver
writes it (raw 16-bit little-endian stereo at 44.1 kHz): each wait reads the
file as it grows and ends as soon as the recording shows what is asked, or
fails with the reason after a bound in seconds of real time. Lengths asked
for are in seconds of the recording, which the driver writes at most as fast
as real time.

    watch_recording.py <recording> <pid> sound <from byte> <bound> [<within>]
        Sound (a sample above -54 dBFS) at or after byte <from>; prints the
        byte where it starts. With <within>, a recording that goes on for
        <within> seconds past <from> in silence ends the wait too; it prints
        the byte where those seconds end.
    watch_recording.py <recording> <pid> silence <from byte> <seconds> <bound>
        After byte <from>, at least <seconds> of exact silence at the end of
        the recording; prints the recording's length in bytes then.
    watch_recording.py <recording> <pid> length <bytes> <bound>
        The recording is at least <bytes> long; prints its length.
    watch_recording.py <recording> - length
        Prints the recording's length in bytes now.
    watch_recording.py <recording> <pid> clock <clock file>
        Until the program ends, writes a line "<seconds> <bytes>" to <clock
        file> each time the recording grows: when (on the monotonic clock)
        it reached that length. The driver's pace follows its sleeps, not
        real time, and slows on a busy machine; analyse_playback.py --clock
        times the notes by this clock instead of by the samples' count.

Fails too when the program <pid> ends first. Plain Python: it starts fast.
"""
import array
import os
import sys
import time

RATE = 44100
FRAME = 4  # bytes of a stereo frame
AUDIBLE = 64  # of 32768: about -54 dBFS
POLL = 0.02


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def samples(path, start, end):
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read(max(0, end - start))
    data = data[: len(data) // FRAME * FRAME]
    values = array.array("h")
    values.frombytes(data)
    if sys.byteorder != "little":
        values.byteswap()
    return values


def length(path):
    try:
        return os.path.getsize(path) // FRAME * FRAME
    except OSError:
        return 0


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except OSError:
        return False


def wait(path, pid, bound, what, test):
    """Calls test() until it returns a value that is not None."""
    deadline = time.monotonic() + bound
    while True:
        found = test()
        if found is not None:
            return found
        if not alive(pid):
            fail(f"the program ended while waiting for {what}")
        if time.monotonic() > deadline:
            fail(f"no {what} after {bound:g} s (the recording holds {length(path) / FRAME / RATE:.2f} s)")
        time.sleep(POLL)


def main():
    path, pid, command = sys.argv[1], sys.argv[2], sys.argv[3]
    args = [float(a) for a in sys.argv[4:]] if command != "clock" else []
    if command == "length" and pid == "-":
        print(length(path))
        return
    pid = int(pid)
    if command == "sound":
        start, bound = int(args[0]) // FRAME * FRAME, args[1]
        within = start + int(args[2] * RATE) * FRAME if len(args) > 2 else None
        seen = [start]

        def test():
            end = length(path) if within is None else min(length(path), within)
            values = samples(path, seen[0], end)
            for i, v in enumerate(values):
                if abs(v) > AUDIBLE:
                    return seen[0] + i // 2 * FRAME
            seen[0] = end
            return within if end == within else None

        print(wait(path, pid, bound, f"sound in the recording after {start / FRAME / RATE:.2f} s", test))
    elif command == "silence":
        start, seconds, bound = int(args[0]) // FRAME * FRAME, args[1], args[2]
        need = int(seconds * RATE) * FRAME

        def test():
            end = length(path)
            if end - start < need:
                return None
            values = samples(path, end - need, end)
            return end if not any(values) else None

        print(wait(path, pid, bound, f"{seconds:g} s of silence in the recording after {start / FRAME / RATE:.2f} s", test))
    elif command == "length":
        want, bound = int(args[0]), args[1]
        print(wait(path, pid, bound, f"{want / FRAME / RATE:.2f} s of recording",
                   lambda: length(path) if length(path) >= want else None))
    elif command == "clock":
        with open(sys.argv[4], "w") as clock:
            last = -1
            while alive(pid):
                now = length(path)
                if now != last:
                    clock.write(f"{time.monotonic():.6f} {now}\n")
                    last = now
                time.sleep(0.001)
    else:
        fail(f"unknown wait {command}")


main()
