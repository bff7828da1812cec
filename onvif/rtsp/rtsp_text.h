/* Small searches over peer text that is not terminated: case-blind finds,
 * bounded number reads and quoted values. */
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <string_view>

constexpr size_t rtsp_npos = std::string_view::npos;

/* Position of needle in hay from 'from' on, letters compared without case. */
size_t rtsp_find_nocase(std::string_view hay, std::string_view needle, size_t from = 0);

/* Whether text begins with prefix, letters compared without case. */
bool rtsp_starts_nocase(std::string_view text, std::string_view prefix);

/* Reads the decimal digits at pos (after optional blanks); the value is
 * clipped at max. Returns the position behind the digits, or rtsp_npos when
 * there is no digit. */
size_t rtsp_read_number(std::string_view text, size_t pos, uint64_t max, uint64_t *value);

/* From pos up to the first of the stop characters or the end. */
std::string_view rtsp_until(std::string_view text, size_t pos, std::string_view stops);

/* The text without blanks (spaces, tabs) at either end. */
std::string_view rtsp_trim(std::string_view text);

/* A message head with its folded header lines (a line end followed by a space
 * or tab) joined into one line each, so that values can be read per line. */
std::string rtsp_unfold_head(std::string_view head);

/* The value of the first header line named name (letters without case,
 * blanks allowed before the colon) that starts at or after 'from': the text
 * behind the colon up to the line end, trimmed. *next is set behind that
 * line, for reading repeated headers. False when there is no such line. */
bool rtsp_header_value(std::string_view head, std::string_view name, size_t from,
                       std::string_view *value, size_t *next = nullptr);
