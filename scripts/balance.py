#!/usr/bin/env python3
"""Plays the player bots of balance_bot.py for several seeds, prints a table
per bot and checks the aims for a newcomer's first dives.

usage: balance.py DRIVE GAME_DIR [--seeds N] [--first SEED] [--dives N] [--jobs N] [--check]

Per bot and seed one row: the first dive's length, distance, fish eaten, yen,
catch, cause of death and places in the score / distance / catch rankings;
for the newcomer also the dives it needs before it can buy its first new
garbage kind and its first body part. The money is simulated over its
successive dives (the bot itself buys nothing): 500 yen to start plus what
each dive paid; the cheapest garbage kind not owned at the start is bought as
soon as the money allows, and a body part (980 yen) once the money allows and
an achievement has unlocked a second part in the shop's rows.
With --check the exit status is 1 when an aim is missed."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
START_MONEY = 500
FIRST_OWNED_KINDS = 8          # a new save owns garbage kinds 0..7
CHEAPEST_PART = 980            # an arm or a pair of legs
BOTS = ("newcomer", "answerer", "idle")


def new_garbage_price(game_dir):
    """The cheapest garbage kind a new save does not own (kinds are the sorted
    file names; the first token after the order is the price)."""
    folder = os.path.join(game_dir, "system", "plox_img", "rubajxo")
    names = sorted((n for n in os.listdir(folder) if n.endswith(".png")),
                   key=lambda n: n.encode("utf-16-be"))
    prices = []
    for name in names[FIRST_OWNED_KINDS:]:
        tokens = name[:-4].split(".")
        try:
            prices.append(int(tokens[1]))
        except (IndexError, ValueError):
            prices.append(50)
    return min(prices) if prices else None


def run_bot(drive, game_dir, work, bot, seed, dives, garbage_price):
    command = [sys.executable, os.path.join(HERE, "balance_bot.py"), drive, game_dir, work, bot, str(seed),
               str(dives)]
    if bot == "newcomer" and garbage_price is not None:
        command += ["--until-shopping", "--prices=%d,%d" % (garbage_price, CHEAPEST_PART)]
    out = subprocess.run(command, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def shopping_dives(dives, garbage_price):
    """Dives before the first new garbage kind and the first body part can be
    bought (None: not within the dives played)."""
    money = START_MONEY
    garbage_at = 0 if garbage_price is not None and money >= garbage_price else None
    if garbage_at == 0:
        money -= garbage_price
    part_at = None
    for n, dive in enumerate(dives, 1):
        money += dive["yen"]
        if garbage_at is None and garbage_price is not None and money >= garbage_price:
            garbage_at = n
            money -= garbage_price
        if part_at is None and dive["earned"] >= 1 and money >= CHEAPEST_PART:
            part_at = n
            break
    return garbage_at, part_at


def best_place(dive):
    places = [p for p in (dive["score_place"], dive["distance_place"], dive["catch_place"]) if p > 0]
    return min(places) if places else 11


def place_text(p):
    return str(p) if p else "-"


def table(bot, rows, garbage_price):
    head = "%-5s %8s %8s %5s %6s %8s %-6s %s" % ("seed", "length", "distance", "fish", "yen", "catch",
                                                 "death", "places s/d/c")
    if bot == "newcomer":
        head += "  dives to: garbage  part"
    print("%s (first dive)" % bot)
    print(head)
    for seed, dives in rows:
        if not dives:
            print("%-5d (no dive)" % seed)
            continue
        d = dives[0]
        line = "%-5d %7.1fs %7dm %5d %6d %6.1fkg %-6s %s/%s/%s" % (
            seed, d["length_s"], d["distance_m"], d["fish"], d["yen"], d["catch_kg"], d["cause"],
            place_text(d["score_place"]), place_text(d["distance_place"]), place_text(d["catch_place"]))
        if bot == "newcomer":
            g, p = shopping_dives(dives, garbage_price)
            line += "  %17s %5s" % ("-" if g is None else g, "-" if p is None else p)
        print(line)
    firsts = [dives[0] for _, dives in rows if dives]
    if firsts:
        med = lambda key: statistics.median(d[key] for d in firsts)
        print("%-5s %7.1fs %7.0fm %5.1f %6.0f %6.1fkg" % ("median", med("length_s"), med("distance_m"),
                                                           med("fish"), med("yen"), med("catch_kg")))
    print()


def main():
    args = sys.argv[1:]
    opts = {"--seeds": 5, "--first": 1, "--dives": 10, "--jobs": 2}
    check = "--check" in args
    positional = []
    i = 0
    while i < len(args):
        if args[i] in opts:
            opts[args[i]] = int(args[i + 1])
            i += 2
        elif args[i] == "--check":
            i += 1
        else:
            positional.append(args[i])
            i += 1
    drive, game_dir = positional[:2]
    garbage_price = new_garbage_price(game_dir)
    seeds = list(range(opts["--first"], opts["--first"] + opts["--seeds"]))
    work = tempfile.mkdtemp(prefix="zev2_balance.")
    jobs = []
    with ThreadPoolExecutor(max_workers=opts["--jobs"]) as pool:
        for bot in BOTS:
            for seed in seeds:
                dives = opts["--dives"] if bot == "newcomer" else 1
                jobs.append((bot, seed, pool.submit(run_bot, drive, game_dir, work, bot, seed, dives,
                                                    garbage_price)))
    os.rmdir(work) if not os.listdir(work) else None
    results = {bot: [(seed, f.result()) for b, seed, f in jobs if b == bot] for bot in BOTS}
    print("cheapest new garbage kind: %s yen; cheapest body part: %d yen\n" % (garbage_price, CHEAPEST_PART))
    for bot in BOTS:
        table(bot, results[bot], garbage_price)

    def firsts(bot):
        return [dives[0] for _, dives in results[bot] if dives]

    missed = []
    new, ans, idle = firsts("newcomer"), firsts("answerer"), firsts("idle")
    if len(new) < len(seeds) or len(ans) < len(seeds) or len(idle) < len(seeds):
        missed.append("a bot run ended without a dive")
    if new:
        med = lambda ds, key: statistics.median(d[key] for d in ds)
        if med(new, "length_s") < 90:
            missed.append("the newcomer's median first dive lasts %.1f s (aim: 90 s or more)" % med(new, "length_s"))
        if med(new, "fish") < 5:
            missed.append("the newcomer's median first dive eats %.1f fish (aim: 5 or more)" % med(new, "fish"))
        if med(new, "yen") < 500:
            missed.append("the newcomer's median first dive pays %.0f yen (aim: 500 or more)" % med(new, "yen"))
        shops = [shopping_dives(dives, garbage_price) for _, dives in results["newcomer"]]
        g = [99 if s[0] is None else s[0] for s in shops]
        p = [99 if s[1] is None else s[1] for s in shops]
        if statistics.median(g) > 2:
            missed.append("the newcomer needs %s dives before its first new garbage kind (aim: 1 or 2)" % g)
        if statistics.median(p) > 10:
            missed.append("the newcomer needs %s dives before its first body part (aim: 10 or fewer)" % p)
        if idle and med(idle, "yen") * 10 >= med(new, "yen"):
            missed.append("the idle bot pays %.0f yen, not below a tenth of the newcomer's %.0f" %
                          (med(idle, "yen"), med(new, "yen")))
        if idle and statistics.median(best_place(d) for d in idle) <= statistics.median(best_place(d) for d in new):
            missed.append("the idle bot ranks as well as the newcomer")
        if ans and med(ans, "yen") >= med(new, "yen"):
            missed.append("the answerer pays %.0f yen, not less than the newcomer's %.0f" %
                          (med(ans, "yen"), med(new, "yen")))
    for m in missed:
        print("missed: " + m)
    if not missed:
        print("every aim met")
    return 1 if check and missed else 0


if __name__ == "__main__":
    sys.exit(main())
