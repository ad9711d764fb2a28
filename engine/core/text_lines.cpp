#include "core/text_lines.h"

namespace torva::engine {

Lines::Lines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

Lines::Lines(const_iterator first, const_iterator last) {
  for (; first != last; ++first) push_back(*first);
}

Lines::Lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) push_back(line);
}

void Lines::push_back(std::string_view line) {
  text_.append(line);
  ends_.push_back(text_.size());
  text_ += '\n';
}

void Lines::append(const Lines& more) {
  const std::size_t offset = text_.size();
  text_ += more.text_;
  ends_.reserve(ends_.size() + more.ends_.size());
  for (std::size_t end : more.ends_) ends_.push_back(offset + end);
}

void Lines::reserve(std::size_t lines, std::size_t width) {
  ends_.reserve(ends_.size() + lines);
  text_.reserve(text_.size() + lines * (width + 1));
}

}  // namespace torva::engine
