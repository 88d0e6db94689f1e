#pragma once

#include "kernel/Types.h"

#include <QObject>

#include <array>

/// Values shared by the device link and the units that feed it: the link
/// states, its error events, the frame commands and the records the device
/// sends back when asked for its settings.
/// Threading: plain values and types.

namespace nSerialLink {
Q_NAMESPACE

/// State of the device link; the connect driver reports its low byte. The
/// windows compare states by these names.
enum eConnectionState {
    NOT_CONNECTED = 0, ///< port closed
    PORT_OPEN = 1,     ///< port open, version asked for, no answer yet
    CONNECTED = 2,     ///< version received; the send queues are accepted and written
    GETTING_SYNC = 3,  ///< reading the device's strip, delay and filter settings
    SYNCING = 4,       ///< all settings read; the units may take them over
    NO_REPLY = 5,      ///< ten meter polls in a row went unanswered
    DISCONNECTING = 6  ///< disconnect asked for while entries still wait; they drain first
};
Q_ENUM_NS(eConnectionState)

} // namespace nSerialLink

// The namespace only gives the states a meta-object for QML; the program
// knows them by their plain names.
using nSerialLink::eConnectionState;
using nSerialLink::NOT_CONNECTED;
using nSerialLink::PORT_OPEN;
using nSerialLink::CONNECTED;
using nSerialLink::GETTING_SYNC;
using nSerialLink::SYNCING;
using nSerialLink::NO_REPLY;
using nSerialLink::DISCONNECTING;

/// Why a connect request failed, as the user interface is told (0: no event).
enum eSerialErrorEvent {
    ERROR_EVENT_NONE = 0,
    ERROR_EVENT_CONNECTION_FAILED_DEVICE_IN_USE = 1,
    ERROR_EVENT_DEVICE_NOT_FOUND = 2,
    ERROR_EVENT_TIMEOUT_ERROR = 3
};

/// Command byte of a frame, in both directions.
enum eSerialCommand : UBYTE {
    SERIAL_CMD_VERSION = 0,
    SERIAL_CMD_STATUS = 1,
    SERIAL_CMD_COEFFICIENTS = 2,
    SERIAL_CMD_FILTER_SYNC = 3,
    SERIAL_CMD_METERS = 4,
    SERIAL_CMD_PARAMETER = 6,
    SERIAL_CMD_STRIP_SYNC = 7,
    SERIAL_CMD_PAIR = 8,
    SERIAL_CMD_DELAY_SYNC = 9,
    SERIAL_CMD_CLOSE = 14,
    SERIAL_CMD_DISCONNECT = 15
};

namespace nSerialFrame {
/// A5 A5 00, command, payload length (uint32 little-endian), payload.
constexpr int kHeaderBytes = 8;
constexpr UBYTE kStartByte0 = 0xA5;
constexpr UBYTE kStartByte1 = 0xA5;
constexpr UBYTE kStartByte2 = 0x00;
/// Largest payload the program sends (transmit buffer of 520 bytes).
constexpr int kMaxTransmitPayload = 512;
/// Largest reply payload the program takes in.
constexpr int kReceiveAreaBytes = 528;
} // namespace nSerialFrame

/// One filter's settings as the device reports them in a filter-sync reply:
/// six little-endian uint16 on the line.
struct sFilter {
    UWORD frequency = 0; ///< frequency code
    UWORD width = 0;     ///< width code
    UWORD gain = 0;      ///< gain code
    UWORD type = 0;
    UWORD option = 0;
    UWORD flags = 0;     ///< bit 0 bypass, bit 7 ganged
};

/// One channel's record of the strip-sync reply: three little-endian uint16.
struct sStripSync {
    UWORD mute = 0;     ///< non-zero: muted
    UWORD gain = 0;     ///< the GAIN's 16 bits
    UWORD polarity = 0; ///< non-zero: inverted, as the device holds it
};

constexpr int kFilterSyncRecords = 36;  ///< LOW 8, MID 12, HIGH 16, in filter-slot order
constexpr int kFilterRecordBytes = 12;
constexpr int kStripSyncChannels = 8;
constexpr int kStripSyncBytes = 48;
constexpr int kDelaySyncChannels = 6;
constexpr int kDelaySyncBytes = 24;
constexpr int kMeterChannels = 8;
constexpr int kMeterBytes = 32;

using tFilterSyncArray = std::array<sFilter, kFilterSyncRecords>;
using tStripSyncBlock = std::array<sStripSync, kStripSyncChannels>;
/// Delay of each device delay channel 0 to 5, in samples.
using tDelaySyncBlock = std::array<SLONG, kDelaySyncChannels>;
/// Peaks: input L, input R, LOW L, LOW R, MID L, MID R, HIGH L, HIGH R; full scale 2^31.
using tMeterBlock = std::array<ULONG, kMeterChannels>;
