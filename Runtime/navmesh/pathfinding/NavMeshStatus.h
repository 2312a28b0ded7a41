// The status word every navigation operation returns: one of failure, success or in
// progress in the top bits, with detail bits saying why a failure failed or what a success
// left out. Navigation code reports through it and never throws.
#pragma once

#include <cstdint>

using dtStatus = uint32_t;

constexpr dtStatus DT_FAILURE = 1u << 31;
constexpr dtStatus DT_SUCCESS = 1u << 30;
constexpr dtStatus DT_IN_PROGRESS = 1u << 29;

constexpr dtStatus DT_STATUS_DETAIL_MASK = 0x0ffffff;
constexpr dtStatus DT_WRONG_MAGIC = 1u << 0;
constexpr dtStatus DT_WRONG_VERSION = 1u << 1;
constexpr dtStatus DT_OUT_OF_MEMORY = 1u << 2;
constexpr dtStatus DT_INVALID_PARAM = 1u << 3;
constexpr dtStatus DT_BUFFER_TOO_SMALL = 1u << 4;
constexpr dtStatus DT_OUT_OF_NODES = 1u << 5;
constexpr dtStatus DT_PARTIAL_RESULT = 1u << 6;

inline bool dtStatusSucceed(dtStatus status)
{
    return (status & DT_SUCCESS) != 0;
}

inline bool dtStatusFailed(dtStatus status)
{
    return (status & DT_FAILURE) != 0;
}

inline bool dtStatusInProgress(dtStatus status)
{
    return (status & DT_IN_PROGRESS) != 0;
}

inline bool dtStatusDetail(dtStatus status, dtStatus detail)
{
    return (status & detail) != 0;
}
