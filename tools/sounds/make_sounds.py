#!/usr/bin/env python3
"""Synthesises every sound into assets/Sounds. The files are committed: run this only to change them.

Needs the Debian packages python3-numpy and vorbis-tools.
"""
import subprocess
from pathlib import Path

import numpy as np

from synth import (RATE, band, bass, bell, brass, clock, echo, glide, hat, kick, level, marimba, mix, noise, pad,
                   pluck, saw, shape, sine, snare, square, wrap)

FOLDER = Path(__file__).resolve().parents[2] / "assets/Sounds"


def blip(start, end, seconds=0.09):
    return shape(sine(glide(start, end, seconds, 40), seconds), 3.5 / seconds)


def run(instrument, notes, step, seconds=0.5):
    return mix(*[(step * i, instrument(note, seconds)) for i, note in enumerate(notes)])


def chord(instrument, notes, seconds):
    return sum(instrument(note, seconds) for note in notes) / len(notes) ** 0.5


def boom(pitch, seconds, crack):
    """A gun or an explosion: a falling thump, a rumble, and a crack of noise on top."""
    thump = shape(sine(glide(pitch * 3, pitch, seconds, 9 / seconds), seconds), 6 / seconds)
    rumble = shape(noise(seconds, pitch, pitch * 12), 6 / seconds)
    return np.tanh(1.5 * mix(thump, rumble, shape(noise(seconds / 3, 1200, 6000), 25 / seconds) * crack))


def whoosh(seconds, low, high):
    return noise(seconds, low, high) * np.sin(np.pi * clock(seconds) / seconds) ** 2


def fanfare(opening, last_chord, step):
    return mix(run(brass, opening, step, step * 1.1), (step * len(opening), chord(brass, last_chord, 1.1)))


def effects():
    """Name: (loudness in dB, samples). What is heard often is quiet and short."""
    return {
        "ui_click": (-27, blip(520, 880)),
        "ui_back": (-27, blip(760, 420)),
        "ui_open": (-28, mix(whoosh(0.16, 900, 4000) * 0.4, (0.08, blip(440, 740, 0.12)))),
        "ui_deny": (-25, run(pluck, [50, 46], 0.1, 0.16)),
        "ui_tick": (-32, blip(1500, 1300, 0.04)),
        "ui_coin": (-27, run(bell, [88, 93], 0.05, 0.25)),
        "ui_purchase": (-21, mix(shape(noise(0.08, 3000, 9000), 40), (0.04, run(bell, [84, 88, 91, 96], 0.055)))),
        "ui_equip": (-21, mix(boom(130, 0.12, 1), (0.1, boom(170, 0.14, 1.5)), (0.1, bell(76, 0.3) * 0.4))),
        "ui_reward": (-21, echo(run(bell, [72, 76, 79, 84, 88], 0.06), 0.18, 0.25, 2)),
        "ui_level_up": (-18, mix(fanfare([60, 64, 67], [64, 67, 72], 0.11), (0.33, run(bell, [84, 88, 91, 96], 0.07) * 0.4))),
        "victory": (-17, mix(fanfare([67, 67, 67, 72, 76], [67, 72, 76, 79], 0.13), (0.65, boom(60, 0.6, 0.8) * 0.5))),
        "defeat": (-19, fanfare([62, 61, 60], [47, 54, 59], 0.3)),
        "shot_light": (-27, boom(170, 0.13, 0.9)),
        "shot_cannon": (-23, boom(100, 0.26, 0.9)),
        "shot_heavy": (-19, boom(58, 0.5, 1)),
        "shot_enemy": (-29, mix(boom(140, 0.16, 0.3), blip(700, 260, 0.12) * 0.5)),
        "shot_mortar": (-22, mix(blip(110, 260, 0.2), boom(75, 0.25, 0.2) * 0.7, (0.05, whoosh(0.35, 1200, 2600) * 0.2))),
        "shot_laser": (-27, shape(saw(glide(1700, 240, 0.2, 18), 0.2, 5), 16)),
        "shot_rocket": (-23, mix(boom(90, 0.2, 0.5) * 0.7, shape(noise(0.55, 500, 3500), 5, 0.05))),
        "hit": (-28, mix(shape(noise(0.07, 700, 5000), 55), blip(420, 190, 0.1), shape(sine(1310, 0.1), 45) * 0.25)),
        "hit_shield": (-28, shape(sine(glide(900, 1400, 0.2), 0.2) * sine(70, 0.2), 18)),
        "explosion_small": (-20, boom(62, 0.6, 0.6)),
        "explosion_big": (-16, mix(boom(42, 1.3, 0.9), (0.11, boom(56, 0.7, 0.5) * 0.5))),
        "zap": (-26, shape(band(noise(0.25, 800, 7000) * square(62, 0.25, 25), 600, 7000), 11)),
        "freeze": (-26, mix(run(bell, [100, 95, 98, 91], 0.035, 0.3), whoosh(0.3, 5000, 11000) * 0.5)),
        "burn": (-27, mix(shape(noise(0.5, 150, 1400), 6, 0.06), shape(noise(0.5, 2500, 7000) ** 5, 5) * 0.2)),
        "heal": (-25, echo(run(marimba, [72, 76, 79, 83], 0.06), 0.12, 0.3, 2)),
        "shield": (-25, shape(saw(glide(150, 440, 0.55), 0.55, 5) * (1 + 0.4 * sine(16, 0.55)), 4, 0.08)),
        "pickup": (-21, mix(run(pluck, [67, 72, 79], 0.055, 0.18), (0.11, bell(91, 0.4) * 0.5))),
        "star": (-21, echo(run(bell, [84, 91, 96], 0.07), 0.13, 0.35)),
        "crate_drop": (-25, mix(whoosh(0.25, 600, 2200) * 0.3, (0.22, boom(95, 0.18, 0.3)))),
        "spawn": (-29, mix(shape(sine(glide(180, 720, 0.35, 6), 0.35), 6, 0.08), whoosh(0.35, 1500, 5000) * 0.4)),
        "wave": (-22, mix(chord(brass, [57, 64], 0.14), (0.16, chord(brass, [62, 69], 0.5)))),
        "boss": (-18, mix(boom(40, 1.2, 0.3), *[(0.45 * i, chord(brass, [38, 50, 56], 0.4)) for i in range(3)])),
        "gate": (-23, mix(shape(saw(glide(50, 75, 0.8, 3), 0.8, 20), 1, 0.1) * 0.5, (0.75, boom(80, 0.25, 0.8)))),
        "no_ammo": (-29, mix(blip(300, 220, 0.05), shape(noise(0.03, 1500, 5000), 90))),
        "ammo": (-36, blip(900, 1250, 0.05)),
        "aim_start": (-33, blip(380, 640, 0.1)),
        "aim_end": (-34, blip(600, 380, 0.08)),
    }


def tune(text, instrument, beat):
    """Eighth notes: a MIDI note starts one, "-" holds it, "." rests."""
    steps = text.split()
    layers = []
    for i, step in enumerate(steps):
        if step.isdigit():
            held = next((n for n, later in enumerate(steps[i + 1:]) if later != "-"), len(steps) - i - 1)
            layers.append((i * beat / 2, instrument(int(step), (held + 1) * beat / 2)))
    return mix(*layers)


def song(tempo, chords, melody, lead, bass_line, drums):
    """One chord a bar. `bass_line` is in semitones above the root; `drums` pairs a sound with its sixteenths."""
    beat = 60 / tempo
    layers = [echo(tune(melody, lead, beat), beat * 0.75, 0.22) * 0.5]
    for bar, notes in enumerate(chords):
        start = bar * 4 * beat
        line = " ".join(str(notes[0] - 12 + int(step)) if step.isdigit() else step for step in bass_line.split())
        layers.append((start, tune(line, bass, beat) * 0.5))
        layers.append((start, chord(pad, notes[1:], 4.2 * beat) * 0.13))
        layers += [(start + (i + 0.5) * beat, chord(pluck, notes[1:], beat / 2) * 0.13) for i in range(4)]
        for sound, pattern in drums:
            layers += [(start + i * beat / 4, sound) for i, step in enumerate(pattern) if step == "x"]
    return wrap(mix(*layers), len(chords) * 4 * beat)


def music():
    c, d_minor, e_minor = [48, 60, 64, 67], [50, 62, 65, 69], [52, 59, 64, 67]
    f, g, a_minor, e = [53, 60, 65, 69], [55, 59, 62, 67], [45, 60, 64, 69], [52, 59, 64, 68]
    menu = song(
        100, [c, a_minor, f, g, c, a_minor, d_minor, g, f, g, e_minor, a_minor, d_minor, f, g, g],
        """76 - 79 - 76 74 72 -    72 - 76 - 69 - . .     69 72 77 - 76 - 72 -    74 - - 71 67 - . .
           76 - 79 - 84 - 79 76    81 - 76 - 72 - . .     74 77 81 - 77 - 74 -    79 - - - . . 74 76
           77 - - 81 77 - 72 -     74 - - 79 74 - 71 -    76 - 79 - 83 - 79 -     81 - - - 76 - . .
           77 76 74 - 69 - 74 -    72 - 77 - 81 - 77 -    79 - 77 - 74 - 71 -     67 - 71 - 74 - . .""",
        marimba, "0 - . 0 7 - 0 .",
        [(kick() * 0.45, "x.......x.x....."), (snare() * 0.16, "....x.......x..."), (hat() * 0.14, "..x...x...x...x.")])
    battle = song(
        132, [a_minor, a_minor, f, g, a_minor, a_minor, f, e, d_minor, a_minor, f, c, d_minor, f, e, e],
        """69 - . 69 72 - 76 -     74 72 69 - - - . .     69 - . 69 72 - 77 -     76 74 71 - 74 - . .
           69 - . 69 72 - 76 -     81 - 79 76 - - . .     77 - 76 - 72 - 69 -     71 - - - 68 - . .
           74 - - 77 - - 81 -      76 - - 72 - - 69 -     72 - - 77 - - 81 -      79 - - - 76 - . .
           77 76 74 - 77 - 81 -    81 79 77 - 72 - 77 -   76 - 76 76 80 - 76 -    71 - 68 - 64 - . .""",
        brass, "0 0 12 0 0 12 0 7",
        [(kick() * 0.7, "x...x...x...x..."), (snare() * 0.36, "....x.......x..x"), (hat() * 0.2, "..x...xx..x...x.")])
    return {"meta_music": (-21, menu), "gameplay_music": (-22, battle)}


def main():
    FOLDER.mkdir(parents=True, exist_ok=True)
    for name, (loudness, samples) in (effects() | music()).items():
        pcm = (level(samples, loudness) * 32767).astype("<i2").tobytes()
        subprocess.run(["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={RATE}", "--quality=3", "--serial=1",
                        f"--output={FOLDER / name}.ogg", "-"], input=pcm, check=True)


if __name__ == "__main__":
    main()
