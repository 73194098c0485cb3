/*
 * Implements the line writer and reader. LineBuilder keeps a 120-byte blank buffer. Each field
 * call flattens line breaks, converts the value to Windows-1252, takes the wanted characters and
 * places them justified in their columns. finish copies the buffer and stamps the checksum.
 * LineView slices the stored line, pads any short part with blanks and converts back to UTF-8.
 */
#include "core/interchange/vn3_line.h"

#include <utility>

#include "core/interchange/vn3_checksum.h"
#include "core/util/trim.h"
#include "core/util/windows1252.h"

namespace sk::vn3 {
namespace {

// A stored value as it goes into a line: every line break becomes one space (a carriage return
// with its line feed counts as one break), so that no value can split the line.
std::string onDisk(std::string_view value) {
    std::string flat;
    flat.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A CR directly followed by LF is stepped past, so "a\r\nb" becomes "a b" rather than "a
        // b". Conversion happens after this, so each character is one byte and fromChar and widths
        // count characters.
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
        flat += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return toWindows1252(flat);
}

std::string_view part(std::string_view bytes, int fromChar, int width) {
    const auto from = static_cast<std::size_t>(fromChar - 1);
    // A start past the end gives an empty view; substr clamps the width itself, so the last part
    // may be shorter.
    if (from >= bytes.size()) return {};
    return bytes.substr(from, static_cast<std::size_t>(width));
}

}  // namespace

FieldTooWide::FieldTooWide(std::string lineType, int first, int last, std::string value)
    : std::runtime_error(lineType + " columns " + std::to_string(first) + "-" + std::to_string(last) + ": " + value +
                         " does not fit"),
      lineType_(std::move(lineType)), first_(first), last_(last), value_(std::move(value)) {}

LineBuilder::LineBuilder(std::string_view type) : type_(type), columns_(kLineLength, ' ') {
    place(1, static_cast<int>(type.size()), type, false);
}

void LineBuilder::text(int first, int last, std::string_view value, int fromChar) {
    place(first, last, part(onDisk(value), fromChar, last - first + 1), false);
}

void LineBuilder::textRight(int first, int last, std::string_view value, int fromChar) {
    place(first, last, part(onDisk(value), fromChar, last - first + 1), true);
}

void LineBuilder::number(int first, int last, long long value) { numeral(first, last, std::to_string(value)); }

void LineBuilder::numeral(int first, int last, std::string_view digits) {
    // This check comes before place, whose cut would silently drop leading digits: "12345" in
    // three columns would become "345".
    if (digits.size() > static_cast<std::size_t>(last - first + 1))
        throw FieldTooWide(type_, first, last, std::string(digits));
    place(first, last, digits, true);
}

void LineBuilder::place(int first, int last, std::string_view bytes, bool rightJustified) {
    const auto width = static_cast<std::size_t>(last - first + 1);
    if (bytes.size() > width) bytes = rightJustified ? bytes.substr(bytes.size() - width) : bytes.substr(0, width);
    // Right-justified bytes begin after width minus their length: "7" in columns 5-7 lands in
    // column 7.
    const auto start = static_cast<std::size_t>(first - 1) + (rightJustified ? width - bytes.size() : 0);
    columns_.replace(start, bytes.size(), bytes);
}

bool LineBuilder::hasData() const {
    // Index 2 is column 3, and a first non-blank below index 118 lies within columns 3-118, so
    // columns 119-120 never count.
    return columns_.find_first_not_of(' ', 2) < static_cast<std::size_t>(118);
}

std::string LineBuilder::finish() const {
    std::string line = columns_;
    // The checksum goes into a copy, so more fields may be placed and finish called again.
    line.replace(118, 2, VN3Checksum(std::string_view(line).substr(0, 116)));
    return line;
}

std::string LineView::raw(int first, int last) const {
    const auto from = static_cast<std::size_t>(first - 1);
    const auto width = static_cast<std::size_t>(last - first + 1);
    std::string bytes(from < line_.size() ? line_.substr(from, width) : std::string_view{});
    // Padding makes a short line, or one that ends before `first`, read as blanks of the full
    // width.
    bytes.resize(width, ' ');
    return fromWindows1252(bytes);
}

std::string LineView::text(int first, int last) const { return trimmed(raw(first, last)); }

bool LineView::blank(int first, int last) const { return text(first, last).empty(); }

std::string lineType(std::string_view line) {
    const auto three = line.substr(0, 3);
    // A result of a preliminary round starts "E2P" or "F2P" too (its round is column 3), but it
    // carries its mark in columns 4-11, which the heat-and-lane lines leave blank.
    const bool heatAndLane = (three == "E2P" || three == "F2P") && LineView(line).blank(4, 11);
    // For an E2P or F2P line that has a mark, only two characters are kept, so a preliminary-round
    // result reads as E2 or F2.
    return std::string(line.substr(0, heatAndLane ? 3 : 2));
}

std::string trimmed(std::string_view text) { return std::string(sk::trimmed(text)); }

}  // namespace sk::vn3
