// Reading the developer tools' numeric arguments: the whole text must be the number.
#pragma once

#include <charconv>
#include <string_view>

namespace tessel {

template <typename T> bool ParseNumber(const char* text, T& value) {
    const std::string_view s(text);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

} // namespace tessel
