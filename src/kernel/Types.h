#pragma once

#include <cstdint>

/// The framework's fixed-width integers. Exact widths on every platform: on
/// Linux `unsigned long` is 64 bits, so ULONG is spelt as a 32-bit type here.
using UBYTE = std::uint8_t;
using SBYTE = std::int8_t;
using UWORD = std::uint16_t;
using SWORD = std::int16_t;
using ULONG = std::uint32_t;
using SLONG = std::int32_t;

/// Scalar for handles, methods, lengths and parameter counts.
using ZV_NET_DATA_SCALE = std::uint16_t;

/// Signed level in 1/256 dB; GAIN_MINUS_INFINITY is the bottom.
using GAIN = std::int16_t;
constexpr GAIN GAIN_MINUS_INFINITY = -32767;

constexpr UWORD LOCAL_CONNECTION_ID = 0;
constexpr UWORD INVALID_CONNECTION_ID = 0xFFFF;
constexpr ZV_NET_DATA_SCALE REGISTRY_HANDLE = 0;
constexpr ZV_NET_DATA_SCALE INVALID_HANDLE = 0xFFFF;
constexpr ZV_NET_DATA_SCALE MAX_HANDLES = 45000;
constexpr ZV_NET_DATA_SCALE MAX_MESSAGE_LENGTH = 0xFFFF;

constexpr ZV_NET_DATA_SCALE NON_PARAMETER_BASE = 0x100;
constexpr ZV_NET_DATA_SCALE PARAMETER_BASE = 0x1000;
constexpr ZV_NET_DATA_SCALE MAX_PARAMETERS = 0xEFFF;

/// Framework method codes; class methods start at NON_PARAMETER_BASE and
/// parameter n of any object is PARAMETER_BASE + n.
enum eZVNetMethod : ZV_NET_DATA_SCALE {
    M_INVALID_MESSAGE = 0,
    M_REG_TICK = 1,
    M_REPLY_OK = 2,
    M_REPLY_FAIL = 3,
    M_REG_FIND_OBJECT = 4,
    M_TEST_PRINT_REGISTRY = 5,
    M_OBJECT_ADD_TO_INFORM_LIST = 6,
    M_OBJECT_REMOVE_FROM_INFORM_LIST = 7,
    M_OBJECT_ADD_TO_DELETE_LIST = 8,
    M_OBJECT_DELETED = 9,
    M_ALL_SET_CURRENT_STORE = 10,
    M_ALL_GET_CURRENT_STORE = 11,
    M_ALL_COPY_DEFAULT_TO_CURRENT_STORE = 12,
    M_OBJECT_REMOVE_FROM_DELETE_LIST = 13,
    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED = 14,
    M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE = 15,
    M_REG_TOCK = 16,
    M_TEST_PRINT_MESS_POOLS = 17,
    M_CURRENT_STORE_TRACKING_CHANGES = 18,
    M_ALL_RELATIVE_UPDATE_CURRENT_STORE = 19,
    M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS = 20,
    M_ALL_GET_CURRENT_STORE_WITH_FILTERS = 21,
    M_REG_DO_WORK = 22,
    M_LAST_FRAMEWORK_METHOD = M_REG_DO_WORK
};

/// Text name of a framework method (0 to 22), or null for any other code.
const char* FrameworkMethodName(ZV_NET_DATA_SCALE method);
