#pragma once
// Interchange lines: 120 columns of Windows-1252 text, each field at fixed 1-based columns.
// `LineBuilder` writes fields into a blank line and seals it with its checksum; `LineView` reads
// fields back. Values inside the program are UTF-8; the line holds the 8-bit codes that go on
// disk, so that a column is one character and the checksum sees the file's own bytes.

#include <stdexcept>
#include <string>
#include <string_view>

namespace sk::vn3 {

inline constexpr int kLineLength = 120;
inline constexpr int kSwimLineLength = 130;

// A number wider than its columns: cutting it would write another number, so the line is refused.
class FieldTooWide : public std::runtime_error {
public:
    FieldTooWide(std::string lineType, int first, int last, std::string value);

    const std::string& lineType() const { return lineType_; }
    int first() const { return first_; }
    int last() const { return last_; }
    const std::string& value() const { return value_; }

private:
    std::string lineType_;
    int first_, last_;
    std::string value_;
};

class LineBuilder {
public:
    // A blank line with `type` ("A1", "E2P", ...) from column 1.
    explicit LineBuilder(std::string_view type);

    // Writes characters fromChar, fromChar+1, ... of `value` left-justified into columns
    // first..last, cut to that width. Line breaks inside the value become one space each.
    void text(int first, int last, std::string_view value, int fromChar = 1);
    // The same part of `value`, right-justified.
    void textRight(int first, int last, std::string_view value, int fromChar = 1);
    // A number right-justified. Throws FieldTooWide when it is wider than its columns.
    void number(int first, int last, long long value);
    // A number already written as text ("15.25", "0099"), right-justified; the same refusal.
    void numeral(int first, int last, std::string_view digits);

    // True when any of columns 3-118 (the data after the type) is not blank.
    bool hasData() const;

    // The finished line: columns 1-120 with the checksum of columns 1-116 in 119-120.
    std::string finish() const;

private:
    void place(int first, int last, std::string_view bytes, bool rightJustified);

    std::string type_;
    std::string columns_;
};

class LineView {
public:
    explicit LineView(std::string_view line) : line_(line) {}

    // Columns first..last as UTF-8, untrimmed; columns past the end of the line read as blanks.
    std::string raw(int first, int last) const;
    // The same, trimmed of blanks on both sides.
    std::string text(int first, int last) const;
    bool blank(int first, int last) const;

private:
    std::string_view line_;
};

// The record type of a line: "E2P" and "F2P" are three characters, every other type two. An E2 or
// F2 result of a preliminary round ("P" in column 3) is told from them by its mark in 4-11.
std::string lineType(std::string_view line);

// Text without blanks at either end, as a string of its own.
std::string trimmed(std::string_view text);

}  // namespace sk::vn3
