// Lines of report, plot or console text. A run writes some 16,000 lines: short blocks are kept end to
// end in one buffer (adding a line costs no allocation of its own, and the block reaches its file in one
// piece); the long load-transfer tables go line by line to wherever they are written (a LineSink), so
// they are never held whole in memory.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace torva::engine {

// Somewhere lines go as they are made: a file being written, or a list of lines.
class LineSink {
 public:
  // One line, without a line feed of its own.
  virtual void line(std::string_view text) = 0;

 protected:
  ~LineSink() = default;
};

// The same lines to two places, e.g. a block that both the report and the plot file hold.
class BothSinks final : public LineSink {
 public:
  BothSinks(LineSink& first, LineSink& second) : first_(first), second_(second) {}
  void line(std::string_view text) override {
    first_.line(text);
    second_.line(text);
  }

 private:
  LineSink& first_;
  LineSink& second_;
};

// A list of lines; reading is as for a list of strings (size, index, iteration, comparison), each
// line a view without its line feed.
class Lines final : public LineSink {
 public:
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const Lines* lines, std::size_t index) : lines_(lines), index_(index) {}
    std::string_view operator*() const { return (*lines_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    const_iterator operator+(difference_type n) const { return {lines_, index_ + static_cast<std::size_t>(n)}; }
    const_iterator operator-(difference_type n) const { return {lines_, index_ - static_cast<std::size_t>(n)}; }
    difference_type operator-(const const_iterator& other) const {
      return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const Lines* lines_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;

  Lines() = default;
  Lines(std::initializer_list<std::string_view> lines);
  Lines(const_iterator first, const_iterator last);
  explicit Lines(const std::vector<std::string>& lines);

  // Adds a line; it must not hold a line feed of its own.
  void push_back(std::string_view line);
  void line(std::string_view text) override { push_back(text); }
  void append(const Lines& more);
  // Room for `lines` more lines of about `width` characters.
  void reserve(std::size_t lines, std::size_t width);

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1] + 1;
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // Every line followed by a line feed: the text as a file holds it.
  const std::string& text() const { return text_; }

  bool operator==(const Lines& other) const { return text_ == other.text_ && ends_ == other.ends_; }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;  // where each line's line feed stands in text_
};

}  // namespace torva::engine
