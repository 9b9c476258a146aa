#pragma once
// What the radio holds: the size of its two channel tables and the band its
// channels may use. The replies are checked against these, and so are the
// tables before they are written.

#include <cstdint>

/** Lowest and highest channel frequency the radio takes, in hertz. */
inline constexpr uint32_t ChannelHzMin = 400000000u;
inline constexpr uint32_t ChannelHzMax = 482000000u;

/** The radio's A table holds up to this many channels, its B table exactly this many. */
inline constexpr int AChannelsMax = 199;
inline constexpr int BChannelsMax = 32;
