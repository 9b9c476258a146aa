#pragma once
// The channel-file format: the text a channel grid is saved as and loaded from. A
// channel file is one line per grid row with one field per column; a field may be quoted and may hold commas,
// doubled quotes and line breaks stood in for by the byte 0x0B. The reader does not
// trust the writer: it guesses the separator from the first two lines, takes
// unbalanced quotes and short lines as they come, and a field it never reaches
// leaves its cell alone, so "no field" and "an empty field" are kept apart.
// Everything here is 8-bit text in, 8-bit text out; no file is touched.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace channelfile {

/** The byte that stands for a CR LF inside a quoted field. */
inline constexpr char LineBreakStandIn = '\x0B';

/** The separators the reader tries, in the order that breaks ties. */
inline constexpr std::string_view SeparatorCandidates = ",;#\t|@*-+&";

// ---- Limits of what is loaded ----------------------------------------------------------
// A table far larger than any radio holds still loads (100 000 rows of a B table are
// 1.5 million cells and about 10 MB), but a file that would make the grid grow without
// end, or that is no table at all, is refused before anything is read into the grid.

/** Most bytes a channel file may have. */
inline constexpr std::size_t MaxFileBytes = std::size_t(32) << 20;
/** Most columns a loaded table may have. */
inline constexpr std::size_t MaxColumns = 1000;
/** Most cells (rows, the header row included, times columns) a loaded table may have. */
inline constexpr std::size_t MaxCells = 2'000'000;

/** A channel-file text that would give a table more columns or cells than the limits allow. */
class TableTooLarge : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** Throws TableTooLarge, with a message that gives the size and the limit, when a table of
 *  @p rows and @p columns is beyond MaxColumns or MaxCells. */
void CheckTableSize(std::size_t rows, std::size_t columns);

/**
 * Appends the field form of @p text to @p out: quotes doubled; a text with a comma or a
 * line break gets each CR LF (and each lone CR or LF, which would otherwise end the
 * record) replaced by 0x0B and is quoted; otherwise a text with a quote is quoted, an
 * empty text is written as two quotes, and any other text is written as it is.
 */
void AppendField(std::string& out, std::string_view text);

/**
 * The text a number column writes for the cell text @p text: when the text is a plain
 * decimal number (optional sign, digits with an optional "." and fraction, nothing
 * else), the number with five decimals and "."; any other text unchanged.
 */
std::string NumberColumnText(std::string_view text);

/**
 * Appends one record: the fields of @p cells separated by commas, then CR LF. A column
 * @c c with @p numberColumns[c] set writes its cell through NumberColumnText first;
 * columns beyond @p numberColumns are plain.
 */
void AppendRecord(std::string& out, const std::vector<std::string>& cells, const std::vector<bool>& numberColumns);

/**
 * Cuts @p text into lines at CR LF, at a lone CR and at a lone LF. A break at the very
 * end adds no line; an empty line elsewhere counts. The empty text has no lines.
 * The views point into @p text.
 */
std::vector<std::string_view> SplitLines(std::string_view text);

/** The number of lines SplitLines() gives for @p text, counted without building them. */
std::size_t CountLines(std::string_view text);

/**
 * The separator of a file whose first two lines are @p line1 and @p line2 (an empty
 * text when there is no second line), chosen among SeparatorCandidates; none when no
 * rule chooses one, and then each line is a single field.
 * Rule 1 compares single occurrences (runs of odd length, or that reach the end of
 * the line), rule 2 plain counts (both equal in the two lines and above the best so
 * far), rule 3 the higher count of either line; ties keep the earlier candidate.
 * A candidate is counted only outside the fields that SplitFields(), splitting at it,
 * takes as quoted: the comma of a saved name "A,B" separates nothing, and a line
 * without quoted fields is counted whole.
 */
std::optional<char> ChooseSeparator(std::string_view line1, std::string_view line2);

/** The separator of a file cut into @p lines: chosen from its first two (see above). */
std::optional<char> ChooseSeparator(const std::vector<std::string_view>& lines);

/**
 * Takes one line apart into the fields that set cells, from column 0 on; columns past
 * the last one keep their cells. An empty field is an empty text; an empty rest at the
 * end of the line is no field. A quoted field ends at the last quote of the first run
 * of an odd number of quotes that something follows, or at a quote that ends the line;
 * text between it and the next separator is skipped, and with no separator after it
 * the line ends there. A field whose quote never closes is empty, and the line goes on
 * after the next separator. Inside a field a pair of quotes is one quote, a lone
 * quote is dropped, and 0x0B becomes CR LF. @p fields is cleared first (its capacity is
 * kept, so a loop over many lines reuses it).
 */
void SplitFields(std::string_view line, std::optional<char> separator, std::vector<std::string>& fields);

/** The fields of @p line (see the overload that fills a vector). */
std::vector<std::string> SplitFields(std::string_view line, std::optional<char> separator);

/** The number of fields SplitFields() gives for @p line, counted without building them. */
std::size_t CountFields(std::string_view line, std::optional<char> separator);

// ---- File names ----------------------------------------------------------------------

/**
 * @p fileName with @p extension (".ach", ".bch") appended unless the extension of its
 * file-name part, from the last full stop of the part after the last '/' on, is exactly
 * @p extension (case-sensitive): "foo" and "foo.ACH" get it, "foo.ach" keeps its name.
 */
std::string WithExtension(const std::string& fileName, std::string_view extension);

} // namespace channelfile
