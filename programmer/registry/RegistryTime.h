#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A registry time stamp: wall-clock time to the millisecond, the same instant at every
// station whatever its time zone.
using TRegistryTime = std::chrono::sys_time<std::chrono::milliseconds>;

TRegistryTime registryNow();
// "2027-01-02T09:15:30.123Z" (UTC): the form the store keeps, so that text order is time order.
std::string registryTimeText(TRegistryTime time);
// The same form back; false for any other text.
bool parseRegistryTime(std::string_view text, TRegistryTime& time);
// "2027-01-02 10:15:30" in the local time zone, for people.
std::string localTimeText(TRegistryTime time);
// "2027-01-02" in the local time zone.
std::string localDateText(TRegistryTime time);
