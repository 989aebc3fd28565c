#!/usr/bin/env python3
"""Synthesises every sound of the game and encodes it to .mp3.

Everything is made here from oscillators and noise (numpy), shaped with sox's filters and
reverbs (run with -R -D so that the same script gives the same bytes), and encoded with lame.
Nothing is recorded or taken from elsewhere. The list of names with one line each lives in
README.md beside this file; keep the two in step (the asset test compares them).

Music is rendered longer than its loop and the tail is folded back onto the start, so a loop
has no seam: the reverb of the last bar rings on under the first one.

    make_sounds.py --out DIR [--work DIR] [--only name,name] [--sox sox] [--lame lame] [--stamp FILE]
    make_sounds.py --repeat-check DIR [--only name,name]   # makes them twice, compares the bytes
"""

import argparse
import math
import concurrent.futures
import os
import subprocess
import sys
import wave

import numpy as np

SR = 22050
SOX = "sox"
LAME = "lame"
WORK = "."

# ---------------------------------------------------------------------------
# Plumbing
# ---------------------------------------------------------------------------


def write_wav(path, x):
    x = np.clip(x, -1.0, 1.0)
    pcm = (x * 32767.0).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        data = w.readframes(w.getnframes())
    return np.frombuffer(data, dtype="<i2").astype(np.float64) / 32767.0


_counter = [0]


def _tmp(tag):
    _counter[0] += 1
    return os.path.join(WORK, "%s_%d_%d.wav" % (tag, os.getpid(), _counter[0]))


def fx(x, effects, tag="fx"):
    """Runs sox effects over a mono signal; the result keeps the input's peak level."""
    peak = float(np.max(np.abs(x))) or 1.0
    src, dst = _tmp(tag + "_in"), _tmp(tag + "_out")
    write_wav(src, x * (0.25 / peak))
    subprocess.run([SOX, "-R", "-D", "-q", src, dst] + effects.split(), check=True)
    y = read_wav(dst)
    os.remove(src)
    os.remove(dst)
    out_peak = float(np.max(np.abs(y))) or 1.0
    return y * (peak / out_peak)


def fit(x, n):
    if len(x) >= n:
        return x[:n]
    return np.concatenate([x, np.zeros(n - len(x))])


def secs(d):
    return int(round(d * SR))


class Track:
    """A mono buffer that sounds are mixed into at given times."""

    def __init__(self, dur):
        self.buf = np.zeros(secs(dur))

    def add(self, at, x, gain=1.0):
        i = secs(at)
        if i >= len(self.buf):
            return
        x = x[: len(self.buf) - i]
        self.buf[i : i + len(x)] += x * gain


def rng(seed):
    return np.random.Generator(np.random.PCG64(seed))


# ---------------------------------------------------------------------------
# Sources and envelopes
# ---------------------------------------------------------------------------


def timeline(dur):
    return np.arange(secs(dur)) / SR


def phase(freq, dur):
    n = secs(dur)
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,)) if np.ndim(freq) == 0 else fit(freq, n)
    return 2 * np.pi * np.cumsum(f) / SR


def sine(freq, dur):
    return np.sin(phase(freq, dur))


def saw(freq, dur, harmonics=14):
    ph = phase(freq, dur)
    top = float(np.max(freq)) if np.ndim(freq) else float(freq)
    k_max = max(1, min(harmonics, int((SR / 2.2) / max(top, 1.0))))
    return sum(np.sin(k * ph) / k for k in range(1, k_max + 1)) * 0.6


def square(freq, dur, harmonics=9):
    ph = phase(freq, dur)
    top = float(np.max(freq)) if np.ndim(freq) else float(freq)
    ks = [k for k in range(1, 2 * harmonics, 2) if k * top < SR / 2.2] or [1]
    return sum(np.sin(k * ph) / k for k in ks) * 0.8


def triangle(freq, dur):
    return (2 / np.pi) * np.arcsin(np.sin(phase(freq, dur)))


def noise(dur, seed):
    return rng(seed).uniform(-1.0, 1.0, secs(dur))


def decay(dur, tau, attack=0.002):
    t = timeline(dur)
    a = np.minimum(t / attack, 1.0) if attack > 0 else 1.0
    # the last few milliseconds go to zero, so a part that is cut short does not click
    tail = np.clip((dur - t) / min(0.005, dur / 4), 0.0, 1.0)
    return a * np.exp(-t / tau) * tail


def swell(dur, attack, release):
    t = timeline(dur)
    e = np.minimum(t / max(attack, 1e-4), 1.0)
    return e * np.minimum((dur - t) / max(release, 1e-4), 1.0).clip(0, 1)


def glide(f0, f1, dur, curve="exp"):
    t = timeline(dur) / max(dur, 1e-6)
    if curve == "exp":
        return f0 * (f1 / f0) ** t
    return f0 + (f1 - f0) * t


def note_hz(name):
    """'A4', 'C#3', 'Eb5' -> Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def resonator(x, freq, q=20.0):
    return fx(x, "bandpass %g %gq" % (freq, q))


# ---------------------------------------------------------------------------
# Instruments
# ---------------------------------------------------------------------------


def music_box(f, dur=2.2):
    out = np.zeros(secs(dur))
    for ratio, amp, tau in ((1.0, 1.0, 0.9), (3.0, 0.25, 0.35), (5.4, 0.12, 0.18), (8.9, 0.05, 0.08)):
        if f * ratio < SR / 2.2:
            out += amp * sine(f * ratio, dur) * decay(dur, tau, 0.001)
    return out


def bell(f, dur=4.0):
    out = np.zeros(secs(dur))
    for ratio, amp, tau in ((0.5, 0.4, 2.5), (1.0, 1.0, 1.8), (1.19, 0.5, 1.2), (2.0, 0.45, 0.9),
                            (2.76, 0.3, 0.6), (5.4, 0.15, 0.3)):
        if f * ratio < SR / 2.2:
            out += amp * sine(f * ratio * (1 + 0.0007 * ratio), dur) * decay(dur, tau, 0.003)
    return out


def piano(f, dur=3.0, seed=1):
    out = np.zeros(secs(dur))
    for n in range(1, 9):
        fn = f * n * np.sqrt(1 + 0.0004 * n * n)
        if fn >= SR / 2.2:
            break
        out += (1.0 / n ** 1.4) * sine(fn, dur) * decay(dur, 1.6 / n ** 0.6, 0.004)
    hammer = noise(0.03, seed) * decay(0.03, 0.006)
    out[: len(hammer)] += 0.15 * hammer
    return out


def pad(f, dur, attack=1.5, release=1.8):
    voices = [saw(f * c, dur, 8) for c in (0.996, 1.0, 1.004)]
    voices.append(0.6 * sine(f / 2, dur))
    return sum(voices) * swell(dur, attack, release)


def soft_bass(f, dur):
    return (sine(f, dur) + 0.3 * sine(2 * f, dur)) * swell(dur, 0.02, 0.3)


def drum(f0=110, f1=42, dur=0.6, tau=0.22, seed=3):
    sweep = np.concatenate([glide(f0, f1, 0.12), np.full(secs(dur) - secs(0.12), float(f1))])
    body = sine(sweep, dur) * decay(dur, tau)
    hit = fx(noise(0.05, seed), "lowpass 1800") * decay(0.05, 0.01)
    body[: len(hit)] += 0.4 * hit
    return body


# ---------------------------------------------------------------------------
# Effect parts
# ---------------------------------------------------------------------------


def wood_knock(seed, pitch=1.0, dur=0.35):
    """A heel or a knuckle on boards: a dull knock and the ringing of the plank."""
    click = fx(noise(0.03, seed), "lowpass 2500 highpass 200") * decay(0.03, 0.006)
    body = np.zeros(secs(dur))
    for f, a, tau in ((150, 1.0, 0.07), (330, 0.6, 0.05), (610, 0.35, 0.035), (1130, 0.2, 0.02)):
        body += a * sine(f * pitch, dur) * decay(dur, tau, 0.001)
    body[: len(click)] += 0.8 * click
    return body


def creak(seed, dur=0.8, f0=55.0, f1=110.0, res=(900, 1500, 2300)):
    """Stick-slip friction: a train of clicks whose rate drifts, ringing a wooden body."""
    r = rng(seed)
    n = secs(dur)
    rate = glide(f0, f1, dur) * (1 + 0.15 * np.sin(2 * np.pi * 3.1 * timeline(dur)))
    ph = np.cumsum(rate) / SR
    pulses = np.zeros(n)
    idx = np.nonzero(np.diff(np.floor(ph)) > 0)[0]
    pulses[idx] = 1.0 + 0.5 * r.uniform(-1, 1, len(idx))
    out = sum(resonator(pulses, f, 14) * g for f, g in zip(res, (1.0, 0.7, 0.4)))
    return out * swell(dur, 0.08, 0.15)


def metal_click(seed, dur=0.12, base=3200):
    r = rng(seed)
    out = np.zeros(secs(dur))
    for k in range(4):
        f = base * r.uniform(0.7, 1.6)
        out += r.uniform(0.3, 1.0) * sine(f, dur) * decay(dur, r.uniform(0.008, 0.03), 0.0005)
    tick = noise(0.004, seed) * decay(0.004, 0.001)
    out[: len(tick)] += tick
    return out


def thump(dur=0.6, f0=90, f1=45, tau=0.12, seed=11):
    body = sine(glide(f0, f1, dur), dur) * decay(dur, tau)
    crack = fx(noise(0.06, seed), "lowpass 900") * decay(0.06, 0.015)
    body[: len(crack)] += 0.7 * crack
    return body


def glass_shards(seed, dur, count, start=0.0, spread=0.5, low=2200, high=7500):
    r = rng(seed)
    t = Track(dur)
    for i in range(count):
        at = start + spread * (r.random() ** 2)
        f = r.uniform(low, high)
        d = r.uniform(0.05, 0.25)
        shard = sine(f, d) * decay(d, r.uniform(0.01, 0.06), 0.0003)
        shard += 0.5 * sine(f * 1.52, d) * decay(d, 0.015, 0.0003)
        t.add(at, shard, r.uniform(0.2, 1.0) * (1.0 - 0.6 * (at - start) / max(spread, 1e-3)))
    return t.buf


def grass_step(seed):
    r = rng(seed)
    dur = 0.25
    t = Track(dur)
    for i in range(40):
        at = 0.16 * r.random() ** 1.5
        blade = noise(0.008, seed * 100 + i) * decay(0.008, 0.002)
        t.add(at, blade, r.uniform(0.2, 1.0))
    crunch = fx(t.buf, "highpass 1500 lowpass 7000")
    thud = fx(noise(dur, seed + 7), "lowpass 300") * decay(dur, 0.04)
    return crunch + 0.8 * thud


# ---------------------------------------------------------------------------
# Effects (each well under 3 seconds)
# ---------------------------------------------------------------------------


def s_footstep_wood():
    t = Track(0.9)
    t.add(0.02, wood_knock(21, 1.0))
    t.add(0.47, wood_knock(22, 0.93), 0.85)
    return fx(t.buf, "reverb 25 50 40")


def s_footstep_grass():
    t = Track(0.9)
    t.add(0.01, grass_step(31))
    t.add(0.46, grass_step(32), 0.8)
    return t.buf


def s_louti():
    t = Track(2.2)
    for i in range(5):
        t.add(0.05 + 0.3 * i, wood_knock(40 + i, 1.0 - 0.05 * i), 1.0 - 0.08 * i)
    t.add(0.62, creak(49, 0.45, 70, 95, (700, 1250, 2000)), 0.35)
    return fx(t.buf, "reverb 45 50 70")


def s_door():
    # it plays on every change of room, so the swing is short and the fall shut does the work
    t = Track(1.7)
    t.add(0.0, metal_click(51, 0.1, 2200), 0.5)
    t.add(0.06, creak(52, 0.65, 45, 150), 1.0)
    t.add(0.78, thump(0.7, 85, 40, 0.16, 53), 1.2)
    t.add(0.80, metal_click(54, 0.12, 2600), 0.5)
    return fx(t.buf, "reverb 40 50 60")


def s_key_open_door():
    t = Track(2.0)
    for i, at in enumerate((0.02, 0.12, 0.19, 0.31)):
        t.add(at, metal_click(60 + i, 0.08, 4200), 0.5)
    t.add(0.55, metal_click(65, 0.12, 1900), 1.0)
    t.add(0.66, metal_click(66, 0.15, 1500), 1.0)
    t.add(0.85, creak(67, 0.9, 45, 110), 0.7)
    return fx(t.buf, "reverb 30 50 50")


def s_lock_door():
    t = Track(1.3)
    for j, base in enumerate((0.0, 0.55)):
        for i in range(4):
            at = base + 0.085 * i
            t.add(at, metal_click(70 + j * 10 + i, 0.1, 1300 + 300 * (i % 2)), 1.0 - 0.15 * i)
            t.add(at, thump(0.12, 180, 120, 0.03, 80 + i), 0.25)
    return fx(t.buf, "reverb 25 50 40")


def s_jiuping_break():
    t = Track(1.6)
    t.add(0.0, thump(0.3, 220, 120, 0.05, 91), 0.6)
    t.add(0.0, fx(noise(0.12, 92), "highpass 2000") * decay(0.12, 0.03), 0.6)
    t.add(0.0, glass_shards(93, 1.6, 70, 0.0, 0.55), 1.0)
    t.add(0.35, glass_shards(94, 1.2, 14, 0.0, 0.6, 3000, 8500), 0.4)
    return fx(t.buf, "reverb 30 50 50")


def s_break():
    """The title's stinger: the picture cracks and something screeches behind it."""
    dur = 2.8
    t = Track(dur)
    t.add(0.0, sine(glide(70, 28, 1.6), 1.6) * decay(1.6, 0.6), 1.0)
    t.add(0.0, fx(noise(0.5, 101), "lowpass 3000") * decay(0.5, 0.08), 0.8)
    t.add(0.0, glass_shards(102, 1.4, 60, 0.0, 0.4), 0.7)
    screech_d = 2.4
    wobble = 1 + 0.012 * np.sin(2 * np.pi * 7.3 * timeline(screech_d))
    screech = (saw(880 * wobble, screech_d, 10) + saw(932 * wobble, screech_d, 10) + saw(1318, screech_d, 8))
    screech = fx(screech * swell(screech_d, 0.05, 1.8), "bandpass 1400 1.2q")
    t.add(0.05, screech, 0.45)
    return fx(t.buf, "reverb 70 40 100")


def s_jianjiao():
    """A scream: a strained voice that rises and cracks, shaped by three formants."""
    dur = 2.3
    r = rng(111)
    tt = timeline(dur)
    jitter = np.interp(tt, np.linspace(0, dur, 160), r.uniform(-1, 1, 160))
    contour = np.interp(tt, [0, 0.12, 0.5, 1.4, dur], [700, 1250, 1380, 1300, 850])
    pitch = contour * (1 + 0.045 * np.sin(2 * np.pi * 7.5 * tt) + 0.05 * jitter)
    rough = 1 + 0.5 * np.sin(2 * np.pi * pitch / 2 * tt)  # the voice breaking into a rasp
    src = saw(pitch, dur, 10) * rough + 0.8 * noise(dur, 112)
    voice = sum(resonator(src, f, q) * g for f, q, g in ((1100, 3, 1.0), (2200, 4, 0.8), (3300, 5, 0.6)))
    voice *= swell(dur, 0.04, 0.9)
    return fx(fx(voice, "overdrive 8"), "reverb 50 50 80")


def s_goast_dead():
    dur = 2.8
    tt = timeline(dur)
    pitch = glide(460, 230, dur) * (1 + 0.04 * np.sin(2 * np.pi * 4.2 * tt))
    moan = triangle(pitch, dur) + 0.7 * triangle(pitch * 1.006, dur) + 0.4 * sine(pitch * 1.5, dur)
    breath = fx(noise(dur, 121), "bandpass 700 1q")
    body = (moan + 0.5 * breath) * swell(dur, 0.4, 1.2)
    return fx(body, "chorus 0.6 0.9 55 0.4 0.25 2 -t reverb 90 50 100")


def s_rat():
    t = Track(1.2)
    r = rng(131)
    for i, at in enumerate((0.0, 0.16, 0.27, 0.75)):
        d = r.uniform(0.05, 0.09)
        f = glide(3600, 5200, d) * (1 + 0.08 * np.sin(2 * np.pi * 45 * timeline(d)))
        t.add(at, sine(f, d) * swell(d, 0.008, 0.02), 0.8)
    for i in range(26):
        at = 0.35 + 0.35 * r.random()
        scratch = fx(noise(0.012, 140 + i), "highpass 2500") * decay(0.012, 0.003)
        t.add(at, scratch, r.uniform(0.15, 0.45))
    return fx(t.buf, "reverb 20 50 30")


def page_swish(seed, dur=0.3):
    r = rng(seed)
    body = fx(noise(dur, seed), "bandpass 3200 0.8q") * swell(dur, dur * 0.5, dur * 0.45)
    t = Track(dur)
    for i in range(8):
        t.add(dur * r.random(), noise(0.004, seed + i) * decay(0.004, 0.001), r.uniform(0.2, 0.6))
    return body + t.buf


def s_note_fy():
    t = Track(0.6)
    t.add(0.02, page_swish(151, 0.32))
    t.add(0.3, fx(noise(0.05, 152), "lowpass 2500") * decay(0.05, 0.012), 0.4)
    return fx(t.buf, "reverb 15 50 30")


def s_book():
    t = Track(0.9)
    t.add(0.0, page_swish(161, 0.25), 0.5)
    t.add(0.18, page_swish(162, 0.2), 0.4)
    clap = fx(noise(0.08, 163), "lowpass 1200 highpass 120") * decay(0.08, 0.02)
    t.add(0.42, clap, 1.0)
    t.add(0.42, thump(0.3, 130, 70, 0.05, 164), 0.5)
    return fx(t.buf, "reverb 20 50 40")


def s_tvswitch():
    dur = 1.4
    t = Track(dur)
    t.add(0.0, metal_click(171, 0.06, 2500), 0.8)
    static = fx(noise(1.2, 172), "highpass 400") * (decay(1.2, 0.35, 0.02) + 0.08 * swell(1.2, 0.01, 0.6))
    t.add(0.05, static, 0.6)
    hum = (sine(50, 1.3) + 0.5 * sine(100, 1.3) + 0.25 * sine(150, 1.3)) * swell(1.3, 0.1, 0.4)
    t.add(0.05, hum, 0.35)
    t.add(0.08, sine(9800, 1.2) * swell(1.2, 0.2, 0.4), 0.06)
    return t.buf


def s_fall_down():
    t = Track(1.4)
    t.add(0.0, fx(noise(0.3, 181), "bandpass 900 0.7q") * swell(0.3, 0.25, 0.05), 0.35)
    t.add(0.3, thump(0.6, 110, 50, 0.12, 182), 1.0)
    t.add(0.62, thump(0.3, 140, 80, 0.05, 183), 0.35)
    t.add(0.8, thump(0.2, 160, 100, 0.03, 184), 0.15)
    return fx(t.buf, "reverb 35 50 50")


def s_hole():
    dur = 2.0
    t = Track(dur)
    rumble = fx(noise(1.6, 191), "lowpass 180") * swell(1.6, 0.5, 0.6)
    t.add(0.0, rumble, 1.0)
    r = rng(192)
    for i in range(40):
        at = 0.15 + 1.1 * r.random()
        t.add(at, fx(noise(0.03, 200 + i), "bandpass %d 2q" % r.integers(300, 1500)) * decay(0.03, 0.008),
              r.uniform(0.1, 0.4))
    t.add(1.25, thump(0.7, 80, 35, 0.2, 193), 1.3)
    return fx(t.buf, "reverb 50 50 70")


def s_magic():
    dur = 2.4
    t = Track(dur)
    for i, n in enumerate(("A4", "C#5", "E5", "A5", "C#6", "E6")):
        t.add(0.08 * i, bell(note_hz(n), 1.6), 0.5)
    r = rng(211)
    for i in range(30):
        t.add(0.1 + 1.2 * r.random(), sine(r.uniform(4000, 9000), 0.06) * decay(0.06, 0.015), r.uniform(0.05, 0.2))
    swoosh = fx(noise(1.2, 212), "bandpass 2500 0.6q") * swell(1.2, 0.5, 0.6)
    t.add(0.0, swoosh, 0.25)
    return fx(t.buf, "chorus 0.7 0.9 45 0.4 0.3 2 -s reverb 80 50 100")


def chirp(seed, at_scale=1.0):
    r = rng(seed)
    d = r.uniform(0.05, 0.11)
    f = glide(r.uniform(4200, 5200) * at_scale, r.uniform(2400, 3100) * at_scale, d)
    f = f * (1 + 0.05 * np.sin(2 * np.pi * 60 * timeline(d)))
    return sine(f, d) * swell(d, 0.01, 0.03)


def s_bird1():
    t = Track(1.8)
    at = 0.02
    r = rng(221)
    for i in range(9):
        t.add(at, chirp(222 + i, 1.0 if i < 6 else 0.85), r.uniform(0.6, 1.0))
        at += 0.09 if i % 3 != 2 else 0.28
    return fx(t.buf, "reverb 30 50 60")


def ui_blip(freqs, step, dur, kind=sine, tau=0.05):
    t = Track(step * len(freqs) + dur)
    for i, f in enumerate(freqs):
        t.add(step * i, kind(f, dur) * decay(dur, tau, 0.002))
    return fx(t.buf, "reverb 15 50 20")


def s_cursor():
    return ui_blip((988, 1319), 0.05, 0.12)


def s_cursor02():
    return ui_blip((659, 988), 0.07, 0.18, triangle, 0.07)


def s_cursor03():
    return fx(wood_knock(231, 2.2, 0.12) + 0.3 * sine(1760, 0.12) * decay(0.12, 0.02), "reverb 10 50 20")


# Generic palette ------------------------------------------------------------


def s_thud():
    return fx(thump(0.9, 95, 38, 0.18, 241), "reverb 35 50 50")


def s_heartbeat():
    t = Track(1.6)
    for at, g in ((0.0, 1.0), (0.22, 0.7), (0.9, 1.0), (1.12, 0.7)):
        t.add(at, sine(glide(70, 45, 0.25), 0.25) * decay(0.25, 0.06, 0.01), g)
    return fx(t.buf, "lowpass 200")


def s_knock():
    t = Track(1.4)
    for i, at in enumerate((0.0, 0.22, 0.44)):
        t.add(at, wood_knock(250 + i, 0.8, 0.3), 1.0)
        t.add(at, thump(0.2, 120, 80, 0.04, 255 + i), 0.4)
    return fx(t.buf, "reverb 40 50 60")


def s_clock_tick():
    t = Track(2.1)
    for i in range(4):
        t.add(0.5 * i, metal_click(260 + i, 0.08, 2400 if i % 2 == 0 else 1900), 1.0)
        t.add(0.5 * i, wood_knock(270 + i, 2.5, 0.08), 0.4)
    return fx(t.buf, "reverb 30 50 40")


def s_drip():
    t = Track(1.3)
    for at, f in ((0.0, 1300), (0.7, 1150)):
        d = 0.08
        t.add(at, sine(glide(f * 0.7, f * 1.6, d), d) * decay(d, 0.02, 0.001), 1.0)
    return fx(t.buf, "reverb 80 50 100")


def s_wind():
    dur = 2.8
    gust = fx(noise(dur, 281), "bandpass 500 0.5q")
    howl = sine(glide(300, 420, dur) * (1 + 0.03 * np.sin(2 * np.pi * 0.9 * timeline(dur))), dur)
    return fx((gust + 0.15 * howl) * swell(dur, 1.0, 1.3), "reverb 60 50 80")


def s_whisper():
    dur = 2.4
    r = rng(291)
    tt = timeline(dur)
    syll = np.interp(tt, np.linspace(0, dur, 18), r.uniform(0.0, 1.0, 18)) ** 2
    hiss = fx(noise(dur, 292), "bandpass 2600 1.5q") + 0.6 * fx(noise(dur, 293), "bandpass 5200 2q")
    return fx(hiss * syll * swell(dur, 0.2, 0.5), "reverb 60 50 90 echo 0.8 0.7 180 0.3")


def s_chain():
    t = Track(1.5)
    r = rng(301)
    for i in range(18):
        at = 0.9 * r.random() ** 0.7
        t.add(at, metal_click(310 + i, 0.15, r.uniform(1500, 3500)), r.uniform(0.3, 1.0))
    return fx(t.buf, "reverb 40 50 60")


def s_switch():
    t = Track(0.4)
    t.add(0.0, metal_click(321, 0.06, 3000), 0.6)
    t.add(0.02, wood_knock(322, 1.8, 0.1), 0.8)
    return fx(t.buf, "reverb 15 50 20")


def s_drawer():
    t = Track(1.2)
    slide = fx(noise(0.6, 331), "bandpass 600 0.8q") * swell(0.6, 0.1, 0.2)
    t.add(0.0, slide, 0.6)
    t.add(0.0, creak(332, 0.6, 80, 120, (500, 1100, 1800)), 0.4)
    t.add(0.62, wood_knock(333, 0.9), 1.0)
    return fx(t.buf, "reverb 25 50 40")


def s_creak():
    return fx(creak(341, 1.6, 30, 85, (650, 1200, 2100)), "reverb 40 50 60")


def s_bell():
    return fx(bell(note_hz("D4"), 2.8), "reverb 70 50 100")


def s_crow():
    t = Track(1.7)
    for at in (0.0, 0.55):
        d = 0.36
        f = glide(640, 520, d) * (1 + 0.02 * np.sin(2 * np.pi * 30 * timeline(d)))
        src = saw(f, d, 14) + 0.4 * noise(d, 351)
        caw = sum(resonator(src, fr, 5) * g for fr, g in ((1100, 1.0), (1900, 0.6)))
        t.add(at, fx(caw * swell(d, 0.02, 0.15), "overdrive 12"), 1.0)
    return fx(t.buf, "reverb 40 50 70")


def s_stinger():
    dur = 2.6
    t = Track(dur)
    for n in ("C2", "C#2", "G2", "F#3"):
        t.add(0.0, piano(note_hz(n), 2.5, 361), 0.6)
    t.add(0.0, sine(glide(60, 30, 1.5), 1.5) * decay(1.5, 0.5), 0.8)
    return fx(t.buf, "reverb 80 50 100")


def s_item_get():
    t = Track(1.5)
    for i, n in enumerate(("E5", "G#5", "B5")):
        t.add(0.09 * i, music_box(note_hz(n), 1.2), 0.7)
    return fx(t.buf, "reverb 50 50 70")


def s_thunder():
    dur = 2.9
    crack = fx(noise(0.25, 371), "highpass 800") * decay(0.25, 0.05)
    roll = fx(noise(dur, 372), "lowpass 220") * swell(dur, 0.3, 2.2)
    t = Track(dur)
    t.add(0.0, crack, 0.6)
    t.add(0.05, roll, 1.0)
    return fx(t.buf, "reverb 70 50 100")


def s_match():
    t = Track(1.4)
    t.add(0.0, fx(noise(0.15, 381), "bandpass 3500 0.7q") * swell(0.15, 0.03, 0.08), 0.8)
    flare = fx(noise(1.1, 382), "lowpass 1800") * (decay(1.1, 0.2, 0.01) + 0.1)
    t.add(0.12, flare * swell(1.1, 0.01, 0.3), 0.7)
    return t.buf


# ---------------------------------------------------------------------------
# Music (loops of 24 s or more; the two game-over pieces play once)
# ---------------------------------------------------------------------------

TAIL = 5.0


def render_loop(length, build, master="reverb 70 50 100"):
    """Renders a loop: build(track) writes [0, length + TAIL); the tail is folded onto the start."""
    t = Track(length + TAIL)
    build(t, length)
    y = fx(t.buf, master) if master else t.buf
    y = fit(y, secs(length + TAIL))
    n = secs(length)
    head = y[:n].copy()
    head[: len(y) - n] += y[n:]
    return head


def render_once(length, build, master="reverb 70 50 100", fade=3.0):
    t = Track(length)
    build(t, length)
    y = fx(t.buf, master) if master else t.buf
    y = fit(y, secs(length))
    return y * swell(length, 0.01, fade)


def chord_pads(t, chords, bar, gain=0.22, filt="lowpass 1400"):
    """Soft string chords; each overlaps the next a little so the changes are smooth."""
    for i, chord in enumerate(chords):
        voices = sum(pad(note_hz(n), bar + 1.5, 1.2, 1.6) for n in chord)
        t.add(i * bar, fx(voices, filt) * len(chord), gain)
    return t


def m_bgm_house():
    bar = 4.0  # 60 bpm, six bars

    def build(t, length):
        drone = Track(length + TAIL)
        for n in ("A1", "E2"):
            drone.add(0, sine(note_hz(n), length + TAIL) * (0.7 + 0.3 * np.sin(2 * np.pi * timeline(length + TAIL) / 8)), 0.15)
        t.buf += drone.buf
        melody = [(0, "A4"), (1.5, "C5"), (2, "B4"), (3, "E4"), (4, "A4"), (5.5, "C5"), (6, "D5"), (7, "B4"),
                  (8, "A4"), (9, "G#4"), (10, "E4"), (12, "F4"), (13, "E4"), (14, "D#4"), (16, "E4"),
                  (17.5, "A4"), (18, "C5"), (19, "B4"), (20, "A4"), (22, "E4")]
        for beat, n in melody:
            t.add(beat, music_box(note_hz(n), 2.6), 0.45)
        for b in range(0, 24, 4):
            t.add(b, piano(note_hz("A2" if b % 8 == 0 else "F2"), 3.5, 400 + b), 0.25)
        for b in range(24):
            t.add(b + 0.5, metal_click(410 + b, 0.05, 2600), 0.03)

    return render_loop(24.0, build, "reverb 85 50 100 lowpass 5000")


def m_bgm_cellar():
    def build(t, length):
        full = length + TAIL
        tt = timeline(full)
        # two low tones a fraction apart beat slowly against each other; periods divide the loop
        t.add(0, sine(55.0, full) + sine(55.0 + 1 / 6, full), 0.2)
        air = fx(noise(full, 501), "lowpass 250")
        t.add(0, air * (0.6 + 0.4 * np.sin(2 * np.pi * tt / 12)), 0.5)
        r = rng(502)
        for i in range(14):
            at = length * (i + r.random() * 0.6) / 14
            d = 0.08
            f = r.uniform(900, 1500)
            t.add(at, sine(glide(f * 0.7, f * 1.6, d), d) * decay(d, 0.02, 0.001), 0.25)
        for at in (5.0, 17.5):
            t.add(at, fx(metal_click(503 + int(at), 0.4, 700), "lowpass 1500"), 0.35)
        for at in (9.0, 21.0):
            t.add(at, piano(note_hz("D#2"), 4.0, 504), 0.2)

    return render_loop(24.0, build, "reverb 95 50 100")


def m_bgm_forest():
    def build(t, length):
        full = length + TAIL
        tt = timeline(full)
        wind = fx(noise(full, 601), "bandpass 450 0.4q")
        t.add(0, wind * (0.5 + 0.5 * np.sin(2 * np.pi * tt / 12) ** 2), 0.35)
        # crickets: bursts of a high chirp, four to a second
        for k in range(int(length * 2)):
            at = k * 0.5 + 0.05 * (k % 3)
            d = 0.07
            t.add(at, sine(4400, d) * (0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 60 * timeline(d)))) * swell(d, 0.01, 0.02), 0.04)
        for at in (3.0, 15.0):
            for j, off in enumerate((0.0, 0.5, 0.75)):
                d = 0.35
                hoot = sine(glide(400, 360, d), d) * swell(d, 0.05, 0.2)
                t.add(at + off, fx(hoot, "lowpass 900"), 0.25)
        chord_pads(t, [("D3", "F3", "A3"), ("C3", "E3", "G3"), ("Bb2", "D3", "F3"), ("A2", "C#3", "E3")], 6.0, 0.05)

    return render_loop(24.0, build, "reverb 70 50 100")


def m_bgm_dream():
    def build(t, length):
        chords = [("C3", "E3", "G3", "B3"), ("A2", "E3", "G3", "C4"), ("F2", "A3", "C4", "E4"),
                  ("F#2", "A3", "C4", "E4")]
        chord_pads(t, chords, 6.0, 0.06)
        notes = ["E5", "B4", "G5", "C5", "A5", "E5", "C6", "F#5"]
        for i, n in enumerate(notes * 2):
            t.add(i * 1.5, bell(note_hz(n), 3.5)[::-1] * 0.6 + bell(note_hz(n), 3.5) * 0.4, 0.18)

    return render_loop(24.0, build, "chorus 0.6 0.9 55 0.4 0.25 2 -t reverb 95 40 100")


def m_bgm_chase():
    beat = 60.0 / 140  # 14 bars of four: 24 s

    def build(t, length):
        beats = int(round(length / beat))
        for b in range(beats):
            t.add(b * beat, drum(120, 45, 0.5, 0.16, 700 + b % 4), 0.9 if b % 4 == 0 else 0.6)
            if b % 2 == 1:
                t.add(b * beat + beat / 2, drum(220, 120, 0.2, 0.05, 710), 0.3)
            root = "E1" if (b // 8) % 2 == 0 else "F1"
            t.add(b * beat, soft_bass(note_hz(root), beat * 0.9), 0.5)
            t.add(b * beat + beat / 2, soft_bass(note_hz(root) * 2, beat * 0.4), 0.25)
        strings_len = length + TAIL
        trem = 0.6 + 0.4 * np.sign(np.sin(2 * np.pi * 9.33 * timeline(strings_len)))
        strings = fx(saw(note_hz("B4"), strings_len) + saw(note_hz("C5"), strings_len), "lowpass 2500")
        t.add(0, strings * trem, 0.1)
        for b in range(0, beats, 16):
            t.add(b * beat, piano(note_hz("E2"), 3.0, 720) + piano(note_hz("A#2"), 3.0, 721), 0.35)

    return render_loop(24.0, build, "reverb 40 50 60")


def m_bgm_sad():
    beat = 60.0 / 72  # eight bars of four

    def build(t, length):
        chords = [("D3", "F3", "A3"), ("Bb2", "D3", "F3"), ("G2", "Bb2", "D3"), ("A2", "C#3", "E3")]
        chord_pads(t, chords * 2, beat * 4, 0.05)
        melody = [("A4", 0), ("F4", 1.5), ("E4", 2), ("D4", 3), ("F4", 4), ("D5", 5.5), ("C5", 6), ("Bb4", 7),
                  ("A4", 8), ("G4", 9.5), ("F4", 10), ("D4", 11), ("E4", 12), ("C#4", 13.5), ("E4", 14),
                  ("A4", 15), ("A4", 16), ("F4", 17.5), ("E4", 18), ("D4", 19), ("Bb4", 20), ("A4", 21.5),
                  ("G4", 22), ("F4", 23), ("E4", 24), ("F4", 25.5), ("G4", 26), ("E4", 27), ("D4", 28)]
        for n, b in melody:
            t.add(b * beat, piano(note_hz(n), 3.0, 800), 0.35)
        for i, root in enumerate(("D2", "Bb1", "G1", "A1") * 2):
            t.add(i * 4 * beat, piano(note_hz(root), 3.5, 810 + i), 0.3)

    return render_loop(32 * beat, build, "reverb 80 50 100")


def m_bgm2():
    """The last scene: a lullaby from a music box, a little out of tune."""
    beat = 60.0 / 80  # eight bars of four: 24 s

    def build(t, length):
        melody = [("G5", 0), ("E5", 1), ("E5", 2), ("F5", 3), ("D5", 4), ("D5", 5), ("C5", 6), ("D5", 6.5),
                  ("E5", 7), ("F5", 7.5), ("G5", 8), ("G5", 9), ("G5", 10), ("A5", 11.5), ("G5", 12),
                  ("E5", 13), ("C5", 14), ("E5", 16), ("D5", 17), ("D5", 18), ("E5", 19), ("F5", 20),
                  ("E5", 21), ("D5", 22), ("C5", 24), ("E5", 25), ("G5", 26), ("E5", 27), ("D5", 28),
                  ("B4", 29), ("C5", 30)]
        for i, (n, b) in enumerate(melody):
            detune = 1.0 + 0.003 * ((i * 7) % 5 - 2)
            t.add(b * beat, music_box(note_hz(n) * detune, 2.4), 0.5)
        for i, root in enumerate(("C3", "G2", "A2", "E2", "F2", "C3", "G2", "C3")):
            t.add(i * 4 * beat, music_box(note_hz(root) * 2, 3.0), 0.25)
            t.add(i * 4 * beat + 2 * beat, music_box(note_hz(root) * 3, 2.0), 0.15)

    return render_loop(32 * beat, build, "reverb 75 50 100")


def m_gameover():
    def build(t, length):
        for n in ("C2", "C#2", "F#2", "G2"):
            t.add(0.0, piano(note_hz(n), 6.0, 900), 0.5)
        t.add(0.0, sine(glide(65, 30, 3.0), 3.0) * decay(3.0, 1.0), 0.6)
        for i, n in enumerate(("G4", "F#4", "Eb4", "D4", "C4", "B3", "Ab3", "G3")):
            t.add(3.0 + 1.6 * i, piano(note_hz(n), 4.0, 910 + i), 0.35)
        chord_pads(t, [("C3", "Eb3", "G3"), ("Ab2", "C3", "Eb3"), ("G2", "B2", "D3")], 7.0, 0.05)
        t.add(15.5, piano(note_hz("C2"), 6.0, 930) + piano(note_hz("G2"), 6.0, 931), 0.4)

    return render_once(22.0, build, fade=4.0)


def m_gameover_end2():
    def build(t, length):
        chords = [("A2", "C3", "E3"), ("F2", "A2", "C3"), ("C3", "E3", "G3"), ("G2", "B2", "D3")]
        chord_pads(t, chords, 6.0, 0.06)
        melody = [("E5", 0), ("D5", 1.5), ("C5", 3), ("B4", 4.5), ("A4", 6), ("C5", 7.5), ("F4", 9), ("A4", 10.5),
                  ("G4", 12), ("E4", 13.5), ("G4", 15), ("C5", 16.5), ("B4", 18), ("D5", 19.5), ("B4", 21),
                  ("A4", 22.5)]
        for n, at in melody:
            t.add(at, bell(note_hz(n), 3.5), 0.2)

    return render_once(26.0, build, fade=4.0)


# ---------------------------------------------------------------------------
# The list: name -> (maker, kind, mix group). Kind "music" encodes at a higher rate. The group
# sets how loud the sound is made (its RMS over the whole file), by what it does in play: the
# interface and the soft sounds of walking and of the house's small noises quiet, the objects
# in between, stingers and deaths loud, the music under the effects.
# ---------------------------------------------------------------------------

MIX_RMS_DB = {"interface": -25.0, "soft": -25.0, "object": -20.5, "stinger": -13.5, "music": -22.0}
PEAK_CEILING = 0.89  # -1 dB: the loudest sample of any file


def rms_db(y):
    return 20.0 * math.log10(max(1e-9, float(np.sqrt(np.mean(np.square(y))))))


def mix_to(y, target_db):
    """Gain to the group's loudness, with a soft limit that keeps every sample under the ceiling;
    a few rounds so that the limiting does not leave it short."""
    out = y
    gain = 10.0 ** ((target_db - rms_db(y)) / 20.0)
    for _ in range(6):
        out = PEAK_CEILING * np.tanh(y * gain / PEAK_CEILING)
        gain *= 10.0 ** ((target_db - rms_db(out)) / 20.0)
    return out

SOUNDS = {
    "bird1": (s_bird1, "effect", "object"),
    "book": (s_book, "effect", "object"),
    "break": (s_break, "effect", "stinger"),
    "cursor": (s_cursor, "effect", "interface"),
    "cursor02": (s_cursor02, "effect", "interface"),
    "cursor03": (s_cursor03, "effect", "interface"),
    "door": (s_door, "effect", "object"),
    "fall_down": (s_fall_down, "effect", "object"),
    "footstep_grass": (s_footstep_grass, "effect", "soft"),
    "footstep_wood": (s_footstep_wood, "effect", "soft"),
    "goast_dead": (s_goast_dead, "effect", "stinger"),
    "hole": (s_hole, "effect", "stinger"),
    "jianjiao": (s_jianjiao, "effect", "stinger"),
    "jiuping_break": (s_jiuping_break, "effect", "object"),
    "key_open_door": (s_key_open_door, "effect", "object"),
    "lock_door": (s_lock_door, "effect", "object"),
    "louti": (s_louti, "effect", "soft"),
    "magic": (s_magic, "effect", "object"),
    "note_fy": (s_note_fy, "effect", "object"),
    "rat": (s_rat, "effect", "object"),
    "tvswitch": (s_tvswitch, "effect", "object"),
    "bell": (s_bell, "effect", "object"),
    "chain": (s_chain, "effect", "object"),
    "clock_tick": (s_clock_tick, "effect", "soft"),
    "creak": (s_creak, "effect", "soft"),
    "crow": (s_crow, "effect", "object"),
    "drawer": (s_drawer, "effect", "object"),
    "drip": (s_drip, "effect", "soft"),
    "heartbeat": (s_heartbeat, "effect", "object"),
    "item_get": (s_item_get, "effect", "interface"),
    "knock": (s_knock, "effect", "object"),
    "match": (s_match, "effect", "object"),
    "stinger": (s_stinger, "effect", "stinger"),
    "switch": (s_switch, "effect", "interface"),
    "thud": (s_thud, "effect", "object"),
    "thunder": (s_thunder, "effect", "stinger"),
    "whisper": (s_whisper, "effect", "object"),
    "wind": (s_wind, "effect", "object"),
    "bgm2": (m_bgm2, "music", "music"),
    "bgm_cellar": (m_bgm_cellar, "music", "music"),
    "bgm_chase": (m_bgm_chase, "music", "music"),
    "bgm_dream": (m_bgm_dream, "music", "music"),
    "bgm_forest": (m_bgm_forest, "music", "music"),
    "bgm_house": (m_bgm_house, "music", "music"),
    "bgm_sad": (m_bgm_sad, "music", "music"),
    "gameover": (m_gameover, "music", "music"),
    "gameover_end2": (m_gameover_end2, "music", "music"),
}


def make(name, out_dir):
    maker, kind, group = SOUNDS[name]
    y = maker()
    peak = float(np.max(np.abs(y))) or 1.0
    y = y / peak
    if kind == "effect":
        # effects stay under three seconds; a few milliseconds of fade keep the ends quiet
        y = y[: secs(2.8)]
        y = y * swell(len(y) / SR, 0.002, 0.03)
    y = mix_to(y, MIX_RMS_DB[group])
    wav = os.path.join(WORK, name + ".wav")
    write_wav(wav, y)
    rate = "96" if kind == "music" else "64"
    mp3 = os.path.join(out_dir, name + ".mp3")
    subprocess.run([LAME, "--quiet", "-m", "m", "-b", rate, "--cbr", "--noreplaygain", wav, mp3], check=True)
    os.remove(wav)
    return name, len(y) / SR


def repeat_check(a):
    """Two runs of the same sounds must give the same files, byte for byte."""
    global SOX, LAME, WORK
    SOX, LAME = a.sox, a.lame
    names = [n for n in a.only.split(",") if n] or ["door", "jiuping_break", "rat", "bgm_cellar"]
    outs = []
    for run in ("a", "b"):
        out = os.path.join(a.repeat_check, run)
        WORK = os.path.join(a.repeat_check, run + "-work")
        os.makedirs(out, exist_ok=True)
        os.makedirs(WORK, exist_ok=True)
        for n in names:
            make(n, out)
        outs.append(out)
    failed = 0
    for n in names:
        with open(os.path.join(outs[0], n + ".mp3"), "rb") as f1, open(os.path.join(outs[1], n + ".mp3"), "rb") as f2:
            same = f1.read() == f2.read()
        print("%s %s.mp3" % ("same" if same else "DIFFERENT", n))
        failed += 0 if same else 1
    print("%d passed, %d failed" % (len(names) - failed, failed))
    return 1 if failed else 0


def main():
    global SOX, LAME, WORK
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", default="")
    p.add_argument("--work", default=None)
    p.add_argument("--only", default="")
    p.add_argument("--sox", default="sox")
    p.add_argument("--lame", default="lame")
    p.add_argument("--stamp", default="")
    p.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    p.add_argument("--repeat-check", default="")
    a = p.parse_args()
    if a.repeat_check:
        return repeat_check(a)
    if not a.out:
        p.error("--out is needed")
    SOX, LAME = a.sox, a.lame
    WORK = a.work or os.path.join(a.out, ".work")
    os.makedirs(a.out, exist_ok=True)
    os.makedirs(WORK, exist_ok=True)
    names = [n for n in a.only.split(",") if n] or sorted(SOUNDS)
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        print("make_sounds: unknown sound %s" % ", ".join(unknown), file=sys.stderr)
        return 2
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for name, length in pool.map(make, names, [a.out] * len(names)):
            print("  %-16s %5.2f s" % (name + ".mp3", length))
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write("\n".join(names) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
