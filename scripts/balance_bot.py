#!/usr/bin/env python3
"""Player bots that play dives live through `zev2-drive --live` and report
what each dive gave.

usage: balance_bot.py DRIVE GAME_DIR WORK_DIR BOT SEED DIVES

BOT is one of
  newcomer  answers right about 80 % of the time after 1.5 to 3 s of virtual
            time (a wrong choice otherwise); steers toward the nearest
            knocked-out fish or coin within reach; swims up to breathe when
            its air runs low;
  answerer  answers right at once and never steers;
  idle      gives no input at all after the start button.
The bot plays DIVES dives one after the other on a fresh copy of GAME_DIR
(the money and the achievements carry over from dive to dive, nothing is
bought) and prints one JSON line per dive: length (s), distance (m), fish
eaten, yen, catch (kg), cause of death, places in the score and distance
rankings (0: not placed), money and earned achievements after the dive.
It stops early once the money and achievements are enough for the first new
garbage kind and the first body part, when given --until-shopping."""
import json
import os
import random
import shutil
import subprocess
import sys

STEP = 4                 # frames between two looks at the game
FRAMES_PER_S = 60
START_BUTTON = (480, 270)
SESSION_STATES = range(10, 16)
RESULT_STATE = 16
ANSWER_STATE = 11
KNOCKED_OUT_ITEMS = set(range(100, 109)) | {116, 117, 118}
MOUTH = (10, -45)        # the mouth point from the swimmer's root, upright
REACH = 500              # pixels from the mouth to a target worth chasing
LOW_AIR = 30
DIRECTIONS = ("LEFT", "RIGHT", "UP", "DOWN")


def digit_button(d):
    return 4 if d == 0 else (d - 1) // 3 + 1


class Bot:
    def __init__(self, kind, seed):
        self.kind = kind
        self.rng = random.Random(seed * 7919 + {"newcomer": 1, "answerer": 2, "idle": 3}[kind])
        self.question = None     # (question id, asked count) of the question being answered
        self.answer_at = 0       # frame at which to answer it
        self.answer_right = True
        self.held = set()
        self.breathing = False

    # The answer keys for this frame, if any.
    def answer(self, d, frame):
        if self.kind == "idle" or d["state"] != ANSWER_STATE or d.get("penalty_frames", 0) > 0:
            return []
        q = d["question"]
        key = (q["question_id"], d["counters"]["asked"])
        if key != self.question:
            self.question = key
            if self.kind == "answerer":
                self.answer_at = frame
            else:
                self.answer_at = frame + int(self.rng.uniform(1.5, 3.0) * FRAMES_PER_S)
            self.answer_right = self.kind == "answerer" or self.rng.random() < 0.8
        if frame < self.answer_at:
            return []
        right = q["correct_choice"]
        if q["digit_entry"]:
            digits = [int(c) for c in q["answer"]]
            n = q["next_digit"]
            index = 0 if n < 0 else len(digits) - 1 - n
            if not 0 <= index < len(digits):
                return []
            right = digit_button(digits[index])
            if index > 0:
                self.answer_at = frame + (1 if self.kind == "answerer" else self.rng.randint(8, 20))
        if self.answer_right:
            return [right]
        return [self.rng.choice([b for b in (1, 2, 3, 4) if b != right])]

    # The direction keys to hold from this frame on.
    def steer(self, d):
        if self.kind != "newcomer":
            return set()
        s = d["swimmer"]
        if s["dead"] or s["hp"] <= 0:
            return set()
        h = d["h"]   # things below the screen are out of reach
        mx, my = s["x"] + MOUTH[0], s["y"] + MOUTH[1]
        if s["air"] < LOW_AIR:
            self.breathing = True
        if self.breathing and s["air"] >= 99.9 and s["breath_state"] == 1:
            self.breathing = False
        if self.breathing:
            return {"UP"}
        best, best_d = None, REACH
        for f in d["fish"]:
            if f["eaten"]:
                continue
            out = (f["kind"] < 100 and f["hp"] <= 0) or f["kind"] in KNOCKED_OUT_ITEMS
            if not out or f["x"] < mx - 30 or f["x"] > 960 or f["y"] > h:
                continue
            dist = abs(f["x"] - mx) + abs(f["y"] - my)
            if dist < best_d:
                best, best_d = (f["x"], f["y"]), dist
        if best is None:   # nothing to chase: let the sea carry it
            return set()
        tx, ty = best
        keys = set()
        if tx > mx + 10:
            keys.add("RIGHT")
        elif tx < mx - 10:
            keys.add("LEFT")
        if ty > my + 10:
            keys.add("DOWN")
        elif ty < my - 10:
            keys.add("UP")
        return keys

    def lines(self, d, frame):
        out = []
        keys = self.steer(d)
        for k in DIRECTIONS:
            if k in keys and k not in self.held:
                out.append("%d key %s down" % (frame, k))
            elif k not in keys and k in self.held:
                out.append("%d key %s up" % (frame, k))
        self.held = keys
        for b in self.answer(d, frame):
            out.append("%d key %d tap" % (frame, b))
        return out


# The shop, as a newcomer uses it between dives (a new save's title button,
# the garbage page's cells and the parts page's slots, at a height of 540).
SHOP_BUTTON = (480, 400)
NEXT_BUTTON = (29, 29)
GARBAGE_PAGE = 7
PARTS_PAGE = 1
CELL_ROWS = 9
CELLS_PER_PAGE = 90
PART_ROWS = ("head", "torso", "arm", "leg")
PART_FOLDERS = ("kapo", "torso", "brako", "kruro")
PART_PRICES = (2980, 3980, 980, 980)
PARTS_PER_ROW = 50
PART_SLOTS_SHOWN = 12
PART_CLICK_Y = (145, 245, 345, 445)
SHOP_WAIT = 40           # frames between two clicks in the shop (a press completes, a lockout ends)


def garbage_cell(kind):
    return (kind // CELL_ROWS * 90 + 75, kind % CELL_ROWS * 50 + 95)


def part_slot(row, n):
    return (37 + 65 * n + 32, PART_CLICK_Y[row])


class Shopper:
    """Spends the money after each dive: the cheapest garbage kind not owned
    while it can pay for one (a bought kind is in use at once), else the
    cheapest body part on offer it can pay for, which it then wears."""

    def __init__(self, game_dir):
        self.garbage_prices = garbage_prices(game_dir)
        self.part_counts = [len([n for n in os.listdir(os.path.join(game_dir, "system", "plox_img", "homo", f))
                                 if n.endswith(".png")]) for f in PART_FOLDERS]
        self.due = False         # a trip to the shop is due (set by the result screen)
        self.bought = []         # what this trip bought
        self.target = None       # ("g", kind) / ("p", row, n) / ("s", row, n), and the frame of its click
        self.wait_until = 0
        self.skip = set()        # purchases that did not go through

    def busy(self, state):
        return state in (GARBAGE_PAGE, PARTS_PAGE) or (state == 0 and self.due)

    def click(self, frame, at):
        self.wait_until = frame + SHOP_WAIT
        return ["%d click %d %d" % (frame, at[0], at[1])]

    def lines(self, d, frame, state, title_ready):
        if frame < self.wait_until:
            return []
        if state == 0:
            if not title_ready:
                return []
            self.bought = []
            self.target = None
            return self.click(frame, SHOP_BUTTON)
        self.due = False
        if state == GARBAGE_PAGE:
            return self.garbage_page(d, frame)
        return self.parts_page(d, frame)

    def settle(self, done, what, frame):
        if done:
            self.bought.append(what)
        elif frame - self.target[-1] < 3 * SHOP_WAIT:
            return False
        else:
            self.skip.add(self.target[:-1])
        self.target = None
        return True

    def garbage_page(self, d, frame):
        states = d["shop"]["garbage_states"]
        if self.target and self.target[0] == "g":
            k = self.target[1]
            if not self.settle(states[k] != 0, "g%d" % self.garbage_prices[k], frame):
                return []
        offer = [(self.garbage_prices[k], k) for k in range(min(len(states), len(self.garbage_prices),
                                                                CELLS_PER_PAGE))
                 if states[k] == 0 and ("g", k) not in self.skip]
        if offer and min(offer)[0] <= d["money"]:
            k = min(offer)[1]
            self.target = ("g", k, frame)
            return self.click(frame, garbage_cell(k))
        return self.click(frame, NEXT_BUTTON)

    def parts_page(self, d, frame):
        owned = d["shop"]["parts_owned"]
        if self.target and self.target[0] == "p":
            row, n = self.target[1:3]
            if owned[row * PARTS_PER_ROW + n]:
                self.bought.append(PART_ROWS[row])
                self.target = ("s", row, n, frame)
                return self.click(frame, part_slot(row, n))
            if not self.settle(False, "", frame):
                return []
        if self.target and self.target[0] == "s":
            row, n = self.target[1:3]
            if d["shop"]["parts_selected"][row] == n or frame - self.target[-1] >= 3 * SHOP_WAIT:
                self.target = None
            else:
                return []
        earned = d["achievements"]["earned_count"]
        offer = []
        for row in range(len(PART_ROWS)):
            for n in range(min(earned + 1, self.part_counts[row], PART_SLOTS_SHOWN)):
                if not owned[row * PARTS_PER_ROW + n] and ("p", row, n) not in self.skip:
                    offer.append((PART_PRICES[row], row, n))
        if offer and min(offer)[0] <= d["money"]:
            price, row, n = min(offer)
            self.target = ("p", row, n, frame)
            return self.click(frame, part_slot(row, n))
        return self.click(frame, NEXT_BUTTON)

    def offered(self, d):
        """Whether the shop still offers something not owned (bought or not)."""
        states = d["shop"]["garbage_states"]
        if any(s == 0 for s in states[:CELLS_PER_PAGE]):
            return True
        owned, earned = d["shop"]["parts_owned"], d["achievements"]["earned_count"]
        return any(not owned[row * PARTS_PER_ROW + n] for row in range(len(PART_ROWS))
                   for n in range(min(earned + 1, self.part_counts[row], PART_SLOTS_SHOWN)))


def garbage_prices(game_dir):
    """Each garbage kind's price, from the garbage folder's sorted file names."""
    folder = os.path.join(game_dir, "system", "plox_img", "rubajxo")
    names = sorted((n for n in os.listdir(folder) if n.endswith(".png")), key=lambda n: n.encode("utf-16-be"))
    prices = []
    for name in names:
        tokens = name[:-4].split(".")
        try:
            prices.append(max(1, min(99999, int(tokens[1]))))
        except (IndexError, ValueError):
            prices.append(50)
    return prices


def fish_prices(game_dir):
    """Each fish kind's price, from the fish folder's sorted file names."""
    folder = os.path.join(game_dir, "system", "plox_img", "fisxo")
    names = sorted((n for n in os.listdir(folder) if n.endswith(".png")), key=lambda n: n.encode("utf-16-be"))
    prices = []
    for name in names:
        tokens = name[:-4].split(".")
        try:
            prices.append(int(tokens[4]))
        except (IndexError, ValueError):
            prices.append(30)
    return prices


def fish_yen(d, prices):
    return sum(c * p for c, p in zip(d.get("eaten_counts", []), prices))


def fish_eaten(d):
    kinds = d.get("fish_kinds", 0)
    counts = d.get("eaten_counts", [])
    return sum(counts[:kinds] if isinstance(kinds, int) and kinds > 0 else counts)


def new_entries(before, after):
    return [i for i, (b, a) in enumerate(zip(before, after)) if a and not b]


def play(drive, folder, kind, seed, dives, until_shopping, first_prices, shopper=None):
    bot = Bot(kind, seed)
    prices = fish_prices(folder)
    frames_limit = 140 + dives * 60 * 60 * (12 if shopper else 8)
    proc = subprocess.Popen([drive, "--dir", folder, "--video", "none", "--live", "--seed", str(seed),
                             "--frames", str(frames_limit)],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, bufsize=1)
    results = []
    frame = 138
    pending = ["%d dump" % frame]
    dive = None
    last_click = -100
    result_since = None
    title_since = None
    unreported = None        # a campaign dive whose shopping has not ended yet
    seen_events = 0          # distance events fired in any dive so far

    def report(d):
        # A campaign dive ends with its shopping: the money left, what was
        # bought, and what was new in the dive.
        nonlocal seen_events
        r = unreported
        r["money_after"] = d["money"]
        r["bought"] = list(shopper.bought)
        r["achievements"] = new_entries(r.pop("flags0"), d["achievements"]["flags"])
        r["first_fish"] = new_entries(r.pop("eaten0_counts"), r.pop("eaten_counts"))
        r["first_events"] = list(range(seen_events, max(seen_events, r["events"])))
        seen_events = max(seen_events, r["events"])
        r["offered"] = shopper.offered(d)
        print(json.dumps(r, ensure_ascii=False), flush=True)

    try:
        while True:
            proc.stdin.write("\n".join(pending) + "\n")
            proc.stdin.flush()
            line = proc.stdout.readline()
            if not line:
                break
            d = json.loads(line)
            state = d["state"]
            pending = []
            nxt = frame + STEP
            if dive is None and d.get("session_flag") == 1 and state in SESSION_STATES:
                dive = {"start": frame, "death": None, "cause": "", "eaten0": fish_eaten(d),
                        "fish_yen0": fish_yen(d, prices),
                        "money0": d["money"], "flags0": list(d["achievements"]["flags"]),
                        "eaten0_counts": list(d.get("eaten_counts", [])), "events": 0}
            if dive is not None:
                s = d["swimmer"]
                if dive["death"] is None and (s["dead"] or s["hp"] <= 0) and state in SESSION_STATES:
                    dive["death"] = frame
                    dive["cause"] = "air" if s["air"] <= 0 else "shots"
                dive["distance"] = max(dive.get("distance", 0), d["dive"]["distance"])
                if state in SESSION_STATES:
                    dive["events"] = max(dive["events"], d.get("event_index", 0))
                if state in SESSION_STATES and d["swimmer"]["hp"] > 0:
                    dive["catch"] = d["dive"]["catch"]
            if state in SESSION_STATES:
                result_since = None
                pending += bot.lines(d, nxt)
            elif state == RESULT_STATE and dive is not None and d.get("result_entry") == 0:
                if result_since is None:
                    result_since = frame
                    ach = d["achievements"]
                    results.append({
                        "bot": kind, "seed": seed, "dive": len(results) + 1,
                        "length_s": round(((dive["death"] or frame) - dive["start"]) / FRAMES_PER_S, 1),
                        "distance_m": dive.get("distance", 0),
                        "fish": fish_eaten(d) - dive["eaten0"],
                        "yen": d["money"] - dive["money0"],
                        "coin_yen": d["money"] - dive["money0"] - (fish_yen(d, prices) - dive["fish_yen0"]),
                        "catch_kg": round(dive.get("catch", 0.0) * 1000, 1),
                        "cause": dive["cause"] or "?",
                        "score_place": d["result_places"]["score"],
                        "distance_place": d["result_places"]["distance"],
                        "catch_place": d["result_places"]["catch"],
                        "money": d["money"],
                        "earned": ach["earned_count"],
                    })
                    if shopper:
                        unreported = dict(results[-1], flags0=dive["flags0"], eaten0_counts=dive["eaten0_counts"],
                                          eaten_counts=list(d.get("eaten_counts", [])), events=dive["events"])
                        shopper.due = True
                    else:
                        print(json.dumps(results[-1], ensure_ascii=False), flush=True)
                    dive = None
                    done = len(results) >= dives
                    if until_shopping and first_prices:
                        done = done or (d["money"] >= sum(first_prices) and ach["earned_count"] >= 1)
                    if done and not shopper:
                        pending.append("%d end" % nxt)
                        break
            if state not in SESSION_STATES and bot.held:
                pending += ["%d key %s up" % (nxt, k) for k in sorted(bot.held)]
                bot.held = set()
            # A person reads the result for a few seconds, then starts again
            # from the title after a moment.
            if state == 0 and title_since is None:
                title_since = frame
            if state != 0:
                title_since = None
            if state not in SESSION_STATES and nxt - last_click >= 30:
                title_ready = state == 0 and frame - title_since >= 2 * FRAMES_PER_S
                ready = title_ready or (
                    state == RESULT_STATE and result_since is not None and frame - result_since > 3 * FRAMES_PER_S)
                if shopper and shopper.busy(state):
                    clicks = shopper.lines(d, nxt, state, title_ready)
                    if clicks:
                        pending += clicks
                        last_click = nxt
                elif ready:
                    if state == 0 and unreported is not None:
                        report(d)
                        unreported = None
                        if len(results) >= dives:
                            pending.append("%d end" % nxt)
                            break
                    pending.append("%d click %d %d" % ((nxt,) + START_BUTTON))
                    last_click = nxt
            pending.append("%d dump" % nxt)
            frame = nxt
    finally:
        try:
            proc.stdin.close()
        except OSError:
            pass
        proc.wait()
    return results


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    until_shopping = "--until-shopping" in sys.argv
    prices = []
    for a in sys.argv[1:]:
        if a.startswith("--prices="):
            prices = [int(p) for p in a.split("=", 1)[1].split(",") if p]
    drive, game_dir, work, kind, seed, dives = args[:6]
    seed, dives = int(seed), int(dives)
    folder = os.path.join(work, "%s_%d" % (kind, seed))
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(game_dir, folder, symlinks=True)
    shopper = Shopper(folder) if "--campaign" in sys.argv else None
    try:
        results = play(drive, folder, kind, seed, dives, until_shopping, prices, shopper)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0 if results else 1


if __name__ == "__main__":
    sys.exit(main())
