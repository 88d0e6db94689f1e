#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz programs into fuzz/corpus/<name>/.

Each seed is built from the wire and file formats themselves, not from the
program's code, and reaches deep into its parser: well-formed frames and
replies, a whole configuration file, and a few damaged forms of them. The
fuzzer varies them from there. Run it again after changing a format.
"""

import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def write(name, seeds):
    folder = CORPUS / name
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for seed_name, data in seeds.items():
        (folder / seed_name).write_bytes(data)


# Object-network frames: big-endian fields.
def v1_frame(connection, destination, source, method, payload):
    return (b"\xf0" + struct.pack(">HHHHH", connection, destination, source, method, len(payload))
            + payload + b"\xf7")


def v2_frame(connection, destination, source, method, payload):
    return (b"\xf1" + struct.pack(">HIIII", connection, destination, source, method, len(payload))
            + payload + b"\xf8")


def util_frame(data):
    return b"\xe0" + struct.pack(">H", len(data)) + data + b"\xe7"


def framing_seeds():
    # Byte 0: chunk size of the second pass, less one.
    hello = util_frame(b"\x01\x03" + struct.pack(">H", 51325))
    return {
        "v1-message": b"\x02" + v1_frame(1, 2, 3, 0x1000, b"\x01\x02"),
        "v2-message": b"\x04" + v2_frame(1, 2, 3, 0x1001, b"V1.0\x00"),
        "handshake-heartbeat-bye": b"\x00" + hello + util_frame(b"\x03") + util_frame(b"BYE"),
        "garbage-then-frames": b"\x06" + b"\x55\xf7\xe7\x00" + v1_frame(0, 0, 0, 11, b"") + util_frame(b"\x05\x03"),
        "frame-cut-short": b"\x01" + v1_frame(1, 2, 3, 0x1000, b"\x01\x02\x03\x04")[:9],
    }


# Device replies: A5 A5 00, command, payload length (uint32 little-endian), payload.
def reply(command, payload):
    return b"\xa5\xa5\x00" + bytes([command]) + struct.pack("<I", len(payload)) + payload


def serial_seeds():
    # Byte 0: piece size less one; byte 1: bit 0 meter polls, bit 1 hang-up halfway.
    version = reply(0, b"\x01\x00")
    meters = reply(4, struct.pack("<8I", *range(0x1000, 0x9000, 0x1000)))
    strip_sync = reply(7, struct.pack("<24H", *([0, 0x8000, 0] * 8)))
    delay_sync = reply(9, struct.pack("<6i", 0, 96, 192, 288, 384, 480))
    filters = b"".join(struct.pack("<6H", 21398, 0x1400, 0x8000, 0, 0, 0x81) for _ in range(36))
    return {
        "version-ack-meters": b"\x07\x00" + version + reply(2, b"") + reply(6, b"") + meters,
        "version-then-polled-meters": b"\x3f\x01" + version + meters + meters,
        "version-and-every-sync": b"\x0b\x00" + version + strip_sync + delay_sync + reply(3, filters),
        "filter-sync-in-six-frames": b"\x20\x00" + version + b"".join(reply(3, filters[i:i + 72])
                                                                    for i in range(0, 432, 72)),
        "hung-up-halfway": b"\x05\x02" + version + meters + meters,
        "garbage-and-oversized": b"\x02\x00" + b"\x00\xa5\x13" + b"\xa5\xa5\x00\x04\x00\x00\x01\x00" + version
                                 + reply(12, b"\x00" * 5) + reply(1, b"\x07"),
    }


def backend_record(selector, payload):
    return bytes([selector]) + struct.pack("<H", len(payload)) + payload


def port_list(names):
    return bytes([len(names)]) + b"".join(name + b"\x00" * (8 - len(name)) for name in names)


def backend_seeds():
    # Selector: bit 0 the saves back end, bits 1-3 the parameter, bit 4 a tick,
    # bit 5 a connect to the first listed port.
    def serial(parameter, payload, extra=0):
        return backend_record((parameter << 1) | extra, payload)

    def saves(parameter, payload):
        return backend_record((parameter << 1) | 1, payload)

    return {
        "connect-and-recall": serial(1, port_list([b"SIM0"]), 0x20) + serial(3, b"\x01\x00", 0x10)
                              + serial(3, b"\x02\x00") + serial(2, b"V1.0\x00\x00\x00\x00") + saves(1, b"\x01"),
        "failed-connect": serial(1, port_list([b"ttyACM0", b"ttyACM1"]), 0x20) + serial(3, b"\x00\x02")
                          + serial(0, b"\x06") + saves(0, b"\x00"),
        "lost-device": serial(1, port_list([b"SIM0"]), 0x20) + serial(3, b"\x02\x00") + serial(3, b"\x00\x02", 0x10)
                       + serial(1, port_list([]), 0x10),
        "utf8-names-and-versions": serial(1, port_list(["p\u00f6rt1".encode(), b"COM12"]))
                                   + serial(2, b"V12.34\x00\x00") + serial(4, b"") + saves(2, b"\x01"),
    }


# Configuration file content (QDataStream, big-endian): opening magic, version,
# the 26 records in construction order, closing magic.
def strip(mute, polarity, gain):
    return struct.pack(">??h", mute, polarity, gain)


def pass_filter(frequency, slope, bypass):
    return struct.pack(">Hi?", frequency, slope, bypass)  # codes travel as their 16 bits


def delay(left, right, link):
    return struct.pack(">hhh", left, right, link)


def equaliser(bypass, bands):
    return struct.pack(">?", bypass) + b"".join(struct.pack(">HHhib?", *band) for band in bands)


def config_content(varied):
    records = b""
    for channel in range(8):
        records += strip(varied and channel == 3, varied and channel == 5, -256 * channel if varied else 0)
    for panel, bands in enumerate((2, 4, 6)):
        records += pass_filter(21398 + 1000 * panel, panel if varied else 0, not varied)
        records += pass_filter(40000 - 1000 * panel, 3 if varied else 0, not varied)
        records += delay(100 * panel if varied else 0, 50 if varied else 0, 1 if varied else 0)
        for side in range(2):
            records += equaliser(varied and side == 1,
                                 [(20000 + 2000 * band, (band % 45) << 8, (-6 + band) * 256 if varied else 0,
                                   (band + side) % 8 if varied else 0, band % 2, varied and band == 0)
                                  for band in range(bands)])
        records += struct.pack(">?", varied and panel == 1)
    assert len(records) == 389
    return struct.pack(">hb", -30629, 3) + records + struct.pack(">h", -15686)


def config_seeds():
    # Byte 0: even, the plain content follows (the program enciphers it);
    # odd, the stored file follows as it is.
    default = config_content(False)
    return {
        "plain-default": b"\x00" + default,
        "plain-varied": b"\x00" + config_content(True),
        "plain-cut-short": b"\x00" + default[:200],
        "plain-wrong-version": b"\x00" + default[:2] + b"\x04" + default[3:],
        "stored-401-bytes": b"\x01" + bytes(range(256)) + bytes(145),
    }



# Network payloads: what a peer sends over its link, V1 frames addressed to
# the receiving node's objects by handle (0 the registry). The handles follow
# from the order the programs build their objects in.
def find(name):
    return v1_frame(0, 0, 7, 4, name + b"\x00")


def listen(destination, parameter, sync=1):
    return v1_frame(0, destination, 7, 6, struct.pack(">HHHH", 0, 7, parameter, parameter) + bytes([0, sync]))


def netobjects_seeds():
    echo = 2  # after the system builder
    return {
        "find-local": find(b"Echo") + find(b"ZVNet System Builder") + find(b"No Such Object"),
        "find-through-host": find(b"127.0.0.2/Echo") + find(b"a/b/c") + find(b"/"),
        "listen-set-remove": listen(echo, 0x1000) + v1_frame(0, echo, 7, 0x1000, b"\x12\x34")
        + v1_frame(0, echo, 9, 0x1001, b"\x01") + v1_frame(0, echo, 7, 7, struct.pack(">HHHH", 0, 7, 0x1000, 0x1000)),
        "delete-list": b"".join(v1_frame(0, echo, 7, method, b"") for method in (8, 8, 13, 9)),
        "registry-methods": b"".join(v1_frame(0, 0, 7, method, b"") for method in (1, 16, 17, 5, 22, 0x1234)),
        "not-implemented": b"".join(v1_frame(0, echo, 7, method, b"") for method in (15, 19, 0x200)),
        "v2-frames": v2_frame(0, 0, 7, 4, b"Echo\x00") + v2_frame(0, echo, 7, 0x1000, b"\x00\x01"),
        "utility-and-garbage": util_frame(b"\x01\x03\xc8\x00") + util_frame(b"BYE") + util_frame(b"\x05\x03\x00\x00")
        + b"\x00\x11\xf0\x00" + v1_frame(0, echo, 7, 0x1000, b"\x01"),
        "short-list-requests": v1_frame(0, echo, 7, 6, b"\x00\x01") + v1_frame(0, echo, 7, 7, b"")
        + v1_frame(0, 1, 7, 6, bytes(10)),
    }


def devicemodel_seeds():
    # The system builder, the connect driver, the metering sources, the saves
    # manager, then the units of the fader group and the panels.
    connect_driver, meters, saves = 2, 3, 4
    units = range(5, 60)

    def save(path):
        return v1_frame(0, saves, 7, 0x1000, path + b"\x00")

    def recall(path):
        return v1_frame(0, saves, 7, 0x1001, path + b"\x00")

    return {
        "find-named": find(b"Saves Manager NetObject") + find(b"Serial Connection Driver NetObject")
        + find(b"Metering Sources NetObject"),
        "save-recall-relative": listen(saves, 0x1000) + listen(saves, 0x1001) + save(b"SaveData/a.cfg")
        + recall(b"SaveData/a.cfg") + v1_frame(0, saves, 7, 0x1002, b""),
        "save-outside": save(b"/tmp/narlo-outside.cfg") + save(b"SaveData/../escape.cfg") + save(b"escape.cfg")
        + recall(b"/dev/zero") + recall(b"/etc/passwd"),
        "connect-driver": listen(connect_driver, 0x1001) + v1_frame(0, connect_driver, 7, 0x1000, b"\x01ttyACM0\x00")
        + v1_frame(0, connect_driver, 7, 0x1001, b"") + v1_frame(0, connect_driver, 7, 0x1003, b"")
        + v1_frame(0, connect_driver, 7, 0x1000, bytes(8)),
        "metering": listen(meters, 0x1000) + v1_frame(0, meters, 7, 0x1000, b"\x00\x01")
        + v1_frame(0, meters, 7, 0x1001, b""),
        "unit-parameters": b"".join(listen(unit, 0x1000) + b"".join(v1_frame(0, unit, 7, parameter, b"\x80\x00")
                                                                    for parameter in range(0x1000, 0x1006))
                                    for unit in units),
        "unit-parameters-wide": b"".join(v1_frame(0, unit, 7, 0x1000 + parameter, b"\xff" * 4)
                                         for unit in units[::3] for parameter in range(0, 14, 3)),
        "print-and-tick": b"".join(v1_frame(0, 0, 7, method, b"") for method in (17, 1, 16)),
    }

write("framing", framing_seeds())
write("serial_replies", serial_seeds())
write("backend_replies", backend_seeds())
write("config_files", config_seeds())
write("netobjects", netobjects_seeds())
write("devicemodel", devicemodel_seeds())
