#!/usr/bin/env python3
"""Writes the game's sound clips (content/sounds/<clip>.wav) from the recipes
in scripts/sounds.json: oscillators, envelopes and noise, nothing recorded.

    python3 scripts/gen_sounds.py            # every clip
    python3 scripts/gen_sounds.py sfx_tap    # only the clips named

Output: mono, 22.05 kHz, 16-bit WAV. The noise is seeded per clip, so the same
recipe always gives the same file. Fails when a clip id the game plays (the
sound triggers' table and content/sounds/clips.json) has no recipe.

Effect recipe: {"voices": [voice, ...], "level": peak 0..1}. A voice:
  wave     "sine" | "triangle" | "square" | "saw" | "noise"
  freq     Hz or a note ("C5", "F#3"), or [from, to] for a sweep (exponential)
  at, dur  start and length in seconds
  gain     0..1
  env      [attack, decay, sustain level, release] in seconds / level
  vibrato  [rate Hz, depth in semitones]
  lowpass  cut-off in Hz (one pole; softens noise and square waves)
  duty     pulse width of "square" (0..1, default 0.5)
  notes    [[freq, at, dur], ...]: the voice repeated per note
Music recipe: {"music": {"bpm", "bars", "chords": [[notes of bar 1], ...],
  "pad", "bass", "melody": [[note, beat, beats], ...], "lead", "arp", "drums",
  "echo": [delay beats, feedback]}}: one seamless loop of the bars; every
  part wraps round the end, so the loop has no seam.
"""
import json
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "sounds")
NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(f):
    if isinstance(f, (int, float)):
        return float(f)
    name, rest = f[0].upper(), f[1:]
    semis = NOTES[name]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(i, n, env):
    a, d, s, r = list(env) + [0.0, 0.0, 1.0, 0.0][len(env):]
    t = i / RATE
    length = n / RATE
    if t < a:
        g = t / a
    elif t < a + d:
        g = 1.0 - (1.0 - s) * (t - a) / d
    else:
        g = s
    if r > 0 and t > length - r:
        g *= max(0.0, (length - t) / r)
    return g


def render_voice(buf, v, rng, at=None, dur=None, freq=None):
    at = v.get("at", 0.0) if at is None else at
    dur = v.get("dur", 0.2) if dur is None else dur
    freq = v.get("freq", 440) if freq is None else freq
    wave_kind = v.get("wave", "sine")
    gain = v.get("gain", 0.5)
    env = v.get("env", [0.005, 0.0, 1.0, min(0.05, dur / 2)])
    vib_rate, vib_depth = v.get("vibrato", [0.0, 0.0])
    duty = v.get("duty", 0.5)
    if isinstance(freq, list):
        f0, f1 = hz(freq[0]), hz(freq[1])
    else:
        f0 = f1 = hz(freq)
    lp = v.get("lowpass")
    alpha = 1.0 - math.exp(-2 * math.pi * lp / RATE) if lp else 1.0
    start = int(at * RATE)
    n = max(1, int(dur * RATE))
    phase, low = 0.0, 0.0
    size = len(buf)
    wrap = v.get("_wrap", False)
    for i in range(n):
        k = start + i
        if k >= size and not wrap:
            break
        x = i / n
        f = f0 * (f1 / f0) ** x if f0 != f1 else f0
        if vib_depth:
            f *= 2 ** (vib_depth * math.sin(2 * math.pi * vib_rate * i / RATE) / 12)
        phase = (phase + f / RATE) % 1.0
        if wave_kind == "sine":
            s = math.sin(2 * math.pi * phase)
        elif wave_kind == "triangle":
            s = 4 * abs(phase - 0.5) - 1
        elif wave_kind == "square":
            s = 1.0 if phase < duty else -1.0
        elif wave_kind == "saw":
            s = 2 * phase - 1
        else:
            s = rng.uniform(-1.0, 1.0)
        low += alpha * (s - low)
        buf[k % size] += low * gain * envelope(i, n, env)


def render_effect(recipe, rng):
    end = 0.0
    for v in recipe["voices"]:
        for note in v.get("notes", [[v.get("freq", 440), v.get("at", 0.0), v.get("dur", 0.2)]]):
            end = max(end, note[1] + note[2])
    buf = [0.0] * (int((end + 0.01) * RATE) + 1)
    for v in recipe["voices"]:
        if "notes" in v:
            for f, at, dur in v["notes"]:
                render_voice(buf, v, rng, at, dur, f)
        else:
            render_voice(buf, v, rng)
    return buf


def render_music(m, rng):
    beat = 60.0 / m["bpm"]
    beats_per_bar = m.get("beats_per_bar", 4)
    bar = beat * beats_per_bar
    buf = [0.0] * int(round(m["bars"] * bar * RATE))

    def part(voice, notes):
        v = dict(voice, _wrap=True)
        for f, at, dur in notes:
            render_voice(buf, v, rng, at, dur, f)

    chords = m.get("chords", [])
    if "pad" in m:
        part(m["pad"], [(n, b * bar, bar * 1.02) for b, ch in enumerate(chords) for n in ch])
    if "bass" in m:
        pattern = m["bass"].get("pattern", [[0, 2], [2, 2]])  # [beat, beats] per bar: root notes
        notes = []
        for b, ch in enumerate(chords):
            root = hz(ch[0]) / (2 ** m["bass"].get("octaves_down", 1))
            for on, length in pattern:
                notes.append((root, b * bar + on * beat, length * beat))
        part(m["bass"], notes)
    if "arp" in m:
        step = m["arp"].get("step", 0.5)
        notes = []
        for b, ch in enumerate(chords):
            seq = ch + ch[1:-1][::-1] if len(ch) > 2 else ch
            for k in range(int(beats_per_bar / step)):
                f = hz(seq[k % len(seq)]) * 2 ** m["arp"].get("octaves_up", 0)
                notes.append((f, b * bar + k * step * beat, step * beat * 0.9))
        part(m["arp"], notes)
    if "melody" in m:
        part(m["lead"], [(n, at * beat, length * beat) for n, at, length in m["melody"]])
    for hit in m.get("drums", []):
        kind, beats = hit
        for b in range(m["bars"]):
            for at in beats:
                t = b * bar + at * beat
                if kind == "kick":
                    render_voice(buf, {"wave": "sine", "freq": [120, 45], "gain": 0.5,
                                       "env": [0.002, 0.12, 0.0, 0.0], "_wrap": True}, rng, t, 0.16)
                elif kind == "hat":
                    render_voice(buf, {"wave": "noise", "gain": 0.08, "lowpass": 6000,
                                       "env": [0.001, 0.04, 0.0, 0.0], "_wrap": True}, rng, t, 0.05)
                elif kind == "shaker":
                    render_voice(buf, {"wave": "noise", "gain": 0.05, "lowpass": 4000,
                                       "env": [0.02, 0.06, 0.0, 0.0], "_wrap": True}, rng, t, 0.09)
    if "echo" in m:
        delay_beats, feedback = m["echo"]
        d = int(delay_beats * beat * RATE)
        size = len(buf)
        dry = buf[:]
        wet = [0.0] * size
        # Two passes round the loop let the repeats of the end fall onto its start.
        for _ in range(2):
            for i in range(size):
                wet[i] = (dry[(i - d) % size] + wet[(i - d) % size]) * feedback
        buf = [a + b for a, b in zip(dry, wet)]
    return buf


def write(path, buf, level):
    peak = max(1e-9, max(abs(s) for s in buf))
    scale = level / peak
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in buf)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def played_ids():
    ids = set()
    with open(os.path.join(ROOT, "content", "tables", "audio_source.json")) as f:
        ids.update(row["audo_file"] for row in json.load(f))
    with open(os.path.join(OUT, "clips.json")) as f:
        for fields in json.load(f).values():
            for clip in fields.values():
                ids.update(clip if isinstance(clip, list) else [clip])
    return ids


def main(argv):
    with open(os.path.join(ROOT, "scripts", "sounds.json")) as f:
        recipes = json.load(f)
    missing = sorted(played_ids() - recipes.keys())
    if missing:
        sys.exit("no recipe for: " + ", ".join(missing))
    names = argv or sorted(recipes)
    for name in names:
        recipe = recipes[name]
        rng = random.Random(name)
        buf = render_music(recipe["music"], rng) if "music" in recipe else render_effect(recipe, rng)
        write(os.path.join(OUT, name + ".wav"), buf, recipe.get("level", 0.8 if "music" not in recipe else 0.6))
        print(f"{name}.wav  {len(buf) / RATE:.2f} s")


if __name__ == "__main__":
    main(sys.argv[1:])
