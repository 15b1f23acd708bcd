/*
 * Turns a time_t into local calendar time with localtime_s, which fills a tm owned by the caller
 * instead of shared static storage.
 */
#include "platform/local_time.h"

namespace qx418 {

std::tm LocalTime(std::time_t when) {
    std::tm local{};
    ::localtime_s(&local, &when);
    return local;
}

} // namespace qx418
