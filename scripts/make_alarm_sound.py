#!/usr/bin/env python3
"""Writes the timers' own alarm sound: three short beeps of a pure 880 Hz sine, 16-bit mono
PCM at 22050 Hz, each faded in and out over 5 ms so that it does not click.

Usage: scripts/make_alarm_sound.py [OUT.wav]   (default resources/sounds/alarm.wav)
"""
import math
import struct
import sys
import wave

RATE = 22050
FREQUENCY = 880.0
BEEP = 0.15  # seconds
GAP = 0.10
BEEPS = 3
FADE = 0.005
VOLUME = 0.5


def samples():
    out = []
    beep = int(RATE * BEEP)
    fade = int(RATE * FADE)
    for n in range(BEEPS):
        for i in range(beep):
            gain = min(1.0, i / fade, (beep - 1 - i) / fade)
            value = VOLUME * gain * math.sin(2 * math.pi * FREQUENCY * i / RATE)
            out.append(int(round(value * 32767)))
        if n + 1 < BEEPS:
            out.extend([0] * int(RATE * GAP))
    return out


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "resources/sounds/alarm.wav"
    data = samples()
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(struct.pack("<%dh" % len(data), *data))


if __name__ == "__main__":
    main()
