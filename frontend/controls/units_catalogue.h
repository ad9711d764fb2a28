// Catalogue of physical units grouped in categories (length, time, force, temperature, angle, computer
// storage). Each unit has a symbol, a name and a factor: how many of its category's base units one unit
// is. The front end builds one catalogue at start-up as the reference list of units and their ratios;
// the numeric entries and the grid table carry their own unit tables and do not read it.
//
// Symbols and category names are compared case-sensitively ("b" bits and "B" bytes are different
// units). Factors are held in extended precision. Temperature units share factor 1: converting between
// them needs offsets that the catalogue does not hold.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torva::frontend {

// A category name or unit symbol that is already taken.
class eNameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TUnit {
  std::string Symbol;
  std::string Name;
  long double Factor = 1.0L;  // base units per one of this unit
  // Two marks for callers (a list may show or tick units); nothing in the catalogue reads them.
  bool Shown = true;
  bool Marked = false;
};

class TCategory {
 public:
  explicit TCategory(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  int Count() const { return static_cast<int>(units_.size()); }

  // The k-th unit; std::out_of_range ("k Out of Range 0-count") outside 0 to Count() - 1.
  TUnit& Unit(int k);
  const TUnit& Unit(int k) const;

  // Index of the unit with this symbol, -1 when there is none.
  int IndexOf(std::string_view symbol) const;

  // Appends a unit. Fails with eNameError "<symbol> already exists. A unit's symbol must be unique."
  // when the symbol is taken, leaving the category unchanged. The first unit of an empty category
  // becomes the base and both selected units; its factor is kept as given (1 in every standard category).
  void AddUnit(std::string symbol, std::string name, long double factor);

  // Makes unit k the base: every other factor is divided by unit k's factor, unit k's factor becomes 1,
  // and both selected units become k. SetBase(-1) only clears the base. An index outside -1 to Count() - 1
  // fails with std::out_of_range, and a unit whose factor is zero or not finite cannot be the base
  // (std::domain_error); both leave the category unchanged.
  void SetBase(int k);

  // Removes unit k. A deleted base clears the base; base and selected indices above k move down by one.
  // A selected index on a deleted last unit moves to the new last unit; when the category becomes empty
  // the selected indices become -1. std::out_of_range outside 0 to Count() - 1.
  void DeleteUnit(int k);

  int Base() const { return base_; }  // -1 when the category has no base

  // The "from" and "to" units a caller has picked for a conversion; they follow the base when it is set.
  int FromUnit() const { return from_; }
  int ToUnit() const { return to_; }
  void SetFromUnit(int k) { from_ = k; }
  void SetToUnit(int k) { to_ = k; }

  bool Enabled = true;    // a caller's mark for the whole category
  long double Scale = 1;  // a caller's scale value; the catalogue does not apply it

 private:
  std::string name_;
  std::vector<std::unique_ptr<TUnit>> units_;  // owned; held by pointer so references stay valid
  int base_ = -1;
  int from_ = -1;
  int to_ = -1;
};

class TCategories {
 public:
  int Count() const { return static_cast<int>(categories_.size()); }

  // Appends an empty category and returns it. Fails with eNameError "<name> already exists." when a
  // category of that name exists, leaving the catalogue unchanged.
  TCategory& AddCategory(std::string name);

  // The i-th category; std::out_of_range "<i> Out of Range 0-<count>" outside 0 to Count() - 1.
  TCategory& Category(int i);
  const TCategory& Category(int i) const;

  // Index of the category with this name, -1 when there is none.
  int IndexOf(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<TCategory>> categories_;  // owned
};

// The catalogue the front end builds at start-up: "Length" (base m), "Time" (s), "Force" (N),
// "Temperature" (C), "Angle" (deg) and "Computer Bits" (B).
TCategories BuildUnitsCatalogue();

}  // namespace torva::frontend
