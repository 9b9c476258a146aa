#pragma once

// Text, number and folder helpers shared by the whole program. They keep no
// state and never depend on the user's locale: "." is the only decimal mark.

#include <cstdint>
#include <string>
#include <string_view>

/**
 * Reads @p text as a whole number. Leading blanks are skipped; then either an
 * optional '+'/'-' and decimal digits within the int32 range, or (no sign) one
 * of the prefixes '$', 'x', 'X', "0x", "0X" and hexadecimal digits that fit in
 * 32 bits, taken as a 32-bit pattern ("$FFFFFFFF" is -1). Nothing may follow.
 * @return @c true and sets @p value when the text is such a number; otherwise
 *         @c false and leaves @p value alone.
 */
bool TryStrToInt(std::string_view text, int32_t& value);

/** The integer reading of @p text (see TryStrToInt), or @p def when it is none. */
int32_t StrToIntDef(std::string_view text, int32_t def);

/**
 * Piece number @p index (from 1) of @p text cut at @p sep; an empty @p sep
 * means ",". Empty pieces between separators count; an empty rest after the
 * last separator does not. The scan resumes one character after the start of
 * each separator. Gives "" when there is no such piece.
 */
std::string GetField(const std::string& text, const std::string& sep, int index);

/**
 * @p text with the occurrences of @p sub removed. Only the first character of
 * each occurrence goes (the scan resumes right after it), which for the
 * one-character texts the program passes removes them all.
 */
std::string RemoveAll(const std::string& text, const std::string& sub);

/**
 * Replacement steps ReplaceAll's search may take per character of the text it
 * was given (and 64 more), when that is above ReplaceAllMinimumSteps. A search
 * whose every step uses up an occurrence of the caller's text (every shrinking
 * pair, and pairs such as "aa" -> "ba") takes at most one step per character.
 */
inline constexpr uint64_t ReplaceAllStepsPerCharacter = 4;

/** Replacement steps ReplaceAll's search may take whatever the text's length. */
inline constexpr uint64_t ReplaceAllMinimumSteps = uint64_t{1} << 20;

/**
 * Characters per step of its budget that ReplaceAll's search may put back
 * before its scan point: a step puts back @p to and @p from, so a pair longer
 * than this together gets proportionally fewer steps, which bounds the time
 * and memory long pairs take.
 */
inline constexpr uint64_t ReplaceAllCharactersPerStep = 16;

/**
 * @p text with every occurrence of @p from replaced by @p to, searching again
 * from the start after each one: @p to is inserted before the first occurrence,
 * then the first occurrence of the new text is deleted ("abb", "ab" -> "a"
 * gives "a"; "aaa", "aa" -> "ba" gives "bba"). The search may take
 * ReplaceAllMinimumSteps steps, or ReplaceAllStepsPerCharacter a character of
 * @p text and 64 more where that is larger; a pair whose @p to and @p from are
 * longer together than ReplaceAllCharactersPerStep gets proportionally fewer.
 * Where it would go on for ever (as when @p to holds @p from), or has not ended
 * within that budget, each occurrence in @p text is replaced once, left to
 * right, instead. Where @p to cannot form a new occurrence with the text around
 * it (every one-character pair the program passes) that is the result anyway,
 * and one linear pass gives it. An empty @p from, or @p from equal to @p to,
 * changes nothing.
 */
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

/** ReplaceAll() with a search budget of @p steps steps (fewer for long pairs, as there). */
std::string ReplaceAllWithin(const std::string& text, const std::string& from, const std::string& to, uint64_t steps);

/**
 * The number that @p text spells, blanks ignored, "." as the decimal mark and
 * at most eight fraction digits (cut, not rounded); a "-" anywhere negates a
 * text with a ".". A text without "." is read by the integer reading with
 * @p def truncated toward zero as its default; otherwise @p def is returned
 * unchanged when the text spells no number.
 */
double StrToDoubleDef(const std::string& text, double def);

/** @p path with one '/' appended unless it is empty or already ends in '/'. */
std::string WithTrailingSlash(std::string path);

/**
 * The path of a shell folder, ending in '/'. Folder 0 is the desktop; other
 * ids, and a desktop the system cannot name, give "". The path comes in the
 * file system's own encoding, ready to be opened.
 */
std::string GetSpecialFolderPath(int folder);

/** @p mhz formatted as "%.5f" with "." as the decimal mark, whatever the locale. */
std::string FormatFixed5(double mhz);
