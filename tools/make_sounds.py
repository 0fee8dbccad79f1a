#!/usr/bin/env python3
"""Writes the game's sound clips (mono, 22050 Hz, 16-bit WAV) into assets/sounds/clips/.

Everything is synthesised here from sines and a seeded noise source, so a rerun writes the
same bytes. Usage: python3 tools/make_sounds.py [output folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def note(name):
    """'C5', 'F#4', 'Bb3' -> frequency."""
    steps = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    return hz(12 * (int(rest) + 1) + semis)


class Noise:
    """Small LCG so the noise, and the files, are the same on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


class Track:
    """A float buffer; `wrap` folds tails past the end back to the start for seamless loops."""

    def __init__(self, seconds, wrap=False):
        self.data = [0.0] * int(round(seconds * RATE))
        self.wrap = wrap

    def add(self, index, value):
        n = len(self.data)
        if index >= n:
            if not self.wrap:
                return
            index %= n
        self.data[index] += value

    def tone(self, start, length, freq, amp, attack=0.005, decay=None, partials=((1, 1.0),),
             glide_to=None, vibrato=0.0, release=0.02):
        """One note. `decay` (seconds) gives an exponential fall; otherwise the note holds
        and releases over `release` at its end."""
        first = int(start * RATE)
        count = int(length * RATE)
        phase = 0.0
        total = sum(abs(w) for _, w in partials)
        for i in range(count):
            t = i / RATE
            f = freq
            if glide_to is not None:
                f = freq * (glide_to / freq) ** (i / max(1, count - 1))
            if vibrato:
                f *= 1.0 + vibrato * math.sin(TAU * 5.5 * t)
            phase += TAU * f / RATE
            env = min(1.0, t / attack) if attack > 0 else 1.0
            if decay is not None:
                env *= math.exp(-t / decay)
            left = length - t
            if left < release:
                env *= max(0.0, left / release)
            value = sum(w * math.sin(k * phase) for k, w in partials) / total
            self.add(first + i, amp * env * value)

    def burst(self, start, length, amp, noise, decay, low=0.15, high=0.6):
        """Band-limited noise (a high-pass then a low-pass, one pole each)."""
        first = int(start * RATE)
        lp = hp_in = hp_out = 0.0
        for i in range(int(length * RATE)):
            t = i / RATE
            x = noise.next()
            hp_out = high * (hp_out + x - hp_in)
            hp_in = x
            lp += low * (hp_out - lp)
            self.add(first + i, amp * math.exp(-t / decay) * lp * 3.0)

    def finish(self, peak, fade=0.004):
        data = self.data
        top = max(1e-9, max(abs(v) for v in data))
        scale = peak / top
        edge = int(fade * RATE)
        for i in range(len(data)):
            data[i] *= scale
        if not self.wrap:
            for i in range(min(edge, len(data))):
                data[i] *= i / edge
                data[-1 - i] *= i / edge
        return data


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
SOFT_SQUARE = ((1, 1.0), (3, 0.28), (5, 0.1))
BRASS = ((1, 1.0), (2, 0.55), (3, 0.3), (4, 0.15))


def music_main():
    # 4 bars at 120 bpm (8 s): C - Am - F - G, pad, bass and a soft bell arpeggio.
    track = Track(8.0, wrap=True)
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    roots = ["C3", "A2", "F2", "G2"]
    beat = 0.5
    for bar, chord in enumerate(chords):
        start = bar * 4 * beat
        for name in chord:
            track.tone(start, 2.3, note(name), 0.10, attack=0.35, release=0.5, partials=((1, 1.0), (2, 0.18)))
        for b in (0, 2):
            track.tone(start + b * beat, 0.9, note(roots[bar]), 0.22, attack=0.01, decay=0.35,
                       partials=((1, 1.0), (2, 0.3)))
        tones = [note(n) * 2 for n in chord]
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for step, which in enumerate(pattern):
            track.tone(start + step * beat / 2, 0.6, tones[which], 0.07, attack=0.004, decay=0.18, partials=BELL)
    noise = Noise(7)
    for step in range(16):
        track.burst(step * beat + beat / 2, 0.05, 0.012, noise, 0.012, low=0.5, high=0.9)
    return track.finish(0.42)


def sfx_emoji_pickup():
    track = Track(0.14)
    track.tone(0, 0.14, 520, 0.6, attack=0.004, decay=0.07, glide_to=900, partials=((1, 1.0), (2, 0.2)))
    return track.finish(0.55)


def sfx_emoji_placed():
    track = Track(0.24)
    track.tone(0, 0.08, 330, 0.7, attack=0.002, decay=0.03, glide_to=170)
    track.tone(0.01, 0.23, note("G5"), 0.35, attack=0.003, decay=0.07, partials=BELL)
    track.tone(0.01, 0.23, note("D6"), 0.18, attack=0.003, decay=0.05, partials=BELL)
    return track.finish(0.6)


def sfx_emoji_wrong():
    track = Track(0.42)
    track.tone(0, 0.17, note("Eb4"), 0.5, attack=0.006, decay=0.12, glide_to=note("D4"), partials=SOFT_SQUARE)
    track.tone(0.19, 0.23, note("Bb3"), 0.5, attack=0.006, decay=0.14, glide_to=note("A3"), partials=SOFT_SQUARE)
    return track.finish(0.5)


def sfx_clap():
    # A handful of claps; each is a few close noise bursts and a short tail.
    track = Track(0.62)
    noise = Noise(1234)
    for start, amp in ((0.0, 1.0), (0.035, 0.7), (0.17, 0.9), (0.3, 0.8), (0.33, 0.6), (0.45, 0.7)):
        for k in range(3):
            track.burst(start + k * 0.009, 0.012, amp, noise, 0.004, low=0.45, high=0.8)
        track.burst(start + 0.027, 0.12, amp * 0.7, noise, 0.03, low=0.35, high=0.8)
    return track.finish(0.6)


def sfx_sublevel_victory():
    track = Track(0.62)
    for i, name in enumerate(("C5", "E5", "G5")):
        track.tone(i * 0.08, 0.3, note(name), 0.45, attack=0.003, decay=0.12, partials=BELL)
    track.tone(0.24, 0.38, note("C6"), 0.5, attack=0.003, decay=0.16, partials=BELL)
    track.tone(0.24, 0.38, note("G5"), 0.2, attack=0.003, decay=0.16, partials=BELL)
    return track.finish(0.6)


def sfx_victory():
    track = Track(0.95)
    for i, name in enumerate(("G4", "C5", "E5")):
        track.tone(i * 0.08, 0.14, note(name), 0.4, attack=0.008, partials=BRASS, release=0.04)
    for name in ("C5", "E5", "G5", "C6"):
        track.tone(0.24, 0.71, note(name), 0.25, attack=0.012, decay=0.45, partials=BRASS, vibrato=0.004,
                   release=0.12)
    for i, name in enumerate(("C7", "G6", "E7")):
        track.tone(0.3 + i * 0.06, 0.4, note(name), 0.05, attack=0.002, decay=0.08, partials=BELL)
    return track.finish(0.62)


def sfx_defeat():
    track = Track(0.95)
    for i, name in enumerate(("G4", "F#4", "F4")):
        track.tone(i * 0.17, 0.16, note(name), 0.4, attack=0.01, partials=SOFT_SQUARE, release=0.04)
    track.tone(0.51, 0.44, note("E4"), 0.42, attack=0.01, decay=0.35, partials=SOFT_SQUARE, vibrato=0.012,
               release=0.12)
    return track.finish(0.38)


def sfx_defeat_soft():
    track = Track(0.5)
    track.tone(0, 0.22, note("E5"), 0.4, attack=0.004, decay=0.1, partials=BELL)
    track.tone(0.15, 0.35, note("C5"), 0.4, attack=0.004, decay=0.14, partials=BELL)
    return track.finish(0.45)


def sfx_hint_reveal():
    track = Track(0.7)
    for i, name in enumerate(("C6", "E6", "G6", "B6", "D7")):
        track.tone(i * 0.05, 0.45, note(name), 0.3, attack=0.002, decay=0.11, partials=BELL)
    track.tone(0.2, 0.5, note("G5"), 0.15, attack=0.05, decay=0.2, partials=((1, 1.0),), vibrato=0.006)
    noise = Noise(99)
    track.burst(0.0, 0.6, 0.05, noise, 0.2, low=0.8, high=0.95)
    return track.finish(0.5)


def sfx_revive_tick():
    track = Track(0.07)
    track.tone(0, 0.07, 1400, 0.6, attack=0.001, decay=0.015, partials=((1, 1.0), (1.5, 0.4), (2.7, 0.15)))
    return track.finish(0.5, fade=0.002)


CLIPS = {
    "music_main": music_main,
    "sfx_emoji_pickup": sfx_emoji_pickup,
    "sfx_emoji_placed": sfx_emoji_placed,
    "sfx_emoji_wrong": sfx_emoji_wrong,
    "sfx_clap": sfx_clap,
    "sfx_sublevel_victory": sfx_sublevel_victory,
    "sfx_victory": sfx_victory,
    "sfx_defeat": sfx_defeat,
    "sfx_defeat_soft": sfx_defeat_soft,
    "sfx_hint_reveal": sfx_hint_reveal,
    "sfx_revive_tick": sfx_revive_tick,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds", "clips")
    os.makedirs(folder, exist_ok=True)
    for name, make in CLIPS.items():
        samples = make()
        write_wav(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
