#!/usr/bin/env python3
"""The soak's random-input bot: writes a zev2-drive script of random input for
FRAMES frames (every key of the key table, mouse clicks, sub-frame taps,
drags, touches and gamepad buttons), most of it where the title's start button,
the question's answers and the sea game are, then runs the driver on a fresh
copy of the game folder and samples its memory while it runs.

usage: soak_bot.py DRIVE GAME_DIR WORK_DIR SEED FRAMES
Prints one line: seed, exit status, frames reached (the run ends early when
the bot's input ends the game), memory after start-up and at the end (median
of the second and the last quarter of the samples) and the most seen (kB)."""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

KEYS = (["UP", "DOWN", "LEFT", "RIGHT", "RETURN", "ESCAPE", "SPACE"] +
        [chr(c) for c in range(ord("A"), ord("Z") + 1)] +
        [str(d) for d in range(10)] + ["NUMPAD%d" % d for d in range(10)])
PAD = [str(b) for b in range(1, 13)] + ["UP", "DOWN", "LEFT", "RIGHT"]
# Places worth pressing (x0, y0, x1, y1, weight) on a 540-high screen: the
# start button, the answer panels and digit pad of a question, the sea.
AREAS = [(250, 215, 710, 325, 3), (30, 260, 800, 540, 6), (0, 0, 960, 540, 4),
         (0, 0, 120, 60, 1)]
# The quit dialog's buttons end the run: the bot keeps off them.
QUIT_BUTTONS = [(330, 295, 430, 345), (530, 295, 630, 345), (925, 0, 960, 25)]


def point(rng):
    total = sum(a[4] for a in AREAS)
    pick = rng.uniform(0, total)
    for x0, y0, x1, y1, w in AREAS:
        if pick <= w:
            break
        pick -= w
    for _ in range(20):
        x, y = rng.randint(x0, x1 - 1), rng.randint(y0, y1 - 1)
        if not any(a <= x < c and b <= y < d for a, b, c, d in QUIT_BUTTONS):
            return x, y
    return 480, 400


def script(seed, frames):
    rng = random.Random(seed)
    lines = []
    held_keys, held_pad = set(), set()
    touching = False
    f = 130  # after the splash
    while f < frames - 2:
        r = rng.random()
        if r < 0.30:
            lines.append("%d click %d %d" % ((f,) + point(rng)))
        elif r < 0.40:
            lines.append("%d tap %d %d" % ((f,) + point(rng)))
        elif r < 0.62:
            k = rng.choice(KEYS[:7] + ["1", "2", "3", "4"] * 3 + KEYS)
            mode = rng.choice(["tap", "down", "up"])
            if mode == "down":
                held_keys.add(k)
            elif mode == "up":
                held_keys.discard(k)
            lines.append("%d key %s %s" % (f, k, mode))
        elif r < 0.75:
            b = rng.choice(PAD)
            mode = rng.choice(["tap", "down", "up"])
            (held_pad.add if mode == "down" else held_pad.discard)(b)
            lines.append("%d pad %s %s" % (f, b, mode))
        elif r < 0.85:
            x, y = point(rng)
            phase = "move" if touching and rng.random() < 0.6 else ("up" if touching else "down")
            touching = phase != "up"
            lines.append("%d touch 1 %s %d %d" % (f, phase, x, y))
        elif r < 0.93:
            lines.append("%d mouse %d %d" % ((f,) + point(rng)))
            lines.append("%d button %s" % (f, rng.choice(["down", "up"])))
        elif r < 0.935:
            lines.append("%d maximize" % f)
        else:
            lines.append("%d dump" % f)
        # every few thousand frames let go of everything
        if rng.random() < 0.01:
            lines += ["%d key %s up" % (f, k) for k in sorted(held_keys)]
            lines += ["%d pad %s up" % (f, b) for b in sorted(held_pad)]
            lines.append("%d button up" % f)
            held_keys.clear()
            held_pad.clear()
        next_f = f + rng.choice([1, 1, 2, 3, 5, 8, 13, 30, 60])
        if next_f // 1000 != f // 1000:
            lines.append("%d dump" % next_f)   # marks how far the run got
        f = next_f
    return "\n".join(lines) + "\n"


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    drive, game_dir, work, seed, frames = sys.argv[1:6]
    seed, frames = int(seed), int(frames)
    folder = os.path.join(work, "soak_%d" % seed)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(game_dir, folder, symlinks=True)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", dir=work, delete=False) as f:
        f.write(script(seed, frames))
        script_path = f.name
    log = open(os.path.join(work, "soak_%d.log" % seed), "w")
    proc = subprocess.Popen([drive, "--dir", folder, "--script", script_path, "--seed", str(seed),
                             "--frames", str(frames), "--video", "none", "--gamepad"],
                            stdout=subprocess.PIPE, stderr=log, text=True)
    samples = []
    last_frame = [0]

    def read_out():
        for line in proc.stdout:
            if line.startswith('{"frame":'):
                last_frame[0] = int(line[9:line.index(",")])

    import threading
    reader = threading.Thread(target=read_out)
    reader.start()
    while proc.poll() is None:
        samples.append(rss_kb(proc.pid))
        time.sleep(0.5)
    reader.join()
    code = proc.returncode
    log.close()
    os.unlink(script_path)
    samples = [s for s in samples if s > 0] or [0]
    # Start-up (content, pictures, sounds) is over well before a quarter of a
    # long run: the middle of the second quarter against the last quarter.
    n = len(samples)
    quarter = sorted(samples[n // 4:max(n // 4 + 1, n // 2)])
    last = sorted(samples[max(0, n - max(1, n // 4)):])
    start = quarter[len(quarter) // 2]
    end = last[len(last) // 2]
    print("seed %d: exit %d, frames %d, memory kB after start-up %d, at the end %d, most %d" %
          (seed, code, last_frame[0], start, end, max(samples)))
    shutil.rmtree(folder, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main())
