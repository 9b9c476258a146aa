#pragma once
// The 13 country types of the radio, in the one order shared by the country
// selector, the name the country write sends and the DEVICE_TYPE reply lookup.

#include <array>

inline constexpr std::array<const char*, 13> CountryNames = {
    "PROGRAM",     "AUSTRALIA_CB", "CHINA_CB", "EUROPE_LPD", "EUROPE_PMR", "EU_PMR_SRBR", "MALAYSIA_CB",
    "RUSSIA_LPD",  "SINGAPORE_CB", "SOUTHAFRICA", "TAIWAN_FRS", "USA_FRS", "USA_GMRS",
};
