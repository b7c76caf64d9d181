/*
 * Holds the version text that the command line prints for --version.
 */
#pragma once
inline constexpr const char* kSquadfallVersion = "0.1.0";
