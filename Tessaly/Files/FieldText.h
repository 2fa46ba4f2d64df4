#pragma once

#include <charconv>  // Required for: std::from_chars()
#include <string>

namespace Tessaly {

// The numbers of the progress file's fields, read and written the same way wherever they stand.

// The whole field, or nothing: "12x" and "" are not numbers, and neither is a number too large
// for its type.
template <typename Number>
bool ReadNumber(const std::string& field, Number& value) {
    const char* first = field.data();
    const char* last = first + field.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// The shortest text that reads back as the same float.
std::string LightText(float light);

}  // namespace Tessaly
