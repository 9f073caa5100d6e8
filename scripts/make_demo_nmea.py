#!/usr/bin/env python3
"""Writes the demo receiver log: a made-up short flight from Renton (KRNT, runway 16) to Tacoma
Narrows (KTIW, runway 17), about 20 nm, as RMC and GGA sentences at 1 Hz with their checksums:
a few seconds without a fix, taxi, run-up, takeoff, climb, cruise at 2000 ft, approach,
landing, taxi. Positions follow the sample airport file; sample data, not for navigation.

Usage: scripts/make_demo_nmea.py [OUT.nmea]   (default resources/gps/demo-flight.nmea)
"""
import math
import sys

START = (16, 0, 0)  # UTC
DATE = "140626"     # 14 June 2026
VARIATION = "15.5,E"
NM_PER_DEG_LAT = 60.0

# (latitude, longitude east positive, target speed kt, target altitude ft) to steer to in turn.
FIELD_RNT = 32
FIELD_TIW = 294
ROUTE = [
    (47.5004, -122.2173, 12, FIELD_RNT),   # taxi to the threshold of runway 16
    (47.4858, -122.2143, 70, FIELD_RNT),   # takeoff roll along runway 16
    (47.4560, -122.2080, 90, 1000),        # climb out on the runway heading
    (47.3740, -122.5620, 110, 2000),       # cruise to the final of runway 17 at Tacoma Narrows
    (47.3160, -122.5706, 75, 1000),        # 2.5 nm final
    (47.2747, -122.5770, 65, FIELD_TIW),   # threshold of runway 17
    (47.2660, -122.5784, 10, FIELD_TIW),   # roll-out
    (47.2640, -122.5740, 8, FIELD_TIW),    # taxi off to the apron
]


def checksum(body):
    s = 0
    for c in body.encode("ascii"):
        s ^= c
    return "%02X" % s


def sentence(body):
    return "$%s*%s\r\n" % (body, checksum(body))


def nmea_lat(lat):
    a = abs(lat)
    d = int(a)
    return "%02d%07.4f,%s" % (d, (a - d) * 60, "N" if lat >= 0 else "S")


def nmea_lon(lon):
    a = abs(lon)
    d = int(a)
    return "%03d%07.4f,%s" % (d, (a - d) * 60, "E" if lon >= 0 else "W")


def bearing_distance(lat1, lon1, lat2, lon2):
    """Course (degrees true) and distance (nm) on a flat patch of the earth."""
    dy = (lat2 - lat1) * NM_PER_DEG_LAT
    dx = (lon2 - lon1) * NM_PER_DEG_LAT * math.cos(math.radians((lat1 + lat2) / 2))
    return math.degrees(math.atan2(dx, dy)) % 360, math.hypot(dx, dy)


def hms(t):
    t += START[0] * 3600 + START[1] * 60 + START[2]
    return "%02d%02d%02d.00" % (t // 3600 % 24, t // 60 % 60, t % 60)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/gps/demo-flight.nmea"
    lines = []
    t = 0
    # The receiver still searching.
    for _ in range(3):
        lines.append(sentence("GPRMC,%s,V,,,,,,,%s,,,N" % (hms(t), DATE)))
        lines.append(sentence("GPGGA,%s,,,,,0,00,99.9,,M,,M,," % hms(t)))
        t += 1
    lat, lon = 47.4990, -122.2125  # the apron at Renton
    speed, altitude, course = 0.0, float(FIELD_RNT), 300.0
    hold = {1: 20}  # seconds of run-up before the takeoff roll
    leg = 0
    while leg < len(ROUTE):
        tlat, tlon, tspeed, talt = ROUTE[leg]
        want, left = bearing_distance(lat, lon, tlat, tlon)
        if leg in hold and hold[leg] > 0:
            # Lined up on the runway for the run-up.
            hold[leg] -= 1
            speed = 0.0
            course = want
        else:
            # Turn at 3 degrees a second at most, toward the next point.
            turn = (want - course + 540) % 360 - 180
            course = (course + max(-3.0, min(3.0, turn))) % 360
            # Speed up 3 kt a second, slow down 2 kt a second.
            speed += max(-2.0, min(3.0, tspeed - speed))
            # Climb or descend evenly to reach the point's altitude there, 700 ft/min at most.
            seconds_left = max(left / max(speed, 1.0) * 3600, 1.0)
            rate = max(-700 / 60, min(700 / 60, (talt - altitude) / seconds_left))
            altitude += rate
            step = speed / 3600
            lat += step * math.cos(math.radians(course)) / NM_PER_DEG_LAT
            lon += step * math.sin(math.radians(course)) / (
                NM_PER_DEG_LAT * math.cos(math.radians(lat)))
            if left <= max(step * 1.5, 0.01):
                leg += 1
        lines.append(sentence("GPRMC,%s,A,%s,%s,%05.1f,%05.1f,%s,%s,A" % (
            hms(t), nmea_lat(lat), nmea_lon(lon), speed, course, DATE, VARIATION)))
        lines.append(sentence("GPGGA,%s,%s,%s,1,09,0.9,%.1f,M,-19.0,M,," % (
            hms(t), nmea_lat(lat), nmea_lon(lon), altitude * 0.3048)))
        t += 1
    # Stopped on the apron for a few seconds.
    for _ in range(5):
        lines.append(sentence("GPRMC,%s,A,%s,%s,000.0,,%s,%s,A" % (
            hms(t), nmea_lat(lat), nmea_lon(lon), DATE, VARIATION)))
        lines.append(sentence("GPGGA,%s,%s,%s,1,09,0.9,%.1f,M,-19.0,M,," % (
            hms(t), nmea_lat(lat), nmea_lon(lon), altitude * 0.3048)))
        t += 1
    with open(out, "w", newline="") as f:
        f.writelines(lines)
    print("%s: %d sentences, %d s" % (out, len(lines), t))


if __name__ == "__main__":
    main()
